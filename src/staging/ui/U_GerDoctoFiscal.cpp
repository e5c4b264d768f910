// The integration window: its header panel, the child pages with their frames and XML texts,
// the integration groups and the wiring of its events.

#include "U_GerDoctoFiscal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

#include "U_ClientDataSet.h"
#include "U_DBMemoVorstal.h"
#include "U_DataSource.h"
#include "U_EDoctoFiscal.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesVisuais.h"

namespace {

// A child frame whose include and change buttons run a step of the window first (hand over the
// tab's XML text) and whose include, change and delete buttons may run one after (totals).
class TFrameStaging : public TF_FrameBase {
  public:
    using TF_FrameBase::TF_FrameBase;
    // Both steps are optional: an empty function is skipped. Antes runs before the base handler,
    // in time for the editor that handler opens, and Depois runs once the handler has returned.
    std::function<void()> Antes;
    std::function<void()> Depois;
    // When false, a double click on the list does nothing, so hiding the change button leaves no
    // second way into the editor.
    bool DuploCliqueAtivo = true;

    void TB_IncluirClick() override {
        if (Antes)
            Antes();
        TF_FrameBase::TB_IncluirClick();
        if (Depois)
            Depois();
    }
    void TB_AlterarClick() override {
        if (Antes)
            Antes();
        TF_FrameBase::TB_AlterarClick();
        if (Depois)
            Depois();
    }
    // Antes is not called here, as a deletion has no use for the XML text.
    void TB_ExcluirClick() override {
        TF_FrameBase::TB_ExcluirClick();
        if (Depois)
            Depois();
    }
    void DBG_FilhoDblClick() override {
        if (DuploCliqueAtivo)
            TF_FrameBase::DBG_FilhoDblClick();
    }
};

const char* const kTextosXml[] = {"Texto referente a Declaração de Importação na NF-e",
                                  "Texto referente a Informações complementares na NF-e",
                                  "Texto referente a Observações Fiscais na NF-e",
                                  "Texto referente a Processos Referenciados na NF-e"};
// Runs parallel to kTextosXml: ExibeTexto uses the selector's index as the index here, so entry 2,
// the fiscal observations, must stay des_nfe_obs_fisc. A new text needs an entry in both arrays
// and a wider range check in ExibeTexto.
const char* const kColunasXml[] = {"des_nfe_decl_imp", "des_nfe_inf_adic", "des_nfe_obs_fisc",
                                   "des_nfe_proc_ref"};

}  // namespace

TF_GerDoctoFiscal::TF_GerDoctoFiscal(QWidget* parent) : TF_CadastroPadrao(parent) {
    setObjectName(QStringLiteral("F_GerDoctoFiscal"));
    // The panels are built before the signals are connected, since AtualizarIntegrar uses
    // btbIntegrar without a null test and that button is made in MontarGruposIntegracao.
    MontarCabecalho();
    MontarPaginas();
    MontarGruposIntegracao();
    BB_Incluir()->hide();
    // Both signals are needed: moving to another row can change the status, and entering or
    // leaving edit changes whether integration is allowed.
    connect(DS_Dados(), &TDataSource::DataChange, this, [this] { AtualizarIntegrar(); });
    connect(DS_Dados(), &TDataSource::StateChange, this, [this] { AtualizarIntegrar(); });
}

TF_GerDoctoFiscal::~TF_GerDoctoFiscal() = default;

// Gives nullptr when the form holds no business object or one of another class, so callers must
// test the result.
TEDoctoFiscal* TF_GerDoctoFiscal::Documento() const {
    return qobject_cast<TEDoctoFiscal*>(ObjetoNegocioFormulario());
}

void TF_GerDoctoFiscal::MontarPaginas() {
    // Builds one tab, a page with a vertical layout and the child frame in it, and returns the
    // frame. The page is the frame's parent, which the code below relies on to reach the layout
    // and the tab index.
    const auto pagina = [this](const QString& Titulo, const QString& NomeFrame,
                               const QString& TituloFrame) {
        auto* p = new QWidget(PC_Dados());
        auto* l = new QVBoxLayout(p);
        auto* f = new TFrameStaging(p);
        f->setObjectName(NomeFrame);
        f->L_TituloFilho()->setText(TituloFrame);
        l->addWidget(f, 1);
        PC_Dados()->addTab(p, Titulo);
        return f;
    };
    // Adds a text selector and a read-only memo under a frame. Seletor and Memo are references to
    // the window's members and are filled in here; Inicial is the kTextosXml index shown first.
    const auto texto = [this](TFrameStaging* Frame, const QString& Nome, int Inicial,
                              QComboBox*& Seletor, QPlainTextEdit*& Memo) {
        // The cast is sound because pagina gave each page a QVBoxLayout.
        auto* l = static_cast<QVBoxLayout*>(Frame->parentWidget()->layout());
        Seletor = new QComboBox(Frame->parentWidget());
        Seletor->setObjectName(QStringLiteral("C_") + Nome);
        for (const char* t : kTextosXml)
            Seletor->addItem(QString::fromUtf8(t));
        Memo = new QPlainTextEdit(Frame->parentWidget());
        Memo->setObjectName(QStringLiteral("M_") + Nome);
        Memo->setReadOnly(true);
        l->addWidget(Seletor);
        l->addWidget(Memo);
        // The initial index is set before the signal is connected, so building the window does not
        // yet read the dataset.
        Seletor->setCurrentIndex(Inicial);
        // The pointers are copied into locals for the two lambdas, which outlive this call and its
        // reference parameters.
        QComboBox* s = Seletor;
        QPlainTextEdit* m = Memo;
        connect(Seletor, &QComboBox::currentIndexChanged, this, [this, s, m] { ExibeTexto(s, m); });
        // The memo is read at click time, so the editor gets the text shown at that moment,
        // including one picked through the selector and not only the tab's initial one.
        Frame->Antes = [this, m] { EntregarTexto(m); };
    };

    auto* itens = pagina(QStringLiteral("Itens"), QStringLiteral("FM_DoctoFiscalitem"),
                         QStringLiteral("Itens do Documento Fiscal"));
    // Adding, changing or removing an item alters the sums, so the totals are worked out again
    // after each of these buttons.
    itens->Depois = [this] { FuncoesVisuais::Protegido([this] { TotalizarItens(); }); };
    FM_DoctoFiscalitem = itens;
    auto* importacao = pagina(QStringLiteral("Importação"), QStringLiteral("FM_DoctoImportacao"),
                              QStringLiteral("Complemento - Operações de Importação"));
    texto(importacao, QStringLiteral("DI"), 0, C_DI, M_DI);
    FM_DoctoImportacao = importacao;
    auto* informacao = pagina(QStringLiteral("Informação Complementar"),
                              QStringLiteral("FM_InformacaoComplementar"),
                              QStringLiteral("Informação Complementar do Documento Fiscal"));
    texto(informacao, QStringLiteral("IC"), 1, C_IC, M_IC);
    FM_InformacaoComplementar = informacao;
    auto* ajustes =
        pagina(QStringLiteral("Informação de Ajustes Fiscais"), QStringLiteral("FM_InfoAjustes"),
               QStringLiteral("Informação de Ajustes do Documento Fiscais"));
    texto(ajustes, QStringLiteral("OF"), 2, C_OF, M_OF);
    FM_InfoAjustes = ajustes;
    auto* processos =
        pagina(QStringLiteral("Processos Referenciados"), QStringLiteral("FM_ProcessoReferenciado"),
               QStringLiteral("Processo Referenciado"));
    texto(processos, QStringLiteral("PR"), 3, C_PR, M_PR);
    // Referenced processes cannot be opened for change from this tab: the double click is switched
    // off along with the button, while include and delete stay.
    processos->DuploCliqueAtivo = false;
    processos->TB_Alterar()->hide();
    FM_ProcessoReferenciado = processos;
    auto* servicos = pagina(QStringLiteral("Serviços"), QStringLiteral("FM_DoctoFiscalItemServico"),
                            QStringLiteral("Itens de Serviço"));
    // Only the tab is hidden. The frame is still created, so FM_DoctoFiscalItemServico is a valid
    // pointer for code that uses it.
    PC_Dados()->setTabVisible(PC_Dados()->indexOf(servicos->parentWidget()), false);
    FM_DoctoFiscalItemServico = servicos;
    FM_NOTAS = pagina(QStringLiteral("Notas Fiscais do CTe"), QStringLiteral("FM_NOTAS"),
                      QStringLiteral("Notas Fiscais do CTe"));
    // Items can be changed but neither added nor removed here, so the include and delete buttons
    // go and the change button stays.
    for (TF_FrameBase* f : {FM_DoctoFiscalitem})
        for (QWidget* b :
             {static_cast<QWidget*>(f->TB_Incluir()), static_cast<QWidget*>(f->TB_Excluir())})
            b->hide();
    // The memos are plain widgets with no binding to the dataset, so they are refilled whenever
    // the data changes; otherwise they would go on showing the previous document's texts.
    connect(DS_Dados(), &TDataSource::DataChange, this, [this] {
        for (const auto& [seletor, memo] : {std::pair{C_DI, M_DI}, std::pair{C_IC, M_IC},
                                            std::pair{C_OF, M_OF}, std::pair{C_PR, M_PR}})
            ExibeTexto(seletor, memo);
    });
}

void TF_GerDoctoFiscal::MontarGruposIntegracao() {
    // The base window's group is looked up by object name. If it is not found, the new groups
    // become children of the window itself and are not placed in a layout.
    QWidget* grupos = findChild<QWidget*>(QStringLiteral("GB_Configuracao"));
    auto* l = grupos != nullptr ? qobject_cast<QVBoxLayout*>(grupos->layout()) : nullptr;
    const auto grupo = [this, grupos](const QString& Nome, const QString& Titulo) {
        auto* g = new QGroupBox(Titulo, grupos != nullptr ? grupos : this);
        g->setObjectName(Nome);
        // The layout takes the group as its parent and installs itself there, which is why
        // g->layout() works later without the pointer being kept.
        new QVBoxLayout(g);
        return g;
    };
    G_Associacao = grupo(QStringLiteral("G_Associacao"), QStringLiteral("Associação:"));
    for (const char* t : {"&Associar Produtos", "&Associar Tributos"}) {
        auto* c = new QCheckBox(QString::fromUtf8(t), G_Associacao);
        c->setChecked(true);
        G_Associacao->layout()->addWidget(c);
    }
    G_Associacao->layout()->addWidget(new QPushButton(QStringLiteral("&Executar"), G_Associacao));
    G_Associacao->hide();
    G_Integracao = grupo(QStringLiteral("G_Integracao"), QStringLiteral("Integração:"));
    btbIntegrar = new QPushButton(QStringLiteral("&Integrar"), G_Integracao);
    btbIntegrar->setObjectName(QStringLiteral("btbIntegrar"));
    // Starts disabled, as no row has been checked yet; AtualizarIntegrar turns it on when the
    // current row qualifies.
    btbIntegrar->setEnabled(false);
    CB_IntegrarTodas = new QCheckBox(QStringLiteral("&Integrar Todas"), G_Integracao);
    CB_IntegrarTodas->setObjectName(QStringLiteral("CB_IntegrarTodas"));
    CB_IntegrarTodas->setEnabled(false);
    G_Integracao->layout()->addWidget(btbIntegrar);
    G_Integracao->layout()->addWidget(CB_IntegrarTodas);
    connect(btbIntegrar, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { btbIntegrarClick(); }); });
    G_Status = grupo(QStringLiteral("G_Status"), QStringLiteral("Status()"));
    L_PontoProc = new QLabel(QStringLiteral("()"), G_Status);
    L_PontoProc->setObjectName(QStringLiteral("L_PontoProc"));
    PS_Processamento = new QProgressBar(G_Status);
    PS_Processamento->setObjectName(QStringLiteral("PS_Processamento"));
    PS_Processamento->setValue(0);
    G_Status->layout()->addWidget(L_PontoProc);
    G_Status->layout()->addWidget(PS_Processamento);
    G_ProgressoGeral = grupo(QStringLiteral("G_ProgressoGeral"), QStringLiteral("Progresso Geral"));
    L_PontoProcGeral = new QLabel(QStringLiteral("()"), G_ProgressoGeral);
    L_PontoProcGeral->setObjectName(QStringLiteral("L_PontoProcGeral"));
    PS_ProcGeral = new QProgressBar(G_ProgressoGeral);
    PS_ProcGeral->setObjectName(QStringLiteral("PS_ProcGeral"));
    PS_ProcGeral->setValue(0);
    G_ProgressoGeral->layout()->addWidget(L_PontoProcGeral);
    G_ProgressoGeral->layout()->addWidget(PS_ProcGeral);
    if (l != nullptr) {
        // Insertion starts at 1, so whatever comes first in the panel stays on top, and the rising
        // index keeps the groups in the order listed.
        int posicao = 1;
        for (QGroupBox* g : {G_Associacao, G_Integracao, G_Status, G_ProgressoGeral})
            l->insertWidget(posicao++, g);
    }
}

void TF_GerDoctoFiscal::ExibeTexto(QComboBox* Seletor, QPlainTextEdit* Memo) {
    const int i = Seletor->currentIndex();
    // A selector with nothing chosen has index -1, which the range check catches before the array
    // is read. A closed dataset or a missing column also ends in nullptr.
    const TField* f = i >= 0 && i < 4 && CDS_Dados()->Active()
                          ? CDS_Dados()->FindField(QLatin1String(kColunasXml[i]))
                          : nullptr;
    // The memo is cleared when there is no column to show, so no text of an earlier document is
    // left to be handed to an editor.
    Memo->setPlainText(f != nullptr ? f->AsString() : QString());
}

// The field is looked up only on an open dataset with rows, and a missing column gives nullptr; in
// each of these cases the button ends up disabled.
void TF_GerDoctoFiscal::AtualizarIntegrar() {
    const TField* status = CDS_Dados()->Active() && !CDS_Dados()->IsEmpty()
                               ? CDS_Dados()->FindField(QStringLiteral("flg_status_integracao"))
                               : nullptr;
    btbIntegrar->setEnabled(FTipoOperacao == toBrowser && status != nullptr &&
                            status->AsString() == QLatin1String("2"));
}
