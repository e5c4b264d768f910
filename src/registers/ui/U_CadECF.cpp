/*
 * Builds the edit form for one ECF row and keeps its active flag and inactivation date in
 * agreement. The constructor binds the fields to the form's data source, and
 * AcertarChaveObjetoFilho then adapts them to the operation and fills the defaults of a new row.
 * RegraAtivo is the shared rule: it runs when a row is opened for inclusion or change and again at
 * each click on the check box.
 */
#include "U_CadECF.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>

#include "U_CFOP.h"
#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_ECF.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_ModeloNF.h"

TF_CadECF::TF_CadECF(QWidget* owner, TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadECF"));
    using namespace CamposCadastro;
    auto* l = new QFormLayout(P_Dados());
    TDataSource* ds = DS_Dados();
    E_COD_FECF = Edit(l, ds, QStringLiteral("E_COD_FECF"), QStringLiteral("COD_FECF"),
                      QStringLiteral("ECF"));
    E_NUM_FAB_ECF = Edit(l, ds, QStringLiteral("E_NUM_FAB_ECF"), QStringLiteral("NUM_FAB_ECF"),
                         QStringLiteral("Núm. Fabricação"));
    LC_COD_FMODELO = Lookup(l, ds, QStringLiteral("LC_COD_FMODELO"), QStringLiteral("COD_FMODELO"),
                            QStringLiteral("Modelo de Documento"), 0);
    // The loader writes its query into SQL through the reference. The same lambda serves both
    // callbacks, so the two lists cannot drift apart.
    auto modelo = [](QString& SQL, const QString& Valor) {
        SQL = TModeloNF::SQLCombomodelo(Valor);
    };
    LC_COD_FMODELO->SetOnCarregarListaOpcoes(modelo);
    LC_COD_FMODELO->SetOnCarregarListaOpcoesEdit(modelo);
    E_DTA_REGISTRO = Data(l, ds, QStringLiteral("E_DTA_REGISTRO"), QStringLiteral("DTA_REGISTRO"),
                          QStringLiteral("Data Registro"));
    LC_COD_FCFOP = Lookup(l, ds, QStringLiteral("LC_COD_FCFOP"), QStringLiteral("COD_FCFOP"),
                          QStringLiteral("Código Fiscal de Operação (CFOP)"), 0);
    auto cfop = [](QString& SQL, const QString& Valor) { SQL = TCFOP::SQLComboCfop(Valor); };
    LC_COD_FCFOP->SetOnCarregarListaOpcoes(cfop);
    LC_COD_FCFOP->SetOnCarregarListaOpcoesEdit(cfop);
    E_MODELO_ECF = Edit(l, ds, QStringLiteral("E_MODELO_ECF"), QStringLiteral("MODELO_ECF"),
                        QStringLiteral("Modelo do ECF"));
    G_Inativacao = new QGroupBox(QStringLiteral("&Data da inativação"), P_Dados());
    G_Inativacao->setObjectName(QStringLiteral("G_Inativacao"));
    auto* g = new QFormLayout(G_Inativacao);
    DBCB_FLG_ATIVO = Check(g, ds, QStringLiteral("DBCB_FLG_ATIVO"), QStringLiteral("FLG_ATIVO"),
                           QStringLiteral("Ativo"));
    E_DTA_INATIVACAO = Data(g, ds, QStringLiteral("E_DTA_INATIVACAO"),
                            QStringLiteral("DTA_INATIVACAO"), QStringLiteral("Data Inativação"));
    l->addRow(G_Inativacao);
    // QCheckBox emits clicked for a user's action but not for setChecked, so showing a row does
    // not run the rule; AcertarChaveObjetoFilho calls it itself for that reason.
    connect(DBCB_FLG_ATIVO, &QCheckBox::clicked, this, [this] { RegraAtivo(); });
}

void TF_CadECF::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TECF::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Emissores de Cupom Fiscal (ECF)");
    FHelpContext = QStringLiteral("ECF");
}

void TF_CadECF::AcertarChaveObjetoFilho(TClasseNegocio* /*ObjetoPai*/, TClientDataSet* DataSet) {
    // The code and the registration date can be typed only while the row is being included; in
    // other modes both stay closed.
    const bool incluindo = FTipoOperacao == toInclusao;
    E_COD_FECF->setEnabled(incluindo);
    E_DTA_REGISTRO->setEnabled(incluindo);
    if (incluindo && DataSet != nullptr) {
        DataSet->FieldByName(QStringLiteral("DTA_REGISTRO"))
            ->SetAsDate(FConexaoServidor->PegarDataServidorBD());
        DataSet->FieldByName(QStringLiteral("FLG_ATIVO"))->SetAsString(QStringLiteral("S"));
    }
    // RegraAtivo reads the check box, so it comes after the "S" default has been written to the
    // row.
    if (incluindo || FTipoOperacao == toAlteracao)
        RegraAtivo();
}

void TF_CadECF::RegraAtivo() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    const bool ativo = DBCB_FLG_ATIVO->isChecked();
    E_DTA_INATIVACAO->setEnabled(!ativo);
    // The date box has already been opened or closed above; only the writing to the row needs a
    // dataset in insert or edit state.
    if (ds == nullptr || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    TField* inativacao = ds->FieldByName(QStringLiteral("DTA_INATIVACAO"));
    ds->FieldByName(QStringLiteral("FLG_ATIVO"))
        ->SetAsString(ativo ? QStringLiteral("S") : QStringLiteral("N"));
    // An inactivation date already present survives unticking. Ticking clears it, so tick followed
    // by untick replaces an older date with today's.
    if (ativo)
        inativacao->Clear();
    else if (inativacao->IsNull())
        inativacao->SetAsDate(QDate::currentDate());
}
