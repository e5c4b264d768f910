/*
 * Edits accounting years whose code is not typed but taken from the validity date when the row is
 * saved. The constructor builds the bound editors, and a new row gets its taxpayer and defaults
 * through the dataset, after the base step has opened it. Altering and deleting both enter their
 * mode through the base and then ask the business object whether the year is in use; if it is, the
 * mode goes back to viewing. The row, the operation mode and the business object are shared with
 * the base class throughout.
 */
#include "U_CadExercicioContabil.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "U_ComboVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBSpinEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_ExercicioContabil.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"

TF_CadExercicioContabil::TF_CadExercicioContabil(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadExercicioContabil"));
    E_DES_EXERCICIO_CONTABIL =
        NovoEdit(QStringLiteral("E_DES_EXERCICIO_CONTABIL"),
                 QStringLiteral("DES_EXERCICIO_CONTABIL"), QStringLiteral("Descrição"));
    E_MSK_GRUPO_ATIVO =
        NovoEditMascaraConta(QStringLiteral("E_MSK_GRUPO_ATIVO"), QStringLiteral("MSK_GRUPO_ATIVO"),
                             QStringLiteral("Máscara de Bens do Ativo (Ex.: 9.9.999)"));
    E_MSK_CONTA_CONTABIL = NovoEditMascaraConta(
        QStringLiteral("E_MSK_CONTA_CONTABIL"), QStringLiteral("MSK_CONTA_CONTABIL"),
        QStringLiteral("Máscara de Conta Contábil (Ex.: 9.9.999)"));
    E_MSK_CENTRO_CUSTO = NovoEditMascaraConta(
        QStringLiteral("E_MSK_CENTRO_CUSTO"), QStringLiteral("MSK_CENTRO_CUSTO"),
        QStringLiteral("Máscara de Centro de Custo (Ex.: 9.9.999)"));
    E_DTA_VIGENCIA = NovaData(QStringLiteral("E_DTA_VIGENCIA"), QStringLiteral("DTA_VIGENCIA"),
                              QStringLiteral("Vigência"));

    DBC_FLG_TIPO_CAD_PLANO = new TDBComboBoxVorstal(P_Dados());
    DBC_FLG_TIPO_CAD_PLANO->setObjectName(QStringLiteral("DBC_FLG_TIPO_CAD_PLANO"));
    DBC_FLG_TIPO_CAD_PLANO->SetDataSource(DS_Dados());
    DBC_FLG_TIPO_CAD_PLANO->SetDataField(QStringLiteral("FLG_TIPO_CAD_PLANO"));
    // The criteria are loaded into the dataset first, since the combo is filled from its rows.
    TExercicioContabil::MontarDataSetTipoCriterioCadastroPlanoContas(&CDS_Combo);
    FuncoesVisuais::MontarDBComboBox(CDS_Combo, *DBC_FLG_TIPO_CAD_PLANO);
    AdicionarEditor(DBC_FLG_TIPO_CAD_PLANO,
                    QStringLiteral("Critério para o Cadastro do Plano de Contas"));

    S_FLG_TAMANHO_NUMERO_REDUZIDO = new TDBSpinEditVorstal(P_Dados());
    S_FLG_TAMANHO_NUMERO_REDUZIDO->setObjectName(QStringLiteral("S_FLG_TAMANHO_NUMERO_REDUZIDO"));
    // The lower limit is also the default of a new year, because BB_IncluirClick reads minimum();
    // changing the range here changes that default. Two characters are enough for the upper limit,
    // 10.
    S_FLG_TAMANHO_NUMERO_REDUZIDO->setRange(5, 10);
    S_FLG_TAMANHO_NUMERO_REDUZIDO->setValue(5);
    S_FLG_TAMANHO_NUMERO_REDUZIDO->setAlignment(Qt::AlignRight);
    S_FLG_TAMANHO_NUMERO_REDUZIDO->SetMaxLength(2);
    S_FLG_TAMANHO_NUMERO_REDUZIDO->SetDataSource(DS_Dados());
    S_FLG_TAMANHO_NUMERO_REDUZIDO->SetDataField(QStringLiteral("FLG_TAMANHO_NUMERO_REDUZIDO"));
    AdicionarEditor(S_FLG_TAMANHO_NUMERO_REDUZIDO,
                    QStringLiteral("Tamanho do Número Reduzido da Conta"));

    FColunasLista = {
        QStringLiteral("COD_EXERCICIO_CONTABIL"), QStringLiteral("DES_EXERCICIO_CONTABIL"),
        QStringLiteral("DTA_VIGENCIA"),           QStringLiteral("MSK_GRUPO_ATIVO"),
        QStringLiteral("MSK_CONTA_CONTABIL"),     QStringLiteral("MSK_CENTRO_CUSTO"),
        QStringLiteral("DES_TIPO_CAD_PLANO"),     QStringLiteral("FLG_TAMANHO_NUMERO_REDUZIDO")};
    // The description serves both roles, as the year code has no editor of its own.
    FEditCodigo = E_DES_EXERCICIO_CONTABIL;
    FEditDescricao = E_DES_EXERCICIO_CONTABIL;
}

void TF_CadExercicioContabil::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TExercicioContabil::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Exercício Contábil"),
                     QStringLiteral("ExercicioContabil"), QStringLiteral("dta_vigencia"),
                     QStringLiteral("ExercicioContabil"));
}

void TF_CadExercicioContabil::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    TClientDataSet* ds = CDS_Dados();
    // The defaults are written to the fields, not to the editors, so they belong to the row that
    // will be saved. Each field is looked up with FindField and skipped when the dataset lacks it.
    // Without DM_Dados the taxpayer is left empty.
    if (TField* f = ds->FindField(QStringLiteral("COD_FCONTRIBUINTE")))
        f->SetAsString(DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString());
    if (TField* f = ds->FindField(QStringLiteral("FLG_TIPO_CAD_PLANO")))
        f->SetAsString(
            TExercicioContabil::TipoCriterioCadastroPlanoContasToString(tccpcPlanoCompleto));
    if (TField* f = ds->FindField(QStringLiteral("FLG_TAMANHO_NUMERO_REDUZIDO")))
        f->SetAsInteger(S_FLG_TAMANHO_NUMERO_REDUZIDO->minimum());
    if (E_DES_EXERCICIO_CONTABIL->isEnabled())
        E_DES_EXERCICIO_CONTABIL->setFocus();
}

void TF_CadExercicioContabil::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    // Runs after the base step, so that the view mode it sets for a year in use is the one that
    // stands.
    BloquearExercicioEmUso();
}

void TF_CadExercicioContabil::BB_ExcluirClick() {
    TF_CadTabelaCodigo::BB_ExcluirClick();
    BloquearExercicioEmUso();
}

void TF_CadExercicioContabil::BB_GravarClick() {
    // Works out the year code on insertion and on alteration alike: a validity date of 15/03/2024
    // gives 2024, and moving it to 2025 changes the code to 2025. The other modes leave the code
    // alone. With a null or invalid date the code stays as it was and the base step still runs. It
    // must come before that step, so that the row is saved with the new code.
    if (TipoOperacao() == toInclusao || TipoOperacao() == toAlteracao) {
        const TField* vigencia = CDS_Dados()->FindField(QStringLiteral("DTA_VIGENCIA"));
        TField* codigo = CDS_Dados()->FindField(QStringLiteral("COD_EXERCICIO_CONTABIL"));
        if (vigencia != nullptr && codigo != nullptr && !vigencia->IsNull() &&
            vigencia->AsDate().isValid())
            codigo->SetAsInteger(vigencia->AsDate().year());
    }
    TF_CadTabelaCodigo::BB_GravarClick();
}

// Returns true only when the selected year was found in use and the window was put back to
// viewing. No business object of this class, a closed or empty dataset, or a missing key field
// gives false and leaves the mode as it is.
bool TF_CadExercicioContabil::BloquearExercicioEmUso() {
    auto* exercicio = qobject_cast<TExercicioContabil*>(ObjetoNegocioFormulario());
    const TClientDataSet* ds = CDS_Dados();
    if (exercicio == nullptr || !ds->Active() || ds->IsEmpty())
        return false;
    const TField* contribuinte = ds->FindField(QStringLiteral("COD_FCONTRIBUINTE"));
    const TField* ano = ds->FindField(QStringLiteral("COD_EXERCICIO_CONTABIL"));
    // The year is looked up together with the taxpayer of the row, as the same year code can exist
    // for several taxpayers.
    if (contribuinte == nullptr || ano == nullptr ||
        !exercicio->ItemRelacionadoAoExercicioContabil(contribuinte->AsString(), ano->AsString()))
        return false;
    FuncoesVisuais::mensagem(
        QStringLiteral("O exercício não pode ser alterado porque está relacionado a uma ou mais "
                       "Contas ou Centros de Custo"),
        QString(), tmpInformacao);
    // The mode is changed before ConfigurarTela, which then sets up the screen for viewing instead
    // of for the operation just begun.
    FTipoOperacao = toPreview;
    ConfigurarTela();
    return true;
}

// Gives the three mask editors the same typing rule. The pattern limits the characters, not the
// layout of the groups, and it accepts an empty mask. The editor is the validator's parent and
// deletes it with itself.
TDBEditVorstal* TF_CadExercicioContabil::NovoEditMascaraConta(const QString& Nome,
                                                              const QString& Campo,
                                                              const QString& Rotulo) {
    TDBEditVorstal* e = NovoEdit(Nome, Campo, Rotulo);
    // Only "9" (a digit position) and "." (the group separator) may be typed.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[9.]*")), e));
    return e;
}
