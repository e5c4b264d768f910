/*
 * Runs the register window that holds, for a taxpayer and validity date, one collection code per
 * tax. The constructor places the key editors first and then a group box, which NovoCombo fills
 * with a labelled lookup for each tax. Each lookup carries two callbacks that write SQL, one for
 * the typed search and one for the stored value, mostly made by the small factories below.
 * ConfigurarFormulario ties the window to TParamRecolhimento, and the include and save handlers
 * fill and lock the taxpayer around the base behaviour.
 */
#include "U_CadParamRecolhimento.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

#include "U_ClientDataSet.h"
#include "U_ContribuicoesRecolhimento.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_IcmsRecolhimento.h"
#include "U_LookupComboVorstal.h"
#include "U_ParamRecolhimento.h"
#include "U_TipoReceitaCSLL.h"
#include "U_TipoReceitaINSS.h"
#include "U_TipoReceitaIPI.h"
#include "U_TipoReceitaIRPJ.h"
#include "U_TipoReceitaSimples.h"
#include "U_TipoServico.h"

namespace {

// A lookup whose stored value is shown through the typed search of the stored code.
TOnCarregarListaOpcoes Pesquisa(QString (*Funcao)(const QString&)) {
    // The function pointer is captured by value, so the callback stays valid after this factory
    // returns.
    return [Funcao](QString& SQL, const QString& Valor) { SQL = Funcao(Valor); };
}

// Builds the callback for PIS ("P") and COFINS ("C"), which share one query function and differ
// only in the contribution type. The letter is converted to that type each time the query is
// built.
TOnCarregarListaOpcoes ReceitaContribuicao(const char* Tipo) {
    const QString tipo = QString::fromLatin1(Tipo);
    return [tipo](QString& SQL, const QString& Valor) {
        SQL = TContribuicoesRecolhimento::SQLComboCodigoReceita(
            Valor, TContribuicoesRecolhimento::StringToTipoRecolhimentoContribuicoes(tipo));
    };
}

}  // namespace

// The steps depend on their order: the group box and its layout must exist before the first
// NovoCombo call, which uses both.
TF_CadParamRecolhimento::TF_CadParamRecolhimento(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadParamRecolhimento"));
    E_Contribuinte = NovoEdit(QStringLiteral("E_Contribuinte"), QStringLiteral("COD_FCONTRIBUINTE"),
                              QStringLiteral("&Contribuinte"));
    E_Contribuinte->setEnabled(false);
    E_Dta_Vigencia = NovaData(QStringLiteral("E_Dta_Vigencia"), QStringLiteral("DTA_VIGENCIA"),
                              QStringLiteral("&Vigência"));
    GR_Darf = new QGroupBox(QStringLiteral("Códigos DARF"), P_Dados());
    GR_Darf->setObjectName(QStringLiteral("GR_Darf"));
    // A layout constructed with a widget installs itself on it, so the pointer need not be kept;
    // NovoCombo gets it back through GR_Darf->layout().
    new QFormLayout(GR_Darf);
    // Adding the box without a label makes it span both columns of the outer form.
    LayoutDados()->addRow(GR_Darf);

    // ICMS has separate functions for the two callbacks: one searches by the typed text, the other
    // finds the stored key.
    E_CodObrigRec =
        NovoCombo(QStringLiteral("E_CodObrigRec"), QStringLiteral("COD_DARF_ICMS"),
                  QStringLiteral("ICMS"), QStringLiteral("&ICMS"), Pesquisa(&SQLComboIcmsObrigRec),
                  Pesquisa(&SQLComboIcmsObrigRecChave));
    LCC_CodReceitaPis = NovoCombo(
        QStringLiteral("LCC_CodReceitaPis"), QStringLiteral("COD_DARF_PIS"), QStringLiteral("PIS"),
        QStringLiteral("&PIS"), ReceitaContribuicao("P"), ReceitaContribuicao("P"));
    LCC_CodReceitaCofins =
        NovoCombo(QStringLiteral("LCC_CodReceitaCofins"), QStringLiteral("COD_DARF_COFINS"),
                  QStringLiteral("COFINS"), QStringLiteral("&COFINS"), ReceitaContribuicao("C"),
                  ReceitaContribuicao("C"));
    LC_Servico = NovoCombo(
        QStringLiteral("LC_Servico"), QStringLiteral("COD_DARF_ISS"), QStringLiteral("ISS"),
        QStringLiteral("&ISS"),
        [](QString& SQL, const QString& Valor) { SQL = TTipoServico::SQLComboTipoServico(Valor); },
        [](QString& SQL, const QString& Valor) {
            // Converting to a number selects another overload than the typed search does. A stored
            // "25 " is looked up as 25, and text that is no number as 0.
            SQL = TTipoServico::SQLComboTipoServico(Valor.trimmed().toLongLong());
        });
    // From here on, each tax passes the same function twice, so the stored code is found through
    // the text search.
    LC_IPI =
        NovoCombo(QStringLiteral("LC_IPI"), QStringLiteral("COD_DARF_IPI"), QStringLiteral("IPI"),
                  QStringLiteral("&IPI"), Pesquisa(&TTipoReceitaIPI::SQLComboTipoReceita_IPI),
                  Pesquisa(&TTipoReceitaIPI::SQLComboTipoReceita_IPI));
    LC_CSLL = NovoCombo(QStringLiteral("LC_CSLL"), QStringLiteral("COD_DARF_CSLL"),
                        QStringLiteral("CSLL"), QStringLiteral("&CSLL"),
                        Pesquisa(&TTipoReceitaCSLL::SQLComboTipoReceita_CSLL),
                        Pesquisa(&TTipoReceitaCSLL::SQLComboTipoReceita_CSLL));
    LC_IRPJ = NovoCombo(QStringLiteral("LC_IRPJ"), QStringLiteral("COD_DARF_IRPJ"),
                        QStringLiteral("IRPJ"), QStringLiteral("&IRPJ"),
                        Pesquisa(&TTipoReceitaIRPJ::SQLComboTipoReceita_IRPJ),
                        Pesquisa(&TTipoReceitaIRPJ::SQLComboTipoReceita_IRPJ));
    LC_INSS = NovoCombo(QStringLiteral("LC_INSS"), QStringLiteral("COD_DARF_INSS"),
                        QStringLiteral("INSS"), QStringLiteral("&INSS"),
                        Pesquisa(&TTipoReceitaINSS::SQLComboTipoReceita_INSS),
                        Pesquisa(&TTipoReceitaINSS::SQLComboTipoReceita_INSS));
    LC_Simples = NovoCombo(QStringLiteral("LC_Simples"), QStringLiteral("COD_DARF_SIMPLES"),
                           QStringLiteral("Simples"), QStringLiteral("&Simples"),
                           Pesquisa(&TTipoReceitaSIMPLES::SQLComboTipoReceita_SIMPLES),
                           Pesquisa(&TTipoReceitaSIMPLES::SQLComboTipoReceita_SIMPLES));

    // These names are data columns in lower case, while the combos bind in upper case; a tax added
    // above also needs its column here to appear in the list.
    FColunasLista = {QStringLiteral("cod_fcontribuinte"), QStringLiteral("dta_vigencia"),
                     QStringLiteral("cod_darf_icms"),     QStringLiteral("cod_darf_pis"),
                     QStringLiteral("cod_darf_cofins"),   QStringLiteral("cod_darf_iss"),
                     QStringLiteral("cod_darf_CSLL"),     QStringLiteral("cod_darf_irpj"),
                     QStringLiteral("cod_darf_ipi"),      QStringLiteral("cod_darf_inss"),
                     QStringLiteral("cod_darf_simples")};
    // The inherited code and description slots point at existing editors, so they are set only
    // after both have been created.
    FEditCodigo = E_Dta_Vigencia;
    FEditDescricao = E_CodObrigRec;
}

// Creates one lookup in the DARF box, binds it to its column and adds it as a labelled row; rows
// appear in the order of the calls. The Pesquisa parameter hides the factory of the same name
// inside this method.
TLookupComboVorstal* TF_CadParamRecolhimento::NovoCombo(const QString& Nome, const QString& Campo,
                                                        const QString& Imposto,
                                                        const QString& Rotulo,
                                                        TOnCarregarListaOpcoes Pesquisa,
                                                        TOnCarregarListaOpcoes Chave) {
    auto* combo = new TLookupComboVorstal(GR_Darf);
    combo->setObjectName(Nome);
    combo->SetDataSource(DS_Dados());
    combo->SetDataField(Campo);
    if (DM_Dados != nullptr)
        combo->SetZQConector(DM_Dados->ZQC_Dados());
    combo->SetNumMinCaracteres(0);
    combo->SetCodOpcaoNenhumDefault(QStringLiteral("0"));
    // The callbacks arrive by value and are moved on, so neither parameter may be used after these
    // two lines.
    combo->SetOnCarregarListaOpcoes(std::move(Pesquisa));
    combo->SetOnCarregarListaOpcoesEdit(std::move(Chave));
    auto* rotulo = new QLabel(Rotulo, GR_Darf);
    // The label is built by hand so that it can have its own name: Imposto "PIS" gives
    // "L_DARF_PIS".
    rotulo->setObjectName(QStringLiteral("L_DARF_") + Imposto);
    // The buddy makes the label's mnemonic work: with "&PIS", Alt+P moves the focus to the combo.
    rotulo->setBuddy(combo);
    // The cast is unchecked and relies on the constructor having given GR_Darf a QFormLayout;
    // another layout type there would break it.
    static_cast<QFormLayout*>(GR_Darf->layout())->addRow(rotulo, combo);
    return combo;
}

void TF_CadParamRecolhimento::ConfigurarFormulario() {
    // The base is configured first, so that the table settings that follow are applied on top of
    // it.
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TParamRecolhimento::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro Recolhimento"),
                     QStringLiteral("ParamRecolhimento"));
}

void TF_CadParamRecolhimento::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    // The lock is repeated after the base handler so that it holds even if that handler enables
    // the editors.
    E_Contribuinte->setEnabled(false);
    // The taxpayer is taken from the login data, or left empty when there is no data module. A
    // dataset without this column is skipped.
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("COD_FCONTRIBUINTE")))
        f->SetAsString(DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString());
    // The date is the first key part the user can enter, since the taxpayer is locked.
    E_Dta_Vigencia->setFocus();
}

void TF_CadParamRecolhimento::BB_GravarClick() {
    TF_CadTabelaCodigo::BB_GravarClick();
    // Renews the lock after saving, for the same reason as on inclusion.
    E_Contribuinte->setEnabled(false);
}
