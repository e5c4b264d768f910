#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A supplier-product credential (tab_fcredencial_produto): a product as one supplier identifies
// it (participant, its own product code, the GTIN of its NF-e, NCM and EX code) tied to the
// product under which the taxpayer keeps it. Its key is the MD5 digest the database function
// md5hash gives for the eight identifying values joined by "|"; it is filled at insert and is
// the read key, so Ler finds the credential of the object's current values.
class TCredencialProduto : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString chv_credencial_produto MEMBER chv_credencial_produto)
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_ftipo_ativ_item MEMBER cod_ftipo_ativ_item)
    Q_PROPERTY(QString cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(QString cod_fgtin MEMBER cod_fgtin)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString cod_eproduto MEMBER cod_eproduto)
    Q_PROPERTY(QString cod_fncm MEMBER cod_fncm)
    Q_PROPERTY(qint64 cod_ftipi MEMBER cod_ftipi)
    Q_PROPERTY(qint64 cod_credencial MEMBER cod_credencial)
    Q_PROPERTY(TDateTime dta_cadastro MEMBER dta_cadastro)

  public:
    // Takes the logged tenant, when there is one.
    Q_INVOKABLE explicit TCredencialProduto(TConexaoServidor* ConexaoServidor,
                                            QObject* parent = nullptr);
    ~TCredencialProduto() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_fcredencial_produto");
    }

    // The key of the object's current values, computed by the database.
    QString CalculaChaveMD5();
    // The statement that finds the object's credential by its key, registered up to the server
    // date (which dta_cadastro takes); also the read statement.
    QString MontarSQLLocalizarMD5();
    QString SQLLer() override;

    // A zero dta_cadastro becomes the server date; an insert takes the next credential number
    // and the key of the current values.
    void EfetuarPreValidacao() override;
    // Every column from the same-named field, except cod_credencial: the next number.
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // INSERT of the dataset's current row, the eleven columns in table order.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // No captions.
    QString RetornarDescCampo(const QString& NomeCampo) override;

    QString chv_credencial_produto;
    QString cod_fcontribuinte;
    qint64 cod_ftipo_ativ_item = 0;
    QString cod_fproduto;
    QString cod_fgtin;
    QString cod_fparticipante;
    QString cod_eproduto;
    QString cod_fncm;
    qint64 cod_ftipi = 0;
    qint64 cod_credencial = 0;
    TDateTime dta_cadastro;
};
