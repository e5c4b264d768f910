#include "U_EDoctoFiscalItem.h"

#include <utility>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_EDoctoFiscal.h"
#include "U_EDoctoFiscalChave.h"
#include "U_EDoctoFiscalSQL.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_InstrucaoMontada.h"
#include "U_PartesCapaEncenadas.h"
#include "U_TextoAscii.h"
#include "U_VorstalException.h"

namespace {

const std::pair<const char*, const char*> kDescricoesEItem[] = {
    {"cod_fncm", "NCN"},
    {"cod_ftipi", "TIPI"},
    {"cod_fnat_rec_pis", "NRPIS"},
    {"cod_fnat_rec_cofins", "NRCOFINS"},
    {"num_item_original", "Item"},
    {"alq_icms", "Alíq.ICMS"},
    {"alq_ipi", "Alíq.IPI"},
    {"vlr_pis", "$ PIS"},
    {"vlr_cofins", "$ COFINS"},
    {"cod_ftipo_ativ_item", "TAI"},
    {"cod_fcontribuinte", "Contribuinte"},
    {"cod_festabelecimento", "Estabelecimento"},
    {"cod_edocto_fiscal", "Nro.NF."},
    {"flg_docto_fiscal", "Flg.NF."},
    {"cod_edocto_fiscal_item", "Item"},
    {"cod_fproduto", "Produto"},
    {"des_produto", "Descrição do Produto"},
    {"des_complementar", "Desc. Complementar"},
    {"qtd_item", "Quant.Item"},
    {"und_item", "Unid.Item"},
    {"vlr_item", "$ Item"},
    {"vlr_desconto", "Vlr.Desc.Item"},
    {"vlr_desconto_capa", "Vlr.Desc.Rateado"},
    {"vlr_frete_capa", "Vlr.Frete Rateado"},
    {"vlr_seguro_capa", "Vlr.Seguro Rateado"},
    {"vlr_outras_despesas_capa", "Vlr.OutrasDesp.Rateado"},
    {"vlr_frete", "Vlr.Frete"},
    {"vlr_outras_despesas", "Vlr.OutrasDesp."},
    {"vlr_seguro", "Vlr.Seguro"},
    {"vlr_abatimento", "Vlr.Abatimento"},
    {"cod_fnat_bc_cred", "NBCC"},
    {"flg_orig_cred", "OC"},
    {"flg_movto", "Id.Movto"},
    {"cod_fcst_icms", "CST.ICMS"},
    {"cod_fcfop", "CFOP"},
    {"cod_fnatureza_operacao", "CNO"},
    {"vlr_base_calc_icms", "Vlr.BC.ICMS"},
    {"vlr_icms", "Vlr.ICMS"},
    {"vlr_base_calc_icms_st", "Vlr.BC.ICMS.ST"},
    {"alq_icms_st", "Alíq.ICMS.ST"},
    {"vlr_icms_st", "Vlr.ICMS.ST"},
    {"flg_apur_ipi", "IPA.IPI"},
    {"cod_fcst_ipi", "CST.IPI"},
    {"cod_fenquadramento", "CE"},
    {"vlr_base_calc_ipi", "Vlr.BC.IPI"},
    {"vlr_ipi", "Vlr.IPI"},
    {"cod_fcst_pis", "CST.PIS"},
    {"vlr_base_calc_pis", "Vlr.BC.PIS"},
    {"alq_pis", "% PIS"},
    {"qtd_base_calc_pis", "Qtd.BC.PIS"},
    {"alq_pis_qtd", "Alíq.PIS.$"},
    {"cod_fcst_cofins", "CST.COFINS"},
    {"vlr_base_calc_cofins", "Vlr.BC.COFINS"},
    {"alq_cofins", "% COFINS"},
    {"qtd_base_calc_cofins", "Qtd.BC.COFINS"},
    {"alq_cofins_qtd", "Alíq.COFINS.$"},
    {"cod_fplano_contas", "Conta Contábil"},
    {"cod_fcentro_custo", "Centro de Custos"},
    {"flg_status_reg", "Status"},
    {"cod_fparticipante", "Participante"},
    {"cod_fsistema", "Origem"},
    {"vlr_icms_outros", "Vlr.ICMS.Outros"},
    {"vlr_icms_isentos", "Vlr.ICMS.Isentos"},
    {"IVA", "IVA"},
    {"alq_red_icms", "Alq. Redução ICMS"},
    {"alq_red_icms_st", "Alq. Redução ICMS ST"},
    {"des_ncm", "Descrição NCM/TIPI"},
    {"cod_barras", "Código Barras/GTIN"},
    {"nom_participante", "Nome Participante"},
    {"nom_fsistema", "Nome Sistema"},
};

// Display and edit formats by column: the quantity, the quantity bases, the rates and the
// amounts. The name is compared in lower case: a name of ASCII characters (all the table's
// columns) as it stands, without a lowered copy; any other through the full case mapping.
void FormatarColunaEItem(TField* Campo) {
    static const QString kExibicao5 = QStringLiteral("#,##0.00000");
    static const QString kEdicao5 = QStringLiteral("0.00000");
    static const QString kExibicao3 = QStringLiteral("#,##0.000");
    static const QString kEdicao3 = QStringLiteral("0.000");
    static const QString kExibicao2 = QStringLiteral("#,##0.00");
    static const QString kEdicao2 = QStringLiteral("0.00");
    static const QString kExibicao4 = QStringLiteral("#,##0.0000");
    static const QString kEdicao4 = QStringLiteral("0.0000");
    const QString& nome = Campo->FieldName();
    const bool ascii = TextoAscii(nome);
    const QString minusculas = ascii ? QString() : nome.toLower();
    const QStringView n = ascii ? QStringView(nome) : QStringView(minusculas);
    // ASCII letters compared without case are the lowered ones compared as they stand.
    const Qt::CaseSensitivity caixa = ascii ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const auto igual = [n, caixa](QLatin1String alvo) { return n.compare(alvo, caixa) == 0; };
    const auto comeca = [n, caixa](QLatin1String alvo) { return n.startsWith(alvo, caixa); };
    const auto formatar = [Campo](const QString& Exibicao, const QString& Edicao) {
        Campo->SetDisplayFormat(Exibicao);
        Campo->SetEditFormat(Edicao);
    };
    if (igual(QLatin1String("qtd_item")))
        formatar(kExibicao5, kEdicao5);
    else if (comeca(QLatin1String("qtd_base_calc")))
        formatar(kExibicao3, kEdicao3);
    else if (igual(QLatin1String("alq_max_cons")))
        formatar(kExibicao2, kEdicao2);
    else if (comeca(QLatin1String("alq_")) || igual(QLatin1String("iva")))
        formatar(kExibicao4, kEdicao4);
    else if (comeca(QLatin1String("vlr_")))
        formatar(kExibicao2, kEdicao2);
}

}  // namespace

TEDoctoFiscalItem::TEDoctoFiscalItem(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                     QObject* parent)
    : TEDoctoFiscalItemBase(ConexaoServidor, ObjetoPai, parent) {
    FCamposSetNULL = QStringLiteral("cod_fnat_rec;");
    Replicando = false;
    if (const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(ObjetoPai)) {
        cod_fcontribuinte = docto->cod_fcontribuinte;
        cod_festabelecimento = docto->cod_festabelecimento;
        cod_fsistema = docto->cod_fsistema;
        cod_fparticipante = docto->cod_fparticipante;
        flg_docto_fiscal = docto->flg_docto_fiscal();
        chv_escrita = docto->chv_escrita;
        cod_edocto_fiscal = docto->cod_edocto_fiscal;
        Setcnpj_licenca(docto->cnpj_licenca());
    }
}

TEDoctoFiscalItem::~TEDoctoFiscalItem() = default;

void TEDoctoFiscalItem::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TEDoctoFiscalItemBase::AcertarChaveObjetoFilho(ObjetoPai);
    const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(ObjetoPai);
    if (docto == nullptr)
        return;
    cod_fcontribuinte = docto->cod_fcontribuinte;
    cod_festabelecimento = docto->cod_festabelecimento;
    cod_fparticipante = docto->cod_fparticipante;
    cod_edocto_fiscal = docto->cod_edocto_fiscal;
    flg_docto_fiscal = docto->flg_docto_fiscal();
    chv_escrita = docto->chv_escrita;
    cod_fsistema = docto->cod_fsistema;
    Setcnpj_licenca(docto->cnpj_licenca());
}

QString TEDoctoFiscalItem::SQLLer() {
    const auto t = [](const QString& v) { return TConexaoServidor::Texto(v); };
    return QStringLiteral(
               "select dfi.*, dfi.COD_EDOCTO_FISCAL_ITEM as COD_FDOCTO_FISCAL_ITEM "
               "from tab_edocto_fiscal_item dfi where dfi.COD_FCONTRIBUINTE = ") +
           t(cod_fcontribuinte) + QStringLiteral(" and dfi.COD_FESTABELECIMENTO = ") +
           t(cod_festabelecimento) + QStringLiteral(" and dfi.FLG_DOCTO_FISCAL = ") +
           t(flg_docto_fiscal) + QStringLiteral(" and dfi.COD_FPARTICIPANTE = ") +
           t(cod_fparticipante) + QStringLiteral(" and dfi.COD_edocto_FISCAL = ") +
           QString::number(cod_edocto_fiscal) + QStringLiteral(" and dfi.CHV_ESCRITA = ") +
           QString::number(chv_escrita) + QStringLiteral(" and dfi.COD_EDOCTO_FISCAL_ITEM = ") +
           QString::number(cod_edocto_fiscal_item) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("dfi"));
}

bool TEDoctoFiscalItem::ListarComPlanoMantido() const {
    const auto* documento = dynamic_cast<const TEDoctoFiscal*>(ObjetoNegocioPai());
    return documento != nullptr && documento->PlanoMantido();
}

TInstrucaoParametrizada TEDoctoFiscalItem::InstrucaoListarFilhos() {
    // The product's description is looked up by the product's key for each of the document's
    // items (at most one product per key, null when none): a join would let the server hash
    // every product of the taxpayer to describe ten items. Each item carries its shares of its
    // document's header-only discount and freight, which its taxes are recomputed on.
    const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(FObjetoNegocioPai);
    TInstrucaoMontada instrucao;
    instrucao.Sql(QStringLiteral(
        "select (select prd.des_produto from tab_fproduto prd where prd.cod_fcontribuinte = "
        "dfi.cod_fcontribuinte AND prd.cod_ftipo_ativ_item = dfi.cod_ftipo_ativ_item AND "
        "prd.cod_fproduto = dfi.cod_fproduto) as des_produto, dfi.*, "
        "dfi.COD_EDOCTO_FISCAL_ITEM as COD_FDOCTO_FISCAL_ITEM, "));
    if (docto != nullptr && docto->CapaSemPartes()) {
        // What the join gives a header without those values: no row, so null shares.
        instrucao.Sql(QStringLiteral(
            "null::numeric as vlr_desconto_capa, null::numeric as vlr_frete_capa, "
            "null::numeric as vlr_seguro_capa, null::numeric as vlr_outras_despesas_capa from "
            "tab_edocto_fiscal_item dfi"));
    } else {
        instrucao.Sql(
            QStringLiteral("cpi.vlr_desconto_capa, cpi.vlr_frete_capa, cpi.vlr_seguro_capa, "
                           "cpi.vlr_outras_despesas_capa from tab_edocto_fiscal_item dfi"));
        // Without a document the join, as the filter below, selects nothing.
        PartesCapaEncenadas::Juncao(instrucao, docto, QStringLiteral("dfi"), QStringLiteral("cpi"));
    }
    instrucao.Sql(QStringLiteral(" where"));
    EDoctoFiscalChave::Filtro(instrucao, docto, QStringLiteral("dfi"),
                              EDoctoFiscalChave::TFiltroChave::SemSistema);
    instrucao.Sql(QStringLiteral(" order by dfi.cod_edocto_fiscal_item"));
    return instrucao.Instrucao();
}

QString TEDoctoFiscalItem::SQLListarFilhos() {
    return InstrucaoListarFilhos().Literal;
}

void TEDoctoFiscalItem::EfetuarPreValidacao() {
    TEDoctoFiscalItemBase::EfetuarPreValidacao();
    const auto recusar = [](const char* Mensagem) {
        throw EVorstalError(QString::fromUtf8(Mensagem));
    };
    try {
        if (FTipoOperacao != toExclusao) {
            // A replication writes the message it decided (the DIFAL warning, the model's
            // message); only a failed check below replaces it.
            if (!Replicando)
                des_log_msg.clear();
            if (cod_fproduto.isEmpty() && cod_fproduto_novo.isEmpty())
                recusar("Produto não Informado  - Obrigatório(a)!!");
            if (!cod_fproduto.isEmpty()) {
                if (cod_fcfop <= 0)
                    recusar("Código Fiscal de Operação (CFOP) - Obrigatório(a)!!");
                if (cod_fcontribuinte.isEmpty())
                    recusar("Código do Contribuinte (CNPJ) - Obrigatório(a)!!");
                if (cod_edocto_fiscal == 0)
                    recusar("Número do Documento Fiscal - Obrigatório(a)!!");
                if (flg_docto_fiscal.isEmpty())
                    recusar("Tipo Documento Fiscal - Obrigatório(a)!!");
                if (cod_fparticipante.isEmpty())
                    recusar("Código de Participante: Cliente/Fornecedor - Obrigatório(a)!!");
                if (cod_edocto_fiscal_item == 0)
                    recusar("Número do Item do Documento Fiscal - Obrigatório(a)!!");
                if (qtd_item <= 0)
                    recusar("Qtde do Item - Obrigatório(a)!!");
                if (cod_fcst_pis == 0)
                    recusar("Código da Situação Tributária do PIS - Obrigatório(a)!!");
                if (cod_fcst_cofins == 0)
                    recusar("Código da Situação Tributária do COFINS - Obrigatório(a)!!");
            } else {
                if (des_ixprod.isEmpty())
                    recusar("A Descrição do Novo Produto é obrigatória!");
                if (cod_iucom.isEmpty())
                    recusar("A Unidade do Novo Produto é obrigatória!");
                if (qtd_emb_ean == 0)
                    recusar("Quantidade Embalagem do EAN/GTIN deve ser maior ou igual a 1!");
            }
        }
        if (flg_docto_fiscal.trimmed() == QLatin1String("6")) {
            const QString natureza = cod_fnat_bc_cred.trimmed();
            if (natureza.isEmpty() || natureza == QLatin1String("Nenhum"))
                recusar("Natureza de Base de Cálculo de Crédito Incorreta!");
            const QString frete = flg_nat_frete.trimmed();
            if (frete.isEmpty() || frete == QLatin1String("Nenhum"))
                recusar("Natureza de Frete Inválida!");
        }
    } catch (const std::exception& e) {
        RegistrarLog(e);
    }
}

void TEDoctoFiscalItem::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TEDoctoFiscalItemBase::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    static const QStringList kNaoCopiados = {
        QStringLiteral("FLG_NAT_FRETE"), QStringLiteral("DTA_CADASTRO"),
        QStringLiteral("FLG_MOTDESICMS"), QStringLiteral("REPLICANDO")};
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        const TField* f = DataSet->Fields(i);
        const QString n = f->FieldName().toUpper();
        if (!kNaoCopiados.contains(n) && AtributoExiste(n))
            SetarValorAtributo(n, f->Value());
    }
}

QString TEDoctoFiscalItem::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    using EDoctoFiscalSQL::TTipoValor;
    constexpr TTipoValor I = TTipoValor::Inteiro, N = TTipoValor::Decimal2,
                         N6 = TTipoValor::Decimal6, T = TTipoValor::Texto;
    // The goods item's own columns after those both kinds write.
    static const EDoctoFiscalSQL::TColunas kColunas =
        ColunasInclusaoComuns() + EDoctoFiscalSQL::TColunas{
                                      {"vlr_frete", N},         {"vlr_outras_despesas", N},
                                      {"num_item_original", I}, {"cod_icprod", T},
                                      {"cod_icean", T},         {"des_ixprod", T},
                                      {"cod_iucom", T},         {"cod_iceantrib", T},
                                      {"cod_iutrib", T},        {"qtd_emb_ean", N6},
                                      {"cod_fproduto_novo", T}, {"iva", N},
                                      {"alq_red_icms", N6},     {"alq_red_icms_st", N6},
                                      {"vlr_bcfcp", N},         {"alq_fcp", N},
                                      {"vlr_fcp", N},           {"vlr_bcfcpst", N},
                                      {"alq_fcpst", N},         {"vlr_fcpst", N},
                                      {"vlr_bcfcpstret", N},    {"alq_fcpstret", N},
                                      {"alq_max_cons", N},      {"vlr_fcpstret", N},
                                      {"vlr_icmsdeson", N},     {"flg_motdesicms", I},
                                  };
    return EDoctoFiscalSQL::Insercao(QStringLiteral("tab_edocto_fiscal_item"), kColunas, DataSet,
                                     cnpj_licenca(), FConexaoServidor);
}

QString TEDoctoFiscalItem::DescricaoCampo(const QString& NomeCampo) {
    for (const auto& [nome, descricao] : kDescricoesEItem)
        if (NomeCampo.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(descricao);
    // Most NF-e columns take the caption of their own column.
    if (NomeCampo.endsWith(QLatin1String("_dif"), Qt::CaseInsensitive)) {
        const QString propria = NomeCampo.left(NomeCampo.size() - 4);
        for (const auto& [nome, descricao] : kDescricoesEItem)
            if (propria.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return QString::fromUtf8(descricao);
    }
    return QStringLiteral("_") + NomeCampo.toUpper();
}

QString TEDoctoFiscalItem::RetornarDescCampo(const QString& NomeCampo) {
    return DescricaoCampo(NomeCampo);
}

void TEDoctoFiscalItem::FormatarCampoDataSet(TField* Campo) {
    TEDoctoFiscalItemBase::FormatarCampoDataSet(Campo);
    if (Campo != nullptr)
        FormatarColunaEItem(Campo);
}
