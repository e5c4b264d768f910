#pragma once

// The statements a session sent, read back from the server's log (log_statement = 'all'), and
// their replay through a bare libpq session.

#include <libpq-fe.h>

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <optional>
#include <vector>

#include "BancoBench.h"
#include "U_VorstalException.h"

namespace ReproducaoSql {

struct TInstrucao {
    QByteArray Texto;
    std::optional<std::vector<std::optional<QByteArray>>> Parametros;
};

// "$1 = 'a''b', $2 = NULL" as logged.
inline std::vector<std::optional<QByteArray>> ParametrosLogados(const QString& t) {
    std::vector<std::optional<QByteArray>> v;
    qsizetype i = 0;
    while ((i = t.indexOf(QLatin1String(" = "), i)) >= 0) {
        i += 3;
        if (t.mid(i, 4) == QLatin1String("NULL")) {
            v.emplace_back(std::nullopt);
            i += 4;
            continue;
        }
        QString valor;
        ++i;  // the opening quote
        while (i < t.size()) {
            if (t[i] == QLatin1Char('\'')) {
                if (i + 1 < t.size() && t[i + 1] == QLatin1Char('\'')) {
                    valor += QLatin1Char('\'');
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            valor += t[i++];
        }
        v.emplace_back(valor.toUtf8());
    }
    return v;
}

// The statements the backend sent, from the log's text after the offset.
inline std::vector<TInstrucao> Capturadas(const QString& log, qint64 inicio, qint64 pid) {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly))
        throw EVorstalError(QStringLiteral("Não foi possível ler ") + log);
    f.seek(inicio);
    static const QRegularExpression prefixo(QStringLiteral(
        R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d(\.\d+)? \S+ \[(\d+)\] (?:\S*@\S* )?([A-Z]+):  (.*)$)"));
    std::vector<TInstrucao> v;
    bool emInstrucao = false;
    QString texto;
    const auto fechar = [&] {
        if (emInstrucao &&
            !texto.startsWith(QLatin1String("SET log_statement"), Qt::CaseInsensitive))
            v.push_back({texto.toUtf8(), std::nullopt});
        emInstrucao = false;
        texto.clear();
    };
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& l : linhas) {
        const auto m = prefixo.match(l);
        if (!m.hasMatch()) {
            if (emInstrucao)
                texto += QLatin1Char('\n') + l;
            continue;
        }
        // Any logged line ends the statement before it, so an extended statement is in the
        // list when its parameters line comes.
        fechar();
        if (m.captured(2).toLongLong() != pid)
            continue;
        const QString nivel = m.captured(3);
        const QString resto = m.captured(4);
        if (nivel == QLatin1String("LOG") && resto.startsWith(QLatin1String("statement: "))) {
            emInstrucao = true;
            texto = resto.mid(11);
        } else if (nivel == QLatin1String("LOG") && resto.startsWith(QLatin1String("execute "))) {
            emInstrucao = true;
            texto = resto.mid(resto.indexOf(QLatin1String(": ")) + 2);
        } else if (nivel == QLatin1String("DETAIL") &&
                   resto.startsWith(QLatin1String("parameters: ")) && !v.empty()) {
            v.back().Parametros = ParametrosLogados(resto.mid(12));
        }
    }
    fechar();
    return v;
}

// Runs the statements on the session; the number that failed.
inline int Reproduzir(PGconn* pq, const std::vector<TInstrucao>& instrucoes) {
    int falhas = 0;
    for (const TInstrucao& i : instrucoes) {
        PGresult* r = nullptr;
        if (i.Parametros) {
            std::vector<const char*> valores;
            for (const auto& p : *i.Parametros)
                valores.push_back(p ? p->constData() : nullptr);
            r = PQexecParams(pq, i.Texto.constData(), int(valores.size()), nullptr, valores.data(),
                             nullptr, nullptr, 0);
        } else {
            r = PQexec(pq, i.Texto.constData());
        }
        const auto st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY)
            ++falhas;
        PQclear(r);
    }
    // The computation's session commits what it left open when its logging is turned off.
    if (PQtransactionStatus(pq) == PQTRANS_INTRANS)
        PQclear(PQexec(pq, "commit"));
    return falhas;
}

}  // namespace ReproducaoSql
