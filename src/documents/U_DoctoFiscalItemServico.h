#pragma once

#include <QString>

#include "U_ItemFiscalBase.h"

// A service line of a service document (kinds "0" and "1"): a row of tab_fdocto_fiscal_item
// with activity type 9, the service code in cod_fproduto and the ISS columns. A checked item is
// filed under NCM "77000000", EX 0 and no CFOP.
class TDoctoFiscalItemServico : public TItemFiscalBase {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fdocto_fiscal MEMBER cod_fdocto_fiscal)
    Q_PROPERTY(qint64 cod_fdocto_fiscal_item MEMBER cod_fdocto_fiscal_item)
    Q_PROPERTY(QString cod_fplano_contas MEMBER cod_fplano_contas)
    Q_PROPERTY(double alq_iss MEMBER alq_iss)
    Q_PROPERTY(double vlr_base_calc_iss MEMBER vlr_base_calc_iss)
    Q_PROPERTY(double vlr_iss MEMBER vlr_iss)
    Q_PROPERTY(double vlr_frete MEMBER vlr_frete)
    Q_PROPERTY(double vlr_outras_despesas MEMBER vlr_outras_despesas)

  public:
    // With a document, its taxpayer, number, kind and participant.
    Q_INVOKABLE TDoctoFiscalItemServico(TConexaoServidor* ConexaoServidor,
                                        TClasseNegocio* ObjetoPai, QObject* parent = nullptr);
    ~TDoctoFiscalItemServico() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fdocto_fiscal_item"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The service checks (EVorstalError); then NCM "77000000", CFOP 0 and EX 0.
    void EfetuarPreValidacao() override;
    // The insert of one service row of the import dataset; a bad number refuses the row.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // The parent document's service items (activity type 9) with the service's description.
    QString SQLListarFilhos() override;
    // The document's key and tenant; the kind stays the row's own (the document's when empty).
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;

    static QString RetornaExercicio(const QString& Contribuinte, const QString& Data,
                                    TConexaoServidor* Conexao);

    qint64 cod_fdocto_fiscal = 0;
    qint64 cod_fdocto_fiscal_item = 0;
    QString cod_fplano_contas;
    double alq_iss = 0;
    double vlr_base_calc_iss = 0;
    double vlr_iss = 0;
    double vlr_frete = 0;
    double vlr_outras_despesas = 0;
};
