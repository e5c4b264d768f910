// The fiscal document window opened on an inconsistent document: one window kept and reused,
// the document in alteration and its inconsistent goods items marked.

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "U_CadDoctoFiscal.h"
#include "U_ClientDataSet.h"
#include "U_ConfirmacaoDescarte.h"
#include "U_DoctoFiscal.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_JanelaMdi.h"
#include "U_ListaFilhos.h"
#include "U_Principal.h"

namespace {

// The window the inconsistency fixing opened last, while it is open.
QPointer<TF_CadDoctoFiscal>& JanelaAcertoDocto() {
    static QPointer<TF_CadDoctoFiscal> janela;
    return janela;
}

// Shows the window inside the main window when there is one, else on its own.
void MostrarJanelaAcertoDocto(TF_CadDoctoFiscal* Janela) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* principal = qobject_cast<TF_Principal*>(w);
            principal != nullptr && principal->MdiArea() != nullptr) {
            QMdiSubWindow* sub = JanelaMdi::Adicionar(principal->MdiArea(), Janela);
            Janela->show();
            sub->showMaximized();
            return;
        }
    Janela->show();
}

}  // namespace

TF_CadDoctoFiscal* TF_CadDoctoFiscal::JanelaAcertoInconsistencia() {
    return JanelaAcertoDocto().data();
}

void TF_CadDoctoFiscal::closeEvent(QCloseEvent* event) {
    // Closing the window while a document is typed asks first, as "Cancelar" does.
    if (FDescarte != nullptr && !FDescarte->Confirmar()) {
        event->ignore();
        return;
    }
    TF_CadastroPadrao::closeEvent(event);
    if (event->isAccepted() && JanelaAcertoDocto() == this)
        JanelaAcertoDocto().clear();
}

void TF_CadDoctoFiscal::AcertaInconsistencia(
    QObject* Sender, const TFiltroInconsistenciaFiscal& AFiltroInconsistenciaFiscal,
    TClientDataSet* ACDS_ItensInconsistencia) {
    (void)Sender;
    TFiltroInconsistenciaFiscal filtro = AFiltroInconsistenciaFiscal;
    if (!filtro.FiltroValido())
        return;
    TF_CadDoctoFiscal* f = JanelaAcertoDocto().data();
    if (f != nullptr) {
        TClientDataSet* ds = f->CDS_Dados();
        if (ds->State() == dsInsert || ds->State() == dsEdit)
            ds->Cancel();
        if (ds->Active())
            ds->EmptyDataSet();
    } else {
        f = TF_CadastroPadrao::Criar<TF_CadDoctoFiscal>(nullptr, 1);
        JanelaAcertoDocto() = f;
        MostrarJanelaAcertoDocto(f);
    }
    f->FCDS_ItensInconsistencia = ACDS_ItensInconsistencia;
    f->CB_PeriodoAuto()->setChecked(false);
    TDoctoFiscal* docto = f->Documento();
    docto->CarregarFiltroInconsistencia(filtro);
    TClientDataSet* ds = f->CDS_Dados();
    if (!ds->Active())
        docto->CarregarDataSetVazio(ds);
    ds->EmptyDataSet();
    ds->Append();
    docto->AtributoToDataSet(ds);
    ds->Post();
    f->BB_AlterarClick();
    f->MarcarItensInconsistentes();
    filtro.Clear();
}

void TF_CadDoctoFiscal::MarcarItensInconsistentes() {
    TDoctoFiscal* docto = Documento();
    TClientDataSet* itens = FCDS_ItensInconsistencia;
    if (docto == nullptr || itens == nullptr || !itens->Active() ||
        docto->ListaDoctoFiscalItem() == nullptr)
        return;
    TClientDataSet* linhas = docto->ListaDoctoFiscalItem()->DataSetControle();
    const TField* numero = itens->FindField(QStringLiteral("CodFDoctoFiscalItem"));
    if (linhas == nullptr || !linhas->Active() || numero == nullptr)
        return;
    // The caller's dataset goes back to the row it was on.
    const int linha = itens->RecNo();
    for (itens->First(); !itens->Eof(); itens->Next()) {
        if (numero->IsNull())
            continue;
        if (linhas->Locate(QStringLiteral("COD_FDOCTO_FISCAL_ITEM"), numero->AsLargeInt()))
            FM_DoctoFiscalitem->MarcarInconsistencia();
    }
    if (linha > 0)
        itens->SetRecNo(linha);
}
