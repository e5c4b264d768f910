#pragma once

#include "U_ProcessamentoPadrao.h"

class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class TDBGridVorstal;
class TMergeSPEDBLOCOK;

// The modal window of the block K merge: the EFD ICMS/IPI file, the file that carries block K
// and the new file, start and stop, the status of the run (read by a one-second timer, since
// the merge runs inside the start handler and lets the event loop run between lines) and, once
// the status reaches "99", the summary page with the line counts per record.
class TF_MergeBlocoK : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_MergeBlocoK(QWidget* parent = nullptr);
    ~TF_MergeBlocoK() override;

    // The standard two-step creation, with the window's own caption.
    template <class T>
    static T* Criar(QWidget* parent) {
        T* f = TF_ProcessamentoPadrao::Criar<T>(parent);
        f->setWindowTitle(QStringLiteral("Merge Bloco K"));
        return f;
    }

    void ConfigurarFormulario() override;
    TMergeSPEDBLOCOK* Merge() const;

    // --- Handlers ---
    void BB_DiretorioClick();
    // Picks the block K integration file.
    void RzBitBtn1Click();
    void RzBitBtn2Click();
    void BB_IniciarClick();
    void BB_PararClick();
    void TStatusTimer();

    // --- Controls ---
    QGroupBox* grpOperacoes = nullptr;
    QPushButton* BB_Parar = nullptr;
    QPushButton* BB_Iniciar = nullptr;
    QGroupBox* grpAcoes = nullptr;
    QPushButton* BB_Sair = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    QTabWidget* PC_Paginas = nullptr;
    QWidget* TS_Parametros = nullptr;
    QWidget* TS_Resumo = nullptr;
    QLineEdit* E_DiretorioDoArquivoSPED = nullptr;
    QPushButton* BB_Diretorio = nullptr;
    QLineEdit* E_DiretorioDoArquivoBlocoK = nullptr;
    // The "..." button beside E_DiretorioDoArquivoBlocoK.
    QPushButton* RzBitBtn1 = nullptr;
    QLineEdit* E_DiretorioDoArquivoSPEDNovo = nullptr;
    QPushButton* RzBitBtn2 = nullptr;
    QLabel* L_Status = nullptr;
    QProgressBar* AI_Status = nullptr;
    TDBGridVorstal* DBG_Dados = nullptr;
    QFileDialog* OD_CaminhoArquivo = nullptr;
    QTimer* TStatus = nullptr;

    // The summary page is shown.
    bool ResumoVisivel() const;

  private:
    void MostrarResumo(bool Sim);
    // Runs the file dialog from a folder; true with a chosen name in Nome.
    bool EscolherArquivo(const QString& Pasta, QString& Nome);
};
