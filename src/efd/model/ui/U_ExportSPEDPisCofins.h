#pragma once

#include <QDate>
#include <memory>

#include "U_ClasseNegocio.h"
#include "U_ProcessamentoPadrao.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolButton;
class TAgendamentoSped;
class TClasseNegocioEscrita;
class TComboBoxVorstal;
class TComboValores;
class TDBGridVorstal;

// The EFD file window: queues the generation of an EFD Contribuições, EFD ICMS/IPI or fiscal
// integration file for the logged taxpayer (one row of tab_agendamento_sped, worked by the job
// runner), lists the requests, cancels one and downloads a finished archive into a folder. The
// window never writes an EFD file itself.
class TF_ExportSPEDPisCofins : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_ExportSPEDPisCofins(QWidget* parent = nullptr);
    ~TF_ExportSPEDPisCofins() override;

    void ConfigurarFormulario() override;
    TAgendamentoSped* Agendamento() const { return FAgendamento.get(); }

    // --- Routines of the controls ---
    void ConfigurarTipoArquivo();
    void CarregarVersoesFiscal();
    void MontarDiasPeriodo();
    void AtualizarAlertaPeriodo();
    void NomeiaArquivoSPED();
    QString GetNomeArquivoSPED() const;
    void CB_TipoEscrituracaoChange();
    void edtNumReciboAnteriorExit();
    void chkInventarioClick();
    void PeriodoAlterado();
    void btbCargaTextoClick();
    void tbtLimpaLOGClick();
    void tbtEditarLOGClick();
    void AtualizarListaAgendamentos();
    void TM_ProcessamentoTimer();

    // The first and the last day of the chosen month.
    QDate PrimeiroDia() const;
    QDate UltimoDia() const;

    // First page.
    QTabWidget* PC_Paginas = nullptr;
    TComboValores* CB_TipoProcessamentoSped = nullptr;
    TComboValores* CB_MesApuracao = nullptr;
    QSpinBox* SE_AnoApuracao = nullptr;
    TComboValores* C_DiaIni = nullptr;
    TComboValores* C_DiaFim = nullptr;
    TComboBoxVorstal* LC_NOM_CONTABILIDADE = nullptr;
    QStackedWidget* PG_TipoArquivo = nullptr;
    TComboValores* CB_TipoEscrituracao = nullptr;
    QLineEdit* edtNumReciboAnterior = nullptr;
    TComboValores* CB_TipoSituacaoEspecial = nullptr;
    TComboValores* CB_VersaoArquivo = nullptr;
    TComboBoxVorstal* CB_Estabelecimento = nullptr;
    TComboValores* cb_FinalidadeArquivo = nullptr;
    TComboValores* CB_VersaoArquivoFiscal = nullptr;
    TComboValores* DBC_IndicadorPerfil = nullptr;
    QCheckBox* chkInventario = nullptr;
    TComboBoxVorstal* CB_Inventario = nullptr;
    TComboBoxVorstal* CB_Inventario0204 = nullptr;
    QLineEdit* E_Caminho = nullptr;
    // The "..." button beside E_Caminho.
    QPushButton* RzBitBtn1 = nullptr;
    QLineEdit* edtArquivoSPED = nullptr;
    QGroupBox* GB_Alerta = nullptr;
    // Second page.
    TComboBoxVorstal* CB_Estabelecimento_filtro = nullptr;
    QToolButton* tbtLimpaLOG = nullptr;
    QToolButton* tbtEditarLOG = nullptr;
    QToolButton* tbtReprocessarLOG = nullptr;
    TDBGridVorstal* dbg_agendamento = nullptr;
    QLineEdit* e_path = nullptr;
    QLineEdit* E_NomeArquivoLista = nullptr;
    // Left-hand group.
    QPushButton* btbCargaTexto = nullptr;
    QPushButton* btbSair = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    QLabel* L_Processamento = nullptr;
    QLabel* L_Etapa = nullptr;
    QProgressBar* PB_Processamento = nullptr;
    QTimer* TM_Processamento = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* CriarPaginaAgendamento();
    QWidget* CriarPaginaLista();
    TClasseNegocioEscrita* Escrita() const;
    // The variant chosen: "PC", "II" or "IF".
    QString Variante() const;
    // The value of an establishment or lookup combo, empty for "Nenhum".
    static QString ValorEscolhido(const TComboValores* Combo);
    void CarregarLista(TComboBoxVorstal* Combo, const QString& SQL);
    void Ocupado(bool Sim);
    void PreencherPedido();
    QWidget* CampoRecusado() const;
    void BaixarArquivo(const QString& Chave, const QString& Arquivo);

    TNegocioPtr<TAgendamentoSped> FAgendamento;
    QString FEtapa;
    int FPercentual = 0;
    bool FPisca = false;
    bool FOcupado = false;
    bool mostrado_ = false;
};
