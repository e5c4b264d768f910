/*
 * Declares the contribution detail row as a set of Qt properties bound directly to public members.
 * The property names are the column names, so a dataset row is copied in by name, while the key
 * comes from the header through AcertarChaveObjetoFilho.
 */
#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioFilho.h"

class TConexaoServidor;

// The contribution of a period per contribution code and rate (tab_fccontrib_apur_det), a
// detail row of Tccontribapur. The table's two base-adjustment columns have no property.
class TCContribApurDet : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QDate dta_ini_escrita MEMBER dta_ini_escrita)
    Q_PROPERTY(QDate dta_fim_escrita MEMBER dta_fim_escrita)
    Q_PROPERTY(QString flg_tipo_contrib MEMBER flg_tipo_contrib)
    Q_PROPERTY(QString flg_ind_origem_reg MEMBER flg_ind_origem_reg)
    Q_PROPERTY(qint64 cod_fnat_cont_rec MEMBER cod_fnat_cont_rec)
    Q_PROPERTY(double vlr_rec_brt MEMBER vlr_rec_brt)
    Q_PROPERTY(double vlr_bc_cont MEMBER vlr_bc_cont)
    Q_PROPERTY(double alq_contrib MEMBER alq_contrib)
    Q_PROPERTY(double qtd_bc_contrib MEMBER qtd_bc_contrib)
    Q_PROPERTY(double alq_contrib_quant MEMBER alq_contrib_quant)
    Q_PROPERTY(double vlr_cont_apur MEMBER vlr_cont_apur)
    Q_PROPERTY(double vlr_ajus_acres MEMBER vlr_ajus_acres)
    Q_PROPERTY(double vlr_ajus_reduc MEMBER vlr_ajus_reduc)
    Q_PROPERTY(double vlr_cont_difer MEMBER vlr_cont_difer)
    Q_PROPERTY(double vlr_cont_difer_ant MEMBER vlr_cont_difer_ant)
    Q_PROPERTY(double vlr_cont_per MEMBER vlr_cont_per)

  public:
    // Q_INVOKABLE makes the constructor reachable through the class's meta-object; code creating
    // rows that way depends on these parameter types.
    Q_INVOKABLE explicit TCContribApurDet(TConexaoServidor* ConexaoServidor,
                                          TClasseNegocio* ObjetoPai, QObject* parent = nullptr);

    // SQLListarFilhos spells the same table name in its own text, so both must change together.
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fccontrib_apur_det"); }
    // The header's taxpayer, period and contribution type.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The header's detail rows.
    QString SQLListarFilhos() override;
    // Columns present in the row overwrite members already set, including the key values copied
    // from the header.
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Not available for the ledgers: raises.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // These first four members are the key copied from the header and the condition by which the
    // detail rows are read back.
    QString cod_fcontribuinte;
    QDate dta_ini_escrita;
    QDate dta_fim_escrita;
    QString flg_tipo_contrib;
    // Not copied from the header: it is filled from the row itself.
    QString flg_ind_origem_reg;
    // Numbers start at zero because a plain member would otherwise hold an undefined value in a
    // new row.
    qint64 cod_fnat_cont_rec = 0;
    double vlr_rec_brt = 0;
    double vlr_bc_cont = 0;
    double alq_contrib = 0;
    double qtd_bc_contrib = 0;
    double alq_contrib_quant = 0;
    double vlr_cont_apur = 0;
    double vlr_ajus_acres = 0;
    double vlr_ajus_reduc = 0;
    double vlr_cont_difer = 0;
    double vlr_cont_difer_ant = 0;
    double vlr_cont_per = 0;
};
