#include "U_ValoresEfd.h"

namespace VerificacaoEfd {

qint64 Centavos(const QString& valor) {
    QStringView v = valor;
    const bool negativo = v.startsWith(QLatin1Char('-'));
    if (negativo)
        v = v.mid(1);
    const qsizetype virgula = v.indexOf(QLatin1Char(','));
    const QStringView inteira = virgula < 0 ? v : v.left(virgula);
    const QStringView decimais = virgula < 0 ? QStringView() : v.mid(virgula + 1);
    if (inteira.size() > 15)
        return 0;
    qint64 centavos = 0;
    for (const QChar c : inteira) {
        if (!c.isDigit())
            return 0;
        centavos = centavos * 10 + c.digitValue();
    }
    for (qsizetype i = 0; i < 3; ++i) {
        const int d = i < decimais.size() ? decimais[i].digitValue() : 0;
        if (d < 0)
            return 0;
        if (i < 2)
            centavos = centavos * 10 + d;
        else if (d >= 5)
            ++centavos;
    }
    return negativo ? -centavos : centavos;
}

QString Reais(qint64 centavos) {
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    return QStringLiteral("%1%2,%3")
        .arg(centavos < 0 ? QStringLiteral("-") : QString())
        .arg(absoluto / 100)
        .arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace VerificacaoEfd
