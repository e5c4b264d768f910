#include "U_AjusteApuracaoSQL.h"

#include "U_DialetoSQL.h"

namespace AjusteApuracaoSQL {

namespace {

QString LinhaAjuste(const QString& Tabela, const QString& Coluna, const QString& Preferencia,
                    const QString& Entrada, const QString& Alias, bool Opcional = false) {
    return QLatin1String(Opcional ? " left" : "") +
           QStringLiteral(
               " join lateral (select a.* from %1 a where a.cod_fcontribuinte = "
               "%3.cod_fcontribuinte and a.%2 = %3.%2 order by %4coalesce(a.dta_vigencia <= "
               "%3.dta_ajuste, false) desc, case when a.dta_vigencia <= %3.dta_ajuste then "
               "a.dta_vigencia end desc nulls last, a.dta_vigencia limit 1) %5 on true")
               .arg(Tabela, Coluna, Entrada, Preferencia, Alias);
}

}  // namespace

QString LinhaAjusteICMS(const QString& Entrada, const QString& Alias, bool Opcional) {
    return LinhaAjuste(QStringLiteral("tab_ajuste_icms"), QStringLiteral("cod_ajuste_icms"),
                       QStringLiteral("coalesce(a.dta_vigencia = %1.dta_vigencia_icms::date, "
                                      "false) desc, ")
                           .arg(Entrada),
                       Entrada, Alias, Opcional);
}

QString LinhaAjusteIPI(const QString& Entrada, const QString& Alias) {
    return LinhaAjuste(QStringLiteral("tab_ajuste_ipi"), QStringLiteral("cod_ajuste_ipi"),
                       QString(), Entrada, Alias);
}

QString TributoDoCodigo(const QString& Coluna) {
    return QStringLiteral("substr(%1, case length(trim(%1)) when 10 then 4 else 3 end, 1)")
        .arg(Coluna);
}

QString TributoAjusteICMS(const QString& Coluna, bool ST, const QString& CodUF) {
    if (!ST)
        return QStringLiteral(" and substr(%1, 3, 1) = '0'").arg(Coluna);
    return QStringLiteral(" and substr(%1, 3, 1) = '1' and substr(%1, 1, 2) = ").arg(Coluna) +
           TDialetoSQL::Texto(CodUF);
}

}  // namespace AjusteApuracaoSQL
