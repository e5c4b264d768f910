#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// An ICMS adjustment of a staged document (tab_edocto_fiscal_aj_icms), one per product and
// adjustment code (the DIFAL rows among them): the adjustment code and fiscal observation it
// points to, base, rate, amount and other values. The XML import stores the rows without
// checks (its header saves in integration mode); the replication of DIFAL rows sets Replicando.
class TeDoctoFiscalAjICMS : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString flg_docto_fiscal MEMBER flg_docto_fiscal)
    Q_PROPERTY(qint64 cod_edocto_fiscal MEMBER cod_edocto_fiscal)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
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
    Q_PROPERTY(QString des_log_msg MEMBER des_log_msg)
    Q_PROPERTY(bool Replicando MEMBER Replicando)

  public:
    // With a document, its key.
    Q_INVOKABLE TeDoctoFiscalAjICMS(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                    QObject* parent = nullptr);
    ~TeDoctoFiscalAjICMS() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_edocto_fiscal_aj_icms");
    }
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The document's adjustments whose product is in the register, with its description.
    QString SQLListarFilhos() override;
    TInstrucaoParametrizada InstrucaoListarFilhos() override;
    // Unless deleting, or saved by the XML import without replicating: product, adjustment
    // code, observation and their links; the first failure replaces des_log_msg.
    void EfetuarPreValidacao() override;
    // The key columns and the log.
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The adjustment rows of the row's product in its staged document.
    QString ListaItensComDiferencial() const;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fsistema;
    QString cod_fparticipante;
    QString flg_docto_fiscal;
    qint64 cod_edocto_fiscal = 0;
    qint64 chv_escrita = 0;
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
    QString des_log_msg;
    bool Replicando = false;
};
