/*
 * Shows the list of fiscal months and prints the ICMS ledger of the current one. FormCreate
 * creates the business object, CarregarApuracoes uses it to fill CDS_ICMS for the current month,
 * and the print button passes that dataset on.
 */
#include "U_ViewApuracaoICMS.h"

#include <QPushButton>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscritaFiscal.h"
#include "U_FuncoesVisuais.h"
#include "U_ICMSApuracao.h"

TF_ViewApuracaoICMS::TF_ViewApuracaoICMS(QWidget* parent) : TF_EscritasFiscais(parent) {
    setObjectName(QStringLiteral("F_ViewApuracaoICMS"));
    CDS_ICMS = new TClientDataSet(this);
    connect(btbimprimir, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { btbimprimirClick(); }); });
}

// Defined here, where TICMSApuracao is a complete type; the header only forward-declares it.
TF_ViewApuracaoICMS::~TF_ViewApuracaoICMS() = default;

void TF_ViewApuracaoICMS::ConfigurarFormulario() {
    TF_EscritasFiscais::ConfigurarFormulario();
    FTituloFormulario = QStringLiteral(".:View de Apuração de ICMS:.");
    FHelpContext = QStringLiteral("ViewApuracaoICMS");
}

void TF_ViewApuracaoICMS::FormCreate() {
    TF_EscritasFiscais::FormCreate();
    FApuracao = TClasseNegocio::Novo<TICMSApuracao>(FConexaoServidor);
}

void TF_ViewApuracaoICMS::CarregarApuracoes() {
    // A load requested before FormCreate has created the object does nothing.
    if (FApuracao == nullptr)
        return;
    FApuracao->DataSetToAtributo(DataSetEscrita());
    // Follows the row copy so that the licence from Escrita() prevails, and precedes
    // SQLListaCadastro, which takes no arguments.
    FApuracao->Setcnpj_licenca(Escrita()->cnpj_licenca());
    FConexaoServidor->AbrirSQL(FApuracao->SQLListaCadastro(), *CDS_ICMS);
    FApuracao->FormatarDataSet(CDS_ICMS);
}

void TF_ViewApuracaoICMS::FecharApuracoes() {
    CDS_ICMS->Close();
}

void TF_ViewApuracaoICMS::btbimprimirClick() {
    ImprimirICMS(CDS_ICMS);
}
