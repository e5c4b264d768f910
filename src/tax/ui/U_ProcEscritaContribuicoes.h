#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <memory>

#include "U_ClasseNegocio.h"
#include "U_ProcessamentoPadrao.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class TClientDataSet;
class TComboValores;
class TContribuinte;
class TControleEscritaContribuicoes;
class TDBGridVorstal;
class TDataSource;
class TPainelStatus;
class Tccontribapur;

// "Controle de Escrituração PIS/COFINS": the twelve months of a year of the EFD Contribuições
// for the chosen establishment of the logged taxpayer, from which they are reopened, computed
// (whole or part of a month) and closed, the receipt of the file sent is recorded and the
// month's worksheet is printed; the PIS and COFINS summaries of a computed or closed month.
class TF_ProcEscritaContribuicoes : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_ProcEscritaContribuicoes(QWidget* parent = nullptr);
    ~TF_ProcEscritaContribuicoes() override;

    void ConfigurarFormulario() override;
    void FormCreate();
    void FormShow();

    TControleEscritaContribuicoes* Escrita() const;

    // Step text and percentage the computation writes.
    QString PontoProc;
    int PercProc = 0;

    QPushButton* btbAbrir = nullptr;
    QPushButton* btbFechar = nullptr;
    QPushButton* btbimprimir = nullptr;
    QToolButton* btbApurar = nullptr;
    QMenu* M_Escrituracoes = nullptr;
    QAction* MI_ApuracaoFechada = nullptr;
    QAction* MI_ApuracaoParcial = nullptr;
    QPushButton* btbAlterar = nullptr;
    QPushButton* btbSair = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    TPainelStatus* G_Status = nullptr;
    QLabel* L_Processamento = nullptr;
    QLabel* L_PontoProc = nullptr;
    QProgressBar* PS_Processamento = nullptr;
    QSpinBox* sedExercicio = nullptr;
    TComboValores* CB_Estabelecimento = nullptr;
    TDBGridVorstal* dbgEscritas = nullptr;
    TDataSource* DS_Escritas = nullptr;
    QTabWidget* PC_Resumo = nullptr;
    QTimer* TM_Processamento = nullptr;
    // Single shot: the last step of a computation stays on show for its interval (5 seconds),
    // then its timeout clears the two fields. A new computation stops it.
    QTimer* TM_PausaFinal = nullptr;

    TClientDataSet* CDS_PIS = nullptr;
    TClientDataSet* CDS_COFINS = nullptr;
    TClientDataSet* CDS_SaldoPIS = nullptr;
    TClientDataSet* CDS_SaldoCOFINS = nullptr;

    // The text shown for a summary value: Contribuicao "PIS" or "COFINS" and the caption of the
    // value ("Total à Recolher"); empty while the month has no summary.
    QString ValorResumo(const QString& Contribuicao, const QString& Rotulo) const;

    void CarregarEstabelecimentos();
    void PegarAno();
    void CarregarEscrituracoes();
    void DS_DadosDataChange();
    void DS_DadosStateChange();
    void CarregarApuracoes();
    void FecharApuracoes();
    void btbAbrirClick();
    void MI_ApuracaoFechadaClick();
    void MI_ApuracaoParcialClick();
    void Apurar(const QDate& DtaIni, const QDate& DtaFin);
    void btbFecharClick();
    void btbAlterarClick();
    void dbgEscritasDblClick();
    void MI_CalcContribPISCOFINS_NCClick();
    void TM_ProcessamentoTimer();
    void CB_EstabelecimentoChange();
    void sedExercicioChange();
    void btbSairClick();
    void BB_AjudaClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Montar();
    QWidget* MontarResumo(const QString& Contribuicao);
    void CarregarApuracao(const QString& Tipo, Tccontribapur& Apuracao, TClientDataSet& Dados,
                          TClientDataSet& Saldo);
    void MostrarResumo();
    void HabilitarBotoes(bool Habilitar);
    void AtualizarBotoes();
    // A non-empty choice other than "Nenhum".
    bool EstabelecimentoEscolhido() const;
    // The grid's current row copied into the period object.
    void CopiarLinha();
    int MesEscrita() const;

    TNegocioPtr<Tccontribapur> FPISApuracao;
    TNegocioPtr<Tccontribapur> FCOFINSApuracao;
    TNegocioPtr<TContribuinte> FContribuinte;
    // "PIS|Total à Recolher" -> the value label and the field it shows.
    struct TValorResumo {
        QLabel* Rotulo = nullptr;
        QLabel* Valor = nullptr;
        QString Campo;
        bool Saldo = false;
    };
    QHash<QString, TValorResumo> FResumo;
    bool FMostrado = false;
};
