#include "U_CalculoPISCOFINS.h"

#include "U_CalculoImpostoComum.h"

TCalculoPISCOFINS::TCalculoPISCOFINS(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

TCalculoPISCOFINS::~TCalculoPISCOFINS() = default;

void TCalculoPISCOFINS::CalculaPISCOFINS(const QString& Sistema, const QString& CST, double AlqPIS,
                                         double AlqCofins, double item) {
    Q_UNUSED(Sistema);
    const qint64 cst = CalculoImposto::Inteiro(CST);
    const bool tributado =
        (cst >= 1 && cst <= 5) || (cst >= 50 && cst <= 56) || (cst >= 60 && cst <= 67);
    TRecPISCOFINS rec;
    if (tributado) {
        const long double valor = static_cast<long double>(item);
        rec.BaseCalcPIS = CalculoImposto::Moeda(valor);
        rec.BaseCalcCOFINS = rec.BaseCalcPIS;
        rec.AlqPIS = AlqPIS;
        rec.AlqCOFINS = AlqCofins;
        rec.ValorPIS = CalculoImposto::Moeda(static_cast<long double>(AlqPIS) / 100.0L * valor);
        rec.ValorCOFINS =
            CalculoImposto::Moeda(static_cast<long double>(AlqCofins) / 100.0L * valor);
    }
    FRecPISCOFINS = rec;
}
