/*
 * Writes the SQL of the tax-situation lookups without running it. The caller passes PIS() or
 * COFINS(), whose table and column names fill the statement; Consulta describes the plain list,
 * each lookup works out its own restriction on the code, and SQLPesquisa or SQLCodigo assembles
 * the text. An empty restriction leaves all codes in reach of the typed filter.
 */
#include "U_CSTContribuicao.h"

#include <QRegularExpression>

#include "U_PesquisaTabelaCodigo.h"

using namespace PesquisaTabelaCodigo;

namespace CSTContribuicao {

namespace {

// Both bounds are included. The parentheses hold the inner "and" together when the result is
// combined with other conditions.
QString Entre(const QString& Coluna, int De, int Ate) {
    return QStringLiteral("(%1 between %2 and %3)").arg(Coluna).arg(De).arg(Ate);
}

// The codes {0, 1, 2} become "in (0,1,2)". At least one code is needed, as "in ()" is not valid in
// PostgreSQL.
QString NaLista(const QString& Coluna, std::initializer_list<int> Codigos) {
    QStringList n;
    for (int c : Codigos)
        n << QString::number(c);
    return Coluna + QStringLiteral(" in (") + n.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The plain list over the table under the alias `Alias`.
TConsultaCodigo Consulta(const TContribuicao& T, const QString& Alias) {
    const QString codigo = Alias + QLatin1Char('.') + T.Codigo;
    TConsultaCodigo c;
    c.Tabela = T.Tabela + QLatin1Char(' ') + Alias;
    c.Chave = codigo;
    // Code 5 is shown as "05", while the key and the ordering keep the plain column.
    c.Descricao = Concatenar({QStringLiteral("lpad(%1::text, 2, '0')").arg(codigo), Separador(),
                              Alias + QLatin1Char('.') + T.Descricao});
    c.Ordem = codigo;
    return c;
}

// The regime rate of the taxpayer, given the rate column.
QString AliquotaRegime(const QString& Coluna, const QString& contribuinte) {
    // The inner select finds the taxpayer's regime and the outer one its rate; no match gives
    // null, not 0. Both values go into a single arg call, so a "%1" inside the taxpayer text is
    // not taken for a placeholder.
    return QStringLiteral(
               "(select i.%1 from tab_finc_trib i where i.cod_finc_trib = (select "
               "f.flg_inc_trib from tab_fcontribuinte f where f.cod_fcontribuinte = "
               "%2) limit 1)")
        .arg(Coluna, Texto(contribuinte));
}

}  // namespace

const TContribuicao& PIS() {
    // Values are matched to the struct's fields by position. All are strings, so swapping the
    // entry and exit rates would still compile.
    static const TContribuicao t{QStringLiteral("tab_fcst_pis"), QStringLiteral("cod_fcst_pis"),
                                 QStringLiteral("des_cst_pis"), QStringLiteral("alq_pis_entrada"),
                                 QStringLiteral("alq_pis_saida")};
    return t;
}

const TContribuicao& COFINS() {
    static const TContribuicao t{
        QStringLiteral("tab_fcst_cofins"), QStringLiteral("cod_fcst_cofins"),
        QStringLiteral("des_cst_cofins"), QStringLiteral("alq_cofins_entrada"),
        QStringLiteral("alq_cofins_saida")};
    return t;
}

// "2" and "02" give 2, while "2A", an empty text or ten digits give 0. The limit of nine digits
// keeps the conversion from overflowing.
qint64 TipoDoctoNumerico(const QString& TipoDocto) {
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,9}$"));
    return numero.match(TipoDocto).hasMatch() ? TipoDocto.toLongLong() : 0;
}

QString SQLCombo(const TContribuicao& T, const QString& valor) {
    return SQLPesquisa(Consulta(T, QStringLiteral("c")), valor);
}

QString SQLComboCodigo(const TContribuicao& T, qint64 valor) {
    return SQLCodigo(Consulta(T, QStringLiteral("c")),
                     CodigoIgualInteiro(QStringLiteral("c.") + T.Codigo, valor));
}

QString SQLPorTipoDoctoFiscal(const TContribuicao& T, const QString& TipoDocto,
                              const QString& TipoEmitente, const QString& valor,
                              const QString& contribuinte) {
    const QString codigo = QStringLiteral("cp.") + T.Codigo;
    // The alias must be the "cp" used in codigo, because the join and the restrictions refer to
    // it.
    TConsultaCodigo c = Consulta(T, QStringLiteral("cp"));
    c.Tabela += QStringLiteral(" join tab_fcst_trib ct on ct.cod_fcst_trib = ") + codigo;
    // The rate compares the whole number, while the restriction below reads the first character:
    // kind "21" is restricted as an entry but gets rate 0.
    c.Colunas = {QStringLiteral("ct.cod_ftipo_trib"), QStringLiteral("ct.flg_nat_rec"),
                 QStringLiteral("ct.flg_alq_dif"), QStringLiteral("ct.flg_und_qtd"),
                 QStringLiteral("case when ct.cod_ftipo_trib = 'NO' then case %1 when 2 then %2 "
                                "when 3 then %3 else 0 end else 0 end as aliquota")
                     .arg(TipoDoctoNumerico(TipoDocto))
                     .arg(AliquotaRegime(T.AliqEntrada, contribuinte),
                          AliquotaRegime(T.AliqSaida, contribuinte))};
    QString restricao;
    // For kind "2" and an issuer other than "0", code 70 stays while 1 and 99 go.
    if (TipoDocto.startsWith(QLatin1Char('2')))
        restricao =
            TipoEmitente == QLatin1String("0") ? Entre(codigo, 1, 98) : Entre(codigo, 50, 98);
    else if (TipoDocto.startsWith(QLatin1Char('3')))
        restricao = QStringLiteral("((%1 = 99) or %2)").arg(codigo, Entre(codigo, 1, 49));
    return SQLPesquisa(c, valor, restricao);
}

QString SQLPorTipoDoctoEx(const TContribuicao& T, const QString& TipoDocto,
                          const QString& TipoEmitente, const QString& valor) {
    const QString codigo = QStringLiteral("c.") + T.Codigo;
    QString restricao;
    // An empty kind becomes a null character, which lies outside "2" to "6" and so restricts
    // nothing; reading position 0 of an empty string would be invalid.
    const QChar tipo = TipoDocto.isEmpty() ? QChar() : TipoDocto.at(0);
    if (tipo >= QLatin1Char('2') && tipo <= QLatin1Char('6'))
        restricao =
            TipoEmitente == QLatin1String("0") ? Entre(codigo, 1, 98) : Entre(codigo, 50, 99);
    return SQLPesquisa(Consulta(T, QStringLiteral("c")), valor, restricao);
}

QString SQLF100(const TContribuicao& T, const QString& IndOper, const QString& valor) {
    const QString codigo = QStringLiteral("c.") + T.Codigo;
    QString restricao;
    // The three sets do not overlap, so a code offered under one indicator is not offered under
    // another.
    if (IndOper.startsWith(QLatin1Char('0')))
        restricao = Entre(codigo, 50, 66);
    else if (IndOper.startsWith(QLatin1Char('1')))
        restricao = NaLista(codigo, {0, 1, 2, 3, 5});
    else if (IndOper.startsWith(QLatin1Char('2')))
        restricao = NaLista(codigo, {4, 6, 7, 8, 9, 49, 99});
    return SQLPesquisa(Consulta(T, QStringLiteral("c")), valor, restricao);
}

}  // namespace CSTContribuicao
