/*
 * Builds the form for one detail row of a PIS/COFINS adjustment and fills in the PIS and COFINS
 * values from base and rate. The lookups for establishment and account depend on the parent
 * adjustment, which Contribuinte and ExercicioAjuste read each time a list is loaded. When the
 * user leaves an edit of either group, its exit method calls CalcularValor with the three column
 * names of that tax. On include, AcertarChaveObjetoFilho ties the new row to the parent by
 * taxpayer and number.
 */
#include "U_CadContribCredAjApurDet.h"

#include <QFormLayout>
#include <QGroupBox>

#include "U_CST_COFINS.h"
#include "U_CST_PIS.h"
#include "U_ClientDataSet.h"
#include "U_ContaContabil.h"
#include "U_ContribCredAjApur.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalItem.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_LookupComboVorstal.h"
#include "U_NaturezaAjuste.h"

TF_CadContribCredAjApurDet::TF_CadContribCredAjApurDet(QWidget* owner,
                                                       TConexaoServidor* ConexaoServidor,
                                                       TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadContribCredAjApurDet"));
    setWindowTitle(QStringLiteral("Detalhamento de Ajuste"));
    auto* l = new QFormLayout(P_Dados());

    LookupComboVorstal1 =
        NovoLookup(QStringLiteral("LookupComboVorstal1"), QStringLiteral("cod_natureza_ajuste"));
    LookupComboVorstal1->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TNaturezaAjuste::SQLComboNaturezaAjuste(Valor);
    });
    // Typed text is passed as a string, a stored key as a number. When ChaveInteira rejects the
    // value, the SQL is left empty and no query is built from it; the two CST lookups below do the
    // same.
    LookupComboVorstal1->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        qint64 n = 0;
        SQL = JanelasAjustes::ChaveInteira(Valor, n) ? TNaturezaAjuste::SQLComboNaturezaAjuste(n)
                                                     : QString();
    });
    l->addRow(QStringLiteral("Natureza do Ajuste"), LookupComboVorstal1);

    LookupComboVorstal2 =
        NovoLookup(QStringLiteral("LookupComboVorstal2"), QStringLiteral("cod_festabelecimento"));
    // Captures this because the taxpayer comes from the parent adjustment and not from the
    // session. The list handler searches by typed text, the edit handler by the stored key.
    LookupComboVorstal2->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(Contribuinte(), Valor);
    });
    LookupComboVorstal2->SetOnCarregarListaOpcoesEdit([this](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimentoChave(Contribuinte(), Valor);
    });
    l->addRow(QStringLiteral("Estabelecimento"), LookupComboVorstal2);

    LookupComboVorstal3 =
        NovoLookup(QStringLiteral("LookupComboVorstal3"), QStringLiteral("cod_fplano_contas"));
    // The accounts depend on the accounting year as well, so both handlers work it out again at
    // each load and follow a changed adjustment date.
    LookupComboVorstal3->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        SQL = TContaContabil::SQLComboContaContabil(Valor, Contribuinte(), ExercicioAjuste());
    });
    LookupComboVorstal3->SetOnCarregarListaOpcoesEdit([this](QString& SQL, const QString& Valor) {
        SQL = TContaContabil::SQLComboContaContabilChave(Valor, Contribuinte(), ExercicioAjuste());
    });
    l->addRow(QStringLiteral("Conta Contábil"), LookupComboVorstal3);

    RzDBEdit1 = NovoEdit(QStringLiteral("RzDBEdit1"), QStringLiteral("num_documento"));
    l->addRow(QStringLiteral("Documento"), RzDBEdit1);
    RzDBEdit2 = NovoEdit(QStringLiteral("RzDBEdit2"), QStringLiteral("desc_ajuste"));
    l->addRow(QStringLiteral("Descrição"), RzDBEdit2);
    DBMemoVorstal1 =
        JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("DBMemoVorstal1"),
                                 QStringLiteral("info_complementar"));
    l->addRow(QStringLiteral("Informação Complementar"), DBMemoVorstal1);

    auto* pis = new QGroupBox(QStringLiteral(" PIS "), P_Dados());
    auto* lp = new QFormLayout(pis);
    lcc_CodSitTribPis =
        NovoLookup(QStringLiteral("lcc_CodSitTribPis"), QStringLiteral("COD_FCST_PIS"));
    // NovoLookup creates its widgets on P_Dados(), so the lookup is moved into the group here. The
    // edits below need no such call, since the form layout gives the widgets it receives the group
    // as their parent.
    lcc_CodSitTribPis->setParent(pis);
    lcc_CodSitTribPis->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TCST_PIS::SQLCombocst_pis(Valor); });
    lcc_CodSitTribPis->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        qint64 n = 0;
        SQL = JanelasAjustes::ChaveInteira(Valor, n) ? TCST_PIS::SQLCombocst_pis(n) : QString();
    });
    lp->addRow(QStringLiteral("Código da Situação Tributária "), lcc_CodSitTribPis);
    E_BaseCalcPis = NovoEdit(QStringLiteral("E_BaseCalcPis"), QStringLiteral("VLR_BC_PIS"));
    E_AliqPis = NovoEdit(QStringLiteral("E_AliqPis"), QStringLiteral("ALQ_PIS"));
    E_ValorPis = NovoEdit(QStringLiteral("E_ValorPis"), QStringLiteral("VLR_PIS"));
    lp->addRow(QStringLiteral("Base Cálculo PIS(=)"), E_BaseCalcPis);
    lp->addRow(QStringLiteral("% PIS"), E_AliqPis);
    lp->addRow(QStringLiteral("$ PIS (*)"), E_ValorPis);
    l->addRow(pis);

    auto* cofins = new QGroupBox(QStringLiteral(" COFINS "), P_Dados());
    auto* lc = new QFormLayout(cofins);
    LookupComboVorstal4 =
        NovoLookup(QStringLiteral("LookupComboVorstal4"), QStringLiteral("COD_FCST_COFINS"));
    LookupComboVorstal4->setParent(cofins);
    LookupComboVorstal4->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TCST_COFINS::SQLCombocst_cofins(Valor); });
    LookupComboVorstal4->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        qint64 n = 0;
        SQL =
            JanelasAjustes::ChaveInteira(Valor, n) ? TCST_COFINS::SQLCombocst_cofins(n) : QString();
    });
    lc->addRow(QStringLiteral("Código da Situação Tributária "), LookupComboVorstal4);
    E_BaseCalculoCofins =
        NovoEdit(QStringLiteral("E_BaseCalculoCofins"), QStringLiteral("VLR_BC_COFINS"));
    E_AliqCofins = NovoEdit(QStringLiteral("E_AliqCofins"), QStringLiteral("ALQ_COFINS"));
    E_ValorCofins = NovoEdit(QStringLiteral("E_ValorCofins"), QStringLiteral("VLR_COFINS"));
    lc->addRow(QStringLiteral("Base Cálc. COFINS(=)"), E_BaseCalculoCofins);
    lc->addRow(QStringLiteral("% COFINS"), E_AliqCofins);
    lc->addRow(QStringLiteral("$ COFINS (*)"), E_ValorCofins);
    l->addRow(cofins);

    // The value edit is connected along with base and rate, so leaving any of the three can fill
    // in the value, in whatever order they were typed. The signal comes on Enter as well as on
    // loss of focus.
    for (TDBEditVorstal* e : {E_BaseCalcPis, E_AliqPis, E_ValorPis})
        connect(e, &QLineEdit::editingFinished, this, [this] { E_BaseCalcPisExit(); });
    for (TDBEditVorstal* e : {E_BaseCalculoCofins, E_AliqCofins, E_ValorCofins})
        connect(e, &QLineEdit::editingFinished, this, [this] { E_BaseCalculoCofinsExit(); });
}

void TF_CadContribCredAjApurDet::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TContribCredAjApurDet::staticMetaObject;
    FTituloFormulario = QStringLiteral("Detalhamento de Ajuste");
    // Set after the base call, so the form starts in browse mode. AcertarChaveObjetoFilho does
    // nothing until the mode has become toInclusao.
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc = QStringLiteral("NUM_FCONTRIB_CRED_AJ_APUR_DET");
    FHelpContext = QStringLiteral("ContribCredAjApurDet");
}

void TF_CadContribCredAjApurDet::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                         TClientDataSet* DataSet) {
    const auto* a = qobject_cast<const TContribCredAjApur*>(ObjetoPai);
    // The key is written on include only, so editing an existing row cannot move it to another
    // adjustment.
    if (a == nullptr || DataSet == nullptr || FTipoOperacao != toInclusao)
        return;
    if (DataSet->State() != dsInsert && DataSet->State() != dsEdit)
        DataSet->Edit();
    // Taxpayer and adjustment number together link the row to its parent; a column the dataset
    // lacks is skipped without an error.
    if (TField* f = DataSet->FindField(QStringLiteral("COD_FCONTRIBUINTE")))
        f->SetAsString(a->cod_fcontribuinte);
    if (TField* f = DataSet->FindField(QStringLiteral("NUM_FCONTRIB_CRED_AJ_APUR")))
        f->SetAsInteger(a->num_fcontrib_cred_aj_apur);
}

// Gives an empty string when the parent is missing or of another class, so the lookup handlers can
// call it without a check of their own.
QString TF_CadContribCredAjApurDet::Contribuinte() const {
    const auto* a = qobject_cast<const TContribCredAjApur*>(ObjetoNegocioPai());
    return a != nullptr ? a->cod_fcontribuinte : QString();
}

qint64 TF_CadContribCredAjApurDet::ExercicioAjuste() const {
    const auto* a = qobject_cast<const TContribCredAjApur*>(ObjetoNegocioPai());
    // An adjustment without a date has no year to look up, so the server is not asked and the
    // result is 0.
    if (a == nullptr || a->dta_aj.Vazia())
        return 0;
    // The date travels as text, day first: 5 March 2020 becomes 05/03/2020. In the format MM is
    // the month, while mm would be minutes. An answer that is not a number turns into 0 in
    // toLongLong, the same result as for a missing date.
    return TDoctoFiscalItem::RetornaExercicio(
               a->cod_fcontribuinte, a->dta_aj.ToQDate().toString(QStringLiteral("dd/MM/yyyy")),
               FConexaoServidor)
        .toLongLong();
}

// Serves both taxes: the arguments are column names, and the third one is the column that gets
// written.
void TF_CadContribCredAjApurDet::CalcularValor(const char* Base, const char* Aliquota,
                                               const char* Valor) {
    TClientDataSet* ds = DS_Dados()->DataSet();
    // Unlike AcertarChaveObjetoFilho, this does not switch the dataset to edit, so merely tabbing
    // through the fields while browsing leaves the row unchanged.
    if (ds == nullptr || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    TField* valor = ds->FindField(QString::fromLatin1(Valor));
    const TField* base = ds->FindField(QString::fromLatin1(Base));
    const TField* aliquota = ds->FindField(QString::fromLatin1(Aliquota));
    // All three columns have to exist; with one missing there is nothing to compute from or to
    // write to.
    if (valor == nullptr || base == nullptr || aliquota == nullptr)
        return;
    // Any amount other than zero is kept, whether it was typed or computed earlier. With base
    // 1000.00 and rate 1.65 an empty value becomes 16.50; if the base is then changed to 2000.00,
    // the 16.50 stays until the value is emptied or set to zero.
    if (!valor->IsNull() && valor->AsCurrency() != Currency())
        return;
    // The formula lives in the business class, so the form holds no arithmetic of its own.
    valor->SetAsCurrency(
        TContribCredAjApurDet::CalcularValor(base->AsCurrency(), aliquota->AsCurrency()));
}

void TF_CadContribCredAjApurDet::E_BaseCalcPisExit() {
    CalcularValor("VLR_BC_PIS", "ALQ_PIS", "VLR_PIS");
}

void TF_CadContribCredAjApurDet::E_BaseCalculoCofinsExit() {
    CalcularValor("VLR_BC_COFINS", "ALQ_COFINS", "VLR_COFINS");
}

TLookupComboVorstal* TF_CadContribCredAjApurDet::NovoLookup(const QString& Nome,
                                                            const QString& Campo) {
    auto* combo = new TLookupComboVorstal(P_Dados());
    combo->setObjectName(Nome);
    combo->SetDataSource(DS_Dados());
    combo->SetDataField(Campo);
    // No minimum of typed characters is asked for in any lookup of this form.
    combo->SetNumMinCaracteres(0);
    if (DM_Dados != nullptr)
        combo->SetZQConector(DM_Dados->ZQC_Dados());
    return combo;
}

TDBEditVorstal* TF_CadContribCredAjApurDet::NovoEdit(const QString& Nome, const QString& Campo) {
    auto* e = new TDBEditVorstal(P_Dados());
    e->setObjectName(Nome);
    e->SetDataSource(DS_Dados());
    e->SetDataField(Campo);
    return e;
}
