#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

class TClientDataSet;

// Kind of user: "ADM" administrator, "OPE" operator.
enum TTipoUsuario { tuAdministrador, tuOperador };

// A user of a tenant (tab_usuario), keyed by the tenant's CNPJ and the user
// code. The password is stored only as its MD5 digest: the digest is made
// when the user is inserted, and an ordinary update never touches it; a new
// password goes through AlterarSenha. Code 1 is the built-in administrator and
// code 0 the user of an offline login: neither is listed.
// The tenant key (cnpj_licenca) and the code (cod_usuario) are properties of
// the base.
class TUsuario : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString nom_usuario MEMBER nom_usuario)
    Q_PROPERTY(QString lgn_usuario MEMBER lgn_usuario)
    Q_PROPERTY(QString snh_usuario MEMBER snh_usuario)
    Q_PROPERTY(QString eml_usuario MEMBER eml_usuario)
    Q_PROPERTY(QString tip_usuario MEMBER tip_usuario)
    Q_PROPERTY(QString flg_ativo MEMBER flg_ativo)
    Q_PROPERTY(QString flg_supervisor MEMBER flg_supervisor)

  public:
    // The longest login and password a user may have: every edit that takes them (users window,
    // saved login entries, login window) and the first start accept exactly these lengths.
    static constexpr int TamanhoMaximoLogin = 30;
    static constexpr int TamanhoMaximoSenha = 30;

    Q_INVOKABLE explicit TUsuario(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TUsuario() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_usuario"); }
    // The base's checks, then code (outside insertions), name, login and password (when
    // inserting, at most TamanhoMaximoSenha characters).
    void EfetuarPreValidacao() override;
    // Inserting or altering: the login is not another user's of the same tenant, whatever its
    // case (EVorstalAlert).
    void EfetuarValidacao() override;
    // SNH_USUARIO: its digest when inserting, left out otherwise;
    // FLG_SUPERVISOR: empty becomes "N".
    void ManipularDadoAntesOperacao(TRecAtributo& RecAtt) override;
    // The tenant's users (codes above 1), without the password digest.
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;

    // Stores the digest of Senha as the password of the object's user, with the
    // object's login. Runs inside the connection's transaction (opening one when
    // none is) and does not commit. An empty or too long password, an empty login
    // or another user's login raises EVorstalAlert; no row updated raises
    // EVorstalError.
    void AlterarSenha(const QString& Senha);

    // True when another user of the object's tenant (a code other than the object's) has the
    // object's login, compared without regard to case.
    bool LoginEmUso();

    // Lookups with CHAVE_COMBO (the code) and DESC_COMBO ("code - name") of the
    // tenant's users: those whose "code - name" holds the typed value in any
    // case (a value with "%" is taken as the pattern itself), by name...
    static QString SQLComboUsuario(const QString& valor, const QString& cnpj_licenca);
    // ... or the one user of that code.
    static QString SQLComboUsuario(qint64 valor, const QString& cnpj_licenca);
    // True when that user of that tenant has FLG_SUPERVISOR "S".
    static bool UsuarioSupervisor(qint64 cod_usuario, const QString& licenca,
                                  TConexaoServidor* ConexaoServidor);

    static QString TipoUsuarioToString(TTipoUsuario Tipo);
    static QString TipoUsuarioToDescricao(TTipoUsuario Tipo);
    // "ADM" or "OPE"; any other text raises EVorstalAlert.
    static TTipoUsuario StringToTipoUsuario(const QString& Valor);

    // --- Login and the administrator tool (U_UsuarioAcesso.cpp) ---
    // The head offices of a saved entry's tenant: CNPJ_LICENCA, CNPJ_ASSOCIADO and
    // DES_CONTRIBUINTE (the taxpayer's name, "Não Cadastrado" when it has no taxpayer row), by
    // CNPJ. Never a taxpayer of another tenant.
    static QString SQLContribuintesAcesso(const QString& licenca);
    // The tenant's user with that login and password (its digest compared), with the taxpayer
    // `associado` of the same tenant: COD_USUARIO, NOM_USUARIO, FLG_ATIVO, CNPJ_LICENCA,
    // COD_FCONTRIBUINTE and NOM_CONTRIBUINTE (names upper-cased). Empty when none matches.
    static void AbrirCredencial(TConexaoServidor* ConexaoServidor, const QString& associado,
                                const QString& licenca, const QString& login, const QString& senha,
                                TClientDataSet& ds);
    // Stores the digest of `senha` as the password of the tenant's administrator (user 1) in a
    // transaction of its own. No such user raises EVorstalError "O Administrador (usuário 1) da
    // licença X não foi encontrado."; on a failure the transaction is left to the caller.
    static void GravarSenhaAdministrador(TConexaoServidor* ConexaoServidor, const QString& licenca,
                                         const QString& senha);
    // Whether the tenant has user `codigo`.
    static bool UsuarioExiste(TConexaoServidor* ConexaoServidor, const QString& licenca,
                              qint64 codigo);
    // Creates user `codigo` ("Administrador", type ADM, active) of the tenant with the digest of
    // `senha`, in a transaction of its own, unless the tenant already has it. True when created.
    static bool CriarAdministradorLicenca(TConexaoServidor* ConexaoServidor, qint64 codigo,
                                          const QString& licenca, const QString& senha);

    QString nom_usuario;
    QString lgn_usuario;
    QString snh_usuario;
    QString eml_usuario;
    QString tip_usuario;
    QString flg_ativo;
    QString flg_supervisor;
};
