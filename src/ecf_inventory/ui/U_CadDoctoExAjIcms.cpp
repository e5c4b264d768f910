/*
 * Builds the form for one ICMS adjustment row by adding three amount editors below the layout and
 * complementary text supplied by the base class, and copies the parent document's key into a row
 * being included. The editors work directly on the dataset behind DS_Dados, and no amount is
 * derived from another here.
 */
#include "U_CadDoctoExAjIcms.h"

#include <QFormLayout>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_DoctoExAjICMS.h"
#include "U_DoctoExJanela.h"

TF_CadDoctoExAjIcms::TF_CadDoctoExAjIcms(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai)
    : TF_CadAjusteICMSBase(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadDoctoExAjIcms"));
    QFormLayout* l = FormDados();
    AdicionarInfoComplementar();
    DBE_BaseICMS = CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("DBE_BaseICMS"),
                                        QStringLiteral("VLR_BASE_CALC_ICMS"),
                                        QStringLiteral("Valor Base ICMS"));
    DBE_AliqICMS =
        CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("DBE_AliqICMS"),
                             QStringLiteral("ALQ_ICMS"), QStringLiteral("Aliquota ICMS"));
    E_ValorICMS = CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_ValorICMS"),
                                       QStringLiteral("VLR_ICMS"), QStringLiteral("Valor ICMS"));
}

TF_CadDoctoExAjIcms::~TF_CadDoctoExAjIcms() = default;

void TF_CadDoctoExAjIcms::ConfigurarFormulario() {
    TF_CadAjusteICMSBase::ConfigurarFormulario();
    // Assigned after the base call, so these values stand whatever the base configuration has put
    // in the same members.
    FClasseObjeto = &TDoctoExAjICMS::staticMetaObject;
    FHelpContext = QStringLiteral("DoctoExAjIcms");
}

void TF_CadDoctoExAjIcms::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                  TClientDataSet* DataSet) {
    // Only an inclusion takes the key; a row opened for alteration keeps the one it was stored
    // with.
    if (ObjetoPai == nullptr || DataSet == nullptr || FTipoOperacao != toInclusao)
        return;
    // Each name serves both as the parent's attribute and as the row's column, so a key column
    // must bear the same name on both sides.
    for (const char* campo :
         {"COD_FCONTRIBUINTE", "COD_FESTABELECIMENTO", "COD_FSISTEMA", "COD_FPARTICIPANTE",
          "FLG_DOCTO_EX", "CHV_ESCRITA", "COD_FDOCTO_EX"}) {
        const QString nome = QString::fromLatin1(campo);
        DoctoExJanela::Definir(DataSet, nome, ObjetoPai->RetornaValorAtributo(nome));
    }
}
