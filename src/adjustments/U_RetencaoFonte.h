#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"
#include "U_TiposFiscais.h"

class TClientDataSet;
class TField;

// A row of the control of values withheld at source (tab_fcontrole_retencao, EFD 1300/1700):
// "A" automatic, kept by the withholding register with the month's total withheld; "I" keyed
// in by a user. A user completes the deducted, restitution and compensation values.
class TCONTROLERETENCAO : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 num_fcontrole_retencao MEMBER num_fcontrole_retencao)
    Q_PROPERTY(QString flg_tipo_contrib MEMBER flg_tipo_contrib)
    Q_PROPERTY(QDate dta_competencia MEMBER dta_competencia)
    Q_PROPERTY(QString des_controle_retencao MEMBER des_controle_retencao)
    Q_PROPERTY(QString flg_ind_nat_ret MEMBER flg_ind_nat_ret)
    Q_PROPERTY(double vlr_ret_apurada MEMBER vlr_ret_apurada)
    Q_PROPERTY(double vlr_ret_deduzida MEMBER vlr_ret_deduzida)
    Q_PROPERTY(double vlr_ret_ped_rest MEMBER vlr_ret_ped_rest)
    Q_PROPERTY(double vlr_ret_dec_comp MEMBER vlr_ret_dec_comp)
    Q_PROPERTY(QString flg_contrib_extemporaneo MEMBER flg_contrib_extemporaneo)
    Q_PROPERTY(QDate dta_contrib_extemporaneo MEMBER dta_contrib_extemporaneo)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(qint64 flg_status_reg MEMBER flg_status_reg)
    Q_PROPERTY(QString flg_status_controle MEMBER flg_status_controle)

  public:
    Q_INVOKABLE explicit TCONTROLERETENCAO(TConexaoServidor* ConexaoServidor,
                                           QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fcontrole_retencao"); }
    // Required fields; a user never deletes an automatic row; the competence date in an open
    // period of the contributions book. On every operation.
    void EfetuarPreValidacao() override;
    void Ler() override;
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // Set by the withholding register while it maintains its automatic rows.
    bool ManutencaoAutomatica = false;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 num_fcontrole_retencao = 0;
    QString flg_tipo_contrib;
    QDate dta_competencia;
    QString des_controle_retencao;
    QString flg_ind_nat_ret;
    double vlr_ret_apurada = 0;
    double vlr_ret_deduzida = 0;
    double vlr_ret_ped_rest = 0;
    double vlr_ret_dec_comp = 0;
    QString flg_contrib_extemporaneo;
    QDate dta_contrib_extemporaneo;
    QString cod_fsistema;
    qint64 flg_status_reg = 0;
    QString flg_status_controle;
};

// A contribution withheld at source (tab_fretencao_fonte, EFD F600). Every write keeps, for PIS
// and then COFINS, one automatic control row per establishment, month of the retention date and
// nature with the month's total of the rows whose declarant is the beneficiary ("0"). The row
// and both control passes are one transaction: all or nothing.
class TRetencaoFonte : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 num_fretencao_fonte MEMBER num_fretencao_fonte)
    Q_PROPERTY(QDate dta_competencia MEMBER dta_competencia)
    Q_PROPERTY(QString flg_nat_ret MEMBER flg_nat_ret)
    Q_PROPERTY(QDate dta_ret MEMBER dta_ret)
    Q_PROPERTY(double vlr_bc_ret MEMBER vlr_bc_ret)
    Q_PROPERTY(double vlr_ret MEMBER vlr_ret)
    Q_PROPERTY(QString cod_receita MEMBER cod_receita)
    Q_PROPERTY(QString flg_nat_rec MEMBER flg_nat_rec)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(double vl_ret_pis MEMBER vl_ret_pis)
    Q_PROPERTY(double vl_ret_cofins MEMBER vl_ret_cofins)
    Q_PROPERTY(QString flg_ind_dec MEMBER flg_ind_dec)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(qint64 flg_status_reg MEMBER flg_status_reg)

  public:
    Q_INVOKABLE explicit TRetencaoFonte(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fretencao_fonte"); }
    void Incluir() override;
    void Alterar() override;
    void Excluir() override;
    // Required fields and the competence date in an open period; none on deletion.
    void EfetuarPreValidacao() override;
    void Ler() override;
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // The automatic control row of this row's establishment, nature and retention month for
    // the contribution: created, updated with the month's total, or deleted when the total is
    // zero or less. The user's values on the row are kept.
    void ControlarRetencao(TTipoIndicadorCredFiscal ticPC);
    // The number of that automatic row, 0 when there is none.
    qint64 LerControleRetencao(TTipoIndicadorCredFiscal ticPC);
    // The month's total withheld of the contribution (0 without rows).
    double RetornarRetencaoApurada(TTipoIndicadorCredFiscal ticPC);
    // Fills a new automatic row with the month's total; false when the month has no row.
    bool PopularControleRetencao(TCONTROLERETENCAO& Controle, TTipoIndicadorCredFiscal ticPC);

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 num_fretencao_fonte = 0;
    QDate dta_competencia;
    QString flg_nat_ret;
    QDate dta_ret;
    double vlr_bc_ret = 0;
    double vlr_ret = 0;
    QString cod_receita;
    QString flg_nat_rec;
    QString cod_fparticipante;
    double vl_ret_pis = 0;
    double vl_ret_cofins = 0;
    QString flg_ind_dec;
    QString cod_fsistema;
    qint64 flg_status_reg = 0;

  private:
    // The base operation and both control passes in one transaction.
    template <typename Operacao>
    void GravarComControle(Operacao Base);
    // The month's rows of this establishment and nature whose declarant is "0".
    QString CondicaoMes() const;
};
