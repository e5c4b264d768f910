/*
 * Builds the bookkeeping-period form and ties it to TControleEscrita. The constructor binds the
 * edits to the form's data source and adds the history tab; ConfigurarFormulario then names the
 * business class the base form works with. For the current row, ParametrizarListaObjetosFilhos
 * loads the history and hands it to the frame. The button handlers let the base act first and then
 * restore this form's own rule, the locked taxpayer edit.
 */
#include "U_CadEscritaFiscal.h"

#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_ClientDataSet.h"
#include "U_ControleEscrita.h"
#include "U_ControleEscritaHistorico.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_ListaFilhos.h"

TF_CadEscritaFiscal::TF_CadEscritaFiscal(QWidget* parent) : TF_CadastroPadrao(parent) {
    setObjectName(QStringLiteral("F_CadEscritaFiscal"));
    auto* l = new QFormLayout(P_Dados());
    // Makes one bound edit and its form row. The object name is "E_" plus the column, so
    // "COD_USUARIO" gives "E_COD_USUARIO". Labels are read as UTF-8 because they carry accents,
    // while column names are plain ASCII.
    auto editor = [this, l](const char* campo, const char* rotulo) {
        auto* e = new TDBEditVorstal(P_Dados());
        e->setObjectName(QStringLiteral("E_") + QString::fromLatin1(campo));
        e->SetDataSource(DS_Dados());
        e->SetDataField(QString::fromLatin1(campo));
        l->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    E_NUM_FESCRITA_FISCAL = editor("NUM_FESCRITA_FISCAL", "ID Escrita Fiscal");
    E_COD_FCONTRIBUINTE = editor("COD_FCONTRIBUINTE", "Contribuinte");
    E_COD_FCONTRIBUINTE->setEnabled(false);
    E_COD_FESTABELECIMENTO = editor("COD_FESTABELECIMENTO", "Estabelecimento");
    E_DTA_INI_ESCRITA = editor("DTA_INI_ESCRITA", "Data Início Escrita");
    E_DTA_FIM_ESCRITA = editor("DTA_FIM_ESCRITA", "Data Fim Escrita");
    E_FLG_LIVRO_FISCAL = editor("FLG_LIVRO_FISCAL", "Livro Fiscal");
    E_FLG_STATUS_ESCRITA = editor("FLG_STATUS_ESCRITA", "Situação da Escrita");
    E_DTA_STATUS_ESCRITA = editor("DTA_STATUS_ESCRITA", "Data Situação");
    E_FLG_STATUS_ENVIO = editor("FLG_STATUS_ENVIO", "Situação de Envio");
    E_NUM_RECIBO_ENVIO = editor("NUM_RECIBO_ENVIO", "Recibo / Protocolo de Envio");
    E_COD_USUARIO = editor("COD_USUARIO", "Usuário");
    E_FLG_OCORRENCIA_ESCRITA = editor("FLG_OCORRENCIA_ESCRITA", "Escrita Vigente");

    auto* hist = new QWidget(PC_Dados());
    hist->setObjectName(QStringLiteral("TS_Historico"));
    PC_Dados()->addTab(hist, QStringLiteral("Histórico"));
    auto* vh = new QVBoxLayout(hist);
    FM_Historico = new TF_FrameBase(hist);
    FM_Historico->setObjectName(QStringLiteral("FM_Historico"));
    FM_Historico->L_TituloFilho()->setText(QStringLiteral("Histórico"));
    vh->addWidget(FM_Historico);
}

void TF_CadEscritaFiscal::ConfigurarFormulario() {
    TF_CadastroPadrao::ConfigurarFormulario();
    // Set after the base configuration so that these values are the ones that remain.
    FClasseObjeto = &TControleEscrita::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Cadastro de Escrita Fiscal");
    FTipoOperacao = toBrowser;
    FHelpContext = QStringLiteral("EscritaFiscal");
}

void TF_CadEscritaFiscal::showEvent(QShowEvent* event) {
    TF_CadastroPadrao::showEvent(event);
    setWindowTitle(QStringLiteral("Cadastro de Escrita Fiscal"));
}

void TF_CadEscritaFiscal::ConfigurarObjetoNegocio(TClasseNegocio* Objeto) {
    // Gives the object the tenant of the login; without the data module it keeps the licence it
    // had.
    if (Objeto != nullptr && DM_Dados != nullptr)
        Objeto->Setcnpj_licenca(DM_Dados->DadosLogin.chave_licenca);
}

void TF_CadEscritaFiscal::ParametrizarListaObjetosFilhos() {
    // The cast gives null for a missing object or one of another class, and the frame then stays
    // as it was.
    auto* e = qobject_cast<TControleEscrita*>(ObjetoNegocioFormulario());
    if (e == nullptr || e->ListaControleEscritaHistorico() == nullptr)
        return;
    // The current row is copied into the parent before LerFilhos, so that the history belongs to
    // the row on screen. With a closed or empty data set the parent keeps its present values.
    if (CDS_Dados()->Active() && !CDS_Dados()->IsEmpty())
        e->DataSetToAtributoFixo(CDS_Dados());
    e->ListaControleEscritaHistorico()->LerFilhos();
    // The frame needs its parent, list and child class in place before AtualizarFrame shows them.
    FM_Historico->SetObjetoNegocioPai(e);
    FM_Historico->SetListaFilhos(e->ListaControleEscritaHistorico());
    FM_Historico->SetClasseObjetoFilho(&TControleEscritaHistorico::staticMetaObject);
    FM_Historico->AtualizarFrame();
}

void TF_CadEscritaFiscal::BB_IncluirClick() {
    TF_CadastroPadrao::BB_IncluirClick();
    // The base may not have entered insertion, and the taxpayer must not then be written over an
    // existing row.
    if (FTipoOperacao != toInclusao)
        return;
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("COD_FCONTRIBUINTE")))
        f->SetValue(DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString());
    // Comes after the base click, so the edit ends disabled whatever the base did to the controls.
    // The other three buttons repeat it for the same reason.
    E_COD_FCONTRIBUINTE->setEnabled(false);
    E_NUM_FESCRITA_FISCAL->setFocus();
}

void TF_CadEscritaFiscal::BB_AlterarClick() {
    TF_CadastroPadrao::BB_AlterarClick();
    E_COD_FCONTRIBUINTE->setEnabled(false);
}

void TF_CadEscritaFiscal::BB_GravarClick() {
    TF_CadastroPadrao::BB_GravarClick();
    E_COD_FCONTRIBUINTE->setEnabled(false);
}

void TF_CadEscritaFiscal::BB_FecharClick() {
    TF_CadastroPadrao::BB_FecharClick();
    E_COD_FCONTRIBUINTE->setEnabled(false);
}
