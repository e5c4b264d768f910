#pragma once

#include <QString>
#include <QWidget>

#include "U_ClasseNegocio.h"
#include "U_TiposPersistencia.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QTabWidget;
class QTimer;
class QToolButton;
class TAgendamento;
class TClientDataSet;
class TConexaoServidor;
class TDBEditVorstal;
class TDBGridVorstal;
class TDataSource;
class TField;

// The schedule frame embedded by the windows that queue loads and purges: lists the logged
// taxpayer's schedules (refreshed every ten seconds), shows the phases, the NCM rows and the
// progress of the current one, and cancels a schedule that has not finished. The frame creates
// a schedule object of its own; a window may lend it another (ObjetoAgendamento), which the
// frame never frees.
class TF_FrameView : public QWidget {
    Q_OBJECT
  public:
    // Uses the process connection (the data module's).
    explicit TF_FrameView(QWidget* parent = nullptr);
    ~TF_FrameView() override;

    // --- Properties ---
    TAgendamento* ObjetoAgendamento() const { return FObjetoAgendamento; }
    void SetObjetoAgendamento(TAgendamento* v);
    TConexaoServidor* ConexaoServidor() const { return FConexaoServidor; }
    void SetConexaoServidor(TConexaoServidor* v) { FConexaoServidor = v; }
    TTipoOperacao TipoOperacao() const { return FTipoOperacao; }
    void SetTipoOperacao(TTipoOperacao v) { FTipoOperacao = v; }
    // The schedule number last clicked in the list (0 before a click).
    qint64 IDProcessoSelecionado() const { return FIDProcessoSelecionado; }

    // --- Components ---
    QLabel* L_TituloView() const { return lTituloView_; }
    QToolButton* TB_Cancelar() const { return tbCancelar_; }
    QToolButton* TB_Incluir() const { return tbIncluir_; }
    QToolButton* TB_Atualizar() const { return tbAtualizar_; }
    TDBGridVorstal* DBG_View() const { return dbgView_; }
    TClientDataSet* CDS_Agendamento() const { return cdsAgendamento_; }
    TDataSource* DS_Agendamento() const { return dsAgendamento_; }
    TClientDataSet* CDS_AgendamentoProc() const { return cdsAgendamentoProc_; }
    TClientDataSet* CDS_AgendamentoNCM() const { return cdsAgendamentoNCM_; }
    QTabWidget* PC_Agendamento() const { return pcAgendamento_; }
    QProgressBar* PS_ProgressoTotal() const { return psProgressoTotal_; }
    QProgressBar* PS_ProgressoParcial() const { return psProgressoParcial_; }
    QLabel* L_ResultPontoProcessamento() const { return lResultPontoProcessamento_; }
    QCheckBox* CB_Filtro() const { return cbFiltro_; }
    QTimer* T_Atualizar() const { return tAtualizar_; }

    // --- Operations ---
    // Reloads the list, keeps the schedule last clicked current, applies the filter.
    void Atualizar();
    // The phases and NCM rows of the current schedule, then the progress.
    void AtualizarFaseProc();
    // The progress bars and the current phase's text from the loaded phases.
    void AtualizarProgresso();
    // Caption, format and visibility of a list column.
    void FormatarCamposLista(TField* Campo);
    static bool CampoExiste(const TField* Campo, const QString& Nome);

    // --- Event handlers ---
    void TB_AtualizarClick();
    void TB_CancelarClick();
    void CB_FiltroClick();
    void DBG_ViewCellClick();
    void DBG_ViewTitleClick(int Coluna);
    void DS_AgendamentoDataChange();
    void T_AtualizarTimer();

  private:
    void Montar();
    void AplicarFiltro(bool Ligado);
    void OrdenarLista(const QString& Campo, bool Descendente);
    QString ValorAtual(const QString& Campo) const;

    TNegocioPtr<TAgendamento> FAgendamentoProprio;
    TAgendamento* FObjetoAgendamento = nullptr;
    TConexaoServidor* FConexaoServidor = nullptr;
    TTipoOperacao FTipoOperacao = toBrowser;
    qint64 FIDProcessoSelecionado = 0;
    QString FIndiceLista;

    QLabel* lTituloView_ = nullptr;
    QToolButton* tbCancelar_ = nullptr;
    QToolButton* tbIncluir_ = nullptr;
    QToolButton* tbAtualizar_ = nullptr;
    TDBGridVorstal* dbgView_ = nullptr;
    TClientDataSet* cdsAgendamento_ = nullptr;
    TDataSource* dsAgendamento_ = nullptr;
    TClientDataSet* cdsAgendamentoProc_ = nullptr;
    TDataSource* dsAgendamentoProc_ = nullptr;
    TClientDataSet* cdsAgendamentoNCM_ = nullptr;
    TDataSource* dsAgendamentoNCM_ = nullptr;
    QTabWidget* pcAgendamento_ = nullptr;
    QProgressBar* psProgressoTotal_ = nullptr;
    QProgressBar* psProgressoParcial_ = nullptr;
    QLabel* lResultPontoProcessamento_ = nullptr;
    QGroupBox* gbDados_ = nullptr;
    QCheckBox* cbFiltro_ = nullptr;
    QTimer* tAtualizar_ = nullptr;
    bool atualizando_ = false;
};
