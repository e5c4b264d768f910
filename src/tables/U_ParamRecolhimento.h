#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// The collection parameters of a taxpayer from a validity date on (tab_param_recolhimento, keyed
// by taxpayer and date): the code under which each tax is paid. The server numbers
// id_param_recolhimento; no write ever sets it.
class TParamRecolhimento : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)
    Q_PROPERTY(QString cod_darf_icms MEMBER cod_darf_icms)
    Q_PROPERTY(QString cod_darf_pis MEMBER cod_darf_pis)
    Q_PROPERTY(QString cod_darf_cofins MEMBER cod_darf_cofins)
    Q_PROPERTY(qint64 cod_darf_iss MEMBER cod_darf_iss)
    Q_PROPERTY(QString cod_darf_CSLL MEMBER cod_darf_CSLL)
    Q_PROPERTY(QString cod_darf_irpj MEMBER cod_darf_irpj)
    Q_PROPERTY(QString cod_darf_ipi MEMBER cod_darf_ipi)
    Q_PROPERTY(QString cod_darf_simples MEMBER cod_darf_simples)
    Q_PROPERTY(QString cod_darf_inss MEMBER cod_darf_inss)
    Q_PROPERTY(qint64 id_param_recolhimento MEMBER id_param_recolhimento)

  public:
    Q_INVOKABLE explicit TParamRecolhimento(TConexaoServidor* ConexaoServidor,
                                            QObject* parent = nullptr);
    ~TParamRecolhimento() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_param_recolhimento"); }
    // The rows of the logged tenant's taxpayers, by taxpayer and validity date.
    QString SQLListaCadastro() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The row identifier is never shown.
    void FormatarCampoDataSet(TField* Campo) override;
    // Taxpayer, then validity date; the codes are not checked.
    void EfetuarPreValidacao() override;
    // The row identifier stays out of every insert and update: the server numbers it.
    void ManipularDadoAntesOperacao(TRecAtributo& RecAtt) override;

    QString cod_fcontribuinte;
    TDateTime dta_vigencia;
    QString cod_darf_icms;
    QString cod_darf_pis;
    QString cod_darf_cofins;
    qint64 cod_darf_iss = 0;
    QString cod_darf_CSLL;
    QString cod_darf_irpj;
    QString cod_darf_ipi;
    QString cod_darf_simples;
    QString cod_darf_inss;
    qint64 id_param_recolhimento = 0;
};
