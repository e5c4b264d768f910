/*
 * Shows the CST rows of a chosen month and lets the user give the detail rows of one CST a revenue
 * nature code before storing them. btbMapearClick fills the header, a move to another header row
 * rebuilds the detail through CabMudou and MontarDetalhe, and AtribuirNatureza copies the combo's
 * choice into a detail row. btbAplicarClick stores nothing while ExportarInvalidos finds invalid
 * codes, and maps again after a successful application. FMontando holds back header changes during
 * loading, FOcupado turns away mapping and applying during an application, and FCSTDetalhe keeps
 * the CST the detail was built for.
 */
#include "U_MapeadorNatRec.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "U_Aplicacao.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscrita.h"
#include "U_DBGridVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_FiltrosEscrita.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_MapeadorContribuicoes.h"
#include "U_NatRec_CST.h"
#include "U_NaturezaReceita.h"
#include "U_PainelStatus.h"
#include "U_VorstalException.h"

namespace {

const QString kStatusMapeador = QStringLiteral("Status ()");
const QString kSemRegistros =
    QStringLiteral("Não foi encontrado registros para o critério informado.");
const QString kArquivoInvalidos = QStringLiteral("Natureza_Receita_Invalidos.csv");
// The detail column that takes the code: MontarDetalhe leaves it alone editable, AtribuirNatureza
// writes it and ExportarInvalidos reads it.
const QString kNaturezaDigitada = QStringLiteral("COD_FNAT_REC_INPUT");

}  // namespace

TF_MapeadorNatRec::TF_MapeadorNatRec(QWidget* parent) : TF_MapeadorContribuicoes(parent) {
    Montar();
}

TF_MapeadorNatRec::~TF_MapeadorNatRec() {
    // The filter sits on the whole application, so it is taken off first to keep events from
    // reaching a window that is being torn down.
    qApp->removeEventFilter(this);
    // The grids' sources go before the business object that owns their datasets.
    DS_Cab->SetDataSet(nullptr);
    DS_Det->SetDataSet(nullptr);
}

// Null when there is no business object or it is of another class. The click handlers test for
// that; ConfigurarPeriodo and MontarDetalhe count on their callers having done so.
TNaturezaReceita* TF_MapeadorNatRec::NaturezaReceita() const {
    return qobject_cast<TNaturezaReceita*>(ObjetoNegocio());
}

// The order of the calls matters: MontarCabecalho creates DS_Cab, MontarGradeDetalhe creates the
// DS_Det that the memo uses, and MontarLateral creates the G_Status whose parts are picked up
// afterwards. Signals are connected once all of these exist.
void TF_MapeadorNatRec::Montar() {
    setObjectName(QStringLiteral("F_MapeadorNatRec"));
    auto* corpo = new QHBoxLayout();
    auto* principal = new QVBoxLayout();

    MontarCabecalho(principal, QStringLiteral("Mapeamento de Natureza de Receita"));
    RB_SemNatureza =
        MontarFiltros(principal, QStringLiteral("Somente ocorrências sem Natureza de Receitas"));
    RB_SemNatureza->setObjectName(QStringLiteral("RB_SemNatureza"));
    BG_Criterio = new QButtonGroup(this);
    // ConfigurarPeriodo reads these ids: 0 stands for all occurrences and 1 for those without a
    // code.
    BG_Criterio->addButton(RB_Todas, 0);
    BG_Criterio->addButton(RB_SemNatureza, 1);

    P_Lancamento =
        new QGroupBox(QStringLiteral("Painel de Lançamento de Natureza de Receita"), this);
    P_Lancamento->setObjectName(QStringLiteral("P_Lancamento"));
    auto* llanc = new QVBoxLayout(P_Lancamento);
    // The grid itself is editable; MontarDetalhe locks its columns one by one after each load.
    MontarGradeDetalhe(P_Lancamento, llanc, false);
    llanc->addWidget(new QLabel(QStringLiteral("Descrição do NCM (Nomeclatura Comum do Mercosul):"),
                                P_Lancamento));
    M_DesNCM = new TDBMemoVorstal(P_Lancamento);
    M_DesNCM->setObjectName(QStringLiteral("M_DesNCM"));
    M_DesNCM->SetDataSource(DS_Det);
    M_DesNCM->SetDataField(QStringLiteral("DES_NCM_EX"));
    M_DesNCM->setReadOnly(true);
    M_DesNCM->setMaximumHeight(60);
    llanc->addWidget(M_DesNCM);
    auto* teclas = new QGroupBox(P_Lancamento);
    teclas->setObjectName(QStringLiteral("P_Teclas"));
    auto* lteclas = new QVBoxLayout(teclas);
    lteclas->addWidget(
        new QLabel(QStringLiteral(".: F5 - Informar a Natureza de Receita:"), teclas));
    // A one-field dataset in memory holds the combo's choice apart from the detail rows, so the
    // choice stays put while the user moves between rows and can be repeated with F6 and F7.
    CDS_NatRec = new TClientDataSet(this);
    CDS_NatRec->setObjectName(QStringLiteral("CDS_NatRec"));
    CDS_NatRec->FieldDefs().Add(QStringLiteral("COD_REC"), ftString, 3);
    CDS_NatRec->CreateDataSet();
    DS_NatRec = new TDataSource(this);
    DS_NatRec->setObjectName(QStringLiteral("DS_NatRec"));
    DS_NatRec->SetDataSet(CDS_NatRec);
    LC_NatRec_CST = new TLookupComboVorstal(teclas);
    LC_NatRec_CST->setObjectName(QStringLiteral("LC_NatRec_CST"));
    LC_NatRec_CST->SetDataSource(DS_NatRec);
    LC_NatRec_CST->SetDataField(QStringLiteral("COD_REC"));
    LC_NatRec_CST->SetNumMinCaracteres(0);
    // "0" is the code of the option for no choice; NaturezaEscolhida turns it into an empty text.
    LC_NatRec_CST->SetCodOpcaoNenhumDefault(QStringLiteral("0"));
    lteclas->addWidget(LC_NatRec_CST);
    lteclas->addWidget(new QLabel(
        QStringLiteral(".: F6 - Repetir a Natureza de Receita na linha Corrente."), teclas));
    lteclas->addWidget(new QLabel(
        QStringLiteral(".: F7 - Repetir a Natureza de Receita para todos os NCM/EX do Painel de "
                       "Lançamento."),
        teclas));
    llanc->addWidget(teclas);
    principal->addWidget(P_Lancamento, 2);
    corpo->addLayout(principal, 1);

    MontarLateral(corpo, kStatusMapeador);
    L_Processamento = G_Status->L_Processamento;
    L_PontoProc = G_Status->L_PontoProc;
    PS_Processamento = G_Status->PS_Processamento;

    connect(cbxMes, &QComboBox::currentIndexChanged, this, [this] { AntesdeMapear(); });
    connect(speAno, &QSpinBox::valueChanged, this, [this] { AntesdeMapear(); });
    // Switching the criterion raises this twice, once for the button that goes off and once for
    // the one that comes on; acting on the second alone closes the panels once.
    connect(BG_Criterio, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            AntesdeMapear();
    });
    // A notice that names a field is ignored; one without a field leads to CabMudou, which decides
    // whether the detail must be rebuilt.
    connect(DS_Cab, &TDataSource::DataChange, this, [this](TField* campo) {
        if (campo == nullptr)
            CabMudou();
    });
    connect(dbgDet, &TDBGridVorstal::TitleClick, this,
            [this](int coluna) { OrdenarDetalhe(coluna); });
    // The query is composed each time the list is loaded, so it follows the CST of the current
    // detail row and the month chosen at that moment. Without a connection it takes the PostgreSQL
    // form.
    LC_NatRec_CST->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        SQL = TNatRec_CST::SQLComboNatRec_CST(
            Valor, CSTAtual(), PrimeiroDiaMes(),
            FConexaoServidor != nullptr ? FConexaoServidor->TipoBD() : bdPostgreSQL);
        // The holding dataset must be in edit mode to receive a choice; one already being edited
        // is left alone.
        if (CDS_NatRec->State() == dsBrowse)
            CDS_NatRec->Edit();
    });
    LC_NatRec_CST->SetOnCarregarListaOpcoesEdit([this](QString& SQL, const QString& Valor) {
        SQL = TNatRec_CST::SQLComboNatRec_CST(
            Valor, CSTAtual(), PrimeiroDiaMes(),
            FConexaoServidor != nullptr ? FConexaoServidor->TipoBD() : bdPostgreSQL);
        if (CDS_NatRec->State() == dsBrowse)
            CDS_NatRec->Edit();
    });
    connect(LC_NatRec_CST, &QComboBox::currentTextChanged, this, [this](const QString& texto) {
        LC_NatRec_CST->setToolTip(texto.isEmpty() || texto == QLatin1String("Nenhum") ? QString()
                                                                                      : texto);
    });
    // Installed on the application so that the window's keys are seen before the focused grid or
    // combo handles them. It comes last because eventFilter uses widgets created above.
    qApp->installEventFilter(this);
}

void TF_MapeadorNatRec::ConfigurarFormulario() {
    TF_MapeadorContribuicoes::ConfigurarFormulario();
    FClasseObjeto = &TNaturezaReceita::staticMetaObject;
    FTituloFormulario =
        QStringLiteral(".:Módulo de Processamento de Natureza de Receita: EFD Contribuições:.");
    FHelpContext = QStringLiteral("mapeadornatrec");
}

// Connects the sources to the business object's datasets, then proposes the month and year in
// which the open period ends. Without login data or a connection the filters keep their initial
// values.
void TF_MapeadorNatRec::FormCreate() {
    TF_MapeadorContribuicoes::FormCreate();
    if (TNaturezaReceita* n = NaturezaReceita()) {
        DS_Cab->SetDataSet(n->DataSetCab());
        DS_Det->SetDataSet(n->DataSetDet());
    }
    if (DM_Dados == nullptr || FConexaoServidor == nullptr)
        return;
    auto escrita = TClasseNegocio::Novo<TControleEscrita>(FConexaoServidor);
    escrita->Setcnpj_licenca(DM_Dados->DadosLogin.chave_licenca);
    const TRetornoPeriodoAberto aberto = escrita->RetornaPeriodoAberto(
        DM_Dados->DadosLogin.cod_contribuinte, QString(), tefContribuicoes);
    if (aberto.DataFinal.isValid()) {
        // The blockers keep these two assignments from running AntesdeMapear. An end date of 31
        // March 2024 selects index 2, which carries month 3, and the year 2024.
        const QSignalBlocker b1(cbxMes);
        const QSignalBlocker b2(speAno);
        cbxMes->setCurrentIndex(aberto.DataFinal.month() - 1);
        speAno->setValue(aberto.DataFinal.year());
    }
}

void TF_MapeadorNatRec::FormShow() {
    FiltrosEscrita::AplicarAnoPadrao(*speAno);
}

// PastaArquivos, when filled, takes the place of the application's folder. Writing the file and
// offering it both ask here, so they agree on the path.
QString TF_MapeadorNatRec::ArquivoInvalidos() const {
    const QString pasta = PastaArquivos.isEmpty() ? Aplicacao::Pasta() : PastaArquivos;
    return QDir(pasta).absoluteFilePath(kArquivoInvalidos);
}

// A null date when no month is chosen; month 2 with the year 2024 gives 1 February 2024.
QDate TF_MapeadorNatRec::PrimeiroDiaMes() const {
    const int mes = MesEscolhido();
    return mes == 0 ? QDate() : QDate(speAno->value(), mes, 1);
}

// Empty while the detail has no rows, otherwise the CST of its current row.
QString TF_MapeadorNatRec::CSTAtual() const {
    if (!PainelDetAberto())
        return QString();
    return DS_Det->DataSet()->FieldByName(QStringLiteral("COD_FCST_CONTRIB"))->AsString();
}

// The rows on screen belong to the previous filters, so any change of month, year or criterion
// closes them until the next mapping.
void TF_MapeadorNatRec::AntesdeMapear() {
    FecharPaineis();
}

void TF_MapeadorNatRec::FecharPaineis() {
    FecharPainelDet();
    if (TClientDataSet* ds = DS_Cab->DataSet())
        ds->Close();
}

void TF_MapeadorNatRec::FecharPainelDet() {
    // CabMudou skips a CST equal to this one; were it kept, coming back to the same CST would
    // leave the detail closed.
    FCSTDetalhe.clear();
    if (TClientDataSet* ds = DS_Det->DataSet())
        ds->Close();
    P_Lancamento->setEnabled(false);
}

// Copies the filters into the business object. It runs before the header load, the detail load and
// the application, so each works on the current choice.
void TF_MapeadorNatRec::ConfigurarPeriodo() {
    TNaturezaReceita* n = NaturezaReceita();
    const QDate inicio = PrimeiroDiaMes();
    n->codcontribuinte = DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
    n->dtaini = inicio;
    n->dtafin = FuncoesBasicas::PegarUltimoDiaMes(inicio);
    n->flgCM = BG_Criterio->checkedId() == 1 ? 1 : 0;
}

// The work runs on the interface thread, so the progress would not be painted without
// processEvents. It also delivers waiting clicks and keys, which is why FOcupado is up while an
// application calls this.
void TF_MapeadorNatRec::Passo(const QString& Texto, int Percentual) {
    G_Status->Mostrar(Texto, Percentual);
    QCoreApplication::processEvents();
}

void TF_MapeadorNatRec::ZerarStatus() {
    G_Status->setTitle(kStatusMapeador);
    G_Status->Mostrar(QString(), 0);
}

void TF_MapeadorNatRec::btbMapearClick() {
    if (FOcupado || NaturezaReceita() == nullptr)
        return;
    if (!ConferirMes())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    G_Status->setTitle(QStringLiteral("Status (Mapeando...)"));
    // Filling the header can raise DataChange; the flag makes CabMudou ignore it, and the detail
    // is built explicitly below once the header is complete.
    FMontando = true;
    try {
        Passo(QStringLiteral("Mapa CST"), 25);
        FecharPaineis();
        ConfigurarPeriodo();
        NaturezaReceita()->MontarDataSetCab();
        FMontando = false;
        Passo(QStringLiteral("Detalhe Mapa CST"), 100);
        if (PainelCabAberto())
            MontarDetalhe();
    } catch (...) {
        // The flag must come down here too, or later header moves would be ignored. The panels are
        // closed so that no partial load stays on screen, and the wait cursor goes before the
        // message appears.
        FMontando = false;
        FecharPaineis();
        ZerarStatus();
        QApplication::restoreOverrideCursor();
        FuncoesVisuais::MostrarExcecao();
        return;
    }
    ZerarStatus();
    QApplication::restoreOverrideCursor();
    // Asked after the cursor is restored, so the message does not appear under a wait cursor.
    if (!PainelCabAberto())
        FuncoesVisuais::mensagem(kSemRegistros, QString(), tmpAlerta);
}

void TF_MapeadorNatRec::CabMudou() {
    if (FMontando || !PainelCabAberto())
        return;
    const QString cst = DS_Cab->DataSet()->FieldByName(QStringLiteral("CST_CONTRIB"))->AsString();
    // Moving from CST "01" to "50" rebuilds the detail, while another notice for "01" leaves it
    // alone, along with the codes already typed in it.
    if (cst == FCSTDetalhe)
        return;
    // Turns away any header notice raised while the detail is loading, which would otherwise start
    // a second load inside this one.
    FMontando = true;
    try {
        MontarDetalhe();
    } catch (...) {
        FMontando = false;
        FecharPainelDet();
        FuncoesVisuais::MostrarExcecao();
        return;
    }
    FMontando = false;
}

void TF_MapeadorNatRec::MontarDetalhe() {
    TNaturezaReceita* n = NaturezaReceita();
    // This also clears FCSTDetalhe. If the load below throws, it stays empty, so the next header
    // notice tries again.
    FecharPainelDet();
    ConfigurarPeriodo();
    const QString cst = DS_Cab->DataSet()->FieldByName(QStringLiteral("CST_CONTRIB"))->AsString();
    // The business object takes a number, so "01" becomes 1; FCSTDetalhe keeps the text "01",
    // which is what CabMudou compares.
    n->CSTContrib = cst.toLongLong();
    n->MontarDataSetDet();
    FCSTDetalhe = cst;
    TClientDataSet* ds = n->DataSetDet();
    if (!ComLinhas(ds)) {
        P_Lancamento->setEnabled(false);
        return;
    }
    // Set again after each load: the comparison gives 0 for COD_FNAT_REC_INPUT in any letter case,
    // so that field stays writable and the others become read-only.
    for (int i = 0; i < ds->FieldCount(); ++i)
        ds->Fields(i)->SetReadOnly(
            ds->Fields(i)->FieldName().compare(kNaturezaDigitada, Qt::CaseInsensitive) != 0);
    P_Lancamento->setEnabled(true);
}

// Both "0" and a blank value mean no code, and both come back empty.
QString TF_MapeadorNatRec::NaturezaEscolhida() const {
    const QString v = CDS_NatRec->FieldByName(QStringLiteral("COD_REC"))->AsString().trimmed();
    return v == QLatin1String("0") ? QString() : v;
}

// Writes the combo's choice to the current detail row and posts it at once. With no code chosen
// the field is cleared, so repeating "none" erases what the row had. Callers make sure that the
// detail has rows.
void TF_MapeadorNatRec::AtribuirNatureza() {
    TClientDataSet* ds = DS_Det->DataSet();
    const QString natureza = NaturezaEscolhida();
    ds->Edit();
    TField* campo = ds->FieldByName(kNaturezaDigitada);
    if (natureza.isEmpty())
        campo->Clear();
    else
        campo->SetAsString(natureza);
    ds->Post();
}

void TF_MapeadorNatRec::RepetirNaturezaLinha() {
    if (!PainelDetAberto())
        return;
    FuncoesVisuais::Protegido([this] { AtribuirNatureza(); });
}

void TF_MapeadorNatRec::RepetirNaturezaTodas() {
    if (!PainelDetAberto())
        return;
    TClientDataSet* ds = DS_Det->DataSet();
    // Keeps the grid and memo from following the cursor through each row. The matching
    // EnableControls stands after the protected block, so it counts on Protegido not letting an
    // exception out. The cursor ends on the first row, wherever it was before.
    ds->DisableControls();
    FuncoesVisuais::Protegido([this, ds] {
        for (ds->First(); !ds->Eof(); ds->Next())
            AtribuirNatureza();
    });
    ds->First();
    ds->EnableControls();
}

// Answers how many rows hold an invalid code, repeats included: codes 101, blank, 999 and 999,
// with 999 invalid, give 2 and a file with 999 twice. With none, or with the detail closed, it
// answers 0 and an earlier file is removed.
int TF_MapeadorNatRec::ExportarInvalidos(const QDate& Referencia) {
    QStringList invalidos;
    if (PainelDetAberto()) {
        TNaturezaReceita* n = NaturezaReceita();
        TClientDataSet* ds = DS_Det->DataSet();
        // The scan moves the cursor, so the user's row is remembered and restored on both the
        // normal and the failing path, together with the controls.
        const int posicao = ds->RecNo();
        ds->DisableControls();
        try {
            for (ds->First(); !ds->Eof(); ds->Next()) {
                const QString natureza = ds->FieldByName(kNaturezaDigitada)->AsString().trimmed();
                // A blank row has simply not been given a code and does not count as invalid.
                if (natureza.isEmpty())
                    continue;
                const QString cst = ds->FieldByName(QStringLiteral("COD_FCST_CONTRIB"))->AsString();
                if (n->VerificaNatRecValido(cst, natureza, Referencia))
                    continue;
                invalidos << natureza;
            }
        } catch (...) {
            ds->SetRecNo(posicao);
            ds->EnableControls();
            throw;
        }
        ds->SetRecNo(posicao);
        ds->EnableControls();
    }
    QString erro;
    // A failed write is thrown rather than counted, so btbAplicarClick stops instead of taking the
    // codes as checked.
    if (!GravarArquivoInvalidos(ArquivoInvalidos(),
                                QStringLiteral("Códigos de Natureza de Receita Inválidos:"),
                                invalidos, erro))
        throw EVorstalError(QStringLiteral("Não foi possível gravar o arquivo ") +
                                QDir::toNativeSeparators(ArquivoInvalidos()),
                            erro);
    return int(invalidos.size());
}

void TF_MapeadorNatRec::btbAplicarClick() {
    if (FOcupado || NaturezaReceita() == nullptr)
        return;
    if (!ConferirMes())
        return;
    // Codes are checked as of one date taken from the chosen month, the same function that gives
    // ConfigurarPeriodo its end date.
    const QDate referencia = FuncoesBasicas::PegarUltimoDiaMes(PrimeiroDiaMes());
    int invalidos = 0;
    try {
        invalidos = ExportarInvalidos(referencia);
    } catch (...) {
        FuncoesVisuais::MostrarExcecao();
        return;
    }
    // A single invalid code stops the whole application; no row is stored until the list is empty.
    if (invalidos > 0) {
        OferecerArquivoInvalidos(invalidos, ArquivoInvalidos());
        return;
    }
    // Tested after the export, so a file left by an earlier run is removed even when there is
    // nothing to apply.
    if (!PainelDetAberto()) {
        FuncoesVisuais::mensagem(QStringLiteral("Não há natureza de receita para aplicar."),
                                 QString(), tmpAlerta);
        return;
    }
    // PausarEventos below runs the event loop, in which this window may be destroyed; the pointer
    // then becomes null and no member may be touched.
    QPointer<TF_MapeadorNatRec> janela(this);
    TNaturezaReceita* n = NaturezaReceita();
    FOcupado = true;
    HabilitarBotoes(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    G_Status->setTitle(QStringLiteral("Status (Aplicando...)"));
    // The exception is kept instead of shown at once, so that success and failure share the same
    // clean-up and the message comes when the buttons are back.
    std::exception_ptr falha;
    try {
        ConfigurarPeriodo();
        // Uses the CST the detail was built for, which is the one its rows belong to, rather than
        // reading the header again.
        n->CSTContrib = FCSTDetalhe.toLongLong();
        Passo(QStringLiteral("Padrões..."), 25);
        n->AtualizaBaseNaturezaReceita(DS_Det->DataSet());
        Passo(QStringLiteral("Docto Fiscal..."), 50);
        n->AtualizaItensDocumentosFiscais();
        Passo(QStringLiteral("Movto ECF..."), 75);
        Passo(QStringLiteral("Gravando..."), 100);
        n->AtualizaMovtoECF();
    } catch (...) {
        falha = std::current_exception();
    }
    ZerarStatus();
    QApplication::restoreOverrideCursor();
    PausarEventos(PausaAplicacao);
    if (janela.isNull())
        return;
    FOcupado = false;
    HabilitarBotoes(true);
    if (falha) {
        FuncoesVisuais::MostrarExcecao(falha);
        return;
    }
    // FOcupado is already down here; otherwise btbMapearClick would return at once and the window
    // would stay empty after the application.
    FecharPaineis();
    btbMapearClick();
}

void TF_MapeadorNatRec::RepetirCodigoLinha() {
    RepetirNaturezaLinha();
}

void TF_MapeadorNatRec::RepetirCodigoTodas() {
    RepetirNaturezaTodas();
}

// Receives the events of the whole application and handles two kinds: the lookup losing focus,
// which stores its choice, and unmodified key presses inside this window. The rest goes to the
// base class.
bool TF_MapeadorNatRec::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Objeto == LC_NatRec_CST && Evento->type() == QEvent::FocusOut) {
        const auto* foco = static_cast<QFocusEvent*>(Evento);
        // Its own list opening, or another window taking the focus, is no leaving.
        const bool saiu =
            foco->reason() != Qt::PopupFocusReason && foco->reason() != Qt::ActiveWindowFocusReason;
        // Leaving the combo, with Tab for example, writes the choice to the current detail row
        // without needing F6.
        if (saiu && PainelDetAberto()) {
            FuncoesVisuais::Protegido([this] { AtribuirNatureza(); });
            // The focus change is still under way here, so moving to the grid waits for the next
            // turn of the event loop. The grid is also the timer's context, so the call is dropped
            // if the grid is destroyed first.
            QTimer::singleShot(0, dbgDet, [g = QPointer<TDBGridVorstal>(dbgDet)] {
                if (g)
                    g->setFocus();
            });
        }
        // The combo must still handle its own loss of focus, so the event is let through.
        return false;
    }
    if (Evento->type() != QEvent::KeyPress)
        return TF_MapeadorContribuicoes::eventFilter(Objeto, Evento);
    auto* w = qobject_cast<QWidget*>(Objeto);
    // isAncestorOf is false for widgets in a separate window, so keys typed in a message box or
    // another form are left to them.
    if (w == nullptr || (w != this && !isAncestorOf(w)))
        return TF_MapeadorContribuicoes::eventFilter(Objeto, Evento);
    const auto* tecla = static_cast<QKeyEvent*>(Evento);
    // With a modifier the key means something else: Alt+F4 must not start a mapping.
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return TF_MapeadorContribuicoes::eventFilter(Objeto, Evento);
    bool tratada = false;
    FuncoesVisuais::Protegido(
        [&] { tratada = TeclaMapeador(tecla->key(), LC_NatRec_CST, Qt::ShortcutFocusReason); });
    // A key that was taken stops here and does not reach the focused widget; the base class sees
    // it when tratada is still false.
    return tratada || TF_MapeadorContribuicoes::eventFilter(Objeto, Evento);
}
