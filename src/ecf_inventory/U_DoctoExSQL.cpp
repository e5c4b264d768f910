/*
 * Builds the literals by finding a field by name, deciding whether it is empty, checking that its
 * content is a number where one is needed, and only then writing SQL. Whole numbers are written
 * here, while amounts and dates go on to DoctoFiscalSQL once they pass the checks. No state is
 * kept between calls apart from the compiled patterns.
 */
#include "U_DoctoExSQL.h"

#include <QRegularExpression>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscalSQL.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace DoctoExSQL {

namespace {

bool CampoNumerico(TFieldType t) {
    switch (t) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint:
        case ftFloat:
        case ftCurrency:
            return true;
        default:
            return false;
    }
}

// Null, or an empty text.
bool Vazio(const TField* f) {
    // The null pointer is tested first because the other tests use the field. A numeric field
    // counts as empty only when null, so a typed 0 is a value.
    return f == nullptr || f->IsNull() ||
           (!CampoNumerico(f->DataType()) && f->AsString().trimmed().isEmpty());
}

[[noreturn]] void RecusarNaoNumerico(const QString& Campo) {
    throw EVorstalErrorIntegration(QStringLiteral("O valor do campo \"") + Campo.toLower() +
                                   QStringLiteral("\" deve ser numérico!"));
}

TField* Campo(TClientDataSet* DataSet, const QString& Nome) {
    return DataSet != nullptr ? DataSet->FindField(Nome) : nullptr;
}

}  // namespace

QString Texto(TClientDataSet* DataSet, const QString& Nome) {
    const TField* f = Campo(DataSet, Nome);
    return TConexaoServidor::Texto(f != nullptr ? f->AsString() : QString());
}

namespace {

QString InteiroDoCampo(TClientDataSet* DataSet, const QString& Nome, bool Nulo) {
    const TField* f = Campo(DataSet, Nome);
    if (Vazio(f)) {
        if (!Nulo)
            RecusarNaoNumerico(Nome);
        return QStringLiteral("null");
    }
    if (CampoNumerico(f->DataType())) {
        if (f->DataType() == ftFloat || f->DataType() == ftCurrency) {
            const double v = f->AsFloat();
            // A floating field must hold a whole value: 3.0 gives "3", while 3.5 is refused rather
            // than cut.
            if (v != double(qint64(v)))
                RecusarNaoNumerico(Nome);
            return QString::number(qint64(v));
        }
        return QString::number(f->AsLargeInt());
    }
    // Eighteen digits always fit in 64 bits, so toLongLong below cannot overflow.
    static const QRegularExpression inteiro(QStringLiteral("^[+-]?\\d{1,18}$"));
    const QString t = f->AsString().trimmed();
    if (!inteiro.match(t).hasMatch())
        RecusarNaoNumerico(Nome);
    return QString::number(t.toLongLong());
}

}  // namespace

QString Inteiro(TClientDataSet* DataSet, const QString& Nome, bool Nulo, bool Opcional) {
    const QString valor = InteiroDoCampo(DataSet, Nome, Nulo || Opcional);
    // InteiroDoCampo has already normalized the text, so "000" and "-0" also arrive as "0" and
    // become null.
    return Opcional && valor == QLatin1String("0") ? QStringLiteral("null") : valor;
}

QString Numero(TClientDataSet* DataSet, const QString& Nome, int Casas) {
    TField* f = Campo(DataSet, Nome);
    if (Vazio(f))
        return Casas > 0 ? QStringLiteral("0.") + QString(Casas, QLatin1Char('0'))
                         : QStringLiteral("0");
    if (!CampoNumerico(f->DataType())) {
        // Accepts "12", "12." and ".5"; refuses "1,5" and "1.2.3".
        static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
        if (!numero.match(f->AsString().trimmed()).hasMatch())
            RecusarNaoNumerico(Nome);
    }
    return DoctoFiscalSQL::Numero(DataSet, Nome, Casas, false);
}

QString Data(TConexaoServidor* Conexao, TClientDataSet* DataSet, const QString& Nome) {
    const TField* f = Campo(DataSet, Nome);
    if (f == nullptr || f->IsNull() || f->AsString().trimmed().isEmpty())
        return QStringLiteral("null");
    return DoctoFiscalSQL::Data(Conexao, DataSet, Nome);
}

}  // namespace DoctoExSQL
