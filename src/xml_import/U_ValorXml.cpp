#include "U_ValorXml.h"

#include <QVarLengthArray>
#include <charconv>
#include <cmath>

#include "U_Formatacao.h"
#include "U_LeitorXml.h"

namespace {

// Past this the currency type (four decimals in a 64-bit integer) holds no value.
constexpr double kMaiorValor = 922337203685477.0;

double NoLimite(double Valor, QStringView Texto) {
    if (!std::isfinite(Valor) || std::fabs(Valor) >= kMaiorValor)
        throw EConversaoXml(QStringLiteral("'%1' está fora da faixa aceita.").arg(Texto));
    return Valor;
}

}  // namespace

namespace ValorXml {

double NumeroTexto(QStringView Texto) {
    const QStringView conteudo = Texto.trimmed();
    // Digits with at most one "." are read straight from the text they give, "0" in front;
    // anything else goes through the general number conversion with "." read as the decimal
    // separator.
    QVarLengthArray<char, 64> ascii;
    ascii.append('0');
    bool simples = true;
    bool ponto = false;
    for (QChar c : conteudo) {
        if (c >= u'0' && c <= u'9') {
            ascii.append(char(c.unicode()));
        } else if (c == u'.' && !ponto) {
            ponto = true;
            ascii.append('.');
        } else {
            simples = false;
            break;
        }
    }
    if (simples) {
        double v = 0;
        const auto r = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), v);
        if (r.ec == std::errc() && r.ptr == ascii.constData() + ascii.size())
            return NoLimite(v, conteudo);
    }
    QString numero = QLatin1Char('0') + conteudo.toString();
    const qsizetype separador = numero.indexOf(QLatin1Char('.'));
    if (separador >= 0)
        numero[separador] = QLatin1Char(',');
    double v = 0;
    if (!TryStrToFloat(numero, v))
        throw EConversaoXml(QStringLiteral("'%1' não é um número válido.").arg(conteudo));
    return NoLimite(v, conteudo);
}

QString Motivo(const QString& Elemento, const QString& Falha) {
    return QStringLiteral("Elemento <%1>: %2").arg(Elemento, Falha);
}

int NumeroItem(const QString& Numero, QSet<int>& Vistos) {
    bool ok = false;
    const int n = Numero.toInt(&ok, 10);
    if (!ok)
        throw EConversaoXml(
            Motivo(QStringLiteral("det"),
                   QStringLiteral("nItem '%1' não é um valor inteiro válido.").arg(Numero)));
    if (Vistos.contains(n))
        throw EConversaoXml(Motivo(
            QStringLiteral("det"),
            QStringLiteral("nItem '%1' aparece em mais de um item do documento.").arg(Numero)));
    Vistos.insert(n);
    return n;
}

double Numero(const QString& Elemento, QStringView Texto) {
    try {
        return NumeroTexto(Texto);
    } catch (const EConversaoXml& e) {
        throw EConversaoXml(Motivo(Elemento, e.Message));
    }
}

qint64 Inteiro(const QString& Elemento, QStringView Texto) {
    const QStringView conteudo = Texto.trimmed();
    bool ok = false;
    const qint64 v = conteudo.toLongLong(&ok);
    if (!ok)
        throw EConversaoXml(
            Motivo(Elemento, QStringLiteral("'%1' não é um valor inteiro válido.").arg(conteudo)));
    return v;
}

int InteiroCurto(const QString& Elemento, QStringView Texto) {
    const QStringView conteudo = Texto.trimmed();
    bool ok = false;
    const int v = conteudo.toInt(&ok);
    if (!ok)
        throw EConversaoXml(
            Motivo(Elemento, QStringLiteral("'%1' não é um valor inteiro válido.").arg(conteudo)));
    return v;
}

}  // namespace ValorXml
