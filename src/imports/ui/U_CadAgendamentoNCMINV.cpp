/*
 * Builds a child form with two controls bound to DS_Dados and prepares the row it edits. The
 * constructor ties the edit and the check box to their columns, ConfigurarFormulario sets the
 * form's class and texts, and AcertarChaveObjetoFilho fills the starting values of an inserted
 * row.
 */
#include "U_CadAgendamentoNCMINV.h"

#include <QFormLayout>

#include "U_Agendamento.h"
#include "U_AgendamentoNCMINV.h"
#include "U_ClientDataSet.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_Field.h"

TF_CadAgendamentoNCMINV::TF_CadAgendamentoNCMINV(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                                 TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadAgendamentoNCMINV"));
    auto* l = new QFormLayout(P_Dados());
    E_COD_FNCM_PARCIAL = new TDBEditVorstal(P_Dados());
    E_COD_FNCM_PARCIAL->setObjectName(QStringLiteral("E_COD_FNCM_PARCIAL"));
    E_COD_FNCM_PARCIAL->SetDataSource(DS_Dados());
    E_COD_FNCM_PARCIAL->SetDataField(QStringLiteral("COD_FNCM_PARCIAL"));
    l->addRow(QStringLiteral("NCM"), E_COD_FNCM_PARCIAL);
    DBCB_FLG_TIPO = new TDBCheckBoxVorstal(P_Dados());
    DBCB_FLG_TIPO->setObjectName(QStringLiteral("DBCB_FLG_TIPO"));
    DBCB_FLG_TIPO->setText(QStringLiteral("Exceção"));
    // The box stores letters in FLG_TIPO: "E" when ticked, "R" when not.
    DBCB_FLG_TIPO->SetValueChecked(QStringLiteral("E"));
    DBCB_FLG_TIPO->SetValueUnchecked(QStringLiteral("R"));
    DBCB_FLG_TIPO->SetDataSource(DS_Dados());
    DBCB_FLG_TIPO->SetDataField(QStringLiteral("FLG_TIPO"));
    l->addRow(QString(), DBCB_FLG_TIPO);
}

void TF_CadAgendamentoNCMINV::ConfigurarFormulario() {
    // The base runs first so that the values assigned below are the ones that remain.
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TAgendamentoNCMINV::staticMetaObject;
    FTituloFormulario = QStringLiteral("Informão do NCM parcial para agendamento");
    FHelpContext = QStringLiteral("AgendamentoNCMINV");
    FNomeCampoAutoInc.clear();
}

void TF_CadAgendamentoNCMINV::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                      TClientDataSet* DataSet) {
    const auto* pai = qobject_cast<const TAgendamento*>(ObjetoPai);
    // Rows opened for any operation other than insertion keep their stored taxpayer and type.
    if (DataSet == nullptr || FTipoOperacao != toInclusao)
        return;
    // The cast gives null for a parent that is not a TAgendamento; the taxpayer is then left as it
    // was, but the type is still set.
    if (pai != nullptr)
        DataSet->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))
            ->SetAsString(pai->cod_fcontribuinte);
    // Matches the unchecked value of DBCB_FLG_TIPO, so a new row starts with the box clear.
    DataSet->FieldByName(QStringLiteral("FLG_TIPO"))->SetAsString(QStringLiteral("R"));
}
