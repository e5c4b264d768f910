#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioFilho.h"

// The ICMS complement of an inventory position (tab_finventario_complemento): for one origin of
// the goods and one ICMS tax situation, the ICMS base and value. It carries the position's seven
// key columns, copied from the position before every write.
class TInventarioComplemento : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(qint64 cod_ftipo_ativ_item MEMBER cod_ftipo_ativ_item)
    Q_PROPERTY(QDate dt_inv MEMBER dt_inv)
    Q_PROPERTY(QString mot_inv MEMBER mot_inv)
    Q_PROPERTY(QString ind_prop MEMBER ind_prop)
    Q_PROPERTY(QString flg_orig_cred MEMBER flg_orig_cred)
    Q_PROPERTY(QString cod_fcst_icms MEMBER cod_fcst_icms)
    Q_PROPERTY(double val_bc_icms MEMBER val_bc_icms)
    Q_PROPERTY(double val_icms MEMBER val_icms)

  public:
    // With a position, its seven key values and tenant.
    Q_INVOKABLE TInventarioComplemento(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                       QObject* parent = nullptr);
    ~TInventarioComplemento() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_finventario_complemento");
    }
    // Taxpayer, establishment and product, each refused with EVorstalError.
    void EfetuarPreValidacao() override;
    // The stored complements of the parent position (its activity type aside), with the
    // product's description.
    QString SQLListarFilhos() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // Not provided for complements: EVorstalError.
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fproduto;
    qint64 cod_ftipo_ativ_item = 0;
    QDate dt_inv;
    QString mot_inv;
    QString ind_prop;
    QString flg_orig_cred;
    QString cod_fcst_icms;
    double val_bc_icms = 0;
    double val_icms = 0;
};
