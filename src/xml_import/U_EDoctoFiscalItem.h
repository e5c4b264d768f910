#pragma once

#include <QString>

#include "U_EDoctoFiscalItemBase.h"

// A staged goods item (tab_edocto_fiscal_item; service items, activity type 9, are rows of the
// same table): the shared columns, freight and other expenses, the registration date and the
// poverty-fund and relieved-ICMS group. Its parent is the staged document.
class TEDoctoFiscalItem : public TEDoctoFiscalItemBase {
    Q_OBJECT
    Q_PROPERTY(double vlr_frete MEMBER vlr_frete)
    Q_PROPERTY(double vlr_outras_despesas MEMBER vlr_outras_despesas)
    Q_PROPERTY(double vlr_seguro MEMBER vlr_seguro)
    Q_PROPERTY(double vlr_abatimento MEMBER vlr_abatimento)
    Q_PROPERTY(TDateTime dta_cadastro MEMBER dta_cadastro)
    Q_PROPERTY(double vlr_bcfcp MEMBER vlr_bcfcp)
    Q_PROPERTY(double alq_fcp MEMBER alq_fcp)
    Q_PROPERTY(double vlr_fcp MEMBER vlr_fcp)
    Q_PROPERTY(double vlr_bcfcpst MEMBER vlr_bcfcpst)
    Q_PROPERTY(double alq_fcpst MEMBER alq_fcpst)
    Q_PROPERTY(double vlr_fcpst MEMBER vlr_fcpst)
    Q_PROPERTY(double vlr_bcfcpstret MEMBER vlr_bcfcpstret)
    Q_PROPERTY(double alq_fcpstret MEMBER alq_fcpstret)
    Q_PROPERTY(double vlr_fcpstret MEMBER vlr_fcpstret)
    Q_PROPERTY(double alq_max_cons MEMBER alq_max_cons)
    Q_PROPERTY(double vlr_icmsdeson MEMBER vlr_icmsdeson)
    Q_PROPERTY(qint64 flg_motdesicms MEMBER flg_motdesicms)
    Q_PROPERTY(double bc_diferencial MEMBER bc_diferencial)
    Q_PROPERTY(double alq_interna MEMBER alq_interna)
    Q_PROPERTY(double alq_interestadual MEMBER alq_interestadual)

  public:
    // With a document, its taxpayer, establishment, system, participant, kind, period key and
    // code.
    Q_INVOKABLE TEDoctoFiscalItem(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                  QObject* parent = nullptr);
    ~TEDoctoFiscalItem() override;

    // The document's key and tenant.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The row of the item's key, with its number also as COD_FDOCTO_FISCAL_ITEM.
    QString SQLLer() override;
    // Every item of the document (both kinds) with the product's description, by number.
    QString SQLListarFilhos() override;
    TInstrucaoParametrizada InstrucaoListarFilhos() override;
    // As the document says (TEDoctoFiscal::PlanoMantido).
    bool ListarComPlanoMantido() const override;
    // Product, CFOP, key, quantity and CSTs (or what a new product needs), and for a CT-e the
    // natures; the first failure ends in des_log_msg. A deletion keeps the log and runs only the
    // CT-e checks.
    void EfetuarPreValidacao() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The insert of one item row of a dataset.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    // The caption of an item column: "_" and the name in capitals when it has none.
    static QString DescricaoCampo(const QString& NomeCampo);

    double vlr_frete = 0;
    double vlr_outras_despesas = 0;
    // The item's own insurance (the NF-e item's vSeg).
    double vlr_seguro = 0;
    // The item's relieved ICMS its NF-e takes off the total (vICMSDeson with indDeduzDeson 1):
    // the abatement C100 VL_ABAT_NT adds up, no part of the item's accounting value.
    double vlr_abatimento = 0;
    TDateTime dta_cadastro;
    double vlr_bcfcp = 0;
    double alq_fcp = 0;
    double vlr_fcp = 0;
    double vlr_bcfcpst = 0;
    double alq_fcpst = 0;
    double vlr_fcpst = 0;
    double vlr_bcfcpstret = 0;
    double alq_fcpstret = 0;
    double vlr_fcpstret = 0;
    double alq_max_cons = 0;
    double vlr_icmsdeson = 0;
    qint64 flg_motdesicms = 0;
    // The rate difference (DIFAL) of the item: its base and the two rates.
    double bc_diferencial = 0;
    double alq_interna = 0;
    double alq_interestadual = 0;
};
