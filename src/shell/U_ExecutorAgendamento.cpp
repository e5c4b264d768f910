/*
 * Runs the scheduled rows of tab_fagendamento one by one. TrabalharFila first closes the rows
 * whose runner died, then repeats ProcessarProximo, which claims a row, works on it and frees it,
 * until none is waiting. A row goes from "00" (waiting) to "01" (running) and ends as "99" or "98"
 * (done), "02" (failed or interrupted) or "03" (cancelled). The main connection carries the task's
 * transaction and a session advisory lock on the row's id, which shows that its runner is alive;
 * phases and cancellation go through a second, control session. Tasks must be registered
 * beforehand, since only their types are claimed.
 */
#include "U_ExecutorAgendamento.h"

#include <QStringList>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_ExecutorAgendamentoControle.h"
#include "U_VorstalException.h"

namespace {

// The text of a failure for the final phase: the message and, when it adds something, the
// detail.
QString TextoFalha(const std::exception& e) {
    QString t = MensagemExcecao(e);
    // The detail is added only if the message does not already hold it: "Erro ao gravar" with the
    // detail "chave duplicada" becomes "Erro ao gravar - chave duplicada".
    if (const auto* v = dynamic_cast<const EVorstalException*>(&e))
        if (!v->Message2.trimmed().isEmpty() && !t.contains(v->Message2.trimmed()))
            t += QStringLiteral(" - ") + v->Message2.trimmed();
    // The text must never be empty, because Trabalhar reads an empty failure as a cancellation.
    if (t.trimmed().isEmpty())
        t = QStringLiteral("Falha sem descrição no processamento.");
    return t;
}

// The row leaves "01" for `Status` together with its final phase (SQLFaseFinal), in one
// statement; nothing happens when it is no longer "01", as the statement's row count tells.
QString SQLEncerrar(const TAgendamentoEmExecucao& a, const QString& Status) {
    // Only the first half of a statement: SQLFaseFinal has to follow, as it inserts from f. If the
    // row is no longer "01", f is empty, nothing is inserted and the count is 0; otherwise it is
    // 1.
    return QStringLiteral("WITH f AS (UPDATE tab_fagendamento SET flg_status_proc = ") +
           TConexaoServidor::Texto(Status) +
           QStringLiteral(", dta_fin_proc = clock_timestamp() WHERE cod_fcontribuinte = ") +
           TConexaoServidor::Texto(a.CodContribuinte) +
           QStringLiteral(" AND idn_processamento = ") + QString::number(a.IdProcessamento) +
           QStringLiteral(
               " AND flg_status_proc = '01' "
               "RETURNING cod_fcontribuinte, idn_processamento) ");
}

QString Chave(const TAgendamentoEmExecucao& a) {
    return QStringLiteral("%1/%2").arg(a.CodContribuinte).arg(a.IdProcessamento);
}

}  // namespace

// ------------------------------------------------------------------ context

void TContextoAgendamento::IniciarFase(const QString& Descricao, qint64 Total) {
    // Checked before a number is taken, so a cancelled run opens no further phase.
    VerificarCancelamento();
    // The limit has to stay below 999, the number SQLFaseFinal gives to the closing phase of the
    // same row.
    if (fase_ >= MaximoFases)
        throw EVorstalError(QStringLiteral("O processamento excedeu o número máximo de fases (%1).")
                                .arg(MaximoFases));
    ++fase_;
    controle_.InserirFase(agendamento_.CodContribuinte, agendamento_.IdProcessamento, fase_,
                          Descricao, Total);
}

void TContextoAgendamento::AvancarFase(qint64 Total, qint64 Processados) {
    // The progress is stored before the check, so the last counts are kept even when the check
    // throws. With no phase open, the call still serves as a cancellation check.
    if (fase_ > 0)
        controle_.AtualizarFase(agendamento_.CodContribuinte, agendamento_.IdProcessamento, fase_,
                                Total, Processados, false);
    VerificarCancelamento();
}

void TContextoAgendamento::EncerrarFase(qint64 Total, qint64 Processados) {
    // The last argument marks the phase as ended, and that is written before a cancellation can
    // throw. fase_ keeps its number; the next IniciarFase moves it on.
    if (fase_ > 0)
        controle_.AtualizarFase(agendamento_.CodContribuinte, agendamento_.IdProcessamento, fase_,
                                Total, Processados, true);
    VerificarCancelamento();
}

bool TContextoAgendamento::Cancelado() const {
    return vigia_.Cancelado();
}

void TContextoAgendamento::VerificarCancelamento() const {
    // Cancellation travels as an exception from the task up to Trabalhar, which rolls back. A task
    // that catches exceptions has to let this one through.
    if (vigia_.Cancelado())
        throw EVorstalInformation(TExecutorAgendamento::TextoCancelado());
}

int TContextoAgendamento::ExecutarSQL(const QString& sql) {
    VerificarCancelamento();
    const int linhas = conexao_->ExecutarSQL(sql);
    // Catches a cancellation that arrived while the statement was running. The caller then gets no
    // row count, and the rollback in Trabalhar discards the change.
    VerificarCancelamento();
    return linhas;
}

// ------------------------------------------------------------------ runner

TExecutorAgendamento::TExecutorAgendamento(TConexaoServidor* Conexao,
                                           const QString& ConnInfoControle)
    : conexao_(Conexao), connInfoControle_(ConnInfoControle) {
    // Refused here because the other methods use the connection without testing it.
    if (conexao_ == nullptr)
        throw EVorstalError(QStringLiteral("[TExecutorAgendamento] Conexão não informada."));
}

TExecutorAgendamento::~TExecutorAgendamento() = default;

void TExecutorAgendamento::RegistrarTarefa(const QString& TipoProcessamento,
                                           std::unique_ptr<TTarefaAgendamento> Tarefa) {
    // Registering a type again replaces and destroys its former task. The key is compared with
    // flg_tipo_processamento, so it must be spelled as in the table, and the task must not be
    // null, since Trabalhar calls it directly.
    tarefas_[TipoProcessamento] = std::move(Tarefa);
}

void TExecutorAgendamento::Registrar(TTipoLog Tipo, const QString& Mensagem) const {
    if (OnLog)
        OnLog(Tipo, Mensagem);
}

void TExecutorAgendamento::GarantirControle() {
    if (controle_ && controle_->Ativa())
        return;
    // The dead session is destroyed before the new one is created. If creating it throws,
    // controle_ stays empty and the next call tries again.
    controle_.reset();
    controle_ = std::make_unique<TSessaoControleAgendamento>(connInfoControle_);
}

QString TExecutorAgendamento::SQLFaseFinal(const QString& Descricao) {
    // Needs the f of SQLEncerrar in front of it. The text is cut to the greatest length allowed
    // for a description, so that a long error message cannot make the closing statement fail. If
    // phase 999 already exists, its text and end time are replaced and its start time is kept.
    return QStringLiteral(
               "INSERT INTO tab_ffase_proc (cod_fcontribuinte, idn_processamento, "
               "num_ffase_proc, des_fase, dta_ini_fase, dta_fin_fase, qtd_reg_fase, "
               "qtd_reg_fase_ok) SELECT f.cod_fcontribuinte, f.idn_processamento, 999, ") +
           TConexaoServidor::Texto(
               Descricao.left(TSessaoControleAgendamento::TamanhoMaximoDescricao())) +
           QStringLiteral(
               ", clock_timestamp(), clock_timestamp(), 0, 0 FROM f "
               "ON CONFLICT (cod_fcontribuinte, idn_processamento, num_ffase_proc) "
               "DO UPDATE SET des_fase = EXCLUDED.des_fase, "
               "dta_fin_fase = EXCLUDED.dta_fin_fase");
}

void TExecutorAgendamento::Encerrar(const TAgendamentoEmExecucao& Agendamento,
                                    const QString& Status, const QString& Mensagem) {
    const QString sql = SQLEncerrar(Agendamento, Status) + SQLFaseFinal(Mensagem);
    try {
        // Opens its own transaction, so the task's transaction must be over by now.
        conexao_->StartTransaction();
        conexao_->ExecutarSQL(sql);
        conexao_->CommitTransaction();
    } catch (const std::exception& e) {
        // A rollback that fails as well is ignored, so that the first error is the one logged.
        // Nothing is thrown: the row stays "01", and a later RecuperarInterrompidos can close it
        // once its lock is free.
        try {
            conexao_->RollBackTransaction();
        } catch (const std::exception&) {
        }
        Registrar(tlErro, QStringLiteral("Agendamento %1: não foi possível registrar o fim (%2).")
                              .arg(Chave(Agendamento), MensagemExcecao(e)));
    }
}

void TExecutorAgendamento::Liberar(qint64 IdProcessamento) {
    try {
        TClientDataSet ds;
        // Must run on the connection that took the lock, as PostgreSQL ties it to the session.
        // Such locks also stack, so each one obtained needs its own release. A failure is only
        // logged and does not stop the queue.
        conexao_->AbrirSQL(
            QStringLiteral("SELECT pg_advisory_unlock(%1) AS liberado").arg(IdProcessamento), ds);
    } catch (const std::exception& e) {
        Registrar(tlErro, QStringLiteral("Não foi possível liberar o agendamento %1: %2")
                              .arg(IdProcessamento)
                              .arg(MensagemExcecao(e)));
    }
}

int TExecutorAgendamento::RecuperarInterrompidos() {
    TClientDataSet ds;
    conexao_->AbrirSQL(QStringLiteral("SELECT cod_fcontribuinte, idn_processamento "
                                      "FROM tab_fagendamento WHERE flg_status_proc = '01' "
                                      "ORDER BY idn_processamento"),
                       ds);
    int recuperados = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        TAgendamentoEmExecucao a;
        a.CodContribuinte = ds.FieldByName(QStringLiteral("cod_fcontribuinte"))->AsString();
        a.IdProcessamento = ds.FieldByName(QStringLiteral("idn_processamento"))->AsInteger();
        TClientDataSet trava;
        // Tries without waiting. False means that another session holds the lock, so its runner is
        // still at work; true means that no other session does, so the "01" was left behind.
        conexao_->AbrirSQL(
            QStringLiteral("SELECT pg_try_advisory_lock(%1) AS livre").arg(a.IdProcessamento),
            trava);
        trava.First();
        if (!trava.Fields(0)->AsBoolean())
            continue;  // its runner is alive and holds it
        // Closed while the lock is held, so that another session recovering at the same time skips
        // the row. If the row ended after the list was read, the "01" condition in SQLEncerrar
        // leaves it untouched.
        Encerrar(a, QStringLiteral("02"), TextoInterrompido());
        Liberar(a.IdProcessamento);
        Registrar(
            tlAlerta,
            QStringLiteral("Agendamento %1: processamento interrompido encerrado.").arg(Chave(a)));
        ++recuperados;
    }
    return recuperados;
}

bool TExecutorAgendamento::Reivindicar(TAgendamentoEmExecucao& a) {
    // Without registered tasks the IN list below would be empty, which is not valid SQL.
    if (tarefas_.empty())
        return false;
    QStringList tipos;
    for (const auto& t : tarefas_)
        tipos << TConexaoServidor::Texto(t.first);
    // Choosing and marking happen in one statement. The inner select takes the earliest scheduled
    // row, then the lowest id, and SKIP LOCKED passes over rows that another runner is claiming,
    // so two runners get different rows instead of waiting for each other. The backend's process
    // id is stored and returned for the watcher, and a row without a licence takes that of its
    // taxpayer.
    const QString sql =
        QStringLiteral(
            "UPDATE tab_fagendamento a SET flg_status_proc = '01', "
            "dta_ini_proc = clock_timestamp(), num_spid_sgbd = CAST(pg_backend_pid() AS VARCHAR) "
            "WHERE (a.cod_fcontribuinte, a.idn_processamento) = "
            "(SELECT f.cod_fcontribuinte, f.idn_processamento FROM tab_fagendamento f "
            "WHERE f.flg_status_proc = '00' AND f.flg_tipo_processamento IN (") +
        tipos.join(QStringLiteral(", ")) +
        QStringLiteral(
            ") ORDER BY f.dta_agendamento, f.idn_processamento FOR UPDATE SKIP LOCKED LIMIT 1) "
            "AND a.flg_status_proc = '00' "
            "RETURNING a.cod_fcontribuinte, a.idn_processamento, a.flg_tipo_processamento, "
            "a.dta_per_ini_param, a.dta_per_fin_param, a.par_abrangencia, "
            "coalesce(a.cnpj_licenca, (SELECT c.cnpj_licenca FROM tab_fcontribuinte c "
            "WHERE c.cod_fcontribuinte = a.cod_fcontribuinte)) AS cnpj_licenca, "
            "a.cod_usuario, a.num_spid_sgbd");
    try {
        conexao_->StartTransaction();
        TClientDataSet ds;
        conexao_->AbrirSQL(sql, ds);
        if (ds.IsEmpty()) {
            // Nothing is waiting: the commit just ends the transaction opened above.
            conexao_->CommitTransaction();
            return false;
        }
        ds.First();
        a.CodContribuinte = ds.FieldByName(QStringLiteral("cod_fcontribuinte"))->AsString();
        a.IdProcessamento = ds.FieldByName(QStringLiteral("idn_processamento"))->AsInteger();
        a.TipoProcessamento = ds.FieldByName(QStringLiteral("flg_tipo_processamento"))->AsString();
        a.DataInicial = ds.FieldByName(QStringLiteral("dta_per_ini_param"))->AsDate();
        a.DataFinal = ds.FieldByName(QStringLiteral("dta_per_fin_param"))->AsDate();
        a.Abrangencia = ds.FieldByName(QStringLiteral("par_abrangencia"))->AsString();
        a.CnpjLicenca = ds.FieldByName(QStringLiteral("cnpj_licenca"))->AsString();
        a.CodUsuario = ds.FieldByName(QStringLiteral("cod_usuario"))->AsInteger();
        a.Pid = ds.FieldByName(QStringLiteral("num_spid_sgbd"))->AsString().toLongLong();
        // Held by the session until the row ends: while it is held the row has a runner.
        TClientDataSet trava;
        // Taken before the commit. Once "01" is visible to other sessions, a row without its lock
        // would look abandoned to RecuperarInterrompidos and be closed as "02". The function
        // returns void, so the outer select supplies a plain column to read.
        conexao_->AbrirSQL(
            QStringLiteral("SELECT 1 AS travado FROM (SELECT pg_advisory_lock(%1)) t")
                .arg(a.IdProcessamento),
            trava);
        conexao_->CommitTransaction();
        return true;
    } catch (...) {
        try {
            conexao_->RollBackTransaction();
        } catch (const std::exception&) {
        }
        // A session lock survives the rollback, so it is released by hand, and after the rollback,
        // because a failed transaction refuses further queries. If the failure came before the
        // lock was obtained, the release merely returns false with a warning.
        if (a.IdProcessamento != 0)
            Liberar(a.IdProcessamento);
        throw;
    }
}

void TExecutorAgendamento::Trabalhar(const TAgendamentoEmExecucao& a) {
    Registrar(tlMensagem, QStringLiteral("Agendamento %1 iniciado (tipo %2, abrangência \"%3\").")
                              .arg(Chave(a), a.TipoProcessamento, a.Abrangencia));
    // Declared before the context, which refers to it, so that it is destroyed after it.
    TVigiaAgendamento vigia(*controle_, a.CodContribuinte, a.IdProcessamento, a.Pid,
                            IntervaloVigia);
    TContextoAgendamento contexto(a, conexao_, *controle_, vigia);
    QString falha;
    try {
        // The task's writes and the closing status share this transaction: either both are
        // committed or neither is.
        conexao_->StartTransaction();
        tarefas_.at(a.TipoProcessamento)->Executar(contexto);
        // Catches a cancellation that came after the task's own last check.
        contexto.VerificarCancelamento();
        const QString status = contexto.comLog_ ? QStringLiteral("98") : QStringLiteral("99");
        const QString mensagem = contexto.mensagemFinal_.isEmpty()
                                     ? QStringLiteral("Processamento finalizado com sucesso.")
                                     : contexto.mensagemFinal_;
        // A count of 1 proves that the row was still "01" and is now closed. With 0 the work must
        // not be committed.
        if (conexao_->ExecutarSQL(SQLEncerrar(a, status) + SQLFaseFinal(mensagem)) == 1) {
            conexao_->CommitTransaction();
            vigia.Parar();
            Registrar(tlMensagem,
                      QStringLiteral("Agendamento %1 finalizado (%2).").arg(Chave(a), status));
            return;
        }
        // The row left "01" meanwhile: the user cancelled it.
        vigia.ConfirmarCancelamento();
        // falha stays empty on this path, and that is how the code below recognises the
        // cancellation.
        conexao_->RollBackTransaction();
    } catch (const std::exception& e) {
        vigia.ConfirmarCancelamento();
        falha = TextoFalha(e);
        try {
            conexao_->RollBackTransaction();
        } catch (const std::exception&) {
        }
    }
    vigia.Parar();
    bool cancelado = vigia.Cancelado() || falha.isEmpty();
    if (!cancelado) {
        try {
            // Asks the table itself, in case the user cancelled and the watcher had not noticed
            // yet. If this query fails too, the run is treated as a plain failure.
            cancelado =
                controle_->Status(a.CodContribuinte, a.IdProcessamento) == QLatin1String("03");
        } catch (const std::exception&) {
        }
    }
    if (cancelado) {
        try {
            // Writes only the closing phase; the row's status is not changed here.
            controle_->GravarFaseFinal(a.CodContribuinte, a.IdProcessamento, TextoCancelado());
        } catch (const std::exception& e) {
            Registrar(tlErro,
                      QStringLiteral("Agendamento %1: %2").arg(Chave(a), MensagemExcecao(e)));
        }
        Registrar(tlAlerta, QStringLiteral("Agendamento %1 cancelado pelo usuário.").arg(Chave(a)));
        return;
    }
    // Runs after the rollback, in a transaction of its own; otherwise "02" and the error text
    // would be undone together with the task's work.
    Encerrar(a, QStringLiteral("02"), falha);
    Registrar(tlErro, QStringLiteral("Agendamento %1 abortado: %2").arg(Chave(a), falha));
}

bool TExecutorAgendamento::ProcessarProximo() {
    // Repeated for each row, so a control session lost during one run is replaced before the next.
    GarantirControle();
    TAgendamentoEmExecucao a;
    if (!Reivindicar(a))
        return false;
    try {
        Trabalhar(a);
    } catch (...) {
        // The lock would otherwise last as long as the connection, and the row would seem to have
        // a living runner.
        Liberar(a.IdProcessamento);
        throw;
    }
    Liberar(a.IdProcessamento);
    // True means that a row was handled, even if it failed or was cancelled, so one bad row does
    // not stop the queue.
    return true;
}

int TExecutorAgendamento::TrabalharFila() {
    GarantirControle();
    // Comes before new work is claimed. The rows it closes end as "02" and are not run again here,
    // nor are they counted in the result.
    RecuperarInterrompidos();
    int n = 0;
    while (ProcessarProximo())
        ++n;
    return n;
}
