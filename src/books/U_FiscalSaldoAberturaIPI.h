#pragma once

#include "U_FiscalSaldoAberturaFilho.h"
#include "U_TiposBasicos.h"

// The IPI ledger row of an opening balance (tab_fipi_apur): the credit carried is vlr_sc_ipi;
// every other amount is 0, and an empty apuration indicator takes the table's default
// (monthly).
class TFiscalSaldoAberturaIPI : public TFiscalSaldoAberturaFilho {
    Q_OBJECT
    Q_PROPERTY(QString flg_ind_apur MEMBER flg_ind_apur)
    Q_PROPERTY(Currency vlr_sd_ant_ipi MEMBER vlr_sd_ant_ipi)
    Q_PROPERTY(Currency vlr_deb_ipi MEMBER vlr_deb_ipi)
    Q_PROPERTY(Currency vlr_cred_ipi MEMBER vlr_cred_ipi)
    Q_PROPERTY(Currency vlr_od_ipi MEMBER vlr_od_ipi)
    Q_PROPERTY(Currency vlr_oc_ipi MEMBER vlr_oc_ipi)
    Q_PROPERTY(Currency vlr_sc_ipi MEMBER vlr_sc_ipi)
    Q_PROPERTY(Currency vlr_sd_ipi MEMBER vlr_sd_ipi)

  public:
    Q_INVOKABLE TFiscalSaldoAberturaIPI(TConexaoServidor* ConexaoServidor,
                                        TClasseNegocio* ObjetoPai, QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fipi_apur"); }

    QString flg_ind_apur;
    Currency vlr_sd_ant_ipi;
    Currency vlr_deb_ipi;
    Currency vlr_cred_ipi;
    Currency vlr_od_ipi;
    Currency vlr_oc_ipi;
    Currency vlr_sc_ipi;
    Currency vlr_sd_ipi;
};
