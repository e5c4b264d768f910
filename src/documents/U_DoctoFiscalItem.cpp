#include "U_DoctoFiscalItem.h"

#include <QSet>

#include "U_CampoRecusado.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalItemColunas.h"
#include "U_DoctoFiscalSQL.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_GTIN.h"
#include "U_VorstalException.h"

namespace {

const QString kCamposNulosItem = QStringLiteral(
    "cod_fnat_rec;cod_ftipo_credito;cod_cest;alq_recolhimento_difal;vlr_difal;alq_fundo_pobreza;"
    "vlr_fundo_pobreza;alq_recolhimento_difal_dest;vlr_difal_dest;cod_fplano_contas;"
    "flg_motdesicms;");

}  // namespace

TDoctoFiscalItem::TDoctoFiscalItem(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                   QObject* parent)
    : TItemFiscalEmitente(ConexaoServidor, ObjetoPai, parent) {
    FCamposSetNULL = kCamposNulosItem;
}

TDoctoFiscalItem::~TDoctoFiscalItem() = default;

TNegocioPtr<TDoctoFiscalItem> TDoctoFiscalItem::Create(TConexaoServidor* ConexaoServidor,
                                                       TDoctoFiscal* ObjetoPai) {
    auto item = TClasseNegocio::Novo<TDoctoFiscalItem>(ConexaoServidor, ObjetoPai);
    if (ObjetoPai != nullptr) {
        item->cod_fcontribuinte = ObjetoPai->cod_fcontribuinte;
        item->cod_festabelecimento = ObjetoPai->cod_festabelecimento;
        item->cod_fsistema = ObjetoPai->cod_fsistema;
        item->cod_fparticipante = ObjetoPai->cod_fparticipante;
        item->flg_docto_fiscal = ObjetoPai->flg_docto_fiscal();
        item->chv_escrita = ObjetoPai->chv_escrita;
        item->cod_fdocto_fiscal = ObjetoPai->cod_fdocto_fiscal;
        item->Setcnpj_licenca(ObjetoPai->cnpj_licenca());
    }
    return item;
}

void TDoctoFiscalItem::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    const auto* docto = qobject_cast<const TDoctoFiscal*>(ObjetoPai);
    if (docto == nullptr)
        return;
    cod_fcontribuinte = docto->cod_fcontribuinte;
    cod_festabelecimento = docto->cod_festabelecimento;
    cod_fparticipante = docto->cod_fparticipante;
    cod_fdocto_fiscal = docto->cod_fdocto_fiscal;
    flg_docto_fiscal = docto->flg_docto_fiscal();
    chv_escrita = docto->chv_escrita;
    cod_fsistema = docto->cod_fsistema;
    log_cod_fsituacao = docto->cod_fsituacao;
    Setcnpj_licenca(docto->cnpj_licenca());
}

void TDoctoFiscalItem::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // Every other column of the row has just been copied by its name (DataSetToAtributo, which
    // the layout runs first): only the issuer's ("_dif") values need reads of their own, since a
    // blank CFOP is 0 and a row lacking any of the four gets them all zeroed.
    if (const TField* cfop = DataSet->FindField(QStringLiteral("COD_FCFOP_DIF")))
        cod_fcfop_dif = cfop->AsString().trimmed().isEmpty() ? 0 : cfop->AsInteger();
    const TField* natureza = DataSet->FindField(QStringLiteral("COD_FNATUREZA_OPERACAO_DIF"));
    const TField* base = DataSet->FindField(QStringLiteral("VLR_BASE_CALC_ICMS_DIF"));
    const TField* aliquota = DataSet->FindField(QStringLiteral("ALQ_ICMS_DIF"));
    const TField* valor = DataSet->FindField(QStringLiteral("VLR_ICMS_DIF"));
    if (natureza && base && aliquota && valor) {
        cod_fnatureza_operacao_dif = natureza->AsString();
        vlr_base_calc_icms_dif = base->AsFloat();
        alq_icms_dif = aliquota->AsFloat();
        vlr_icms_dif = valor->AsFloat();
    } else {
        cod_fnatureza_operacao_dif = QStringLiteral("0");
        vlr_base_calc_icms_dif = 0;
        alq_icms_dif = 0;
        vlr_icms_dif = 0;
    }
}

void TDoctoFiscalItem::Recusar(const QString& Mensagem) {
    Setlog_msg(Mensagem);
    throw EVorstalError(Mensagem);
}

void TDoctoFiscalItem::RecusarCampo(const QString& Mensagem, const QString& Campo) {
    Setlog_msg(Mensagem);
    throw ECampoRecusado(Mensagem, Campo);
}

void TDoctoFiscalItem::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    if (FFlgIntegracao && !FIsLogIntegracao && cod_fproduto.size() >= 13) {
        auto gtin = TClasseNegocio::Novo<TGTIN>(FConexaoServidor, nullptr);
        gtin->cod_fproduto = cod_fproduto;
        gtin->localizarProduto(cod_fcontribuinte, cod_fproduto);
        cod_fproduto = gtin->cod_fproduto;
    }
    if (cod_fcontribuinte.isEmpty())
        Recusar(QStringLiteral("Código do Contribuinte (CNPJ) - Obrigatório(a)!"));
    if (cod_fdocto_fiscal == 0)
        Recusar(QStringLiteral("Número do Documento Fiscal - Obrigatório(a)!"));
    if (flg_docto_fiscal.isEmpty())
        Recusar(QStringLiteral("Tipo Documento Fiscal - Obrigatório(a)!"));
    if (cod_fparticipante.isEmpty())
        Recusar(QStringLiteral("Código de Participante: Cliente/Fornecedor - Obrigatório(a)!"));
    if (cod_fdocto_fiscal_item == 0)
        Recusar(QStringLiteral("Número do Item do Documento Fiscal - Obrigatório(a)!"));
    if (cod_fcfop == 0)
        Recusar(QStringLiteral("Código Fiscal de Operação e Prestação - Obrigatório(a)!"));
    if (cod_fcst_pis == 0)
        RecusarCampo(QStringLiteral("Código da Situação Tributária do PIS - Obrigatório(a)!"),
                     QStringLiteral("COD_FCST_PIS"));
    if (cod_fcst_cofins == 0)
        RecusarCampo(QStringLiteral("Código da Situação Tributária do COFINS - Obrigatório(a)!"),
                     QStringLiteral("COD_FCST_COFINS"));
    // An item keyed in the window states its ICMS situation (CST, or CSOSN for an issuer of the
    // Simples Nacional), and its IPI situation when it carries IPI: the fiscal file names both.
    // The situation of a row the window checks is its document's.
    QString situacao = log_cod_fsituacao;
    if (const auto* docto = qobject_cast<const TDoctoFiscal*>(FObjetoNegocioPai);
        situacao.isEmpty() && docto != nullptr)
        situacao = docto->cod_fsituacao;
    const bool manual = !FFlgIntegracao && !FflgReprocessamentoLog;
    // A keyed item's working object carries no situation of its own: its document's, or none
    // yet, is a regular document's. Imported rows keep the situation they came with.
    const bool regular = manual ? situacao.isEmpty() || situacao == QLatin1String("00")
                                : log_cod_fsituacao == QLatin1String("00");
    if (manual && regular) {
        if (cod_fcst_icms.trimmed().isEmpty() && cod_fcsosn.trimmed().isEmpty())
            RecusarCampo(QStringLiteral("Código da Situação Tributária do ICMS - Obrigatório(a)!"),
                         QStringLiteral("COD_FCST_ICMS"));
        const bool temIpi = vlr_ipi != 0 || vlr_base_calc_ipi != 0 || alq_ipi != 0;
        if (temIpi && cod_fcst_ipi.trimmed().isEmpty())
            RecusarCampo(QStringLiteral("Código da Situação Tributária do IPI - Obrigatório(a)!"),
                         QStringLiteral("COD_FCST_IPI"));
    }
    // A document that is not regular (cancelled, denied...) needs no more.
    if (!regular)
        return;
    if (cod_fproduto.isEmpty() && !FFlgIntegracao)
        RecusarCampo(QStringLiteral("Código do Produto ou Serviço - Obrigatório(a)!"),
                     QStringLiteral("COD_FPRODUTO"));
    if (qtd_item <= 0)
        RecusarCampo(QStringLiteral("Qtde do Item - Obrigatório(a)!"), QStringLiteral("QTD_ITEM"));
    const bool servico =
        flg_docto_fiscal == QLatin1String("0") || flg_docto_fiscal == QLatin1String("1");
    if (servico ? cod_ftipo_ativ_item != 9 : (cod_ftipo_ativ_item < 0 || cod_ftipo_ativ_item > 8))
        Recusar(QStringLiteral("Código Tipo do Item - Inválido(a)!"));
}

QString TDoctoFiscalItem::SQLListarFilhos() {
    return DoctoFiscalItemColunas::SQLListarItens(
        PegarNomeTabelaSQL(), qobject_cast<const TDoctoFiscal*>(FObjetoNegocioPai), false);
}

const TDoctoFiscalItem::TColunasIntegracao& TDoctoFiscalItem::ColunasIntegracao() const {
    static const TColunasIntegracao colunas = [] {
        const QStringList kColunas =
            DoctoFiscalItemColunas::Comuns() + QStringList{
                                                   QStringLiteral("num_item_original"),
                                                   QStringLiteral("chv_escrita"),
                                                   QStringLiteral("COD_FCST_ICMS_DIF"),
                                                   QStringLiteral("COD_FCFOP_DIF"),
                                                   QStringLiteral("COD_FNATUREZA_OPERACAO_DIF"),
                                                   QStringLiteral("VLR_BASE_CALC_ICMS_DIF"),
                                                   QStringLiteral("ALQ_ICMS_DIF"),
                                                   QStringLiteral("VLR_ICMS_DIF"),
                                                   QStringLiteral("VLR_BASE_CALC_ICMS_ST_DIF"),
                                                   QStringLiteral("ALQ_ICMS_ST_DIF"),
                                                   QStringLiteral("VLR_ICMS_ST_DIF"),
                                                   QStringLiteral("FLG_APUR_IPI_DIF"),
                                                   QStringLiteral("COD_FCST_IPI_DIF"),
                                                   QStringLiteral("COD_FENQUADRAMENTO_DIF"),
                                                   QStringLiteral("VLR_BASE_CALC_IPI_DIF"),
                                                   QStringLiteral("ALQ_IPI_DIF"),
                                                   QStringLiteral("VLR_IPI_DIF"),
                                                   QStringLiteral("COD_FCST_PIS_DIF"),
                                                   QStringLiteral("VLR_BASE_CALC_PIS_DIF"),
                                                   QStringLiteral("ALQ_PIS_DIF"),
                                                   QStringLiteral("QTD_BASE_CALC_PIS_DIF"),
                                                   QStringLiteral("ALQ_PIS_QTD_DIF"),
                                                   QStringLiteral("VLR_PIS_DIF"),
                                                   QStringLiteral("COD_FCST_COFINS_DIF"),
                                                   QStringLiteral("VLR_BASE_CALC_COFINS_DIF"),
                                                   QStringLiteral("ALQ_COFINS_DIF"),
                                                   QStringLiteral("QTD_BASE_CALC_COFINS_DIF"),
                                                   QStringLiteral("ALQ_COFINS_QTD_DIF"),
                                                   QStringLiteral("VLR_COFINS_DIF"),
                                                   QStringLiteral("VLR_ICMS_OUTROS_DIF"),
                                                   QStringLiteral("VLR_ICMS_ISENTOS_DIF"),
                                                   QStringLiteral("ALQ_RECOLHIMENTO_DIFAL"),
                                                   QStringLiteral("VLR_DIFAL"),
                                                   QStringLiteral("ALQ_FUNDO_POBREZA"),
                                                   QStringLiteral("VLR_FUNDO_POBREZA"),
                                                   QStringLiteral("ALQ_RECOLHIMENTO_DIFAL_DEST"),
                                                   QStringLiteral("VLR_DIFAL_DEST"),
                                                   QStringLiteral("COD_CEST"),
                                                   QStringLiteral("VLR_FRETE"),
                                                   QStringLiteral("VLR_OUTRAS_DESPESAS"),
                                                   QStringLiteral("vlr_bcfcp"),
                                                   QStringLiteral("alq_fcp"),
                                                   QStringLiteral("vlr_fcp"),
                                                   QStringLiteral("vlr_bcfcpst"),
                                                   QStringLiteral("alq_fcpst"),
                                                   QStringLiteral("vlr_fcpst"),
                                                   QStringLiteral("vlr_bcfcpstret"),
                                                   QStringLiteral("alq_fcpstret"),
                                                   QStringLiteral("vlr_fcpstret"),
                                                   QStringLiteral("vlr_icmsdeson"),
                                                   QStringLiteral("flg_motdesicms"),
                                                   QStringLiteral("alq_max_cons"),
                                                   QStringLiteral("cod_ftipo_credito"),
                                               };
        const QSet<QString> kTextos = DoctoFiscalItemColunas::TextosComuns() +
                                      QSet<QString>{
                                          QStringLiteral("cod_fcst_icms_dif"),
                                          QStringLiteral("cod_fnatureza_operacao_dif"),
                                          QStringLiteral("flg_apur_ipi_dif"),
                                          QStringLiteral("cod_fcst_ipi_dif"),
                                          QStringLiteral("cod_fenquadramento_dif"),
                                          QStringLiteral("cod_cest"),
                                          QStringLiteral("flg_motdesicms"),
                                          QStringLiteral("cod_fcfop_dif"),
                                      };
        const QSet<QString> kInteiros =
            DoctoFiscalItemColunas::InteirosComuns() + QSet<QString>{
                                                           QStringLiteral("num_item_original"),
                                                           QStringLiteral("cod_fcst_pis_dif"),
                                                           QStringLiteral("cod_fcst_cofins_dif"),
                                                           QStringLiteral("cod_ftipo_credito"),
                                                       };
        return TColunasIntegracao{kColunas, kTextos, kInteiros, {QStringLiteral("chv_escrita")}};
    }();
    return colunas;
}

QString TDoctoFiscalItem::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    const TColunasIntegracao& c = ColunasIntegracao();
    return DoctoFiscalSQL::MontarInsercao(QStringLiteral("tab_fdocto_fiscal_item"), c.Colunas,
                                          c.Textos, c.Inteiros, c.Obrigatorias, DataSet,
                                          cnpj_licenca());
}

QStringList TDoctoFiscalItem::ColunasInclusaoIntegracao() const {
    QStringList colunas;
    for (const QString& c : ColunasIntegracao().Colunas)
        colunas << c.toLower();
    colunas << QStringLiteral("cnpj_licenca");
    return colunas;
}

QVariantList TDoctoFiscalItem::ValoresInclusaoIntegracao(TClientDataSet* DataSet) {
    const TColunasIntegracao& c = ColunasIntegracao();
    return DoctoFiscalSQL::ValoresInsercao(c.Colunas, c.Textos, c.Inteiros, c.Obrigatorias, DataSet,
                                           cnpj_licenca());
}

QString TDoctoFiscalItem::RetornaExercicio(const QString& Contribuinte, const QString& Data,
                                           TConexaoServidor* Conexao) {
    QDate data = QDate::fromString(Data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        data = QDate::fromString(Data.trimmed(), Qt::ISODate);
    if (!data.isValid() || Conexao == nullptr)
        return QString();
    TClientDataSet ds;
    Conexao->AbrirSQL(QStringLiteral(" SELECT MAX(exe.cod_exercicio_contabil) As exercicio FROM "
                                     "tab_exercicio_contabil exe WHERE exe.cod_fcontribuinte = ") +
                          TConexaoServidor::Texto(Contribuinte) +
                          QStringLiteral(" AND exe.dta_vigencia <= ") + Conexao->DataToSQL(data),
                      ds);
    if (!ds.Active() || ds.IsEmpty())
        return QString();
    ds.First();
    return ds.FieldByName(QStringLiteral("exercicio"))->AsString();
}
