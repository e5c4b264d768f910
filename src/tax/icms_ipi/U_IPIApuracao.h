#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"
#include "U_TiposBasicos.h"

class TConexaoServidor;

// The IPI ledger of an establishment's bookkeeping period, monthly ("0") or ten-day ("1")
// (tab_fipi_apur, the values of E520).
// The ICMS/IPI apuration deletes and inserts its rows; the control panel lists them.
class TIPIApuracao : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString flg_ind_apur MEMBER flg_ind_apur)
    Q_PROPERTY(QDate dta_ini_escrita MEMBER dta_ini_escrita)
    Q_PROPERTY(QDate dta_fim_escrita MEMBER dta_fim_escrita)
    Q_PROPERTY(Currency vlr_sd_ant_ipi MEMBER vlr_sd_ant_ipi)
    Q_PROPERTY(Currency vlr_deb_ipi MEMBER vlr_deb_ipi)
    Q_PROPERTY(Currency vlr_cred_ipi MEMBER vlr_cred_ipi)
    Q_PROPERTY(Currency vlr_od_ipi MEMBER vlr_od_ipi)
    Q_PROPERTY(Currency vlr_oc_ipi MEMBER vlr_oc_ipi)
    Q_PROPERTY(Currency vlr_sc_ipi MEMBER vlr_sc_ipi)
    Q_PROPERTY(Currency vlr_sd_ipi MEMBER vlr_sd_ipi)

  public:
    Q_INVOKABLE explicit TIPIApuracao(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fipi_apur"); }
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
    QString flg_ind_apur;
    QDate dta_ini_escrita;
    QDate dta_fim_escrita;
    Currency vlr_sd_ant_ipi;
    Currency vlr_deb_ipi;
    Currency vlr_cred_ipi;
    Currency vlr_od_ipi;
    Currency vlr_oc_ipi;
    Currency vlr_sc_ipi;
    Currency vlr_sd_ipi;
};
