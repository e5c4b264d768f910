/*
 * Builds select statements for PostgreSQL that look up earlier movements of an item, and opens one
 * of them in a dataset. The search keys are the object's public fields, read at the moment a
 * statement is asked for, so the caller sets them first. UltimosMovimentos is the shared core of
 * the one-item and several-item queries: it appends to a TInstrucaoMontada, from which either
 * plain text or a statement with its values apart is taken. The remaining statements are
 * concatenated from ready-made literals. ListarUltimosMovimentos alone runs a query here, and
 * ExisteResultado then reports on what it left in the dataset.
 */
#include "U_RetornaUltimaTransacao.h"

#include <QRegularExpression>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"

namespace {

// Gives a ready SQL literal for the statements put together by concatenation; those built in a
// TInstrucaoMontada hand over the raw value instead.
QString Texto(const QString& Valor) {
    return TConexaoServidor::Texto(Valor);
}

// A whole number as it stands, for a numeric column; anything else is null (matches nothing).
QString Inteiro(const QString& Valor) {
    // Digits only, since the value goes into the SQL unquoted, and at most 18 of them, which fits
    // a signed 64-bit integer. " 5102 " becomes 5102, while "5.102", "-1" and an empty text become
    // null. The trim comes first because "$" would also match before a final line break.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,18}$"));
    const QString v = Valor.trimmed();
    return numero.match(v).hasMatch() ? v : QStringLiteral("null");
}

// The key of a document and of its items.
QStringList ChaveDocumento(const QString& Tipo, const QString& Codigo) {
    // Tipo and Codigo are column names, not values: the two document families share the other five
    // columns and differ in these two. The join is complete only with all seven.
    return {QStringLiteral("COD_FCONTRIBUINTE"),
            QStringLiteral("COD_FESTABELECIMENTO"),
            QStringLiteral("COD_FSISTEMA"),
            QStringLiteral("COD_FPARTICIPANTE"),
            Tipo,
            QStringLiteral("CHV_ESCRITA"),
            Codigo};
}

const QStringList kChaveFiscal =
    ChaveDocumento(QStringLiteral("FLG_DOCTO_FISCAL"), QStringLiteral("COD_FDOCTO_FISCAL"));
const QStringList kChaveEX =
    ChaveDocumento(QStringLiteral("FLG_DOCTO_EX"), QStringLiteral("COD_FDOCTO_EX"));

// The columns the last-movement statements take from the document rather than from the item.
const QStringList kColunasDocumento = {
    QStringLiteral("DTA_ENT_SAI_EXEC_SERV"), QStringLiteral("COD_FMODELO"),
    QStringLiteral("COD_FSITUACAO"), QStringLiteral("NUM_SERIE"), QStringLiteral("NUM_SUB_SERIE")};

// Literal must already be valid SQL, from Texto or Inteiro, because it is pasted as it is. The
// leading " and " means a first condition must already stand before it.
QString Igual(const QString& Coluna, const QString& Literal) {
    return QStringLiteral(" and ") + Coluna + QStringLiteral(" = ") + Literal;
}

// Inteiro's literal appended, its value apart.
void Inteiro(TInstrucaoMontada& Instrucao, const QString& Valor) {
    // A null has no number to hand over as a value, so it is written as part of the SQL text.
    const QString literal = Inteiro(Valor);
    if (literal == QLatin1String("null"))
        Instrucao.Sql(literal);
    else
        Instrucao.Numero(literal);
}

// " and Coluna = " and the text value.
void Igual(TInstrucaoMontada& Instrucao, const QString& Coluna, const QString& Valor) {
    // Coluna becomes SQL text and so must be a column name fixed in the code; only Valor is
    // treated as data.
    Instrucao.Sql(QStringLiteral(" and ") + Coluna + QStringLiteral(" = ")).Texto(Valor);
}

}  // namespace

// The dataset is a Qt child of this object and is freed with it, which is why the destructor has
// nothing to do.
TRetornaUltimaTransacao::TRetornaUltimaTransacao(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent), FDataSetControle(new TClientDataSet(this)) {}

TRetornaUltimaTransacao::~TRetornaUltimaTransacao() = default;

bool TRetornaUltimaTransacao::ExisteResultado() const {
    // Active is tested first, so IsEmpty is asked only of an open dataset; before the first
    // listing the answer is false.
    return FDataSetControle->Active() && !FDataSetControle->IsEmpty();
}

void TRetornaUltimaTransacao::ListarUltimosMovimentos() {
    // A second call replaces the earlier result: the old rows are emptied while the dataset is
    // still active, then it is closed before being opened again.
    if (FDataSetControle->Active()) {
        FDataSetControle->EmptyDataSet();
        FDataSetControle->Close();
    }
    // The row limit travels beside the statement, not inside it, and is narrowed from 64 bits to
    // int, so it must fit an int.
    FConexaoServidor->AbrirSQL(SQLUltimosMovimentos(), *FDataSetControle, false,
                               int(num_registros_retornados));
}

QString TRetornaUltimaTransacao::Janela() const {
    TInstrucaoMontada instrucao;
    // Goes through the other overload, so the text form and the form with values apart cannot
    // drift into different windows.
    Janela(instrucao);
    return instrucao.Literal();
}

void TRetornaUltimaTransacao::Janela(TInstrucaoMontada& Instrucao) const {
    const QDate fim = dta_mov_atual.ToQDate();
    // Counts whole days back from the date part of dta_mov_atual: 31 March with 30 days starts on
    // 1 March, and 0 days leaves a window of that single day. An invalid end date makes the start
    // invalid too.
    const QDate inicio = fim.isValid() ? fim.addDays(-num_dias_base_consulta) : QDate();
    Instrucao.Sql(QStringLiteral(" between "))
        .Data(*FConexaoServidor, inicio)
        .Sql(QStringLiteral(" and "))
        .Data(*FConexaoServidor, fim);
}

QString TRetornaUltimaTransacao::Juncao(const QString& Tabela, const QString& Alias,
                                        const QString& Outro, const QStringList& Colunas) {
    // Colunas must not be empty, or the join would end up with "on ()", which is not valid SQL.
    QString on;
    for (const QString& c : Colunas) {
        if (!on.isEmpty())
            on += QStringLiteral(" and ");
        on += Alias + QLatin1Char('.') + c + QStringLiteral(" = ") + Outro + QLatin1Char('.') + c;
    }
    // The closing space is relied on: callers continue directly with "where".
    return QStringLiteral(" inner join ") + Tabela + QLatin1Char(' ') + Alias +
           QStringLiteral(" on (") + on + QStringLiteral(") ");
}

QString TRetornaUltimaTransacao::SQLUltimosMovimentos() const {
    TInstrucaoMontada instrucao;
    // No column list means all the item's columns, and no limit is written into the text.
    UltimosMovimentos(instrucao, false, {});
    return instrucao.Literal();
}

QString TRetornaUltimaTransacao::SQLUltimoMovimentoItens(const QList<TChaveItem>& Chaves,
                                                         const QStringList& Colunas) const {
    return InstrucaoUltimoMovimentoItens(Chaves, Colunas).Literal;
}

TInstrucaoParametrizada TRetornaUltimaTransacao::InstrucaoUltimoMovimentoItens(
    const QList<TChaveItem>& Chaves, const QStringList& Colunas) const {
    QString colunas;
    QStringList doItem;
    // Splits the request: every column is read from "u", but only those not belonging to the
    // document are asked of the item table. A document column left in doItem would be missing
    // there or appear twice in "u", making its name ambiguous. Case is ignored because
    // kColunasDocumento is in capitals and callers may not be.
    for (const QString& c : Colunas) {
        colunas += QStringLiteral(", u.") + c;
        if (!kColunasDocumento.contains(c, Qt::CaseInsensitive))
            doItem << c;
    }
    if (colunas.isEmpty())
        colunas = QStringLiteral(", u.*");
    TInstrucaoMontada instrucao;
    // The statement is a list of key rows "k" joined laterally to a query "u" that runs for each
    // row and can therefore refer to its columns.
    instrucao.Sql(QStringLiteral("select k.num_chave") + colunas +
                  QStringLiteral(" from (values "));
    // One row of keys per item; typed, so that a null key still compares as it does alone.
    for (int i = 0; i < Chaves.size(); ++i) {
        const TChaveItem& c = Chaves.at(i);
        // The position in Chaves, from 0, becomes num_chave, so the caller can match rows to
        // items. Two items give rows such as (0, 'A'::varchar, 5102::numeric, '000'::varchar), (1,
        // ...).
        instrucao
            .Sql((i > 0 ? QStringLiteral(", ") : QString()) + QStringLiteral("(") +
                 QString::number(i) + QStringLiteral(", "))
            .Texto(c.cod_fproduto)
            .Sql(QStringLiteral("::varchar, "));
        Inteiro(instrucao, c.cfop);
        instrucao.Sql(QStringLiteral("::numeric, "))
            .Texto(c.csticms)
            .Sql(QStringLiteral("::varchar)"));
    }
    // "values" needs at least one row. This one has null keys, whose comparisons are never true,
    // so the cross join drops it and the result is empty but the statement stays valid.
    if (Chaves.isEmpty())
        instrucao.Sql(QStringLiteral("(0, null::varchar, null::numeric, null::varchar)"));
    // These names follow the order of the values in each row and are the ones CondicaoChaveItem
    // writes, so the three places must change together.
    instrucao.Sql(
        QStringLiteral(") k (num_chave, cod_fproduto, cfop, csticms) cross join lateral ("));
    // When only document columns were requested doItem is empty, and the inner query then carries
    // all item columns; the outer list still returns just the requested ones.
    UltimosMovimentos(instrucao, true, doItem);
    // The limit directly follows the descending date order that ends UltimosMovimentos, so it
    // keeps the newest row per key. If several share that date, which one is returned is not
    // fixed.
    instrucao.Sql(QStringLiteral(" limit 1) u order by k.num_chave"));
    return instrucao.Instrucao();
}

void TRetornaUltimaTransacao::CondicaoChaveItem(TInstrucaoMontada& Instrucao, const QString& Alias,
                                                bool PorChaves) const {
    // The caller must have written "where" just before. Product, CFOP and CST come from "k" or
    // from the fields, but the activity type is taken from the object in both modes, so all items
    // of one call share it.
    const QString a = QLatin1Char(' ') + Alias + QLatin1Char('.');
    Instrucao.Sql(a + QStringLiteral("cod_fproduto = "));
    if (PorChaves)
        Instrucao.Sql(QStringLiteral("k.cod_fproduto"));
    else
        Instrucao.Texto(cod_fproduto);
    Instrucao.Sql(QStringLiteral(" and") + a + QStringLiteral("cod_ftipo_ativ_item = "));
    Inteiro(Instrucao, cod_ftipo_ativ_item);
    Instrucao.Sql(QStringLiteral(" and") + a + QStringLiteral("cod_fcfop_dif = "));
    if (PorChaves)
        Instrucao.Sql(QStringLiteral("k.cfop"));
    else
        Inteiro(Instrucao, cfop);
    Instrucao.Sql(QStringLiteral(" and") + a + QStringLiteral("cod_fcst_icms_dif = "));
    if (PorChaves)
        Instrucao.Sql(QStringLiteral("k.csticms"));
    else
        Instrucao.Texto(csticms);
}

void TRetornaUltimaTransacao::UltimosMovimentos(TInstrucaoMontada& Instrucao, bool PorChaves,
                                                const QStringList& ColunasItem) const {
    // The participant's documents are walked newest first (an index gives them in date order)
    // and each is asked for the item through the item's index, so a row limit stops at the
    // first documents that hold it: an item bought often is found without reading all its
    // rows. The subquery over the items is kept apart (offset 0), so the walk stays the outer
    // side whatever the planner estimates. An item the participant never sent would walk all
    // the participant's documents of the window: one descent of the item's index first asks
    // whether any item of the participant has the key at all, and the walk only runs if so
    // (it finds the same rows either way).
    QString item;
    // Ties the item to the current document row. It refers to "df" from inside the subquery, which
    // works only because that subquery is lateral.
    for (const QString& c : kChaveFiscal)
        item += QStringLiteral(" and dfi.") + c + QStringLiteral(" = df.") + c;
    Instrucao.Sql(
        QStringLiteral("select df.dta_ent_sai_exec_serv, df.cod_fmodelo, df.cod_fsituacao, "
                       "df.num_serie, df.num_sub_serie, dfi.* from tab_fdocto_fiscal df cross join "
                       "lateral (select ") +
        (ColunasItem.isEmpty() ? QStringLiteral("*") : ColunasItem.join(QStringLiteral(", "))) +
        QStringLiteral(" from tab_fdocto_fiscal_item dfi where"));
    CondicaoChaveItem(Instrucao, QStringLiteral("dfi"), PorChaves);
    // Inside the parentheses "dfi" is the item table; from here on the same name means the
    // subquery's result, with only the columns selected there.
    Instrucao.Sql(item + QStringLiteral(" offset 0) dfi where df.cod_fcontribuinte = "))
        .Texto(cod_fcontribuinte);
    Igual(Instrucao, QStringLiteral("df.cod_festabelecimento"), cod_festabelecimento);
    Igual(Instrucao, QStringLiteral("df.cod_fparticipante"), cod_fparticipante);
    Igual(Instrucao, QStringLiteral("df.flg_docto_fiscal"), flg_docto_fiscal);
    // This test does not mention "df", so it need not be repeated for each document. It leaves out
    // date and kind and is thus wider than the walk: it may pass when the walk finds nothing, but
    // cannot hide a row the walk would find. Any condition added here must keep that true.
    Instrucao.Sql(QStringLiteral(" and exists (select 1 from tab_fdocto_fiscal_item e where"));
    CondicaoChaveItem(Instrucao, QStringLiteral("e"), PorChaves);
    Instrucao.Sql(QStringLiteral(" and e.cod_fcontribuinte = ")).Texto(cod_fcontribuinte);
    Igual(Instrucao, QStringLiteral("e.cod_festabelecimento"), cod_festabelecimento);
    Igual(Instrucao, QStringLiteral("e.cod_fparticipante"), cod_fparticipante);
    Instrucao.Sql(QStringLiteral(")"));
    Instrucao.Sql(QStringLiteral(" and df.dta_ent_sai_exec_serv"));
    Janela(Instrucao);
    // Must stay the last clause, since the several-item query appends its limit straight after it.
    Instrucao.Sql(QStringLiteral(" order by df.dta_ent_sai_exec_serv desc"));
}

QString TRetornaUltimaTransacao::SQLUltimosMovimentosSemParticipante() const {
    // Starts from the items and joins their documents. The document code is selected from "df" and
    // comes again within dfi.*, as it is part of the join key.
    return QStringLiteral(
               "select df.cod_fdocto_fiscal, df.dta_ent_sai_exec_serv, df.cod_fmodelo, "
               "df.cod_fsituacao, df.num_serie, df.num_sub_serie, dfi.* from "
               "tab_fdocto_fiscal_item dfi") +
           Juncao(QStringLiteral("tab_fdocto_fiscal"), QStringLiteral("df"), QStringLiteral("dfi"),
                  kChaveFiscal) +
           QStringLiteral("where df.dta_ent_sai_exec_serv") + Janela() +
           Igual(QStringLiteral("df.flg_docto_fiscal"), Texto(flg_docto_fiscal)) +
           Igual(QStringLiteral("dfi.cod_fcontribuinte"), Texto(cod_fcontribuinte)) +
           Igual(QStringLiteral("dfi.cod_festabelecimento"), Texto(cod_festabelecimento)) +
           Igual(QStringLiteral("dfi.cod_fproduto"), Texto(cod_fproduto)) +
           Igual(QStringLiteral("dfi.cod_ftipo_ativ_item"), Inteiro(cod_ftipo_ativ_item)) +
           QStringLiteral(" order by df.dta_ent_sai_exec_serv desc");
}

QString TRetornaUltimaTransacao::SQLUltimosMovimentosEX() const {
    // The window and the order use dta_ent_sai_aquis_serv, so the date column has another name
    // here than in the fiscal-document statements.
    return QStringLiteral(
               "select df.dta_ent_sai_aquis_serv, df.cod_fmodelo, df.cod_fsituacao, "
               "df.num_serie, df.num_sub_serie, dfi.* from tab_fdocto_ex_item dfi") +
           Juncao(QStringLiteral("tab_fdocto_ex"), QStringLiteral("df"), QStringLiteral("dfi"),
                  kChaveEX) +
           QStringLiteral("where df.dta_ent_sai_aquis_serv") + Janela() +
           Igual(QStringLiteral("df.flg_docto_ex"), Texto(flg_docto_fiscal)) +
           Igual(QStringLiteral("dfi.cod_fcontribuinte"), Texto(cod_fcontribuinte)) +
           Igual(QStringLiteral("dfi.cod_festabelecimento"), Texto(cod_festabelecimento)) +
           Igual(QStringLiteral("dfi.cod_fparticipante"), Texto(cod_fparticipante)) +
           Igual(QStringLiteral("dfi.cod_fproduto"), Texto(cod_fproduto)) +
           Igual(QStringLiteral("dfi.cod_ftipo_ativ_item"), Inteiro(cod_ftipo_ativ_item)) +
           Igual(QStringLiteral("dfi.cod_fcfop_dif"), Inteiro(cfop)) +
           Igual(QStringLiteral("dfi.cod_fcst_icms_dif"), Texto(csticms)) +
           QStringLiteral(" order by df.dta_ent_sai_aquis_serv desc");
}

QString TRetornaUltimaTransacao::SQLUltimosMovimentosInfComplementar() const {
    // The final order is by document code and then chv_escrita, so the last row is the one with
    // the highest code, not necessarily the latest date.
    return QStringLiteral(
               " select dic.*  from tab_fdocto_fiscal_inf_compl dic  left join "
               "tab_informacao_fiscal inf on (inf.cod_fcontribuinte = dic.cod_fcontribuinte and "
               "inf.cod_informacao_fiscal = dic.cod_informacao_fiscal and inf.dta_vigencia_if = "
               "dic.dta_vigencia_if)  where dic.COD_FCONTRIBUINTE = ") +
           Texto(cod_fcontribuinte) +
           Igual(QStringLiteral("dic.COD_FESTABELECIMENTO"), Texto(cod_festabelecimento)) +
           Igual(QStringLiteral("dic.COD_FPARTICIPANTE"), Texto(cod_fparticipante)) +
           Igual(QStringLiteral("dic.FLG_DOCTO_FISCAL"), Texto(flg_docto_fiscal)) +
           QStringLiteral(" order by dic.cod_fdocto_fiscal, dic.chv_escrita");
}

QString TRetornaUltimaTransacao::SQLUltimosAjustesICMS() const {
    // The inner query finds the highest insertion number among the adjustments matching the keys,
    // and the outer one fetches by that number alone, relying on it to identify the adjustment.
    // With no match max gives null and no row is returned.
    return QStringLiteral(
               " select aj2.* from tab_fdocto_fiscal_aj_icms aj2  where aj2.num_ordem_insercao = "
               "(  select max(aj.num_ordem_insercao) from tab_fdocto_fiscal_aj_icms aj  where "
               "aj.cod_fcontribuinte = ") +
           Texto(cod_fcontribuinte) +
           Igual(QStringLiteral("aj.cod_festabelecimento"), Texto(cod_festabelecimento)) +
           Igual(QStringLiteral("aj.cod_fparticipante"), Texto(cod_fparticipante)) +
           Igual(QStringLiteral("aj.cod_fsistema"), Texto(cod_fsistema)) +
           Igual(QStringLiteral("aj.cod_ajuste_icms"), Texto(cod_ajuste_icms)) +
           Igual(QStringLiteral("aj.cod_fproduto"), Texto(cod_fproduto)) +
           Igual(QStringLiteral("aj.cod_ftipo_ativ_item"), Inteiro(cod_ftipo_ativ_item)) +
           Igual(QStringLiteral("aj.flg_docto_fiscal"), Texto(flg_docto_fiscal)) +
           QStringLiteral(")");
}
