/*
 * Converts between wall-clock dates and a day count, and does decimal money arithmetic in
 * integers. Dates from text or from a QDateTime become wall times tagged as UTC, which TDateTime
 * turns into signed days from kDiaZero and back. For Currency, a double is first taken apart into
 * an exact integer and a power of two; the work is then done in 128 bits and rounded once, ties to
 * even. ParaRaw is the gate that raises when such a result does not fit the 64-bit raw value.
 */
#include "U_TiposBasicos.h"

#include <bit>
#include <cmath>
#include <limits>

#include "U_VorstalException.h"

namespace {

const QDate kDiaZero(1899, 12, 30);
constexpr qint64 kMsPorDia = 86400000;
constexpr qint64 kSegPorDia = 86400;

using i128 = __int128;

// n / 2^s rounded to the nearest integer, ties to even (s > 0).
i128 DeslocarArredondando(i128 n, int s) {
    // Works on the magnitude so that the shift truncates toward zero for both signs: 7 / 2^1 gives
    // q = 3 and a remainder equal to half, so the odd q goes up to 4, while 5 / 2^1 stays at 2.
    const bool negativo = n < 0;
    unsigned __int128 m = negativo ? static_cast<unsigned __int128>(-n) : n;
    unsigned __int128 q;
    if (s >= 127) {
        q = 0;  // |n| < 2^127 <= 2^(s-1): less than half
    } else {
        const unsigned __int128 um = 1;
        q = m >> s;
        const unsigned __int128 resto = m & ((um << s) - 1);
        const unsigned __int128 metade = um << (s - 1);
        if (resto > metade || (resto == metade && (q & 1)))
            ++q;
    }
    return negativo ? -static_cast<i128>(q) : static_cast<i128>(q);
}

// n / d rounded to the nearest integer, ties to even (d != 0).
i128 DividirArredondando(i128 n, i128 d) {
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Division truncates toward zero and the remainder takes the sign of n, so rounding steps away
    // from zero: -7 / 2 gives q = -3 and r = -1, a tie with an odd q, hence -4.
    i128 q = n / d;
    i128 r = n % d;
    if (r != 0) {
        const i128 dobro = (r < 0 ? -r : r) * 2;
        if (dobro > d || (dobro == d && (q & 1)))
            q += (n < 0) ? -1 : 1;
    }
    return q;
}

[[noreturn]] void ErroFaixa() {
    throw EVorstalError(QStringLiteral("Valor fora da faixa do tipo moeda."));
}

qint64 ParaRaw(i128 v) {
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        ErroFaixa();
    return static_cast<qint64>(v);
}

// A finite double as mantissa * 2^expoente, with an odd (or zero) integer mantissa.
struct Binario {
    qint64 mantissa = 0;
    int expoente = 0;
};

// 0.5 leaves frexp as 0.5 with e = 0, scales to 2^52, loses 52 zeros and ends as 1 * 2^-1.
// Infinity and NaN raise the range error.
Binario Decompor(double v) {
    if (!std::isfinite(v))
        ErroFaixa();
    Binario b;
    // Zero leaves here because it has 64 trailing zeros, and shifting a 64-bit value by 64 is
    // undefined.
    if (v == 0.0)
        return b;
    int e = 0;
    const double f = std::frexp(v, &e);  // v = f * 2^e, 0.5 <= |f| < 1
    b.mantissa = static_cast<qint64>(std::ldexp(f, 53));
    // The trailing zero bits go at once: the mantissa is a multiple of 2^zeros, so the shift
    // divides it exactly, negative or not.
    const int zeros = std::countr_zero(static_cast<quint64>(b.mantissa));
    b.mantissa >>= zeros;
    b.expoente = e - 53 + zeros;
    return b;
}

// Length of the magnitude in bits (5 gives 3, 0 gives 0), used to test a left shift before making
// it.
int Bits(i128 v) {
    const unsigned __int128 m = v < 0 ? static_cast<unsigned __int128>(-v) : v;
    const quint64 alto = quint64(m >> 64);
    return alto != 0 ? 128 - std::countl_zero(alto) : 64 - std::countl_zero(quint64(m));
}

// n * 2^e rounded to an integer, ties to even; out of the currency range raises.
qint64 MultiplicarPotencia2(i128 n, int e) {
    if (n == 0)
        return 0;
    if (e >= 0) {
        // Tested before the shift, since a large e would push bits out of the 128 and ParaRaw
        // would then check a wrong number.
        if (Bits(n) + e > 64)
            ErroFaixa();
        return ParaRaw(n << e);
    }
    return ParaRaw(DeslocarArredondando(n, -e));
}

}  // namespace

QDateTime DataHoraParede(const QDate& Data, const QTime& Hora) {
    return QDateTime(Data, Hora, Qt::UTC);
}

// Keeps the clock reading and drops the zone instead of converting: 10:00 at offset -03:00 becomes
// 10:00 UTC, not 13:00.
QDateTime DataHoraParede(const QDateTime& Valor) {
    if (!Valor.isValid() || Valor.timeSpec() == Qt::UTC)
        return Valor;
    return QDateTime(Valor.date(), Valor.time(), Qt::UTC);
}

QDateTime DataHoraParedeDeTexto(const QString& Texto) {
    const QString t = Texto.trimmed();
    const bool iso = t.size() >= 10 && t[4] == u'-';
    // An ISO text longer than its date splits at position 10, and the separator there is checked
    // further down; other text splits at its first space. No split means midnight.
    const qsizetype corte = iso && t.size() > 10 ? 10 : t.indexOf(u' ');
    const QDate data =
        QDate::fromString(corte < 0 ? t : t.left(corte),
                          iso ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        return QDateTime();
    if (corte < 0)
        return DataHoraParede(data);
    if (iso && t[corte] != u'T' && t[corte] != u' ')
        return QDateTime();
    const QString hora = t.mid(corte + 1).trimmed();
    QTime h = QTime::fromString(hora, QStringLiteral("HH:mm:ss"));
    // Only the dd/MM/yyyy form may leave out the seconds; an unreadable time makes the whole
    // result invalid rather than midnight.
    if (!h.isValid() && !iso)
        h = QTime::fromString(hora, QStringLiteral("HH:mm"));
    return h.isValid() ? DataHoraParede(data, h) : QDateTime();
}

TDateTime TDateTime::FromQDateTime(const QDateTime& v) {
    if (!v.isValid())
        return {};
    const qint64 dias = kDiaZero.daysTo(v.date());
    const double fracao = double(v.time().msecsSinceStartOfDay()) / double(kMsPorDia);
    // Before the day zero the time of day still counts forward: -1.25 is 29/12/1899 06:00.
    return TDateTime(dias < 0 ? double(dias) - fracao : double(dias) + fracao);
}

TDateTime TDateTime::FromQDate(const QDate& v) {
    if (!v.isValid())
        return {};
    return TDateTime(double(kDiaZero.daysTo(v)));
}

QDateTime TDateTime::ToQDateTime() const {
    if (Vazia() || !std::isfinite(dias_))
        return {};
    double inteiro = 0;
    const double fracao = std::fabs(std::modf(dias_, &inteiro));
    qint64 dias = qint64(inteiro);
    // Nearest second: 14:30:00 is stored as 0.604166..., a hair below the exact value.
    qint64 segundos = std::llround(fracao * double(kSegPorDia));
    // A time within half a second of midnight rounds up to 86400: 0.999999 of a day is 86399.91 s
    // and becomes 00:00:00 of the next day.
    if (segundos >= kSegPorDia) {
        segundos -= kSegPorDia;
        ++dias;  // the time of day always runs forward, also before the day zero
    }
    return DataHoraParede(kDiaZero.addDays(dias),
                          QTime::fromMSecsSinceStartOfDay(int(segundos * 1000)));
}

QDate TDateTime::ToQDate() const {
    return ToQDateTime().date();
}

Currency Currency::FromDouble(double v) {
    const Binario b = Decompor(v);
    // Scaling before the only rounding keeps ties exact: 0.03125 is 1 * 2^-5, 10000 / 32 is 312.5,
    // and the tie goes to the even 312.
    return FromRaw(MultiplicarPotencia2(i128(b.mantissa) * Escala, b.expoente));
}

Currency Currency::FromRaw(qint64 raw) {
    Currency c;
    c.raw_ = raw;
    return c;
}

Currency Currency::FromString(const QString& s) {
    const QString t = s.trimmed();
    const auto erro = [&s]() {
        return EVorstalError(QStringLiteral("'%1' não é um valor monetário válido.").arg(s));
    };
    int i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negativo = t[i] == u'-';
        ++i;
    }
    i128 valor = 0;
    int digitos = 0;
    int decimais = 0;
    bool virgula = false;
    // Set when a non-zero digit follows the first discarded one, which makes a 5 more than a tie:
    // 1,00005 stays 1, while 1,000051 becomes 1,0001.
    bool descartado = false;
    int primeiroDescartado = -1;  // first digit beyond the fourth decimal
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u',' && !virgula) {
            virgula = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            throw erro();
        ++digitos;
        const int d = c.unicode() - u'0';
        if (virgula && decimais == 4) {
            if (primeiroDescartado < 0)
                primeiroDescartado = d;
            else if (d != 0)
                descartado = true;
            continue;
        }
        valor = valor * 10 + d;
        // Checked at each digit so that a long text cannot overflow the 128-bit value; the exact
        // limit is left to ParaRaw.
        if (valor > (i128(1) << 64))
            throw EVorstalError(QStringLiteral("Valor fora da faixa do tipo moeda."));
        if (virgula)
            ++decimais;
    }
    if (digitos == 0)
        throw erro();
    for (; decimais < 4; ++decimais)
        valor *= 10;
    // More than four decimals: nearest ten-thousandth, ties to even.
    if (primeiroDescartado > 5 || (primeiroDescartado == 5 && (descartado || (valor & 1))))
        ++valor;
    return FromRaw(ParaRaw(negativo ? -valor : valor));
}

double Currency::ToDouble() const {
    return double(raw_) / double(Escala);
}

QString Currency::ToString() const {
    const bool negativo = raw_ < 0;
    // Negated as unsigned because the lowest qint64 has no positive counterpart.
    const quint64 abs = negativo ? quint64(0) - quint64(raw_) : quint64(raw_);
    QString texto = QString::number(abs / Escala);
    QString fracao = QString::number(abs % Escala).rightJustified(4, u'0');
    while (!fracao.isEmpty() && fracao.endsWith(u'0'))
        fracao.chop(1);
    if (!fracao.isEmpty())
        texto += u',' + fracao;
    return negativo ? u'-' + texto : texto;
}

Currency operator*(const Currency& a, const Currency& b) {
    // The raw product carries the scale twice, so one Escala is divided out: 1,5 * 0,3333 is
    // 49995000 / 10000 = 4999.5, rounded to 5000, that is 0,5.
    return Currency::FromRaw(
        ParaRaw(DividirArredondando(i128(a.raw_) * i128(b.raw_), Currency::Escala)));
}

Currency operator*(const Currency& a, qint64 b) {
    return Currency::FromRaw(ParaRaw(i128(a.raw_) * i128(b)));
}

Currency operator*(const Currency& a, double b) {
    // The factor is not cut to four decimals first: 100 * 0.015625 gives 1,5625, where a factor of
    // 0,0156 would give 1,56.
    const Binario m = Decompor(b);
    return Currency::FromRaw(MultiplicarPotencia2(i128(a.raw_) * i128(m.mantissa), m.expoente));
}

namespace {
[[noreturn]] void ErroDivisaoZero() {
    throw EVorstalError(QStringLiteral("Divisão por zero."));
}
}  // namespace

Currency operator/(const Currency& a, const Currency& b) {
    if (b.raw_ == 0)
        ErroDivisaoZero();
    // The scale cancels between the two raw values, so it is put back before dividing: 10 / 3 is
    // 1000000000 / 30000, rounded to 33333, or 3,3333.
    return Currency::FromRaw(
        ParaRaw(DividirArredondando(i128(a.raw_) * Currency::Escala, i128(b.raw_))));
}

Currency operator/(const Currency& a, qint64 b) {
    if (b == 0)
        ErroDivisaoZero();
    return Currency::FromRaw(ParaRaw(DividirArredondando(i128(a.raw_), i128(b))));
}

Currency operator/(const Currency& a, double b) {
    if (b == 0.0)
        ErroDivisaoZero();
    const Binario m = Decompor(b);
    // Returned before the shift test, which would raise for a zero dividend with a tiny divisor
    // such as 2^-200.
    if (a.raw_ == 0)
        return {};
    // a / (mantissa * 2^e) = (a * 2^-e) / mantissa, or a / (mantissa * 2^e) when e > 0.
    i128 numerador = a.raw_;
    i128 denominador = m.mantissa;
    if (m.expoente < 0) {
        if (Bits(numerador) - m.expoente > 126)
            ErroFaixa();  // the quotient is at least 2^72
        numerador <<= -m.expoente;
    } else if (m.expoente > 0) {
        if (Bits(denominador) + m.expoente > 126)
            return {};  // the quotient is far below half a ten-thousandth
        denominador <<= m.expoente;
    }
    return Currency::FromRaw(ParaRaw(DividirArredondando(numerador, denominador)));
}

void RegistrarTiposBasicos() {
    // Every business object asks for it: the names are registered once.
    static const bool registrados = [] {
        qRegisterMetaType<TDateTime>("TDateTime");
        qRegisterMetaType<Currency>("Currency");
        return true;
    }();
    (void)registrados;
}
