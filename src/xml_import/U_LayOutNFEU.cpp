/*
 * Declares the columns of the ISSQN table: four keys, the base, rate and tax, and the codes of the
 * service. Most rows exist in every version, but two belong to version "2.00" alone.
 */
#include "U_LayOutNFEU.h"

void TLayOutNFEU::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    // COD_MUNICIPIO and FLG_TRIBUT_ISSQN are the versioned rows. A layout without version "2.00"
    // therefore has 8 of the 10 columns, and NUM_ITEM keeps index 9, since the index comes from
    // the row and not from a running count.
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGU", "Identificador do Registro REGU Chave Primaria", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGH", "Identificador do Registro REGH Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {4, "ID_REGM", "Identificador do Registro REGM Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {5, "VLR_BASE_CALCULO", "(vBC)-Valor da Base de Cálculo do ISSQN", tclCurrency, 15, 2, "0",
         false},
        {6, "ALQ_ISSQN", "(vAliq)-Alíquota do ISSQN", tclCurrency, 5, 2, "0", false},
        {7, "VLR_ISSQN", "(vISSQN)-Valor do ISSQN", tclCurrency, 15, 2, "0", false},
        {8, "COD_MUNICIPIO", "(cMunFG)-Código do município de ocorrência do fato gerador do ISSQN",
         tclString, 7, 0, "0", false, "2.00"},
        {9, "NUM_ITEM", "(cListServ)-Item da Lista de Serviços", tclString, 4, 0, "0", false},
        {10, "FLG_TRIBUT_ISSQN",
         "(cSitTrib)-Código de Tributação do ISSQN (N–NORMAL,R–RETIDA,S–SUBSTITUTA,I–ISENTA)",
         tclString, 1, 0, "0", false, "2.00"},
    };
    AdicionarCampos(Campos);
}
