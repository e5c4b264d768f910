#pragma once

#include <QString>
#include <QStringList>

#include "U_ClasseNegocioFilho.h"

class TContribuinte;

// One dated row of a taxpayer's descriptive data (tab_fcontribuinte_historico), numbered 1, 2,
// 3... per taxpayer. The number is given when the row is inserted, whatever the caller set;
// every row written (inserted or altered) becomes the taxpayer's current data, inside the same
// transaction.
class TContribuinteHistorico : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_historico MEMBER cod_historico)
    Q_PROPERTY(QString nom_contribuinte MEMBER nom_contribuinte)
    Q_PROPERTY(QString cod_fuf MEMBER cod_fuf)
    Q_PROPERTY(qint64 cod_fmunicipio MEMBER cod_fmunicipio)
    Q_PROPERTY(QString num_suframa_contribuinte MEMBER num_suframa_contribuinte)
    Q_PROPERTY(QString flg_nat_pj MEMBER flg_nat_pj)
    Q_PROPERTY(QString flg_ind_ativ MEMBER flg_ind_ativ)
    Q_PROPERTY(QString flg_inc_trib MEMBER flg_inc_trib)
    Q_PROPERTY(QString flg_apro_cred MEMBER flg_apro_cred)
    Q_PROPERTY(QString flg_tipo_cont MEMBER flg_tipo_cont)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString flg_reg_cum MEMBER flg_reg_cum)
    Q_PROPERTY(QString cod_cnae MEMBER cod_cnae)
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)
    Q_PROPERTY(TDateTime dta_inativacao MEMBER dta_inativacao)

  public:
    Q_INVOKABLE TContribuinteHistorico(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                       QObject* parent = nullptr);
    ~TContribuinteHistorico() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_fcontribuinte_historico");
    }
    // Taxpayer code and tenant of the parent taxpayer.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    QString SQLListarFilhos() override;
    QString SQLListaCadastro() override { return QString(); }
    void EfetuarPreValidacao() override;
    // On insert, COD_HISTORICO := the next number of the taxpayer.
    void ManipularDadoAntesOperacao(TRecAtributo& RecAtt) override;
    // The taxpayer takes this row's data.
    void DepoisDeGravar() override;
    void SetarValorAtributo(const QString& NomeAtributo, const QVariant& Valor) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    // The greatest history number of the taxpayer plus 1; 1 when it has none.
    qint64 PegarProximoCodigoContribuinte();
    void CopiarDoContribuinte(const TContribuinte& Contribuinte);
    // The descriptive columns shared with the taxpayer (CNAE, status and tenant included).
    static const QStringList& ColunasDescritivas();

    QString cod_fcontribuinte;
    qint64 cod_historico = 0;
    QString nom_contribuinte;
    QString cod_fuf;
    qint64 cod_fmunicipio = 0;
    QString num_suframa_contribuinte;
    QString flg_nat_pj;
    QString flg_ind_ativ;
    QString flg_inc_trib;
    QString flg_apro_cred;
    QString flg_tipo_cont;
    QString cod_fsistema;
    QString flg_reg_cum;
    QString cod_cnae;
    TDateTime dta_vigencia;
    TDateTime dta_inativacao;
};
