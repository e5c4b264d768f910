#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// A revenue band of a Simples Nacional annex (tab_simples_nacional_faixa, keyed by the annex's
// code and validity and the band's initial revenue): the band's revenue range, the share of each
// of the eight taxes and the band's total rate. The annex's code and validity are copied from it.
class TSimplesNacionalFaixa : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_simples_nacional MEMBER cod_simples_nacional)
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)
    Q_PROPERTY(double vlr_ini_faixa MEMBER vlr_ini_faixa)
    Q_PROPERTY(double vlr_fim_faixa MEMBER vlr_fim_faixa)
    Q_PROPERTY(double alq_irpj MEMBER alq_irpj)
    Q_PROPERTY(double alq_csll MEMBER alq_csll)
    Q_PROPERTY(double alq_cofins MEMBER alq_cofins)
    Q_PROPERTY(double alq_pispasep MEMBER alq_pispasep)
    Q_PROPERTY(double alq_cpp MEMBER alq_cpp)
    Q_PROPERTY(double alq_icms MEMBER alq_icms)
    Q_PROPERTY(double alq_iss MEMBER alq_iss)
    Q_PROPERTY(double alq_ipi MEMBER alq_ipi)
    Q_PROPERTY(double alq_total MEMBER alq_total)

  public:
    // With an annex, takes its code and validity.
    Q_INVOKABLE TSimplesNacionalFaixa(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                      QObject* parent = nullptr);
    ~TSimplesNacionalFaixa() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_simples_nacional_faixa");
    }
    // The bands of the annex (its code and validity), by initial revenue.
    QString SQLListarFilhos() override;
    // The annex's code and validity.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // On include and alter: revenue range, final revenue, code, validity, total.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // Rates as percentages.
    void FormatarCampoDataSet(TField* Campo) override;

    qint64 cod_simples_nacional = 0;
    TDateTime dta_vigencia;
    double vlr_ini_faixa = 0;
    double vlr_fim_faixa = 0;
    double alq_irpj = 0;
    double alq_csll = 0;
    double alq_cofins = 0;
    double alq_pispasep = 0;
    double alq_cpp = 0;
    double alq_icms = 0;
    double alq_iss = 0;
    double alq_ipi = 0;
    double alq_total = 0;
};
