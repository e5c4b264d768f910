#include "U_ExecutorAgendamentoConexao.h"

#include <QTemporaryDir>

#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_DialetoSQL.h"
#include "U_VorstalException.h"

namespace {

// While it lives the application folder is a scratch folder. The connection reads the INI named
// after the running executable when it is built; the runner's configuration is the program's
// INI, read afterwards, so that first reading must not leave an INI of the runner's own name
// behind in the program's folder.
class TPastaAplicacaoProvisoria {
  public:
    TPastaAplicacaoProvisoria()
        : tinha_(qEnvironmentVariableIsSet("LEDRAVON_APP_DIR")),
          anterior_(qgetenv("LEDRAVON_APP_DIR")) {
        qputenv("LEDRAVON_APP_DIR", pasta_.path().toLocal8Bit());
    }
    ~TPastaAplicacaoProvisoria() {
        if (tinha_)
            qputenv("LEDRAVON_APP_DIR", anterior_);
        else
            qunsetenv("LEDRAVON_APP_DIR");
    }
    TPastaAplicacaoProvisoria(const TPastaAplicacaoProvisoria&) = delete;
    TPastaAplicacaoProvisoria& operator=(const TPastaAplicacaoProvisoria&) = delete;

  private:
    QTemporaryDir pasta_;
    bool tinha_;
    QByteArray anterior_;
};

QString Valor(const QByteArray& v) {
    QString s = QString::fromUtf8(v);
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

}  // namespace

TConexaoExecutor::TConexaoExecutor() : TConexaoServidorDBO(nullptr) {}

TConexaoExecutor::~TConexaoExecutor() = default;

std::unique_ptr<TConexaoExecutor> TConexaoExecutor::Criar(const QString& NomeIni,
                                                          const QString& Esquema) {
    std::unique_ptr<TConexaoExecutor> c;
    {
        TPastaAplicacaoProvisoria provisoria;
        c.reset(new TConexaoExecutor());
    }
    TArquivoIni* ini = c->ArquivoIni();
    ini->SetCaminhoArquivo(Aplicacao::Pasta());
    ini->SetNomeArquivo(NomeIni);
    ini->LerArquivoIni();
    const TParamBD bd = ini->ParamBD();
    c->SetParamBD(bd);
    c->TipoLogonDataBase = bd.TipoLogonDataBase.isEmpty()
                               ? ldbTNSNames
                               : TDialetoSQL::StrinToTipoLogonDataBase(bd.TipoLogonDataBase);
    if (!Esquema.isEmpty())
        c->SetEsquemaPrioritario(Esquema);
    c->AbrirConexao();
    return c;
}

QString TConexaoExecutor::ConnInfo(const QString& NomeAplicacao) const {
    QStringList partes;
    for (const TParametroConexao& p : ParametrosConexao()) {
        const QByteArray valor = p.Chave == "application_name" ? NomeAplicacao.toUtf8() : p.Valor;
        partes << QString::fromUtf8(p.Chave) + QLatin1Char('=') + Valor(valor);
    }
    return partes.join(QLatin1Char(' '));
}
