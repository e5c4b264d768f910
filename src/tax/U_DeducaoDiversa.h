#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"

class TConexaoServidor;
class TField;

// A miscellaneous deduction of PIS/Pasep and COFINS (tab_fdeducao_diversa): keyed by users
// ("M") or written by the PIS/COFINS apuration for its period ("A").
class TDeducaoDiversa : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(qint64 num_fdeducao_diversa MEMBER num_fdeducao_diversa)
    Q_PROPERTY(QDate dta_competencia MEMBER dta_competencia)
    Q_PROPERTY(QString flg_ori_ded MEMBER flg_ori_ded)
    Q_PROPERTY(QString flg_nat_ded MEMBER flg_nat_ded)
    Q_PROPERTY(double vlr_ded_pis MEMBER vlr_ded_pis)
    Q_PROPERTY(double vlr_ded_cofins MEMBER vlr_ded_cofins)
    Q_PROPERTY(double vlr_bc_oper MEMBER vlr_bc_oper)
    Q_PROPERTY(QString des_inf_comp MEMBER des_inf_comp)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(qint64 flg_status_reg MEMBER flg_status_reg)
    Q_PROPERTY(QString flg_tipo_lancamento MEMBER flg_tipo_lancamento)

  public:
    Q_INVOKABLE explicit TDeducaoDiversa(TConexaoServidor* ConexaoServidor,
                                         QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fdeducao_diversa"); }
    // The required fields (alerts) and, unless ValidarPeriodo is off, a competence date in an
    // open period of the contributions book (error).
    void EfetuarPreValidacao() override;
    // The object's taxpayer's rows (the window sets the logged one), of the logged tenant.
    QString SQLListaCadastro() override;
    // The base read, then the period flags of the row's competence date.
    void Ler() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    // Deletes, on the connection and inside the caller's transaction, the taxpayer's automatic
    // rows whose competence date lies in the period.
    static void ExcluirLancamentoAutomatico(TConexaoServidor* ConexaoServidor,
                                            const QString& CodContribuinte,
                                            const QDate& DataInicial, const QDate& DataFinal);

    // The apuration writes its own row for the period it is computing: it turns this off.
    bool ValidarPeriodo = true;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fparticipante;
    qint64 num_fdeducao_diversa = 0;
    QDate dta_competencia;
    QString flg_ori_ded;
    QString flg_nat_ded;
    double vlr_ded_pis = 0;
    double vlr_ded_cofins = 0;
    double vlr_bc_oper = 0;
    QString des_inf_comp;
    QString cod_fsistema;
    qint64 flg_status_reg = 0;
    QString flg_tipo_lancamento;
};
