#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioFilho.h"

class TConexaoServidor;

// A grouped coupon: one row per coupon (nr_seq_oper) of one ECF unit and day, with its item
// count and the sums of its items' values, read from tab_fmovto_ecf. It is only listed, never
// written.
class TCupomECF : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString ecf_numero MEMBER ecf_numero)
    Q_PROPERTY(QString nr_seq_oper MEMBER nr_seq_oper)
    Q_PROPERTY(QDate dta_movto_ecf MEMBER dta_movto_ecf)
    Q_PROPERTY(qint64 num_itens MEMBER num_itens)
    Q_PROPERTY(double vlr_item MEMBER vlr_item)
    Q_PROPERTY(double vlr_desconto MEMBER vlr_desconto)
    Q_PROPERTY(double vlr_acrescimo MEMBER vlr_acrescimo)
    Q_PROPERTY(double vlr_pis MEMBER vlr_pis)
    Q_PROPERTY(double vlr_cofins MEMBER vlr_cofins)
    Q_PROPERTY(double vlr_icms MEMBER vlr_icms)
    Q_PROPERTY(double vlr_cancelado MEMBER vlr_cancelado)

  public:
    // ObjetoPai: a Z reduction or a daily summary map.
    Q_INVOKABLE TCupomECF(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                          QObject* parent = nullptr);
    ~TCupomECF() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fmovto_ecf"); }
    // The coupons of the parent's ECF and day: taxpayer, establishment, ECF, coupon, day and
    // CF-e key, the item count (num_itens) and the sums of the item values.
    QString SQLListarFilhos() override;
    // Grouped coupons are never written.
    void ProcessarFilhos() override {}
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString ecf_numero;
    QString nr_seq_oper;
    QDate dta_movto_ecf;
    qint64 num_itens = 0;
    double vlr_item = 0;
    double vlr_desconto = 0;
    double vlr_acrescimo = 0;
    double vlr_pis = 0;
    double vlr_cofins = 0;
    double vlr_icms = 0;
    double vlr_cancelado = 0;
};
