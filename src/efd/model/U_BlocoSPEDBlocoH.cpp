// The builders of block H: the inventory of one establishment on one date for one reason, its
// total, its positions and the ICMS of each item.

#include "U_BlocoSPED.h"
#include "U_SQLSPED.h"
#include "U_SQLSPEDBlocoC.h"

namespace {

// The rows of the inventory: taxpayer, tenant, establishment, reason and date.
QString HInventario(const QString& Alias, const QString& CodContribuinte,
                    const QString& CodEstabelecimento, const QDate& DataInventario,
                    const QString& MotivoInv, TTipoBD TipoBD) {
    // Begins with " and", so it must follow a condition already in place: some callers write
    // "where 1 = 1" for that, others a test on the item. The date is matched by equality, not as a
    // range, so an inventory of another day is never mixed in. The alias must belong to a table
    // that has both mot_inv and dt_inv.
    return SQLSPEDC::Estab(Alias, CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" and %1.mot_inv = ").arg(Alias) + SQLSPED::Texto(MotivoInv) +
           QStringLiteral(" and %1.dt_inv = ").arg(Alias) + SQLSPED::Data(TipoBD, DataInventario);
}

}  // namespace

// Returns exactly one row even when the inventory is empty, because an aggregate without group by
// always yields one. IND_MOV is '1' for no positions and '0' as soon as there is one.
QString TBlocoSPED::SQLRegistroH001(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInventario,
                                    const QString& MotivoInv, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return QStringLiteral(
               "select 'H001'::text AS REG, (case when count(*) = 0 then '1' else '0' "
               "end)::text AS IND_MOV from tab_finventario inv where 1 = 1") +
           HInventario(QStringLiteral("inv"), CodContribuinte, CodEstabelecimento, DataInventario,
                       MotivoInv, TipoBD);
}

// With the group by, an empty inventory gives no row at all, unlike H001. Reason and date are
// fixed by the filter, so there is never more than one.
QString TBlocoSPED::SQLRegistroH005(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInventario,
                                    const QString& MotivoInv, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // The total adds the stored vl_item, the same column H010 prints for each position, so the two
    // agree even where the rounded quantity times the rounded unit value would differ by cents.
    return QStringLiteral(
               "select 'H005'::text AS REG, to_char(inv.dt_inv, 'DDMMYYYY') AS DT_INV, "
               "sum(inv.vl_item) AS VL_INV, inv.mot_inv AS MOT_INV from tab_finventario inv "
               "where 1 = 1") +
           HInventario(QStringLiteral("inv"), CodContribuinte, CodEstabelecimento, DataInventario,
                       MotivoInv, TipoBD) +
           QStringLiteral(" group by inv.dt_inv, inv.mot_inv");
}

// Quantity is the product of two columns: 12 in qtd_und_inv by 2.5 in qtd_inv gives 30.000. If
// either is null, so is QTD. The casts to numeric are needed because PostgreSQL rounds to a number
// of places only in that type.
QString TBlocoSPED::SQLRegistroH010(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInventario,
                                    const QString& MotivoInv, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // Kept in one variable so that COD_ITEM and the fallback account are the same expression. The
    // fallback covers only a null cod_cta; an empty text stays as it is.
    const QString item = SQLSPED::CodItem(QStringLiteral("inv"));
    // A position without an account takes the item code as its account.
    return QStringLiteral("select 'H010'::text AS REG, ") + item +
           QStringLiteral(
               " AS COD_ITEM, inv.und_inv AS UNID, round((inv.qtd_und_inv * "
               "inv.qtd_inv)::numeric, 3) AS QTD, round(inv.vl_und::numeric, 6) AS VL_UNIT, "
               "inv.vl_item AS VL_ITEM, inv.ind_prop AS IND_PROP, inv.cod_fparticipante AS "
               "COD_PART, inv.txt_compl AS TXT_COMPL, coalesce(inv.cod_cta, ") +
           item + QStringLiteral(") AS COD_CTA from tab_finventario inv where 1 = 1") +
           HInventario(QStringLiteral("inv"), CodContribuinte, CodEstabelecimento, DataInventario,
                       MotivoInv, TipoBD) +
           QStringLiteral(" order by inv.cod_ftipo_ativ_item, trim(inv.cod_fproduto)");
}

// CodItem is compared with the expression that builds COD_ITEM in H010, so it must be passed in
// that composed form, not as the bare product code. Complement rows sharing a CST are summed into
// one, and an item without any gives no row.
QString TBlocoSPED::SQLRegistroH020(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInventario,
                                    const QString& MotivoInv, const QString& CodItem,
                                    const QString& /*Versao*/, TTipoBD TipoBD,
                                    TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return QStringLiteral(
               "select 'H020'::text AS REG, ivc.cod_fcst_icms AS CST_ICMS, sum(ivc.val_bc_icms) "
               "AS BC_ICMS, sum(ivc.val_icms) AS VL_ICMS from tab_finventario_complemento ivc "
               "where ") +
           SQLSPED::CodItem(QStringLiteral("ivc")) + QStringLiteral(" = ") +
           SQLSPED::Texto(CodItem) +
           HInventario(QStringLiteral("ivc"), CodContribuinte, CodEstabelecimento, DataInventario,
                       MotivoInv, TipoBD) +
           QStringLiteral(" group by ivc.cod_fcst_icms order by ivc.cod_fcst_icms");
}

// Does for many items in one query what SQLRegistroH020 does for one, with the same sums and
// filters. The extra column PAI_ITEM tells the caller which item a row belongs to; an item without
// complement rows is simply absent from the result.
QString TBlocoSPED::SQLRegistroH020Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento,
                                        const QDate& DataInventario, const QString& MotivoInv,
                                        const QStringList& Itens, TTipoBD TipoBD) {
    // Serves both the filter and PAI_ITEM, so the codes returned can be matched against those
    // passed in Itens.
    const QString item = SQLSPED::CodItem(QStringLiteral("ivc"));
    // The "C" collation sorts PAI_ITEM by byte value whatever the locale of the database, so 'B'
    // comes before 'a'. Grouping starts with PAI_ITEM to keep equal CSTs of different items apart.
    // The set drops repeated codes and has no fixed order, which does no harm, since the order by
    // alone decides the sequence of the rows.
    return QStringLiteral("select 'H020'::text AS REG, ivc.cod_fcst_icms AS CST_ICMS, ") +
           QStringLiteral("sum(ivc.val_bc_icms) AS BC_ICMS, sum(ivc.val_icms) AS VL_ICMS, (") +
           item +
           QStringLiteral(
               ")::text collate \"C\" AS PAI_ITEM from tab_finventario_complemento ivc where ") +
           item + QStringLiteral(" in ") +
           SQLSPED::ListaIn(QSet<QString>(Itens.begin(), Itens.end())) +
           HInventario(QStringLiteral("ivc"), CodContribuinte, CodEstabelecimento, DataInventario,
                       MotivoInv, TipoBD) +
           QStringLiteral(
               " group by PAI_ITEM, ivc.cod_fcst_icms order by PAI_ITEM, ivc.cod_fcst_icms");
}
