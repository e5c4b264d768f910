#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"
#include "U_TiposBasicos.h"

class TConexaoServidor;

// The ICMS-ST ledger of one state in an establishment's bookkeeping period (tab_ficms_st_apur,
// the values of E210).
// The ICMS/IPI apuration deletes and inserts its rows; the control panel lists them.
class TICMSSTApuracao : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QDate dta_ini_escrita MEMBER dta_ini_escrita)
    Q_PROPERTY(QDate dta_fim_escrita MEMBER dta_fim_escrita)
    Q_PROPERTY(QString cod_fuf MEMBER cod_fuf)
    Q_PROPERTY(QString flg_ind_mov_st MEMBER flg_ind_mov_st)
    Q_PROPERTY(Currency vlr_sld_cred_ant_st MEMBER vlr_sld_cred_ant_st)
    Q_PROPERTY(Currency vlr_devol_st MEMBER vlr_devol_st)
    Q_PROPERTY(Currency vlr_ressarc_st MEMBER vlr_ressarc_st)
    Q_PROPERTY(Currency vlr_out_cred_st MEMBER vlr_out_cred_st)
    Q_PROPERTY(Currency vlr_aj_creditos_st MEMBER vlr_aj_creditos_st)
    Q_PROPERTY(Currency vlr_retencao_st MEMBER vlr_retencao_st)
    Q_PROPERTY(Currency vlr_out_deb_st MEMBER vlr_out_deb_st)
    Q_PROPERTY(Currency vlr_aj_debitos_st MEMBER vlr_aj_debitos_st)
    Q_PROPERTY(Currency vlr_sld_dev_ant_st MEMBER vlr_sld_dev_ant_st)
    Q_PROPERTY(Currency vlr_deducoes_st MEMBER vlr_deducoes_st)
    Q_PROPERTY(Currency vlr_icms_recol_st MEMBER vlr_icms_recol_st)
    Q_PROPERTY(Currency vlr_sld_cred_st_transportar MEMBER vlr_sld_cred_st_transportar)
    Q_PROPERTY(Currency vlr_deb_esp_st MEMBER vlr_deb_esp_st)

  public:
    Q_INVOKABLE explicit TICMSSTApuracao(TConexaoServidor* ConexaoServidor,
                                         QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_ficms_st_apur"); }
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
    QString flg_ind_mov_st;
    Currency vlr_sld_cred_ant_st;
    Currency vlr_devol_st;
    Currency vlr_ressarc_st;
    Currency vlr_out_cred_st;
    Currency vlr_aj_creditos_st;
    Currency vlr_retencao_st;
    Currency vlr_out_deb_st;
    Currency vlr_aj_debitos_st;
    Currency vlr_sld_dev_ant_st;
    Currency vlr_deducoes_st;
    Currency vlr_icms_recol_st;
    Currency vlr_sld_cred_st_transportar;
    Currency vlr_deb_esp_st;
};
