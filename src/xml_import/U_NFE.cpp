#include "U_NFE.h"

#include "U_FuncoesBasicas.h"

QString TInfNFe::VersaoStr() const {
    if (FVersao <= 0)
        return QStringLiteral("2.00");
    return QStringLiteral("versao=\"") +
           FuncoesBasicas::FloatToStrComPontoDecimal(FVersao, QStringLiteral("#0.00")) +
           QLatin1Char('"');
}

namespace {

void EnderecoPadrao(TEndereco& e) {
    e.xPais = QStringLiteral("BRASIL");
    e.cPais = 1058;
    e.nro = QStringLiteral("SEM NUMERO");
}

}  // namespace

TNFe::TNFe() {
    EnderecoPadrao(*Emit->EnderEmit);
    EnderecoPadrao(*Dest->EnderDest);
    Emit->CRT = 3;
}
