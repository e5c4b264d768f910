#pragma once

#include <QString>
#include <QStringList>

#include "U_InstrucaoParametrizada.h"

class QDate;
class TConexaoDialeto;

// A statement built from pieces both ways at once: with its values as literals (what messages
// and logs show) and with markers and the values apart, so that the server analyses and plans
// once the statements of a run that differ only in their values.
class TInstrucaoMontada {
  public:
    // SQL text, the same both ways.
    TInstrucaoMontada& Sql(const QString& Trecho);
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
    // " in (literals)" in the literal text, " = any($n)" with the array of the elements apart.
    TInstrucaoMontada& EmLista(const QStringList& Literais, const QStringList& Elementos);

    TInstrucaoParametrizada FInstrucao;
};
