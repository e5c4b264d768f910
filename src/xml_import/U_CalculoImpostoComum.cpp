#include "U_CalculoImpostoComum.h"

#include <cmath>

#include "U_VorstalException.h"

namespace CalculoImposto {

Currency Moeda(long double Valor) {
    const long double escalado = Valor * static_cast<long double>(Currency::Escala);
    // Beyond what a 64-bit count of ten-thousandths holds (or not a number at all).
    constexpr long double limite = 9.2e18L;
    if (!std::isfinite(escalado) || std::fabs(escalado) >= limite)
        throw EVorstalError(QStringLiteral("Valor fora do intervalo monetário."));
    // The default rounding mode takes a tie to the even neighbour.
    return Currency::FromRaw(static_cast<qint64>(std::nearbyint(escalado)));
}

qint64 Inteiro(const QString& Codigo) {
    bool ok = false;
    const qint64 v = Codigo.trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw EVorstalError(QStringLiteral("'%1' não é um valor inteiro válido").arg(Codigo));
    return v;
}

bool EhCSOSN(qint64 Codigo) {
    switch (Codigo) {
        case 101:
        case 102:
        case 103:
        case 201:
        case 202:
        case 203:
        case 300:
        case 400:
        case 500:
        case 900:
            return true;
        default:
            return false;
    }
}

}  // namespace CalculoImposto
