#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A taxpayer's complementary-information text for documents (tab_informacao_fiscal, keyed by
// taxpayer, code and start of validity): a summary and a full text, active ("S") or inactive
// ("N", with the date of inactivation). Codes are numbered per taxpayer: the next is the
// highest + 1.
class TInformacaoFiscal : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_informacao_fiscal MEMBER cod_informacao_fiscal)
    Q_PROPERTY(TDateTime dta_vigencia_if MEMBER dta_vigencia_if)
    Q_PROPERTY(QString des_resumida_if MEMBER des_resumida_if)
    Q_PROPERTY(QString des_completa_if MEMBER des_completa_if)
    Q_PROPERTY(QString flg_ativo_if MEMBER flg_ativo_if)
    Q_PROPERTY(TDateTime dta_inativacao_if MEMBER dta_inativacao_if)

  public:
    Q_INVOKABLE explicit TInformacaoFiscal(TConexaoServidor* ConexaoServidor,
                                           QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_informacao_fiscal"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Before every write: validity, code, summary, full text, and the inactivation date of an
    // inactive text.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The texts of the object's taxpayer.
    QString SQLListaCadastro() override;
    // The taxpayer's highest code + 1; 1 for a taxpayer without texts.
    qint64 PreverProximoSequencial() override;
    // The insert of the dataset's current row (fields named like the columns).
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // --- Lookups of one taxpayer's texts: chave_combo (code), desc_Combo ("code - dd/mm/yyyy -
    // summary", upper case), cod_fcontribuinte, cod_informacao_fiscal, dta_vigencia_if,
    // des_completa_if; one row per validity ---
    // Typed search over the active texts.
    static QString SQLComboInfCompl(const QString& valor, const QString& Contribuinte);
    // Every validity of the code, inactive ones included; a value that is not a whole number
    // finds nothing.
    static QString SQLComboInfComplChave(const QString& valor, const QString& Contribuinte);

    QString cod_fcontribuinte;
    qint64 cod_informacao_fiscal = 0;
    TDateTime dta_vigencia_if;
    QString des_resumida_if;
    QString des_completa_if;
    QString flg_ativo_if;
    TDateTime dta_inativacao_if;
};
