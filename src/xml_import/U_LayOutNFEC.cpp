#include "U_LayOutNFEC.h"

void TLayOutNFEC::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGC", "Identificador do Registro REGC Chave Primária", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "",
         true},
        {3, "NUM_CNPJ", "(CNPJ)-CNPJ do emitente", tclString, 14, 0, "", false},
        {4, "NUM_CPF", "(CPF)-CPF do remetente", tclString, 11, 0, "", false},
        {5, "DES_RAZAO_SOCIAL", "(xNome)-Razão Social ou Nome do emitente", tclString, 60, 0, "",
         false},
        {6, "DES_NOME_FANTASIA", "(xFant)-Nome fantasia", tclString, 60, 0, "", false},
        {7, "DES_ENDERECO", "(xLgr)-Logradouro", tclString, 60, 0, "", false},
        {8, "NUM_NUMERO", "(nro)-Número", tclString, 60, 0, "", false},
        {9, "DES_COMPLEMENTO", "(xCpl)-Complemento", tclString, 60, 0, "", false},
        {10, "DES_BAIRRO", "(xBairro)-Bairro", tclString, 60, 0, "", false},
        {11, "COD_MUNICIPIO", "(cMun)-Código do município", tclString, 7, 0, "", false},
        {12, "DES_MUNICIPIO", "(xMun)-Nome do município", tclString, 60, 0, "", false},
        {13, "DES_UF", "(UF)-Sigla da UF", tclString, 2, 0, "", false},
        {14, "COD_CEP", "(CEP)-Código do CEP", tclString, 8, 0, "", false},
        {15, "COD_PAIS", "(cPais)-Código do País", tclString, 4, 0, "1058", false},
        {16, "DES_PAIS", "(xPais)-Nome do País", tclString, 60, 0, "BRASIL", false},
        {17, "NUM_TELEFONE", "(fone)-Telefone", tclString, 14, 0, "", false, "v2.0"},
        {18, "NUM_INSCR_ESTADUAL", "(IE)-IE", tclString, 14, 0, "", false},
        {19, "NUM_INSCR_ESTADUAL_ST", "(IEST)-IE do Substituto Tributário", tclString, 14, 0, "",
         false},
        {20, "NUM_INSCR_MUNICIPAL", "(IM)-Inscrição Municipal", tclString, 15, 0, "", false},
        {21, "NUM_CNAE", "(CNAE)-CNAE fiscal", tclString, 7, 0, "", false},
        {22, "COD_CRT",
         "(CRT)-Código de Regime Tributário: 1–Simples Nacional; 2–Simples Nacional; 3–Regime "
         "Normal.",
         tclString, 1, 0, "", false, "v2.0"},
    };
    AdicionarCampos(Campos);
}
