/*
 * Builds the editors of the referential chart's window and fits the inherited button steps to it.
 * The constructor ties the editors to the form's data source and gives the base its list columns
 * and editor roles; ConfigurarFormulario later names the business class. The handlers share the
 * base's current row and mode, and what they do before or after the base step matters: the key and
 * the unticked box must be in place before it, the focus after it.
 */
#include "U_CadContaRef.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "U_ComboVorstal.h"
#include "U_ContaRef.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_Field.h"

TF_CadContaRef::TF_CadContaRef(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadContaRef"));
    E_DES_NUM_CONTA_REF = NovoEdit(QStringLiteral("E_DES_NUM_CONTA_REF"),
                                   QStringLiteral("DES_NUM_CONTA_REF"), QStringLiteral("Conta"));
    // Only digits and "." may be typed in the number.
    E_DES_NUM_CONTA_REF->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.]*")), E_DES_NUM_CONTA_REF));
    E_DES_DESCRICAO = NovoEdit(QStringLiteral("E_DES_DESCRICAO"), QStringLiteral("DES_DESCRICAO"),
                               QStringLiteral("Descrição"));
    CB_DES_TIPO = new TDBComboBoxVorstal(P_Dados());
    CB_DES_TIPO->setObjectName(QStringLiteral("CB_DES_TIPO"));
    CB_DES_TIPO->AddItemValue(QStringLiteral("Analítico"), QStringLiteral("A"));
    CB_DES_TIPO->AddItemValue(QStringLiteral("Sintético"), QStringLiteral("S"));
    CB_DES_TIPO->SetDataSource(DS_Dados());
    CB_DES_TIPO->SetDataField(QStringLiteral("DES_TIPO"));
    AdicionarEditor(CB_DES_TIPO, QStringLiteral("Tipo"));
    E_DTA_INICIO_VALIDADE =
        NovaData(QStringLiteral("E_DTA_INICIO_VALIDADE"), QStringLiteral("DTA_INICIO_VALIDADE"),
                 QStringLiteral("Início Validade"));
    E_DTA_FIM_VALIDADE =
        NovaData(QStringLiteral("E_DTA_FIM_VALIDADE"), QStringLiteral("DTA_FIM_VALIDADE"),
                 QStringLiteral("Final Validade"));

    FColunasLista = {QStringLiteral("DES_NUM_CONTA_REF"), QStringLiteral("DES_DESCRICAO"),
                     QStringLiteral("DTA_INICIO_VALIDADE"), QStringLiteral("DTA_FIM_VALIDADE"),
                     QStringLiteral("DES_TIPO")};
    // The base disables the editors in this list while a stored row is altered, so another field
    // that must stay fixed belongs here too.
    FEditsBloqueadosAlteracao = {CB_DES_TIPO};
    FEditCodigo = E_DES_DESCRICAO;
    FEditDescricao = E_DES_NUM_CONTA_REF;
}

void TF_CadContaRef::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TContaRef::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Plano de Contas Referencial"),
                     QStringLiteral("ContaRef"));
}

void TF_CadContaRef::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    // Tested after the base step, which decides the enabled state; Qt gives no focus to a disabled
    // widget.
    if (E_DES_DESCRICAO->isEnabled())
        E_DES_DESCRICAO->setFocus();
}

void TF_CadContaRef::BB_AlterarClick() {
    // The type of a stored account is not changed (TF_CadTabelaCodigo disables its combo).
    TF_CadTabelaCodigo::BB_AlterarClick();
}

void TF_CadContaRef::BB_GravarClick() {
    // Only a new row draws a number; an altered row keeps its key. The key goes into the row
    // first, so that the base step finds it there.
    if (TipoOperacao() == toInclusao && ObjetoNegocioFormulario() != nullptr) {
        if (TField* codigo = CDS_Dados()->FindField(QStringLiteral("COD_CONTA_REF")))
            codigo->SetAsLargeInt(ObjetoNegocioFormulario()->PegarProximoSequencial());
    }
    TF_CadTabelaCodigo::BB_GravarClick();
}

void TF_CadContaRef::BB_FecharClick() {
    // Unticked first, so that the base step finds no chain to continue.
    CB_AutoIncluir()->setChecked(false);
    TF_CadTabelaCodigo::BB_FecharClick();
}
