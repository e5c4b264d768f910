// Rebuilding one integration-log mirror in line with its source table, keeping its rows.

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_EspelhamentoLog.h"
#include "U_VorstalException.h"

namespace {

// Dollar-quote tag of the block that holds the rebuild's DDL.
const QString kMarca = QStringLiteral("$espelho_log$");

}  // namespace

QList<TEspelhamentoLog::TColunaLog> TEspelhamentoLog::Colunas(const QStringList& Definicoes) {
    // Each definition: a leading blank or comma, the name, a blank, the type, and either a
    // trailing blank or " DEFAULT " and the expression.
    QList<TColunaLog> r;
    for (const QString& def : Definicoes) {
        const QString corpo = def.mid(1);
        const int fimNome = corpo.indexOf(QLatin1Char(' '));
        TColunaLog c;
        c.Nome = corpo.left(fimNome).toLower();
        QString tipo = fimNome < 0 ? QString() : corpo.mid(fimNome + 1);
        const int padrao = tipo.indexOf(QLatin1String(" DEFAULT "));
        if (padrao >= 0)
            tipo.truncate(padrao);
        c.Tipo = tipo.trimmed();
        r.append(c);
    }
    return r;
}

QString TEspelhamentoLog::ListaCopia(const QString& NomeLogAnterior, const QList<TColunaLog>& Novas,
                                     const QList<TColunaLog>& Anteriores, QStringList& Colunas,
                                     QStringList& Vazias) {
    QStringList valores;
    for (const TColunaLog& nova : Novas) {
        const TColunaLog* anterior = nullptr;
        for (const TColunaLog& a : Anteriores)
            if (a.Nome == nova.Nome)
                anterior = &a;
        if (anterior == nullptr)
            continue;  // a new column: its default
        QString valor = nova.Nome;
        if (anterior->Tipo != nova.Tipo) {
            valor = QStringLiteral("cast(") + nova.Nome + QStringLiteral(" as ") + nova.Tipo +
                    QLatin1Char(')');
            try {
                // Every stored value must convert; count() makes the server convert each one.
                TClientDataSet ds;
                FConexaoServidor->AbrirSQL(QStringLiteral("select count(") + valor +
                                               QStringLiteral(") as convertidos from ") +
                                               NomeLogAnterior,
                                           ds);
            } catch (const EErroServidorBD& e) {
                if (e.Erro().ConexaoPerdida)
                    throw;
                valor = QStringLiteral("null");
                Vazias.append(nova.Nome);
            }
        }
        Colunas.append(nova.Nome);
        valores.append(valor);
    }
    return valores.join(QStringLiteral(", "));
}

void TEspelhamentoLog::ExecutarNaTransacao(const QStringList& Instrucoes) {
    // DDL sent on its own would commit what the transaction holds (and release the lock); as a
    // block it is an ordinary statement of the transaction, undone with it.
    const QString corpo = Instrucoes.join(QStringLiteral("; "));
    if (corpo.contains(kMarca))
        throw EVorstalError(QStringLiteral("Estrutura de tabela não suportada pelo log."), corpo);
    FConexaoServidor->ExecutarSQL(QStringLiteral("DO ") + kMarca + QStringLiteral(" BEGIN ") +
                                  corpo + QStringLiteral("; END ") + kMarca);
}

bool TEspelhamentoLog::ReconstruirLog(const QString& NomeTabela) {
    TConexaoServidor* c = FConexaoServidor;
    const QString log = NomeTabelaLog(NomeTabela);
    if (c->InTransaction())
        c->CommitTransaction();
    c->StartTransaction();
    try {
        TClientDataSet bloqueio;
        c->AbrirSQL(QStringLiteral("select count(*) as bloqueio from pg_advisory_xact_lock("
                                   "hashtext('tlg_espelhamento'), hashtext(") +
                        c->Texto(log) + QStringLiteral("))"),
                    bloqueio);

        // Another workstation may have done it while this one waited for the lock.
        const QStringList origem = DefinicoesColunas(NomeTabela);
        const QStringList atual = DefinicoesColunas(log);
        if (origem.isEmpty() || Confere(origem, atual)) {
            c->RollBackTransaction();
            return false;
        }

        QString relato;
        if (atual.isEmpty()) {
            ExecutarNaTransacao({SQLCriarLog(log, origem)});
            relato = QStringLiteral("[EspelhamentoLog] Tabela de log ") + log +
                     QStringLiteral(" criada.");
        } else {
            QList<TColunaLog> novas = Colunas(origem);
            for (const TColunaControle& k : ColunasControle)
                novas.append({QLatin1String(k.Nome), QLatin1String(k.Tipo)});
            const QString anterior = log + QStringLiteral("_ant");
            QStringList colunas, vazias;
            const QString valores = ListaCopia(log, novas, Colunas(atual), colunas, vazias);
            QStringList instrucoes;
            instrucoes << QStringLiteral("ALTER TABLE ") + log + QStringLiteral(" RENAME TO ") +
                              anterior
                       << QStringLiteral("ALTER TABLE ") + anterior +
                              QStringLiteral(" DROP CONSTRAINT IF EXISTS PK_") + log
                       << SQLCriarLog(log, origem);
            if (!colunas.isEmpty())
                instrucoes << QStringLiteral("INSERT INTO ") + log + QStringLiteral(" (") +
                                  colunas.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                                  valores + QStringLiteral(" FROM ") + anterior;
            instrucoes << QStringLiteral("DROP TABLE ") + anterior;
            ExecutarNaTransacao(instrucoes);

            TClientDataSet linhas;
            c->AbrirSQL(QStringLiteral("select count(*) as linhas from ") + log, linhas);
            relato = QStringLiteral("[EspelhamentoLog] Tabela de log ") + log +
                     QStringLiteral(" recriada conforme ") + NomeTabela.toLower() +
                     QStringLiteral(": ") + linhas.Fields(0)->AsString() +
                     QStringLiteral(" registro(s) mantido(s).");
            if (!vazias.isEmpty())
                relato += QStringLiteral(" Colunas deixadas vazias (tipo sem conversão): ") +
                          vazias.join(QStringLiteral(", ")) + QLatin1Char('.');
        }
        c->CommitTransaction();
        GravarLog(tlMensagem, relato, true);
        return true;
    } catch (...) {
        c->RollBackTransaction();
        throw;
    }
}
