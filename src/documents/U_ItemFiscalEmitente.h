/*
 * Adds the issuer's columns to a goods item row as plain data: each member is public and also a Qt
 * property of the same name, so code can reach it directly or by name through the meta-object
 * system. The class declares no calculation and no check, so nothing here keeps a base, a rate and
 * an amount consistent or copies a "_dif" value to its plain counterpart; that is left to the code
 * that fills the row. A new column needs both the member and its Q_PROPERTY line, or access by
 * name will miss it.
 */
#pragma once

#include <QString>

#include "U_ItemFiscalBase.h"

// A goods item as its NF-e may state it, booked or staged: besides the shared item columns, the
// taxation the issuer's NF-e states (the "_dif" columns, beside the taxpayer's own in the plain
// ones), the DIFAL and poverty-fund amounts, the base reductions, the CEST, the nature of the
// PIS/COFINS revenue and the item number of the original document.
class TItemFiscalEmitente : public TItemFiscalBase {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcst_icms_dif MEMBER cod_fcst_icms_dif)
    Q_PROPERTY(qint64 cod_fcfop_dif MEMBER cod_fcfop_dif)
    Q_PROPERTY(QString cod_fnatureza_operacao_dif MEMBER cod_fnatureza_operacao_dif)
    Q_PROPERTY(double vlr_base_calc_icms_dif MEMBER vlr_base_calc_icms_dif)
    Q_PROPERTY(double alq_icms_dif MEMBER alq_icms_dif)
    Q_PROPERTY(double vlr_icms_dif MEMBER vlr_icms_dif)
    Q_PROPERTY(double vlr_base_calc_icms_st_dif MEMBER vlr_base_calc_icms_st_dif)
    Q_PROPERTY(double alq_icms_st_dif MEMBER alq_icms_st_dif)
    Q_PROPERTY(double vlr_icms_st_dif MEMBER vlr_icms_st_dif)
    Q_PROPERTY(QString flg_apur_ipi_dif MEMBER flg_apur_ipi_dif)
    Q_PROPERTY(QString cod_fcst_ipi_dif MEMBER cod_fcst_ipi_dif)
    Q_PROPERTY(QString cod_fenquadramento_dif MEMBER cod_fenquadramento_dif)
    Q_PROPERTY(double vlr_base_calc_ipi_dif MEMBER vlr_base_calc_ipi_dif)
    Q_PROPERTY(double alq_ipi_dif MEMBER alq_ipi_dif)
    Q_PROPERTY(double vlr_ipi_dif MEMBER vlr_ipi_dif)
    Q_PROPERTY(qint64 cod_fcst_pis_dif MEMBER cod_fcst_pis_dif)
    Q_PROPERTY(double vlr_base_calc_pis_dif MEMBER vlr_base_calc_pis_dif)
    Q_PROPERTY(double alq_pis_dif MEMBER alq_pis_dif)
    Q_PROPERTY(double qtd_base_calc_pis_dif MEMBER qtd_base_calc_pis_dif)
    Q_PROPERTY(double alq_pis_qtd_dif MEMBER alq_pis_qtd_dif)
    Q_PROPERTY(double vlr_pis_dif MEMBER vlr_pis_dif)
    Q_PROPERTY(qint64 cod_fcst_cofins_dif MEMBER cod_fcst_cofins_dif)
    Q_PROPERTY(double vlr_base_calc_cofins_dif MEMBER vlr_base_calc_cofins_dif)
    Q_PROPERTY(double alq_cofins_dif MEMBER alq_cofins_dif)
    Q_PROPERTY(double qtd_base_calc_cofins_dif MEMBER qtd_base_calc_cofins_dif)
    Q_PROPERTY(double alq_cofins_qtd_dif MEMBER alq_cofins_qtd_dif)
    Q_PROPERTY(double vlr_cofins_dif MEMBER vlr_cofins_dif)
    Q_PROPERTY(double vlr_icms_outros_dif MEMBER vlr_icms_outros_dif)
    Q_PROPERTY(double vlr_icms_isentos_dif MEMBER vlr_icms_isentos_dif)
    Q_PROPERTY(double alq_recolhimento_difal MEMBER alq_recolhimento_difal)
    Q_PROPERTY(double vlr_difal MEMBER vlr_difal)
    Q_PROPERTY(double alq_recolhimento_difal_dest MEMBER alq_recolhimento_difal_dest)
    Q_PROPERTY(double vlr_difal_dest MEMBER vlr_difal_dest)
    Q_PROPERTY(double alq_fundo_pobreza MEMBER alq_fundo_pobreza)
    Q_PROPERTY(double vlr_fundo_pobreza MEMBER vlr_fundo_pobreza)
    Q_PROPERTY(double alq_red_icms MEMBER alq_red_icms)
    Q_PROPERTY(double alq_red_icms_st MEMBER alq_red_icms_st)
    Q_PROPERTY(QString cod_cest MEMBER cod_cest)
    Q_PROPERTY(QString cod_fnat_rec_pis MEMBER cod_fnat_rec_pis)
    Q_PROPERTY(QString cod_fnat_rec_cofins MEMBER cod_fnat_rec_cofins)
    Q_PROPERTY(qint64 num_item_original MEMBER num_item_original)

  public:
    // Overrides a virtual destructor, so an item deleted through a base pointer also frees the
    // strings held here.
    ~TItemFiscalEmitente() override;

    // From here to vlr_icms_isentos_dif each member has the type of the base member of the same
    // name without the suffix. Keep the pairs alike, or a value moved between them would be
    // converted.
    QString cod_fcst_icms_dif;
    // Zero until set, like the other numbers here, so an unset value and a true zero look the
    // same.
    qint64 cod_fcfop_dif = 0;
    QString cod_fnatureza_operacao_dif;
    // A binary double, like the other amounts: two computed values may differ in the last digits,
    // so compare them after rounding.
    double vlr_base_calc_icms_dif = 0;
    double alq_icms_dif = 0;
    double vlr_icms_dif = 0;
    double vlr_base_calc_icms_st_dif = 0;
    double alq_icms_st_dif = 0;
    double vlr_icms_st_dif = 0;
    QString flg_apur_ipi_dif;
    QString cod_fcst_ipi_dif;
    QString cod_fenquadramento_dif;
    double vlr_base_calc_ipi_dif = 0;
    double alq_ipi_dif = 0;
    double vlr_ipi_dif = 0;
    // An integer, unlike the text codes of ICMS and IPI: a code written 01 is held as 1, and its
    // leading zero must be put back where two digits are needed.
    qint64 cod_fcst_pis_dif = 0;
    double vlr_base_calc_pis_dif = 0;
    double alq_pis_dif = 0;
    // PIS can be charged per unit instead of on the value, hence a second base and rate beside the
    // first pair: 100 units at 0.05 each give 5.00.
    double qtd_base_calc_pis_dif = 0;
    double alq_pis_qtd_dif = 0;
    double vlr_pis_dif = 0;
    qint64 cod_fcst_cofins_dif = 0;
    double vlr_base_calc_cofins_dif = 0;
    double alq_cofins_dif = 0;
    double qtd_base_calc_cofins_dif = 0;
    double alq_cofins_qtd_dif = 0;
    double vlr_cofins_dif = 0;
    double vlr_icms_outros_dif = 0;
    double vlr_icms_isentos_dif = 0;
    double alq_recolhimento_difal = 0;
    double vlr_difal = 0;
    double alq_recolhimento_difal_dest = 0;
    double vlr_difal_dest = 0;
    double alq_fundo_pobreza = 0;
    double vlr_fundo_pobreza = 0;
    // The ICMS and ICMS-ST base reductions (percent).
    double alq_red_icms = 0;
    double alq_red_icms_st = 0;
    // Text, since a CEST may begin with a zero, which a number would drop.
    QString cod_cest;
    QString cod_fnat_rec_pis;
    QString cod_fnat_rec_cofins;
    qint64 num_item_original = 0;

  protected:
    // Only as the base of an item class, which has the invokable constructor.
    TItemFiscalEmitente(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                        QObject* parent = nullptr);
};
