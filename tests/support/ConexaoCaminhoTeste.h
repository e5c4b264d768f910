#pragma once

// A connection of either access path on this executable's test database, for suites of
// business classes that run once per path: "DBO" the direct one (libpq), "DBX" the driver one
// (Qt SQL).

#include <QString>
#include <memory>

#include "TesteBanco.h"
#include "U_ConexaoServidorDBO.h"
#include "U_ConexaoServidorDBX.h"

namespace ConexaoCaminhoTeste {

inline std::unique_ptr<TConexaoServidor> NovaConexao(const QString& Caminho) {
    std::unique_ptr<TConexaoServidor> c;
    if (Caminho == QLatin1String("DBX"))
        c = std::make_unique<TConexaoServidorDBX>();
    else
        c = std::make_unique<TConexaoServidorDBO>();
    TParamBD p;
    p.TipoLogonDataBase = QStringLiteral("ldbStringConnection");
    p.TipoBanco = QStringLiteral("bdPostgreSQL");
    p.IPBanco = TesteBanco::PastaSocket();
    p.NomeBanco = TesteBanco::NomeBanco();
    p.Usuario = TesteBanco::Usuario();
    c->SetParamBD(p);
    c->TipoLogonDataBase = ldbStringConnection;
    c->SetTipoBD(bdPostgreSQL);
    c->AbrirConexao();
    return c;
}

}  // namespace ConexaoCaminhoTeste
