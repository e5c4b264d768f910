/*
 * Runs the registration window for fiscal documents kept as "Demais Documentos": header, values
 * and three child tabs for items, ICMS adjustments and CT-e notes. The document kind in
 * FLG_DOCTO_EX drives the window: ConfigurarTipoDocumento opens, closes and labels the header
 * editors from a table with an entry per kind or group of kinds. Item changes and editor exits
 * feed the totals back into the header through Definir, which writes only while the dataset is
 * being edited. FFlgConfigTipoDocto remembers the kind last configured by choice,
 * FHistoricoPreenchimento carries values from one save to the next insertion, and g_JanelaAcerto
 * holds the single window used for correcting inconsistencies.
 */
#include "U_CadDoctoEx.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "U_CadDoctoExAjIcms.h"
#include "U_CadDoctoExItem.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DoctoEx.h"
#include "U_DoctoExAjICMS.h"
#include "U_DoctoExItem.h"
#include "U_DoctoExJanela.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_DoctoFiscalItemJanela.h"
#include "U_Estabelecimento.h"
#include "U_FNotasCTe.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_InformacaoFiscal.h"
#include "U_JanelaMdi.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_ModeloNF.h"
#include "U_NotasCTe.h"
#include "U_Participante.h"
#include "U_SituacaoDocto.h"

using DoctoFiscalFilhoJanela::ContribuinteLogado;

namespace {

// The header editors the kinds open or close (the code, kind, establishment, participant and
// extemporaneous date stay aside).
const QString kCamposCabecalho = QStringLiteral(
    "FLG_IND_OPER;FLG_EMITENTE;COD_FMODELO;COD_FSITUACAO;NUM_SERIE;NUM_SUB_SERIE;NUM_DOCTO_EX;"
    "CHV_NFE;DTA_DOCTO_EX;DTA_ENT_SAI_AQUIS_SERV;VLR_DOCTO_EX;DES_DOCTO_EX;VLR_SERVICO;"
    "VLR_SERVICO_NT;VLR_OUTRAS_DESPESAS;VLR_BASE_CALC_ICMS;VLR_ICMS;VLR_PIS;VLR_COFINS;"
    "VLR_PIS_ST_RET;VLR_COFINS_ST_RET;VLR_ISS;FLG_DOCTO_EXTEMPORANEO;FLG_TP_CTE;CHV_CTE_REF;"
    "COD_INFORMACAO_FISCAL;FLG_IND_FRET;COD_FCCONTABIL;VLR_DESCONTO_EX;VLR_TERCEIROS_EX;"
    "VLR_BASE_CALC_ICMS_ST;VLR_ICMS_ST;COD_FMUNICIPIO_ORIG;COD_FMUNICIPIO_DEST;");

// By document kind: the header fields the kind does not use (closed and emptied), the
// operation indicators it offers (none: the list stays) and its labels.
struct TConfigTipoDocto {
    // Each character is one kind, so "345" gives kinds 3, 4 and 5 the same entry.
    const char* Tipos;
    // Names separated by semicolons, taken from kCamposCabecalho. ConfigurarTipoDocumento also
    // subtracts this list from the full one, so a name spelled differently in the two lists would
    // break that subtraction.
    const char* Campos;
    // Fills two parallel lists, texts and stored values. Null leaves the items already in
    // E_IndOper, as for kind 1, whose entry closes FLG_IND_OPER anyway.
    void (*IndicadoresOperacao)(QStringList&, QStringList&);
    // A null label, here or in RotuloVlrServ, means the default text that ConfigurarTipoDocumento
    // has just put back.
    const char* RotuloIndOper;
    const char* RotuloVlrServ;
};
// Entries are searched from the top and the first match wins, so a kind must appear in one entry
// only. Kinds outside 0 to 6 have no entry and keep the header as ConfigurarTipoDocumento opens it
// before the lookup.
const TConfigTipoDocto kConfigPorTipo[] = {
    {"0",
     "FLG_EMITENTE;COD_FMODELO;COD_FSITUACAO;NUM_SERIE;NUM_SUB_SERIE;NUM_DOCTO_EX;CHV_NFE;"
     "DTA_ENT_SAI_AQUIS_SERV;VLR_SERVICO;VLR_SERVICO_NT;VLR_OUTRAS_DESPESAS;VLR_BASE_CALC_ICMS;"
     "VLR_ICMS;VLR_PIS_ST_RET;VLR_COFINS_ST_RET;VLR_ISS;FLG_TP_CTE;CHV_CTE_REF;FLG_IND_FRET;"
     "COD_FCCONTABIL;VLR_DESCONTO_EX;VLR_TERCEIROS_EX;VLR_BASE_CALC_ICMS_ST;VLR_ICMS_ST;"
     "COD_INFORMACAO_FISCAL;COD_FMUNICIPIO_ORIG;COD_FMUNICIPIO_DEST;",
     &TiposFiscais::MontarComboTipoIndicadorOPEROUTRO, "Indicador de Operação Representativa",
     nullptr},
    {"1",
     "FLG_IND_OPER;COD_FSITUACAO;CHV_NFE;DTA_ENT_SAI_AQUIS_SERV;DES_DOCTO_EX;VLR_SERVICO_NT;"
     "VLR_OUTRAS_DESPESAS;VLR_BASE_CALC_ICMS;VLR_ICMS;VLR_PIS_ST_RET;VLR_COFINS_ST_RET;VLR_ISS;"
     "FLG_TP_CTE;CHV_CTE_REF;FLG_IND_FRET;VLR_TERCEIROS_EX;VLR_BASE_CALC_ICMS_ST;VLR_ICMS_ST;"
     "COD_INFORMACAO_FISCAL;COD_FMUNICIPIO_ORIG;COD_FMUNICIPIO_DEST;",
     nullptr, nullptr, "Vlr Merc."},
    {"2",
     "CHV_NFE;DES_DOCTO_EX;VLR_PIS_ST_RET;VLR_COFINS_ST_RET;VLR_ISS;FLG_TP_CTE;CHV_CTE_REF;"
     "FLG_IND_FRET;VLR_BASE_CALC_ICMS_ST;VLR_ICMS_ST;COD_FMUNICIPIO_ORIG;COD_FMUNICIPIO_DEST;",
     &TiposFiscais::MontarComboTipoIndicadorOPERTELECOM, nullptr, nullptr},
    {"345",
     "CHV_NFE;VLR_PIS_ST_RET;VLR_COFINS_ST_RET;VLR_ISS;FLG_TP_CTE;CHV_CTE_REF;FLG_IND_FRET;"
     "COD_FCCONTABIL;VLR_DESCONTO_EX;VLR_TERCEIROS_EX;COD_FMUNICIPIO_ORIG;COD_FMUNICIPIO_DEST;",
     &TiposFiscais::MontarComboTipoIndicadorOPEROUTRO, nullptr, nullptr},
    {"6",
     "DES_DOCTO_EX;VLR_SERVICO_NT;VLR_OUTRAS_DESPESAS;VLR_PIS_ST_RET;VLR_COFINS_ST_RET;VLR_ISS;"
     "VLR_TERCEIROS_EX;VLR_BASE_CALC_ICMS_ST;VLR_ICMS_ST;",
     &TiposFiscais::MontarComboTipoIndicadorOPERTELECOM, nullptr, nullptr},
};

// Finds the entry whose Tipos contains the kind: "4" is found inside "345" and returns the fourth
// entry, while "7" returns nullptr.
const TConfigTipoDocto* ConfigDoTipo(const QString& Tipo) {
    // The length test is needed because the search below is for a substring: an empty kind is
    // contained in any string and would return the entry of kind 0, and "34" would match "345".
    if (Tipo.size() != 1)
        return nullptr;
    for (const TConfigTipoDocto& c : kConfigPorTipo)
        if (QLatin1String(c.Tipos).contains(Tipo))
            return &c;
    return nullptr;
}

// Columns the list does not show.
const QString kColunasOcultas = QStringLiteral(
    "COD_FCONTRIBUINTE;VLR_SERVICO_NT;VLR_OUTRAS_DESPESAS;VLR_BASE_CALC_ICMS;VLR_ICMS;VLR_ISS;"
    "VLR_PIS;VLR_COFINS;VLR_PIS_ST_RET;VLR_COFINS_ST_RET;");

// The grid of a child frame shows the status picture and these columns, titled as given (an
// empty title keeps the child class's caption).
void MostrarColunas(TF_FrameBase* Frame,
                    const QList<std::pair<const char*, const char*>>& Colunas) {
    // A frame that has no dataset yet has no columns to arrange, so the call does nothing.
    TClientDataSet* ds = Frame->DS_Dados()->DataSet();
    if (ds == nullptr)
        return;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField* f = ds->Fields(i);
        const QString nome = f->FieldName().toUpper();
        // The status picture is skipped rather than shown, so its visibility stays as the frame
        // left it.
        if (nome == QLatin1String("FLG_IMG_STATUS_MANUTENCAO"))
            continue;
        // The field name was put in upper case above and the given names are compared as they
        // stand, so callers must write them in upper case or the column is hidden.
        const auto c = std::find_if(Colunas.cbegin(), Colunas.cend(), [&nome](const auto& p) {
            return nome == QLatin1String(p.first);
        });
        // Visibility is set both ways, so calling this again with another list also brings back
        // columns hidden earlier.
        f->SetVisible(c != Colunas.cend());
        // Only a null title keeps the caption; a title of zero length would be set as a blank one.
        if (c != Colunas.cend() && c->second != nullptr)
            f->SetDisplayLabel(QString::fromUtf8(c->second));
    }
}

// Being a QPointer, it turns null by itself when the window is destroyed, so AcertaInconsistencia
// cannot reuse a dead window.
QPointer<TF_CadDoctoEx> g_JanelaAcerto;

}  // namespace

// The build steps depend on their order: MontarCabecalho creates the layout that MontarValores
// extends, and LigarLookups needs the combos that MontarCabecalho created.
TF_CadDoctoEx::TF_CadDoctoEx(QWidget* parent) : TF_CadastroPadrao(parent) {
    setObjectName(QStringLiteral("F_CadDoctoEx"));
    setWindowTitle(QStringLiteral("Cadastro de Demais Documentos"));
    MontarCabecalho();
    MontarValores();
    MontarFrames();
    LigarLookups();
    // "-1" is none of the configured kinds, so the first kind chosen differs from it and
    // E_IndDocChange configures the window.
    FFlgConfigTipoDocto = QStringLiteral("-1");
}

// Same construction as the other constructor, with the record limit passed on to the base. A
// change to the build steps or their order must be made in both.
TF_CadDoctoEx::TF_CadDoctoEx(QWidget* parent, int ANumMaximoRegistros)
    : TF_CadastroPadrao(parent, ANumMaximoRegistros) {
    setObjectName(QStringLiteral("F_CadDoctoEx"));
    setWindowTitle(QStringLiteral("Cadastro de Demais Documentos"));
    MontarCabecalho();
    MontarValores();
    MontarFrames();
    LigarLookups();
    FFlgConfigTipoDocto = QStringLiteral("-1");
}

TF_CadDoctoEx::~TF_CadDoctoEx() = default;

// Lays out the header in two form columns and binds each editor to its field in DS_Dados. The
// vertical layout put on P_Dados here is the one MontarValores later appends the value groups to.
void TF_CadDoctoEx::MontarCabecalho() {
    PC_Dados()->setTabText(PC_Dados()->indexOf(TS_DadosPrincipais()),
                           QStringLiteral("Dados do Documento"));
    auto* raiz = new QVBoxLayout(P_Dados());
    auto* colunas = new QHBoxLayout();
    raiz->addLayout(colunas);
    auto* esquerda = new QFormLayout();
    auto* direita = new QFormLayout();
    colunas->addLayout(esquerda);
    colunas->addLayout(direita);
    // Builds a combo of fixed choices: the given function fills the texts and the stored values,
    // and the row is added to the chosen column.
    const auto combo = [this](QFormLayout* l, const char* nome, const char* campo,
                              const QString& rotulo, void (*montar)(QStringList&, QStringList&)) {
        QStringList textos, valores;
        if (montar != nullptr)
            montar(textos, valores);
        TDBComboBoxVorstal* c =
            DoctoFiscalItemJanela::NovoComboFixo(P_Dados(), DS_Dados(), QString::fromLatin1(nome),
                                                 QString::fromLatin1(campo), textos, valores);
        l->addRow(rotulo, c);
        return c;
    };
    E_Codigo = CamposCadastro::Edit(esquerda, DS_Dados(), QStringLiteral("E_Codigo"),
                                    QStringLiteral("COD_FDOCTO_EX"), QStringLiteral("Cód. Docto."));
    E_IndDoc = combo(esquerda, "E_IndDoc", "flg_docto_ex", QStringLiteral("Tipo Documento"),
                     &TiposFiscais::MontarComboTipoIndicadorDoc);
    E_Estabelecimento = CamposCadastro::Lookup(
        esquerda, DS_Dados(), QStringLiteral("E_Estabelecimento"),
        QStringLiteral("COD_FESTABELECIMENTO"), QStringLiteral("Estabelecimento"), 0);
    E_Partic = CamposCadastro::Lookup(
        esquerda, DS_Dados(), QStringLiteral("E_Partic"), QStringLiteral("COD_FPARTICIPANTE"),
        QStringLiteral("Participante (Informe no mínimo quatro dígitos para pesquisa)"), 4);
    E_Emitente = combo(esquerda, "E_Emitente", "FLG_EMITENTE", QStringLiteral("Tipo Emitente"),
                       &TiposFiscais::MontarComboTipoIndicadorEmitente);
    E_Modelo = CamposCadastro::Lookup(esquerda, DS_Dados(), QStringLiteral("E_Modelo"),
                                      QStringLiteral("COD_FMODELO"), QStringLiteral("Modelo"), 0);
    E_Situa = CamposCadastro::Lookup(esquerda, DS_Dados(), QStringLiteral("E_Situa"),
                                     QStringLiteral("COD_FSITUACAO"),
                                     QStringLiteral("Situação do Documento"), 0);
    E_Serie = CamposCadastro::Edit(esquerda, DS_Dados(), QStringLiteral("E_Serie"),
                                   QStringLiteral("NUM_SERIE"), QStringLiteral("Série"));
    DoctoFiscalFilhoJanela::Maiusculas(E_Serie);
    E_SubSerie = CamposCadastro::Edit(esquerda, DS_Dados(), QStringLiteral("E_SubSerie"),
                                      QStringLiteral("NUM_SUB_SERIE"), QStringLiteral("SubSérie"));
    DoctoFiscalFilhoJanela::Maiusculas(E_SubSerie);
    E_Documento = CamposCadastro::Edit(esquerda, DS_Dados(), QStringLiteral("E_Documento"),
                                       QStringLiteral("NUM_DOCTO_EX"), QStringLiteral("Nº Docto."));
    E_Documento->setMaxLength(9);
    // The label is created by hand and kept in a member because ConfigurarTipoDocumento changes
    // its text by kind. The combo starts with no items for the same reason; PreencherIndOper
    // supplies them.
    L_IndOper = new QLabel(QStringLiteral("Indicador de Operação"), P_Dados());
    L_IndOper->setObjectName(QStringLiteral("L_IndOper"));
    E_IndOper = DoctoFiscalItemJanela::NovoComboFixo(
        P_Dados(), DS_Dados(), QStringLiteral("E_IndOper"), QStringLiteral("FLG_IND_OPER"), {}, {});
    direita->addRow(L_IndOper, E_IndOper);
    E_DocDesc =
        CamposCadastro::Edit(direita, DS_Dados(), QStringLiteral("E_DocDesc"),
                             QStringLiteral("DES_DOCTO_EX"), QStringLiteral("Descrição Documento"));
    E_DtDoc = CamposCadastro::Data(direita, DS_Dados(), QStringLiteral("E_DtDoc"),
                                   QStringLiteral("DTA_DOCTO_EX"), QStringLiteral("Data Docto"));
    E_DtEntrada = CamposCadastro::Data(direita, DS_Dados(), QStringLiteral("E_DtEntrada"),
                                       QStringLiteral("DTA_ENT_SAI_AQUIS_SERV"),
                                       QStringLiteral("Data Entrada"));
    E_Nfe = CamposCadastro::Edit(direita, DS_Dados(), QStringLiteral("E_Nfe"),
                                 QStringLiteral("CHV_NFE"), QStringLiteral("Chave NF-e/CT-e"));
    DoctoExJanela::SomenteDigitos(E_Nfe);
    CB_TipoFrete = combo(direita, "CB_TipoFrete", "FLG_IND_FRET", QStringLiteral("Indicador Frete"),
                         &TiposFiscais::MontarComboTipoIndicaTipoFrete);
    E_CHaveRef = CamposCadastro::Edit(direita, DS_Dados(), QStringLiteral("E_CHaveRef"),
                                      QStringLiteral("CHV_CTE_REF"),
                                      QStringLiteral("Chave CT-e Referência"));
    DoctoExJanela::SomenteDigitos(E_CHaveRef);
    E_MunOrigem = CamposCadastro::Edit(direita, DS_Dados(), QStringLiteral("E_MunOrigem"),
                                       QStringLiteral("COD_FMUNICIPIO_ORIG"),
                                       QStringLiteral("Município de Origem"));
    DoctoExJanela::SomenteDigitos(E_MunOrigem);
    E_MunDestino = CamposCadastro::Edit(direita, DS_Dados(), QStringLiteral("E_MunDestino"),
                                        QStringLiteral("COD_FMUNICIPIO_DEST"),
                                        QStringLiteral("Município de Destino"));
    DoctoExJanela::SomenteDigitos(E_MunDestino);
    CB_TipoConhecimentoTransp =
        combo(direita, "CB_TipoConhecimentoTransp", "FLG_TP_CTE",
              QStringLiteral("Tipo de Conhecimento de Transporte Eletrônico"),
              &TiposFiscais::MontarComboTipoIndicaTipoCte);
    E_CCOntabil = CamposCadastro::Edit(direita, DS_Dados(), QStringLiteral("E_CCOntabil"),
                                       QStringLiteral("COD_FCCONTABIL"),
                                       QStringLiteral("Código Conta Contábil"));
    CH_Extemporaneo = CamposCadastro::Check(direita, DS_Dados(), QStringLiteral("CH_Extemporaneo"),
                                            QStringLiteral("FLG_DOCTO_EXTEMPORANEO"),
                                            QStringLiteral("Extemporâneo?"));
    E_dtaExtemporanea = CamposCadastro::Data(
        direita, DS_Dados(), QStringLiteral("E_dtaExtemporanea"),
        QStringLiteral("DTA_DOCTO_EXTEMPORANEO"), QStringLiteral("Data Extemporânea"));
    // The date starts closed and is opened only by HabilitarDataExtemporanea, once the box above
    // it is ticked.
    E_dtaExtemporanea->setEnabled(false);
    LC_InformacaoComplementar = CamposCadastro::Lookup(
        direita, DS_Dados(), QStringLiteral("LC_InformacaoComplementar"),
        QStringLiteral("cod_informacao_fiscal"), QStringLiteral("Informação Complementar"), 0);

    // Both signals may report one choice. The second call finds the kind already recorded in
    // FFlgConfigTipoDocto and returns, so the header is not configured, and its unused fields not
    // emptied, twice.
    connect(E_IndDoc, &QComboBox::activated, this,
            [this] { FuncoesVisuais::Protegido([this] { E_IndDocChange(); }); });
    connect(E_IndDoc, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { E_IndDocChange(); }); });
    connect(CH_Extemporaneo, &QCheckBox::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { HabilitarDataExtemporanea(); }); });
    // Both signals lead to the same handler, which can run twice for one choice because it derives
    // its result afresh from the text shown.
    connect(LC_InformacaoComplementar, &QComboBox::activated, this,
            [this] { FuncoesVisuais::Protegido([this] { LC_InformacaoComplementarCloseUp(); }); });
    connect(LC_InformacaoComplementar, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { LC_InformacaoComplementarCloseUp(); }); });
    AoSair(E_DtDoc, [this] { E_DtDocExit(); });
    AoSair(E_DtEntrada, [this] { E_DtEntradaExit(); });
    // The kind combo has no exit action, so AoSair does not install the filter for it; eventFilter
    // needs it here to see the focus arriving.
    E_IndDoc->installEventFilter(this);
}

// Appends the row of value groups below the header columns. It requires MontarCabecalho to have
// run, since it takes the layout of P_Dados and casts it without a check.
void TF_CadDoctoEx::MontarValores() {
    auto* raiz = static_cast<QVBoxLayout*>(P_Dados()->layout());
    auto* linha = new QHBoxLayout();
    raiz->addLayout(linha);
    const auto grupo = [&](const char* nome, const QString& titulo) {
        auto* g = new QGroupBox(titulo, P_Dados());
        g->setObjectName(QString::fromLatin1(nome));
        linha->addWidget(g);
        return new QFormLayout(g);
    };
    const auto edit = [this](QFormLayout* l, const char* nome, const char* campo,
                             const QString& rotulo) {
        return CamposCadastro::Edit(l, DS_Dados(), QString::fromLatin1(nome),
                                    QString::fromLatin1(campo), rotulo);
    };
    QFormLayout* totais = grupo("GB_Totais", QStringLiteral("Valores/Totais"));
    E_VlrDoc = edit(totais, "E_VlrDoc", "VLR_DOCTO_EX", QStringLiteral("Valor Docto"));
    // Tab skips the document total, which AtualizarTotaisDocumento calculates; it can still be
    // reached with the mouse when it is enabled.
    E_VlrDoc->setFocusPolicy(Qt::ClickFocus);
    // Built without the edit helper so that the label stays reachable: kind 1 renames it to "Vlr
    // Merc." and other kinds restore "Valor Serviço".
    L_VlrServ = new QLabel(QStringLiteral("Valor Serviço"), P_Dados());
    L_VlrServ->setObjectName(QStringLiteral("L_VlrServ"));
    E_VlrServ = new TDBEditVorstal(P_Dados());
    E_VlrServ->setObjectName(QStringLiteral("E_VlrServ"));
    E_VlrServ->SetDataSource(DS_Dados());
    E_VlrServ->SetDataField(QStringLiteral("VLR_SERVICO"));
    totais->addRow(L_VlrServ, E_VlrServ);
    E_VlrSerNT = edit(totais, "E_VlrSerNT", "VLR_SERVICO_NT", QStringLiteral("Vlr Serviço NT"));
    E_ValDesc = edit(totais, "E_ValDesc", "VLR_DESCONTO_EX", QStringLiteral("Valor Desconto"));
    E_valTerc = edit(totais, "E_valTerc", "VLR_TERCEIROS_EX", QStringLiteral("Valor Terceiros"));
    E_VlrOutras =
        edit(totais, "E_VlrOutras", "VLR_OUTRAS_DESPESAS", QStringLiteral("Vlr Outras Desp."));
    QFormLayout* federais = grupo("GB_Federais", QStringLiteral("Impostos Federais"));
    E_VlrPIS = edit(federais, "E_VlrPIS", "VLR_PIS", QStringLiteral("Valor PIS"));
    E_VlrCOFINS = edit(federais, "E_VlrCOFINS", "VLR_COFINS", QStringLiteral("Valor COFINS"));
    E_VlrPISST = edit(federais, "E_VlrPISST", "VLR_PIS_ST_RET", QStringLiteral("Valor PIS ST"));
    E_CofinsST =
        edit(federais, "E_CofinsST", "VLR_COFINS_ST_RET", QStringLiteral("Valor COFINS ST"));
    QFormLayout* estaduais = grupo("GB_Estaduais", QStringLiteral("Impostos Estaduais"));
    E_BaseCalc = edit(estaduais, "E_BaseCalc", "VLR_BASE_CALC_ICMS", QStringLiteral("Vlr BC ICMS"));
    E_VlrIcms = edit(estaduais, "E_VlrIcms", "VLR_ICMS", QStringLiteral("Valor ICMS"));
    E_VlrBCIcmsST =
        edit(estaduais, "E_VlrBCIcmsST", "VLR_BASE_CALC_ICMS_ST", QStringLiteral("Vlr BC ICMS ST"));
    E_VlrIcmsST = edit(estaduais, "E_VlrIcmsST", "VLR_ICMS_ST", QStringLiteral("Valor ICMS ST"));
    QFormLayout* municipais = grupo("GB_Municipais", QStringLiteral("Impostos Municipais"));
    E_VlrISS = edit(municipais, "E_VlrISS", "VLR_ISS", QStringLiteral("Valor ISS"));

    // Only the values with a rule on leaving are registered. The service value, the discount and
    // the ICMS ST recalculate the document total, while PIS and COFINS only fill themselves from
    // the items.
    AoSair(E_VlrServ, [this] { E_VlrServExit(); });
    AoSair(E_ValDesc, [this] { E_ValDescExit(); });
    AoSair(E_VlrPIS, [this] { E_VlrPISExit(); });
    AoSair(E_VlrCOFINS, [this] { E_VlrCOFINSExit(); });
    AoSair(E_VlrIcmsST, [this] { E_VlrIcmsSTExit(); });
}

// Creates one tab per child list, each holding a frame that is still without data.
// ParametrizarListaObjetosFilhos connects the frames to the document's lists later.
void TF_CadDoctoEx::MontarFrames() {
    const auto aba = [this](const char* nome, const QString& titulo, const char* nomeFrame,
                            const QString& tituloFrame) {
        auto* p = new QWidget(PC_Dados());
        p->setObjectName(QString::fromLatin1(nome));
        auto* l = new QVBoxLayout(p);
        auto* frame = new TF_FrameBase(p);
        frame->setObjectName(QString::fromLatin1(nomeFrame));
        frame->L_TituloFilho()->setText(tituloFrame);
        l->addWidget(frame);
        PC_Dados()->addTab(p, titulo);
        return frame;
    };
    FM_ITEM = aba("TS_Itens", QStringLiteral("Dados Complementares/Itens"), "FM_ITEM",
                  QStringLiteral("Itens do Documento"));
    FM_AjustesICMS =
        aba("TS_AjustesICMS", QStringLiteral("Informação de Ajustes Fiscais"), "FM_AjustesICMS",
            QStringLiteral("Informação de Ajustes do Documento Fiscais"));
    FM_NotasCTe = aba("TS_NotasCTe", QStringLiteral("Notas Fiscais do CTe"), "FM_NotasCTe",
                      QStringLiteral("Notas Fiscais Vinculadas no CTe"));
    // After the frame's own action (its handlers were connected first).
    for (QToolButton* b : {FM_ITEM->TB_Incluir(), FM_ITEM->TB_Alterar(), FM_ITEM->TB_Excluir()})
        connect(b, &QToolButton::clicked, this,
                [this] { FuncoesVisuais::Protegido([this] { ItensAlterados(); }); });
    // A double click on the grid is followed by the same recalculation as the buttons, since an
    // item may be opened for editing that way too.
    connect(FM_ITEM->DBG_Filho(), &QAbstractItemView::doubleClicked, this,
            [this] { FuncoesVisuais::Protegido([this] { ItensAlterados(); }); });
}

// Gives each lookup the function that writes its SQL. The functions run when a list is loaded, so
// the logged contributor, the kind and the issuer are read at that moment and not when the window
// is built.
void TF_CadDoctoEx::LigarLookups() {
    E_Estabelecimento->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(ContribuinteLogado(), Valor);
    });
    E_Estabelecimento->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(ContribuinteLogado(), Valor);
    });
    const auto participantes = [](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipante(Valor, ContribuinteLogado());
    };
    E_Partic->SetOnCarregarListaOpcoes(participantes);
    E_Partic->SetOnCarregarListaOpcoesEdit(participantes);
    // The full list ignores the value passed in and asks for all models of the kind and issuer,
    // while the edit variant below passes the value on to narrow the query.
    E_Modelo->SetOnCarregarListaOpcoes([this](QString& SQL, const QString&) {
        SQL = TModeloNF::SQLCombomodeloPorTipoDoctoEx(Texto("FLG_DOCTO_EX"), Texto("FLG_EMITENTE"),
                                                      QString());
    });
    E_Modelo->SetOnCarregarListaOpcoesEdit([this](QString& SQL, const QString& Valor) {
        SQL = TModeloNF::SQLCombomodeloPorTipoDoctoEx(Texto("FLG_DOCTO_EX"), Texto("FLG_EMITENTE"),
                                                      Valor);
    });
    const auto situacoes = [this](QString& SQL, const QString& Valor) {
        SQL = TSituacaoDocto::SQLComboSituacaoDoctoPorTipoDoctoEx(Texto("FLG_DOCTO_EX"), Valor);
    };
    E_Situa->SetOnCarregarListaOpcoes(situacoes);
    E_Situa->SetOnCarregarListaOpcoesEdit(situacoes);
    // The two events use different queries here, unlike the establishment and participant lookups:
    // the edit variant goes through SQLComboInfComplChave.
    LC_InformacaoComplementar->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TInformacaoFiscal::SQLComboInfCompl(Valor, ContribuinteLogado());
    });
    LC_InformacaoComplementar->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TInformacaoFiscal::SQLComboInfComplChave(Valor, ContribuinteLogado());
    });
}

// The base runs first so that the settings made here are the ones that remain.
void TF_CadDoctoEx::ConfigurarFormulario() {
    TF_CadastroPadrao::ConfigurarFormulario();
    FClasseObjeto = &TDoctoEx::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Cadastro de Demais Documentos");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc = QStringLiteral("COD_FDOCTO_EX");
    FHelpContext = QStringLiteral("DoctoEx");
    E_NomeCampoFiltroPeriodoAutomatico()->setText(QStringLiteral("DTA_ENT_SAI_AQUIS_SERV"));
}

// Gives nullptr when there is no business object or it is of another class, so callers must test
// the result before using it.
TDoctoEx* TF_CadDoctoEx::Documento() const {
    return qobject_cast<TDoctoEx*>(ObjetoNegocioFormulario());
}

bool TF_CadDoctoEx::Editando() const {
    return DoctoExJanela::Editando(CDS_Dados());
}

// A closed dataset, an unknown field and a null value all give an empty string, so callers can
// compare kinds without testing the dataset first but cannot tell these cases apart.
QString TF_CadDoctoEx::Texto(const char* Campo) const {
    const TField* f =
        CDS_Dados()->Active() ? CDS_Dados()->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f != nullptr && !f->IsNull() ? f->AsString() : QString();
}

// Follows the same rule as Texto with zero as the fallback. The exit handlers rely on this: a
// blank amount and a typed 0 are treated alike.
Currency TF_CadDoctoEx::Moeda(const char* Campo) const {
    const TField* f =
        CDS_Dados()->Active() ? CDS_Dados()->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f != nullptr && !f->IsNull() ? f->AsCurrency() : Currency();
}

// Writes a field only while the dataset is being edited and silently skips unknown fields. A
// caller that depends on the value having been stored must check Editando itself.
void TF_CadDoctoEx::Definir(const char* Campo, const QVariant& Valor) {
    if (!Editando())
        return;
    if (TField* f = CDS_Dados()->FindField(QString::fromLatin1(Campo)))
        f->SetValue(Valor);
}

void TF_CadDoctoEx::FormatarCamposLista(TField* Campo) {
    TF_CadastroPadrao::FormatarCamposLista(Campo);
    if (Campo != nullptr &&
        CadastroPadraoSuporte::CampoNaLista(Campo->FieldName(), kColunasOcultas))
        Campo->SetVisible(false);
}

// Connects each child frame to its list in the current document. Without a document the frames are
// left as they were.
void TF_CadDoctoEx::ParametrizarListaObjetosFilhos() {
    TDoctoEx* d = Documento();
    if (d == nullptr)
        return;
    struct TFrameLista {
        TF_FrameBase* Frame;
        TListaFilhos* Lista;
        TClasseObjetoFilho Classe;
        TClasseFormFilho Janela;
    };
    const TFrameLista frames[] = {
        {FM_ITEM, d->ListaITEM(), &TDoctoExItem::staticMetaObject,
         &TF_CadDoctoExItem::staticMetaObject},
        {FM_AjustesICMS, d->ListaAjustesICMS(), &TDoctoExAjICMS::staticMetaObject,
         &TF_CadDoctoExAjIcms::staticMetaObject},
        {FM_NotasCTe, d->ListaNotasCTe(), &TNotasCTe::staticMetaObject,
         &TF_FNotasCTe::staticMetaObject},
    };
    // The children are read before the frame receives the list, and the frame is refreshed last,
    // once it knows the parent, the list and both classes. A null list skips its frame entirely.
    for (const TFrameLista& f : frames) {
        if (f.Lista == nullptr)
            continue;
        f.Lista->LerFilhos();
        f.Frame->SetObjetoNegocioPai(d);
        f.Frame->SetListaFilhos(f.Lista);
        f.Frame->SetClasseObjetoFilho(f.Classe);
        f.Frame->SetClasseFormularioFilho(f.Janela);
        f.Frame->AtualizarFrame();
    }
    // The columns are arranged after the refresh because MostrarColunas works on the fields of the
    // dataset the frame holds by then.
    MostrarColunas(FM_ITEM, {{"COD_FDOCTO_EX_ITEM", "Item"},
                             {"COD_FPRODUTO", "Prod./Serv."},
                             {"DES_PRODUTO", "Descrição Item"},
                             {"VLR_ITEM", "$ Item"},
                             {"COD_FCST_PIS", "PIS"},
                             {"ALQ_PIS", "% PIS"},
                             {"VLR_PIS", "$ PIS"},
                             {"COD_FCST_COFINS", "COFINS"},
                             {"ALQ_COFINS", "% COFINS"},
                             {"VLR_COFINS", "$ COFINS"}});
    MostrarColunas(FM_AjustesICMS, {{"COD_AJUSTE_ICMS", "Cód. Ajuste"},
                                    {"VLR_BASE_CALC_ICMS", "Base Calc. Ajuste"},
                                    {"ALQ_ICMS", "% ICMS"},
                                    {"VLR_ICMS", "Valor ICMS"},
                                    {"COD_FPRODUTO", "Produto"},
                                    {"DES_PRODUTO", "Descrição"}});
    // Null titles keep the captions that come from the child class, unlike the two grids above.
    MostrarColunas(FM_NotasCTe, {{"COD_FESTABELECIMENTO", nullptr},
                                 {"NOM_ESTABELECIMENTO", nullptr},
                                 {"COD_FPARTICIPANTE", nullptr},
                                 {"NOM_PARTICIPANTE", nullptr},
                                 {"COD_FDOCTO_CTE", nullptr},
                                 {"CHV_NFE", nullptr},
                                 {"NUM_DOCTO_EX", nullptr}});
}

// Replaces the operation indicators with those of the kind. Pairs are added up to the shorter
// list, so three texts with two values give two items. MostrarCampo comes last so that the combo
// shows the field's value against the new items.
void TF_CadDoctoEx::PreencherIndOper(void (*Montar)(QStringList&, QStringList&)) {
    QStringList textos, valores;
    Montar(textos, valores);
    E_IndOper->LimparItensValores();
    for (qsizetype i = 0; i < textos.size() && i < valores.size(); ++i)
        E_IndOper->AddItemValue(textos.at(i), valores.at(i));
    E_IndOper->MostrarCampo();
}

// Applies a kind to the header. It first opens everything and restores the default labels, then
// closes what the kind does not use, so nothing from the previously configured kind remains. It
// writes fields as well as enabling editors, so calling it can change the record.
void TF_CadDoctoEx::ConfigurarTipoDocumento(const QString& Tipo) {
    TDoctoEx* d = Documento();
    if (d == nullptr)
        return;
    // Only an alteration depends on the document's active write flag; any other operation counts
    // as editable here.
    const bool editando = FTipoOperacao == toAlteracao ? d->flgEscritaAtiva() : true;
    // Saving needs just one of the two write permissions, and is decided separately from the
    // editing flag above.
    BB_Gravar()->setEnabled(d->flgEscreveContrib() || d->flgEscreveFiscal());
    if (editando && Tipo == QLatin1String("1"))
        Definir("FLG_EMITENTE", QStringLiteral("1"));
    // Must come before the closings below: opening the whole list afterwards would undo them.
    HabilitarFramesFilhos(kCamposCabecalho, true, false);
    // These two are calculated from the items, so they are closed for every kind, without being
    // emptied.
    HabilitarFramesFilhos(QStringLiteral("VLR_DOCTO_EX;VLR_SERVICO;"), false, false);
    // The issuer can be chosen only while inserting; in other operations it is closed with its
    // value kept.
    if (FTipoOperacao != toInclusao)
        HabilitarFramesFilhos(QStringLiteral("FLG_EMITENTE;"), false, false);
    L_IndOper->setText(QStringLiteral("Indicador de Operação"));
    L_VlrServ->setText(QStringLiteral("Valor Serviço"));
    if (const TConfigTipoDocto* c = ConfigDoTipo(Tipo)) {
        const QString campos = QString::fromLatin1(c->Campos);
        // This is the only call that also empties the fields, so a value entered under another
        // kind does not stay in a field the new kind has no use for.
        HabilitarFramesFilhos(campos, false, true);
        if (c->IndicadoresOperacao != nullptr)
            PreencherIndOper(c->IndicadoresOperacao);
        if (c->RotuloIndOper != nullptr)
            L_IndOper->setText(QString::fromUtf8(c->RotuloIndOper));
        if (c->RotuloVlrServ != nullptr)
            L_VlrServ->setText(QString::fromUtf8(c->RotuloVlrServ));
        // When the record may not be edited, the remaining header fields are closed too, this time
        // without emptying. For kind 6, NUM_SERIE is not in the kind's own list, so it is closed
        // here.
        if (!editando)
            HabilitarFramesFilhos(FuncoesBasicas::SubListaAVersusListaB(kCamposCabecalho, campos,
                                                                        QStringLiteral(";")),
                                  false, false);
        // Inside this block only kinds 2 to 6 pass the test. Their issuer is fixed at "1" and the
        // combo is locked, overriding the general opening above.
        if (editando && Tipo != QLatin1String("0") && Tipo != QLatin1String("1")) {
            Definir("FLG_EMITENTE", QStringLiteral("1"));
            E_Emitente->setEnabled(false);
        }
    }
    // Runs last because the date must follow the check box, whatever kind was just applied.
    HabilitarDataExtemporanea();
}

// Ties the extemporaneous date to its check box. Unticking also clears the field, so a date typed
// before is lost and must be entered again after ticking. Outside editing, neither the editor nor
// the field is touched.
void TF_CadDoctoEx::HabilitarDataExtemporanea() {
    if (!Editando())
        return;
    if (CH_Extemporaneo->isChecked()) {
        E_dtaExtemporanea->setEnabled(true);
        return;
    }
    E_dtaExtemporanea->setEnabled(false);
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("DTA_DOCTO_EXTEMPORANEO")))
        f->Clear();
}

// Recalculates the service value and the document total. It uses the item totals the document
// already holds and does not call TotalizarItensServicos, so callers that changed items must do
// that first.
void TF_CadDoctoEx::AtualizarTotaisDocumento() {
    TDoctoEx* d = Documento();
    if (d == nullptr || !Editando())
        return;
    const QString tipo = Texto("FLG_DOCTO_EX");
    // Must be written before the total: for kinds other than 0 and 1 the formula below reads
    // VLR_SERVICO back from the dataset.
    Definir("VLR_SERVICO", QVariant::fromValue(d->TValorItem()));
    Currency documento;
    // Kinds 0 and 1 use the items alone: items of 1000.00 with item discounts of 50.00 give
    // 950.00. Other kinds use the header: 1000.00 less a discount of 50.00 plus ICMS ST of 30.00
    // gives 980.00. Blank header amounts count as zero.
    if (tipo == QLatin1String("0") || tipo == QLatin1String("1"))
        documento = d->TValorItem() - d->TValorDesconto();
    else
        documento = Moeda("VLR_SERVICO") - Moeda("VLR_DESCONTO_EX") + Moeda("VLR_ICMS_ST");
    Definir("VLR_DOCTO_EX", QVariant::fromValue(Currency::FromDouble(
                                FuncoesBasicas::Arredondar(documento.ToDouble(), 2))));
}

// Runs after the item buttons and the grid's double click. It totals the whole list again instead
// of applying a difference, so an action that changed no item gives the same totals.
void TF_CadDoctoEx::ItensAlterados() {
    TDoctoEx* d = Documento();
    if (d == nullptr || d->ListaITEM() == nullptr)
        return;
    d->TotalizarItensServicos();
    AtualizarTotaisDocumento();
}

// A blank or zero service value is taken from the items, which are totalled again for that; the
// document total is then recalculated in either case.
void TF_CadDoctoEx::E_VlrServExit() {
    TDoctoEx* d = Documento();
    if (d == nullptr || !Editando())
        return;
    if (Moeda("VLR_SERVICO") == Currency()) {
        d->TotalizarItensServicos();
        Definir("VLR_SERVICO", QVariant::fromValue(d->TValorItem()));
    }
    AtualizarTotaisDocumento();
}

// A blank or zero discount is replaced by the sum of the item discounts before the total is
// recalculated, so for kinds 2 to 6 the new discount already counts in it.
void TF_CadDoctoEx::E_ValDescExit() {
    TDoctoEx* d = Documento();
    if (d == nullptr || !Editando())
        return;
    if (Moeda("VLR_DESCONTO_EX") == Currency()) {
        d->TotalizarItensServicos();
        Definir("VLR_DESCONTO_EX", QVariant::fromValue(d->TValorDesconto()));
    }
    AtualizarTotaisDocumento();
}

// Fills PIS from the items only when it was left blank or zero: with items adding up to 16.50, a 0
// becomes 16.50 while a typed 20.00 stays. PIS does not enter the document total, so nothing else
// is recalculated.
void TF_CadDoctoEx::E_VlrPISExit() {
    TDoctoEx* d = Documento();
    if (d == nullptr || !Editando() || Moeda("VLR_PIS") != Currency())
        return;
    d->TotalizarItensServicos();
    Definir("VLR_PIS", QVariant::fromValue(d->TValorPisItem()));
}

// Same rule as E_VlrPISExit, applied to COFINS.
void TF_CadDoctoEx::E_VlrCOFINSExit() {
    TDoctoEx* d = Documento();
    if (d == nullptr || !Editando() || Moeda("VLR_COFINS") != Currency())
        return;
    d->TotalizarItensServicos();
    Definir("VLR_COFINS", QVariant::fromValue(d->TValorCofinsItem()));
}

// ICMS ST is added to the document total for kinds other than 0 and 1, so leaving it recalculates
// the total.
void TF_CadDoctoEx::E_VlrIcmsSTExit() {
    AtualizarTotaisDocumento();
}

// Configures the header when the chosen kind differs from the last one recorded. Choosing the same
// kind again does nothing, which protects the fields that a new configuration would empty.
void TF_CadDoctoEx::E_IndDocChange() {
    const QString tipo = E_IndDoc->Value();
    if (tipo == FFlgConfigTipoDocto)
        return;
    ConfigurarTipoDocumento(tipo);
    // Recorded only after the configuration finished: if that throws, the old kind stays here and
    // the next signal tries again.
    FFlgConfigTipoDocto = tipo;
}

// Gives a date left blank during an insertion the database server's date. Records being altered
// are not touched, so an empty date stays empty there.
void TF_CadDoctoEx::DataDeixada(const QString& Campo) {
    if (CDS_Dados()->State() != dsInsert)
        return;
    TField* f = CDS_Dados()->FindField(Campo);
    // Besides null and invalid dates, 30/12/1899 counts as blank, because it is day zero of the
    // Delphi date type. Any other valid date is kept.
    if (f == nullptr ||
        (!f->IsNull() && f->AsDate().isValid() && f->AsDate() != QDate(1899, 12, 30)))
        return;
    f->SetAsDate(ConexaoServidor()->PegarDataServidorBD());
}

// Keeps the complementary information and its validity date together: a real choice copies
// dta_vigencia_if from the chosen row, while an empty text or "NENHUM", in any letter case, resets
// both fields.
void TF_CadDoctoEx::LC_InformacaoComplementarCloseUp() {
    if (!Editando())
        return;
    const QString texto = LC_InformacaoComplementar->Text().trimmed().toUpper();
    if (!texto.isEmpty() && texto != QLatin1String("NENHUM")) {
        DoctoFiscalFilhoJanela::CopiarDaLinhaEscolhida(
            LC_InformacaoComplementar, QStringLiteral("dta_vigencia_if"), CDS_Dados(),
            QStringLiteral("dta_vigencia_if"));
        return;
    }
    Definir("cod_informacao_fiscal", QVariant());
    Definir("dta_vigencia_if", QVariant());
}

// Starts an insertion and fills its defaults. Kind 0 is applied first; if a save was made earlier
// in this window, the values of that save then replace it.
void TF_CadDoctoEx::BB_IncluirClick() {
    TF_CadastroPadrao::BB_IncluirClick();
    // Forgetting the configured kind makes the next choice configure the header even if it is the
    // same kind as in the previous record.
    FFlgConfigTipoDocto.clear();
    // The base may not have started the insertion; in that case there is no record to receive
    // defaults.
    if (!Editando())
        return;
    Definir("COD_FCONTRIBUINTE", ContribuinteLogado());
    Definir("FLG_STATUS_REG", 1);
    Definir("COD_FSISTEMA", QStringLiteral("LEDRAVON01"));
    Definir("FLG_DOCTO_EXTEMPORANEO", QStringLiteral("N"));
    Definir("DTA_DOCTO_EX", ConexaoServidor()->PegarDataServidorBD());
    if (E_IndDoc->isEnabled() && E_IndDoc->count() > 0) {
        E_IndDoc->setFocus();
        // Changing the index from code does not emit activated, so E_IndDocChange is not called by
        // it and the kind is written and configured explicitly below.
        E_IndDoc->setCurrentIndex(0);
        Definir("FLG_DOCTO_EX", QStringLiteral("0"));
        ConfigurarTipoDocumento(QStringLiteral("0"));
    }
    const QString estabelecimento = Texto("COD_FESTABELECIMENTO");
    if (!estabelecimento.isEmpty())
        E_Estabelecimento->SetarValorPadrao(
            TEstabelecimento::SQLComboEstabelecimentoChave(ContribuinteLogado(), estabelecimento));
    // The remembered values are written before the header is configured, because the configuration
    // has the last word: it empties fields the kind does not use and forces the issuer where the
    // kind requires it.
    if (FHistoricoPreenchimento.Carregado) {
        Definir("FLG_DOCTO_EX", FHistoricoPreenchimento.Flg_Docto_Fiscal);
        Definir("COD_FESTABELECIMENTO", FHistoricoPreenchimento.Cod_Festabelecimento);
        Definir("FLG_EMITENTE", FHistoricoPreenchimento.Flg_Emitente);
        Definir("COD_FMODELO", FHistoricoPreenchimento.Cod_FModelo);
        Definir("COD_FSITUACAO", FHistoricoPreenchimento.Cod_FSituacao);
        // The combo must show the field again first, since its Value is what the next two lines
        // read.
        E_IndDoc->MostrarCampo();
        ConfigurarTipoDocumento(E_IndDoc->Value());
        FFlgConfigTipoDocto = E_IndDoc->Value();
    }
}

// Configures the header from the stored kind, without going through the combo. FFlgConfigTipoDocto
// stays empty, so choosing even the same kind afterwards configures the header again.
void TF_CadDoctoEx::BB_AlterarClick() {
    TF_CadastroPadrao::BB_AlterarClick();
    FFlgConfigTipoDocto.clear();
    ConfigurarTipoDocumento(Texto("FLG_DOCTO_EX"));
    // ConfigurarTipoDocumento returns early when there is no document, before it reaches its own
    // call to this method.
    HabilitarDataExtemporanea();
}

void TF_CadDoctoEx::BB_ExcluirClick() {
    TF_CadastroPadrao::BB_ExcluirClick();
    FFlgConfigTipoDocto.clear();
}

void TF_CadDoctoEx::BB_FecharClick() {
    TF_CadastroPadrao::BB_FecharClick();
    BB_Pesquisar()->setEnabled(true);
}

// Completes the record and remembers its main values before handing the save to the base. The
// order matters because the base may change the dataset or even end the window's life.
void TF_CadDoctoEx::BB_GravarClick() {
    if (FTipoOperacao == toInclusao && Editando()) {
        const int tipo = Texto("FLG_DOCTO_EX").toInt();
        const QString tipoTexto = Texto("FLG_DOCTO_EX");
        // Chooses the date that defines the period: the document date for kinds 0, 1 and 6, the
        // entry date for kinds 2 to 5. Any other kind leaves it null and CHV_ESCRITA is not
        // written.
        const char* data = nullptr;
        if (tipoTexto == QLatin1String("0") || tipoTexto == QLatin1String("1") ||
            tipoTexto == QLatin1String("6"))
            data = "DTA_DOCTO_EX";
        else if (tipo >= 2 && tipo <= 5 && tipoTexto.size() == 1)
            data = "DTA_ENT_SAI_AQUIS_SERV";
        if (data != nullptr) {
            const TField* f = CDS_Dados()->FindField(QString::fromLatin1(data));
            const QDate d = f != nullptr && !f->IsNull() ? f->AsDate() : QDate();
            // The period is year times 100 plus month, so 15/03/2024 gives 202403. Without a valid
            // date the field keeps what it had. This happens only on insertion, so altering the
            // date later does not move the period here.
            if (d.isValid())
                Definir("CHV_ESCRITA", qint64(d.year()) * 100 + d.month());
        }
    }
    // Taken before the save, so the next insertion starts from these values even when the save
    // does not succeed.
    if (CDS_Dados()->Active()) {
        FHistoricoPreenchimento.Flg_Docto_Fiscal = Texto("FLG_DOCTO_EX");
        FHistoricoPreenchimento.Cod_Festabelecimento = Texto("COD_FESTABELECIMENTO");
        FHistoricoPreenchimento.Flg_Emitente = Texto("FLG_EMITENTE");
        FHistoricoPreenchimento.Cod_FModelo = Texto("COD_FMODELO");
        FHistoricoPreenchimento.Cod_FSituacao = Texto("COD_FSITUACAO");
        FHistoricoPreenchimento.Carregado = true;
    }
    // If saving destroys the window, this pointer turns null and the button is not touched. After
    // the base call, nothing here may use the window's members directly.
    QPointer<QPushButton> pesquisar(BB_Pesquisar());
    TF_CadastroPadrao::BB_GravarClick();
    if (pesquisar != nullptr)
        pesquisar->setEnabled(true);
}

// Marks in the item grid each item listed by the caller's dataset. It does nothing without a
// listed item, a document or an open item list.
void TF_CadDoctoEx::MarcarItensInconsistentes() {
    TClientDataSet* inconsistentes = FCDS_ItensInconsistencia;
    TDoctoEx* d = Documento();
    if (inconsistentes == nullptr || !inconsistentes->Active() || inconsistentes->IsEmpty() ||
        d == nullptr || d->ListaITEM() == nullptr)
        return;
    TClientDataSet* itens = d->ListaITEM()->DataSetControle();
    const TField* item = inconsistentes->FindField(QStringLiteral("CodFDoctoFiscalItem"));
    if (itens == nullptr || !itens->Active() || item == nullptr)
        return;
    // The field object follows the cursor, so it gives the item of the current row on each pass.
    // Locate must come before the mark because it positions the item list; items not found are
    // skipped. Both datasets end on a different row than they started.
    for (inconsistentes->First(); !inconsistentes->Eof(); inconsistentes->Next())
        if (itens->Locate(QStringLiteral("COD_FDOCTO_EX_ITEM"), item->AsInteger()))
            FM_ITEM->MarcarInconsistencia();
}

// Gives nullptr when no correction window is open, including after the user closed it but before
// it is destroyed.
TF_CadDoctoEx* TF_CadDoctoEx::JanelaAcerto() {
    return g_JanelaAcerto.data();
}

// Opens or reuses the correction window, loads the document identified by the filter as its only
// row and puts it in alteration. An invalid filter returns before any window is created or
// changed.
void TF_CadDoctoEx::AcertaInconsistencia(
    QObject* Sender, const TFiltroInconsistenciaFiscal& AFiltroInconsistenciaFiscal,
    TClientDataSet* ACDS_ItensInconsistencia) {
    if (!AFiltroInconsistenciaFiscal.FiltroValido())
        return;
    TF_CadDoctoEx* janela = g_JanelaAcerto.data();
    if (janela != nullptr) {
        if (janela->CDS_Dados()->Active())
            janela->CDS_Dados()->EmptyDataSet();
    } else {
        auto* dono = qobject_cast<QWidget*>(Sender);
        QMdiSubWindow* sub = nullptr;
        // Climbs from the caller through its parents to the nearest MDI child window, whose area
        // will receive the new one. A null or non-widget Sender ends the search at once.
        for (QWidget* w = dono; w != nullptr && sub == nullptr; w = w->parentWidget())
            sub = qobject_cast<QMdiSubWindow*>(w);
        janela = TF_CadastroPadrao::Criar<TF_CadDoctoEx>(dono, 1);
        // Registered as soon as it is created, so a further call finds this window instead of
        // opening a second one.
        g_JanelaAcerto = janela;
        // A child window of the main window beside the caller; a window of its own otherwise.
        if (sub != nullptr && sub->mdiArea() != nullptr) {
            QMdiSubWindow* nova = JanelaMdi::Adicionar(sub->mdiArea(), janela);
            janela->show();
            nova->show();
        } else {
            // With a parent, the widget would otherwise be drawn inside it; the flag makes it a
            // separate window. Changing flags hides a widget in Qt, so show must come afterwards.
            if (dono != nullptr)
                janela->setWindowFlags(Qt::Window);
            janela->show();
        }
    }
    janela->raise();
    // Replaced on every call, so a reused window works with the latest caller's list. Only the
    // pointer is kept and the window never deletes it, so the dataset must stay alive while it can
    // still be read.
    janela->FCDS_ItensInconsistencia = ACDS_ItensInconsistencia;
    janela->CB_PeriodoAuto()->setChecked(false);
    TDoctoEx* d = janela->Documento();
    if (d == nullptr)
        return;
    // The filter is loaded into the document object first and copied to the dataset below, so the
    // row shown and the business object describe the same document.
    d->CarregarFiltroInconsistencia(AFiltroInconsistenciaFiscal);
    TClientDataSet* ds = janela->CDS_Dados();
    // A closed dataset has no structure to append to, so it is opened empty first. Emptying it
    // next leaves exactly one row after the Append, which is the row BB_AlterarClick then works
    // on.
    if (!ds->Active())
        d->CarregarDataSetVazio(ds);
    ds->EmptyDataSet();
    ds->Append();
    d->AtributoToDataSet(ds);
    ds->Post();
    janela->BB_AlterarClick();
    // Comes last because marking gives up silently while the item list is not open.
    janela->MarcarItensInconsistentes();
}

void TF_CadDoctoEx::showEvent(QShowEvent* event) {
    TF_CadastroPadrao::showEvent(event);
    setWindowTitle(QStringLiteral("Cadastro de Demais Documentos"));
}

// Forgets the window once its closing is accepted, without waiting for its destruction, so the
// next correction opens a new one. A refused closing keeps it registered, and ordinary windows of
// this class leave the registration alone.
void TF_CadDoctoEx::closeEvent(QCloseEvent* event) {
    TF_CadastroPadrao::closeEvent(event);
    if (event->isAccepted() && g_JanelaAcerto == this)
        g_JanelaAcerto.clear();
}

// Registers the action to run when the editor loses focus. There is one action per editor:
// registering again replaces the earlier one.
void TF_CadDoctoEx::AoSair(QWidget* Editor, std::function<void()> Acao) {
    saidas_.insert(Editor, std::move(Acao));
    Editor->installEventFilter(this);
}

// Runs the exit actions and preselects the kind. It only observes: the event goes on to the base,
// so the editors still do their own focus handling.
bool TF_CadDoctoEx::eventFilter(QObject* Objeto, QEvent* Evento) {
    // Focus lost to a popup, such as an editor's own drop-down list or context menu, does not
    // count as leaving, so the totals are not recalculated while the user is still in the field.
    if (Evento->type() == QEvent::FocusOut && saidas_.contains(Objeto) &&
        static_cast<QFocusEvent*>(Evento)->reason() != Qt::PopupFocusReason) {
        // The action is copied out of the map, so it stays alive while it runs even if its entry
        // is replaced meanwhile.
        const std::function<void()> acao = saidas_.value(Objeto);
        FuncoesVisuais::Protegido([&acao] { acao(); });
    } else if (Evento->type() == QEvent::FocusIn && Objeto == E_IndDoc &&
               E_IndDoc->currentIndex() < 0 && E_IndDoc->count() > 0) {
        // Entering the kind with none chosen chooses the first.
        E_IndDoc->setCurrentIndex(0);
    }
    return TF_CadastroPadrao::eventFilter(Objeto, Evento);
}
