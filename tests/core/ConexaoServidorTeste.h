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
#include "TesteBanco.h"
#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_ConexaoServidor.h"
#include "U_ConexaoServidorDBO.h"
#include "U_Log.h"
#include "U_Win1252.h"

// The application folder (INI, log) is a scratch folder while this object lives.
class TPastaAplicacaoTeste {
  public:
    TPastaAplicacaoTeste()
        : tinha_(qEnvironmentVariableIsSet("LEDRAVON_APP_DIR")),
          anterior_(qgetenv("LEDRAVON_APP_DIR")) {
        qputenv("LEDRAVON_APP_DIR", pasta_.Caminho().toLocal8Bit());
    }
    ~TPastaAplicacaoTeste() {
        if (tinha_)
            qputenv("LEDRAVON_APP_DIR", anterior_);
        else
            qunsetenv("LEDRAVON_APP_DIR");
    }
    QString Caminho() const { return pasta_.Caminho(); }
    // The lines of today's default log file.
    QStringList LinhasLog() const {
        QFile f(TLog::PastaDoDia() + Aplicacao::NomeExecutavel() + QStringLiteral(".log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return Win1252::Decodificar(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // The lines that hold `trecho`.
    QStringList LinhasLogCom(const QString& trecho) const { return LinhasLog().filter(trecho); }

  private:
    PastaTemporaria pasta_;
    bool tinha_;
    QByteArray anterior_;
};

// The tests' own schema, first on the connection's search path.
inline QString EsquemaTeste() {
    return QStringLiteral("teste_conexao");
}

// Points a connection at this executable's test database.
inline void ApontarParaBancoTeste(TConexaoServidor& c) {
    TParamBD p = c.ParamBD();
    p.TipoLogonDataBase = QStringLiteral("ldbStringConnection");
    p.IPBanco = TesteBanco::PastaSocket();
    p.NomeBanco = TesteBanco::NomeBanco();
    p.Usuario = TesteBanco::Usuario();
    p.Porta.clear();
    p.Senha.clear();
    c.SetParamBD(p);
    c.TipoLogonDataBase = ldbStringConnection;
    c.SetEsquemaPrioritario(EsquemaTeste());
}

// The direct path over libpq.
struct TContextoDBO {
    static std::string Nome() { return "DBO"; }
    static std::unique_ptr<TConexaoServidor> Criar() {
        auto c = std::make_unique<TConexaoServidorDBO>();
        ApontarParaBancoTeste(*c);
        c->AbrirConexao();
        return c;
    }
};

// Names the instances of a typed suite by their context ("ConexaoServidor/DBO").
struct TNomeContexto {
    template <class T>
    static std::string GetName(int) {
        return T::Nome();
    }
};
