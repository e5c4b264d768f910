/*
 * Declares the child record that tells, for one CFOP and year, which accounts and texts the
 * entries of goods operations take. The fields are published as Qt properties whose names match
 * the columns of tab_parametro_cfop in lower case, and CopiarChave sets the key through those
 * names, so a renamed field needs its property, the query and the list of nullable codes changed
 * together. The header supplies taxpayer, year and tenant; the remaining values belong to the row
 * itself.
 */
#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// The accounts and entry texts of one CFOP of goods operations under an accounting-parameter
// header, per entry kind (IPI, ICMS, ICMS ST, PIS, COFINS, the goods operation itself and the
// ICMS rate difference), and the account the SPED items of the CFOP take. An account or entry
// text not chosen (0) is stored empty.
class TParametroCFOP : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_fcfop MEMBER cod_fcfop)
    Q_PROPERTY(qint64 cod_exercicio MEMBER cod_exercicio)
    Q_PROPERTY(qint64 cod_hist_contab_ipi MEMBER cod_hist_contab_ipi)
    Q_PROPERTY(QString des_hist_ipi MEMBER des_hist_ipi)
    Q_PROPERTY(qint64 cod_cta_deb_ipi MEMBER cod_cta_deb_ipi)
    Q_PROPERTY(qint64 cod_cta_cred_ipi MEMBER cod_cta_cred_ipi)
    Q_PROPERTY(QString flg_ana_sint_ipi MEMBER flg_ana_sint_ipi)
    Q_PROPERTY(qint64 cod_hist_contab_icms MEMBER cod_hist_contab_icms)
    Q_PROPERTY(QString des_hist_icms MEMBER des_hist_icms)
    Q_PROPERTY(qint64 cod_cta_deb_icms MEMBER cod_cta_deb_icms)
    Q_PROPERTY(qint64 cod_cta_cred_icms MEMBER cod_cta_cred_icms)
    Q_PROPERTY(QString flg_ana_sint_icms MEMBER flg_ana_sint_icms)
    Q_PROPERTY(qint64 cod_hist_contab_icms_st MEMBER cod_hist_contab_icms_st)
    Q_PROPERTY(QString des_hist_icms_st MEMBER des_hist_icms_st)
    Q_PROPERTY(qint64 cod_cta_deb_icms_st MEMBER cod_cta_deb_icms_st)
    Q_PROPERTY(qint64 cod_cta_cred_icms_st MEMBER cod_cta_cred_icms_st)
    Q_PROPERTY(QString flg_ana_sint_icms_st MEMBER flg_ana_sint_icms_st)
    Q_PROPERTY(qint64 cod_hist_contab_pis MEMBER cod_hist_contab_pis)
    Q_PROPERTY(QString des_hist_pis MEMBER des_hist_pis)
    Q_PROPERTY(qint64 cod_cta_deb_pis MEMBER cod_cta_deb_pis)
    Q_PROPERTY(qint64 cod_cta_cred_pis MEMBER cod_cta_cred_pis)
    Q_PROPERTY(QString flg_ana_sint_pis MEMBER flg_ana_sint_pis)
    Q_PROPERTY(qint64 cod_hist_contab_cofins MEMBER cod_hist_contab_cofins)
    Q_PROPERTY(QString des_hist_cofins MEMBER des_hist_cofins)
    Q_PROPERTY(qint64 cod_cta_deb_cofins MEMBER cod_cta_deb_cofins)
    Q_PROPERTY(qint64 cod_cta_cred_cofins MEMBER cod_cta_cred_cofins)
    Q_PROPERTY(QString flg_ana_sint_cofins MEMBER flg_ana_sint_cofins)
    Q_PROPERTY(qint64 cod_hist_contab_oper_merc MEMBER cod_hist_contab_oper_merc)
    Q_PROPERTY(QString des_hist_oper_merc MEMBER des_hist_oper_merc)
    Q_PROPERTY(qint64 cod_cta_deb_oper_merc MEMBER cod_cta_deb_oper_merc)
    Q_PROPERTY(qint64 cod_cta_cred_oper_merc MEMBER cod_cta_cred_oper_merc)
    Q_PROPERTY(QString flg_ana_sint_oper_merc MEMBER flg_ana_sint_oper_merc)
    Q_PROPERTY(qint64 cod_cta_sped MEMBER cod_cta_sped)
    Q_PROPERTY(QString flg_icms_diferencial MEMBER flg_icms_diferencial)
    Q_PROPERTY(qint64 cod_hist_contab_icms_dif MEMBER cod_hist_contab_icms_dif)
    Q_PROPERTY(QString des_hist_icms_dif MEMBER des_hist_icms_dif)
    Q_PROPERTY(qint64 cod_cta_deb_icms_dif MEMBER cod_cta_deb_icms_dif)
    Q_PROPERTY(qint64 cod_cta_cred_icms_dif MEMBER cod_cta_cred_icms_dif)
    Q_PROPERTY(QString flg_ana_sint_icms_dif MEMBER flg_ana_sint_icms_dif)

  public:
    // TParametroContabil gives its list only this class's staticMetaObject, and Qt can construct
    // an object from a meta-object only through an invokable constructor. Without Q_INVOKABLE, or
    // with other parameter types, such a construction yields a null object.
    Q_INVOKABLE TParametroCFOP(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                               QObject* parent = nullptr);
    ~TParametroCFOP() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_parametro_cfop"); }
    // Reads the header's taxpayer, year and licence at the time of the call, so a later change in
    // the header needs a new query text.
    QString SQLListarFilhos() override;
    // The header's taxpayer, year and tenant.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // Leaves only the columns that identify the row visible; the accounts and texts stay in the
    // data set but hidden.
    void FormatarCampoDataSet(TField* Campo) override;

    // Overwritten from the header by AcertarChaveObjetoFilho, as is cod_exercicio, so a value set
    // by hand lasts only until the next call with a valid header.
    QString cod_fcontribuinte;
    // The part of the key the header does not supply: it has to be set per row. The query uses it
    // to fetch DES_CFOP, which has no field here.
    qint64 cod_fcfop = 0;
    qint64 cod_exercicio = 0;
    // First of seven groups of five fields: entry-text code, entry text, debit account, credit
    // account and analytic/synthetic flag. The column prefixes tested by ColunaDeTipo follow this
    // naming, so a new group named alike is hidden from the grid without further code.
    qint64 cod_hist_contab_ipi = 0;
    QString des_hist_ipi;
    qint64 cod_cta_deb_ipi = 0;
    qint64 cod_cta_cred_ipi = 0;
    QString flg_ana_sint_ipi;
    qint64 cod_hist_contab_icms = 0;
    QString des_hist_icms;
    qint64 cod_cta_deb_icms = 0;
    qint64 cod_cta_cred_icms = 0;
    QString flg_ana_sint_icms;
    qint64 cod_hist_contab_icms_st = 0;
    QString des_hist_icms_st;
    qint64 cod_cta_deb_icms_st = 0;
    qint64 cod_cta_cred_icms_st = 0;
    QString flg_ana_sint_icms_st;
    qint64 cod_hist_contab_pis = 0;
    QString des_hist_pis;
    qint64 cod_cta_deb_pis = 0;
    qint64 cod_cta_cred_pis = 0;
    QString flg_ana_sint_pis;
    qint64 cod_hist_contab_cofins = 0;
    QString des_hist_cofins;
    qint64 cod_cta_deb_cofins = 0;
    qint64 cod_cta_cred_cofins = 0;
    QString flg_ana_sint_cofins;
    qint64 cod_hist_contab_oper_merc = 0;
    QString des_hist_oper_merc;
    qint64 cod_cta_deb_oper_merc = 0;
    qint64 cod_cta_cred_oper_merc = 0;
    QString flg_ana_sint_oper_merc;
    // A single account for the whole CFOP, outside the groups of five. Its name matches no
    // entry-kind prefix, so FormatarCampoDataSet hides it by its full name.
    qint64 cod_cta_sped = 0;
    // Also outside the groups, and hidden by its full name for the same reason.
    QString flg_icms_diferencial;
    qint64 cod_hist_contab_icms_dif = 0;
    QString des_hist_icms_dif;
    qint64 cod_cta_deb_icms_dif = 0;
    qint64 cod_cta_cred_icms_dif = 0;
    QString flg_ana_sint_icms_dif;
};
