#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "U_Log.h"

class TConexaoServidor;
class TSessaoControleAgendamento;
class TVigiaAgendamento;

// The schedule row a job is working on.
struct TAgendamentoEmExecucao {
    QString CodContribuinte;
    qint64 IdProcessamento = 0;
    QString TipoProcessamento;
    QDate DataInicial;
    QDate DataFinal;
    QString Abrangencia;
    // The tenant of the row (of its taxpayer when the row has none).
    QString CnpjLicenca;
    qint64 CodUsuario = 0;
    // The backend of the work connection.
    qint64 Pid = 0;
};

// What a job sees while it runs: its row, the work connection (inside the work transaction,
// which the runner commits or rolls back), its phases and the user's cancellation.
class TContextoAgendamento {
  public:
    // Phases before the final one (999).
    static constexpr int MaximoFases = 15;

    const TAgendamentoEmExecucao& Agendamento() const { return agendamento_; }
    TConexaoServidor* Conexao() const { return conexao_; }

    // Starts the next phase (committed at once on the control session). More than MaximoFases
    // phases raise EVorstalError.
    void IniciarFase(const QString& Descricao, qint64 Total = 0);
    // The counts of the current phase.
    void AvancarFase(qint64 Total, qint64 Processados);
    // Ends the current phase with its counts.
    void EncerrarFase(qint64 Total, qint64 Processados);
    // Runs one statement on the work connection, checking the cancellation before and after;
    // rows processed.
    int ExecutarSQL(const QString& sql);
    // Raises when the user cancelled the row.
    void VerificarCancelamento() const;
    bool Cancelado() const;
    // The text of the final phase when the job succeeds.
    void DefinirMensagemFinal(const QString& Mensagem) { mensagemFinal_ = Mensagem; }
    // The job ends "98" (finished with log) instead of "99".
    void FinalizarComLog() { comLog_ = true; }

  private:
    friend class TExecutorAgendamento;
    TContextoAgendamento(const TAgendamentoEmExecucao& Agendamento, TConexaoServidor* Conexao,
                         TSessaoControleAgendamento& Controle, TVigiaAgendamento& Vigia)
        : agendamento_(Agendamento), conexao_(Conexao), controle_(Controle), vigia_(Vigia) {}

    TAgendamentoEmExecucao agendamento_;
    TConexaoServidor* conexao_;
    TSessaoControleAgendamento& controle_;
    TVigiaAgendamento& vigia_;
    int fase_ = 0;
    QString mensagemFinal_;
    bool comLog_ = false;
};

// A kind of job the runner works (by flg_tipo_processamento).
class TTarefaAgendamento {
  public:
    virtual ~TTarefaAgendamento() = default;
    // Does the work through the context; raises on failure (everything is rolled back).
    virtual void Executar(TContextoAgendamento& Contexto) = 0;
};

// The job runner: works the rows of tab_fagendamento waiting ("00") for the kinds registered.
//
// - Claim, on the work connection: the oldest waiting row is set "01" with dta_ini_proc and
//   num_spid_sgbd (the work connection's backend) by a guarded UPDATE over a SKIP LOCKED
//   sub-query, and the session-level advisory lock of its number is taken before the claim
//   commits; it is held until the row ends. Runners side by side never take the same row.
// - Work: one transaction on the work connection; phases go through the control session.
// - End: "99" ("98" with log) by an UPDATE guarded by "01" inside the work transaction, with the
//   final phase; when it changes no row (cancelled meanwhile) the work is rolled back. Any
//   failure rolls everything back and ends "02" with the error in the final phase.
// - Cancellation: the row watched from the control session; at "03" the running statement is
//   cancelled, the work rolled back, and "03" left as the program wrote it.
// - Crash: at every poll, a "01" row whose advisory lock can be taken has lost its runner: it
//   ends "02" with the final phase "Processamento interrompido.".
class TExecutorAgendamento {
  public:
    // `Conexao` (open, not owned) does the work; `ConnInfoControle` opens the control session.
    TExecutorAgendamento(TConexaoServidor* Conexao, const QString& ConnInfoControle);
    ~TExecutorAgendamento();
    TExecutorAgendamento(const TExecutorAgendamento&) = delete;
    TExecutorAgendamento& operator=(const TExecutorAgendamento&) = delete;

    void RegistrarTarefa(const QString& TipoProcessamento,
                         std::unique_ptr<TTarefaAgendamento> Tarefa);
    // Milliseconds between looks at the running row.
    int IntervaloVigia = 250;
    // Where the runner reports what it does (the daily log).
    std::function<void(TTipoLog Tipo, const QString& Mensagem)> OnLog;

    // Ends the rows whose runner is gone; how many.
    int RecuperarInterrompidos();
    // Claims and works the oldest waiting row; false when none waits.
    bool ProcessarProximo();
    // One poll: RecuperarInterrompidos, then rows until none waits; how many were worked.
    int TrabalharFila();

    static QString TextoInterrompido() { return QStringLiteral("Processamento interrompido."); }
    static QString TextoCancelado() {
        return QStringLiteral(
            "Processamento cancelado pelo usuário. Nenhuma alteração foi gravada.");
    }

  private:
    bool Reivindicar(TAgendamentoEmExecucao& Agendamento);
    void Trabalhar(const TAgendamentoEmExecucao& Agendamento);
    void Encerrar(const TAgendamentoEmExecucao& Agendamento, const QString& Status,
                  const QString& Mensagem);
    void Liberar(qint64 IdProcessamento);
    void GarantirControle();
    void Registrar(TTipoLog Tipo, const QString& Mensagem) const;
    // The final phase (999) of the rows that statement `f` returns.
    static QString SQLFaseFinal(const QString& Descricao);

    TConexaoServidor* conexao_;
    QString connInfoControle_;
    std::unique_ptr<TSessaoControleAgendamento> controle_;
    std::map<QString, std::unique_ptr<TTarefaAgendamento>> tarefas_;
};
