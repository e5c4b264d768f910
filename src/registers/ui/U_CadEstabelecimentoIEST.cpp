/*
 * Edits one state registration that an establishment holds as substitute taxpayer: the state, the
 * number and an active flag. The constructor binds the three fields, and AcertarChaveObjetoFilho
 * ties a new row to its establishment.
 */
#include "U_CadEstabelecimentoIEST.h"

#include <QFormLayout>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_UF.h"
#include "U_estabelecimentoiest.h"

TF_CadEstabelecimentoIEST::TF_CadEstabelecimentoIEST(QWidget* owner,
                                                     TConexaoServidor* ConexaoServidor,
                                                     TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadEstabelecimentoIEST"));
    using namespace CamposCadastro;
    auto* l = new QFormLayout(P_Dados());
    LC_COD_FUF = Lookup(l, DS_Dados(), QStringLiteral("LC_COD_FUF"), QStringLiteral("COD_FUF"),
                        QStringLiteral("Unidade da Federação"), 0);
    // Both callbacks share this query, which receives the current value so that the list can be
    // built with it in mind.
    auto uf = [](QString& SQL, const QString& Valor) { SQL = TUF::SQLComboUF(Valor); };
    LC_COD_FUF->SetOnCarregarListaOpcoes(uf);
    LC_COD_FUF->SetOnCarregarListaOpcoesEdit(uf);
    E_NUM_IE_ST = Edit(l, DS_Dados(), QStringLiteral("E_NUM_IE_ST"), QStringLiteral("NUM_IE_ST"),
                       QStringLiteral("Inscrição Estadual Substituto Tributário"));
    DBCB_FLG_ATIVO = Check(l, DS_Dados(), QStringLiteral("DBCB_FLG_ATIVO"),
                           QStringLiteral("FLG_ATIVO"), QStringLiteral("Inscrição Estadual Ativa"));
}

// The base configuration runs first, so the class, title and help context set here are the ones
// that remain.
void TF_CadEstabelecimentoIEST::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &Testabelecimentoiest::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Substituto Tributário (I.E.)");
    FHelpContext = QStringLiteral("EstabelecimentoIEST");
}

void TF_CadEstabelecimentoIEST::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                        TClientDataSet* DataSet) {
    const auto* pai = qobject_cast<const TEstabelecimento*>(ObjetoPai);
    // Only a new row is filled; a row opened for change keeps its keys and its active flag. A
    // parent of another class makes the cast null and also leaves the row alone.
    if (pai == nullptr || DataSet == nullptr || FTipoOperacao != toInclusao)
        return;
    // The keys come from the parent object, not from its dataset. TF_CadEstabelecimento copies its
    // current row into that object before binding the child lists.
    DataSet->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->SetAsString(pai->cod_fcontribuinte);
    DataSet->FieldByName(QStringLiteral("COD_FESTABELECIMENTO"))
        ->SetAsString(pai->cod_festabelecimento);
    DataSet->FieldByName(QStringLiteral("FLG_ATIVO"))->SetAsString(QStringLiteral("S"));
}
