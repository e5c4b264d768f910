#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocio.h"

// A PIS/COFINS credit type (official code table tab_ftipo_credito, EFD table 4.3.6): no taxpayer
// and no tenant. Code 0 is never offered by the lookups.
class TTipoCredito : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_ftipo_credito MEMBER cod_ftipo_credito)
    Q_PROPERTY(QString des_tipo_credito MEMBER des_tipo_credito)
    Q_PROPERTY(QDate dta_ini MEMBER dta_ini)
    Q_PROPERTY(QDate dta_fin MEMBER dta_fin)

  public:
    Q_INVOKABLE explicit TTipoCredito(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_ftipo_credito"); }
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // An insert of the code and the description only: of the dataset's current row when one
    // is given, else of the object.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // --- Lookups: chave_combo (code), DESC_Combo ("code - description"), des_tipo_credito ---
    // DataReferencia, when not empty (dd/mm/yyyy), keeps the types still valid after it
    // (dta_fin after it, or open-ended); any other text is refused.
    // The typed text ("%" kept as the whole pattern, otherwise searched anywhere), by code.
    static QString SQLComboTipoCredito(const QString& Valor, const QString& DataReferencia);
    // The code.
    static QString SQLComboTipoCredito(qint64 Valor, const QString& DataReferencia);

    qint64 cod_ftipo_credito = 0;
    QString des_tipo_credito;
    QDate dta_ini;
    QDate dta_fin;
};
