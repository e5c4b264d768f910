#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"

class TConexaoServidor;

// Which way an amount moves on a credit-control row.
enum TTipoAjusteSaldo { tasCredito, tasDebito };

// One PIS/COFINS credit of a period of origin with the balance still available
// (tab_fccredito_controle). The apuration writes automatic rows (origin 'A') for the balances
// its period leaves; users key rows in (origin 'I'). Later periods use the balance through
// TCreditoUtilizado, which debits and credits it back with AjustarSaldoCredito.
class TCCreditoControle : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 num_ccredito_controle MEMBER num_ccredito_controle)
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

  public:
    // Writes run in a transaction of their own unless FlgControlaTransacao is turned off.
    Q_INVOKABLE explicit TCCreditoControle(TConexaoServidor* ConexaoServidor,
                                           QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fccredito_controle"); }
    // Total, available and final balance from the keyed amounts.
    void EfetuarCalculos();
    // Moves Valor between the balance and the used amount of the row of this object's key, in
    // one UPDATE computed by the server, inside the caller's transaction.
    void AjustarSaldoCredito(TTipoAjusteSaldo TipoAjusteSaldo, double Valor);
    // Insert and update: the required fields and non-negative balances; delete: automatic rows
    // and rows with credit used are refused (judged on the values the object holds).
    void EfetuarPreValidacao() override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The taxpayer's rows within the tenant, rows with a balance first, then by period of
    // origin and contribution.
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    QString cod_fcontribuinte;
    qint64 num_ccredito_controle = 0;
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
};
