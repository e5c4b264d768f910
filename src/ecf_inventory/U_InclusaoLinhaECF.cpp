#include "U_InclusaoLinhaECF.h"

#include <QDateTime>
#include <cmath>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace InclusaoLinhaECF {

namespace {

QString ValorDoCampo(const TField* f, TConexaoServidor* Conexao) {
    if (f == nullptr || f->IsNull())
        return QStringLiteral("null");
    if (f->IsInteger())
        return QString::number(f->AsInteger());
    if (f->IsFloat()) {
        const double v = f->AsFloat();
        if (!std::isfinite(v))
            throw EVorstalAlert(QStringLiteral("Valor numérico inválido no campo ") +
                                f->FieldName());
        return TConexaoServidor::FloatToSQL(v, 4);
    }
    if (f->DataType() == ftDate || f->DataType() == ftDateTime)
        return Conexao->DataToSQL(f->AsDateTime().date());
    return TConexaoServidor::Texto(f->AsString());
}

}  // namespace

QString MontarInsercao(const QString& Tabela, const QStringList& Colunas, TClientDataSet* DataSet,
                       TConexaoServidor* Conexao,
                       const QList<std::pair<QString, QString>>& Literais) {
    if (DataSet == nullptr)
        return QString();
    QStringList colunas = Colunas;
    if (DataSet->FindField(QStringLiteral("CNPJ_LICENCA")) != nullptr)
        colunas << QStringLiteral("cnpj_licenca");
    QStringList valores;
    for (const QString& c : colunas)
        valores << ValorDoCampo(DataSet->FindField(c), Conexao);
    for (const auto& [coluna, literal] : Literais) {
        colunas << coluna;
        valores << literal;
    }
    return QStringLiteral("insert into ") + Tabela + QStringLiteral(" (") +
           colunas.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
           valores.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace InclusaoLinhaECF
