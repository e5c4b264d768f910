/*
 * Edits one history row of an establishment with the same field set as the main window, plus the
 * dates of validity and inactivation. On inclusion AcertarChaveObjetoFilho copies keys and
 * descriptive data from the parent object into the row. ValidarFilho completes the state from the
 * municipality before the base validation.
 */
#include "U_CadEstabelecimentoHistorico.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QRegularExpressionValidator>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBEditMascaraVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_Estabelecimento.h"
#include "U_EstabelecimentoHistorico.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_LookupComboVorstal.h"

TF_CadEstabelecimentoHistorico::TF_CadEstabelecimentoHistorico(QWidget* owner,
                                                               TConexaoServidor* ConexaoServidor,
                                                               TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadEstabelecimentoHistorico"));
    using namespace CamposCadastro;
    auto* l = new QFormLayout(P_Dados());
    TDataSource* ds = DS_Dados();
    CamposEstabelecimento(l, ds, true, *this);
    // Limits typing to digits: "120" is accepted, while the "A" of "120A" is refused. An empty
    // number is allowed. The edit is the validator's parent and deletes it.
    E_END_NUM_ESTABELECIMENTO->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), E_END_NUM_ESTABELECIMENTO));
    E_DTA_VIGENCIA = Data(l, ds, QStringLiteral("E_DTA_VIGENCIA"), QStringLiteral("DTA_VIGENCIA"),
                          QStringLiteral("Data Vigência"));
    E_DTA_INATIVACAO = Data(l, ds, QStringLiteral("E_DTA_INATIVACAO"),
                            QStringLiteral("DTA_INATIVACAO"), QStringLiteral("Data Inativação"));
}

void TF_CadEstabelecimentoHistorico::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TEstabelecimentoHistorico::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Histórico do Estabelecimento");
    FHelpContext = QStringLiteral("EstabelecimentoHistorico");
}

void TF_CadEstabelecimentoHistorico::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                             TClientDataSet* DataSet) {
    const auto* pai = qobject_cast<const TEstabelecimento*>(ObjetoPai);
    // Uses DataSet without testing it, so each call must stay inside a condition that has ruled
    // out null.
    auto definir = [DataSet](const QString& campo, const QVariant& v) {
        if (TField* f = DataSet->FindField(campo))
            f->SetValue(v);
    };
    if (pai != nullptr && DataSet != nullptr && FTipoOperacao == toInclusao) {
        definir(QStringLiteral("COD_FCONTRIBUINTE"), pai->cod_fcontribuinte);
        definir(QStringLiteral("COD_FESTABELECIMENTO"), pai->cod_festabelecimento);
        // The parent is read by property name, which is case-sensitive, while the column is
        // addressed in capitals: "abc" reads property "abc" and fills "ABC".
        for (const QString& c : TEstabelecimentoHistorico::ColunasDescritivas())
            if (c != QLatin1String("cnpj_licenca"))
                definir(c.toUpper(), pai->property(c.toLatin1().constData()));
        // Set after the loop, so these values win over any copied from the parent. The 1 in
        // COD_HISTORICO is provisional until the save.
        definir(QStringLiteral("FLG_STATUS_REG"), 1);
        definir(QStringLiteral("DTA_VIGENCIA"), QVariant(FConexaoServidor->PegarDataServidorBD()));
        definir(QStringLiteral("COD_HISTORICO"), 1);
    }
    // Stands apart from the inclusion block so that a row being changed also receives the system
    // code; a row merely shown is not written.
    if (DataSet != nullptr && (DataSet->State() == dsInsert || DataSet->State() == dsEdit))
        definir(QStringLiteral("COD_FSISTEMA"), QStringLiteral("LEDRAVON01"));
    LC_COD_FSISTEMA->setEnabled(false);
}

void TF_CadEstabelecimentoHistorico::ValidarFilho() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    const QString uf = CamposCadastro::UFDoMunicipio(LC_COD_FMUNICIPIO);
    // Written before the base validation, so that it sees the final state. An empty result leaves
    // COD_FUF untouched.
    if (!uf.isEmpty() && ds != nullptr && (ds->State() == dsInsert || ds->State() == dsEdit))
        ds->FieldByName(QStringLiteral("COD_FUF"))->SetAsString(uf);
    TF_CadastroFilhoPadrao::ValidarFilho();
}
