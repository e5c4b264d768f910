/*
 * Builds and runs the window that links one referenced process to a staged document. The lookup
 * stores the process key in the row, and closing its list copies the shown text into the
 * description field. Each data change, and the showing of the window, re-evaluates whether the row
 * can be confirmed.
 */
#include "U_GerDoctoFiscalProcRef.h"

#include <QFormLayout>
#include <QPushButton>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_EDoctoFilhoJanela.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_PROCESSO_REF.h"
#include "U_eDoctoFiscalprocref.h"

TF_GerDoctoFiscalProcRef::TF_GerDoctoFiscalProcRef(QWidget* owner,
                                                   TConexaoServidor* ConexaoServidor,
                                                   TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_GerDoctoFiscalProcRef"));
    auto* l = new QFormLayout(P_Dados());
    LC_ProcessoReferenciado = CamposCadastro::Lookup(
        l, DS_Dados(), QStringLiteral("LC_ProcessoReferenciado"),
        QStringLiteral("idt_processo_ref"), QStringLiteral("Processo Referenciado"), 0);
    // Two queries serve the lookup, one for the list and one for the edit case, both limited to
    // the logged contributor and licence. They are built when the lookup asks, so they follow the
    // login of that moment.
    LC_ProcessoReferenciado->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL =
            TPROCESSO_REF::SQLComboProcessoRef(Valor, DoctoFiscalFilhoJanela::ContribuinteLogado(),
                                               DoctoFiscalFilhoJanela::LicencaLogada());
    });
    LC_ProcessoReferenciado->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TPROCESSO_REF::SQLComboProcessoRefChave(Valor,
                                                      DoctoFiscalFilhoJanela::ContribuinteLogado(),
                                                      DoctoFiscalFilhoJanela::LicencaLogada());
    });
    connect(LC_ProcessoReferenciado, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { LC_ProcessoReferenciadoCloseUp(); }); });
    // Covers changes that do not come from the list, such as moving to another row.
    connect(DS_Dados(), &TDataSource::DataChange, this, [this] { AtualizarConfirmar(); });
}

TF_GerDoctoFiscalProcRef::~TF_GerDoctoFiscalProcRef() = default;

void TF_GerDoctoFiscalProcRef::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TeDoctoFiscalprocref::staticMetaObject;
    FTituloFormulario = QStringLiteral("Processos Referenciados");
    FHelpContext = QStringLiteral("GerDoctoFiscalProcRef");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
}

// Only a new row takes the parent's key; an existing one already carries it and must keep it.
void TF_GerDoctoFiscalProcRef::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                       TClientDataSet* DataSet) {
    if (FTipoOperacao == toInclusao)
        EDoctoFilhoJanela::CopiarChave(ObjetoPai, DataSet);
}

void TF_GerDoctoFiscalProcRef::BB_ConfirmarClick() {
    TF_CadastroFilhoPadrao::BB_ConfirmarClick();
    // Comes after the inherited confirmation, so it works on the outcome of that step.
    EDoctoFilhoJanela::GravarLogDoObjeto(*this);
}

// Stores the text beside the key, so the row holds a description without another query.
void TF_GerDoctoFiscalProcRef::LC_ProcessoReferenciadoCloseUp() {
    EDoctoFilhoJanela::Gravar(DS_Dados()->DataSet(), QStringLiteral("des_ProcRef"),
                              LC_ProcessoReferenciado->Text());
}

void TF_GerDoctoFiscalProcRef::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    FuncoesVisuais::Protegido([this] { AtualizarConfirmar(); });
}

// Confirmation depends on idt_processo_ref alone; the description is not required.
void TF_GerDoctoFiscalProcRef::AtualizarConfirmar() {
    BB_Confirmar()->setEnabled(
        EDoctoFilhoJanela::Preenchido(DS_Dados()->DataSet(), QStringLiteral("idt_processo_ref")));
}
