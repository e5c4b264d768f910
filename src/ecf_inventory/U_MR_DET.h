#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioFilho.h"

class TConexaoServidor;

// One line of a daily summary map's totalizer by rate (tab_mr_det): tax, kind of taxation and
// rate, with the base, the tax and the liquid sales. It takes the header's key and common
// fields when created with a parent and before each write.
class TMRDET : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString lj_associacao MEMBER lj_associacao)
    Q_PROPERTY(qint64 lj_codig MEMBER lj_codig)
    Q_PROPERTY(qint64 num_id MEMBER num_id)
    Q_PROPERTY(qint64 num_ecf MEMBER num_ecf)
    Q_PROPERTY(qint64 num_seq_operacao MEMBER num_seq_operacao)
    Q_PROPERTY(qint64 num_funcao MEMBER num_funcao)
    Q_PROPERTY(qint64 flg_ind_equipamento MEMBER flg_ind_equipamento)
    Q_PROPERTY(QDate dta_movimento MEMBER dta_movimento)
    Q_PROPERTY(QString flg_tp_imposto MEMBER flg_tp_imposto)
    Q_PROPERTY(QString flg_tp_tributacao MEMBER flg_tp_tributacao)
    Q_PROPERTY(double alq_tributacao MEMBER alq_tributacao)
    Q_PROPERTY(double vlr_base_calc MEMBER vlr_base_calc)
    Q_PROPERTY(double vlr_tributacao MEMBER vlr_tributacao)
    Q_PROPERTY(double vlr_liq_vendido MEMBER vlr_liq_vendido)

  public:
    // ObjetoPai: a TMRCAB, or nullptr.
    Q_INVOKABLE TMRDET(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                       QObject* parent = nullptr);
    ~TMRDET() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("TAB_MR_DET"); }
    // The header's rate lines by taxpayer, establishment and num_id, in rate order.
    QString SQLListarFilhos() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fsistema;
    QString lj_associacao;
    qint64 lj_codig = 0;
    qint64 num_id = 0;
    qint64 num_ecf = 0;
    qint64 num_seq_operacao = 0;
    qint64 num_funcao = 0;
    qint64 flg_ind_equipamento = 0;
    QDate dta_movimento;
    QString flg_tp_imposto;
    QString flg_tp_tributacao;
    double alq_tributacao = 0;
    double vlr_base_calc = 0;
    double vlr_tributacao = 0;
    double vlr_liq_vendido = 0;

  private:
    void CopiarCabecalho(TClasseNegocio* ObjetoPai);
};
