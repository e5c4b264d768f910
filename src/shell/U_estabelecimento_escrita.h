#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// Which EFD ICMS/IPI block-1 registers (1100 to 1800) apply to an establishment in one
// bookkeeping period (tab_festabelecimento_escrita; the period is the first day of its month).
// Every indicator holds "S" or "N".
class Testabelecimento_escrita : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(TDateTime dta_linhadotempo MEMBER dta_linhadotempo)
    Q_PROPERTY(QString flg_ind_exp MEMBER flg_ind_exp)
    Q_PROPERTY(QString flg_ind_ccrf MEMBER flg_ind_ccrf)
    Q_PROPERTY(QString flg_ind_comb MEMBER flg_ind_comb)
    Q_PROPERTY(QString flg_ind_usina MEMBER flg_ind_usina)
    Q_PROPERTY(QString flg_ind_va MEMBER flg_ind_va)
    Q_PROPERTY(QString flg_ind_ee MEMBER flg_ind_ee)
    Q_PROPERTY(QString flg_ind_cart MEMBER flg_ind_cart)
    Q_PROPERTY(QString flg_ind_form MEMBER flg_ind_form)
    Q_PROPERTY(QString flg_ind_aer MEMBER flg_ind_aer)

  public:
    Q_INVOKABLE Testabelecimento_escrita(TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai, QObject* parent = nullptr);
    ~Testabelecimento_escrita() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_festabelecimento_escrita");
    }
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The parent's periods, newest first: the columns, a description per indicator and
    // PERIODO_ESCRITA ("2024/Março", the month named in Portuguese).
    QString SQLListarFilhos() override;
    void EfetuarPreValidacao() override;

    // The nine indicator columns, in register order.
    static const QStringList& Indicadores();

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    TDateTime dta_linhadotempo;
    QString flg_ind_exp;
    QString flg_ind_ccrf;
    QString flg_ind_comb;
    QString flg_ind_usina;
    QString flg_ind_va;
    QString flg_ind_ee;
    QString flg_ind_cart;
    QString flg_ind_form;
    QString flg_ind_aer;
};
