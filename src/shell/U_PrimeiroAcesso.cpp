/*
 * Creates the first administrator when the user table is empty, and otherwise just clears a
 * leftover password from the INI file. Executar drives it all: it counts the users, reads the
 * settings, validates them, inserts and commits the user, and only then changes the files. Missing
 * or refused settings come back as a result code with a message, while a failed insert is raised.
 * The order matters, because the password in the INI file must survive until the user row is
 * committed.
 */
#include "U_PrimeiroAcesso.h"

#include <QFileInfo>

#include "U_AcessosSalvos.h"
#include "U_ChavesIni.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_FuncoesBasicas.h"
#include "U_Usuario.h"
#include "U_VorstalException.h"

namespace PrimeiroAcesso {

namespace {

const QLatin1String kSecao("ADMINISTRADOR");

// The environment value is trimmed, so a variable holding just blanks counts as unset and the INI
// key is read.
QString Valor(const char* variavel, const QString& arquivoIni, const char* chave) {
    const QString ambiente = qEnvironmentVariable(variavel).trimmed();
    if (!ambiente.isEmpty())
        return ambiente;
    return ChavesIni::Ler(arquivoIni, kSecao, QLatin1String(chave));
}

// A failure of the EVorstalException kind is logged instead of raised: by then the users are
// already in the database, and Executar can still finish with its result.
void RemoverSenhaIni(TConexaoServidor& conexao, const QString& arquivoIni) {
    if (arquivoIni.isEmpty())
        return;
    try {
        ChavesIni::Remover(arquivoIni, kSecao, QStringLiteral("SENHA"));
    } catch (const EVorstalException& e) {
        conexao.GravarLog(tlErro, QStringLiteral("[PrimeiroAcesso] ") + e.Message, true);
    }
}

}  // namespace

TConfiguracao LerConfiguracao(const QString& arquivoIni) {
    TConfiguracao c;
    c.CnpjLicenca = Valor("LEDRAVON_ADMIN_CNPJ", arquivoIni, "CNPJ_LICENCA");
    c.Login = Valor("LEDRAVON_ADMIN_LOGIN", arquivoIni, "LOGIN");
    if (c.Login.isEmpty())
        c.Login = QStringLiteral("admin");
    // A password is taken as typed: blanks may be part of it.
    c.Senha = qEnvironmentVariable("LEDRAVON_ADMIN_SENHA");
    // Tested without trimming, so a password made of blanks in the variable counts as given and
    // the INI is not read.
    if (c.Senha.isEmpty())
        c.Senha = ChavesIni::Ler(arquivoIni, kSecao, QStringLiteral("SENHA"));
    return c;
}

bool SemUsuarios(TConexaoServidor& conexao) {
    TClientDataSet ds;
    conexao.AbrirSQL(QStringLiteral("select count(*) as qtd from tab_usuario"), ds);
    // count(*) gives one row even for an empty table, so the field can be read without checking
    // for rows first.
    return ds.FieldByName(QStringLiteral("QTD"))->AsInteger() == 0;
}

QString InstrucaoConfiguracao(const QString& arquivoIni) {
    // Shows the INI's file name without its folder.
    return QStringLiteral(
               "Nenhum usuário cadastrado. Para criar o administrador, informe a senha na "
               "variável de ambiente LEDRAVON_ADMIN_SENHA e o CNPJ da licença em "
               "LEDRAVON_ADMIN_CNPJ (ou as chaves SENHA e CNPJ_LICENCA da seção "
               "[ADMINISTRADOR] de %1) e abra o programa novamente. O login é \"admin\", "
               "ou o de LEDRAVON_ADMIN_LOGIN (chave LOGIN).")
        .arg(QFileInfo(arquivoIni).fileName());
}

TResultado Executar(TConexaoServidor& conexao, const QString& arquivoIni,
                    const QString& arquivoAcessos, QString& mensagem) {
    // Stays empty when users exist or the administrator is created; the other two results fill it.
    mensagem.clear();
    if (!SemUsuarios(conexao)) {
        // The administrator exists: a clear password left in the file serves nothing.
        RemoverSenhaIni(conexao, arquivoIni);
        return paHaUsuarios;
    }

    const TConfiguracao c = LerConfiguracao(arquivoIni);
    if (c.Senha.isEmpty() || c.CnpjLicenca.isEmpty()) {
        mensagem = InstrucaoConfiguracao(arquivoIni);
        return paSemConfiguracao;
    }
    TAcessoSalvo acesso;
    QString recusa;
    // A refusal raised as EVorstalAlert becomes text for the message; other exceptions go up to
    // the caller. From here on the CNPJ and login are taken from the validated entry, so the user
    // row and the saved login agree.
    try {
        acesso = AcessosSalvos::Validar({c.CnpjLicenca, QStringLiteral("Administrador"), c.Login});
    } catch (const EVorstalAlert& e) {
        recusa = e.Message;
    }
    // A password the login window cannot take would lock the administrator out.
    if (recusa.isEmpty() && c.Senha.size() > TUsuario::TamanhoMaximoSenha)
        recusa = QStringLiteral("A senha deve ter no máximo %1 caracteres.")
                     .arg(TUsuario::TamanhoMaximoSenha);
    if (!recusa.isEmpty()) {
        mensagem = QStringLiteral("Administrador não criado: %1 ").arg(recusa) +
                   InstrucaoConfiguracao(arquivoIni);
        return paConfiguracaoInvalida;
    }

    {
        TNegocioPtr<TUsuario> u = TClasseNegocio::Novo<TUsuario>(&conexao);
        u->Setcnpj_licenca(acesso.cnpj_licenca);
        // The fixed code 1 relies on the table having just been found empty.
        u->Setcod_usuario(1);
        u->nom_usuario = QStringLiteral("Administrador");
        u->lgn_usuario = acesso.usuario_login;
        u->snh_usuario = c.Senha;
        u->tip_usuario = QStringLiteral("ADM");
        u->flg_ativo = QStringLiteral("S");
        u->flg_supervisor = QStringLiteral("S");
        try {
            u->Incluir();
            conexao.CommitTransaction();
        } catch (...) {
            // The rollback is asked for only while a transaction is open. Rethrowing skips the
            // steps below, so the INI password remains for another attempt at the next start.
            if (conexao.InTransaction())
                conexao.RollBackTransaction();
            throw;
        }
    }
    // If the program stops before this line, the next start finds a user and removes the password
    // through the first branch.
    RemoverSenhaIni(conexao, arquivoIni);
    AcessosSalvos::Incluir(arquivoAcessos, acesso);
    // The log names the tenant and the login but leaves the password out.
    conexao.GravarLog(
        tlMensagem,
        QStringLiteral("[PrimeiroAcesso] Administrador criado para a licença %1 com o login %2.")
            .arg(acesso.cnpj_licenca, acesso.usuario_login),
        true);
    return paAdministradorCriado;
}

}  // namespace PrimeiroAcesso
