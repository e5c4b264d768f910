#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"
#include "U_EDoctoFiscalSQL.h"

class TEDoctoFiscal;

// What the staged goods and service items share (tab_edocto_fiscal_item): the item's columns in
// three layers (the supplier's codes of the XML, the taxation its NF-e states in the "_dif"
// columns, and the taxpayer's entry taxation in the plain ones), the validation log of the row,
// and the completion of the taxpayer's registers. An item is never refused on save: every
// problem its checks find ends in des_log_msg and the row is stored.
class TEDoctoFiscalItemBase : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 cod_edocto_fiscal MEMBER cod_edocto_fiscal)
    Q_PROPERTY(QString flg_docto_fiscal MEMBER flg_docto_fiscal)
    Q_PROPERTY(qint64 cod_edocto_fiscal_item MEMBER cod_edocto_fiscal_item)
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
    Q_PROPERTY(QString cod_fplano_contas MEMBER cod_fplano_contas)
    Q_PROPERTY(QString cod_fcentro_custo MEMBER cod_fcentro_custo)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(double vlr_icms_outros MEMBER vlr_icms_outros)
    Q_PROPERTY(double vlr_icms_isentos MEMBER vlr_icms_isentos)
    Q_PROPERTY(qint64 cod_ftipo_ativ_item MEMBER cod_ftipo_ativ_item)
    Q_PROPERTY(QString cod_fncm MEMBER cod_fncm)
    Q_PROPERTY(qint64 cod_ftipi MEMBER cod_ftipi)
    Q_PROPERTY(QString cod_fnat_rec_pis MEMBER cod_fnat_rec_pis)
    Q_PROPERTY(QString cod_fnat_rec_cofins MEMBER cod_fnat_rec_cofins)
    Q_PROPERTY(qint64 num_item_original MEMBER num_item_original)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(QString cod_icprod MEMBER cod_icprod)
    Q_PROPERTY(QString cod_icean MEMBER cod_icean)
    Q_PROPERTY(QString des_ixprod MEMBER des_ixprod)
    Q_PROPERTY(QString cod_iucom MEMBER cod_iucom)
    Q_PROPERTY(QString cod_iceantrib MEMBER cod_iceantrib)
    Q_PROPERTY(QString cod_iutrib MEMBER cod_iutrib)
    Q_PROPERTY(double qtd_emb_ean MEMBER qtd_emb_ean)
    Q_PROPERTY(QString cod_fproduto_novo MEMBER cod_fproduto_novo)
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
    Q_PROPERTY(double alq_fundo_pobreza MEMBER alq_fundo_pobreza)
    Q_PROPERTY(double vlr_fundo_pobreza MEMBER vlr_fundo_pobreza)
    Q_PROPERTY(double alq_recolhimento_difal_dest MEMBER alq_recolhimento_difal_dest)
    Q_PROPERTY(double vlr_difal_dest MEMBER vlr_difal_dest)
    Q_PROPERTY(QString cod_cest MEMBER cod_cest)
    Q_PROPERTY(QString des_log_msg MEMBER des_log_msg)
    Q_PROPERTY(double IVA MEMBER IVA)
    Q_PROPERTY(double alq_red_icms MEMBER alq_red_icms)
    Q_PROPERTY(double alq_red_icms_st MEMBER alq_red_icms_st)
    Q_PROPERTY(QString flg_nat_frete MEMBER flg_nat_frete)
    Q_PROPERTY(bool Replicando MEMBER Replicando)

  public:
    Q_INVOKABLE TEDoctoFiscalItemBase(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                      QObject* parent = nullptr);
    ~TEDoctoFiscalItemBase() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_edocto_fiscal_item"); }
    // Unless the header saves in integration mode (the XML import) and the object is not
    // replicating: creates the unit, the product (when cod_fproduto_novo names one), the GTIN
    // and the supplier-product credential that the item names and that do not exist yet; then
    // the product code becomes cod_fproduto and cod_fproduto_novo is emptied. A failure ends in
    // des_log_msg; registers created before it stay. A deletion creates nothing.
    void EfetuarValidacao() override;

    // The goods items of the other staged documents of the same establishment, participant and
    // taxpayer with the same supplier product code, issuer CFOP and issuer ICMS code.
    QString ListaItensAReplicar(const QString& codProduto) const;

    // Keeps an exception's message in des_log_msg: in front of the previous log, full stops
    // turned into blanks and ": " between.
    void RegistrarLog(const std::exception& e);

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 cod_edocto_fiscal = 0;
    QString flg_docto_fiscal;
    qint64 cod_edocto_fiscal_item = 0;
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
    QString cod_fplano_contas;
    QString cod_fcentro_custo;
    QString cod_fparticipante;
    QString cod_fsistema;
    double vlr_icms_outros = 0;
    double vlr_icms_isentos = 0;
    qint64 cod_ftipo_ativ_item = 0;
    QString cod_fncm;
    qint64 cod_ftipi = 0;
    QString cod_fnat_rec_pis;
    QString cod_fnat_rec_cofins;
    qint64 num_item_original = 0;
    qint64 chv_escrita = 0;
    QString cod_icprod;
    QString cod_icean;
    QString des_ixprod;
    QString cod_iucom;
    QString cod_iceantrib;
    QString cod_iutrib;
    double qtd_emb_ean = 0;
    QString cod_fproduto_novo;
    QString cod_fcst_icms_dif;
    qint64 cod_fcfop_dif = 0;
    QString cod_fnatureza_operacao_dif;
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
    qint64 cod_fcst_pis_dif = 0;
    double vlr_base_calc_pis_dif = 0;
    double alq_pis_dif = 0;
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
    double alq_fundo_pobreza = 0;
    double vlr_fundo_pobreza = 0;
    double alq_recolhimento_difal_dest = 0;
    double vlr_difal_dest = 0;
    QString cod_cest;
    QString des_log_msg;
    double IVA = 0;
    double alq_red_icms = 0;
    double alq_red_icms_st = 0;
    QString flg_nat_frete;
    bool Replicando = false;

  protected:
    // The columns of tab_edocto_fiscal_item both kinds write in their integration insert.
    static const EDoctoFiscalSQL::TColunas& ColunasInclusaoComuns();
    // Whether the register completion runs for this save.
    bool CompletaCadastros() const;
    // The unit code of the item: cod_iucom, else und_item.
    QString CodigoUnidade() const;
    // The product code of the item: cod_fproduto_novo, else cod_fproduto.
    QString CodigoProduto() const;

  private:
    void CompletarUnidade(const QString& Unidade);
    void CompletarProduto(const QString& Produto, const QString& Unidade);
    void CompletarGTIN(const QString& Produto, const QString& Unidade);
    void CompletarCredencial(const QString& Produto);
};
