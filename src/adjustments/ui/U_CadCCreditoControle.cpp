/*
 * Builds the record page of a credit control row, decides which of its editors may be used and
 * keeps its three balances up to date. The constructor ties the editors to their columns and
 * gathers them in two lists, one of all editors and one of the computed ones, which including and
 * altering use to disable them. Leaving a typed value sends the dataset's row through the business
 * object, which does the arithmetic, and the three results are written back to the row.
 */
#include "U_CadCCreditoControle.h"

#include <QLabel>
#include <QLineEdit>

#include "U_CCreditoControle.h"
#include "U_CamposCredito.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_TipoCredito.h"
#include "U_TiposFiscais.h"

TF_CadCCreditoControle::TF_CadCCreditoControle(QWidget* parent)
    : TF_CadRegistroContribuicoes(parent) {
    setObjectName(QStringLiteral("F_CadCCreditoControle"));
    FComSistema = false;

    E_NumControleCred =
        NovoEdit(QStringLiteral("E_NumControleCred"), QStringLiteral("NUM_CCREDITO_CONTROLE"),
                 QStringLiteral("Nº Controle de Crédito"));
    CB_TipoLancto =
        NovoComboFiscal(QStringLiteral("CB_TipoLancto"), QStringLiteral("FLG_IND_ORIGEM_REG"),
                        QStringLiteral("Tipo Lancto"), &TiposFiscais::MontarComboTipoDado);
    E_DtIniEscrita = NovaData(QStringLiteral("E_DtIniEscrita"), QStringLiteral("DTA_INI_ESCRITA"),
                              QStringLiteral("Dt. Início Escrita"));
    E_DtFimEscrita = NovaData(QStringLiteral("E_DtFimEscrita"), QStringLiteral("DTA_FIM_ESCRITA"),
                              QStringLiteral("Dt. Fim Escrita"));
    CB_TipoCredFiscal = NovoComboFiscal(
        QStringLiteral("CB_TipoCredFiscal"), QStringLiteral("FLG_TIPO_CONTRIB"),
        QStringLiteral("Tipo Contribuição"), &TiposFiscais::MontarComboTipoIndicadorCredFiscal);
    CB_OrigemCred = NovoComboFiscal(
        QStringLiteral("CB_OrigemCred"), QStringLiteral("FLG_IND_CRED_ORI"),
        QStringLiteral("Origem de Crédito"), &TiposFiscais::MontarComboTipoIndicadorOrigemCred);
    // Every credit type but 0, whatever its validity: a control row may carry a credit of a
    // period long gone.
    CB_TipoCred = NovoLookupInteiro(
        QStringLiteral("CB_TipoCred"), QStringLiteral("COD_FTIPO_CREDITO"),
        QStringLiteral("Tipo de Crédito Fiscal"),
        [](const QString& Valor) { return TTipoCredito::SQLComboTipoCredito(Valor, QString()); },
        [](qint64 Valor) { return TTipoCredito::SQLComboTipoCredito(Valor, QString()); });
    LBC_Participante = NovoParticipante(
        QStringLiteral("LBC_Participante"),
        QStringLiteral("Participante (Informe no mínimo 4 dígitos para pesquisa)"));

    E_ValCredAnt = NovoValor(QStringLiteral("E_ValCredAnt"), QStringLiteral("VLR_CRED_APU"),
                             QStringLiteral("Vlr Crédito Apurado"), true);
    E_ValCredExtemp =
        NovoValor(QStringLiteral("E_ValCredExtemp"), QStringLiteral("VLR_CRED_EXT_APU"),
                  QStringLiteral("Vlr Crédito Extemp."), true);
    // The label is only text, while the sum is done by the business object, so a change of formula
    // has to be made in both places. As written here, 100.00 and 20.00 give a total of 120.00.
    L_CalculoTotal = NovaConta(QStringLiteral("L_CalculoTotal"),
                               QStringLiteral("( Vlr Crédito Apurado + Vlr Crédito Extemp. ) ="));
    E_TOT_CRED_APU = NovoValor(QStringLiteral("E_TOT_CRED_APU"), QStringLiteral("VLR_TOT_CRED_APU"),
                               QStringLiteral("Vlr Tot. Cred. Apurado"), false);
    E_ValDescAnt = NovoValor(QStringLiteral("E_ValDescAnt"), QStringLiteral("VLR_CRED_DESC_PA_ANT"),
                             QStringLiteral("Vlr Cred. Desc. Per. Ant."), true);
    E_ValPedRessarAnt =
        NovoValor(QStringLiteral("E_ValPedRessarAnt"), QStringLiteral("VLR_CRED_PER_PA_ANT"),
                  QStringLiteral("Vlr Cred. Ped. Ress. Ant."), true);
    E_ValCompAnt =
        NovoValor(QStringLiteral("E_ValCompAnt"), QStringLiteral("VLR_CRED_DCOMP_PA_ANT"),
                  QStringLiteral("Vlr Cred. DCOMP Ant."), true);
    // Carrying on from a total of 120.00, earlier uses of 30.00, 10.00 and 5.00 leave 75.00
    // available by this formula.
    L_CalculoDisponivel =
        NovaConta(QStringLiteral("L_CalculoDisponivel"),
                  QStringLiteral("( Vlr Tot. Cred. Apurado - Vlr Cred. Desc. Per. Ant. - Vlr Cred. "
                                 "Ped. Ress. Ant. - Vlr Cred. DCOMP Ant. ) ="));
    E_VlrCredDisp =
        NovoValor(QStringLiteral("E_VlrCredDisp"), QStringLiteral("VLR_SD_CRED_DISP_EFD"),
                  QStringLiteral("Valor Cred. Disp. EFD"), false);
    E_VlrCredDescEFD =
        NovoValor(QStringLiteral("E_VlrCredDescEFD"), QStringLiteral("VLR_CRED_DESC_EFD"),
                  QStringLiteral("Vlr Cred. Desc. EFD"), true);
    E_ValPedRessarEscr =
        NovoValor(QStringLiteral("E_ValPedRessarEscr"), QStringLiteral("VLR_CRED_PER_EFD"),
                  QStringLiteral("Vlr Desc. Ped. Ressarc."), true);
    E_ValCompensEscr =
        NovoValor(QStringLiteral("E_ValCompensEscr"), QStringLiteral("VLR_CRED_DCOMP_EFD"),
                  QStringLiteral("Vlr Créd. Util. DCOMP "), true);
    E_ValTransf = NovoValor(QStringLiteral("E_ValTransf"), QStringLiteral("VLR_CRED_TRANS"),
                            QStringLiteral("Vlr Transf. Ev. Suces."), true);
    E_ValOutras = NovoValor(QStringLiteral("E_ValOutras"), QStringLiteral("VLR_CRED_OUT"),
                            QStringLiteral("Vlr Créd. Util. Outras"), true);
    // By this formula, 75.00 available with 40.00 discounted and 15.00 transferred, the other uses
    // being zero, leaves a final balance of 20.00.
    L_CalculoSaldo = NovaConta(
        QStringLiteral("L_CalculoSaldo"),
        QStringLiteral("( Valor Cred. Disp. EFD - Vlr Cred. Desc. EFD - Vlr Desc. Ped. Ressarc. - "
                       "Vlr Créd. Util. DCOMP - Vlr Transf. Ev. Suces. - Vlr Créd. Util. Outras ) "
                       "="));
    E_SLD_CRED_FIM = NovoValor(QStringLiteral("E_SLD_CRED_FIM"), QStringLiteral("VLR_SLD_CRED_FIM"),
                               QStringLiteral("Vlr Saldo Créditos Final"), false);

    // A read-only row is closed by disabling the editors in this list, so an editor added to the
    // page must be added here too or it stays open on such a row. The three formula labels are
    // left out because nothing is typed in them.
    FEditores = {E_NumControleCred,  CB_TipoLancto,    E_DtIniEscrita, E_DtFimEscrita,
                 CB_TipoCredFiscal,  CB_OrigemCred,    CB_TipoCred,    LBC_Participante,
                 E_ValCredAnt,       E_ValCredExtemp,  E_TOT_CRED_APU, E_ValDescAnt,
                 E_ValPedRessarAnt,  E_ValCompAnt,     E_VlrCredDisp,  E_VlrCredDescEFD,
                 E_ValPedRessarEscr, E_ValCompensEscr, E_ValTransf,    E_ValOutras,
                 E_SLD_CRED_FIM};

    // The list shows every column of the class's list but the taxpayer.
    FColunasLista = {QStringLiteral("NUM_CCREDITO_CONTROLE"), QStringLiteral("DTA_INI_ESCRITA"),
                     QStringLiteral("DTA_FIM_ESCRITA"),       QStringLiteral("FLG_TIPO_CONTRIB"),
                     QStringLiteral("DES_TIPO_CONTRIB"),      QStringLiteral("FLG_IND_ORIGEM_REG"),
                     QStringLiteral("DES_IND_ORIGEM_REG"),    QStringLiteral("COD_FTIPO_CREDITO"),
                     QStringLiteral("DES_TIPO_CREDITO"),      QStringLiteral("FLG_IND_CRED_ORI"),
                     QStringLiteral("DES_IND_CRED_ORI"),      QStringLiteral("COD_FPARTICIPANTE"),
                     QStringLiteral("NOM_PARTICIPANTE")};
    FColunasLista += CamposCredito::ColunasValor();
    FCampoNumero = QStringLiteral("NUM_CCREDITO_CONTROLE");
    FEditDescricao = CB_TipoCredFiscal;
}

// Creates the editor of an amount and treats it by kind: a typed one triggers the recomputation, a
// computed one joins FCalculados so that including and altering can disable it. The constructor's
// calls therefore fill FCalculados as they go, and a wrong Digitado would leave a balance open to
// typing or a typed value without effect on the balances.
TDBEditVorstal* TF_CadCCreditoControle::NovoValor(const QString& Nome, const QString& Campo,
                                                  const QString& Rotulo, bool Digitado) {
    TDBEditVorstal* e = NovoEdit(Nome, Campo, Rotulo);
    // editingFinished comes on Enter or when the focus leaves, not at each key, so a half-typed
    // amount is not computed.
    if (Digitado)
        connect(e, &QLineEdit::editingFinished, this, [this] { EventoAtualizarSaldos(); });
    else
        FCalculados << e;
    return e;
}

QLabel* TF_CadCCreditoControle::NovaConta(const QString& Nome, const QString& Texto) {
    auto* l = new QLabel(Texto, P_Dados());
    l->setObjectName(Nome);
    // The longest formula has six terms, so the text wraps instead of forcing the page to its full
    // width.
    l->setWordWrap(true);
    AdicionarEditor(l, QString());
    return l;
}

void TF_CadCCreditoControle::ConfigurarFormulario() {
    TF_CadRegistroContribuicoes::ConfigurarFormulario();
    // This ties the form to TCCreditoControle, the class EventoAtualizarSaldos casts the business
    // object to. With an unrelated class that cast would give null and the balances would stop
    // being recomputed.
    ConfigurarTabela(&TCCreditoControle::staticMetaObject,
                     QStringLiteral("Controle de Créditos Fiscais"),
                     QStringLiteral("CCreditoControle"), QStringLiteral("DTA_INI_ESCRITA"));
}

void TF_CadCCreditoControle::CarregarListaRegistros() {
    // The base class loads the list and may leave it sorted by an index, so the correction below
    // has to come after this call.
    TF_CadRegistroContribuicoes::CarregarListaRegistros();
    // The class's list gives the order (rows with a balance left first). Its first column, the
    // taxpayer, is the same on every row, so the server keeps that order; the grid's first
    // column, the control number, must not sort it again.
    TClientDataSet* ds = CDS_Dados();
    if (ds->Active() && !ds->IndexFieldNames().isEmpty()) {
        ds->SetIndexFieldNames(QString());
        // Once the order changes, the current row need not be the first one, so the cursor is put
        // back at the top.
        ds->First();
    }
}

void TF_CadCCreditoControle::BB_IncluirClick() {
    TF_CadRegistroContribuicoes::BB_IncluirClick();
    // The base class decides whether the inclusion starts. If it did not, there is no new row to
    // mark and the editors stay as they are.
    if (FTipoOperacao != toInclusao)
        return;
    // Marking the row as informed is what later keeps RegistroSomenteLeitura from treating it as
    // an automatic one.
    Definir(QStringLiteral("FLG_IND_ORIGEM_REG"), TiposFiscais::TipoDadoToString(tdInformado));
    for (QWidget* w : FCalculados)
        w->setEnabled(false);
}

bool TF_CadCCreditoControle::RegistroSomenteLeitura() const {
    const TClientDataSet* ds = CDS_Dados();
    const TField* origem = ds->FindField(QStringLiteral("FLG_IND_ORIGEM_REG"));
    // The origin settles the matter on its own: an automatic row is read-only whatever its
    // amounts, and the credit used is looked at only for the others.
    if (origem != nullptr && origem->AsString() == TiposFiscais::TipoDadoToString(tdAutomatico))
        return true;
    const TField* usado = ds->FindField(QStringLiteral("VLR_CRED_DESC_PA_ANT"));
    // A missing column or a null amount counts as no credit used and leaves the row open, as does
    // 0.00; an amount of 0.01 is enough to close it.
    return usado != nullptr && !usado->IsNull() && usado->AsCurrency() > Currency();
}

void TF_CadCCreditoControle::BB_AlterarClick() {
    TF_CadRegistroContribuicoes::BB_AlterarClick();
    // Past this point the row is being altered and the test below still reads the stored values,
    // as nothing has been typed yet. A read-only row has all its editors disabled, any other row
    // only its computed balances.
    if (FTipoOperacao != toAlteracao)
        return;
    // Shown as stored, nothing cleared.
    for (QWidget* w : RegistroSomenteLeitura() ? FEditores : FCalculados)
        w->setEnabled(false);
}

void TF_CadCCreditoControle::EventoAtualizarSaldos() {
    // Editors can also finish editing while the user merely browses, and without this test passing
    // through a field would try to change the row.
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao)
        return;
    TClientDataSet* ds = CDS_Dados();
    auto* controle = qobject_cast<TCCreditoControle*>(ObjetoNegocioFormulario());
    // The form's operation alone is not enough: the dataset itself must be in insert or edit
    // state, since its fields are assigned below.
    if (controle == nullptr || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    // The order matters: the row is copied to the object before the calculation, so that it works
    // on the current amounts and not on those of the previous pass.
    controle->DataSetToAtributo(ds);
    controle->EfetuarCalculos();
    // Turns the object's double into the Currency the field takes, and skips a column the dataset
    // does not have.
    const auto receber = [ds](const char* Campo, double Valor) {
        if (TField* f = ds->FindField(QString::fromLatin1(Campo)))
            f->SetAsCurrency(Currency::FromDouble(Valor));
    };
    // The editors of these three columns are not connected to the recomputation, so writing the
    // results does not start another pass.
    receber("VLR_TOT_CRED_APU", controle->vlr_tot_cred_apu);
    receber("VLR_SD_CRED_DISP_EFD", controle->vlr_sd_cred_disp_efd);
    receber("VLR_SLD_CRED_FIM", controle->vlr_sld_cred_fim);
}
