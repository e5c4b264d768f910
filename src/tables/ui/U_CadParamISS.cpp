/*
 * Runs the register window of ISS rates by validity date, service type and municipality. The
 * constructor creates the editors, binds them to the inherited data source and names the list
 * columns; ConfigurarFormulario then ties the window to TParamISS. The include and save handlers
 * extend the base ones, filling the licence from the login data on a new row and keeping its edit
 * locked.
 */
#include "U_CadParamISS.h"

#include "U_ClientDataSet.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_Municipio.h"
#include "U_ParamISS.h"
#include "U_TipoServico.h"

namespace {

// The same callback serves the typed search and the display of the stored value, so the query it
// builds must be able to find a row from either text.
TLookupComboVorstal* Combo(QWidget* Pai, TDataSource* Fonte, const QString& Nome,
                           const QString& Campo, int NumMinCaracteres,
                           const TOnCarregarListaOpcoes& Pesquisa) {
    auto* combo = new TLookupComboVorstal(Pai);
    combo->setObjectName(Nome);
    combo->SetDataSource(Fonte);
    combo->SetDataField(Campo);
    // Without the data module the combo is still built, but gets no connector.
    if (DM_Dados != nullptr)
        combo->SetZQConector(DM_Dados->ZQC_Dados());
    combo->SetNumMinCaracteres(NumMinCaracteres);
    combo->SetCodOpcaoNenhumDefault(QStringLiteral("0"));
    combo->SetOnCarregarListaOpcoes(Pesquisa);
    combo->SetOnCarregarListaOpcoesEdit(Pesquisa);
    return combo;
}

}  // namespace

TF_CadParamISS::TF_CadParamISS(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadParamISS"));
    E_Licenca = NovoEdit(QStringLiteral("E_Licenca"), QStringLiteral("CNPJ_LICENCA"),
                         QStringLiteral("&Licença"));
    E_Licenca->setEnabled(false);
    E_Dta_Vigencia = NovaData(QStringLiteral("E_Dta_Vigencia"), QStringLiteral("DTA_VIGENCIA"),
                              QStringLiteral("&Vigência"));
    E_Alq_ISS = NovoEdit(QStringLiteral("E_Alq_ISS"), QStringLiteral("ALQ_ISS"),
                         QStringLiteral("&Aliquota ISS %"));
    LC_Servico = Combo(
        P_Dados(), DS_Dados(), QStringLiteral("LC_Servico"), QStringLiteral("COD_FTP_SERVICO"), 0,
        [](QString& SQL, const QString& Valor) { SQL = TTipoServico::SQLComboTipoServico(Valor); });
    AdicionarEditor(LC_Servico,
                    QStringLiteral("Lista de Tipo de Serviço conforme Lei Complementar 116/03"));
    // The minimum of 2 characters matches the hint in the label below; the service combo uses 0.
    // Change the number and the text together.
    LCB_Municipio = Combo(
        P_Dados(), DS_Dados(), QStringLiteral("LCB_Municipio"), QStringLiteral("COD_FMUNICIPIO"), 2,
        [](QString& SQL, const QString& Valor) { SQL = TMunicipio::SQLComboMunicipio(Valor); });
    AdicionarEditor(LCB_Municipio,
                    QStringLiteral("Município (Informe no mínimo dois dígitos para pesquisa)"));
    FColunasLista = {QStringLiteral("cnpj_licenca"), QStringLiteral("dta_vigencia"),
                     QStringLiteral("alq_ISS"), QStringLiteral("cod_ftp_servico"),
                     QStringLiteral("cod_fmunicipio")};
    FEditCodigo = E_Dta_Vigencia;
    FEditDescricao = E_Alq_ISS;
}

void TF_CadParamISS::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TParamISS::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Parametro de ISS"),
                     QStringLiteral("ParamISS"), QStringLiteral("dta_vigencia"));
}

void TF_CadParamISS::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    // Locked again after the base handler, so the edit stays disabled whatever that handler does
    // to the editors.
    E_Licenca->setEnabled(false);
    // The field is written directly because the user cannot type in the disabled edit. With no
    // data module it receives an empty string.
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("CNPJ_LICENCA")))
        f->SetAsString(DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString());
    E_Dta_Vigencia->setFocus();
}

void TF_CadParamISS::BB_GravarClick() {
    // Saving goes entirely through the base; only the lock is renewed afterwards.
    TF_CadTabelaCodigo::BB_GravarClick();
    E_Licenca->setEnabled(false);
}
