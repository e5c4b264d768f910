/*
 * Rewrites the server's foreign-key errors as sentences for the user, by looking in the error text
 * for constraint names held in a fixed list of tables. Traduzir chooses the tables to search,
 * ProcurarNaTabela finds the first key of a table whose name occurs in the message, and Texto
 * builds the sentence for an insertion or a deletion from that key's words. An empty string passed
 * back to Traduzir means that nothing was found, and the server's message is then returned as it
 * came. The list is constant, so the answer depends only on the message, the table and the kind of
 * operation.
 */
#include "U_TraducaoErroFK.h"

#include <QStringList>
#include <vector>

namespace {

// One foreign key: the names it may have in the schema (separated by "|"), its article, the
// entity it points from, the referenced word (the entity when null) and the entity word of the
// deletion text (the entity when null).
struct TRestricaoFK {
    // Written in capitals, because the message is put in capitals before the search. The name is
    // looked for anywhere in the message, so a name that is the beginning of a longer one is also
    // found inside it: FK_FGTIN_1 would match a message about a key called FK_FGTIN_10. A longer
    // name of that kind has to be listed before the shorter one.
    const char* Nomes;
    // Goes between "Código" and the entity, as in "Código da UNIDADE". The form of the fixed-asset
    // table has its own fixed "do" and does not read this field.
    const char* Artigo;
    // May say more than a table's name: two keys of TAB_FDOCTO_FISCAL point to the same table and
    // are told apart by "MUNICÍPIO do estabelecimento" and "MUNICÍPIO do participante". Such a
    // phrase needs a Referencia, or the insertion text would give the whole phrase as the name of
    // the referenced table.
    const char* Entidade;
    // Read for the insertion text only, which ends by naming the table where the code was looked
    // for. The deletion text names just the entity and the table that still holds the code.
    const char* Referencia = nullptr;
    // The rows are filled by position, so a row that sets this field and keeps the default
    // reference has to write nullptr in the fourth place, as FK_FDOCTO_FISCAL_ITEM_8 does. That
    // key says "CST de ICMS" on insertion and "CST ICMS" on deletion.
    const char* EntidadeExclusao = nullptr;
};

// A table and its foreign keys in search order. The fixed-asset table writes its texts in a form
// of its own. A table known by two names lists both in Nome, separated by "|".
struct TTabelaFK {
    // Compared whole with the table name the caller gives, one piece between "|" at a time.
    // TAB_FDOCTO_FISCAL therefore does not select the entry of TAB_FDOCTO_FISCAL_ITEM, and
    // TAB_FREDUCAOZ_OLD selects the same entry as TAB_FREDUCAOZ.
    const char* Nome;
    // How the sentence names the table that holds the key, usually without the "TAB_" prefix. It
    // is not used in the search, so changing it alters only the text shown.
    const char* Palavra;
    // When true, Texto uses the form with the table's name fixed in the text, and Palavra, Artigo
    // and EntidadeExclusao have no effect. A second table marked this way would be reported to the
    // user as TAB_BEM.
    bool FormaBem;
    // Searched from first to last, and the first key found in the message gives the text, even if
    // the message names another key further down the list.
    std::vector<TRestricaoFK> Restricoes;
};

// Tables in the order a translation without table searches them.
const std::vector<TTabelaFK> kTabelas = {
    {"TAB_FDOCTO_FISCAL",
     "DOCTO_FISCAL",
     false,
     {{"FK_FDOCTO_FISCAL_2", "do", "ESTABELECIMENTO"},
      {"FK_FDOCTO_FISCAL_3", "do", "PARTICIPANTE"},
      {"FK_FDOCTO_FISCAL_4", "do", "MODELO"},
      {"FK_FDOCTO_FISCAL_5", "do", "SITUACAO_DOCTO"},
      {"FK_FDOCTO_FISCAL_6", "do", "SISTEMA"},
      {"FK_FDOCTO_FISCAL_7", "do", "MUNICÍPIO do estabelecimento", "TAB_FMUNICIPIO"},
      {"FK_FDOCTO_FISCAL_8", "do", "MUNICÍPIO do participante", "TAB_FMUNICIPIO"}}},
    {"TAB_FDOCTO_FISCAL_ITEM",
     "DOCTO_FISCAL_ITEM",
     false,
     {{"FK_FDOCTO_FISCAL_ITEM_1", "do", "DOCTO_FISCAL"},
      {"FK_FDOCTO_FISCAL_ITEM_2", "do", "PRODUTO"},
      {"FK_FDOCTO_FISCAL_ITEM_3", "do", "CST_PIS"},
      {"FK_FDOCTO_FISCAL_ITEM_4", "do", "CST_COFINS"},
      {"FK_FDOCTO_FISCAL_ITEM_5", "do", "SISTEMA"},
      {"FK_FDOCTO_FISCAL_ITEM_6", "da", "UNIDADE"},
      {"FK_FDOCTO_FISCAL_ITEM_7", "do", "TIPI"},
      {"FK_FDOCTO_FISCAL_ITEM_8", "do", "CST de ICMS", nullptr, "CST ICMS"}}},
    {"TAB_FATURA_NF",
     "FATURA_NF",
     false,
     {{"FK_FATURA_NF_1", "do", "ESTABELECIMENTO"},
      {"FK_FATURA_NF_2", "do", "PARTICIPANTE"},
      {"FK_FATURA_NF_3", "do", "SISTEMA"}}},
    {"TAB_FATURA_NF_PARCELA",
     "FATURA_NF_PARCELA",
     false,
     {{"FK_FATURA_NF_PARCELA_1", "da", "FATURA_NF"}}},
    {"TAB_FDOCTO_EX",
     "DOCTO_EX",
     false,
     {{"FK_FDOCTO_EX_1", "do", "ESTABELECIMENTO"},
      {"FK_FDOCTO_EX_2", "do", "PARTICIPANTE"},
      {"FK_FDOCTO_EX_3", "do", "MODELO"},
      {"FK_FDOCTO_EX_4", "do", "SITUACAO_DOCTO"},
      {"FK_FDOCTO_EX_5", "do", "SISTEMA"}}},
    {"TAB_FDOCTO_EX_ITEM",
     "DOCTO_EX_ITEM",
     false,
     {{"FK_FDOCTO_EX_ITEM_1", "do", "DOCTO_EX"},
      {"FK_FDOCTO_EX_ITEM_2", "do", "PRODUTO"},
      {"FK_FDOCTO_EX_ITEM_3", "da", "NATUREZA DE CREDITO", "NAT_BC_CRED"},
      {"FK_FDOCTO_EX_ITEM_4", "da", "CFOP"},
      {"FK_FDOCTO_EX_ITEM_5", "da", "CST_PIS"},
      {"FK_FDOCTO_EX_ITEM_6", "do", "CST_COFINS"},
      {"FK_FDOCTO_EX_ITEM_7", "do", "SISTEMA"}}},
    {"TAB_FDOCTO_EX_AJ_ICMS",
     "DOCTO_EX_AJ_ICMS",
     false,
     {{"FK_FDOCTO_EX_AJ_ICMS_1", "do", "DOCTO_EX"}}},
    {"TAB_FDOCTO_EX_CTE_NFE",
     "DOCTO_EX_CTE_NFE",
     false,
     {{"FK_FDOCTO_EX_CTE_NFE_1", "do", "ESTABELECIMENTO"}}},
    {"TAB_FESTABELECIMENTO",
     "ESTABELECIMENTO",
     false,
     {{"FK_FESTABELECIMENTO_1", "do", "CONTRIBUINTE"},
      {"FK_FESTABELECIMENTO_2", "do", "UF"},
      {"FK_FESTABELECIMENTO_3", "do", "MUNICIPIO"},
      {"FK_FESTABELECIMENTO_4", "do", "SISTEMA"}}},
    {"TAB_FGTIN",
     "GTIN",
     false,
     {{"FK_FGTIN_0", "do", "PRODUTO"},
      {"FK_FGTIN_1", "do", "SISTEMA"},
      {"FK_FGTIN_3", "da", "UNIDADE"}}},
    {"TAB_FMOVTO_ECF",
     "MOVTO_ECF",
     false,
     {{"FK_FMOVTO_ECF_1", "do", "ESTABELECIMENTO"},
      {"FK_FMOVTO_ECF_2", "do", "PRODUTO"},
      {"FK_FMOVTO_ECF_3", "da", "UNIDADE"},
      {"FK_FMOVTO_ECF_4", "do", "SISTEMA"},
      {"FK_FMOVTO_ECF_5", "do", "CST_PIS"},
      {"FK_FMOVTO_ECF_6", "do", "CST_COFINS"}}},
    {"TAB_FPARTICIPANTE",
     "PARTICIPANTE",
     false,
     {{"FK_FPARTICIPANTE_1", "do", "CONTRIBUINTE"},
      {"FK_FPARTICIPANTE_2", "do", "PAIS"},
      {"FK_FPARTICIPANTE_3", "do", "MUNICIPIO"},
      {"FK_FPARTICIPANTE_4", "do", "SISTEMA"}}},
    {"TAB_FPRODUTO",
     "PRODUTO",
     false,
     {{"FK_FPRODUTO_1", "do", "TIPI"},
      {"FK_FPRODUTO_2", "do", "TIPO_ATIV_ITEM"},
      {"FK_FPRODUTO_3", "da", "UNIDADE"},
      {"FK_FPRODUTO_4", "do", "SISTEMA"},
      {"FK_FPRODUTO_5", "do", "GENERO"},
      {"FK_FPRODUTO_6", "do", "TP_SERVICO"}}},
    {"TAB_FREDUCAOZ|TAB_FREDUCAOZ_OLD",
     "REDUCAOZ",
     false,
     {{"FK_REDUCAOZ_1", "do", "ESTABELECIMENTO"}, {"FK_REDUCAOZ_2", "do", "SISTEMA"}}},
    {"TAB_FCCONTRIB_APUR", "CCONTRIB_APUR", false, {{"FK_FCCONTRIB_APUR_1", "do", "CONTRIBUINTE"}}},
    {"TAB_FCCREDITO_APUR", "CCREDITO_APUR", false, {{"FK_FCCREDITO_APUR_1", "do", "CONTRIBUINTE"}}},
    {"TAB_FCCREDITO_CONTROLE",
     "CCREDITO_CONTROLE",
     false,
     {{"FK_FCCREDITO_CONTROLE_1", "do", "CONTRIBUINTE"}}},
    {"TAB_FCREDITO_UTILIZADO",
     "CREDITO_UTILIZADO",
     false,
     {{"FK_FCREDITO_UTILIZADO_1", "do", "CONTRIBUINTE"}}},
    {"TAB_FNAT_REC", "NAT_REC", false, {{"FK_FNAT_REC_1", "do", "CONTRIBUINTE"}}},
    {"TAB_FHIST_TIPO_CREDITO",
     "HIST_TIPO_CREDITO",
     false,
     {{"FK_FHIST_TIPO_CREDITO_1", "do", "CONTRIBUINTE"}}},
    {"TAB_PARAMETRO_CONTABIL",
     "PARAMETRO_CONTABIL",
     false,
     {{"FK_PARAMETRO_CONTABIL_1", "do", "CONTRIBUINTE"}}},
    {"TAB_PARAMETRO_CFOP",
     "PARAMETRO_CFOP",
     false,
     {{"FK_PARAMETRO_CFOP_1", "do", "PARAMETRO CONTABIL"}}},
    {"TAB_PARAMETRO_SERVICO",
     "PARAMETRO_SERVICO",
     false,
     {{"FK_PARAMETRO_SERVICO_1", "do", "PARAMETRO CONTABIL"}}},
    {"TAB_PARAMETRO_RESULTADOFISCAL",
     "PARAMETRO_RESULTADOFISCAL",
     false,
     {{"FK_PARAMETRO_RESULTADOFISCAL_1", "do", "PARAMETRO CONTABIL"}}},
    {"TAB_PARAMETRO_PARTICIPANTE",
     "PARAMETRO_PARTICIPANTE",
     false,
     {{"FK_PARAMETRO_PARTICIPANTE_1", "do", "PARAMETRO CONTABIL"}}},
    {"TAB_MR_CAB",
     "MR_CAB",
     false,
     {{"FK_TAB_MR_CAB_1", "do", "ESTABELECIMENTO"}, {"FK_TAB_MR_CAB_2", "do", "SISTEMA"}}},
    {"TAB_MR_DET", "MR_DET", false, {{"FK_TAB_MR_DET_1", "do", "MR_CAB"}}},
    {"TAB_FINVENTARIO",
     "INVENTARIO",
     false,
     {{"FK_FINVENTARIO_1", "do", "CONTRIBUINTE"},
      {"FK_FINVENTARIO_2", "do", "ESTABELECIMENTO"},
      {"FK_FINVENTARIO_3", "do", "PRODUTO"},
      {"FK_FINVENTARIO_4", "da", "UNIDADE"},
      {"FK_FINVENTARIO_5", "do", "SISTEMA"}}},
    {"TAB_FINVENTARIO_COMPLEMENTO",
     "INVENTARIO_COMPLEMENTO",
     false,
     {{"FK_FINVENTARIO_COMPLEMENTO_1", "do", "INVENTARIO"}}},
    {"TAB_FUNIDADE",
     "UNIDADE",
     false,
     {{"FK_FUNIDADE_1", "do", "SISTEMA"}, {"FK_FUNIDADE_2", "do", "CONTRIBUINTE"}}},
    {"TAB_PERC_DIFAL",
     "PERC_DIFAL",
     false,
     {{"FK_PERC_DIFAL_1", "do", "CONTRIBUINTE"}, {"FK_PERC_DIFAL_2", "do", "UF"}}},
    {"TAB_FCONTABILISTA", "CONTABILISTA", false, {{"FK_FCONTABILISTA_1", "do", "CONTRIBUINTE"}}},
    {"TAB_FCONTRIBUINTE_HISTORICO",
     "HISTORICO DO CONTRIBUINTE",
     false,
     {{"FK_FCONTRIBUINTE_HISTORICO_1", "do", "CONTRIBUINTE"}}},
    {"TAB_FINC_TRIB_CONTRIB",
     "ALIQUOTAS PIS/COFINS",
     false,
     {{"FK_FINC_TRIB_CONTRIB_1", "do", "CONTRIBUINTE"},
      {"FK_FINC_TRIB_CONTRIB_2", "da", "INCIDENCIA TRIBUTARIA", "FINC_TRIB"}}},
    {"TAB_FESTABELECIMENTO_HISTORICO",
     "HISTORICO DO ESTABELECIMENTO",
     false,
     {{"FK_FESTABELECIMENTO_HISTORICO_1", "do", "ESTABELECIMENTO"}}},
    {"TAB_FECF",
     "ECF",
     false,
     {{"FK_FECF_1", "do", "ESTABELECIMENTO"},
      {"FK_FECF_2", "do", "MODELO"},
      {"FK_FECF_3", "da", "CFOP"}}},
    {"TAB_FESTABELECIMENTO_ESCRITA",
     "PARAMETROS DE ESCRITURACAO",
     false,
     {{"FK_FESTABELECIMENTO_ESCRITA_1", "do", "ESTABELECIMENTO"}}},
    {"TAB_FESTABELECIMENTO_IE_ST",
     "SUBSTITUTO TRIBUTARIO",
     false,
     {{"FK_FESTABELECIMENTO_IE_ST_1", "do", "ESTABELECIMENTO"},
      {"FK_FESTABELECIMENTO_IE_ST_2", "da", "UF"}}},
    {"TAB_CERTIFICADO", "CERTIFICADO", false, {{"FK_CERTIFICADO_1", "do", "ESTABELECIMENTO"}}},
    {"TAB_CONTA_CONTABIL",
     "",
     false,
     {{"FK_CONTA_CONTABIL_1", "do", "EXERCICIO CONTABIL", "EXERCICIO_CONTABIL"},
      {"FK_CONTA_CONTABIL_2", "da", "CONTA REFERENCIAL", "CONTA_REF"}}},
    // The fourth to sixth keys are matched under both spellings the system has used for them.
    {"TAB_BEM",
     "TAB_BEM",
     true,
     {{"FK_BEM1", "do", "COD_FCONTRIBUINTE", "TAB_FCONTRIBUINTE"},
      {"FK_BEM2", "do", "COD_FESTABELECIMENTO", "TAB_FESTABELECIMENTO"},
      {"FK_BEM3", "do", "COD_DEPARTAMENTO", "TAB_DEPARTAMENTO"},
      {"FK_BEM4|FK_BEM_4", "do", "COD_CONTA_CONTABIL", "TAB_CONTA_CONTABIL"},
      {"FK_BEM5|FK_BEM_5", "do", "COD_EXERCICIO_CONTABIL", "TAB_EXERCICIO_CONTABIL"},
      {"FK_BEM6|FK_BEM_6", "do", "COD_GRUPO", "TAB_GRUPO"}}},
    // The keys of the tables added since, in the same forms.
    {"TAB_FDOCTO_FISCAL_INF_COMPL",
     "DOCTO_FISCAL_INF_COMPL",
     false,
     {{"FK_FDOCTO_FISCAL_INF_COMPL_1", "do", "DOCTO_FISCAL"}}},
    {"TAB_FDOCTO_FISCAL_AJ_ICMS",
     "DOCTO_FISCAL_AJ_ICMS",
     false,
     {{"FK_FDOCTO_FISCAL_AJ_ICMS_1", "do", "DOCTO_FISCAL"}}},
    {"TAB_FDOCTO_FISCAL_IMP",
     "DOCTO_FISCAL_IMP",
     false,
     {{"FK_FDOCTO_FISCAL_IMP_1", "do", "DOCTO_FISCAL"}}},
    {"TAB_FDOCTO_FISCAL_PROC_REF",
     "DOCTO_FISCAL_PROC_REF",
     false,
     {{"FK_FDOCTO_FISCAL_PROC_REF_1", "do", "DOCTO_FISCAL"}}},
    {"TAB_FPROCESSO_REF", "PROCESSO_REF", false, {{"FK_FPROCESSO_REF_1", "do", "CONTRIBUINTE"}}},
    {"TAB_EXERCICIO_CONTABIL",
     "EXERCICIO_CONTABIL",
     false,
     {{"FK_EXERCICIO_CONTABIL_1", "do", "CONTRIBUINTE"}}},
    {"TAB_ALQICMS",
     "ALQICMS",
     false,
     {{"FK_ALQICMS_1", "da", "UF de origem", "UF"}, {"FK_ALQICMS_2", "da", "UF de destino", "UF"}}},
    {"TAB_SIMPLES_NACIONAL",
     "SIMPLES_NACIONAL",
     false,
     {{"FK_SIMPLES_NACIONAL_1", "do", "TIPO_ANEXO_SN"}}},
    {"TAB_SIMPLES_NACIONAL_FAIXA",
     "SIMPLES_NACIONAL_FAIXA",
     false,
     {{"FK_SIMPLES_NACIONAL_FAIXA_1", "do", "SIMPLES_NACIONAL"}}},
    {"TAB_OBSERVACAO_FISCAL_REGRA",
     "OBSERVACAO_FISCAL_REGRA",
     false,
     {{"FK_OBSERVACAO_FISCAL_REGRA_1", "da", "OBSERVACAO_FISCAL"}}},
    {"TAB_PARAM_PIS_DEVOLUCAO",
     "PARAM_PIS_DEVOLUCAO",
     false,
     {{"FK_PARAM_PIS_DEVOLUCAO_1", "do", "PARAM_PIS"}}},
    {"TAB_PARAM_PIS_VENDA",
     "PARAM_PIS_VENDA",
     false,
     {{"FK_PARAM_PIS_VENDA_1", "do", "PARAM_PIS"}}},
    {"TAB_PARAM_PIS_SERVICO",
     "PARAM_PIS_SERVICO",
     false,
     {{"FK_PARAM_PIS_SERVICO_1", "do", "PARAM_PIS"}}},
    {"TAB_PARAM_COFINS_DEVOLUCAO",
     "PARAM_COFINS_DEVOLUCAO",
     false,
     {{"FK_PARAM_COFINS_DEVOLUCAO_1", "do", "PARAM_COFINS"}}},
    {"TAB_PARAM_COFINS_VENDA",
     "PARAM_COFINS_VENDA",
     false,
     {{"FK_PARAM_COFINS_VENDA_1", "do", "PARAM_COFINS"}}},
    {"TAB_PARAM_COFINS_SERVICO",
     "PARAM_COFINS_SERVICO",
     false,
     {{"FK_PARAM_COFINS_SERVICO_1", "do", "PARAM_COFINS"}}},
    {"TAB_PARAM_IRPJ_DEVOLUCAO",
     "PARAM_IRPJ_DEVOLUCAO",
     false,
     {{"FK_PARAM_IRPJ_DEVOLUCAO_1", "do", "PARAM_IRPJ"}}},
    {"TAB_PARAM_IRPJ_VENDA",
     "PARAM_IRPJ_VENDA",
     false,
     {{"FK_PARAM_IRPJ_VENDA_1", "do", "PARAM_IRPJ"}}},
    {"TAB_PARAM_IRPJ_SERVICO",
     "PARAM_IRPJ_SERVICO",
     false,
     {{"FK_PARAM_IRPJ_SERVICO_1", "do", "PARAM_IRPJ"}}},
    {"TAB_PARAM_CSLL_DEVOLUCAO",
     "PARAM_CSLL_DEVOLUCAO",
     false,
     {{"FK_PARAM_CSLL_DEVOLUCAO_1", "do", "PARAM_CSLL"}}},
    {"TAB_PARAM_CSLL_VENDA",
     "PARAM_CSLL_VENDA",
     false,
     {{"FK_PARAM_CSLL_VENDA_1", "do", "PARAM_CSLL"}}},
    {"TAB_PARAM_CSLL_SERVICO",
     "PARAM_CSLL_SERVICO",
     false,
     {{"FK_PARAM_CSLL_SERVICO_1", "do", "PARAM_CSLL"}}},
    {"TAB_PARAM_INSS_DEVOLUCAO",
     "PARAM_INSS_DEVOLUCAO",
     false,
     {{"FK_PARAM_INSS_DEVOLUCAO_1", "do", "PARAM_INSS"}}},
    {"TAB_PARAM_INSS_VENDA",
     "PARAM_INSS_VENDA",
     false,
     {{"FK_PARAM_INSS_VENDA_1", "do", "PARAM_INSS"}}},
    {"TAB_PARAM_INSS_SERVICO",
     "PARAM_INSS_SERVICO",
     false,
     {{"FK_PARAM_INSS_SERVICO_1", "do", "PARAM_INSS"}}},
    {"TAB_PESQUISA_CRITERIO",
     "PESQUISA_CRITERIO",
     false,
     {{"FK_PESQUISA_CRITERIO_1", "da", "PESQUISA"}}},
    {"TAB_PESQUISA_ORDEM", "PESQUISA_ORDEM", false, {{"FK_PESQUISA_ORDEM_1", "da", "PESQUISA"}}},
    {"TAB_FAGENDAMENTO_NCM_INV",
     "AGENDAMENTO_NCM_INV",
     false,
     {{"FK_FAGENDAMENTO_NCM_INV_1", "do", "AGENDAMENTO"}}},
    {"TAB_FFASE_PROC", "FASE_PROC", false, {{"FK_FFASE_PROC_1", "do", "AGENDAMENTO"}}},
    {"TAB_CENTRO_CUSTO",
     "CENTRO_CUSTO",
     false,
     {{"FK_CENTRO_CUSTO_1", "do", "EXERCICIO_CONTABIL"}}},
    {"TAB_HISTORICO_CONTABIL",
     "HISTORICO_CONTABIL",
     false,
     {{"FK_HISTORICO_CONTABIL_1", "do", "EXERCICIO_CONTABIL"}}},
    {"TAB_FICMS_APUR", "ICMS_APUR", false, {{"FK_FICMS_APUR_1", "do", "ESTABELECIMENTO"}}},
    {"TAB_FICMS_ST_APUR",
     "ICMS_ST_APUR",
     false,
     {{"FK_FICMS_ST_APUR_1", "do", "ESTABELECIMENTO"}, {"FK_FICMS_ST_APUR_2", "da", "UF"}}},
    {"TAB_FICMS_DIFAL_APUR",
     "ICMS_DIFAL_APUR",
     false,
     {{"FK_FICMS_DIFAL_APUR_1", "do", "ESTABELECIMENTO"}, {"FK_FICMS_DIFAL_APUR_2", "da", "UF"}}},
    {"TAB_FIPI_APUR", "IPI_APUR", false, {{"FK_FIPI_APUR_1", "do", "ESTABELECIMENTO"}}},
    {"TAB_MOV_AJUSTE_ICMS",
     "MOV_AJUSTE_ICMS",
     false,
     {{"FK_MOV_AJUSTE_ICMS_1", "do", "ESTABELECIMENTO"}}},
    {"TAB_AJUSTE_IPI", "AJUSTE_IPI", false, {{"FK_AJUSTE_IPI_1", "do", "CONTRIBUINTE"}}},
    {"TAB_MOV_AJUSTE_IPI",
     "MOV_AJUSTE_IPI",
     false,
     {{"FK_MOV_AJUSTE_IPI_1", "do", "ESTABELECIMENTO"}}},
    {"TAB_COMPLEMENTO_AJUSTE_ICMS",
     "COMPLEMENTO_AJUSTE_ICMS",
     false,
     {{"FK_COMPLEMENTO_AJUSTE_ICMS_1", "do", "AJUSTE", "TAB_MOV_AJUSTE_ICMS"}}},
    {"TAB_FICMS_RECOLHIMENTO",
     "ICMS_RECOLHIMENTO",
     false,
     {{"FK_FICMS_RECOLHIMENTO_1", "do", "ESTABELECIMENTO"},
      {"FK_FICMS_RECOLHIMENTO_2", "da", "OBRIGAÇÃO A RECOLHER", "TAB_FICMS_OBRIG_REC"},
      {"FK_FICMS_RECOLHIMENTO_3", "da", "UF"}}},
    {"TAB_NOTAS_RECOLHIMENTO",
     "NOTAS_RECOLHIMENTO",
     false,
     {{"FK_NOTAS_RECOLHIMENTO_1", "do", "RECOLHIMENTO", "TAB_FICMS_RECOLHIMENTO"}}},
    {"TAB_FCONTRIB_CRED_AJ_APUR",
     "CONTRIB_CRED_AJ_APUR",
     false,
     {{"FK_FCONTRIB_CRED_AJ_APUR_1", "do", "CONTRIBUINTE"}}},
    {"TAB_FCONTRIB_CRED_AJ_APUR_DET",
     "CONTRIB_CRED_AJ_APUR_DET",
     false,
     {{"FK_FCONTRIB_CRED_AJ_APUR_DET_1", "do", "AJUSTE", "TAB_FCONTRIB_CRED_AJ_APUR"}}},
    {"TAB_FCONTRIBUICOES_RECTO",
     "CONTRIBUICOES_RECTO",
     false,
     {{"FK_FCONTRIBUICOES_RECTO_1", "do", "CONTRIBUINTE"}}},
    {"TAB_FCONTRIB_SOCIAL_EXTEMP",
     "CONTRIB_SOCIAL_EXTEMP",
     false,
     {{"FK_FCONTRIB_SOCIAL_EXTEMP_1", "do", "ESTABELECIMENTO"}}},
};

// Builds the sentence for one key already found. The result starts with "Código" in every form, so
// it cannot be empty and cannot be taken by the callers for a key that was not found.
QString Texto(const TTabelaFK& tabela, const TRestricaoFK& r, TTipoTraducao tipo) {
    // The words hold accented letters and are read as UTF-8, unlike the constraint and table
    // names, which are plain ASCII. A new word therefore needs this file to stay saved in UTF-8.
    const QString entidade = QString::fromUtf8(r.Entidade);
    const QString referencia = r.Referencia ? QString::fromUtf8(r.Referencia) : entidade;
    const QString palavra = QString::fromUtf8(tabela.Palavra);
    // Both sentences of this form write "Código do" and the table's name themselves. FK_BEM3 on
    // insertion gives "Código do COD_DEPARTAMENTO Constante na tabela TAB_BEM não foi encontrado
    // na tabela TAB_DEPARTAMENTO."; on deletion the sentence ends after "TAB_BEM".
    if (tabela.FormaBem) {
        if (tipo == trInclusao)
            return QStringLiteral("Código do ") + entidade +
                   QStringLiteral(" Constante na tabela TAB_BEM não foi encontrado na tabela ") +
                   referencia + QLatin1Char('.');
        return QStringLiteral("Código do ") + entidade +
               QStringLiteral(" Constante na tabela TAB_BEM.");
    }
    const QString inicio =
        QStringLiteral("Código ") + QString::fromUtf8(r.Artigo) + QLatin1Char(' ');
    // FK_FGTIN_3 on insertion gives "Código da UNIDADE Constante na tabela GTIN não foi encontrado
    // na tabela de UNIDADE", with no full stop at the end, while the deletion sentence has one.
    if (tipo == trInclusao)
        return inicio + entidade + QStringLiteral(" Constante na tabela ") + palavra +
               QStringLiteral(" não foi encontrado na tabela de ") + referencia;
    // The replacement word is worked out only here, after the insertion text has returned, so it
    // cannot reach that text.
    const QString entidadeExclusao =
        r.EntidadeExclusao ? QString::fromUtf8(r.EntidadeExclusao) : entidade;
    // For a deletion the table named is the one that still points to the row, not the one being
    // deleted from: removing a unit held by FK_FGTIN_3 gives "Código da UNIDADE Constante na
    // tabela GTIN."
    return inicio + entidadeExclusao + QStringLiteral(" Constante na tabela ") + palavra +
           QLatin1Char('.');
}

// Expects the message already in capitals, since the comparison below respects case and the listed
// names are in capitals. The caller converts it once, instead of once for every table searched.
QString ProcurarNaTabela(const TTabelaFK& tabela, const QString& mensagemMaiuscula,
                         TTipoTraducao tipo) {
    for (const TRestricaoFK& r : tabela.Restricoes) {
        // A key with two spellings is split and each is tried on its own, so FK_BEM4 and FK_BEM_4
        // lead to the same text. A name without "|" gives a list of one.
        const QStringList nomes = QString::fromLatin1(r.Nomes).split(QLatin1Char('|'));
        for (const QString& nome : nomes)
            if (mensagemMaiuscula.contains(nome))
                return Texto(tabela, r, tipo);
    }
    // The empty string tells Traduzir that this table has no key in the message, so that it goes
    // on to the next table or keeps the server's text.
    return QString();
}

}  // namespace

// Changes nothing in the object, so the same translator can be asked again, or be given another
// message or table between calls.
QString TTraducaoErroFK::Traduzir() const {
    QString resultado;
    // The capitals serve the search alone: fMsgErroBanco keeps the server's own spelling for the
    // case where it has to be returned.
    const QString mensagem = fMsgErroBanco.toUpper();
    // With a table given, only that table's keys are tried. A message about a key of another
    // table, or a table that is not listed, ends with the server's message and does not fall back
    // to the search of the whole list.
    if (!fNomeTabela.isEmpty()) {
        const QString nome = fNomeTabela.toUpper();
        for (const TTabelaFK& tabela : kTabelas)
            if (QString::fromLatin1(tabela.Nome).split(QLatin1Char('|')).contains(nome)) {
                // The loop stops here whether or not a key was found, so a second entry with the
                // same table name would not be reached.
                resultado = ProcurarNaTabela(tabela, mensagem, fTipoTraducao);
                break;
            }
    } else {
        // On a deletion the key named by the server belongs to the table that references the row,
        // which the caller does not know beforehand, hence the search through the whole list. The
        // first table with a match gives the sentence, so the order of kTabelas decides when a
        // message holds names of several.
        for (const TTabelaFK& tabela : kTabelas) {
            resultado = ProcurarNaTabela(tabela, mensagem, fTipoTraducao);
            if (!resultado.isEmpty())
                break;
        }
    }
    // The fallback keeps errors of other kinds readable: a message without a listed key passes
    // through whole, and an empty message stays empty.
    return resultado.isEmpty() ? fMsgErroBanco : resultado;
}

// Sets up a translator for one message and discards it. The call without arguments at its end
// selects the member function that does the search, not this one again.
QString TTraducaoErroFK::Traduzir(TTipoTraducao Tipo, const QString& MsgErroBanco,
                                  const QString& NomeTabela) {
    TTraducaoErroFK t(Tipo);
    t.SetMsgErroBanco(MsgErroBanco);
    t.SetNomeTabela(NomeTabela);
    return t.Traduzir();
}
