/*
 * Declares the row that ties one service type to its accounts under a header, with the fields
 * exposed as Qt properties for access by name. Ten entry kinds repeat one group of five fields:
 * entry-text code, entry text, debit account, credit account and posting flag. The flag decides
 * how many of the two accounts must be filled, which EfetuarValidacao enforces on inclusion and
 * alteration. A new kind therefore touches the fields and properties here, and the null list, the
 * listing SQL, the rule table and the descriptions in the implementation.
 */
#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// The accounts and entry texts of one service type under an accounting-parameter header, per
// entry kind (PIS, COFINS, ISS, IRRF, INSS and CSLL, withheld or not, and the service operation
// itself). An account or entry text not chosen (0) is stored empty.
class TParametroServico : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_ftp_servico MEMBER cod_ftp_servico)
    Q_PROPERTY(qint64 cod_exercicio MEMBER cod_exercicio)
    Q_PROPERTY(qint64 cod_hist_contab_pis MEMBER cod_hist_contab_pis)
    Q_PROPERTY(QString des_hist_pis MEMBER des_hist_pis)
    Q_PROPERTY(qint64 cod_cta_deb_pis MEMBER cod_cta_deb_pis)
    Q_PROPERTY(qint64 cod_cta_cred_pis MEMBER cod_cta_cred_pis)
    Q_PROPERTY(QString flg_ana_sint_pis MEMBER flg_ana_sint_pis)
    Q_PROPERTY(qint64 cod_hist_contab_pis_ret MEMBER cod_hist_contab_pis_ret)
    Q_PROPERTY(QString des_hist_pis_ret MEMBER des_hist_pis_ret)
    Q_PROPERTY(qint64 cod_cta_deb_pis_ret MEMBER cod_cta_deb_pis_ret)
    Q_PROPERTY(qint64 cod_cta_cred_pis_ret MEMBER cod_cta_cred_pis_ret)
    Q_PROPERTY(QString flg_ana_sint_pis_ret MEMBER flg_ana_sint_pis_ret)
    Q_PROPERTY(qint64 cod_hist_contab_cofins MEMBER cod_hist_contab_cofins)
    Q_PROPERTY(QString des_hist_cofins MEMBER des_hist_cofins)
    Q_PROPERTY(qint64 cod_cta_deb_cofins MEMBER cod_cta_deb_cofins)
    Q_PROPERTY(qint64 cod_cta_cred_cofins MEMBER cod_cta_cred_cofins)
    Q_PROPERTY(QString flg_ana_sint_cofins MEMBER flg_ana_sint_cofins)
    Q_PROPERTY(qint64 cod_hist_contab_cofins_ret MEMBER cod_hist_contab_cofins_ret)
    Q_PROPERTY(QString des_hist_cofins_ret MEMBER des_hist_cofins_ret)
    Q_PROPERTY(qint64 cod_cta_deb_cofins_ret MEMBER cod_cta_deb_cofins_ret)
    Q_PROPERTY(qint64 cod_cta_cred_cofins_ret MEMBER cod_cta_cred_cofins_ret)
    Q_PROPERTY(QString flg_ana_sint_cofins_ret MEMBER flg_ana_sint_cofins_ret)
    Q_PROPERTY(qint64 cod_hist_contab_iss MEMBER cod_hist_contab_iss)
    Q_PROPERTY(QString des_hist_iss MEMBER des_hist_iss)
    Q_PROPERTY(qint64 cod_cta_deb_iss MEMBER cod_cta_deb_iss)
    Q_PROPERTY(qint64 cod_cta_cred_iss MEMBER cod_cta_cred_iss)
    Q_PROPERTY(QString flg_ana_sint_iss MEMBER flg_ana_sint_iss)
    Q_PROPERTY(qint64 cod_hist_contab_iss_ret MEMBER cod_hist_contab_iss_ret)
    Q_PROPERTY(QString des_hist_iss_ret MEMBER des_hist_iss_ret)
    Q_PROPERTY(qint64 cod_cta_deb_iss_ret MEMBER cod_cta_deb_iss_ret)
    Q_PROPERTY(qint64 cod_cta_cred_iss_ret MEMBER cod_cta_cred_iss_ret)
    Q_PROPERTY(QString flg_ana_sint_iss_ret MEMBER flg_ana_sint_iss_ret)
    Q_PROPERTY(qint64 cod_hist_contab_irrf MEMBER cod_hist_contab_irrf)
    Q_PROPERTY(QString des_hist_irrf MEMBER des_hist_irrf)
    Q_PROPERTY(qint64 cod_cta_deb_irrf MEMBER cod_cta_deb_irrf)
    Q_PROPERTY(qint64 cod_cta_cred_irrf MEMBER cod_cta_cred_irrf)
    Q_PROPERTY(QString flg_ana_sint_irrf MEMBER flg_ana_sint_irrf)
    Q_PROPERTY(qint64 cod_hist_contab_inss_ret MEMBER cod_hist_contab_inss_ret)
    Q_PROPERTY(QString des_hist_inss_ret MEMBER des_hist_inss_ret)
    Q_PROPERTY(qint64 cod_cta_deb_inss_ret MEMBER cod_cta_deb_inss_ret)
    Q_PROPERTY(qint64 cod_cta_cred_inss_ret MEMBER cod_cta_cred_inss_ret)
    Q_PROPERTY(QString flg_ana_sint_inss_ret MEMBER flg_ana_sint_inss_ret)
    Q_PROPERTY(qint64 cod_hist_contab_csll_ret MEMBER cod_hist_contab_csll_ret)
    Q_PROPERTY(QString des_hist_csll_ret MEMBER des_hist_csll_ret)
    Q_PROPERTY(qint64 cod_cta_deb_csll_ret MEMBER cod_cta_deb_csll_ret)
    Q_PROPERTY(qint64 cod_cta_cred_csll_ret MEMBER cod_cta_cred_csll_ret)
    Q_PROPERTY(QString flg_ana_sint_csll_ret MEMBER flg_ana_sint_csll_ret)
    Q_PROPERTY(qint64 cod_hist_contab_oper_serv MEMBER cod_hist_contab_oper_serv)
    Q_PROPERTY(QString des_hist_oper_serv MEMBER des_hist_oper_serv)
    Q_PROPERTY(qint64 cod_cta_deb_oper_serv MEMBER cod_cta_deb_oper_serv)
    Q_PROPERTY(qint64 cod_cta_cred_oper_serv MEMBER cod_cta_cred_oper_serv)
    Q_PROPERTY(QString flg_ana_sint_oper_serv MEMBER flg_ana_sint_oper_serv)
    Q_PROPERTY(QString mascara_conta MEMBER mascara_conta)

  public:
    // Can be called through the meta-object because of Q_INVOKABLE. With a null ObjetoPai the row
    // starts without a key, which can be supplied later through AcertarChaveObjetoFilho or the
    // properties.
    Q_INVOKABLE TParametroServico(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                  QObject* parent = nullptr);
    ~TParametroServico() override;

    // The listing SQL does not call this method but repeats the name as text, so both must agree.
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_parametro_servico"); }
    // Gives the SQL for all service types of the parent header, not only the one held in
    // cod_ftp_servico.
    QString SQLListarFilhos() override;
    // The header's taxpayer, year and tenant.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The parent's key; then, on inclusion and alteration, taxpayer, service type, year and the
    // posting-type rule of each kind: analytic ("0") needs one account, any other flag both.
    void EfetuarValidacao() override;
    // Takes a column name of the listing, including its CONTA_ aliases, and looks up the label for
    // it.
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // Adds this class's choice of visible columns to whatever the base class does with the field;
    // a null field is ignored after the base call.
    void FormatarCampoDataSet(TField* Campo) override;

    // Taxpayer and year come from the header, and the service type tells apart the rows that share
    // them. Validation wants all three filled.
    QString cod_fcontribuinte;
    qint64 cod_ftp_servico = 0;
    qint64 cod_exercicio = 0;
    // First of the groups of five. The three codes use 0 for "not chosen", and the text beside the
    // entry-text code is stored in a column of its own.
    qint64 cod_hist_contab_pis = 0;
    QString des_hist_pis;
    qint64 cod_cta_deb_pis = 0;
    qint64 cod_cta_cred_pis = 0;
    // Holds "0" for analytic posting. It starts as an empty string, which validation treats as
    // synthetic, so a kind left untouched needs both accounts.
    QString flg_ana_sint_pis;
    // The _ret groups are separate kinds with their own accounts and flag: filling the PIS
    // accounts does not satisfy the rule for withheld PIS.
    qint64 cod_hist_contab_pis_ret = 0;
    QString des_hist_pis_ret;
    qint64 cod_cta_deb_pis_ret = 0;
    qint64 cod_cta_cred_pis_ret = 0;
    QString flg_ana_sint_pis_ret;
    qint64 cod_hist_contab_cofins = 0;
    QString des_hist_cofins;
    qint64 cod_cta_deb_cofins = 0;
    qint64 cod_cta_cred_cofins = 0;
    QString flg_ana_sint_cofins;
    qint64 cod_hist_contab_cofins_ret = 0;
    QString des_hist_cofins_ret;
    qint64 cod_cta_deb_cofins_ret = 0;
    qint64 cod_cta_cred_cofins_ret = 0;
    QString flg_ana_sint_cofins_ret;
    // ISS, like PIS and COFINS, exists both plain and withheld, and each of the two is validated
    // by itself.
    qint64 cod_hist_contab_iss = 0;
    QString des_hist_iss;
    qint64 cod_cta_deb_iss = 0;
    qint64 cod_cta_cred_iss = 0;
    QString flg_ana_sint_iss;
    qint64 cod_hist_contab_iss_ret = 0;
    QString des_hist_iss_ret;
    qint64 cod_cta_deb_iss_ret = 0;
    qint64 cod_cta_cred_iss_ret = 0;
    QString flg_ana_sint_iss_ret;
    // IRRF has a single group, with no _ret counterpart.
    qint64 cod_hist_contab_irrf = 0;
    QString des_hist_irrf;
    qint64 cod_cta_deb_irrf = 0;
    qint64 cod_cta_cred_irrf = 0;
    QString flg_ana_sint_irrf;
    // INSS and CSLL exist only in the withheld form in this class, so their columns and aliases
    // all carry the _RET ending.
    qint64 cod_hist_contab_inss_ret = 0;
    QString des_hist_inss_ret;
    qint64 cod_cta_deb_inss_ret = 0;
    qint64 cod_cta_cred_inss_ret = 0;
    QString flg_ana_sint_inss_ret;
    qint64 cod_hist_contab_csll_ret = 0;
    QString des_hist_csll_ret;
    qint64 cod_cta_deb_csll_ret = 0;
    qint64 cod_cta_cred_csll_ret = 0;
    QString flg_ana_sint_csll_ret;
    // The service operation itself, not a tax. It comes last here but first in the rule table, so
    // its missing accounts are reported before those of the taxes.
    qint64 cod_hist_contab_oper_serv = 0;
    QString des_hist_oper_serv;
    qint64 cod_cta_deb_oper_serv = 0;
    qint64 cod_cta_cred_oper_serv = 0;
    QString flg_ana_sint_oper_serv;
    QString mascara_conta;
};
