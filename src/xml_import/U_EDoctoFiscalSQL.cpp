/*
 * Builds the text of one INSERT from the row on which the dataset stands, without running it.
 * Insercao adds each column's name and value in the same pass, which keeps the two lists in step,
 * and ValorInsercao writes the value according to the column's type.
 */
#include "U_EDoctoFiscalSQL.h"

#include <QStringList>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace EDoctoFiscalSQL {

namespace {

QString ValorInsercao(const TField* f, const char* Coluna, TTipoValor Tipo,
                      TConexaoServidor* Conexao) {
    // A missing field is treated like a null one, so a misspelt column name raises no error here.
    if (f == nullptr || f->IsNull())
        return Tipo == TTipoValor::Texto || Tipo == TTipoValor::Inteiro || Tipo == TTipoValor::Data
                   ? QStringLiteral("null")
                   : QStringLiteral("0");
    const QString texto = f->AsString().trimmed();
    // Called only by the numeric cases, and there only for text that is not blank, so a blank
    // number never throws.
    const auto numero = [&]() {
        bool ok = false;
        const double v = f->Value().toDouble(&ok);
        if (!ok)
            throw EVorstalError(QStringLiteral("Valor inválido na coluna %1: \"%2\"")
                                    .arg(QLatin1String(Coluna), texto));
        return v;
    };
    switch (Tipo) {
        case TTipoValor::Texto:
            return TConexaoServidor::Texto(f->AsString());
        case TTipoValor::Inteiro:
            // The value passes through a double and loses its fraction: 12.9 is written as 12.
            return texto.isEmpty() ? QStringLiteral("null") : QString::number(qint64(numero()));
        case TTipoValor::Decimal2:
            return texto.isEmpty() ? QStringLiteral("0")
                                   : TConexaoServidor::FloatToSQL(numero(), 2);
        case TTipoValor::Decimal4:
            return texto.isEmpty() ? QStringLiteral("0")
                                   : TConexaoServidor::FloatToSQL(numero(), 4);
        case TTipoValor::Decimal6:
            return texto.isEmpty() ? QStringLiteral("0")
                                   : TConexaoServidor::FloatToSQL(numero(), 6);
        case TTipoValor::Data:
            return Conexao->DataToSQL(f->AsDateTime().date());
    }
    return QStringLiteral("null");
}

}  // namespace

QString Insercao(const QString& Tabela, const TColunas& Colunas, TClientDataSet* DataSet,
                 const QString& Licenca, TConexaoServidor* Conexao) {
    QStringList nomes, valores;
    for (const auto& [coluna, tipo] : Colunas) {
        nomes << QLatin1String(coluna);
        valores << ValorInsercao(DataSet->FindField(QLatin1String(coluna)), coluna, tipo, Conexao);
    }
    // The licence comes from the caller, not from the dataset row, and must not be in Colunas as
    // well.
    nomes << QStringLiteral("cnpj_licenca");
    valores << TConexaoServidor::Texto(Licenca);
    return QStringLiteral("INSERT INTO ") + Tabela + QStringLiteral(" (") +
           nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           valores.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace EDoctoFiscalSQL
