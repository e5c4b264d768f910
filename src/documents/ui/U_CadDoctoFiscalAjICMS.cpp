/*
 * Builds the editor for one ICMS adjustment row of a fiscal document. The constructor appends the
 * value editors to the form and data source that the base class already supplies. Configuration
 * then names the business class of the row, and a row being included receives its key from the
 * parent document.
 */
#include "U_CadDoctoFiscalAjICMS.h"

#include <QFormLayout>

#include "U_CamposCadastro.h"
#include "U_DBEditVorstal.h"
#include "U_DoctoFiscalAjIcms.h"
#include "U_DoctoFiscalFilhoJanela.h"

TF_CadDoctoFiscalAjICMS::TF_CadDoctoFiscalAjICMS(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                                 TClasseNegocio* ObjetoPai)
    : TF_CadAjusteICMSBase(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadDoctoFiscalAjICMS"));
    QFormLayout* l = FormDados();
    E_VLR_BASE_CALC_ICMS = CamposCadastro::Edit(
        l, DS_Dados(), QStringLiteral("E_VLR_BASE_CALC_ICMS"), QStringLiteral("VLR_BASE_CALC_ICMS"),
        QStringLiteral("Valor Base ICMS"));
    E_ALQ_ICMS = CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_ALQ_ICMS"),
                                      QStringLiteral("ALQ_ICMS"), QStringLiteral("Aliquota ICMS"));
    E_VLR_ICMS = CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_VLR_ICMS"),
                                      QStringLiteral("VLR_ICMS"), QStringLiteral("Valor ICMS"));
    E_VLR_OUTROS =
        CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_VLR_OUTROS"),
                             QStringLiteral("vlr_outros"), QStringLiteral("Valor ICMS Outros"));
    // Called after the four value editors, because the form shows its rows in the order they are
    // added.
    AdicionarInfoComplementar();
}

TF_CadDoctoFiscalAjICMS::~TF_CadDoctoFiscalAjICMS() = default;

void TF_CadDoctoFiscalAjICMS::ConfigurarFormulario() {
    // The base settings run first, so the class and help context assigned below are the ones that
    // remain.
    TF_CadAjusteICMSBase::ConfigurarFormulario();
    FClasseObjeto = &TDoctoFiscalAjICMS::staticMetaObject;
    FHelpContext = QStringLiteral("DoctoFiscalAjICMS");
}

void TF_CadDoctoFiscalAjICMS::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                      TClientDataSet* DataSet) {
    // A row being altered already has its key and must keep it; only an inclusion copies the
    // document's.
    if (FTipoOperacao == toInclusao)
        DoctoFiscalFilhoJanela::CopiarChaveDocumento(ObjetoPai, DataSet);
}
