#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"
#include "U_ListaFilhos.h"

class TConexaoServidor;

// The PIS or COFINS credit of a bookkeeping period per origin, credit type, credit origin and
// rate (tab_fccredito_apur), with its detail per base nature and CST (TCCreditoApurDet).
class TCCreditoApur : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QDate dta_ini_escrita MEMBER dta_ini_escrita)
    Q_PROPERTY(QDate dta_fim_escrita MEMBER dta_fim_escrita)
    Q_PROPERTY(QString flg_tipo_contrib MEMBER flg_tipo_contrib)
    Q_PROPERTY(QString flg_ind_origem_reg MEMBER flg_ind_origem_reg)
    Q_PROPERTY(qint64 cod_ftipo_credito MEMBER cod_ftipo_credito)
    Q_PROPERTY(QString flg_ind_cred_ori MEMBER flg_ind_cred_ori)
    Q_PROPERTY(double vlr_bc_cred MEMBER vlr_bc_cred)
    Q_PROPERTY(double alq_contrib MEMBER alq_contrib)
    Q_PROPERTY(double qtd_bc_contrib MEMBER qtd_bc_contrib)
    Q_PROPERTY(double alq_contrib_quant MEMBER alq_contrib_quant)
    Q_PROPERTY(double vlr_cred MEMBER vlr_cred)
    Q_PROPERTY(double vlr_ajus_acres MEMBER vlr_ajus_acres)
    Q_PROPERTY(double vlr_ajus_reduc MEMBER vlr_ajus_reduc)
    Q_PROPERTY(double vlr_cred_dif MEMBER vlr_cred_dif)
    Q_PROPERTY(double vlr_cred_disp MEMBER vlr_cred_disp)
    Q_PROPERTY(QString flg_ind_desc_cred MEMBER flg_ind_desc_cred)
    Q_PROPERTY(double vlr_cred_desc MEMBER vlr_cred_desc)
    Q_PROPERTY(double vlr_sld_cred MEMBER vlr_sld_cred)
    Q_PROPERTY(TListaFilhos* ListaDetalhe READ ListaDetalhe)

  public:
    // Writes run in a transaction of their own unless FlgControlaTransacao is turned off.
    Q_INVOKABLE explicit TCCreditoApur(TConexaoServidor* ConexaoServidor,
                                       QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fccredito_apur"); }
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // Deleting: the detail rows, read first when the list was never read; otherwise the
    // list's changes.
    void ProcessarFilhos() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Not available for the ledgers: raises.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;

    TListaFilhos* ListaDetalhe() const { return FListaDetalhe; }

    QString cod_fcontribuinte;
    QDate dta_ini_escrita;
    QDate dta_fim_escrita;
    QString flg_tipo_contrib;
    QString flg_ind_origem_reg;
    qint64 cod_ftipo_credito = 0;
    QString flg_ind_cred_ori;
    double vlr_bc_cred = 0;
    double alq_contrib = 0;
    double qtd_bc_contrib = 0;
    double alq_contrib_quant = 0;
    double vlr_cred = 0;
    double vlr_ajus_acres = 0;
    double vlr_ajus_reduc = 0;
    double vlr_cred_dif = 0;
    double vlr_cred_disp = 0;
    QString flg_ind_desc_cred;
    double vlr_cred_desc = 0;
    double vlr_sld_cred = 0;

  private:
    TListaFilhos* FListaDetalhe = nullptr;
};
