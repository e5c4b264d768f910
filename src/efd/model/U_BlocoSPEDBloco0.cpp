// The builders of block 0: the file header, the establishment and accountant records and the
// registers (participants, units, items, texts) the period's documents refer to.

#include "U_BlocoSPED.h"
#include "U_SQLSPED.h"

namespace {

// Yields just the tail of a condition, so the caller's text has to end with the date column it
// tests, as in "m.dta_movto_ecf" followed by " between X and Y". SQL's between includes both ends:
// a row dated on DataInicial or on DataFinal belongs to the period. SQLSPED::Data writes each date
// as TipoBD needs it, so dates are not formatted here.
QString B0Entre(const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD) {
    return QStringLiteral(" between ") + SQLSPED::Data(TipoBD, DataInicial) +
           QStringLiteral(" and ") + SQLSPED::Data(TipoBD, DataFinal);
}

// Taxpayer, tenant and establishment of a movement table.
QString B0Estab(const QString& Alias, const QString& CodContribuinte,
                const QString& CodEstabelecimento) {
    // The text begins with the taxpayer condition, which carries its own leading "and", so it can
    // only follow a condition already written. That is why builders with no condition of their own
    // open with "where 1 = 1". The arg call binds to the middle literal alone, so the codes joined
    // around it are not scanned for place markers.
    return SQLSPED::Contribuinte(Alias, CodContribuinte) +
           QStringLiteral(" and %1.cod_festabelecimento = ").arg(Alias) +
           SQLSPED::Texto(CodEstabelecimento);
}

// The establishment's fiscal-document items of the period in the counting situations, joined
// to their document (d) by the whole key; the II variant keeps only the CFOPs of 1603/5603
// family or documents that are not own-issued NF-e.
QString B0ItensDoctoFiscal(const QString& Colunas, const QString& CodContribuinte,
                           const QString& CodEstabelecimento, const QDate& DataInicial,
                           const QDate& DataFinal, TTipoBD TipoBD,
                           TTipoProcessamentoSPED TipoProcSPED, bool SomenteEntradaMercadoria) {
    // Colunas goes into the select as it stands and must name its columns through the aliases i
    // and d; a caller that wants single rows puts "distinct" in front of them, as 0190 does. The
    // period and the situations are tested on the document, because the items are dated and judged
    // by the document they belong to. Leaving a key column out of the join would pair an item with
    // another document's header and repeat rows.
    QString sql = QStringLiteral("select ") + Colunas +
                  QStringLiteral(
                      " from tab_fdocto_fiscal_item i join tab_fdocto_fiscal d on "
                      "d.cod_fcontribuinte = i.cod_fcontribuinte and d.cod_festabelecimento = "
                      "i.cod_festabelecimento and d.cod_fparticipante = i.cod_fparticipante and "
                      "d.cod_fdocto_fiscal = i.cod_fdocto_fiscal and d.flg_docto_fiscal = "
                      "i.flg_docto_fiscal and d.chv_escrita = i.chv_escrita and d.cod_fsistema = "
                      "i.cod_fsistema where ") +
                  SQLSPED::PeriodoDoctoFiscal(QStringLiteral("d"), DataInicial, DataFinal, TipoBD,
                                              SomenteEntradaMercadoria) +
                  B0Estab(QStringLiteral("d"), CodContribuinte, CodEstabelecimento) +
                  SQLSPED::Licenca(QStringLiteral("i")) +
                  SQLSPED::SituacoesValidas(QStringLiteral("d"));
    // An own-issued NF-e is model '55' with flg_emitente '0'. Such a document's item with CFOP
    // 5102 is dropped, while one with 5603 stays. The coalesce calls matter because of the "not":
    // with a null model and flg_emitente '0' the inner test would be null, its negation null too,
    // and the item would vanish; read as '' the model differs from '55' and the item stays.
    if (TipoProcSPED == tpsIcmsIpi)
        sql += QStringLiteral(
            " and (i.cod_fcfop in (1603, 2603, 5603, 6603) or not "
            "(coalesce(d.cod_fmodelo, '') = '55' and coalesce(d.flg_emitente, "
            "'') = '0'))");
    return sql;
}

// The establishment's coupon items of the period, grouped by Colunas, kept when their net
// quantity is above 0 (and each item's value too, with ValorPositivo).
QString B0ItensECF(const QString& Colunas, const QString& CodContribuinte,
                   const QString& CodEstabelecimento, const QDate& DataInicial,
                   const QDate& DataFinal, TTipoBD TipoBD, bool ValorPositivo) {
    // Colunas is written twice, in the select and in the group by, so it may hold plain columns of
    // m but no aggregate and no "AS" name. The quantity is tested on the sum of the group: 3 sold
    // in one row and 3 cancelled in another give 0, and the group is left out.
    QString sql = QStringLiteral("select ") + Colunas +
                  QStringLiteral(" from tab_fmovto_ecf m where m.dta_movto_ecf") +
                  B0Entre(DataInicial, DataFinal, TipoBD) +
                  B0Estab(QStringLiteral("m"), CodContribuinte, CodEstabelecimento);
    // This filter works on rows before they are grouped, which changes the result as well as
    // narrowing it. Take one row with 5 sold and another with 5 cancelled: without the filter the
    // group sums to 0 and goes, with it the cancelling row is gone first, the sum is 5 and the
    // group stays. Null quantities and values count as 0 and so fail the test.
    if (ValorPositivo)
        sql += QStringLiteral(
            " and coalesce(m.qtd_item, 0) - coalesce(m.qtd_cancelado, 0) > 0 "
            "and coalesce(m.vlr_item, 0) > 0");
    // The having is added in both cases. After the ValorPositivo filter it removes nothing more,
    // since a sum of quantities above 0 is itself above 0; without the filter it is the sole test
    // on quantity.
    return sql + QStringLiteral(" group by ") + Colunas +
           QStringLiteral(
               " having sum(coalesce(m.qtd_item, 0) - coalesce(m.qtd_cancelado, 0)) > 0");
}

// The establishment's inventory rows at the date with the reason given.
QString B0Inventario(const QString& Colunas, const QString& CodContribuinte,
                     const QString& CodEstabelecimento, const QDate& DataInventario,
                     const QString& MotivoInv, TTipoBD TipoBD) {
    // The date is matched exactly, not as a period, and a single reason is taken. The text ends in
    // a condition and has no order by, so a caller can append another "and", as 0150 does, or
    // place it in a union. The callers leave the query out when MotivoInv is empty.
    return QStringLiteral("select ") + Colunas +
           QStringLiteral(" from tab_finventario v where v.dt_inv = ") +
           SQLSPED::Data(TipoBD, DataInventario) + QStringLiteral(" and v.mot_inv = ") +
           SQLSPED::Texto(MotivoInv) +
           B0Estab(QStringLiteral("v"), CodContribuinte, CodEstabelecimento);
}

// The documents behind the establishment's ledger adjustments of the period (E113, E240).
QString B0DocumentosAjustesApuracao(const QString& Colunas, const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, TTipoBD TipoBD) {
    // The period is tested on the date of the adjustment, not on that of the document behind it.
    // An adjustment made this month on a document of an earlier month therefore brings that
    // document's participant or product into this month's registers. Colunas must use the alias
    // cai.
    return QStringLiteral("select ") + Colunas +
           QStringLiteral(" from tab_complemento_ajuste_icms cai where cai.dta_ajuste") +
           B0Entre(DataInicial, DataFinal, TipoBD) +
           B0Estab(QStringLiteral("cai"), CodContribuinte, CodEstabelecimento);
}

// The join of a fiscal document's child rows (alias A) to their document (d).
QString B0FilhoDoctoFiscal(const QString& Tabela, const QString& A) {
    // The text stops right after "where ", so what follows must be a condition without a leading
    // "and"; the period of the document fills that place. Both values are given in one arg call,
    // which replaces each %2 at once and does not look for markers inside the inserted text.
    return QStringLiteral(
               " from %1 %2 join tab_fdocto_fiscal d on d.cod_fcontribuinte = %2.cod_fcontribuinte "
               "and d.cod_festabelecimento = %2.cod_festabelecimento and d.cod_fsistema = "
               "%2.cod_fsistema and d.cod_fparticipante = %2.cod_fparticipante and "
               "d.flg_docto_fiscal = %2.flg_docto_fiscal and d.chv_escrita = %2.chv_escrita and "
               "d.cod_fdocto_fiscal = %2.cod_fdocto_fiscal where ")
        .arg(Tabela, A);
}

// The items the establishment's ICMS adjustments of the period name, as (item type, product):
// those of its fiscal documents (C197), of its freight documents (D197) and, with Apuracao, of
// the documents behind its ledger's adjustments (E113, E240).
QStringList B0ItensAjustes(const QString& CodContribuinte, const QString& CodEstabelecimento,
                           const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD,
                           bool Apuracao) {
    // Kept in a variable because the freight query below tests two date columns against the same
    // period.
    const QString entre = B0Entre(DataInicial, DataFinal, TipoBD);
    QStringList itens;
    // The dates and situation are taken from the document d, while the tenant condition is set on
    // the adjustment row a. PeriodoDoctoFiscal has to come first, since it completes the "where "
    // left open by the helper.
    itens << QStringLiteral("select a.cod_ftipo_ativ_item, a.cod_fproduto") +
                 B0FilhoDoctoFiscal(QStringLiteral("tab_fdocto_fiscal_aj_icms"),
                                    QStringLiteral("a")) +
                 SQLSPED::PeriodoDoctoFiscal(QStringLiteral("d"), DataInicial, DataFinal, TipoBD) +
                 B0Estab(QStringLiteral("d"), CodContribuinte, CodEstabelecimento) +
                 SQLSPED::Licenca(QStringLiteral("a")) +
                 SQLSPED::SituacoesValidas(QStringLiteral("d"));
    // A freight document counts when either of its dates falls in the period: one issued on 31
    // March and entered on 2 April is picked up in March and again in April. The brackets around
    // the two date tests are required, because "and" binds tighter than "or" and the kind and
    // establishment conditions would otherwise apply to one date each.
    itens << QStringLiteral(
                 "select ax.cod_ftipo_ativ_item, ax.cod_fproduto from tab_fdocto_ex_aj_icms ax "
                 "join tab_fdocto_ex dx on dx.cod_fcontribuinte = ax.cod_fcontribuinte and "
                 "dx.cod_festabelecimento = ax.cod_festabelecimento and dx.cod_fsistema = "
                 "ax.cod_fsistema and dx.cod_fparticipante = ax.cod_fparticipante and "
                 "dx.flg_docto_ex = ax.flg_docto_ex and dx.chv_escrita = ax.chv_escrita and "
                 "dx.cod_fdocto_ex = ax.cod_fdocto_ex where dx.flg_docto_ex = '6' and "
                 "(dx.dta_docto_ex") +
                 entre + QStringLiteral(" or dx.dta_ent_sai_aquis_serv") + entre +
                 QStringLiteral(")") +
                 B0Estab(QStringLiteral("dx"), CodContribuinte, CodEstabelecimento) +
                 SQLSPED::Licenca(QStringLiteral("ax")) +
                 SQLSPED::SituacoesValidas(QStringLiteral("dx"));
    // The callers ask for this source when the processing is tpsIcmsIpi.
    if (Apuracao)
        itens << B0DocumentosAjustesApuracao(QStringLiteral("cai.cod_ftipo_ativ_item, "
                                                            "cai.cod_fproduto"),
                                             CodContribuinte, CodEstabelecimento, DataInicial,
                                             DataFinal, TipoBD);
    // Given back as separate queries so that each caller joins them with its own sources in its
    // own way: 0190 uses union, 0200 uses union all under a single distinct. All of them must keep
    // the column order item type, product.
    return itens;
}

// Produtos is the text of a query, not a list of codes, and must return exactly two columns in the
// order item type, product, since the pair is compared by position. The taxpayer condition stands
// outside the brackets and applies to the product register, where the same pair of codes may exist
// for another taxpayer.
QString B0UnidadesProdutos(const QString& CodContribuinte, const QString& Produtos) {
    return QStringLiteral(
               "select pr.und_produto from tab_fproduto pr where "
               "(pr.cod_ftipo_ativ_item, pr.cod_fproduto) in (") +
           Produtos + QStringLiteral(")") +
           SQLSPED::Contribuinte(QStringLiteral("pr"), CodContribuinte);
}

}  // namespace

// The source of the header depends on the processing type: the taxpayer's row for EFD
// Contribuições, the establishment's row for the other two. The two queries return different
// column sets, so a reader must not expect IE, IM or IND_PERFIL from the first, nor the regime
// flags from the second.
QString TBlocoSPED::SQLRegistro0000(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QString& /*Versao*/,
                                    TTipoBD /*TipoBD*/, TTipoProcessamentoSPED TipoProcSPED) {
    // CodEstabelecimento plays no part here, because this file is delivered for the taxpayer as a
    // whole; the establishments follow in 0140. The taxpayer's code itself is returned as the
    // CNPJ.
    if (TipoProcSPED == tpsPisCofins)
        return QStringLiteral(
                   "select c.cod_fcontribuinte AS CNPJ, c.nom_contribuinte AS NOME, c.cod_fuf AS "
                   "UF, c.cod_fmunicipio AS COD_MUN, c.num_suframa_contribuinte AS SUFRAMA, "
                   "c.flg_nat_pj AS IND_NAT_PJ, c.flg_inc_trib AS COD_INC_TRIB, c.flg_apro_cred "
                   "AS IND_APRO_CRED, c.flg_tipo_cont AS COD_TIPO_CONT, c.flg_reg_cum AS "
                   "IND_REG_CUM, c.flg_ind_ativ AS IND_ATIV from tab_fcontribuinte c where 1 = 1") +
               SQLSPED::Contribuinte(QStringLiteral("c"), CodContribuinte);
    // The inner join makes the taxpayer's row a precondition: an establishment whose taxpayer is
    // not registered gives no header. CPF is a typed null so that the column exists for the reader
    // with a definite text type.
    if (TipoProcSPED == tpsIcmsIpi || TipoProcSPED == tpsContimatic)
        return QStringLiteral(
                   "select e.nom_estabelecimento AS NOME, e.cod_festabelecimento AS CNPJ, "
                   "NULL::text AS CPF, e.cod_fuf AS UF, e.num_ie_estabelecimento AS IE, "
                   "e.cod_fmunicipio AS COD_MUN, e.num_im_estabelecimento AS IM, "
                   "e.num_suframa_estabelecimento AS SUFRAMA, e.flg_perfil AS IND_PERFIL, "
                   "e.flg_ind_atividade AS IND_ATIV from tab_fcontribuinte c inner join "
                   "tab_festabelecimento e on e.cod_fcontribuinte = c.cod_fcontribuinte "
                   "where 1 = 1") +
               SQLSPED::Contribuinte(QStringLiteral("c"), CodContribuinte) +
               SQLSPED::Licenca(QStringLiteral("e")) +
               QStringLiteral(" and e.cod_festabelecimento = ") +
               SQLSPED::Texto(CodEstabelecimento);
    // A processing type other than the three above gets an empty text instead of a query, which a
    // caller has to tell apart from SQL it can run.
    return QString();
}

QString TBlocoSPED::SQLRegistro0005(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate&, const QDate&,
                                    const QString&, TTipoBD, TTipoProcessamentoSPED) {
    // The dates, the version and the processing type do not influence this record; it shows the
    // establishment as registered now. END is a reserved word in SQL and has to be quoted to serve
    // as a column name. The quotes also keep its capitals, whereas PostgreSQL folds the unquoted
    // names to lower case.
    return QStringLiteral(
               "select e.nom_fantasia AS FANTASIA, e.end_cep AS CEP, e.end_logr_estabelecimento "
               "AS \"END\", e.end_num_estabelecimento AS NUM, e.end_compl_estabelecimento AS "
               "COMPL, e.end_bairro_estabelecimento AS BAIRRO, e.end_fone AS FONE, e.end_fax AS "
               "FAX, e.nom_email AS EMAIL, e.flg_ind_atividade from tab_festabelecimento e "
               "where 1 = 1") +
           B0Estab(QStringLiteral("e"), CodContribuinte, CodEstabelecimento);
}

QString TBlocoSPED::SQLRegistro0015(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate&, const QDate&,
                                    const QString&, TTipoBD, TTipoProcessamentoSPED) {
    // Returns one row per active state registration of the establishment, so an establishment can
    // have several or none. The condition on flg_ativo is also what B0Estab's leading "and"
    // attaches to. Sorting by state keeps the record order the same from run to run.
    return QStringLiteral(
               "select '0015'::text AS REG, s.cod_fuf AS UF_ST, s.num_ie_st AS IE_ST "
               "from tab_festabelecimento_ie_st s where s.flg_ativo = 'S'") +
           B0Estab(QStringLiteral("s"), CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" order by s.cod_fuf");
}

QString TBlocoSPED::SQLRegistro0100(const QString& CodContribuinte, const QString& CodContabilista,
                                    const QDate&, const QDate&, const QString&, TTipoBD,
                                    TTipoProcessamentoSPED) {
    // The alias c stands for the accountant here, not for the taxpayer as in 0000. Both conditions
    // must hold, so an accountant registered under another taxpayer gives no row even when the
    // code matches.
    return QStringLiteral(
               "select c.cod_fcontabilista AS CPF, c.nom_contabilista AS NOME, "
               "c.num_crc_contabilista AS CRC, c.num_cnpj_contabilidade AS CNPJ, c.cod_fcep AS "
               "CEP, c.end_log_contabilista AS \"END\", c.end_num_contabilista AS NUM, "
               "c.end_compl_contabilista AS COMPL, c.end_bairro_contabilista AS BAIRRO, "
               "c.num_fone_contabilista AS FONE, c.num_fax_contabilista AS FAX, "
               "c.des_email_contabilista AS EMAIL, c.cod_fmunicipio AS COD_MUN from "
               "tab_fcontabilista c where 1 = 1") +
           SQLSPED::Contribuinte(QStringLiteral("c"), CodContribuinte) +
           QStringLiteral(" and c.cod_fcontabilista = ") + SQLSPED::Texto(CodContabilista);
}

QString TBlocoSPED::SQLRegistro0110(const QString& CodContribuinte, const QString&, TTipoBD,
                                    TTipoProcessamentoSPED) {
    // Reads the same four regime flags that the EFD Contribuições header returns, from the same
    // taxpayer row, so a change of flag column has to be made in both queries. The unnamed
    // parameter and the processing type are not used.
    return QStringLiteral(
               "select c.flg_inc_trib AS COD_INC_TRIB, c.flg_apro_cred AS "
               "IND_APRO_CRED, c.flg_tipo_cont AS COD_TIPO_CONT, c.flg_reg_cum AS "
               "IND_REG_CUM from tab_fcontribuinte c where 1 = 1") +
           SQLSPED::Contribuinte(QStringLiteral("c"), CodContribuinte);
}

QString TBlocoSPED::SQLRegistro0140(const QString& CodContribuinte, const QString&, TTipoBD,
                                    TTipoProcessamentoSPED) {
    // There is no establishment condition on purpose of the record: it lists the establishments of
    // the taxpayer, one row each. The establishment code is returned twice, as COD_EST and as
    // CNPJ, so the identifier other records refer to is the CNPJ itself.
    return QStringLiteral(
               "select e.cod_festabelecimento AS COD_EST, e.nom_estabelecimento AS NOME, "
               "e.cod_festabelecimento AS CNPJ, e.cod_fuf AS UF, e.num_ie_estabelecimento AS IE, "
               "e.cod_fmunicipio AS COD_MUN, e.num_im_estabelecimento AS IM, "
               "e.num_suframa_estabelecimento AS SUFRAMA from tab_festabelecimento e where 1 = 1") +
           SQLSPED::Contribuinte(QStringLiteral("e"), CodContribuinte) +
           QStringLiteral(" order by e.cod_festabelecimento");
}

QString TBlocoSPED::SQLRegistro0150(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED,
                                    const QDate& DataInventario, const QString& MotivoInv) {
    // Shared by the two date tests of the second source below.
    const QString entre = B0Entre(DataInicial, DataFinal, TipoBD);
    // Only the participants of this establishment's records: in EFD Contribuições each 0140
    // declares those of its own records.
    QStringList usados;
    // The last argument of PeriodoDoctoFiscal is true outside EFD Contribuições, the same choice
    // 0200 makes for its items. The two have to stay in step, or a document could be in the scope
    // of one register and out of that of the other.
    usados << QStringLiteral("select d.cod_fparticipante from tab_fdocto_fiscal d where ") +
                  SQLSPED::PeriodoDoctoFiscal(QStringLiteral("d"), DataInicial, DataFinal, TipoBD,
                                              TipoProcSPED != tpsPisCofins) +
                  B0Estab(QStringLiteral("d"), CodContribuinte, CodEstabelecimento) +
                  SQLSPED::SituacoesValidas(QStringLiteral("d"));
    // Either date brings a document in, as with the freight adjustments, and the brackets keep the
    // kind and establishment conditions valid for both dates. The kinds are compared as text,
    // hence the quoted digits.
    usados << QStringLiteral(
                  "select x.cod_fparticipante from tab_fdocto_ex x where x.flg_docto_ex in "
                  "('0', '1', '2', '3', '4', '5', '6') and (x.dta_docto_ex") +
                  entre + QStringLiteral(" or x.dta_ent_sai_aquis_serv") + entre +
                  QStringLiteral(")") +
                  B0Estab(QStringLiteral("x"), CodContribuinte, CodEstabelecimento);
    // These sources serve records of the ICMS/IPI file alone. The document behind an adjustment
    // may lie outside the period, so its participant would be missing if the two queries above
    // were the sole sources.
    if (TipoProcSPED == tpsIcmsIpi) {
        usados << B0DocumentosAjustesApuracao(QStringLiteral("cai.cod_fparticipante"),
                                              CodContribuinte, CodEstabelecimento, DataInicial,
                                              DataFinal, TipoBD);
        // The owner or holder of the goods of an inventory position held by or for a third
        // party.
        if (!MotivoInv.isEmpty())
            usados << B0Inventario(QStringLiteral("v.cod_fparticipante"), CodContribuinte,
                                   CodEstabelecimento, DataInventario, MotivoInv, TipoBD) +
                          QStringLiteral(" and coalesce(v.cod_fparticipante, '') <> ''");
    }
    // The code's length decides where it is shown: 14 characters make it a CNPJ, 11 a CPF, and
    // with another length both columns are null while COD_PART still carries the code. The lists
    // are joined with union all because they stand inside an "in": a participant found in five
    // documents, or in several sources, still gives one row, as the register drives the query.
    return QStringLiteral(
               "select p.cod_fparticipante AS COD_PART, trim(p.nom_participante) AS NOME, "
               "p.cod_fpais AS COD_PAIS, case when length(p.cod_fparticipante) = 14 then "
               "p.cod_fparticipante end AS CNPJ, case when length(p.cod_fparticipante) = 11 then "
               "p.cod_fparticipante end AS CPF, p.num_ie_participante AS IE, p.cod_fmunicipio AS "
               "COD_MUN, p.num_suframa_participante AS SUFRAMA, trim(p.end_logr_participante) AS "
               "\"END\", trim(p.end_num_participante) AS NUM, trim(p.end_compl_participante) AS "
               "COMPL, trim(p.end_bairro_participante) AS BAIRRO from tab_fparticipante p where "
               "substr(p.cod_fparticipante, 1, 11) <> '00000000000'") +
           SQLSPED::Contribuinte(QStringLiteral("p"), CodContribuinte) +
           QStringLiteral(" and p.cod_fparticipante in (") +
           usados.join(QStringLiteral(" union all ")) +
           QStringLiteral(") order by p.cod_fparticipante");
}

// Builds one statement in layers. The named queries itens and cupons read the movement, produtos
// gathers the products from them and from the other sources, and the unit list draws on all three.
// The register of units is then filtered by that list. A unit used in the movement but absent from
// tab_funidade gives no row here.
QString TBlocoSPED::SQLRegistro0190(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QDate& DataInventario,
                                    const QString& MotivoInv, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED,
                                    bool GeraECF) {
    // The month's items and coupons are read once each: their units and their products come
    // from the same rows. A coupon unit or product counts when its net quantity is above 0.
    const QString itens = B0ItensDoctoFiscal(
        QStringLiteral("distinct i.und_item, i.cod_ftipo_ativ_item, i.cod_fproduto"),
        CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD, TipoProcSPED, false);
    // The groups are finer than either use needs, so the net quantity is summed again later, once
    // by unit and once by product. If a product has 5 sold in UN and 5 cancelled in CX, the groups
    // hold 5 and -5: the product sums to 0 and is left out, while the unit UN with 5 is kept. For
    // this reason no group may be filtered out here by its sign.
    const QString cupons =
        QStringLiteral(
            "select m.und_mvto_ecf, m.cod_ftipo_ativ_item, m.cod_fproduto, "
            "sum(coalesce(m.qtd_item, 0) - coalesce(m.qtd_cancelado, 0)) AS qtd from "
            "tab_fmovto_ecf m where m.dta_movto_ecf") +
        B0Entre(DataInicial, DataFinal, TipoBD) +
        B0Estab(QStringLiteral("m"), CodContribuinte, CodEstabelecimento) +
        QStringLiteral(" group by m.und_mvto_ecf, m.cod_ftipo_ativ_item, m.cod_fproduto");
    // Takes the other documents of whatever kind, by document date alone, in the situations
    // listed; a null situation counts as '00' and is therefore included. The situation is tested
    // on the document dx, the tenant on the item x.
    const QString outros =
        QStringLiteral(
            "select x.cod_ftipo_ativ_item, x.cod_fproduto from tab_fdocto_ex_item x "
            "join tab_fdocto_ex dx on dx.cod_fcontribuinte = x.cod_fcontribuinte and "
            "dx.cod_festabelecimento = x.cod_festabelecimento and dx.cod_fparticipante "
            "= x.cod_fparticipante and dx.cod_fdocto_ex = x.cod_fdocto_ex and "
            "dx.flg_docto_ex = x.flg_docto_ex and dx.chv_escrita = x.chv_escrita and "
            "dx.cod_fsistema = x.cod_fsistema where dx.dta_docto_ex") +
        B0Entre(DataInicial, DataFinal, TipoBD) +
        QStringLiteral(" and coalesce(dx.cod_fsituacao, '00') in ('00', '01', '06', '07', '08')") +
        B0Estab(QStringLiteral("dx"), CodContribuinte, CodEstabelecimento) +
        SQLSPED::Licenca(QStringLiteral("x"));
    // Each entry is a query of one column, the unit code, that may read the named queries itens,
    // cupons and produtos. It makes sense only inside the final statement that defines those
    // names.
    QStringList unidades;
    unidades << QStringLiteral("select it.und_item from itens it");
    // GeraECF decides on the units written in the coupons. The coupon products go into produtos
    // below whatever this option says, and bring their registered units with them.
    if (GeraECF)
        unidades << QStringLiteral(
            "select cp.und_mvto_ecf from cupons cp group by "
            "cp.und_mvto_ecf having sum(cp.qtd) > 0");
    // The units of the inventory positions as such, for the reason given. Without a reason there
    // is no inventory to write and the source is left out.
    if (!MotivoInv.isEmpty())
        unidades << B0Inventario(QStringLiteral("v.und_inv"), CodContribuinte, CodEstabelecimento,
                                 DataInventario, MotivoInv, TipoBD);
    // The products of the period's records, whose units 0200 gives: the product's own, or the
    // establishment's inventory unit at the date.
    QStringList produtos;
    // The first entry is already a union of two selects. The group by and having belong to the
    // second of them alone, since in SQL a union combines complete selects, so the document items
    // are not affected by the coupon quantity test. The later join with union adds the other
    // sources at the same level and removes duplicates across them all.
    produtos << QStringLiteral(
                    "select it.cod_ftipo_ativ_item, it.cod_fproduto from itens it union select "
                    "cp.cod_ftipo_ativ_item, cp.cod_fproduto from cupons cp group by "
                    "cp.cod_ftipo_ativ_item, cp.cod_fproduto having sum(cp.qtd) > 0")
             << outros;
    // Same condition as for the inventory units, so that products and units of the inventory are
    // either both present or both absent.
    if (!MotivoInv.isEmpty())
        produtos << B0Inventario(QStringLiteral("v.cod_ftipo_ativ_item, v.cod_fproduto"),
                                 CodContribuinte, CodEstabelecimento, DataInventario, MotivoInv,
                                 TipoBD);
    // The last argument limits the ledger's adjustments to tpsIcmsIpi, so tpsContimatic gets the
    // products of the document adjustments without them.
    if (TipoProcSPED != tpsPisCofins)
        produtos << B0ItensAjustes(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                   TipoBD, TipoProcSPED == tpsIcmsIpi);
    // Passes a query over the named result produtos instead of repeating its sources, so the
    // register of products is matched against a list computed once.
    unidades << B0UnidadesProdutos(CodContribuinte,
                                   QStringLiteral("select pd.cod_ftipo_ativ_item, pd.cod_fproduto "
                                                  "from produtos pd"));
    // Matches the way 0200 finds UNID_INV: by date and product code, with no regard to reason or
    // item type, and even when MotivoInv is empty. If a product has one row in UN and another in
    // CX, 0200 shows one of them, while both units are registered here. This set must cover
    // whatever 0200 can choose, or an item would refer to a unit that 0190 does not declare.
    if (TipoProcSPED != tpsContimatic && DataInventario.isValid())
        unidades << QStringLiteral("select v.und_inv from tab_finventario v where v.dt_inv = ") +
                        SQLSPED::Data(TipoBD, DataInventario) +
                        QStringLiteral(" and coalesce(v.und_inv, '') <> ''") +
                        B0Estab(QStringLiteral("v"), CodContribuinte, CodEstabelecimento) +
                        QStringLiteral(
                            " and v.cod_fproduto in (select pd.cod_fproduto from "
                            "produtos pd)");
    // The order of the named queries matters, because in a plain "with" a query sees only those
    // defined before it, and produtos reads the first two. "Materialized" makes PostgreSQL compute
    // each one once and keep the rows, though they are read from several places; otherwise it
    // could fold a query into its single reader.
    return QStringLiteral("with itens as materialized (") + itens +
           QStringLiteral("), cupons as materialized (") + cupons +
           QStringLiteral("), produtos as materialized (") +
           produtos.join(QStringLiteral(" union ")) +
           QStringLiteral(
               ") select u.cod_funidade AS UNID, u.des_unidade AS DESCR from "
               "tab_funidade u where u.cod_funidade in (") +
           unidades.join(QStringLiteral(" union ")) + QStringLiteral(")") +
           SQLSPED::Contribuinte(QStringLiteral("u"), CodContribuinte) +
           QStringLiteral(" order by u.cod_funidade");
}

// Works in two halves. First the sources are collected as queries of two columns, then each
// distinct pair is looked up in the product register, and the columns are put together according
// to the processing type. Integracao has an effect in the tpsContimatic layout alone. Changes to
// the sources should be compared with 0190, which has to declare the units of the items listed
// here.
QString TBlocoSPED::SQLRegistro0200(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QDate& DataInventario,
                                    const QString& MotivoInv, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED TipoProcSPED,
                                    bool Integracao, bool GeraECF) {
    // Every entry must return item type and product in this order, since the pair is later named
    // by position and not by column name.
    QStringList produtos;
    produtos << B0ItensDoctoFiscal(QStringLiteral("i.cod_ftipo_ativ_item, i.cod_fproduto"),
                                   CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                   TipoBD, TipoProcSPED, TipoProcSPED != tpsPisCofins);
    // The coupon rows are filtered one by one here, on quantity and on value, before the groups
    // are formed. A product whose rows all have a value of 0 is thus not listed on account of
    // coupons.
    if (GeraECF)
        produtos << B0ItensECF(QStringLiteral("m.cod_ftipo_ativ_item, m.cod_fproduto"),
                               CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD,
                               true);
    // Every position of the inventory, as H010 writes them all.
    if (!MotivoInv.isEmpty())
        produtos << B0Inventario(QStringLiteral("v.cod_ftipo_ativ_item, v.cod_fproduto"),
                                 CodContribuinte, CodEstabelecimento, DataInventario, MotivoInv,
                                 TipoBD);
    // An adjustment may name a product that no item row of the period holds, for instance when its
    // document is from an earlier month; it still needs its entry in this register.
    if (TipoProcSPED != tpsPisCofins)
        produtos << B0ItensAjustes(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                   TipoBD, TipoProcSPED == tpsIcmsIpi);
    // The items of the NFC-e that EFD Contribuições consolidates in C180, whatever the ECF
    // option says: those are documents, not printer coupons.
    if (TipoProcSPED == tpsPisCofins)
        produtos << SQLProdutosNfce(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                    TipoBD);
    // For EFD Contribuições the other documents contribute their items too, limited to kind '0'
    // and to the document date. Unlike in 0190, no situation condition is set in this query.
    if (TipoProcSPED == tpsPisCofins)
        produtos << QStringLiteral(
                        "select x.cod_ftipo_ativ_item, x.cod_fproduto from "
                        "tab_fdocto_ex_item x join tab_fdocto_ex dx on "
                        "dx.cod_fcontribuinte = x.cod_fcontribuinte and "
                        "dx.cod_festabelecimento = x.cod_festabelecimento and "
                        "dx.cod_fparticipante = x.cod_fparticipante and "
                        "dx.cod_fdocto_ex = x.cod_fdocto_ex and dx.flg_docto_ex = "
                        "x.flg_docto_ex and dx.chv_escrita = x.chv_escrita and "
                        "dx.cod_fsistema = x.cod_fsistema where dx.flg_docto_ex = '0' "
                        "and dx.dta_docto_ex") +
                        B0Entre(DataInicial, DataFinal, TipoBD) +
                        B0Estab(QStringLiteral("dx"), CodContribuinte, CodEstabelecimento) +
                        SQLSPED::Licenca(QStringLiteral("x"));

    // The columns shared by the two layouts, with one open place: %1 receives the previous code
    // and the inventory unit, which each layout computes differently. Keeping that place in the
    // middle gives both layouts the same column order. A barcode of fourteen zeros and an EX_IPI
    // of 0 mean "none" and are returned as null.
    const QString comuns = QStringLiteral(
        "nullif(pr.cod_barras, '00000000000000') AS COD_BARRA, %1, pr.cod_ftipo_ativ_item AS "
        "TIPO_ITEM, pr.cod_fncm AS COD_NCM, nullif(pr.cod_ftipi, 0) AS EX_IPI, pr.cod_fgenero AS "
        "COD_GEN, pr.cod_ftp_servico AS COD_LST, pr.alq_icms AS ALIQ_ICMS");
    // COD_ITEM has to remain the first column, because the final "order by 1" sorts by position.
    QString colunas = QStringLiteral("select ") + SQLSPED::CodItem(QStringLiteral("pr")) +
                      QStringLiteral(" AS COD_ITEM, ");
    // Each item the period refers to is looked up by its key, the items driving: the lookup is
    // kept apart from the item list (limit 1: the key holds one product at most) so that no
    // plan compares every product with every item, as one may when the planner lacks the
    // statistics of tables just loaded.
    // Each item once, whatever its sources: one distinct over all of them, which the server
    // hashes into the few products a period refers to. A union of the sources would be planned
    // as if every item row were distinct and sort them all (on disk, for a large month).
    const QString lista = QStringLiteral("select distinct * from (") +
                          produtos.join(QStringLiteral(" union all ")) + QStringLiteral(") u");
    // The list "it (cod_ftipo_ativ_item, cod_fproduto)" names the columns by position, whatever
    // the sources called them. A cross join lateral gives no row when its inner query finds none,
    // so an item with no entry in the taxpayer's product register is left out. The taxpayer
    // condition has to stand inside the lateral query, before the limit, or the limit could settle
    // on another taxpayer's product.
    QString origem =
        QStringLiteral(" from (") + lista +
        QStringLiteral(
            ") it (cod_ftipo_ativ_item, cod_fproduto) cross join lateral (select p.* from "
            "tab_fproduto p where p.cod_ftipo_ativ_item = it.cod_ftipo_ativ_item and "
            "p.cod_fproduto = it.cod_fproduto") +
        SQLSPED::Contribuinte(QStringLiteral("p"), CodContribuinte) +
        QStringLiteral(" limit 1) pr");
    if (TipoProcSPED != tpsContimatic) {
        // The unit of the establishment's inventory row at the date; when several rows (of
        // different reasons or item types) hold the product, the first by reason, then type.
        // The units are read once, into a map by product code that each item looks up: a
        // lookup per item would scan the whole inventory of the date for every item whenever
        // the planner lacks the inventory's statistics (a load just made).
        const QString unidInv =
            QStringLiteral(
                "coalesce((select jsonb_object_agg(ui.cod_fproduto, ui.und_inv) from (select "
                "distinct on (v.cod_fproduto) v.cod_fproduto, v.und_inv from tab_finventario v "
                "where v.dt_inv = ") +
            SQLSPED::Data(TipoBD, DataInventario) +
            QStringLiteral(" and coalesce(v.und_inv, '') <> ''") +
            B0Estab(QStringLiteral("v"), CodContribuinte, CodEstabelecimento) +
            QStringLiteral(
                " order by v.cod_fproduto, v.mot_inv, v.cod_ftipo_ativ_item) ui) ->> "
                "pr.cod_fproduto, pr.und_produto) AS UNID_INV");
        // UNID_INV falls back in one step: both a product missing from the map and a date with no
        // inventory rows give null, and coalesce then takes the product's own unit. With rows for
        // reason '01' in CX and reason '02' in UN the result is CX, as '01' sorts first. The
        // "distinct on" depends on the order by starting with the product code; the rest of that
        // order picks the row kept.
        colunas += QStringLiteral("trim(pr.des_produto) AS DESCR_ITEM, ") +
                   comuns.arg(QStringLiteral("case when pr.cod_anterior = '00000000000000' then "
                                             "NULL else pr.cod_anterior end AS COD_ANT_ITEM, ") +
                              unidInv);
    } else {
        // This layout always shows the product's own unit and reads no inventory for it. The
        // description is trimmed for the integration alone; otherwise it is returned with whatever
        // spaces the register holds. The four null columns hold the places of fields this query
        // has no source for.
        colunas += (Integracao ? QStringLiteral("trim(pr.des_produto)")
                               : QStringLiteral("pr.des_produto")) +
                   QStringLiteral(" AS DESCR_ITEM, ") +
                   comuns.arg(QStringLiteral("pr.cod_anterior AS COD_ANT_ITEM, pr.und_produto AS "
                                             "UNID_INV")) +
                   QStringLiteral(
                       ", NULL::text AS COD_GRUPO, NULL::text AS DESC_GRUPO, NULL::text AS "
                       "COD_SEFAZ, NULL::text AS CSOSN, ");
        // The joins are inner, so a product remains only if its taxpayer has an active store with
        // a code from 1 to 78, the ERP holds the product, and that product has a classification.
        // The internal code is compared as text: 123 matches '123' but not '00123'. Entry and exit
        // tax codes come from separate columns, and the IPI rate is filled only when its type is
        // 'P', with 0 otherwise.
        if (Integracao) {
            colunas += QStringLiteral(
                "gcf.csf_sai_st_id_composto AS CST_ICMS, gcf.csf_sai_reducao_base AS "
                "PER_RED_BC_ICMS, 0.00 AS BC_ICMS_ST, gcf.csf_ent_cd_ipi AS CST_IPI_ENTRADA, "
                "gcf.csf_sai_cd_ipi AS CST_IPI_SAIDA, case when gcf.csf_sai_ipi_tipo = 'P' then "
                "gcf.csf_sai_ipi_valor else 0 end AS ALIQ_IPI, gcf.csf_ent_cd_pis AS "
                "CST_PIS_ENTRADA, gcf.csf_sai_cd_pis AS CST_PIS_SAIDA, '999'::text AS "
                "NAT_REC_PIS, gcf.csf_sai_pis_perc AS ALIQ_PIS, gcf.csf_ent_cd_cofins AS "
                "CST_COFINS_ENTRADA, gcf.csf_sai_cd_cofins AS CST_COFINS_SAIDA, '999'::text AS "
                "NAT_REC_COFINS, gcf.csf_sai_cofins_perc AS ALIQ_COFINS, 0.00 AS ALIQ_ISS, "
                "NULL::text AS CC, NULL::text AS OBSERVACAO");
            // The store of the taxpayer in the ERP, its product of the same internal code and
            // the product's fiscal classification.
            origem += QStringLiteral(" join rclojas glj on glj.lj_cgc = ") +
                      SQLSPED::Texto(CodContribuinte) +
                      QStringLiteral(
                          " and glj.lj_codig > 0 and glj.lj_codig < 79 and glj.loja_ativa = 'S' "
                          "join produt gpr on gpr.lj_associacao = glj.lj_associacao and "
                          "gpr.pr_codint::text = pr.cod_fproduto join classificacao_fiscal gcf on "
                          "gcf.lj_associacao = glj.lj_associacao and gcf.csf_codigo = "
                          "gpr.csf_codigo");
        } else {
            // Without the integration the same seventeen names are returned as nulls, in the same
            // order as in the branch above, so that a reader finds the same columns either way. A
            // column added to or renamed in one branch has to be changed in the other as well.
            QStringList nulos;
            // The names are plain ASCII literals, which QLatin1String can append without a
            // conversion from UTF-8.
            for (const char* c :
                 {"CST_ICMS", "PER_RED_BC_ICMS", "BC_ICMS_ST", "CST_IPI_ENTRADA", "CST_IPI_SAIDA",
                  "ALIQ_IPI", "CST_PIS_ENTRADA", "CST_PIS_SAIDA", "NAT_REC_PIS", "ALIQ_PIS",
                  "CST_COFINS_ENTRADA", "CST_COFINS_SAIDA", "NAT_REC_COFINS", "ALIQ_COFINS",
                  "ALIQ_ISS", "CC", "OBSERVACAO"})
                nulos << QStringLiteral("NULL::text AS ") + QLatin1String(c);
            // The join leaves no comma at the end, which is needed because the " from" of origem
            // follows directly. The comma before the first name is the one that closes the
            // preceding block.
            colunas += nulos.join(QStringLiteral(", "));
        }
    }
    // Position 1 is COD_ITEM in both layouts. The sort has to be on the outer query, as the
    // distinct over the sources promises no order.
    return colunas + origem + QStringLiteral(" order by 1");
}

QString TBlocoSPED::SQLRegistro0450(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // Used twice in the second query below, once per date column.
    const QString entre = B0Entre(DataInicial, DataFinal, TipoBD);
    // Finds the texts attached to fiscal documents through their own table of links, so one
    // document can bring several. The period and situation are those of the document d, the tenant
    // that of the link ic.
    const QString doctos =
        QStringLiteral(
            "select ic.cod_informacao_fiscal from tab_fdocto_fiscal_inf_compl ic join "
            "tab_fdocto_fiscal d on d.cod_fcontribuinte = ic.cod_fcontribuinte and "
            "d.cod_festabelecimento = ic.cod_festabelecimento and d.cod_fsistema = "
            "ic.cod_fsistema and d.cod_fparticipante = ic.cod_fparticipante and "
            "d.flg_docto_fiscal = ic.flg_docto_fiscal and d.chv_escrita = "
            "ic.chv_escrita and d.cod_fdocto_fiscal = ic.cod_fdocto_fiscal where ") +
        SQLSPED::PeriodoDoctoFiscal(QStringLiteral("d"), DataInicial, DataFinal, TipoBD) +
        B0Estab(QStringLiteral("d"), CodContribuinte, CodEstabelecimento) +
        SQLSPED::Licenca(QStringLiteral("ic")) + SQLSPED::SituacoesValidas(QStringLiteral("d"));
    // Here the code sits on the document itself, one at most, and 0 or null means none. The kinds
    // '2', '3' and '6' count by document date, and '6' also by its second date: a document issued
    // before the period but entered within it is taken if it is of kind '6' and not if it is '3'.
    const QString outros =
        QStringLiteral(
            "select x.cod_informacao_fiscal from tab_fdocto_ex x where "
            "x.cod_informacao_fiscal > 0 and ((x.flg_docto_ex in ('2', '3', '6') and "
            "x.dta_docto_ex") +
        entre + QStringLiteral(") or (x.flg_docto_ex = '6' and x.dta_ent_sai_aquis_serv") + entre +
        QStringLiteral("))") + B0Estab(QStringLiteral("x"), CodContribuinte, CodEstabelecimento);
    // The two sources form one union inside the "in", and the taxpayer condition after the bracket
    // applies to the register f, since the codes alone do not say whose text is meant. A code with
    // no registered text gives no row. "Order by 1" sorts by COD_INF.
    return QStringLiteral(
               "select distinct f.cod_informacao_fiscal AS COD_INF, f.des_completa_if "
               "AS TXT from tab_informacao_fiscal f where f.cod_informacao_fiscal in (") +
           doctos + QStringLiteral(" union ") + outros + QStringLiteral(")") +
           SQLSPED::Contribuinte(QStringLiteral("f"), CodContribuinte) +
           QStringLiteral(" order by 1");
}

QString TBlocoSPED::SQLRegistro0460(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // ObservacaoAjuste supplies the select expression for the code, given the alias of the
    // adjustment table. Using the same helper in both sources keeps the code they look up in one
    // form.
    const QString doctos =
        QStringLiteral("select ") + SQLSPED::ObservacaoAjuste(QStringLiteral("aj")) +
        QStringLiteral(
            " from tab_fdocto_fiscal_aj_icms aj join "
            "tab_fdocto_fiscal d on d.cod_fcontribuinte = aj.cod_fcontribuinte and "
            "d.cod_festabelecimento = aj.cod_festabelecimento and d.cod_fsistema = "
            "aj.cod_fsistema and d.cod_fparticipante = aj.cod_fparticipante and "
            "d.flg_docto_fiscal = aj.flg_docto_fiscal and d.chv_escrita = "
            "aj.chv_escrita and d.cod_fdocto_fiscal = aj.cod_fdocto_fiscal where ") +
        SQLSPED::PeriodoDoctoFiscal(QStringLiteral("d"), DataInicial, DataFinal, TipoBD) +
        B0Estab(QStringLiteral("d"), CodContribuinte, CodEstabelecimento) +
        SQLSPED::Licenca(QStringLiteral("aj")) + SQLSPED::SituacoesValidas(QStringLiteral("d"));
    // Freight documents are dated by a single date here: the second date if there is one, the
    // document date if not. One issued on 31 March and entered on 2 April therefore counts in
    // April alone, whereas the either-date test used for the products of these adjustments accepts
    // it in both months.
    const QString outros =
        QStringLiteral("select ") + SQLSPED::ObservacaoAjuste(QStringLiteral("ax")) +
        QStringLiteral(
            " from tab_fdocto_ex_aj_icms ax join "
            "tab_fdocto_ex dx on dx.cod_fcontribuinte = ax.cod_fcontribuinte and "
            "dx.cod_festabelecimento = ax.cod_festabelecimento and dx.cod_fsistema = "
            "ax.cod_fsistema and dx.cod_fparticipante = ax.cod_fparticipante and "
            "dx.flg_docto_ex = ax.flg_docto_ex and dx.chv_escrita = ax.chv_escrita and "
            "dx.cod_fdocto_ex = ax.cod_fdocto_ex where dx.flg_docto_ex = '6' and "
            "coalesce(dx.dta_ent_sai_aquis_serv, dx.dta_docto_ex)") +
        B0Entre(DataInicial, DataFinal, TipoBD) +
        B0Estab(QStringLiteral("dx"), CodContribuinte, CodEstabelecimento) +
        SQLSPED::Licenca(QStringLiteral("ax")) + SQLSPED::SituacoesValidas(QStringLiteral("dx"));
    // The adjustments keep the observation code as text; the register keeps it as a number.
    // The observation the program provides for adjustments without a registered one comes last.
    const QString usadas = doctos + QStringLiteral(" union ") + outros;
    // The list of used codes is inserted twice, so that registered texts and the provided one both
    // appear only when an adjustment refers to them. COD_OBS is text and would sort '10' before
    // '9', so ORDEM carries the number for sorting and is dropped by the outer select. The
    // provided row has a null ORDEM, typed as numeric to fit the union, and "nulls last" puts it
    // at the end.
    return QStringLiteral(
               "select z.REG, z.COD_OBS, z.TXT from (select distinct '0460'::text AS REG, "
               "o.cod_observacao_fiscal::text AS COD_OBS, o.des_observacao AS TXT, "
               "o.cod_observacao_fiscal AS ORDEM from tab_observacao_fiscal o where "
               "o.cod_observacao_fiscal::text in (") +
           usadas + QStringLiteral(")") +
           SQLSPED::Contribuinte(QStringLiteral("o"), CodContribuinte) +
           QStringLiteral(" union all select p.REG, p.COD_OBS, p.TXT, null::numeric from (") +
           SQLSPED::LinhaObservacaoAjustes() + QStringLiteral(") p where p.COD_OBS in (") + usadas +
           QStringLiteral(")) z order by z.ORDEM nulls last, z.TXT");
}

// The arguments are left unnamed because none is used: the shared builder is called without them,
// so neither taxpayer nor period can change the result. The parameter list still follows that of
// the records built from data, which lets callers treat them alike. A real query here would have
// to name the parameters again.
QString TBlocoSPED::SQLRegistro0175(const QString&, const QString&, const QDate&, const QDate&,
                                    const QString&, const QString&, TTipoBD,
                                    TTipoProcessamentoSPED) {
    return SQLRegistroSemMovimento();
}

QString TBlocoSPED::SQLRegistro0300(const QString&, const QString&, const QDate&, const QDate&,
                                    const QString&, TTipoBD, TTipoProcessamentoSPED) {
    return SQLRegistroSemMovimento();
}

QString TBlocoSPED::SQLRegistro0400(const QString&, const QString&, const QDate&, const QDate&,
                                    const QString&, TTipoBD, TTipoProcessamentoSPED) {
    return SQLRegistroSemMovimento();
}

// Takes no establishment code, unlike 0300 and 0400, and neither does 0600 below; a query limited
// to one establishment would need a change of signature first.
QString TBlocoSPED::SQLRegistro0500(const QString&, const QDate&, const QDate&, const QString&,
                                    TTipoBD, TTipoProcessamentoSPED) {
    return SQLRegistroSemMovimento();
}

QString TBlocoSPED::SQLRegistro0600(const QString&, const QDate&, const QDate&, const QString&,
                                    TTipoBD, TTipoProcessamentoSPED) {
    return SQLRegistroSemMovimento();
}

QString TBlocoSPED::SQLRegistro0205(const QString& CodContribuinte, const QString&, const QDate&,
                                    const QDate&, const QString&, const QString&, TTipoBD,
                                    TTipoProcessamentoSPED) {
    // Returns the whole change log of the taxpayer's products. The dates passed in are not used,
    // so rows outside the period come back as well, and the columns keep their table names instead
    // of record field names. Sorting by product and then by start date puts the changes of one
    // product together, oldest first, so a reader can walk through them in sequence.
    return QStringLiteral(
               "select pl.cod_fcontribuinte, pl.cod_fproduto, pl.dta_ini_utilizacao, "
               "pl.dta_fim_utilizacao, pl.cod_fproduto_anterior, pl.des_produto_anterior, "
               "pl.flg_log_inicial from tab_fproduto_log pl where 1 = 1") +
           SQLSPED::Contribuinte(QStringLiteral("pl"), CodContribuinte) +
           QStringLiteral(" order by pl.cod_fproduto, pl.dta_ini_utilizacao");
}

QString TBlocoSPED::SQLRegistro0206(const QString&, const QString&, const QDate&, const QDate&,
                                    const QString&, const QString&, TTipoBD,
                                    TTipoProcessamentoSPED) {
    return SQLRegistroSemMovimento();
}

QString TBlocoSPED::SQLRegistro0208(const QString&, const QString&, const QDate&, const QDate&,
                                    const QString&, const QString&, TTipoBD,
                                    TTipoProcessamentoSPED) {
    return SQLRegistroSemMovimento();
}

QString TBlocoSPED::SQLRegistro0220(const QString&, const QString&, const QDate&, const QDate&,
                                    const QString&, const QString&, TTipoBD,
                                    TTipoProcessamentoSPED) {
    return SQLRegistroSemMovimento();
}

QString TBlocoSPED::SQLRegistro0305(const QString&, const QString&, const QDate&, const QDate&,
                                    const QString&, const QString&, TTipoBD,
                                    TTipoProcessamentoSPED) {
    return SQLRegistroSemMovimento();
}
