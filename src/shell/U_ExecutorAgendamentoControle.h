#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class TSessaoPq;

// The job runner's second connection. Phases are written here, each committed at once, so the
// schedule frame sees them while the work goes on in the runner's work transaction; the status
// of the running row is watched from here and the work connection's statement is cancelled
// from here. Shared by the runner's thread and its watcher: every call is serialised.
// Failures raise EVorstalDBError.
class TSessaoControleAgendamento {
  public:
    explicit TSessaoControleAgendamento(const QString& ConnInfo);
    ~TSessaoControleAgendamento();
    TSessaoControleAgendamento(const TSessaoControleAgendamento&) = delete;
    TSessaoControleAgendamento& operator=(const TSessaoControleAgendamento&) = delete;

    // The session still answers.
    bool Ativa();
    // A new phase, started now.
    void InserirFase(const QString& CodContribuinte, qint64 IdProcessamento, int NumFase,
                     const QString& Descricao, qint64 Total);
    // The counts of a phase; with Encerrar its end is stamped too.
    void AtualizarFase(const QString& CodContribuinte, qint64 IdProcessamento, int NumFase,
                       qint64 Total, qint64 Processados, bool Encerrar);
    // The final phase (999), replacing one written before.
    void GravarFaseFinal(const QString& CodContribuinte, qint64 IdProcessamento,
                         const QString& Descricao);
    // The row's flg_status_proc ("" when the row is gone).
    QString Status(const QString& CodContribuinte, qint64 IdProcessamento);
    // Cancels the statement the backend Pid is running (if any).
    void CancelarInstrucao(qint64 Pid);

    // The statement that writes (or rewrites) a final phase: parameters $1 taxpayer, $2 schedule
    // number, $3 description.
    static QString SQLGravarFaseFinal();
    // Longest phase description kept.
    static int TamanhoMaximoDescricao() { return 4000; }

  private:
    std::mutex mutex_;
    std::unique_ptr<TSessaoPq> sessao_;
};

// Watches a running row from the control session while the work goes on: when the program sets
// it to "03", marks the work cancelled and cancels the running statement of the work
// connection, again at every look until the runner acknowledges.
class TVigiaAgendamento {
  public:
    TVigiaAgendamento(TSessaoControleAgendamento& Controle, const QString& CodContribuinte,
                      qint64 IdProcessamento, qint64 PidTrabalho, int IntervaloMs);
    ~TVigiaAgendamento();
    TVigiaAgendamento(const TVigiaAgendamento&) = delete;
    TVigiaAgendamento& operator=(const TVigiaAgendamento&) = delete;

    bool Cancelado() const { return cancelado_; }
    // The runner stopped its work: no further statement is cancelled.
    void ConfirmarCancelamento() { confirmado_ = true; }
    void Parar();

  private:
    void Vigiar();

    TSessaoControleAgendamento& controle_;
    QString contribuinte_;
    qint64 id_;
    qint64 pid_;
    int intervalo_;
    std::atomic<bool> cancelado_{false};
    std::atomic<bool> confirmado_{false};
    bool parar_ = false;
    std::mutex mutex_;
    std::condition_variable sinal_;
    std::thread linha_;
};
