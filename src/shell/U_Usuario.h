#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A user of a tenant (tab_usuario), keyed by the tenant's CNPJ and the user
// code. The password is stored only as its MD5 digest: the digest is made
// when the user is inserted, and an ordinary update never touches it.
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
    Q_INVOKABLE explicit TUsuario(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TUsuario() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_usuario"); }
    // The base's checks, then code (outside insertions), name, login and password.
    void EfetuarPreValidacao() override;
    // SNH_USUARIO: its digest when inserting, left out otherwise;
    // FLG_SUPERVISOR: empty becomes "N".
    void ManipularDadoAntesOperacao(TRecAtributo& RecAtt) override;

    QString nom_usuario;
    QString lgn_usuario;
    QString snh_usuario;
    QString eml_usuario;
    QString tip_usuario;
    QString flg_ativo;
    QString flg_supervisor;
};
