#pragma once

// A session of the server ended while it writes: the suites of the computations that say what a
// lost connection left stored.

#include <QThread>
#include <atomic>
#include <thread>

#include "TesteBanco.h"
#include "U_SessaoPq.h"

// Holds a share lock on a table from a session of its own, so that the first write to the
// table waits, and ends the session of that write from the server.
class TQuedaNaEscrita {
  public:
    explicit TQuedaNaEscrita(const QString& Tabela) : sessao_(TesteBanco::ConnInfo()) {
        sessao_.Executar(QStringLiteral("BEGIN; LOCK TABLE %1 IN SHARE MODE").arg(Tabela));
        vigia_ = std::thread([this, Tabela] {
            const QString espera =
                QStringLiteral(
                    "select pid from pg_locks where relation = '%1'::regclass and "
                    "not granted and database = (select oid from pg_database where "
                    "datname = current_database()) limit 1")
                    .arg(Tabela);
            // Until the computation waits for the lock, or the test ends (a wait without end
            // is the ctest timeout's).
            while (!fim_) {
                const QString pid = sessao_.Valor(espera);
                if (!pid.isEmpty()) {
                    sessao_.Valor(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid));
                    derrubou_ = true;
                    break;
                }
                QThread::msleep(50);
            }
            sessao_.Executar(QStringLiteral("ROLLBACK"));
        });
    }
    ~TQuedaNaEscrita() { Encerrar(); }
    // Waits for the watcher; whether it ended a session.
    bool Encerrar() {
        if (vigia_.joinable()) {
            fim_ = true;
            vigia_.join();
        }
        return derrubou_;
    }

  private:
    TSessaoPq sessao_;
    std::thread vigia_;
    std::atomic<bool> fim_{false};
    std::atomic<bool> derrubou_{false};
};
