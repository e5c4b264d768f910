#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTimer;
class QToolButton;
class TClientDataSet;
class TConexaoServidor;
class TDataSource;
class TDBEditVorstal;
class TDBGridVorstal;
class TDBMemoVorstal;
class TLogIntegracao;

// The embeddable panel of the rows imports could not store: the pending log groups of a
// taxpayer (one per mirror, source system and log date) over the rows of the current group with
// their messages. It edits a group in the log editor, deletes a whole log date of one source
// system from every mirror, and reprocesses the selected groups through its TLogIntegracao.
//
// Hosts configure it (ConfigurarFrame) before use and call ExibeLogs after every import. A host
// may wrap the handlers of the delete and reprocess buttons, of the index grid and of the timer
// by replacing AoLimpar, AoReprocessar, AoClicarIndice and AoTemporizar; a wrapper calls the
// frame's own handler.
class TFM_FrameLOG : public QWidget {
    Q_OBJECT
  public:
    explicit TFM_FrameLOG(QWidget* parent = nullptr);
    ~TFM_FrameLOG() override;

    // --- Properties ---
    TLogIntegracao* LogIntegracao() const { return FLogIntegracao.get(); }
    TConexaoServidor* ConexaoServidor() const { return FConexaoServidor; }
    const QString& Contribuinte() const { return FContribuinte; }
    void SetContribuinte(const QString& v) { FContribuinte = v; }
    const QString& ChaveLicenca() const { return FChaveLicenca; }
    void SetChaveLicenca(const QString& v) { FChaveLicenca = v; }
    const QString& Status() const { return FStatus; }
    const QString& PontoProc() const { return FPontoProc; }
    int ParcialProc() const { return FParcialProc; }
    int TotalProc() const { return FTotalProc; }

    // --- Data sets ---
    TClientDataSet* CDS_Logs() const { return cdsLogs_; }
    TClientDataSet* CDS_Dados() const { return cdsDados_; }

    // --- Components ---
    TDBGridVorstal* dbg_Log_index = nullptr;
    TDBGridVorstal* dbgDet = nullptr;
    QToolButton* tbtLimpaLOG = nullptr;
    QToolButton* tbtEditarLOG = nullptr;
    QToolButton* tbtReprocessarLOG = nullptr;
    QCheckBox* CB_ValidarDigitoGTIN = nullptr;
    QWidget* pnlCortinaCab = nullptr;
    QWidget* pnlCortinaDet = nullptr;
    QGroupBox* rdgFiltroXML = nullptr;
    QLabel* lblNomeCelula = nullptr;
    QPushButton* rfbCopiar = nullptr;
    TDBEditVorstal* dbeValorCelula = nullptr;
    QWidget* pnlMensagem = nullptr;
    TDBMemoVorstal* dbmMensagem = nullptr;
    QTimer* tmrPrincipal = nullptr;
    QSplitter* splPrincipal = nullptr;

    // The item of the source-system filter (0 every system but the XML capture, 1 only it).
    int ItemIndexFiltro() const;
    void SetItemIndexFiltro(int Indice);

    // Keeps the connection, taxpayer and tenant key, creates the reprocessor over CDS_Logs,
    // reads the GTIN option and shows the logs.
    void ConfigurarFrame(TConexaoServidor* csConexaoServidor, const QString& parContribuinte,
                         const QString& parChaveLicenca);
    // Checks CB_ValidarDigitoGTIN when the taxpayer's register asks for the GTIN check digit.
    void GetValidaGTIN(const QString& contribuinte);
    // Reloads the index and the first group's rows.
    void ExibeLogs();
    // Loads the rows of one group into CDS_Dados.
    void ExibeDetalheLog(const QString& Tabela, const QDate& Data);
    // Binds the cell panel to one field of the detail rows.
    void ExibirValorCelula(const QString& NomeCampo, const QString& Titulo);

    // --- Event handlers ---
    void dbg_Log_indexCellClick();
    void dbgDetCellClick(int Coluna);
    void dbgDetColEnter();
    void dbgDetDblClick();
    void rfbCopiarClick();
    void tbtEditarLOGClick();
    void tbtLimpaLOGClick();
    void tbtReprocessarLOGClick();
    // Marks the current detail row as edited in the log.
    void CDS_DadosBeforePost();
    void tmrPrincipalTimer() {}

    // The handlers the buttons, the index grid and the timer run; hosts may replace them.
    std::function<void()> AoLimpar;
    std::function<void()> AoReprocessar;
    std::function<void()> AoClicarIndice;
    std::function<void()> AoTemporizar;

  private:
    void Montar();
    void DesvincularCelula();
    void MostrarCortinas(bool ExistemLogs);

    std::unique_ptr<TLogIntegracao> FLogIntegracao;
    TConexaoServidor* FConexaoServidor = nullptr;
    QString FContribuinte;
    QString FChaveLicenca;
    QString FStatus;
    QString FPontoProc;
    int FParcialProc = 0;
    int FTotalProc = 0;

    TClientDataSet* cdsLogs_ = nullptr;
    TClientDataSet* cdsDados_ = nullptr;
    TDataSource* dsLogs_ = nullptr;
    TDataSource* dsDados_ = nullptr;
    QButtonGroup* grupoFiltro_ = nullptr;
    QStackedWidget* pilhaCab_ = nullptr;
    QStackedWidget* pilhaDet_ = nullptr;
    class TMarcadorEdicao;
    std::unique_ptr<TMarcadorEdicao> marcador_;
};
