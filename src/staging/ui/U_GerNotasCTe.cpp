/*
 * Builds a window of three disabled edits bound to the base form's data source.
 * ConfigurarFormulario picks the business class and starts in browse mode; if the operation is an
 * inclusion instead, AcertarChaveObjetoFilho copies the keys of the parent document into the new
 * row. Each showing of the window ends by disabling the confirm button.
 */
#include "U_GerNotasCTe.h"

#include <QFormLayout>
#include <QPushButton>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_EDoctoFilhoJanela.h"
#include "U_EDoctoFiscal.h"
#include "U_exCTeNFe.h"

TF_GerNotasCTe::TF_GerNotasCTe(QWidget* owner, TConexaoServidor* ConexaoServidor,
                               TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_GerNotasCTe"));
    auto* l = new QFormLayout(P_Dados());
    E_CodEDoctoCTe = CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_CodEDoctoCTe"),
                                          QStringLiteral("COD_EDOCTO_CTE"), QStringLiteral("CTe"));
    E_NumDoctoEx = CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_NumDoctoEx"),
                                        QStringLiteral("NUM_DOCTO_EX"), QStringLiteral("Número"));
    E_ChaveNFe = CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_ChaveNFe"),
                                      QStringLiteral("CHV_NFE"), QStringLiteral("Chave da NF-e"));
    for (QWidget* w : {static_cast<QWidget*>(E_CodEDoctoCTe), static_cast<QWidget*>(E_NumDoctoEx),
                       static_cast<QWidget*>(E_ChaveNFe)})
        w->setEnabled(false);
}

TF_GerNotasCTe::~TF_GerNotasCTe() = default;

void TF_GerNotasCTe::ConfigurarFormulario() {
    // The base runs first, so the values assigned below are the ones that remain.
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TexCTeNFe::staticMetaObject;
    FTituloFormulario = QStringLiteral("Notas Fiscais Vinculadas ao CTe.:");
    FHelpContext = QStringLiteral("GerNotasCTe");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
}

// Rows that already exist keep their keys, because anything but an inclusion returns before the
// first write. A parent that yields no document also leaves the dataset untouched.
void TF_GerNotasCTe::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) {
    if (FTipoOperacao != toInclusao)
        return;
    const TEDoctoFiscal* d = EDoctoFilhoJanela::Documento(ObjetoPai);
    if (d == nullptr)
        return;
    EDoctoFilhoJanela::Gravar(DataSet, QStringLiteral("COD_FCONTRIBUINTE"), d->cod_fcontribuinte);
    EDoctoFilhoJanela::Gravar(DataSet, QStringLiteral("COD_FESTABELECIMENTO"),
                              d->cod_festabelecimento);
    EDoctoFilhoJanela::Gravar(DataSet, QStringLiteral("COD_FPARTICIPANTE"), d->cod_fparticipante);
    // From here the names differ between the two sides: the document's fiscal number and staged
    // code become the row's NUM_DOCTO_EX and COD_EDOCTO_CTE, which two of the edits show.
    EDoctoFilhoJanela::Gravar(DataSet, QStringLiteral("NUM_DOCTO_EX"), d->num_docto_fiscal);
    EDoctoFilhoJanela::Gravar(DataSet, QStringLiteral("COD_EDOCTO_CTE"), d->cod_edocto_fiscal);
}

void TF_GerNotasCTe::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    // Must follow the base handler, so that a button state set there does not outlast this one.
    BB_Confirmar()->setEnabled(false);
}
