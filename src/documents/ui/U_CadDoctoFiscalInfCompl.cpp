#include "U_CadDoctoFiscalInfCompl.h"

#include <QFormLayout>
#include <QLabel>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_DBMemoLimitado.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_DoctoFiscalInfCompl.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_InformacaoFiscal.h"
#include "U_LookupComboVorstal.h"

using namespace DoctoFiscalFilhoJanela;

TF_CadDoctoFiscalInfCompl::TF_CadDoctoFiscalInfCompl(QWidget* owner,
                                                     TConexaoServidor* ConexaoServidor,
                                                     TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadDoctoFiscalInfCompl"));
    auto* l = new QFormLayout(P_Dados());
    LC_InformacaoComplementar = CamposCadastro::Lookup(
        l, DS_Dados(), QStringLiteral("LC_InformacaoComplementar"),
        QStringLiteral("cod_informacao_fiscal"), QStringLiteral("Informação Complementar"), 0);
    LC_InformacaoComplementar->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TInformacaoFiscal::SQLComboInfCompl(Valor, ContribuinteLogado());
    });
    LC_InformacaoComplementar->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TInformacaoFiscal::SQLComboInfComplChave(Valor, ContribuinteLogado());
    });
    connect(LC_InformacaoComplementar, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { LC_InformacaoComplementarCloseUp(); }); });
    M_DescricaoCompleta = new TDBMemoLimitado(255, P_Dados());
    M_DescricaoCompleta->setObjectName(QStringLiteral("M_DescricaoCompleta"));
    M_DescricaoCompleta->SetDataSource(DS_Dados());
    M_DescricaoCompleta->SetDataField(QStringLiteral("DES_COMPLEMENTAR_IF"));
    auto* rotulo = new QLabel(QStringLiteral("&Descrição Complementar"), P_Dados());
    rotulo->setBuddy(M_DescricaoCompleta);
    l->addRow(rotulo, M_DescricaoCompleta);
}

TF_CadDoctoFiscalInfCompl::~TF_CadDoctoFiscalInfCompl() = default;

void TF_CadDoctoFiscalInfCompl::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TDoctoFiscalInfCompl::staticMetaObject;
    FTituloFormulario = QStringLiteral("Informação Complementar de Documento Fiscal");
    FHelpContext = QStringLiteral("DoctoFiscalInfCompl");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
}

void TF_CadDoctoFiscalInfCompl::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                        TClientDataSet* DataSet) {
    if (FTipoOperacao == toInclusao)
        CopiarChaveDocumento(ObjetoPai, DataSet);
}

void TF_CadDoctoFiscalInfCompl::LC_InformacaoComplementarCloseUp() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    TField* f =
        ds != nullptr && ds->Active() ? ds->FindField(QStringLiteral("des_resumida_if")) : nullptr;
    if (f != nullptr) {
        if (ds->State() != dsInsert && ds->State() != dsEdit)
            ds->Edit();
        f->SetAsString(LC_InformacaoComplementar->Text());
    }
    CopiarDaLinhaEscolhida(LC_InformacaoComplementar, QStringLiteral("dta_vigencia_if"), ds,
                           QStringLiteral("dta_vigencia_if"));
}
