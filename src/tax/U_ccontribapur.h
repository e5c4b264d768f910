#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"
#include "U_ListaFilhos.h"

class TConexaoServidor;

// The PIS or COFINS contribution of a bookkeeping period (tab_fccontrib_apur), with its detail
// per contribution code and rate (TCContribApurDet). The apuration fills and updates it; the
// contributions control panel lists it.
class Tccontribapur : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QDate dta_ini_escrita MEMBER dta_ini_escrita)
    Q_PROPERTY(QDate dta_fim_escrita MEMBER dta_fim_escrita)
    Q_PROPERTY(QString flg_tipo_contrib MEMBER flg_tipo_contrib)
    Q_PROPERTY(double vlr_tot_cont_nc_per MEMBER vlr_tot_cont_nc_per)
    Q_PROPERTY(double vlr_tot_cred_desc MEMBER vlr_tot_cred_desc)
    Q_PROPERTY(double vlr_tot_cred_desc_ant MEMBER vlr_tot_cred_desc_ant)
    Q_PROPERTY(double vlr_tot_cont_nc_dev MEMBER vlr_tot_cont_nc_dev)
    Q_PROPERTY(double vlr_ret_nc MEMBER vlr_ret_nc)
    Q_PROPERTY(double vlr_out_ded_nc MEMBER vlr_out_ded_nc)
    Q_PROPERTY(double vlr_cont_nc_rec MEMBER vlr_cont_nc_rec)
    Q_PROPERTY(double vlr_tot_cont_cum_per MEMBER vlr_tot_cont_cum_per)
    Q_PROPERTY(double vlr_ret_cum MEMBER vlr_ret_cum)
    Q_PROPERTY(double vlr_out_ded_cum MEMBER vlr_out_ded_cum)
    Q_PROPERTY(double vlr_cont_cum_rec MEMBER vlr_cont_cum_rec)
    Q_PROPERTY(double vlr_tot_cont_rec MEMBER vlr_tot_cont_rec)
    Q_PROPERTY(TListaFilhos* ListaDetalhe READ ListaDetalhe)

  public:
    // Writes run in a transaction of their own unless FlgControlaTransacao is turned off.
    Q_INVOKABLE explicit Tccontribapur(TConexaoServidor* ConexaoServidor,
                                       QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fccontrib_apur"); }
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // Deleting: every detail row of the header's key; otherwise the list's changes.
    void ProcessarFilhos() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Not available for the ledgers: raises.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The contribution row of the object's period and type, when the period is computed or
    // closed in the contributions book.
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    TListaFilhos* ListaDetalhe() const { return FListaDetalhe; }

    QString cod_fcontribuinte;
    QDate dta_ini_escrita;
    QDate dta_fim_escrita;
    QString flg_tipo_contrib;
    double vlr_tot_cont_nc_per = 0;
    double vlr_tot_cred_desc = 0;
    double vlr_tot_cred_desc_ant = 0;
    double vlr_tot_cont_nc_dev = 0;
    double vlr_ret_nc = 0;
    double vlr_out_ded_nc = 0;
    double vlr_cont_nc_rec = 0;
    double vlr_tot_cont_cum_per = 0;
    double vlr_ret_cum = 0;
    double vlr_out_ded_cum = 0;
    double vlr_cont_cum_rec = 0;
    double vlr_tot_cont_rec = 0;

  private:
    TListaFilhos* FListaDetalhe = nullptr;
};
