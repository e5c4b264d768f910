/*
 * Turns the current row of a dataset into the text of one insert statement or into a list of
 * values for a bulk copy. Both paths find each column's field by name and choose the form by the
 * field's type: null first, then whole number, other number, date, and text for what remains. The
 * two chains of tests must stay in step, or the same row would be stored differently depending on
 * the path.
 */
#include "U_InclusaoLinhaECF.h"

#include <QDateTime>
#include <cmath>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace InclusaoLinhaECF {

namespace {

QString Numero(const TField* f) {
    const double v = f->AsFloat();
    // NaN and the infinities have no plain numeric literal, so they stop the row here with an
    // alert naming the field.
    if (!std::isfinite(v))
        throw EVorstalAlert(QStringLiteral("Valor numérico inválido no campo ") + f->FieldName());
    return TConexaoServidor::FloatToSQL(v, 4);
}

bool EhData(const TField* f) {
    return f->DataType() == ftDate || f->DataType() == ftDateTime;
}

QString ValorDoCampo(const TField* f, TConexaoServidor* Conexao) {
    if (f == nullptr || f->IsNull())
        return QStringLiteral("null");
    if (f->IsInteger())
        return QString::number(f->AsInteger());
    if (f->IsFloat())
        return Numero(f);
    if (EhData(f))
        return Conexao->DataToSQL(f->AsDateTime().date());
    return TConexaoServidor::Texto(f->AsString());
}

// The value of the field as ValorDoCampo writes it, for a bulk copy.
QVariant ValorDeCopia(const TField* f) {
    if (f == nullptr || f->IsNull())
        return QVariant();
    if (f->IsInteger())
        return QVariant(f->AsInteger());
    if (f->IsFloat())
        return QVariant(Numero(f));
    if (EhData(f)) {
        // DataToSQL writes an invalid date and the empty one (30/12/1899) as null.
        const QDate d = f->AsDateTime().date();
        return d.isValid() && d != QDate(1899, 12, 30) ? QVariant(d) : QVariant();
    }
    return QVariant(f->AsString());
}

}  // namespace

QString MontarInsercao(const QString& Tabela, const QStringList& Colunas, TClientDataSet* DataSet,
                       TConexaoServidor* Conexao,
                       const QList<std::pair<QString, QString>>& Literais) {
    if (DataSet == nullptr)
        return QString();
    QStringList colunas = Colunas;
    // Colunas must not already name cnpj_licenca when the dataset has that field: the insert would
    // name the column twice, which the server refuses.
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

QVariantList ValoresInsercao(const QStringList& Colunas, TClientDataSet* DataSet) {
    QVariantList valores;
    valores.reserve(Colunas.size());
    // One value per column, in the order of Colunas; without a dataset the list keeps its length
    // and holds only nulls.
    for (const QString& c : Colunas)
        valores << ValorDeCopia(DataSet != nullptr ? DataSet->FindField(c) : nullptr);
    return valores;
}

}  // namespace InclusaoLinhaECF
