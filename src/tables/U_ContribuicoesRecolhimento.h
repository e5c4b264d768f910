#pragma once

#include <QString>
#include <QStringList>

#include "U_ClasseNegocio.h"

class TClientDataSet;

// The contribution an amount to collect belongs to.
enum TTipoRecolhimentoContribuicoes { rcPIS, rcCOFINS };

// A PIS ("P") or COFINS ("C") amount a taxpayer has to collect for a month
// (tab_fcontribuicoes_recto): the field of the M200/M600 summary it belongs to ("08"
// non-cumulative, "12" cumulative), the revenue code, the competence date that places it in its
// period, the payment date (null when not given) and the amount. Keyed by taxpayer, type, field,
// revenue code and competence; the tenant is the login's.
class TContribuicoesRecolhimento : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString flg_tipo_recolhimento MEMBER flg_tipo_recolhimento)
    Q_PROPERTY(QString cod_campo_bloco_m MEMBER cod_campo_bloco_m)
    Q_PROPERTY(QString cod_receita MEMBER cod_receita)
    Q_PROPERTY(TDateTime dta_competencia MEMBER dta_competencia)
    Q_PROPERTY(TDateTime dta_pagamento MEMBER dta_pagamento)
    Q_PROPERTY(double vlr_recolhimento MEMBER vlr_recolhimento)

  public:
    Q_INVOKABLE explicit TContribuicoesRecolhimento(TConexaoServidor* ConexaoServidor,
                                                    QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_fcontribuicoes_recto");
    }
    // Unless deleting: type, field, revenue code, competence and an amount above zero.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // The taxpayer's amounts of the logged tenant with the type's and revenue code's
    // descriptions, by type, field, revenue code and competence.
    QString SQLListaCadastro() override;
    // The amounts are no target of the ERP integration: empty.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // --- The contribution types ---
    // "P" and "C".
    static QString TipoRecolhimentoContribuicoesToString(TTipoRecolhimentoContribuicoes Tipo);
    // "PIS" and "COFINS".
    static QString TipoRecolhimentoContribuicoesToDescricao(TTipoRecolhimentoContribuicoes Tipo);
    // "P" gives rcPIS, "C" gives rcCOFINS; any other text raises EVorstalException
    // "Tipo de Recolhimento Inexistente ou Inválido!...".
    static TTipoRecolhimentoContribuicoes StringToTipoRecolhimentoContribuicoes(
        const QString& Valor);
    // The descriptions and the codes, in declaration order.
    static void MontarComboTipoRecolhimentoContribuicoes(QStringList& Itens, QStringList& Valores);
    // One CHAVE_COMBO/DESC_COMBO row per type.
    static void MontarDataSetTipoRecolhimentoContribuicoes(TClientDataSet* DataSet);

    // Typed search over the revenue codes of one contribution (tab_tipo_receita_pis or
    // tab_tipo_receita_cofins): CHAVE_COMBO the code, DESC_COMBO code " - " description; no order.
    static QString SQLComboCodigoReceita(const QString& Valor, TTipoRecolhimentoContribuicoes Tipo);

    QString cod_fcontribuinte;
    QString flg_tipo_recolhimento;
    QString cod_campo_bloco_m;
    QString cod_receita;
    TDateTime dta_competencia;
    TDateTime dta_pagamento;
    double vlr_recolhimento = 0;
};
