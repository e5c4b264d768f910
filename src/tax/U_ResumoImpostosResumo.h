#pragma once

#include <QString>

#include "U_ResumoImpostosSQL.h"
#include "U_SituacaoDocumentoSQL.h"
#include "U_TiposFiscaisDocumentos.h"

// The frame shared by the summaries over the analytic base.
namespace ResumoImpostosResumo {

// The filter on the base `aux`: the operation asked, and only the documents that count (none
// cancelled, cancelled late, denied or voided), as in the ledgers and the books.
inline QString Filtro(TTipoIndOper TipoOperacao) {
    return QStringLiteral(" where aux.TipoOperacao = '") +
           (TipoOperacao == tdfNFEntrada ? QStringLiteral("0") : QStringLiteral("1")) +
           QLatin1Char('\'') + SituacaoDocumentoSQL::Conta(QStringLiteral("aux"));
}

// The real value of an item: a fiscal document's item its accounting value; another's its
// value for a service CFOP, else what the ICMS side accounts.
inline QString ValorRealItem() {
    return QStringLiteral(
               "case when aux.vlr_contabil is not null then aux.vlr_contabil when %1 = '0' then "
               "coalesce(aux.vlr_item, 0) else "
               "coalesce(aux.vlr_base_calc_icms, 0) + coalesce(aux.vlr_icms_outros, 0) "
               "+ coalesce(aux.vlr_icms_isentos, 0) + coalesce(aux.vlr_icms_st, 0) + "
               "coalesce(aux.vlr_fcpst, 0) + coalesce(aux.vlr_ipi, 0) end")
        .arg(ResumoImpostosSQL::PrimeiroCfop(QStringLiteral("aux.cod_fcfop")));
}

// VLR_ITEM_REAL summed item by item.
inline QString ItemReal() {
    return QStringLiteral("sum(") + ValorRealItem() + QLatin1Char(')');
}

inline QString Resumo(const QString& Base, TTipoIndOper TipoOperacao, const QString& Selecao,
                      const QString& Agrupamento, const QString& Ordem) {
    return QStringLiteral("select ") + Selecao + QStringLiteral(" from (") + Base +
           QStringLiteral(") aux") + Filtro(TipoOperacao) + QStringLiteral(" group by ") +
           Agrupamento + QStringLiteral(" order by ") + Ordem;
}

}  // namespace ResumoImpostosResumo
