/*
 * Builds the PostgreSQL texts of the queries behind the GIA's records, and gives the record
 * classes their shared parameters and progress reporting. The queries are returned as text and not
 * run here. Small helpers write the recurring conditions (period, document status, keys,
 * non-contributor), so that CR10, CR14 and CR18 pick documents by the same rules. CR10 and CR14
 * each join three sources, fiscal documents, coupons and other documents, with UNION ALL, which
 * matches columns by position. CR14 comes as a fragment that SQLCR14Estados or SQLCR14Contagem
 * must complete.
 */
#include "U_BlocoGIA.h"

#include <QCoreApplication>

#include "U_AjusteApuracaoSQL.h"
#include "U_OutrasIcmsItem.h"
#include "U_SituacaoCupomSQL.h"
#include "U_ValorContabilItem.h"

namespace {

// Text parameters enter the queries through here as SQL literals; do not paste a raw value into a
// query instead.
QString TextoGIA(const QString& Valor) {
    return TDialetoSQL::Texto(Valor);
}

// The database type decides how the date is written, which is why the query builders carry a
// TTipoBD along.
QString DataGIA(TTipoBD Tipo, const QDate& Data) {
    return TDialetoSQL::DataToSQL(Tipo, Data);
}

// A column's amount, a missing value counting as zero.
QString ZeroGIA(const QString& Coluna) {
    // In SQL one missing operand makes a whole expression null: 100 + null is null, and sum would
    // then skip that item's 100 as well.
    return QStringLiteral("coalesce(%1, 0)").arg(Coluna);
}

// A document that counts: not cancelled (in time or late), denied or voided, not of a special
// regime, not extemporaneous.
QString Valido(const QString& Alias) {
    // Begins with AND, so it has to follow an existing condition. The coalesce calls matter: a
    // null status compared with NOT IN gives null, which WHERE treats as false, so a document
    // without a status would be dropped; as an empty text it counts. A missing extemporaneous flag
    // is read as N for the same reason.
    return QStringLiteral(
               " AND coalesce(%1.cod_fsituacao, '') NOT IN ('02', '03', '04', '05', '08')"
               " AND coalesce(%1.flg_docto_extemporaneo, 'N') = 'N'")
        .arg(Alias);
}

// The period's fiscal documents under the alias Alias, each in the month the books and the EFD
// place it: an own issue by its issue date (an exit issued on the 31st and leaving on the 1st
// belongs to the month of issue), any other by its entry or exit date.
QString PeriodoNotas(const QString& Alias, const QString& Inicio, const QString& Fim) {
    // The outer parentheses keep the OR together. Without them the conditions a caller joins with
    // AND would bind to one branch, and the other branch would let in documents of other
    // establishments.
    return QStringLiteral(
               "((%1.flg_docto_fiscal = '3' AND %1.dta_docto_fiscal BETWEEN %2 AND %3)"
               " OR (%1.flg_docto_fiscal <> '3' AND %1.dta_ent_sai_exec_serv BETWEEN %2 AND %3))")
        .arg(Alias, Inicio, Fim);
}

// The same for the other documents (freight, utility and communication bills): by their entry,
// acquisition or service date, their issue date when they have none, as the books and the EFD's
// D100 place them.
QString PeriodoOutros(const QString& Alias, const QString& Inicio, const QString& Fim) {
    return QStringLiteral("coalesce(%1.dta_ent_sai_aquis_serv, %1.dta_docto_ex) BETWEEN %2 AND %3")
        .arg(Alias, Inicio, Fim);
}

// An other document's item under the alias xi split as the GIA wants it: its accounting value
// is its base, its exempt part and the rest ("Outras", with the ST and IPI it carries), so that
// a bill taken without credit keeps its value under "Outras".
QString ContabilEx() {
    return OutrasIcmsItem::ContabilOutroDocumento(QStringLiteral("xi"));
}
QString IsentasEx() {
    // The flag picks the part: true gives the exempt share, false the remaining one used in
    // OutrasEx.
    return OutrasIcmsItem::OutroDocumento(QStringLiteral("xi"), true);
}
QString OutrasEx() {
    // ST and IPI are added here and not in IsentasEx; counted in both, base, exempt and other
    // would add up to more than the accounting value.
    return QStringLiteral("(") + OutrasIcmsItem::OutroDocumento(QStringLiteral("xi"), false) +
           QStringLiteral(" + coalesce(xi.vlr_icms_st, 0) + coalesce(xi.vlr_ipi_dif, 0))");
}

// An operation with a non-contributor: an interstate exit CFOP of the table, to a participant
// with a CPF (or none).
QString NaoContribuinte(const QString& Cfop, const QString& Participante) {
    // A CPF has 11 digits and a CNPJ 14, so the length tells a person from a company. If the table
    // lists CFOP 6108, a sale under it to an 11-character participant qualifies, one to a
    // 14-character participant does not, and CFOP 5102 fails at the first test. The condition is
    // in parentheses, so it can stand inside a CASE or beside other conditions.
    return QStringLiteral(
               "(%1::text LIKE '6%' AND %1 IN (SELECT cf.cod_fcfop FROM tab_fcfop cf"
               " WHERE cf.cod_fcfop::text LIKE '6%') AND (%2 IS NULL OR length(%2) <= 11))")
        .arg(Cfop, Participante);
}

// Items joined to their documents on every key of the document.
QString ChavesItem(const QString& Doc, const QString& Item, const char* Codigo, const char* Flag) {
    // The code and flag columns have different names in the two document families, hence the last
    // two parameters. Leaving out one of the keys could match an item to several documents and
    // count its amounts more than once. The text holds bare conditions starting with a space, to
    // be placed right after ON or WHERE.
    return QStringLiteral(
               " %2.cod_fcontribuinte = %1.cod_fcontribuinte"
               " AND %2.cod_festabelecimento = %1.cod_festabelecimento"
               " AND %2.%3 = %1.%3 AND %2.%4 = %1.%4"
               " AND %2.cod_fparticipante = %1.cod_fparticipante"
               " AND %2.chv_escrita = %1.chv_escrita AND %2.cod_fsistema = %1.cod_fsistema")
        .arg(Doc, Item, QLatin1String(Codigo), QLatin1String(Flag));
}

// The coupon movements of the period whose establishment, product and establishment state
// exist, that count by the coupons' one cancellation rule (each taken by its value net of its
// cancelled part), of an equipment in use on their day (a printer's, CF-e-ECF ones included,
// under its day's Z reduction), as the EFD ICMS/IPI's C490 and its ledger take them.
QString MovimentosEcf(const QString& Contribuinte, const QString& Estabelecimento,
                      const QDate& Inicio, const QDate& Fim, TTipoBD Tipo) {
    // The inner joins act as filters: a movement whose product, establishment or state row is
    // missing disappears from the result. The first two digits of an IBGE municipality code are
    // its state, so 3550308 leads to state 35. The text starts at FROM and ends inside the WHERE,
    // so a caller puts its own SELECT list before it and can add further AND conditions or a GROUP
    // BY after it.
    return QStringLiteral(
               " FROM tab_fmovto_ecf me"
               " JOIN tab_festabelecimento es ON es.cod_fcontribuinte = me.cod_fcontribuinte"
               " AND es.cod_festabelecimento = me.cod_festabelecimento"
               " JOIN tab_fproduto pr ON pr.cod_fcontribuinte = me.cod_fcontribuinte"
               " AND pr.cod_fproduto = me.cod_fproduto"
               " AND pr.cod_ftipo_ativ_item = me.cod_ftipo_ativ_item"
               " JOIN tab_fuf ue ON ue.cod_uf_ibge::text = substr(es.cod_fmunicipio::text, 1, 2)"
               " WHERE me.cod_fcontribuinte = %1 AND me.cod_festabelecimento = %2"
               " AND me.dta_movto_ecf BETWEEN %3 AND %4")
               .arg(TextoGIA(Contribuinte), TextoGIA(Estabelecimento), DataGIA(Tipo, Inicio),
                    DataGIA(Tipo, Fim)) +
           SituacaoCupomSQL::Conta(QStringLiteral("me")) +
           SituacaoCupomSQL::EquipamentoEmUso(QStringLiteral("me"), true, true);
}

// The part of the ICMS-ST amount by the CST's last two digits.
QString StPorCst(const QString& Cst, const QString& Valor, const char* Final) {
    // Keeps the amount when the CST ends in the given two digits and gives 0 otherwise: with CST
    // 110 and an ST amount of 50, the column asked for 10 gets 50 and the one asked for 60 gets 0.
    // Looking at the right end ignores the leading origin digit.
    return QStringLiteral("(CASE WHEN right(%1, 2) = '%3' THEN %2 ELSE 0 END)")
        .arg(Cst, ZeroGIA(Valor), QLatin1String(Final));
}

// The state's GIA code as a number (none when it is not filled with digits).
const QString kUFGia = QStringLiteral(
    "(CASE WHEN trim(ug.cod_fuf_gia) ~ '^[0-9]+$' THEN trim(ug.cod_fuf_gia)::integer END)");

}  // namespace

TBlocoGIA::TBlocoGIA(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

TBlocoGIA::~TBlocoGIA() = default;

// Hands the parameters of one record class to another. The two progress members are pointers, so
// afterwards both objects write into the same strings, which must outlive both. The count of
// processed lines is not copied.
void TBlocoGIA::CopiarParametros(TBlocoGIA& Outro) const {
    Outro.VersaoPref = VersaoPref;
    Outro.CodContribuinte = CodContribuinte;
    Outro.CodEstabelecimento = CodEstabelecimento;
    Outro.DataInicial = DataInicial;
    Outro.DataFinal = DataFinal;
    Outro.RegTrib = RegTrib;
    Outro.Ref = Ref;
    Outro.RefInicial = RefInicial;
    Outro.TipoGIA = TipoGIA;
    Outro.Transmitida = Transmitida;
    Outro.Arquivo = Arquivo;
    Outro.PontoProcessamento = PontoProcessamento;
    Outro.PercProcessamento = PercProcessamento;
}

// Sets the line count back to zero and produces no record.
void TBlocoGIA::Processar() {
    NumLinhasProcessadas = 0;
}

// The text goes to a string owned elsewhere; a null pointer means nobody is watching. Events are
// processed after the write, so a window reading the string can repaint with the new value.
void TBlocoGIA::AtualizarPontoProcessamento(const QString& Ponto) {
    if (PontoProcessamento != nullptr)
        *PontoProcessamento = Ponto;
    ProcessMessages();
}

// Works as AtualizarPontoProcessamento does, with the number written as plain digits: 45 becomes
// the text 45, without a percent sign.
void TBlocoGIA::AtualizarPercentualProcessamento(int Percentual) {
    if (PercProcessamento != nullptr)
        *PercProcessamento = QString::number(Percentual);
    ProcessMessages();
}

// Runs the pending events in the middle of the work, so slots, timers and user input can be
// handled before this returns. Code that calls the progress methods must be ready for that.
// Without an application object, as in a console test, it does nothing.
void TBlocoGIA::ProcessMessages() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

// ---- Record queries ----

QString TBlocoGIA::SQLRegistroCR01(const QString& sdata, const QString& shora,
                                   const QString& sversao, int q05) {
    // Selects constants with no FROM, so it answers exactly one row whatever the database holds.
    // The counter is also written as text: 3 becomes '3'.
    return QStringLiteral(
               "SELECT '01' AS CR, '01' AS TIPO_DOCTO, %1 AS DATA_GERACAO, %2 AS HORA_GERACAO,"
               " '0000' AS VERSAO_FRONTEND, %3 AS VERSAO_PREF, %4 AS Q05")
        .arg(TextoGIA(sdata), TextoGIA(shora), TextoGIA(sversao), TextoGIA(QString::number(q05)));
}

QString TBlocoGIA::SQLRegistroCR05(const QString& sCodContribuinte,
                                   const QString& sCodEstabelecimento, const QString& SRegTrib,
                                   const QString& SRef, const QString& SRefInicial,
                                   const QString& STipoGia, const QDate& dDataInicial,
                                   const QDate& dDataFinal, int iTransmitida, int iq10, int iq20,
                                   int iq31, TTipoBD TipoBD) {
    // A month without ICMS-ST movement has no ST ledger row: its balance is zero.
    const QString saldoSt = SRegTrib == QLatin1String("04")
                                ? QStringLiteral("0")
                                : QStringLiteral("coalesce(st.vlr_sld_cred_ant_st, 0)");
    // Each part takes its values in one pass, so that no value is read as a placeholder.
    const QString c = TextoGIA(sCodContribuinte), e = TextoGIA(sCodEstabelecimento);
    // The dates serve two tests: the ST ledger rows must match the period's start and end exactly,
    // while the ICMS ledger rows may lie anywhere within it.
    const QString ini = DataGIA(TipoBD, dDataInicial), fim = DataGIA(TipoBD, dDataFinal);
    // The ST ledger can hold several rows for one period, so they are summed in a subquery before
    // the join; joined directly, they would repeat the ICMS ledger row. Both joins are LEFT joins,
    // so a ledger row survives without an ST row or an establishment row. The CNPJ column carries
    // the establishment code itself. The last counter is appended outside the template, whose
    // places %1 to %9 are all taken.
    return QStringLiteral(
               "SELECT DISTINCT '05' AS CR, e.num_ie_estabelecimento AS IE, %1 AS CNPJ,"
               " '0000000' AS CNAE, %2 AS REG_TRIB, %3 AS REF, %4 AS REF_INICIAL, %5 AS TIPO,"
               " '1' AS MOVIMENTO, %6 AS TRANSMITIDA,"
               " coalesce(a.vlr_sld_credor_ant, 0)::numeric(17, 2) AS SALD_CRED_PER_ANT,"
               " (%7)::numeric(17, 2) AS SALD_CRED_PER_ANTST,"
               " '00000000000000' AS ORIGEM_SOFTWARE, '0' AS ORIGEM_PRE_DIG,"
               " '000000000000000' AS ICMS_FIX_PER, repeat('0', 32) AS CHAVE_INTERNA,"
               " 0 AS Q07, %8 AS Q10, %9 AS Q20, 0 AS Q30, ")
               .arg(e, TextoGIA(SRegTrib), TextoGIA(SRef), TextoGIA(SRefInicial),
                    TextoGIA(STipoGia), TextoGIA(QString::number(iTransmitida)), saldoSt,
                    QString::number(iq10), QString::number(iq20)) +
           QString::number(iq31) +
           QStringLiteral(
               " AS Q31 FROM tab_ficms_apur a"
               " LEFT JOIN tab_festabelecimento e ON e.cod_fcontribuinte = a.cod_fcontribuinte"
               " AND e.cod_festabelecimento = a.cod_festabelecimento"
               " LEFT JOIN (SELECT s.cod_fcontribuinte, s.cod_festabelecimento,"
               " sum(s.vlr_sld_cred_ant_st) AS vlr_sld_cred_ant_st FROM tab_ficms_st_apur s"
               " WHERE s.cod_fcontribuinte = %1 AND s.cod_festabelecimento = %2"
               " AND s.dta_ini_escrita = %3 AND s.dta_fim_escrita = %4"
               " GROUP BY s.cod_festabelecimento, s.cod_fcontribuinte) st"
               " ON st.cod_fcontribuinte = a.cod_fcontribuinte"
               " AND st.cod_festabelecimento = a.cod_festabelecimento"
               " WHERE a.cod_fcontribuinte = %1 AND a.cod_festabelecimento = %2"
               " AND a.dta_ini_escrita >= %3 AND a.dta_fim_escrita <= %4")
               .arg(c, e, ini, fim);
}

// Sums the period by CFOP over the three sources. Their SELECT lists hold the same eleven columns
// in the same order, and the names come from the first list, so a column added to one must be
// added to the others at the same place. The zero-tax rule works on the CFOP's totals: with base
// 100, tax 0 and other 20 the row shows base 0 and other 120, but if one item under the CFOP is
// taxed, the whole base stays.
QString TBlocoGIA::SQLRegistroCR10(const QString& sContribuinte, const QString& sEstabelecimento,
                                   const QDate& dDataInicial, const QDate& dDataFinal,
                                   TTipoBD TipoBD) {
    const QString c = TextoGIA(sContribuinte), e = TextoGIA(sEstabelecimento);
    const QString ini = DataGIA(TipoBD, dDataInicial), fim = DataGIA(TipoBD, dDataFinal);
    // The period's documents under the alias d; each item's accounting value is its own.
    const QString documentosCR10 =
        QStringLiteral("d.cod_fcontribuinte = %1 AND d.cod_festabelecimento = %2 AND ").arg(c, e) +
        PeriodoNotas(QStringLiteral("d"), ini, fim) + Valido(QStringLiteral("d"));
    // The accounting value comes from the joined alias vc and counts as zero where the join finds
    // nothing. The filter documentosCR10 is used twice, inside that join and in the WHERE, so both
    // see the same documents; both rely on the alias d. The placeholders are numbered by argument,
    // not by column, so check each one against the argument list when changing a column.
    const QString notas =
        QStringLiteral(
            "SELECT i.cod_fcfop AS cfop,"
            " coalesce(vc.vlr_contabil, 0) AS valor_contabil, %1 AS base_calculo, %6 AS imposto,"
            " %2 AS isenta, %3 AS outras, %7 AS vl_bc_icms_st, %4 AS imposto_retst,"
            " %8 AS imposto_retsubst, %9 AS imposto_retsub, %5 AS outros_impostos"
            " FROM tab_fdocto_fiscal d JOIN tab_fdocto_fiscal_item i ON")
            .arg(ZeroGIA(QStringLiteral("i.vlr_base_calc_icms")),
                 ZeroGIA(QStringLiteral("i.vlr_icms_isentos")),
                 OutrasIcmsItem::DoLivro(QStringLiteral("i"), QStringLiteral("vc.vlr_contabil")),
                 ZeroGIA(QStringLiteral("i.vlr_icms_st")), ZeroGIA(QStringLiteral("i.vlr_ipi")),
                 ZeroGIA(QStringLiteral("i.vlr_icms")),
                 ZeroGIA(QStringLiteral("i.vlr_base_calc_icms_st")),
                 StPorCst(QStringLiteral("i.cod_fcst_icms"), QStringLiteral("i.vlr_icms_st"), "10"),
                 StPorCst(QStringLiteral("i.cod_fcst_icms"), QStringLiteral("i.vlr_icms_st"),
                          "60")) +
        ChavesItem(QStringLiteral("d"), QStringLiteral("i"), "cod_fdocto_fiscal",
                   "flg_docto_fiscal") +
        ValorContabilItem::Juncao(documentosCR10, QStringLiteral("d"), QStringLiteral("i"),
                                  QStringLiteral("vc")) +
        QStringLiteral(" WHERE ") + documentosCR10;
    // A coupon movement of 100 with 30 cancelled enters as 70, both as accounting value and as
    // base. Its exempt and other parts are zero; if the CFOP's tax is zero, the outer query moves
    // the base to OUTRAS.
    const QString ecf =
        QStringLiteral(" SELECT me.cod_fcfop, %1, %1, %2, 0, 0, 0, %3, %4, %5, 0")
            .arg(ZeroGIA(
                     QStringLiteral("(coalesce(me.vlr_item, 0) - coalesce(me.vlr_cancelado, 0))")),
                 ZeroGIA(QStringLiteral("me.vlr_icms")), ZeroGIA(QStringLiteral("me.vlr_icms_st")),
                 StPorCst(QStringLiteral("me.cod_fcst_icms"), QStringLiteral("me.vlr_icms_st"),
                          "10"),
                 StPorCst(QStringLiteral("me.cod_fcst_icms"), QStringLiteral("me.vlr_icms_st"),
                          "60")) +
        MovimentosEcf(sContribuinte, sEstabelecimento, dDataInicial, dDataFinal, TipoBD);
    // The accounting value is concatenated rather than passed as an argument; the other
    // expressions follow the column order of the first SELECT, with the exempt part in %7 and the
    // other part in %8. The last column is a constant 0 because the IPI is already inside
    // OutrasEx. Period and status are tested on the document x, not on the item.
    const QString outros =
        QStringLiteral(" SELECT xi.cod_fcfop, ") + ContabilEx() +
        QStringLiteral(
            ", %1, %3, %7, %8, %4, %2, %5, %6, 0"
            " FROM tab_fdocto_ex x JOIN tab_fdocto_ex_item xi ON")
            .arg(ZeroGIA(QStringLiteral("xi.vlr_base_calc_icms")),
                 ZeroGIA(QStringLiteral("xi.vlr_icms_st")), ZeroGIA(QStringLiteral("xi.vlr_icms")),
                 ZeroGIA(QStringLiteral("xi.vlr_base_calc_icms_st")),
                 StPorCst(QStringLiteral("xi.cod_fcst_icms"), QStringLiteral("xi.vlr_icms_st"),
                          "10"),
                 StPorCst(QStringLiteral("xi.cod_fcst_icms"), QStringLiteral("xi.vlr_icms_st"),
                          "60"),
                 IsentasEx(), OutrasEx()) +
        ChavesItem(QStringLiteral("x"), QStringLiteral("xi"), "cod_fdocto_ex", "flg_docto_ex") +
        QStringLiteral(" WHERE x.cod_fcontribuinte = %1 AND x.cod_festabelecimento = %2 AND ")
            .arg(c, e) +
        PeriodoOutros(QStringLiteral("x"), ini, fim) + Valido(QStringLiteral("x"));
    // A CFOP with no ICMS declares no base: its base (a rate of 0 %) goes under OUTRAS, so
    // that base + exempt + other is the CFOP's accounting value. An other document's part outside
    // its base, its ST and IPI are in its value and under ISENTA or OUTRAS.
    return QStringLiteral(
               "SELECT u.cfop::text AS CFOP,"
               " sum(u.valor_contabil)::numeric(17, 2) AS VALOR_CONTABIL,"
               " (CASE WHEN sum(u.imposto) = 0 THEN 0 ELSE sum(u.base_calculo) END)"
               "::numeric(17, 2) AS BASE_CALCULO,"
               " sum(u.imposto)::numeric(17, 2) AS IMPOSTO,"
               " sum(u.isenta)::numeric(17, 2) AS ISENTA,"
               " (sum(u.outras) + CASE WHEN sum(u.imposto) = 0 THEN sum(u.base_calculo) ELSE 0"
               " END)::numeric(17, 2) AS OUTRAS,"
               " sum(u.imposto_retst)::numeric(17, 2) AS IMPOSTO_RETST,"
               " sum(u.imposto_retsubst)::numeric(17, 2) AS IMPOSTO_RETSUBST,"
               " sum(u.imposto_retsub)::numeric(17, 2) AS IMPOSTO_RETSUB,"
               " sum(u.outros_impostos)::numeric(17, 2) AS OUTROS_IMPOSTOS"
               " FROM (") +
           notas + QStringLiteral(" UNION ALL") + ecf + QStringLiteral(" UNION ALL") + outros +
           QStringLiteral(
               ") u WHERE u.cfop IS NOT NULL AND u.cfop <> 0 GROUP BY u.cfop ORDER BY u.cfop");
}

namespace {

// The month's operations by CFOP and participant (notes, coupons and other documents), with
// their accounting value, base, tax, exempt and other parts, of which CR14 takes the
// interstate ones by the participant's state.
QString OperacoesCR14(const QString& sContribuinte, const QString& sEstabelecimento,
                      const QDate& dDataInicial, const QDate& dDataFinal, TTipoBD TipoBD) {
    // Groups each source on its own before the union, so one CFOP and participant can still appear
    // up to three times; the callers sum or deduplicate again. The three SELECT lists hold the
    // same thirteen columns, and base_calculo2 stands before base_calculo in each of them, which
    // is easy to swap by mistake.
    const QString c = TextoGIA(sContribuinte), e = TextoGIA(sEstabelecimento);
    const QString ini = DataGIA(TipoBD, dDataInicial), fim = DataGIA(TipoBD, dDataFinal);
    // Feeds the columns ending in 2, which are a part of the totals and not a remainder: 1000 sold
    // to a company and 200 to a person under one listed CFOP 6 give valor_contabil 1200 and
    // valor_contabil2 200.
    const QString naoContribNota =
        NaoContribuinte(QStringLiteral("i.cod_fcfop"), QStringLiteral("i.cod_fparticipante"));
    // The period's documents under the alias d, placed as CR10 places them.
    const QString documentosCR14 =
        QStringLiteral("d.cod_fcontribuinte = %1 AND d.cod_festabelecimento = %2 AND ").arg(c, e) +
        PeriodoNotas(QStringLiteral("d"), ini, fim) + Valido(QStringLiteral("d"));
    // Takes each item's amounts as CR10 does, adding the participant to the grouping. The
    // condition %6 is repeated inside the CASE expressions, so the full and the non-contributor
    // amounts come from one pass over the items.
    const QString notas =
        QStringLiteral(
            "SELECT i.cod_fcfop AS cfop, i.cod_fparticipante AS participante,"
            " i.cod_fcontribuinte AS contribuinte,"
            " sum(coalesce(vc.vlr_contabil, 0)) AS valor_contabil,"
            " sum(CASE WHEN %6 THEN coalesce(vc.vlr_contabil, 0) ELSE 0 END)"
            " AS valor_contabil2,"
            " sum(CASE WHEN %6 THEN %1 ELSE 0 END) AS base_calculo2,"
            " sum(%1) AS base_calculo, sum(%7) AS imposto, sum(%2) AS isenta, sum(%3) AS outras,"
            " sum(%8) AS vl_bc_icms_st, sum(%4) AS imposto_retst, sum(%5) AS outros_impostos"
            " FROM tab_fdocto_fiscal d JOIN tab_fdocto_fiscal_item i ON")
            .arg(ZeroGIA(QStringLiteral("i.vlr_base_calc_icms")),
                 ZeroGIA(QStringLiteral("i.vlr_icms_isentos")),
                 OutrasIcmsItem::DoLivro(QStringLiteral("i"), QStringLiteral("vc.vlr_contabil")),
                 ZeroGIA(QStringLiteral("i.vlr_icms_st")), ZeroGIA(QStringLiteral("i.vlr_ipi")),
                 naoContribNota, ZeroGIA(QStringLiteral("i.vlr_icms")),
                 ZeroGIA(QStringLiteral("i.vlr_base_calc_icms_st"))) +
        ChavesItem(QStringLiteral("d"), QStringLiteral("i"), "cod_fdocto_fiscal",
                   "flg_docto_fiscal") +
        ValorContabilItem::Juncao(documentosCR14, QStringLiteral("d"), QStringLiteral("i"),
                                  QStringLiteral("vc")) +
        QStringLiteral(" WHERE ") + documentosCR14 +
        QStringLiteral(" GROUP BY i.cod_fcfop, i.cod_fparticipante, i.cod_fcontribuinte");
    // The same test as for the notes, on the movement's own CFOP and participant. A movement
    // without a participant passes the participant test, since null counts as a non-contributor.
    const QString naoContribEcf =
        NaoContribuinte(QStringLiteral("me.cod_fcfop"), QStringLiteral("me.cod_fparticipante"));
    const QString ecf =
        QStringLiteral(
            " SELECT me.cod_fcfop, me.cod_fparticipante, me.cod_fcontribuinte,"
            " sum(%1 + %2),"
            " sum(CASE WHEN %3 THEN coalesce(me.vlr_item, 0) - coalesce(me.vlr_cancelado, 0) + %2"
            " + coalesce(me.vlr_acrescimo, 0) - coalesce(me.vlr_desconto, 0) ELSE 0 END),"
            " sum(CASE WHEN %3 THEN %1 ELSE 0 END), sum(%1), sum(%4), 0, sum(%2), 0, sum(%2), 0")
            .arg(ZeroGIA(QStringLiteral("me.vlr_bc_icms")),
                 ZeroGIA(QStringLiteral("me.vlr_icms_st")), naoContribEcf,
                 ZeroGIA(QStringLiteral("me.vlr_icms"))) +
        MovimentosEcf(sContribuinte, sEstabelecimento, dDataInicial, dDataFinal, TipoBD) +
        QStringLiteral(" GROUP BY me.cod_fcfop, me.cod_fparticipante, me.cod_fcontribuinte");
    const QString naoContribEx =
        NaoContribuinte(QStringLiteral("xi.cod_fcfop"), QStringLiteral("xi.cod_fparticipante"));
    // The parts of ContabilEx, IsentasEx and OutrasEx are bound to the alias xi, so the item table
    // must keep that alias here. The grouping repeats the three key columns in the SELECT list, as
    // the database demands for columns outside a sum.
    const QString outros =
        QStringLiteral(
            " SELECT xi.cod_fcfop, xi.cod_fparticipante, xi.cod_fcontribuinte, sum(%6),"
            " sum(CASE WHEN %3 THEN %6 ELSE 0 END),"
            " sum(CASE WHEN %3 THEN %1 ELSE 0 END), sum(%1), sum(%4), sum(%7), sum(%8), sum(%5),"
            " sum(%2), 0"
            " FROM tab_fdocto_ex x JOIN tab_fdocto_ex_item xi ON")
            .arg(ZeroGIA(QStringLiteral("xi.vlr_base_calc_icms")),
                 ZeroGIA(QStringLiteral("xi.vlr_icms_st")), naoContribEx,
                 ZeroGIA(QStringLiteral("xi.vlr_icms")),
                 ZeroGIA(QStringLiteral("xi.vlr_base_calc_icms_st")), ContabilEx(), IsentasEx(),
                 OutrasEx()) +
        ChavesItem(QStringLiteral("x"), QStringLiteral("xi"), "cod_fdocto_ex", "flg_docto_ex") +
        QStringLiteral(" WHERE x.cod_fcontribuinte = %1 AND x.cod_festabelecimento = %2 AND ")
            .arg(c, e) +
        PeriodoOutros(QStringLiteral("x"), ini, fim) + Valido(QStringLiteral("x")) +
        QStringLiteral(" GROUP BY xi.cod_fcfop, xi.cod_fparticipante, xi.cod_fcontribuinte");
    // The result is a bare union starting with SELECT, without parentheses or ORDER BY; both
    // callers wrap it as a subquery named p and refer to its columns by the names in the first
    // SELECT.
    return notas + QStringLiteral(" UNION ALL") + ecf + QStringLiteral(" UNION ALL") + outros;
}

}  // namespace

// Returns an incomplete query: it begins with the column list, without SELECT, and ends in the
// WHERE, without GROUP BY, so it cannot run until SQLCR14Estados or SQLCR14Contagem wraps it. It
// keeps CFOPs starting with 2 or 6 and then the one asked for. The state list lets 26 codes
// through, leaving out 9, 11, 26 and those above 29. A state without a numeric code gives null,
// which passes none of the range tests, so its operations are missing from the sums;
// SQLEstadosSemCodigo names such states.
QString TBlocoGIA::SQLRegistroCR14(const QString& sContribuinte, const QString& sEstabelecimento,
                                   const QDate& dDataInicial, const QDate& dDataFinal,
                                   const QString& sCFOP, TTipoBD TipoBD) {
    return QStringLiteral(
               " UF_GIA AS UF, sum(valor_contabil)::numeric(17, 2) AS VALOR_CONTABIL1,"
               " sum(base_calculo)::numeric(17, 2) AS BASE_CALCULO1,"
               " sum(valor_contabil2)::numeric(17, 2) AS VALOR_CONTABIL2,"
               " sum(base_calculo2)::numeric(17, 2) AS BASE_CALCULO2,"
               " sum(imposto)::numeric(17, 2) AS IMPOSTO, sum(outras)::numeric(17, 2) AS OUTRAS,"
               " sum(imposto_retst)::numeric(17, 2) AS ICMS_COBRADO_ST,"
               " 0::numeric(17, 2) AS PETROLEO_ENERGIA, 0::numeric(17, 2) AS OUTROS_PRODUTOS"
               " FROM (SELECT p.*, ") +
           kUFGia + QStringLiteral(" AS UF_GIA FROM (") +
           OperacoesCR14(sContribuinte, sEstabelecimento, dDataInicial, dDataFinal, TipoBD) +
           QStringLiteral(
               ") p LEFT JOIN tab_fparticipante pa ON pa.cod_fcontribuinte = p.contribuinte"
               " AND pa.cod_fparticipante = p.participante"
               " LEFT JOIN tab_fuf ug ON ug.cod_uf_ibge::text = substr(pa.cod_fmunicipio::text,"
               " 1, 2)"
               " WHERE substr(p.cfop::text, 1, 1) IN ('6', '2')) aux14"
               " WHERE cfop::text = %1 AND (UF_GIA BETWEEN 1 AND 8 OR UF_GIA = 10"
               " OR UF_GIA BETWEEN 12 AND 25 OR UF_GIA BETWEEN 27 AND 29)")
               .arg(TextoGIA(sCFOP.trimmed()));
}

// Reads the same operations as CR14, so it finds the states whose amounts CR14 leaves out for lack
// of a code. A code of 26 with blanks around it is trimmed and accepted, while an empty one or one
// with letters becomes null and is listed. The joins are inner, so a state is listed through an
// existing participant and state row. DISTINCT reduces its many operations to one line.
QString TBlocoGIA::SQLEstadosSemCodigo(const QString& sContribuinte,
                                       const QString& sEstabelecimento, const QDate& dDataInicial,
                                       const QDate& dDataFinal, TTipoBD TipoBD) {
    return QStringLiteral("SELECT DISTINCT ug.cod_fuf AS UF, ug.nom_uf AS NOME FROM (") +
           OperacoesCR14(sContribuinte, sEstabelecimento, dDataInicial, dDataFinal, TipoBD) +
           QStringLiteral(
               ") p JOIN tab_fparticipante pa ON pa.cod_fcontribuinte = p.contribuinte"
               " AND pa.cod_fparticipante = p.participante"
               " JOIN tab_fuf ug ON ug.cod_uf_ibge::text = substr(pa.cod_fmunicipio::text, 1, 2)"
               " WHERE substr(p.cfop::text, 1, 1) IN ('6', '2') AND ") +
           kUFGia + QStringLiteral(" IS NULL ORDER BY ug.cod_fuf");
}

namespace {

QString FiltroCR14(const QString& Consulta) {
    // The test sits in an outer query because the column aliases and sums of the inner one cannot
    // be used in its own WHERE. A row stays when at least one of the seven amounts is positive:
    // tax 0 with a value of 10 is kept, a row of zeros is dropped. The two constant zero columns
    // need no test.
    return QStringLiteral("select * from (") + Consulta +
           QStringLiteral(
               ") aux WHERE (VALOR_CONTABIL1 > 0 OR BASE_CALCULO1 > 0 OR VALOR_CONTABIL2 > 0"
               " OR BASE_CALCULO2 > 0 OR IMPOSTO > 0 OR OUTRAS > 0 OR ICMS_COBRADO_ST > 0)");
}

}  // namespace

// Completes the fragment from SQLRegistroCR14 into one row per state, ordered by the state's
// numeric code.
QString TBlocoGIA::SQLCR14Estados(const QString& TextoCR14) {
    return FiltroCR14(QStringLiteral("SELECT ") + TextoCR14 +
                      QStringLiteral(" GROUP BY UF_GIA ORDER BY  UF "));
}

// Puts the CFOP in front and into the grouping. As the fragment is limited to one CFOP, this gives
// the same states as SQLCR14Estados, through the same filter, so the number of rows agrees between
// the two.
QString TBlocoGIA::SQLCR14Contagem(const QString& TextoCR14) {
    return FiltroCR14(QStringLiteral("SELECT CFOP,") + TextoCR14 +
                      QStringLiteral(" GROUP BY CFOP, UF_GIA ORDER BY CFOP, UF"));
}

// Lists the documents of one CFOP sent to the municipalities in the fixed list of GIA codes. The
// item is tested with EXISTS instead of a join: a document of 500 with three items under the CFOP
// gives one row of 500, where a join would give three. The value is that of the whole document,
// including items under other CFOPs.
QString TBlocoGIA::SQLRegistroCR18(const QString& sContribuinte, const QString& sEstabelecimento,
                                   const QDate& dDataInicial, const QDate& dDataFinal,
                                   const QString& scfop, TTipoBD TipoBD, int UFGia) {
    // A negative UFGia means no limit by state and adds nothing. Otherwise the participant's state
    // must have that GIA code, compared as a number, so a stored 04 matches 4.
    const QString estado =
        UFGia < 0
            ? QString()
            : QStringLiteral(
                  " AND EXISTS (SELECT 1 FROM tab_fuf ug WHERE ug.cod_uf_ibge::text ="
                  " substr(pa.cod_fmunicipio::text, 1, 2) AND ") +
                  kUFGia + QStringLiteral(" = ") + QString::number(UFGia) + QStringLiteral(")");
    // The period follows PeriodoNotas, while DATA shows the entry or exit date: an own document
    // issued on the 31st and leaving on the 1st is selected in the first month but shows a date of
    // the next. The order uses the remaining key columns as well, so documents sharing a number
    // come out in a stable order.
    return QStringLiteral(
               "SELECT '18' AS CR, d.cod_fdocto_fiscal::text AS NF,"
               " to_char(d.dta_ent_sai_exec_serv, 'YYYYMMDD') AS DATA,"
               " coalesce(d.vlr_docto_fiscal, 0)::numeric(17, 2) AS VALOR,"
               " d.cod_fparticipante AS CNPJ_DEST, m.cod_fmunicipio_gia AS MUNICIPIO_DEST"
               " FROM tab_fdocto_fiscal d"
               " JOIN tab_fparticipante pa ON pa.cod_fcontribuinte = d.cod_fcontribuinte"
               " AND pa.cod_fparticipante = d.cod_fparticipante"
               " JOIN tab_fmunicipio m ON m.cod_fmunicipio = pa.cod_fmunicipio"
               " WHERE d.cod_fcontribuinte = %1 AND d.cod_festabelecimento = %2 AND %3"
               " AND m.cod_fmunicipio_gia IN ('00001', '00105', '00107', '00255', '00307',"
               " '00605', '00615', '09841', '09843', '09847', '99998', '00301', '99999')")
               .arg(TextoGIA(sContribuinte), TextoGIA(sEstabelecimento),
                    PeriodoNotas(QStringLiteral("d"), DataGIA(TipoBD, dDataInicial),
                                 DataGIA(TipoBD, dDataFinal))) +
           Valido(QStringLiteral("d")) +
           QStringLiteral(" AND EXISTS (SELECT 1 FROM tab_fdocto_fiscal_item i WHERE") +
           ChavesItem(QStringLiteral("d"), QStringLiteral("i"), "cod_fdocto_fiscal",
                      "flg_docto_fiscal") +
           QStringLiteral(" AND i.cod_fcfop::text = ") + TextoGIA(scfop.trimmed()) +
           QStringLiteral(")") + estado +
           QStringLiteral(
               " ORDER BY d.cod_fdocto_fiscal, d.flg_docto_fiscal, d.cod_fparticipante,"
               " d.chv_escrita, d.cod_fsistema");
}

namespace {

// The period's ICMS adjustment entries m of the establishment, each with the one row of its code
// it is read under (a, null when the code has no row), as the ICMS ledger reads them.
QString AjustesDoPeriodo(const QString& sContribuinte, const QString& sEstabelecimento,
                         const QDate& dDataInicial, const QDate& dDataFinal, TTipoBD TipoBD) {
    // The text starts at FROM and ends inside the WHERE, so both callers put a column list before
    // it and go on with AND. SQLRegistroCR20 and SQLAjustesSemSubitem divide these same entries by
    // kComSubitem: an entry goes to one or the other, and none is in both. Change the period or
    // the join here and both follow.
    return QStringLiteral(" FROM tab_mov_ajuste_icms m") +
           AjusteApuracaoSQL::LinhaAjusteICMS(QStringLiteral("m"), QStringLiteral("a"), true) +
           QStringLiteral(
               " WHERE m.cod_fcontribuinte = %1 AND m.cod_festabelecimento = %2"
               " AND m.dta_ajuste BETWEEN %3 AND %4")
               .arg(TextoGIA(sContribuinte), TextoGIA(sEstabelecimento),
                    DataGIA(TipoBD, dDataInicial), DataGIA(TipoBD, dDataFinal));
}

// An entry whose code row gives it a GIA subitem.
const char* const kComSubitem = "nullif(trim(a.cod_flegal), '') IS NOT NULL";

}  // namespace

// Sums the adjustments by subitem. A stored subitem of 007.99 becomes 00799 once its non-digits
// are removed. Its fifth and sixth characters are 99, so the description and the legal basis are
// carried along; for another ending both are a single blank. As the texts are part of the
// grouping, entries under 99 with different texts stay apart, while those of an ordinary subitem
// merge into one row for each value of PROPRIA_ST. That value is read from the entry's own code:
// SP0 at its start gives 0.
QString TBlocoGIA::SQLRegistroCR20(const QString& sContribuinte, const QString& sEstabelecimento,
                                   const QDate& dDataInicial, const QDate& dDataFinal,
                                   TTipoBD TipoBD) {
    // The subitem and its texts come from the code's row; whether the adjustment is of the
    // taxpayer's own operations or of ICMS-ST, from the code's third character.
    return QStringLiteral(
               "SELECT '20' AS CR, COD_SUB_ITEM, sum(VALOR)::numeric(17, 2) AS VALOR, PROPRIA_ST,"
               " FLEGAL, OCORRENCIA, '0' AS Q25, '0' AS Q26, '0' AS Q27, '0' AS Q28 FROM ("
               "SELECT regexp_replace(a.cod_flegal, '[^0-9]', '', 'g') AS COD_SUB_ITEM,"
               " (CASE WHEN substr(a.cod_flegal, 5, 2) = '99' THEN coalesce(a.des_ajuste_icms, ' ')"
               " ELSE ' ' END) AS OCORRENCIA,"
               " (CASE WHEN substr(a.cod_flegal, 5, 2) = '99'"
               " THEN coalesce(a.des_dispositivo_legal, ' ') ELSE ' ' END) AS FLEGAL,"
               " coalesce(m.vlr_ajuste, 0) AS VALOR, substr(m.cod_ajuste_icms, 3, 1) AS "
               "PROPRIA_ST") +
           AjustesDoPeriodo(sContribuinte, sEstabelecimento, dDataInicial, dDataFinal, TipoBD) +
           QStringLiteral(" AND ") + QLatin1String(kComSubitem) +
           QStringLiteral(
               ") aux20 GROUP BY COD_SUB_ITEM, OCORRENCIA, FLEGAL, PROPRIA_ST ORDER BY "
               "COD_SUB_ITEM");
}

QString TBlocoGIA::SQLAjustesSemSubitem(const QString& sContribuinte,
                                        const QString& sEstabelecimento, const QDate& dDataInicial,
                                        const QDate& dDataFinal, TTipoBD TipoBD) {
    // The complement of CR20: entries that reach no subitem and so are absent from that record.
    // SEM_CODIGO tells the two causes apart: true when the adjustment code has no row, false when
    // the row exists but its subitem is empty. The entries are listed singly, not summed, so each
    // can be found by its date and code.
    return QStringLiteral(
               "SELECT m.cod_ajuste_icms AS COD_AJUSTE, m.dta_ajuste AS DATA,"
               " coalesce(m.vlr_ajuste, 0)::numeric(17, 2) AS VALOR, a.cod_ajuste_icms IS NULL"
               " AS SEM_CODIGO") +
           AjustesDoPeriodo(sContribuinte, sEstabelecimento, dDataInicial, dDataFinal, TipoBD) +
           QStringLiteral(" AND NOT coalesce(") + QLatin1String(kComSubitem) +
           QStringLiteral(", false) ORDER BY m.dta_ajuste, m.cod_ajuste_icms");
}

QString TBlocoGIA::SQLRegistroCR31(const QString& sContribuinte, const QString& sEstabelecimento,
                                   const QDate& dDataInicial, const QDate& dDataFinal,
                                   TTipoBD TipoBD) {
    // Gives one row per document, without DISTINCT, so a registration written on two documents
    // appears twice. The value is trimmed before both tests: blanks alone count as empty, 000 is
    // dropped and 0001 is kept.
    return QStringLiteral(
               "SELECT '31' AS CR, trim(d.reg_exportacao) AS RE FROM tab_fdocto_fiscal d"
               " WHERE d.cod_fcontribuinte = %1 AND d.cod_festabelecimento = %2"
               " AND d.dta_ent_sai_exec_serv BETWEEN %3 AND %4"
               // Only a real registration: one of zeros alone (an ERP load's old default)
               // registers no export.
               " AND nullif(trim(d.reg_exportacao), '') IS NOT NULL"
               " AND trim(d.reg_exportacao) !~ '^0+$'"
               " ORDER BY d.cod_fdocto_fiscal, d.flg_docto_fiscal, d.cod_fparticipante")
        .arg(TextoGIA(sContribuinte), TextoGIA(sEstabelecimento), DataGIA(TipoBD, dDataInicial),
             DataGIA(TipoBD, dDataFinal));
}
