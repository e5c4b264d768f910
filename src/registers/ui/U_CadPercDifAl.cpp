/*
 * Maintains the DIFAL and poverty-fund factors by validity date and destination state, using the
 * code-table window for listing and saving. The constructor creates the bound editors and tells
 * the base which columns to list and which editor to lock; ConfigurarFormulario then names the
 * class and titles. Including a row runs the base step first, then fills in the logged taxpayer
 * and moves the focus.
 */
#include "U_CadPercDifAl.h"

#include "U_ClientDataSet.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_PercDifAl.h"
#include "U_UF.h"

TF_CadPercDifAl::TF_CadPercDifAl(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadPercDifAl"));
    E_DTA_VIGENCIA = NovaData(QStringLiteral("E_DTA_VIGENCIA"), QStringLiteral("DTA_VIGENCIA"),
                              QStringLiteral("Vigência"));
    E_FATOR_DIFAL = NovoEdit(QStringLiteral("E_FATOR_DIFAL"), QStringLiteral("FATOR_DIFAL"),
                             QStringLiteral("Fator Diferencial Alíquota"));
    E_FATOR_FD_POBREZA =
        NovoEdit(QStringLiteral("E_FATOR_FD_POBREZA"), QStringLiteral("FATOR_FD_POBREZA"),
                 QStringLiteral("Fator Fundo Combate a Pobreza"));
    LC_UF_DESTINO_DIFAL = new TLookupComboVorstal(P_Dados());
    LC_UF_DESTINO_DIFAL->setObjectName(QStringLiteral("LC_UF_DESTINO_DIFAL"));
    LC_UF_DESTINO_DIFAL->SetDataSource(DS_Dados());
    LC_UF_DESTINO_DIFAL->SetDataField(QStringLiteral("UF_DESTINO_DIFAL"));
    // Without the data module the combo is left with no connector.
    if (DM_Dados != nullptr)
        LC_UF_DESTINO_DIFAL->SetZQConector(DM_Dados->ZQC_Dados());
    // The search waits for two characters, the length of a state abbreviation, as the label tells
    // the user.
    LC_UF_DESTINO_DIFAL->SetNumMinCaracteres(2);
    LC_UF_DESTINO_DIFAL->SetCodOpcaoNenhumDefault(QString());
    LC_UF_DESTINO_DIFAL->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TUF::SQLComboUF(Valor); });
    // A stored state is found by its key, not by the text search used while typing.
    LC_UF_DESTINO_DIFAL->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TUF::SQLComboUFChave(Valor); });
    AdicionarEditor(LC_UF_DESTINO_DIFAL,
                    QStringLiteral("UF de Destino (Informe no mínimo dois dígitos para pesquisa)"));
    // The taxpayer is shown so that the rows of the tenant's taxpayers can be told apart.
    FColunasLista = {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("DTA_VIGENCIA"),
                     QStringLiteral("FATOR_DIFAL"), QStringLiteral("FATOR_FD_POBREZA"),
                     QStringLiteral("UF_DESTINO_DIFAL")};
    // The validity date and the DIFAL factor take the places that the base window gives to a code
    // and a description.
    FEditCodigo = E_DTA_VIGENCIA;
    FEditDescricao = E_FATOR_DIFAL;
    // The date identifies a stored row to the user, so it can be typed on include but not on
    // alteration.
    FEditsBloqueadosAlteracao = {E_DTA_VIGENCIA};
}

void TF_CadPercDifAl::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TPercDifAl::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Parâmetros de Diferencial de Alíquota"),
                     QStringLiteral("PercDifAl"));
}

// The owner of the new row is set here because the form has no editor for it. Each field is
// written only if the dataset has it; without a data module the taxpayer is set to an empty text.
void TF_CadPercDifAl::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("COD_FCONTRIBUINTE")))
        f->SetAsString(DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString());
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("LJ_ASSOCIACAO")))
        f->SetAsInteger(0);
    // A disabled editor cannot take the focus, so the first factor receives it when the date is
    // locked.
    if (E_DTA_VIGENCIA->isEnabled())
        E_DTA_VIGENCIA->setFocus();
    else
        E_FATOR_DIFAL->setFocus();
}
