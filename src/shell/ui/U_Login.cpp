/*
 * Runs the login dialog: it lists the accesses saved in a local file, queries the taxpayers of the
 * current access, checks the password against the server and leaves the result in
 * DM_Dados->DadosLogin. Moving in the access grid goes through AcessoMudou to
 * CarregarContribuintes. Both grids share one search box, and dataSetAtivo_ with
 * nomeCampoPesquisa_ say which dataset and column it filters. The dialog closes only after a
 * button handler has set fechouPeloBotao_. A request to leave the program outlives the dialog in a
 * process-wide flag.
 */
#include "U_Login.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_FiltroEnter.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_LoginAcesso.h"
#include "U_PrimeiroAcesso.h"
#include "U_Usuario.h"
#include "U_VorstalException.h"

namespace {

// Set by the exit button and kept after the dialog is destroyed, until LimparEncerramento resets
// it.
bool g_encerramento = false;

// Compared with the taxpayer's description at login; a match keeps the taxpayer fields of
// DadosOffline.
const QString kNaoCadastrado = QStringLiteral("Não Cadastrado");

// The connection, when there is one and it is up.
TConexaoServidor* ConexaoAtiva() {
    if (DM_Dados == nullptr)
        return nullptr;
    TConexaoServidor* c = DM_Dados->ConexaoServidor();
    return c != nullptr && c->Conectado() ? c : nullptr;
}

}  // namespace

TF_Login::TF_Login(QWidget* parent) : QDialog(parent) {
    // The widgets and datasets must exist before FormCreate fills them and gives them structure.
    MontarTela();
    FormCreate();
}

TF_Login::~TF_Login() = default;

bool TF_Login::EncerramentoSolicitado() {
    return g_encerramento;
}

void TF_Login::LimparEncerramento() {
    g_encerramento = false;
}

// The record each login attempt starts from, and the one stored when the attempt ends without a
// connection or is refused. Fields not set here keep the defaults of TRecDadosLogin.
TRecDadosLogin TF_Login::DadosOffline() {
    TRecDadosLogin r;
    r.chave_licenca = QStringLiteral("00000000000000");
    r.nom_contribuinte = QStringLiteral("Nenhum");
    r.cod_usuario = QStringLiteral("0");
    r.nome_usuario = QStringLiteral("Nenhum");
    return r;
}

QString TF_Login::MensagemLoginInvalido() {
    return QStringLiteral(
        "Usuário ou senha inválidos. Verifique o acesso escolhido e a senha informada e tente "
        "novamente.");
}

// ------------------------------------------------------------------------------- layout

void TF_Login::MontarTela() {
    setObjectName(QStringLiteral("F_Login"));
    setWindowTitle(QStringLiteral("Módulo de Acesso"));
    // With CustomizeWindowHint only the listed decorations are asked for, so the title bar is
    // requested without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    resize(640, 520);

    cdsAcessos_ = new TClientDataSet(this);
    cdsContribuintes_ = new TClientDataSet(this);
    dsAcessos_ = new TDataSource(this);
    dsAcessos_->SetDataSet(cdsAcessos_);
    dsContribuintes_ = new TDataSource(this);
    dsContribuintes_->SetDataSet(cdsContribuintes_);

    auto* raiz = new QVBoxLayout(this);
    lModulo_ = new QLabel(this);
    lModulo_->setObjectName(QStringLiteral("L_ModuloDisplay"));
    QFont f = lModulo_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lModulo_->setFont(f);
    raiz->addWidget(lModulo_);

    pcLogin_ = new QTabWidget(this);
    pcLogin_->setObjectName(QStringLiteral("PC_Login"));
    // There is a single page, so its tab would offer no choice.
    pcLogin_->tabBar()->hide();
    auto* pagina = new QWidget(pcLogin_);
    auto* lp = new QVBoxLayout(pagina);
    pcLogin_->addTab(pagina, QStringLiteral("Login"));
    raiz->addWidget(pcLogin_, 1);

    lPrimeiroAcesso_ = new QLabel(pagina);
    lPrimeiroAcesso_->setObjectName(QStringLiteral("L_PrimeiroAcesso"));
    lPrimeiroAcesso_->setWordWrap(true);
    lPrimeiroAcesso_->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
    lPrimeiroAcesso_->hide();
    lp->addWidget(lPrimeiroAcesso_);

    lAcessos_ = new QLabel(QStringLiteral(" Acessos"), pagina);
    lAcessos_->setObjectName(QStringLiteral("L_Acessos"));
    lp->addWidget(lAcessos_);
    dbgAcessos_ = new TDBGridVorstal(pagina);
    dbgAcessos_->setObjectName(QStringLiteral("DBG_Acessos"));
    dbgAcessos_->SetReadOnly(true);
    dbgAcessos_->SetDataSource(dsAcessos_);
    lp->addWidget(dbgAcessos_, 1);

    auto* botoesAcesso = new QHBoxLayout;
    bbIncluirAcesso_ = new QPushButton(QStringLiteral("Incluir acesso"), pagina);
    bbIncluirAcesso_->setObjectName(QStringLiteral("BB_IncluirAcesso"));
    bbExcluirAcesso_ = new QPushButton(QStringLiteral("Excluir acesso"), pagina);
    bbExcluirAcesso_->setObjectName(QStringLiteral("BB_ExcluirAcesso"));
    botoesAcesso->addWidget(bbIncluirAcesso_);
    botoesAcesso->addWidget(bbExcluirAcesso_);
    botoesAcesso->addStretch(1);
    lp->addLayout(botoesAcesso);

    lContribuinte_ = new QLabel(QStringLiteral(" Contribuintes"), pagina);
    lContribuinte_->setObjectName(QStringLiteral("L_Contribuinte"));
    lp->addWidget(lContribuinte_);
    dbgContribuinte_ = new TDBGridVorstal(pagina);
    dbgContribuinte_->setObjectName(QStringLiteral("DBG_Contribuinte"));
    dbgContribuinte_->SetReadOnly(true);
    dbgContribuinte_->SetDataSource(dsContribuintes_);
    lp->addWidget(dbgContribuinte_, 1);

    auto* pFiltro = new QGroupBox(pagina);
    pFiltro->setObjectName(QStringLiteral("P_Filtro"));
    auto* lf = new QHBoxLayout(pFiltro);
    lFiltroCampos_ = new QLabel(QStringLiteral("Contribuintes"), pFiltro);
    lFiltroCampos_->setObjectName(QStringLiteral("L_FiltroCampos"));
    lCampoPesquisa_ = new QLabel(QStringLiteral("CNPJ"), pFiltro);
    lCampoPesquisa_->setObjectName(QStringLiteral("L_CampoPesquisaSimples"));
    ePesquisa_ = new QLineEdit(pFiltro);
    ePesquisa_->setObjectName(QStringLiteral("E_CampoPesquisaSimples"));
    lf->addWidget(lFiltroCampos_);
    lf->addWidget(lCampoPesquisa_);
    lf->addWidget(ePesquisa_, 1);
    lp->addWidget(pFiltro);

    auto* linhaSenha = new QHBoxLayout;
    auto* lSenha = new QLabel(QStringLiteral("&Senha"), pagina);
    eSenha_ = new QLineEdit(pagina);
    eSenha_->setObjectName(QStringLiteral("E_Senha"));
    eSenha_->setEchoMode(QLineEdit::Password);
    eSenha_->setMaxLength(30);
    lSenha->setBuddy(eSenha_);
    linhaSenha->addWidget(lSenha);
    linhaSenha->addWidget(eSenha_, 1);
    lp->addLayout(linhaSenha);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    bbLogar_ = new QPushButton(QStringLiteral("&Logar"), this);
    bbLogar_->setObjectName(QStringLiteral("BB_Logar"));
    bbSair_ = new QPushButton(QStringLiteral("&Sair"), this);
    bbSair_->setObjectName(QStringLiteral("BB_Sair"));
    botoes->addWidget(bbLogar_);
    botoes->addWidget(bbSair_);
    raiz->addLayout(botoes);
    // In a QDialog, Enter presses an auto-default button. Switching that off keeps Enter in the
    // search box from triggering a login or a deletion.
    for (QPushButton* b : {bbIncluirAcesso_, bbExcluirAcesso_, bbLogar_, bbSair_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(bbLogar_, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(bbSair_, &QPushButton::clicked, this, [this] { RzBitBtn2Click(); });
    connect(bbIncluirAcesso_, &QPushButton::clicked, this, [this] { BB_IncluirAcessoClick(); });
    // ExcluirAcessoAtual lets its errors out, and an exception must not travel through Qt's signal
    // delivery, so it is caught here.
    connect(bbExcluirAcesso_, &QPushButton::clicked, this, [this] {
        try {
            ExcluirAcessoAtual();
        } catch (...) {
            FuncoesVisuais::MostrarExcecao();
        }
    });
    connect(dbgAcessos_, &TDBGridVorstal::TitleClick, this,
            [this](int c) { TitleClick(dbgAcessos_, c); });
    connect(dbgContribuinte_, &TDBGridVorstal::TitleClick, this,
            [this](int c) { TitleClick(dbgContribuinte_, c); });
    // A notification that carries a field is ignored; only those without one can mean another
    // current row. AcessoMudou then discards the repeats.
    connect(dsAcessos_, &TDataSource::DataChange, this, [this](TField* campo) {
        if (campo == nullptr)
            AcessoMudou();
    });
    // The filter sees FocusIn on the grids, to switch the search target, and Enter in the search
    // box, to apply the search.
    dbgAcessos_->installEventFilter(this);
    dbgContribuinte_->installEventFilter(this);
    ePesquisa_->installEventFilter(this);
    new TFiltroEnter(this);
}

// ------------------------------------------------------------------------------- events

void TF_Login::FormCreate() {
    lModulo_->setText(QStringLiteral("LEDRAVON - Módulo de Acesso"));
    nomeCampoPesquisa_ = QStringLiteral("CNPJ_ASSOCIADO");
    fechouPeloBotao_ = false;
    nomeArquivoCFG_ = AcessosSalvos::ArquivoPadrao();

    // An empty table with the columns the code reads gives the grid its columns before any query
    // has run. It must be created before RotularContribuintes, which looks the fields up.
    cdsContribuintes_->FieldDefs().Add(QStringLiteral("CNPJ_LICENCA"), ftString, 14);
    cdsContribuintes_->FieldDefs().Add(QStringLiteral("CNPJ_ASSOCIADO"), ftString, 14);
    cdsContribuintes_->FieldDefs().Add(QStringLiteral("DES_CONTRIBUINTE"), ftString, 100);
    cdsContribuintes_->CreateDataSet();
    RotularContribuintes();
    AcessosSalvos::CriarEstrutura(*cdsAcessos_);

    // First start: the administrator is created before the entries are read.
    if (TConexaoServidor* c = ConexaoAtiva()) {
        // A failure here is shown and the form carries on, so the saved accesses are still loaded.
        try {
            QString mensagem;
            const QString ini = DM_Dados->ArquivoIni() != nullptr
                                    ? DM_Dados->ArquivoIni()->ArquivoCompleto()
                                    : QString();
            PrimeiroAcesso::Executar(*c, ini, nomeArquivoCFG_, mensagem);
            lPrimeiroAcesso_->setText(mensagem);
            lPrimeiroAcesso_->setVisible(!mensagem.isEmpty());
        } catch (...) {
            FuncoesVisuais::MostrarExcecao();
        }
    }

    // Without the file an empty one is created and nothing is loaded; the access dataset keeps the
    // empty structure made above.
    if (QFile::exists(nomeArquivoCFG_)) {
        CarregarAcessos();
    } else {
        try {
            AcessosSalvos::CriarVazio(nomeArquivoCFG_);
        } catch (...) {
            FuncoesVisuais::MostrarExcecao();
        }
    }
    // Deliberately not the grid that gets the focus first: GridEntrou returns at once when the
    // dataset is already active, so starting with the taxpayers lets FormShow set up caption,
    // sorting and search column for the accesses.
    dataSetAtivo_ = cdsContribuintes_;
}

void TF_Login::CarregarAcessos() {
    try {
        AcessosSalvos::Carregar(nomeArquivoCFG_, *cdsAcessos_);
    } catch (...) {
        FuncoesVisuais::MostrarExcecao();
    }
    // Forgetting the key makes AcessoMudou query again even if the reloaded list stands on the
    // same row with the same licence.
    chaveCarregada_.clear();
    AcessoMudou();
}

void TF_Login::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events come back each time the window is shown again; the initial focus is set only on
    // the first.
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TF_Login::FormShow() {
    dbgAcessos_->setFocus();
    // Called directly so the setup does not depend on a focus event arriving. If one does arrive,
    // the dataset is already active and the second call does nothing.
    GridEntrou(dbgAcessos_);
}

void TF_Login::closeEvent(QCloseEvent* event) {
    // Only "&Logar" and "&Sair" close the window.
    if (fechouPeloBotao_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

// QDialog turns Escape into reject, which is ignored here until a button has allowed closing. The
// exit button calls done and does not pass through this method.
void TF_Login::reject() {
    if (fechouPeloBotao_)
        QDialog::reject();
}

bool TF_Login::eventFilter(QObject* objeto, QEvent* evento) {
    // Focus events are only observed: they go on to the base class, so the grids still handle
    // them.
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == dbgAcessos_)
            GridEntrou(dbgAcessos_);
        else if (objeto == dbgContribuinte_)
            GridEntrou(dbgContribuinte_);
    } else if (objeto == ePesquisa_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            try {
                AplicarPesquisa();
            } catch (...) {
                FuncoesVisuais::MostrarExcecao();
            }
            // Enter is consumed, so neither the edit nor the dialog acts on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ------------------------------------------------------------------------------- taxpayers

QString TF_Login::MontarSQLContribuintes() const {
    const TField* cnpj = cdsAcessos_->Active() && !cdsAcessos_->IsEmpty()
                             ? cdsAcessos_->FindField(QStringLiteral("cnpj_licenca"))
                             : nullptr;
    const QString licenca = cnpj != nullptr ? cnpj->AsString() : QString();
    return TUsuario::SQLContribuintesAcesso(licenca);
}

// Without a current access or a live connection it returns early and the taxpayers already loaded
// stay. Query errors go to the caller.
void TF_Login::CarregarContribuintes() {
    if (!cdsAcessos_->Active() || cdsAcessos_->IsEmpty())
        return;
    TConexaoServidor* c = ConexaoAtiva();
    if (c == nullptr)
        return;
    c->AbrirSQL(MontarSQLContribuintes(), *cdsContribuintes_);
    // The new result has no sorting of ours, so the next title click must start with ascending
    // order. Labels and visibility are then applied to its fields.
    indiceContribuintes_.clear();
    RotularContribuintes();
}

void TF_Login::RotularContribuintes() {
    if (TField* f = cdsContribuintes_->FindField(QStringLiteral("CNPJ_LICENCA")))
        f->SetVisible(false);
    if (TField* f = cdsContribuintes_->FindField(QStringLiteral("CNPJ_ASSOCIADO")))
        f->SetDisplayLabel(QStringLiteral("CNPJ"));
    if (TField* f = cdsContribuintes_->FindField(QStringLiteral("DES_CONTRIBUINTE")))
        f->SetDisplayLabel(QStringLiteral("Descrição"));
}

// Reloads the taxpayers only when the current access really changed. The key joins row number and
// licence, so row 2 with licence 123 gives "2|123"; it is empty when there is no row. Repeated
// notifications for the same row cost no query.
void TF_Login::AcessoMudou() {
    const QString chave =
        cdsAcessos_->Active() && !cdsAcessos_->IsEmpty()
            ? QString::number(cdsAcessos_->RecNo()) + QLatin1Char('|') +
                  cdsAcessos_->FieldByName(QStringLiteral("cnpj_licenca"))->AsString()
            : QString();
    if (chave == chaveCarregada_)
        return;
    // Stored before the query, so a failing one is not repeated, with its message box, at each
    // further notification. Moving to another row or reloading the accesses tries again.
    chaveCarregada_ = chave;
    try {
        CarregarContribuintes();
    } catch (...) {
        FuncoesVisuais::MostrarExcecao();
    }
}

// ------------------------------------------------------------------------------- buttons

void TF_Login::RzBitBtn1Click() {
    // DadosLogin is overwritten at the end of every attempt, so a refused login leaves this
    // offline record and not the data of an earlier one.
    TRecDadosLogin rec = DadosOffline();
    bool podeFechar = false;
    try {
        TConexaoServidor* c = ConexaoAtiva();
        if (c == nullptr) {
            // With no live connection the window closes with the offline record; no credential is
            // queried.
            podeFechar = true;
        } else if (!cdsAcessos_->Active() || cdsAcessos_->IsEmpty()) {
            FuncoesVisuais::mensagem(QStringLiteral("Nenhum acesso cadastrado."), QString(),
                                     tmpAlerta);
        } else {
            // With no taxpayer row both texts are empty. An empty description differs from the
            // placeholder, so code and name are then taken from the credential row.
            const bool semContribuinte =
                !cdsContribuintes_->Active() || cdsContribuintes_->IsEmpty();
            const QString associado =
                semContribuinte
                    ? QString()
                    : cdsContribuintes_->FieldByName(QStringLiteral("CNPJ_ASSOCIADO"))->AsString();
            const QString descricao =
                semContribuinte ? QString()
                                : cdsContribuintes_->FieldByName(QStringLiteral("DES_CONTRIBUINTE"))
                                      ->AsString();
            TClientDataSet ds;
            TUsuario::AbrirCredencial(
                c, associado, cdsAcessos_->FieldByName(QStringLiteral("cnpj_licenca"))->AsString(),
                cdsAcessos_->FieldByName(QStringLiteral("usuario_login"))->AsString(),
                eSenha_->text(), ds);
            // No row and a user whose FLG_ATIVO is not "S" get the same message. The password is
            // cleared and the window stays open.
            if (ds.IsEmpty() ||
                ds.FieldByName(QStringLiteral("FLG_ATIVO"))->AsString() != QLatin1String("S")) {
                eSenha_->clear();
                FuncoesVisuais::mensagem(MensagemLoginInvalido(), QString(), tmpAlerta);
            } else {
                rec.chave_licenca = ds.FieldByName(QStringLiteral("CNPJ_LICENCA"))->AsString();
                // For the placeholder taxpayer only licence and user are filled in; the name stays
                // "Nenhum".
                if (descricao != kNaoCadastrado) {
                    rec.cod_contribuinte =
                        ds.FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString();
                    rec.nom_contribuinte =
                        ds.FieldByName(QStringLiteral("NOM_CONTRIBUINTE"))->AsString();
                }
                rec.cod_usuario = ds.FieldByName(QStringLiteral("COD_USUARIO"))->AsString();
                rec.nome_usuario = ds.FieldByName(QStringLiteral("NOM_USUARIO"))->AsString();
                // Set after the last field is read, so an exception on the way keeps the window
                // open.
                podeFechar = true;
            }
        }
    } catch (...) {
        FuncoesVisuais::MostrarExcecao();
    }
    if (DM_Dados != nullptr)
        DM_Dados->DadosLogin = rec;
    // Must be set before accept(), because closeEvent and reject consult it. A refused attempt
    // sets it back to false.
    fechouPeloBotao_ = podeFechar;
    if (podeFechar)
        accept();
}

void TF_Login::RzBitBtn2Click() {
    // quit() ends the event loops now running, not one started later, so the flag lets the caller
    // learn of the exit after the dialog is gone. fechouPeloBotao_ is set before done() so that a
    // close event is let through.
    g_encerramento = true;
    QCoreApplication::quit();
    fechouPeloBotao_ = true;
    done(QDialog::Rejected);
}

void TF_Login::BB_IncluirAcessoClick() {
    TF_LoginAcesso janela(this);
    // The new access starts with the licence of the current one.
    if (cdsAcessos_->Active() && !cdsAcessos_->IsEmpty())
        janela.SetCnpjLicenca(cdsAcessos_->FieldByName(QStringLiteral("cnpj_licenca"))->AsString());
    if (janela.exec() != QDialog::Accepted)
        return;
    try {
        IncluirAcesso(janela.Acesso());
    } catch (...) {
        FuncoesVisuais::MostrarExcecao();
    }
}

// Validation comes first, so a refused entry raises before the file is touched. The validated copy
// is what gets written and looked up, since Validar may return values other than those typed.
void TF_Login::IncluirAcesso(const TAcessoSalvo& Acesso) {
    const TAcessoSalvo novo = AcessosSalvos::Validar(Acesso);
    AcessosSalvos::Incluir(nomeArquivoCFG_, novo);
    // A search still in force could hide the new row from the user and from Locate.
    RemoverFiltros();
    CarregarAcessos();
    cdsAcessos_->Locate(QStringLiteral("cnpj_licenca;usuario_login"),
                        QVariantList{novo.cnpj_licenca, novo.usuario_login}, loCaseInsensitive);
}

bool TF_Login::ExcluirAcessoAtual() {
    if (!cdsAcessos_->Active() || cdsAcessos_->IsEmpty())
        return false;
    // Licence and login identify the entry to remove from the file; the description serves only
    // for the question.
    const QString cnpj = cdsAcessos_->FieldByName(QStringLiteral("cnpj_licenca"))->AsString();
    const QString login = cdsAcessos_->FieldByName(QStringLiteral("usuario_login"))->AsString();
    const QString descricao = cdsAcessos_->FieldByName(QStringLiteral("descricao"))->AsString();
    // Any answer other than trmConfirmar leaves the file and the list alone.
    if (FuncoesVisuais::mensagem(
            QStringLiteral("Excluir o acesso \"%1\" (usuário %2)?").arg(descricao, login),
            QString(), tmpConfirmacao) != trmConfirmar)
        return false;
    const bool excluiu = AcessosSalvos::Excluir(nomeArquivoCFG_, cnpj, login);
    RemoverFiltros();
    // The list is read again even when nothing was removed, so it shows what the file holds now.
    CarregarAcessos();
    return excluiu;
}

// ------------------------------------------------------------------------------- searching

QLabel* TF_Login::RotuloDoGrid(TDBGridVorstal* Grid) const {
    return Grid == dbgAcessos_ ? lAcessos_ : lContribuinte_;
}

// Acts on both datasets, since a filter may remain on the one that is not active. The text in the
// search box is left as it is.
void TF_Login::RemoverFiltros() {
    for (TClientDataSet* ds : {cdsAcessos_, cdsContribuintes_}) {
        ds->SetFiltered(false);
        ds->SetOnFilterRecord(nullptr);
    }
}

void TF_Login::GridEntrou(TDBGridVorstal* Grid) {
    // Focus returning to the grid already in use, for instance from the password box, keeps its
    // search and sorting.
    if (Grid->DataSet() == dataSetAtivo_)
        return;
    const QLabel* rotulo = RotuloDoGrid(Grid);
    lFiltroCampos_->setText(rotulo->text().trimmed());
    lFiltroCampos_->setPalette(rotulo->palette());
    // Moving to the other grid drops the search on both lists, because the box serves one dataset
    // at a time.
    RemoverFiltros();
    dataSetAtivo_ = Grid->DataSet();
    // Acts as a click on column 1: it sorts the grid and makes that column the one to search.
    TitleClick(Grid, 1);
}

void TF_Login::TitleClick(TDBGridVorstal* Grid, int Coluna) {
    TField* campo = Grid->CampoDaColuna(Coluna);
    TClientDataSet* ds = Grid->DataSet();
    if (campo == nullptr || ds == nullptr)
        return;
    const QString nome = campo->FieldName();
    const QString titulo = campo->DisplayLabel();
    // A reference, so the assignments below update the member that belongs to this grid's dataset.
    QString& indice = ds == cdsAcessos_ ? indiceAcessos_ : indiceContribuintes_;
    try {
        // The prefix records the direction in force: "IC" ascending, "ID" descending. A first
        // click on DES_CONTRIBUINTE sorts ascending and stores "ICDES_CONTRIBUINTE"; the second
        // finds it, reverses the rows and stores "IDDES_CONTRIBUINTE"; the third sorts ascending
        // again.
        if (indice.compare(QStringLiteral("IC") + nome, Qt::CaseInsensitive) == 0) {
            OrdenarDecrescente(ds, nome);
            indice = QStringLiteral("ID") + nome;
        } else {
            ds->SetIndexFieldNames(nome);
            indice = QStringLiteral("IC") + nome;
        }
    } catch (...) {
        FuncoesVisuais::MostrarExcecao();
    }
    // Only another column resets the search. Reversing the order of the same column keeps the
    // typed text and the filter.
    if (nome.compare(nomeCampoPesquisa_, Qt::CaseInsensitive) != 0) {
        nomeCampoPesquisa_ = nome;
        lCampoPesquisa_->setText(titulo + QStringLiteral(": "));
        ePesquisa_->clear();
        ds->SetFiltered(false);
        ds->SetOnFilterRecord(nullptr);
    }
}

void TF_Login::OrdenarDecrescente(TClientDataSet* ds, const QString& campo) {
    // The rows are written back in reverse ascending order, with no index.
    const bool filtrado = ds->Filtered();
    // Bound controls stay detached while the rows are emptied and rewritten. Each way out must
    // call EnableControls once to balance this.
    ds->DisableControls();
    try {
        // The filter must be off before copying: rows it hides would not be visited by the loop
        // and EmptyDataSet would then lose them.
        ds->SetFiltered(false);
        ds->SetIndexFieldNames(campo);
        // Rows are held in memory in ascending order and appended from the end: 1, 2, 3 is written
        // back as 3, 2, 1.
        std::vector<QVariantList> linhas;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QVariantList v;
            for (int i = 0; i < ds->FieldCount(); ++i)
                v.append(ds->Fields(i)->Value());
            linhas.push_back(v);
        }
        // The index has to go before the rows are appended, otherwise it would put them in
        // ascending order again.
        ds->SetIndexFieldNames(QString());
        ds->EmptyDataSet();
        for (auto it = linhas.rbegin(); it != linhas.rend(); ++it) {
            ds->Append();
            for (int i = 0; i < ds->FieldCount(); ++i)
                ds->Fields(i)->SetValue(it->at(i));
            ds->Post();
        }
        // The filter function was never removed, so restoring the flag is enough to bring the
        // search back.
        ds->SetFiltered(filtrado);
        ds->First();
    } catch (...) {
        ds->EnableControls();
        // TitleClick shows the error; its direction mark is assigned after this call and so stays
        // unchanged.
        throw;
    }
    ds->EnableControls();
}

void TF_Login::AplicarPesquisa() {
    if (dataSetAtivo_ == nullptr)
        return;
    QString texto = ePesquisa_->text();
    // For a column with CNPJ in its name the text goes through SomenteNumeros and is written back,
    // so the box shows exactly what is searched.
    if (nomeCampoPesquisa_.contains(QStringLiteral("CNPJ"), Qt::CaseInsensitive)) {
        texto = FuncoesBasicas::SomenteNumeros(texto);
        ePesquisa_->setText(texto);
    }
    // An empty search shows all rows again.
    if (texto.isEmpty()) {
        dataSetAtivo_->SetFiltered(false);
        dataSetAtivo_->SetOnFilterRecord(nullptr);
        return;
    }
    // The filter function runs long after this method returns, so it captures copies: a later
    // title click or edit does not alter the search in force.
    const QString campo = nomeCampoPesquisa_;
    const QString procurado = texto.toUpper();
    dataSetAtivo_->SetOnFilterRecord([campo, procurado](TClientDataSet& ds) {
        const TField* f = ds.FindField(campo);
        // Matches anywhere in the text, ignoring case: "sil" finds "Silva" and "Brasil". If the
        // dataset lacks the field, every row passes.
        return f == nullptr || f->AsString().toUpper().contains(procurado);
    });
    // Switched off first so that turning it on is a real change even when an earlier search was
    // active, and the rows are tested against the new function.
    dataSetAtivo_->SetFiltered(false);
    dataSetAtivo_->SetFiltered(true);
}
