// The integration window's operations: the set-up of its frames, the save that re-validates the
// staged document, and the integration run it drives.

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "U_ClientDataSet.h"
#include "U_DataSource.h"
#include "U_EDoctoFiscal.h"
#include "U_EDoctoFiscalItem.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_GerDoctoFiscal.h"
#include "U_GerDoctoFiscalAjICMS.h"
#include "U_GerDoctoFiscalInfCompl.h"
#include "U_GerDoctoFiscalItem.h"
#include "U_GerDoctoFiscalItemServico.h"
#include "U_GerDoctoFiscalProcRef.h"
#include "U_GerDoctoImport.h"
#include "U_GerNotasCTe.h"
#include "U_IntegracaoStaging.h"
#include "U_ListaFilhos.h"
#include "U_MensagemPadrao.h"
#include "U_eDoctoFiscalAjICMS.h"
#include "U_eDoctoFiscalImp.h"
#include "U_eDoctoFiscalInfCompl.h"
#include "U_eDoctoFiscalItemServico.h"
#include "U_eDoctoFiscalprocref.h"
#include "U_exCTeNFe.h"

namespace {

// Wins over kMsgLogsDocto when both conditions hold, because BB_GravarClick tests the pending
// complementary information first when it picks the text.
const QString kMsgInfPendente =
    QStringLiteral("Informações complementares precisam ser vinculadas.");
const QString kMsgLogsDocto = QStringLiteral(
    "Existem ocorrencias de logs nas informações agregadas do Documento Fiscal "
    "(Itens/Complementos).");

}  // namespace

// The assignments follow the inherited call so that whatever the base class sets up does not
// replace them.
void TF_GerDoctoFiscal::ConfigurarFormulario() {
    TF_CadastroPadrao::ConfigurarFormulario();
    FClasseObjeto = &TEDoctoFiscal::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Integração de NF-e");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc = QStringLiteral("COD_EDOCTO_FISCAL");
    FHelpContext = QStringLiteral("GerDoctoFiscal");
    E_NomeCampoFiltroPeriodoAutomatico()->setText(QStringLiteral("dta_docto_fiscal"));
}

void TF_GerDoctoFiscal::ConfigurarTela() {
    TF_CadastroPadrao::ConfigurarTela();
    AtualizarIntegrar();
}

void TF_GerDoctoFiscal::FormatarCamposLista(TField* Campo) {
    TF_CadastroPadrao::FormatarCamposLista(Campo);
    if (CampoExiste(Campo, QStringLiteral("cod_fcontribuinte")))
        Campo->SetVisible(false);
}

// Binds each frame to one child list of the current document, with the class of its rows and the
// window that edits them. With no document the frames are left as they are.
void TF_GerDoctoFiscal::ParametrizarListaObjetosFilhos() {
    TEDoctoFiscal* d = Documento();
    if (d == nullptr)
        return;
    // Type "6" makes the first frame show the service items instead of the goods items. The list
    // and the row class are switched by the same flag and must stay in step, since the frame
    // receives both.
    const bool cte = d->flg_docto_fiscal() == QLatin1String("6");
    struct TFilho {
        TF_FrameBase* Frame;
        TListaFilhos* Lista;
        TClasseObjetoFilho Classe;
        TClasseFormFilho Janela;
    };
    const TFilho filhos[] = {
        {FM_DoctoFiscalitem, cte ? d->ListaEDoctoFiscalItemServico() : d->ListaEDoctoFiscalItem(),
         cte ? &TeDoctoFiscalItemServico::staticMetaObject : &TEDoctoFiscalItem::staticMetaObject,
         &TF_GerDoctoFiscalItem::staticMetaObject},
        {FM_DoctoFiscalItemServico, d->ListaEDoctoFiscalItemServico(),
         &TeDoctoFiscalItemServico::staticMetaObject,
         &TF_GerDoctoFiscalItemServico::staticMetaObject},
        {FM_DoctoImportacao, d->ListaEDoctoImportacao(), &TeDoctoFiscalImp::staticMetaObject,
         &TF_GerDoctoImport::staticMetaObject},
        {FM_ProcessoReferenciado, d->ListaEProcessoReferenciado(),
         &TeDoctoFiscalprocref::staticMetaObject, &TF_GerDoctoFiscalProcRef::staticMetaObject},
        {FM_InformacaoComplementar, d->ListaEInformacaoComplementar(),
         &TeDoctoFiscalInfCompl::staticMetaObject, &TF_GerDoctoFiscalInfCompl::staticMetaObject},
        {FM_InfoAjustes, d->ListaEAjustesICMS(), &TeDoctoFiscalAjICMS::staticMetaObject,
         &TF_GerDoctoFiscalAjICMS::staticMetaObject},
        {FM_NOTAS, d->ListaCteNFe(), &TexCTeNFe::staticMetaObject,
         &TF_GerNotasCTe::staticMetaObject}};
    for (const TFilho& f : filhos) {
        if (f.Lista == nullptr)
            continue;
        // The list is emptied and read again before the frame gets it, and AtualizarFrame comes
        // last because it needs the parent, list, class and window set just above it.
        f.Lista->LimparFilho();
        f.Lista->LerFilhos();
        f.Frame->SetObjetoNegocioPai(d);
        f.Frame->SetListaFilhos(f.Lista);
        f.Frame->SetClasseObjetoFilho(f.Classe);
        f.Frame->SetClasseFormularioFilho(f.Janela);
        f.Frame->AtualizarFrame();
    }
}

void TF_GerDoctoFiscal::BB_AlterarClick() {
    TF_CadastroPadrao::BB_AlterarClick();
    // The inherited click may leave the window in another mode, so the row is touched only once
    // the alteration has really begun.
    if (FTipoOperacao != toAlteracao)
        return;
    FFlgConfigTipoDocto.clear();
    TClientDataSet* ds = CDS_Dados();
    if (TField* f = ds->FindField(QStringLiteral("FLG_STATUS_REG"))) {
        // A field can be written only while its dataset is inserting or editing, so the row is put
        // in edit first unless it already is.
        if (ds->State() != dsInsert && ds->State() != dsEdit)
            ds->Edit();
        f->SetAsInteger(1);
    }
    btbIntegrar->setEnabled(false);
}

// Answers true while the complementary information is still owed. A header whose InfComplementar
// is not "S" owes nothing; one marked "S" with no list, a closed dataset or no rows does. A row
// carrying log text settles the answer as true at once, without looking at the rest.
bool TF_GerDoctoFiscal::VerificainfCompl() {
    const TField* inf = CDS_Dados()->FindField(QStringLiteral("InfComplementar"));
    if (inf == nullptr || inf->AsString() != QLatin1String("S"))
        return false;
    TListaFilhos* lista = FM_InformacaoComplementar->ListaFilhos();
    TClientDataSet* linhas = lista != nullptr ? lista->DataSetControle() : nullptr;
    if (linhas == nullptr || !linhas->Active() || linhas->IsEmpty())
        return true;
    bool pendente = true;
    const TField* log = linhas->FindField(QStringLiteral("des_log_msg"));
    const TField* status = linhas->FindField(QStringLiteral("FLG_STATUS_MANUTENCAO"));
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
        const bool comLog = log != nullptr && !log->AsString().isEmpty();
        if (comLog)
            return true;
        // A row with status "E" does not count as linked information, so a list made up only of
        // such rows is still pending.
        if (status != nullptr && status->AsString() == QLatin1String("E")) {
            pendente = true;
            continue;
        }
        pendente = false;
        if (TEDoctoFiscal* d = Documento())
            d->des_log_msg.clear();
    }
    return pendente;
}

// Saves in a fixed order: judge the document, write status and message into the row, run the
// inherited save, write both again on the saved row, then integrate if the document is valid. The
// operation is copied on entry because the test after the save must still see the mode the user
// was in, even if FTipoOperacao has changed by then.
void TF_GerDoctoFiscal::BB_GravarClick() {
    const TTipoOperacao operacao = FTipoOperacao;
    HabilitarAcoes(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        TEDoctoFiscal* d = Documento();
        TClientDataSet* ds = CDS_Dados();
        const bool cte =
            ds->FieldByName(QStringLiteral("FLG_DOCTO_FISCAL"))->AsString() == QLatin1String("6");
        // The short circuit means VerificainfCompl does not run at all for type "6", so neither
        // its scan nor its clearing of the document's message takes place there.
        const bool pendente = !cte && VerificainfCompl();
        if (d != nullptr && (operacao == toInclusao || operacao == toAlteracao)) {
            if (ds->State() != dsInsert && ds->State() != dsEdit)
                ds->Edit();
            if (operacao == toInclusao) {
                // The key is year times 100 plus month, so 15 March 2024 gives 2024 * 100 + 3 =
                // 202403. It is set only on inclusion; an alteration keeps the stored key even if
                // the date is changed.
                const QDate data = ds->FieldByName(QStringLiteral("dta_docto_fiscal"))->AsDate();
                ds->FieldByName(QStringLiteral("chv_escrita"))
                    ->SetAsInteger(qint64(data.year()) * 100 + data.month());
            }
            // The object must receive the row's values before ExistemLogs is asked, so that the
            // check runs on the document as it stands in the window.
            d->DataSetToAtributo(ds);
            // Status and message move together: "1" is stored with a text, "2" with a null
            // DES_LOG_MSG.
            if (d->ExistemLogs() || pendente) {
                d->des_log_msg = pendente ? kMsgInfPendente : kMsgLogsDocto;
                ds->FieldByName(QStringLiteral("FLG_STATUS_INTEGRACAO"))
                    ->SetAsString(QStringLiteral("1"));
                ds->FieldByName(QStringLiteral("DES_LOG_MSG"))->SetAsString(d->des_log_msg);
            } else {
                d->des_log_msg.clear();
                ds->FieldByName(QStringLiteral("FLG_STATUS_INTEGRACAO"))
                    ->SetAsString(QStringLiteral("2"));
                ds->FieldByName(QStringLiteral("DES_LOG_MSG"))->Clear();
            }
        }
        // Taken before the save, which may move the dataset to another row; Locate uses it
        // afterwards to come back to this document.
        const qint64 codigo = d != nullptr ? d->cod_edocto_fiscal : 0;
        TF_CadastroPadrao::BB_GravarClick();
        FuncoesBasicas::TrimAppMemorySize();
        if (d != nullptr && ds->Locate(QStringLiteral("cod_edocto_fiscal"), codigo)) {
            ds->Edit();
            // Message and status now come from the object, as it stands after the save, and not
            // from the fields filled before it.
            ds->FieldByName(QStringLiteral("DES_LOG_MSG"))->SetAsString(d->des_log_msg);
            ds->FieldByName(QStringLiteral("FLG_STATUS_INTEGRACAO"))
                ->SetAsString(d->flg_status_integracao);
            ds->Post();
        }
        if (d != nullptr && (operacao == toInclusao || operacao == toAlteracao) &&
            TIntegracaoStaging::DocumentoValido(*d))
            Integrar(false);
    } catch (...) {
        // Override cursors are stacked by Qt, so the one pushed above needs exactly one restore on
        // each way out, including this one, before the exception goes on to the caller.
        QApplication::restoreOverrideCursor();
        HabilitarAcoes(true);
        throw;
    }
    QApplication::restoreOverrideCursor();
    HabilitarAcoes(true);
    AtualizarIntegrar();
}

void TF_GerDoctoFiscal::btbIntegrarClick() {
    if (TMensagemPadrao::mensagem(
            QStringLiteral("Esta operação efetuará a Integração do Documento Fiscal Selecionado "
                           "na base do Ledravon.  \r\n>>> Confirma a integração deste documento?"),
            QString(), tmpConfirmacao) != trmConfirmar)
        return;
    TEDoctoFiscal* d = Documento();
    if (d == nullptr || !CDS_Dados()->Active() || CDS_Dados()->IsEmpty())
        return;
    // Loads the selected row into the object first, so that the validity test and the run work on
    // the document the user sees selected.
    d->DataSetToAtributo(CDS_Dados());
    if (!TIntegracaoStaging::DocumentoValido(*d))
        return;
    Integrar(false);
}

// Packs the window's widgets and actions as callbacks, so the integration can report progress
// without knowing the window. The callbacks hold plain pointers to it and must not be called after
// it is destroyed.
TProgressoIntegracao TF_GerDoctoFiscal::Progresso() {
    TProgressoIntegracao p;
    const auto barra = [](QLabel* Rotulo, QProgressBar* Barra) {
        TProgressoIntegracao::TBarra b;
        b.Rotulo = [Rotulo](const QString& t) { Rotulo->setText(t); };
        b.Posicao = [Barra](int Total, int Feito) {
            // A negative Total keeps the current maximum, and zero is raised to 1 because a
            // QProgressBar with a 0 to 0 range shows a busy indicator. With a maximum of 10, a
            // call with -1 and 12 leaves the bar at 10.
            if (Total >= 0)
                Barra->setMaximum(qMax(Total, 1));
            Barra->setValue(qMin(Feito, Barra->maximum()));
        };
        return b;
    };
    p.Processamento = barra(L_PontoProc, PS_Processamento);
    p.Geral = barra(L_PontoProcGeral, PS_ProcGeral);
    p.Status = [this](const QString& t) { G_Status->setTitle(t); };
    p.RecarregarLista = [this] { CarregarListaRegistros(); };
    p.HabilitarAcoes = [this](bool h) { HabilitarAcoes(h); };
    p.EmModoLista = [this] { return FTipoOperacao == toBrowser; };
    // Lets the window repaint during a long run. It also delivers clicks, which is why Integrar
    // disables the action buttons before it starts.
    p.ProcessarEventos = [] { QCoreApplication::processEvents(); };
    return p;
}

// Runs the validation or the full integration for the current document, then reloads the list,
// since the run may have changed what it shows. Failures collected by the run are shown last, one
// per line, when the window is usable again.
void TF_GerDoctoFiscal::Integrar(bool Validando) {
    TEDoctoFiscal* d = Documento();
    if (d == nullptr)
        return;
    TIntegracaoStaging integracao(FConexaoServidor, d, Progresso());
    HabilitarAcoes(false);
    try {
        if (Validando)
            integracao.ValidarNotas();
        else
            integracao.EfetuarIntegracao();
    } catch (...) {
        // The list is reloaded on failure too, because part of the work may already be done when
        // the exception arrives.
        HabilitarAcoes(true);
        CarregarListaRegistros();
        throw;
    }
    CarregarListaRegistros();
    ConfigurarTela();
    CDS_Dados()->First();
    HabilitarAcoes(true);
    AtualizarIntegrar();
    const QStringList falhas = integracao.Falhas();
    if (!falhas.isEmpty())
        TMensagemPadrao::mensagem(QStringLiteral("Documentos não integrados:"),
                                  falhas.join(QStringLiteral("\r\n")), tmpAlerta);
}

// Enabling is only a permission: outside toBrowser the three buttons stay disabled even with true.
// When enabling, AtualizarIntegrar runs last and so has the final say on the integration button.
void TF_GerDoctoFiscal::HabilitarAcoes(bool Habilitar) {
    BB_Alterar()->setEnabled(Habilitar && FTipoOperacao == toBrowser);
    BB_Imprimir()->setEnabled(Habilitar && FTipoOperacao == toBrowser);
    btbIntegrar->setEnabled(Habilitar && FTipoOperacao == toBrowser);
    if (Habilitar)
        AtualizarIntegrar();
}

// Hands the memo's text to the document as a Qt property, under the key that
// TF_GerDoctoFiscalInfCompl defines, so both sides must use that constant.
void TF_GerDoctoFiscal::EntregarTexto(QPlainTextEdit* Memo) {
    if (TEDoctoFiscal* d = Documento())
        d->setProperty(TF_GerDoctoFiscalInfCompl::kPropriedadeTexto, Memo->toPlainText());
}

// Recomputes the header totals from the items, and only while the header row is being inserted or
// edited, since it writes to that row.
void TF_GerDoctoFiscal::TotalizarItens() {
    TEDoctoFiscal* d = Documento();
    TClientDataSet* ds = CDS_Dados();
    if (d == nullptr || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    // The header as the window holds it, so the goods totalling counts its discount, freight,
    // insurance and other expenses.
    d->DataSetToAtributo(ds);
    d->TotalizarMercadorias();
    // Must precede the reads below, which take the goods value and the discount from the dataset
    // after this update.
    d->AtualizaTotais(ds);
    const QString tipo = ds->FieldByName(QStringLiteral("FLG_DOCTO_FISCAL"))->AsString().left(1);
    TField* total = ds->FieldByName(QStringLiteral("VLR_DOCTO_FISCAL"));
    const TField* merc = ds->FieldByName(QStringLiteral("VLR_MERC_SERV"));
    const TField* desconto = ds->FieldByName(QStringLiteral("VLR_DESCONTO"));
    // For these types the total is goods minus discount: 100.00 and 15.00 give 85.00. A null on
    // either side clears the total instead of counting as zero. Types outside both branches keep
    // the total they had.
    if (tipo == QLatin1String("0") || tipo == QLatin1String("1") || tipo == QLatin1String("6")) {
        if (merc->IsNull() || desconto->IsNull())
            total->Clear();
        else
            total->SetAsFloat(merc->AsFloat() - desconto->AsFloat());
    } else if (tipo == QLatin1String("2") || tipo == QLatin1String("3")) {
        // The document's value as its goods totalling gives it (the NF-e's vNF): the discount,
        // freight, other expenses and abatement the items' or the header's, the insurance, the
        // IPI, the ST charged and the FCP-ST.
        total->SetAsCurrency(Currency::FromDouble(d->vlr_docto_fiscal));
    }
}
