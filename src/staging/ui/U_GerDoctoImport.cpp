/*
 * Builds and runs the window for the import complement of a staged document. The upper part edits
 * the import document, its drawback act and its PIS and COFINS values, while a disabled group
 * repeats header data for reference. A new row takes its key and header defaults from the parent
 * document, and an alteration locks some columns according to the parent's state. Confirming is
 * possible only when both the type and the number of the import document are filled.
 */
#include "U_GerDoctoImport.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_DBComboEstiloSimples.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_EDoctoFilhoJanela.h"
#include "U_EDoctoFiscal.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_Participante.h"
#include "U_Sistema.h"
#include "U_TiposFiscais.h"
#include "U_eDoctoFiscalImp.h"

using DoctoFiscalFilhoJanela::ContribuinteLogado;

TF_GerDoctoImport::TF_GerDoctoImport(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                     TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_GerDoctoImport"));
    auto* raiz = new QVBoxLayout(P_Dados());
    auto* l = new QFormLayout();
    raiz->addLayout(l);
    DBC_TipoDoctoImport = new TDBComboEstiloSimples(P_Dados());
    DBC_TipoDoctoImport->setObjectName(QStringLiteral("DBC_TipoDoctoImport"));
    DBC_TipoDoctoImport->SetDataSource(DS_Dados());
    DBC_TipoDoctoImport->SetDataField(QStringLiteral("FLG_DOC_IMP"));
    {
        QStringList textos, valores;
        TiposFiscais::MontarComboTipoDoctoImportacao(textos, valores);
        // The two lists run in parallel, text and stored value sharing an index. value(i) yields
        // an empty string past the end, where at(i) would be an invalid access.
        for (int i = 0; i < textos.size(); ++i)
            DBC_TipoDoctoImport->AddItemValue(textos.at(i), valores.value(i));
    }
    connect(DBC_TipoDoctoImport, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { DBC_TipoDoctoImportCloseUp(); }); });
    l->addRow(QStringLiteral("Documento de Importação"), DBC_TipoDoctoImport);
    E_NumDoctoImport =
        CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_NumDoctoImport"),
                             QStringLiteral("NUM_DOC_IMP"), QStringLiteral("Número Docto"));
    E_NumDrawback = CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_NumDrawback"),
                                         QStringLiteral("NUM_ACDRAW"),
                                         QStringLiteral("Num.  Ato Conces. Reg. Drawback"));
    E_ValorPIS = CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_ValorPIS"),
                                      QStringLiteral("VLR_PIS_IMP"), QStringLiteral("Valor PIS "));
    E_ValorCOFINS =
        CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_ValorCOFINS"),
                             QStringLiteral("VLR_COFINS_IMP"), QStringLiteral("Valor COFINS"));

    GB_Cabecalho =
        new QGroupBox(QStringLiteral("Dados do Cabeçalho do Documento Fiscal"), P_Dados());
    GB_Cabecalho->setObjectName(QStringLiteral("GB_Cabecalho"));
    raiz->addWidget(GB_Cabecalho);
    raiz->addStretch(1);
    auto* c = new QFormLayout(GB_Cabecalho);
    E_Estabelecimento = CamposCadastro::Lookup(c, DS_Dados(), QStringLiteral("E_Estabelecimento"),
                                               QStringLiteral("COD_FESTABELECIMENTO"),
                                               QStringLiteral("Estabelecimento"), 0);
    // One query serves both lookup events, with the current value passed in. The contributor is
    // read when the lambda runs, not when the window is built.
    const auto estabelecimentos = [](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(ContribuinteLogado(), Valor);
    };
    E_Estabelecimento->SetOnCarregarListaOpcoes(estabelecimentos);
    E_Estabelecimento->SetOnCarregarListaOpcoesEdit(estabelecimentos);
    cb_Participante = CamposCadastro::Lookup(c, DS_Dados(), QStringLiteral("cb_Participante"),
                                             QStringLiteral("COD_FPARTICIPANTE"),
                                             QStringLiteral("Participante"), 0);
    const auto participantes = [](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipante(Valor, ContribuinteLogado());
    };
    cb_Participante->SetOnCarregarListaOpcoes(participantes);
    cb_Participante->SetOnCarregarListaOpcoesEdit(participantes);
    LBC_Sistema =
        CamposCadastro::Lookup(c, DS_Dados(), QStringLiteral("LBC_Sistema"),
                               QStringLiteral("cod_fsistema"), QStringLiteral("Sistema"), 0);
    const auto sistemas = [](QString& SQL, const QString& Valor) {
        SQL = TSistema::SQLComboSistema(Valor);
    };
    LBC_Sistema->SetOnCarregarListaOpcoes(sistemas);
    LBC_Sistema->SetOnCarregarListaOpcoesEdit(sistemas);
    cb_IndDocto = new TDBComboBoxVorstal(GB_Cabecalho);
    cb_IndDocto->setObjectName(QStringLiteral("cb_IndDocto"));
    cb_IndDocto->SetDataSource(DS_Dados());
    cb_IndDocto->SetDataField(QStringLiteral("FLG_DOCTO_FISCAL"));
    {
        QStringList textos, valores;
        TiposFiscais::MontarComboTipoDoctoFiscal(textos, valores);
        for (int i = 0; i < textos.size(); ++i)
            cb_IndDocto->AddItemValue(textos.at(i), valores.value(i));
    }
    c->addRow(QStringLiteral("Tipo do Documento"), cb_IndDocto);
    // These four show header data that belongs to the parent document, so the user cannot change
    // them here; AcertarChaveObjetoFilho fills the three lookups on inclusion.
    for (QWidget* w : std::initializer_list<QWidget*>{E_Estabelecimento, cb_Participante,
                                                      LBC_Sistema, cb_IndDocto})
        w->setEnabled(false);
    connect(DS_Dados(), &TDataSource::DataChange, this, [this] { AtualizarConfirmar(); });
}

TF_GerDoctoImport::~TF_GerDoctoImport() = default;

void TF_GerDoctoImport::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TeDoctoFiscalImp::staticMetaObject;
    FTituloFormulario = QStringLiteral("Complemento de Importação.:");
    FHelpContext = QStringLiteral("GerDoctoImport");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
}

// Acts only on a new row. The key is copied first and does not depend on the parent being a fiscal
// document; the defaults after it do, and are skipped when Documento gives null.
void TF_GerDoctoImport::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                TClientDataSet* DataSet) {
    if (FTipoOperacao != toInclusao)
        return;
    EDoctoFilhoJanela::CopiarChave(ObjetoPai, DataSet);
    const TEDoctoFiscal* d = EDoctoFilhoJanela::Documento(ObjetoPai);
    if (d == nullptr)
        return;
    // Each default is found by a query narrowed to the parent's own code. Note the argument order:
    // the establishment query takes the contributor first, the participant query takes it second.
    E_Estabelecimento->SetarValorPadrao(
        TEstabelecimento::SQLComboEstabelecimento(d->cod_fcontribuinte, d->cod_festabelecimento));
    cb_Participante->SetarValorPadrao(
        TParticipante::SQLComboParticipante(d->cod_fparticipante, d->cod_fcontribuinte));
    LBC_Sistema->SetarValorPadrao(TSistema::SQLComboSistema(d->cod_fsistema));
}

void TF_GerDoctoImport::BB_ConfirmarClick() {
    // Written before the inherited confirmation so that the flag is already in the row being
    // confirmed. An alteration leaves the flag alone here.
    if (FTipoOperacao == toInclusao)
        EDoctoFilhoJanela::Gravar(DS_Dados()->DataSet(), QStringLiteral("FLG_STATUS_REG"), 1);
    TF_CadastroFilhoPadrao::BB_ConfirmarClick();
    EDoctoFilhoJanela::GravarLogDoObjeto(*this);
}

// Keeps des_doc_imp in step with the chosen type. With no item selected (index -1) it writes an
// empty text, so the description of an earlier choice does not remain.
void TF_GerDoctoImport::DBC_TipoDoctoImportCloseUp() {
    EDoctoFilhoJanela::Gravar(
        DS_Dados()->DataSet(), QStringLiteral("des_doc_imp"),
        DBC_TipoDoctoImport->currentIndex() >= 0 ? DBC_TipoDoctoImport->Text() : QString());
}

void TF_GerDoctoImport::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    FuncoesVisuais::Protegido([this] {
        // Runs once the inherited showEvent is done, as the locks depend on the operation and
        // parent in force when the window appears, which the constructor cannot know.
        AjustarPermissoes();
        AtualizarConfirmar();
    });
}

// Both fields are needed, so a type without a number, or a number without a type, keeps the button
// disabled. It runs on each DataChange and when the window is shown.
void TF_GerDoctoImport::AtualizarConfirmar() {
    const TClientDataSet* ds = DS_Dados()->DataSet();
    BB_Confirmar()->setEnabled(EDoctoFilhoJanela::Preenchido(ds, QStringLiteral("flg_doc_imp")) &&
                               EDoctoFilhoJanela::Preenchido(ds, QStringLiteral("num_doc_imp")));
}

void TF_GerDoctoImport::AjustarPermissoes() {
    const TEDoctoFiscal* d = EDoctoFilhoJanela::Documento(FObjetoNegocioPai);
    // The simple style is taken off first and put back only at the end of an alteration, so a
    // window shown again for another operation does not keep it.
    DBC_TipoDoctoImport->SetEstiloSimples(false);
    if (d == nullptr || FTipoOperacao != toAlteracao)
        return;
    // Collects the columns to lock as names that each end in a semicolon. If flgEscritaAtiva is
    // false and flgEscreveContrib is true, the result is "NUM_ACDRAW;"; if both are false, the PIS
    // and COFINS values are added to it.
    QString campos;
    if (!d->flgEscritaAtiva())
        campos += QStringLiteral("NUM_ACDRAW;");
    if (!d->flgEscreveContrib())
        campos += QStringLiteral("VLR_PIS_IMP;VLR_COFINS_IMP;");
    // With both flags true the list stays empty and no column is locked, so HabilitarCampos is not
    // called with an empty list.
    if (!campos.isEmpty())
        HabilitarCampos(campos, false, false);
    DBC_TipoDoctoImport->SetEstiloSimples(true);
}
