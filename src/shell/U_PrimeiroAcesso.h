#pragma once

#include <QString>

class TConexaoServidor;

// The first start of an installation: while tab_usuario is empty, the built-in
// administrator (user code 1) is created from the settings below, its password
// stored only as its MD5 digest, the clear password removed from the INI file
// and a saved login entry added for it. No password is built into the program.
//
// Settings, each from the environment variable or else from the INI section
// [ADMINISTRADOR]:
//   LEDRAVON_ADMIN_CNPJ   / CNPJ_LICENCA  the tenant's CNPJ (required)
//   LEDRAVON_ADMIN_SENHA  / SENHA         the password (required; at most 30 characters)
//   LEDRAVON_ADMIN_LOGIN  / LOGIN         the login ("admin" when not given; at most 30)
namespace PrimeiroAcesso {

enum TResultado {
    paHaUsuarios,            // users exist: nothing to do
    paAdministradorCriado,   // the administrator was created now
    paSemConfiguracao,       // no users and no password setting: nothing created
    paConfiguracaoInvalida,  // no users and a setting that cannot be used
};

struct TConfiguracao {
    QString CnpjLicenca;
    QString Login;
    QString Senha;
};

// The settings as given (environment first, then the INI file).
TConfiguracao LerConfiguracao(const QString& arquivoIni);

// True when tab_usuario has no row.
bool SemUsuarios(TConexaoServidor& conexao);

// Creates the administrator when tab_usuario is empty. Whenever users exist,
// or the administrator was created now, a clear SENHA left in the INI's
// [ADMINISTRADOR] section is removed. `mensagem` receives
// what the login window shows: how to give the settings, or why they were
// refused. The user row is committed before the INI file and the saved entries
// are touched; a database failure raises and leaves nothing.
TResultado Executar(TConexaoServidor& conexao, const QString& arquivoIni,
                    const QString& arquivoAcessos, QString& mensagem);

// How to give the administrator's settings, for the login window.
QString InstrucaoConfiguracao(const QString& arquivoIni);

}  // namespace PrimeiroAcesso
