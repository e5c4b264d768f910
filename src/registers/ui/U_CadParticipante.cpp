/*
 * Runs the participant register on top of the code-table window: it adds the editors, three extra
 * pages and an accounting button, then extends the base button handlers. Each handler calls the
 * base version first and afterwards reapplies this window's own rules, such as the locked taxpayer
 * and system, the visible pages and the state of the accounting button. The main rows live in
 * CDS_Dados, while the accounts shown for an altered participant have a dataset of their own.
 * Coverage text is decoded each time the rows are loaded or one is read again.
 */
#include "U_CadParticipante.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_CNAE.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_Municipio.h"
#include "U_Pais.h"
#include "U_Participante.h"
#include "U_RegistroJanelas.h"
#include "U_Sistema.h"

namespace {

const QString kSistema = QStringLiteral("LEDRAVON01");
// The key under which the accounting window is looked up in RegistroJanelas; it must equal the
// name used to register it, or the button stays disabled.
const QString kJanelaContabil = QStringLiteral("TF_CadParametroContabil");
constexpr qint64 kBrasil = 1058;

QString ContribuinteLogado() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

// Keeps the digits in their order and drops the rest: "12.345-6" gives "123456", and a text
// without digits gives an empty one.
QString Digitos(const QString& Valor) {
    QString r;
    for (const QChar c : Valor)
        if (c.isDigit())
            r += c;
    return r;
}

// Builds a bound editor on a page other than the main one, so the page and its layout are passed
// in. The page becomes the Qt parent and deletes the editor with itself.
TDBEditVorstal* NovoEditPagina(QWidget* Pagina, QFormLayout* Layout, TDataSource* Fonte,
                               const QString& Nome, const QString& Campo, const QString& Rotulo) {
    auto* e = new TDBEditVorstal(Pagina);
    e->setObjectName(Nome);
    e->SetDataSource(Fonte);
    e->SetDataField(Campo);
    Layout->addRow(Rotulo, e);
    return e;
}

}  // namespace

TF_CadParticipante::TF_CadParticipante(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadParticipante"));
    setWindowTitle(QStringLiteral("Cadastro de Participante"));
    E_COD_FPARTICIPANTE =
        NovoEdit(QStringLiteral("E_COD_FPARTICIPANTE"), QStringLiteral("COD_FPARTICIPANTE"),
                 QStringLiteral("Có&digo/CNPJ/CPF"));
    E_COD_FCONTRIBUINTE =
        NovoEdit(QStringLiteral("E_COD_FCONTRIBUINTE"), QStringLiteral("COD_FCONTRIBUINTE"),
                 QStringLiteral("Contribuinte"));
    // The taxpayer comes from the login on include and is not typed; the button handlers disable
    // this editor again after the base has run.
    E_COD_FCONTRIBUINTE->setEnabled(false);
    E_NOM_PARTICIPANTE =
        NovoEdit(QStringLiteral("E_NOM_PARTICIPANTE"), QStringLiteral("NOM_PARTICIPANTE"),
                 QStringLiteral("Participante"), 100);
    E_END_LOGR_PARTICIPANTE =
        NovoEdit(QStringLiteral("E_END_LOGR_PARTICIPANTE"), QStringLiteral("END_LOGR_PARTICIPANTE"),
                 QStringLiteral("Endereço"), 60);
    E_END_NUM_PARTICIPANTE =
        NovoEdit(QStringLiteral("E_END_NUM_PARTICIPANTE"), QStringLiteral("END_NUM_PARTICIPANTE"),
                 QStringLiteral("Número"), 10);
    // Accepts digits or an empty text, so a number such as "12A" cannot be entered.
    E_END_NUM_PARTICIPANTE->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), E_END_NUM_PARTICIPANTE));
    E_END_COMPL_PARTICIPANTE =
        NovoEdit(QStringLiteral("E_END_COMPL_PARTICIPANTE"),
                 QStringLiteral("END_COMPL_PARTICIPANTE"), QStringLiteral("Complemento"), 60);
    E_END_BAIRRO_PARTICIPANTE =
        NovoEdit(QStringLiteral("E_END_BAIRRO_PARTICIPANTE"),
                 QStringLiteral("END_BAIRRO_PARTICIPANTE"), QStringLiteral("Bairro"), 60);
    LC_COD_FMUNICIPIO =
        NovoLookup(QStringLiteral("LC_COD_FMUNICIPIO"), QStringLiteral("cod_fmunicipio"),
                   QStringLiteral("Município (Informe no mínimo dois dígitos para pesquisa)"), 2);
    LC_COD_FMUNICIPIO->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TMunicipio::SQLComboMunicipio(Valor); });
    // A stored value is a numeric key, so it is converted to call the numeric overload instead of
    // the text search: " 4321 " becomes 4321. An empty or non-numeric value becomes 0.
    LC_COD_FMUNICIPIO->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TMunicipio::SQLComboMunicipio(Valor.trimmed().toLongLong());
    });
    LC_COD_FPAIS = NovoLookup(QStringLiteral("LC_COD_FPAIS"), QStringLiteral("cod_fpais"),
                              QStringLiteral("País"), 0);
    LC_COD_FPAIS->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TPais::SQLComboPais(Valor); });
    LC_COD_FPAIS->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TPais::SQLComboPais(Valor); });
    E_NUM_IE_PARTICIPANTE =
        NovoEdit(QStringLiteral("E_NUM_IE_PARTICIPANTE"), QStringLiteral("NUM_IE_PARTICIPANTE"),
                 QStringLiteral("Inscrição Estadual/RG"), 14, true);
    connect(E_NUM_IE_PARTICIPANTE, &QLineEdit::editingFinished, this,
            [this] { E_NUM_IE_PARTICIPANTEExit(); });
    E_NUM_SUFRAMA_PARTICIPANTE =
        NovoEdit(QStringLiteral("E_NUM_SUFRAMA_PARTICIPANTE"),
                 QStringLiteral("NUM_SUFRAMA_PARTICIPANTE"), QStringLiteral("Suframa"), 9, true);
    LC_COD_FSISTEMA = NovoLookup(QStringLiteral("LC_COD_FSISTEMA"), QStringLiteral("cod_fsistema"),
                                 QStringLiteral("Sistema"), 0);
    LC_COD_FSISTEMA->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TSistema::SQLComboSistema(Valor); });
    LC_COD_FSISTEMA->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TSistema::SQLComboSistema(Valor); });
    LC_COD_FSISTEMA->setEnabled(false);
    DBC_FLG_TIPO_PARTICIPANTE = new TDBComboBoxVorstal(P_Dados());
    DBC_FLG_TIPO_PARTICIPANTE->setObjectName(QStringLiteral("DBC_FLG_TIPO_PARTICIPANTE"));
    DBC_FLG_TIPO_PARTICIPANTE->SetDataSource(DS_Dados());
    DBC_FLG_TIPO_PARTICIPANTE->SetDataField(QStringLiteral("FLG_TIPO_PARTICIPANTE"));
    // Valor is what the row stores and Texto is what the user sees. The texts hold accented
    // letters and are read as UTF-8; the stored letters are plain ASCII.
    const struct {
        const char* Valor;
        const char* Texto;
    } tipos[] = {{"A", "Assistência Técnica"}, {"C", "Corretor"},    {"F", "Fornecedor"},
                 {"P", "Participante"},        {"R", "Responsável"}, {"S", "Seguradora"}};
    for (const auto& t : tipos)
        DBC_FLG_TIPO_PARTICIPANTE->AddItemValue(QString::fromUtf8(t.Texto),
                                                QString::fromLatin1(t.Valor));
    AdicionarEditor(DBC_FLG_TIPO_PARTICIPANTE, QStringLiteral("Tipo"));
    E_DES_TELEFONE = NovoEdit(QStringLiteral("E_DES_TELEFONE"), QStringLiteral("DES_TELEFONE"),
                              QStringLiteral("Telefone"), 30);
    E_DES_CEP =
        NovoEdit(QStringLiteral("E_DES_CEP"), QStringLiteral("DES_CEP"), QStringLiteral("CEP"), 10);
    E_DES_EMAIL = NovoEdit(QStringLiteral("E_DES_EMAIL"), QStringLiteral("DES_EMAIL"),
                           QStringLiteral("E-mail"), 100);
    E_DES_CELULAR = NovoEdit(QStringLiteral("E_DES_CELULAR"), QStringLiteral("DES_CELULAR"),
                             QStringLiteral("Celular"), 30);
    LC_COD_CNAE = NovoLookup(QStringLiteral("LC_COD_CNAE"), QStringLiteral("COD_CNAE"),
                             QStringLiteral("CNAE (dois dígitos para pesquisa)"), 2);
    LC_COD_CNAE->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TCNAE::SQLComboCNAE(Valor); });
    // A filled value is looked up by its exact key. A blank one has no key to find, so it falls
    // back to the general search.
    LC_COD_CNAE->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = Valor.trimmed().isEmpty() ? TCNAE::SQLComboCNAE(Valor)
                                        : TCNAE::SQLComboCNAEChave(Valor);
    });

    // Broker and insurer.
    TS_Corretor = new QWidget(PC_Dados());
    TS_Corretor->setObjectName(QStringLiteral("TS_Corretor"));
    auto* corretor = new QFormLayout(TS_Corretor);
    E_COD_SUSEP_Corretor =
        NovoEditPagina(TS_Corretor, corretor, DS_Dados(), QStringLiteral("E_COD_SUSEP_Corretor"),
                       QStringLiteral("COD_SUSEP"), QStringLiteral("SUSEP"));
    PC_Dados()->addTab(TS_Corretor, QStringLiteral("Dados do Corretor"));
    TS_Seguradora = new QWidget(PC_Dados());
    TS_Seguradora->setObjectName(QStringLiteral("TS_Seguradora"));
    auto* seguradora = new QFormLayout(TS_Seguradora);
    // Bound to the same COD_SUSEP field as the broker page's editor, so both pages show and change
    // one value of the row.
    E_COD_SUSEP_Seguradora = NovoEditPagina(TS_Seguradora, seguradora, DS_Dados(),
                                            QStringLiteral("E_COD_SUSEP_Seguradora"),
                                            QStringLiteral("COD_SUSEP"), QStringLiteral("SUSEP"));
    M_DES_COBERTURA = new TDBMemoVorstal(TS_Seguradora);
    M_DES_COBERTURA->setObjectName(QStringLiteral("M_DES_COBERTURA"));
    M_DES_COBERTURA->SetDataSource(DS_Dados());
    M_DES_COBERTURA->SetDataField(QStringLiteral("DES_COBERTURA"));
    seguradora->addRow(QStringLiteral("Cobertura"), M_DES_COBERTURA);
    PC_Dados()->addTab(TS_Seguradora, QStringLiteral("Dados da Seguradora"));

    // The participant's accounts.
    TS_ContaContabil = new QWidget(PC_Dados());
    TS_ContaContabil->setObjectName(QStringLiteral("TS_ContaContabil"));
    auto* contas = new QVBoxLayout(TS_ContaContabil);
    contas->addWidget(new QLabel(QStringLiteral("Visualização de Contas Fornecedor / Cliente"),
                                 TS_ContaContabil));
    auto* linha = new QFormLayout();
    // A plain line edit with no field behind it; the tab handler below fills it.
    E_ParticipanteConta = new QLineEdit(TS_ContaContabil);
    E_ParticipanteConta->setObjectName(QStringLiteral("E_ParticipanteConta"));
    E_ParticipanteConta->setEnabled(false);
    linha->addRow(QStringLiteral("Participante"), E_ParticipanteConta);
    contas->addLayout(linha);
    // Separate from CDS_Dados, so listing the accounts does not move or change the participant
    // rows. The window owns both objects.
    CDS_ContaContabil = new TClientDataSet(this);
    DS_ContaContabil = new TDataSource(this);
    DS_ContaContabil->SetDataSet(CDS_ContaContabil);
    DBG_ContaContabil = new TDBGridVorstal(TS_ContaContabil);
    DBG_ContaContabil->setObjectName(QStringLiteral("DBG_ContaContabil"));
    DBG_ContaContabil->SetDataSource(DS_ContaContabil);
    DBG_ContaContabil->SetReadOnly(true);
    contas->addWidget(DBG_ContaContabil, 1);
    PC_Dados()->addTab(TS_ContaContabil, QStringLiteral("Conta Contábil"));
    // The caption is composed when the accounts page becomes current, so it reflects the row and
    // texts of that moment. Code 10 with name ABC shows "10 - ABC".
    connect(PC_Dados(), &QTabWidget::currentChanged, this, [this] {
        if (PC_Dados()->currentWidget() == TS_ContaContabil)
            E_ParticipanteConta->setText(Campo("COD_FPARTICIPANTE") + QStringLiteral(" - ") +
                                         Campo("NOM_PARTICIPANTE"));
    });

    // Created as a child of the window, then moved into the bar that holds BB_Incluir if that bar
    // has a box layout.
    BB_ContaContabil = new QPushButton(QStringLiteral("Conta Contábil"), this);
    BB_ContaContabil->setObjectName(QStringLiteral("BB_ContaContabil"));
    if (auto* barra = BB_Incluir()->parentWidget())
        if (auto* layout = qobject_cast<QBoxLayout*>(barra->layout())) {
            BB_ContaContabil->setParent(barra);
            // Placed right after the print button. If that button is not in this layout, indexOf
            // gives -1 and the new one goes to position 0.
            layout->insertWidget(layout->indexOf(BB_Imprimir()) + 1, BB_ContaContabil);
        }
    connect(BB_ContaContabil, &QPushButton::clicked, this, [this] { BB_ContaContabilClick(); });
    HabilitarContaContabil(true);

    FColunasLista = {QStringLiteral("COD_FPARTICIPANTE"),
                     QStringLiteral("NOM_PARTICIPANTE"),
                     QStringLiteral("DES_PAIS"),
                     QStringLiteral("NUM_IE_PARTICIPANTE"),
                     QStringLiteral("COD_FMUNICIPIO"),
                     QStringLiteral("DES_MUNICIPIO"),
                     QStringLiteral("NUM_SUFRAMA_PARTICIPANTE"),
                     QStringLiteral("END_LOGR_PARTICIPANTE"),
                     QStringLiteral("END_NUM_PARTICIPANTE"),
                     QStringLiteral("END_COMPL_PARTICIPANTE"),
                     QStringLiteral("END_BAIRRO_PARTICIPANTE"),
                     QStringLiteral("FLG_TIPO_PARTICIPANTE")};
    FEditCodigo = E_COD_FPARTICIPANTE;
    FEditDescricao = E_NOM_PARTICIPANTE;
    // The system joins the taxpayer here because neither may change once the participant exists.
    FEditsBloqueadosAlteracao = {E_COD_FCONTRIBUINTE, LC_COD_FSISTEMA};
    FEditsBloqueadosGravacao = {E_COD_FCONTRIBUINTE};
    FEditsBloqueadosPesquisa = {E_COD_FCONTRIBUINTE};
}

TF_CadParticipante::~TF_CadParticipante() = default;

void TF_CadParticipante::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TParticipante::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Participantes"),
                     QStringLiteral("Participante"), QString(), QStringLiteral("Participante"));
}

// Reads a field of the current row as text. A closed dataset or an unknown field gives an empty
// string, so callers need no check of their own.
QString TF_CadParticipante::Campo(const char* Nome) const {
    const TField* f =
        CDS_Dados()->Active() ? CDS_Dados()->FindField(QString::fromLatin1(Nome)) : nullptr;
    return f != nullptr ? f->AsString() : QString();
}

// The base has to load the rows before their coverage can be decoded; without the second step the
// memo and the list would hold the encoded text.
void TF_CadParticipante::CarregarListaRegistros() {
    TF_CadTabelaCodigo::CarregarListaRegistros();
    TParticipante::DecodificarCoberturaDataSet(CDS_Dados());
}

// Reading a row again brings back the stored, encoded coverage, so it is decoded once more.
void TF_CadParticipante::RecarregarRegistro() {
    TF_CadTabelaCodigo::RecarregarRegistro();
    TParticipante::DecodificarCoberturaDataSet(CDS_Dados());
}

// Hidden after the base has handled the event, so that whatever it does to the pages does not
// leave these two visible.
void TF_CadParticipante::showEvent(QShowEvent* event) {
    TF_CadTabelaCodigo::showEvent(event);
    EsconderCorretorSeguradora();
}

// The double click goes through the base as well, so the two pages are hidden again afterwards.
void TF_CadParticipante::DBG_DadosDblClick() {
    TF_CadTabelaCodigo::DBG_DadosDblClick();
    EsconderCorretorSeguradora();
}

void TF_CadParticipante::EsconderCorretorSeguradora() {
    MostrarPagina(TS_Corretor, false);
    MostrarPagina(TS_Seguradora, false);
}

// Hides only the tab. The page and its editors stay alive and bound, so no data is lost when it is
// shown or hidden.
void TF_CadParticipante::MostrarPagina(QWidget* Pagina, bool Mostrar) {
    PC_Dados()->setTabVisible(PC_Dados()->indexOf(Pagina), Mostrar);
}

// Both conditions must hold: a true argument still leaves the button disabled while the accounting
// window is not registered.
void TF_CadParticipante::HabilitarContaContabil(bool Habilitar) {
    BB_ContaContabil->setEnabled(Habilitar && RegistroJanelas::Registrada(kJanelaContabil));
}

// The base runs first, and the defaults then go into the dataset's current row. Fields come before
// the final focus step, so the user starts typing with the taxpayer, status, system, country and
// type already filled.
void TF_CadParticipante::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    TClientDataSet* ds = CDS_Dados();
    // A field that the dataset does not have is skipped, so one missing column does not stop the
    // other defaults.
    const auto definir = [ds](const char* campo, const QVariant& valor) {
        if (TField* f = ds->FindField(QString::fromLatin1(campo)))
            f->SetValue(valor);
    };
    definir("COD_FCONTRIBUINTE", ContribuinteLogado());
    definir("FLG_STATUS_REG", 1);
    // The combo receives the query for its default option and the row receives the key itself; the
    // country below is handled in the same way.
    LC_COD_FSISTEMA->SetarValorPadrao(TSistema::SQLComboSistema(kSistema));
    definir("COD_FSISTEMA", kSistema);
    LC_COD_FPAIS->SetarValorPadrao(TPais::SQLComboPais(kBrasil));
    definir("COD_FPAIS", kBrasil);
    LC_COD_FSISTEMA->setEnabled(false);
    E_COD_FCONTRIBUINTE->setEnabled(false);
    // The type is fixed for a new participant, so the combo and its label are both hidden; hiding
    // the combo alone would leave a label with nothing beside it.
    DBC_FLG_TIPO_PARTICIPANTE->setVisible(false);
    if (QWidget* rotulo = LayoutDados()->labelForField(DBC_FLG_TIPO_PARTICIPANTE))
        rotulo->setVisible(false);
    DBC_FLG_TIPO_PARTICIPANTE->SetValue(QStringLiteral("P"));
    definir("FLG_TIPO_PARTICIPANTE", QStringLiteral("P"));
    // The accounts are listed by BB_AlterarClick, so on include this page would have nothing of
    // the new participant to show.
    MostrarPagina(TS_ContaContabil, false);
    // The base has just set its own buttons, and the accounting button copies the state of
    // BB_Incluir. Reading it before the base call would give the old state.
    HabilitarContaContabil(BB_Incluir()->isEnabled());
    if (E_COD_FPARTICIPANTE->isEnabled())
        E_COD_FPARTICIPANTE->setFocus();
}

void TF_CadParticipante::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    LC_COD_FSISTEMA->setEnabled(false);
    E_COD_FCONTRIBUINTE->setEnabled(false);
    MostrarPagina(TS_ContaContabil, true);
    // The keys are taken from the row being altered, after the base call. Without a data module
    // the connection passed is null.
    TParticipante::ListarContaContabil(Campo("COD_FCONTRIBUINTE"), Campo("COD_FPARTICIPANTE"),
                                       CDS_ContaContabil,
                                       DM_Dados != nullptr ? DM_Dados->ConexaoServidor() : nullptr);
    HabilitarContaContabil(BB_Alterar()->isEnabled());
    // The focus moves only if the name can take it, since the editor may be disabled or on a page
    // that is not showing.
    if (E_NOM_PARTICIPANTE->isEnabled() && E_NOM_PARTICIPANTE->isVisible())
        E_NOM_PARTICIPANTE->setFocus();
}

// The button follows BB_Excluir as the base left it.
void TF_CadParticipante::BB_ExcluirClick() {
    TF_CadTabelaCodigo::BB_ExcluirClick();
    HabilitarContaContabil(BB_Excluir()->isEnabled());
}

// Saving ends the operation, so the accounting button is offered again, provided its window is
// registered.
void TF_CadParticipante::BB_GravarClick() {
    TF_CadTabelaCodigo::BB_GravarClick();
    E_COD_FCONTRIBUINTE->setEnabled(false);
    HabilitarContaContabil(true);
}

// Locks the system and taxpayer again and offers the accounting button, whatever operation was
// under way.
void TF_CadParticipante::BB_FecharClick() {
    TF_CadTabelaCodigo::BB_FecharClick();
    LC_COD_FSISTEMA->setEnabled(false);
    E_COD_FCONTRIBUINTE->setEnabled(false);
    HabilitarContaContabil(true);
}

// Normalises the state registration in the row and in the editor together. "123.456-7" becomes
// "1234567", while the exact text "ISENTO" is stored as typed. Outside insert or edit, or without
// the field, it returns before touching either one.
void TF_CadParticipante::E_NUM_IE_PARTICIPANTEExit() {
    TClientDataSet* ds = CDS_Dados();
    TField* f = ds->Active() ? ds->FindField(QStringLiteral("NUM_IE_PARTICIPANTE")) : nullptr;
    if (f == nullptr || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    const QString texto = E_NUM_IE_PARTICIPANTE->text();
    if (texto != QLatin1String("ISENTO")) {
        f->SetAsString(Digitos(texto));
        // The editor gets the same digits as the field, so the user sees what will be saved.
        E_NUM_IE_PARTICIPANTE->setText(Digitos(texto));
    } else {
        f->SetAsString(texto);
    }
}

// Checks the registration again rather than relying on the button's state, since this method is
// public and can be called directly.
void TF_CadParticipante::BB_ContaContabilClick() {
    if (!RegistroJanelas::Registrada(kJanelaContabil))
        return;
    // The two keys travel as one text joined by "|": taxpayer 7 and participant 42 give "7|42".
    // The receiving window must split it in that order.
    QWidget* janela = RegistroJanelas::Criar(
        kJanelaContabil, parentWidget(),
        Campo("COD_FCONTRIBUINTE") + QLatin1Char('|') + Campo("COD_FPARTICIPANTE"));
    if (janela != nullptr)
        janela->showMaximized();
}
