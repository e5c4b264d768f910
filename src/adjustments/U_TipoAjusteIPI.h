#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A taxpayer's IPI adjustment code (tab_ajuste_ipi, keyed by taxpayer, code and start of
// validity): its description and legal provision, debit ("D") or credit ("C").
class TTipoAjusteIPI : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_ajuste_ipi MEMBER cod_ajuste_ipi)
    Q_PROPERTY(QString des_ajuste_ipi MEMBER des_ajuste_ipi)
    Q_PROPERTY(QString des_dispositivo_legal MEMBER des_dispositivo_legal)
    Q_PROPERTY(QString flg_tipo_ajuste MEMBER flg_tipo_ajuste)
    Q_PROPERTY(QString flg_ativo MEMBER flg_ativo)
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)

  public:
    Q_INVOKABLE explicit TTipoAjusteIPI(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_ajuste_ipi"); }
    // Unless deleting, the first empty value among taxpayer, code, description and validity.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The object's taxpayer's codes, of the logged tenant.
    QString SQLListaCadastro() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Not offered: raises.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // --- Lookups of one taxpayer's codes, every validity row and inactive ones too:
    // chave_combo (trimmed code), DESC_Combo ("code - description"), flg_tipo_ajuste,
    // dta_vigencia; by code ---
    // The typed text ("%" kept, otherwise searched anywhere), case and accents aside.
    static QString SQLComboTipoAjusteIPI(const QString& valor, const QString& Contribuinte);
    // The code (trimmed, any case).
    static QString SQLComboTipoAjusteIPIChave(const QString& valor, const QString& Contribuinte);

    QString cod_fcontribuinte;
    QString cod_ajuste_ipi;
    QString des_ajuste_ipi;
    QString des_dispositivo_legal;
    QString flg_tipo_ajuste;
    QString flg_ativo;
    TDateTime dta_vigencia;
};
