#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The lookups of the code tables, written once: every "SQLCombo..." operation of a code-table
// class describes its columns in a TConsultaCodigo and asks for the typed search or for one
// exact code. The statements return `chave_combo` (the code, as stored), `DESC_Combo` and any
// further columns the caller reads. Every value from outside enters the statement through the
// connection's quoting (quotes doubled), never raw.
namespace PesquisaTabelaCodigo {

// The columns and order of a table's lookups, as SQL expressions over the table's alias.
struct TConsultaCodigo {
    // The FROM clause, with the alias: "tab_fcfop c".
    QString Tabela;
    // The code: `chave_combo`.
    QString Chave;
    // The text shown: `DESC_Combo`, usually Concatenar({code, Separador(), description}).
    QString Descricao;
    // Further columns after `DESC_Combo`, each an expression with its alias if needed.
    QStringList Colunas;
    // The text the typed search compares; empty: the same as Descricao.
    QString TextoPesquisa;
    // The ORDER BY expression.
    QString Ordem;
};

// The SQL literal " - " that separates code and description in the lookup texts.
QString Separador();

// Joins SQL expressions with concat(), so that a null part never blanks the whole text (the
// server's "||" gives null when any part is null).
QString Concatenar(const QStringList& Partes);

// A text as an SQL literal, inner quotes doubled; an empty text is null.
QString Texto(const QString& Valor);

// The value of a typed search: kept as it stands when it holds a "%", otherwise wrapped as
// "%" + value + "%" (so an empty value lists everything); then upper-cased by the program,
// accented letters included ("industrialização" -> "%INDUSTRIALIZAÇÃO%").
QString ValorPesquisa(const QString& Valor);

// The condition of the typed search: TextoSQL LIKE the quoted ValorPesquisa(Valor), both sides
// upper-cased and without accents ("SAO PAULO" finds "São Paulo"). LIKE treats "%" and "_" as
// wildcards and nothing as an escape character.
QString CondicaoPesquisa(const QString& TextoSQL, const QString& Valor);

// The typed search: the consultation's columns, Condicao (when not empty) and then the LIKE of
// its search text against the value, in its order.
QString SQLPesquisa(const TConsultaCodigo& Consulta, const QString& Valor,
                    const QString& Condicao = QString());

// The consultation's columns under Condicao alone (no LIKE), in its order: the lookup of one
// exact code, given one of the conditions below.
QString SQLCodigo(const TConsultaCodigo& Consulta, const QString& Condicao);

// --- Exact-code conditions ---
// A text code: Coluna = 'Valor' (quoted; an empty value is null and matches nothing).
QString CodigoIgualTexto(const QString& Coluna, const QString& Valor);
// An integer code: Coluna = Valor.
QString CodigoIgualInteiro(const QString& Coluna, qint64 Valor);
// A text code given an integer: the code matches when, trimmed, it is all digits and its number
// equals Valor ("02" and " 2" match 2; "2D" matches nothing). A bare text = integer comparison
// fails on the server.
QString CodigoTextoIgualInteiro(const QString& Coluna, qint64 Valor);
// A text code as a number: the trimmed code's number when it is all digits, null otherwise
// ("00000121" gives 121), for comparisons and ranges with numbers.
QString CodigoTextoComoNumero(const QString& Coluna);

// --- Code lists ---
// Coluna in ('a','b'...) with each code quoted; an empty list gives "1 = 0".
QString CodigoNaLista(const QString& Coluna, const QStringList& Codigos);
// Coluna not in ('a','b'...); an empty list gives an empty condition.
QString CodigoForaDaLista(const QString& Coluna, const QStringList& Codigos);
// The same for integer codes.
QString CodigoForaDaListaInteiros(const QString& Coluna, const QList<qint64>& Codigos);

// --- Exclusion lists given by callers ---
// A list of quoted two-letter codes separated by commas ("'SP', 'RJ'"), blanks around items
// allowed; the codes come back upper-cased. An empty (or blank) list gives no codes. Anything
// else raises EVorstalAlert "Lista de exclusão inválida.".
QStringList CodigosListaExclusao(const QString& ListaEx);
// The same for a list of integers separated by commas ("35, 33").
QList<qint64> InteirosListaExclusao(const QString& ListaEx);

}  // namespace PesquisaTabelaCodigo
