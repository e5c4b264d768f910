/*
 * Builds the register window of the units of measure and fills the columns that the user does not
 * type. The constructor sets up the editors and the source system combo, whose options come from
 * TSistema's query. Inserting and altering both run the base's step first and then write the
 * taxpayer and a status on the current row. An insertion also sets the system and the association.
 */
#include "U_CadUndMedida.h"

#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_Sistema.h"
#include "U_UndMedida.h"

namespace {

// Used both to look up the combo's default option and to write the column, so the option shown and
// the value stored stay the same.
const QString kSistemaPrograma = QStringLiteral("LEDRAVON01");

// Without a data module there is no login, and the result is an empty string.
QString ContribuinteLogado() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

// A column that the dataset lacks is skipped silently, so a misspelt name here raises no error.
void Atribuir(TClientDataSet* ds, const QString& campo, const QVariant& valor) {
    if (TField* f = ds->FindField(campo))
        f->SetValue(valor);
}

}  // namespace

TF_CadUndMedida::TF_CadUndMedida(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadUndMedida"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("cod_fUnidade"),
                        QStringLiteral("&Código"), 4, true);
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("Des_Unidade"),
                           QStringLiteral("&Descrição"));
    LBC_Sistema = new TLookupComboVorstal(P_Dados());
    LBC_Sistema->setObjectName(QStringLiteral("LBC_Sistema"));
    LBC_Sistema->SetDataSource(DS_Dados());
    LBC_Sistema->SetDataField(QStringLiteral("cod_fsistema"));
    if (DM_Dados != nullptr)
        LBC_Sistema->SetZQConector(DM_Dados->ZQC_Dados());
    LBC_Sistema->SetNumMinCaracteres(0);
    // One query builder serves both list events. It captures nothing, so it does not depend on the
    // window's lifetime.
    const auto sistemas = [](QString& SQLPesquisa, const QString& Valor) {
        SQLPesquisa = TSistema::SQLComboSistema(Valor);
    };
    LBC_Sistema->SetOnCarregarListaOpcoes(sistemas);
    LBC_Sistema->SetOnCarregarListaOpcoesEdit(sistemas);
    LBC_Sistema->setEnabled(false);
    AdicionarEditor(LBC_Sistema, QStringLiteral("Sistema"));
    E_WMS = NovoEdit(QStringLiteral("E_WMS"), QStringLiteral("wms_num_casas_decimais"),
                     QStringLiteral("&WMS"), 5);
    FColunasLista = {QStringLiteral("cod_Funidade"), QStringLiteral("Des_unidade"),
                     QStringLiteral("cod_fsistema"), QStringLiteral("wms_num_casas_decimais")};
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Descricao;
}

void TF_CadUndMedida::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TUndMedida::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Unidades de Medida"),
                     QStringLiteral("UndMedida"), QString(), QStringLiteral("UndMedida"));
}

void TF_CadUndMedida::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    TClientDataSet* ds = CDS_Dados();
    const QString contribuinte = ContribuinteLogado();
    Atribuir(ds, QStringLiteral("COD_FCONTRIBUINTE"), contribuinte);
    Atribuir(ds, QStringLiteral("FLG_STATUS_REG"), qint64(1));
    LBC_Sistema->SetarValorPadrao(TSistema::SQLComboSistema(kSistemaPrograma));
    Atribuir(ds, QStringLiteral("COD_FSISTEMA"), kSistemaPrograma);
    // The association depends on the taxpayer, and the column keeps its value when the form's
    // business object is not a TUndMedida.
    if (auto* unidade = qobject_cast<TUndMedida*>(ObjetoNegocioFormulario()))
        Atribuir(ds, QStringLiteral("LJ_ASSOCIACAO"), unidade->GetAssociacao(contribuinte));
    // Locked again after the base's step, so the combo ends up disabled whatever that step did to
    // the editors.
    LBC_Sistema->setEnabled(false);
    if (E_Codigo->isEnabled() && E_Codigo->isVisible())
        E_Codigo->setFocus();
}

void TF_CadUndMedida::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    TClientDataSet* ds = CDS_Dados();
    Atribuir(ds, QStringLiteral("COD_FCONTRIBUINTE"), ContribuinteLogado());
    // An alteration marks the row with 2, where an insertion marks it with 1. The system and the
    // association are not rewritten here.
    Atribuir(ds, QStringLiteral("FLG_STATUS_REG"), qint64(2));
    LBC_Sistema->setEnabled(false);
    if (E_Descricao->isEnabled() && E_Descricao->isVisible())
        E_Descricao->setFocus();
}
