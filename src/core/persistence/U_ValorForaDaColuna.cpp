/*
 * Words the refusals and does the measuring behind them; trailing blanks are left out of the
 * length the text message reports.
 */
#include "U_ValorForaDaColuna.h"

#include <algorithm>
#include <cmath>

namespace ValorForaDaColuna {

QString MensagemTexto(const QString& Campo, const QString& Valor, int Tamanho) {
    return QStringLiteral("O valor '%1' do campo %2 tem %3 caracteres; o campo aceita até %4.")
        .arg(Valor, Campo)
        .arg(TamanhoTexto(Valor))
        .arg(Tamanho);
}

QString MensagemNumero(const QString& Campo, const QString& Valor, int DigitosInteiros) {
    return QStringLiteral(
               "O valor %1 do campo %2 não cabe no campo, que aceita até %3 dígitos antes da "
               "vírgula.")
        .arg(Valor, Campo)
        .arg(std::max(DigitosInteiros, 0));
}

qsizetype TamanhoTexto(const QString& Texto) {
    qsizetype n = Texto.size();
    while (n > 0 && Texto[n - 1] == QLatin1Char(' '))
        --n;
    return n;
}

bool NumeroCabe(double Valor, int Precisao, int Escala) {
    if (!std::isfinite(Valor))
        return false;
    // A precision of zero or less sets no limit: any finite number passes.
    if (Precisao <= 0)
        return true;
    // A missing scale (-1) counts as no decimals. With Precisao 5 and Escala 2 the limit is 1000 -
    // 0.005 = 999.995, so 999.99 fits and 999.996 does not.
    const int escala = std::max(Escala, 0);
    // What rounds up to the first number past the column's whole digits does not fit either.
    const double limite = std::pow(10.0, Precisao - escala) - 0.5 * std::pow(10.0, -escala);
    return std::fabs(Valor) < limite;
}

}  // namespace ValorForaDaColuna
