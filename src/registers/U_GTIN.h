#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

class TProduto;

// A GTIN (EAN) bar code of a product (tab_fgtin; key taxpayer, product and code), with the unit
// and quantity of that packing. It carries the product's item type, so that it names the product
// by its full key. Rows kept through the product window are not checked by their check digit;
// those the importers create (Create) are.
class TGTIN : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(QString cod_gtin MEMBER cod_gtin)
    Q_PROPERTY(QString und_gtin MEMBER und_gtin)
    Q_PROPERTY(double emb_gtin MEMBER emb_gtin)
    // The status of a GTIN row is a letter ("A" for rows of the integration file).
    Q_PROPERTY(QString flg_status_reg MEMBER flg_status_gtin)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(qint64 cod_ftipo_ativ_item MEMBER cod_ftipo_ativ_item)
    Q_PROPERTY(bool flg_validar_gtin MEMBER flg_validar_gtin)

  public:
    // The child lists' constructor: the check digit is not tested.
    Q_INVOKABLE TGTIN(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                      QObject* parent = nullptr);
    ~TGTIN() override;

    // The importers' object: with a product, its taxpayer and code; the check digit tested.
    static TNegocioPtr<TGTIN> Create(TConexaoServidor* ConexaoServidor, TProduto* ObjetoPai);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fgtin"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Product, GTIN (not thirteen zeros; its check digit when asked), packing (0 or less: 1),
    // unit.
    void EfetuarPreValidacao() override;
    // The insert the file import collects from the dataset's current row, with the item type of
    // the product of that taxpayer and code (the lowest when there are several; none when there
    // is no such product, which the foreign key refuses).
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // Every stored GTIN of the parent product (taxpayer and code).
    QString SQLListarFilhos() override;
    // The parent product's taxpayer, code, item type and tenant.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;

    // The taxpayer's GTIN rows of that code or whose product has it as its own bar code:
    // cod_fproduto (the GTIN row's, else the product's), cod_barras, cod_gtin.
    QString SQLLocalizarProduto(const QString& Cod_Contribuinte, const QString& GTIN);
    // The product of the first row found becomes the object's; nothing found leaves it alone.
    void localizarProduto(const QString& Cod_Contribuinte, const QString& GTIN);

    QString cod_fcontribuinte;
    QString cod_fproduto;
    QString cod_gtin;
    QString und_gtin;
    double emb_gtin = 0;
    QString flg_status_gtin;
    QString cod_fsistema;
    qint64 cod_ftipo_ativ_item = 0;
    bool flg_validar_gtin = false;
};
