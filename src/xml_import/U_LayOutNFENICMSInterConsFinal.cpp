#include "U_LayOutNFENICMSInterConsFinal.h"

void TLayOutNFENICMSInterConsFinal::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGN", "Identificador do Registro REGN Chave Primaria", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGH", "Identificador do Registro REGH Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {4, "ID_REGM", "Identificador do Registro REGM Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {5, "vBCUFDest", "Valor da Base de Cálculo do ICMS na UF de destino", tclCurrency, 13, 2,
         "0", false},
        {6, "pFCPUFDest", "% do ICMS ref. ao Fundo de Combate à Pobreza (FCP) na UF de destino",
         tclCurrency, 3, 2, "0", false},
        {7, "pICMSUFDest", "Alíquota interna da UF de destino", tclCurrency, 3, 2, "0", false},
        {8, "pICMSInter", "Alíquota interestadual das UF envolvidas", tclCurrency, 2, 2, "0",
         false},
        {9, "pICMSInterPart", "% provisório de partilha do ICMS Interestadual", tclCurrency, 3, 2,
         "0", false},
        {10, "vFCPUFDest", "Valor ICMS relativo ao Fundo de Combate à Pobreza da UF destino",
         tclCurrency, 13, 2, "0", false},
        {11, "vICMSUFDest", "Valor do ICMS Interestadual para a UF de destino", tclCurrency, 13, 2,
         "0", false},
        {12, "vICMSUFRemet", "Valor do ICMS Interestadual para a UF do remetente", tclCurrency, 13,
         2, "0", false},
    };
    AdicionarCampos(Campos);
}
