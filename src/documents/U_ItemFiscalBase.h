#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// The columns every item row of a fiscal document carries, booked (tab_fdocto_fiscal_item) or
// staged by the XML import (tab_edocto_fiscal_item), goods or service: the taxpayer and the
// document's kind, product, quantity and values, the ICMS, IPI, PIS and COFINS as the taxpayer
// books them, and the item's fiscal classification. Each item class adds its keys and the
// columns of its own; the account (cod_fplano_contas) is one of those, a number in the booked
// goods item and a text elsewhere.
class TItemFiscalBase : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString flg_docto_fiscal MEMBER flg_docto_fiscal)
    Q_PROPERTY(QString cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(QString des_complementar MEMBER des_complementar)
    Q_PROPERTY(double qtd_item MEMBER qtd_item)
    Q_PROPERTY(QString und_item MEMBER und_item)
    Q_PROPERTY(double vlr_item MEMBER vlr_item)
    Q_PROPERTY(double vlr_desconto MEMBER vlr_desconto)
    Q_PROPERTY(QString cod_fnat_bc_cred MEMBER cod_fnat_bc_cred)
    Q_PROPERTY(QString flg_orig_cred MEMBER flg_orig_cred)
    Q_PROPERTY(QString flg_movto MEMBER flg_movto)
    Q_PROPERTY(QString cod_fcst_icms MEMBER cod_fcst_icms)
    Q_PROPERTY(qint64 cod_fcfop MEMBER cod_fcfop)
    Q_PROPERTY(QString cod_fnatureza_operacao MEMBER cod_fnatureza_operacao)
    Q_PROPERTY(double vlr_base_calc_icms MEMBER vlr_base_calc_icms)
    Q_PROPERTY(double alq_icms MEMBER alq_icms)
    Q_PROPERTY(double vlr_icms MEMBER vlr_icms)
    Q_PROPERTY(double vlr_base_calc_icms_st MEMBER vlr_base_calc_icms_st)
    Q_PROPERTY(double alq_icms_st MEMBER alq_icms_st)
    Q_PROPERTY(double vlr_icms_st MEMBER vlr_icms_st)
    Q_PROPERTY(QString flg_apur_ipi MEMBER flg_apur_ipi)
    Q_PROPERTY(QString cod_fcst_ipi MEMBER cod_fcst_ipi)
    Q_PROPERTY(QString cod_fenquadramento MEMBER cod_fenquadramento)
    Q_PROPERTY(double vlr_base_calc_ipi MEMBER vlr_base_calc_ipi)
    Q_PROPERTY(double alq_ipi MEMBER alq_ipi)
    Q_PROPERTY(double vlr_ipi MEMBER vlr_ipi)
    Q_PROPERTY(qint64 cod_fcst_pis MEMBER cod_fcst_pis)
    Q_PROPERTY(double vlr_base_calc_pis MEMBER vlr_base_calc_pis)
    Q_PROPERTY(double alq_pis MEMBER alq_pis)
    Q_PROPERTY(double qtd_base_calc_pis MEMBER qtd_base_calc_pis)
    Q_PROPERTY(double alq_pis_qtd MEMBER alq_pis_qtd)
    Q_PROPERTY(double vlr_pis MEMBER vlr_pis)
    Q_PROPERTY(qint64 cod_fcst_cofins MEMBER cod_fcst_cofins)
    Q_PROPERTY(double vlr_base_calc_cofins MEMBER vlr_base_calc_cofins)
    Q_PROPERTY(double alq_cofins MEMBER alq_cofins)
    Q_PROPERTY(double qtd_base_calc_cofins MEMBER qtd_base_calc_cofins)
    Q_PROPERTY(double alq_cofins_qtd MEMBER alq_cofins_qtd)
    Q_PROPERTY(double vlr_cofins MEMBER vlr_cofins)
    Q_PROPERTY(QString cod_fcentro_custo MEMBER cod_fcentro_custo)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(double vlr_icms_outros MEMBER vlr_icms_outros)
    Q_PROPERTY(double vlr_icms_isentos MEMBER vlr_icms_isentos)
    Q_PROPERTY(qint64 cod_ftipo_ativ_item MEMBER cod_ftipo_ativ_item)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(QString cod_fncm MEMBER cod_fncm)
    Q_PROPERTY(qint64 cod_ftipi MEMBER cod_ftipi)

  public:
    ~TItemFiscalBase() override;

    // An item's insert is its statement alone: a document's items go to the server together.
    bool InclusaoConjunta() const override { return true; }

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString flg_docto_fiscal;
    QString cod_fproduto;
    QString des_complementar;
    double qtd_item = 0;
    QString und_item;
    double vlr_item = 0;
    double vlr_desconto = 0;
    QString cod_fnat_bc_cred;
    QString flg_orig_cred;
    QString flg_movto;
    QString cod_fcst_icms;
    qint64 cod_fcfop = 0;
    QString cod_fnatureza_operacao;
    double vlr_base_calc_icms = 0;
    double alq_icms = 0;
    double vlr_icms = 0;
    double vlr_base_calc_icms_st = 0;
    double alq_icms_st = 0;
    double vlr_icms_st = 0;
    QString flg_apur_ipi;
    QString cod_fcst_ipi;
    QString cod_fenquadramento;
    double vlr_base_calc_ipi = 0;
    double alq_ipi = 0;
    double vlr_ipi = 0;
    qint64 cod_fcst_pis = 0;
    double vlr_base_calc_pis = 0;
    double alq_pis = 0;
    double qtd_base_calc_pis = 0;
    double alq_pis_qtd = 0;
    double vlr_pis = 0;
    qint64 cod_fcst_cofins = 0;
    double vlr_base_calc_cofins = 0;
    double alq_cofins = 0;
    double qtd_base_calc_cofins = 0;
    double alq_cofins_qtd = 0;
    double vlr_cofins = 0;
    QString cod_fcentro_custo;
    QString cod_fparticipante;
    QString cod_fsistema;
    double vlr_icms_outros = 0;
    double vlr_icms_isentos = 0;
    qint64 cod_ftipo_ativ_item = 0;
    qint64 chv_escrita = 0;
    QString cod_fncm;
    qint64 cod_ftipi = 0;

  protected:
    // Only as the base of an item class, which has the invokable constructor.
    TItemFiscalBase(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                    QObject* parent = nullptr);
};
