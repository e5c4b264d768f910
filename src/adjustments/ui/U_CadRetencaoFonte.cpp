/*
 * Builds two data-entry windows on a shared base class, one for single amounts withheld at source
 * (F600) and one for the control of withheld amounts (1300/1700). The constructors create the
 * editors and keep them in members, because some are needed again after construction.
 * ConfigurarFormulario then completes the base setup with the table details. The first window
 * hands a fixed list of editors to the base for alterations, while the second decides in its own
 * click handler, from a status column that it also sets on new rows.
 */
#include "U_CadRetencaoFonte.h"

#include <QRegularExpressionValidator>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_RetencaoFonte.h"
#include "U_TiposFiscais.h"

// ------------------------------------------------------------------ TF_CadRetencaoFonte

TF_CadRetencaoFonte::TF_CadRetencaoFonte(QWidget* parent) : TF_CadRegistroContribuicoes(parent) {
    setObjectName(QStringLiteral("F_CadRetencaoFonte"));
    E_IdRetencao = NovoEdit(QStringLiteral("E_IdRetencao"), QStringLiteral("NUM_FRETENCAO_FONTE"),
                            QStringLiteral("ID Retenção"));
    // The user can't type the number, which is also the column given to FCampoNumero below; code
    // can still fill the editor.
    E_IdRetencao->setReadOnly(true);
    NovoEstabelecimento();
    CB_NatRet = NovoComboFiscal(QStringLiteral("CB_NatRet"), QStringLiteral("FLG_NAT_RET"),
                                QStringLiteral("Natureza da Retenção na Fonte"),
                                &TiposFiscais::MontarComboTipoRetidoFonte);
    DTE_Competencia = NovaData(QStringLiteral("DTE_Competencia"), QStringLiteral("DTA_COMPETENCIA"),
                               QStringLiteral("Competência"));
    DTE_Retencao = NovaData(QStringLiteral("DTE_Retencao"), QStringLiteral("DTA_RET"),
                            QStringLiteral("Dt. Retenção"));
    E_BCRetencao = NovoEdit(QStringLiteral("E_BCRetencao"), QStringLiteral("VLR_BC_RET"),
                            QStringLiteral("$ BC.  Retenção"));
    E_Retencao = NovoEdit(QStringLiteral("E_Retencao"), QStringLiteral("VLR_RET"),
                          QStringLiteral("$ Retençao"));
    CB_NatRec = NovoComboFiscal(QStringLiteral("CB_NatRec"), QStringLiteral("FLG_NAT_REC"),
                                QStringLiteral("Natureza da Receita"),
                                &TiposFiscais::MontarComboTipoIndNatRec);
    LC_Participante = NovoParticipante(
        QStringLiteral("LC_Participante"),
        QStringLiteral("Participante (Informe no mínimo 4 dígitos para pesquisa)"));
    E_Darf = NovoEdit(QStringLiteral("E_Darf"), QStringLiteral("COD_RECEITA"),
                      QStringLiteral("DARF"), 4, true);
    // The whole text must match, so "0588" passes with its leading zero, and "05881" or "05A"
    // can't be typed. The lower bound of 0 keeps an empty or partly typed code valid, so the
    // validator limits the input but does not demand four digits. setValidator does not take
    // ownership; passing E_Darf as the parent is what deletes the validator along with the editor.
    E_Darf->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), E_Darf));
    E_RetidoPis = NovoEdit(QStringLiteral("E_RetidoPis"), QStringLiteral("VL_RET_PIS"),
                           QStringLiteral("$ Retido PIS"));
    E_RetidoCofins = NovoEdit(QStringLiteral("E_RetidoCofins"), QStringLiteral("VL_RET_COFINS"),
                              QStringLiteral("$ Ret. COFINS"));
    CB_IndDec = NovoComboFiscal(QStringLiteral("CB_IndDec"), QStringLiteral("FLG_IND_DEC"),
                                QStringLiteral("Indicador de declarante"),
                                &TiposFiscais::MontarComboTipoIndCondPessoaDec);

    // The list opens with DES_NAT_RET, which has no editor here; the window edits the code in
    // FLG_NAT_RET and lists both. With COD_FCONTRIBUINTE, the 13 edited columns grow to 15.
    FColunasLista = {QStringLiteral("DES_NAT_RET"),
                     QStringLiteral("COD_FCONTRIBUINTE"),
                     QStringLiteral("COD_FESTABELECIMENTO"),
                     QStringLiteral("NUM_FRETENCAO_FONTE"),
                     QStringLiteral("DTA_COMPETENCIA"),
                     QStringLiteral("FLG_NAT_RET"),
                     QStringLiteral("DTA_RET"),
                     QStringLiteral("VLR_BC_RET"),
                     QStringLiteral("VLR_RET"),
                     QStringLiteral("COD_RECEITA"),
                     QStringLiteral("FLG_NAT_REC"),
                     QStringLiteral("COD_FPARTICIPANTE"),
                     QStringLiteral("VL_RET_PIS"),
                     QStringLiteral("VL_RET_COFINS"),
                     QStringLiteral("FLG_IND_DEC")};
    FCampoNumero = QStringLiteral("NUM_FRETENCAO_FONTE");
    FEditCodigo = LC_Estabelecimento;
    FEditDescricao = CB_NatRet;
    // The pointers are copied when this line runs, so it must stay below the calls that create the
    // five editors; one assigned later would enter the list with its earlier value. The amounts,
    // the DARF code and the participant are not in the list.
    FEditsBloqueadosAlteracao = {LC_Estabelecimento, CB_NatRet, DTE_Competencia, DTE_Retencao,
                                 CB_IndDec};
}

void TF_CadRetencaoFonte::ConfigurarFormulario() {
    TF_CadRegistroContribuicoes::ConfigurarFormulario();
    // The date column is the withholding date, dta_ret, not the period that the window also edits.
    ConfigurarTabela(&TRetencaoFonte::staticMetaObject,
                     QStringLiteral("Cadastro de Contribuição Retida na Fonte - F600"),
                     QStringLiteral("RetencaoFonte"), QStringLiteral("dta_ret"));
}

// ------------------------------------------------------------------ TF_CadControleRetencao

TF_CadControleRetencao::TF_CadControleRetencao(QWidget* parent)
    : TF_CadRegistroContribuicoes(parent) {
    setObjectName(QStringLiteral("F_CadControleRetencao"));
    E_NumRetencao =
        NovoEdit(QStringLiteral("E_NumRetencao"), QStringLiteral("NUM_FCONTROLE_RETENCAO"),
                 QStringLiteral("Nº Retenção"));
    E_NumRetencao->setReadOnly(true);
    NovoEstabelecimento();
    CB_TipoContrib = NovoComboFiscal(
        QStringLiteral("CB_TipoContrib"), QStringLiteral("FLG_TIPO_CONTRIB"),
        QStringLiteral("Tipo Contribuição"), &TiposFiscais::MontarComboTipoIndicadorCredFiscal);
    DTE_Competencia = NovaData(QStringLiteral("DTE_Competencia"), QStringLiteral("DTA_COMPETENCIA"),
                               QStringLiteral("Dt Competência"));
    // The column is FLG_IND_NAT_RET here and FLG_NAT_RET in the window above, although both combos
    // take their options from the same function.
    CB_NatRet = NovoComboFiscal(QStringLiteral("CB_NatRet"), QStringLiteral("FLG_IND_NAT_RET"),
                                QStringLiteral("Natureza Retenção Fonte"),
                                &TiposFiscais::MontarComboTipoRetidoFonte);
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_CONTROLE_RETENCAO"),
                           QStringLiteral("Descrição Controle Retenção"));
    E_Apurado = NovoEdit(QStringLiteral("E_Apurado"), QStringLiteral("VLR_RET_APURADA"),
                         QStringLiteral("Vlr Apurado"));
    E_Deduzido = NovoEdit(QStringLiteral("E_Deduzido"), QStringLiteral("VLR_RET_DEDUZIDA"),
                          QStringLiteral("Vlr Deduzido"));
    E_PedidoRest = NovoEdit(QStringLiteral("E_PedidoRest"), QStringLiteral("VLR_RET_PED_REST"),
                            QStringLiteral("Vlr Pedido Rest."));
    E_Compensacao = NovoEdit(QStringLiteral("E_Compensacao"), QStringLiteral("VLR_RET_DEC_COMP"),
                             QStringLiteral("Vlr Compensação"));
    NovoExtemporaneo(QStringLiteral("FLG_CONTRIB_EXTEMPORANEO"),
                     QStringLiteral("DTA_CONTRIB_EXTEMPORANEO"));

    // FLG_STATUS_CONTROLE has no editor. The user doesn't enter it in this window; BB_IncluirClick
    // gives it a first value and BB_AlterarClick reads it to decide what to lock.
    FColunasLista = {
        QStringLiteral("COD_FCONTRIBUINTE"),        QStringLiteral("COD_FESTABELECIMENTO"),
        QStringLiteral("NUM_FCONTROLE_RETENCAO"),   QStringLiteral("FLG_TIPO_CONTRIB"),
        QStringLiteral("DTA_COMPETENCIA"),          QStringLiteral("FLG_IND_NAT_RET"),
        QStringLiteral("DES_CONTROLE_RETENCAO"),    QStringLiteral("VLR_RET_APURADA"),
        QStringLiteral("VLR_RET_DEDUZIDA"),         QStringLiteral("VLR_RET_PED_REST"),
        QStringLiteral("VLR_RET_DEC_COMP"),         QStringLiteral("FLG_CONTRIB_EXTEMPORANEO"),
        QStringLiteral("DTA_CONTRIB_EXTEMPORANEO"), QStringLiteral("COD_FSISTEMA"),
        QStringLiteral("FLG_STATUS_REG"),           QStringLiteral("FLG_STATUS_CONTROLE")};
    FCampoNumero = QStringLiteral("NUM_FCONTROLE_RETENCAO");
    FEditCodigo = LC_Estabelecimento;
    FEditDescricao = CB_TipoContrib;
}

void TF_CadControleRetencao::ConfigurarFormulario() {
    TF_CadRegistroContribuicoes::ConfigurarFormulario();
    // This register has no separate withholding date, so the period serves as the date column.
    ConfigurarTabela(&TCONTROLERETENCAO::staticMetaObject,
                     QStringLiteral("Cadastro dos Valores Retidos Na Fonte - 1300/1700"),
                     QStringLiteral("ControleRetencao"), QStringLiteral("DTA_COMPETENCIA"));
}

// Fills the starting values of a new row after the base has opened the insert; if FTipoOperacao
// shows that it did not, nothing is written.
void TF_CadControleRetencao::BB_IncluirClick() {
    TF_CadRegistroContribuicoes::BB_IncluirClick();
    if (FTipoOperacao != toInclusao)
        return;
    // The flag is written before AplicarRegraExtemporanea runs, so that the rule works on "N". The
    // status "I" is a value that BB_AlterarClick does not lock on.
    Definir(QStringLiteral("FLG_CONTRIB_EXTEMPORANEO"), QStringLiteral("N"));
    Definir(QStringLiteral("FLG_STATUS_CONTROLE"), QStringLiteral("I"));
    AplicarRegraExtemporanea();
}

// Locks the fields that define a control row when its status is "A", once the base has begun the
// edit. It runs after the base handler so that the base can't enable these editors again in the
// same click.
void TF_CadControleRetencao::BB_AlterarClick() {
    TF_CadRegistroContribuicoes::BB_AlterarClick();
    if (FTipoOperacao != toAlteracao)
        return;
    // FindField returns null when the dataset has no such column, hence the check before the value
    // is read. In that case nothing is locked here.
    const TField* f = CDS_Dados()->FindField(QStringLiteral("FLG_STATUS_CONTROLE"));
    // The value is trimmed, so a padded "A  " still counts, but the comparison is case-sensitive
    // and "a" does not. With "A" the establishment, type, period, nature and calculated amount are
    // disabled, while the deducted, refund and compensation amounts are left as the base set them.
    // The list type is spelled out because the editors have different classes, from which a plain
    // braced list could not deduce a common one.
    if (f != nullptr && f->AsString().trimmed() == QLatin1String("A"))
        for (QWidget* w : std::initializer_list<QWidget*>{LC_Estabelecimento, CB_TipoContrib,
                                                          DTE_Competencia, CB_NatRet, E_Apurado})
            w->setEnabled(false);
}
