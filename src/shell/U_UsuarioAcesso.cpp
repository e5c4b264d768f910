// The user's statements of the login window and of the administrator tool.
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_FuncoesBasicas.h"
#include "U_Usuario.h"
#include "U_VorstalException.h"

// Characters 9 to 12 of a 14-digit CNPJ are the branch number, and 0001 marks the head office. The
// left join keeps a CNPJ without a taxpayer row, and its condition on cnpj_licenca keeps the name
// from coming from another tenant.
QString TUsuario::SQLContribuintesAcesso(const QString& licenca) {
    return QStringLiteral(
               "select a.cnpj_licenca, a.cnpj_associado, "
               "case when ct.nom_contribuinte is null then 'Não Cadastrado' "
               "else ct.nom_contribuinte end as des_contribuinte "
               "from vw_licenca_cnpj_associado a "
               "left join tab_fcontribuinte ct on ct.cod_fcontribuinte = a.cnpj_associado "
               "and ct.cnpj_licenca = a.cnpj_licenca "
               "where a.cnpj_licenca = %1 "
               "and substr(a.cnpj_associado, 9, 4) = '0001' "
               "order by a.cnpj_associado")
        .arg(TConexaoServidor::Texto(licenca));
}

// The taxpayer is joined by the parameter, not by a column of the user. A valid login therefore
// still returns its row when the tenant has no such taxpayer, with COD_FCONTRIBUINTE null.
// Inactive users are returned as well, so the caller has to look at FLG_ATIVO.
void TUsuario::AbrirCredencial(TConexaoServidor* ConexaoServidor, const QString& associado,
                               const QString& licenca, const QString& login, const QString& senha,
                               TClientDataSet& ds) {
    ConexaoServidor->AbrirSQL(
        QStringLiteral("select u.cod_usuario, upper(u.nom_usuario) as nom_usuario, u.flg_ativo, "
                       "u.cnpj_licenca, ct.cod_fcontribuinte, "
                       "upper(ct.nom_contribuinte) as nom_contribuinte "
                       "from tab_usuario u "
                       "left join tab_fcontribuinte ct on ct.cod_fcontribuinte = %1 "
                       "and ct.cnpj_licenca = u.cnpj_licenca "
                       "where u.cnpj_licenca = %2 and u.lgn_usuario = %3 and u.snh_usuario = %4")
            .arg(TConexaoServidor::Texto(associado), TConexaoServidor::Texto(licenca),
                 TConexaoServidor::Texto(login),
                 TConexaoServidor::Texto(FuncoesBasicas::MD5(senha))),
        ds);
}

// The update touches the password column alone and goes straight to the table, so the digest is
// made here rather than by ManipularDadoAntesOperacao.
void TUsuario::GravarSenhaAdministrador(TConexaoServidor* ConexaoServidor, const QString& licenca,
                                        const QString& senha) {
    const QString sql = QStringLiteral(
                            "update tab_usuario set snh_usuario = %1 where cod_usuario = 1 and "
                            "cnpj_licenca = %2")
                            .arg(TConexaoServidor::Texto(FuncoesBasicas::MD5(senha)),
                                 TConexaoServidor::Texto(licenca));
    ConexaoServidor->StartTransaction();
    // Raised with the transaction still open; the caller has to roll it back.
    if (ConexaoServidor->ExecutarSQL(sql) <= 0)
        throw EVorstalError(
            QStringLiteral("O Administrador (usuário 1) da licença %1 não foi encontrado.")
                .arg(licenca));
    // Reached when at least one row was updated.
    ConexaoServidor->CommitTransaction();
}

// The count gives one row in any case, so First has a row to stand on and a missing user reads as
// 0.
bool TUsuario::UsuarioExiste(TConexaoServidor* ConexaoServidor, const QString& licenca,
                             qint64 codigo) {
    TClientDataSet ds;
    ConexaoServidor->AbrirSQL(QStringLiteral("select count(*) as qtd from tab_usuario "
                                             "where cnpj_licenca = %1 and cod_usuario = %2")
                                  .arg(TConexaoServidor::Texto(licenca), QString::number(codigo)),
                              ds);
    ds.First();
    return ds.FieldByName(QStringLiteral("QTD"))->AsInteger() > 0;
}

// The check comes before StartTransaction, so an existing user returns false with no transaction
// left open and keeps the password it has.
bool TUsuario::CriarAdministradorLicenca(TConexaoServidor* ConexaoServidor, qint64 codigo,
                                         const QString& licenca, const QString& senha) {
    if (UsuarioExiste(ConexaoServidor, licenca, codigo))
        return false;
    ConexaoServidor->StartTransaction();
    // The insert does not pass through the class's hooks, so the digest is made here. The columns
    // not named, such as flg_supervisor and eml_usuario, get the table's defaults.
    ConexaoServidor->ExecutarSQL(
        QStringLiteral("insert into tab_usuario (cod_usuario, nom_usuario, lgn_usuario, "
                       "snh_usuario, tip_usuario, flg_ativo, cnpj_licenca) values "
                       "(%1, 'Administrador', 'Administrador', %2, 'ADM', 'S', %3)")
            .arg(QString::number(codigo), TConexaoServidor::Texto(FuncoesBasicas::MD5(senha)),
                 TConexaoServidor::Texto(licenca)));
    ConexaoServidor->CommitTransaction();
    return true;
}
