/*
 * Runs the NCM/TIPI register together with a page for CSV integration. FModoIntegracao records
 * which of the two is under way, next to the base window's own operation, and
 * AplicarModoIntegracao turns that pair into enabled buttons and the page in front. The button
 * handlers set the mode before they call the base handler, and ConfigurarTela applies it again
 * whenever the base rearranges the screen. A save passes through toImportar2 and falls back to the
 * earlier mode if it does not complete.
 */
#include "U_CadTIPI.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>

#include "U_ClientDataSet.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_TIPI.h"

namespace {

// Letters a to z typed into the editor arrive as capitals.
class TFiltroMaiusculas : public QObject {
  public:
    using QObject::QObject;

  protected:
    // The capital is sent to the same widget as a new key event and the original is swallowed by
    // returning true. The new event passes through this filter again, but "A" is outside a to z,
    // so it goes on to the editor and there is no endless loop. Accented letters and pasted text
    // are not changed.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        if (texto.size() != 1 || texto.at(0) < QLatin1Char('a') || texto.at(0) > QLatin1Char('z'))
            return false;
        QKeyEvent maiuscula(QEvent::KeyPress, tecla->key(), tecla->modifiers(), texto.toUpper(),
                            tecla->isAutoRepeat(), ushort(tecla->count()));
        QCoreApplication::sendEvent(alvo, &maiuscula);
        return true;
    }
};

// Up to Tamanho digits (backspace and the other editing keys still work). A numeric field does
// not limit the edit's length, so the validator does.
void SomenteDigitos(TDBEditVorstal* Edit, int Tamanho) {
    // The whole text must match: for a Tamanho of 8 the pattern is [0-9]{0,8}, so an empty field
    // and a shorter code are accepted too. The edit is the validator's parent and deletes it.
    Edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(Tamanho)), Edit));
}

}  // namespace

TF_CadTIPI::TF_CadTIPI(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadTIPI"));
    MontarRegistro();
    // Both pages are built before the buttons are connected below, as connect needs the button
    // objects to exist.
    PC_Principal()->addTab(MontarIntegracao(), QStringLiteral("Integração CSV"));

    BB_Integracao = new QPushButton(QStringLiteral("Integração CSV"), BB_Incluir()->parentWidget());
    BB_Integracao->setObjectName(QStringLiteral("BB_Integracao"));
    BB_Incluir()->parentWidget()->layout()->addWidget(BB_Integracao);

    // An exception must not escape from a slot into Qt's event loop, so each click handler runs
    // inside this wrapper, which shows the error instead.
    auto ligar = [this](QPushButton* b, void (TF_CadTIPI::*m)()) {
        connect(b, &QPushButton::clicked, this, [this, m] {
            try {
                (this->*m)();
            } catch (...) {
                FuncoesVisuais::MostrarExcecao();
            }
        });
    };
    ligar(BB_Integracao, &TF_CadTIPI::BB_IntegracaoClick);
    ligar(BB_AbrirArquivo, &TF_CadTIPI::BB_AbrirArquivoClick);
    ligar(BB_Importar, &TF_CadTIPI::BB_ImportarClick);
    ligar(BB_Exportar, &TF_CadTIPI::BB_ExportarClick);
    ligar(BB_Voltar, &TF_CadTIPI::BB_VoltarClick);

    TM_Processamento = new QTimer(this);
    TM_Processamento->setObjectName(QStringLiteral("TM_Processamento"));
    // The timer ticks every 500 ms from construction on, whether or not an integration has been
    // started.
    TM_Processamento->setInterval(500);
    connect(TM_Processamento, &QTimer::timeout, this, &TF_CadTIPI::TM_ProcessamentoTimer);
    TM_Processamento->start();
}

void TF_CadTIPI::MontarRegistro() {
    E_NCM = NovoEdit(QStringLiteral("E_NCM"), QStringLiteral("COD_FNCM"), QStringLiteral("NCM"), 8);
    SomenteDigitos(E_NCM, 8);
    E_EX = NovoEdit(QStringLiteral("E_EX"), QStringLiteral("COD_FTIPI"), QStringLiteral("EX"), 2);
    SomenteDigitos(E_EX, 2);
    M_Descricao = new TDBMemoVorstal(P_Dados());
    M_Descricao->setObjectName(QStringLiteral("M_Descricao"));
    M_Descricao->SetDataSource(DS_Dados());
    M_Descricao->SetDataField(QStringLiteral("DES_NCM"));
    M_Descricao->installEventFilter(new TFiltroMaiusculas(M_Descricao));
    AdicionarEditor(M_Descricao, QStringLiteral("&Descrição"));
    E_Unidade = NovoEdit(QStringLiteral("E_Unidade"), QStringLiteral("COD_UNIDADE"),
                         QStringLiteral("&Unidade/Medida"), 20, true);
    E_IPI = NovoEdit(QStringLiteral("E_IPI"), QStringLiteral("ALQ_IPI"), QStringLiteral("&IPI %"));
    DTE_Vigencia = NovaData(QStringLiteral("DTE_Vigencia"), QStringLiteral("DTA_VIGENCIA"),
                            QStringLiteral("&Vigente a partir de"));
    DTE_Vigencia->setEnabled(false);
    DTE_Validade = NovaData(QStringLiteral("DTE_Validade"), QStringLiteral("DTA_VALIDADE"),
                            QStringLiteral("&Valido até"));
    CB_Ativo = new TDBCheckBoxVorstal(P_Dados());
    CB_Ativo->setObjectName(QStringLiteral("CB_Ativo"));
    CB_Ativo->setText(QStringLiteral("NCM/EX Ativo?"));
    // "S" and "N" are the values kept in FLG_ATIVO; BB_IncluirClick writes the same "S", so both
    // places must change together.
    CB_Ativo->SetValueChecked(QStringLiteral("S"));
    CB_Ativo->SetValueUnchecked(QStringLiteral("N"));
    CB_Ativo->SetDataSource(DS_Dados());
    CB_Ativo->SetDataField(QStringLiteral("FLG_ATIVO"));
    AdicionarEditor(CB_Ativo, QString());

    FColunasLista = {QStringLiteral("cod_fncm"),     QStringLiteral("cod_ftipi"),
                     QStringLiteral("des_ncm"),      QStringLiteral("cod_unidade"),
                     QStringLiteral("alq_ipi"),      QStringLiteral("dta_vigencia"),
                     QStringLiteral("dta_validade"), QStringLiteral("dta_integracao"),
                     QStringLiteral("flg_ativo")};
    FCampoData = QStringLiteral("DTA_VIGENCIA");
    FEditData = DTE_Vigencia;
    FEditCodigo = E_NCM;
    FEditDescricao = M_Descricao;
    // The start date is disabled above and also listed as blocked for altering, saving and
    // searching, so that the base window's handling of those operations treats it as locked too.
    FEditsBloqueadosAlteracao = {DTE_Vigencia};
    FEditsBloqueadosGravacao = {DTE_Vigencia};
    FEditsBloqueadosPesquisa = {DTE_Vigencia};
}

void TF_CadTIPI::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(
        &TTIPI::staticMetaObject,
        QStringLiteral("Módulo de Cadastro de Nomeclatura Comum do Mercosul (NCM/TIPI)"),
        QStringLiteral("TIPI"), QStringLiteral("dta_vigencia"), QStringLiteral("TIPI"));
}

// The cast is unchecked and relies on ConfigurarFormulario having registered TTIPI as the class of
// this window's business object.
TTIPI* TF_CadTIPI::TIPI() const {
    return static_cast<TTIPI*>(ObjetoNegocioFormulario());
}

// The mode is applied after the base has set up the screen, so its button states are the ones that
// remain.
void TF_CadTIPI::ConfigurarTela() {
    TF_CadTabelaCodigo::ConfigurarTela();
    AplicarModoIntegracao();
}

void TF_CadTIPI::AplicarModoIntegracao() {
    // Until the constructor has created the button there is no integration state to show.
    if (BB_Integracao == nullptr)
        return;
    const auto operacoes = [this](bool habilitar) {
        for (QPushButton* b :
             {BB_Incluir(), BB_Alterar(), BB_Excluir(), BB_Pesquisar(), BB_Imprimir()})
            b->setEnabled(habilitar);
    };
    // Back to browsing after an include, alter or delete (saved or cancelled): the integration
    // is offered again.
    if (TipoOperacao() == toBrowser &&
        (FModoIntegracao == toInclusao || FModoIntegracao == toAlteracao ||
         FModoIntegracao == toExclusao))
        FModoIntegracao = toBrowser;
    // A cancelled include shows the flow: the operation is back at toBrowser while the mode is
    // still toInclusao, so the test above resets the mode and this switch enables the integration
    // button in the same call.
    switch (FModoIntegracao) {
        case toInclusao:
        case toAlteracao:
        case toExclusao:
            BB_Integracao->setEnabled(false);
            break;
        case toBrowser:
            BB_Integracao->setEnabled(true);
            break;
        case toImportar1:
            // While the integration page is in front, the register's own operations, save and
            // close are all disabled; import and return stay enabled.
            operacoes(false);
            BB_Gravar()->setEnabled(false);
            BB_Fechar()->setEnabled(false);
            BB_Integracao->setEnabled(false);
            PC_Principal()->setCurrentWidget(TS_Integracao);
            BB_Importar->setEnabled(true);
            BB_Voltar->setEnabled(true);
            E_Caminho->setFocus();
            break;
        case toImportar2:
            // Only once the save has brought the list back.
            if (TipoOperacao() != toBrowser)
                break;
            operacoes(true);
            BB_Integracao->setEnabled(true);
            BB_Importar->setEnabled(true);
            BB_Gravar()->setEnabled(false);
            BB_Fechar()->setEnabled(false);
            PC_Principal()->setCurrentWidget(TS_Lista());
            TS_Lista()->setFocus();
            break;
        default:
            break;
    }
}

void TF_CadTIPI::BB_IncluirClick() {
    // Set before the base handler so that a ConfigurarTela run during it already sees the new
    // mode; altering and deleting do the same.
    FModoIntegracao = toInclusao;
    TF_CadTabelaCodigo::BB_IncluirClick();
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("FLG_ATIVO")))
        f->SetAsString(QStringLiteral("S"));
}

void TF_CadTIPI::BB_AlterarClick() {
    FModoIntegracao = toAlteracao;
    TF_CadTabelaCodigo::BB_AlterarClick();
}

void TF_CadTIPI::BB_ExcluirClick() {
    FModoIntegracao = toExclusao;
    TF_CadTabelaCodigo::BB_ExcluirClick();
}

void TF_CadTIPI::BB_GravarClick() {
    // Kept for a save that does not complete. If an alteration is refused, the operation is still
    // toAlteracao when the base returns, so the mode goes back from toImportar2 to toAlteracao and
    // the integration button stays disabled. After a completed save the mode remains toImportar2,
    // which puts the list in front.
    const TTipoOperacao anterior = FModoIntegracao;
    FModoIntegracao = toImportar2;
    TF_CadTabelaCodigo::BB_GravarClick();
    // A save that did not complete (refused, or a deletion not confirmed) keeps the operation
    // under way, and its mode.
    if (FModoIntegracao == toImportar2 && TipoOperacao() != toBrowser) {
        FModoIntegracao = anterior;
        AplicarModoIntegracao();
    }
}
