#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A fiscal document situation (tab_fsituacao_docto): code "00" to "08", description and
// registration date. A domain table the program reads but does not edit in a window.
//
// Lookups return the SQL of a code list with `chave_combo` (the code) and `DESC_Combo`
// (code " - " description); the typed value is upper-cased here and quoted.
class TSituacaoDocto : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fsituacao_docto MEMBER cod_fsituacao_docto)
    Q_PROPERTY(QString des_situacao_docto MEMBER des_situacao_docto)
    Q_PROPERTY(TDateTime dta_situacao_docto MEMBER dta_situacao_docto)

  public:
    Q_INVOKABLE explicit TSituacaoDocto(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);
    ~TSituacaoDocto() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fsituacao_docto"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The base's check, then code and description.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;

    // Typed search, ordered by description.
    static QString SQLComboSituacaoDocto(const QString& Valor);
    // The situation whose code, read as a number, is Valor ("02" for 2).
    static QString SQLComboSituacaoDocto(qint64 Valor);
    // Typed search, ordered by code, restricted by the fiscal document kind: a service invoice
    // ("0", "1") offers 00 and 02, a goods invoice ("2", "3") 00 to 08.
    static QString SQLComboSituacaoDoctoPorTipoDocto(const QString& TipoDocto,
                                                     const QString& Valor);
    // The same for the kind of other document: "2" to "6" offer 00 to 03 and 06 to 08.
    static QString SQLComboSituacaoDoctoPorTipoDoctoEx(const QString& TipoDocto,
                                                       const QString& Valor);

    QString cod_fsituacao_docto;
    QString des_situacao_docto;
    TDateTime dta_situacao_docto;
};
