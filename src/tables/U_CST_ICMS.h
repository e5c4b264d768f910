#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// An ICMS tax-situation code (tab_fcst_icms): three characters, the goods origin followed by
// the two digits of the taxation ("010"), its description, registration date and origin. A
// domain table.
//
// Lookups return the SQL of a code list with `chave_combo` (the code) and `DESC_Combo` (code
// " - " description, upper-cased), ordered by code.
class TCST_ICMS : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcst_icms MEMBER cod_fcst_icms)
    Q_PROPERTY(QString des_cst_icms MEMBER des_cst_icms)
    Q_PROPERTY(TDateTime dta_cst_icms MEMBER dta_cst_icms)
    Q_PROPERTY(QString org_cst_icms MEMBER org_cst_icms)

  public:
    Q_INVOKABLE explicit TCST_ICMS(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TCST_ICMS() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fcst_icms"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The base's check, then code, description and origin.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString SQLListaCadastro() override;

    // Every code matching the typed value.
    static QString SQLCombocst_icms(const QString& valor);
    // The same, only the codes of the goods origin OrigemCredito.
    static QString SQLCombocst_icms(const QString& valor, const QString& OrigemCredito);
    // The one code equal to valor (quoted).
    static QString SQLCombocst_icms_edit(const QString& valor);

    QString cod_fcst_icms;
    QString des_cst_icms;
    TDateTime dta_cst_icms;
    QString org_cst_icms;
};
