#include "U_CalculoIPI.h"

#include "U_CalculoImpostoComum.h"

TCalculoIPI::TCalculoIPI(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

TCalculoIPI::~TCalculoIPI() = default;

void TCalculoIPI::CalculaIPI(const QString& Sistema, const QString& CST, double Alq, double item,
                             double ValorIPI) {
    Q_UNUSED(Sistema);
    Q_UNUSED(ValorIPI);
    const qint64 cst = CalculoImposto::Inteiro(CST);
    TRecIPI rec;
    if (cst == 0 || cst == 50) {
        const long double valor = static_cast<long double>(item);
        rec.BaseCalcIPI = CalculoImposto::Moeda(valor);
        rec.AlqIPI = Alq;
        rec.ValorIPI = CalculoImposto::Moeda(static_cast<long double>(Alq) / 100.0L * valor);
    }
    FRecIPI = rec;
}
