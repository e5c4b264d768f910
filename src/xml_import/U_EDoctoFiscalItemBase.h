#pragma once

#include <QString>

#include "U_EDoctoFiscalSQL.h"
#include "U_ItemFiscalEmitente.h"

class TEDoctoFiscal;

// What the staged goods and service items share (tab_edocto_fiscal_item): the item's columns in
// three layers (the supplier's codes of the XML, the taxation its NF-e states in the "_dif"
// columns, and the taxpayer's entry taxation in the plain ones), the validation log of the row,
// and the completion of the taxpayer's registers. An item is never refused on save: every
// problem its checks find ends in des_log_msg and the row is stored.
class TEDoctoFiscalItemBase : public TItemFiscalEmitente {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_edocto_fiscal MEMBER cod_edocto_fiscal)
    Q_PROPERTY(qint64 cod_edocto_fiscal_item MEMBER cod_edocto_fiscal_item)
    Q_PROPERTY(QString cod_fplano_contas MEMBER cod_fplano_contas)
    Q_PROPERTY(QString cod_icprod MEMBER cod_icprod)
    Q_PROPERTY(QString cod_icean MEMBER cod_icean)
    Q_PROPERTY(QString des_ixprod MEMBER des_ixprod)
    Q_PROPERTY(QString cod_iucom MEMBER cod_iucom)
    Q_PROPERTY(QString cod_iceantrib MEMBER cod_iceantrib)
    Q_PROPERTY(QString cod_iutrib MEMBER cod_iutrib)
    Q_PROPERTY(double qtd_emb_ean MEMBER qtd_emb_ean)
    Q_PROPERTY(QString cod_fproduto_novo MEMBER cod_fproduto_novo)
    Q_PROPERTY(QString des_log_msg MEMBER des_log_msg)
    Q_PROPERTY(double IVA MEMBER IVA)
    Q_PROPERTY(QString flg_nat_frete MEMBER flg_nat_frete)
    Q_PROPERTY(bool Replicando MEMBER Replicando)

  public:
    Q_INVOKABLE TEDoctoFiscalItemBase(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                      QObject* parent = nullptr);
    ~TEDoctoFiscalItemBase() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_edocto_fiscal_item"); }
    // Unless the header saves in integration mode (the XML import) and the object is not
    // replicating: creates the unit, the product (when cod_fproduto_novo names one), the GTIN
    // and the supplier-product credential that the item names and that do not exist yet; then
    // the product code becomes cod_fproduto and cod_fproduto_novo is emptied. A failure ends in
    // des_log_msg; registers created before it stay. A deletion creates nothing.
    void EfetuarValidacao() override;

    // The goods items of the other staged documents of the same establishment, participant and
    // taxpayer with the same supplier product code, issuer CFOP and issuer ICMS code.
    QString ListaItensAReplicar(const QString& codProduto) const;

    // Keeps an exception's message in des_log_msg: in front of the previous log, full stops
    // turned into blanks and ": " between.
    void RegistrarLog(const std::exception& e);

    qint64 cod_edocto_fiscal = 0;
    qint64 cod_edocto_fiscal_item = 0;
    QString cod_fplano_contas;
    QString cod_icprod;
    QString cod_icean;
    QString des_ixprod;
    QString cod_iucom;
    QString cod_iceantrib;
    QString cod_iutrib;
    double qtd_emb_ean = 0;
    QString cod_fproduto_novo;
    QString des_log_msg;
    double IVA = 0;
    QString flg_nat_frete;
    bool Replicando = false;

  protected:
    // The columns of tab_edocto_fiscal_item both kinds write in their integration insert.
    static const EDoctoFiscalSQL::TColunas& ColunasInclusaoComuns();
    // Whether the register completion runs for this save.
    bool CompletaCadastros() const;
    // The unit code of the item: cod_iucom, else und_item.
    QString CodigoUnidade() const;
    // The product code of the item: cod_fproduto_novo, else cod_fproduto.
    QString CodigoProduto() const;

  private:
    void CompletarUnidade(const QString& Unidade);
    void CompletarProduto(const QString& Produto, const QString& Unidade);
    void CompletarGTIN(const QString& Produto, const QString& Unidade);
    void CompletarCredencial(const QString& Produto);
};
