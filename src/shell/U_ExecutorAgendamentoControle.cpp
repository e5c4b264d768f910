/*
 * Serialises two threads over one database session: the methods that use it take the same mutex,
 * so a phase written by the runner and a status read by the watcher queue behind each other. The
 * watcher's thread starts in its constructor, polls the row's status, and on "03" sets a flag and
 * asks the server to cancel the work backend's statement. Its own mutex guards just the stop flag.
 * The control session must outlive the watcher, which keeps a reference to it.
 */
#include "U_ExecutorAgendamentoControle.h"

#include <QStringList>
#include <chrono>

#include "U_SessaoPq.h"

namespace {

QString Numero(qint64 n) {
    return QString::number(n);
}

}  // namespace

TSessaoControleAgendamento::TSessaoControleAgendamento(const QString& ConnInfo)
    : sessao_(std::make_unique<TSessaoPq>(ConnInfo)) {}

TSessaoControleAgendamento::~TSessaoControleAgendamento() = default;

// A round trip is the test, so a dropped connection shows up here; the exception becomes false
// instead of reaching the caller.
bool TSessaoControleAgendamento::Ativa() {
    std::lock_guard<std::mutex> trava(mutex_);
    try {
        return sessao_->Valor(QStringLiteral("SELECT 1")) == QLatin1String("1");
    } catch (const std::exception&) {
        return false;
    }
}

void TSessaoControleAgendamento::InserirFase(const QString& CodContribuinte, qint64 IdProcessamento,
                                             int NumFase, const QString& Descricao, qint64 Total) {
    std::lock_guard<std::mutex> trava(mutex_);
    // Numbers travel as text parameters, hence the casts. The description is cut to the longest
    // length kept, so a longer text is shortened before it reaches the server.
    sessao_->Executar(
        QStringLiteral("INSERT INTO tab_ffase_proc (cod_fcontribuinte, idn_processamento, "
                       "num_ffase_proc, des_fase, dta_ini_fase, qtd_reg_fase, qtd_reg_fase_ok) "
                       "VALUES ($1, CAST($2 AS NUMERIC), CAST($3 AS NUMERIC), $4, "
                       "clock_timestamp(), CAST($5 AS NUMERIC), 0)"),
        {CodContribuinte, Numero(IdProcessamento), Numero(NumFase),
         Descricao.left(TamanhoMaximoDescricao()), Numero(Total)});
}

void TSessaoControleAgendamento::AtualizarFase(const QString& CodContribuinte,
                                               qint64 IdProcessamento, int NumFase, qint64 Total,
                                               qint64 Processados, bool Encerrar) {
    std::lock_guard<std::mutex> trava(mutex_);
    // With 'N' the CASE writes dta_fin_fase back unchanged, so a progress update never clears an
    // end already stamped.
    sessao_->Executar(
        QStringLiteral("UPDATE tab_ffase_proc SET qtd_reg_fase = CAST($4 AS NUMERIC), "
                       "qtd_reg_fase_ok = CAST($5 AS NUMERIC), dta_fin_fase = CASE WHEN $6 = 'S' "
                       "THEN clock_timestamp() ELSE dta_fin_fase END "
                       "WHERE cod_fcontribuinte = $1 AND idn_processamento = CAST($2 AS NUMERIC) "
                       "AND num_ffase_proc = CAST($3 AS NUMERIC)"),
        {CodContribuinte, Numero(IdProcessamento), Numero(NumFase), Numero(Total),
         Numero(Processados), Encerrar ? QStringLiteral("S") : QStringLiteral("N")});
}

// A second write for the same row hits the conflict on the three key columns: text and end time
// are replaced, while the start time and counts of the first write stay. The text is not cut here,
// so whoever runs this statement directly must limit it.
QString TSessaoControleAgendamento::SQLGravarFaseFinal() {
    return QStringLiteral(
        "INSERT INTO tab_ffase_proc (cod_fcontribuinte, idn_processamento, num_ffase_proc, "
        "des_fase, dta_ini_fase, dta_fin_fase, qtd_reg_fase, qtd_reg_fase_ok) "
        "VALUES ($1, CAST($2 AS NUMERIC), 999, $3, clock_timestamp(), clock_timestamp(), 0, 0) "
        "ON CONFLICT (cod_fcontribuinte, idn_processamento, num_ffase_proc) "
        "DO UPDATE SET des_fase = EXCLUDED.des_fase, dta_fin_fase = EXCLUDED.dta_fin_fase");
}

void TSessaoControleAgendamento::GravarFaseFinal(const QString& CodContribuinte,
                                                 qint64 IdProcessamento, const QString& Descricao) {
    std::lock_guard<std::mutex> trava(mutex_);
    sessao_->Executar(SQLGravarFaseFinal(), {CodContribuinte, Numero(IdProcessamento),
                                             Descricao.left(TamanhoMaximoDescricao())});
}

QString TSessaoControleAgendamento::Status(const QString& CodContribuinte, qint64 IdProcessamento) {
    std::lock_guard<std::mutex> trava(mutex_);
    return sessao_->Valor(QStringLiteral("SELECT flg_status_proc FROM tab_fagendamento "
                                         "WHERE cod_fcontribuinte = $1 "
                                         "AND idn_processamento = CAST($2 AS NUMERIC)"),
                          {CodContribuinte, Numero(IdProcessamento)});
}

// The server cancels whatever the backend is running when the request arrives, and an idle backend
// is left alone. The boolean answer is ignored.
void TSessaoControleAgendamento::CancelarInstrucao(qint64 Pid) {
    std::lock_guard<std::mutex> trava(mutex_);
    sessao_->Valor(QStringLiteral("SELECT pg_cancel_backend(CAST($1 AS INTEGER))"), {Numero(Pid)});
}

// ------------------------------------------------------------------ watcher

TVigiaAgendamento::TVigiaAgendamento(TSessaoControleAgendamento& Controle,
                                     const QString& CodContribuinte, qint64 IdProcessamento,
                                     qint64 PidTrabalho, int IntervaloMs)
    : controle_(Controle),
      contribuinte_(CodContribuinte),
      id_(IdProcessamento),
      pid_(PidTrabalho),
      intervalo_(IntervaloMs),
      linha_([this] { Vigiar(); }) {}

TVigiaAgendamento::~TVigiaAgendamento() {
    Parar();
}

// The flag is set under the mutex so the wake-up cannot slip between the thread's test and its
// wait. The join waits for a look in progress to finish; after it the thread is no longer
// joinable, so the destructor may call this again.
void TVigiaAgendamento::Parar() {
    {
        std::lock_guard<std::mutex> trava(mutex_);
        parar_ = true;
    }
    sinal_.notify_all();
    if (linha_.joinable())
        linha_.join();
}

void TVigiaAgendamento::Vigiar() {
    std::unique_lock<std::mutex> trava(mutex_);
    // Returns false on timeout, which means look again, and true once parar_ is set, which ends
    // the loop. With an interval of 250, the first look comes about 250 ms after the start.
    while (
        !sinal_.wait_for(trava, std::chrono::milliseconds(intervalo_), [this] { return parar_; })) {
        // Released during the queries so that Parar can set its flag without waiting for the
        // database.
        trava.unlock();
        try {
            if (!cancelado_ && controle_.Status(contribuinte_, id_) == QLatin1String("03"))
                cancelado_ = true;
            // Repeated at each look because a request that lands between two statements cancels
            // nothing.
            if (cancelado_ && !confirmado_)
                controle_.CancelarInstrucao(pid_);
        } catch (const std::exception&) {
            // The next look tries again; the work goes on meanwhile.
        }
        trava.lock();
    }
}
