#include "U_SituacaoCupomSQL.h"

namespace SituacaoCupomSQL {

namespace {

// " and" no row of the operation Operacao of the ECF and day of the row Alias holds a
// cancellation marker, under the alias Marca. The marker is looked up by the columns (and
// condition) of the index of the rows holding a cancelled value.
QString SemMarcador(const QString& Alias, const QString& Marca, const QString& Operacao) {
    return QStringLiteral(
               "not exists (select 1 from tab_fmovto_ecf %2 where %2.cod_fcontribuinte = "
               "%1.cod_fcontribuinte and %2.cod_festabelecimento = %1.cod_festabelecimento and "
               "%2.num_ecf = %1.num_ecf and %2.dta_movto_ecf = %1.dta_movto_ecf and "
               "%2.nr_seq_oper = %3 and coalesce(%2.vlr_cancelado, 0) > 0 and "
               "coalesce(%2.vlr_item, 0) = 0)")
        .arg(Alias, Marca, Operacao);
}

}  // namespace

QString ProximaOperacao(const QString& Alias, bool Preenchido) {
    const QString prox = QStringLiteral(
                             "(case when %1.nr_seq_oper ~ '^[0-9]{1,18}$' then "
                             "(%1.nr_seq_oper::numeric + 1)::text end)")
                             .arg(Alias);
    if (!Preenchido)
        return prox;
    return QStringLiteral("lpad(%2, greatest(length(%1.nr_seq_oper), length(%2))::int, '0')")
        .arg(Alias, prox);
}

QString ModeloEcf(const QString& Alias) {
    return QStringLiteral("coalesce(%1.cod_fmodelo, '') not in ('59', '65')").arg(Alias);
}

namespace {

// The equipment test; with ComReducao a printer's coupons count only on a day its Z reduction
// closed.
QString Equipamento(const QString& Alias, bool ComReducao, bool ComCfeEcf) {
    const QString f = Alias + QStringLiteral("_equip");
    const QString z = Alias + QStringLiteral("_rz");
    const QString reducao =
        ComReducao ? QStringLiteral(
                         " and exists (select 1 from tab_freducaoz %2 where %2.cod_fcontribuinte "
                         "= %1.cod_fcontribuinte and %2.cod_festabelecimento = "
                         "%1.cod_festabelecimento and %2.num_ecf = %1.num_ecf and "
                         "%2.dta_reducaoz = %1.dta_movto_ecf and %2.num_cro > 0)")
                         .arg(Alias, z)
                   : QString();
    return QStringLiteral(
               "exists (select 1 from tab_fecf %2 where %2.cod_fcontribuinte = "
               "%1.cod_fcontribuinte and %2.cod_festabelecimento = %1.cod_festabelecimento and "
               "%2.cod_fecf = %1.num_ecf and ((%2.cod_fmodelo in ('2D', '02'%4) and "
               "%1.dta_movto_ecf >= %2.dta_registro and (%2.flg_ativo = 'S' or %1.dta_movto_ecf "
               "< %2.dta_inativacao)%3) or (%2.cod_fmodelo in ('59', '65') and ((%2.flg_ativo = "
               "'N' and %1.dta_movto_ecf < %2.dta_inativacao) or (%2.flg_ativo = 'S' and "
               "%1.dta_movto_ecf >= %2.dta_registro)))))")
        .arg(Alias, f, reducao, ComCfeEcf ? QStringLiteral(", '60'") : QString());
}

}  // namespace

QString EquipamentoEmUso(const QString& Alias, bool ComReducao, bool ComCfeEcf) {
    return QStringLiteral(" and ") + Equipamento(Alias, ComReducao, ComCfeEcf);
}

QString SemEquipamentoEmUso(const QString& Alias, bool ComReducao, bool ComCfeEcf) {
    return QStringLiteral(" and not ") + Equipamento(Alias, ComReducao, ComCfeEcf);
}

QString EquipamentoCadastrado(const QString& Alias, bool ComCfeEcf) {
    return Equipamento(Alias, false, ComCfeEcf);
}

QString ValorLiquido(const QString& Alias) {
    return QStringLiteral("(coalesce(%1.vlr_item, 0) - coalesce(%1.vlr_cancelado, 0))").arg(Alias);
}

QString BaseContribuicao(const QString& Alias, const QString& Tributo) {
    return QStringLiteral(
               "(case when coalesce(%1.vlr_pis, 0) < 0 or coalesce(%1.vlr_cofins, 0) < 0 then 0 "
               "else greatest(coalesce(%1.vlr_bc_%2, 0) - coalesce(%1.vlr_cancelado, 0), 0) end)")
        .arg(Alias, Tributo);
}

QString ContaContribuicoes(const QString& Alias) {
    return QStringLiteral(" and coalesce(%1.vlr_pis, 0) >= 0 and coalesce(%1.vlr_cofins, 0) >= 0")
        .arg(Alias);
}

QString ContaLinha(const QString& Alias) {
    // A row is wholly cancelled by its value, or by its quantity when the import stores the
    // cancelled quantity alone.
    return QStringLiteral(
               " and coalesce(%1.flg_cupom_cancelado, 'N') <> 'S' and coalesce(%1.vlr_item, 0) "
               "- coalesce(%1.vlr_cancelado, 0) > 0 and not (coalesce(%1.qtd_cancelado, 0) > 0 "
               "and coalesce(%1.qtd_cancelado, 0) >= coalesce(%1.qtd_item, 0))")
        .arg(Alias);
}

QString Conta(const QString& Alias) {
    const QString k = Alias + QStringLiteral("_cancela");
    const QString p = Alias + QStringLiteral("_proxima");
    const QString pk = Alias + QStringLiteral("_proxima_k");
    // The next operation that cancels this one: a row of it with a value wholly cancelled, the
    // operation itself not struck by a marker.
    const QString proxima =
        QStringLiteral(
            " and not exists (select 1 from tab_fmovto_ecf %2 where "
            "%2.cod_fcontribuinte = %3.cod_fcontribuinte and %2.cod_festabelecimento = "
            "%3.cod_festabelecimento and %2.num_ecf = %3.num_ecf and %2.dta_movto_ecf = "
            "%3.dta_movto_ecf and %2.nr_seq_oper in (%4, %5) and coalesce(%2.vlr_cancelado, 0) "
            "> 0 and coalesce(%2.vlr_item, 0) > 0 and %2.vlr_item - %2.vlr_cancelado <= 0 and %1 "
            "and ")
            .arg(ModeloEcf(p), p, Alias, ProximaOperacao(Alias, false),
                 ProximaOperacao(Alias, true)) +
        SemMarcador(p, pk, p + QStringLiteral(".nr_seq_oper")) + QStringLiteral(")");
    return ContaLinha(Alias) + QStringLiteral(" and ") +
           SemMarcador(Alias, k, Alias + QStringLiteral(".nr_seq_oper")) + proxima;
}

}  // namespace SituacaoCupomSQL
