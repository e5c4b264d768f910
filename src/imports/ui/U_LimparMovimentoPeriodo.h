#pragma once

#include <QDate>

#include "U_ClasseNegocio.h"
#include "U_ProcessamentoPadrao.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TAgendamento;
class TComboBoxVorstal;
class TDBDateTimeEditVorstal;
class TF_FrameView;

// The window that queues the purge of a taxpayer's movements in a date range, for one source
// system and one or every establishment. It deletes nothing itself: the purge becomes a row of
// the job schedule, worked by the job runner, and the schedule frame shows its progress and
// cancels it while it waits.
//
// "Todos os Estabelecimentos" stays hidden until Ctrl + F11 + 3 are held down together; the same
// keys hide it again (and uncheck it, so a hidden box never widens a purge).
class TF_LimparMovimentoPeriodo : public TF_ProcessamentoPadrao {
    Q_OBJECT
  public:
    explicit TF_LimparMovimentoPeriodo(QWidget* parent = nullptr);
    ~TF_LimparMovimentoPeriodo() override;

    void ConfigurarFormulario() override;
    // The base's creation, then the schedule object, the server's current month, the lists and
    // the schedule frame.
    void FormCreate();

    // --- Components ---
    TDBDateTimeEditVorstal* DE_DataInicial = nullptr;
    TDBDateTimeEditVorstal* DE_DataFinal = nullptr;
    TComboBoxVorstal* CB_Sistema = nullptr;
    TComboBoxVorstal* CB_Estabelecimento = nullptr;
    TComboBoxVorstal* cbcCB_ECF_Sped = nullptr;
    QCheckBox* CK_TodosEstabelecimentos = nullptr;
    QCheckBox* CK_DocumentosFiscais = nullptr;
    QCheckBox* CK_MovimentosECF = nullptr;
    QCheckBox* CK_Inventario = nullptr;
    QCheckBox* CK_ExcluirAlterados = nullptr;
    QCheckBox* CK_TodosECF = nullptr;
    TF_FrameView* F_FrameAgendamento = nullptr;
    QPushButton* BB_Executar = nullptr;
    QPushButton* BB_Sair = nullptr;
    QPushButton* BB_Ajuda = nullptr;

    TAgendamento* Agendamento() const { return FAgendamento.get(); }
    // The scope text of the schedule row as the filter stands.
    QString MontarAbrangencia() const;

    // --- Event handlers ---
    void DE_DataInicialChange();
    void DE_DataInicialExit();
    void DE_DataFinalExit();
    void CK_DocumentosClick();
    void CK_InventarioClick();
    void CK_TodosEstabelecimentosClick();
    void CK_TodosECFClick();
    void CB_EstabelecimentoChange();
    void AlternarTodosEstabelecimentos();
    void BB_ExecutarClick();
    void BB_SairClick();
    void BB_AjudaClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Montar();
    void CarregarSistemas();
    void CarregarEstabelecimentos();
    void CarregarECF();
    // The refusal of a filter that would queue a purge wider or emptier than asked ("" when
    // it may be queued).
    QString FiltroIncompleto() const;

    TNegocioPtr<TAgendamento> FAgendamento;
    bool teclaFuncaoPressionada_ = false;
};
