#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioFilho.h"

class TConexaoServidor;

// A coupon item (tab_fmovto_ecf): one product line of a sales coupon of one ECF unit and day,
// with its PIS, COFINS and ICMS data, numbered from SEQ_FMOVTO_ECF. It is a child of a Z
// reduction or of a daily summary map, or stands alone when the imports create it (no parent).
// It copies nothing from its parent when written: whoever adds an item fills its key. PIS and
// COFINS situations left 0 are written as null.
class TMovtoECF : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 num_ecf MEMBER num_ecf)
    Q_PROPERTY(QDate dta_movto_ecf MEMBER dta_movto_ecf)
    Q_PROPERTY(QString nr_seq_oper MEMBER nr_seq_oper)
    Q_PROPERTY(qint64 num_fmovto_ecf MEMBER num_fmovto_ecf)
    Q_PROPERTY(QString cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(qint64 cod_ftipo_ativ_item MEMBER cod_ftipo_ativ_item)
    Q_PROPERTY(QString cod_fbarras MEMBER cod_fbarras)
    Q_PROPERTY(QString und_mvto_ecf MEMBER und_mvto_ecf)
    Q_PROPERTY(double qtd_item MEMBER qtd_item)
    Q_PROPERTY(double vlr_item MEMBER vlr_item)
    Q_PROPERTY(double vlr_desconto MEMBER vlr_desconto)
    Q_PROPERTY(double vlr_acrescimo MEMBER vlr_acrescimo)
    Q_PROPERTY(double qtd_cancelado MEMBER qtd_cancelado)
    Q_PROPERTY(double vlr_cancelado MEMBER vlr_cancelado)
    Q_PROPERTY(qint64 cod_fcst_pis MEMBER cod_fcst_pis)
    Q_PROPERTY(double vlr_bc_pis MEMBER vlr_bc_pis)
    Q_PROPERTY(double alq_pis MEMBER alq_pis)
    Q_PROPERTY(double qtd_base_calc_pis MEMBER qtd_base_calc_pis)
    Q_PROPERTY(double alq_pis_qtd MEMBER alq_pis_qtd)
    Q_PROPERTY(double vlr_pis MEMBER vlr_pis)
    Q_PROPERTY(qint64 cod_fcst_cofins MEMBER cod_fcst_cofins)
    Q_PROPERTY(double vlr_bc_cofins MEMBER vlr_bc_cofins)
    Q_PROPERTY(double alq_cofins MEMBER alq_cofins)
    Q_PROPERTY(double qtd_base_calc_cofins MEMBER qtd_base_calc_cofins)
    Q_PROPERTY(double alq_cofins_qtd MEMBER alq_cofins_qtd)
    Q_PROPERTY(double vlr_cofins MEMBER vlr_cofins)
    Q_PROPERTY(QString cod_fcst_icms MEMBER cod_fcst_icms)
    Q_PROPERTY(double vlr_bc_icms MEMBER vlr_bc_icms)
    Q_PROPERTY(double alq_icms MEMBER alq_icms)
    Q_PROPERTY(double vlr_icms MEMBER vlr_icms)
    Q_PROPERTY(double vlr_icms_isento MEMBER vlr_icms_isento)
    Q_PROPERTY(double vlr_icms_nt_ni MEMBER vlr_icms_nt_ni)
    Q_PROPERTY(double vlr_icms_st MEMBER vlr_icms_st)
    Q_PROPERTY(double vlr_pis_st MEMBER vlr_pis_st)
    Q_PROPERTY(double vlr_cofins_st MEMBER vlr_cofins_st)
    Q_PROPERTY(qint64 cod_fcfop MEMBER cod_fcfop)
    Q_PROPERTY(qint64 num_tot_ecf MEMBER num_tot_ecf)
    Q_PROPERTY(QString flg_ind_trib MEMBER flg_ind_trib)
    Q_PROPERTY(QString cod_fnat_rec MEMBER cod_fnat_rec)
    Q_PROPERTY(QString cod_fncm MEMBER cod_fncm)
    Q_PROPERTY(qint64 cod_ftipi MEMBER cod_ftipi)
    Q_PROPERTY(QString cod_fcontabil MEMBER cod_fcontabil)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString nom_participante MEMBER nom_participante)
    Q_PROPERTY(QString cod_fmodelo MEMBER cod_fmodelo)
    Q_PROPERTY(QString chv_cfe MEMBER chv_cfe)
    Q_PROPERTY(qint64 lj_associacao MEMBER lj_associacao)
    Q_PROPERTY(qint64 lj_codig MEMBER lj_codig)
    Q_PROPERTY(QString ecf_numero MEMBER ecf_numero)
    Q_PROPERTY(qint64 pr_codint MEMBER pr_codint)
    Q_PROPERTY(QString pr_cbarra MEMBER pr_cbarra)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString num_cupom MEMBER num_cupom)
    Q_PROPERTY(qint64 num_item_cupom MEMBER num_item_cupom)

  public:
    // ObjetoPai: a Z reduction, a daily summary map, or nullptr for an item used alone.
    Q_INVOKABLE TMovtoECF(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                          QObject* parent = nullptr);
    ~TMovtoECF() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fmovto_ecf"); }
    // Establishment, ECF, date, product and bar code, each refused with EVorstalDBAlert. An
    // insert without an item number draws one from SEQ_FMOVTO_ECF.
    void EfetuarPreValidacao() override;
    // The items of the parent's coupon num_coo_sel (its ECF and day) whose product is
    // registered, numbered num_item in item-number order. Every column the class writes is
    // listed, so that an item altered through the list keeps what it holds.
    QString SQLListarFilhos() override;
    // Copies no key, only the parent's tenant.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The insert of one coupon-item row of an import dataset. An item with its place in its
    // coupon (num_item_cupom, given by the ERP integration file) also writes its coupon number
    // and the tenant, takes the item number drawn by the pre-validation (else from
    // SEQ_FMOVTO_ECF), and updates instead the item
    // stored before at the same place of the same coupon (taxpayer, establishment, ECF, day,
    // coupon number), which keeps its item number.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    // The caption of a coupon-item column (any case); "_" and the name in upper case for a
    // name it does not know.
    static QString DescricaoCampo(const QString& NomeCampo);
    // The taxpayer's latest accounting year in force on Data (a "dd/mm/yyyy" text, as the
    // window shows it); empty when there is none.
    static QString RetornaExercicio(const QString& Contribuinte, const QString& Data,
                                    TConexaoServidor* Conexao);
    // The first two characters of the NCM as a number; 77 when they are not one.
    static int NCMToGenero(const QString& Cod_Fncm);

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 num_ecf = 0;
    QDate dta_movto_ecf;
    QString nr_seq_oper;
    qint64 num_fmovto_ecf = 0;
    QString cod_fproduto;
    qint64 cod_ftipo_ativ_item = 0;
    QString cod_fbarras;
    QString und_mvto_ecf;
    double qtd_item = 0;
    double vlr_item = 0;
    double vlr_desconto = 0;
    double vlr_acrescimo = 0;
    double qtd_cancelado = 0;
    double vlr_cancelado = 0;
    qint64 cod_fcst_pis = 0;
    double vlr_bc_pis = 0;
    double alq_pis = 0;
    double qtd_base_calc_pis = 0;
    double alq_pis_qtd = 0;
    double vlr_pis = 0;
    qint64 cod_fcst_cofins = 0;
    double vlr_bc_cofins = 0;
    double alq_cofins = 0;
    double qtd_base_calc_cofins = 0;
    double alq_cofins_qtd = 0;
    double vlr_cofins = 0;
    QString cod_fcst_icms;
    double vlr_bc_icms = 0;
    double alq_icms = 0;
    double vlr_icms = 0;
    double vlr_icms_isento = 0;
    double vlr_icms_nt_ni = 0;
    double vlr_icms_st = 0;
    // PIS and COFINS withheld by substitution (a CF-e item's PISST and COFINSST groups).
    double vlr_pis_st = 0;
    double vlr_cofins_st = 0;
    qint64 cod_fcfop = 0;
    qint64 num_tot_ecf = 0;
    QString flg_ind_trib;
    QString cod_fnat_rec;
    QString cod_fncm;
    qint64 cod_ftipi = 0;
    QString cod_fcontabil;
    QString cod_fparticipante;
    QString nom_participante;
    QString cod_fmodelo;
    QString chv_cfe;
    qint64 lj_associacao = 0;
    qint64 lj_codig = 0;
    QString ecf_numero;
    qint64 pr_codint = 0;
    QString pr_cbarra;
    QString cod_fsistema;
    QString num_cupom;
    // The item's place among the items of its coupon in an ERP integration file; 0 otherwise.
    qint64 num_item_cupom = 0;
};
