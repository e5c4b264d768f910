#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"
#include "U_TiposBasicos.h"

class TConexaoServidor;

// The DIFAL and FCP ledger of one state in an establishment's bookkeeping period
// (tab_ficms_difal_apur, the values of E310).
// The ICMS/IPI apuration deletes and inserts its rows; the control panel lists them.
class TICMSDIFALApuracao : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QDate dta_ini_escrita MEMBER dta_ini_escrita)
    Q_PROPERTY(QDate dta_fim_escrita MEMBER dta_fim_escrita)
    Q_PROPERTY(QString cod_fuf MEMBER cod_fuf)
    Q_PROPERTY(QString flg_ind_mov_difal MEMBER flg_ind_mov_difal)
    Q_PROPERTY(Currency vlr_sld_cred_ant_difal MEMBER vlr_sld_cred_ant_difal)
    Q_PROPERTY(Currency vlr_sld_dev_ant_difal MEMBER vlr_sld_dev_ant_difal)
    Q_PROPERTY(Currency vlr_tot_debitos_difal MEMBER vlr_tot_debitos_difal)
    Q_PROPERTY(Currency vlr_tot_creditos_difal MEMBER vlr_tot_creditos_difal)
    Q_PROPERTY(Currency vlr_tot_deb_fcp MEMBER vlr_tot_deb_fcp)
    Q_PROPERTY(Currency vlr_tot_cred_fcp MEMBER vlr_tot_cred_fcp)
    Q_PROPERTY(Currency vlr_out_deb_difal MEMBER vlr_out_deb_difal)
    Q_PROPERTY(Currency vlr_out_cred_difal MEMBER vlr_out_cred_difal)
    Q_PROPERTY(Currency vlr_deducoes_difal MEMBER vlr_deducoes_difal)
    Q_PROPERTY(Currency vlr_deb_esp_difal MEMBER vlr_deb_esp_difal)
    Q_PROPERTY(Currency vlr_sld_cred_transportar MEMBER vlr_sld_cred_transportar)
    Q_PROPERTY(Currency vlr_recol MEMBER vlr_recol)
    Q_PROPERTY(Currency vlr_sld_cred_ant_fcp MEMBER vlr_sld_cred_ant_fcp)
    Q_PROPERTY(Currency vlr_out_deb_fcp MEMBER vlr_out_deb_fcp)
    Q_PROPERTY(Currency vlr_out_cred_fcp MEMBER vlr_out_cred_fcp)
    Q_PROPERTY(Currency vlr_sld_dev_ant_fcp MEMBER vlr_sld_dev_ant_fcp)
    Q_PROPERTY(Currency vlr_deducoes_fcp MEMBER vlr_deducoes_fcp)
    Q_PROPERTY(Currency vlr_recol_fcp MEMBER vlr_recol_fcp)
    Q_PROPERTY(Currency vlr_sld_cred_transportar_fcp MEMBER vlr_sld_cred_transportar_fcp)
    Q_PROPERTY(Currency vlr_deb_esp_fcp MEMBER vlr_deb_esp_fcp)

  public:
    Q_INVOKABLE explicit TICMSDIFALApuracao(TConexaoServidor* ConexaoServidor,
                                            QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_ficms_difal_apur"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The inherited read, then the period flags of the row's taxpayer, establishment and
    // first day.
    void Ler() override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The rows of the object's period when that period of the fiscal book is computed or
    // closed, of the object's taxpayer, establishment and tenant.
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QDate dta_ini_escrita;
    QDate dta_fim_escrita;
    QString cod_fuf;
    QString flg_ind_mov_difal;
    Currency vlr_sld_cred_ant_difal;
    Currency vlr_sld_dev_ant_difal;
    Currency vlr_tot_debitos_difal;
    Currency vlr_tot_creditos_difal;
    Currency vlr_tot_deb_fcp;
    Currency vlr_tot_cred_fcp;
    Currency vlr_out_deb_difal;
    Currency vlr_out_cred_difal;
    Currency vlr_deducoes_difal;
    Currency vlr_deb_esp_difal;
    Currency vlr_sld_cred_transportar;
    Currency vlr_recol;
    Currency vlr_sld_cred_ant_fcp;
    Currency vlr_out_deb_fcp;
    Currency vlr_out_cred_fcp;
    Currency vlr_sld_dev_ant_fcp;
    Currency vlr_deducoes_fcp;
    Currency vlr_recol_fcp;
    Currency vlr_sld_cred_transportar_fcp;
    Currency vlr_deb_esp_fcp;
};
