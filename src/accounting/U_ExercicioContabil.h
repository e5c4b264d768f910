#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

class TClientDataSet;

// How the chart of accounts of a year is registered: the complete chart is required, or only
// the posting accounts.
enum TTipoCriterioCadastroPlanoContas { tccpcPlanoCompleto, tccpcContasLancamento };

// An accounting year of a taxpayer (tab_exercicio_contabil; key taxpayer and year code): from
// its validity date on, the masks of its account, cost-centre and asset-group numbers, the
// criterion for registering its chart and the length of its accounts' reduced numbers. The year
// code is the four-digit year of the validity date (the window sets it on saving).
//
// Every lookup writes the typed text and the taxpayer code as quoted literals and accepts a year
// code only as a whole number; lists and lookups keep to the logged tenant.
class TExercicioContabil : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_exercicio_contabil MEMBER cod_exercicio_contabil)
    Q_PROPERTY(QString des_exercicio_contabil MEMBER des_exercicio_contabil)
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)
    Q_PROPERTY(QString msk_conta_contabil MEMBER msk_conta_contabil)
    Q_PROPERTY(QString msk_centro_custo MEMBER msk_centro_custo)
    Q_PROPERTY(QString msk_grupo_ativo MEMBER msk_grupo_ativo)
    Q_PROPERTY(QString flg_tipo_cad_plano MEMBER flg_tipo_cad_plano)
    Q_PROPERTY(qint64 flg_tamanho_numero_reduzido MEMBER flg_tamanho_numero_reduzido)

  public:
    Q_INVOKABLE explicit TExercicioContabil(TConexaoServidor* ConexaoServidor,
                                            QObject* parent = nullptr);
    ~TExercicioContabil() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_exercicio_contabil"); }
    // The object's taxpayer's years, oldest validity first, with the criterion's description
    // in DES_TIPO_CAD_PLANO.
    QString SQLListaCadastro() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // On inclusion and alteration: description, the three masks, validity date, criterion and
    // reduced-number length are required, checked in this order.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The base formatting; then only the columns with a caption are shown, the criterion's
    // code hidden behind its description.
    void FormatarCampoDataSet(TField* Campo) override;

    // --- Lookups: chave_combo (year code) and DESC_Combo ("code - description"), by validity
    // date and description ---
    // The taxpayer's years whose text holds Valor (kept as typed when it has a "%").
    static QString SQLComboExercicioContabil(const QString& Valor, const QString& Contribuinte);
    // Every year of the taxpayer.
    static QString SQLComboExercicioContabil(const QString& Contribuinte);
    // The taxpayer's year of code Valor; a value that is not a whole number finds no row.
    static QString SQLComboExercicioContabilChave(const QString& Valor,
                                                  const QString& Contribuinte);
    // The taxpayer's year whose validity falls in the current calendar year; no row when none.
    QString SQLExercicioPelaVigencia(const QString& Contribuinte);
    // The code of the taxpayer's first year whose validity falls in the current calendar year
    // of the workstation's clock; empty when there is none.
    QString PegarExercicioPelaVigencia(const QString& Contribuinte);

    // --- Readers ---
    // The taxpayer's latest year whose code is not greater than Ano; 0 when none.
    static qint64 PegarExercicioPeloAno(const QString& Contribuinte, qint64 Ano,
                                        TConexaoServidor* Conexao);
    // The same, but the database server's current year when there is none.
    static qint64 PegarUltimoPeriodo(const QString& Contribuinte, qint64 Exercicio,
                                     TConexaoServidor* Conexao);
    // Description and criterion code of the taxpayer's year Ano; empty when it does not exist.
    static QString PegarDescricaoExercicio(const QString& Contribuinte, qint64 Ano,
                                           TConexaoServidor* Conexao);
    static QString PegarCriterioPlanoContas(const QString& Contribuinte, qint64 Ano,
                                            TConexaoServidor* Conexao);
    // True when the year has an account in the chart or a cost centre. A year code that is not
    // a whole number has none.
    bool ItemRelacionadoAoExercicioContabil(const QString& Contribuinte,
                                            const QString& ExercicioContabil);

    static QString TipoCriterioCadastroPlanoContasToString(TTipoCriterioCadastroPlanoContas Tipo);
    static QString TipoCriterioCadastroPlanoContasToDescricao(
        TTipoCriterioCadastroPlanoContas Tipo);
    // The two criteria as CHAVE_COMBO (text, 2) and DESC_COMBO (text, 100).
    static void MontarDataSetTipoCriterioCadastroPlanoContas(TClientDataSet* DataSet);

    QString PegarDigitoDaConta(const QString& ContaReduzida) const;

    QString cod_fcontribuinte;
    qint64 cod_exercicio_contabil = 0;
    QString des_exercicio_contabil;
    TDateTime dta_vigencia;
    QString msk_conta_contabil;
    QString msk_centro_custo;
    QString msk_grupo_ativo;
    QString flg_tipo_cad_plano;
    qint64 flg_tamanho_numero_reduzido = 0;
};
