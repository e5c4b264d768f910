#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "U_InstrucaoParametrizada.h"

class QDate;
class TConexaoDialeto;

// A statement built from pieces both ways at once: with its values as literals (what messages
// and logs show) and with markers and the values apart, so that the server analyses and plans
// once the statements of a run that differ only in their values.
//
// A text or number compared with a column ("x.col = value") takes the marker the same column
// already took for the same value in this statement: a filter that repeats a key (a branch of an
// "or", or a sweep of several tables under one alias) keeps one marker per key column, so the
// server sees the repeated conditions as equal, as it does with literals, and can keep one plan
// for every run of the statement. Markers are shared only between comparisons with the same
// column, so that the server deduces one type for each.
class TInstrucaoMontada {
  public:
    // SQL text, the same both ways.
    TInstrucaoMontada& Sql(const QString& Trecho);
    TInstrucaoMontada& Sql(QLatin1String Trecho);
    // A text value: its quoted literal, or a marker; an empty text is null both ways.
    TInstrucaoMontada& Texto(const QString& Valor);
    TInstrucaoMontada& Numero(qint64 Valor);
    // A number given as the text its literal is (digits only, as the caller checked them).
    TInstrucaoMontada& Numero(const QString& Digitos);
    // A date as the dialect writes it (DataToSQL; null for an empty date), the marker inside
    // the same expression.
    TInstrucaoMontada& Data(const TConexaoDialeto& Dialeto, const QDate& Valor);
    // A list membership of numbers (given as their text): " in (1, 2)", or " = any($n)" with the
    // array apart.
    TInstrucaoMontada& EmNumeros(const QStringList& Numeros);
    // A list membership of texts (none empty): " in ('a', 'b')", or " = any($n)" with the array
    // apart, each element quoted in it.
    TInstrucaoMontada& EmTextos(const QStringList& Textos);

    const TInstrucaoParametrizada& Instrucao() const { return FInstrucao; }
    const QString& Literal() const { return FInstrucao.Literal; }

  private:
    void Marcador(const QString& Valor);
    // Marcador for a value compared with a column: the marker that column took for the same
    // value of the same kind, or a new one.
    void MarcadorComparado(QChar Tipo, const QString& Valor);
    // " in (literals)" in the literal text, " = any($n)" with the array of the elements apart.
    TInstrucaoMontada& EmLista(const QStringList& Literais, const QStringList& Elementos);

    TInstrucaoParametrizada FInstrucao;
    // Kind, column and value of the markers taken by comparisons with a column, with their
    // numbers.
    QHash<QString, qsizetype> FMarcadores;
};
