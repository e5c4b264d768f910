/*
 * Edits the row that ties a standard text to a fiscal document, together with the wording used for
 * that document. The wording arrives as a property of the parent business object and is read anew
 * at each use. It enters the row at two points: on showing the form, if the row has no wording
 * yet, and on closing the list of texts, where it replaces what the row held. The confirm button
 * is re-evaluated on data changes and depends on the text's code alone.
 */
#include "U_GerDoctoFiscalInfCompl.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_DBMemoLimitado.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_EDoctoFilhoJanela.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_InformacaoFiscal.h"
#include "U_LookupComboVorstal.h"
#include "U_eDoctoFiscalInfCompl.h"

// The side that sets the property must use exactly this name. Qt reports no error for a different
// one; the text would simply read as empty here.
const char* const TF_GerDoctoFiscalInfCompl::kPropriedadeTexto = "TextoXmlEditor";

TF_GerDoctoFiscalInfCompl::TF_GerDoctoFiscalInfCompl(QWidget* owner,
                                                     TConexaoServidor* ConexaoServidor,
                                                     TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_GerDoctoFiscalInfCompl"));
    auto* l = new QFormLayout(P_Dados());
    LC_InformacaoComplementar = CamposCadastro::Lookup(
        l, DS_Dados(), QStringLiteral("LC_InformacaoComplementar"),
        QStringLiteral("cod_informacao_fiscal"), QStringLiteral("Informação Complementar"), 0);
    // The taxpayer is asked for each time a query is built, so the lambdas hold no copy that could
    // grow stale. The list and the search by key use different queries.
    LC_InformacaoComplementar->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TInformacaoFiscal::SQLComboInfCompl(Valor,
                                                  DoctoFiscalFilhoJanela::ContribuinteLogado());
    });
    LC_InformacaoComplementar->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TInformacaoFiscal::SQLComboInfComplChave(
            Valor, DoctoFiscalFilhoJanela::ContribuinteLogado());
    });
    connect(LC_InformacaoComplementar, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { LC_InformacaoComplementarCloseUp(); }); });
    M_DescricaoCompleta = new TDBMemoLimitado(255, P_Dados());
    M_DescricaoCompleta->setObjectName(QStringLiteral("M_DescricaoCompleta"));
    M_DescricaoCompleta->SetDataSource(DS_Dados());
    M_DescricaoCompleta->SetDataField(QStringLiteral("DES_COMPLEMENTAR_IF"));
    auto* rotulo = new QLabel(QStringLiteral("&Descrição Complementar"), P_Dados());
    // The buddy makes the "&D" of the label a shortcut to the memo; without it QLabel would show
    // the ampersand as text.
    rotulo->setBuddy(M_DescricaoCompleta);
    l->addRow(rotulo, M_DescricaoCompleta);
    connect(DS_Dados(), &TDataSource::DataChange, this, [this] { AtualizarConfirmar(); });
}

TF_GerDoctoFiscalInfCompl::~TF_GerDoctoFiscalInfCompl() = default;

void TF_GerDoctoFiscalInfCompl::ConfigurarFormulario() {
    // The assignments below must follow the base call to have the last word. The automatic number
    // column is cleared because the key comes from the parent in AcertarChaveObjetoFilho.
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TeDoctoFiscalInfCompl::staticMetaObject;
    FTituloFormulario = QStringLiteral("Informação Complementar de Documento Fiscal");
    FHelpContext = QStringLiteral("GerDoctoFiscalInfCompl");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
}

void TF_GerDoctoFiscalInfCompl::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                        TClientDataSet* DataSet) {
    if (FTipoOperacao == toInclusao)
        EDoctoFilhoJanela::CopiarChave(ObjetoPai, DataSet);
}

QString TF_GerDoctoFiscalInfCompl::TextoRecebido() const {
    // A missing parent and a property that was not set both give an empty string, so callers need
    // a single test.
    return FObjetoNegocioPai != nullptr ? FObjetoNegocioPai->property(kPropriedadeTexto).toString()
                                        : QString();
}

void TF_GerDoctoFiscalInfCompl::BB_ConfirmarClick() {
    TF_CadastroFilhoPadrao::BB_ConfirmarClick();
    // Comes after the base confirmation, and is not reached if that throws.
    EDoctoFilhoJanela::GravarLogDoObjeto(*this);
}

void TF_GerDoctoFiscalInfCompl::LC_InformacaoComplementarCloseUp() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    EDoctoFilhoJanela::Gravar(ds, QStringLiteral("des_resumida_if"),
                              LC_InformacaoComplementar->Text());
    DoctoFiscalFilhoJanela::CopiarDaLinhaEscolhida(LC_InformacaoComplementar,
                                                   QStringLiteral("dta_vigencia_if"), ds,
                                                   QStringLiteral("dta_vigencia_if"));
    // Unlike showEvent, this does not look at the present wording: choosing a text again discards
    // what was typed in the memo.
    EDoctoFilhoJanela::Gravar(ds, QStringLiteral("des_complementar_if"), TextoRecebido());
}

void TF_GerDoctoFiscalInfCompl::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    FuncoesVisuais::Protegido([this] {
        TClientDataSet* ds = DS_Dados()->DataSet();
        // A wording already in the row survives reopening the form. The second test avoids
        // changing the row just to store an empty text.
        if (!EDoctoFilhoJanela::Preenchido(ds, QStringLiteral("des_complementar_if")) &&
            !TextoRecebido().isEmpty())
            EDoctoFilhoJanela::Gravar(ds, QStringLiteral("des_complementar_if"), TextoRecebido());
        // Called directly because showing the form need not change any data, and the button would
        // then keep its earlier state.
        AtualizarConfirmar();
    });
}

void TF_GerDoctoFiscalInfCompl::AtualizarConfirmar() {
    BB_Confirmar()->setEnabled(EDoctoFilhoJanela::Preenchido(
        DS_Dados()->DataSet(), QStringLiteral("cod_informacao_fiscal")));
}
