#include "U_LayoutNumeros.h"

#include "U_Formatacao.h"
#include "U_VorstalException.h"

namespace LayoutNumeros {

namespace {

constexpr qint64 kPotencias[] = {1, 10, 100, 1000, 10000};

}  // namespace

QString FormatarMoeda(const Currency& Valor, int Decimais) {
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
    QString texto;
    if (negativo && q != 0)
        texto += u'-';
    texto += QString::number(q / escala);
    if (Decimais > 0) {
        texto += u',';
        if (casas > 0)
            texto += QString::number(q % escala).rightJustified(casas, u'0');
        if (Decimais > casas)
            texto += QString(Decimais - casas, u'0');
    }
    return texto;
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

}  // namespace LayoutNumeros
