#pragma once

// What the shell tests share: a connection on this executable's test database with a schema of
// the tests' own first on the search path, and a scratch application folder for its INI and log.

#include <QByteArray>
#include <QString>
#include <memory>

#include "PastaTemporaria.h"
#include "TesteBanco.h"
#include "U_ConexaoServidorDBO.h"

inline QString EsquemaShell() {
    return QStringLiteral("teste_shell");
}

// The application folder (INI, log) is a scratch folder while this object lives.
class TPastaAplicacaoShell {
  public:
    TPastaAplicacaoShell()
        : tinha_(qEnvironmentVariableIsSet("LEDRAVON_APP_DIR")),
          anterior_(qgetenv("LEDRAVON_APP_DIR")) {
        qputenv("LEDRAVON_APP_DIR", pasta_.Caminho().toLocal8Bit());
    }
    ~TPastaAplicacaoShell() {
        if (tinha_)
            qputenv("LEDRAVON_APP_DIR", anterior_);
        else
            qunsetenv("LEDRAVON_APP_DIR");
    }

  private:
    PastaTemporaria pasta_;
    bool tinha_;
    QByteArray anterior_;
};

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
