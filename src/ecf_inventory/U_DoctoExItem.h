#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

class TDoctoEx;

// An item of an other document (tab_fdocto_ex_item): the document's key and the item number,
// product, quantity and values, the PIS/COFINS and ICMS detail and, in the "_dif" columns, the
// taxes as stated by the issuer. The document's emitter is carried in memory. Optional integer
// codes left 0 (CFOP, TIPI exception, natures, credit type, account) are written as null.
// Imports write items one by one, without a document object.
class TDoctoExItem : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 cod_fdocto_ex MEMBER cod_fdocto_ex)
    Q_PROPERTY(QString flg_docto_ex MEMBER flg_docto_ex)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(qint64 cod_fdocto_ex_item MEMBER cod_fdocto_ex_item)
    Q_PROPERTY(qint64 cod_ftipo_ativ_item MEMBER cod_ftipo_ativ_item)
    Q_PROPERTY(QString cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(QString des_complementar MEMBER des_complementar)
    Q_PROPERTY(double qtd_item MEMBER qtd_item)
    Q_PROPERTY(QString und_item MEMBER und_item)
    Q_PROPERTY(double vlr_item MEMBER vlr_item)
    Q_PROPERTY(double vlr_desconto MEMBER vlr_desconto)
    Q_PROPERTY(qint64 cod_fnat_bc_cred MEMBER cod_fnat_bc_cred)
    Q_PROPERTY(QString flg_orig_cred MEMBER flg_orig_cred)
    Q_PROPERTY(QString cod_fnatureza_operacao MEMBER cod_fnatureza_operacao)
    Q_PROPERTY(qint64 cod_fcfop MEMBER cod_fcfop)
    Q_PROPERTY(QString cod_fcst_icms MEMBER cod_fcst_icms)
    Q_PROPERTY(double vlr_base_calc_icms MEMBER vlr_base_calc_icms)
    Q_PROPERTY(double alq_icms MEMBER alq_icms)
    Q_PROPERTY(double vlr_icms MEMBER vlr_icms)
    Q_PROPERTY(double vlr_base_calc_icms_st MEMBER vlr_base_calc_icms_st)
    Q_PROPERTY(double alq_icms_st MEMBER alq_icms_st)
    Q_PROPERTY(double vlr_icms_st MEMBER vlr_icms_st)
    Q_PROPERTY(qint64 cod_fcst_pis MEMBER cod_fcst_pis)
    Q_PROPERTY(double vlr_base_calc_pis MEMBER vlr_base_calc_pis)
    Q_PROPERTY(double alq_pis MEMBER alq_pis)
    Q_PROPERTY(double vlr_pis MEMBER vlr_pis)
    Q_PROPERTY(qint64 cod_fcst_cofins MEMBER cod_fcst_cofins)
    Q_PROPERTY(double vlr_base_calc_cofins MEMBER vlr_base_calc_cofins)
    Q_PROPERTY(double alq_cofins MEMBER alq_cofins)
    Q_PROPERTY(double vlr_cofins MEMBER vlr_cofins)
    Q_PROPERTY(qint64 cod_fccontabil MEMBER cod_fccontabil)
    Q_PROPERTY(QString cod_fcentro_custo MEMBER cod_fcentro_custo)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString flg_nat_frete MEMBER flg_nat_frete)
    Q_PROPERTY(QString cod_fncm MEMBER cod_fncm)
    Q_PROPERTY(qint64 cod_ftipi MEMBER cod_ftipi)
    Q_PROPERTY(QString cod_fnat_rec_pis MEMBER cod_fnat_rec_pis)
    Q_PROPERTY(QString cod_fnat_rec_cofins MEMBER cod_fnat_rec_cofins)
    Q_PROPERTY(double vlr_red_bc_icms MEMBER vlr_red_bc_icms)
    Q_PROPERTY(double vl_bc_icms_uf MEMBER vl_bc_icms_uf)
    Q_PROPERTY(double vl_icms_uf MEMBER vl_icms_uf)
    Q_PROPERTY(QString cod_fobs MEMBER cod_fobs)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(qint64 cod_ftipo_credito MEMBER cod_ftipo_credito)
    Q_PROPERTY(QString flg_emitente MEMBER flg_emitente)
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

  public:
    // With a document, its code and taxpayer.
    Q_INVOKABLE TDoctoExItem(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                             QObject* parent = nullptr);
    ~TDoctoExItem() override;

    // A stand-alone item (imports, log reprocessing), or one of the document.
    static TNegocioPtr<TDoctoExItem> Create(TConexaoServidor* ConexaoServidor,
                                            TDoctoEx* ObjetoPai = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fdocto_ex_item"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The item list's status columns and the three table columns the item does not keep are
    // passed over; any other name goes to the base, which logs the names it does not know.
    void SetarValorAtributo(const QString& NomeAtributo, const QVariant& Valor) override;
    // Checks by the document's kind; kinds "0" and "2" get NCM "77000000" without TIPI
    // exception (and "0" without CFOP). A refusal leaves its text in log_msg and raises
    // EVorstalError.
    void EfetuarPreValidacao() override;
    // The insert of one item row of the import dataset; a value that must be a number and is
    // not refuses the row with EVorstalErrorIntegration naming the column.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // The document's items with the descriptions of product, activity type and credit nature.
    QString SQLListarFilhos() override;
    // The document's key, emitter and tenant.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;

    // The caption of an item column (and of the item columns of the document's search);
    // "_" and the name in capitals when it has none.
    static QString DescricaoCampo(const QString& NomeCampo);
    // Display formats of an item dataset's field.
    static void FormatarCampo(TField* Campo);
    // The taxpayer's accounting year in force at the date (dd/mm/yyyy); empty when none.
    static QString RetornaExercicio(const QString& Contribuinte, const QString& Data,
                                    TConexaoServidor* Conexao);

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 cod_fdocto_ex = 0;
    QString flg_docto_ex;
    QString cod_fparticipante;
    qint64 cod_fdocto_ex_item = 0;
    qint64 cod_ftipo_ativ_item = 0;
    QString cod_fproduto;
    QString des_complementar;
    double qtd_item = 0;
    QString und_item;
    double vlr_item = 0;
    double vlr_desconto = 0;
    qint64 cod_fnat_bc_cred = 0;
    QString flg_orig_cred;
    QString cod_fnatureza_operacao;
    qint64 cod_fcfop = 0;
    QString cod_fcst_icms;
    double vlr_base_calc_icms = 0;
    double alq_icms = 0;
    double vlr_icms = 0;
    double vlr_base_calc_icms_st = 0;
    double alq_icms_st = 0;
    double vlr_icms_st = 0;
    qint64 cod_fcst_pis = 0;
    double vlr_base_calc_pis = 0;
    double alq_pis = 0;
    double vlr_pis = 0;
    qint64 cod_fcst_cofins = 0;
    double vlr_base_calc_cofins = 0;
    double alq_cofins = 0;
    double vlr_cofins = 0;
    qint64 cod_fccontabil = 0;
    QString cod_fcentro_custo;
    QString cod_fsistema;
    QString flg_nat_frete;
    QString cod_fncm;
    qint64 cod_ftipi = 0;
    QString cod_fnat_rec_pis;
    QString cod_fnat_rec_cofins;
    double vlr_red_bc_icms = 0;
    double vl_bc_icms_uf = 0;
    double vl_icms_uf = 0;
    QString cod_fobs;
    qint64 chv_escrita = 0;
    qint64 cod_ftipo_credito = 0;
    QString flg_emitente;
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

  private:
    [[noreturn]] void Recusar(const QString& Mensagem);
};
