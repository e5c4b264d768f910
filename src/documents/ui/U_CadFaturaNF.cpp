/*
 * Runs the invoice form: its header, its instalments in a child frame and, in an alteration, a
 * page with the fiscal notes linked to it. Changes in the record arrive through DataChange, which
 * keeps the bookkeeping key in step with the date and shows the instalment group once the invoice
 * key is filled. Changes to instalments recompute the header totals and then the key lock, which
 * depends on how many rows remain. The link page reads its notes through a query of its own and
 * reads them again after the link dialog closes.
 */
#include "U_CadFaturaNF.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "U_CadFaturaNFParcela.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_Estabelecimento.h"
#include "U_FaturaNF.h"
#include "U_FaturaNFParcela.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FrameBase.h"
#include "U_FuncoesVisuais.h"
#include "U_InterfaceVinculoFaturaNF.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_Participante.h"
#include "U_Sistema.h"
#include "U_TiposFiscais.h"

namespace {

// Source system code given to each invoice included through this form.
const QString kSistemaFatura = QStringLiteral("LEDRAVON01");
// The key columns locked once the invoice is stored or has an instalment.
const QString kChaveCompleta = QStringLiteral(
    "COD_FCONTRIBUINTE;cod_festabelecimento;cod_fparticipante;cod_fatura_nf;cod_fsistema;"
    "chv_escrita;dta_escrita_fiscal;");
// The same without the source system, which a new invoice never changes.
const QString kChaveEditavel = QStringLiteral(
    "COD_FCONTRIBUINTE;cod_festabelecimento;cod_fparticipante;cod_fatura_nf;chv_escrita;"
    "dta_escrita_fiscal;");

// Fields that decide whether the instalment group shows.
bool CampoDoParcelamentoFatura(const QString& Nome) {
    // The same four columns are tested in AplicarRegraParcelamento; a column added to one place
    // has to be added to the other, or the group will not react to it.
    static const QStringList campos = {
        QStringLiteral("COD_FESTABELECIMENTO"), QStringLiteral("COD_FCONTRIBUINTE"),
        QStringLiteral("COD_FPARTICIPANTE"), QStringLiteral("COD_FATURA_NF")};
    return campos.contains(Nome, Qt::CaseInsensitive);
}

// The instalment grid's columns and titles; the other columns stay hidden.
struct TColunaFatura {
    // Column names are plain Latin-1, while titles may have accents and are read as UTF-8.
    const char* Campo;
    const char* Titulo;
};
constexpr TColunaFatura kColunasParcela[] = {{"FLG_IMG_STATUS_MANUTENCAO", "  "},
                                             {"NUM_PARCELA", "Num. da Parcela"},
                                             {"DTA_VENCIMENTO", "Vencimento"},
                                             {"VLR_PARCELA", "Valor"}};

// The linked-notes grid's columns and titles.
constexpr TColunaFatura kColunasNotas[] = {
    {"COD_FDOCTO_FISCAL", "Código"},        {"DTA_ENT_SAI_EXEC_SERV", "Data"},
    {"NUM_DOCTO_FISCAL", "Num. Documento"}, {"NUM_SERIE", "Série"},
    {"NUM_SUB_SERIE", "Sub Serie"},         {"VLR_DOCTO_FISCAL", "Valor Documento"},
    {"VLR_MERC_SERV", "Valor Mercadoria"}};

// Shows only the listed columns of a dataset, with their titles.
template <size_t N>
void MostrarColunasFatura(TClientDataSet* ds, const TColunaFatura (&colunas)[N]) {
    if (ds == nullptr)
        return;
    // All fields are hidden first, so a column added to the query later stays out of the grid
    // until it is listed. The table sets visibility and titles, not the order of columns.
    for (int i = 0; i < ds->FieldCount(); ++i)
        ds->Fields(i)->SetVisible(false);
    for (const TColunaFatura& c : colunas)
        if (TField* f = ds->FindField(QString::fromLatin1(c.Campo))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(c.Titulo));
        }
}

void CarregarComboFatura(TDBComboValores* Combo, const QStringList& Itens,
                         const QStringList& Valores) {
    // Emptied first, so loading the combo again does not double its entries. The loop stops at the
    // shorter list, which means no entry is added without its value.
    Combo->LimparItensValores();
    for (int i = 0; i < Itens.size() && i < Valores.size(); ++i)
        Combo->AddItemValue(Itens.at(i), Valores.at(i));
}

}  // namespace

// Editors are created in the order they appear on the page. The signals are connected near the
// end, when all the widgets their handlers use exist.
TF_CadFaturaNF::TF_CadFaturaNF(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadFaturaNF"));
    setWindowTitle(QStringLiteral("Cadastro de Faturas de Notas Fiscais"));
    PC_Dados()->setTabText(PC_Dados()->indexOf(TS_DadosPrincipais()),
                           QStringLiteral("Dados Principais"));

    E_Estabelecimento =
        NovoLookup(QStringLiteral("E_Estabelecimento"), QStringLiteral("COD_FESTABELECIMENTO"),
                   QStringLiteral("Estabelecimento"), 0);
    E_Estabelecimento->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(
            DoctoFiscalFilhoJanela::ContribuinteLogado(), Valor);
    });
    E_Estabelecimento->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimentoChave(
            DoctoFiscalFilhoJanela::ContribuinteLogado(), Valor);
    });
    // The last argument agrees with the four digits the label asks for, so change the two
    // together.
    cb_Participante = NovoLookup(
        QStringLiteral("cb_Participante"), QStringLiteral("COD_FPARTICIPANTE"),
        QStringLiteral("Participante (Informe no mínimo quatro dígitos para pesquisa)"), 4);
    cb_Participante->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipante(Valor,
                                                  DoctoFiscalFilhoJanela::ContribuinteLogado());
    });
    cb_Participante->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipanteChave(
            Valor, DoctoFiscalFilhoJanela::ContribuinteLogado());
    });

    cb_IndEmitente = new TDBComboValores(P_Dados());
    cb_IndEmitente->setObjectName(QStringLiteral("cb_IndEmitente"));
    cb_IndEmitente->SetDataSource(DS_Dados());
    cb_IndEmitente->SetDataField(QStringLiteral("FLG_IND_EMITENTE"));
    {
        QStringList itens, valores;
        TiposFiscais::MontarComboTipoIndicadorEmitente(itens, valores);
        CarregarComboFatura(cb_IndEmitente, itens, valores);
    }
    AdicionarEditor(cb_IndEmitente, QStringLiteral("Tipo Emitente"));
    E_NumDocto = NovoEdit(QStringLiteral("E_NumDocto"), QStringLiteral("COD_FATURA_NF"),
                          QStringLiteral("Nº Docto."), 20);
    E_DesFaturaNf = NovoEdit(QStringLiteral("E_DesFaturaNf"), QStringLiteral("DES_FATURA_NF"),
                             QStringLiteral("Descrição do Documento"), 255);
    // Left without entries here; showEvent loads them at the first showing.
    cb_TipoTitulo = new TDBComboValores(P_Dados());
    cb_TipoTitulo->setObjectName(QStringLiteral("cb_TipoTitulo"));
    cb_TipoTitulo->SetDataSource(DS_Dados());
    cb_TipoTitulo->SetDataField(QStringLiteral("FLG_IND_TITULO"));
    AdicionarEditor(cb_TipoTitulo, QStringLiteral("Tipo do Título"));

    // The bookkeeping date with its "Hoje" and "Limpa" buttons.
    auto* data = new QWidget(P_Dados());
    auto* ld = new QHBoxLayout(data);
    ld->setContentsMargins(0, 0, 0, 0);
    E_DataDocto = new TDBDateTimeEditVorstal(data);
    E_DataDocto->setObjectName(QStringLiteral("E_DataDocto"));
    E_DataDocto->SetDataSource(DS_Dados());
    E_DataDocto->SetDataField(QStringLiteral("DTA_ESCRITA_FISCAL"));
    ld->addWidget(E_DataDocto, 1);
    BT_Hoje = new QToolButton(data);
    BT_Hoje->setObjectName(QStringLiteral("BT_Hoje"));
    BT_Hoje->setText(QStringLiteral("Hoje"));
    ld->addWidget(BT_Hoje);
    BT_Limpa = new QToolButton(data);
    BT_Limpa->setObjectName(QStringLiteral("BT_Limpa"));
    BT_Limpa->setText(QStringLiteral("Limpa"));
    ld->addWidget(BT_Limpa);
    connect(BT_Hoje, &QToolButton::clicked, this, [this] {
        FuncoesVisuais::Protegido([this] {
            // The enabled test matters as much as the edit state: once the key is locked, the date
            // is part of it and this button must not change it.
            if (Editando() && E_DataDocto->isEnabled())
                E_DataDocto->SetData(ConexaoServidor()->PegarDataServidorBD());
        });
    });
    connect(BT_Limpa, &QToolButton::clicked, this, [this] {
        if (Editando() && E_DataDocto->isEnabled())
            E_DataDocto->Limpar();
    });
    AdicionarEditor(data, QStringLiteral("Data da Escrituração"));

    LBC_Sistema = NovoLookup(QStringLiteral("LBC_Sistema"), QStringLiteral("cod_fsistema"),
                             QStringLiteral("Sistema"), 0);
    LBC_Sistema->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TSistema::SQLComboSistema(Valor); });
    LBC_Sistema->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TSistema::SQLComboSistema(Valor); });
    // The source system is set by the program and never chosen by the user, hence the lookup is
    // disabled here and again after each operation.
    LBC_Sistema->setEnabled(false);

    // The instalments.
    G_Parcelamento = new QGroupBox(QStringLiteral("Informação de Parcelamento: "), P_Dados());
    G_Parcelamento->setObjectName(QStringLiteral("G_Parcelamento"));
    auto* lp = new QVBoxLayout(G_Parcelamento);
    FM_ParcelasFatura = new TF_FrameBase(G_Parcelamento);
    FM_ParcelasFatura->setObjectName(QStringLiteral("FM_ParcelasFatura"));
    FM_ParcelasFatura->L_TituloFilho()->setText(QStringLiteral("Cadastro de Parcelas da Fatura"));
    lp->addWidget(FM_ParcelasFatura, 1);
    auto* totais = new QFormLayout;
    // Count and total are display only; AtualizarTotais works them out from the instalment rows.
    E_NumParcelas = EditSomenteLeitura(G_Parcelamento, QStringLiteral("E_NumParcelas"),
                                       QStringLiteral("NUM_PARCELAS"));
    totais->addRow(QStringLiteral("Qtde. Parcelas"), E_NumParcelas);
    E_ValorTotal = EditSomenteLeitura(G_Parcelamento, QStringLiteral("E_ValorTotal"),
                                      QStringLiteral("VLR_TOTAL_PARCELAS"));
    totais->addRow(QStringLiteral("Valor Total"), E_ValorTotal);
    lp->addLayout(totais);
    LayoutDados()->addRow(G_Parcelamento);
    // After the frame's own handling of the instalment.
    for (QToolButton* b : {FM_ParcelasFatura->TB_Incluir(), FM_ParcelasFatura->TB_Alterar(),
                           FM_ParcelasFatura->TB_Excluir()})
        connect(b, &QToolButton::clicked, this,
                [this] { FuncoesVisuais::Protegido([this] { ParcelasAlteradas(); }); });
    // A double click on the grid is handled like the frame's buttons. Qt calls slots in the order
    // they were connected, so this one runs after those the frame connected while it was being
    // built.
    connect(FM_ParcelasFatura->DBG_Filho(), &QAbstractItemView::doubleClicked, this,
            [this] { FuncoesVisuais::Protegido([this] { ParcelasAlteradas(); }); });

    MontarAbaVinculo();

    // The bookkeeping key and the instalment group follow the record's values.
    connect(DS_Dados(), &TDataSource::DataChange, this, [this](TField* Campo) {
        FuncoesVisuais::Protegido([this, Campo] { CampoAlterado(Campo); });
    });
    // Besides DataChange, these react when the user picks an entry or leaves an editor. Running a
    // rule twice does no harm: one only sets visibility, the other writes only when the key
    // differs.
    connect(E_Estabelecimento, &QComboBox::activated, this, [this] { AplicarRegraParcelamento(); });
    connect(cb_Participante, &QComboBox::activated, this, [this] { AplicarRegraParcelamento(); });
    connect(E_NumDocto, &QLineEdit::editingFinished, this, [this] { AplicarRegraParcelamento(); });
    connect(E_DataDocto, &QLineEdit::editingFinished, this, [this] { AtualizarChaveEscrita(); });

    FColunasLista = {QStringLiteral("COD_FESTABELECIMENTO"),
                     QStringLiteral("COD_FATURA_NF"),
                     QStringLiteral("NOM_PARTICIPANTE"),
                     QStringLiteral("COD_FPARTICIPANTE"),
                     QStringLiteral("NUM_PARCELAS"),
                     QStringLiteral("VLR_TOTAL_PARCELAS"),
                     QStringLiteral("DTA_PRIMEIRO_VENCIMENTO"),
                     QStringLiteral("DTA_ULTIMO_VENCIMENTO")};
    FEditCodigo = cb_Participante;
    FEditDescricao = E_DesFaturaNf;
    FEditsBloqueadosGravacao = {LBC_Sistema};
    FEditsBloqueadosPesquisa = {LBC_Sistema};
}

TF_CadFaturaNF::~TF_CadFaturaNF() = default;

// Builds the link page, which starts hidden. BB_AlterarClick shows it and BB_IncluirClick hides it
// again.
void TF_CadFaturaNF::MontarAbaVinculo() {
    TS_Vinculo = new QWidget(PC_Dados());
    TS_Vinculo->setObjectName(QStringLiteral("TS_Vinculo"));
    auto* l = new QVBoxLayout(TS_Vinculo);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Notas Fiscais Vinculadas à Fatura"), TS_Vinculo));
    topo->addStretch(1);
    BB_Vincular =
        new QPushButton(QStringLiteral("&Vincular Notas Fiscais à esta Fatura"), TS_Vinculo);
    BB_Vincular->setObjectName(QStringLiteral("BB_Vincular"));
    connect(BB_Vincular, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_VincularClick(); }); });
    topo->addWidget(BB_Vincular);
    l->addLayout(topo);
    auto* g = new QGroupBox(QStringLiteral("Dados da Fatura:"), TS_Vinculo);
    g->setObjectName(QStringLiteral("G_DadosFatura"));
    auto* lg = new QFormLayout(g);
    E_NumDoctoVinculo =
        EditSomenteLeitura(g, QStringLiteral("E_NumDoctoVinculo"), QStringLiteral("COD_FATURA_NF"));
    lg->addRow(QStringLiteral("Nº Docto."), E_NumDoctoVinculo);
    E_DesFaturaVinculo = EditSomenteLeitura(g, QStringLiteral("E_DesFaturaVinculo"),
                                            QStringLiteral("DES_FATURA_NF"));
    lg->addRow(QStringLiteral("Descrição do Documento"), E_DesFaturaVinculo);
    l->addWidget(g);
    // The form owns the dataset and its source. They are not joined here, so the grid stays empty
    // until ListarNotasVinculadas attaches the query result.
    FCDSNFVinculada = new TClientDataSet(this);
    FCDSNFVinculada->setObjectName(QStringLiteral("CDS_NFVinculada"));
    FDSNFVinculada = new TDataSource(this);
    DBG_NFVinculada = new TDBGridVorstal(TS_Vinculo);
    DBG_NFVinculada->setObjectName(QStringLiteral("DBG_NFVinculada"));
    DBG_NFVinculada->SetReadOnly(true);
    DBG_NFVinculada->SetDataSource(FDSNFVinculada);
    l->addWidget(DBG_NFVinculada, 1);
    PC_Dados()->addTab(TS_Vinculo, QStringLiteral("Vinculo de Notas Fiscais da Fatura"));
    PC_Dados()->setTabVisible(PC_Dados()->indexOf(TS_Vinculo), false);
}

void TF_CadFaturaNF::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TFaturaNF::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Faturas de Notas Fiscais"),
                     QStringLiteral("FaturaNF"), QStringLiteral("dta_escrita_fiscal"));
}

void TF_CadFaturaNF::showEvent(QShowEvent* event) {
    TF_CadTabelaCodigo::showEvent(event);
    // The set-up gives the caption the module's title; the window keeps its own caption.
    setWindowTitle(QStringLiteral("Cadastro de Faturas de Notas Fiscais"));
    // A form can be shown many times; the flag keeps the title types from being loaded again,
    // which would empty the combo under a value already chosen.
    if (FTiposTituloCarregados)
        return;
    FTiposTituloCarregados = true;
    QStringList itens, valores;
    TiposFiscais::MontarComboTipoIndFatura(itens, valores);
    CarregarComboFatura(cb_TipoTitulo, itens, valores);
}

// Gives null when the form has no business object or one of another class, so callers test the
// result before use.
TFaturaNF* TF_CadFaturaNF::Fatura() const {
    return qobject_cast<TFaturaNF*>(ObjetoNegocioFormulario());
}

bool TF_CadFaturaNF::Editando() const {
    const TClientDataSet* ds = CDS_Dados();
    return ds->State() == dsInsert || ds->State() == dsEdit;
}

// A missing column, a closed dataset and a null value all read as empty text, which lets the key
// rules test with isEmpty alone.
QString TF_CadFaturaNF::Texto(const char* Campo) const {
    const TField* f = CDS_Dados()->FindField(QString::fromLatin1(Campo));
    return f != nullptr && CDS_Dados()->Active() && !f->IsNull() ? f->AsString().trimmed()
                                                                 : QString();
}

void TF_CadFaturaNF::Definir(const char* Campo, const QVariant& Valor) {
    if (TField* f = CDS_Dados()->FindField(QString::fromLatin1(Campo)))
        f->SetValue(Valor);
}

void TF_CadFaturaNF::CampoAlterado(TField* Campo) {
    // A change without a field names no column to act on, and outside insert and edit the record
    // must not be written.
    if (Campo == nullptr || !Editando())
        return;
    // The key written by AtualizarChaveEscrita is in CHV_ESCRITA, which matches neither branch, so
    // the change it causes ends here instead of looping.
    if (Campo->FieldName().compare(QLatin1String("DTA_ESCRITA_FISCAL"), Qt::CaseInsensitive) == 0)
        AtualizarChaveEscrita();
    else if (CampoDoParcelamentoFatura(Campo->FieldName()))
        AplicarRegraParcelamento();
}

void TF_CadFaturaNF::ParametrizarListaObjetosFilhos() {
    TFaturaNF* fatura = Fatura();
    if (fatura == nullptr || fatura->ListaParcelas() == nullptr)
        return;
    TClientDataSet* ds = CDS_Dados();
    // Copies the row on screen into the business object before its instalments are read, so the
    // object matches the invoice being shown. An inclusion has no stored row to copy.
    if (FTipoOperacao != toInclusao && ds->Active() && !ds->IsEmpty())
        fatura->DataSetToAtributo(ds);
    TListaFilhos* lista = fatura->ListaParcelas();
    // A new invoice starts with no instalments, even if the list still holds those of the invoice
    // shown before.
    if (FTipoOperacao == toInclusao)
        lista->LimparFilho();
    else
        lista->LerFilhos();
    // The frame needs its parent, list and both classes before AtualizarFrame; the columns are set
    // afterwards, on the list's control dataset.
    FM_ParcelasFatura->SetObjetoNegocioPai(fatura);
    FM_ParcelasFatura->SetListaFilhos(lista);
    FM_ParcelasFatura->SetClasseObjetoFilho(&TFaturaNFParcela::staticMetaObject);
    FM_ParcelasFatura->SetClasseFormularioFilho(&TF_CadFaturaNFParcela::staticMetaObject);
    FM_ParcelasFatura->AtualizarFrame();
    MostrarColunasFatura(lista->DataSetControle(), kColunasParcela);
}

void TF_CadFaturaNF::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    // If the base did not enter inclusion, there is no new row to fill.
    if (FTipoOperacao != toInclusao)
        return;
    const QString contribuinte = DoctoFiscalFilhoJanela::ContribuinteLogado();
    Definir("COD_FCONTRIBUINTE", contribuinte);
    Definir("FLG_IND_EMITENTE", QStringLiteral("0"));
    Definir("FLG_STATUS_REG", 1);
    // The combo gets the default from its query and the column is then written directly, so both
    // hold the same system.
    LBC_Sistema->SetarValorPadrao(TSistema::SQLComboSistema(kSistemaFatura));
    Definir("COD_FSISTEMA", kSistemaFatura);
    LBC_Sistema->setEnabled(false);
    // An establishment already present in the new row is kept and only looked up by its key.
    // Otherwise the default is used, which starts as the taxpayer's own code.
    const QString atual = Texto("COD_FESTABELECIMENTO");
    if (!atual.isEmpty()) {
        E_Estabelecimento->SetarValorPadrao(
            TEstabelecimento::SQLComboEstabelecimentoChave(contribuinte, atual));
    } else {
        if (FEstabelecimentoPadrao.isEmpty())
            FEstabelecimentoPadrao = contribuinte;
        Definir("COD_FESTABELECIMENTO", FEstabelecimentoPadrao);
        E_Estabelecimento->SetarValorPadrao(
            TEstabelecimento::SQLComboEstabelecimento(contribuinte, FEstabelecimentoPadrao));
    }
    cb_Participante->setFocus();
    // A new invoice has no linked notes, so the page is hidden and the result of the previous
    // invoice closed.
    PC_Dados()->setTabVisible(PC_Dados()->indexOf(TS_Vinculo), false);
    FCDSNFVinculada->Close();
    AtualizarTotais();
    AplicarTravaChave();
    AplicarRegraParcelamento();
}

void TF_CadFaturaNF::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    if (FTipoOperacao != toAlteracao)
        return;
    // The totals are worked out again on entry, so the header agrees with the instalments even
    // before one is touched.
    AtualizarTotais();
    PC_Dados()->setTabVisible(PC_Dados()->indexOf(TS_Vinculo), true);
    ListarNotasVinculadas();
    LBC_Sistema->setEnabled(false);
    Definir("FLG_STATUS_REG", 1);
    AplicarTravaChave();
    AplicarRegraParcelamento();
    TFaturaNF* fatura = Fatura();
    // Linking depends on the invoice's own bookkeeping flag; the list of linked notes is shown
    // either way.
    BB_Vincular->setEnabled(fatura != nullptr && fatura->flgEscreveFiscal());
}

void TF_CadFaturaNF::BB_ExcluirClick() {
    TF_CadTabelaCodigo::BB_ExcluirClick();
    LBC_Sistema->setEnabled(false);
}

void TF_CadFaturaNF::AtualizarChaveEscrita() {
    // Only an inclusion or alteration under way may change the key; in other operations the stored
    // one stands.
    if (!Editando() || (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao))
        return;
    const TField* data = CDS_Dados()->FindField(QStringLiteral("DTA_ESCRITA_FISCAL"));
    TField* chave = CDS_Dados()->FindField(QStringLiteral("CHV_ESCRITA"));
    if (data == nullptr || chave == nullptr)
        return;
    const QDate d = data->IsNull() ? QDate() : data->AsDate();
    const qint64 valor = TFaturaNF::ChaveEscrita(d);
    // Zero stands for no key and leaves the column null rather than holding 0.
    if (valor == 0) {
        if (!chave->IsNull())
            chave->Clear();
    } else if (chave->IsNull() || chave->AsLargeInt() != valor) {
        // Written only when it differs, so calling this again for the same date causes no further
        // change to the record.
        chave->SetAsLargeInt(valor);
    }
}

void TF_CadFaturaNF::AplicarRegraParcelamento() {
    // All four parts are needed: with establishment, taxpayer and participant filled but no
    // invoice number, the group stays hidden.
    const bool completa =
        !Texto("COD_FESTABELECIMENTO").isEmpty() && !Texto("COD_FCONTRIBUINTE").isEmpty() &&
        !Texto("COD_FPARTICIPANTE").isEmpty() && !Texto("COD_FATURA_NF").isEmpty();
    G_Parcelamento->setVisible(completa);
}

void TF_CadFaturaNF::AplicarTravaChave() {
    // Outside an inclusion the key is locked whatever the number of instalments.
    if (FTipoOperacao != toInclusao) {
        HabilitarFramesFilhos(kChaveCompleta, false, false);
        return;
    }
    int linhas = 0;
    if (TFaturaNF* fatura = Fatura())
        if (TListaFilhos* lista = fatura->ListaParcelas()) {
            // The count is refreshed before it is read, so a row just added or removed is included
            // in the decision.
            lista->ContarItens();
            linhas = lista->TotalItens();
        }
    // In an inclusion the first instalment locks the key, and removing the last one opens it
    // again: counts 0, 1, 0 give open, locked, open. The list used for opening omits the source
    // system, which therefore stays locked.
    if (linhas == 0)
        HabilitarFramesFilhos(kChaveEditavel, true, false);
    else
        HabilitarFramesFilhos(kChaveCompleta, false, false);
}

void TF_CadFaturaNF::AtualizarTotais() {
    TFaturaNF* fatura = Fatura();
    // The totals are written to the header row, so nothing is done unless that row is in insert or
    // edit.
    if (fatura == nullptr || fatura->ListaParcelas() == nullptr || !Editando())
        return;
    TListaFilhos* lista = fatura->ListaParcelas();
    TClientDataSet* parcelas = lista->DataSetControle();
    QVariant primeiro;
    QVariant ultimo;
    Currency total;
    if (parcelas != nullptr && parcelas->Active() && !parcelas->IsEmpty()) {
        // The loop moves the dataset the user sees in the grid; the bookmark brings the cursor
        // back to the selected instalment.
        const TBookmark atual = parcelas->GetBookmark();
        // By position in the list; rows marked for deletion no longer count, for the dates too.
        for (parcelas->First(); !parcelas->Eof(); parcelas->Next()) {
            if (parcelas->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"))->AsString() ==
                QLatin1String("E"))
                continue;
            const TField* vencimento = parcelas->FieldByName(QStringLiteral("DTA_VENCIMENTO"));
            const QVariant data =
                vencimento->IsNull() ? QVariant() : QVariant(vencimento->AsDate());
            // A first row without a date is stored as a valid QVariant holding an invalid QDate,
            // which stops later rows from taking its place. With rows "no date, 10 March, 10
            // April", the first due date ends up blank and the last is 10 April.
            if (!primeiro.isValid())
                primeiro = data.isValid() ? data : QVariant(QDate());
            // Overwritten by each counted row, so the last row wins even when its date is blank.
            // Rows dated 20 March and then 10 February give 20 March as first and 10 February as
            // last.
            ultimo = data;
            total += parcelas->FieldByName(QStringLiteral("VLR_PARCELA"))->AsCurrency();
        }
        if (parcelas->BookmarkValid(atual))
            parcelas->GotoBookmark(atual);
    }
    lista->ContarItens();
    const int quantidade = lista->TotalItens();
    // Turns the marker for a blank first date, and the case of no rows at all, into an empty value
    // for the column.
    const auto data = [](const QVariant& v) {
        return v.isValid() && v.toDate().isValid() ? v : QVariant();
    };
    Definir("DTA_PRIMEIRO_VENCIMENTO", data(primeiro));
    Definir("DTA_ULTIMO_VENCIMENTO", data(ultimo));
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("VLR_TOTAL_PARCELAS")))
        f->SetAsCurrency(total);
    Definir("NUM_PARCELAS", quantidade);
}

void TF_CadFaturaNF::ParcelasAlteradas() {
    // Adding, altering or removing an instalment can change both the sums and the row count, so
    // the totals and the lock are both renewed.
    AtualizarTotais();
    AplicarTravaChave();
}

void TF_CadFaturaNF::ListarNotasVinculadas() {
    // The grid is detached while the query is opened again and attached once columns and formats
    // are set, so it does not show a half-prepared result.
    FDSNFVinculada->SetDataSet(nullptr);
    const QString sql = TFaturaNF::SQLVinculoNF_X_Fatura(
        Texto("COD_FCONTRIBUINTE"), Texto("COD_FESTABELECIMENTO"), Texto("COD_FPARTICIPANTE"),
        Texto("COD_FATURA_NF"), Texto("COD_FSISTEMA"), Texto("CHV_ESCRITA"), QDate(), QDate(),
        ConexaoServidor(), false);
    ConexaoServidor()->AbrirSQL(sql, FCDSNFVinculada);
    MostrarColunasFatura(FCDSNFVinculada, kColunasNotas);
    for (const char* campo : {"VLR_DOCTO_FISCAL", "VLR_MERC_SERV"})
        if (TField* f = FCDSNFVinculada->FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    FDSNFVinculada->SetDataSet(FCDSNFVinculada);
}

// Builds the dialog from the business object's values, not from the editors. The result is null
// without an invoice; otherwise the caller owns the dialog and must delete it.
TF_InterfaceVinculoFaturaNF* TF_CadFaturaNF::CriarDialogoVinculo() {
    TFaturaNF* f = Fatura();
    if (f == nullptr)
        return nullptr;
    const QString formato = QStringLiteral("dd/mm/yyyy");
    return new TF_InterfaceVinculoFaturaNF(
        window(), f->cod_fcontribuinte, f->cod_festabelecimento, f->cod_fparticipante,
        f->cod_fatura_nf, f->des_fatura_nf,
        FormatFloat(QStringLiteral("#,##0.00"), f->vlr_total_parcelas),
        FormatDateTime(formato, f->dta_primeiro_vencimento),
        FormatDateTime(formato, f->dta_ultimo_vencimento), f->cod_fsistema,
        QString::number(f->chv_escrita));
}

void TF_CadFaturaNF::BB_VincularClick() {
    std::unique_ptr<TF_InterfaceVinculoFaturaNF> dialogo(CriarDialogoVinculo());
    if (dialogo == nullptr)
        return;
    dialogo->exec();
    // The dialog is destroyed before the list is read again. The reading does not depend on how
    // the dialog was closed, so links made before a cancel also show.
    dialogo.reset();
    ListarNotasVinculadas();
}

// Creates an editor on the form's own data source, so it follows the current record without
// further code. The parent widget owns it, and the caller still has to place it in a layout.
TDBEditVorstal* TF_CadFaturaNF::EditSomenteLeitura(QWidget* Pai, const QString& Nome,
                                                   const QString& Campo) {
    auto* e = new TDBEditVorstal(Pai);
    e->setObjectName(Nome);
    e->SetDataSource(DS_Dados());
    e->SetDataField(Campo);
    e->setReadOnly(true);
    return e;
}
