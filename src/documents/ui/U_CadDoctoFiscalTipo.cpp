// The fiscal document window's rules of the data page: editors, pages and labels by the
// document's kind, source system and open bookkeeping, and the small rules of single editors.

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include "U_CadDoctoFiscal.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_LookupComboVorstal.h"
#include "U_SituacaoDocto.h"

namespace {

// Source system code that SetaTipoDocto compares with COD_FSISTEMA; a match keeps the document's
// totals locked.
const QString kSistemaDoctoProprio = QStringLiteral("LEDRAVON01");

// The columns each rule of the kinds acts on, one list per rule.
namespace ListasTipoDocto {

// Locked first for every kind. The services rule also clears both columns through kServicoLimpos,
// while goods keep their values.
const QString kMunicipios = QStringLiteral("COD_FMUNICIPIO_EST;COD_FMUNICIPIO_PART;");
// Services.
const QString kServicoLimpos = QStringLiteral(
    "COD_FMODELO;VLR_ABATIMENTO;FLG_FRETE;VLR_FRETE;VLR_SEGURO;VLR_OUTRAS_DESPESAS;"
    "VLR_BASE_CALC_ICMS;VLR_ICMS;VLR_BASE_CALC_ICMS_ST;VLR_ICMS_ST;VLR_IPI;COD_FMUNICIPIO_EST;"
    "COD_FMUNICIPIO_PART;VLR_FCP;VLR_FCPST;VLR_FCPSTRET;");
// Opened before the lists for own documents are locked, so those win. With kServicoProprio, only
// NUM_SUB_SERIE and VLR_ISS of these five stay open; with kServicoProprioContratado, only
// VLR_MERC_SERV closes.
const QString kServicoAbertos =
    QStringLiteral("NUM_SUB_SERIE;VLR_MERC_SERV;VLR_BASE_CALC_PIS;VLR_BASE_CALC_COFINS;VLR_ISS;");
const QString kServicoProprioContratado = QStringLiteral("VLR_DOCTO_FISCAL;VLR_MERC_SERV;");
const QString kServicoProprio = QStringLiteral(
    "VLR_DOCTO_FISCAL;VLR_MERC_SERV;VLR_BASE_CALC_PIS;VLR_BASE_CALC_COFINS;VLR_PIS;VLR_COFINS;");
const QString kModelo = QStringLiteral("COD_FMODELO;");
// Goods.
const QString kMercadoriaEscrita = QStringLiteral(
    "COD_FMODELO;VLR_ABATIMENTO;VLR_MERC_SERV;FLG_FRETE;VLR_FRETE;VLR_SEGURO;"
    "VLR_OUTRAS_DESPESAS;VLR_BASE_CALC_ICMS;VLR_ICMS;VLR_BASE_CALC_ICMS_ST;VLR_ICMS_ST;VLR_IPI;");
const QString kMercadoriaLimpos =
    QStringLiteral("NUM_SUB_SERIE;VLR_BASE_CALC_PIS;VLR_BASE_CALC_COFINS;VLR_ISS;");
// Follows the open-book flag for documents of other systems, so these totals can be keyed while
// the book is open.
const QString kMercadoriaTotaisOutroSistema = QStringLiteral(
    "VLR_DOCTO_FISCAL;VLR_MERC_SERV;VLR_BASE_CALC_ICMS;VLR_ICMS;VLR_BASE_CALC_ICMS_ST;VLR_ICMS_ST;"
    "VLR_IPI;VLR_PIS;VLR_COFINS;VLR_PIS_ST_RET;VLR_COFINS_ST_RET;VLR_FCP;VLR_FCPST;"
    "VLR_FCPSTRET;");
// The totals of a document keyed in the program come from its items.
const QString kMercadoriaTotaisProprio = QStringLiteral(
    "VLR_DOCTO_FISCAL;VLR_MERC_SERV;VLR_BASE_CALC_ICMS;VLR_ICMS;VLR_BASE_CALC_ICMS_ST;VLR_ICMS_ST;"
    "VLR_IPI;VLR_PIS;VLR_COFINS;VLR_PIS_ST_RET;VLR_COFINS_ST_RET;COD_FMUNICIPIO_EST;"
    "COD_FMUNICIPIO_PART;VLR_FCP;VLR_FCPST;VLR_FCPSTRET;");
const QString kMercadoriaCabecalho = QStringLiteral(
    "FLG_EMITENTE;COD_FMODELO;COD_FSITUACAO;NUM_SERIE;NUM_DOCTO_FISCAL;CHV_NFE;DTA_DOCTO_FISCAL;"
    "DTA_ENT_SAI_EXEC_SERV;VLR_DESCONTO;FLG_PAGTO;FLG_DOCTO_EXTEMPORANEO;"
    "DTA_DOCTO_EXTEMPORANEO;");
const QString kChaveNfe = QStringLiteral("CHV_NFE;");

}  // namespace ListasTipoDocto

// The labels of the editors that change meaning between services and goods.
struct TRotulosTipoDocto {
    // The labels are held as UTF-8 text because some have accents, as in "Saída"; SetaTipoDocto
    // converts them with fromUtf8.
    const char* PisRetido;
    const char* CofinsRetido;
    const char* Data;
    const char* Chave;
};
constexpr TRotulosTipoDocto kRotulosServico = {"Valor PIS Reten.", "Vlr COFINS Reten.",
                                               "Data Exec/Concl.", "Chave da NFSe"};
constexpr TRotulosTipoDocto kRotulosMercadoria = {"Valor PIS ST", "Valor COFINS ST",
                                                  "Data Entr/Saída", "Chave da NFe"};

}  // namespace

bool TF_CadDoctoFiscal::Editando() const {
    const TClientDataSet* ds = CDS_Dados();
    return ds->State() == dsInsert || ds->State() == dsEdit;
}

// A missing column, a closed or empty dataset and a null value all give an empty string, so
// callers need one test only. Trimming lets padded codes match fixed ones such as "55".
QString TF_CadDoctoFiscal::Texto(const char* Campo) const {
    const TField* f = CDS_Dados()->FindField(QString::fromLatin1(Campo));
    return f != nullptr && CDS_Dados()->Active() && !CDS_Dados()->IsEmpty() && !f->IsNull()
               ? f->AsString().trimmed()
               : QString();
}

void TF_CadDoctoFiscal::Definir(const char* Campo, const QVariant& Valor) {
    if (TField* f = CDS_Dados()->FindField(QString::fromLatin1(Campo)))
        f->SetValue(Valor);
}

QString TF_CadDoctoFiscal::TipoCabecalho() const {
    return Texto("FLG_DOCTO_FISCAL");
}

// Applies one rule to each header editor whose column is in the list. Nothing happens outside
// insert and edit. Calls build on each other: for a column in two lists, the later call decides
// whether it is enabled, but a value cleared by an earlier call stays cleared.
void TF_CadDoctoFiscal::HabilitarFramesFilhos(const QString& Campos, bool Habilitar, bool Limpar) {
    TClientDataSet* ds = CDS_Dados();
    if (!Editando() || Campos.isEmpty())
        return;
    for (const auto& [editor, campo] : FEditoresCabecalho) {
        if (!CadastroPadraoSuporte::CampoNaLista(campo, Campos))
            continue;
        editor->setEnabled(Habilitar);
        if (!Limpar)
            continue;
        // A column that is already null is skipped, so no needless change is made to the record.
        if (TField* f = ds->FindField(campo); f != nullptr && !f->IsNull())
            f->Clear();
    }
}

// Applies the rules of a kind in layers: wide lists first, then the narrower locks that must
// override them, then pages and labels, and last the defaults of a new document.
void TF_CadDoctoFiscal::SetaTipoDocto(const QString& iTipoDocto) {
    using namespace ListasTipoDocto;
    TDoctoFiscal* docto = Documento();
    // False only in an alteration whose document is absent or has no active bookkeeping. It hides
    // the item buttons and locks the goods columns without clearing them.
    const bool Value =
        FTipoOperacao == toAlteracao ? docto != nullptr && docto->flgEscritaAtiva() : true;
    for (TF_FrameBase* frame :
         {FM_DoctoFiscalitem, FM_DoctoFiscalItemServico, FM_DoctoImportacao}) {
        frame->TB_Incluir()->setVisible(Value);
        frame->TB_Excluir()->setVisible(Value);
    }
    HabilitarFramesFilhos(kMunicipios, false, false);
    // The first character picks services or goods, but the import page needs the whole code. A
    // kind "0" shows that page, whereas a longer code starting with "0" gets the service rules
    // without it.
    const QString tipo = iTipoDocto.left(1);
    const bool proprio = Texto("COD_FSISTEMA") == kSistemaDoctoProprio;
    const TRotulosTipoDocto* rotulos = nullptr;
    if (tipo == QLatin1String("0") || tipo == QLatin1String("1")) {
        HabilitarFramesFilhos(kServicoLimpos, false, true);
        HabilitarFramesFilhos(kServicoAbertos, true, false);
        // Must follow kServicoAbertos, which has just opened VLR_MERC_SERV and the PIS and COFINS
        // bases.
        if (proprio)
            HabilitarFramesFilhos(fflg_docto_fiscal_auto == QLatin1String("0")
                                      ? kServicoProprioContratado
                                      : kServicoProprio,
                                  false, false);
        MostrarPagina(TS_Produtos, false);
        MostrarPagina(TS_Servicos, true);
        MostrarPagina(TS_Importacao, iTipoDocto == QLatin1String("0"));
        rotulos = &kRotulosServico;
        HabilitarFramesFilhos(kModelo, false, true);
        if (Value) {
            if (Editando())
                Definir("COD_FMODELO", QVariant());
            cb_ModeloExit();
        }
    } else if (tipo == QLatin1String("2") || tipo == QLatin1String("3")) {
        HabilitarFramesFilhos(kMercadoriaEscrita, Value, false);
        HabilitarFramesFilhos(kMercadoriaLimpos, false, true);
        // The totals of an own document are locked even with an open book. This has to come after
        // kMercadoriaEscrita, which opens several of the same columns, such as VLR_ICMS and
        // VLR_IPI.
        if (proprio)
            HabilitarFramesFilhos(kMercadoriaTotaisProprio, false, false);
        else
            HabilitarFramesFilhos(kMercadoriaTotaisOutroSistema, Value, false);
        HabilitarFramesFilhos(kMercadoriaCabecalho, Value, false);
        MostrarPagina(TS_Produtos, true);
        MostrarPagina(TS_Servicos, false);
        MostrarPagina(TS_Importacao, iTipoDocto == QLatin1String("2"));
        MostrarPagina(TS_ProcessoReferenciado, true);
        rotulos = &kRotulosMercadoria;
        HabilitarFramesFilhos(kModelo, Value, false);
        // Runs after the header list, which opens CHV_NFE with the rest; the model then decides
        // whether the key may stay open.
        if (Value)
            cb_ModeloExit();
    } else {
        // A kind outside 0 to 3 keeps the current labels and pages; only the item buttons and the
        // municipality lock have been applied.
        return;
    }
    L_ValorPisStRet->setText(QString::fromUtf8(rotulos->PisRetido));
    L_CofinsStRet->setText(QString::fromUtf8(rotulos->CofinsRetido));
    L_DataEntradaSaida->setText(QString::fromUtf8(rotulos->Data));
    L_ChaveNfe->setText(QString::fromUtf8(rotulos->Chave));

    // The defaults below are for a new document only; an altered one keeps its stored values.
    if (FTipoOperacao != toInclusao || !Value || !Editando())
        return;
    // Kinds 0 and 2 give FLG_EMITENTE "1", kinds 1 and 3 give "0". A new document of kind 2
    // therefore starts with emitter "1" and freight "1".
    const bool terceiros = tipo == QLatin1String("0") || tipo == QLatin1String("2");
    Definir("FLG_EMITENTE", terceiros ? QStringLiteral("1") : QStringLiteral("0"));
    if (tipo == QLatin1String("2") || tipo == QLatin1String("3"))
        Definir("FLG_FRETE", QStringLiteral("1"));
    if (Texto("COD_FSITUACAO") != QLatin1String("00"))
        PrepararSituacaoPadrao();
}

// Fills the combo from the default query and then writes "00" to the column itself.
void TF_CadDoctoFiscal::PrepararSituacaoPadrao() {
    lcb_Situacao->SetarValorPadrao(TSituacaoDocto::SQLComboSituacaoDocto(qint64(0)));
    Definir("COD_FSITUACAO", QStringLiteral("00"));
}

void TF_CadDoctoFiscal::EvtTipoDocumento() {
    QString tipo = cb_IndDocto->Value();
    // The combo comes first, as it may hold a choice the record does not have yet; the record's
    // kind serves when the combo is empty.
    if (tipo.isEmpty())
        tipo = TipoCabecalho();
    // Applying the same kind again would repeat the clearing rules and wipe values keyed since, so
    // a repeated event stops here.
    if (tipo == FFlgConfigTipoDocto)
        return;
    SetaTipoDocto(tipo);
    // Stored after the rules have run, so an exception in them leaves the kind to be applied at
    // the next event.
    FFlgConfigTipoDocto = tipo;
}

void TF_CadDoctoFiscal::cb_ModeloExit() {
    // This is a text comparison: "2" and "3" sort above "1", while an empty kind sorts below it
    // and counts as not goods.
    const bool mercadoria = TipoCabecalho() > QLatin1String("1");
    // Goods with model "55" keep the key open; goods with another model, or none, have it locked
    // and cleared. For services the model does not matter.
    if (Texto("COD_FMODELO") != QLatin1String("55") && mercadoria)
        HabilitarFramesFilhos(ListasTipoDocto::kChaveNfe, false, true);
    else
        HabilitarFramesFilhos(ListasTipoDocto::kChaveNfe, true, false);
}

void TF_CadDoctoFiscal::CH_ExtemporaneaClick() {
    if (!Editando())
        return;
    if (CH_Extemporanea->isChecked()) {
        E_dtaExtemporanea->setEnabled(true);
        return;
    }
    // Unticking also empties the date, so no late-entry date is left behind a disabled editor.
    E_dtaExtemporanea->setEnabled(false);
    Definir("dta_docto_extemporaneo", QVariant());
}

void TF_CadDoctoFiscal::E_DataDoctoExit() {
    // Only a row being inserted gets the server's date, and only when no valid one was keyed; a
    // blank date in an alteration stays blank.
    if (CDS_Dados()->State() == dsInsert && !E_DataDocto->Data().isValid())
        E_DataDocto->SetData(ConexaoServidor()->PegarDataServidorBD());
}

void TF_CadDoctoFiscal::E_DataEntradaSaidaExit() {
    if (CDS_Dados()->State() == dsInsert && !E_DataEntradaSaida->Data().isValid())
        E_DataEntradaSaida->SetData(ConexaoServidor()->PegarDataServidorBD());
}

void TF_CadDoctoFiscal::E_EstabelecimentoCloseUp() {
    // The municipality editor is locked by SetaTipoDocto, so the column is filled from the chosen
    // establishment's row.
    DoctoFiscalFilhoJanela::CopiarDaLinhaEscolhida(E_Estabelecimento,
                                                   QStringLiteral("COD_FMUNICIPIO"), CDS_Dados(),
                                                   QStringLiteral("cod_fmunicipio_est"));
}

void TF_CadDoctoFiscal::cb_ParticipanteCloseUp() {
    DoctoFiscalFilhoJanela::CopiarDaLinhaEscolhida(cb_Participante,
                                                   QStringLiteral("COD_FMUNICIPIO"), CDS_Dados(),
                                                   QStringLiteral("cod_fmunicipio_part"));
}

void TF_CadDoctoFiscal::cb_TipoPagtoEnter() {
    // An existing choice is kept. At least two entries are needed because the next step selects
    // index 1, the second one.
    if (!Editando() || !cb_TipoPagto->Value().isEmpty() || cb_TipoPagto->count() < 2)
        return;
    cb_TipoPagto->setCurrentIndex(1);
    Definir("FLG_PAGTO", QStringLiteral("1"));
}

void TF_CadDoctoFiscal::lcb_SituacaoEnter() {
    // The default is offered only while the combo is empty, so entering the editor never replaces
    // a chosen situation.
    if (lcb_Situacao->Value().isEmpty())
        lcb_Situacao->SetarValorPadrao(TSituacaoDocto::SQLComboSituacaoDocto(qint64(0)));
}
