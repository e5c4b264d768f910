#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

class TConexaoServidor;

// The standard entry texts of a taxpayer per accounting year (tab_historico_contabil): the code
// users type, a short, an analytic and a synthetic description and the default debit and credit
// accounts of that year's chart. A row is identified by taxpayer, year and the identifier taken
// from SEQ_HISTORICO_CONTABIL; every list and lookup stays within the logged tenant.
class THistoricoContabil : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_exercicio MEMBER cod_exercicio)
    Q_PROPERTY(qint64 cod_historico_contabil MEMBER cod_historico_contabil)
    Q_PROPERTY(QString cod_historico MEMBER cod_historico)
    Q_PROPERTY(QString des_descricao_resumida MEMBER des_descricao_resumida)
    Q_PROPERTY(QString des_descricao_ana MEMBER des_descricao_ana)
    Q_PROPERTY(QString des_descricao_sint MEMBER des_descricao_sint)
    Q_PROPERTY(qint64 cod_cta_deb MEMBER cod_cta_deb)
    Q_PROPERTY(qint64 cod_cta_cred MEMBER cod_cta_cred)
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)
    Q_PROPERTY(TDateTime dta_cadastro MEMBER dta_cadastro)

  public:
    Q_INVOKABLE explicit THistoricoContabil(TConexaoServidor* ConexaoServidor,
                                            QObject* parent = nullptr);
    ~THistoricoContabil() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_historico_contabil"); }
    // Every entry text of the object's taxpayer (all years) with the formatted accounts of its
    // own year; no order of its own.
    QString SQLListaCadastro() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // On inclusion and alteration: taxpayer, year, code and validity date, in this order.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // Every column shown but the taxpayer, the identifier, the account codes and the two long
    // descriptions.
    void FormatarCampoDataSet(TField* Campo) override;

    // The taxpayer's accounting year for the calendar year Ano (its latest year not after it);
    // 0 when it has none.
    qint64 PegarUltimoExercicioContabil(const QString& Contribuinte, qint64 Ano);

    // --- Lookups: chave_combo (the identifier) and DESC_Combo ("code - short description -
    // identifier"), within one taxpayer and year, ordered by code ---
    // The entry texts whose display text holds the typed text ("%" kept as typed), case aside.
    static QString SQLComboHistoricoContabil(const QString& Valor, const QString& Contribuinte,
                                             qint64 Exercicio);
    // The entry text of one identifier; an identifier that is not a whole number finds no row.
    static QString SQLComboHistoricoContabilChave(const QString& Valor, const QString& Contribuinte,
                                                  qint64 Exercicio);

    // The default debit ("D") or credit ("C") account of an entry text: the account code, or 0
    // when the text, its account or the side does not exist or the query fails. Never raises.
    static qint64 PegarContaHistorico(qint64 ID_Conta, qint64 Exercicio, const QString& TipoDebCred,
                                      const QString& Contribuinte, TConexaoServidor* Conexao);

    QString cod_fcontribuinte;
    qint64 cod_exercicio = 0;
    qint64 cod_historico_contabil = 0;
    QString cod_historico;
    QString des_descricao_resumida;
    QString des_descricao_ana;
    QString des_descricao_sint;
    qint64 cod_cta_deb = 0;
    qint64 cod_cta_cred = 0;
    TDateTime dta_vigencia;
    TDateTime dta_cadastro;
};
