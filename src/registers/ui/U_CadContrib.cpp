/*
 * Builds the editor of one rate row and ties its incidence to the parent taxpayer. The constructor
 * creates the widgets bound to the columns of DS_Dados, ConfigurarFormulario gives the row's class
 * and titles, and AcertarChaveObjetoFilho fills the key of a new row. CopiarDescricao keeps
 * DES_INC_TRIB in step with the combo, whether the user or the code made the choice.
 */
#include "U_CadContrib.h"

#include <QFormLayout>
#include <QGroupBox>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_Contribuinte.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_TiposFiscais.h"
#include "U_contribuicoes.h"

TF_CadContrib::TF_CadContrib(QWidget* owner, TConexaoServidor* ConexaoServidor,
                             TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadContrib"));
    using namespace CamposCadastro;
    auto* l = new QFormLayout(P_Dados());
    TClientDataSet incidencias;
    TiposFiscais::MontarDataSetIncidenciaTributariaInclusao(&incidencias);
    DBC_COD_FINC_TRIB =
        Combo(l, DS_Dados(), QStringLiteral("DBC_COD_FINC_TRIB"), QStringLiteral("COD_FINC_TRIB"),
              QStringLiteral("Incidência Tributária"), incidencias);
    // QComboBox::activated is emitted for a choice made by the user, not for a change made in
    // code, so AcertarChaveObjetoFilho calls CopiarDescricao itself after setting the combo.
    connect(DBC_COD_FINC_TRIB, &QComboBox::activated, this, [this] { CopiarDescricao(); });
    auto* credito = new QGroupBox(QStringLiteral("Crédito (Entrada)"), P_Dados());
    auto* lc = new QFormLayout(credito);
    E_ALQ_PIS_ENTRADA = Edit(lc, DS_Dados(), QStringLiteral("E_ALQ_PIS_ENTRADA"),
                             QStringLiteral("ALQ_PIS_ENTRADA"), QStringLiteral("% PIS "));
    E_ALQ_COFINS_ENTRADA = Edit(lc, DS_Dados(), QStringLiteral("E_ALQ_COFINS_ENTRADA"),
                                QStringLiteral("ALQ_COFINS_ENTRADA"), QStringLiteral("% COFINS"));
    l->addRow(credito);
    auto* saida = new QGroupBox(QStringLiteral("Contribuição (Saída)"), P_Dados());
    auto* ls = new QFormLayout(saida);
    E_ALQ_PIS_SAIDA = Edit(ls, DS_Dados(), QStringLiteral("E_ALQ_PIS_SAIDA"),
                           QStringLiteral("ALQ_PIS_SAIDA"), QStringLiteral("% PIS "));
    E_ALQ_COFINS_SAIDA = Edit(ls, DS_Dados(), QStringLiteral("E_ALQ_COFINS_SAIDA"),
                              QStringLiteral("ALQ_COFINS_SAIDA"), QStringLiteral("% COFINS"));
    l->addRow(saida);
    E_DTA_VIGENCIA = Data(l, DS_Dados(), QStringLiteral("E_DTA_VIGENCIA"),
                          QStringLiteral("DTA_VIGENCIA"), QStringLiteral("&Vigência"));
}

void TF_CadContrib::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TContribuicoes::staticMetaObject;
    FTituloFormulario = QStringLiteral("Parâmetrização das contribuições de (PIS/COFINS)");
    FHelpContext = QStringLiteral("Contrib");
}

void TF_CadContrib::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) {
    const auto* pai = qobject_cast<const TContribuinte*>(ObjetoPai);
    // A parent that is null or of another class counts as both regimes, which leaves the combo
    // open on include; a taxpayer with "1" gets it disabled.
    const bool ambos = pai == nullptr || pai->flg_inc_trib == QLatin1String("3");
    DBC_COD_FINC_TRIB->setEnabled(FTipoOperacao == toInclusao && ambos);
    // The combo state above is set for an existing row too, but the key is written just on
    // include, so an edited row keeps its stored taxpayer and incidence.
    if (pai == nullptr || DataSet == nullptr || FTipoOperacao != toInclusao)
        return;
    DataSet->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->SetAsString(pai->cod_fcontribuinte);
    if (ambos)
        return;
    DataSet->FieldByName(QStringLiteral("COD_FINC_TRIB"))->SetAsString(pai->flg_inc_trib);
    // The combo is set before CopiarDescricao because that method takes the description from the
    // combo's text, not from the field.
    DBC_COD_FINC_TRIB->SetValue(pai->flg_inc_trib);
    CopiarDescricao();
}

void TF_CadContrib::CopiarDescricao() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    TField* f = ds != nullptr ? ds->FindField(QStringLiteral("DES_INC_TRIB")) : nullptr;
    // A row that is merely being viewed is left alone. mid(4) drops the code, the dash and the
    // spaces around it, so a text such as "1 - Outros" gives "Outros"; left(99) caps the result at
    // 99 characters.
    if (f != nullptr && (ds->State() == dsInsert || ds->State() == dsEdit))
        f->SetAsString(DBC_COD_FINC_TRIB->Text().mid(4).left(99));
}
