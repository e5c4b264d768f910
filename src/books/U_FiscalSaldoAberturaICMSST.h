/*
 * Describes the ICMS-ST row of one state, adding the state to the key that the base class copies
 * from the opening balance. The parent does not supply the state, so whoever creates a row sets
 * it. One listing from the base class returns the rows of every stored state of the month, in the
 * order given here.
 */
#pragma once

#include "U_FiscalSaldoAberturaFilho.h"
#include "U_TiposBasicos.h"

// The ICMS-ST ledger row of an opening balance for one state (tab_ficms_st_apur): the credit
// carried is vlr_sld_cred_st_transportar; every other amount is 0, and an empty movement
// indicator takes the table's default.
class TFiscalSaldoAberturaICMSST : public TFiscalSaldoAberturaFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fuf MEMBER cod_fuf)
    Q_PROPERTY(QString flg_ind_mov_st MEMBER flg_ind_mov_st)
    Q_PROPERTY(Currency vlr_sld_cred_ant_st MEMBER vlr_sld_cred_ant_st)
    Q_PROPERTY(Currency vlr_devol_st MEMBER vlr_devol_st)
    Q_PROPERTY(Currency vlr_ressarc_st MEMBER vlr_ressarc_st)
    Q_PROPERTY(Currency vlr_out_cred_st MEMBER vlr_out_cred_st)
    Q_PROPERTY(Currency vlr_aj_creditos_st MEMBER vlr_aj_creditos_st)
    Q_PROPERTY(Currency vlr_retencao_st MEMBER vlr_retencao_st)
    Q_PROPERTY(Currency vlr_out_deb_st MEMBER vlr_out_deb_st)
    Q_PROPERTY(Currency vlr_aj_debitos_st MEMBER vlr_aj_debitos_st)
    Q_PROPERTY(Currency vlr_sld_dev_ant_st MEMBER vlr_sld_dev_ant_st)
    Q_PROPERTY(Currency vlr_deducoes_st MEMBER vlr_deducoes_st)
    Q_PROPERTY(Currency vlr_icms_recol_st MEMBER vlr_icms_recol_st)
    Q_PROPERTY(Currency vlr_sld_cred_st_transportar MEMBER vlr_sld_cred_st_transportar)
    Q_PROPERTY(Currency vlr_deb_esp_st MEMBER vlr_deb_esp_st)

  public:
    // Callable through QMetaObject::newInstance, with the same parameters as the other ledger
    // rows.
    Q_INVOKABLE TFiscalSaldoAberturaICMSST(TConexaoServidor* ConexaoServidor,
                                           TClasseNegocio* ObjetoPai, QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_ficms_st_apur"); }

    // AcertarChaveObjetoFilho does not touch this field, so refreshing the key from the parent
    // keeps the state already set.
    QString cod_fuf;
    QString flg_ind_mov_st;
    Currency vlr_sld_cred_ant_st;
    Currency vlr_devol_st;
    Currency vlr_ressarc_st;
    Currency vlr_out_cred_st;
    Currency vlr_aj_creditos_st;
    Currency vlr_retencao_st;
    Currency vlr_out_deb_st;
    Currency vlr_aj_debitos_st;
    Currency vlr_sld_dev_ant_st;
    Currency vlr_deducoes_st;
    Currency vlr_icms_recol_st;
    Currency vlr_sld_cred_st_transportar;
    Currency vlr_deb_esp_st;

  protected:
    // Makes the base listing end in " order by cod_fuf". Without it the server could return the
    // states in a different order from one reading to the next.
    QString OrdemFilhos() const override { return QStringLiteral("cod_fuf"); }
};
