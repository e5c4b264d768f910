#pragma once

#include <QString>

#include "U_ClasseNegocio.h"
#include "U_DialetoSQL.h"

// The genre of an item (tab_fgenero): a two-digit code ("00" is services), an optional
// description and the registration date. A domain table.
//
// Lookups return `chave_combo` (the code) and `DESC_Combo` (code " - " description; a genre
// without description shows "05 - "). The typed value is upper-cased here and quoted.
class TGenero : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fGenero MEMBER cod_fGenero)
    Q_PROPERTY(QString des_Genero MEMBER des_Genero)
    Q_PROPERTY(TDateTime dta_Genero MEMBER dta_Genero)

  public:
    Q_INVOKABLE explicit TGenero(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TGenero() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fgenero"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The base's check, then the code; the description is not required.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString SQLListaCadastro() override;

    // Typed search, ordered by description.
    static QString SQLComboGenero(const QString& Valor);
    // The genre whose code, as a number, is Valor ("05" for 5); ordered by description.
    static QString SQLComboGenero(qint64 Valor);
    // Typed search with `DESC_Combo` cut to 100 characters by the substring rule of pTipoBD;
    // ordered by code, then description.
    static QString SQLComboGenero(const QString& Valor, TTipoBD pTipoBD);
    // The genres an item of activity type tipo_ativ may take: type 9 (services) only genre 00,
    // any other type every genre but 00. The code left-padded with "0" to two characters
    // (`chave_combo`); `DESC_Combo` cut to 156 characters by the substring rule of pTipoBD;
    // `DESC_Completa` uncut. Ordered by code, then description.
    static QString SQLComboGenero(qint64 tipo_ativ, const QString& Valor, TTipoBD pTipoBD);

    QString cod_fGenero;
    QString des_Genero;
    TDateTime dta_Genero;
};
