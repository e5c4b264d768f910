/*
 * Assembles SQL text in layers. The row builders SQLVendasCompras, SQLVendasECF, SQLDevolucoes and
 * SQLOutrosDocs name their columns with a block prefix, and SQLDebitos or SQLCreditos wraps one of
 * them, or a union, in Agrupar, which reads the same prefix and sums per pair of rates. The prefix
 * is therefore the contract between the inner and the outer query. SQLAjustes stands apart and
 * reads its own table. No state is kept between calls; the connection is used to write dates.
 */
#include "U_RelFiscais.h"

#include "U_ConexaoServidor.h"
#include "U_DataLivroSQL.h"
#include "U_SituacaoCupomSQL.h"
#include "U_SituacaoDocumentoSQL.h"
#include "U_ValorContabilItem.h"

namespace {

QString Texto(const QString& v) {
    return TConexaoServidor::Texto(v);
}

// Maps a document kind to its column prefix. An unknown kind yields an empty prefix, so the
// columns would begin with a bare underscore; SQLDebitos and SQLCreditos pass on just the kinds
// listed here.
QString PrefixoVendasCompras(const QString& flg) {
    if (flg == QLatin1String("3"))
        return QStringLiteral("V");
    if (flg == QLatin1String("2"))
        return QStringLiteral("C");
    if (flg == QLatin1String("1"))
        return QStringLiteral("PS");
    if (flg == QLatin1String("0"))
        return QStringLiteral("CS");
    return QString();
}

QString PrefixoOutrosDocs(const QString& flg) {
    static const char* const kPrefixos[] = {"DD", "VC", "TL", "EE", "AG", "G"};
    bool ok = false;
    // toInt returns 0 on text that is not a number, which without ok would pass for kind "0" and
    // give DD. The bound 6 is the length of kPrefixos and must grow with it.
    const int i = flg.toInt(&ok);
    return ok && i >= 0 && i < 6 ? QString::fromLatin1(kPrefixos[i]) : QString();
}

// The PIS/COFINS base of the item under the alias dfi, the one its tax was computed on: its PIS
// base, else its COFINS base, else Valor (an item keyed without either).
QString BaseContribuicao(const QString& Valor) {
    // Falls through on NULL, not on zero: with a NULL PIS base, a COFINS base of 100 and a Valor
    // of 120 the result is 100, while a PIS base of 0 stays 0.
    return QStringLiteral("coalesce(dfi.vlr_base_calc_pis, dfi.vlr_base_calc_cofins, %1)")
        .arg(Valor);
}

// The date a document counts in, as the books date it.
QString DataDocumento() {
    return DataLivroSQL::Documento(QStringLiteral("dfc"));
}

// The item's goods net of its discount, its share of the document's read from the join Partes().
QString MercadoriaLiquida() {
    // Refers to the aliases dfi, dfc and vp, so a query using it has to join the document as dfc
    // and append Partes() before its WHERE.
    return ValorContabilItem::MercadoriaLiquida(QStringLiteral("dfi"), QStringLiteral("dfc"),
                                                QStringLiteral("vp"));
}

QString Partes() {
    return ValorContabilItem::JuncaoPartes(QStringLiteral("dfi"), QStringLiteral("vp"));
}

// The six grouped columns of a return or other-document row source; Valor is the item's base.
QString ColunasAgrupadas(const QString& p, const QString& Valor) {
    // Rates are coalesced to 0 here while the callers group by the raw columns, so a NULL rate and
    // a 0 rate come out as two rows both showing 0; Agrupar merges them afterwards.
    return QStringLiteral(
               "dfi.cod_fcontribuinte AS %1_CONTRIBUINTE, coalesce(dfi.alq_pis, 0) AS "
               "%1_ALQ_PIS, sum(coalesce(dfi.vlr_pis, 0)) AS %1_VLR_PIS, coalesce(dfi.alq_cofins, "
               "0) AS %1_ALQ_COFINS, coalesce(sum(dfi.vlr_cofins), 0.00) AS %1_VLR_COFINS, "
               "coalesce(sum(%2), 0.00) AS %1_VLR_ITEM")
        .arg(p, Valor);
}

// The whole key that ties an item to its document. Dropping a column could match an item to
// several documents and count its values more than once.
const QString kChaveDocumento = QStringLiteral(
    "dfc.cod_fcontribuinte = dfi.cod_fcontribuinte AND dfc.cod_festabelecimento = "
    "dfi.cod_festabelecimento AND dfc.cod_fparticipante = dfi.cod_fparticipante AND "
    "dfc.cod_fdocto_fiscal = dfi.cod_fdocto_fiscal AND dfc.flg_docto_fiscal = "
    "dfi.flg_docto_fiscal AND dfc.chv_escrita = dfi.chv_escrita AND dfc.cod_fsistema = "
    "dfi.cod_fsistema");

}  // namespace

TRelFiscais::TRelFiscais(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

QString TRelFiscais::Periodo(const QString& Coluna, const QDate& DataInicial,
                             const QDate& DataFinal) const {
    // Opens with AND, so it can only follow a condition already in the WHERE. BETWEEN includes
    // both end dates, and Coluna may be a whole expression, such as a coalesce of two dates.
    return QStringLiteral(" AND ") + Coluna + QStringLiteral(" BETWEEN ") +
           FConexaoServidor->DataToSQL(DataInicial) + QStringLiteral(" AND ") +
           FConexaoServidor->DataToSQL(DataFinal);
}

// Returns one ungrouped row per item and leaves the summing to Agrupar. The column order matters
// as well as the names, because SQLDebitos unites these rows with those of SQLVendasECF by
// position.
QString TRelFiscais::SQLVendasCompras(const QDate& DataInicial, const QDate& DataFinal,
                                      const QString& flg, const QString& Contribuinte) const {
    const QString p = PrefixoVendasCompras(flg);
    // The two-argument arg fills both markers in one pass, so the text put in for %2 is not
    // searched again for markers. The join and filters are concatenated after it and are never
    // scanned.
    return QStringLiteral(
               "SELECT dfi.cod_fcontribuinte AS %1_contribuinte, dfi.alq_pis AS %1_alq_pis, "
               "dfi.alq_cofins AS %1_alq_cofins, %2 AS %1_vlr_item, dfi.vlr_pis AS "
               "%1_vlr_pis, dfi.vlr_cofins AS %1_vlr_cofins FROM tab_fdocto_fiscal_item dfi "
               "INNER JOIN tab_fdocto_fiscal dfc ON ")
               .arg(p, BaseContribuicao(MercadoriaLiquida())) +
           kChaveDocumento + Partes() + QStringLiteral(" WHERE dfi.cod_fcontribuinte = ") +
           Texto(Contribuinte) + QStringLiteral(" AND dfi.flg_docto_fiscal = ") + Texto(flg) +
           SituacaoDocumentoSQL::Conta(QStringLiteral("dfc")) +
           Periodo(DataDocumento(), DataInicial, DataFinal) +
           QStringLiteral(" AND (dfi.alq_pis>0 or dfi.alq_cofins>0)");
}

QString TRelFiscais::SQLVendasECF(const QDate& DataInicial, const QDate& DataFinal,
                                  const QString& Contribuinte) const {
    // The rows and bases of the non-cumulative ledger: a printer's coupons under its day's Z
    // reduction, CF-e and NFC-e on any day, each by its PIS base net of its cancelled part.
    const QString ecf = QStringLiteral("ecf");
    // The columns follow the order of SQLVendasCompras: taxpayer, two rates, base, PIS, COFINS. In
    // the union of SQLDebitos the first select names the columns, which is why the last two need
    // no V alias here.
    return QStringLiteral(
               "SELECT ecf.cod_fcontribuinte AS V_CONTRIBUINTE, ecf.alq_pis AS V_ALQ_PIS, "
               "ecf.alq_cofins AS V_ALQ_COFINS, ") +
           SituacaoCupomSQL::BaseContribuicao(ecf, QStringLiteral("pis")) +
           QStringLiteral(
               " AS V_vlr_item, ecf.vlr_pis, ecf.vlr_cofins FROM tab_fmovto_ecf ecf WHERE "
               "ecf.cod_fcontribuinte = ") +
           Texto(Contribuinte) +
           Periodo(QStringLiteral("ecf.dta_movto_ecf"), DataInicial, DataFinal) +
           SituacaoCupomSQL::Conta(ecf) + SituacaoCupomSQL::ContaContribuicoes(ecf) +
           SituacaoCupomSQL::EquipamentoEmUso(ecf, true) +
           QStringLiteral(" AND (ecf.alq_pis>0 or ecf.alq_cofins>0)");
}

QString TRelFiscais::SQLDevolucoes(const QDate& DataInicial, const QDate& DataFinal,
                                   const QString& flg, const QString& Contribuinte) const {
    // Only "3" selects the returned purchases; every other value falls to the returned sales.
    const bool compras = flg == QLatin1String("3");
    const QString p = compras ? QStringLiteral("DC") : QStringLiteral("DV");
    // A return is recognised by its CFOP's description, which must hold both words: one reading
    // "Devolução de compra" counts under DC and not under DV. Both PIS and COFINS must be above
    // zero, so an item with either one NULL or 0 is left out. Grouping also by flg_docto_fiscal
    // can give two rows for the same rates, one from documents of kind 1 and one from kind 3,
    // which Agrupar then adds up.
    return QStringLiteral("SELECT ") + ColunasAgrupadas(p, BaseContribuicao(MercadoriaLiquida())) +
           QStringLiteral(" FROM tab_fdocto_fiscal_item dfi INNER JOIN tab_fdocto_fiscal dfc ON ") +
           kChaveDocumento + Partes() + QStringLiteral(" WHERE dfi.cod_fcontribuinte = ") +
           Texto(Contribuinte) + QStringLiteral(" AND dfi.flg_docto_fiscal IN ") +
           (compras ? QStringLiteral("('1', '3')") : QStringLiteral("('0', '2')")) +
           QStringLiteral(
               " AND dfi.cod_fcfop IN (SELECT cod_fcfop FROM tab_fcfop WHERE upper(des_cfop) LIKE "
               "'%DEVOLUÇÃO%' AND upper(des_cfop) LIKE ") +
           (compras ? QStringLiteral("'%COMPRA%'") : QStringLiteral("'%VENDA%'")) +
           QStringLiteral(")") + SituacaoDocumentoSQL::Conta(QStringLiteral("dfc")) +
           Periodo(DataDocumento(), DataInicial, DataFinal) +
           QStringLiteral(
               " AND (dfi.vlr_cofins>0 and dfi.vlr_pis>0) GROUP BY dfi.cod_fcontribuinte, "
               "dfi.alq_pis, dfi.alq_cofins, dfi.flg_docto_fiscal");
}

QString TRelFiscais::SQLOutrosDocs(const QDate& DataInicial, const QDate& DataFinal,
                                   const QString& flg, const QString& Contribuinte) const {
    // Kinds outside "0" to "5" give an empty prefix and so a sub-select with no alias; SQLCreditos
    // passes on just those six.
    const QString p = PrefixoOutrosDocs(flg);
    // The result already carries its parentheses and its alias, unlike the other row builders, so
    // it goes to Agrupar as it is. The base falls back to the plain item value because this query
    // joins neither dfc nor vp. The entry date counts before the document's own: a document dated
    // 30 January and entered on 2 February belongs to February.
    return QStringLiteral("(SELECT ") +
           ColunasAgrupadas(p, BaseContribuicao(QStringLiteral("dfi.vlr_item"))) +
           QStringLiteral(
               " FROM tab_fdocto_ex_item dfi INNER JOIN tab_fdocto_ex dfx ON dfx.cod_fcontribuinte "
               "= dfi.cod_fcontribuinte AND dfx.cod_festabelecimento = dfi.cod_festabelecimento "
               "AND dfx.cod_fparticipante = dfi.cod_fparticipante AND dfx.cod_fdocto_ex = "
               "dfi.cod_fdocto_ex AND dfx.flg_docto_ex = dfi.flg_docto_ex AND dfx.chv_escrita = "
               "dfi.chv_escrita AND dfx.cod_fsistema = dfi.cod_fsistema WHERE "
               "dfi.cod_fcontribuinte = ") +
           Texto(Contribuinte) + SituacaoDocumentoSQL::Conta(QStringLiteral("dfx")) +
           QStringLiteral(" AND dfx.flg_docto_ex = ") + Texto(flg) +
           Periodo(QStringLiteral("coalesce(dfx.dta_ent_sai_aquis_serv, dfx.dta_docto_ex)"),
                   DataInicial, DataFinal) +
           QStringLiteral(
               " AND (dfi.vlr_cofins>0 and dfi.vlr_pis>0) GROUP BY dfi.cod_fcontribuinte, "
               "dfi.alq_pis, dfi.alq_cofins, dfx.flg_docto_ex) ") +
           p;
}

// Sums a row source per pair of rates. Fonte must be a parenthesised select followed by an alias,
// with its columns named after Prefixo. It is concatenated outside both arg calls, so percent
// signs in it, such as those of the LIKE patterns, are left alone.
QString TRelFiscais::Agrupar(const QString& Prefixo, const QString& Fonte) {
    return QStringLiteral(
               " SELECT %1_ALQ_PIS, SUM(%1_VLR_PIS) AS %1_VLR_PIS, %1_ALQ_COFINS, "
               "SUM(%1_VLR_COFINS) AS %1_VLR_COFINS, SUM(%1_VLR_ITEM) AS %1_VLR_ITEM FROM ")
               .arg(Prefixo) +
           Fonte + QStringLiteral(" GROUP BY %1_ALQ_PIS, %1_ALQ_COFINS").arg(Prefixo);
}

QString TRelFiscais::SQLDebitos(const QDate& DataInicial, const QDate& DataFinal,
                                const QString& flg, const QString& Contribuinte) const {
    // Sales join the item rows with the coupon rows. UNION ALL is needed because two sales with
    // equal rates and values are still two sales; a plain UNION would keep one.
    if (flg == QLatin1String("3"))
        return Agrupar(
            QStringLiteral("V"),
            QStringLiteral("(") + SQLVendasCompras(DataInicial, DataFinal, flg, Contribuinte) +
                QStringLiteral(" UNION ALL ") + SQLVendasECF(DataInicial, DataFinal, Contribuinte) +
                QStringLiteral(") V"));
    if (flg == QLatin1String("1"))
        return Agrupar(QStringLiteral("PS"),
                       QStringLiteral("(") +
                           SQLVendasCompras(DataInicial, DataFinal, flg, Contribuinte) +
                           QStringLiteral(") PS"));
    // "D" here means returned purchases, asked for with "3"; the same selector in SQLCreditos
    // means returned sales.
    if (flg == QLatin1String("D"))
        return Agrupar(QStringLiteral("DC"), QStringLiteral("(") +
                                                 SQLDevolucoes(DataInicial, DataFinal,
                                                               QStringLiteral("3"), Contribuinte) +
                                                 QStringLiteral(") DC"));
    return QString();
}

QString TRelFiscais::SQLCreditos(const QDate& DataInicial, const QDate& DataFinal,
                                 const QString& flg, const QString& Contribuinte) const {
    // Kind "0" gets the prefix CS and kind "2" the prefix C, each used both for the columns and as
    // the sub-select's alias.
    if (flg == QLatin1String("0") || flg == QLatin1String("2")) {
        const QString p = PrefixoVendasCompras(flg);
        return Agrupar(p, QStringLiteral("(") +
                              SQLVendasCompras(DataInicial, DataFinal, flg, Contribuinte) +
                              QStringLiteral(") ") + p);
    }
    if (flg == QLatin1String("D"))
        return Agrupar(QStringLiteral("DV"), QStringLiteral("(") +
                                                 SQLDevolucoes(DataInicial, DataFinal,
                                                               QStringLiteral("2"), Contribuinte) +
                                                 QStringLiteral(") DV"));
    // Pairs each selector with its document kind. The pairs must agree with kPrefixos: "TL" goes
    // to kind "2", whose prefix there is again TL. If they differed, Agrupar would ask for columns
    // the sub-select does not have.
    static const char* const kOutros[][2] = {{"DD", "0"}, {"VC", "1"}, {"TL", "2"},
                                             {"EE", "3"}, {"AG", "4"}, {"G", "5"}};
    for (const auto& o : kOutros)
        if (flg == QLatin1String(o[0]))
            return Agrupar(
                QString::fromLatin1(o[0]),
                SQLOutrosDocs(DataInicial, DataFinal, QString::fromLatin1(o[1]), Contribuinte));
    return QString();
}

QString TRelFiscais::SQLAjustes(const QDate& DataInicial, const QDate& DataFinal,
                                const QString& flg, const QString& Contribuinte) const {
    // flg_tipo_aj: "0" contribution, "1" credit; flg_ind_aj: "0" reduction, "1" increase. What
    // raises the amount due (a contribution increase, a credit reduction) has the two codes
    // different; what lowers it has them equal.
    const QString comparacao =
        flg == QLatin1String("0") ? QStringLiteral(" = ") : QStringLiteral(" <> ");
    // A row with NULL in either code satisfies neither comparison, so it enters neither the credit
    // nor the debit sums.
    return QStringLiteral(
               "SELECT SUM(VLR_PIS_AJ) AS PIS, SUM(VLR_COFINS_AJ) AS COFINS FROM "
               "TAB_FCONTRIB_CRED_AJ_APUR WHERE COD_FCONTRIBUINTE = ") +
           Texto(Contribuinte) + Periodo(QStringLiteral("DTA_AJ"), DataInicial, DataFinal) +
           QStringLiteral(" AND FLG_TIPO_AJ") + comparacao + QStringLiteral("FLG_IND_AJ");
}
