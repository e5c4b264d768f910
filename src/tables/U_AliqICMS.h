#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// The ICMS rate of an operation from one state to another (tab_alqicms), keyed by origin,
// destination and kind: 1 the internal or interstate rate, 2 the rate for imported goods.
class TAliqICMS : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_origem MEMBER cod_origem)
    Q_PROPERTY(QString cod_destino MEMBER cod_destino)
    Q_PROPERTY(qint64 cod_tipo MEMBER cod_tipo)
    Q_PROPERTY(double vlr_alq MEMBER vlr_alq)

  public:
    Q_INVOKABLE explicit TAliqICMS(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TAliqICMS() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_alqicms"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The base's check, then origin, destination, kind and rate.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString SQLListaCadastro() override;

    QString cod_origem;
    QString cod_destino;
    qint64 cod_tipo = 0;
    double vlr_alq = 0.0;
};
