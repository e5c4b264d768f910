#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// An operation code (CFOP) of the domain table tab_fcfop: four digits, a description, a
// validity period and the nature of the PIS/COFINS credit base it implies (0: none).
class TCFOP : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fCfop MEMBER cod_fCfop)
    Q_PROPERTY(QString des_Cfop MEMBER des_Cfop)
    Q_PROPERTY(TDateTime dta_ini MEMBER dta_ini)
    Q_PROPERTY(TDateTime dta_fin MEMBER dta_fin)
    Q_PROPERTY(qint64 cod_fnat_bc_cred MEMBER cod_fnat_bc_cred)
  public:
    Q_INVOKABLE explicit TCFOP(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fcfop"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Code, description, start and end of validity are required, checked in that order.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The CFOPs with the description of their credit-base nature.
    QString SQLListaCadastro() override;

    // --- Lookups: chave_combo (code), DESC_Combo ("code - description") ---
    // Typed search, with the column DES_CFOP, ordered by description.
    static QString SQLComboCfop(const QString& Valor);
    // The one CFOP of the code, with DES_CFOP.
    static QString SQLComboCfop(qint64 Valor);
    // Typed search restricted by the fiscal document kind's first character: "2" (goods entry)
    // keeps the codes beginning with 1, 2 or 3, "3" (goods exit) those beginning with 5, 6 or 7;
    // any other kind keeps all. Ordered by code.
    static QString SQLComboCfopPorTipoDocto(const QString& Tipo, const QString& Valor);

    qint64 cod_fCfop = 0;
    QString des_Cfop;
    TDateTime dta_ini;
    TDateTime dta_fin;
    qint64 cod_fnat_bc_cred = 0;
};
