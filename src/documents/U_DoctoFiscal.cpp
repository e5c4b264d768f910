/*
 * Keeps a tax document: its header, the lists of rows under it, and the SQL that lists, searches
 * and bulk-loads it. The kind in Fflg_docto_fiscal decides which lists ProcessarFilhos saves or
 * deletes; for goods it then runs a statement in the database over the stored items. For
 * integration loads one routine builds the header's values both as SQL literals and for copying.
 * The next sequence number can be fetched ahead, and the same query tells whether the document's
 * chv_nfe is already stored, an answer that NFeIDExiste uses once.
 */
#include "U_DoctoFiscal.h"

#include <utility>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscalAjIcms.h"
#include "U_DoctoFiscalFilhoChave.h"
#include "U_DoctoFiscalImp.h"
#include "U_DoctoFiscalInfCompl.h"
#include "U_DoctoFiscalItem.h"
#include "U_DoctoFiscalItemServico.h"
#include "U_DoctoFiscalProcRef.h"
#include "U_DoctoFiscalSQL.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_FuncoesBasicas.h"
#include "U_MotivoEscritaFechada.h"
#include "U_OutrasIcmsItem.h"

namespace {

// The header columns the register list and the standard search share, with the descriptions
// of kind, issuer and status.
const char* const kColunasCabecalho =
    "dfc.cod_fcontribuinte, dfc.num_docto_fiscal, dfc.cod_fdocto_fiscal, dfc.cod_fmodelo, "
    "dfc.num_serie, dfc.dta_docto_fiscal, dfc.dta_ent_sai_exec_serv, dfc.vlr_docto_fiscal, "
    "dfc.vlr_merc_serv, dfc.cod_fparticipante, par.nom_participante, dfc.chv_nfe, "
    "dfc.cod_festabelecimento, dfc.flg_docto_fiscal, "
    "case dfc.flg_docto_fiscal when '0' then '0. NF de Serviços Tomados' "
    "when '1' then '1. NF de Serviços Prestados' when '2' then '2. NF de Entrada de Mercadorias' "
    "when '3' then '3. NF de Saída de Mercadorias' else null end as des_docto_fiscal, "
    "dfc.flg_emitente, case dfc.flg_emitente when '0' then '0. Emissão própria' "
    "when '1' then '1. Emissão de Terceiros' else null end as des_flg_emitente, "
    "mdl.des_modelo, dfc.cod_fsituacao, sit.des_situacao_docto, dfc.num_sub_serie, "
    "dfc.flg_pagto, dfc.vlr_desconto, dfc.vlr_abatimento, dfc.flg_frete, dfc.vlr_frete, "
    "dfc.vlr_seguro, dfc.vlr_outras_despesas, dfc.vlr_base_calc_icms, dfc.vlr_icms, "
    "dfc.vlr_base_calc_icms_st, dfc.vlr_icms_st, dfc.vlr_ipi, dfc.vlr_base_calc_pis, "
    "dfc.vlr_pis, dfc.vlr_base_calc_cofins, dfc.vlr_cofins, dfc.vlr_pis_st_ret, "
    "dfc.vlr_cofins_st_ret, dfc.vlr_iss, dfc.flg_status_reg, "
    "case dfc.flg_status_reg when 0 then '0. Importado' when 1 then '1. Inserido' "
    "when 2 then '2. Editado' when 9 then '9. Inativo' else null end as des_status_reg, "
    "dfc.cod_fsistema, sis.nom_fsistema, dfc.flg_docto_extemporaneo, "
    "dfc.dta_docto_extemporaneo, dfc.cod_fatura_nf, dfc.chv_escrita, dfc.cod_sistema_fatura, "
    "dfc.chv_escrita_fatura, dfc.reg_exportacao, dfc.flg_consumidor_final, "
    "dfc.cod_fmunicipio_est, dfc.cod_fmunicipio_part, dfc.vlr_fcp, dfc.vlr_fcpst, "
    "dfc.vlr_fcpstret, dfc.vlr_icmsdeson ";

// Left joins, so a document whose participant, model, situation or system has no row still
// appears, with null descriptions. The participant is matched by taxpayer as well as by code. The
// text begins and ends with a space because other pieces are put directly against it.
const char* const kJuncoesCabecalho =
    " left join tab_fparticipante par on par.cod_fcontribuinte = dfc.cod_fcontribuinte "
    "and par.cod_fparticipante = dfc.cod_fparticipante "
    "left join tab_fmodelo mdl on mdl.cod_fmodelo = dfc.cod_fmodelo "
    "left join tab_fsituacao_docto sit on sit.cod_fsituacao_docto = dfc.cod_fsituacao "
    "left join tab_fsistema sis on sis.cod_fsistema = dfc.cod_fsistema ";

// Every item column; those named like a header column carry "_item".
const char* const kColunasItem =
    "dfi.cod_fdocto_fiscal_item, dfi.num_item_original, dfi.cod_fproduto, "
    "dfi.cod_ftipo_ativ_item, dfi.des_complementar, dfi.qtd_item, dfi.und_item, "
    "dfi.vlr_item, dfi.vlr_desconto as vlr_desconto_item, "
    "dfi.vlr_frete as vlr_frete_item, "
    "dfi.vlr_outras_despesas as vlr_outras_despesas_item, dfi.cod_fnat_bc_cred, "
    "dfi.flg_orig_cred, dfi.flg_movto, dfi.cod_fcst_icms, dfi.cod_fcfop, "
    "dfi.cod_fnatureza_operacao, dfi.vlr_base_calc_icms as vlr_base_calc_icms_item, "
    "dfi.alq_icms, dfi.vlr_icms as vlr_icms_item, "
    "dfi.vlr_base_calc_icms_st as vlr_base_calc_icms_st_item, dfi.alq_icms_st, "
    "dfi.vlr_icms_st as vlr_icms_st_item, dfi.vlr_icms_outros, dfi.vlr_icms_isentos, "
    "dfi.flg_apur_ipi, dfi.cod_fcst_ipi, dfi.cod_fenquadramento, "
    "dfi.vlr_base_calc_ipi, dfi.alq_ipi, dfi.vlr_ipi as vlr_ipi_item, "
    "dfi.cod_fcst_pis, dfi.vlr_base_calc_pis as vlr_base_calc_pis_item, dfi.alq_pis, "
    "dfi.qtd_base_calc_pis, dfi.alq_pis_qtd, dfi.vlr_pis as vlr_pis_item, "
    "dfi.cod_fcst_cofins, dfi.vlr_base_calc_cofins as vlr_base_calc_cofins_item, "
    "dfi.alq_cofins, dfi.qtd_base_calc_cofins, dfi.alq_cofins_qtd, "
    "dfi.vlr_cofins as vlr_cofins_item, dfi.cod_fnat_rec_pis, "
    "dfi.cod_fnat_rec_cofins, dfi.cod_ftipo_credito, dfi.cod_fplano_contas, "
    "dfi.cod_fcentro_custo, dfi.cod_fncm, dfi.cod_ftipi, dfi.cod_cest, "
    "dfi.flg_status_reg as flg_status_reg_item, dfi.cod_fcst_icms_dif, "
    "dfi.cod_fcfop_dif, dfi.cod_fnatureza_operacao_dif, dfi.vlr_base_calc_icms_dif, "
    "dfi.alq_icms_dif, dfi.vlr_icms_dif, dfi.vlr_base_calc_icms_st_dif, "
    "dfi.alq_icms_st_dif, dfi.vlr_icms_st_dif, dfi.flg_apur_ipi_dif, "
    "dfi.cod_fcst_ipi_dif, dfi.cod_fenquadramento_dif, dfi.vlr_base_calc_ipi_dif, "
    "dfi.alq_ipi_dif, dfi.vlr_ipi_dif, dfi.cod_fcst_pis_dif, "
    "dfi.vlr_base_calc_pis_dif, dfi.alq_pis_dif, dfi.qtd_base_calc_pis_dif, "
    "dfi.alq_pis_qtd_dif, dfi.vlr_pis_dif, dfi.cod_fcst_cofins_dif, "
    "dfi.vlr_base_calc_cofins_dif, dfi.alq_cofins_dif, dfi.qtd_base_calc_cofins_dif, "
    "dfi.alq_cofins_qtd_dif, dfi.vlr_cofins_dif, dfi.vlr_icms_outros_dif, "
    "dfi.vlr_icms_isentos_dif, dfi.alq_recolhimento_difal, dfi.vlr_difal, "
    "dfi.alq_recolhimento_difal_dest, dfi.vlr_difal_dest, dfi.alq_fundo_pobreza, "
    "dfi.vlr_fundo_pobreza, dfi.vlr_bcfcp, dfi.alq_fcp, dfi.vlr_fcp as vlr_fcp_item, "
    "dfi.vlr_bcfcpst, dfi.alq_fcpst, dfi.vlr_fcpst as vlr_fcpst_item, "
    "dfi.vlr_bcfcpstret, dfi.alq_fcpstret, dfi.vlr_fcpstret as vlr_fcpstret_item, "
    "dfi.alq_max_cons, dfi.vlr_icmsdeson as vlr_icmsdeson_item, dfi.flg_motdesicms, "
    "dfi.cod_fservico, dfi.alq_iss, dfi.vlr_base_calc_iss, "
    "dfi.vlr_iss as vlr_iss_item, dfi.cod_fnat_cont_rec, dfi.vlr_acrescimo, "
    "prd.des_produto, prd.cod_barras, nbc.des_nat_bc_cred, pis.des_cst_pis, ipi.des_cst_ipi, "
    "tai.des_tipo_ativ_item, tcr.des_tipo_credito, "
    "(select min(ncr.des_nat_cont_rec) from tab_fnat_cont_rec ncr "
    "where ncr.cod_fnat_cont_rec = dfi.cod_fnat_cont_rec) as des_nat_cont_rec, ncm.des_ncm, "
    "uf.cod_fuf as uf_participante, mun.des_municipio as mun_participante ";

// Must follow kJuncoesCabecalho, whose alias par the last two joins use. A document with three
// items gives three rows, one without items a single row with null item columns. The credit nature
// code is cast to a number only inside the case that has checked it for digits: 'A1' becomes null
// and finds nothing, where a bare cast would fail the whole query. The state is found by the first
// two digits of the participant's municipality code, so 3550308 looks for 35.
const char* const kJuncoesItem =
    "left join tab_fdocto_fiscal_item dfi on dfi.cod_fcontribuinte = dfc.cod_fcontribuinte "
    "and dfi.cod_festabelecimento = dfc.cod_festabelecimento "
    "and dfi.flg_docto_fiscal = dfc.flg_docto_fiscal "
    "and dfi.cod_fparticipante = dfc.cod_fparticipante "
    "and dfi.cod_fsistema = dfc.cod_fsistema and dfi.chv_escrita = dfc.chv_escrita "
    "and dfi.cod_fdocto_fiscal = dfc.cod_fdocto_fiscal "
    "left join tab_fproduto prd on prd.cod_fcontribuinte = dfi.cod_fcontribuinte "
    "and prd.cod_ftipo_ativ_item = dfi.cod_ftipo_ativ_item "
    "and prd.cod_fproduto = dfi.cod_fproduto "
    "left join tab_fnat_bc_cred nbc on nbc.cod_fnat_bc_cred = case when dfi.cod_fnat_bc_cred "
    "~ '^[0-9]+$' then dfi.cod_fnat_bc_cred::numeric end "
    "left join tab_fcst_pis pis on pis.cod_fcst_pis = dfi.cod_fcst_pis "
    "left join tab_fcst_ipi ipi on ipi.cod_fcst_ipi = dfi.cod_fcst_ipi "
    "left join tab_ftipo_ativ_item tai on tai.cod_ftipo_ativ_item = prd.cod_ftipo_ativ_item "
    "left join tab_ftipo_credito tcr on tcr.cod_ftipo_credito = dfi.cod_ftipo_credito "
    "left join tab_ftipi ncm on ncm.cod_fncm = dfi.cod_fncm and ncm.cod_ftipi = dfi.cod_ftipi "
    "left join tab_fuf uf on uf.cod_uf_ibge::text = substr(par.cod_fmunicipio::text, 1, 2) "
    "left join tab_fmunicipio mun on mun.cod_fmunicipio = par.cod_fmunicipio ";

const char* const kOrdem =
    " ORDER BY dfc.dta_docto_fiscal DESC, dfc.cod_festabelecimento, dfc.cod_fdocto_fiscal desc, "
    "dfc.flg_docto_fiscal ";

}  // namespace

// The list pointers are filled by CriarObjetosFilhos, not here. Setflg_docto_fiscal tests them for
// null and may be called earlier; ProcessarFilhos uses them directly and may not.
TDoctoFiscal::TDoctoFiscal(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {
    // A service document has no municipalities: 0 would break their keys.
    FCamposSetNULL = QStringLiteral("COD_FMUNICIPIO_EST;COD_FMUNICIPIO_PART;");
    // Header and lists are stored together or not at all.
    FFlgControlaTransacao = true;
}

TDoctoFiscal::~TDoctoFiscal() {
    DestruirObjetosFilhos();
}

void TDoctoFiscal::CriarObjetosFilhos() {
    const auto lista = [this](const QMetaObject* classe) {
        return new TListaFilhos(FConexaoServidor, nullptr, classe, this, this);
    };
    // The pointers are overwritten without a look at their old values, so lists from an earlier
    // call have to be removed with DestruirObjetosFilhos first. Each list holds a pointer to this
    // document and must not outlive it.
    FListaDoctoFiscalItem = lista(&TDoctoFiscalItem::staticMetaObject);
    FListaDoctoFiscalItemServico = lista(&TDoctoFiscalItemServico::staticMetaObject);
    FListaDoctoImportacao = lista(&TDoctoFiscalImp::staticMetaObject);
    FListaProcessoReferenciado = lista(&Tdoctofiscalprocref::staticMetaObject);
    FListaInformacaoComplementar = lista(&TDoctoFiscalInfCompl::staticMetaObject);
    FListaAjustesICMS = lista(&TDoctoFiscalAjICMS::staticMetaObject);
}

void TDoctoFiscal::DestruirObjetosFilhos() {
    // Walks the addresses of the members so that each can be set to null after its delete. A
    // second call, such as the destructor's after an explicit one, then deletes null pointers,
    // which does nothing. A list added to CriarObjetosFilhos has to be added here too.
    for (TListaFilhos** l :
         {&FListaDoctoFiscalItem, &FListaDoctoFiscalItemServico, &FListaDoctoImportacao,
          &FListaProcessoReferenciado, &FListaInformacaoComplementar, &FListaAjustesICMS}) {
        delete *l;
        *l = nullptr;
    }
}

// Besides storing the kind it sets the row limits of the lists; writing the field directly would
// leave them as they were. During integration or log reprocessing only the kind is stored. Both
// item lists get a minimum of 1 whatever the kind, though ProcessarFilhos saves just the one that
// fits it.
void TDoctoFiscal::Setflg_docto_fiscal(const QString& Value) {
    Fflg_docto_fiscal = Value;
    if (FFlgIntegracao || FflgReprocessamentoLog)
        return;
    if (FListaDoctoFiscalItem) {
        FListaDoctoFiscalItem->SetNumMinItens(1);
        FListaDoctoFiscalItem->SetNumMaxItens(0);
    }
    if (FListaDoctoFiscalItemServico) {
        FListaDoctoFiscalItemServico->SetNumMinItens(1);
        FListaDoctoFiscalItemServico->SetNumMaxItens(0);
    }
    if (FListaDoctoImportacao) {
        FListaDoctoImportacao->SetNumMinItens(0);
        FListaDoctoImportacao->SetNumMaxItens(0);
    }
}

void TDoctoFiscal::ProcessarFilhos() {
    TClasseNegocioEscrita::ProcessarFilhos();
    // A blank or non-numeric kind turns into 0 here and is handled like kind 0.
    const int tipo = Fflg_docto_fiscal.trimmed().toInt();
    const bool servico = tipo == 0 || tipo == 1;
    const bool mercadoria = tipo == 2 || tipo == 3;
    const bool entrada = tipo == 0 || tipo == 2;
    // Kind 0 takes the service items and the import rows, 1 the service items, 2 the goods items
    // and the import rows, 3 the goods items. For another number, such as 5, itens is null and no
    // item list is touched, while the referenced processes, complementary information and ICMS
    // adjustments are still handled.
    TListaFilhos* itens =
        servico ? FListaDoctoFiscalItemServico : (mercadoria ? FListaDoctoFiscalItem : nullptr);
    // A deletion removes the rows under the header and returns, so the split further down does not
    // run for a document that is going away.
    if (FTipoOperacao == toExclusao) {
        if (itens)
            itens->ExcluirFilhos();
        if (entrada)
            FListaDoctoImportacao->ExcluirFilhos();
        FListaProcessoReferenciado->ExcluirFilhos();
        FListaInformacaoComplementar->ExcluirFilhos();
        FListaAjustesICMS->ExcluirFilhos();
        return;
    }
    if (itens)
        itens->GravarFilhos();
    FListaProcessoReferenciado->GravarFilhos();
    FListaInformacaoComplementar->GravarFilhos();
    if (entrada)
        FListaDoctoImportacao->GravarFilhos();
    FListaAjustesICMS->GravarFilhos();
    // A header stored without its goods items (the bulk imports, which split their documents'
    // items together afterwards) has nothing under it to split yet.
    const bool semItens =
        FTipoOperacao == toInclusao && (!itens || itens->DataSetControle()->RecordCount() == 0);
    // Items inserted already split (SetItensJaRepartidos) would be updated by nothing.
    const bool repartidos = std::exchange(FItensJaRepartidos, false) && FTipoOperacao == toInclusao;
    // Alterations of goods documents run the split in any case, since both exceptions hold for
    // insertions only. A new kind 2 document with three items runs it too, unless its items were
    // marked as already split. Reading that mark also resets it, so it does not carry over to the
    // next document saved. The items must be stored by now, because the statement works on rows in
    // the database.
    if (mercadoria && !semItens && !repartidos)
        AcertarOutrasDosItens();
}

void TDoctoFiscal::AcertarOutrasDosItens() {
    FConexaoServidor->ExecutarInstrucao(SQLAcertarOutrasDosItens());
}

TInstrucaoParametrizada TDoctoFiscal::SQLAcertarOutrasDosItens() const {
    // One text for every document, its key apart: the split's statement is planned once per
    // session rather than once per document stored, which cost more than the update itself.
    // The participant and the source system select the items, not the header: with them on
    // the header, a server whose statistics do not hold the participant's latest documents
    // may find the header through the participant's index (as cheap by its estimate) and walk
    // all of that participant's documents once per item. Without them the header is found by
    // its number in one descent, whatever the statistics.
    const QStringList noItem = {QStringLiteral("cod_fparticipante"),
                                QStringLiteral("cod_fsistema")};
    // Acertar receives a function that writes the selection of the document, the header's alias
    // and the key columns left to the items. noItem and the two vci conditions belong together: a
    // column moved between header and item has to change in both.
    return OutrasIcmsItem::Acertar(
        [this](TInstrucaoMontada& Instrucao) {
            // Sql takes fixed text only. A key value written through it would make the text differ
            // from document to document and lose the shared plan.
            Instrucao.Sql(QStringLiteral(" d.cod_fcontribuinte = "))
                .Texto(cod_fcontribuinte)
                .Sql(QStringLiteral(" and d.cod_festabelecimento = "))
                .Texto(cod_festabelecimento)
                .Sql(QStringLiteral(" and d.flg_docto_fiscal = "))
                .Texto(flg_docto_fiscal())
                .Sql(QStringLiteral(" and d.chv_escrita = "))
                .Numero(chv_escrita)
                .Sql(QStringLiteral(" and d.cod_fdocto_fiscal = "))
                .Numero(cod_fdocto_fiscal)
                .Sql(QStringLiteral(" and vci.cod_fparticipante = "))
                .Texto(cod_fparticipante)
                .Sql(QStringLiteral(" and vci.cod_fsistema = "))
                .Texto(cod_fsistema);
            FiltroLicenca(Instrucao, cnpj_licenca(), QStringLiteral("d"));
        },
        QStringLiteral("d"), noItem);
}

// Registers each newly inserted header for the load statistics, after the base class has done its
// own step. Alterations and deletions are left out, as are inserts made while FIsLogIntegracao is
// set.
void TDoctoFiscal::DepoisDeGravar() {
    TClasseNegocioEscrita::DepoisDeGravar();
    if (FTipoOperacao == toInclusao && !FIsLogIntegracao)
        FEstatisticasCarga.RegistrarLinha(FConexaoServidor);
}

void TDoctoFiscal::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioEscrita::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // The dataset's names as the layouts give them (in capitals), so that the field and the
    // property are found without a folded copy of the name.
    static const QStringList kColunas = {QStringLiteral("COD_FCONTRIBUINTE"),
                                         QStringLiteral("COD_FESTABELECIMENTO"),
                                         QStringLiteral("COD_FDOCTO_FISCAL"),
                                         QStringLiteral("FLG_DOCTO_FISCAL"),
                                         QStringLiteral("FLG_EMITENTE"),
                                         QStringLiteral("COD_FPARTICIPANTE"),
                                         QStringLiteral("COD_FMODELO"),
                                         QStringLiteral("COD_FSITUACAO"),
                                         QStringLiteral("NUM_SERIE"),
                                         QStringLiteral("NUM_SUB_SERIE"),
                                         QStringLiteral("NUM_DOCTO_FISCAL"),
                                         QStringLiteral("CHV_NFE"),
                                         QStringLiteral("DTA_DOCTO_FISCAL"),
                                         QStringLiteral("DTA_ENT_SAI_EXEC_SERV"),
                                         QStringLiteral("VLR_DOCTO_FISCAL"),
                                         QStringLiteral("FLG_PAGTO"),
                                         QStringLiteral("VLR_DESCONTO"),
                                         QStringLiteral("VLR_ABATIMENTO"),
                                         QStringLiteral("VLR_MERC_SERV"),
                                         QStringLiteral("FLG_FRETE"),
                                         QStringLiteral("VLR_FRETE"),
                                         QStringLiteral("VLR_SEGURO"),
                                         QStringLiteral("VLR_OUTRAS_DESPESAS"),
                                         QStringLiteral("VLR_BASE_CALC_ICMS"),
                                         QStringLiteral("VLR_ICMS"),
                                         QStringLiteral("VLR_BASE_CALC_ICMS_ST"),
                                         QStringLiteral("VLR_ICMS_ST"),
                                         QStringLiteral("VLR_IPI"),
                                         QStringLiteral("VLR_BASE_CALC_PIS"),
                                         QStringLiteral("VLR_PIS"),
                                         QStringLiteral("VLR_BASE_CALC_COFINS"),
                                         QStringLiteral("VLR_COFINS"),
                                         QStringLiteral("VLR_PIS_ST_RET"),
                                         QStringLiteral("VLR_COFINS_ST_RET"),
                                         QStringLiteral("VLR_ISS"),
                                         QStringLiteral("FLG_STATUS_REG"),
                                         QStringLiteral("COD_FSISTEMA"),
                                         QStringLiteral("REG_EXPORTACAO"),
                                         QStringLiteral("FLG_DOCTO_EXTEMPORANEO"),
                                         QStringLiteral("DTA_DOCTO_EXTEMPORANEO"),
                                         QStringLiteral("CHV_ESCRITA"),
                                         QStringLiteral("COD_FMUNICIPIO_EST"),
                                         QStringLiteral("COD_FMUNICIPIO_PART"),
                                         QStringLiteral("COD_FTIPO_CREDITO"),
                                         QStringLiteral("VLR_FCP"),
                                         QStringLiteral("VLR_FCPST"),
                                         QStringLiteral("VLR_FCPSTRET"),
                                         QStringLiteral("VLR_ICMSDESON"),
                                         QStringLiteral("FLG_CONSUMIDOR_FINAL")};
    // A new header property has to be added to kColunas to be filled here. A column the dataset
    // lacks leaves its property as it was, so an object used again keeps the earlier document's
    // value. The rounding that follows also covers amounts the dataset did not bring; 10.456
    // becomes 10.46.
    for (const QString& c : kColunas) {
        const TField* f = DataSet->FindField(c);
        if (f != nullptr)
            SetarValorAtributo(c, f->Value());
    }
    // Amounts kept with two decimals.
    for (double* v : {&vlr_merc_serv, &vlr_pis, &vlr_cofins, &vlr_pis_st_ret, &vlr_cofins_st_ret})
        *v = FuncoesBasicas::Arredondar(*v, 2);
}

// The header is read first because DataEscrita works from this object: called earlier, it would go
// by the values of the document held before.
void TDoctoFiscal::Ler() {
    TClasseNegocioEscrita::Ler();
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento,
                   MotivoEscritaFechada::DataEscrita(*this));
}

// Copies the seven parts of the document's key and reads it. All of them must be in place before
// Ler, or parts of the previous document's key would take part in the search. The kind goes
// through its setter so that the list limits are set as well.
void TDoctoFiscal::CarregarFiltroInconsistencia(
    const TFiltroInconsistenciaFiscal& AFiltroInconsistenciaFiscal) {
    TClasseNegocioEscrita::CarregarFiltroInconsistencia(AFiltroInconsistenciaFiscal);
    cod_fcontribuinte = AFiltroInconsistenciaFiscal.CodFcontribuinte;
    cod_festabelecimento = AFiltroInconsistenciaFiscal.CodFestabelecimento;
    Setflg_docto_fiscal(AFiltroInconsistenciaFiscal.FlgDoctoFiscal);
    cod_fparticipante = AFiltroInconsistenciaFiscal.CodFParticipante;
    cod_fsistema = AFiltroInconsistenciaFiscal.CodFsistema;
    chv_escrita = AFiltroInconsistenciaFiscal.ChvEscrita;
    cod_fdocto_fiscal = AFiltroInconsistenciaFiscal.CodFDoctoFiscal;
    Ler();
}

namespace {

// The columns of the header's integration insert, in the order of its values (the tenant last).
const QStringList& ColunasCabecalhoIntegracao() {
    // split cuts at a comma followed by a space, so that pair is needed also where one piece of
    // text meets the next; without the space two names would stay together as one. There are fifty
    // names, and ValoresCabecalhoIntegracao must give fifty values in the same order: a new column
    // goes into both at the same position.
    static const QStringList colunas =
        QStringLiteral(
            "cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal, flg_docto_fiscal, "
            "flg_emitente, cod_fparticipante, cod_fmodelo, cod_fsituacao, num_serie, "
            "num_sub_serie, num_docto_fiscal, chv_nfe, dta_docto_fiscal, dta_ent_sai_exec_serv, "
            "vlr_docto_fiscal, flg_pagto, vlr_desconto, vlr_abatimento, vlr_merc_serv, flg_frete, "
            "vlr_frete, vlr_seguro, vlr_outras_despesas, vlr_base_calc_icms, vlr_icms, "
            "vlr_base_calc_icms_st, vlr_icms_st, vlr_ipi, vlr_base_calc_pis, vlr_pis, "
            "vlr_base_calc_cofins, vlr_cofins, vlr_pis_st_ret, vlr_cofins_st_ret, vlr_iss, "
            "flg_status_reg, cod_fsistema, flg_docto_extemporaneo, dta_docto_extemporaneo, "
            "chv_escrita, flg_consumidor_final, vlr_fcp, vlr_fcpst, vlr_fcpstret, vlr_icmsdeson, "
            "cod_fmunicipio_est, cod_fmunicipio_part, reg_exportacao, flg_carga_erp, cnpj_licenca")
            .split(QStringLiteral(", "));
    return colunas;
}

}  // namespace

// Builds one header row in either of two forms: pieces of SQL for MontarSQLInclusaoIntegracao, or
// values for the copy in ValoresInclusaoIntegracao. The lambdas hide the difference, so the
// sequence of columns is written once for both.
QVariantList TDoctoFiscal::ValoresCabecalhoIntegracao(TClientDataSet* DataSet, bool ParaCopia) {
    using namespace DoctoFiscalSQL;
    // Each value as the insert's literal, or as the copy takes it; both refuse a row alike.
    const auto t = [DataSet, ParaCopia](const char* c) {
        return ParaCopia ? ValorTexto(DataSet, QLatin1String(c))
                         : QVariant(Texto(DataSet, QLatin1String(c)));
    };
    const auto literal = [ParaCopia](const QString& l) {
        // Numbers are made as SQL literals first and converted for the copy afterwards, so both
        // forms start from the same text.
        return ParaCopia ? ValorLiteral(l) : QVariant(l);
    };
    const auto i = [DataSet, &literal](const char* c) {
        return literal(Inteiro(DataSet, QLatin1String(c), true));
    };
    const auto n = [DataSet, &literal](const char* c) {
        return literal(Numero(DataSet, QLatin1String(c), 2));
    };
    const auto d = [this, DataSet, ParaCopia](const char* c) {
        return ParaCopia ? ValorData(DataSet, QLatin1String(c))
                         : QVariant(Data(FConexaoServidor, DataSet, QLatin1String(c)));
    };
    const auto opcional = [DataSet, &n, &literal](const char* c) {
        // A source without the column stores 0.00; one that has it goes through n like the other
        // amounts. Columns read directly with t, i, n or d get no such default here.
        return TemCampo(DataSet, QLatin1String(c)) ? n(c) : literal(QStringLiteral("0.00"));
    };
    // A value of spaces only counts as none, so the column gets null instead of blank text. The
    // presence test comes first, so FieldByName is asked only for a column the source has.
    const QVariant exportacao = TemCampo(DataSet, QStringLiteral("reg_exportacao")) &&
                                        !DataSet->FieldByName(QStringLiteral("reg_exportacao"))
                                             ->AsString()
                                             .trimmed()
                                             .isEmpty()
                                    ? t("reg_exportacao")
                                    : literal(QStringLiteral("null"));
    // A source without the column stores N. The SQL form needs the quotes inside the value; in the
    // copy they would become part of the stored text.
    const QVariant consumidorFinal =
        TemCampo(DataSet, QStringLiteral("flg_consumidor_final"))
            ? t("flg_consumidor_final")
            : (ParaCopia ? QVariant(QStringLiteral("N")) : QVariant(QStringLiteral("'N'")));
    const QVariant licenca =
        ParaCopia ? (cnpj_licenca().isEmpty() ? QVariant() : QVariant(cnpj_licenca()))
                  : QVariant(TConexaoServidor::Texto(cnpj_licenca()));
    // In the columns' order; built one by one, since each may refuse the row.
    QVariantList valores;
    valores.reserve(ColunasCabecalhoIntegracao().size());
    // Only its place ties a value to its column, so two swapped lines of the same type would store
    // wrong data without an error.
    valores << t("cod_fcontribuinte");
    valores << t("cod_festabelecimento");
    valores << i("cod_fdocto_fiscal");
    valores << t("flg_docto_fiscal");
    valores << t("flg_emitente");
    valores << t("cod_fparticipante");
    valores << t("cod_fmodelo");
    valores << t("cod_fsituacao");
    valores << t("num_serie");
    valores << t("num_sub_serie");
    valores << i("num_docto_fiscal");
    valores << t("chv_nfe");
    valores << d("dta_docto_fiscal");
    valores << d("dta_ent_sai_exec_serv");
    valores << n("vlr_docto_fiscal");
    valores << t("flg_pagto");
    valores << n("vlr_desconto");
    valores << n("vlr_abatimento");
    valores << n("vlr_merc_serv");
    valores << t("flg_frete");
    // These fifteen amounts stand in the column list right after flg_frete, from vlr_frete to
    // vlr_iss, and must keep that order.
    for (const char* c :
         {"vlr_frete", "vlr_seguro", "vlr_outras_despesas", "vlr_base_calc_icms", "vlr_icms",
          "vlr_base_calc_icms_st", "vlr_icms_st", "vlr_ipi", "vlr_base_calc_pis", "vlr_pis",
          "vlr_base_calc_cofins", "vlr_cofins", "vlr_pis_st_ret", "vlr_cofins_st_ret", "vlr_iss"})
        valores << n(c);
    valores << i("flg_status_reg");
    valores << t("cod_fsistema");
    // A source that says nothing of the period stores a document of its own period.
    const QString extemporaneo =
        IndicadorExtemporaneo(DataSet, QStringLiteral("flg_docto_extemporaneo"));
    valores << (ParaCopia ? QVariant(extemporaneo)
                          : QVariant(TConexaoServidor::Texto(extemporaneo)));
    valores << d("dta_docto_extemporaneo");
    valores << i("chv_escrita");
    valores << consumidorFinal;
    for (const char* c : {"vlr_fcp", "vlr_fcpst", "vlr_fcpstret", "vlr_icmsdeson"})
        valores << opcional(c);
    valores << i("cod_fmunicipio_est");
    valores << i("cod_fmunicipio_part");
    valores << exportacao;
    // The row's own origin when it has one (a row of the integration log), else the object's.
    const QString cargaErp =
        TemCampo(DataSet, QStringLiteral("flg_carga_erp"))
            ? DataSet->FieldByName(QStringLiteral("flg_carga_erp"))->AsString().trimmed()
            : flg_carga_erp;
    // An empty origin is stored as null in both forms. A row that has the column but leaves it
    // blank therefore gets null, not the object's flg_carga_erp, which serves only sources without
    // the column.
    valores << (cargaErp.isEmpty() ? literal(QStringLiteral("null"))
                : ParaCopia        ? QVariant(cargaErp)
                                   : QVariant(TConexaoServidor::Texto(cargaErp)));
    valores << licenca;
    return valores;
}

QString TDoctoFiscal::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    const QVariantList valores = ValoresCabecalhoIntegracao(DataSet, false);
    QString sql = QStringLiteral("INSERT INTO TAB_FDOCTO_FISCAL (") +
                  ColunasCabecalhoIntegracao().join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES  (");
    // The values are SQL literals already and are joined as they stand; quoting them again would
    // store the quotes. The separator goes before each value but the first.
    for (qsizetype k = 0; k < valores.size(); ++k) {
        if (k > 0)
            sql += QStringLiteral(", ");
        sql += valores.at(k).toString();
    }
    return sql + QLatin1Char(')');
}

// Goes with ValoresInclusaoIntegracao: the names here and the values there match by position
// alone.
QStringList TDoctoFiscal::ColunasInclusaoIntegracao() const {
    return ColunasCabecalhoIntegracao();
}

QVariantList TDoctoFiscal::ValoresInclusaoIntegracao(TClientDataSet* DataSet) {
    return ValoresCabecalhoIntegracao(DataSet, true);
}

QString TDoctoFiscal::SQLListaCadastro() {
    // kColunasCabecalho goes through fromUtf8 because its descriptions contain accents; read as
    // Latin-1, the ç of Serviços would become two wrong characters. The joins are plain ASCII.
    QString sql = QStringLiteral("select ") + QString::fromUtf8(kColunasCabecalho) +
                  QStringLiteral("from tab_fdocto_fiscal dfc") + QLatin1String(kJuncoesCabecalho) +
                  QStringLiteral("where dfc.cod_fcontribuinte = ") +
                  TConexaoServidor::Texto(cod_fcontribuinte) +
                  FiltroLicenca(cnpj_licenca(), QStringLiteral("dfc"));
    // A blank TipoDoDocumento lists documents of every kind; ' 3 ' is trimmed and restricts the
    // list to kind 3.
    if (!TipoDoDocumento.trimmed().isEmpty())
        sql += QStringLiteral(" and dfc.flg_docto_fiscal = ") +
               TConexaoServidor::Texto(TipoDoDocumento.trimmed());
    return sql + QLatin1String(kOrdem);
}

QString TDoctoFiscal::SQLPesquisaPadrao() {
    // Gives one row per item and takes no notice of TipoDoDocumento, so code that counts documents
    // has to allow for repeated headers.
    return QStringLiteral("select ") + QString::fromUtf8(kColunasCabecalho) + QStringLiteral(", ") +
           QLatin1String(kColunasItem) + QStringLiteral("from tab_fdocto_fiscal dfc") +
           QLatin1String(kJuncoesCabecalho) + QLatin1String(kJuncoesItem) +
           QStringLiteral("where dfc.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("dfc")) + QLatin1String(kOrdem);
}

// The one definition of a key already in use, shared by the sequence query and NFeIDExiste so that
// both answer alike: same key, same establishment, same tenant. The kind of document plays no
// part.
void TDoctoFiscal::CondicaoChaveNFe(TInstrucaoMontada& Instrucao, const QString& chvnfe,
                                    const QString& codEstabelecimento) const {
    Instrucao.Sql(QStringLiteral("chv_nfe = "))
        .Texto(chvnfe)
        .Sql(QStringLiteral(" and cod_festabelecimento = "))
        .Texto(codEstabelecimento);
    FiltroLicenca(Instrucao, cnpj_licenca());
}

// Goes through InstrucaoProximoSequencial and so resets FChaveVerificada: asking for the text
// alone discards an answer not yet used.
QString TDoctoFiscal::SQLProximoSequencial() {
    return InstrucaoProximoSequencial().Literal;
}

TInstrucaoParametrizada TDoctoFiscal::InstrucaoProximoSequencial() {
    // An answer for an earlier document must not survive this request, even when the new one has
    // no key and the question is not asked.
    FChaveVerificada = TChaveVerificada();
    const QString sql = TClasseNegocioEscrita::SQLProximoSequencial();
    if (chv_nfe.trimmed().isEmpty())
        return {sql, {}, {}};
    // Notes what is being asked, so that NFeIDExiste can tell whether the answer fits its own
    // question. ProximoSequencialLido marks it as answered once the reply is there.
    FChaveVerificada.Chave = chv_nfe;
    FChaveVerificada.Estabelecimento = cod_festabelecimento;
    FChaveVerificada.Licenca = cnpj_licenca();
    // The value drawn stays the first column.
    TInstrucaoMontada instrucao;
    // Wraps the base class's query instead of sending a second one: a reply of 1501 and 1 means
    // that the number is 1501 and the key is already stored. ProximoSequencialAdiantado relies on
    // the number being in column 0.
    instrucao.Sql(
        QStringLiteral("select seq.*, case when exists (select 1 from tab_fdocto_fiscal "
                       "where "));
    CondicaoChaveNFe(instrucao, chv_nfe, cod_festabelecimento);
    instrucao.Sql(QStringLiteral(") then 1 else 0 end as chave_existe from (") + sql +
                  QStringLiteral(") seq"));
    return instrucao.Instrucao();
}

void TDoctoFiscal::ProximoSequencialLido(TClientDataSet& Resposta) {
    const TField* existe = Resposta.FindField(QStringLiteral("CHAVE_EXISTE"));
    // The column is missing when the query was sent without a key. Nothing is marked then, and
    // NFeIDExiste makes its own query.
    if (existe == nullptr || FChaveVerificada.Chave.isEmpty())
        return;
    FChaveVerificada.Existe = existe->AsInteger() != 0;
    FChaveVerificada.Respondida = true;
}

TCargaSQL TDoctoFiscal::CargaProximoSequencial() {
    // The load returned is given this dataset for its reply, and the member keeps it alive until
    // ProximoSequencialAdiantado takes it. A second call replaces it, so one load has to be
    // finished before another is prepared.
    FSequencialAdiantado = std::make_shared<TClientDataSet>();
    return CargaSequencial(*FSequencialAdiantado);
}

qint64 TDoctoFiscal::ProximoSequencialAdiantado() {
    // Taken out of the member so that the same reply cannot hand out its number twice; a second
    // call finds nothing and draws a new one.
    const std::shared_ptr<TClientDataSet> resposta = std::exchange(FSequencialAdiantado, nullptr);
    if (resposta && resposta->Active() && !resposta->IsEmpty() && resposta->FieldCount() > 0) {
        resposta->First();
        const qint64 valor = resposta->Fields(0)->AsInteger();
        // A value below 1 counts as no number, like an unopened or empty reply, and ends in
        // PegarProximoSequencial.
        if (valor >= 1) {
            // The key answer arrived in the same row, so it is recorded only when that row's
            // number is used.
            ProximoSequencialLido(*resposta);
            return valor;
        }
    }
    return PegarProximoSequencial();
}

bool TDoctoFiscal::NFeIDExiste(const QString& chvnfe, const QString& codEstabelecimento) {
    // The remembered answer is used up by the first question, whether it fits or not. If key A was
    // checked with the sequence and key B is asked for now, the table is queried. Clearing it also
    // keeps a later call from relying on an answer given before other documents were stored.
    const TChaveVerificada verificada = std::exchange(FChaveVerificada, TChaveVerificada());
    if (verificada.Respondida && verificada.Chave == chvnfe &&
        verificada.Estabelecimento == codEstabelecimento && verificada.Licenca == cnpj_licenca())
        return verificada.Existe;
    TInstrucaoMontada instrucao;
    instrucao.Sql(QStringLiteral("Select chv_nfe from tab_fdocto_fiscal where "));
    CondicaoChaveNFe(instrucao, chvnfe, codEstabelecimento);
    instrucao.Sql(QStringLiteral(" limit 1"));
    TClientDataSet ds;
    FConexaoServidor->AbrirInstrucao(instrucao.Instrucao(), ds);
    if (!ds.Active() || ds.IsEmpty())
        return false;
    ds.First();
    // The row was selected by its key, so this text is empty only if an empty key was asked for;
    // an empty chvnfe is thus reported as not existing.
    return !ds.Fields(0)->AsString().isEmpty();
}
