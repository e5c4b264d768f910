/*
 * Completes the taxpayer's registers from a staged item when it is saved, and supplies SQL pieces
 * for staged items. EfetuarValidacao drives the work: it settles the unit and product codes, then
 * passes them to the unit, product, GTIN and credential steps in that order. Each step reads its
 * register by key and inserts a row only when the read finds none. An exception in a step skips
 * the ones after it and ends as text in des_log_msg. ListaItensAReplicar and ColunasInclusaoComuns
 * stand apart from that path: one returns a query text, the other a fixed column list.
 */
#include "U_EDoctoFiscalItemBase.h"

#include "U_AlivioMemoria.h"
#include "U_ConexaoServidor.h"
#include "U_CredencialProduto.h"
#include "U_DocumentosFiscais.h"
#include "U_EDoctoFiscal.h"
#include "U_EDoctoFiscalChave.h"
#include "U_EDoctoFiscalLog.h"
#include "U_FiltroLicenca.h"
#include "U_FuncoesBasicas.h"
#include "U_GTIN.h"
#include "U_PartesCapaEncenadas.h"
#include "U_Produto.h"
#include "U_UndMedida.h"
#include "U_VorstalException.h"

TEDoctoFiscalItemBase::TEDoctoFiscalItemBase(TConexaoServidor* ConexaoServidor,
                                             TClasseNegocio* ObjetoPai, QObject* parent)
    : TItemFiscalEmitente(ConexaoServidor, ObjetoPai, parent) {}

TEDoctoFiscalItemBase::~TEDoctoFiscalItemBase() = default;

void TEDoctoFiscalItemBase::RegistrarLog(const std::exception& e) {
    // The newest message goes in front. With the log "B" and the message "A.1", the result is "A
    // 1: B"; on an empty log "A.1" is kept with its full stop.
    des_log_msg = EDoctoFiscalLog::Combinar(des_log_msg, EDoctoFiscalLog::Mensagem(e));
}

bool TEDoctoFiscalItemBase::CompletaCadastros() const {
    // A row being deleted creates no register.
    if (FTipoOperacao == toExclusao)
        return false;
    const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(FObjetoNegocioPai);
    // Replicating wins over integration mode, and an item without a document object also completes
    // its registers. Only a document in integration mode holds the completion back.
    return Replicando || docto == nullptr || !docto->FlgIntegracao();
}

QString TEDoctoFiscalItemBase::CodigoUnidade() const {
    return cod_iucom.isEmpty() ? und_item : cod_iucom;
}

QString TEDoctoFiscalItemBase::CodigoProduto() const {
    return cod_fproduto_novo.isEmpty() ? cod_fproduto : cod_fproduto_novo;
}

void TEDoctoFiscalItemBase::EfetuarValidacao() {
    try {
        // Everything that may throw sits inside this try, so a failing register or base check does
        // not stop the caller's save.
        if (CompletaCadastros()) {
            // Both codes are fixed before the steps run, so that all of them work with the same
            // pair, whatever happens to the item's fields later.
            const QString unidade = CodigoUnidade();
            const QString produto = CodigoProduto();
            // The order matters: the product row names the unit, and the GTIN step reads the
            // product row to use it as its parent.
            CompletarUnidade(unidade);
            CompletarProduto(produto, unidade);
            CompletarGTIN(produto, unidade);
            CompletarCredencial(produto);
            // The switch comes last because CompletarProduto needs cod_fproduto_novo to decide
            // whether it may create the product. With cod_fproduto "A1" and cod_fproduto_novo
            // "B2", the item ends with "B2" and an empty new code. If a step throws, both fields
            // stay as they were and the next save can try again.
            cod_fproduto = produto;
            cod_fproduto_novo.clear();
        }
        // The class is named explicitly, so this runs the TClasseNegocioFilho version even if the
        // direct base class has its own. It is not reached when a register step has thrown.
        TClasseNegocioFilho::EfetuarValidacao();
    } catch (const std::exception& e) {
        // The exception ends here, so the heap relief below also runs after a failed completion,
        // which may already have created some registers.
        RegistrarLog(e);
    }
    // Creating registers is what grows the heap; an import that creates none has nothing to
    // give back.
    if (CompletaCadastros())
        AlivioMemoria::Aliviar();
}

void TEDoctoFiscalItemBase::CompletarUnidade(const QString& Unidade) {
    auto und = TClasseNegocio::Novo<TUndMedida>(FConexaoServidor);
    und->Setcnpj_licenca(cnpj_licenca());
    und->Cod_FContribuinte = cod_fcontribuinte;
    und->cod_FUnidade = Unidade;
    und->Ler();
    // A description that is still empty after the read is taken as "not registered", so the key
    // fields must be set before Ler.
    if (!und->Des_Unidade.isEmpty())
        return;
    und->Cod_FSistema = cod_fsistema;
    und->Setflg_status_reg(1);
    // Unit "CX" is stored as "CX - Integração". The text is never empty, so the next item with
    // this unit finds it registered and stops at the test above.
    und->Des_Unidade = Unidade + QStringLiteral(" - Integração");
    und->Incluir();
}

void TEDoctoFiscalItemBase::CompletarProduto(const QString& Produto, const QString& Unidade) {
    auto prd = TClasseNegocio::Novo<TProduto>(FConexaoServidor);
    prd->Setcnpj_licenca(cnpj_licenca());
    prd->cod_fcontribuinte = cod_fcontribuinte;
    prd->cod_fproduto = Produto;
    prd->cod_ftipo_ativ_item = cod_ftipo_ativ_item;
    prd->Ler();
    // Two conditions guard the insert: the product has no description yet, and the item names a
    // new code. An item that only carries an unknown cod_fproduto therefore creates no product.
    if (!prd->des_produto.isEmpty() || cod_fproduto_novo.isEmpty())
        return;
    prd->des_produto = des_ixprod.toUpper();
    prd->cod_barras = cod_icean;
    prd->cod_anterior.clear();
    // The genre is the number in the first two characters of the NCM: "22030000" gives 22. An
    // empty NCM, or one that does not begin with a whole number, throws here, before Incluir, so
    // no product is written and the GTIN and credential steps are skipped.
    prd->cod_fgenero = EDoctoFiscalLog::TextoParaInteiro(cod_fncm.left(2));
    prd->alq_icms = alq_icms;
    prd->und_produto = Unidade;
    prd->emb_produto = qtd_emb_ean;
    prd->alq_ipi = alq_ipi;
    prd->alq_rb_icms = 0;
    prd->vlr_bc_icms_st = 0;
    prd->cod_ftp_servico = 0;
    prd->cod_fncm = cod_fncm;
    prd->cod_ftipi = cod_ftipi;
    prd->cod_fsistema = cod_fsistema;
    prd->Setflg_status_reg(1);
    // The bar code is the XML's as it stands; only a valid one becomes a GTIN row.
    prd->flg_validar_gtin = false;
    prd->Incluir();
}

void TEDoctoFiscalItemBase::CompletarGTIN(const QString& Produto, const QString& Unidade) {
    const QString gtin = cod_icean.trimmed();
    // A missing or invalid bar code is no error: the step just ends and the credential step still
    // runs.
    if (TDocumentosFiscais::SemCodigoBarras(gtin) || !TDocumentosFiscais::ValidaEAN(gtin))
        return;
    auto prd = TClasseNegocio::Novo<TProduto>(FConexaoServidor);
    prd->Setcnpj_licenca(cnpj_licenca());
    prd->cod_fcontribuinte = cod_fcontribuinte;
    prd->cod_fproduto = Produto;
    prd->cod_ftipo_ativ_item = cod_ftipo_ativ_item;
    // Read again rather than handed over by CompletarProduto, since that step keeps its object to
    // itself and often creates nothing. The object then serves as the parent of the GTIN row.
    prd->Ler();
    auto ean = TGTIN::Create(FConexaoServidor, prd.get());
    ean->cod_gtin = gtin;
    ean->Ler();
    // The unit plays the part the description plays for units and products: empty after the read
    // means that the GTIN is not registered.
    if (!ean->und_gtin.isEmpty())
        return;
    ean->und_gtin = Unidade;
    ean->emb_gtin = qtd_emb_ean;
    ean->flg_status_gtin = QStringLiteral("1");
    ean->cod_fsistema = cod_fsistema;
    ean->cod_ftipo_ativ_item = cod_ftipo_ativ_item;
    ean->Incluir();
}

void TEDoctoFiscalItemBase::CompletarCredencial(const QString& Produto) {
    // Used twice, first to give Ler its keys and then to fill the row to insert, so that both work
    // with the same values. The bar code goes in as the item holds it, without the trimming and
    // checks of the GTIN step.
    const auto preencher = [&](TCredencialProduto& c) {
        c.Setcnpj_licenca(cnpj_licenca());
        c.cod_fcontribuinte = cod_fcontribuinte;
        c.cod_ftipo_ativ_item = cod_ftipo_ativ_item;
        c.cod_fproduto = Produto;
        c.cod_fgtin = cod_icean;
        c.cod_fparticipante = cod_fparticipante;
        c.cod_eproduto = cod_icprod;
        c.cod_fncm = cod_fncm;
        c.cod_ftipi = cod_ftipi;
    };
    auto credencial = TClasseNegocio::Novo<TCredencialProduto>(FConexaoServidor);
    preencher(*credencial);
    credencial->Ler();
    // Existence is judged by the dataset of the read, not by an empty field as in the other steps.
    // No dataset at all counts as not found.
    if (credencial->DataSetLido() != nullptr && !credencial->DataSetLido()->IsEmpty())
        return;
    // Filled again because the read may have changed the fields; the insert must carry the item's
    // values.
    preencher(*credencial);
    credencial->Incluir();
}

QString TEDoctoFiscalItemBase::ListaItensAReplicar(const QString& codProduto) const {
    const auto t = [](const QString& v) { return TConexaoServidor::Texto(v); };
    // Only builds the statement; the caller runs it. Establishment, participant, taxpayer, licence
    // and the exclusion of this document appear twice, in the join for alias cpd and in the WHERE
    // for DFI, so a change to one side has to be repeated on the other. Text values go through t()
    // to be quoted, numbers through QString::number.
    return QStringLiteral(
               " SELECT DFI.*, cpi.vlr_desconto_capa, cpi.vlr_frete_capa, cpi.vlr_seguro_capa, "
               "cpi.vlr_outras_despesas_capa FROM TAB_EDOCTO_FISCAL_ITEM DFI") +
           PartesCapaEncenadas::Juncao(
               QStringLiteral("DFI"), QStringLiteral("cpi"),
               QStringLiteral("cpd.cod_edocto_fiscal <> ") + QString::number(cod_edocto_fiscal) +
                   QStringLiteral(" and cpd.cod_festabelecimento = ") + t(cod_festabelecimento) +
                   QStringLiteral(" and cpd.cod_fparticipante = ") + t(cod_fparticipante) +
                   QStringLiteral(" and cpd.cod_fcontribuinte = ") + t(cod_fcontribuinte) +
                   FiltroLicenca(cnpj_licenca(), QStringLiteral("cpd"))) +
           QStringLiteral(" WHERE DFI.COD_EDOCTO_FISCAL <> ") + QString::number(cod_edocto_fiscal) +
           QStringLiteral(" AND DFI.COD_FESTABELECIMENTO = ") + t(cod_festabelecimento) +
           QStringLiteral(" AND DFI.COD_FPARTICIPANTE = ") + t(cod_fparticipante) +
           QStringLiteral(" AND DFI.COD_FCONTRIBUINTE = ") + t(cod_fcontribuinte) +
           QStringLiteral(" AND DFI.COD_ICPROD = ") + t(codProduto) +
           QStringLiteral(" AND DFI.COD_FCFOP_DIF = ") + QString::number(cod_fcfop_dif) +
           QStringLiteral(" AND DFI.COD_FCST_ICMS_DIF = ") + t(cod_fcst_icms_dif) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("DFI"));
}

const EDoctoFiscalSQL::TColunas& TEDoctoFiscalItemBase::ColunasInclusaoComuns() {
    using EDoctoFiscalSQL::TTipoValor;
    constexpr TTipoValor I = TTipoValor::Inteiro, N = TTipoValor::Decimal2, T = TTipoValor::Texto;
    // Built once and returned by reference. Each name is both the table column and the dataset
    // field that Insercao looks up, so the two must match. The licence column must stay out,
    // because Insercao appends it itself.
    static const EDoctoFiscalSQL::TColunas kColunas = {
        {"cod_fcontribuinte", T},
        {"cod_festabelecimento", T},
        {"cod_edocto_fiscal", I},
        {"flg_docto_fiscal", T},
        {"cod_edocto_fiscal_item", I},
        {"cod_fproduto", T},
        {"des_complementar", T},
        {"qtd_item", N},
        {"und_item", T},
        {"vlr_item", N},
        {"vlr_desconto", N},
        {"cod_fnat_bc_cred", T},
        {"flg_orig_cred", T},
        {"flg_movto", T},
        {"cod_fcst_icms", T},
        {"cod_fcfop", I},
        {"cod_fnatureza_operacao", T},
        {"vlr_base_calc_icms", N},
        {"alq_icms", N},
        {"vlr_icms", N},
        {"vlr_base_calc_icms_st", N},
        {"alq_icms_st", N},
        {"vlr_icms_st", N},
        {"flg_apur_ipi", T},
        {"cod_fcst_ipi", T},
        {"cod_fenquadramento", T},
        {"vlr_base_calc_ipi", N},
        {"alq_ipi", N},
        {"vlr_ipi", N},
        {"cod_fcst_pis", I},
        {"vlr_base_calc_pis", N},
        {"alq_pis", N},
        {"qtd_base_calc_pis", N},
        {"alq_pis_qtd", N},
        {"vlr_pis", N},
        {"cod_fcst_cofins", I},
        {"vlr_base_calc_cofins", N},
        {"alq_cofins", N},
        {"qtd_base_calc_cofins", N},
        {"alq_cofins_qtd", N},
        {"vlr_cofins", N},
        {"cod_fplano_contas", T},
        {"cod_fcentro_custo", T},
        {"flg_status_reg", I},
        {"cod_fparticipante", T},
        {"cod_fsistema", T},
        {"vlr_icms_outros", N},
        {"vlr_icms_isentos", N},
        {"cod_ftipo_ativ_item", I},
        {"cod_fncm", T},
        {"cod_ftipi", I},
        {"cod_fnat_rec_pis", T},
        {"cod_fnat_rec_cofins", T},
        {"chv_escrita", I},
    };
    return kColunas;
}
