#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A country by its central-bank code (tab_fpais; 1058 is Brazil), with its name and the date of
// the row. A domain table.
class TPais : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fpais MEMBER cod_fpais)
    Q_PROPERTY(QString des_pais MEMBER des_pais)
    Q_PROPERTY(TDateTime dta_pais MEMBER dta_pais)

  public:
    Q_INVOKABLE explicit TPais(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TPais() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fpais"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The base's check, then the code.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString SQLListaCadastro() override;

    // --- Lookups: `chave_combo` the code, `DESC_Combo` code " - " name, ordered by name ---
    // Typed search, or Brazil (1058) whatever was typed.
    static QString SQLComboPais(const QString& Valor);
    // The one country of that code.
    static QString SQLComboPais(qint64 Valor);

    qint64 cod_fpais = 0;
    QString des_pais;
    TDateTime dta_pais;
};
