#include "U_SituacaoCupomSQL.h"

namespace SituacaoCupomSQL {

QString Conta(const QString& Alias) {
    const QString k = Alias + QStringLiteral("_cancela");
    // The marker is looked up by the columns (and condition) of the index of the rows holding a
    // cancelled value.
    return QStringLiteral(
               " and coalesce(%1.flg_cupom_cancelado, 'N') <> 'S' and coalesce(%1.vlr_item, 0) "
               "- coalesce(%1.vlr_cancelado, 0) > 0 and not exists (select 1 from "
               "tab_fmovto_ecf %2 where %2.cod_fcontribuinte = %1.cod_fcontribuinte and "
               "%2.cod_festabelecimento = %1.cod_festabelecimento and %2.num_ecf = %1.num_ecf and "
               "%2.dta_movto_ecf = %1.dta_movto_ecf and %2.nr_seq_oper = %1.nr_seq_oper and "
               "coalesce(%2.vlr_cancelado, 0) > 0 and coalesce(%2.vlr_item, 0) = 0)")
        .arg(Alias, k);
}

}  // namespace SituacaoCupomSQL
