/*
 * Builds the child form for one process that a fiscal document refers to. A single lookup, bound
 * to idt_processo_ref, gets its option lists from queries limited to the logged taxpayer and
 * licence. When its list closes, the text shown is copied to des_ProcRef, so the row holds both
 * the key and a readable description. A row being included takes the document's key from the
 * parent object.
 */
#include "U_CadDoctoFiscalProcRef.h"

#include <QFormLayout>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_DoctoFiscalProcRef.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_PROCESSO_REF.h"

using namespace DoctoFiscalFilhoJanela;

TF_CadDoctoFiscalProcRef::TF_CadDoctoFiscalProcRef(QWidget* owner,
                                                   TConexaoServidor* ConexaoServidor,
                                                   TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadDoctoFiscalProcRef"));
    auto* l = new QFormLayout(P_Dados());
    LC_ProcessoReferenciado = CamposCadastro::Lookup(
        l, DS_Dados(), QStringLiteral("LC_ProcessoReferenciado"),
        QStringLiteral("idt_processo_ref"), QStringLiteral("Processo Referenciado"), 0);
    LC_ProcessoReferenciado->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TPROCESSO_REF::SQLComboProcessoRef(Valor, ContribuinteLogado(), LicencaLogada());
    });
    // The second option query has its own builder but the same taxpayer and licence limits, so
    // both lists stay within one register.
    LC_ProcessoReferenciado->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TPROCESSO_REF::SQLComboProcessoRefChave(Valor, ContribuinteLogado(), LicencaLogada());
    });
    connect(LC_ProcessoReferenciado, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { LC_ProcessoReferenciadoCloseUp(); }); });
}

TF_CadDoctoFiscalProcRef::~TF_CadDoctoFiscalProcRef() = default;

void TF_CadDoctoFiscalProcRef::ConfigurarFormulario() {
    // The base runs first, so the values set below are the ones that stay.
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &Tdoctofiscalprocref::staticMetaObject;
    FTituloFormulario = QStringLiteral("Processos Referenciados");
    FHelpContext = QStringLiteral("DoctoFiscalProcRef");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
}

void TF_CadDoctoFiscalProcRef::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                       TClientDataSet* DataSet) {
    // A row being altered keeps the document key it already carries.
    if (FTipoOperacao == toInclusao)
        CopiarChaveDocumento(ObjetoPai, DataSet);
}

void TF_CadDoctoFiscalProcRef::LC_ProcessoReferenciadoCloseUp() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    TField* f =
        ds != nullptr && ds->Active() ? ds->FindField(QStringLiteral("des_ProcRef")) : nullptr;
    // With a closed dataset or no such column, the choice leaves the description alone.
    if (f == nullptr)
        return;
    // A field can be written only in insert or edit state; a row already in one of them is not
    // touched again.
    if (ds->State() != dsInsert && ds->State() != dsEdit)
        ds->Edit();
    f->SetAsString(LC_ProcessoReferenciado->Text());
}
