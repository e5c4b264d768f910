#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "U_ComponentesImportacaoArquivo.h"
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
class TImportaNFP;

// "Importar Notas Fiscais Paulista": imports the ECF day file chosen by the user (the day taken
// from the end of its name), refusing a closed period, pending rejected records of any source
// but the XML import, and a day whose Z reduction is already stored; between runs it shows the
// integration-log frame, where rejected records are edited and reprocessed.
class TF_ProcImportacaoNFP : public TF_ProcessamentoPadrao, public TComponentesImportacaoArquivo {
    Q_OBJECT
  public:
    explicit TF_ProcImportacaoNFP(QWidget* parent = nullptr);
    ~TF_ProcImportacaoNFP() override;

    void ConfigurarFormulario() override;
    // The base's creation, then the configuration once more (frame and first page).
    void FormCreate();

    // The progress the running import writes.
    QString PontoProc;
    QString PercProc;
    // The importer of the current run, created anew for every run.
    std::unique_ptr<TImportaNFP> ImportaNFP;

    // --- Components (the shared ones in TComponentesImportacaoArquivo) ---
    // The "..." button beside E_Caminho.
    QPushButton* RzBitBtn1 = nullptr;

    // The selected item of RG_TipoImportacao (0 the logs, 1 the file).
    int TipoImportacao() const;

    // --- Event handlers ---
    void RG_TipoImportacaoClick(int Indice);
    // Picks the file to import into E_Caminho.
    void RzBitBtn1Click();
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
    bool ValidarPeriodoImportacao(const QDate& Data);
    // The end of a run, whatever happened: the logs shown and the end message.
    void FinalizarExecucao(bool Gravou);
    QString Contribuinte() const;

    bool FCursorEspera = false;
};
