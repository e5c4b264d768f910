#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A municipality by its 7-digit IBGE code (tab_fmunicipio), with its name and the date from which
// it is valid. The state is never stored: it is the row of tab_fuf whose IBGE code, times
// 100000, begins the municipality's code range. A domain table without checks of its own.
class TMunicipio : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fmunicipio MEMBER cod_fmunicipio)
    Q_PROPERTY(QString des_municipio MEMBER des_municipio)
    Q_PROPERTY(TDateTime dta_municipio MEMBER dta_municipio)
    Q_PROPERTY(QString cod_fmunicipio_gia MEMBER cod_fmunicipio_gia)

  public:
    Q_INVOKABLE explicit TMunicipio(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TMunicipio() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fmunicipio"); }
    // One insert of COD_FMUNICIPIO, DES_MUNICIPIO and DTA_MUNICIPIO (day/month/year) from the
    // same-named fields of the dataset's current row. A code that is not one to seven digits
    // raises before any text is built (ValidarCodigoIntegracao).
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // Raises EVorstalErrorIntegration "Código do município inválido: <value>." unless the
    // value, trimmed, is one to seven digits.
    static void ValidarCodigoIntegracao(const QString& Valor);
    // Code, name, the state (empty for a code outside every state's range) and date; every row.
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;

    // The code of the municipality whose name is exactly Cidade without the blanks around it
    // (fixed-width files pad their names; no case folding); 0 when there is none. A name shared by
    // several municipalities gives the lowest code and writes an alert line to the log.
    qint64 PegarCodigoMunicipio(const QString& Cidade);

    // --- Lookups: `chave_combo` the code, `DESC_Combo` code " - " name " - " UF, then cod_fuf;
    // only municipalities inside a state's range; ordered by name ---
    static QString SQLComboMunicipio(const QString& Valor);
    static QString SQLComboMunicipio(qint64 Valor);

    qint64 cod_fmunicipio = 0;
    QString des_municipio;
    TDateTime dta_municipio;
    // The municipality's five-digit GIA code; empty until filled.
    QString cod_fmunicipio_gia;
};
