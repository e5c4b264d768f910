/*
 * Turns amounts and dates into the text that record layouts write, and reads or normalises numeric
 * text whose decimal mark is a comma. The functions keep no state and can be called in any order.
 * The exporter calls FormatarMoeda and TextoData for its currency and date columns;
 * DeslocarDecimais and LerDouble go through Currency, which holds four decimals.
 */
#include "U_LayoutNumeros.h"

#include <charconv>

#include "U_Formatacao.h"
#include "U_VorstalException.h"

namespace LayoutNumeros {

namespace {

constexpr qint64 kPotencias[] = {1, 10, 100, 1000, 10000};

}  // namespace

// Works on the raw integer, in ten-thousandths, so no binary fraction enters the rounding. With 2
// decimals, raw 12345 (1,2345) has divisor 100 and gives q = 123, written "1,23".
QString FormatarMoeda(const Currency& Valor, int Decimais) {
    const int casas = Decimais < 0 ? 0 : (Decimais > 4 ? 4 : Decimais);
    const qint64 divisor = kPotencias[4 - casas];
    const qint64 raw = Valor.Raw();
    const bool negativo = raw < 0;
    // The magnitude as unsigned, so the smallest value has one too.
    const quint64 abs = negativo ? quint64(0) - quint64(raw) : quint64(raw);
    quint64 q = abs / quint64(divisor);
    // Halves round away from zero: raw 12350 with 2 decimals leaves 50, and 50 * 2 reaches 100, so
    // q goes from 123 to 124.
    if ((abs % quint64(divisor)) * 2 >= quint64(divisor))
        ++q;
    const quint64 escala = quint64(kPotencias[casas]);
    // Written into one buffer: this runs for every value of every exported line.
    char buf[64];
    char* p = buf;
    // The sign depends on the rounded value: raw -40 with 2 decimals gives "0,00", not "-0,00".
    if (negativo && q != 0)
        *p++ = '-';
    p = std::to_chars(p, buf + 24, q / escala).ptr;
    if (Decimais > 0) {
        *p++ = ',';
        quint64 fracao = q % escala;
        // Filled from the right so that leading zeros stay: a fraction of 5 with two places is
        // "05".
        for (int i = casas - 1; i >= 0; --i) {
            p[i] = char('0' + fracao % 10);
            fracao /= 10;
        }
        p += casas;
        // Places beyond the fourth are zeros, as far as the buffer reaches: raw 12345 with 6
        // decimals is "1,234500".
        for (int i = casas; i < Decimais && p < buf + sizeof buf; ++i)
            *p++ = '0';
    }
    return QString::fromLatin1(buf, p - buf);
}

QString TextoData(const QDate& Data) {
    if (!Data.isValid())
        return QString();
    int ano = 0, mes = 0, dia = 0;
    Data.getDate(&ano, &mes, &dia);
    // The fixed buffer below has room for exactly four year digits, so other years go to
    // DateToStr.
    if (ano < 1000 || ano > 9999)
        return DateToStr(Data);
    const char buf[10] = {
        char('0' + dia / 10),   char('0' + dia % 10),       '/',
        char('0' + mes / 10),   char('0' + mes % 10),       '/',
        char('0' + ano / 1000), char('0' + ano / 100 % 10), char('0' + ano / 10 % 10),
        char('0' + ano % 10)};
    return QString::fromLatin1(buf, 10);
}

// Accepts only a number already in its shortest spelling, with up to 15 integer digits and 4
// decimals: "0,5" and "-12" pass; "", "+5", "007", "1,50" and "1," do not.
bool FormaCurta(QStringView Valor) {
    qsizetype i = 0;
    const qsizetype n = Valor.size();
    if (i < n && Valor[i] == u'-')
        ++i;
    const qsizetype inicio = i;
    while (i < n && Valor[i] >= u'0' && Valor[i] <= u'9')
        ++i;
    const qsizetype inteiros = i - inicio;
    if (inteiros == 0 || inteiros > 15 || (inteiros > 1 && Valor[inicio] == u'0'))
        return false;
    bool zero = inteiros == 1 && Valor[inicio] == u'0';
    if (i == n)
        return !(zero && inicio > 0);  // "-0" is not a short form
    if (Valor[i] != u',')
        return false;
    ++i;
    const qsizetype comeco = i;
    while (i < n && Valor[i] >= u'0' && Valor[i] <= u'9') {
        if (Valor[i] != u'0')
            zero = false;
        ++i;
    }
    const qsizetype decimais = i - comeco;
    return i == n && decimais > 0 && decimais <= 4 && Valor[n - 1] != u'0' && !zero;
}

// Moves the comma left by Decimais places on the digits themselves. "12345" with 2 gives 123,45;
// blank text gives "0", and a negative Decimais counts as 0. A dot, a second comma or text without
// digits raises EVorstalError.
QString DeslocarDecimais(const QString& Valor, int Decimais) {
    const QString t = Valor.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0");
    QString sinal;
    QString digitos;
    int decimais = 0;
    bool virgula = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (i == 0 && (c == u'-' || c == u'+')) {
            if (c == u'-')
                sinal = QStringLiteral("-");
        } else if (c == u',' && !virgula) {
            virgula = true;
        } else if (c >= u'0' && c <= u'9') {
            digitos += c;
            if (virgula)
                ++decimais;
        } else {
            throw EVorstalError(QStringLiteral("'%1' não é um número válido.").arg(Valor));
        }
    }
    if (digitos.isEmpty())
        throw EVorstalError(QStringLiteral("'%1' não é um número válido.").arg(Valor));
    decimais += Decimais < 0 ? 0 : Decimais;
    // Pads so that one digit remains before the comma: "5" with 2 becomes "005", hence "0,05".
    if (digitos.size() <= decimais)
        digitos = QString(decimais - digitos.size() + 1, u'0') + digitos;
    QString texto = sinal + digitos.left(digitos.size() - decimais);
    if (decimais > 0)
        texto += u',' + digitos.right(decimais);
    return Currency::FromString(texto).ToString();
}

// Text that Currency refuses gets a second chance as a floating-point number; if that fails too,
// the caller receives Currency's own exception.
double LerDouble(const QString& Valor) {
    try {
        return Currency::FromString(Valor).ToDouble();
    } catch (const EVorstalException&) {
        double d = 0;
        if (TryStrToFloat(Valor.trimmed(), d))
            return d;
        throw;
    }
}

// Dots become commas only when the text has no comma: "1.5" becomes "1,5", while "1.234,50" is
// returned untouched.
QString PadraoComVirgula(const QString& Valor) {
    if (Valor.contains(u',') || !Valor.contains(u'.'))
        return Valor;
    QString v = Valor;
    v.replace(u'.', u',');
    return v;
}

}  // namespace LayoutNumeros
