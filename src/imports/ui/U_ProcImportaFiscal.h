#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocio.h"
#include "U_ProcessamentoPadrao.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTimer;
class TAgendamento;
class TComboBoxVorstal;
class TComboValores;
class TF_FrameBase;
class TF_FrameView;
class TFM_FrameLOG;
class TImportaExportaFiscal;

// "Importação de Dados Fiscais": imports an ERP integration file on the spot (refusing another
// taxpayer's file, a closed period and any import while unprocessed logs remain, and
// reprocessing what the import rejected), or queues a direct load from the ERP database as a
// schedule row (SPED, SINTEGRA or inventory) for the job runner. Between the two it shows the
// integration-log frame and the schedule list.
//
// While an import or a reprocessing runs the event loop keeps running: the window refuses to
// close, its buttons are disabled and every handler refuses a second start.
class TF_ProcImportaFiscal : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_ProcImportaFiscal(QWidget* parent = nullptr);
    ~TF_ProcImportaFiscal() override;

    void ConfigurarFormulario() override;
    // The base's creation, then the schedule object, the pages, months and years of the server's
    // date, the inventory motives, the log frame, the schedule list and the NCM frame.
    void FormCreate();

    TAgendamento* Agendamento() const { return FAgendamento.get(); }
    TImportaExportaFiscal* Importador() const;
    // An import or a reprocessing is running.
    bool EmProcessamento() const { return FEmProcessamento; }
    QString PontoProc;
    QString PercProc;

    // --- Components ---
    QPushButton* btbCargaTexto = nullptr;
    QPushButton* btbCargaDireta = nullptr;
    QPushButton* btbSair = nullptr;
    QPushButton* BB_Ajuda = nullptr;
    QGroupBox* RG_TipoImportacao = nullptr;
    QGroupBox* RG_Modelo = nullptr;
    QGroupBox* G_Status = nullptr;
    QLabel* L_PontoProc = nullptr;
    QProgressBar* PS_Processamento = nullptr;
    QStackedWidget* PC_Visualizadores = nullptr;
    QWidget* TS_FrameLOG = nullptr;
    QWidget* TS_Integracao = nullptr;
    QStackedWidget* PC_TipoIntegracao = nullptr;
    QWidget* TS_ArquivoTexto = nullptr;
    QWidget* TS_SPED = nullptr;
    QWidget* TS_Sintegra = nullptr;
    QWidget* TS_Inventario = nullptr;
    TFM_FrameLOG* FM_FrameLOGIntegracao = nullptr;
    TF_FrameView* F_FrameAgendamento = nullptr;
    QLineEdit* E_Caminho = nullptr;
    // The "..." button beside E_Caminho.
    QPushButton* RzBitBtn1 = nullptr;
    TComboBoxVorstal* CB_Estabelecimento_SPED = nullptr;
    TComboValores* cbxMes_Sped = nullptr;
    QSpinBox* speAno_Sped = nullptr;
    TComboValores* C_DiaIni_Sped = nullptr;
    TComboValores* C_DiaFim_Sped = nullptr;
    QCheckBox* ckbDoctoFiscal_Sped = nullptr;
    QCheckBox* ckbMovtoECF_Sped = nullptr;
    TComboBoxVorstal* CB_ECF_Sped = nullptr;
    QCheckBox* ckbTodosEstabelecimentos_Sped = nullptr;
    QCheckBox* ckbTodosECF_Sped = nullptr;
    TComboValores* cbxMesIni_Sintegra = nullptr;
    QSpinBox* speAnoIni_Sintegra = nullptr;
    TComboValores* cbxMesFim_Sintegra = nullptr;
    QSpinBox* speAnoFim_Sintegra = nullptr;
    QCheckBox* ckbTodosEstabelecimentos_Sintegra = nullptr;
    TComboBoxVorstal* CB_Estabelecimento_Sintegra = nullptr;
    QCheckBox* ckbDoctoFiscal_SINTEGRA = nullptr;
    QCheckBox* ckbMovtoECF_SINTEGRA = nullptr;
    TComboValores* cbxMes_Inventario = nullptr;
    QSpinBox* speAno_Inventario = nullptr;
    TComboBoxVorstal* CB_Estabelecimento_Inventario = nullptr;
    TComboValores* CB_Motivo_Inventario = nullptr;
    QLabel* L_Dia_Inventario = nullptr;
    QSpinBox* speDia_Inventario = nullptr;
    QWidget* P_AgendamentoNCM = nullptr;
    TF_FrameBase* FM_AgendamentoNCM = nullptr;
    QTimer* T_Principal = nullptr;

    // The items of the two radio groups.
    int TipoImportacao() const;
    void SetTipoImportacao(int Indice);
    int Modelo() const;
    void SetModelo(int Indice);

    // --- Event handlers ---
    void AlternarVisualizacao(int Tipo, int ModeloIntegracao);
    // Picks the file to import into E_Caminho.
    void RzBitBtn1Click();
    void E_CaminhoChange();
    void btbCargaTextoClick();
    void btbCargaDiretaClick();
    void btbSairClick();
    void BB_AjudaClick();
    void AtualizarDiasMes();
    void CB_Motivo_InventarioChange();
    void ckbTodosEstabelecimentos_SpedClick();
    void ckbTodosECF_SpedClick();
    void ckbTodosEstabelecimentos_SintegraClick();
    void ckbDoctoFiscal_SpedClick();
    void ckbMovtoECF_SpedClick();
    void ckbDoctoFiscal_SintegraClick();
    void ckbMovtoECF_SintegraClick();
    void CB_Estabelecimento_SPEDChange();
    void T_PrincipalTimer();
    void FM_FrameLOGIntegracaotmrPrincipalTimer();

    // The scope text of a load as the page of the model stands.
    QString AbrangenciaSPED() const;
    QString AbrangenciaSintegra() const;
    QString AbrangenciaInventario() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void Montar();
    QWidget* MontarOperacoes();
    void MontarPaginaSPED();
    void MontarPaginaSintegra();
    void MontarPaginaInventario();
    bool PeriodoPermiteImportacao(const QDate& Data);
    void AgendarCargaSPED();
    void AgendarCargaSintegra();
    void AgendarCargaInventario();
    void MontarDiasSPED();
    // Fills and inserts the schedule row of a load.
    void Agendar(const QDate& Inicio, const QDate& Fim, const QString& Abrangencia);
    void CarregarEstabelecimentos(TComboBoxVorstal* Combo);
    void CarregarECF();
    // Disables (or enables again) what may not run during an import or a reprocessing.
    void Bloquear(bool Bloqueado);
    // Reprocesses once what the frame lists, after an import.
    void ReprocessarAposImportacao();
    // The frame's handlers, refused while something runs.
    void FrameLimpar();
    void FrameReprocessar();
    QString Contribuinte() const;

    TNegocioPtr<TAgendamento> FAgendamento;
    bool FEmProcessamento = false;
    QString FCMDINTERNO;
    QButtonGroup* grupoTipo_ = nullptr;
    QButtonGroup* grupoModelo_ = nullptr;
};
