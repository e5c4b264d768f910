/*
 * Builds the settings dialog in code, fills it from the INI object owned by the data module and
 * copies it back when the user saves. MontarTela creates the widgets once, in the constructor;
 * showEvent then calls CarregarValores, so the values on screen come from the INI object whenever
 * the window appears. BB_GravarClick does the reverse trip and writes the file, and the connection
 * test runs through it first, because it connects with what the file says. Loading and saving
 * report refusals by exception, which the slots and showEvent turn into messages. The global
 * DM_Dados is the shared state, and its RemontarMenu flag is raised on the way out.
 */
#include "U_Configuracao.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_VorstalException.h"

namespace {

// The object name is what findChild and style sheets can locate the edit by. The parent owns the
// widget, so nothing here has to delete it.
QLineEdit* Edit(QWidget* pai, const char* nome, bool senha = false) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (senha)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

// The range also guards loading: QSpinBox moves a value outside it to the nearest bound, and
// InteiroOuZero relies on that.
QSpinBox* Spin(QWidget* pai, const char* nome, int minimo, int maximo) {
    auto* s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(minimo, maximo);
    return s;
}

QCheckBox* Check(QWidget* pai, const char* nome, const QString& texto) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// A row "label: control" whose label's mnemonic reaches the control.
QLabel* Linha(QFormLayout* form, const QString& rotulo, QWidget* controle) {
    // The label takes the control's parent, so the control must already sit in its page when this
    // is called. The returned label matters only to a caller that changes the caption later.
    auto* l = new QLabel(rotulo, controle->parentWidget());
    l->setBuddy(controle);
    form->addRow(l, controle);
    return l;
}

// A whole number of a key; a text that is not one raises.
int Inteiro(const QString& valor, const QString& chave) {
    // toInt clears ok for empty text, for trailing letters such as "10a" and for numbers too large
    // for an int, so a blank key raises just as a malformed one does.
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok)
        throw EVorstalError(
            QStringLiteral("\"%1\" não é um valor inteiro válido (chave %2).").arg(valor, chave));
    return n;
}

// A whole number or the spin's minimum.
int InteiroOuZero(const QString& valor) {
    // toInt gives 0 for text it cannot convert; the minimum comes from the spin box that receives
    // the result. For eDiasConsulta_, "abc" becomes 0 here and setValue raises it to 30.
    return valor.trimmed().toInt();
}

// Draws a 24x24 icon: a filled disc with a darker rim and a white symbol in the middle. QPixmap
// and QPainter need the GUI application object to exist before this runs.
QPixmap Desenhar(const QColor& cor, const QString& simbolo) {
    QPixmap p(24, 24);
    // A new QPixmap holds undefined pixels, so it is cleared to transparent before painting;
    // otherwise the corners around the disc could show garbage.
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(cor.darker(140));
    pintor.setBrush(cor);
    // The disc runs from 1.5 to 22.5 (1.5 + 21), leaving 1.5 pixels on each side for the rim and
    // its smoothed edge.
    pintor.drawEllipse(QRectF(1.5, 1.5, 21, 21));
    QFont f;
    f.setBold(true);
    f.setPixelSize(14);
    pintor.setFont(f);
    // Text is drawn with the pen, which still has the rim's dark colour at this point.
    pintor.setPen(Qt::white);
    pintor.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, simbolo);
    return p;
}

}  // namespace

// No values are loaded here; until the first show the controls hold only their defaults and the
// combos' option lists.
TF_Configuracao::TF_Configuracao(QWidget* parent) : QDialog(parent) {
    MontarTela();
}

TF_Configuracao::~TF_Configuracao() = default;

// The list is built on the first call and kept for the life of the program. Positions are the
// contract: MontarTela takes 4 to 7 and MostrarStatus takes 2 and 3, so a new picture belongs at
// the end.
const QList<QPixmap>& TF_Configuracao::IL_Imagens() {
    static const QList<QPixmap> imagens = {
        Desenhar(QColor(0, 120, 179), QStringLiteral("i")),
        Desenhar(QColor(120, 120, 120), QStringLiteral("?")),
        Desenhar(QColor(0, 160, 60), QString(QChar(0x2713))),
        Desenhar(QColor(200, 30, 30), QStringLiteral("X")),
        Desenhar(QColor(230, 150, 0), QStringLiteral("T")),
        Desenhar(QColor(0, 120, 179), QStringLiteral("G")),
        Desenhar(QColor(120, 120, 120), QStringLiteral("F")),
        Desenhar(QColor(200, 170, 40), QStringLiteral("P")),
    };
    return imagens;
}

// The folder name is appended with no separator, so this depends on Aplicacao::Pasta() ending in
// one. The closing slash matches what EscolherPasta produces.
QString TF_Configuracao::PastaXMLPadrao() {
    return Aplicacao::Pasta() + QStringLiteral("XMLs/");
}

QString TF_Configuracao::PastaSchemasPadrao() {
    return Aplicacao::Pasta() + QStringLiteral("Schemas/");
}

// CarregarValores puts this in the edit when the stored link is blank, and the next save then
// stores it like typed text.
QString TF_Configuracao::LinkConsultaNFePadrao() {
    return QStringLiteral(
        "https://www.nfe.fazenda.gov.br/portaL/consulta.aspx?tipoConsulta=completa&"
        "tipoConteudo=XbSeqxE8pl8=");
}

// ------------------------------------------------------------------------------- layout

void TF_Configuracao::MontarTela() {
    // Runs once, from the constructor. Signals are connected at the very end, after the members
    // the handlers use have been created.
    setObjectName(QStringLiteral("F_Configuracao"));
    setWindowTitle(QStringLiteral("Módulo de Configuração"));
    resize(720, 480);
    auto* raiz = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    // The action group.
    auto* acoes = new QGroupBox(QStringLiteral("Ações:"), this);
    acoes->setObjectName(QStringLiteral("GB_Configuracao"));
    auto* la = new QVBoxLayout(acoes);
    bbGravar_ = new QPushButton(QIcon(IL_Imagens().at(5)), QStringLiteral("&Gravar"), acoes);
    bbGravar_->setObjectName(QStringLiteral("BB_Gravar"));
    bbFechar_ = new QPushButton(QIcon(IL_Imagens().at(6)), QStringLiteral("&Fechar"), acoes);
    bbFechar_->setObjectName(QStringLiteral("BB_Fechar"));
    for (QPushButton* b : {bbGravar_, bbFechar_}) {
        // Push buttons in a QDialog are auto-default, so without this Enter in an edit could
        // trigger one of them, saving or closing by accident.
        b->setAutoDefault(false);
        b->setMinimumSize(112, 37);
        la->addWidget(b);
    }
    la->addStretch(1);
    corpo->addWidget(acoes);

    pcConfiguracao_ = new QTabWidget(this);
    pcConfiguracao_->setObjectName(QStringLiteral("PC_Configuracao"));
    corpo->addWidget(pcConfiguracao_, 1);

    // Connection.
    tsConfiguracao_ = new QWidget(pcConfiguracao_);
    tsConfiguracao_->setObjectName(QStringLiteral("TS_Configuracao"));
    auto* fc = new QFormLayout(tsConfiguracao_);
    // The second argument is the code that goes to and from the INI object; the first is only what
    // the user reads. CB_TipoConectorChange selects "bdOracle" by this code, so renaming it means
    // changing both places and handling files already stored.
    cbBancos_ = new TComboValores(tsConfiguracao_);
    cbBancos_->setObjectName(QStringLiteral("CB_Bancos"));
    cbBancos_->AddItemValue(QStringLiteral("Oracle"), QStringLiteral("bdOracle"));
    cbBancos_->AddItemValue(QStringLiteral("Postgres SQL"), QStringLiteral("bdPostgreSQL"));
    cbBancos_->AddItemValue(QStringLiteral("SQL Server"), QStringLiteral("bdMSSQL"));
    // Two of these codes, "tcbdDOA" and "tcbdODAC", are compared literally in
    // CB_TipoConectorChange to lock the Oracle-only fields. A further Oracle-only connector has to
    // be added to that test too.
    cbTipoConector_ = new TComboValores(tsConfiguracao_);
    cbTipoConector_->setObjectName(QStringLiteral("CB_TipoConector"));
    cbTipoConector_->AddItemValue(QStringLiteral("DOA (Somente Oracle)"),
                                  QStringLiteral("tcbdDOA"));
    cbTipoConector_->AddItemValue(QStringLiteral("DBExpress (Oracle, Postgre SQL, SQL Server)"),
                                  QStringLiteral("tcbdDBX"));
    cbTipoConector_->AddItemValue(QStringLiteral("ODAC (Somente Oracle)"),
                                  QStringLiteral("tcbdODAC"));
    eNomeBanco_ = Edit(tsConfiguracao_, "E_NomeBanco");
    eIPServidor_ = Edit(tsConfiguracao_, "E_IPServidor");
    ePorta_ = Edit(tsConfiguracao_, "E_Porta");
    eUsuario_ = Edit(tsConfiguracao_, "E_Usuario");
    eSenha_ = Edit(tsConfiguracao_, "E_Senha", true);
    Linha(fc, QStringLiteral("&Banco de Dados"), cbBancos_);
    Linha(fc, QStringLiteral("&Tipo de Conector"), cbTipoConector_);
    // This label is kept in a member because CB_TipoConectorChange rewrites its caption.
    lNomeBanco_ = Linha(fc, QStringLiteral("&Nome do Banco"), eNomeBanco_);
    lNomeBanco_->setObjectName(QStringLiteral("L_NomeBanco"));
    Linha(fc, QStringLiteral("&Endereço IP do Servidor"), eIPServidor_);
    Linha(fc, QStringLiteral("&Porta de Conexao:"), ePorta_);
    Linha(fc, QStringLiteral("&Usuário"), eUsuario_);
    Linha(fc, QStringLiteral("&Senha"), eSenha_);
    auto* teste = new QHBoxLayout;
    bbTesteConexao_ = new QPushButton(QIcon(IL_Imagens().at(4)), QStringLiteral("Test&ar Conexão"),
                                      tsConfiguracao_);
    bbTesteConexao_->setObjectName(QStringLiteral("BB_TesteConexao"));
    bbTesteConexao_->setAutoDefault(false);
    iStatus_ = new QLabel(tsConfiguracao_);
    iStatus_->setObjectName(QStringLiteral("I_Status"));
    // Hidden until MostrarStatus has a result to show.
    iStatus_->hide();
    lStatus_ = new QLabel(tsConfiguracao_);
    lStatus_->setObjectName(QStringLiteral("L_Status"));
    teste->addWidget(bbTesteConexao_);
    teste->addWidget(iStatus_);
    teste->addWidget(lStatus_, 1);
    fc->addRow(teste);
    pcConfiguracao_->addTab(tsConfiguracao_, QStringLiteral("Conexão (Banco de Dados)"));

    // Options.
    tsOpcoes_ = new QWidget(pcConfiguracao_);
    tsOpcoes_->setObjectName(QStringLiteral("TS_Opcoes"));
    auto* fo = new QFormLayout(tsOpcoes_);
    seNumMaxRegCad_ = Spin(tsOpcoes_, "SE_NumMaxRegCad", 0, 10000000);
    Linha(
        fo,
        QStringLiteral("&Número Máximo de Registros Visualizados nas Telas de Cadastro (0=Todos)"),
        seNumMaxRegCad_);
    cbDebugar_ = Check(tsOpcoes_, "CB_Debugar", QStringLiteral("&Debugar?"));
    fo->addRow(cbDebugar_);
    pcConfiguracao_->addTab(tsOpcoes_, QStringLiteral("&Opções"));

    // Proxy (hidden).
    tsProxy_ = new QWidget(pcConfiguracao_);
    tsProxy_->setObjectName(QStringLiteral("TS_Proxy"));
    auto* fp = new QFormLayout(tsProxy_);
    eUsuarioProxy_ = Edit(tsProxy_, "E_UsuarioProxy");
    eSenhaProxy_ = Edit(tsProxy_, "E_SenhaProxy", true);
    eIPProxy_ = Edit(tsProxy_, "E_IPProxy");
    ePortaProxy_ = Edit(tsProxy_, "E_PortaProxy");
    Linha(fp, QStringLiteral("&Usuário"), eUsuarioProxy_);
    Linha(fp, QStringLiteral("&Senha"), eSenhaProxy_);
    Linha(fp, QStringLiteral("&IP do Servidor Proxy"), eIPProxy_);
    Linha(fp, QStringLiteral("&Porta"), ePortaProxy_);
    // The page is added as an ordinary visible tab; CarregarValores hides it, as it does the
    // integration and web-service pages. The edits must exist regardless, since loading and saving
    // go through them.
    pcConfiguracao_->addTab(tsProxy_, QStringLiteral("Rede (Proxy)"));

    // Integration (hidden).
    tsIntegracao_ = new QWidget(pcConfiguracao_);
    tsIntegracao_->setObjectName(QStringLiteral("TS_Integracao"));
    auto* li = new QVBoxLayout(tsIntegracao_);
    li->addWidget(
        new QLabel(QStringLiteral("Parametrização dos Modelos de Integração"), tsIntegracao_));
    pcIntegracao_ = new QTabWidget(tsIntegracao_);
    pcIntegracao_->setObjectName(QStringLiteral("PC_Integracao"));
    li->addWidget(pcIntegracao_, 1);
    auto* fast = new QWidget(pcIntegracao_);
    auto* ff = new QFormLayout(fast);
    eFastURL_ = Edit(fast, "E_FastURL");
    eFastLoja_ = Edit(fast, "E_FastLoja");
    eFastUsuario_ = Edit(fast, "E_FastUsuario");
    eFastSenha_ = Edit(fast, "E_FastSenha", true);
    eFastId_ = Edit(fast, "E_FastId");
    Linha(ff, QStringLiteral("U&RL de Integração:"), eFastURL_);
    Linha(ff, QStringLiteral("&Nome da Loja Virtual"), eFastLoja_);
    Linha(ff, QStringLiteral("&Usuário"), eFastUsuario_);
    Linha(ff, QStringLiteral("&Senha"), eFastSenha_);
    Linha(ff, QStringLiteral("&Id da Loja Virtual"), eFastId_);
    pcIntegracao_->addTab(fast, QStringLiteral("FastCommerce"));
    auto* cia = new QWidget(pcIntegracao_);
    auto* fci = new QFormLayout(cia);
    eCIAURL_ = Edit(cia, "E_CIAURL");
    eCIAUsuario_ = Edit(cia, "E_CIAUsuario");
    eCIASenha_ = Edit(cia, "E_CIASenha", true);
    eCIALjAssociacao_ = Edit(cia, "E_CIALJASSOCIACAO");
    eCIALjCodigo_ = Edit(cia, "E_CIALJ_CODIGO");
    eCIAPorta_ = Edit(cia, "E_CIAPORTA");
    Linha(fci, QStringLiteral("U&RL de Integração:"), eCIAURL_);
    Linha(fci, QStringLiteral("&Usuário"), eCIAUsuario_);
    Linha(fci, QStringLiteral("&Senha"), eCIASenha_);
    Linha(fci, QStringLiteral("&Código da Associação Tarquelo"), eCIALjAssociacao_);
    Linha(fci, QStringLiteral("&Código da Loja no Tarquelo"), eCIALjCodigo_);
    Linha(fci, QStringLiteral("&Porta"), eCIAPorta_);
    pcIntegracao_->addTab(cia, QStringLiteral("Cia Shop (e-commerce)"));
    const int zanthus =
        pcIntegracao_->addTab(new QWidget(pcIntegracao_), QStringLiteral("Zanthus"));
    // The empty Zanthus page keeps its tab header but cannot be selected.
    pcIntegracao_->setTabEnabled(zanthus, false);
    pcConfiguracao_->addTab(tsIntegracao_, QStringLiteral("Integração"));

    // NF-e web service (hidden).
    tsWSNFE_ = new QWidget(pcConfiguracao_);
    tsWSNFE_->setObjectName(QStringLiteral("TS_WSNFE"));
    auto* fw = new QFormLayout(tsWSNFE_);
    // Builds a row made of a path edit and a folder button, and stores the new edit in the member
    // passed by reference. The row widget is returned so the caller can put it in the form.
    auto pasta = [&](const char* nomeEdit, const char* nomeBotao, QLineEdit*& edit) {
        auto* linha = new QWidget(tsWSNFE_);
        auto* lh = new QHBoxLayout(linha);
        lh->setContentsMargins(0, 0, 0, 0);
        edit = Edit(linha, nomeEdit);
        auto* botao = new QToolButton(linha);
        botao->setObjectName(QString::fromLatin1(nomeBotao));
        botao->setIcon(QIcon(IL_Imagens().at(7)));
        botao->setToolTip(QStringLiteral("Abrir Arquivo"));
        lh->addWidget(edit, 1);
        lh->addWidget(botao);
        // The click handler captures this pointer by value, so each button keeps writing to its
        // own row's edit after the lambda has returned.
        QLineEdit* destino = edit;
        connect(botao, &QToolButton::clicked, this, [this, destino] { EscolherPasta(destino); });
        return linha;
    };
    fw->addRow(QStringLiteral("Caminho dos arquivos XML"),
               pasta("E_CaminhoXML", "btnPastaXML", eCaminhoXML_));
    fw->addRow(QStringLiteral("Caminho dos arquivos de Schemas"),
               pasta("E_CaminhoSchemas", "btnPastaSchemas", eCaminhoSchemas_));
    eMaxTentativas_ = Spin(tsWSNFE_, "E_MaxTentativas", 1, 10000000);
    eIntervaloTentativas_ = Spin(tsWSNFE_, "E_IntervaloTentativas", 1, 100000);
    // The minimum is 30, so a stored "7" is shown as 30 and written as 30 by the next save.
    eDiasConsulta_ = Spin(tsWSNFE_, "E_DiasConsulta", 30, 100000);
    eLinkConsulta_ = Edit(tsWSNFE_, "E_LinkCOnsuktaNFe");
    Linha(fw, QStringLiteral("Número Máximo de Tentativas "), eMaxTentativas_);
    Linha(fw, QStringLiteral("Intervalo entre Tentativas (minutos)"), eIntervaloTentativas_);
    Linha(fw, QStringLiteral("Qtde Dias p/ Consulta"), eDiasConsulta_);
    Linha(fw, QStringLiteral("URL Consulta de NFe (LINK)"), eLinkConsulta_);
    cbFormCampanha_ =
        Check(tsWSNFE_, "CB_FormCampanha", QStringLiteral("Mostrar Formulário de Campanha?"));
    cbFazerDownloadXML_ = Check(tsWSNFE_, "CB_FazerDownloadXML",
                                QStringLiteral("Fazer Download XML ao Manifestar Automático?  "
                                               "(Automático, somente quando minimizado)"));
    cbManifestaCiencia_ =
        Check(tsWSNFE_, "CB_ManifestaCiencia",
              QStringLiteral("Manifestar NFs Pesquisadas como Ciência da Operação? (Automático, "
                             "somente quando minimizado)"));
    fw->addRow(cbFormCampanha_);
    fw->addRow(cbFazerDownloadXML_);
    fw->addRow(cbManifestaCiencia_);
    pcConfiguracao_->addTab(tsWSNFE_, QStringLiteral("Integração WS XML Nfe"));

    sbConfiguracao_ = new QStatusBar(this);
    sbConfiguracao_->setObjectName(QStringLiteral("SB_Configuracao"));
    sbConfiguracao_->setSizeGripEnabled(false);
    raiz->addWidget(sbConfiguracao_);

    // Connected after the combos are filled, because adding options can change the current index
    // and would run the handler during construction.
    connect(cbTipoConector_, &QComboBox::currentIndexChanged, this,
            [this] { CB_TipoConectorChange(); });
    // Exceptions must not escape into Qt's event loop. BB_GravarClick also uses one for plain
    // information, so reaching the catch does not always mean an error.
    connect(bbGravar_, &QPushButton::clicked, this, [this] {
        try {
            BB_GravarClick();
        } catch (...) {
            FuncoesVisuais::MostrarExcecao();
        }
    });
    connect(bbFechar_, &QPushButton::clicked, this, [this] { BB_FecharClick(); });
    connect(bbTesteConexao_, &QPushButton::clicked, this, [this] { BB_TesteConexaoClick(); });
}

// Reloading here discards edits left unsaved when the window was last closed. If loading fails,
// the message is shown and the window stays open.
void TF_Configuracao::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    try {
        CarregarValores();
    } catch (...) {
        FuncoesVisuais::MostrarExcecao();
    }
}

// ------------------------------------------------------------------------------- loading

QString TF_Configuracao::MensagemIniNaoLido() {
    return QStringLiteral(
        "O arquivo de configuração não pôde ser lido e não será gravado até "
        "que seja lido.");
}

// Checks come first, then the parameter groups are read, then the two strict conversions, and only
// then are controls touched. BB_GravarClick calls this too, after rereading a file that had
// failed.
void TF_Configuracao::CarregarValores() {
    if (DM_Dados == nullptr || DM_Dados->ArquivoIni() == nullptr)
        throw EVorstalError(QStringLiteral("O arquivo de configuração não foi carregado."));
    TArquivoIni* ini = DM_Dados->ArquivoIni();
    // Tested before any group is read, so values from a failed reading never replace what the
    // controls show.
    if (!ini->ErroLeitura().isEmpty())
        throw EVorstalAlert(MensagemIniNaoLido(), ini->ErroLeitura());
    const TParamBD bd = ini->ParamBD();
    const TParamOpcoes op = ini->ParamOpcoes();
    const TParamProxy px = ini->ParamProxy();
    const TParamFastCommerce fc = ini->ParamFastComerce();
    const TParamCIASHop cia = ini->ParamCIAShop();
    const TParamWSNFE ws = ini->ParamWSNFE();

    // The conversions that can fail come first, so nothing is half loaded.
    const int debugar = Inteiro(op.Debugar, QStringLiteral("DEBUGAR"));
    // These two keys are strict; the web-service numbers further down go through InteiroOuZero and
    // fall back to the spin's minimum instead.
    const int numMax = Inteiro(op.NumMaximoRegCad, QStringLiteral("NUM_MAX_REG_CAD"));

    // A code that is not in the list leaves the combo with nothing selected, and saving then takes
    // Value() as "".
    cbBancos_->SetValue(bd.TipoBanco);
    cbTipoConector_->SetValue(bd.TipoConector);
    eNomeBanco_->setText(bd.NomeBanco);
    eIPServidor_->setText(bd.IPBanco);
    ePorta_->setText(bd.Porta);
    eUsuario_->setText(bd.Usuario);
    eSenha_->setText(bd.Senha);

    seNumMaxRegCad_->setValue(numMax);
    // Only 1 ticks the box. Another integer, such as 2, loads as unticked and is written back as
    // "0".
    cbDebugar_->setChecked(debugar == 1);

    eUsuarioProxy_->setText(px.Usuario);
    eSenhaProxy_->setText(px.Senha);
    eIPProxy_->setText(px.Host);
    ePortaProxy_->setText(px.Porta);

    eFastURL_->setText(fc.URL);
    eFastLoja_->setText(fc.NomeLoja);
    eFastUsuario_->setText(fc.Usuario);
    eFastSenha_->setText(fc.Senha);
    eFastId_->setText(fc.Id_Loja);
    eCIAURL_->setText(cia.URL);
    // The user edit carries Id_Loja; BB_GravarClick maps it back the same way, so the two lines
    // must change together.
    eCIAUsuario_->setText(cia.Id_Loja);
    eCIASenha_->setText(cia.Senha);
    eCIALjAssociacao_->setText(cia.Lj_Associacao);
    eCIALjCodigo_->setText(cia.Lj_Codigo);
    eCIAPorta_->setText(cia.Porta);

    // Blank is judged on the trimmed text, but a stored path is shown untrimmed. A default put
    // here becomes the stored value at the next save.
    eCaminhoXML_->setText(ws.PastaDestinoXMLNfe.trimmed().isEmpty() ? PastaXMLPadrao()
                                                                    : ws.PastaDestinoXMLNfe);
    eCaminhoSchemas_->setText(ws.PastaSchemas.trimmed().isEmpty() ? PastaSchemasPadrao()
                                                                  : ws.PastaSchemas);
    eLinkConsulta_->setText(ws.LinkConsultaNFe.trimmed().isEmpty() ? LinkConsultaNFePadrao()
                                                                   : ws.LinkConsultaNFe);
    // An empty NumeroTentativas gives 0, which the spin turns into 1, its minimum.
    eMaxTentativas_->setValue(InteiroOuZero(ws.NumeroTentativas));
    eIntervaloTentativas_->setValue(InteiroOuZero(ws.TempoEntreProcessos));
    eDiasConsulta_->setValue(InteiroOuZero(ws.DiasConsulta));
    // The comparison ignores case, so "true" ticks the box; an empty text or "1" leaves it clear.
    cbFormCampanha_->setChecked(ws.VisualizarFormCampanha.toUpper() == QLatin1String("TRUE"));
    cbFazerDownloadXML_->setChecked(ws.FazerDownloadXML.toUpper() == QLatin1String("TRUE"));
    cbManifestaCiencia_->setChecked(ws.ManifestaCienciaXML.toUpper() == QLatin1String("TRUE"));
    // The edit cannot be blank here, because the default has already replaced a blank path. Only
    // the XML folder is created, not the schemas one.
    if (!QDir(eCaminhoXML_->text()).exists())
        FuncoesBasicas::CriarPasta(eCaminhoXML_->text());

    // Called directly because currentIndexChanged fires only when the index really changes: if the
    // stored connector was already selected, the fields and caption would not be refreshed.
    CB_TipoConectorChange();

    // Hiding a tab leaves its page and controls alive, so BB_GravarClick still reads them. The
    // index is looked up by widget, which keeps this independent of the tab order.
    pcConfiguracao_->setTabVisible(pcConfiguracao_->indexOf(tsWSNFE_), false);
    pcConfiguracao_->setTabVisible(pcConfiguracao_->indexOf(tsProxy_), false);
    pcConfiguracao_->setTabVisible(pcConfiguracao_->indexOf(tsIntegracao_), false);
    pcConfiguracao_->setTabVisible(pcConfiguracao_->indexOf(tsOpcoes_), true);
    pcConfiguracao_->setCurrentWidget(tsConfiguracao_);
}

// Applies the connector's rule to the other fields. With nothing selected Value() is "", which
// counts as not Oracle-only and leaves the fields enabled.
void TF_Configuracao::CB_TipoConectorChange() {
    const QString conector = cbTipoConector_->Value();
    const bool soOracle =
        conector == QLatin1String("tcbdDOA") || conector == QLatin1String("tcbdODAC");
    // Disabling only blocks typing: the bank, address and port keep their contents and are saved
    // with the rest.
    cbBancos_->setEnabled(!soOracle);
    eIPServidor_->setEnabled(!soOracle);
    ePorta_->setEnabled(!soOracle);
    if (soOracle) {
        // This changes the other combo, whose signal is not connected here, so the handler does
        // not run again. Going from "tcbdDOA" back to "tcbdDBX" enables the bank combo but leaves
        // Oracle selected.
        cbBancos_->SetValue(QStringLiteral("bdOracle"));
        lNomeBanco_->setText(QStringLiteral("&Nome da Instância Oracle:"));
    } else {
        lNomeBanco_->setText(QStringLiteral("&Nome do Banco:"));
    }
}

// ------------------------------------------------------------------------------- saving

void TF_Configuracao::BB_GravarClick() {
    // Works by exception: a normal return means the values were copied and GravarArquivoIni
    // returned. BB_TesteConexaoClick depends on that to decide whether to go on.
    if (DM_Dados == nullptr || DM_Dados->ArquivoIni() == nullptr)
        throw EVorstalError(QStringLiteral("O arquivo de configuração não foi carregado."));
    TArquivoIni* ini = DM_Dados->ArquivoIni();
    // The window shows empty values in place of a file it could not read: saving them would
    // erase the file's own. It is read again first, and shown before anything is saved.
    if (!ini->ErroLeitura().isEmpty()) {
        try {
            ini->LerArquivoIni();
        } catch (const std::exception&) {
            // ErroLeitura() is asked again after the new attempt, so the alert carries the error
            // of this reading, not that of the first one.
            throw EVorstalAlert(MensagemIniNaoLido(), ini->ErroLeitura());
        }
        CarregarValores();
        // Thrown even though the reading worked, to stop before the copying below. The user gets
        // to see the file's values, and a second click saves them.
        throw EVorstalInformation(
            QStringLiteral("O arquivo de configuração foi lido. Confira os valores e grave "
                           "novamente."));
    }

    // Each group starts from the current INI values and only the fields with a control are
    // overwritten, so any other field of the structure survives the save.
    TParamBD bd = ini->ParamBD();
    bd.TipoBanco = cbBancos_->Value();
    bd.TipoConector = cbTipoConector_->Value();
    bd.NomeBanco = eNomeBanco_->text();
    bd.IPBanco = eIPServidor_->text();
    bd.Porta = ePorta_->text();
    bd.Usuario = eUsuario_->text();
    bd.Senha = eSenha_->text();
    ini->SetParamBD(bd);

    TParamOpcoes op = ini->ParamOpcoes();
    op.NumMaximoRegCad = QString::number(seNumMaxRegCad_->value());
    // Written as "1" or "0" because CarregarValores requires an integer in this key.
    op.Debugar = cbDebugar_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    ini->SetParamOpcoes(op);

    TParamProxy px = ini->ParamProxy();
    px.Usuario = eUsuarioProxy_->text();
    px.Senha = eSenhaProxy_->text();
    px.Host = eIPProxy_->text();
    px.Porta = ePortaProxy_->text();
    ini->SetParamProxy(px);

    TParamFastCommerce fc = ini->ParamFastComerce();
    fc.URL = eFastURL_->text();
    fc.NomeLoja = eFastLoja_->text();
    fc.Usuario = eFastUsuario_->text();
    fc.Senha = eFastSenha_->text();
    fc.Id_Loja = eFastId_->text();
    ini->SetParamFastComerce(fc);

    TParamCIASHop cia = ini->ParamCIAShop();
    cia.URL = eCIAURL_->text();
    cia.Id_Loja = eCIAUsuario_->text();
    cia.Senha = eCIASenha_->text();
    cia.Lj_Associacao = eCIALjAssociacao_->text();
    cia.Lj_Codigo = eCIALjCodigo_->text();
    cia.Porta = eCIAPorta_->text();
    ini->SetParamCIAShop(cia);

    // The same words CarregarValores compares with; another spelling of true would load as
    // unticked.
    const auto verdade = [](bool v) {
        return v ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    };
    TParamWSNFE ws = ini->ParamWSNFE();
    ws.PastaDestinoXMLNfe = eCaminhoXML_->text();
    ws.PastaSchemas = eCaminhoSchemas_->text();
    ws.NumeroTentativas = QString::number(eMaxTentativas_->value());
    ws.TempoEntreProcessos = QString::number(eIntervaloTentativas_->value());
    ws.DiasConsulta = QString::number(eDiasConsulta_->value());
    ws.LinkConsultaNFe = eLinkConsulta_->text();
    ws.VisualizarFormCampanha = verdade(cbFormCampanha_->isChecked());
    ws.FazerDownloadXML = verdade(cbFazerDownloadXML_->isChecked());
    ws.ManifestaCienciaXML = verdade(cbManifestaCiencia_->isChecked());
    ini->SetParamWSNFE(ws);

    // The file is written once, after the six groups are in the INI object. If this throws,
    // neither the success message nor the menu flag below is reached.
    ini->GravarArquivoIni();
    FuncoesVisuais::mensagem(QStringLiteral("Gravação Efetuada Com Sucesso."), QString(),
                             tmpInformacao);
    DM_Dados->RemontarMenu = true;
}

// The flag is raised even when nothing was saved, and only after close(). The null test lets the
// window close without a data module.
void TF_Configuracao::BB_FecharClick() {
    close();
    if (DM_Dados != nullptr)
        DM_Dados->RemontarMenu = true;
}

// Tests what is stored, not what is merely typed, so it saves first; the user's new values stay in
// the file even if the connection then fails.
bool TF_Configuracao::BB_TesteConexaoClick() {
    try {
        BB_GravarClick();
    } catch (...) {
        FuncoesVisuais::MostrarExcecao();
        // The test never ran, so the status picture and text keep whatever they showed before.
        return false;
    }
    bool sucesso = false;
    try {
        // DM_Dados is not null from here on, since BB_GravarClick throws when it is. The
        // connection is fetched after this reload, not before it.
        DM_Dados->CarregarArquivoIni();
        TConexaoServidor* c = DM_Dados->ConexaoServidor();
        if (c != nullptr) {
            // Closed first so the result reflects a new opening with the reloaded settings rather
            // than a connection that was already open. A null connection skips this block and
            // counts as failure.
            c->FecharConexao();
            c->AbrirConexao();
            sucesso = c->Conectado();
        }
    } catch (const std::exception&) {
        // The exception's text is not shown; the user sees only the failure status. The lines
        // after this block run for both outcomes.
        sucesso = false;
    }
    MostrarStatus(sucesso);
    DM_Dados->RemontarMenu = true;
    return sucesso;
}

void TF_Configuracao::MostrarStatus(bool sucesso) {
    // Positions in IL_Imagens: 2 is the tick, 3 the X. The index is kept because IndiceStatus()
    // exposes it, and pixmaps are awkward to compare.
    indiceStatus_ = sucesso ? 2 : 3;
    iStatus_->setPixmap(IL_Imagens().at(indiceStatus_));
    iStatus_->setVisible(true);
    lStatus_->setText(sucesso ? QStringLiteral("Conexão Efeuada Com Sucesso.")
                              : QStringLiteral("A Conexão Falhou."));
    lStatus_->setStyleSheet(sucesso ? QStringLiteral("color: rgb(128, 255, 0);")
                                    : QStringLiteral("color: rgb(255, 128, 128);"));
}

// The dialog opens at the folder already in the edit. Only the edit changes; the path reaches the
// INI object at the next save.
void TF_Configuracao::EscolherPasta(QLineEdit* destino) {
    const QString pasta = QFileDialog::getExistingDirectory(this, QString(), destino->text());
    // Cancelling returns an empty string, which leaves the edit alone. A choice of "/dados/xml" is
    // stored as "/dados/xml/", ending in a slash like the default folders.
    if (!pasta.isEmpty())
        destino->setText(QDir::cleanPath(pasta) + QLatin1Char('/'));
}
