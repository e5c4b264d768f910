/*
 * Declares the columns of the ICMSSN300 table, which holds no amounts: four required keys, then
 * the origin and the CSOSN with default "300". These last two exist only in version "2.00".
 */
#include "U_LayOutNFENICMSSN300.h"

void TLayOutNFENICMS300::DefinirCampos() {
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
        {5, "NUM_ORIGEM", "(orig)-Origem da mercadoria", tclInteger, 1, 0, "", false, "2.00"},
        {6, "COD_CSOSN", "(CSOSN)-Código de Situação da Operação – Simples Nacional=300", tclString,
         3, 0, "300", false, "2.00"},
    };
    // Of the 6 rows, AdicionarCampos declares all under version "2.00" and 4 under any other.
    AdicionarCampos(Campos);
}
