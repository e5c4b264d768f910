/*
 * Shows the list of fiscal months and prints the IPI ledger of the current one. FormCreate creates
 * the business object, CarregarApuracoes uses it to fill CDS_IPI for the current month, and the
 * print button passes that dataset on.
 */
#include "U_ViewApuracaoIPI.h"

#include <QPushButton>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscritaFiscal.h"
#include "U_FuncoesVisuais.h"
#include "U_IPIApuracao.h"

TF_ViewApuracaoIPI::TF_ViewApuracaoIPI(QWidget* parent) : TF_EscritasFiscais(parent) {
    setObjectName(QStringLiteral("F_ViewApuracaoIPI"));
    CDS_IPI = new TClientDataSet(this);
    connect(btbimprimir, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { btbimprimirClick(); }); });
}

// Defined here, where TIPIApuracao is a complete type; the header only forward-declares it.
TF_ViewApuracaoIPI::~TF_ViewApuracaoIPI() = default;

void TF_ViewApuracaoIPI::ConfigurarFormulario() {
    TF_EscritasFiscais::ConfigurarFormulario();
    FTituloFormulario = QStringLiteral(".:View de Apuração de IPI:.");
    FHelpContext = QStringLiteral("ViewApuracaoIPI");
}

void TF_ViewApuracaoIPI::FormCreate() {
    TF_EscritasFiscais::FormCreate();
    FApuracao = TClasseNegocio::Novo<TIPIApuracao>(FConexaoServidor);
}

void TF_ViewApuracaoIPI::CarregarApuracoes() {
    // A load requested before FormCreate has created the object does nothing.
    if (FApuracao == nullptr)
        return;
    FApuracao->DataSetToAtributo(DataSetEscrita());
    // Follows the row copy so that the licence from Escrita() prevails, and precedes
    // SQLListaCadastro, which takes no arguments.
    FApuracao->Setcnpj_licenca(Escrita()->cnpj_licenca());
    FConexaoServidor->AbrirSQL(FApuracao->SQLListaCadastro(), *CDS_IPI);
    FApuracao->FormatarDataSet(CDS_IPI);
}

void TF_ViewApuracaoIPI::FecharApuracoes() {
    CDS_IPI->Close();
}

void TF_ViewApuracaoIPI::btbimprimirClick() {
    ImprimirIPI(CDS_IPI);
}
