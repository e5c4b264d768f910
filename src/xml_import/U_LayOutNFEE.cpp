#include "U_LayOutNFEE.h"

void TLayOutNFEE::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGE", "Identificador do Registro REGE Chave Primária   ", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "",
         true},
        {3, "NUM_CNPJ", "(CNPJ)-CNPJ do destinatário", tclString, 14, 0, "", false},
        {4, "NUM_CPF", "(CPF)-CPF do destinatário", tclString, 11, 0, "", false},
        {5, "DES_RAZAO_SOCIAL", "(xNome)-Razão Social ou nome do destinatário", tclString, 60, 0,
         "", false},
        {6, "DES_ENDERECO", "(xLgr)-Logradouro", tclString, 60, 0, "", false},
        {7, "NUM_NUMERO", "(nro)-Número", tclString, 60, 0, "", false},
        {8, "DES_COMPLEMENTO", "(xCpl)-Complemento", tclString, 60, 0, "", false},
        {9, "DES_BAIRRO", "(xBairro)-Bairro", tclString, 60, 0, "", false},
        {10, "COD_MUNICIPIO", "(cMun)-Código do município", tclString, 7, 0, "", false},
        {11, "DES_MUNICIPIO", "(xMun)-Nome do município", tclString, 60, 0, "", false},
        {12, "DES_UF", "(UF)-Sigla da UF", tclString, 2, 0, "", false},
        {13, "COD_CEP", "(CEP)-Código do CEP", tclString, 8, 0, "", false},
        {14, "NUM_PAIS", "(cPais)-Código do País", tclString, 4, 0, "", false},
        {15, "DES_PAIS", "(xPais)-Nome do País", tclString, 60, 0, "", false},
        {16, "NUM_TELEFONE", "(fone)-Telefone", tclString, 14, 0, "", false, "v2.0"},
        {17, "NUM_INSCR_ESTADUAL", "(IE)-IE", tclString, 14, 0, "", false},
        {18, "DES_SUFRAMA", "(ISUF)-Inscrição na SUFRAMA", tclString, 9, 0, "", false, "v2.0"},
        {19, "DES_EMAIL", "(email)-email", tclString, 60, 0, "", false, "v2.0"},
    };
    AdicionarCampos(Campos);
}
