#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A taxpayer's unit of measure (tab_funidade; key taxpayer and unit code): a code of at most
// four characters, its description, the source system that created it, the registration status,
// the taxpayer's association number in the ERP's store table and the decimal places of the
// warehouse system. A per-taxpayer table: lists and lookups are filtered by the taxpayer.
//
// The date of the last change is always written as null, and an association number of 0 as
// null (the unit is then written without it). A unit always carries its tenant.
class TUndMedida : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_FUnidade MEMBER cod_FUnidade)
    Q_PROPERTY(QString Des_Unidade MEMBER Des_Unidade)
    Q_PROPERTY(QString Cod_FContribuinte MEMBER Cod_FContribuinte)
    Q_PROPERTY(QString Cod_FSistema MEMBER Cod_FSistema)
    Q_PROPERTY(qint64 lj_associacao MEMBER lj_associacao)
    Q_PROPERTY(qint64 wms_num_casas_decimais MEMBER wms_num_casas_decimais)
    Q_PROPERTY(TDateTime dta_ult_alteracao MEMBER dta_ult_alteracao)

  public:
    Q_INVOKABLE explicit TUndMedida(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TUndMedida() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_Funidade"); }
    // The row's columns, and the association number of the row's taxpayer (one query more).
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The base's check; then, unless deleting, code, length of code and WMS value, description,
    // and a code equal to its description.
    void EfetuarPreValidacao() override;
    // Unless deleting, the unit takes its taxpayer's tenant when the object has none.
    void AntesDeGravar() override;
    // The date of the last change always goes as null.
    void ManipularDadoAntesOperacao(TRecAtributo& RecAtt) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The units of the object's taxpayer (Cod_FContribuinte).
    QString SQLListaCadastro() override;
    // The insert the file import collects, from the dataset's current row (fields
    // COD_FCONTRIBUINTE, COD_FUNIDADE, DES_UNIDADE, COD_FSISTEMA, FLG_STATUS_REG,
    // WMS_NUM_CASAS_DECIMAIS); lj_associacao only when the taxpayer has an association number,
    // cnpj_licenca always (LicencaDaUnidade).
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // The association number of the taxpayer in the ERP's store table rclojas (lj_cgc equal to
    // the code). 0 when the table, the row or the value is missing, or on any failure; an open
    // transaction of the caller goes on unharmed.
    qint64 GetAssociacao(const QString& Contribuinte);
    // The tenant a unit of the taxpayer is written with: the object's, else the taxpayer's;
    // raises EVorstalAlert when neither is known, so that no unit is written without one.
    QString LicencaDaUnidade(const QString& Contribuinte);

    // --- Lookups of one taxpayer's units: `chave_combo` the trimmed code, `DESC_Combo` code
    // " - " description, ordered by description ---
    // Typed search.
    static QString SQLComboUnidade(const QString& Valor, const QString& Contribuinte);
    // The unit whose trimmed code equals the trimmed value, without regard to case.
    static QString SQLComboUnidadeChave(const QString& Valor, const QString& Contribuinte);

    QString cod_FUnidade;
    QString Des_Unidade;
    QString Cod_FContribuinte;
    QString Cod_FSistema;
    qint64 lj_associacao = 0;
    qint64 wms_num_casas_decimais = 0;
    TDateTime dta_ult_alteracao;
};
