/*
 * Turns values between what callers hand over, what a dataset stores and what the user reads. A
 * TField keeps only its definition and presentation settings; the values live in the dataset and
 * are reached by the field's index. Writes go through SetValue and Converter, which bring a value
 * to the one stored kind of the field's type or throw, while the typed setters skip that step when
 * the value already fits. The As readers convert the stored value back, and TextoExibicao and
 * TextoEdicao format it for cells. An invalid QVariant stands for null throughout.
 */
#include "U_Field.h"

#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>

#include "U_ClientDataSet.h"
#include "U_Formatacao.h"
#include "U_MascaraEdicao.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

// ---------------------------------------------------------------- TFieldDefs

TFieldDef& TFieldDefs::Add(const QString& nome, TFieldType tipo, int tamanho, bool obrigatorio) {
    TFieldDef def;
    def.Name = nome;
    def.DataType = tipo;
    def.Size = tamanho;
    def.Required = obrigatorio;
    defs_.push_back(def);
    // Refers to the element inside defs_, so the caller can go on filling it in; don't keep it
    // across later changes to the list.
    return defs_.back();
}

void TFieldDefs::Add(const TFieldDef& def) {
    defs_.push_back(def);
}

void TFieldDefs::Clear() {
    defs_.clear();
}

int TFieldDefs::IndexOf(const QString& nome) const {
    // Ignores case and stops at the first match, so with duplicate names the earliest definition
    // wins.
    for (std::size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].Name.compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const TFieldDef* TFieldDefs::Find(const QString& nome) const {
    const int i = IndexOf(nome);
    return i < 0 ? nullptr : &defs_[std::size_t(i)];
}

// ---------------------------------------------------------------- conversions

namespace {

// Ids of registered types are given out at run time, so they can't be case labels like the
// built-in ones; the code below compares them with ==.
const int kCurrency = qMetaTypeId<Currency>();
const int kTDateTime = qMetaTypeId<TDateTime>();

bool EhNulo(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return true;
    // An empty TDateTime is a valid variant, yet it has to count as null like the others.
    if (v.typeId() == kTDateTime)
        return v.value<TDateTime>().Vazia();
    return false;
}

// Bool and QChar are left out on purpose of the conversions: Converter gives each a branch of its
// own, writing "True" or the character instead of a number.
bool EhInteiro(int t) {
    switch (t) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

bool EhReal(int t) {
    return t == QMetaType::Double || t == QMetaType::Float;
}

// Whether Converter would give the value back unchanged for a field of the definition.
bool JaConvertido(const TFieldDef& def, const QVariant& v) {
    // Must say true only where Converter would change nothing, because SetValue then stores the
    // value unconverted. With Size 5, "abcde" passes; "abcdef" (to be cut) and "" (to become null)
    // don't. A change to Converter's rules has to be matched here.
    if (!v.isValid() || v.isNull())
        return false;
    const int t = v.typeId();
    switch (def.DataType) {
        case ftString:
        case ftMemo: {
            if (t != QMetaType::QString)
                return false;
            // Reads the string in place through constData, which spares a copy for each value
            // checked.
            const qsizetype tamanho = static_cast<const QString*>(v.constData())->size();
            return tamanho > 0 && (def.DataType == ftMemo || def.Size <= 0 || tamanho <= def.Size);
        }
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint:
            // A 32-bit int is refused here, so that Converter widens it: integer kinds are all
            // stored as 64-bit.
            return t == QMetaType::LongLong;
        case ftFloat:
            return t == QMetaType::Double;
        case ftCurrency:
            return t == kCurrency;
        case ftBoolean:
            return t == QMetaType::Bool;
        case ftDate:
            return t == QMetaType::QDate && static_cast<const QDate*>(v.constData())->isValid();
        // Date-times end up here because Converter still has to turn them into wall times; blobs
        // and unknown kinds take the full path as well.
        default:
            return false;
    }
}

// Rounds half to even, as the platform's Round does.
qint64 ArredondarPar(double v) {
    // nearbyint follows the current rounding mode, which is half to even unless changed: 2.5 gives
    // 2 and 3.5 gives 4.
    return qint64(std::nearbyint(v));
}

qint64 CurrencyParaInteiro(const Currency& c) {
    const qint64 raw = c.Raw();
    qint64 q = raw / Currency::Escala;
    const qint64 r = raw % Currency::Escala;
    const qint64 metade = Currency::Escala / 2;
    if (r > metade || (r == metade && (q % 2 != 0)))
        ++q;
    else if (r < -metade || (r == -metade && (q % 2 != 0)))
        --q;
    return q;
}

// The day's midnight as a wall time: it exists also on the day daylight saving skipped it.
QDateTime InicioDoDia(const QDate& d) {
    return DataHoraParede(d);
}

QString TextoDataHora(const QDateTime& dt) {
    // Midnight is written as the date alone. LerDataEHora reads a date without a time as midnight,
    // so the value survives the trip through text.
    if (dt.time() == QTime(0, 0))
        return DateToStr(dt.date());
    return DateTimeToStr(dt);
}

// "dd/mm/yyyy", "dd/mm/yyyy hh:nn" or "dd/mm/yyyy hh:nn:ss"; false on anything else.
bool LerDataEHora(const QString& s, QDate& d, QTime& h) {
    const QString t = s.trimmed();
    // Splits at the first space after trimming; without one the whole text is the date. On a false
    // return d and h may already have been written, so callers must not use them.
    const qsizetype espaco = t.indexOf(u' ');
    const QString parteData = espaco < 0 ? t : t.left(espaco);
    try {
        // StrToDate may report bad text by an exception, which becomes a plain false here so that
        // the caller can raise an error naming the field.
        d = StrToDate(parteData);
    } catch (const EVorstalException&) {
        return false;
    }
    if (!d.isValid())
        return false;
    h = QTime(0, 0);
    if (espaco >= 0) {
        const QString parteHora = t.mid(espaco + 1).trimmed();
        h = QTime::fromString(parteHora, QStringLiteral("HH:mm:ss"));
        if (!h.isValid())
            h = QTime::fromString(parteHora, QStringLiteral("HH:mm"));
        // Takes a one-digit hour such as "7:05:09", which the two-digit patterns above refuse.
        if (!h.isValid())
            h = QTime::fromString(parteHora, QStringLiteral("H:mm:ss"));
        if (!h.isValid())
            return false;
    }
    return true;
}

bool LerDataHora(const QString& s, QDateTime& r) {
    QDate d;
    QTime h;
    // r is left untouched when the text is refused.
    if (!LerDataEHora(s, d, h))
        return false;
    r = DataHoraParede(d, h);
    return true;
}

bool LerInteiro(const QString& s, qint64& r) {
    bool ok = false;
    // The whole trimmed text must be a number: " 12 " gives 12, while "12a" fails and leaves r at
    // 0.
    r = s.trimmed().toLongLong(&ok);
    return ok;
}

bool LerLogico(const QString& s) {
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    // Only the first character decides: "Sim", "true" and "10" are true, and anything else, such
    // as "0" or "Nao", is false. No text is an error.
    const QChar c = t.at(0).toUpper();
    return c == u'T' || c == u'S' || c == u'Y' || c == u'1';
}

// The three error helpers are marked noreturn, which lets the switches below end a case with a
// call to one of them without falling into the next case.
[[noreturn]] void ErroConversao(const QString& valor, const QString& oque, const QString& campo) {
    // The values are given in a single arg call, so a "%2" typed by the user inside valor is not
    // taken for a placeholder.
    throw EVorstalError(QStringLiteral("'%1' não é %2 para o campo '%3'").arg(valor, oque, campo));
}

[[noreturn]] void ErroLeitura(const QString& campo, const QString& tipo) {
    throw EVorstalError(QStringLiteral("Não é possível ler o campo '%1' como %2").arg(campo, tipo));
}

[[noreturn]] void ErroIncompativel(const QVariant& v, const QString& campo) {
    throw EVorstalError(QStringLiteral("Valor do tipo '%1' incompatível com o campo '%2'")
                            .arg(QString::fromLatin1(v.typeName()), campo));
}

// Plain Brazilian text of a stored value (no display format).
QString TextoSimples(TFieldType tipo, const QVariant& v) {
    if (!v.isValid())
        return QString();
    switch (tipo) {
        case ftString:
        case ftMemo:
            return v.toString();
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint:
            return QString::number(v.toLongLong());
        case ftFloat:
            return FloatToStr(v.toDouble());
        case ftCurrency:
            return CurrToStr(v.value<Currency>());
        case ftBoolean:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case ftDate:
            return DateToStr(v.toDate());
        case ftDateTime:
            return TextoDataHora(v.toDateTime());
        case ftBlob:
            // Shows the bytes as Windows-1252 text, the reverse of what Converter does when text
            // is written to a blob.
            return Win1252::Decodificar(v.toByteArray());
        case ftUnknown:
            break;
    }
    return v.toString();
}

}  // namespace

// ---------------------------------------------------------------- TField

TField::TField(TClientDataSet* dataSet, int indice, const TFieldDef& def)
    : dataSet_(dataSet), indice_(indice), def_(def), required_(def.Required) {}

QString TField::DisplayLabel() const {
    return displayLabel_.isEmpty() ? def_.Name : displayLabel_;
}

void TField::SetDisplayFormat(const QString& v) {
    if (displayFormat_ == v)
        return;
    displayFormat_ = v;
    // Stored values don't change, but every cell's text may, so it is announced as a whole change.
    // The two calls must stay paired, since links expect each "about to" to be followed by its
    // partner.
    dataSet_->NotificarAntesMudancaGeral();
    dataSet_->NotificarMudancaGeral();
}

void TField::SetEditMask(const QString& v) {
    if (editMask_ == v)
        return;
    editMask_ = v;
    dataSet_->NotificarAntesMudancaGeral();
    dataSet_->NotificarMudancaGeral();
}

void TField::SetVisible(bool v) {
    if (visible_ == v)
        return;
    // Announced before visible_ changes, unlike the other setters: the flag decides which columns
    // are shown, and links must be told while the old set still holds.
    dataSet_->NotificarAntesMudancaGeral();
    visible_ = v;
    dataSet_->NotificarMudancaGeral();
}

void TField::SetDisplayWidth(int v) {
    // Clamped before the comparison, so setting -5 on a width of 0 changes nothing and notifies
    // nobody.
    v = std::max(v, 0);
    if (displayWidth_ == v)
        return;
    displayWidth_ = v;
    dataSet_->NotificarAntesMudancaGeral();
    dataSet_->NotificarMudancaGeral();
}

Qt::Alignment TField::Alignment() const {
    // No flags means none was chosen, and the side then follows the kind: numbers to the right,
    // the rest to the left.
    if (alignment_ != Qt::Alignment())
        return alignment_;
    return IsNumeric() ? Qt::AlignRight : Qt::AlignLeft;
}

void TField::SetAlignment(Qt::Alignment v) {
    // Keeps the horizontal part only. Passing just a vertical flag leaves zero, which brings back
    // the default by kind.
    v &= Qt::AlignHorizontal_Mask;
    if (alignment_ == v)
        return;
    alignment_ = v;
    dataSet_->NotificarAntesMudancaGeral();
    dataSet_->NotificarMudancaGeral();
}

const QVariant& TField::Value() const {
    // The field holds no value of its own; the dataset finds it by the field's index, so the
    // answer follows whatever row the dataset reads from.
    return dataSet_->ValorCampo(indice_);
}

const QVariant& TField::OldValue() const {
    return dataSet_->ValorAntigoCampo(indice_);
}

// Converter runs before DefinirValor is called, so a value it refuses throws without reaching the
// dataset.
void TField::SetValue(const QVariant& v) {
    // A value already of the field's kind, as Converter would give it back (copies between
    // datasets of the same columns, row after row), is stored as it is.
    if (JaConvertido(def_, v))
        dataSet_->DefinirValor(this, QVariant(v), true);
    else
        dataSet_->DefinirValor(this, Converter(v), true);
}

// The typed writes store a value of the field's own kind directly.

void TField::SetAsString(const QString& v) {
    // Goes straight to the dataset only when Converter would leave the text alone. With Size 5,
    // "abc" is written directly, while "abcdef" takes the other path and is cut to "abcde", and
    // empty text becomes null there.
    const bool cabe = def_.DataType == ftMemo ||
                      (def_.DataType == ftString && (def_.Size <= 0 || v.size() <= def_.Size));
    if (cabe && !v.isEmpty())
        dataSet_->EscreverValor(this, v);
    else
        SetValue(QVariant(v));
}

void TField::SetAsInteger(qint64 v) {
    // The four integer kinds share one 64-bit storage, so the number needs no conversion; any
    // other kind goes through Converter, which for a string field stores 12 as "12".
    if (IsInteger())
        dataSet_->EscreverValor(this, v);
    else
        SetValue(QVariant(v));
}

void TField::SetAsFloat(double v) {
    if (def_.DataType == ftFloat)
        dataSet_->EscreverValor(this, v);
    else
        SetValue(QVariant(v));
}

void TField::SetAsCurrency(const Currency& v) {
    if (def_.DataType == ftCurrency)
        dataSet_->DefinirValor(this, QVariant::fromValue(v), true);
    else
        SetValue(QVariant::fromValue(v));
}

void TField::SetAsDate(const QDate& v) {
    // An invalid date given to a date field is written as null.
    if (def_.DataType == ftDate)
        v.isValid() ? dataSet_->EscreverValor(this, v) : dataSet_->DefinirValor(this, {}, true);
    else
        SetValue(QVariant(v));
}

void TField::SetAsBoolean(bool v) {
    if (def_.DataType == ftBoolean)
        dataSet_->EscreverValor(this, v);
    else
        SetValue(QVariant(v));
}

// Sets the storage rule the readers rely on: text as QString, integer kinds as qint64, Currency,
// double, bool, QDate, QDateTime or QByteArray by the field's type. Null input, and text that is
// blank for a kind that isn't text, give an invalid QVariant; a value that can't be converted
// throws an error naming the field.
QVariant TField::Converter(const QVariant& v) const {
    if (EhNulo(v))
        return QVariant();
    const int t = v.typeId();
    const QString& nome = def_.Name;
    switch (def_.DataType) {
        case ftString:
        case ftMemo: {
            QString s;
            if (t == QMetaType::QString)
                s = v.toString();
            else if (t == QMetaType::QByteArray)
                s = Win1252::Decodificar(v.toByteArray());
            else if (EhInteiro(t))
                s = QString::number(v.toLongLong());
            else if (EhReal(t))
                s = FloatToStr(v.toDouble());
            else if (t == kCurrency)
                s = CurrToStr(v.value<Currency>());
            else if (t == QMetaType::Bool)
                s = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            else if (t == QMetaType::QDate)
                s = DateToStr(v.toDate());
            else if (t == QMetaType::QDateTime)
                s = TextoDataHora(v.toDateTime());
            else if (t == kTDateTime)
                s = TextoDataHora(v.value<TDateTime>().ToQDateTime());
            else if (t == QMetaType::QChar)
                s = QString(v.toChar());
            else
                ErroIncompativel(v, nome);
            // Text that is too long is cut without an error. A Size of 0 or less means no limit,
            // and memos are never cut.
            if (def_.DataType == ftString && def_.Size > 0 && s.size() > def_.Size)
                s.truncate(def_.Size);
            // Empty text is stored as null, so a stored string always has at least one character.
            // Spaces are kept: " " is not empty here.
            if (s.isEmpty())
                return QVariant();
            return QVariant(s);
        }
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint: {
            qint64 i = 0;
            if (EhInteiro(t)) {
                i = v.toLongLong();
            } else if (t == QMetaType::QString) {
                const QString s = v.toString();
                if (s.trimmed().isEmpty())
                    return QVariant();
                if (!LerInteiro(s, i))
                    ErroConversao(s, QStringLiteral("um valor inteiro válido"), nome);
            } else if (EhReal(t)) {
                const double d = v.toDouble();
                // Rejects infinities, NaN and numbers near the edge of 64 bits (about 9.22e18),
                // since casting a double outside that range to qint64 is undefined.
                if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
                    ErroConversao(FloatToStr(d), QStringLiteral("um valor inteiro válido"), nome);
                // Halves go to the even neighbour, so 2.5 is stored as 2 and 3.5 as 4.
                i = ArredondarPar(d);
            } else if (t == kCurrency) {
                i = CurrencyParaInteiro(v.value<Currency>());
            } else if (t == QMetaType::Bool) {
                i = v.toBool() ? 1 : 0;
            } else {
                ErroIncompativel(v, nome);
            }
            return QVariant(i);
        }
        case ftFloat: {
            double d = 0;
            if (EhReal(t)) {
                d = v.toDouble();
            } else if (EhInteiro(t)) {
                d = double(v.toLongLong());
            } else if (t == kCurrency) {
                d = v.value<Currency>().ToDouble();
            } else if (t == QMetaType::QString) {
                const QString s = v.toString();
                if (s.trimmed().isEmpty())
                    return QVariant();
                if (!TryStrToFloat(s.trimmed(), d))
                    ErroConversao(s, QStringLiteral("um número válido"), nome);
            } else {
                ErroIncompativel(v, nome);
            }
            return QVariant(d);
        }
        case ftCurrency: {
            Currency c;
            if (t == kCurrency) {
                c = v.value<Currency>();
            } else if (EhReal(t)) {
                c = Currency::FromDouble(v.toDouble());
            } else if (EhInteiro(t)) {
                // Scales the integer straight to the raw form, so whole amounts never pass through
                // double.
                c = Currency::FromRaw(v.toLongLong() * Currency::Escala);
            } else if (t == QMetaType::QString) {
                const QString s = v.toString();
                if (s.trimmed().isEmpty())
                    return QVariant();
                try {
                    // The parser's own exception is replaced by one that names the field and shows
                    // the text as it was typed.
                    c = Currency::FromString(s.trimmed());
                } catch (const EVorstalException&) {
                    ErroConversao(s, QStringLiteral("um número válido"), nome);
                }
            } else {
                ErroIncompativel(v, nome);
            }
            return QVariant::fromValue(c);
        }
        case ftBoolean: {
            if (t == QMetaType::Bool)
                return QVariant(v.toBool());
            if (EhInteiro(t))
                return QVariant(v.toLongLong() != 0);
            if (t == QMetaType::QString) {
                const QString s = v.toString();
                if (s.trimmed().isEmpty())
                    return QVariant();
                // Nonblank text is always accepted here; LerLogico turns what it doesn't recognise
                // into false.
                return QVariant(LerLogico(s));
            }
            ErroIncompativel(v, nome);
        }
        case ftDate: {
            // A date field never goes through a local date-time (slow, and needless).
            QDate d;
            if (t == QMetaType::QDate) {
                d = v.toDate();
            } else if (t == QMetaType::QDateTime) {
                // Keeps the day and drops the time.
                d = v.toDateTime().date();
            } else if (t == kTDateTime) {
                d = v.value<TDateTime>().ToQDate();
            } else if (t == QMetaType::QString) {
                const QString s = v.toString();
                if (s.trimmed().isEmpty())
                    return QVariant();
                QTime h;
                // A time after the date is checked and then dropped: "01/02/2024 10:30" gives the
                // day, while "01/02/2024 99:00" is refused.
                if (!LerDataEHora(s, d, h))
                    ErroConversao(s, QStringLiteral("uma data válida"), nome);
            } else {
                ErroIncompativel(v, nome);
            }
            // An invalid date becomes null, so readers may count on a stored date being valid.
            return d.isValid() ? QVariant(d) : QVariant();
        }
        case ftDateTime: {
            QDateTime dt;
            // Every date-time a field holds is a wall time, so that cells compare and sort by
            // what they show whoever built them.
            if (t == QMetaType::QDateTime)
                dt = DataHoraParede(v.toDateTime());
            else if (t == QMetaType::QDate)
                dt = InicioDoDia(v.toDate());
            else if (t == kTDateTime)
                dt = v.value<TDateTime>().ToQDateTime();
            else if (t == QMetaType::QString) {
                const QString s = v.toString();
                if (s.trimmed().isEmpty())
                    return QVariant();
                if (!LerDataHora(s, dt))
                    ErroConversao(s, QStringLiteral("uma data válida"), nome);
            } else {
                ErroIncompativel(v, nome);
            }
            return dt.isValid() ? QVariant(dt) : QVariant();
        }
        case ftBlob: {
            // Empty bytes are null, as empty text is for strings.
            if (t == QMetaType::QByteArray)
                return v.toByteArray().isEmpty() ? QVariant() : v;
            if (t == QMetaType::QString) {
                // Text is stored as its Windows-1252 bytes, the encoding TextoSimples reads back.
                const QByteArray b = Win1252::Codificar(v.toString());
                return b.isEmpty() ? QVariant() : QVariant(b);
            }
            ErroIncompativel(v, nome);
        }
        case ftUnknown:
            break;
    }
    // Reached for ftUnknown only: the value is kept in whatever type it came.
    return v;
}

QString TField::AsString() const {
    return TextoSimples(def_.DataType, Value());
}

qint64 TField::AsInteger() const {
    const QVariant& v = Value();
    // Null reads as 0, so a caller that must tell null from zero has to look at Value().
    if (!v.isValid())
        return 0;
    switch (def_.DataType) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint:
            return v.toLongLong();
        case ftFloat:
            return ArredondarPar(v.toDouble());
        case ftCurrency:
            return CurrencyParaInteiro(v.value<Currency>());
        case ftBoolean:
            return v.toBool() ? 1 : 0;
        case ftString:
        case ftMemo: {
            qint64 i = 0;
            // Text is parsed on each read, and text that isn't a whole number, such as "abc" or
            // "1,5", throws instead of giving 0.
            if (!LerInteiro(v.toString(), i))
                ErroConversao(v.toString(), QStringLiteral("um valor inteiro válido"), def_.Name);
            return i;
        }
        default:
            ErroLeitura(def_.Name, QStringLiteral("inteiro"));
    }
}

double TField::AsFloat() const {
    const QVariant& v = Value();
    if (!v.isValid())
        return 0;
    switch (def_.DataType) {
        case ftFloat:
            return v.toDouble();
        case ftCurrency:
            return v.value<Currency>().ToDouble();
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint:
            return double(v.toLongLong());
        case ftDate:
            // Dates read as the numeric value of a TDateTime, which gives date kinds a number here
            // although AsInteger refuses them.
            return TDateTime::FromQDate(v.toDate()).Valor();
        case ftDateTime:
            return TDateTime::FromQDateTime(v.toDateTime()).Valor();
        case ftString:
        case ftMemo: {
            double d = 0;
            if (!TryStrToFloat(v.toString().trimmed(), d))
                ErroConversao(v.toString(), QStringLiteral("um número válido"), def_.Name);
            return d;
        }
        default:
            ErroLeitura(def_.Name, QStringLiteral("número"));
    }
}

Currency TField::AsCurrency() const {
    const QVariant& v = Value();
    // Null reads as a default Currency, in line with the 0 of the other numeric readers.
    if (!v.isValid())
        return Currency();
    switch (def_.DataType) {
        case ftCurrency:
            return v.value<Currency>();
        case ftFloat:
            return Currency::FromDouble(v.toDouble());
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint:
            return Currency::FromRaw(v.toLongLong() * Currency::Escala);
        case ftString:
        case ftMemo:
            try {
                return Currency::FromString(v.toString().trimmed());
            } catch (const EVorstalException&) {
                // Doesn't return, so a failed parse can't slide into the default case and report
                // the wrong error.
                ErroConversao(v.toString(), QStringLiteral("um número válido"), def_.Name);
            }
        default:
            ErroLeitura(def_.Name, QStringLiteral("Currency"));
    }
}

QDateTime TField::AsDateTime() const {
    const QVariant& v = Value();
    // Null gives an invalid QDateTime, and AsDate then yields an invalid QDate from it.
    if (!v.isValid())
        return QDateTime();
    switch (def_.DataType) {
        case ftDateTime:
            return v.toDateTime();
        case ftDate:
            return InicioDoDia(v.toDate());
        case ftString:
        case ftMemo: {
            QDateTime dt;
            if (!LerDataHora(v.toString(), dt))
                ErroConversao(v.toString(), QStringLiteral("uma data válida"), def_.Name);
            return dt;
        }
        default:
            ErroLeitura(def_.Name, QStringLiteral("data"));
    }
}

QDate TField::AsDate() const {
    const QVariant& v = Value();
    // Date fields are answered directly, without building a date-time; other kinds go through
    // AsDateTime, with its errors, and lose the time.
    if (def_.DataType == ftDate)
        return v.isValid() ? v.toDate() : QDate();
    return AsDateTime().date();
}

bool TField::AsBoolean() const {
    const QVariant& v = Value();
    if (!v.isValid())
        return false;
    switch (def_.DataType) {
        case ftBoolean:
            return v.toBool();
        case ftSmallint:
        case ftInteger:
        case ftWord:
        // Any number other than zero is true, negative ones included.
        case ftLargeint:
            return v.toLongLong() != 0;
        case ftString:
        case ftMemo:
            return LerLogico(v.toString());
        default:
            ErroLeitura(def_.Name, QStringLiteral("lógico"));
    }
}

// Formats the value it is given, not the current row's, so text can be made for any row. The value
// must be of the field's stored kind. Cases without a display format break out of the switch to
// the plain text at the end.
QString TField::TextoExibicao(const QVariant& valor) const {
    if (!valor.isValid())
        return QString();
    switch (def_.DataType) {
        case ftString:
            // For strings the edit mask shapes the displayed text; the stored value stays as it
            // is. Memos ignore the mask and take the plain text.
            return editMask_.isEmpty() ? valor.toString()
                                       : FormatMaskText(editMask_, valor.toString());
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint:
            if (!displayFormat_.isEmpty())
                return FormatFloat(displayFormat_, double(valor.toLongLong()));
            break;
        case ftFloat:
            if (!displayFormat_.isEmpty())
                return FormatFloat(displayFormat_, valor.toDouble());
            break;
        case ftCurrency:
            if (!displayFormat_.isEmpty())
                return FormatCurr(displayFormat_, valor.value<Currency>());
            break;
        case ftDate:
            if (!displayFormat_.isEmpty())
                return FormatDateTime(displayFormat_, InicioDoDia(valor.toDate()));
            break;
        case ftDateTime:
            if (!displayFormat_.isEmpty())
                return FormatDateTime(displayFormat_, valor.toDateTime());
            break;
        case ftBlob:
            // A fixed word stands in for the content, which AsString would decode in full.
            return QStringLiteral("(BLOB)");
        default:
            break;
    }
    return TextoSimples(def_.DataType, valor);
}

QString TField::TextoEdicao(const QVariant& valor) const {
    if (!valor.isValid())
        return QString();
    // Only the numeric kinds use the edit format. Dates, text and the rest, or any kind without a
    // format, get the plain text, and the display format plays no part, so what the editor opens
    // with can differ from what the cell shows.
    if (!editFormat_.isEmpty()) {
        if (def_.DataType == ftCurrency)
            return FormatCurr(editFormat_, valor.value<Currency>());
        if (def_.DataType == ftFloat)
            return FormatFloat(editFormat_, valor.toDouble());
        if (IsInteger())
            return FormatFloat(editFormat_, double(valor.toLongLong()));
    }
    return TextoSimples(def_.DataType, valor);
}
