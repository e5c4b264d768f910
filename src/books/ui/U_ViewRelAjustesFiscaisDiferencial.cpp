/*
 * Lets the user search one establishment's month for tax adjustments and then print them as a
 * listing or turn ticked documents into an ICMS payment obligation. A search fills two datasets:
 * Fcds_infGARE first, whose adjustment code the business object needs, then Fcds_ajustes, which
 * the grid shows through DS_Ajustes. The grouping chosen at search time is kept and decides which
 * of the two print paths runs. The listing hands both datasets to a report view, while the
 * document path copies the ticked rows and feeds them to a separate obligation window that this
 * window owns.
 */
#include "U_ViewRelAjustesFiscaisDiferencial.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "U_AjustesFiscaisDiferencial.h"
#include "U_CadIcmsRecolhimento.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesVisuais.h"
#include "U_IcmsRecolhimento.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_RelViewAjustesFiscaisDiferencial.h"

namespace {

const QString kTitulo = QStringLiteral("View de Ajustes Fiscais para Diferencial de Alíquota ");

// A missing field and a null field both come back as an empty string, so callers test only for
// empty. The value is read from the dataset's current row and trimmed.
QString Campo(TClientDataSet* ds, const char* nome) {
    const TField* f = ds->FindField(QLatin1String(nome));
    return f != nullptr && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// "Relatório não encontrado [<caminho>]." when the template is missing.
bool ModeloExiste(const QString& Nome) {
    const QString caminho = TF_RelViewAjustesFiscaisDiferencial::CaminhoModelo(Nome);
    if (QFileInfo::exists(caminho))
        return true;
    FuncoesVisuais::mensagem(
        QStringLiteral("Relatório não encontrado [") + caminho + QStringLiteral("]."), QString(),
        tmpInformacao);
    return false;
}

}  // namespace

// The datasets must exist before Montar, which binds DS_Ajustes to Fcds_ajustes, and Montar must
// run before CarregarCombo, which fills a combo that Montar creates.
TF_ViewAjustesFiscaisDiferencial::TF_ViewAjustesFiscaisDiferencial(QWidget* parent)
    : QWidget(parent) {
    // Closing the window also deletes it, so it has to be allocated with new, and a plain pointer
    // to it must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Without DM_Dados the connection stays null; CarregarCombo then leaves the establishment list
    // empty, and BB_PesquisarClick stops at its first check.
    FConexao = DM_Dados != nullptr ? DM_Dados->ConexaoServidor() : nullptr;
    FObjetoNegocio = std::make_unique<TAjustesFiscaisDiferencial>(FConexao);
    Fcds_infGARE = new TClientDataSet(this);
    Fcds_ajustes = new TClientDataSet(this);
    Montar();
    CarregarCombo();
}

// FJanelaRecolhimento is a QPointer, so it is already null if the obligation window was destroyed
// earlier, and the delete does nothing. The grid is deleted by hand because the datasets are older
// children of this window and could otherwise be destroyed while the grid still watches them.
TF_ViewAjustesFiscaisDiferencial::~TF_ViewAjustesFiscaisDiferencial() {
    // The obligation window this one opened closes with it.
    delete FJanelaRecolhimento.data();
    delete DBG_Dados;
    DBG_Dados = nullptr;
}

QString TF_ViewAjustesFiscaisDiferencial::Contribuinte() const {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

// Null until PrepararGare has created the window, and null again once that window is destroyed.
TF_CadIcmsRecolhimento* TF_ViewAjustesFiscaisDiferencial::JanelaRecolhimento() const {
    return qobject_cast<TF_CadIcmsRecolhimento*>(FJanelaRecolhimento.data());
}

// Reads the radio buttons as they are now. They can be changed after a search, which is why the
// grouping of the loaded rows is also kept in FAgrupamentoPesquisa.
int TF_ViewAjustesFiscaisDiferencial::Agrupamento() const {
    return R_AgrupamentoNF->isChecked() ? 1 : 0;
}

void TF_ViewAjustesFiscaisDiferencial::Montar() {
    setObjectName(QStringLiteral("F_ViewAjustesFiscaisDiferencial"));
    setWindowTitle(kTitulo);
    auto* raiz = new QHBoxLayout(this);
    auto* lateral = new QVBoxLayout();

    auto* pesquisa = new QGroupBox(QStringLiteral("Parâmetros da Pesquisa"), this);
    auto* fPesquisa = new QFormLayout(pesquisa);
    cb_estabelecimento = new TComboBoxVorstal(pesquisa);
    cb_estabelecimento->setObjectName(QStringLiteral("cb_estabelecimento"));
    cb_estabelecimento->setEditable(false);
    cb_estabelecimento->SetNumMinCaracteres(0);
    fPesquisa->addRow(QStringLiteral("Estabelecimento:"), cb_estabelecimento);
    lateral->addWidget(pesquisa);

    auto* agrupamento = new QGroupBox(QStringLiteral("Opções de Agrupamento"), this);
    auto* lAgr = new QVBoxLayout(agrupamento);
    R_AgrupamentoItem = new QRadioButton(QStringLiteral("Padrão (Ajustes por Item)"), agrupamento);
    R_AgrupamentoNF =
        new QRadioButton(QStringLiteral("Por NF  (Emissão GARE - ICMS)"), agrupamento);
    // Gives Agrupamento a definite answer of 0 before the user touches the options.
    R_AgrupamentoItem->setChecked(true);
    lAgr->addWidget(R_AgrupamentoItem);
    lAgr->addWidget(R_AgrupamentoNF);
    lateral->addWidget(agrupamento);

    auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
    auto* fPeriodo = new QFormLayout(periodo);
    CB_Mes = new QComboBox(periodo);
    CB_Mes->setObjectName(QStringLiteral("CB_Mes"));
    const char* meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                           "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Each item carries its month as two-digit text: index 0 holds "01" and index 11 holds "12".
    // BB_PesquisarClick reads this data, not the index.
    for (int m = 0; m < 12; ++m)
        CB_Mes->addItem(QString::fromUtf8(meses[m]),
                        QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0')));
    // No month is preselected, so BB_PesquisarClick can tell that the user has not chosen one.
    CB_Mes->setCurrentIndex(-1);
    fPeriodo->addRow(QStringLiteral("Mês:"), CB_Mes);
    SPE_Ano = new QSpinBox(periodo);
    SPE_Ano->setObjectName(QStringLiteral("SPE_Ano"));
    SPE_Ano->setRange(2000, 2099);
    SPE_Ano->setValue(2011);
    fPeriodo->addRow(QStringLiteral("Ano:"), SPE_Ano);
    lateral->addWidget(periodo);

    auto* operacoes = new QGroupBox(QStringLiteral("Operações"), this);
    auto* lOp = new QVBoxLayout(operacoes);
    auto botao = [operacoes, lOp](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, operacoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        lOp->addWidget(b);
        return b;
    };
    BB_Pesquisar = botao("BB_Pesquisar", QStringLiteral("Pesquisar"));
    BB_Limpar = botao("BB_Limpar", QStringLiteral("Limpar Pesquisa"));
    BB_Imprimir = botao("BB_Imprimir", QStringLiteral("Visualizar / I&mprimir"));
    BB_Sair = botao("BB_Sair", QStringLiteral("Sair do Formulário"));
    BB_Ajuda = botao("BB_Ajuda", QStringLiteral("A&juda"));
    // Stays disabled until a search brings rows, since both print paths read Fcds_ajustes.
    BB_Imprimir->setEnabled(false);
    lateral->addWidget(operacoes);
    lateral->addStretch(1);
    raiz->addLayout(lateral);

    auto* direita = new QVBoxLayout();
    auto* titulo = new QLabel(QStringLiteral("View de Ajustes Fiscais para Diferencial de "
                                             "Alíquota   "),
                              this);
    titulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    direita->addWidget(titulo);
    DS_Ajustes = new TDataSource(this);
    DS_Ajustes->SetDataSet(Fcds_ajustes);
    DBG_Dados = new TDBGridVorstal(this);
    DBG_Dados->setObjectName(QStringLiteral("DBG_Dados"));
    DBG_Dados->SetReadOnly(true);
    DBG_Dados->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Dados->setAlternatingRowColors(true);
    direita->addWidget(DBG_Dados, 1);
    raiz->addLayout(direita, 1);

    connect(BB_Pesquisar, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_PesquisarClick(); }); });
    connect(BB_Limpar, &QPushButton::clicked, this, [this] { BB_LimparClick(); });
    connect(BB_Imprimir, &QPushButton::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { BB_ImprimirClick(); }); });
    connect(BB_Sair, &QPushButton::clicked, this, &QWidget::close);
    connect(BB_Ajuda, &QPushButton::clicked, this, [] {
        FuncoesVisuais::Protegido([] {
            CadastroPadraoSuporte::AbrirAjudaOnline(
                QStringLiteral("ViewAjustesFiscaisDiferencial"));
        });
    });
    connect(DBG_Dados, &TDBGridVorstal::CellClick, this, [this](int coluna) {
        FuncoesVisuais::Protegido([this, coluna] { DBG_DadosCellClick(coluna); });
    });
}

// The dataset here lives only for this call; the combo is filled from it and then left without a
// selection, which forces an explicit choice before a search.
void TF_ViewAjustesFiscaisDiferencial::CarregarCombo() {
    if (FConexao == nullptr)
        return;
    TClientDataSet estabelecimentos;
    FConexao->AbrirSQL(TEstabelecimento::SQLComboEstabelecimento(Contribuinte(), QString()),
                       estabelecimentos);
    FuncoesVisuais::MontarComboBox(estabelecimentos, *cb_estabelecimento);
    cb_estabelecimento->SetItemIndex(-1);
}

void TF_ViewAjustesFiscaisDiferencial::BB_PesquisarClick() {
    // Both parameters are needed before anything is read.
    const QString estab = cb_estabelecimento->Value().trimmed();
    if (estab.isEmpty()) {
        FuncoesVisuais::mensagem(QStringLiteral("Selecione um estabelecimento."), QString(),
                                 tmpAlerta);
        return;
    }
    if (CB_Mes->currentIndex() < 0) {
        FuncoesVisuais::mensagem(QStringLiteral("Selecione o mês."), QString(), tmpAlerta);
        return;
    }
    // Set before the loads below, because the business object carries the grouping as state and
    // not as an argument.
    FObjetoNegocio->Agrupamento = Agrupamento();
    FObjetoNegocio->CarregarDadosContribuinte(Fcds_infGARE, Contribuinte(), estab);
    // Without contributor data there is no adjustment code to search with, so the adjustments are
    // not loaded.
    if (Fcds_infGARE->RecordCount() == 0)
        return;
    Fcds_infGARE->First();
    // Must be set before CarregarParametro; it comes from the first row of the contributor data
    // just loaded.
    FObjetoNegocio->Cod_AjusteDiferencial = Campo(Fcds_infGARE, "cod_ajuste_icms");
    // March, for example, is stored as "03" and becomes 3.
    const int mes = CB_Mes->currentData().toString().toInt();
    FObjetoNegocio->CarregarParametro(Fcds_ajustes, Contribuinte(), SPE_Ano->value(), mes, estab);
    // Remembered for DBG_DadosCellClick, which must know how the rows on the grid were grouped
    // even if the radio buttons change later.
    FAgrupamentoPesquisa = FObjetoNegocio->Agrupamento;
    if (Fcds_ajustes->RecordCount() > 0) {
        // Montar leaves the grid without a data source; the first search that reaches this point
        // connects it.
        DBG_Dados->SetDataSource(DS_Ajustes);
        AjustarColunas();
        BB_Imprimir->setEnabled(true);
    } else {
        Fcds_infGARE->Close();
        DBG_Dados->SetDataSource(DS_Ajustes);
    }
}

// Works on the fields of Fcds_ajustes, so the dataset must be loaded first. Captions are looked up
// by field name and the display format is left to the business object.
void TF_ViewAjustesFiscaisDiferencial::AjustarColunas() {
    for (int i = 0; i < Fcds_ajustes->FieldCount(); ++i) {
        TField* f = Fcds_ajustes->Fields(i);
        f->SetDisplayLabel(TAjustesFiscaisDiferencial::RetornarDescCampo(f->FieldName()));
        FObjetoNegocio->FormatarCampoDataSet(f);
    }
    // The tick column shows only per document; per item the first column (the date) is hidden.
    DBG_Dados->setColumnHidden(0, Agrupamento() != 1);
}

// Empties the rows but leaves the establishment, month, year and grouping as chosen. EmptyDataSet
// is called only on an open dataset, so pressing the button before any search just disables
// printing.
void TF_ViewAjustesFiscaisDiferencial::BB_LimparClick() {
    if (Fcds_ajustes->Active())
        Fcds_ajustes->EmptyDataSet();
    BB_Imprimir->setEnabled(false);
}

// The tick is an ordinary field, so it is changed through Edit and Post on the current row. Later
// PrepararGare collects the rows whose tick is "S".
void TF_ViewAjustesFiscaisDiferencial::DBG_DadosCellClick(int Coluna) {
    // Ticks only the per-document rows of a per-document search.
    if (Coluna != 0 || Agrupamento() != 1 || FAgrupamentoPesquisa != 1 || !Fcds_ajustes->Active() ||
        Fcds_ajustes->RecordCount() == 0)
        return;
    TField* f = Fcds_ajustes->FindField(QStringLiteral("FLG_SELECIONADO"));
    if (f == nullptr)
        return;
    Fcds_ajustes->Edit();
    // "N" becomes "S", and any other content, an empty one included, becomes "N".
    f->SetAsString(f->AsString() == QLatin1String("N") ? QStringLiteral("S") : QStringLiteral("N"));
    Fcds_ajustes->Post();
}

// Follows the grouping stored in the business object by the search, not the radio buttons, so
// changing the option afterwards does not switch the print path.
void TF_ViewAjustesFiscaisDiferencial::BB_ImprimirClick() {
    if (FObjetoNegocio->Agrupamento == 1)
        PrepararGare();
    else
        ImprimirPorItem();
}

void TF_ViewAjustesFiscaisDiferencial::ImprimirPorItem() {
    const QString modelo = QStringLiteral("Rel_AjustesDiferencial.fr3");
    if (!ModeloExiste(modelo))
        return;
    TF_RelViewAjustesFiscaisDiferencial view(this);
    // Runs on leaving the method, also when Mostrar throws: it drops the filter and returns to the
    // first row, so the grid shows the complete search again. Being declared after the view, it is
    // destroyed before it.
    struct TFinal {
        TClientDataSet* ds;
        ~TFinal() {
            if (!ds->Active())
                return;
            ds->SetFiltered(false);
            ds->First();
        }
    } final{Fcds_ajustes};
    // With no month selected the index is -1, which gives 0 and is raised to 1, keeping the date
    // valid. March has index 2 and gives the first of March.
    const int mes = std::max(1, CB_Mes->currentIndex() + 1);
    view.DataRel = DataHoraParede(QDate(SPE_Ano->value(), mes, 1));
    view.RDS_AjustesDiferencial = Fcds_ajustes;
    view.RDS_InfGare = Fcds_infGARE;
    view.Mostrar(modelo);
}

// Runs in two phases: it first reads the ticked rows into a vector, then creates one obligation
// and one note per vector entry in the other window. Nothing is included there until the reading
// has found at least one new document.
void TF_ViewAjustesFiscaisDiferencial::PrepararGare() {
    // The window is created once and reused by later prints. It has no Qt parent, so the
    // destructor of this window is what deletes it.
    if (FJanelaRecolhimento.isNull())
        FJanelaRecolhimento = TF_CadastroPadrao::Criar<TF_CadIcmsRecolhimento>(nullptr);
    TF_CadIcmsRecolhimento* janela = JanelaRecolhimento();
    janela->show();
    if (!ModeloExiste(QStringLiteral("Rel_AjustesDiferencialGARE.fr3")))
        return;
    const QString estab = cb_estabelecimento->Value().trimmed();
    struct TNota {
        QString Estab, Participante, Sistema, Flg;
        qint64 Chave = 0, Numero = 0;
        double Valor = 0;
    };
    std::vector<TNota> notas;
    QString ultimoRecolhimento;
    // Summed as Currency and converted to double once at the end, so rounding from per-row
    // conversions does not build up in the total.
    Currency total;
    Fcds_ajustes->DisableControls();
    // Covers the early return below as well as exceptions. The move to the first row comes before
    // EnableControls, so the grid does not follow the cursor through the loop.
    struct TFinal {
        TClientDataSet* ds;
        ~TFinal() {
            if (ds->Active())
                ds->First();
            ds->EnableControls();
        }
    } final{Fcds_ajustes};
    for (Fcds_ajustes->First(); !Fcds_ajustes->Eof(); Fcds_ajustes->Next()) {
        if (Campo(Fcds_ajustes, "FLG_SELECIONADO") != QLatin1String("S"))
            continue;
        // Noted before the skip, so after the loop it holds the value of the last ticked row. With
        // ticked rows in obligations 15 and 18, no notes are collected and 18 is located below.
        ultimoRecolhimento = Campo(Fcds_ajustes, "RECOLHIMENTO");
        // A document already in an obligation is left out.
        if (!ultimoRecolhimento.isEmpty())
            continue;
        TField* dif = Fcds_ajustes->FieldByName(QStringLiteral("DIFERENCIAL"));
        total += dif->AsCurrency();
        notas.push_back(
            {Campo(Fcds_ajustes, "COD_FESTABELECIMENTO"), Campo(Fcds_ajustes, "COD_FPARTICIPANTE"),
             Campo(Fcds_ajustes, "COD_FSISTEMA"), Campo(Fcds_ajustes, "FLG_DOCTO_FISCAL"),
             Campo(Fcds_ajustes, "CHV_ESCRITA").toLongLong(),
             qint64(Fcds_ajustes->FieldByName(QStringLiteral("NUM_DOCTO_FISCAL"))->AsFloat() + 0.5),
             dif->AsCurrency().ToDouble()});
    }
    if (notas.empty()) {
        // Nothing new: the obligation of the last ticked document, if any.
        if (!ultimoRecolhimento.isEmpty() && janela->CDS_Dados()->Active())
            janela->CDS_Dados()->Locate(QStringLiteral("NUM_ICMS_RECOLHIMENTO"),
                                        ultimoRecolhimento.toLongLong());
        return;
    }
    // The new record is opened first; the attributes filled below reach it together through
    // AtributoToDataSet.
    janela->BB_IncluirClick();
    janela->SetGerandoGare(true);
    TIcmsRecolhimento* r = janela->Recolhimento();
    r->cod_fcontribuinte = Contribuinte();
    r->cod_festabelecimento = estab;
    // Must be known before the notes are added, because each note repeats this number to link
    // itself to the obligation.
    r->num_icms_recolhimento = r->PreverProximoSequencial();
    r->vlr_icms_recolhimento = total.ToDouble();
    r->flg_ind_oper = QStringLiteral("0");
    r->cod_ficms_obrig_rec = QStringLiteral("003");
    r->cod_receita = QStringLiteral("063-2");
    // The state is taken from the contributor data when there is any; otherwise cod_fuf keeps the
    // value it already has.
    if (Fcds_infGARE->Active() && Fcds_infGARE->RecordCount() > 0) {
        Fcds_infGARE->First();
        r->cod_fuf = Campo(Fcds_infGARE, "uf");
    }
    r->AtributoToDataSet(janela->CDS_Dados());
    TListaFilhos* lista = r->ListaNotasRecolhimento();
    TClientDataSet* ds = lista->DataSetControle();
    // Each note is one IncluirFilho, the field values, and one Post, in that order; the values go
    // into the row that IncluirFilho opened.
    for (const TNota& n : notas) {
        lista->IncluirFilho();
        // A field that the notes dataset does not have is skipped silently, so a misspelt name
        // here loses the value without an error.
        const auto definir = [ds](const char* campo, const QVariant& v) {
            if (TField* f = ds->FindField(QLatin1String(campo)))
                f->SetValue(v);
        };
        definir("COD_FESTABELECIMENTO", n.Estab);
        definir("COD_FCONTRIBUINTE", Contribuinte());
        definir("CHV_ESCRITA", n.Chave);
        definir("COD_FPARTICIPANTE", n.Participante);
        definir("COD_FSISTEMA", n.Sistema);
        definir("FLG_DOCTO_FISCAL", n.Flg);
        definir("NUM_ICMS_RECOLHIMENTO", r->num_icms_recolhimento);
        definir("NUM_DOCTO_FISCAL", n.Numero);
        definir("VLR_RECOLHIMENTO", n.Valor);
        ds->Post();
    }
    // Refreshed once, after the last note is posted.
    janela->FM_Notas->AtualizarFrame();
}
