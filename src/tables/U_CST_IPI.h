#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// An IPI tax-situation code (tab_fcst_ipi): two characters, description and registration
// date. A domain table.
//
// Lookups return the SQL of a code list with `chave_combo` (the code) and `DESC_Combo` (code
// " - " description), ordered by code.
class TCST_IPI : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcst_ipi MEMBER cod_fcst_ipi)
    Q_PROPERTY(QString des_cst_ipi MEMBER des_cst_ipi)
    Q_PROPERTY(TDateTime dta_cst_ipi MEMBER dta_cst_ipi)

  public:
    Q_INVOKABLE explicit TCST_IPI(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TCST_IPI() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fcst_ipi"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The base's check, then code and description.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString SQLListaCadastro() override;

    // Every code matching the typed value.
    static QString SQLCombocst_ipi(const QString& valor);
    // The one code equal to valor, both trimmed.
    static QString SQLCombocst_ipichave(const QString& valor);

    QString cod_fcst_ipi;
    QString des_cst_ipi;
    TDateTime dta_cst_ipi;
};
