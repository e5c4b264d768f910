#pragma once

#include <QString>

#include "U_ClasseNegocioEscrita.h"

// For one taxpayer and municipality, the service code and the item of the service law under
// which that municipality's service invoices list a product of the taxpayer
// (tab_fproduto_servico). Written by the import of municipal service-invoice files; its rows
// belong to a bookkeeping period. The class also decides which municipality an imported service
// invoice belongs to.
class TProduto_Servico : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_fmunicipio MEMBER cod_fmunicipio)
    Q_PROPERTY(QString cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(QString cod_fservico MEMBER cod_fservico)
    Q_PROPERTY(QString cod_fitem_lei MEMBER cod_fitem_lei)

  public:
    Q_INVOKABLE explicit TProduto_Servico(TConexaoServidor* ConexaoServidor,
                                          QObject* parent = nullptr);
    ~TProduto_Servico() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fproduto_servico"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The period-bound base's checks, then taxpayer, municipality, product and service code,
    // each refused with EVorstalError.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The object's row (taxpayer, municipality, product) with the municipality's name and the
    // taxpayer's description of the product (of its lowest activity type).
    QString SQLListaCadastro() override;
    QString SQLPesquisaPadrao() override;

    // "0" when the object's cnpj_licenca is the provider's CNPJ (the taxpayer provided the
    // service), "1" when it is the taker's, else "9".
    QString PegarTipoEmitente(const QString& CNPJ_Prestador, const QString& CNPJ_Tomador) const;
    // The IBGE code of the municipality of an imported service-invoice line (fields
    // cnpj_tomador, cnpj_prestador, Cidade_Tomador, Cidade_Prestador): the provider's city when
    // the taxpayer provided the service, otherwise the taker's; 0 when the name is not a
    // registered municipality's.
    qint64 PegarMunicipioServico(TClientDataSet* DataSet);
    // The code of the municipality whose name is exactly Cidade; 0 when there is none.
    qint64 PegarCodigoMunicipioServico(const QString& Cidade);

    QString cod_fcontribuinte;
    qint64 cod_fmunicipio = 0;
    QString cod_fproduto;
    QString cod_fservico;
    QString cod_fitem_lei;
};
