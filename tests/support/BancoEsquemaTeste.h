#pragma once

// What the database tests of business classes share: a connection of the direct path on this
// executable's test database, with the test's own schema first on the search path, and two
// small helpers to run statements and read one value.

#include <QString>
#include <memory>

#include "TesteBanco.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"

namespace BancoEsquemaTeste {

// An open connection on the test database; `esquema` (when given) first on the search path.
inline std::unique_ptr<TConexaoServidor> NovaConexao(const QString& esquema = QString()) {
    auto c = std::make_unique<TConexaoServidorDBO>();
    TParamBD p;
    p.IPBanco = TesteBanco::PastaSocket();
    p.NomeBanco = TesteBanco::NomeBanco();
    p.Usuario = TesteBanco::Usuario();
    c->SetParamBD(p);
    c->TipoLogonDataBase = ldbStringConnection;
    c->SetTipoBD(bdPostgreSQL);
    if (!esquema.isEmpty())
        c->SetEsquemaPrioritario(esquema);
    c->AbrirConexao();
    return c;
}

// Runs the statements (separated by ";", none holding one in a text) and commits.
inline void Executar(TConexaoServidor& c, const QString& sql) {
    for (const QString& s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            c.ExecutarSQL(s, 0);
    c.CommitTransaction();
}

// First column of the first row as text: "<nulo>" for a null, "<nenhuma>" without a row.
inline QString Valor(TConexaoServidor& c, const QString& sql) {
    TClientDataSet ds;
    c.AbrirSQL(sql, ds);
    if (ds.IsEmpty())
        return QStringLiteral("<nenhuma>");
    ds.First();
    return ds.Fields(0)->IsNull() ? QStringLiteral("<nulo>") : ds.Fields(0)->AsString();
}

}  // namespace BancoEsquemaTeste
