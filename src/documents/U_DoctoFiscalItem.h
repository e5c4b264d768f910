#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "U_ClasseNegocioFilho.h"
#include "U_InclusaoPorCopia.h"

class TDoctoFiscal;

// A goods line of a fiscal document (tab_fdocto_fiscal_item, activity type 0 to 8; type 9 rows
// of the same table are service items): the document's key and the item number, product,
// quantity and values, the taxes as booked and, in the "_dif" columns, as stated on the
// issuer's NF-e, with the DIFAL and FCP amounts. Credit type, account and ICMS-relief reason
// are written as null when 0, however the object is made.
class TDoctoFiscalItem : public TClasseNegocioFilho, public TInclusaoPorCopia {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 cod_fdocto_fiscal MEMBER cod_fdocto_fiscal)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(qint64 cod_fdocto_fiscal_item MEMBER cod_fdocto_fiscal_item)
    Q_PROPERTY(qint64 num_item_original MEMBER num_item_original)
    Q_PROPERTY(QString cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(qint64 cod_ftipo_ativ_item MEMBER cod_ftipo_ativ_item)
    Q_PROPERTY(QString des_complementar MEMBER des_complementar)
    Q_PROPERTY(double qtd_item MEMBER qtd_item)
    Q_PROPERTY(QString und_item MEMBER und_item)
    Q_PROPERTY(double vlr_item MEMBER vlr_item)
    Q_PROPERTY(double vlr_desconto MEMBER vlr_desconto)
    Q_PROPERTY(double vlr_frete MEMBER vlr_frete)
    Q_PROPERTY(double vlr_outras_despesas MEMBER vlr_outras_despesas)
    Q_PROPERTY(QString cod_fnat_bc_cred MEMBER cod_fnat_bc_cred)
    Q_PROPERTY(QString flg_orig_cred MEMBER flg_orig_cred)
    Q_PROPERTY(QString flg_movto MEMBER flg_movto)
    Q_PROPERTY(QString cod_fcst_icms MEMBER cod_fcst_icms)
    Q_PROPERTY(QString cod_fcsosn MEMBER cod_fcsosn)
    Q_PROPERTY(double alq_red_icms MEMBER alq_red_icms)
    Q_PROPERTY(double alq_red_icms_st MEMBER alq_red_icms_st)
    Q_PROPERTY(qint64 cod_fcfop MEMBER cod_fcfop)
    Q_PROPERTY(QString cod_fnatureza_operacao MEMBER cod_fnatureza_operacao)
    Q_PROPERTY(double vlr_base_calc_icms MEMBER vlr_base_calc_icms)
    Q_PROPERTY(double alq_icms MEMBER alq_icms)
    Q_PROPERTY(double vlr_icms MEMBER vlr_icms)
    Q_PROPERTY(double vlr_base_calc_icms_st MEMBER vlr_base_calc_icms_st)
    Q_PROPERTY(double alq_icms_st MEMBER alq_icms_st)
    Q_PROPERTY(double vlr_icms_st MEMBER vlr_icms_st)
    Q_PROPERTY(double vlr_icms_outros MEMBER vlr_icms_outros)
    Q_PROPERTY(double vlr_icms_isentos MEMBER vlr_icms_isentos)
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
    Q_PROPERTY(QString cod_fnat_rec_pis MEMBER cod_fnat_rec_pis)
    Q_PROPERTY(QString cod_fnat_rec_cofins MEMBER cod_fnat_rec_cofins)
    Q_PROPERTY(qint64 cod_ftipo_credito MEMBER cod_ftipo_credito)
    Q_PROPERTY(qint64 cod_fplano_contas MEMBER cod_fplano_contas)
    Q_PROPERTY(QString cod_fcentro_custo MEMBER cod_fcentro_custo)
    Q_PROPERTY(QString cod_fncm MEMBER cod_fncm)
    Q_PROPERTY(qint64 cod_ftipi MEMBER cod_ftipi)
    Q_PROPERTY(QString cod_cest MEMBER cod_cest)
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
    Q_PROPERTY(double vlr_bcfcp MEMBER vlr_bcfcp)
    Q_PROPERTY(double alq_fcp MEMBER alq_fcp)
    Q_PROPERTY(double vlr_fcp MEMBER vlr_fcp)
    Q_PROPERTY(double vlr_bcfcpst MEMBER vlr_bcfcpst)
    Q_PROPERTY(double alq_fcpst MEMBER alq_fcpst)
    Q_PROPERTY(double vlr_fcpst MEMBER vlr_fcpst)
    Q_PROPERTY(double vlr_bcfcpstret MEMBER vlr_bcfcpstret)
    Q_PROPERTY(double alq_fcpstret MEMBER alq_fcpstret)
    Q_PROPERTY(double vlr_fcpstret MEMBER vlr_fcpstret)
    Q_PROPERTY(double alq_max_cons MEMBER alq_max_cons)
    Q_PROPERTY(double vlr_icmsdeson MEMBER vlr_icmsdeson)
    Q_PROPERTY(qint64 flg_motdesicms MEMBER flg_motdesicms)
    Q_PROPERTY(QString cod_fservico MEMBER cod_fservico)
    Q_PROPERTY(QString flg_docto_fiscal MEMBER flg_docto_fiscal)
    Q_PROPERTY(QString log_cod_fsituacao MEMBER log_cod_fsituacao)
    Q_PROPERTY(qint64 finalidadeNFe MEMBER finalidadeNFe)

  public:
    Q_INVOKABLE TDoctoFiscalItem(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                 QObject* parent = nullptr);
    ~TDoctoFiscalItem() override;

    // A stand-alone item (imports, log reprocessing): with a document, its key.
    static TNegocioPtr<TDoctoFiscalItem> Create(TConexaoServidor* ConexaoServidor,
                                                TDoctoFiscal* ObjetoPai);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fdocto_fiscal_item"); }
    // The typed copy that follows the copy of the row by column name: the issuer's "_dif" values.
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The item checks; a refusal leaves its text in log_msg and raises EVorstalError.
    void EfetuarPreValidacao() override;
    void EfetuarValidacao() override {}
    // The insert of one item row of the import dataset; a bad number refuses the row.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The same row for a bulk copy: the insert's columns and values.
    QStringList ColunasInclusaoIntegracao() const override;
    QVariantList ValoresInclusaoIntegracao(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // The parent document's goods items (activity type other than 9) with the product's
    // description.
    QString SQLListarFilhos() override;
    // The document's key, situation and tenant.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;

    // The caption of an item column: "_" and the name in capitals when it has none.
    static QString DescricaoCampo(const QString& NomeCampo);
    // The taxpayer's accounting year in force at the date (dd/mm/yyyy or ISO); empty when
    // none has begun.
    static QString RetornaExercicio(const QString& Contribuinte, const QString& Data,
                                    TConexaoServidor* Conexao);
    void Calcular_Vlr_Fundo_Pobreza() {}

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 cod_fdocto_fiscal = 0;
    QString cod_fparticipante;
    QString cod_fsistema;
    qint64 chv_escrita = 0;
    qint64 cod_fdocto_fiscal_item = 0;
    qint64 num_item_original = 0;
    QString cod_fproduto;
    qint64 cod_ftipo_ativ_item = 0;
    QString des_complementar;
    double qtd_item = 0;
    QString und_item;
    double vlr_item = 0;
    double vlr_desconto = 0;
    double vlr_frete = 0;
    double vlr_outras_despesas = 0;
    QString cod_fnat_bc_cred;
    QString flg_orig_cred;
    QString flg_movto;
    QString cod_fcst_icms;
    // A Simples Nacional item: the goods origin followed by the CSOSN ("0101"); its CST column
    // stays empty.
    QString cod_fcsosn;
    // The ICMS and ICMS-ST base reductions (percent).
    double alq_red_icms = 0;
    double alq_red_icms_st = 0;
    qint64 cod_fcfop = 0;
    QString cod_fnatureza_operacao;
    double vlr_base_calc_icms = 0;
    double alq_icms = 0;
    double vlr_icms = 0;
    double vlr_base_calc_icms_st = 0;
    double alq_icms_st = 0;
    double vlr_icms_st = 0;
    double vlr_icms_outros = 0;
    double vlr_icms_isentos = 0;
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
    QString cod_fnat_rec_pis;
    QString cod_fnat_rec_cofins;
    qint64 cod_ftipo_credito = 0;
    qint64 cod_fplano_contas = 0;
    QString cod_fcentro_custo;
    QString cod_fncm;
    qint64 cod_ftipi = 0;
    QString cod_cest;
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
    double alq_recolhimento_difal_dest = 0;
    double vlr_difal_dest = 0;
    double alq_fundo_pobreza = 0;
    double vlr_fundo_pobreza = 0;
    double vlr_bcfcp = 0;
    double alq_fcp = 0;
    double vlr_fcp = 0;
    double vlr_bcfcpst = 0;
    double alq_fcpst = 0;
    double vlr_fcpst = 0;
    double vlr_bcfcpstret = 0;
    double alq_fcpstret = 0;
    double vlr_fcpstret = 0;
    double alq_max_cons = 0;
    double vlr_icmsdeson = 0;
    qint64 flg_motdesicms = 0;
    QString cod_fservico;
    QString flg_docto_fiscal;
    QString log_cod_fsituacao;
    qint64 finalidadeNFe = 0;

  protected:
    // The columns of the integration row and how each is written (DoctoFiscalSQL): texts,
    // whole numbers and those that must be given; every other one a number. The tenant follows.
    struct TColunasIntegracao {
        QStringList Colunas;
        QSet<QString> Textos;
        QSet<QString> Inteiros;
        QSet<QString> Obrigatorias;
    };
    // The goods item's; a subclass whose rows carry more columns appends them (one list for the
    // insert and the copy, so that a row is refused alike by both).
    virtual const TColunasIntegracao& ColunasIntegracao() const;

  private:
    // Stores the message in log_msg and raises it.
    [[noreturn]] void Recusar(const QString& Mensagem);
};
