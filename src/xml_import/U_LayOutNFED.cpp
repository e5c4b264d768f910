#include "U_LayOutNFED.h"

void TLayOutNFED::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGD", "Identificador do Registro REGD Chave Primária   ", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "",
         true},
        {3, "NUM_CNPJ", "(CNPJ)-CNPJ do órgão emitente", tclString, 14, 0, "", false},
        {4, "DES_ORGAO_EMITENTE", "(xOrgao)-Órgão emitente", tclString, 60, 0, "", false},
        {5, "DES_MATRICULA_GENTE", "(matr)-Matrícula do agente", tclString, 60, 0, "", false},
        {6, "DES_NOME_AGENTE", "(xAgente)-Nome do agente", tclString, 60, 0, "", false},
        {7, "NUM_TELEFONE", "(fone)-Telefone", tclString, 14, 0, "", false, "v2.0"},
        {8, "DES_UF", "(UF)-Sigla da UF", tclString, 2, 0, "", false},
        {9, "NUM_DOCTO_ARREC_REC", "(nDAR)-Número do Documento de Arrecadação de Receita",
         tclString, 60, 0, "", false},
        {10, "DTA_EMISSAO", "(dEmi)-Data de emissão do Documento de Arrecadação", tclDate, 0, 0, "",
         false},
        {11, "VLR_DOCTO_ARREC_REC", "(vDAR)-Valor Total constante no Docto de Arrec. de Rec.",
         tclCurrency, 15, 2, "", false},
        {12, "DES_REPART_FISCAL_EMITENTE", "(repEmi)-Repartição Fiscal emitente", tclString, 60, 0,
         "", false},
        {13, "DTA_PAGAMENTO", "(dPag)-Data de pagamento do Documento de Arrecadação", tclDate, 0, 0,
         "", false},
    };
    AdicionarCampos(Campos);
}
