#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A nature of the base of calculation of PIS/COFINS credits (domain table tab_fnat_bc_cred):
// a two-digit code, a description and a validity period.
class TNatBcCredito : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fnat_bc_cred MEMBER cod_fnat_bc_cred)
    Q_PROPERTY(QString des_nat_bc_cred MEMBER des_nat_bc_cred)
    Q_PROPERTY(TDateTime dta_ini MEMBER dta_ini)
    Q_PROPERTY(TDateTime dta_fin MEMBER dta_fin)
  public:
    Q_INVOKABLE explicit TNatBcCredito(TConexaoServidor* ConexaoServidor,
                                       QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fnat_bc_cred"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Code, description and end of validity are required, in that order; the start is not.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString SQLListaCadastro() override;

    // --- Lookups: chave_combo (code), DESC_Combo ("code - description"), des_nat_bc_cred;
    // ordered by code ---
    // Typed search.
    static QString SQLComboNatBcCred(const QString& Valor);
    // The one nature of the code.
    static QString SQLComboNatBcCred(qint64 Valor);
    // Typed search restricted by the other-document kind's first character: "2" keeps the
    // natures 03 and 13; "3", "4" or "5" keep 01 to 04; any other kind keeps all.
    static QString SQLComboNatBcCredPorTipoDoctoEx(const QString& Tipo, const QString& Valor);

    qint64 cod_fnat_bc_cred = 0;
    QString des_nat_bc_cred;
    TDateTime dta_ini;
    TDateTime dta_fin;
};
