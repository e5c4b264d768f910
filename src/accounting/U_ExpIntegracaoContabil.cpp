/*
 * Turns the fiscal movement of an establishment and period into accounting entries and writes them
 * as text lines. Nearly all the work is done by one SQL statement: GerarSQLAux sums the source
 * documents into movement rows, and SQLMovimento splits those into entry kinds, finds their
 * accounts and texts, and merges equal entries. ContasInvalidas runs the statement, checks the
 * result and keeps it in FcdsMovimento. Processar writes the kept rows without querying again, so
 * ContasInvalidas has to run before it, with no call to CriarStringBuilder or
 * DestruirStringBuilder in between, as both drop the rows.
 */
#include "U_ExpIntegracaoContabil.h"

#include <QCoreApplication>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DataLivroSQL.h"
#include "U_Field.h"
#include "U_LayOutIntegracaoContabil01.h"
#include "U_OutrasIcmsItem.h"
#include "U_SituacaoCupomSQL.h"
#include "U_SituacaoDocumentoSQL.h"
#include "U_ValorContabilItem.h"
#include "U_VorstalException.h"

namespace {

// A merged value in cents must fit the twelve digits of VALOR.
constexpr qint64 kLimiteCentavos = 1000000000000LL;

// The first character of the CFOP, an empty CFOP counting as "0000".
QString PrimeiroDigitoCFOP(const QString& Alias) {
    // The cast to text comes first because the CFOP is compared as a number elsewhere. CFOP 5102
    // gives '5', and a null one gives '0', which the invoice filter rejects.
    return QStringLiteral("substr(coalesce(") + Alias +
           QStringLiteral(".cod_fcfop::text, '0000'), 1, 1)");
}

// The ICMS-ST of an item that enters the ICMS-ST entry: only for CFOPs of exits (4, 5, 6).
QString IcmsSTSaida(const QString& Alias) {
    // The case is placed inside a sum and so decided per item: ST of 20.00 adds 20.00 under CFOP
    // 5403 and 0 under CFOP 1403.
    return QStringLiteral("case when ") + PrimeiroDigitoCFOP(Alias) +
           QStringLiteral(" in ('4', '5', '6') then ") + Alias +
           QStringLiteral(".vlr_icms_st else 0 end");
}

// The seven entry kinds: tax key, value and filter value of a movement row (alias m).
struct TTipoLancamento {
    // The key is also passed to the database functions that look up texts and accounts, and it
    // appears in the inconsistency messages, so renaming one changes what is looked up.
    const char* Chave;
    // Pasted into the SQL as it stands, so it must be a valid expression over columns that
    // GerarSQLAux returns.
    const char* Valor;
    // Compared with 0 to decide whether a row posts this kind. In kTipos it equals Valor, so zero
    // and negative amounts post nothing.
    const char* Filtro;
};
// The tax entries carry the taxes; the operation entry the accounting value.
constexpr TTipoLancamento kTipos[] = {
    {"ICMS", "m.vlr_icms", "m.vlr_icms"},
    {"ICMS_ST", "m.vlr_icms_st", "m.vlr_icms_st"},
    {"IPI", "m.vlr_ipi", "m.vlr_ipi"},
    {"PIS", "m.vlr_pis", "m.vlr_pis"},
    {"COFINS", "m.vlr_cofins", "m.vlr_cofins"},
    {"OPER_MERC", "m.vlr_contabil", "m.vlr_contabil"},
    {"ICMS_DIF", "m.vlr_icms_dif", "m.vlr_icms_dif"},
};

// Builds a SQL case that picks a column by entry kind. The member pointer chooses which text of
// kTipos is used, so the value and the filter come from the same table and cannot differ in their
// keys.
QString CasoPorTipo(const char* TTipoLancamento::*Coluna) {
    QString s = QStringLiteral("case k.chave");
    for (const TTipoLancamento& t : kTipos)
        s += QStringLiteral(" when '") + QLatin1String(t.Chave) + QStringLiteral("' then ") +
             QLatin1String(t.*Coluna);
    // There is no else branch: an unknown key would give null, which fails the "above 0" filter.
    return s + QStringLiteral(" end");
}

// Gives the kinds as an inline table, "(values (1, 'ICMS'), (2, 'ICMS_ST'), ...) k(ordem, chave)".
// A cross join with it turns one movement row into one row per kind. The numbers follow the order
// of kTipos and later serve as a sort key.
QString TiposComoValores() {
    QStringList v;
    int ordem = 0;
    for (const TTipoLancamento& t : kTipos)
        v << QStringLiteral("(%1, '%2')").arg(++ordem).arg(QLatin1String(t.Chave));
    return QStringLiteral("(values ") + v.join(QStringLiteral(", ")) +
           QStringLiteral(") k(ordem, chave)");
}

// The text of a field of the current row, trimmed.
QString Texto(TClientDataSet& ds, const char* Campo) {
    // A column that is absent from the result reads as empty text, just like a blank one, so
    // callers cannot tell the two apart.
    const TField* f = ds.FindField(QLatin1String(Campo));
    return f != nullptr ? f->AsString().trimmed() : QString();
}

// A value in cents written as money: "10.000.000.000,00".
QString FormatarCentavos(qint64 Centavos) {
    QString inteiro = QString::number(Centavos / 100);
    // Dots are inserted from the right, so the positions still to be visited do not shift. For
    // 123456789 cents the whole part is "1234567": a dot goes in at 4, then at 1, giving
    // "1.234.567,89".
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return inteiro + QLatin1Char(',') + QString::number(Centavos % 100).rightJustified(2, u'0');
}

}  // namespace

TExpIntegracaoContabil::TExpIntegracaoContabil(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

TExpIntegracaoContabil::~TExpIntegracaoContabil() = default;

// Passes the chosen mode on as "A" (one set of entries per document) or "S" (documents summed
// together). The year and the choice of including ECF movement are not arguments; the builders
// read them from the members, which must be set beforehand.
QString TExpIntegracaoContabil::MontarSQL() {
    return SQLMovimento(FContribuinte, FEstabelecimento,
                        FGerarAnalitico ? QStringLiteral("A") : QStringLiteral("S"), FData_Inicial,
                        FData_Final);
}

// Builds the movement query from two or three sources joined by "union all": invoice items,
// other-document items and, if FExportarPDV is set, ECF movement. The union matches columns by
// position, so a column added to one source must be added to the others at the same place and with
// a compatible type. The outer query sums again because a source may return several rows for the
// same document, CFOP and date, for instance where it groups by a further column or where two
// sources share a key.
QString TExpIntegracaoContabil::GerarSQLAux(const QString& Contribuinte,
                                            const QString& Estabelecimento, const QString& Ana_Sint,
                                            const QDate& DataInicial, const QDate& DataFinal) {
    // Anything other than exactly "A" means the synthetic mode. There the document number becomes
    // 0 in each source, so different documents fall into the same group.
    const bool analitico = Ana_Sint == QLatin1String("A");
    const QString contribuinte = TConexaoServidor::Texto(Contribuinte);
    const QString estabelecimento = TConexaoServidor::Texto(Estabelecimento);
    // The year selects the CFOP parameters and is not derived from the period dates.
    const QString exercicio = QString::number(FExercicio);
    // Both dates are used with "between", so the first and the last day belong to the period.
    const QString inicio = FConexaoServidor->DataToSQL(DataInicial);
    const QString fim = FConexaoServidor->DataToSQL(DataFinal);
    // The CFOP parameter row of the chosen year (inner join: without it nothing is exported).
    const auto parametro = [&](const QString& Alias) {
        // No column of this row is selected; the join only filters. The taxpayer, CFOP and year
        // must identify at most one parameter row, or the items would be repeated and their sums
        // inflated.
        return QStringLiteral(" join tab_parametro_cfop pc on pc.cod_fcontribuinte = ") + Alias +
               QStringLiteral(".cod_fcontribuinte and pc.cod_fcfop = ") + Alias +
               QStringLiteral(".cod_fcfop and pc.cod_exercicio = ") + exercicio;
    };
    // The participant, the product and the participant's state.
    const auto participante = [&](const QString& Alias) {
        // The participant is taken from the document, fixed as alias d, and the product from the
        // item's alias. These are inner joins, so an item without its participant, product or
        // state is left out. The state is found by the first two digits of the municipality code:
        // 3550308 gives '35'.
        return QStringLiteral(
                   " join tab_fparticipante p on p.cod_fcontribuinte = d.cod_fcontribuinte "
                   "and p.cod_fparticipante = d.cod_fparticipante "
                   "join tab_fproduto pr on pr.cod_fcontribuinte = ") +
               Alias + QStringLiteral(".cod_fcontribuinte and pr.cod_fproduto = ") + Alias +
               QStringLiteral(".cod_fproduto and pr.cod_ftipo_ativ_item = ") + Alias +
               QStringLiteral(
                   ".cod_ftipo_ativ_item "
                   "join tab_fuf u on u.cod_uf_ibge::text = substr(p.cod_fmunicipio::text, 1, 2)");
    };
    // Writes the join of an item (i) to its document (d) over the full key. For "docto_fiscal" the
    // variable parts become cod_fdocto_fiscal and flg_docto_fiscal. Dropping a column could match
    // an item to several documents and count its values more than once.
    const auto chaves = [](const char* Documento) {
        const QString doc = QLatin1String(Documento);
        QString s;
        for (const QString& c :
             {QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_festabelecimento"),
              QStringLiteral("cod_f") + doc, QStringLiteral("flg_") + doc,
              QStringLiteral("cod_fparticipante"), QStringLiteral("chv_escrita"),
              QStringLiteral("cod_fsistema")})
            s += (s.isEmpty() ? QStringLiteral(" on ") : QStringLiteral(" and ")) +
                 QStringLiteral("d.") + c + QStringLiteral(" = i.") + c;
        return s;
    };
    // The %1 is filled with the ICMS-ST expression, which depends on the alias of the source.
    const QString somasComuns = QStringLiteral(
        "sum(i.vlr_item) as vlr_item, sum(i.vlr_icms) as vlr_icms, sum(%1) as vlr_icms_st, ");

    // An invoice item's value is its accounting value, as the book gives it.
    const QString somasNotas = QStringLiteral(
        "sum(vc.vlr_contabil) as vlr_item, sum(i.vlr_icms) as vlr_icms, sum(%1) as vlr_icms_st, ");

    // Invoice items: dated as the books date them (an exit of goods by its issue date, any other
    // by its entry date, else its document date), in both modes.
    const QString dataNF = DataLivroSQL::Documento(QStringLiteral("d"));
    // The period, establishment and document-status conditions are written twice, for d and for
    // the vd alias inside the accounting-value join. They must stay alike, or items would be
    // selected without their accounting value. Deferred ICMS posts the difference: ICMS of 18.00
    // with vlr_icms_dif of 12.00 gives 6.00, while a group with no vlr_icms_dif gives 0. The
    // synthetic mode still groups by date here, so one CFOP can return a row for each day.
    const QString notas =
        QStringLiteral("select ") +
        (analitico ? QStringLiteral("d.num_docto_fiscal") : QStringLiteral("0::numeric")) +
        QStringLiteral(" as num_docto, i.cod_fcfop, ") + dataNF +
        QStringLiteral(" as dta, i.cod_fcontribuinte, sum(i.vlr_base_calc_icms) as vlr_base, ") +
        somasNotas.arg(IcmsSTSaida(QStringLiteral("i"))) +
        QStringLiteral(
            "sum(i.vlr_ipi) as vlr_ipi, sum(i.vlr_pis) as vlr_pis, sum(i.vlr_cofins) as "
            "vlr_cofins, sum(i.vlr_icms_outros) as vlr_icms_outros, sum(i.vlr_icms_isentos) as "
            "vlr_icms_isentos, case when sum(i.vlr_icms_dif) > 0 then sum(i.vlr_icms - "
            "i.vlr_icms_dif) else 0 end as vlr_icms_dif, sum(vc.vlr_contabil) as "
            "vlr_contabil_icms from tab_fdocto_fiscal_item i join tab_fdocto_fiscal d") +
        chaves("docto_fiscal") +
        ValorContabilItem::Juncao(
            QStringLiteral("vd.cod_fcontribuinte = ") + contribuinte +
                QStringLiteral(" and vd.cod_festabelecimento = ") + estabelecimento +
                QStringLiteral(" and ") + DataLivroSQL::Documento(QStringLiteral("vd")) +
                QStringLiteral(" between ") + inicio + QStringLiteral(" and ") + fim +
                SituacaoDocumentoSQL::Conta(QStringLiteral("vd")),
            QStringLiteral("vd"), QStringLiteral("i"), QStringLiteral("vc")) +
        participante(QStringLiteral("i")) + parametro(QStringLiteral("i")) +
        QStringLiteral(
            " join tab_fcontribuinte c on c.cod_fcontribuinte = i.cod_fcontribuinte "
            "where i.cod_fcontribuinte = ") +
        contribuinte + QStringLiteral(" and i.cod_festabelecimento = ") + estabelecimento +
        QStringLiteral(" and ") + dataNF + QStringLiteral(" between ") + inicio +
        QStringLiteral(" and ") + fim + SituacaoDocumentoSQL::Conta(QStringLiteral("d")) +
        QStringLiteral(" and ") + PrimeiroDigitoCFOP(QStringLiteral("i")) +
        QStringLiteral(" <> '0' group by ") + dataNF +
        QStringLiteral(", i.cod_fcfop, c.flg_ind_ativ, i.flg_docto_fiscal, i.cod_fcontribuinte") +
        (analitico ? QStringLiteral(", d.num_docto_fiscal") : QString());

    // Other-document items: the entry date, or the document date; the first day of the period
    // in the synthetic mode. They carry no IPI.
    const QString dataEx = QStringLiteral("coalesce(d.dta_ent_sai_aquis_serv, d.dta_docto_ex)");
    // The literal zeros stand for amounts this source does not supply and keep its columns aligned
    // with the invoice query. The "cod_fcfop > 0" test also removes null CFOPs. In the synthetic
    // mode the date is a constant, so it needs no place in the group by and the period gives one
    // row per CFOP.
    const QString outros =
        QStringLiteral("select ") +
        (analitico ? QStringLiteral("d.num_docto_ex") : QStringLiteral("0::numeric")) +
        QStringLiteral(" as num_docto, i.cod_fcfop, ") +
        (analitico ? dataEx : inicio + QStringLiteral("::date")) +
        QStringLiteral(" as dta, i.cod_fcontribuinte, sum(i.vlr_base_calc_icms) as vlr_base, ") +
        somasComuns.arg(IcmsSTSaida(QStringLiteral("i"))) +
        QStringLiteral(
            "0 as vlr_ipi, sum(i.vlr_pis) as vlr_pis, sum(i.vlr_cofins) as vlr_cofins, "
            "0 as vlr_icms_outros, 0 as vlr_icms_isentos, case when sum(i.vlr_icms_dif) > 0 "
            "then sum(i.vlr_icms - i.vlr_icms_dif) else 0 end as vlr_icms_dif, sum(") +
        OutrasIcmsItem::ContabilOutroDocumento(QStringLiteral("i")) +
        QStringLiteral(
            ") as vlr_contabil_icms "
            "from tab_fdocto_ex_item i join tab_fdocto_ex d") +
        chaves("docto_ex") + participante(QStringLiteral("i")) + parametro(QStringLiteral("i")) +
        QStringLiteral(" where i.cod_fcontribuinte = ") + contribuinte +
        QStringLiteral(" and i.cod_festabelecimento = ") + estabelecimento +
        QStringLiteral(" and ") + dataEx + QStringLiteral(" between ") + inicio +
        QStringLiteral(" and ") + fim + SituacaoDocumentoSQL::Conta(QStringLiteral("d")) +
        QStringLiteral(" and i.cod_fcfop > 0 group by i.cod_fcfop, i.cod_fcontribuinte") +
        (analitico ? QStringLiteral(", ") + dataEx + QStringLiteral(", d.num_docto_ex")
                   : QString());

    // ECF movement: of the establishment's state; not a fully cancelled item.
    const QString ecf =
        QStringLiteral("select ") +
        (analitico ? QStringLiteral("m.num_ecf::numeric") : QStringLiteral("0::numeric")) +
        QStringLiteral(" as num_docto, m.cod_fcfop, ") +
        (analitico ? QStringLiteral("m.dta_movto_ecf") : inicio + QStringLiteral("::date")) +
        QStringLiteral(" as dta, m.cod_fcontribuinte, 0 as vlr_base, ") +
        QStringLiteral(
            "sum(coalesce(m.vlr_item, 0) - coalesce(m.vlr_cancelado, 0)) as vlr_item, "
            "sum(m.vlr_icms) as vlr_icms, sum(%1) as vlr_icms_st, ")
            .arg(IcmsSTSaida(QStringLiteral("m"))) +
        QStringLiteral(
            "0 as vlr_ipi, sum(m.vlr_pis) as vlr_pis, sum(m.vlr_cofins) as vlr_cofins, "
            "0 as vlr_icms_outros, 0 as vlr_icms_isentos, 0 as vlr_icms_dif, "
            "sum(coalesce(m.vlr_item, 0) - coalesce(m.vlr_cancelado, 0) + "
            "coalesce(m.vlr_icms_st, 0)) as vlr_contabil_icms "
            "from tab_fmovto_ecf m "
            "join tab_festabelecimento e on e.cod_fcontribuinte = m.cod_fcontribuinte "
            "and e.cod_festabelecimento = m.cod_festabelecimento "
            "join tab_fproduto pr on pr.cod_fcontribuinte = m.cod_fcontribuinte "
            "and pr.cod_fproduto = m.cod_fproduto "
            "and pr.cod_ftipo_ativ_item = m.cod_ftipo_ativ_item "
            "join tab_fuf u on u.cod_uf_ibge::text = substr(e.cod_fmunicipio::text, 1, 2)") +
        parametro(QStringLiteral("m")) + QStringLiteral(" where m.cod_fcontribuinte = ") +
        contribuinte + QStringLiteral(" and m.cod_festabelecimento = ") + estabelecimento +
        QStringLiteral(" and m.dta_movto_ecf between ") + inicio + QStringLiteral(" and ") + fim +
        SituacaoCupomSQL::Conta(QStringLiteral("m")) +
        SituacaoCupomSQL::EquipamentoEmUso(QStringLiteral("m"), true, true) +
        QStringLiteral(" group by m.cod_fcfop, m.dta_movto_ecf, m.cod_fcontribuinte") +
        (analitico ? QStringLiteral(", m.num_ecf") : QString());

    // The movement rows: the sources summed per document, CFOP, date and taxpayer, of the
    // documents that count (a cancelled, denied or voided one, or a cancelled coupon, posts
    // nothing). The operation entry's value (vlr_contabil, vlr_contabil_icms of a source) is the
    // accounting value, as the book gives it: an invoice's items', another document's base with
    // its exempt and other parts, ST and IPI, a coupon's value with its ST; for a CFOP "0" the
    // items' value. The tax entries carry the taxes themselves.
    return QStringLiteral(
               "select s.num_docto, s.cod_fcfop, s.dta, s.cod_fcontribuinte, "
               "sum(s.vlr_icms) as vlr_icms, sum(s.vlr_icms_st) as vlr_icms_st, "
               "sum(s.vlr_ipi) as vlr_ipi, sum(s.vlr_pis) as vlr_pis, "
               "sum(s.vlr_cofins) as vlr_cofins, sum(s.vlr_icms_outros) as vlr_icms_outros, "
               "sum(s.vlr_icms_isentos) as vlr_icms_isentos, "
               "sum(s.vlr_icms_dif) as vlr_icms_dif, "
               "case when ") +
           PrimeiroDigitoCFOP(QStringLiteral("s")) +
           QStringLiteral(
               " = '0' then sum(s.vlr_item) else coalesce(sum(s.vlr_contabil_icms), 0) end as "
               "vlr_contabil "
               "from (") +
           notas + QStringLiteral(" union all ") + outros +
           (FExportarPDV ? QStringLiteral(" union all ") + ecf : QString()) +
           QStringLiteral(") s group by s.num_docto, s.cod_fcfop, s.dta, s.cod_fcontribuinte");
}

// Chains named queries, each reading the earlier ones: movimento, parametros, candidatos,
// historicos and lancamentos. The result joins two kinds of row: check rows, which fill
// INCONSISTENCIA and leave the entry columns null, and entries ready for the file. For example, an
// invoice under CFOP 5102 with an accounting value of 1000.00, ICMS of 180.00 and no other tax
// gives two candidates, OPER_MERC with 100000 cents and ICMS with 18000, provided that both kinds
// have an entry text.
QString TExpIntegracaoContabil::SQLMovimento(const QString& Contribuinte,
                                             const QString& Estabelecimento,
                                             const QString& Ana_Sint, const QDate& DataInicial,
                                             const QDate& DataFinal) {
    // Decides how far entries merge. In the synthetic mode the file date is '00000000' and the
    // description has no document number, so entries with the same accounts and text add up across
    // days; in the analytic mode the date and number keep them apart.
    const bool analitico = Ana_Sint == QLatin1String("A");
    const QString contribuinte = TConexaoServidor::Texto(Contribuinte);
    const QString exercicio = QString::number(FExercicio);
    // The leading arguments shared by the lookup functions; each call then adds 'D' for debit or
    // 'C' for credit. The alias t is the list of distinct CFOP and kind pairs, so the functions
    // run per pair and not per movement row.
    const QString argumentos = contribuinte + QStringLiteral(", t.cod_fcfop, ") + exercicio +
                               QStringLiteral(", t.chave, ");
    // What the parameters give each CFOP and kind of the month, asked once per pair: entry text
    // and both accounts with their dots removed.
    const QString parametros =
        QStringLiteral("parametros as (select t.cod_fcfop, t.chave, fnc_retornar_historico(") +
        argumentos + QStringLiteral("'D') as historico, replace(fnc_retornar_conta(") + argumentos +
        QStringLiteral("'D'), '.', '') as conta_debito, fnc_retornar_reduzido_conta(") +
        argumentos + QStringLiteral("'D') as reduzido_debito, replace(fnc_retornar_conta(") +
        argumentos +
        QStringLiteral("'C'), '.', '') as conta_credito, fnc_retornar_reduzido_conta(") +
        argumentos +
        QStringLiteral(
            "'C') as reduzido_credito from (select distinct m.cod_fcfop, k.chave "
            "from movimento m cross join ") +
        TiposComoValores() + QStringLiteral(") t)");
    // The candidate entries: a movement row gives one of a kind when the kind's filter value is
    // above 0 and the parameters give the kind an entry text; grouped per document, CFOP,
    // taxpayer and date. Every movement row has a CFOP (each source requires its parameter row
    // or a CFOP above 0), so the joins on it are plain equalities.
    const QString documento20 = QStringLiteral("lpad(m.num_docto::text, 20, '0')");
    // The text is later cut into fields of 40, 40, 26 and 35 characters, and what goes beyond 141
    // is dropped. A text of 95 characters fills the first two, puts 15 padded to 26 in the third
    // and leaves the fourth null. As the number comes last, a long entry text can push it out.
    const QString descricao =
        analitico ? QStringLiteral("concat(p.historico, ' CONFORME NF: ', m.num_docto::text)")
                  : QStringLiteral("p.historico");
    // Rounding comes after the sum and before the conversion to cents, so 1234.567 becomes 1234.57
    // and then 123457, which the file shows as "000000123457". The analytic mode also groups by
    // the plain document number because the description uses it. The latest date of the group is
    // kept as a real date for the code lookup and the sort, beside its text form.
    const QString candidatos =
        QStringLiteral("candidatos as (select m.cod_fcfop, k.chave, k.ordem, ") + documento20 +
        QStringLiteral(" as documento, to_char(m.dta, 'ddmmyyyy') as data, max(m.dta) as dta, ") +
        QStringLiteral("round(sum(") + CasoPorTipo(&TTipoLancamento::Valor) +
        QStringLiteral(
            "), 2) * 100 as centavos, p.conta_debito, p.reduzido_debito, p.conta_credito, "
            "p.reduzido_credito, ") +
        descricao + QStringLiteral(" as descricao from movimento m cross join ") +
        TiposComoValores() +
        QStringLiteral(
            " join parametros p on p.cod_fcfop = m.cod_fcfop "
            "and p.chave = k.chave where ") +
        CasoPorTipo(&TTipoLancamento::Filtro) +
        QStringLiteral(
            " > 0 and p.historico is not null group by m.cod_fcfop, k.chave, k.ordem, ") +
        documento20 +
        QStringLiteral(
            ", m.cod_fcontribuinte, to_char(m.dta, 'ddmmyyyy'), p.conta_debito, "
            "p.reduzido_debito, p.conta_credito, p.reduzido_credito, p.historico") +
        (analitico ? QStringLiteral(", m.num_docto") : QString()) + QStringLiteral(")");
    // The entry-text code of each date, CFOP and kind of the candidates, asked once each.
    const QString historicos =
        QStringLiteral(
            "historicos as (select h.dta, h.cod_fcfop, h.chave, fnc_retornar_cod_historico(") +
        contribuinte +
        QStringLiteral(
            ", h.dta, h.cod_fcfop, h.chave) as codigo from (select distinct c.dta, c.cod_fcfop, "
            "c.chave from candidatos c) h)");
    // Each candidate in its file form.
    const QString lancamentos =
        QStringLiteral(
            "lancamentos as (select c.conta_debito, coalesce(c.reduzido_debito, '') as "
            "reduzido_debito, c.conta_credito, coalesce(c.reduzido_credito, '') as "
            "reduzido_credito, case when coalesce(h.codigo, 0) > 0 then lpad(h.codigo::text, "
            "greatest(4, length(h.codigo::text)), '0') else '9999' end as "
            "cod_historico_contabil, ") +
        (analitico ? QStringLiteral("c.data") : QStringLiteral("'00000000'")) +
        QStringLiteral(
            " as data_docto, c.dta, c.centavos, rpad(substr(c.descricao, 1, 40), 40) as "
            "descricao1, case when length(c.descricao) > 40 then rpad(substr(c.descricao, 41, "
            "40), 40) end as descricao2, case when length(c.descricao) > 80 then "
            "rpad(substr(c.descricao, 81, 26), 26) end as descricao3, case when "
            "length(c.descricao) > 106 then rpad(substr(c.descricao, 107, 35), 35) end as "
            "descricao4 from candidatos c join historicos h on h.dta = c.dta and h.cod_fcfop "
            "= c.cod_fcfop and h.chave = c.chave where "
            "btrim(coalesce(c.conta_debito, '')) <> '' and "
            "btrim(coalesce(c.conta_credito, '')) <> '' and btrim(coalesce(c.descricao, '')) "
            "<> '')");
    // The check rows: each CFOP and kind with a candidate lacking an account or description.
    const QString inconsistencias = QStringLiteral(
        "select distinct null::text as CONTA_DEBITO, null::text as REDUZIDO_DEBITO, null::text "
        "as CONTA_CREDITO, null::text as REDUZIDO_CREDITO, null::text as "
        "COD_HISTORICO_CONTABIL, null::text as VALOR, null::text as DATA_DOCTO, null::text as "
        "DESCRICAO1, null::text as DESCRICAO2, null::text as DESCRICAO3, null::text as "
        "DESCRICAO4, null::text as CENTROCUSTODEB, null::text as CENTROCUSTOCRED, null::text as "
        "DOCUMENTO, null::text as DOCTO, null::text as LOTE, null::bigint as VALOR_CENTAVOS, "
        "concat('CFOP ', c.cod_fcfop, ' - ', c.chave) as INCONSISTENCIA, null::date as "
        "DATA_ORDEM, c.cod_fcfop as CFOP_ORDEM, c.ordem as TIPO_ORDEM from candidatos c where "
        "btrim(coalesce(c.conta_debito, '')) = '' or btrim(coalesce(c.conta_credito, '')) = '' "
        "or btrim(coalesce(c.descricao, '')) = ''");
    // The merged entries, in the account order, ties by date and description.
    const QString entradas = QStringLiteral(
        "select l.conta_debito as CONTA_DEBITO, l.reduzido_debito as REDUZIDO_DEBITO, "
        "l.conta_credito as CONTA_CREDITO, l.reduzido_credito as REDUZIDO_CREDITO, "
        "l.cod_historico_contabil as COD_HISTORICO_CONTABIL, case when sum(l.centavos) < "
        "1000000000000 then lpad(sum(l.centavos)::bigint::text, 12, '0') end as VALOR, "
        "l.data_docto as DATA_DOCTO, l.descricao1 as DESCRICAO1, l.descricao2 as DESCRICAO2, "
        "l.descricao3 as DESCRICAO3, l.descricao4 as DESCRICAO4, '0000000000000' as "
        "CENTROCUSTODEB, '0000000000000' as CENTROCUSTOCRED, '00000000000000000000' as "
        "DOCUMENTO, '' as DOCTO, '' as LOTE, sum(l.centavos)::bigint as VALOR_CENTAVOS, null::text "
        "as "
        "INCONSISTENCIA, max(l.dta) as DATA_ORDEM, null::numeric as CFOP_ORDEM, null::integer as "
        "TIPO_ORDEM from lancamentos l group by l.conta_debito, l.reduzido_debito, "
        "l.conta_credito, l.reduzido_credito, l.cod_historico_contabil, l.data_docto, "
        "l.descricao1, l.descricao2, l.descricao3, l.descricao4");
    // The movement is materialized because both parametros and candidatos read it, and its joins
    // are costly to repeat. The filters of lancamentos and of the check rows are exact opposites,
    // so a candidate missing an account or description is reported and not written; a change to
    // one filter needs the same change in the other. "nulls last" puts the check rows ahead of the
    // entries, and the account columns then order the entries themselves.
    return QStringLiteral("with movimento as materialized (") +
           GerarSQLAux(Contribuinte, Estabelecimento, Ana_Sint, DataInicial, DataFinal) +
           QStringLiteral("), ") + parametros + QStringLiteral(", ") + candidatos +
           QStringLiteral(", ") + historicos + QStringLiteral(", ") + lancamentos +
           QStringLiteral(" select x.* from (") + inconsistencias + QStringLiteral(" union all ") +
           entradas +
           QStringLiteral(
               ") x order by x.INCONSISTENCIA nulls last, x.CFOP_ORDEM, x.TIPO_ORDEM, "
               "x.CONTA_DEBITO, x.REDUZIDO_DEBITO, x.CONTA_CREDITO, x.REDUZIDO_CREDITO, "
               "x.COD_HISTORICO_CONTABIL, x.DATA_ORDEM, x.DESCRICAO1, x.DESCRICAO2, "
               "x.DESCRICAO3, x.DESCRICAO4");
}

// Returns to the state before a check: no rows and no messages.
void TExpIntegracaoContabil::CriarStringBuilder() {
    FcdsMovimento.reset();
    FInconsistencias.clear();
}

// Frees the rows but keeps the list of inconsistencies, which can still be read after the export
// ends.
void TExpIntegracaoContabil::DestruirStringBuilder() {
    FcdsMovimento.reset();
}

// Runs the query and tells whether some CFOP and kind lacks an account or description; the
// messages go to FInconsistencias. The rows stay loaded for the export that follows. A value or
// code too large for its field raises EVorstalError instead of being returned as an inconsistency.
bool TExpIntegracaoContabil::ContasInvalidas() {
    FInconsistencias.clear();
    // A new data set replaces the previous one, so a repeated check does not mix in old rows.
    FcdsMovimento = std::make_unique<TClientDataSet>();
    FConexaoServidor->AbrirSQL(MontarSQL(), *FcdsMovimento);
    TClientDataSet& ds = *FcdsMovimento;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString inconsistencia = Texto(ds, "INCONSISTENCIA");
        // A check row has null in its value and code columns, so the tests below do not apply to
        // it.
        if (!inconsistencia.isEmpty()) {
            FInconsistencias << inconsistencia;
            continue;
        }
        // The cents are read from VALOR_CENTAVOS because the query leaves VALOR null when the sum
        // does not fit; lpad to 12 would otherwise cut off digits without notice.
        const qint64 centavos = Texto(ds, "VALOR_CENTAVOS").toLongLong();
        if (centavos >= kLimiteCentavos)
            throw EVorstalError(
                QStringLiteral("Valor do lançamento maior que o permitido no arquivo."),
                QStringLiteral("O lançamento da conta de débito %1 e da conta de crédito %2 soma "
                               "%3, que não cabe nos doze dígitos do campo VALOR.")
                    .arg(Texto(ds, "CONTA_DEBITO"), Texto(ds, "CONTA_CREDITO"),
                         FormatarCentavos(centavos)));
        // The query pads short codes to four digits, 7 becoming "0007", and uses "9999" when there
        // is none. Longer codes are kept whole, since its pad width is never below their length,
        // so that 12345 is caught here and not shortened to a different code.
        if (Texto(ds, "COD_HISTORICO_CONTABIL").size() > 4)
            throw EVorstalError(QStringLiteral("Código de histórico inválido."),
                                QStringLiteral("O histórico %1 tem mais de quatro dígitos.")
                                    .arg(Texto(ds, "COD_HISTORICO_CONTABIL")));
    }
    // The loop ends past the last row, so the cursor is put back at the start.
    ds.First();
    return !FInconsistencias.isEmpty();
}

// Restarts the count and reports 10 before and 100 after the writing, with no steps between. If
// the writing throws, the progress stays at 10.
void TExpIntegracaoContabil::Processar() {
    FNumLinhasProcessadas = 0;
    AtualizarPontoProcessamento(QStringLiteral("Integração Contábil"));
    AtualizarPercentualProcessamento(10);
    ProcessarIntegracaoContabil();
    AtualizarPercentualProcessamento(100);
}

void TExpIntegracaoContabil::ProcessarIntegracaoContabil() {
    auto layout = TLayoutBase::Criar<TLayOutIntegracaoContabil01>();
    // Reached with no data set when ContasInvalidas has not run, or with an empty one when the
    // period has no entries. Either way nothing is written and the count remains 0.
    if (!FcdsMovimento || FcdsMovimento->IsEmpty())
        return;
    // A longer separator text is reduced to its first character, and an empty one stays empty.
    layout->SetTipoSeparadorCampos(FSeparadores.left(1));
    layout->SetTipoFinalizadorLinha(QStringLiteral("\r"));
    layout->SetTipoInicializadorLinha(QString());
    TClientDataSet& ds = *FcdsMovimento;
    // The query's own rows go to the layout one by one, without being imported first, so the
    // column aliases in SQLMovimento are what the layout receives.
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (Arquivo)
            Arquivo(layout->Exportarlinha(&ds));
        // Rows are counted even when no line writer is set, so a run without Arquivo still gives
        // the number of rows.
        ++FNumLinhasProcessadas;
    }
}

void TExpIntegracaoContabil::AtualizarPontoProcessamento(const QString& PontoProc) {
    if (PontoProcessamento != nullptr)
        *PontoProcessamento = PontoProc;
    // Handling events here lets the interface redraw, but it also lets other handlers run in the
    // middle of an export.
    QCoreApplication::processEvents();
}

void TExpIntegracaoContabil::AtualizarPercentualProcessamento(int PercentualProc) {
    // The target belongs to the caller and is optional; with a null pointer only the events are
    // handled.
    if (PercProcessamento != nullptr)
        *PercProcessamento = PercentualProc;
    QCoreApplication::processEvents();
}
