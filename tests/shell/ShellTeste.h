#pragma once

// What the shell tests share: a connection on this executable's test database with a schema of
// the tests' own first on the search path, and a scratch application folder for its INI and log.

#include <QByteArray>
#include <QString>
#include <memory>

#include "PastaTemporaria.h"
#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "U_ConexaoServidorDBO.h"

inline QString EsquemaShell() {
    return QStringLiteral("teste_shell");
}

// A direct-path connection, open on the test database.
inline std::unique_ptr<TConexaoServidor> AbrirConexaoTeste() {
    auto c = std::make_unique<TConexaoServidorDBO>();
    TParamBD p = c->ParamBD();
    p.TipoLogonDataBase = QStringLiteral("ldbStringConnection");
    p.IPBanco = TesteBanco::PastaSocket();
    p.NomeBanco = TesteBanco::NomeBanco();
    p.Usuario = TesteBanco::Usuario();
    p.Porta.clear();
    p.Senha.clear();
    c->SetParamBD(p);
    c->TipoLogonDataBase = ldbStringConnection;
    c->SetEsquemaPrioritario(EsquemaShell());
    c->AbrirConexao();
    return c;
}
