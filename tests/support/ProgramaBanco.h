#pragma once

// A program with an INI and a data module on this executable's test database: the application
// folder (INI, log) in a scratch folder, an INI whose BD section points at the test database, and
// the data module (DM_Dados) connected from it.

#include <QString>
#include <QStringList>
#include <functional>

#include "PastaTemporaria.h"
#include "U_ArquivoIni.h"
#include "VariavelDeAmbiente.h"

// The application folder (INI, log) is a scratch folder while this object lives.
class TPastaAplicacaoTeste {
  public:
    TPastaAplicacaoTeste();
    QString Caminho() const { return pasta_.Caminho(); }
    // The lines of today's default log file.
    QStringList LinhasLog() const;
    // The lines of today's log file of that name (as "ErrosIntegracao.log").
    QStringList LinhasLog(const QString& Arquivo) const;
    // The lines that hold `trecho`.
    QStringList LinhasLogCom(const QString& trecho) const { return LinhasLog().filter(trecho); }

  private:
    PastaTemporaria pasta_;
    VariavelDeAmbiente app_;
};

namespace ProgramaBanco {

// Points an INI's BD section at the test database: the direct access path over the cluster's
// socket, with no port. The other keys stay as they are.
void ApontarParaBancoTeste(TParamBD& p);
// Writes the INI `nome` in `pasta` with the BD section pointed at the test database; `ajuste`
// changes more of it before it is written. The other sections stay as read.
void GravarIni(const QString& pasta, const QString& nome,
               const std::function<void(TArquivoIni&)>& ajuste = {});
// The same for the INI of the application folder.
void GravarIniAplicacao(const std::function<void(TArquivoIni&)>& ajuste = {});
// An `ajuste` that turns off the row limit of register lists.
void SemLimiteLista(TArquivoIni& ini);

}  // namespace ProgramaBanco

// The whole program: a scratch application folder with the INI written, then the data module
// opened by AbrirDataModule and deleted with this object.
class TProgramaBanco {
  public:
    explicit TProgramaBanco(const std::function<void(TArquivoIni&)>& ajuste = {});
    ~TProgramaBanco();
    TProgramaBanco(const TProgramaBanco&) = delete;
    TProgramaBanco& operator=(const TProgramaBanco&) = delete;

    const TPastaAplicacaoTeste& Pasta() const { return pasta_; }
    // Creates the data module from the INI; true when it connected. With `esquema`, that schema
    // comes first on the connection's search path (the connection is reopened with it).
    bool AbrirDataModule(const QString& esquema = QString());
    // Deletes the data module this object opened (also done when this object goes).
    void FecharDataModule();
    // The tenant, taxpayer and user of the session.
    void Logar(const QString& licenca, const QString& contribuinte, const QString& usuario);

  private:
    TPastaAplicacaoTeste pasta_;
    bool abriu_ = false;
};
