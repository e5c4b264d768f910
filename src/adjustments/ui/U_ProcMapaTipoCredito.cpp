/*
 * Maps one month of purchase items to credit types in two linked grids, a header by CFOP and a
 * detail by CST under the current CFOP. btbMapearClick copies the window's month and criterion
 * into the business object, builds the header and then the detail; afterwards a header row change
 * loads the detail again through DS_Cab's DataChange signal. The lookup's choice, held in CDS_Aux,
 * goes into detail rows by key or when the lookup loses focus, and btbAplicarClick checks those
 * rows, stores them and maps again. FCFOPCarregado remembers whose detail is bound and
 * FCarregandoCab mutes the signal while the header is being bound. CopiarParametros has to run
 * before either dataset is built, and the data sources are detached before the datasets close.
 */
#include "U_ProcMapaTipoCredito.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_MapeadorContribuicoes.h"
#include "U_PainelStatus.h"
#include "U_ProcTipoCredito.h"
#include "U_TipoCredito.h"
#include "U_VorstalException.h"

namespace {

const QString kStatusVazio = QStringLiteral("Status ()");
const QString kPontoVazio = QStringLiteral("()");
const QString kNenhumRegistro =
    QStringLiteral("Não foi encontrado registros para o critério informado.");
const QString kNadaAplicar = QStringLiteral("Não existem registros para aplicar.");
const QString kCabecalhoInvalidos = QStringLiteral("Códigos de Tipo de Crédito Inválidos:");
const QString kCampoEntrada = QStringLiteral("COD_FTIPO_CREDITO_INPUT");
}  // namespace

TF_ProcMapaTipoCredito::TF_ProcMapaTipoCredito(QWidget* parent) : TF_MapeadorContribuicoes(parent) {
    Montar();
}

TF_ProcMapaTipoCredito::~TF_ProcMapaTipoCredito() {
    // FormCreate put this filter on the whole application, so it comes off first: no key event
    // should reach a window that is being taken apart.
    qApp->removeEventFilter(this);
    // The grids' sources go before the object that owns their datasets.
    DS_Cab->SetDataSet(nullptr);
    DS_Det->SetDataSet(nullptr);
}

// Answers null when there is no business object or it is of another class. CopiarParametros and
// GravarInvalidos use the result unchecked, so their callers test it first.
TProcTipoCredito* TF_ProcMapaTipoCredito::Proc() const {
    return qobject_cast<TProcTipoCredito*>(ObjetoNegocio());
}

void TF_ProcMapaTipoCredito::Montar() {
    setObjectName(QStringLiteral("F_ProcMapaTipoCredito"));
    auto* corpo = new QHBoxLayout();
    auto* principal = new QVBoxLayout();

    MontarCabecalho(principal, QStringLiteral("Mapeamento de Tipo de Credito"));
    RB_SemTipo =
        MontarFiltros(principal, QStringLiteral("Somente ocorrências sem Tipo de Credito"));
    RB_SemTipo->setObjectName(QStringLiteral("RB_SemTipo"));

    auto* lancamento =
        new QGroupBox(QStringLiteral("Painel de Lançamento de Tipo de Credito"), this);
    lancamento->setObjectName(QStringLiteral("P_Lancamento"));
    auto* ll = new QVBoxLayout(lancamento);
    MontarGradeDetalhe(lancamento, ll, true);
    ll->addWidget(
        new QLabel(QStringLiteral("Descrição do CFOP (Código Fiscal de Operação):"), lancamento));
    M_DescCFOP = new TDBMemoVorstal(lancamento);
    M_DescCFOP->setObjectName(QStringLiteral("M_DescCFOP"));
    M_DescCFOP->setReadOnly(true);
    M_DescCFOP->SetDataSource(DS_Cab);
    M_DescCFOP->SetDataField(QStringLiteral("DES_CFOP_CONTRIB"));
    M_DescCFOP->setMaximumHeight(60);
    ll->addWidget(M_DescCFOP);
    auto* teclas = new QGroupBox(lancamento);
    auto* lt = new QVBoxLayout(teclas);
    auto* linhaF5 = new QHBoxLayout();
    linhaF5->addWidget(
        new QLabel(QStringLiteral(".: F5 - Informar a Natureza de Crédito:"), teclas));
    // An in-memory table with the single field COD_REC, there only to give the lookup something to
    // bind to. It holds one row at most, because its writers append when it is empty and edit
    // otherwise.
    CDS_Aux = new TClientDataSet(this);
    CDS_Aux->setObjectName(QStringLiteral("CDS_Aux"));
    CDS_Aux->FieldDefs().Add(QStringLiteral("COD_REC"), ftString, 10);
    CDS_Aux->CreateDataSet();
    DS_Aux = new TDataSource(this);
    DS_Aux->setObjectName(QStringLiteral("DS_Aux"));
    DS_Aux->SetDataSet(CDS_Aux);
    LCC_NovoTipoCredito = new TLookupComboVorstal(teclas);
    LCC_NovoTipoCredito->setObjectName(QStringLiteral("LCC_NovoTipoCredito"));
    LCC_NovoTipoCredito->SetDataSource(DS_Aux);
    LCC_NovoTipoCredito->SetDataField(QStringLiteral("COD_REC"));
    LCC_NovoTipoCredito->SetNumMinCaracteres(1);
    // Runs before the options are listed, for a new choice and for an edited one alike: the row is
    // put into insert or edit state so COD_REC can take the pick, then the statement is handed
    // back through SQL.
    const auto carregar = [this](QString& SQL, const QString& Valor) {
        if (CDS_Aux->IsEmpty())
            CDS_Aux->Append();
        else
            CDS_Aux->Edit();
        SQL = SQLLookupTipoCredito(Valor);
    };
    LCC_NovoTipoCredito->SetOnCarregarListaOpcoes(carregar);
    LCC_NovoTipoCredito->SetOnCarregarListaOpcoesEdit(carregar);
    LCC_NovoTipoCredito->installEventFilter(this);
    linhaF5->addWidget(LCC_NovoTipoCredito, 1);
    lt->addLayout(linhaF5);
    lt->addWidget(new QLabel(
        QStringLiteral(".: F6 - Repetir a Natureza de Crédito na linha Corrente."), teclas));
    lt->addWidget(new QLabel(QStringLiteral(".: F7 - Repetir a Natureza de Crédito para todos os "
                                            "CFOP/CST do Painel de Lançamento."),
                             teclas));
    ll->addWidget(teclas);
    principal->addWidget(lancamento, 1);
    corpo->addLayout(principal, 1);

    MontarLateral(corpo, kStatusVazio);

    // These signals also fire when code changes the value, so the year set in FormShow closes the
    // panels just as a user's change does.
    connect(cbxMes, &QComboBox::currentIndexChanged, this, [this] { AntesdeMapear(); });
    connect(speAno, &QSpinBox::valueChanged, this, [this] { AntesdeMapear(); });
    connect(RB_Todas, &QRadioButton::toggled, this, [this] { AntesdeMapear(); });
    // A null Campo is taken as a change of row, while an edit of one field names that field and
    // must not reload the detail. The flag keeps btbMapearClick's own binding from loading it too
    // early.
    connect(DS_Cab, &TDataSource::DataChange, this, [this](TField* Campo) {
        if (Campo == nullptr && !FCarregandoCab)
            FuncoesVisuais::Protegido([this] { CarregarDetalhe(); });
    });
    connect(dbgDet, &TDBGridVorstal::TitleClick, this, [this](int c) { OrdenarDetalhe(c); });
}

void TF_ProcMapaTipoCredito::ConfigurarFormulario() {
    TF_MapeadorContribuicoes::ConfigurarFormulario();
    FClasseObjeto = &TProcTipoCredito::staticMetaObject;
    FTituloFormulario =
        QStringLiteral(".:Módulo de Processamento de Tipo de Credito: EFD Contribuições:.");
    FHelpContext = QStringLiteral("ProcMapaTipoCredito");
}

void TF_ProcMapaTipoCredito::FormCreate() {
    TF_MapeadorContribuicoes::FormCreate();
    if (TProcTipoCredito* p = Proc()) {
        if (DM_Dados != nullptr)
            p->Setcnpj_licenca(DM_Dados->DadosLogin.chave_licenca);
    }
    if (DM_Dados != nullptr)
        LCC_NovoTipoCredito->SetZQConector(DM_Dados->ZQC_Dados());
    // Application-wide, so the function keys work whichever child has the focus; eventFilter then
    // narrows the events down to this window.
    qApp->installEventFilter(this);
}

void TF_ProcMapaTipoCredito::FormShow() {
    if (DM_Dados == nullptr || DM_Dados->ArquivoIni() == nullptr)
        return;
    bool ok = false;
    const int ano = DM_Dados->ArquivoIni()->ParamFiltroPeriodoAuto().AnoPesquisa.toInt(&ok);
    // QSpinBox would clamp a year outside its range to the nearest limit, so such a year, or a
    // text that is not a number, leaves the current one in place.
    if (ok && ano >= speAno->minimum() && ano <= speAno->maximum())
        speAno->setValue(ano);
}

QString TF_ProcMapaTipoCredito::CaminhoArquivoInvalidos() const {
    // The slash is added only when missing: "C:/dados" and "C:/dados/" both give
    // "C:/dados/Tipo_Credto_Invalidos.csv".
    QString pasta = PastaArquivo.isEmpty() ? Aplicacao::Pasta() : PastaArquivo;
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + NomeArquivoInvalidos();
}

// With no month chosen MesEscolhido is 0 and the QDate is invalid, and so is UltimoDia; the map
// and apply actions therefore call ConferirMes before using either.
QDate TF_ProcMapaTipoCredito::PrimeiroDia() const {
    return QDate(speAno->value(), MesEscolhido(), 1);
}

// Takes the length from the month itself, so February 2024 ends on the 29th and February 2023 on
// the 28th.
QDate TF_ProcMapaTipoCredito::UltimoDia() const {
    const QDate d = PrimeiroDia();
    return QDate(d.year(), d.month(), d.daysInMonth());
}

// A stored "0" means no choice, the same as an empty row, so callers need to test only for an
// empty string.
QString TF_ProcMapaTipoCredito::TipoCreditoEscolhido() const {
    if (!CDS_Aux->Active() || CDS_Aux->IsEmpty())
        return QString();
    const QString v = CDS_Aux->FieldByName(QStringLiteral("COD_REC"))->AsString().trimmed();
    return v == QLatin1String("0") ? QString() : v;
}

void TF_ProcMapaTipoCredito::SetTipoCreditoEscolhido(const QString& Codigo) {
    if (CDS_Aux->IsEmpty())
        CDS_Aux->Append();
    else
        CDS_Aux->Edit();
    CDS_Aux->FieldByName(QStringLiteral("COD_REC"))->SetAsString(Codigo);
    CDS_Aux->Post();
}

// Without a month there is no valid first day, and the date goes to the statement as an empty
// text.
QString TF_ProcMapaTipoCredito::SQLLookupTipoCredito(const QString& Valor) const {
    const QString data =
        MesEscolhido() == 0 ? QString() : PrimeiroDia().toString(QStringLiteral("dd/MM/yyyy"));
    return TTipoCredito::SQLComboTipoCredito(Valor, data);
}

// The mapping and applying steps run on the interface thread, so the new text would not be painted
// until they ended; processing events here shows it at once, and also delivers other pending
// events in the middle of a run.
void TF_ProcMapaTipoCredito::Status(const QString& Titulo, const QString& Ponto, int Percentual) {
    G_Status->setTitle(Titulo);
    G_Status->Mostrar(Ponto, Percentual);
    QCoreApplication::processEvents();
}

void TF_ProcMapaTipoCredito::StatusVazio() {
    G_Status->setTitle(kStatusVazio);
    G_Status->Mostrar(kPontoVazio, 0);
}

// Resetting FCFOPCarregado makes the next CarregarDetalhe build the detail even for the same CFOP.
// The grids let go of the datasets before these close.
void TF_ProcMapaTipoCredito::FecharPaineis() {
    FCFOPCarregado = -1;
    DS_Det->SetDataSet(nullptr);
    DS_Cab->SetDataSet(nullptr);
    if (TProcTipoCredito* p = Proc()) {
        p->DataSetDet()->Close();
        p->DataSetCab()->Close();
    }
}

void TF_ProcMapaTipoCredito::AntesdeMapear() {
    FecharPaineis();
}

// Needs a business object and a chosen month. It leaves CFOPContrib alone, which CarregarDetalhe
// sets separately.
void TF_ProcMapaTipoCredito::CopiarParametros() {
    TProcTipoCredito* p = Proc();
    if (DM_Dados != nullptr) {
        p->CodContribuinte = DM_Dados->DadosLogin.cod_contribuinte;
        p->CodEstabelecimento = DM_Dados->DadosLogin.chave_licenca;
    }
    p->dtaini = PrimeiroDia();
    p->dtafin = UltimoDia();
    p->flgCM = RB_SemTipo->isChecked() ? 1 : 0;
}

void TF_ProcMapaTipoCredito::btbMapearClick() {
    TProcTipoCredito* p = Proc();
    if (p == nullptr)
        return;
    if (!ConferirMes())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Status(QStringLiteral("Mapeando..."), QStringLiteral("Mapa CST"), 25);
        FecharPaineis();
        CopiarParametros();
        p->MontarDataSetCab();
        // Binding the header raises DataChange. With the flag up the detail is not loaded from
        // there but by the explicit call below, once, after the progress text and inside this try.
        FCarregandoCab = true;
        // An empty header stays unbound, so the panel counts as closed and the message at the end
        // tells the user nothing was found.
        DS_Cab->SetDataSet(
            p->DataSetCab()->Active() && !p->DataSetCab()->IsEmpty() ? p->DataSetCab() : nullptr);
        FCarregandoCab = false;
        Status(QStringLiteral("Mapeando..."), QStringLiteral("Detalhe Mapa CST"), 100);
        if (PainelCabAberto())
            CarregarDetalhe();
    } catch (...) {
        // If the flag stayed up after a failure, later moves in the header would no longer load
        // their detail.
        FCarregandoCab = false;
        StatusVazio();
        QApplication::restoreOverrideCursor();
        FuncoesVisuais::MostrarExcecao();
        return;
    }
    StatusVazio();
    QApplication::restoreOverrideCursor();
    if (!PainelCabAberto())
        FuncoesVisuais::mensagem(kNenhumRegistro, QString(), tmpAlerta);
}

void TF_ProcMapaTipoCredito::CarregarDetalhe() {
    TProcTipoCredito* p = Proc();
    if (p == nullptr || !PainelCabAberto())
        return;
    // A blank or non-numeric code converts to 0, which is why -1 and not 0 marks that no CFOP is
    // loaded.
    const qint64 cfop =
        p->DataSetCab()->FieldByName(QStringLiteral("COD_FCFOP"))->AsString().toLongLong();
    // Keeps the types already assigned but not yet applied: with the detail of CFOP 1102 bound,
    // another signal on that row returns here, while a move to 1556 rebuilds. An unbound detail is
    // always built again.
    if (cfop == FCFOPCarregado && DS_Det->DataSet() != nullptr)
        return;
    DS_Det->SetDataSet(nullptr);
    // Cleared before the build, so if MontarDataSetDet throws no CFOP passes for loaded and the
    // next row signal tries again.
    FCFOPCarregado = -1;
    CopiarParametros();
    p->CFOPContrib = cfop;
    p->MontarDataSetDet();
    FCFOPCarregado = cfop;
    if (p->DataSetDet()->Active() && !p->DataSetDet()->IsEmpty())
        DS_Det->SetDataSet(p->DataSetDet());
}

// The caller makes sure a detail is bound. An empty choice clears the field to null, so F6 and F7
// without a type erase what the rows had.
void TF_ProcMapaTipoCredito::AtribuirLinhaCorrente() {
    TClientDataSet* ds = DS_Det->DataSet();
    const QString tipo = TipoCreditoEscolhido();
    ds->Edit();
    if (tipo.isEmpty())
        ds->FieldByName(kCampoEntrada)->Clear();
    else
        ds->FieldByName(kCampoEntrada)->SetAsString(tipo);
    ds->Post();
}

void TF_ProcMapaTipoCredito::RepetirLinhaCorrente() {
    if (PainelDetAberto())
        AtribuirLinhaCorrente();
}

void TF_ProcMapaTipoCredito::RepetirTodasLinhas() {
    if (!PainelDetAberto())
        return;
    TClientDataSet* ds = DS_Det->DataSet();
    // The grid would otherwise follow the cursor through every row. Each way out enables the
    // controls again and returns to the first row; after an exception the rows already visited
    // keep the new type.
    ds->DisableControls();
    try {
        for (ds->First(); !ds->Eof(); ds->Next())
            AtribuirLinhaCorrente();
    } catch (...) {
        ds->EnableControls();
        ds->First();
        throw;
    }
    ds->EnableControls();
    ds->First();
}

// Counts rows and not distinct codes: one refused code on three lines is listed three times and
// gives 3. Blank types go through the same check. The file routine runs even with no detail open,
// then with an empty list.
int TF_ProcMapaTipoCredito::GravarInvalidos(const QDate& Referencia) {
    TProcTipoCredito* p = Proc();
    const QString caminho = CaminhoArquivoInvalidos();
    QStringList invalidos;
    if (PainelDetAberto()) {
        TClientDataSet* ds = DS_Det->DataSet();
        // The scan moves the dataset's cursor, so the user's row is noted here and restored after
        // the loop.
        const int posicao = ds->RecNo();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const QString tipo = ds->FieldByName(kCampoEntrada)->AsString().trimmed();
            if (!p->VerificaTipoCredValido(tipo, Referencia))
                invalidos << tipo;
        }
        ds->SetRecNo(posicao);
    }
    QString erro;
    if (!GravarArquivoInvalidos(caminho, kCabecalhoInvalidos, invalidos, erro))
        throw EVorstalAlert(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, erro));
    return int(invalidos.size());
}

void TF_ProcMapaTipoCredito::btbAplicarClick() {
    TProcTipoCredito* p = Proc();
    if (p == nullptr)
        return;
    if (!ConferirMes())
        return;
    // Checked on the last day although the lookup offers types valid on the first: one ending on
    // 15 March can be picked for March and is refused here. This comes before the buttons are
    // disabled and before anything is stored, so a refusal or a file that cannot be written leaves
    // the window usable and the data unchanged.
    const int invalidos = GravarInvalidos(UltimoDia());
    if (invalidos > 0) {
        OferecerArquivoInvalidos(invalidos, CaminhoArquivoInvalidos());
        return;
    }
    // Status and PausarEventos let events run, so the buttons go off to keep a second click from
    // starting another run inside this one.
    HabilitarBotoes(false);
    // The exception is kept rather than shown inside the catch, so the status and the wait cursor
    // are restored before any message opens.
    std::exception_ptr erro;
    if (PainelDetAberto()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            Status(QStringLiteral("Aplicando..."), QStringLiteral("Padrões..."), 25);
            p->AtualizaBaseTipoCredito(DS_Det->DataSet());
            Status(QStringLiteral("Aplicando..."), QStringLiteral("Docto Fiscal..."), 50);
            // Brings the period and criterion up to date from the window; the CFOP is still the
            // one CarregarDetalhe left in the object.
            CopiarParametros();
            p->AtualizaItensDocumentosFiscaisNovo();
            Status(QStringLiteral("Aplicando..."), QStringLiteral("Docto Fiscal..."), 75);
            Status(QStringLiteral("Aplicando..."), QStringLiteral("Gravando..."), 100);
        } catch (...) {
            erro = std::current_exception();
        }
        StatusVazio();
        QApplication::restoreOverrideCursor();
        PausarEventos(PausaFinal);
        if (erro)
            FuncoesVisuais::MostrarExcecao(erro);
    } else {
        FuncoesVisuais::mensagem(kNadaAplicar, QString(), tmpAlerta);
    }
    // Reached after success, failure or nothing to apply alike, so the grids show what is stored
    // and not what was typed.
    FecharPaineis();
    btbMapearClick();
    HabilitarBotoes(true);
}

void TF_ProcMapaTipoCredito::btbSairClick() {
    close();
}

void TF_ProcMapaTipoCredito::BB_AjudaClick() {
    AbrirAjudaOnline();
}

void TF_ProcMapaTipoCredito::RepetirCodigoLinha() {
    RepetirLinhaCorrente();
}

void TF_ProcMapaTipoCredito::RepetirCodigoTodas() {
    RepetirTodasLinhas();
}

// Installed on the lookup and on the application, so the lookup's own events can pass here twice;
// whatever is done for them must bear repeating.
bool TF_ProcMapaTipoCredito::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Objeto == LCC_NovoTipoCredito) {
        if (Evento->type() == QEvent::Enter) {
            const QString texto = LCC_NovoTipoCredito->currentText();
            // The full text as a hint for when the box is too narrow; an empty choice or "Nenhum"
            // removes the hint.
            LCC_NovoTipoCredito->setToolTip(
                texto.isEmpty() || texto == QLatin1String("Nenhum") ? QString() : texto);
        } else if (Evento->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(Evento)->reason() != Qt::PopupFocusReason &&
                   PainelDetAberto() && !TipoCreditoEscolhido().isEmpty()) {
            // Reached when the lookup is really left: opening its list also takes the focus, with
            // the popup reason, and that is excluded above. An empty choice is excluded too, so
            // just passing through the lookup does not erase the row's type.
            FuncoesVisuais::Protegido([this] { AtribuirLinhaCorrente(); });
            dbgDet->setFocus();
        }
    }
    // While a popup is open, such as the lookup's list, the keys belong to it.
    if (Evento->type() == QEvent::KeyPress && QApplication::activePopupWidget() == nullptr) {
        auto* w = qobject_cast<QWidget*>(Objeto);
        // The filter sees the key presses of the entire application; only those of this window or
        // its children count, and none while a modal dialog is up.
        if (w != nullptr && (w == this || isAncestorOf(w)) && isVisible() &&
            QApplication::activeModalWidget() == nullptr) {
            const auto* k = static_cast<QKeyEvent*>(Evento);
            // Combinations with Ctrl, Alt or Shift go on to the base's filter.
            if (k->modifiers() == Qt::NoModifier) {
                bool tratada = false;
                FuncoesVisuais::Protegido([&] {
                    tratada = TeclaMapeador(k->key(), LCC_NovoTipoCredito, Qt::OtherFocusReason);
                });
                // True swallows the key. False lets it go on to the focused widget, without asking
                // the base's filter.
                return tratada;
            }
        }
    }
    return TF_MapeadorContribuicoes::eventFilter(Objeto, Evento);
}
