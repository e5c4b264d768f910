// The fiscal document window's operations: set-up, child frames, inclusion, alteration,
// exclusion, saving and the header totals proposed from the items.

#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

#include "U_CadDoctoFiscal.h"
#include "U_CadDoctoFiscalAjICMS.h"
#include "U_CadDoctoFiscalInfCompl.h"
#include "U_CadDoctoFiscalItem.h"
#include "U_CadDoctoFiscalItemServico.h"
#include "U_CadDoctoFiscalProcRef.h"
#include "U_CadDoctoImport.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ConfirmacaoDescarte.h"
#include "U_ControlesDesativados.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalAjIcms.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_DoctoFiscalImp.h"
#include "U_DoctoFiscalInfCompl.h"
#include "U_DoctoFiscalItem.h"
#include "U_DoctoFiscalItemServico.h"
#include "U_DoctoFiscalProcRef.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_Sistema.h"

namespace {

// System code given to documents included through this window. BB_IncluirClick uses it both for
// the lookup's default and for COD_FSISTEMA, and the two have to agree.
const QString kSistemaDoctoJanela = QStringLiteral("LEDRAVON01");

// A grid column shown by a child frame and its title.
struct TColunaFilhoDocto {
    // A null Campo ends a column table. MostrarColunasFilhoDocto has no other bound, so each table
    // must keep the null pair as its last entry.
    const char* Campo;
    const char* Titulo;
};

// The order of the entries does not arrange the grid: the table only decides which columns are
// visible and what they are called.
constexpr TColunaFilhoDocto kColunasItens[] = {{"FLG_IMG_STATUS_MANUTENCAO", "  "},
                                               {"COD_FDOCTO_FISCAL_ITEM", "Item"},
                                               {"COD_FPRODUTO", "produto"},
                                               {"DES_PRODUTO", "Descrição do Produto"},
                                               {"VLR_ITEM", "$ Item"},
                                               {"COD_FCFOP", "CFOP"},
                                               {"cod_fcst_icms", "CST ICMS"},
                                               {"VLR_BASE_CALC_ICMS", "Base ICMS"},
                                               {"ALQ_ICMS", "% ICMS"},
                                               {"VLR_ICMS", "$ ICMS"},
                                               {"VLR_ICMS_ISENTOS", "$ ISENTOS"},
                                               {"VLR_ICMS_OUTROS", "$ OUTROS"},
                                               {"VLR_BASE_CALC_ICMS_ST", "Base ICMS ST"},
                                               {"ALQ_ICMS_ST", "% ICMS ST"},
                                               {"VLR_ICMS_ST", "$ ICMS ST"},
                                               {"COD_FCST_PIS", "CST PIS"},
                                               {"VLR_BASE_CALC_PIS", "Base PIS"},
                                               {"ALQ_PIS", "% PIS"},
                                               {"VLR_PIS", "$ PIS"},
                                               {"COD_FCST_COFINS", "CST COFINS"},
                                               {"VLR_BASE_CALC_COFINS", "Base COFINS"},
                                               {"ALQ_COFINS", "% COFINS"},
                                               {"VLR_COFINS", "$ COFINS"},
                                               {nullptr, nullptr}};
// Services show a single CST column, fed by the PIS code and titled for both contributions. The
// ISS and discount columns appear here and not in the goods table.
constexpr TColunaFilhoDocto kColunasServicos[] = {{"FLG_IMG_STATUS_MANUTENCAO", "  "},
                                                  {"COD_FDOCTO_FISCAL_ITEM", "Item"},
                                                  {"COD_FPRODUTO", "Serviço"},
                                                  {"DES_PRODUTO", "Descrição do Serviço"},
                                                  {"VLR_ITEM", "$ Item"},
                                                  {"COD_FCST_PIS", "CST P/C"},
                                                  {"ALQ_PIS", "% PIS"},
                                                  {"VLR_PIS", "$ PIS"},
                                                  {"ALQ_COFINS", "% COFINS"},
                                                  {"VLR_COFINS", "$ COFINS"},
                                                  {"ALQ_ISS", "% ISS"},
                                                  {"VLR_ISS", "$ ISS"},
                                                  {"VLR_DESCONTO", "$ Desconto"},
                                                  {nullptr, nullptr}};
constexpr TColunaFilhoDocto kColunasImportacao[] = {{"FLG_IMG_STATUS_MANUTENCAO", "  "},
                                                    {"DES_DOC_IMP", "Documento de Importação"},
                                                    {"NUM_DOC_IMP", "Número"},
                                                    {"VLR_PIS_IMP", "Valor PIS"},
                                                    {"VLR_COFINS_IMP", "Valor COFINS"},
                                                    {"NUM_ACDRAW", "Drawback"},
                                                    {nullptr, nullptr}};
constexpr TColunaFilhoDocto kColunasProcessos[] = {{"FLG_IMG_STATUS_MANUTENCAO", "  "},
                                                   {"des_ProcRef", "Processo Referenciado"},
                                                   {nullptr, nullptr}};
constexpr TColunaFilhoDocto kColunasInformacoes[] = {{"FLG_IMG_STATUS_MANUTENCAO", "  "},
                                                     {"des_resumida_if", "Descrição Resumida"},
                                                     {nullptr, nullptr}};
constexpr TColunaFilhoDocto kColunasAjustes[] = {{"FLG_IMG_STATUS_MANUTENCAO", "  "},
                                                 {"COD_AJUSTE_ICMS", "Cód. Ajuste"},
                                                 {"VLR_BASE_CALC_ICMS", "Base Calc. Ajuste"},
                                                 {"ALQ_ICMS", "% ICMS"},
                                                 {"VLR_ICMS", "Valor ICMS"},
                                                 {"COD_FPRODUTO", "Produto"},
                                                 {"DES_PRODUTO", "Descrição"},
                                                 {nullptr, nullptr}};

// Shows only the listed columns of the frame's rows, with their titles.
void MostrarColunasFilhoDocto(TClientDataSet* ds, const TColunaFilhoDocto* Colunas) {
    // The loop goes over the dataset's fields, not over the table, so a column that is not listed
    // is hidden, including one added to the dataset later. A listed column that the dataset lacks
    // has no effect.
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField* f = ds->Fields(i);
        const TColunaFilhoDocto* coluna = nullptr;
        // Stops at the first match. Names are compared without regard to case, so the entry
        // "cod_fcst_icms" also finds a field named COD_FCST_ICMS.
        for (const TColunaFilhoDocto* c = Colunas; c->Campo != nullptr && coluna == nullptr; ++c)
            if (f->FieldName().compare(QLatin1String(c->Campo), Qt::CaseInsensitive) == 0)
                coluna = c;
        f->SetVisible(coluna != nullptr);
        // Titles are read as UTF-8 because they carry accents. Hidden fields keep the label they
        // had.
        if (coluna != nullptr)
            f->SetDisplayLabel(QString::fromUtf8(coluna->Titulo));
    }
}

// A total editor of the header: its column, the items' total it proposes when the column is 0
// and whether the document's value follows.
struct TEditorTotalDocto {
    // A pointer to member, because the table is shared and built before any window exists. Each
    // window resolves it to its own editor with this->*.
    TDBEditVorstal* TF_CadDoctoFiscal::*Editor;
    const char* Campo;
    // Reads a total held by the document, so TotalizarItensNF has to run before it is called.
    Currency (TDoctoFiscal::*Total)() const;
    // When true, TotalEditorExit goes on to TotalizarNF after handling the column: leaving the IPI
    // editor recalculates the document's value, leaving the ICMS editor does not.
    bool TotalizaNF;
};

// TotalEditorExit finds its entry by comparing editor pointers and stops at the first match, so an
// editor should appear only once.
const TEditorTotalDocto kEditoresTotalDocto[] = {
    {&TF_CadDoctoFiscal::E_ValorBaseCalculo, "VLR_BASE_CALC_ICMS", &TDoctoFiscal::TotalBCIcms,
     false},
    {&TF_CadDoctoFiscal::E_ValorICMS, "VLR_ICMS", &TDoctoFiscal::TotalIcms, false},
    {&TF_CadDoctoFiscal::E_BaseCalcIcmsSt, "VLR_BASE_CALC_ICMS_ST", &TDoctoFiscal::TotalBCIcmsST,
     false},
    {&TF_CadDoctoFiscal::E_ValorIcmsSt, "VLR_ICMS_ST", &TDoctoFiscal::TotalIcmsST, true},
    {&TF_CadDoctoFiscal::E_ValorIPI, "VLR_IPI", &TDoctoFiscal::TotalIPI, true},
    {&TF_CadDoctoFiscal::E_ValorPis, "VLR_PIS", &TDoctoFiscal::TotalPisItem, false},
    {&TF_CadDoctoFiscal::E_ValorCofins, "VLR_COFINS", &TDoctoFiscal::TotalCofinsItem, false},
    {&TF_CadDoctoFiscal::E_ValorPisStRet, "VLR_PIS_ST_RET", &TDoctoFiscal::TotalPisST, true},
    {&TF_CadDoctoFiscal::E_CofinsStRet, "VLR_COFINS_ST_RET", &TDoctoFiscal::TotalCofinsST, true},
    {&TF_CadDoctoFiscal::E_ValorDesconto, "VLR_DESCONTO", &TDoctoFiscal::TotalDesconto, true},
    {&TF_CadDoctoFiscal::E_ValorFCP, "VLR_FCP", &TDoctoFiscal::TotalFCP, false},
    {&TF_CadDoctoFiscal::E_ValorFCPST, "VLR_FCPST", &TDoctoFiscal::TotalFCPST, false},
    {&TF_CadDoctoFiscal::E_ValorFCPSTRET, "VLR_FCPSTRET", &TDoctoFiscal::TotalFCPSTRET, false},
    {&TF_CadDoctoFiscal::E_ValorICMSDeson, "VLR_ICMSDESON", &TDoctoFiscal::TotalICMSDeson, false},
};

// Expects the first character of the kind alone, which is what callers pass with left(1); a longer
// text would not match. An empty kind is neither service nor goods.
bool TipoServicoDocto(const QString& Tipo) {
    return Tipo == QLatin1String("0") || Tipo == QLatin1String("1");
}

bool TipoMercadoriaDocto(const QString& Tipo) {
    return Tipo == QLatin1String("2") || Tipo == QLatin1String("3");
}

}  // namespace

// ------------------------------------------------------------------ set-up

void TF_CadDoctoFiscal::ConfigurarFormulario() {
    TF_CadastroPadrao::ConfigurarFormulario();
    FClasseObjeto = &TDoctoFiscal::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Cadastro de Documento Fiscal");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc = QStringLiteral("COD_FDOCTO_FISCAL");
    FHelpContext = QStringLiteral("DoctoFiscal");
    // The column for the automatic period filter is passed as the text of an editor, so it must be
    // the exact column name.
    E_NomeCampoFiltroPeriodoAutomatico()->setText(QStringLiteral("DTA_ENT_SAI_EXEC_SERV"));
}

// Hands the window's fixed kind to the document object. An object of another class is left as the
// base class configured it.
void TF_CadDoctoFiscal::ConfigurarObjetoNegocio(TClasseNegocio* Objeto) {
    TF_CadastroPadrao::ConfigurarObjetoNegocio(Objeto);
    if (auto* docto = qobject_cast<TDoctoFiscal*>(Objeto))
        docto->TipoDoDocumento = fflg_docto_fiscal_auto;
}

// The base class formats the field first, so the taxpayer column stays hidden whatever visibility
// that step gave it.
void TF_CadDoctoFiscal::FormatarCamposLista(TField* Campo) {
    TF_CadastroPadrao::FormatarCamposLista(Campo);
    if (CampoExiste(Campo, QStringLiteral("cod_fcontribuinte")))
        Campo->SetVisible(false);
}

void TF_CadDoctoFiscal::showEvent(QShowEvent* event) {
    TF_CadastroPadrao::showEvent(event);
    // The set-up gives the caption the module's title; the window keeps its own caption.
    setWindowTitle(QStringLiteral("Cadastro de Documentos Fiscais"));
    // The title is set again on every show, but the rest runs once per window. The flag is raised
    // before the call, so a show event arriving during the set-up cannot start it a second time.
    if (!FMostradoDocto) {
        FMostradoDocto = true;
        FormShowDocto();
    }
}

void TF_CadDoctoFiscal::FormShowDocto() {
    // Acts as a click on the title of the first column. It needs an open dataset with at least one
    // field, or column 0 would not exist.
    if (CDS_Dados()->Active() && CDS_Dados()->FieldCount() > 0)
        DBG_DadosTitleClick(0);
    // The entry date is closed for kind "3". BB_IncluirClick relies on this: it fills in the date
    // itself when the editor is disabled.
    E_DataEntradaSaida->setEnabled(fflg_docto_fiscal_auto != QLatin1String("3"));
}

// Connects each child frame to the matching list of the current document. It has to run again when
// the document object changes, since the frames are given pointers to that object and its lists.
void TF_CadDoctoFiscal::ParametrizarListaObjetosFilhos() {
    TDoctoFiscal* docto = Documento();
    if (docto == nullptr)
        return;
    // Keeps together what one frame needs: the list that holds the rows, the class of a row, the
    // window that edits it and the columns to show. A new kind of child takes one more entry in
    // the array below.
    struct TFilho {
        TF_FrameBase* Frame;
        TListaFilhos* Lista;
        TClasseObjetoFilho Classe;
        TClasseFormFilho Janela;
        const TColunaFilhoDocto* Colunas;
    };
    const TFilho filhos[] = {
        {FM_DoctoFiscalitem, docto->ListaDoctoFiscalItem(), &TDoctoFiscalItem::staticMetaObject,
         &TF_CadDoctoFiscalItem::staticMetaObject, kColunasItens},
        {FM_DoctoFiscalItemServico, docto->ListaDoctoFiscalItemServico(),
         &TDoctoFiscalItemServico::staticMetaObject,
         &TF_CadDoctoFiscalItemServico::staticMetaObject, kColunasServicos},
        {FM_DoctoImportacao, docto->ListaDoctoImportacao(), &TDoctoFiscalImp::staticMetaObject,
         &TF_CadDoctoImport::staticMetaObject, kColunasImportacao},
        {FM_ProcessoReferenciado, docto->ListaProcessoReferenciado(),
         &Tdoctofiscalprocref::staticMetaObject, &TF_CadDoctoFiscalProcRef::staticMetaObject,
         kColunasProcessos},
        {FM_InformacaoComplementar, docto->ListaInformacaoComplementar(),
         &TDoctoFiscalInfCompl::staticMetaObject, &TF_CadDoctoFiscalInfCompl::staticMetaObject,
         kColunasInformacoes},
        {FM_InfoAjustes, docto->ListaAjustesICMS(), &TDoctoFiscalAjICMS::staticMetaObject,
         &TF_CadDoctoFiscalAjICMS::staticMetaObject, kColunasAjustes},
    };
    for (const TFilho& f : filhos) {
        // A list without a control dataset is skipped, and its frame keeps whatever it had before.
        if (f.Lista == nullptr || f.Lista->DataSetControle() == nullptr)
            continue;
        // The grids over the dataset are told once, when the work on its rows and columns is
        // done.
        const TControlesDesativados congelar(*f.Lista->DataSetControle());
        // The frame reads the stored rows of an empty list (none for a new document): emptied
        // here, each list is read once, by the frame.
        f.Lista->LimparFilho();
        // The parent, the list and the two classes are set before AtualizarFrame, so that the
        // refresh works with this document and not with an earlier one.
        f.Frame->SetObjetoNegocioPai(docto);
        f.Frame->SetListaFilhos(f.Lista);
        f.Frame->SetClasseObjetoFilho(f.Classe);
        f.Frame->SetClasseFormularioFilho(f.Janela);
        f.Frame->AtualizarFrame();
        // Done after the refresh, so that visibility and titles are applied to the fields the
        // dataset has by then.
        MostrarColunasFilhoDocto(f.Lista->DataSetControle(), f.Colunas);
    }
}

// ------------------------------------------------------------------ operations

void TF_CadDoctoFiscal::BB_IncluirClick() {
    TF_CadastroPadrao::BB_IncluirClick();
    // The base class may return without having entered inclusion. In that case none of the
    // defaults below may be written over the current record.
    if (FTipoOperacao != toInclusao)
        return;
    FFlgConfigTipoDocto.clear();
    // Taken from the database server, so the proposed dates do not depend on the workstation's
    // clock.
    const QDate hoje = ConexaoServidor()->PegarDataServidorBD();
    // The user cannot type into a closed date editor, so today's date is put in for them.
    if (!E_DataEntradaSaida->isEnabled() && CDS_Dados()->State() == dsInsert)
        E_DataEntradaSaida->SetData(hoje);
    const QString contribuinte = DoctoFiscalFilhoJanela::ContribuinteLogado();
    // The order matters: the fixed defaults come first, then the rules of the kind, and last the
    // values remembered from the previous save, which override what was set before them.
    if (Editando()) {
        Definir("COD_FCONTRIBUINTE", contribuinte);
        Definir("flg_docto_extemporaneo", QStringLiteral("N"));
        Definir("dta_docto_fiscal", hoje);
        Definir("dta_ent_sai_exec_serv", hoje);
        Definir("FLG_STATUS_REG", 1);
        // The lookup and the column receive the same system code, and the lookup is disabled a few
        // lines below, so the user cannot choose another system for a document typed here.
        LBC_Sistema->SetarValorPadrao(TSistema::SQLComboSistema(kSistemaDoctoJanela));
        Definir("COD_FSISTEMA", kSistemaDoctoJanela);
        Definir("FLG_DOCTO_FISCAL", fflg_docto_fiscal_auto);
        SetaTipoDocto(fflg_docto_fiscal_auto);
        LBC_Sistema->setEnabled(false);
        CH_ExtemporaneaClick();
        // A service document has no model: the kind rule keeps it closed.
        if (TipoMercadoriaDocto(fflg_docto_fiscal_auto.left(1)))
            cb_Modelo->setEnabled(true);
        // Repeats the header choices of the last document saved through BB_GravarClick, to spare
        // typing in a series. If that document was saved with establishment 5, the next one starts
        // with 5. Before the first save Carregado is false and the defaults above stand.
        if (FHistoricoPreenchimento.Carregado) {
            Definir("FLG_DOCTO_FISCAL", FHistoricoPreenchimento.Flg_Docto_Fiscal);
            Definir("COD_FESTABELECIMENTO", FHistoricoPreenchimento.Cod_Festabelecimento);
            Definir("FLG_EMITENTE", FHistoricoPreenchimento.Flg_Emitente);
            Definir("COD_FMODELO", FHistoricoPreenchimento.Cod_FModelo);
            Definir("COD_FSITUACAO", FHistoricoPreenchimento.Cod_FSituacao);
        }
    }
    // Read back from the row, because the establishment may have come from the remembered values.
    // An empty one leaves the lookup without a default.
    const QString estabelecimento = Texto("COD_FESTABELECIMENTO");
    if (!estabelecimento.isEmpty())
        E_Estabelecimento->SetarValorPadrao(
            TEstabelecimento::SQLComboEstabelecimentoChave(contribuinte, estabelecimento));
    // The kind is not the user's to change, here or in alteration, since it decides which item
    // list and which totalling belong to the document.
    cb_IndDocto->setEnabled(false);
}

void TF_CadDoctoFiscal::BB_AlterarClick() {
    TF_CadastroPadrao::BB_AlterarClick();
    // Nothing is written unless the base class really entered alteration.
    if (FTipoOperacao != toAlteracao)
        return;
    FFlgConfigTipoDocto.clear();
    // Gives an altered document the same record status that a new one receives, whatever it held
    // before.
    Definir("FLG_STATUS_REG", 1);
    EvtTipoDocumento();
    CH_ExtemporaneaClick();
    // Both controls are closed after the kind and extemporaneous handlers have run, so those
    // handlers cannot leave them open.
    LBC_Sistema->setEnabled(false);
    cb_IndDocto->setEnabled(false);
}

void TF_CadDoctoFiscal::BB_ExcluirClick() {
    TF_CadastroPadrao::BB_ExcluirClick();
    FFlgConfigTipoDocto.clear();
    TDoctoFiscal* docto = Documento();
    if (docto == nullptr)
        return;
    // Only the item list of the document's kind is read: kind "1" loads the service items, kind
    // "2" the goods items, and any other kind loads neither.
    const QString tipo = docto->flg_docto_fiscal().left(1);
    if (TipoServicoDocto(tipo))
        docto->ListaDoctoFiscalItemServico()->LerFilhos();
    else if (TipoMercadoriaDocto(tipo))
        docto->ListaDoctoFiscalItem()->LerFilhos();
}

// The order is fixed: pending text is refused, the header columns are completed, the totals are
// written, and only then does the base class save. Anything that must reach the stored record has
// to be set before that last call.
void TF_CadDoctoFiscal::BB_GravarClick() {
    // Before the totals below write the header: they would put back the editors' texts.
    if (TDBEditVorstal::RecusarTextoPendente(this))
        return;
    // The bookkeeping period is worked out only for a new document, so altering a date later does
    // not move the document to another period through this code.
    if (FTipoOperacao == toInclusao && Editando()) {
        // Kind "3" takes its period from the document's date, the others from
        // DTA_ENT_SAI_EXEC_SERV.
        const TField* data = CDS_Dados()->FindField(TipoCabecalho() == QLatin1String("3")
                                                        ? QStringLiteral("DTA_DOCTO_FISCAL")
                                                        : QStringLiteral("DTA_ENT_SAI_EXEC_SERV"));
        const QDate d = data != nullptr && !data->IsNull() ? data->AsDate() : QDate();
        // Year and month are packed into one number: month 3 of 2024 gives 2024 * 100 + 3 =
        // 202403. A missing column, a null or an invalid date stores null instead of a number.
        Definir("CHV_ESCRITA",
                d.isValid() ? QVariant(qint64(d.year() * 100 + d.month())) : QVariant());
    }
    // Remembers these header values for the next inclusion. An alteration counts as well, so the
    // next new document follows the last one confirmed, not the last one created.
    if (FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao) {
        FHistoricoPreenchimento.Flg_Docto_Fiscal = TipoCabecalho();
        FHistoricoPreenchimento.Cod_Festabelecimento = Texto("COD_FESTABELECIMENTO");
        FHistoricoPreenchimento.Flg_Emitente = Texto("FLG_EMITENTE");
        FHistoricoPreenchimento.Cod_FModelo = Texto("COD_FMODELO");
        FHistoricoPreenchimento.Cod_FSituacao = Texto("COD_FSITUACAO");
        FHistoricoPreenchimento.Carregado = true;
    }
    if (Editando()) {
        // Withheld PIS and COFINS left at 0 take the items' withheld totals.
        const struct {
            // Uses the same column and total pairs as the matching entries of kEditoresTotalDocto,
            // so that saving and leaving the editor propose the same figures.
            const char* Campo;
            Currency (TDoctoFiscal::*Total)() const;
        } retidos[] = {{"VLR_PIS_ST_RET", &TDoctoFiscal::TotalPisST},
                       {"VLR_COFINS_ST_RET", &TDoctoFiscal::TotalCofinsST}};
        for (const auto& r : retidos) {
            TField* f = CDS_Dados()->FindField(QString::fromLatin1(r.Campo));
            if (f != nullptr && f->AsCurrency() == Currency() && Documento() != nullptr) {
                // The items are totalled first, because the total read on the next line comes from
                // the document object. With the column at 0 and items withholding 10 and 5, the
                // header gets 15; a typed 12 is not 0 and stays.
                TotalizarItensNF();
                f->SetAsCurrency((Documento()->*r.Total)());
            }
        }
        // Comes after the withheld columns are filled, since for goods it copies the header into
        // the document before totalling.
        TotalizarNF();
    }
    TF_CadastroPadrao::BB_GravarClick();
}

void TF_CadDoctoFiscal::BB_FecharClick() {
    // Without a discard guard the window closes at once. With one, it closes only if Confirmar()
    // returns true; otherwise it stays open as it is.
    if (FDescarte == nullptr || FDescarte->Confirmar())
        TF_CadastroPadrao::BB_FecharClick();
}

// ------------------------------------------------------------------ totals

void TF_CadDoctoFiscal::TotalizarItensNF() {
    // Refreshes the totals inside the document object and writes no header column. Callers read
    // the Total methods afterwards and decide what to store.
    TDoctoFiscal* docto = Documento();
    if (docto == nullptr)
        return;
    const QString tipo = TipoCabecalho().left(1);
    if (TipoServicoDocto(tipo))
        docto->TotalizarServicos();
    else if (TipoMercadoriaDocto(tipo))
        docto->TotalizarMercadorias();
}

void TF_CadDoctoFiscal::TotalizarNF() {
    // The result is written to the row, which is only possible while it is being edited.
    if (!Editando())
        return;
    // A missing column or a null counts as zero, so an empty discount does not spoil the
    // subtraction.
    const auto valor = [this](const char* Campo) {
        const TField* f = CDS_Dados()->FindField(QString::fromLatin1(Campo));
        return f != nullptr && !f->IsNull() ? f->AsCurrency() : Currency();
    };
    const QString tipo = TipoCabecalho().left(1);
    Currency total;
    if (TipoServicoDocto(tipo)) {
        // Services of 1000 with a discount of 50 give a document value of 950. The other header
        // values play no part for a service document.
        total = valor("VLR_MERC_SERV") - valor("VLR_DESCONTO");
    } else if (TipoMercadoriaDocto(tipo)) {
        // The value the document is stored with: its goods totalling over the header as the user
        // left it (freight, insurance, other expenses, the ST and IPI charged, FCP-ST, less the
        // discount).
        TDoctoFiscal* docto = Documento();
        if (docto == nullptr)
            return;
        // The header must be copied into the document before the totalling, which would otherwise
        // work with the values from before the user's latest typing.
        docto->DataSetToAtributo(CDS_Dados());
        docto->TotalizarMercadorias();
        total = Currency::FromDouble(docto->vlr_docto_fiscal);
    } else {
        // For any other kind the document's value is left as the user typed it.
        return;
    }
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("VLR_DOCTO_FISCAL")))
        f->SetAsCurrency(total);
}

// Called when the user leaves a total editor. It proposes the items' total for an empty column and
// recalculates the document's value where the column takes part in it.
void TF_CadDoctoFiscal::TotalEditorExit(QWidget* Editor) {
    if (!Editando() || Documento() == nullptr)
        return;
    for (const TEditorTotalDocto& e : kEditoresTotalDocto) {
        if (this->*e.Editor != Editor)
            continue;
        TField* f = CDS_Dados()->FindField(QString::fromLatin1(e.Campo));
        if (f == nullptr)
            return;
        // Null and 0 both mean that nothing was entered, so a typed 0 is replaced by the items'
        // total as well. Any other value is the user's and is kept.
        if (f->IsNull() || f->AsCurrency() == Currency()) {
            TotalizarItensNF();
            f->SetAsCurrency((Documento()->*e.Total)());
        }
        // Runs even when nothing was proposed, because the user may have typed a new amount that
        // changes the document's value.
        if (e.TotalizaNF)
            TotalizarNF();
        return;
    }
}

// Brings the header up to date after a change in the items. The values travel from the row to the
// document, are totalled there and come back to the row. The caller says which of the two item
// lists changed.
void TF_CadDoctoFiscal::ItensAlterados(bool Servicos) {
    TDoctoFiscal* docto = Documento();
    if (docto == nullptr || !Editando())
        return;
    // The document's header as the user left it, so the totals it keeps are the record's.
    docto->DataSetToAtributo(CDS_Dados());
    if (Servicos)
        docto->TotalizarServicos();
    else
        docto->TotalizarMercadorias();
    // Writes the new totals back into the row, so it has to follow the totalling above; before it,
    // the row would get the old figures.
    docto->AtualizaTotais(CDS_Dados());
    // A goods document's value is already the one its totalling stored; a service document's
    // is its services less the discount.
    if (Servicos)
        TotalizarNF();
}

// Accessory amounts enter the value of goods documents only. Leaving them therefore repeats the
// full goods totalling, while a service document, worth its services less the discount, needs
// nothing.
void TF_CadDoctoFiscal::AcessoriasDeixadas() {
    if (TipoMercadoriaDocto(TipoCabecalho().left(1)))
        ItensAlterados(false);
}

void TF_CadDoctoFiscal::BB_AjusteICMSAutomaticoClick() {
    TDoctoFiscal* docto = Documento();
    // There has to be an open list with a current record, since the consumer flag below is read
    // from that row.
    if (docto == nullptr || !CDS_Dados()->Active() || CDS_Dados()->IsEmpty())
        return;
    // Disabled while the adjustments run, so a second click cannot start them again.
    BB_AjusteICMSAutomatico->setEnabled(false);
    // The destructor enables the button again on every way out of the method, including an
    // exception thrown by the adjustments. A plain call at the end would be skipped in that case.
    struct TReabilitar {
        QPushButton* b;
        ~TReabilitar() { b->setEnabled(true); }
    } reabilitar{BB_AjusteICMSAutomatico};
    // The adjustments are generated only for a document whose flg_consumidor_final is exactly "S";
    // with any other value the click changes nothing in the document.
    if (Texto("flg_consumidor_final") == QLatin1String("S"))
        docto->Atualizar_Ajustes_ICMS_Automaticamente();
}
