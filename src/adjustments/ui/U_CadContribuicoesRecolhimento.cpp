/*
 * Runs the register of PIS and COFINS amounts to collect for the logged taxpayer. The constructor
 * builds the editors and listens to DS_Dados() for changes of the collection type, because the
 * revenue-code lookup depends on it. Through TipoAlterado such a change empties the revenue code
 * of a row being included. The include and alter clicks let the base class act first and go on
 * only if it has entered the expected mode.
 */
#include "U_CadContribuicoesRecolhimento.h"

#include <QLineEdit>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ContribuicoesRecolhimento.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_LookupComboVorstal.h"
#include "U_SessaoAjustes.h"

TF_CadContribuicoesRecolhimento::TF_CadContribuicoesRecolhimento(QWidget* parent)
    : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadContribuicoesRecolhimento"));
    E_CodContribuinte =
        NovoEdit(QStringLiteral("E_CodContribuinte"), QStringLiteral("cod_fcontribuinte"),
                 QStringLiteral("&Cód. Contribuinte"));
    // The taxpayer comes from the session in BB_IncluirClick, so the user cannot type it.
    E_CodContribuinte->setEnabled(false);
    // A plain line edit with no data field: its text is set by MostrarContribuinte and is not
    // saved with the row.
    E_DescContribuinte = new QLineEdit(P_Dados());
    E_DescContribuinte->setObjectName(QStringLiteral("E_DescContribuinte"));
    E_DescContribuinte->setEnabled(false);
    AdicionarEditor(E_DescContribuinte, QStringLiteral("&Contribuinte"));
    // Two parallel lists: the label at each position belongs to the stored value at the same
    // position.
    QStringList itens;
    QStringList valores;
    TContribuicoesRecolhimento::MontarComboTipoRecolhimentoContribuicoes(itens, valores);
    LCB_TipoRecolhimento =
        JanelasAjustes::NovoCombo(P_Dados(), DS_Dados(), QStringLiteral("LCB_TipoRecolhimento"),
                                  QStringLiteral("flg_tipo_recolhimento"), itens, valores);
    AdicionarEditor(LCB_TipoRecolhimento, QStringLiteral("&Tipo de Recolhimento"));
    // The labels start with the same two digits that are stored, so choosing the first entry
    // writes the text 08, with its leading zero.
    CB_NumCampoM200 = JanelasAjustes::NovoCombo(
        P_Dados(), DS_Dados(), QStringLiteral("CB_NumCampoM200"),
        QStringLiteral("cod_campo_bloco_m"),
        {QStringLiteral("08 - Valor da Contribuição Não Cumulativa a Recolher / Pagar"),
         QStringLiteral("12 - Valor da Contribuição Cumulativa a Recolher / Pagar")},
        {QStringLiteral("08"), QStringLiteral("12")});
    AdicionarEditor(CB_NumCampoM200, QStringLiteral("Numero do Campo M200"));
    LCC_CodReceita = NovoLookup(QStringLiteral("LCC_CodReceita"), QStringLiteral("cod_receita"),
                                QStringLiteral("Código R&eceita"), 0);
    // Both handlers call the same method, which reads the type when the list is loaded; a type
    // changed just before is therefore already taken into account.
    LCC_CodReceita->SetOnCarregarListaOpcoes(
        [this](QString& SQL, const QString& Valor) { SQL = SQLCodigoReceita(Valor); });
    LCC_CodReceita->SetOnCarregarListaOpcoesEdit(
        [this](QString& SQL, const QString& Valor) { SQL = SQLCodigoReceita(Valor); });
    E_Competencia = NovaData(QStringLiteral("E_Competencia"), QStringLiteral("dta_competencia"),
                             QStringLiteral("&Dt. Competência"));
    E_Pagamento = NovaData(QStringLiteral("E_Pagamento"), QStringLiteral("dta_pagamento"),
                           QStringLiteral("Dt.&Pagamento"));
    E_ValorRecolhimento =
        NovoEdit(QStringLiteral("E_ValorRecolhimento"), QStringLiteral("vlr_recolhimento"),
                 QStringLiteral("Valor &Recolhimento"));
    // The signal can come without a field, hence the null test. The name is compared without
    // regard to case because the editor binds the column in lower case while other code here uses
    // upper case.
    connect(DS_Dados(), &TDataSource::DataChange, this, [this](TField* Campo) {
        if (Campo != nullptr && Campo->FieldName().compare(QLatin1String("FLG_TIPO_RECOLHIMENTO"),
                                                           Qt::CaseInsensitive) == 0)
            TipoAlterado();
    });

    // The DES_ columns are shown in the list only; no editor is bound to them.
    FColunasLista = {
        QStringLiteral("COD_FCONTRIBUINTE"),     QStringLiteral("FLG_TIPO_RECOLHIMENTO"),
        QStringLiteral("DES_TIPO_RECOLHIMENTO"), QStringLiteral("COD_CAMPO_BLOCO_M"),
        QStringLiteral("COD_RECEITA"),           QStringLiteral("DES_RECEITA"),
        QStringLiteral("DTA_COMPETENCIA"),       QStringLiteral("DTA_PAGAMENTO"),
        QStringLiteral("VLR_RECOLHIMENTO")};
    FEditCodigo = LCB_TipoRecolhimento;
    FEditDescricao = E_ValorRecolhimento;
}

void TF_CadContribuicoesRecolhimento::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TContribuicoesRecolhimento::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Obrigações a Recolher de PIS(M205) e "
                                    "COFINS(M605)"),
                     QStringLiteral("ContribuicoesRecolhimento"), QStringLiteral("dta_pagamento"));
}

// Without the type column an empty string goes to the conversion, so it is the business class that
// decides what a missing or unknown type leads to.
QString TF_CadContribuicoesRecolhimento::SQLCodigoReceita(const QString& Valor) const {
    const TField* tipo = CDS_Dados()->FindField(QStringLiteral("FLG_TIPO_RECOLHIMENTO"));
    return TContribuicoesRecolhimento::SQLComboCodigoReceita(
        Valor, TContribuicoesRecolhimento::StringToTipoRecolhimentoContribuicoes(
                   tipo != nullptr ? tipo->AsString() : QString()));
}

void TF_CadContribuicoesRecolhimento::TipoAlterado() {
    // A PIS revenue code never stays on a COFINS row typed in one go.
    if (FTipoOperacao != toInclusao || CDS_Dados()->State() != dsInsert)
        return;
    TField* receita = CDS_Dados()->FindField(QStringLiteral("COD_RECEITA"));
    // An empty code is left alone. Clearing it may signal a change of COD_RECEITA, but that name
    // fails the test in the constructor's handler, so the method is not entered again.
    if (receita != nullptr && !receita->IsNull())
        receita->Clear();
}

// Disables both edits again after the base click, so they stay locked whatever state it left them
// in. Without the data module the name is blank.
void TF_CadContribuicoesRecolhimento::MostrarContribuinte() {
    E_DescContribuinte->setText(DM_Dados != nullptr ? DM_Dados->DadosLogin.nom_contribuinte
                                                    : QString());
    E_DescContribuinte->setEnabled(false);
    E_CodContribuinte->setEnabled(false);
}

void TF_CadContribuicoesRecolhimento::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    // If the base class did not enter include mode, there is no new row to fill.
    if (FTipoOperacao != toInclusao)
        return;
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("COD_FCONTRIBUINTE")))
        f->SetAsString(SessaoAjustes::ContribuinteLogado());
    // A new row starts as PIS, so the revenue-code lookup has a type to work with before the user
    // picks one.
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("FLG_TIPO_RECOLHIMENTO")))
        f->SetAsString(QStringLiteral("P"));
    MostrarContribuinte();
}

void TF_CadContribuicoesRecolhimento::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    if (FTipoOperacao == toAlteracao)
        MostrarContribuinte();
}
