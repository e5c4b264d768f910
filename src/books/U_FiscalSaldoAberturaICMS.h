/*
 * Exposes each ICMS amount as a Qt property over a plain member, so that code working through the
 * meta-object can read and write it by name. The key and the listing query come from the base
 * class, which asks this class only for its table. An amount added here needs both the member and
 * its Q_PROPERTY line, or access by name will not find it.
 */
#pragma once

#include "U_FiscalSaldoAberturaFilho.h"
#include "U_TiposBasicos.h"

// The ICMS ledger row of an opening balance (tab_ficms_apur): the credit carried into the first
// bookkeeping month is vlr_sld_credor_transportar; every other amount is 0.
class TFiscalSaldoAberturaICMS : public TFiscalSaldoAberturaFilho {
    Q_OBJECT
    Q_PROPERTY(Currency vlr_tot_debitos MEMBER vlr_tot_debitos)
    Q_PROPERTY(Currency vlr_aj_debitos MEMBER vlr_aj_debitos)
    Q_PROPERTY(Currency vlr_tot_aj_debitos MEMBER vlr_tot_aj_debitos)
    Q_PROPERTY(Currency vlr_estornos_cred MEMBER vlr_estornos_cred)
    Q_PROPERTY(Currency vlr_tot_creditos MEMBER vlr_tot_creditos)
    Q_PROPERTY(Currency vlr_aj_creditos MEMBER vlr_aj_creditos)
    Q_PROPERTY(Currency vlr_tot_aj_creditos MEMBER vlr_tot_aj_creditos)
    Q_PROPERTY(Currency vlr_estornos_deb MEMBER vlr_estornos_deb)
    Q_PROPERTY(Currency vlr_sld_credor_ant MEMBER vlr_sld_credor_ant)
    Q_PROPERTY(Currency vlr_sld_apurado MEMBER vlr_sld_apurado)
    Q_PROPERTY(Currency vlr_tot_ded MEMBER vlr_tot_ded)
    Q_PROPERTY(Currency vlr_icms_recolher MEMBER vlr_icms_recolher)
    Q_PROPERTY(Currency vlr_sld_credor_transportar MEMBER vlr_sld_credor_transportar)
    Q_PROPERTY(Currency vlr_deb_esp MEMBER vlr_deb_esp)

  public:
    // Q_INVOKABLE lets QMetaObject::newInstance build the row from its meta-object, so the
    // parameter list is part of what such callers rely on.
    Q_INVOKABLE TFiscalSaldoAberturaICMS(TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai, QObject* parent = nullptr);

    // The base class places this name unquoted after "from" in its listing query.
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_ficms_apur"); }

    Currency vlr_tot_debitos;
    Currency vlr_aj_debitos;
    Currency vlr_tot_aj_debitos;
    Currency vlr_estornos_cred;
    Currency vlr_tot_creditos;
    Currency vlr_aj_creditos;
    Currency vlr_tot_aj_creditos;
    Currency vlr_estornos_deb;
    Currency vlr_sld_credor_ant;
    Currency vlr_sld_apurado;
    Currency vlr_tot_ded;
    Currency vlr_icms_recolher;
    Currency vlr_sld_credor_transportar;
    Currency vlr_deb_esp;
};
