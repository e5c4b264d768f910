/*
 * Builds the shared body of the import windows in one pass: a bar of choices and buttons on the
 * left, the status box above a two-page stack on the right, and two timers. Qt parents own the
 * widgets and timers, so they go away with Janela and the struct's pointers delete nothing. No
 * signal is connected here: the window does that through the pointers and the returned button,
 * after MontarComponentes has run.
 */
#include "U_ComponentesImportacaoArquivo.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

#include "U_FrameLogIntegracao.h"

// Janela should already have a QBoxLayout as its layout, since the finished body is inserted there
// at the end.
QPushButton* TComponentesImportacaoArquivo::MontarComponentes(QWidget* Janela,
                                                              const QString& TextoImportacao,
                                                              const QString& TituloArquivo,
                                                              const QString& NomeBotaoAbrir,
                                                              int IntervaloProgresso) {
    auto* corpo = new QHBoxLayout();

    // The left bar: the page choice and the three buttons.
    auto* barra = new QGroupBox(QStringLiteral("Operações de Integração"), Janela);
    barra->setObjectName(QStringLiteral("rzgrp1"));
    auto* lBarra = new QVBoxLayout(barra);
    RG_TipoImportacao = new QGroupBox(QStringLiteral("Tipo de Integração"), barra);
    RG_TipoImportacao->setObjectName(QStringLiteral("RG_TipoImportacao"));
    auto* lTipo = new QVBoxLayout(RG_TipoImportacao);
    grupoTipo_ = new QButtonGroup(Janela);
    // The ids follow the order in which the pages enter PC_NFP: 0 for the log, 1 for the file
    // path. Keep both orders equal so that an id can serve as a page index.
    int id = 0;
    for (const QString& t : {QStringLiteral("Logs de Importação"), TextoImportacao}) {
        auto* r = new QRadioButton(t, RG_TipoImportacao);
        grupoTipo_->addButton(r, id++);
        lTipo->addWidget(r);
    }
    // Agrees with the stack, which shows the first page added to it, the log.
    grupoTipo_->button(0)->setChecked(true);
    lBarra->addWidget(RG_TipoImportacao);
    G_Operacoes = new QGroupBox(QStringLiteral("Caminho dos arquivos XML"), barra);
    G_Operacoes->setObjectName(QStringLiteral("G_Operacoes"));
    auto* lOp = new QVBoxLayout(G_Operacoes);
    // Creates a button inside G_Operacoes and appends it to that box's layout, so the box must
    // exist before the first call. The order of the calls is the order on screen.
    auto botao = [this, lOp](const char* nome, const QString& texto, const QString& dica) {
        auto* b = new QPushButton(texto, G_Operacoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        // In a dialog, Enter presses an auto-default button; turning this off keeps Enter in a
        // field from starting or closing anything.
        b->setAutoDefault(false);
        lOp->addWidget(b);
        return b;
    };
    btnProcessar = botao("btnProcessar", QStringLiteral("&Processar"),
                         QStringLiteral("Inicia Processo de importação de Xml"));
    btbSair =
        botao("btbSair", QStringLiteral("&Sair"), QStringLiteral("Limpar Grid de Ocorrências"));
    BB_Ajuda =
        botao("BB_Ajuda", QStringLiteral("A&juda"), QStringLiteral("Limpar Grid de Ocorrências"));
    lBarra->addWidget(G_Operacoes);
    // Takes up the spare height, so both boxes stay at the top of the bar.
    lBarra->addStretch(1);
    corpo->addWidget(barra);

    auto* direita = new QVBoxLayout();
    G_Status = new QGroupBox(QStringLiteral("Status ()"), Janela);
    G_Status->setObjectName(QStringLiteral("G_Status"));
    auto* lStatus = new QVBoxLayout(G_Status);
    L_PontoProc = new QLabel(QStringLiteral("()"), G_Status);
    L_PontoProc->setObjectName(QStringLiteral("L_PontoProc"));
    lStatus->addWidget(L_PontoProc);
    PS_Processamento = new QProgressBar(G_Status);
    PS_Processamento->setObjectName(QStringLiteral("PS_Processamento"));
    // Progress is shown as a percentage, so callers must scale their counts to 0-100.
    PS_Processamento->setRange(0, 100);
    PS_Processamento->setValue(0);
    lStatus->addWidget(PS_Processamento);
    direita->addWidget(G_Status);

    PC_NFP = new QStackedWidget(Janela);
    PC_NFP->setObjectName(QStringLiteral("PC_NFP"));
    TS_LOG = new QWidget(PC_NFP);
    TS_LOG->setObjectName(QStringLiteral("TS_LOG"));
    auto* lLog = new QVBoxLayout(TS_LOG);
    FM_FrameLOGIntegracao = new TFM_FrameLOG(TS_LOG);
    FM_FrameLOGIntegracao->setObjectName(QStringLiteral("FM_FrameLOGIntegracao"));
    lLog->addWidget(FM_FrameLOGIntegracao);
    // Must be added before TS_Diretorio to keep page 0 for the log.
    PC_NFP->addWidget(TS_LOG);
    TS_Diretorio = new QWidget(PC_NFP);
    TS_Diretorio->setObjectName(QStringLiteral("TS_Diretorio"));
    auto* lDir = new QVBoxLayout(TS_Diretorio);
    G_ArquivoTexto = new QGroupBox(TituloArquivo, TS_Diretorio);
    G_ArquivoTexto->setObjectName(QStringLiteral("G_ArquivoTexto"));
    auto* lArq = new QHBoxLayout(G_ArquivoTexto);
    auto* lDescricao = new QLabel(QStringLiteral("&Caminho/Arquivo"), G_ArquivoTexto);
    lDescricao->setObjectName(QStringLiteral("L_Descricao"));
    E_Caminho = new QLineEdit(G_ArquivoTexto);
    E_Caminho->setObjectName(QStringLiteral("E_Caminho"));
    // The "&" in the label works as a shortcut only through a buddy: Alt+C then moves the focus to
    // the path.
    lDescricao->setBuddy(E_Caminho);
    auto* abrir = new QPushButton(QStringLiteral("..."), G_ArquivoTexto);
    abrir->setObjectName(NomeBotaoAbrir);
    abrir->setToolTip(QStringLiteral("Abrir Arquivo"));
    abrir->setAutoDefault(false);
    lArq->addWidget(lDescricao);
    lArq->addWidget(E_Caminho, 1);
    lArq->addWidget(abrir);
    lDir->addWidget(G_ArquivoTexto);
    lDir->addStretch(1);
    PC_NFP->addWidget(TS_Diretorio);
    // The stretch gives the spare height to the pages, leaving the status box at its natural size.
    direita->addWidget(PC_NFP, 1);
    corpo->addLayout(direita, 1);

    // Both timers get the same interval, in milliseconds, and are left stopped.
    tmrimportacao = new QTimer(Janela);
    tmrimportacao->setObjectName(QStringLiteral("tmrimportacao"));
    tmrimportacao->setInterval(IntervaloProgresso);
    t_principal = new QTimer(Janela);
    t_principal->setObjectName(QStringLiteral("t_principal"));
    t_principal->setInterval(IntervaloProgresso);

    // Place 1 puts the body right after the title at place 0. Inserting it also makes the root
    // layout its owner; with another kind of layout, or none, the widgets exist but are not
    // arranged.
    if (auto* raiz = qobject_cast<QBoxLayout*>(Janela->layout()))
        raiz->insertLayout(1, corpo, 1);
    return abrir;
}
