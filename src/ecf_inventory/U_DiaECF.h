#pragma once

#include <QDate>
#include <QString>

class TClasseNegocio;
class TConexaoServidor;

// The ECF unit and day a coupon list or a coupon-item list follows, read by name from its
// parent: a Z reduction (its dta_reducaoz) or a daily summary map (class TMRCAB, its
// dta_movimento), with the coupon selected in the parent's num_coo_sel.
namespace DiaECF {

struct TDiaECF {
    QString Contribuinte;
    QString Estabelecimento;
    qint64 NumECF = 0;
    QDate Data;
    qint64 CupomSelecionado = 0;
    QString Licenca;
};

// Empty (no rows match) without a parent.
TDiaECF DoPai(TClasseNegocio* Pai);

// " <a>.cod_fcontribuinte = ... and <a>.cod_festabelecimento = ... and <a>.num_ecf = n and
// <a>.dta_movto_ecf = <date>" and the tenant condition, every value through the connection's
// literals.
QString Filtro(const QString& Alias, const TDiaECF& Dia, TConexaoServidor* Conexao);

}  // namespace DiaECF
