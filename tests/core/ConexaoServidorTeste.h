#pragma once

// What the connection tests share: a scratch application folder (INI and log),
// the test database, and the contexts that create a connection of each access
// path, so one suite runs against every path.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "PastaTemporaria.h"
#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ConexaoServidorDBO.h"
#include "U_ConexaoServidorDBX.h"
#include "U_Field.h"
#include "U_Log.h"
#include "U_Win1252.h"

// The tests' own schema, first on the connection's search path.
inline QString EsquemaTeste() {
    return QStringLiteral("teste_conexao");
}

// Points a connection at this executable's test database.
inline void ApontarParaBancoTeste(TConexaoServidor& c) {
    TParamBD p = c.ParamBD();
    p.TipoLogonDataBase = QStringLiteral("ldbStringConnection");
    p.TipoBanco = QStringLiteral("bdPostgreSQL");
    p.IPBanco = TesteBanco::PastaSocket();
    p.NomeBanco = TesteBanco::NomeBanco();
    p.Usuario = TesteBanco::Usuario();
    p.Porta.clear();
    p.Senha.clear();
    c.SetParamBD(p);
    c.TipoLogonDataBase = ldbStringConnection;
    c.SetEsquemaPrioritario(EsquemaTeste());
}

// A connection of the given class, open on the test database.
template <class TConexao>
std::unique_ptr<TConexaoServidor> CriarConexaoTeste() {
    auto c = std::make_unique<TConexao>();
    ApontarParaBancoTeste(*c);
    c->AbrirConexao();
    return c;
}

// The direct path over libpq.
struct TContextoDBO {
    static std::string Nome() { return "DBO"; }
    static std::unique_ptr<TConexaoServidor> Criar() {
        return CriarConexaoTeste<TConexaoServidorDBO>();
    }
    // What the error line of a failed statement holds.
    static QString LogErroInstrucao(const QString& sql, const QString&) { return sql; }
    // What the error line of a failed query holds.
    static QString LogErroConsulta(const QString&, const QString& sqlState) {
        return QStringLiteral("Erro na tentativa de execução da instrução ERRO: ") + sqlState;
    }
    // How the message of a server error other than a key violation begins.
    static QString InicioOutroErro(const QString& sql, const QString& sqlState) {
        return QStringLiteral("Ocorreu um erro na tentativa de execução da instrução SQL: ") + sql +
               QStringLiteral("Erro: ") + sqlState;
    }
};

// The driver path over Qt SQL: its own log texts.
struct TContextoDBX {
    static std::string Nome() { return "DBX"; }
    static std::unique_ptr<TConexaoServidor> Criar() {
        return CriarConexaoTeste<TConexaoServidorDBX>();
    }
    static QString LogErroInstrucao(const QString&, const QString& texto) {
        return QStringLiteral("[ERRO]: ") + texto;
    }
    static QString LogErroConsulta(const QString& sql, const QString&) {
        return QStringLiteral("Erro na tentativa de execução da instrução SQL : ") + sql;
    }
    static QString InicioOutroErro(const QString& sql, const QString& sqlState) {
        return TContextoDBO::InicioOutroErro(sql, sqlState);
    }
};

// Names the instances of a typed suite by their context ("ConexaoServidor/DBO").
struct TNomeContexto {
    template <class T>
    static std::string GetName(int) {
        return T::Nome();
    }
};

// The server process of the connection's session, asked outside any transaction (the driver
// path reads in one of its own, ended here).
inline QString SessaoServidor(TConexaoServidor& c) {
    TClientDataSet ds;
    c.AbrirSQL(QStringLiteral("select pg_backend_pid()"), ds);
    const QString pid = ds.Fields(0)->AsString();
    c.RollBackTransaction();
    return pid;
}

// Ends a session's server process, as an administrator would.
inline void DerrubarSessao(const QString& pid) {
    TesteBanco::Executar(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid));
}
