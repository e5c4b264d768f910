#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"
#include "U_TiposBasicos.h"

class TConexaoServidor;

// The ICMS ledger of an establishment's bookkeeping period (tab_ficms_apur, the values of E110).
// The ICMS/IPI apuration deletes and inserts its rows; the control panel lists them.
class TICMSApuracao : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QDate dta_ini_escrita MEMBER dta_ini_escrita)
    Q_PROPERTY(QDate dta_fim_escrita MEMBER dta_fim_escrita)
    Q_PROPERTY(Currency vlr_tot_debitos MEMBER vlr_tot_debitos)
    Q_PROPERTY(Currency vlr_aj_debitos MEMBER vlr_aj_debitos)
    Q_PROPERTY(Currency vlr_tot_aj_debitos MEMBER vlr_tot_aj_debitos)
    Q_PROPERTY(Currency vlr_estornos_cred MEMBER vlr_estornos_cred)
    Q_PROPERTY(Currency vlr_tot_creditos MEMBER vlr_tot_creditos)
    Q_PROPERTY(Currency vlr_aj_creditos MEMBER vlr_aj_creditos)
    Q_PROPERTY(Currency vlr_tot_aj_creditos MEMBER vlr_tot_aj_creditos)
    Q_PROPERTY(Currency vlr_estornos_deb MEMBER vlr_estornos_deb)
    Q_PROPERTY(Currency vlr_sld_credor_ant MEMBER vlr_sld_credor_ant)
    Q_PROPERTY(Currency vlr_sld_apurado MEMBER vlr_sld_apurado)
    Q_PROPERTY(Currency vlr_tot_ded MEMBER vlr_tot_ded)
    Q_PROPERTY(Currency vlr_icms_recolher MEMBER vlr_icms_recolher)
    Q_PROPERTY(Currency vlr_sld_credor_transportar MEMBER vlr_sld_credor_transportar)
    Q_PROPERTY(Currency vlr_deb_esp MEMBER vlr_deb_esp)

  public:
    Q_INVOKABLE explicit TICMSApuracao(TConexaoServidor* ConexaoServidor,
                                       QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_ficms_apur"); }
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
    Currency vlr_tot_debitos;
    Currency vlr_aj_debitos;
    Currency vlr_tot_aj_debitos;
    Currency vlr_estornos_cred;
    Currency vlr_tot_creditos;
    Currency vlr_aj_creditos;
    Currency vlr_tot_aj_creditos;
    Currency vlr_estornos_deb;
    Currency vlr_sld_credor_ant;
    Currency vlr_sld_apurado;
    Currency vlr_tot_ded;
    Currency vlr_icms_recolher;
    Currency vlr_sld_credor_transportar;
    Currency vlr_deb_esp;
};
