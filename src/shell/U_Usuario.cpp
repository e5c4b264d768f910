/*
 * Checks, stores and looks up the users of a tenant. In a save, one hook checks the fields,
 * another asks the database about the login, and a third adjusts column values such as the
 * password on their way to the statement. AlterarSenha writes with its own update, so it repeats
 * the checks it needs and makes the digest itself. The list and combo methods run nothing: they
 * return SQL text, with text values quoted through TConexaoServidor::Texto.
 */
#include "U_Usuario.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_FuncoesBasicas.h"
#include "U_PesquisaSemAcento.h"
#include "U_VorstalException.h"

namespace {

// The limit comes from the constant, so the message follows a change of TamanhoMaximoSenha.
QString MensagemSenhaLonga() {
    return QStringLiteral("A senha deve ter no máximo %1 caracteres.")
        .arg(TUsuario::TamanhoMaximoSenha);
}

QString MensagemLoginEmUso(const QString& login) {
    return QStringLiteral("Já existe um usuário com o login \"%1\" nesta licença.").arg(login);
}

}  // namespace

TUsuario::TUsuario(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TUsuario::~TUsuario() = default;

void TUsuario::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // An insertion may arrive with the code still 0; any other operation needs a positive one to
    // name its row.
    if (Fcod_usuario <= 0 && FTipoOperacao != toInclusao)
        throw EVorstalAlert(QStringLiteral("O campo [Código] é de preenchimento obrigatório"));
    if (nom_usuario.isEmpty())
        throw EVorstalAlert(QStringLiteral("O campo [Nome] é de preenchimento obrigatório"));
    if (lgn_usuario.isEmpty())
        throw EVorstalAlert(QStringLiteral("O campo [Login] é de preenchimento obrigatório"));
    // Required in updates too, although the column is then left out of the statement: the object
    // must have been loaded with its stored digest.
    if (snh_usuario.isEmpty())
        throw EVorstalAlert(QStringLiteral("O campo [Senha] é de preenchimento obrigatório"));
    // Outside insertions the column holds the stored digest, not a typed password.
    if (FTipoOperacao == toInclusao && snh_usuario.size() > TamanhoMaximoSenha)
        throw EVorstalAlert(MensagemSenhaLonga());
}

void TUsuario::EfetuarValidacao() {
    TClasseNegocio::EfetuarValidacao();
    // Other operations, such as a deletion, skip the query, so a user whose login is duplicated
    // can still be removed.
    if ((FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao) && LoginEmUso())
        throw EVorstalAlert(MensagemLoginEmUso(lgn_usuario));
}

// The object's own code is left out of the count, so saving a user again is no conflict. With
// "ana" in the object, a stored "ANA" of code 7 counts unless the object is user 7 itself. An
// insertion with code 0 is compared with all the tenant's positive codes.
bool TUsuario::LoginEmUso() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select count(*) as qtd from tab_usuario "
                       "where cnpj_licenca = %1 and upper(lgn_usuario) = upper(%2) "
                       "and cod_usuario <> %3")
            .arg(TConexaoServidor::Texto(Fcnpj_licenca), TConexaoServidor::Texto(lgn_usuario),
                 QString::number(Fcod_usuario)),
        ds);
    // A count returns one row even when nothing matches, so the field is read without testing for
    // an empty result.
    return ds.FieldByName(QStringLiteral("QTD"))->AsInteger() > 0;
}

// Called with one column at a time. The names are compared exactly, in upper case; a column not
// treated here keeps its value and its DesconsiderarCampo.
void TUsuario::ManipularDadoAntesOperacao(TRecAtributo& RecAtt) {
    if (RecAtt.NomeCampo == QLatin1String("SNH_USUARIO")) {
        if (RecAtt.Tipoperacao == toInclusao) {
            RecAtt.ValorAtual = FuncoesBasicas::MD5(RecAtt.ValorAtual.toString());
            RecAtt.DesconsiderarCampo = false;
        } else {
            // The object holds the stored digest here. Digesting it again would lock the user out,
            // so the column stays out of the statement.
            RecAtt.DesconsiderarCampo = true;
        }
    } else if (RecAtt.NomeCampo == QLatin1String("FLG_SUPERVISOR")) {
        // Tests for empty text, so "S" and "N" pass through unchanged.
        if (RecAtt.ValorAtual.toString().isEmpty()) {
            RecAtt.ValorAtual = QStringLiteral("N");
            RecAtt.DesconsiderarCampo = false;
        }
    }
}

// The case has no else: a tip_usuario other than ADM or OPE gives a null des_tip_usuario.
QString TUsuario::SQLListaCadastro() {
    return QStringLiteral(
               "select cnpj_licenca, cod_usuario, nom_usuario, lgn_usuario, eml_usuario, "
               "tip_usuario, "
               "case tip_usuario when 'ADM' then 'Administrador' when 'OPE' then 'Operador' "
               "end as des_tip_usuario, "
               "flg_ativo, flg_supervisor "
               "from tab_usuario "
               "where cnpj_licenca = %1 and cod_usuario > 1")
        .arg(TConexaoServidor::Texto(Fcnpj_licenca));
}

// The column name is accepted in any case. One without a label here, such as TIP_USUARIO, gives a
// null string.
QString TUsuario::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_USUARIO"))
        return QStringLiteral("Código");
    if (n == QLatin1String("NOM_USUARIO"))
        return QStringLiteral("Nome");
    if (n == QLatin1String("LGN_USUARIO"))
        return QStringLiteral("Login");
    if (n == QLatin1String("SNH_USUARIO"))
        return QStringLiteral("Senha (MD5)");
    if (n == QLatin1String("EML_USUARIO"))
        return QStringLiteral("e-mail");
    if (n == QLatin1String("FLG_ATIVO"))
        return QStringLiteral("Ativo? ");
    if (n == QLatin1String("FLG_SUPERVISOR"))
        return QStringLiteral("Supervisor? ");
    return QString();
}

// The checks run before the update, so an alert leaves the database untouched. The length is that
// of the typed password, not of its digest.
void TUsuario::AlterarSenha(const QString& Senha) {
    if (Senha.isEmpty())
        throw EVorstalAlert(QStringLiteral("O campo [Senha] é de preenchimento obrigatório"));
    if (Senha.size() > TamanhoMaximoSenha)
        throw EVorstalAlert(MensagemSenhaLonga());
    if (lgn_usuario.isEmpty())
        throw EVorstalAlert(QStringLiteral("O campo [Login] é de preenchimento obrigatório"));
    if (LoginEmUso())
        throw EVorstalAlert(MensagemLoginEmUso(lgn_usuario));
    // The login is written together with the digest, so a login changed in the object is stored by
    // the same statement; this is why LoginEmUso has to run first.
    const QString sql =
        QStringLiteral(
            "update tab_usuario set snh_usuario = %1, lgn_usuario = %2 "
            "where cod_usuario = %3 and cnpj_licenca = %4")
            .arg(TConexaoServidor::Texto(FuncoesBasicas::MD5(Senha)),
                 TConexaoServidor::Texto(lgn_usuario), QString::number(Fcod_usuario),
                 TConexaoServidor::Texto(Fcnpj_licenca));
    // No row updated means that the tenant has no user of this code. The exception leaves any open
    // transaction to the caller.
    if (FConexaoServidor->ExecutarSQL(sql) <= 0)
        throw EVorstalError(
            QStringLiteral("Ocorreu um erro na atualização da senha do usuário. Verificar metodo "
                           "de troca de senha."));
}

// Typed "ana" becomes "%ana%" and matches anywhere in the text. A value such as "12 -%" is kept as
// it is, which ties the match to the start, here to code 12.
QString TUsuario::SQLComboUsuario(const QString& valor, const QString& cnpj_licenca) {
    const QString padrao = valor.contains(QLatin1Char('%'))
                               ? valor
                               : QStringLiteral("%") + valor + QStringLiteral("%");
    return QStringLiteral(
               "select cod_usuario as chave_combo, "
               "concat(cod_usuario, ' - ', nom_usuario) as desc_combo "
               "from tab_usuario "
               "where %1 "
               "and cnpj_licenca = %2 "
               "order by nom_usuario")
        .arg(PesquisaSemAcento::CondicaoLike(
                 QStringLiteral("concat(cod_usuario, ' - ', nom_usuario)"), padrao),
             TConexaoServidor::Texto(cnpj_licenca));
}

// The argument's type picks the overload: a number looks for the exact code, while the same digits
// as text would also match inside names and longer codes.
QString TUsuario::SQLComboUsuario(qint64 valor, const QString& cnpj_licenca) {
    return QStringLiteral(
               "select cod_usuario as chave_combo, "
               "concat(cod_usuario, ' - ', nom_usuario) as desc_combo "
               "from tab_usuario "
               "where cod_usuario = %1 and cnpj_licenca = %2 "
               "order by nom_usuario")
        .arg(QString::number(valor), TConexaoServidor::Texto(cnpj_licenca));
}

// An unknown user or a result that did not open counts as not supervisor. The flag must be exactly
// "S"; a null, empty or lower-case one gives false.
bool TUsuario::UsuarioSupervisor(qint64 cod_usuario, const QString& licenca,
                                 TConexaoServidor* ConexaoServidor) {
    TClientDataSet ds;
    ConexaoServidor->AbrirSQL(
        QStringLiteral("select flg_supervisor from tab_usuario "
                       "where cod_usuario = %1 and cnpj_licenca = %2")
            .arg(QString::number(cod_usuario), TConexaoServidor::Texto(licenca)),
        ds);
    if (!ds.Active() || ds.IsEmpty())
        return false;
    ds.First();
    return ds.FieldByName(QStringLiteral("FLG_SUPERVISOR"))->AsString() == QLatin1String("S");
}

// Any value other than tuAdministrador gives "OPE".
QString TUsuario::TipoUsuarioToString(TTipoUsuario Tipo) {
    return Tipo == tuAdministrador ? QStringLiteral("ADM") : QStringLiteral("OPE");
}

QString TUsuario::TipoUsuarioToDescricao(TTipoUsuario Tipo) {
    return Tipo == tuAdministrador ? QStringLiteral("Administrador") : QStringLiteral("Operador");
}

// Reverses TipoUsuarioToString. The comparison is exact, so "adm" or an empty text raises the
// alert instead of falling back to a kind.
TTipoUsuario TUsuario::StringToTipoUsuario(const QString& Valor) {
    if (Valor == QLatin1String("ADM"))
        return tuAdministrador;
    if (Valor == QLatin1String("OPE"))
        return tuOperador;
    throw EVorstalAlert(QStringLiteral("[TUsuario] Tipo de Usuário não suportado."));
}
