#include "U_DoctoFiscalItemServico.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalItem.h"
#include "U_DoctoFiscalItemColunas.h"
#include "U_DoctoFiscalSQL.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_VorstalException.h"

TDoctoFiscalItemServico::TDoctoFiscalItemServico(TConexaoServidor* ConexaoServidor,
                                                 TClasseNegocio* ObjetoPai, QObject* parent)
    : TItemFiscalBase(ConexaoServidor, ObjetoPai, parent) {
    if (const auto* docto = qobject_cast<const TDoctoFiscal*>(ObjetoPai)) {
        cod_fcontribuinte = docto->cod_fcontribuinte;
        cod_fdocto_fiscal = docto->cod_fdocto_fiscal;
        flg_docto_fiscal = docto->flg_docto_fiscal();
        cod_fparticipante = docto->cod_fparticipante;
    }
}

TDoctoFiscalItemServico::~TDoctoFiscalItemServico() = default;

void TDoctoFiscalItemServico::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    const auto* docto = qobject_cast<const TDoctoFiscal*>(ObjetoPai);
    if (docto == nullptr)
        return;
    cod_fcontribuinte = docto->cod_fcontribuinte;
    cod_festabelecimento = docto->cod_festabelecimento;
    cod_fparticipante = docto->cod_fparticipante;
    cod_fdocto_fiscal = docto->cod_fdocto_fiscal;
    chv_escrita = docto->chv_escrita;
    cod_fsistema = docto->cod_fsistema;
    // The kind is the row's own; a row given none takes the document's.
    if (flg_docto_fiscal.isEmpty())
        flg_docto_fiscal = docto->flg_docto_fiscal();
    Setcnpj_licenca(docto->cnpj_licenca());
}

void TDoctoFiscalItemServico::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    static const QStringList kColunas = {QStringLiteral("cod_fcontribuinte"),
                                         QStringLiteral("cod_festabelecimento"),
                                         QStringLiteral("cod_fdocto_fiscal"),
                                         QStringLiteral("flg_docto_fiscal"),
                                         QStringLiteral("cod_fdocto_fiscal_item"),
                                         QStringLiteral("cod_fproduto"),
                                         QStringLiteral("des_complementar"),
                                         QStringLiteral("qtd_item"),
                                         QStringLiteral("und_item"),
                                         QStringLiteral("vlr_item"),
                                         QStringLiteral("vlr_desconto"),
                                         QStringLiteral("cod_fnat_bc_cred"),
                                         QStringLiteral("flg_orig_cred"),
                                         QStringLiteral("flg_movto"),
                                         QStringLiteral("cod_fcst_icms"),
                                         QStringLiteral("cod_fcfop"),
                                         QStringLiteral("cod_fnatureza_operacao"),
                                         QStringLiteral("vlr_base_calc_icms"),
                                         QStringLiteral("alq_icms"),
                                         QStringLiteral("vlr_icms"),
                                         QStringLiteral("vlr_base_calc_icms_st"),
                                         QStringLiteral("alq_icms_st"),
                                         QStringLiteral("vlr_icms_st"),
                                         QStringLiteral("flg_apur_ipi"),
                                         QStringLiteral("cod_fcst_ipi"),
                                         QStringLiteral("cod_fenquadramento"),
                                         QStringLiteral("vlr_base_calc_ipi"),
                                         QStringLiteral("alq_ipi"),
                                         QStringLiteral("vlr_ipi"),
                                         QStringLiteral("cod_fcst_pis"),
                                         QStringLiteral("vlr_base_calc_pis"),
                                         QStringLiteral("alq_pis"),
                                         QStringLiteral("qtd_base_calc_pis"),
                                         QStringLiteral("alq_pis_qtd"),
                                         QStringLiteral("vlr_pis"),
                                         QStringLiteral("cod_fcst_cofins"),
                                         QStringLiteral("vlr_base_calc_cofins"),
                                         QStringLiteral("alq_cofins"),
                                         QStringLiteral("qtd_base_calc_cofins"),
                                         QStringLiteral("alq_cofins_qtd"),
                                         QStringLiteral("vlr_cofins"),
                                         QStringLiteral("cod_fplano_contas"),
                                         QStringLiteral("cod_fcentro_custo"),
                                         QStringLiteral("cod_fparticipante"),
                                         QStringLiteral("cod_fsistema"),
                                         QStringLiteral("vlr_icms_outros"),
                                         QStringLiteral("vlr_icms_isentos"),
                                         QStringLiteral("cod_ftipo_ativ_item"),
                                         QStringLiteral("chv_escrita"),
                                         QStringLiteral("cod_fncm"),
                                         QStringLiteral("cod_ftipi"),
                                         QStringLiteral("alq_iss"),
                                         QStringLiteral("vlr_base_calc_iss"),
                                         QStringLiteral("vlr_iss"),
                                         QStringLiteral("vlr_frete"),
                                         QStringLiteral("vlr_outras_despesas"),
                                         QStringLiteral("flg_status_reg")};
    for (const QString& c : kColunas)
        if (const TField* f = DataSet->FindField(c))
            SetarValorAtributo(c, f->Value());
}

void TDoctoFiscalItemServico::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    const auto recusar = [](const char* texto) { throw EVorstalError(QString::fromUtf8(texto)); };
    if (cod_fcontribuinte.isEmpty())
        recusar("Código do Contribuinte (CNPJ) - Obrigatório(a)!!");
    if (cod_festabelecimento.isEmpty())
        recusar("Código de identificação do estabelecimento - Obrigatório(a)!!");
    if (cod_fdocto_fiscal == 0)
        recusar("Número do Documento Fiscal - Obrigatório(a)!!");
    if (flg_docto_fiscal.isEmpty())
        recusar("Tipo Documento Fiscal - Obrigatório(a)!!");
    if (cod_fparticipante.isEmpty())
        recusar("Código de Participante: Cliente/Fornecedor - Obrigatório(a)!!");
    if (cod_fdocto_fiscal_item == 0)
        recusar("Número do Item do Documento Fiscal - Obrigatório(a)!!");
    if (cod_ftipo_ativ_item != 9)
        recusar("Código Tipo do Item - Inválido(a)!!");
    if (cod_fproduto.isEmpty())
        recusar("Código do Produto ou Serviço - Obrigatório(a)!!");
    if (vlr_item == 0)
        recusar("Valor do Item - Obrigatório(a)!!");
    if (cod_fcst_pis == 0)
        recusar("Código da Situação Tributária do PIS - Obrigatório(a)!!");
    if (cod_fcst_cofins == 0)
        recusar("Código da Situação Tributária do COFINS - Obrigatório(a)!!");
    cod_fncm = QStringLiteral("77000000");
    cod_fcfop = 0;
    cod_ftipi = 0;
}

QString TDoctoFiscalItemServico::SQLListarFilhos() {
    return DoctoFiscalItemColunas::SQLListarItens(
        PegarNomeTabelaSQL(), qobject_cast<const TDoctoFiscal*>(FObjetoNegocioPai), true);
}

QString TDoctoFiscalItemServico::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    static const QStringList kColunas =
        DoctoFiscalItemColunas::Comuns() + QStringList{QStringLiteral("chv_escrita"),
                                                       QStringLiteral("vlr_frete"),
                                                       QStringLiteral("vlr_outras_despesas")};
    // The ISS columns go in when the row has them: the ERP file's item record carries none; its
    // credit type goes in the same way.
    QStringList colunas = kColunas;
    for (const char* iss : {"alq_iss", "vlr_base_calc_iss", "vlr_iss"})
        if (DataSet != nullptr && DataSet->FindField(QString::fromLatin1(iss)) != nullptr)
            colunas << QString::fromLatin1(iss);
    if (DataSet != nullptr && DataSet->FindField(QStringLiteral("cod_ftipo_credito")) != nullptr)
        colunas << QStringLiteral("cod_ftipo_credito");
    const QSet<QString>& kTextos = DoctoFiscalItemColunas::TextosComuns();
    static const QSet<QString> kInteiros = DoctoFiscalItemColunas::InteirosComuns() +
                                           QSet<QString>{QStringLiteral("cod_ftipo_credito")};
    static const QSet<QString> kObrigatorias = {QStringLiteral("chv_escrita")};
    return DoctoFiscalSQL::MontarInsercao(QStringLiteral("tab_fdocto_fiscal_item"), colunas,
                                          kTextos, kInteiros, kObrigatorias, DataSet,
                                          cnpj_licenca());
}

QString TDoctoFiscalItemServico::RetornarDescCampo(const QString& NomeCampo) {
    static const QStringList kColunas = {
        QStringLiteral("cod_fcontribuinte"),
        QStringLiteral("cod_festabelecimento"),
        QStringLiteral("cod_fdocto_fiscal"),
        QStringLiteral("flg_docto_fiscal"),
        QStringLiteral("cod_fdocto_fiscal_item"),
        QStringLiteral("cod_fproduto"),
        QStringLiteral("des_complementar"),
        QStringLiteral("qtd_item"),
        QStringLiteral("und_item"),
        QStringLiteral("vlr_item"),
        QStringLiteral("vlr_desconto"),
        QStringLiteral("cod_fnat_bc_cred"),
        QStringLiteral("flg_orig_cred"),
        QStringLiteral("flg_movto"),
        QStringLiteral("cod_fcst_icms"),
        QStringLiteral("cod_fcfop"),
        QStringLiteral("cod_fnatureza_operacao"),
        QStringLiteral("vlr_base_calc_icms"),
        QStringLiteral("alq_icms"),
        QStringLiteral("vlr_icms"),
        QStringLiteral("vlr_base_calc_icms_st"),
        QStringLiteral("alq_icms_st"),
        QStringLiteral("vlr_icms_st"),
        QStringLiteral("flg_apur_ipi"),
        QStringLiteral("cod_fcst_ipi"),
        QStringLiteral("cod_fenquadramento"),
        QStringLiteral("vlr_base_calc_ipi"),
        QStringLiteral("alq_ipi"),
        QStringLiteral("vlr_ipi"),
        QStringLiteral("cod_fcst_pis"),
        QStringLiteral("vlr_base_calc_pis"),
        QStringLiteral("alq_pis"),
        QStringLiteral("qtd_base_calc_pis"),
        QStringLiteral("alq_pis_qtd"),
        QStringLiteral("vlr_pis"),
        QStringLiteral("cod_fcst_cofins"),
        QStringLiteral("vlr_base_calc_cofins"),
        QStringLiteral("alq_cofins"),
        QStringLiteral("qtd_base_calc_cofins"),
        QStringLiteral("alq_cofins_qtd"),
        QStringLiteral("vlr_cofins"),
        QStringLiteral("cod_fplano_contas"),
        QStringLiteral("cod_fcentro_custo"),
        QStringLiteral("cod_fparticipante"),
        QStringLiteral("cod_fsistema"),
        QStringLiteral("vlr_icms_outros"),
        QStringLiteral("vlr_icms_isentos"),
        QStringLiteral("cod_ftipo_ativ_item"),
        QStringLiteral("alq_iss"),
        QStringLiteral("vlr_base_calc_iss"),
        QStringLiteral("vlr_iss"),
        QStringLiteral("vlr_frete"),
        QStringLiteral("vlr_outras_despesas"),
        QStringLiteral("flg_status_reg"),
    };
    const QString n = NomeCampo.toLower();
    if (n == QLatin1String("vlr_frete"))
        return QStringLiteral("Vlr.Frete");
    if (n == QLatin1String("vlr_outras_despesas"))
        return QStringLiteral("Vlr.Outras Despesas");
    return kColunas.contains(n) ? n : QString();
}

void TDoctoFiscalItemServico::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    static const QStringList kValores = {QStringLiteral("VLR_ITEM"),
                                         QStringLiteral("VLR_DESCONTO"),
                                         QStringLiteral("VLR_BASE_CALC_PIS"),
                                         QStringLiteral("VLR_PIS"),
                                         QStringLiteral("VLR_BASE_CALC_COFINS"),
                                         QStringLiteral("VLR_COFINS"),
                                         QStringLiteral("VLR_FRETE")};
    const QString n = Campo->FieldName().toUpper();
    if (kValores.contains(n)) {
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
        Campo->SetEditFormat(QStringLiteral("0.00"));
    } else if (n == QLatin1String("ALQ_PIS") || n == QLatin1String("ALQ_COFINS")) {
        Campo->SetDisplayFormat(QStringLiteral("#,##0.0000"));
        Campo->SetEditFormat(QStringLiteral("0.0000"));
    } else if (n == QLatin1String("VLR_OUTRAS_DESPESAS")) {
        Campo->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
        Campo->SetEditFormat(QStringLiteral("0.00"));
    } else if (n == QLatin1String("VLR_BASE_CALC_ISS") || n == QLatin1String("VLR_ISS")) {
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
    } else if (n == QLatin1String("ALQ_ISS")) {
        Campo->SetDisplayFormat(QStringLiteral("#,##0.0000"));
    }
}

QString TDoctoFiscalItemServico::RetornaExercicio(const QString& Contribuinte, const QString& Data,
                                                  TConexaoServidor* Conexao) {
    return TDoctoFiscalItem::RetornaExercicio(Contribuinte, Data, Conexao);
}
