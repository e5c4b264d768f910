#include "U_ValorXml.h"

#include <QVarLengthArray>
#include <charconv>
#include <cmath>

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

int DecimaisMaximos(QStringView Elemento) {
    for (const char* n : {"qTotMes", "qTotAnt", "qTotGer", "qtde"})
        if (Elemento == QLatin1String(n))
            return 10;
    if (Elemento.startsWith(QLatin1String("vUn")) && Elemento != QLatin1String("vUnid"))
        return 10;
    for (const char* n : {"vAliq", "vAliqProd", "vUnid"})
        if (Elemento == QLatin1String(n))
            return 4;
    if (Elemento.startsWith(u'q') || Elemento.startsWith(u'p'))
        return 4;
    return 2;
}

double NumeroTexto(QStringView Texto, int Decimais) {
    const QStringView conteudo = Texto.trimmed();
    // Digits, then at most one "." with one up to Decimais digits after it: nothing else is a
    // number of the layouts, so nothing else is guessed at.
    QVarLengthArray<char, 64> ascii;
    qsizetype inteiros = 0;
    qsizetype decimais = 0;
    bool ponto = false;
    bool valido = !conteudo.isEmpty();
    for (QChar c : conteudo) {
        if (c >= u'0' && c <= u'9') {
            ascii.append(char(c.unicode()));
            ++(ponto ? decimais : inteiros);
        } else if (c == u'.' && !ponto) {
            ponto = true;
            ascii.append('.');
        } else {
            valido = false;
            break;
        }
    }
    valido = valido && inteiros > 0 && (!ponto || (decimais > 0 && decimais <= Decimais));
    double v = 0;
    if (valido) {
        const auto r = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), v);
        valido = r.ec == std::errc() && r.ptr == ascii.constData() + ascii.size();
    }
    if (!valido)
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
        return NumeroTexto(Texto, DecimaisMaximos(Elemento));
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
