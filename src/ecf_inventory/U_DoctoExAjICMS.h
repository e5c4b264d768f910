#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"
#include "U_TiposBasicos.h"

// An ICMS adjustment of an other document (tab_fdocto_ex_aj_icms), one per product, activity
// type and adjustment code, with the fiscal observation that justifies it, its base, rate,
// value, other value and complementary text.
class TDoctoExAjICMS : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString flg_docto_ex MEMBER flg_docto_ex)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(qint64 cod_fdocto_ex MEMBER cod_fdocto_ex)
    Q_PROPERTY(QString cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(qint64 cod_ftipo_ativ_item MEMBER cod_ftipo_ativ_item)
    Q_PROPERTY(QString cod_ajuste_icms MEMBER cod_ajuste_icms)
    Q_PROPERTY(TDateTime dta_vigencia_ajuste MEMBER dta_vigencia_ajuste)
    Q_PROPERTY(QString cod_observacao_fiscal MEMBER cod_observacao_fiscal)
    Q_PROPERTY(TDateTime dta_vigencia_Obs MEMBER dta_vigencia_Obs)
    Q_PROPERTY(double vlr_base_calc_icms MEMBER vlr_base_calc_icms)
    Q_PROPERTY(double alq_icms MEMBER alq_icms)
    Q_PROPERTY(double vlr_icms MEMBER vlr_icms)
    Q_PROPERTY(double vlr_outros MEMBER vlr_outros)
    Q_PROPERTY(QString des_complemento MEMBER des_complemento)

  public:
    // With a document, its key.
    Q_INVOKABLE TDoctoExAjICMS(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                               QObject* parent = nullptr);
    ~TDoctoExAjICMS() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fdocto_ex_aj_icms"); }
    // The document's key columns only; the rest comes by column name.
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Product, adjustment code and fiscal observation (EVorstalAlert).
    void EfetuarPreValidacao() override;
    // Adjustments are not imported: empty.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The document's adjustments of registered products, with the product's description.
    QString SQLListarFilhos() override;
    // The document's key and tenant.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fsistema;
    QString cod_fparticipante;
    QString flg_docto_ex;
    qint64 chv_escrita = 0;
    qint64 cod_fdocto_ex = 0;
    QString cod_fproduto;
    qint64 cod_ftipo_ativ_item = 0;
    QString cod_ajuste_icms;
    TDateTime dta_vigencia_ajuste;
    QString cod_observacao_fiscal;
    TDateTime dta_vigencia_Obs;
    double vlr_base_calc_icms = 0;
    double alq_icms = 0;
    double vlr_icms = 0;
    double vlr_outros = 0;
    QString des_complemento;
};
