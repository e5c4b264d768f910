/*
 * Sets up the register of miscellaneous PIS/COFINS deductions (F700) on top of the shared
 * contribution register. The constructor creates the editors with the base class's helpers and
 * then hands it the column names and editors it has to work with. ConfigurarFormulario names the
 * business class, and BB_AlterarClick marks a row as soon as its editing starts.
 */
#include "U_CadDeducaoDiversa.h"

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DeducaoDiversa.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_LookupComboVorstal.h"
#include "U_TiposFiscais.h"

TF_CadDeducaoDiversa::TF_CadDeducaoDiversa(QWidget* parent) : TF_CadRegistroContribuicoes(parent) {
    setObjectName(QStringLiteral("F_CadDeducaoDiversa"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("NUM_FDEDUCAO_DIVERSA"),
                        QStringLiteral("&Código"));
    // The number is displayed but cannot be typed; the same column is given to the base class in
    // FCampoNumero below.
    E_Codigo->setReadOnly(true);
    NovoEstabelecimento();
    LC_Participante = NovoParticipante(
        QStringLiteral("LC_Participante"),
        QStringLiteral("Participante (Informe no mínimo quatro dígitos para pesquisa)"));
    // The last argument is the function that supplies the entries, so the permitted codes are kept
    // in TiposFiscais and not in the form.
    CB_OrigemDeducao =
        NovoComboFiscal(QStringLiteral("CB_OrigemDeducao"), QStringLiteral("FLG_ORI_DED"),
                        QStringLiteral("Origem de Deduções"),
                        &TiposFiscais::MontarComboTipoIndicadorOrigemDeducoesDiversas);
    CB_NaturezaDeducao =
        NovoComboFiscal(QStringLiteral("CB_NaturezaDeducao"), QStringLiteral("FLG_NAT_DED"),
                        QStringLiteral("Natureza da Dedução"),
                        &TiposFiscais::MontarComboTipoIndicadorNaturezaDeducao);
    DTE_Deducao = NovaData(QStringLiteral("DTE_Deducao"), QStringLiteral("DTA_COMPETENCIA"),
                           QStringLiteral("Data Dedução"));
    E_BaseCalculo = NovoEdit(QStringLiteral("E_BaseCalculo"), QStringLiteral("VLR_BC_OPER"),
                             QStringLiteral("Base de Cálculo"));
    E_ValorPis = NovoEdit(QStringLiteral("E_ValorPis"), QStringLiteral("VLR_DED_PIS"),
                          QStringLiteral("Valor do PIS"));
    E_ValorCofins = NovoEdit(QStringLiteral("E_ValorCofins"), QStringLiteral("VLR_DED_COFINS"),
                             QStringLiteral("Valor COFINS"));
    // The memo helper only creates and binds the control, so it has to be added to the form in a
    // separate step.
    M_InfComplementar = JanelasAjustes::NovoMemo(
        P_Dados(), DS_Dados(), QStringLiteral("M_InfComplementar"), QStringLiteral("DES_INF_COMP"));
    AdicionarEditor(M_InfComplementar,
                    QStringLiteral("Informações complementares do Docto/Operação que ensejou a "
                                   "dedução  de PIS e COFINS"));

    FColunasLista = {QStringLiteral("COD_FCONTRIBUINTE"),    QStringLiteral("COD_FESTABELECIMENTO"),
                     QStringLiteral("NUM_FDEDUCAO_DIVERSA"), QStringLiteral("DTA_COMPETENCIA"),
                     QStringLiteral("FLG_ORI_DED"),          QStringLiteral("FLG_NAT_DED"),
                     QStringLiteral("VLR_DED_PIS"),          QStringLiteral("VLR_DED_COFINS"),
                     QStringLiteral("VLR_BC_OPER"),          QStringLiteral("COD_FPARTICIPANTE"),
                     QStringLiteral("DES_INF_COMP"),         QStringLiteral("FLG_TIPO_LANCAMENTO")};
    // These assignments tie the base class to this form's columns and editors. DTA_COMPETENCIA
    // appears in the date editor, in FCampoData and in ConfigurarFormulario, so a change of the
    // date column has to reach all three.
    FCampoNumero = QStringLiteral("NUM_FDEDUCAO_DIVERSA");
    FCampoData = QStringLiteral("DTA_COMPETENCIA");
    FEditData = DTE_Deducao;
    FDataEditavelNaInclusao = true;
    FEditCodigo = LC_Estabelecimento;
    FEditDescricao = LC_Participante;
}

void TF_CadDeducaoDiversa::ConfigurarFormulario() {
    TF_CadRegistroContribuicoes::ConfigurarFormulario();
    ConfigurarTabela(&TDeducaoDiversa::staticMetaObject,
                     QStringLiteral("Cadastro de Deduções Diversas - F700"),
                     QStringLiteral("DeducaoDiversa"), QStringLiteral("DTA_COMPETENCIA"));
}

void TF_CadDeducaoDiversa::BB_AlterarClick() {
    TF_CadRegistroContribuicoes::BB_AlterarClick();
    // The status is written only once the base class has really entered alter mode; otherwise the
    // row would be changed without being edited. Rows being included do not get it here.
    if (FTipoOperacao == toAlteracao)
        Definir(QStringLiteral("FLG_STATUS_REG"), 2);
}
