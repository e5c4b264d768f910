// The statements, captions and formats of the other documents.

#include <QHash>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoEx.h"
#include "U_DoctoExItem.h"
#include "U_DoctoExSQL.h"
#include "U_DoctoFiscalSQL.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"

namespace {

// Every header column but the credit type, and the descriptions of kind, emitter and status.
const char* const kColunasDoctoEx =
    "x.cod_fcontribuinte, x.cod_festabelecimento, x.cod_fdocto_ex, x.flg_docto_ex, "
    "x.cod_fparticipante, x.flg_ind_oper, x.flg_emitente, x.cod_fmodelo, x.cod_fsituacao, "
    "x.num_serie, x.num_sub_serie, x.num_docto_ex, x.chv_nfe, x.dta_docto_ex, "
    "x.dta_ent_sai_aquis_serv, x.vlr_docto_ex, x.des_docto_ex, x.vlr_servico, "
    "x.vlr_servico_nt, x.vlr_outras_despesas, x.vlr_base_calc_icms, x.vlr_icms, x.vlr_pis, "
    "x.vlr_cofins, x.vlr_pis_st_ret, x.vlr_cofins_st_ret, x.vlr_iss, x.flg_status_reg, "
    "x.cod_fsistema, x.flg_docto_extemporaneo, x.dta_docto_extemporaneo, x.flg_tp_cte, "
    "x.chv_cte_ref, x.flg_ind_fret, x.cod_fmunicipio_orig, x.cod_fmunicipio_dest, "
    "x.cod_fccontabil, x.vlr_desconto_ex, x.vlr_terceiros_ex, "
    "x.vlr_docto_ext_nt, x.flg_tipo_consumo, x.vlr_base_calc_icms_st, x.vlr_icms_st, "
    "x.flg_tipo_ligacao, x.flg_grupo_tensao, x.flg_tipo_assinante, x.cod_informacao_fiscal, "
    "x.dta_vigencia_if, x.chv_escrita, x.cnpj_licenca, p.nom_participante, m.des_modelo, "
    "s.des_situacao_docto, xs.nom_fsistema, xc.des_tipo_credito, "
    "case x.flg_docto_ex when '0' then 'Outros Documentos (F100)' "
    "when '1' then 'NF Venda Consumidor (C350/C395)' when '2' then 'NF Telecomunicações (D500)' "
    "when '3' then 'NF Energia Elétrica (C500)' when '4' then 'NF Água/Esgoto (C500)' "
    "when '5' then 'NF Gás (C500)' when '6' then 'NF Frete (D100)' "
    "else 'Documento Inválido' end as des_flg_docto_ex, "
    "case x.flg_emitente when '0' then '0. Emissão própria' "
    "when '1' then '1. Emissão de Terceiros' else null end as des_flg_emitente, "
    "case x.flg_status_reg when 0 then '0. Importado' when 1 then '1. Inserido' "
    "when 2 then '2. Editado' when 9 then '9. Inativo' else null end as des_status_reg ";

// Left joins keep a document whose participant, model, status or source system is not registered;
// its description is then null. Participants are matched by taxpayer as well as code. The join of
// the credit type, alias xc, is absent here because the two statements link it to different
// tables, yet kColunasDoctoEx selects xc.des_tipo_credito, so each statement has to add it. The
// leading and trailing spaces keep the neighbouring pieces apart.
const char* const kJuncoesDoctoEx =
    " left join tab_fparticipante p on p.cod_fcontribuinte = x.cod_fcontribuinte "
    "and p.cod_fparticipante = x.cod_fparticipante "
    "left join tab_fmodelo m on m.cod_fmodelo = x.cod_fmodelo "
    "left join tab_fsituacao_docto s on s.cod_fsituacao_docto = x.cod_fsituacao "
    "left join tab_fsistema xs on xs.cod_fsistema = x.cod_fsistema ";

const char* const kColunasItemDoctoEx =
    ", y.cod_fdocto_ex_item, y.cod_ftipo_ativ_item, y.cod_fproduto, y.des_complementar, "
    "y.qtd_item, y.und_item, y.vlr_item, y.vlr_desconto, y.cod_fnat_bc_cred, y.flg_orig_cred, "
    "y.cod_fnatureza_operacao, y.cod_fcfop, y.cod_fcst_icms, "
    "y.vlr_base_calc_icms as vlr_base_calc_icms_item, y.alq_icms, y.vlr_icms as vlr_icms_item, "
    "y.vlr_base_calc_icms_st as vlr_base_calc_icms_st_item, y.alq_icms_st, "
    "y.vlr_icms_st as vlr_icms_st_item, y.cod_fcst_pis, y.vlr_base_calc_pis, y.alq_pis, "
    "y.vlr_pis as vlr_pis_item, y.cod_fcst_cofins, y.vlr_base_calc_cofins, y.alq_cofins, "
    "y.vlr_cofins as vlr_cofins_item, y.cod_fcentro_custo as cod_fcentro_custo_item, "
    "y.cod_fccontabil as cod_fccontabil_item, y.cod_fccontabil_aux, y.cod_fccusto_aux, "
    "y.cod_fncm, y.cod_ftipi, y.cod_fnat_rec_pis, y.flg_nat_frete, y.cod_ftipo_credito, "
    "y.vlr_red_bc_icms, y.vl_bc_icms_uf, y.vl_icms_uf, y.cod_fobs, y.cod_fnat_cont_rec, "
    "t.des_tipo_ativ_item, pr.des_produto, n.des_nat_bc_cred ";

// Links the items by all seven columns of the document key; dropping one, such as chv_escrita,
// could attach items of another period. A document with three items gives three rows, and one
// without items still gives one, its item columns null. Here xc follows the item's credit type, so
// des_tipo_credito describes the item and not the header. The tables after y are matched through
// y's columns, so their descriptions are null when there is no item.
const char* const kJuncoesItemDoctoEx =
    "left join tab_fdocto_ex_item y on y.cod_fcontribuinte = x.cod_fcontribuinte "
    "and y.cod_festabelecimento = x.cod_festabelecimento and y.cod_fsistema = x.cod_fsistema "
    "and y.cod_fparticipante = x.cod_fparticipante and y.flg_docto_ex = x.flg_docto_ex "
    "and y.chv_escrita = x.chv_escrita and y.cod_fdocto_ex = x.cod_fdocto_ex "
    "left join tab_ftipo_ativ_item t on t.cod_ftipo_ativ_item = y.cod_ftipo_ativ_item "
    "left join tab_fproduto pr on pr.cod_fcontribuinte = y.cod_fcontribuinte "
    "and pr.cod_fproduto = y.cod_fproduto and pr.cod_ftipo_ativ_item = y.cod_ftipo_ativ_item "
    "left join tab_fnat_bc_cred n on n.cod_fnat_bc_cred = y.cod_fnat_bc_cred "
    "left join tab_ftipo_credito xc on xc.cod_ftipo_credito = y.cod_ftipo_credito ";

// Puts the newest document date first, then sorts by establishment; within both, the higher
// document number comes first, so 120 precedes 119. The kind only settles what is still equal.
const char* const kOrdemDoctoEx =
    " order by x.dta_docto_ex DESC, x.cod_festabelecimento, x.cod_fdocto_ex desc ,"
    "x.flg_docto_ex";

}  // namespace

// Looks the kind up as an exact string, so "6" gives the freight text while "06", "7" and an empty
// string give the fallback. The same texts stand in the case expression of kColunasDoctoEx; a
// changed or added kind has to be entered in both, or this method and the query results would
// disagree.
QString TDoctoEx::DescricaoTipo(const QString& Tipo) {
    // Built once, on the first call, and shared by later calls.
    static const QHash<QString, QString> tipos = {
        {QStringLiteral("0"), QStringLiteral("Outros Documentos (F100)")},
        {QStringLiteral("1"), QStringLiteral("NF Venda Consumidor (C350/C395)")},
        {QStringLiteral("2"), QStringLiteral("NF Telecomunicações (D500)")},
        {QStringLiteral("3"), QStringLiteral("NF Energia Elétrica (C500)")},
        {QStringLiteral("4"), QStringLiteral("NF Água/Esgoto (C500)")},
        {QStringLiteral("5"), QStringLiteral("NF Gás (C500)")},
        {QStringLiteral("6"), QStringLiteral("NF Frete (D100)")}};
    return tipos.value(Tipo, QStringLiteral("Documento Inválido"));
}

// No item table is joined, so a document is not repeated for its items. The statement adds the
// header's own cod_ftipo_credito, left out of the shared columns, and joins xc on it. The filter
// covers taxpayer and tenant only, so documents of all the taxpayer's establishments are returned;
// cod_fcontribuinte has to be set beforehand.
QString TDoctoEx::SQLListaCadastro() {
    // The column text holds accented letters, as in 'NF Energia Elétrica (C500)', hence fromUtf8;
    // read as Latin-1, each of those letters would become two characters.
    return QStringLiteral("select ") + QString::fromUtf8(kColunasDoctoEx) +
           QStringLiteral(", x.cod_ftipo_credito from tab_fdocto_ex x") +
           QString::fromUtf8(kJuncoesDoctoEx) +
           QStringLiteral(
               "left join tab_ftipo_credito xc on xc.cod_ftipo_credito = x.cod_ftipo_credito "
               "where x.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("x")) + QString::fromUtf8(kOrdemDoctoEx);
}

// Places the item columns after the header columns and the item joins after the header joins,
// since they refer to x. The credit type shown is the item's, under the same column name
// des_tipo_credito that SQLListaCadastro uses for the header's. Header amounts repeat on each item
// row: a document of 100.00 with two items shows vlr_docto_ex 100.00 twice, so adding up that
// column over the rows would give 200.00.
QString TDoctoEx::SQLPesquisaPadrao() {
    return QStringLiteral("select ") + QString::fromUtf8(kColunasDoctoEx) +
           QString::fromUtf8(kColunasItemDoctoEx) + QStringLiteral("from tab_fdocto_ex x") +
           QString::fromUtf8(kJuncoesDoctoEx) + QString::fromUtf8(kJuncoesItemDoctoEx) +
           QStringLiteral("where x.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("x")) + QString::fromUtf8(kOrdemDoctoEx);
}

// Composes the insert for one row of the import dataset. The values are turned into SQL literals
// first, each by a helper chosen for its column, and then joined in column order. Apart from the
// tenant, which comes from this object, and one fixed null, the values are drawn from the dataset
// and not from the object's attributes, so the object need not be loaded with the row.
QString TDoctoEx::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    using namespace DoctoExSQL;
    const auto t = [DataSet](const char* c) { return Texto(DataSet, QLatin1String(c)); };
    // The vlr_ columns all go through this helper, so the amounts of a row are written alike.
    const auto n = [DataSet](const char* c) { return Numero(DataSet, QLatin1String(c), 2); };
    // Captures the object as well as the dataset, because the connection takes part in writing a
    // date literal.
    const auto d = [this, DataSet](const char* c) {
        return Data(FConexaoServidor, DataSet, QLatin1String(c));
    };
    // Serves the two numeric parts of the document key, cod_fdocto_ex and chv_escrita, which
    // identify the row and so cannot be left out, unlike the columns that go through nulo and
    // opcional.
    const auto inteiro = [DataSet](const char* c) {
        return Inteiro(DataSet, QLatin1String(c), false);
    };
    const auto nulo = [DataSet](const char* c) { return Inteiro(DataSet, QLatin1String(c), true); };
    // Used for the fiscal information, the two municipalities and the credit type. These are the
    // same four columns the constructor lists in FCamposSetNULL, where a missing code is stored as
    // null; a column added to one place belongs in the other too.
    const auto opcional = [DataSet](const char* c) {
        return Inteiro(DataSet, QLatin1String(c), true, true);
    };
    // A source that says nothing of the period stores a document of its own period.
    const QString extemporaneo = TConexaoServidor::Texto(
        DoctoFiscalSQL::IndicadorExtemporaneo(DataSet, QStringLiteral("flg_docto_extemporaneo")));
    // Every number is checked before the statement is composed.
    const QStringList valores = {t("cod_fcontribuinte"),
                                 t("cod_festabelecimento"),
                                 inteiro("cod_fdocto_ex"),
                                 t("flg_docto_ex"),
                                 t("cod_fparticipante"),
                                 t("flg_ind_oper"),
                                 t("flg_emitente"),
                                 t("cod_fmodelo"),
                                 t("cod_fsituacao"),
                                 t("num_serie"),
                                 t("num_sub_serie"),
                                 nulo("num_docto_ex"),
                                 t("chv_nfe"),
                                 d("dta_docto_ex"),
                                 d("dta_ent_sai_aquis_serv"),
                                 n("vlr_docto_ex"),
                                 t("des_docto_ex"),
                                 n("vlr_servico"),
                                 n("vlr_servico_nt"),
                                 n("vlr_outras_despesas"),
                                 n("vlr_base_calc_icms"),
                                 n("vlr_icms"),
                                 n("vlr_pis"),
                                 n("vlr_cofins"),
                                 n("vlr_pis_st_ret"),
                                 n("vlr_cofins_st_ret"),
                                 n("vlr_iss"),
                                 opcional("cod_informacao_fiscal"),
                                 QStringLiteral("NULL"),
                                 nulo("flg_status_reg"),
                                 t("cod_fsistema"),
                                 t("flg_tp_cte"),
                                 t("chv_cte_ref"),
                                 extemporaneo,
                                 d("dta_docto_extemporaneo"),
                                 t("flg_ind_fret"),
                                 opcional("cod_fmunicipio_orig"),
                                 opcional("cod_fmunicipio_dest"),
                                 t("cod_fccontabil"),
                                 n("vlr_desconto_ex"),
                                 n("vlr_terceiros_ex"),
                                 opcional("cod_ftipo_credito"),
                                 n("vlr_docto_ext_nt"),
                                 t("flg_tipo_consumo"),
                                 n("vlr_base_calc_icms_st"),
                                 n("vlr_icms_st"),
                                 t("flg_tipo_ligacao"),
                                 t("flg_grupo_tensao"),
                                 t("flg_tipo_assinante"),
                                 inteiro("chv_escrita"),
                                 TConexaoServidor::Texto(cnpj_licenca())};
    // Values and columns are matched by position alone: the third value, from cod_fdocto_ex,
    // belongs to the third name. A new column must therefore be added at the same place in both
    // lists. The literal NULL is the 29th value and fills dta_vigencia_if, and the last value is
    // the tenant for cnpj_licenca. Swapping two text columns in one list only could go unnoticed
    // and store the data under the wrong names.
    return QStringLiteral(
               "INSERT INTO TAB_FDOCTO_EX ( cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, flg_ind_oper, flg_emitente, "
               "cod_fmodelo, cod_fsituacao, num_serie, num_sub_serie, num_docto_ex, chv_nfe, "
               "dta_docto_ex, dta_ent_sai_aquis_serv, vlr_docto_ex, des_docto_ex, vlr_servico, "
               "vlr_servico_nt, vlr_outras_despesas, vlr_base_calc_icms, vlr_icms, vlr_pis, "
               "vlr_cofins, vlr_pis_st_ret, vlr_cofins_st_ret, vlr_iss, cod_informacao_fiscal, "
               "dta_vigencia_if, flg_status_reg, cod_fsistema, flg_tp_cte, chv_cte_ref, "
               "flg_docto_extemporaneo, dta_docto_extemporaneo, flg_ind_fret, cod_fmunicipio_orig, "
               "cod_fmunicipio_dest, cod_fccontabil, "
               "vlr_desconto_ex, vlr_terceiros_ex, cod_ftipo_credito, vlr_docto_ext_nt, "
               "flg_tipo_consumo, vlr_base_calc_icms_st, vlr_icms_st, flg_tipo_ligacao, "
               "flg_grupo_tensao, flg_tipo_assinante, chv_escrita, cnpj_licenca ) VALUES  (") +
           valores.join(QStringLiteral(", ")) + QStringLiteral(" )");
}

// Resolves a column name to its caption in two steps: the document's own table first, then
// TDoctoExItem. The order decides names that both may have, so vlr_icms is the document's "Valor
// ICMS" here, while vlr_icms_item is not in this table and goes on to the item class. What an
// unknown name yields is therefore decided there.
QString TDoctoEx::DescricaoCampo(const QString& NomeCampo) {
    // Keys have to be upper case, because the name is upper-cased before the search; an entry
    // written "Vlr_Iss" would never be found.
    static const QHash<QString, QString> legendas = {
        {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("Contribuinte")},
        {QStringLiteral("COD_FESTABELECIMENTO"), QStringLiteral("Estabelecimento")},
        {QStringLiteral("COD_FDOCTO_EX"), QStringLiteral("Documento")},
        {QStringLiteral("FLG_DOCTO_EX"), QStringLiteral("Ind. Docto")},
        {QStringLiteral("COD_FPARTICIPANTE"), QStringLiteral("Participante")},
        {QStringLiteral("FLG_IND_OPER"), QStringLiteral("Ind. Oper")},
        {QStringLiteral("FLG_EMITENTE"), QStringLiteral("Ind. Emit.")},
        {QStringLiteral("COD_FMODELO"), QStringLiteral("Modelo")},
        {QStringLiteral("COD_FSITUACAO"), QStringLiteral("Situação")},
        {QStringLiteral("NUM_SERIE"), QStringLiteral("Série")},
        {QStringLiteral("NUM_SUB_SERIE"), QStringLiteral("Sub Série")},
        {QStringLiteral("NUM_DOCTO_EX"), QStringLiteral("Nº Docto")},
        {QStringLiteral("CHV_NFE"), QStringLiteral("Chave NFe/CTe")},
        {QStringLiteral("DTA_DOCTO_EX"), QStringLiteral("Data Docto")},
        {QStringLiteral("DTA_ENT_SAI_AQUIS_SERV"), QStringLiteral("Data Exec. Serv")},
        {QStringLiteral("VLR_DOCTO_EX"), QStringLiteral("Valor Docto")},
        {QStringLiteral("DES_DOCTO_EX"), QStringLiteral("Desc. Docto")},
        {QStringLiteral("VLR_SERVICO"), QStringLiteral("Valor Serv.")},
        {QStringLiteral("VLR_SERVICO_NT"), QStringLiteral("Valor Serv. NT")},
        {QStringLiteral("VLR_OUTRAS_DESPESAS"), QStringLiteral("Valor Outras Desp.")},
        {QStringLiteral("VLR_BASE_CALC_ICMS"), QStringLiteral("Valor Base Calc.")},
        {QStringLiteral("VLR_ICMS"), QStringLiteral("Valor ICMS")},
        {QStringLiteral("VLR_PIS"), QStringLiteral("Valor PIS")},
        {QStringLiteral("VLR_COFINS"), QStringLiteral("Valor COFINS")},
        {QStringLiteral("VLR_PIS_ST_RET"), QStringLiteral("Valor PIS ST")},
        {QStringLiteral("VLR_COFINS_ST_RET"), QStringLiteral("Valor COFINS ST")},
        {QStringLiteral("VLR_ISS"), QStringLiteral("Valor ISS")},
        {QStringLiteral("FLG_STATUS_REG"), QStringLiteral("Situação")},
        {QStringLiteral("COD_FSISTEMA"), QStringLiteral("Cod. Sist. Origem")},
        {QStringLiteral("FLG_DOCTO_EXTEMPORANEO"), QStringLiteral("Extemporânio")},
        {QStringLiteral("DTA_DOCTO_EXTEMPORANEO"), QStringLiteral("Data Original")},
        {QStringLiteral("FLG_TP_CTE"), QStringLiteral("Tipo Conhecimento")},
        {QStringLiteral("CHV_CTE_REF"), QStringLiteral("Chave CT-e Referência")},
        {QStringLiteral("FLG_IND_FRET"), QStringLiteral("Tipo Frete")},
        {QStringLiteral("COD_FMUNICIPIO_ORIG"), QStringLiteral("Município Origem")},
        {QStringLiteral("COD_FMUNICIPIO_DEST"), QStringLiteral("Município Destino")},
        {QStringLiteral("COD_FCCONTABIL"), QStringLiteral("Conta Contábil")},
        {QStringLiteral("VLR_DESCONTO_EX"), QStringLiteral("Valor Desconto")},
        {QStringLiteral("VLR_TERCEIROS_EX"), QStringLiteral("Valor Terceiros")},
        {QStringLiteral("COD_FTIPO_CREDITO"), QStringLiteral("Cod. Tipo Créd.")},
        {QStringLiteral("VLR_DOCTO_EXT_NT"), QStringLiteral("Valor Não Trib.")},
        {QStringLiteral("FLG_TIPO_CONSUMO"), QStringLiteral("Ind. Tipo Consumo")},
        {QStringLiteral("VLR_BASE_CALC_ICMS_ST"), QStringLiteral("Valor BC ICMS ST")},
        {QStringLiteral("VLR_ICMS_ST"), QStringLiteral("Valor ICMS ST")},
        {QStringLiteral("FLG_TIPO_LIGACAO"), QStringLiteral("Ind. Tipo Ligação")},
        {QStringLiteral("FLG_GRUPO_TENSAO"), QStringLiteral("Ind. Grupo Tensão")},
        {QStringLiteral("FLG_TIPO_ASSINANTE"), QStringLiteral("Ind. Tipo Assinante")},
        {QStringLiteral("COD_INFORMACAO_FISCAL"), QStringLiteral("Cód. Inf. Fiscal")},
        {QStringLiteral("DTA_VIGENCIA_IF"), QStringLiteral("Dt Vig. Inf. Fiscal")},
        {QStringLiteral("CHV_ESCRITA"), QStringLiteral("Mês Escrita")},
        {QStringLiteral("DES_FLG_DOCTO_EX"), QStringLiteral("Tipo Demais Docto")},
        {QStringLiteral("NOM_PARTICIPANTE"), QStringLiteral("Nome Participante")},
        {QStringLiteral("DES_FLG_EMITENTE"), QStringLiteral("Desc. Emitente")},
        {QStringLiteral("DES_MODELO"), QStringLiteral("Descrição Modelo ")},
        {QStringLiteral("DES_SITUACAO_DOCTO"), QStringLiteral("Situação Docto")},
        {QStringLiteral("DES_STATUS_REG"), QStringLiteral("Status Integração")},
        {QStringLiteral("NOM_FSISTEMA"), QStringLiteral("Sistema Origem")},
        {QStringLiteral("DES_TIPO_CREDITO"), QStringLiteral("Tipo de Crédito")},
        {QStringLiteral("COD_FINF"), QStringLiteral("Cod. Inf.")}};
    const auto it = legendas.constFind(NomeCampo.toUpper());
    if (it != legendas.constEnd())
        return it.value();
    return TDoctoExItem::DescricaoCampo(NomeCampo);
}

// Hands the virtual call on to the static method, which can also be used without a document
// object.
QString TDoctoEx::RetornarDescCampo(const QString& NomeCampo) {
    return DescricaoCampo(NomeCampo);
}

// Sets money formats on a field when its whole name is in the list, whatever its case. The item
// aliases do not match: vlr_pis gets the formats, while vlr_pis_item is left untouched, as are
// dates, codes and a null field.
void TDoctoEx::FormatarCampo(TField* Campo) {
    if (Campo == nullptr)
        return;
    static const QStringList kMoeda = {QStringLiteral("VLR_DOCTO_EX"),
                                       QStringLiteral("VLR_SERVICO"),
                                       QStringLiteral("VLR_SERVICO_NT"),
                                       QStringLiteral("VLR_OUTRAS_DESPESAS"),
                                       QStringLiteral("VLR_BASE_CALC_ICMS"),
                                       QStringLiteral("VLR_ICMS"),
                                       QStringLiteral("VLR_ISS"),
                                       QStringLiteral("VLR_PIS"),
                                       QStringLiteral("VLR_COFINS"),
                                       QStringLiteral("VLR_PIS_ST_RET"),
                                       QStringLiteral("VLR_COFINS_ST_RET"),
                                       QStringLiteral("VLR_DESCONTO_EX"),
                                       QStringLiteral("VLR_TERCEIROS_EX"),
                                       QStringLiteral("VLR_DOCTO_EXT_NT"),
                                       QStringLiteral("VLR_BASE_CALC_ICMS_ST"),
                                       QStringLiteral("VLR_ICMS_ST")};
    if (kMoeda.contains(Campo->FieldName().toUpper())) {
        // With these two formats 1234.5 is shown with a thousands separator and two decimals, and
        // is edited with two decimals but no thousands separator.
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
        Campo->SetEditFormat(QStringLiteral("0.00"));
    }
}

void TDoctoEx::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    // Comes after the base class so that the money formats are the ones that remain.
    FormatarCampo(Campo);
}
