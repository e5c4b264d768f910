// Number, rounding and number-text operations of FuncoesBasicas.
#include <QRandomGenerator>
#include <cmath>
#include <limits>

#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"

namespace {

// 10^n in extended precision, by repeated multiplication: exact up to 10^27.
long double PotenciaDez(int n) {
    const int expoente = std::min(std::abs(n), 5000);
    long double p = 1.0L;
    for (int i = 0; i < expoente; ++i)
        p *= 10.0L;
    return n < 0 ? 1.0L / p : p;
}

// x rounded to the nearest integer, an exact half to the even one (whatever the FPU mode).
long double ArredondarParaPar(long double x) {
    const long double piso = std::floor(x);
    const long double resto = x - piso;
    if (resto > 0.5L)
        return piso + 1.0L;
    if (resto < 0.5L)
        return piso;
    return std::fmod(piso, 2.0L) == 0.0L ? piso : piso + 1.0L;
}

// The integer r divided by 10^casas, as the double nearest to that decimal.
double DividirPorPotenciaDez(long double r, int casas) {
    if (r == 0.0L)
        return 0.0;
    constexpr long double maiorInteiroExato = 9007199254740992.0L;  // 2^53
    if (casas >= 0 && casas <= 22 && std::fabs(r) <= maiorInteiroExato)
        return static_cast<double>(r) / static_cast<double>(PotenciaDez(casas));
    return static_cast<double>(r / PotenciaDez(casas));
}

// A number text with an exponent ("1,5E-5", "1E20") written out in plain digits
// ("0,000015", "100000000000000000000"); any other text is returned as it is.
QString TextoSemExpoente(const QString& texto) {
    const qsizetype e = texto.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive);
    if (e < 0)
        return texto;
    bool ok = false;
    const int expoente = texto.mid(e + 1).toInt(&ok);
    if (!ok)
        return texto;
    QString mantissa = texto.left(e);
    QString sinal;
    if (mantissa.startsWith(QLatin1Char('-')) || mantissa.startsWith(QLatin1Char('+'))) {
        if (mantissa.startsWith(QLatin1Char('-')))
            sinal = QStringLiteral("-");
        mantissa.remove(0, 1);
    }
    const qsizetype virgula = mantissa.indexOf(QLatin1Char(','));
    const QString inteira = virgula < 0 ? mantissa : mantissa.left(virgula);
    const QString fracao = virgula < 0 ? QString() : mantissa.mid(virgula + 1);
    QString digitos = inteira + fracao;
    qsizetype ponto = inteira.size() + expoente;
    if (ponto <= 0) {
        digitos = QString(-ponto, QLatin1Char('0')) + digitos;
        ponto = 0;
    } else if (ponto > digitos.size()) {
        digitos += QString(ponto - digitos.size(), QLatin1Char('0'));
    }
    QString parteInteira = digitos.left(ponto);
    while (parteInteira.size() > 1 && parteInteira.startsWith(QLatin1Char('0')))
        parteInteira.remove(0, 1);
    if (parteInteira.isEmpty())
        parteInteira = QStringLiteral("0");
    QString parteFracao = digitos.mid(ponto);
    while (parteFracao.endsWith(QLatin1Char('0')))
        parteFracao.chop(1);
    return sinal + parteInteira +
           (parteFracao.isEmpty() ? QString() : QLatin1Char(',') + parteFracao);
}

// The shortest text of the number in the system's format, never with an exponent.
QString TextoCurto(double valor) {
    return TextoSemExpoente(FloatToStr(valor));
}

// A Brazilian number text as currency (nearest ten-thousandth); a text that starts with its
// decimal comma (",50") reads as "0,50".
Currency TextoParaCurrency(QString texto) {
    if (texto.startsWith(QLatin1Char(',')))
        texto.prepend(QLatin1Char('0'));
    else if (texto.startsWith(QLatin1String("-,")))
        texto.insert(1, QLatin1Char('0'));
    return Currency::FromDouble(StrToFloat(texto));
}

}  // namespace

bool FuncoesBasicas::StrIsFloat(const QString& S) {
    double v = 0.0;
    return TryStrToFloat(S, v);
}

QString FuncoesBasicas::FloatToStrComPontoDecimal(double Value, const QString& Format) {
    // The system's format writes "," before the decimals and "." between thousands: swap them.
    QString r = FormatFloat(Format, Value);
    for (QChar& c : r) {
        if (c == QLatin1Char(','))
            c = QLatin1Char('.');
        else if (c == QLatin1Char('.'))
            c = QLatin1Char(',');
    }
    return r;
}

QString FuncoesBasicas::FormatarDecimais(double Valor, int Decimais,
                                         const QString& SeparadorDecimal) {
    QString texto = TextoCurto(Valor);
    qsizetype virgula = texto.indexOf(QLatin1Char(','));
    if (virgula < 0 && Decimais > 0) {
        texto += QLatin1Char(',');
        virgula = texto.size() - 1;
    }
    if (virgula >= 0) {
        const qsizetype decimais = texto.size() - virgula - 1;
        if (decimais < Decimais)
            texto += QString(Decimais - decimais, QLatin1Char('0'));
    }
    if (!SeparadorDecimal.isEmpty())
        texto.remove(SeparadorDecimal);
    return texto;
}

double FuncoesBasicas::Arredondar(double Valor, int dec) {
    if (!std::isfinite(Valor))
        return Valor;
    // 1. Keep one decimal beyond those wanted; the digits after it do not count.
    const long double t = std::trunc(static_cast<long double>(Valor) * PotenciaDez(dec + 1));
    // 2. Round that last decimal away, an exact half to the even digit.
    const long double r = ArredondarParaPar(t / 10.0L);
    // 3. Back to dec decimals.
    return DividirPorPotenciaDez(r, dec);
}

double FuncoesBasicas::RoundABNT5891(double AValue, int Digits) {
    if (!std::isfinite(AValue))
        return AValue;
    const int casas = std::abs(Digits);
    const long double a = static_cast<long double>(AValue) * PotenciaDez(casas);
    // Integer part and nine decimals of a, the last rounded half away from zero to drop the
    // floating-point noise.
    long double b = std::trunc(a);
    long double nove = std::round((a - b) * 1e9L);
    if (std::fabs(nove) >= 1e9L) {
        b += nove > 0 ? 1.0L : -1.0L;
        nove = 0.0L;
    }
    const long long decimais = static_cast<long long>(nove);
    const long long c = decimais / 10000000;  // the first two decimals (negative below zero)
    const bool restoNaoZero = decimais % 100000000 != 0;  // any decimal after the first
    long double resultado = b;
    if (c > 50) {
        resultado = b + 1.0L;
    } else if (c == 50) {
        const bool impar = std::fmod(std::fabs(b), 2.0L) == 1.0L;
        if (impar || restoNaoZero)
            resultado = b + 1.0L;
    }
    return DividirPorPotenciaDez(resultado, casas);
}

Currency FuncoesBasicas::arredondar_por_ecf(double valor, int tipo_round, int casas_decimais) {
    switch (tipo_round) {
        case 0: {
            // Cut: copy the text up to the wanted decimal, counting from the comma.
            const QString texto = TextoCurto(valor);
            QString copia;
            int contador = 0;
            for (QChar c : texto) {
                copia += c;
                if (c == QLatin1Char(',') || contador > 0)
                    ++contador;
                if (contador > 0 && contador == casas_decimais + 1) {
                    if (copia.endsWith(QLatin1Char(',')))
                        copia.chop(1);
                    return TextoParaCurrency(copia);
                }
            }
            return Currency::FromDouble(valor);
        }
        case 1:
            return Currency::FromDouble(RoundABNT5891(valor, casas_decimais));
        case 9:
            return TextoParaCurrency(FormatFloat(QStringLiteral("##############.00"), valor));
        default:
            return Currency();
    }
}

void FuncoesBasicas::CalculaPercentualValor(double& principal, double& percentual, double& Valor) {
    if (principal > 0 && percentual > 0 && Valor >= 0) {
        Valor = Arredondar(principal * percentual / 100.0, 2);
        if (!std::isfinite(Valor))
            Valor = 0;
    } else if (principal > 0 && Valor > 0 && percentual == 0) {
        percentual = Arredondar(Valor / principal * 100.0, 4);
        if (!std::isfinite(percentual))
            percentual = 0;
    }
}

quint32 FuncoesBasicas::PegarNovaCorRandomica() {
    auto* gerador = QRandomGenerator::global();
    const quint32 r = 127 + gerador->bounded(128u);
    const quint32 g = 127 + gerador->bounded(128u);
    const quint32 b = 127 + gerador->bounded(128u);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}
