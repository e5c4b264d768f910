// The builders of block A: the establishments with service documents, the service invoices
// taken (type 0) and rendered (type 1) and their items.

#include "U_BlocoSPED.h"
#include "U_SQLSPED.h"
#include "U_SQLSPEDBlocoC.h"

namespace {

// Builds the SQL text of block A in three levels and runs none of it: the establishments, the
// documents of one establishment, then the items of one document or of many at once. The columns
// of one level supply the arguments of the next, so an alias changed here must also change where
// the rows are read. Each query is glued from literals and shared condition fragments, which makes
// leading spaces and the order of the pieces matter. This constant is the document alias given to
// those fragments and must stay equal to the "d" written in the literals.
const QString kADocto = QStringLiteral("d");

}  // namespace

// The documents are tested in a subquery, so an establishment gives one row however many invoices
// it has in the period. The taxpayer condition goes in twice, on e and on d. Without the inner
// one, a document of another taxpayer under the same establishment code would be enough to list
// the establishment.
QString TBlocoSPED::SQLRegistroA010(const QString& CodContribuinte, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // The establishment is read under its taxpayer: a code registered under another taxpayer
    // is neither listed twice nor read across taxpayers.
    return QStringLiteral(
               "select e.cod_festabelecimento AS CNPJ, e.flg_ind_escri AS IND_ESCRI from "
               "tab_festabelecimento e where 1 = 1") +
           SQLSPED::Contribuinte(QStringLiteral("e"), CodContribuinte) +
           QStringLiteral(
               " and e.cod_festabelecimento in (select d.cod_festabelecimento from "
               "tab_fdocto_fiscal d where d.flg_docto_fiscal in ('0', '1') and "
               "d.dta_docto_fiscal") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPED::Contribuinte(kADocto, CodContribuinte) +
           QStringLiteral(") order by e.cod_festabelecimento");
}

// Gives one row per document, and only for documents with at least one item, through the exists on
// the item table. IND_OPER, COD_PART, COD_DOC, SIS_DOC and CHV_DOC together identify the document,
// and SQLRegistroA170Lote returns the same five values as its PAI_ columns, so items can be
// matched to these rows.
QString TBlocoSPED::SQLRegistroA100(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/,
                                    bool flgRCD) {
    // The flag narrows the list to rendered services: with flgRCD true the condition reads in
    // ('1'), and otherwise in ('0', '1').
    const QString tipos = flgRCD ? QStringLiteral("('1')") : QStringLiteral("('0', '1')");
    // The coalesce keeps documents without a situation code: a null compared by not in gives null
    // and would drop the row, while '' passes the test. A document with '02' is left out. The
    // ::text casts are PostgreSQL syntax whatever TipoBD holds, since TipoBD only shapes the
    // period.
    return QStringLiteral(
               "select d.flg_docto_fiscal AS IND_OPER, d.flg_emitente AS IND_EMIT, "
               "d.cod_fparticipante AS COD_PART, d.cod_fsituacao AS COD_SIT, d.num_serie AS SER, "
               "d.num_sub_serie AS SUB, d.num_docto_fiscal AS NUM_DOC, d.cod_fdocto_fiscal AS "
               "COD_DOC, d.chv_nfe AS CHV_NFSE, to_char(d.dta_docto_fiscal, 'ddmmyyyy') AS "
               "DT_DOC, to_char(d.dta_ent_sai_exec_serv, 'ddmmyyyy') AS DT_EXE_SERV, "
               "d.vlr_docto_fiscal AS VL_DOC, d.flg_pagto AS IND_PGTO, d.vlr_desconto AS VL_DESC, "
               "d.vlr_base_calc_pis AS VL_BC_PIS, d.vlr_pis AS VL_PIS, d.vlr_base_calc_cofins AS "
               "VL_BC_COFINS, d.vlr_cofins AS VL_COFINS, d.vlr_pis_st_ret AS VL_PIS_RET, "
               "d.vlr_cofins_st_ret AS VL_COFINS_RET, d.vlr_iss AS VL_ISS, d.cod_fsistema::text "
               "AS SIS_DOC, d.chv_escrita::text AS CHV_DOC from tab_fdocto_fiscal d where "
               "d.flg_docto_fiscal in ") +
           tipos + QStringLiteral(" and d.dta_docto_fiscal") +
           SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD) +
           SQLSPEDC::Estab(kADocto, CodContribuinte, CodEstabelecimento) +
           QStringLiteral(" and coalesce(d.cod_fsituacao, '') not in ('02', '03', '04', '05')") +
           SQLSPEDC::NaoExtemporaneo(kADocto) +
           QStringLiteral(" and exists (select 1 from tab_fdocto_fiscal_item i where ") +
           SQLSPEDC::ChaveDocto(QStringLiteral("i"), kADocto) +
           QStringLiteral(") order by d.dta_docto_fiscal, d.cod_fdocto_fiscal");
}

namespace {

// The items of A170 (their columns, from the item i joined to its document d), of the documents
// the condition Pai keeps.
QString AItens(const QString& CodContribuinte, const QString& CodEstabelecimento,
               const QString& Colunas, const QString& Pai) {
    // Both item queries share this text, so their common columns cannot drift apart. Colunas must
    // be empty or begin with a comma, and Pai must begin with " and", because they are pasted in
    // as they come. Another condition follows Pai, so an "or" inside it needs its own parentheses.
    // No order is set here: the licence condition closes the where clause and the caller appends
    // its order by after it.
    return QStringLiteral("select i.cod_fdocto_fiscal_item AS NUM_ITEM, ") +
           SQLSPED::CodItem(QStringLiteral("i")) +
           QStringLiteral(
               " AS COD_ITEM, i.des_complementar AS DESCR_COMPL, i.vlr_item AS "
               "VL_ITEM, i.vlr_desconto AS VL_DESC, ") +
           SQLSPED::NatBcCred(QStringLiteral("i")) +
           QStringLiteral(
               " AS NAT_BC_CRED, i.flg_orig_cred AS IND_ORIG_CRED, i.cod_fcst_pis AS CST_PIS, "
               "i.vlr_base_calc_pis AS VL_BC_PIS, i.alq_pis AS ALIQ_PIS, i.vlr_pis AS VL_PIS, "
               "i.cod_fcst_cofins AS CST_COFINS, i.vlr_base_calc_cofins AS VL_BC_COFINS, "
               "i.alq_cofins AS ALIQ_COFINS, i.vlr_cofins AS VL_COFINS, i.cod_fplano_contas AS "
               "COD_CTA, i.cod_fcentro_custo AS COD_CCUS") +
           Colunas + QStringLiteral(" from tab_fdocto_fiscal_item i join tab_fdocto_fiscal d on ") +
           SQLSPEDC::ChaveDocto(QStringLiteral("i"), kADocto) + QStringLiteral(" where 1 = 1") +
           SQLSPEDC::Estab(kADocto, CodContribuinte, CodEstabelecimento) + Pai +
           SQLSPED::Licenca(QStringLiteral("i"));
}

}  // namespace

// Reads the items of a single document, picked by participant, number and type. Colunas is left
// empty, so the rows do not say which document they came from; SQLRegistroA170Lote is the one that
// returns the parent's key.
QString TBlocoSPED::SQLRegistroA170(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento,
                                    const QString& CodParticipante,
                                    const QString& cod_fdocto_fiscal,
                                    const QString& flg_docto_fiscal, const QDate& DataInicial,
                                    const QDate& DataFinal, const QString& /*Versao*/,
                                    TTipoBD TipoBD, TTipoProcessamentoSPED /*TipoProcSPED*/) {
    // The parent lies in the period by its own date: a rendered service by its date, a service
    // taken by its execution date. No other type is a service document.
    const QString tipo = flg_docto_fiscal.trimmed();
    // An empty periodo marks a type that is neither '1' nor '0'. The type is trimmed first, so " 1
    // " still selects the document date.
    const QString periodo = tipo == QLatin1String("1") ? QStringLiteral(" and d.dta_docto_fiscal")
                            : tipo == QLatin1String("0")
                                ? QStringLiteral(" and d.dta_ent_sai_exec_serv")
                                : QString();
    // For an unknown type the condition ends in " and false", which keeps the statement valid and
    // returns no rows. Appending the period without a column name in front of it would break the
    // SQL.
    return AItens(CodContribuinte, CodEstabelecimento, QString(),
                  QStringLiteral(" and d.cod_fparticipante = ") + SQLSPED::Texto(CodParticipante) +
                      QStringLiteral(" and d.cod_fdocto_fiscal = ") +
                      SQLSPED::Numero(cod_fdocto_fiscal, QStringLiteral("cod_fdocto_fiscal")) +
                      QStringLiteral(" and d.flg_docto_fiscal = ") + SQLSPED::Texto(tipo) +
                      (periodo.isEmpty()
                           ? QStringLiteral(" and false")
                           : periodo + SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD))) +
           QStringLiteral(" order by i.cod_fdocto_fiscal_item");
}

// Reads the items of many documents in one query. The participant and number lists are
// independent, so the result can exceed the pairs asked for: with participants P1 and P2 and
// documents 10 and 20, an existing P1/20 comes back even if only P1/10 and P2/20 were wanted. The
// caller has to match rows by the PAI_ columns. Sorting by the whole document key before the item
// number keeps each document's items together.
QString TBlocoSPED::SQLRegistroA170Lote(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento,
                                        const QStringList& Participantes,
                                        const QStringList& Documentos, const QDate& DataInicial,
                                        const QDate& DataFinal, TTipoBD TipoBD) {
    // One period text serves both branches of the type test, each placing its own date column
    // before it. The outer parentheses around the two branches are needed: "and" binds tighter
    // than "or", so without them type '0' would escape the establishment, participant and number
    // conditions.
    const QString entre = SQLSPEDC::Entre(DataInicial, DataFinal, TipoBD);
    // Passing through a set removes repeated participants, which are likely when one participant
    // has several documents in the batch.
    const QString participantes =
        SQLSPED::ListaIn(QSet<QString>(Participantes.begin(), Participantes.end()));
    // The numbers are sorted by the column itself, not by the text in PAI_DOC, so code walking the
    // rows must not expect text order, where "10" comes before "9". The participant, type and
    // system are sorted under collation "C", by byte value and not by the database's locale.
    const QString numeros = SQLSPED::ListaNumeros(Documentos, QStringLiteral("cod_fdocto_fiscal"));
    // Each item under its document's whole key: documents alike in participant, number and
    // operation may come from other source systems or bookkeeping keys.
    return AItens(CodContribuinte, CodEstabelecimento,
                  QStringLiteral(", d.cod_fparticipante::text collate \"C\" AS PAI_PART, "
                                 "d.cod_fdocto_fiscal::text collate \"C\" AS PAI_DOC, "
                                 "d.flg_docto_fiscal::text collate \"C\" AS PAI_OPER, "
                                 "d.cod_fsistema::text collate \"C\" AS PAI_SIS, "
                                 "d.chv_escrita::text collate \"C\" AS PAI_CHV"),
                  QStringLiteral(" and d.cod_fparticipante in ") + participantes +
                      QStringLiteral(" and d.cod_fdocto_fiscal in ") + numeros +
                      QStringLiteral(" and i.cod_fparticipante in ") + participantes +
                      QStringLiteral(" and i.cod_fdocto_fiscal in ") + numeros +
                      QStringLiteral(" and ((d.flg_docto_fiscal = '1' and d.dta_docto_fiscal") +
                      entre +
                      QStringLiteral(") or (d.flg_docto_fiscal = '0' and d.dta_ent_sai_exec_serv") +
                      entre + QStringLiteral("))")) +
           QStringLiteral(
               " order by d.cod_fparticipante collate \"C\", d.cod_fdocto_fiscal, "
               "d.flg_docto_fiscal collate \"C\", d.cod_fsistema collate \"C\", d.chv_escrita, "
               "i.cod_fdocto_fiscal_item");
}
