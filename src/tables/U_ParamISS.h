#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocio.h"

// The ISS rate, in percent, of a service type in a municipality from a validity date on
// (tab_param_iss). The rows belong to the tenant (the inherited cnpj_licenca), not to a taxpayer;
// the row is keyed by tenant, municipality, service type and date.
class TParamISS : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)
    Q_PROPERTY(double alq_ISS MEMBER alq_ISS)
    Q_PROPERTY(qint64 cod_ftp_servico MEMBER cod_ftp_servico)
    Q_PROPERTY(qint64 cod_fmunicipio MEMBER cod_fmunicipio)

  public:
    Q_INVOKABLE explicit TParamISS(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TParamISS() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_param_iss"); }
    // The logged tenant's rows, by tenant and validity date.
    QString SQLListaCadastro() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The rate as a percentage ("#0.00%", the value not scaled).
    void FormatarCampoDataSet(TField* Campo) override;
    // Tenant, validity date, service type, municipality.
    void EfetuarPreValidacao() override;

    // The rate of the tenant's row for the municipality and service type whose validity date is
    // the latest not after Data; 0 when there is none (an invalid Data matches nothing). A
    // database error reaches the caller.
    static double RetornarAliquotaISS(const QString& CnpjLicenca, qint64 CodMunicipio,
                                      qint64 CodServico, TConexaoServidor* ConexaoServidor,
                                      const QDate& Data);
    // The statement RetornarAliquotaISS runs.
    static QString SQLRetornarAliquotaISS(const QString& CnpjLicenca, qint64 CodMunicipio,
                                          qint64 CodServico, const QDate& Data);

    TDateTime dta_vigencia;
    double alq_ISS = 0;
    qint64 cod_ftp_servico = 0;
    qint64 cod_fmunicipio = 0;
};
