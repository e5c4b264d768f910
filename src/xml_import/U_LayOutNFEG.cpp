#include "U_LayOutNFEG.h"

void TLayOutNFEG::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGG", "Identificador do Registro REGG Chave Primária   ", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "",
         true},
        {3, "NUM_CNPJ", "(CNPJ)- CNPJ", tclString, 14, 0, "", false, "v2.0"},
        {4, "NUM_CPF", "(CPF)- CPF", tclString, 11, 0, "", false, "v2.0"},
        {5, "DES_ENDERECO", "(xLgr)- Logradouro", tclString, 60, 0, "", false},
        {6, "NUM_NUMERO", "(nro)- Número", tclString, 60, 0, "", false},
        {7, "DES_COMPLEMENTO", "(xCpl)- Complemento", tclString, 60, 0, "", false},
        {8, "DES_BAIRRO", "(xBairro)- Bairro", tclString, 60, 0, "", false},
        {9, "COD_MUNICIPIO", "(cMun)- Código do município", tclString, 7, 0, "", false},
        {10, "DES_MUNICIPIO", "(xMun)- Nome do município", tclString, 60, 0, "", false},
        {11, "DES_UF", "(UF)- Sigla da UF", tclString, 2, 0, "", false},
    };
    AdicionarCampos(Campos);
}
