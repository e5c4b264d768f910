#include "U_EDoctoFiscal.h"

#include <QStringList>
#include <utility>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ControlesDesativados.h"
#include "U_EDoctoFiscalChave.h"
#include "U_EDoctoFiscalItem.h"
#include "U_EDoctoFiscalLog.h"
#include "U_EDoctoFiscalSQL.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_FuncoesBasicas.h"
#include "U_InstrucaoMontada.h"
#include "U_PlanoMantido.h"
#include "U_eDoctoFiscalAjICMS.h"
#include "U_eDoctoFiscalImp.h"
#include "U_eDoctoFiscalInfCompl.h"
#include "U_eDoctoFiscalItemServico.h"
#include "U_eDoctoFiscalprocref.h"
#include "U_exCTeNFe.h"

namespace {

const char* const kDescStatusIntegracao =
    "case x.flg_status_integracao when '0' then '0 - Importado' when '1' then '1 - Inválido' "
    "when '2' then '2 - Válido' when '3' then '3 - Integrado' else 'Status Inválido' end as "
    "des_status_integracao";
const char* const kDescTipoDocto =
    "case x.flg_docto_fiscal when '6' then '6 - CTe Conhecimento de Transporte' when '2' then "
    "'2 - NFe Entrada' when '3' then '3 - NFe Saída' else 'Documento Inválido' end as "
    "des_flg_docto_fiscal";
const char* const kJuncaoParticipante =
    " from tab_edocto_fiscal x left join tab_fparticipante p on (p.cod_fcontribuinte = "
    "x.cod_fcontribuinte and p.cod_fparticipante = x.cod_fparticipante) ";

const std::pair<const char*, const char*> kDescricoesEDocto[] = {
    {"cod_fcontribuinte", "Contribuinte"},
    {"cod_festabelecimento", "Estabelecimento"},
    {"cod_edocto_fiscal", "Cód. Docto."},
    {"flg_docto_fiscal", "Tipo Docto."},
    {"flg_emitente", "Tipo Emitente"},
    {"cod_fparticipante", "Participante"},
    {"cod_fmodelo", "Cód. Modelo"},
    {"cod_fsituacao", "Situação"},
    {"num_serie", "Série"},
    {"num_sub_serie", "Sub-Série"},
    {"num_docto_fiscal", "Nº Docto."},
    {"chv_nfe", "Chave NFe"},
    {"dta_docto_fiscal", "Data do Docto."},
    {"dta_ent_sai_exec_serv", "Data Entrada/Saida"},
    {"vlr_docto_fiscal", "Valor do Docto."},
    {"flg_pagto", "Tipo Pagto."},
    {"vlr_desconto", "Valor do Desc."},
    {"vlr_abatimento", "Valor do Abatimento"},
    {"vlr_merc_serv", "Valor de Mercado/Serviço"},
    {"flg_frete", "Tipo do Frete"},
    {"vlr_frete", "Valor do Frete"},
    {"vlr_seguro", "Valor do Seguro"},
    {"vlr_outras_despesas", "Valor Outras Despesas"},
    {"vlr_base_calc_icms", "Valor B. calc. ICMS"},
    {"vlr_icms", "Valor ICMS"},
    {"vlr_base_calc_icms_st", "Valor B. calc. ICMS ST"},
    {"vlr_icms_st", "Valor ICMS ST"},
    {"vlr_ipi", "Valor IPI"},
    {"vlr_base_calc_pis", "Valor Base de Calc. PIS"},
    {"vlr_pis", "Valor PIS"},
    {"vlr_base_calc_cofins", "Valor Base de Calc. COFINS"},
    {"vlr_cofins", "Valor COFINS"},
    {"vlr_pis_st_ret", "Valor PIS ST Ret."},
    {"vlr_cofins_st_ret", "Valor COFINS ST Ret."},
    {"vlr_iss", "Valor ISS"},
    {"flg_docto_extemporaneo", "Extemporâneo?"},
    {"dta_docto_extemporaneo", "Data Extemporânea"},
    {"FLG_STATUS_REG", "Status"},
    {"COD_FSISTEMA", "Origem"},
    {"COD_FCFOP", "CFOP"},
    {"VLR_ICMS_OUTROS", "Valor Outros"},
    {"VLR_ICMS_OUTROS_DIF", "Valor Outros"},
    {"VLR_ICMS_ISENTOS", "Valor Isentos"},
    {"VLR_ICMS_ISENTOS_DIF", "Valor Isentos"},
    {"COD_FCST_ICMS", "CST ICMS"},
    {"COD_FCST_ICMS_DIF", "CST ICMS"},
    {"VLR_ITEM", "Valor Contábil"},
    {"VLR_ITEM_DIF", "Valor Contábil"},
    {"VALOR_CONTABIL", "Valor Contábil"},
    {"COD_FUF", "UF"},
    {"COD_FUF_DIF", "UF"},
    {"ALQ_ICMS", "% ICMS"},
    {"ALQ_ICMS_DIF", "% ICMS"},
    {"COD_FCST_IPI", "CST IPI"},
    {"COD_FCST_IPI_DIF", "CST IPI"},
    {"VLR_BASE_CALC_IPI", "Valor Base de Calc. IPI"},
    {"VLR_BASE_CALC_IPI_DIF", "Valor Base de Calc. IPI"},
    {"COD_FCST_PIS", "CST PIS"},
    {"COD_FCST_PIS_DIF", "CST PIS"},
    {"COD_FCST_COFINS", "CST COFINS"},
    {"COD_FCST_COFINS_DIF", "CST COFINS"},
    {"VLR_BASE_CALC_ICMS_ST_DIF", "Base ICMS ST"},
    {"DES_PRODUTO", "Produto"},
    {"DES_MODELO", "Modelo"},
    {"FLG_STATUS_INTEGRACAO", "Situação NFE"},
    {"DES_DOCTO_FISCAL", "Descrição Docto Fiscal"},
    {"DES_FLG_EMITENTE", "Tipo Emissão"},
    {"DES_STATUS_REG", "Situação Registro"},
    {"COD_FATURA_NF", "Nro Fatura NF"},
    {"CHV_ESCRITA", "Chave Escrita"},
    {"COD_SISTEMA_FATURA", "Sistema Origem Fatura"},
    {"CHV_ESCRITA_FATURA", "Chave Escrita Fatura"},
    {"DES_STATUS_INTEGRACAO", "Desc.Situação NFE"},
    {"DES_FLG_DOCTO_FISCAL", "Tipo Docto"},
    {"VLR_PIS_DIF", "Vlr PIS NFE"},
    {"VLR_COFINS_DIF", "Vlr COFINS NFE"},
    {"VLR_PIS_ST_RET_DIF", "Vlr PIS ST NFE Retido"},
    {"VLR_COFINS_ST_RET_DIF", "Vlr COFINS ST NFE Retido"},
    {"VLR_ISS_DIF", "Vlr ISS NFE"},
    {"DES_NFE_INF_ADIC", "Informações Adicionais"},
    {"DES_NFE_OBS_FISC", "Observações Fiscais"},
    {"DES_NFE_PROC_REF", "Processo Referenciado"},
    {"DES_NFE_DECL_IMP", "Declaração de Importação"},
    {"DES_LOG_MSG", "Mensagem de LOG"},
    {"COD_FMUNICIPIO_EST", "Município do Estabelecimento"},
    {"COD_FMUNICIPIO_PART", "Município do Participante"},
    {"TOTAL_ITENS", "Total Ítens"},
};

// The header's amount columns: the nineteen of the taxpayer's side and the issuer's twelve.
const char* const kValoresEDocto[] = {"vlr_docto_fiscal",
                                      "vlr_desconto",
                                      "vlr_abatimento",
                                      "vlr_merc_serv",
                                      "vlr_frete",
                                      "vlr_seguro",
                                      "vlr_outras_despesas",
                                      "vlr_base_calc_icms",
                                      "vlr_icms",
                                      "vlr_base_calc_icms_st",
                                      "vlr_icms_st",
                                      "vlr_ipi",
                                      "vlr_base_calc_pis",
                                      "vlr_pis",
                                      "vlr_base_calc_cofins",
                                      "vlr_cofins",
                                      "vlr_pis_st_ret",
                                      "vlr_cofins_st_ret",
                                      "vlr_iss",
                                      "vlr_base_calc_icms_dif",
                                      "vlr_icms_dif",
                                      "vlr_base_calc_icms_st_dif",
                                      "vlr_icms_st_dif",
                                      "vlr_ipi_dif",
                                      "vlr_base_calc_pis_dif",
                                      "vlr_pis_dif",
                                      "vlr_base_calc_cofins_dif",
                                      "vlr_cofins_dif",
                                      "vlr_pis_st_ret_dif",
                                      "vlr_cofins_st_ret_dif",
                                      "vlr_iss_dif"};

// The child tables keyed by the document's seven columns. A deletion sweeps them by that key
// after the lists: a list that joins a register leaves out rows whose register entry is
// missing, and rows of the other kind of item are in no list of the document's kind.
const char* const kTabelasFilhas[] = {"tab_edocto_fiscal_item", "tab_edocto_fiscal_imp",
                                      "tab_edocto_fiscal_proc_ref", "tab_edocto_fiscal_inf_compl",
                                      "tab_edocto_fiscal_aj_icms"};

}  // namespace

TEDoctoFiscal::TEDoctoFiscal(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {
    FCamposSetNULL = QStringLiteral(
        "COD_FMUNICIPIO_EST;COD_FMUNICIPIO_PART;COD_FMUNICIPIO_ORIG;COD_FMUNICIPIO_DEST;");
    // Header and lists are stored together or not at all.
    FFlgControlaTransacao = true;
}

TEDoctoFiscal::~TEDoctoFiscal() {
    DestruirObjetosFilhos();
}

void TEDoctoFiscal::CriarObjetosFilhos() {
    const auto lista = [this](const QMetaObject* classe) {
        return new TListaFilhos(FConexaoServidor, nullptr, classe, this, this);
    };
    FListaEDoctoFiscalItem = lista(&TEDoctoFiscalItem::staticMetaObject);
    FListaEDoctoFiscalItemServico = lista(&TeDoctoFiscalItemServico::staticMetaObject);
    FListaEDoctoImportacao = lista(&TeDoctoFiscalImp::staticMetaObject);
    FListaEProcessoReferenciado = lista(&TeDoctoFiscalprocref::staticMetaObject);
    FListaEInformacaoComplementar = lista(&TeDoctoFiscalInfCompl::staticMetaObject);
    FListaEAjustesICMS = lista(&TeDoctoFiscalAjICMS::staticMetaObject);
    FListaCteNFe = lista(&TexCTeNFe::staticMetaObject);
}

void TEDoctoFiscal::DestruirObjetosFilhos() {
    for (TListaFilhos** l : {&FListaEDoctoFiscalItem, &FListaEDoctoFiscalItemServico,
                             &FListaEDoctoImportacao, &FListaEProcessoReferenciado,
                             &FListaEInformacaoComplementar, &FListaEAjustesICMS, &FListaCteNFe}) {
        delete *l;
        *l = nullptr;
    }
}

void TEDoctoFiscal::Setflg_docto_fiscal(const QString& Value) {
    Fflg_docto_fiscal = Value;
    if (FListaEDoctoFiscalItem == nullptr)
        return;
    FListaEDoctoFiscalItem->SetNumMinItens(1);
    FListaEDoctoFiscalItem->SetNumMaxItens(0);
    FListaEDoctoFiscalItemServico->SetNumMinItens(Value == QLatin1String("6") ? 0 : 1);
    FListaEDoctoFiscalItemServico->SetNumMaxItens(0);
    for (TListaFilhos* l : {FListaEDoctoImportacao, FListaEProcessoReferenciado,
                            FListaEInformacaoComplementar, FListaEAjustesICMS, FListaCteNFe}) {
        l->SetNumMinItens(0);
        l->SetNumMaxItens(0);
    }
}

void TEDoctoFiscal::ProcessarFilhos() {
    TClasseNegocioEscrita::ProcessarFilhos();
    const int tipo = int(EDoctoFiscalLog::TextoParaInteiro(Fflg_docto_fiscal));
    QList<TListaFilhos*> listas;
    if (tipo == 0 || tipo == 1 || tipo == 6)
        listas << FListaEDoctoFiscalItemServico;
    if (tipo == 2 || tipo == 3)
        listas << FListaEDoctoFiscalItem;
    if (tipo == 0 || tipo == 2)
        listas << FListaEDoctoImportacao;
    listas << FListaEProcessoReferenciado << FListaEInformacaoComplementar << FListaEAjustesICMS
           << FListaCteNFe;
    const bool exclusao = FTipoOperacao == toExclusao;
    // These lists read their rows by the same key the sweeps below delete by (the seven key
    // columns, or the CT-e's keys of NF-e), and their rows' own keys hold those columns: a
    // stored row such a list would read is swept anyway, so an empty list is not read first.
    const auto varrida = [this](TListaFilhos* l) {
        return l == FListaEDoctoImportacao || l == FListaEProcessoReferenciado ||
               l == FListaEAjustesICMS || l == FListaCteNFe;
    };
    // The goods items and an unread complementary information are deleted with the sweeps
    // below, in one statement: the rows their own deletions would delete (the listed items by
    // their numbers, the information rows its list reads) and the child tables' rows by the
    // document's key.
    const bool informacoesNaLista = !FListaEInformacaoComplementar->DataSetControle()->IsEmpty();
    // An insert in its own transaction commits right after its lists: the last that writes
    // carries the COMMIT.
    TListaFilhos* ultima =
        !exclusao && ConfirmacaoNosFilhos() ? TListaFilhos::UltimaAGravar(listas) : nullptr;
    for (TListaFilhos* l : listas) {
        if (!exclusao)
            l->GravarFilhos(l == ultima);
        else if (l == FListaEDoctoFiscalItem ||
                 (l == FListaEInformacaoComplementar && !informacoesNaLista))
            continue;
        else if (!(varrida(l) && l->DataSetControle()->IsEmpty()))
            l->ExcluirFilhos();
    }
    if (!exclusao)
        return;
    // One statement, its values apart: the server plans it once for the run's documents.
    using EDoctoFiscalChave::TFiltroChave;
    const QString x = QStringLiteral("x");
    TInstrucaoMontada instrucao;
    int n = 0;
    for (const char* tabela : kTabelasFilhas) {
        const QLatin1String nome(tabela);
        instrucao.Sql((n == 0 ? QStringLiteral("with ") : QStringLiteral(", ")) +
                      QStringLiteral("e%1 as (delete from ").arg(n) + nome +
                      QStringLiteral(" x where ("));
        ++n;
        EDoctoFiscalChave::Filtro(instrucao, this, x, TFiltroChave::ComSistema);
        instrucao.Sql(QStringLiteral(")"));
        if (nome == QLatin1String("tab_edocto_fiscal_item") &&
            listas.contains(FListaEDoctoFiscalItem)) {
            FiltroItensMercadoria(instrucao);
        } else if (nome == QLatin1String("tab_edocto_fiscal_inf_compl") && !informacoesNaLista) {
            instrucao.Sql(QStringLiteral(" or ("));
            EDoctoFiscalChave::Filtro(instrucao, this, x, TFiltroChave::SemSistema);
            instrucao.Sql(
                QStringLiteral(" and exists (select 1 from tab_informacao_fiscal inf where "
                               "inf.cod_fcontribuinte = x.cod_fcontribuinte and "
                               "inf.cod_informacao_fiscal = x.cod_informacao_fiscal and "
                               "inf.dta_vigencia_if = x.dta_vigencia_if))"));
        }
        instrucao.Sql(QStringLiteral(")"));
    }
    instrucao
        .Sql(QStringLiteral(" delete from tab_edocto_ex_cte_nfe x where x.cod_fcontribuinte = "))
        .Texto(cod_fcontribuinte)
        .Sql(QStringLiteral(" and x.cod_festabelecimento = "))
        .Texto(cod_festabelecimento)
        .Sql(QStringLiteral(" and x.cod_fparticipante = "))
        .Texto(cod_fparticipante)
        .Sql(QStringLiteral(" and x.cod_edocto_cte = "))
        .Numero(cod_edocto_fiscal)
        .Sql(QStringLiteral(" and x.num_docto_ex = "))
        .Numero(num_docto_fiscal);
    FiltroLicenca(instrucao, cnpj_licenca(), x);
    // Sent with the document's own delete, in one round trip.
    const bool mantido = FPlanoMantido && TPlanoMantido::Aplicavel(FConexaoServidor);
    if (mantido)
        FInstrucoesAntesExclusao.push_back(TPlanoMantido::Manter());
    FInstrucoesAntesExclusao.push_back(instrucao.Instrucao());
    if (mantido)
        FInstrucoesAntesExclusao.push_back(TPlanoMantido::Devolver());
}

void TEDoctoFiscal::FiltroItensMercadoria(TInstrucaoMontada& Instrucao) {
    TClientDataSet* ds = FListaEDoctoFiscalItem->DataSetControle();
    if (ds->IsEmpty())
        FListaEDoctoFiscalItem->LerFilhos();
    QStringList numeros;
    {
        const TControlesDesativados congelar(*ds);
        const TField* numero = ds->FieldByName(QStringLiteral("COD_EDOCTO_FISCAL_ITEM"));
        for (ds->First(); !ds->Eof(); ds->Next())
            numeros << QString::number(numero->AsInteger());
    }
    numeros.removeDuplicates();
    if (numeros.isEmpty())
        return;
    // An item's own deletion takes the document's key columns and its number as the row's key,
    // checks nothing that reaches the database and writes nothing else: the listed rows go
    // together by that key.
    Instrucao.Sql(QStringLiteral(" or (x.cod_fcontribuinte = "))
        .Texto(cod_fcontribuinte)
        .Sql(QStringLiteral(" and x.cod_festabelecimento = "))
        .Texto(cod_festabelecimento)
        .Sql(QStringLiteral(" and x.cod_edocto_fiscal = "))
        .Numero(cod_edocto_fiscal)
        .Sql(QStringLiteral(" and x.flg_docto_fiscal = "))
        .Texto(Fflg_docto_fiscal)
        .Sql(QStringLiteral(" and x.cod_edocto_fiscal_item"))
        .EmNumeros(numeros)
        .Sql(QStringLiteral(")"));
}

void TEDoctoFiscal::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioEscrita::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    static const char* const kColunas[] = {"cod_fcontribuinte",
                                           "cod_festabelecimento",
                                           "cod_edocto_fiscal",
                                           "flg_docto_fiscal",
                                           "flg_emitente",
                                           "cod_fparticipante",
                                           "cod_fmodelo",
                                           "cod_fsituacao",
                                           "num_serie",
                                           "num_sub_serie",
                                           "num_docto_fiscal",
                                           "chv_nfe",
                                           "dta_docto_fiscal",
                                           "dta_ent_sai_exec_serv",
                                           "vlr_docto_fiscal",
                                           "flg_pagto",
                                           "vlr_desconto",
                                           "vlr_abatimento",
                                           "vlr_merc_serv",
                                           "flg_frete",
                                           "vlr_frete",
                                           "vlr_seguro",
                                           "vlr_outras_despesas",
                                           "vlr_base_calc_icms",
                                           "vlr_icms",
                                           "vlr_base_calc_icms_st",
                                           "vlr_icms_st",
                                           "vlr_ipi",
                                           "vlr_base_calc_pis",
                                           "vlr_pis",
                                           "vlr_base_calc_cofins",
                                           "vlr_cofins",
                                           "vlr_pis_st_ret",
                                           "vlr_cofins_st_ret",
                                           "vlr_iss",
                                           "flg_status_reg",
                                           "cod_fsistema",
                                           "flg_docto_extemporaneo",
                                           "dta_docto_extemporaneo",
                                           "cod_ftipo_credito",
                                           "cod_fatura_nf",
                                           "chv_escrita",
                                           "flg_status_integracao",
                                           "vlr_base_calc_icms_dif",
                                           "vlr_icms_dif",
                                           "vlr_base_calc_icms_st_dif",
                                           "vlr_icms_st_dif",
                                           "vlr_ipi_dif",
                                           "vlr_base_calc_pis_dif",
                                           "vlr_pis_dif",
                                           "vlr_base_calc_cofins_dif",
                                           "vlr_cofins_dif",
                                           "vlr_pis_st_ret_dif",
                                           "vlr_cofins_st_ret_dif",
                                           "vlr_iss_dif",
                                           "flg_consumidor_final",
                                           "flg_tp_cte",
                                           "flg_ind_fret",
                                           "des_nfe_inf_adic",
                                           "des_nfe_obs_fisc",
                                           "des_nfe_proc_ref",
                                           "des_nfe_decl_imp",
                                           "des_log_msg",
                                           "InfComplementar",
                                           "cod_fmunicipio_est",
                                           "cod_fmunicipio_part",
                                           "vlr_fcp",
                                           "vlr_fcpst",
                                           "vlr_fcpstret",
                                           "vlr_icmsdeson"};
    for (const char* c : kColunas)
        if (const TField* f = DataSet->FindField(QLatin1String(c)))
            SetarValorAtributo(QLatin1String(c), f->Value());
    for (double* v : {&vlr_merc_serv, &vlr_pis, &vlr_cofins})
        *v = FuncoesBasicas::Arredondar(*v, 2);
}

void TEDoctoFiscal::Ler() {
    TClasseNegocioEscrita::Ler();
    CarregaEscritaDocumento();
}

void TEDoctoFiscal::CarregaEscritaDocumento() {
    const TDateTime data =
        Fflg_docto_fiscal == QLatin1String("3") ? dta_docto_fiscal : dta_ent_sai_exec_serv;
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, data.ToQDate());
}

void TEDoctoFiscal::LerComListas(const QList<TListaFilhos*>& Listas,
                                 const std::vector<TCargaSQL>& Antes) {
    // The other lists' queries take the document's key columns and tenant, which the row's
    // query takes too: the row read holds them as they are.
    QList<TListaFilhos*> juntas = Listas;
    juntas.removeAll(FListaCteNFe);
    LerCom([&](const TCargaSQL& Linha) {
        std::vector<TCargaSQL> cargas = Antes;
        cargas.push_back(Linha);
        if (juntas.isEmpty())
            FConexaoServidor->CarregarSQLs(cargas);
        else
            TListaFilhos::LerFilhos(juntas, cargas);
    });
    CarregaEscritaDocumento();
    if (Listas.contains(FListaCteNFe))
        FListaCteNFe->LerFilhos();
}

QString TEDoctoFiscal::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    using EDoctoFiscalSQL::TTipoValor;
    constexpr TTipoValor T = TTipoValor::Texto, I = TTipoValor::Inteiro, N = TTipoValor::Decimal2,
                         D = TTipoValor::Data;
    static const EDoctoFiscalSQL::TColunas kColunas = {{"cod_fcontribuinte", T},
                                                       {"cod_festabelecimento", T},
                                                       {"cod_edocto_fiscal", I},
                                                       {"flg_docto_fiscal", T},
                                                       {"flg_emitente", T},
                                                       {"cod_fparticipante", T},
                                                       {"cod_fmodelo", T},
                                                       {"cod_fsituacao", T},
                                                       {"num_serie", T},
                                                       {"num_sub_serie", T},
                                                       {"num_docto_fiscal", I},
                                                       {"chv_nfe", T},
                                                       {"dta_docto_fiscal", D},
                                                       {"dta_ent_sai_exec_serv", D},
                                                       {"vlr_docto_fiscal", N},
                                                       {"flg_pagto", T},
                                                       {"vlr_desconto", N},
                                                       {"vlr_abatimento", N},
                                                       {"vlr_merc_serv", N},
                                                       {"flg_frete", T},
                                                       {"vlr_frete", N},
                                                       {"vlr_seguro", N},
                                                       {"vlr_outras_despesas", N},
                                                       {"vlr_base_calc_icms", N},
                                                       {"vlr_icms", N},
                                                       {"vlr_base_calc_icms_st", N},
                                                       {"vlr_icms_st", N},
                                                       {"vlr_ipi", N},
                                                       {"vlr_base_calc_pis", N},
                                                       {"vlr_pis", N},
                                                       {"vlr_base_calc_cofins", N},
                                                       {"vlr_cofins", N},
                                                       {"vlr_pis_st_ret", N},
                                                       {"vlr_cofins_st_ret", N},
                                                       {"vlr_iss", N},
                                                       {"flg_status_reg", I},
                                                       {"cod_fsistema", T},
                                                       {"flg_docto_extemporaneo", T},
                                                       {"dta_docto_extemporaneo", D},
                                                       {"chv_escrita", I},
                                                       {"flg_tp_cte", T},
                                                       {"flg_ind_fret", T},
                                                       {"cod_fmunicipio_est", I},
                                                       {"cod_fmunicipio_part", I}};
    return EDoctoFiscalSQL::Insercao(QStringLiteral("TAB_edocto_FISCAL"), kColunas, DataSet,
                                     cnpj_licenca(), FConexaoServidor);
}

QString TEDoctoFiscal::SQLListaCadastro() {
    return QStringLiteral("select ") + QString::fromUtf8(kDescStatusIntegracao) +
           QStringLiteral(", ") + QString::fromUtf8(kDescTipoDocto) +
           QStringLiteral(
               ", x.cod_edocto_fiscal, x.num_docto_fiscal, x.dta_ent_sai_exec_serv, x.chv_nfe, "
               "p.nom_participante, x.cod_fcontribuinte, x.cod_festabelecimento, x.cod_fsistema, "
               "x.cod_fparticipante, x.flg_docto_fiscal, x.chv_escrita, case x.flg_emitente when "
               "'0' then '0. Emissão própria' when '1' then '1. Emissão de Terceiros' else null "
               "end as des_flg_emitente, case x.flg_status_reg when 0 then '0. Importado' when 1 "
               "then '1. Inserido' when 2 then '2. Editado' when 9 then '9. Inativo' else null "
               "end as des_status_reg, x.flg_emitente, x.cod_fmodelo, x.cod_fsituacao, "
               "x.num_serie, x.num_sub_serie, x.dta_docto_fiscal, x.vlr_docto_fiscal, "
               "x.flg_pagto, x.vlr_desconto, x.vlr_abatimento, x.vlr_merc_serv, x.flg_frete, "
               "x.vlr_frete, x.vlr_seguro, x.vlr_outras_despesas, x.vlr_base_calc_icms, "
               "x.vlr_icms, x.vlr_base_calc_icms_st, x.vlr_icms_st, x.vlr_ipi, "
               "x.vlr_base_calc_pis, x.vlr_pis, x.vlr_base_calc_cofins, x.vlr_cofins, "
               "x.vlr_pis_st_ret, x.vlr_cofins_st_ret, x.vlr_iss, x.flg_status_reg, "
               "x.flg_docto_extemporaneo, x.dta_docto_extemporaneo, x.cod_ftipo_credito, "
               "x.cod_fatura_nf, x.flg_status_integracao, x.vlr_base_calc_icms_dif, "
               "x.vlr_icms_dif, x.vlr_base_calc_icms_st_dif, x.vlr_icms_st_dif, x.vlr_ipi_dif, "
               "x.vlr_base_calc_pis_dif, x.vlr_pis_dif, x.vlr_base_calc_cofins_dif, "
               "x.vlr_cofins_dif, x.vlr_pis_st_ret_dif, x.vlr_cofins_st_ret_dif, x.vlr_iss_dif, "
               "x.flg_consumidor_final, x.flg_tp_cte, x.flg_ind_fret, x.des_nfe_inf_adic, "
               "x.des_nfe_obs_fisc, x.des_nfe_proc_ref, x.des_nfe_decl_imp, x.des_log_msg, "
               "x.infcomplementar, x.cod_fmunicipio_est, x.cod_fmunicipio_part, x.vlr_fcp, "
               "x.vlr_fcpst, x.vlr_fcpstret, x.vlr_icmsdeson") +
           DocumentosDaLista();
}

QString TEDoctoFiscal::SQLListaValidacao() {
    return QStringLiteral(
               "select x.cod_fcontribuinte, x.cod_festabelecimento, x.cod_fsistema, "
               "x.cod_fparticipante, x.flg_docto_fiscal, x.chv_escrita, x.cod_edocto_fiscal, "
               "x.chv_nfe, x.infcomplementar, x.flg_status_integracao, x.des_log_msg") +
           DocumentosDaLista();
}

QString TEDoctoFiscal::DocumentosDaLista() const {
    return QLatin1String(kJuncaoParticipante) + QStringLiteral("where x.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("x")) +
           QStringLiteral(
               " order by x.flg_status_integracao, x.cod_festabelecimento, "
               "x.cod_fparticipante, x.dta_docto_fiscal DESC, x.cod_edocto_fiscal, "
               "x.flg_docto_fiscal");
}

QString TEDoctoFiscal::SQLLista() {
    return QStringLiteral("select ") + QString::fromUtf8(kDescStatusIntegracao) +
           QStringLiteral(", ") + QString::fromUtf8(kDescTipoDocto) +
           QStringLiteral(", p.nom_participante, x.*") + QLatin1String(kJuncaoParticipante) +
           QStringLiteral("where x.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("x")) +
           QStringLiteral(" order by x.dta_docto_fiscal DESC, x.cod_edocto_fiscal");
}

QString TEDoctoFiscal::SQLPesquisaPadrao() {
    return QStringLiteral(
               "select dfc.*, case dfc.flg_status_integracao when '0' then '0 - Importado' when "
               "'1' then '1 - Inválido' when '2' then '2 - Válido' when '3' then '3 - Integrado' "
               "else 'Status Inválido' end as des_status_integracao, case dfc.flg_docto_fiscal "
               "when '0' then '0. NF de Serviços Tomados' when '1' then '1. NF de Serviços "
               "Prestados' when '2' then '2. NF de Entrada de Mercadorias' when '3' then '3. NF "
               "de Saída de Mercadorias' when '6' then '6. NF Conhecimento de Transporte' else "
               "null end as des_docto_fiscal, case dfc.flg_emitente when '0' then '0. Emissão "
               "própria' when '1' then '1. Emissão de Terceiros' else null end as "
               "des_flg_emitente, case dfc.flg_status_reg when 0 then '0. Importado' when 1 then "
               "'1. Inserido' when 2 then '2. Editado' when 9 then '9. Inativo' else null end as "
               "des_status_reg, dfi.cod_edocto_fiscal_item, dfi.cod_fproduto, "
               "dfi.des_complementar, dfi.qtd_item, dfi.und_item, dfi.vlr_item, "
               "dfi.cod_fnat_bc_cred, dfi.flg_orig_cred, dfi.flg_movto, dfi.cod_fcst_icms, "
               "dfi.cod_fcfop, dfi.cod_fnatureza_operacao, dfi.alq_icms, dfi.alq_icms_st, "
               "dfi.flg_apur_ipi, dfi.cod_fcst_ipi, dfi.cod_fenquadramento, dfi.alq_ipi, "
               "dfi.cod_fcst_pis, dfi.alq_pis, dfi.qtd_base_calc_pis, dfi.alq_pis_qtd, "
               "dfi.cod_fcst_cofins, dfi.alq_cofins, dfi.qtd_base_calc_cofins, "
               "dfi.alq_cofins_qtd, dfi.cod_fplano_contas, dfi.cod_fcentro_custo, "
               "dfi.vlr_icms_outros, dfi.vlr_icms_isentos, dfi.cod_ftipo_ativ_item, "
               "dfi.cod_fncm, dfi.cod_ftipi, dfi.cod_fnat_rec_pis, dfi.cod_fnat_rec_cofins, "
               "dfi.num_item_original, dfi.vlr_desconto as vlr_desconto_item, "
               "dfi.vlr_base_calc_icms as vlr_base_calc_icms_item, dfi.vlr_icms as "
               "vlr_icms_item, dfi.vlr_base_calc_icms_st as vlr_base_calc_icms_st_item, "
               "dfi.vlr_icms_st as vlr_icms_st_item, dfi.vlr_ipi as vlr_ipi_item, "
               "dfi.vlr_base_calc_pis as vlr_base_calc_pis_item, dfi.vlr_pis as vlr_pis_item, "
               "dfi.vlr_base_calc_cofins as vlr_base_calc_cofins_item, dfi.vlr_cofins as "
               "vlr_cofins_item, prd.des_produto, prd.cod_barras, par.nom_participante, "
               "mdl.des_modelo, sit.des_situacao_docto, sis.nom_fsistema, nbc.des_nat_bc_cred, "
               "pis.des_cst_pis, ipi.des_cst_ipi, tai.des_tipo_ativ_item, ncm.des_ncm "
               "from tab_edocto_fiscal dfc left join tab_edocto_fiscal_item dfi on "
               "(dfi.cod_fcontribuinte = dfc.cod_fcontribuinte and dfi.cod_festabelecimento = "
               "dfc.cod_festabelecimento and dfi.cod_fsistema = dfc.cod_fsistema and "
               "dfi.cod_fparticipante = dfc.cod_fparticipante and dfi.flg_docto_fiscal = "
               "dfc.flg_docto_fiscal and dfi.chv_escrita = dfc.chv_escrita and "
               "dfi.cod_edocto_fiscal = dfc.cod_edocto_fiscal) left join tab_fparticipante par "
               "on (par.cod_fcontribuinte = dfc.cod_fcontribuinte and par.cod_fparticipante = "
               "dfc.cod_fparticipante) left join tab_fproduto prd on (prd.cod_fcontribuinte = "
               "dfi.cod_fcontribuinte and prd.cod_ftipo_ativ_item = dfi.cod_ftipo_ativ_item and "
               "prd.cod_fproduto = dfi.cod_fproduto) left join tab_fmodelo mdl on "
               "(mdl.cod_fmodelo = dfc.cod_fmodelo) left join tab_fsituacao_docto sit on "
               "(sit.cod_fsituacao_docto = dfc.cod_fsituacao) left join tab_fsistema sis on "
               "(sis.cod_fsistema = dfc.cod_fsistema) left join tab_fnat_bc_cred nbc on "
               "(nbc.cod_fnat_bc_cred::text = ltrim(dfi.cod_fnat_bc_cred, '0')) left join "
               "tab_fcst_pis pis on "
               "(pis.cod_fcst_pis = dfi.cod_fcst_pis) left join tab_fcst_ipi ipi on "
               "(ipi.cod_fcst_ipi = dfi.cod_fcst_ipi) left join tab_ftipo_ativ_item tai on "
               "(tai.cod_ftipo_ativ_item = prd.cod_ftipo_ativ_item) left join tab_ftipi ncm on "
               "(ncm.cod_fncm = dfi.cod_fncm and ncm.cod_ftipi = dfi.cod_ftipi) "
               "where dfc.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("dfc")) +
           QStringLiteral(
               " order by dfc.dta_docto_fiscal DESC, dfc.cod_festabelecimento, "
               "dfc.cod_edocto_fiscal desc, dfc.flg_docto_fiscal");
}

QString TEDoctoFiscal::RetornarDescCampo(const QString& NomeCampo) {
    for (const auto& [nome, descricao] : kDescricoesEDocto)
        if (NomeCampo.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(descricao);
    return TEDoctoFiscalItem::DescricaoCampo(NomeCampo);
}

void TEDoctoFiscal::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName();
    for (const char* v : kValoresEDocto)
        if (n.compare(QLatin1String(v), Qt::CaseInsensitive) == 0) {
            Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
            Campo->SetEditFormat(QStringLiteral("0.00"));
            return;
        }
    if (n.compare(QLatin1String("dta_docto_extemporaneo"), Qt::CaseInsensitive) == 0)
        Campo->SetDisplayFormat(QStringLiteral("DD/MM/YYYY"));
}
