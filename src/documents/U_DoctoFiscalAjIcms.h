#pragma once

#include <QString>
#include <QVariant>

#include "U_ClasseNegocioFilho.h"
#include "U_TiposBasicos.h"

// An ICMS adjustment of a document (tab_fdocto_fiscal_aj_icms), one per product, adjustment
// code and rate, with its base, value, other value, optional fiscal observation and text. The
// rate belongs to the row's key and may change in memory (an edit, the DIFAL rebuild): a stored
// row is updated and deleted by the rate it was read with (the list's hidden column
// ALQ_ICMS_GRAVADA); a row never stored has only its own.
class TDoctoFiscalAjICMS : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString flg_docto_fiscal MEMBER flg_docto_fiscal)
    Q_PROPERTY(qint64 cod_fdocto_fiscal MEMBER cod_fdocto_fiscal)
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

  public:
    // With a document, its key.
    Q_INVOKABLE TDoctoFiscalAjICMS(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                   QObject* parent = nullptr);
    ~TDoctoFiscalAjICMS() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_fdocto_fiscal_aj_icms");
    }
    // ALQ_ICMS_GRAVADA: the stored rate (null for a row never stored).
    void SetarValorAtributo(const QString& NomeAtributo, const QVariant& Valor) override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Product (but in integration: a file's adjustment of the whole document names none) and
    // adjustment code (EVorstalAlert).
    void EfetuarPreValidacao() override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // By the stored rate, setting the current one.
    QString MontarSQLAlteracao() override;
    // By the stored rate.
    QString MontarSQLExcluir() override;
    // The document's adjustments, with the product's description (none for an adjustment of the
    // whole document, which a file may give) and the stored rate.
    QString SQLListarFilhos() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;

    // The stored rate, when the row was read from the table.
    const QVariant& AliquotaGravada() const { return FAliquotaGravada; }
    void SetAliquotaGravada(const QVariant& v) { FAliquotaGravada = v; }

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fsistema;
    QString cod_fparticipante;
    QString flg_docto_fiscal;
    qint64 cod_fdocto_fiscal = 0;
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

  private:
    QVariant FAliquotaGravada;
};
