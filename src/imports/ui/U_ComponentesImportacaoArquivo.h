#pragma once

#include <QString>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QWidget;
class TFM_FrameLOG;

// The widgets the text-file import windows share: a left bar choosing between the log page
// and the file page, with the run, exit and help buttons; the status box with its progress
// bar; the pages (the integration-log frame, and the file path with its open button); the two
// progress timers. The window derives from it too, so the widgets keep their names.
struct TComponentesImportacaoArquivo {
    QGroupBox* RG_TipoImportacao = nullptr;
    QGroupBox* G_Operacoes = nullptr;
    QPushButton* btnProcessar = nullptr;
    QPushButton* btbSair = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    QGroupBox* G_Status = nullptr;
    QLabel* L_PontoProc = nullptr;
    QProgressBar* PS_Processamento = nullptr;
    QStackedWidget* PC_NFP = nullptr;
    QWidget* TS_LOG = nullptr;
    QWidget* TS_Diretorio = nullptr;
    TFM_FrameLOG* FM_FrameLOGIntegracao = nullptr;
    QGroupBox* G_ArquivoTexto = nullptr;
    QLineEdit* E_Caminho = nullptr;
    QTimer* tmrimportacao = nullptr;
    QTimer* t_principal = nullptr;
    QButtonGroup* grupoTipo_ = nullptr;

  protected:
    // Builds the widgets into Janela, below its title (the root layout's second place).
    // TextoImportacao names the file page's choice, TituloArquivo the path's box; the open
    // button, named NomeBotaoAbrir, is returned for the window to keep under its own name.
    QPushButton* MontarComponentes(QWidget* Janela, const QString& TextoImportacao,
                                   const QString& TituloArquivo, const QString& NomeBotaoAbrir,
                                   int IntervaloProgresso);
};
