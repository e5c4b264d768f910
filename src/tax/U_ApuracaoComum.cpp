/*
 * Shared helpers that let a ledger class describe itself through its Qt properties: a property
 * name doubles as the column name and its type decides how the value is written or shown. Dataset
 * rows go through these helpers into objects or into INSERT texts, and a field gets its money
 * format by the same lookup. The SQL builders return text and execute nothing. No state is kept
 * between calls, so renaming or reordering a property in a ledger class is what changes the
 * results here.
 */
#include "U_ApuracaoComum.h"

#include <QDate>
#include <QMetaProperty>

#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_TiposBasicos.h"
#include "U_VorstalException.h"

namespace ApuracaoComum {

void CopiarColunas(TClasseNegocio& Objeto, TClientDataSet* DataSet) {
    // Without a dataset the object keeps the values it has.
    if (DataSet == nullptr)
        return;
    // The columns drive the loop, so a property without a column in the row keeps its earlier
    // value and a column without a property is skipped.
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        const TField* f = DataSet->Fields(i);
        if (Objeto.AtributoExiste(f->FieldName()))
            Objeto.SetarValorAtributo(f->FieldName(), f->Value());
    }
}

void InclusaoIntegracaoNaoImplementada(const char* Classe) {
    throw EVorstalError(QStringLiteral("Método %1.MontarSQLInclusaoIntegracao, não implementado.")
                            .arg(QString::fromLatin1(Classe)));
}

QString InclusaoLedger(const QString& Tabela, const QMetaObject* Classe, TConexaoServidor* Conexao,
                       TClientDataSet* DataSet) {
    QStringList colunas, valores;
    // propertyOffset is the index of the first property the class declares itself, which leaves
    // out inherited ones such as QObject's objectName.
    for (int i = Classe->propertyOffset(); i < Classe->propertyCount(); ++i) {
        const QMetaProperty p = Classe->property(i);
        const QString nome = QString::fromLatin1(p.name());
        // The row must have a column named like each of the class's own properties.
        const TField* f = DataSet->FieldByName(nome);
        colunas << nome;
        // Dates and Currency have their own literal form; a property of another type, double and
        // qint64 included, is written as quoted text.
        if (p.metaType() == QMetaType::fromType<QDate>())
            valores << Conexao->DataToSQL(f->AsDate());
        else if (p.metaType() == QMetaType::fromType<Currency>())
            valores << TDialetoSQL::FloatToSQL(f->AsCurrency().ToDouble(), 2);
        else
            valores << TConexaoServidor::Texto(f->AsString());
    }
    // Each pass above added one name and one value, so both lists have the same length and order.
    return QStringLiteral("INSERT INTO ") + Tabela.toUpper() + QStringLiteral(" (") +
           colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           valores.join(QStringLiteral(", ")) + QStringLiteral(")");
}

void FormatarValoresLedger(const QMetaObject* Classe, TField* Campo, const QStringList& Totais) {
    if (Campo == nullptr)
        return;
    const QString nome = Campo->FieldName();
    bool valor = Totais.contains(nome, Qt::CaseInsensitive);
    // A field already found among the totals skips this loop, and the first matching Currency
    // property ends it.
    for (int i = Classe->propertyOffset(); !valor && i < Classe->propertyCount(); ++i) {
        const QMetaProperty p = Classe->property(i);
        valor = p.metaType() == QMetaType::fromType<Currency>() &&
                nome.compare(QString::fromLatin1(p.name()), Qt::CaseInsensitive) == 0;
    }
    if (valor)
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

QString PeriodoLedgerFiscal(TConexaoServidor* Conexao, const QString& Tabela, const QString& Alias,
                            const QString& CodContribuinte, const QString& CodEstabelecimento,
                            const QDate& DtaIni, const QDate& DtaFim, const QString& Licenca,
                            const QString& OutrasJuncoes) {
    const QString a = Alias;
    // OutrasJuncoes lands directly after the last join condition and must therefore begin with a
    // blank. The values are appended after arg has run, so a percent sign in them is not taken for
    // a place marker. The join does not compare the tenant, which is why the tenant condition is
    // set on both tables.
    return QStringLiteral(
               " from tab_fescrita_fiscal efi inner join %1 %2 on "
               "%2.cod_fcontribuinte = efi.cod_fcontribuinte and "
               "%2.cod_festabelecimento = efi.cod_festabelecimento and "
               "%2.dta_ini_escrita = efi.dta_ini_escrita and "
               "%2.dta_fim_escrita = efi.dta_fim_escrita%3 where "
               "efi.flg_livro_fiscal = 'F' and efi.flg_ocorrencia_escrita = 'V' and "
               "efi.flg_status_escrita in ('X', 'F', 'Y') and efi.cod_fcontribuinte = ")
               .arg(Tabela, a, OutrasJuncoes) +
           TConexaoServidor::Texto(CodContribuinte) +
           QStringLiteral(" and efi.cod_festabelecimento = ") +
           TConexaoServidor::Texto(CodEstabelecimento) +
           QStringLiteral(" and efi.dta_ini_escrita = ") + Conexao->DataToSQL(DtaIni) +
           QStringLiteral(" and efi.dta_fim_escrita = ") + Conexao->DataToSQL(DtaFim) +
           (Licenca.trimmed().isEmpty()
                ? QString()
                : QStringLiteral(" and efi.cnpj_licenca = ") + TConexaoServidor::Texto(Licenca) +
                      QStringLiteral(" and %1.cnpj_licenca = ").arg(a) +
                      TConexaoServidor::Texto(Licenca));
}

}  // namespace ApuracaoComum
