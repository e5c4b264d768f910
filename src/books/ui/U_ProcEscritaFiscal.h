#pragma once

#include <QDate>
#include <QHash>

#include "U_ClasseNegocio.h"
#include "U_EscritasFiscais.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QTabWidget;
class QTimer;
class QToolButton;
class TICMSApuracao;
class TICMSDIFALApuracao;
class TICMSSTApuracao;
class TIPIApuracao;
class TPainelStatus;

// "Controle de Escrituração ICMS/IPI": the months of a year of the EFD Fiscal of the chosen
// establishment, reopened, computed (whole or part of a month) and closed from here, with the
// month's ICMS, ICMS ST, IPI and DIFAL/FCP ledgers and the printed ledger books.
class TF_ProcEscritaFiscal : public TF_EscritasFiscais {
    Q_OBJECT
  public:
    explicit TF_ProcEscritaFiscal(QWidget* parent = nullptr);
    ~TF_ProcEscritaFiscal() override;

    void ConfigurarFormulario() override;
    void FormCreate();

    // Step text and percentage the computation writes.
    QString PontoProc;
    int PercProc = 0;
    // How long the last step stays on show after a computation (milliseconds).
    int PausaFinal = 5000;

    QPushButton* btbAbrir = nullptr;
    QToolButton* btbApurar = nullptr;
    QAction* MI_ApuracaoFechada = nullptr;
    QAction* MI_ApuracaoParcial = nullptr;
    QPushButton* btbFechar = nullptr;
    QAction* MI_ApuracaoImpostoICMS = nullptr;
    QAction* MI_LivroApuracaoIPI = nullptr;
    TPainelStatus* G_Status = nullptr;
    QTabWidget* PC_Resumo = nullptr;
    QTimer* TM_Processamento = nullptr;

    TClientDataSet* CDS_ICMS = nullptr;
    TClientDataSet* CDS_ICMSST = nullptr;
    TClientDataSet* CDS_ICMSDIFAL = nullptr;
    TClientDataSet* CDS_IPI = nullptr;

    // The text a ledger tab shows for a caption ("ICMS", "Vlr. ICMS Recolher"); empty while the
    // month has no ledger row.
    QString ValorResumo(const QString& Aba, const QString& Rotulo) const;

    void Apurar(const QDate& DtaIni, const QDate& DtaFin);
    void btbAbrirClick();
    void btbFecharClick();
    void MI_ApuracaoFechadaClick();
    void MI_ApuracaoParcialClick();
    void TM_ProcessamentoTimer();

  protected:
    QList<QPair<QString, QString>> Colunas() const override;
    void HabilitarBotoes(bool Habilitar) override;
    void CarregarApuracoes() override;
    void FecharApuracoes() override;

  private:
    void MontarPainel();
    QWidget* MontarAba(const QString& Aba, TClientDataSet* Dados, bool Navegador);
    void MostrarResumo();
    // Runs a period action on the current row with the buttons held off; the list is reloaded
    // on the same row afterwards. False when the action raised (shown by kind).
    bool Executar(const std::function<void()>& Acao);
    QDate PrimeiroDia() const;

    TNegocioPtr<TICMSApuracao> FICMSApuracao;
    TNegocioPtr<TICMSSTApuracao> FICMSSTApuracao;
    TNegocioPtr<TICMSDIFALApuracao> FICMSDIFALApuracao;
    TNegocioPtr<TIPIApuracao> FIPIApuracao;
    struct TValor {
        QLabel* Valor = nullptr;
        TClientDataSet* Dados = nullptr;
        QString Campo;
    };
    QHash<QString, TValor> FResumo;
    int FExecucao = 0;
};
