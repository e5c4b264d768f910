#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioFilho.h"

class TConexaoServidor;

// The credit of a period per base nature and CST (tab_fccredito_apur_det), a detail row of
// TCCreditoApur. The load inserts into the table without a column list, so its columns keep
// the order of the properties below, the tenant last.
class TCCreditoApurDet : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QDate dta_ini_escrita MEMBER dta_ini_escrita)
    Q_PROPERTY(QDate dta_fim_escrita MEMBER dta_fim_escrita)
    Q_PROPERTY(QString flg_tipo_contrib MEMBER flg_tipo_contrib)
    Q_PROPERTY(QString flg_ind_origem_reg MEMBER flg_ind_origem_reg)
    Q_PROPERTY(qint64 cod_fnat_bc_cred MEMBER cod_fnat_bc_cred)
    Q_PROPERTY(qint64 cod_fcst_contrib MEMBER cod_fcst_contrib)
    Q_PROPERTY(double vlr_bc_contrib_tot MEMBER vlr_bc_contrib_tot)
    Q_PROPERTY(double vlr_bc_contrib_cum MEMBER vlr_bc_contrib_cum)
    Q_PROPERTY(double vlr_bc_contrib_nc MEMBER vlr_bc_contrib_nc)
    Q_PROPERTY(double vlr_bc_contrib MEMBER vlr_bc_contrib)
    Q_PROPERTY(double qtd_bc_contrib_tot MEMBER qtd_bc_contrib_tot)
    Q_PROPERTY(double qtd_bc_contrib MEMBER qtd_bc_contrib)
    Q_PROPERTY(QString des_cred MEMBER des_cred)
    Q_PROPERTY(QString flg_ind_cred_ori MEMBER flg_ind_cred_ori)
    Q_PROPERTY(qint64 cod_ftipo_credito MEMBER cod_ftipo_credito)
    Q_PROPERTY(double alq_contrib MEMBER alq_contrib)

  public:
    Q_INVOKABLE explicit TCCreditoApurDet(TConexaoServidor* ConexaoServidor,
                                          TClasseNegocio* ObjetoPai, QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fccredito_apur_det"); }
    // The header's eight key values.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The header's detail rows; the rate is compared written with four decimals.
    QString SQLListarFilhos() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Not available for the ledgers: raises.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    QString cod_fcontribuinte;
    QDate dta_ini_escrita;
    QDate dta_fim_escrita;
    QString flg_tipo_contrib;
    QString flg_ind_origem_reg;
    qint64 cod_fnat_bc_cred = 0;
    qint64 cod_fcst_contrib = 0;
    double vlr_bc_contrib_tot = 0;
    double vlr_bc_contrib_cum = 0;
    double vlr_bc_contrib_nc = 0;
    double vlr_bc_contrib = 0;
    double qtd_bc_contrib_tot = 0;
    double qtd_bc_contrib = 0;
    QString des_cred;
    QString flg_ind_cred_ori;
    qint64 cod_ftipo_credito = 0;
    double alq_contrib = 0;
};
