/*
 * Edits one history row of a taxpayer, starting a new row as a copy of the parent's current
 * values. The constructor binds the widgets to DS_Dados; AcertarChaveObjetoFilho then fills the
 * row and applies RegraIncidencia, which runs again when the user picks another incidence.
 * ValidarFilho writes the taxpayer code and the state a last time before the base validates. The
 * parent object is read but not changed here.
 */
#include "U_CadContribuinteHistorico.h"

#include <QFormLayout>
#include <tuple>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_Contribuinte.h"
#include "U_ContribuinteHistorico.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditMascaraVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_LookupComboVorstal.h"
#include "U_TiposFiscais.h"

TF_CadContribuinteHistorico::TF_CadContribuinteHistorico(QWidget* owner,
                                                         TConexaoServidor* ConexaoServidor,
                                                         TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadContribuinteHistorico"));
    using namespace CamposCadastro;
    auto* l = new QFormLayout(P_Dados());
    TDataSource* ds = DS_Dados();
    E_COD_FCONTRIBUINTE = EditMascara(
        l, ds, QStringLiteral("E_COD_FCONTRIBUINTE"), QStringLiteral("COD_FCONTRIBUINTE"),
        QStringLiteral("Có&digo/CNPJ"), FuncoesBasicas::RetornarMascaraCNPJCPFValido(false));
    E_NUM_SUFRAMA_CONTRIBUINTE =
        Edit(l, ds, QStringLiteral("E_NUM_SUFRAMA_CONTRIBUINTE"),
             QStringLiteral("NUM_SUFRAMA_CONTRIBUINTE"), QStringLiteral("Suframa"));
    E_NOM_CONTRIBUINTE = Edit(l, ds, QStringLiteral("E_NOM_CONTRIBUINTE"),
                              QStringLiteral("NOM_CONTRIBUINTE"), QStringLiteral("Contribuinte"));
    // The targets share one pointer type, so their order must follow the tuple of CombosRegime;
    // the compiler would not notice a swap.
    std::tie(DBC_FLG_NAT_PJ, DBC_FLG_IND_ATIV, DBC_FLG_INC_TRIB, DBC_FLG_APRO_CRED,
             DBC_FLG_TIPO_CONT, DBC_FLG_REG_CUM) = CombosRegime(l, ds);
    connect(DBC_FLG_INC_TRIB, &QComboBox::activated, this, [this] { RegraIncidencia(); });
    LC_COD_FMUNICIPIO = LookupMunicipio(l, ds, QStringLiteral("LC_COD_FMUNICIPIO"), true);
    LC_COD_FSISTEMA = LookupSistema(l, ds, QStringLiteral("LC_COD_FSISTEMA"));
    LC_COD_CNAE = LookupCNAE(l, ds, QStringLiteral("LC_COD_CNAE"));
    E_DTA_VIGENCIA = Data(l, ds, QStringLiteral("E_DTA_VIGENCIA"), QStringLiteral("DTA_VIGENCIA"),
                          QStringLiteral("Data Vigência"));
    E_DTA_INATIVACAO = Data(l, ds, QStringLiteral("E_DTA_INATIVACAO"),
                            QStringLiteral("DTA_INATIVACAO"), QStringLiteral("Data Inativação"));
}

void TF_CadContribuinteHistorico::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TContribuinteHistorico::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Cadastro de Histórico de Contribuintes");
    FHelpContext = QStringLiteral("ContribuinteHistorico");
}

void TF_CadContribuinteHistorico::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                          TClientDataSet* DataSet) {
    const auto* pai = qobject_cast<const TContribuinte*>(ObjetoPai);
    // Copying is limited to a new row; an existing one keeps the values it was stored with, even
    // if the taxpayer has changed since.
    if (pai != nullptr && DataSet != nullptr && FTipoOperacao == toInclusao) {
        // Columns missing from the data set are passed over, so the copy below also works with a
        // narrower row.
        auto definir = [DataSet](const char* campo, const QVariant& v) {
            if (TField* f = DataSet->FindField(QString::fromLatin1(campo)))
                f->SetValue(v);
        };
        definir("COD_FCONTRIBUINTE", pai->cod_fcontribuinte);
        definir("NOM_CONTRIBUINTE", pai->nom_contribuinte);
        definir("NUM_SUFRAMA_CONTRIBUINTE", pai->num_suframa_contribuinte);
        definir("COD_CNAE", pai->cod_cnae);
        // A status of 0 in the parent becomes 1 in the new row; other values are copied as they
        // are, so 2 stays 2.
        definir("FLG_STATUS_REG", pai->flg_status_reg() == 0 ? 1 : pai->flg_status_reg());
        definir("FLG_NAT_PJ", pai->flg_nat_pj);
        definir("FLG_IND_ATIV", pai->flg_ind_ativ);
        definir("FLG_INC_TRIB", pai->flg_inc_trib);
        definir("FLG_TIPO_CONT", pai->flg_tipo_cont);
        definir("FLG_REG_CUM", pai->flg_reg_cum);
        definir("FLG_APRO_CRED", pai->flg_apro_cred);
        definir("COD_FMUNICIPIO", pai->cod_fmunicipio);
        definir("COD_FUF", pai->cod_fuf);
        // The proposed effective date comes from the server connection, not from the workstation's
        // clock, which may differ.
        definir("DTA_VIGENCIA", QVariant(FConexaoServidor->PegarDataServidorBD()));
        definir("COD_HISTORICO", 1);
    }
    // Unlike the copy above, this applies to an edited row too: its system code is replaced by the
    // fixed one, and the lookup is disabled so the user cannot choose another.
    if (DataSet != nullptr && (DataSet->State() == dsInsert || DataSet->State() == dsEdit))
        if (TField* f = DataSet->FindField(QStringLiteral("COD_FSISTEMA")))
            f->SetAsString(QStringLiteral("LEDRAVON01"));
    LC_COD_FSISTEMA->setEnabled(false);
    // Called last because it judges the incidence just copied. A parent with incidence "1" and a
    // filled flg_reg_cum, for instance, has that criterion copied above and then cleared here.
    RegraIncidencia();
}

// The parent's code is written over whatever the code editor holds, so the row cannot be moved to
// another taxpayer. This and the state are set before the base method so that its validation sees
// the final values.
void TF_CadContribuinteHistorico::ValidarFilho() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    if (const auto* pai = qobject_cast<const TContribuinte*>(FObjetoNegocioPai))
        if (ds != nullptr && (ds->State() == dsInsert || ds->State() == dsEdit))
            ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))
                ->SetAsString(pai->cod_fcontribuinte);
    // The state follows the chosen municipality; if none can be derived, the one copied from the
    // parent or already stored remains.
    const QString uf = CamposCadastro::UFDoMunicipio(LC_COD_FMUNICIPIO);
    if (!uf.isEmpty() && ds != nullptr && (ds->State() == dsInsert || ds->State() == dsEdit))
        ds->FieldByName(QStringLiteral("COD_FUF"))->SetAsString(uf);
    TF_CadastroFilhoPadrao::ValidarFilho();
}

void TF_CadContribuinteHistorico::RegraIncidencia() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    // The rule depends on the data set's state, not on FTipoOperacao; a true result also
    // guarantees that ds is not null, which the field accesses below rely on.
    const bool editando = ds != nullptr && (ds->State() == dsInsert || ds->State() == dsEdit);
    QString incidencia = DBC_FLG_INC_TRIB->Value().left(1);
    // An empty incidence in a row being edited is turned into "1" and stored, so the credit method
    // is enabled and the cumulative criterion cleared. In a row just being viewed it stays empty
    // and both combos are disabled.
    if (incidencia.isEmpty() && editando) {
        incidencia = QStringLiteral("1");
        ds->FieldByName(QStringLiteral("FLG_INC_TRIB"))->SetAsString(incidencia);
    }
    const bool credito = incidencia == QLatin1String("1") || incidencia == QLatin1String("3") ||
                         incidencia == QLatin1String("4");
    const bool cumulativo = incidencia == QLatin1String("2") || incidencia == QLatin1String("3") ||
                            incidencia == QLatin1String("4");
    for (auto [combo, usa] :
         {std::pair{DBC_FLG_APRO_CRED, credito}, std::pair{DBC_FLG_REG_CUM, cumulativo}}) {
        // Choice and field are emptied together, so the history row does not keep a value that its
        // incidence excludes: with "2", FLG_APRO_CRED is cleared and FLG_REG_CUM stays open.
        if (!usa && editando) {
            combo->setCurrentIndex(-1);
            if (TField* f = ds->FindField(combo->DataField()))
                f->Clear();
        }
        combo->setEnabled(usa && editando);
    }
}
