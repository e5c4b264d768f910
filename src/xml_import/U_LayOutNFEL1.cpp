#include "U_LayOutNFEL1.h"

void TLayOutNFEL1::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGL1", "Identificador do Registro REGL1 Chave Primaria", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGH", "Identificador do Registro REGH Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {4, "ID_REGI", "Identificador do Registro REGI Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {5, "COD_PRODUTO_ANP", "(cProdANP )-Código de produto da ANP", tclInteger, 9, 0, "", false},
        {6, "COD_CODIF", "(CODIF)-Código de autorização / registro do CODIF", tclInteger, 21, 0, "",
         false},
        {7, "VLR_QUANTIDADE", "(qTemp)-Quantidade de combustível faturada à temperatura ambiente.",
         tclInteger, 16, 4, "", false},
        {8, "COD_UF_CONSUMO", "(UFCons)-Sigla da UF de consumo", tclInteger, 2, 0, "", false},
        {9, "VLR_BASE_CALCULO", "(qBCprod)-BC da CIDE", tclInteger, 16, 4, "", false},
        {10, "ALQ_PRODUTO", "(vAliqProd)-Valor da alíquota da CIDE", tclInteger, 15, 4, "", false},
        {11, "VLR_CIDE", "(vCIDE)-Valor da CIDE", tclInteger, 15, 2, "", false},
    };
    AdicionarCampos(Campos);
}
