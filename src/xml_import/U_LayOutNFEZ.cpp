/*
 * Declares the columns of the additional information table, linked to the document by ID_REGA.
 * Free fields, referenced processes and the two long texts share one record. DES_INF_ADIC_FISCO is
 * the one column tied to version "2.00".
 */
#include "U_LayOutNFEZ.h"

void TLayOutNFEZ::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    // The description of FLG_ORIGEM_PROCESSO is two adjacent literals that the language joins into
    // one, so the row still has a single description.
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGZ", "Identificador do Registro REGZ Chave Primária", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "NUM_PROCESSO", "(nProc)-Indentificador do processo ou ato concessório", tclString, 60,
         0, "", false},
        {4, "DES_NOME_CAMPO", "(xCampo)-Identificação do campo", tclString, 20, 2, "", false},
        {5, "DES_CONTEUDO_CAMPO", "(xTexto)-Conteúdo do campo", tclString, 60, 2, "", false},
        {6, "FLG_ORIGEM_PROCESSO",
         "(indProc)-Indicador da origem do processo (0-SEFAZ, 1-Justiça Federal, 2-Justiça "
         "Estadual, 3-Secex/RFB, 9-Outros)",
         tclInteger, 1, 0, "", false},
        {7, "DES_INF_ADIC_FISCO", "(infAdFisco)-Informações Adicionais de Interesse do Fisco",
         tclString, 2000, 0, "", false, "2.00"},
        {8, "DES_INF_COMPLEMENTAR", "(infCpl)-Informações Complementares do Contribuinte",
         tclString, 5000, 2, "", false},
    };
    AdicionarCampos(Campos);
}
