#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"

class TConexaoServidor;

// One use that a period's apuration makes of an earlier credit (tab_fcredito_utilizado): the
// control row as it stood when used, vlr_cred_desc_efd the amount used, and the number and
// period of the control row it used (the _ref columns). Inserting a use debits that control
// row and deleting it credits the amount back, in the same transaction as the usage's own
// write, so that a usage that fails to be written leaves the control row as it was.
class TCreditoUtilizado : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 num_credito_utilizado MEMBER num_credito_utilizado)
    Q_PROPERTY(QDate dta_ini_escrita MEMBER dta_ini_escrita)
    Q_PROPERTY(QDate dta_fim_escrita MEMBER dta_fim_escrita)
    Q_PROPERTY(QString flg_tipo_contrib MEMBER flg_tipo_contrib)
    Q_PROPERTY(QString flg_ind_origem_reg MEMBER flg_ind_origem_reg)
    Q_PROPERTY(qint64 cod_ftipo_credito MEMBER cod_ftipo_credito)
    Q_PROPERTY(QString flg_ind_cred_ori MEMBER flg_ind_cred_ori)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(double vlr_cred_apu MEMBER vlr_cred_apu)
    Q_PROPERTY(double vlr_cred_ext_apu MEMBER vlr_cred_ext_apu)
    Q_PROPERTY(double vlr_tot_cred_apu MEMBER vlr_tot_cred_apu)
    Q_PROPERTY(double vlr_cred_desc_pa_ant MEMBER vlr_cred_desc_pa_ant)
    Q_PROPERTY(double vlr_cred_per_pa_ant MEMBER vlr_cred_per_pa_ant)
    Q_PROPERTY(double vlr_cred_dcomp_pa_ant MEMBER vlr_cred_dcomp_pa_ant)
    Q_PROPERTY(double vlr_sd_cred_disp_efd MEMBER vlr_sd_cred_disp_efd)
    Q_PROPERTY(double vlr_cred_desc_efd MEMBER vlr_cred_desc_efd)
    Q_PROPERTY(double vlr_cred_per_efd MEMBER vlr_cred_per_efd)
    Q_PROPERTY(double vlr_cred_dcomp_efd MEMBER vlr_cred_dcomp_efd)
    Q_PROPERTY(double vlr_cred_trans MEMBER vlr_cred_trans)
    Q_PROPERTY(double vlr_cred_out MEMBER vlr_cred_out)
    Q_PROPERTY(double vlr_sld_cred_fim MEMBER vlr_sld_cred_fim)
    Q_PROPERTY(qint64 num_ccredito_controle_ref MEMBER num_ccredito_controle_ref)
    Q_PROPERTY(QDate dta_ini_escrita_ref MEMBER dta_ini_escrita_ref)
    Q_PROPERTY(QDate dta_fim_escrita_ref MEMBER dta_fim_escrita_ref)

  public:
    // Writes run in a transaction of their own unless FlgControlaTransacao is turned off.
    Q_INVOKABLE explicit TCreditoUtilizado(TConexaoServidor* ConexaoServidor,
                                           QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fcredito_utilizado"); }
    // Total, available and final balance from the amounts (as the control row computes them).
    void EfetuarCalculos();
    // The stored row, then its derived values.
    void Ler() override;
    // Insert: a use above 0.00, then the derived values.
    void EfetuarPreValidacao() override;
    // Insert debits the referenced control row, delete credits it back.
    void EfetuarValidacao() override;
    virtual void DebitarControleCredito();
    virtual void EstornarControleCredito();
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    // The uses whose referenced credit period is the given one (the uses other periods made of
    // that period's credits).
    static QString SQLRetornaRegistrosPeriodoApuracao(const QString& CodContribuinte,
                                                      const QDate& DataInicial,
                                                      const QDate& DataFinal,
                                                      TConexaoServidor* ConexaoServidor);

    QString cod_fcontribuinte;
    qint64 num_credito_utilizado = 0;
    QDate dta_ini_escrita;
    QDate dta_fim_escrita;
    QString flg_tipo_contrib;
    QString flg_ind_origem_reg;
    qint64 cod_ftipo_credito = 0;
    QString flg_ind_cred_ori;
    QString cod_fparticipante;
    double vlr_cred_apu = 0;
    double vlr_cred_ext_apu = 0;
    double vlr_tot_cred_apu = 0;
    double vlr_cred_desc_pa_ant = 0;
    double vlr_cred_per_pa_ant = 0;
    double vlr_cred_dcomp_pa_ant = 0;
    double vlr_sd_cred_disp_efd = 0;
    double vlr_cred_desc_efd = 0;
    double vlr_cred_per_efd = 0;
    double vlr_cred_dcomp_efd = 0;
    double vlr_cred_trans = 0;
    double vlr_cred_out = 0;
    double vlr_sld_cred_fim = 0;
    qint64 num_ccredito_controle_ref = 0;
    QDate dta_ini_escrita_ref;
    QDate dta_fim_escrita_ref;

  private:
    void AjustarControle(int TipoAjuste);
};
