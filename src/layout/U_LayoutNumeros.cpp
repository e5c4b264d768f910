#include "U_LayoutNumeros.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "U_Formatacao.h"
#include "U_VorstalException.h"

namespace LayoutNumeros {

namespace {

constexpr qint64 kPotencias[] = {1, 10, 100, 1000, 10000};

// A short decimal ("7,0123"), the most common value of a text file, without the general
// conversion: an integer of at most 15 digits over a power of ten up to 10^6 that reads back as
// the value (the quotient of two exact numbers is correctly rounded, as reading the text is).
// Its digits (as 0.ddd x 10^Expoente), or false for any other value.
bool DecimalCurto(double Valor, char* Digitos, int& Quantos, int& Expoente) {
    static constexpr double kDez[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (!std::isnormal(Valor) || Valor < 0 || Valor >= 1e15)
        return false;
    for (int k = 0; k < 7; ++k) {
        const double escalado = Valor * kDez[k];
        if (escalado >= 1e15)
            return false;
        const double inteiro = std::round(escalado);
        if (inteiro == 0 || inteiro / kDez[k] != Valor)
            continue;
        Quantos = int(std::to_chars(Digitos, Digitos + 16, quint64(inteiro)).ptr - Digitos);
        Expoente = Quantos - k;
        return true;
    }
    return false;
}

}  // namespace

namespace {

// Latin-1 text of a local buffer as the whole content of Destino, in its own memory.
void Trocar(QString& Destino, const char* Texto, qsizetype Tamanho) {
    Destino.resize(Tamanho);
    QChar* d = Destino.data();
    for (qsizetype i = 0; i < Tamanho; ++i)
        d[i] = QLatin1Char(Texto[i]);
}

// The currency text into buf; the end of what was written.
char* MoedaEm(char* buf, std::size_t tamanhoBuf, const Currency& Valor, int Decimais) {
    const int casas = Decimais < 0 ? 0 : (Decimais > 4 ? 4 : Decimais);
    const qint64 divisor = kPotencias[4 - casas];
    const qint64 raw = Valor.Raw();
    const bool negativo = raw < 0;
    // The magnitude as unsigned, so the smallest value has one too.
    const quint64 abs = negativo ? quint64(0) - quint64(raw) : quint64(raw);
    quint64 q = abs / quint64(divisor);
    if ((abs % quint64(divisor)) * 2 >= quint64(divisor))
        ++q;
    const quint64 escala = quint64(kPotencias[casas]);
    char* p = buf;
    if (negativo && q != 0)
        *p++ = '-';
    p = std::to_chars(p, buf + 24, q / escala).ptr;
    if (Decimais > 0) {
        *p++ = ',';
        quint64 fracao = q % escala;
        for (int i = casas - 1; i >= 0; --i) {
            p[i] = char('0' + fracao % 10);
            fracao /= 10;
        }
        p += casas;
        for (int i = casas; i < Decimais && p < buf + tamanhoBuf; ++i)
            *p++ = '0';
    }
    return p;
}

// dd/mm/yyyy into buf (10 characters) for the years of four digits; false for the others.
bool DataEm(char* buf, const QDate& Data) {
    // Day, month and year straight from the day number (proleptic Gregorian, as QDate counts);
    // asking the date for them goes through the calendar system, several times slower.
    const qint64 z = Data.toJulianDay() - 2440588 + 719468;  // days since 0000-03-01
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int dia = int(doy - (153 * mp + 2) / 5 + 1);
    const int mes = int(mp < 10 ? mp + 3 : mp - 9);
    const int ano = int(yoe + era * 400 + (mes <= 2 ? 1 : 0));
    if (ano < 1000 || ano > 9999)
        return false;
    const char texto[10] = {
        char('0' + dia / 10),   char('0' + dia % 10),       '/',
        char('0' + mes / 10),   char('0' + mes % 10),       '/',
        char('0' + ano / 1000), char('0' + ano / 100 % 10), char('0' + ano / 10 % 10),
        char('0' + ano % 10)};
    std::memcpy(buf, texto, sizeof texto);
    return true;
}

}  // namespace

QString FormatarMoeda(const Currency& Valor, int Decimais) {
    // Written into one buffer: this runs for every value of every exported line.
    char buf[64];
    return QString::fromLatin1(buf, MoedaEm(buf, sizeof buf, Valor, Decimais) - buf);
}

void EscreverMoeda(QString& Destino, const Currency& Valor, int Decimais) {
    char buf[64];
    Trocar(Destino, buf, MoedaEm(buf, sizeof buf, Valor, Decimais) - buf);
}

QString TextoData(const QDate& Data) {
    if (!Data.isValid())
        return QString();
    char buf[10];
    if (!DataEm(buf, Data))
        return DateToStr(Data);
    return QString::fromLatin1(buf, 10);
}

void EscreverData(QString& Destino, const QDate& Data) {
    char buf[10];
    if (!Data.isValid())
        Destino.resize(0);
    else if (DataEm(buf, Data))
        Trocar(Destino, buf, 10);
    else
        Destino = DateToStr(Data);
}

void EscreverInteiro(QString& Destino, qint64 Valor) {
    char buf[24];
    Trocar(Destino, buf, std::to_chars(buf, buf + sizeof buf, Valor).ptr - buf);
}

void EscreverFloat(QString& Destino, double Valor) {
    if (!std::isfinite(Valor)) {
        Destino = FloatToStr(Valor);
        return;
    }
    if (Valor == 0.0) {
        Trocar(Destino, "0", 1);
        return;
    }
    // Any text of at most 15 significant digits that reads back as a normal value is the value
    // correctly rounded to 15 digits: the value lies within half a unit of its last place of
    // the text, closer than half a step of the 15-digit grid (a subnormal value has fewer bits,
    // so no such bound). A short decimal is found first; else the shortest text that reads
    // back as the value, d.ddde±XX; else the value rounded to 15 digits, which costs several
    // times more.
    char digitos[20];
    int n = 0;
    int expoente = 0;
    if (!DecimalCurto(std::fabs(Valor), digitos, n, expoente)) {
        char sci[40];
        const char* fimSci =
            std::to_chars(sci, sci + sizeof sci, std::fabs(Valor), std::chars_format::scientific)
                .ptr;
        const char* const inicioSci = sci;
        const char* const marca = std::find(inicioSci, fimSci, 'e');
        if (!std::isnormal(Valor) ||
            (marca - inicioSci) - (std::find(inicioSci, marca, '.') != marca ? 1 : 0) > 15)
            fimSci = std::to_chars(sci, sci + sizeof sci, std::fabs(Valor),
                                   std::chars_format::scientific, 14)
                         .ptr;
        const char* p = sci;
        for (; p < fimSci && *p != 'e'; ++p)
            if (*p != '.')
                digitos[n++] = *p;
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), fimSci, expoente);
        ++expoente;  // digits as 0.ddd x 10^expoente
    }
    while (n > 1 && digitos[n - 1] == '0')
        --n;
    char buf[48];
    char* o = buf;
    if (std::signbit(Valor))
        *o++ = '-';
    if (expoente > 15 || expoente < -3) {
        *o++ = digitos[0];
        if (n > 1) {
            *o++ = ',';
            std::memcpy(o, digitos + 1, std::size_t(n - 1));
            o += n - 1;
        }
        *o++ = 'E';
        o = std::to_chars(o, buf + sizeof buf, expoente - 1).ptr;
    } else if (expoente <= 0) {
        *o++ = '0';
        *o++ = ',';
        for (int i = 0; i < -expoente; ++i)
            *o++ = '0';
        std::memcpy(o, digitos, std::size_t(n));
        o += n;
    } else {
        for (int i = 0; i < expoente; ++i)
            *o++ = i < n ? digitos[i] : '0';
        if (n > expoente) {
            *o++ = ',';
            std::memcpy(o, digitos + expoente, std::size_t(n - expoente));
            o += n - expoente;
        }
    }
    Trocar(Destino, buf, o - buf);
}

void CompletarDecimais(QString& Valor, int Decimais) {
    if (Valor.isEmpty() || Decimais <= 0)
        return;
    qsizetype virgula = -1;
    for (qsizetype i = 0; i < Valor.size(); ++i) {
        const QChar c = Valor[i];
        if (c == u',' && virgula < 0)
            virgula = i;
        else if (!c.isDigit() && !(c == u'-' && i == 0))
            return;
    }
    const qsizetype tem = virgula < 0 ? 0 : Valor.size() - virgula - 1;
    if (tem >= Decimais)
        return;
    if (virgula < 0)
        Valor += u',';
    Valor.append(QString(Decimais - tem, u'0'));
}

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
    if (digitos.size() <= decimais)
        digitos = QString(decimais - digitos.size() + 1, u'0') + digitos;
    QString texto = sinal + digitos.left(digitos.size() - decimais);
    if (decimais > 0)
        texto += u',' + digitos.right(decimais);
    return Currency::FromString(texto).ToString();
}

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

QString PadraoComVirgula(const QString& Valor) {
    if (Valor.contains(u',') || !Valor.contains(u'.'))
        return Valor;
    QString v = Valor;
    v.replace(u'.', u',');
    return v;
}

QDate LerDataCompleta(QStringView Valor) {
    if (Valor.size() != 10 || Valor[2] != u'/' || Valor[5] != u'/')
        return QDate();
    int partes[3] = {0, 0, 0};
    const int inicio[3] = {0, 3, 6};
    const int tamanho[3] = {2, 2, 4};
    for (int p = 0; p < 3; ++p)
        for (int i = inicio[p]; i < inicio[p] + tamanho[p]; ++i) {
            const char16_t c = Valor[i].unicode();
            if (c < u'0' || c > u'9')
                return QDate();
            partes[p] = partes[p] * 10 + (c - u'0');
        }
    return QDate(partes[2], partes[1], partes[0]);
}

}  // namespace LayoutNumeros
