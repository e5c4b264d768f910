#pragma once

#include <QString>

#include "U_ClasseNegocio.h"
#include "U_TiposFiscaisDocumentos.h"

// The activity type of an item (tab_ftipo_ativ_item): the item types of the EFD, two digits at
// most (9 is services, 0 a valid type), with a description and the registration date. A domain
// table.
//
// Lookups return `chave_combo` (the code), `DESC_Combo` (code " - " description) and
// des_tipo_ativ_item. The typed value is upper-cased here and quoted.
class TTipoAtvItem : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_ftipo_ativ_item MEMBER cod_ftipo_ativ_item)
    Q_PROPERTY(QString des_tipo_ativ_item MEMBER des_tipo_ativ_item)
    Q_PROPERTY(TDateTime dta_tipo_ativ_item MEMBER dta_tipo_ativ_item)

  public:
    Q_INVOKABLE explicit TTipoAtvItem(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TTipoAtvItem() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_ftipo_ativ_item"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The base's check, then the description; any code, 0 included, is accepted.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString SQLListaCadastro() override;

    // Typed search, ordered by code, then description.
    static QString SQLComboTipoAtvItem(const QString& Valor);
    // The one type of that code, ordered by description.
    static QString SQLComboTipoAtvItem(qint64 Valor);
    // Typed search for an item of a fiscal document, ordered by description: service invoices
    // (taken or provided) offer only type 9, goods invoices (entry or exit) every type but 9,
    // any other kind (the CT-e) every type.
    static QString SQLComboTipoAtvItem(const QString& Valor, TTipoDoctoFiscal TipoDoctoFiscal);
    // Typed search for an item of an other document of kind Tipo, ordered by code: kinds
    // beginning with "0" or "1" (other documents, consumer sale notes) every type but 9, "2" to
    // "6" (telecommunication, electricity, water, gas, freight) only type 9, any other every type.
    static QString SQLComboTipoAtvItemPorTipoDoctoEx(const QString& Tipo, const QString& Valor);

    qint64 cod_ftipo_ativ_item = 0;
    QString des_tipo_ativ_item;
    TDateTime dta_tipo_ativ_item;
};
