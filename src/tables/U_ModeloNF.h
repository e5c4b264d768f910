#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A fiscal document model (tab_fmodelo): code ("01", "1B", "55"...), description and
// registration date. A domain table.
//
// Lookups return the SQL of a code list with `chave_combo` (the model) and `DESC_Combo`
// (code " - " description); the typed value is upper-cased here and quoted.
class TModeloNF : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fmodelo MEMBER cod_fmodelo)
    Q_PROPERTY(QString des_modelo MEMBER des_modelo)
    Q_PROPERTY(TDateTime dta_modelo MEMBER dta_modelo)

  public:
    Q_INVOKABLE explicit TModeloNF(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TModeloNF() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fmodelo"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The base's check, then code and description.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString SQLListaCadastro() override;

    // Typed search over code "-" description (a hyphen without spaces), ordered by description.
    static QString SQLCombomodelo(const QString& Valor);
    // Typed search over code " - " description, ordered by code; a goods invoice (kind "2" or
    // "3") offers only the models 01, 1B, 04 and 55.
    static QString SQLCombomodeloPorTipoDocto(const QString& TipoDocto, const QString& Valor);
    // The same for the kind of other document and its emitter.
    static QString SQLCombomodeloPorTipoDoctoEx(const QString& TipoDocto,
                                                const QString& TipoEmitente, const QString& Valor);

    QString cod_fmodelo;
    QString des_modelo;
    TDateTime dta_modelo;
};
