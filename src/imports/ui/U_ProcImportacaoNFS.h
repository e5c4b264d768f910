#pragma once

#include <QString>
#include <memory>

#include "U_ComponentesImportacaoArquivo.h"
#include "U_ImportaExportaNFServico.h"
#include "U_ProcessamentoPadrao.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class TFM_FrameLOG;

// "Importar Notas Fiscais Prefeitura": imports the municipal NFS-e file chosen by the user with
// the layout of the version its header names, refusing a version without a layout and pending
// rejected records of any source but the XML import; between runs it shows the integration-log
// frame, where rejected records are edited, cleared and reprocessed.
class TF_ProcImportacaoNFS : public TF_ProcessamentoPadrao, public TComponentesImportacaoArquivo {
    Q_OBJECT
  public:
    explicit TF_ProcImportacaoNFS(QWidget* parent = nullptr);
    ~TF_ProcImportacaoNFS() override;

    void ConfigurarFormulario() override;
    // The base's creation, then the configuration once more (frame and first page).
    void FormCreate();

    // The progress the running import writes.
    QString PontoProc;
    QString PercProc;
    // The importer of the current run, created anew for every run.
    std::unique_ptr<TImportaExportaNFServico> ImportaExportaNFServico;

    // --- Components (the shared ones in TComponentesImportacaoArquivo) ---
    QPushButton* btnAbrir = nullptr;

    // The selected item of RG_TipoImportacao (0 the logs, 1 the file).
    int TipoImportacao() const;

    // --- Event handlers ---
    void RG_TipoImportacaoClick(int Indice);
    void btnAbrirClick();
    void FM_FrameLOGIntegracaotbtLimpaLOGClick();
    void btnProcessarClick();
    void btbSairClick();
    void BB_AjudaClick();
    void FM_FrameLOGIntegracaotbtReprocessarLOGClick();
    void FM_FrameLOGIntegracaotmrPrincipalTimer();
    void tmrimportacaoTimer();
    void t_principalTimer();

  private:
    void Montar();
    // 0 shows the logs (and disables the run), 1 the file; other values change nothing.
    void SelecionarPagina(int Indice);
    // The version the file's header names ("1" line, characters 2 to 4); 001 without a
    // header. Raises an alert when the file does not exist.
    TTipoModeloIntegracaoNFS IdentificarVersaoArquivo(const QString& Caminho);
    void PrepararImportador(const QString& Caminho, TTipoModeloIntegracaoNFS Versao);
    // The end of a run, whatever happened: the logs shown, the end message (unless the run
    // failed, whose failure is shown instead), the buttons and the cursor restored.
    void FinalizarExecucao(bool Gravou, bool Mensagem);
    QString Contribuinte() const;
    QString Licenca() const;

    bool FCursorEspera = false;
};
