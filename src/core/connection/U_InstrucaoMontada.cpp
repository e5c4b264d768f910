/*
 * Builds one SQL statement as two parallel texts: a value's literal goes to Literal, while Texto
 * gets a $n marker whose value sits at place n of Valores. SQL pieces go to both unchanged. Text
 * and number values pass through MarcadorComparado, which reads the tail of Texto to find the
 * compared column and may reuse an earlier marker, so the piece ending in " = " has to be appended
 * right before its value. Dates and lists do not share markers.
 */
#include "U_InstrucaoMontada.h"

#include <algorithm>
#include <charconv>

#include "U_CaracteresControle.h"
#include "U_ConexaoServidor.h"
#include "U_TextoAscii.h"

TInstrucaoMontada& TInstrucaoMontada::Sql(const QString& Trecho) {
    FInstrucao.Literal += Trecho;
    FInstrucao.Texto += Trecho;
    return *this;
}

TInstrucaoMontada& TInstrucaoMontada::Sql(QLatin1String Trecho) {
    FInstrucao.Literal += Trecho;
    FInstrucao.Texto += Trecho;
    return *this;
}

namespace {

// "$n" at the end of the text, without a text of its own for the number.
void EscreverMarcador(QString& Texto, qsizetype Numero) {
    // A 64-bit number takes at most 20 characters with its sign, so it fits after the "$".
    // to_chars writes no terminating null, hence the explicit length when appending.
    char t[24];
    t[0] = '$';
    const auto fim = std::to_chars(t + 1, t + sizeof t, Numero).ptr;
    Texto += QLatin1String(t, fim - t);
}

}  // namespace

void TInstrucaoMontada::Marcador(const QString& Valor) {
    if (FInstrucao.Valores.empty())
        FInstrucao.Valores.reserve(8);
    // The value is stored first, so the vector's new size is its marker number, counted from 1.
    FInstrucao.Valores.emplace_back(Valor.toUtf8());
    EscreverMarcador(FInstrucao.Texto, qsizetype(FInstrucao.Valores.size()));
}

namespace {

// The column the text ending in " = " compares with ("x.cod_edocto_fiscal"), or nothing.
QStringView ColunaComparada(const QString& Texto) {
    // The view returned points into Texto and is valid only until Texto changes. For "where x.cod
    // = " the blank, the "=" and the blank before it are dropped, then the walk back stops at the
    // space after "where" and leaves "x.cod".
    QStringView t(Texto);
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    if (!t.endsWith(QLatin1Char('=')))
        return {};
    t.chop(1);
    // "<=", ">=" and "!=" end in "=" too, but are not equalities: their values take a new marker.
    if (t.endsWith(QLatin1Char('<')) || t.endsWith(QLatin1Char('>')) ||
        t.endsWith(QLatin1Char('!')))
        return {};
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    qsizetype inicio = t.size();
    while (inicio > 0) {
        const QChar c = t[inicio - 1];
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.')))
            break;
        --inicio;
    }
    const QStringView coluna = t.mid(inicio);
    // Turns away a bare number, such as the 1 of "1 = ", and a tail such as ")" that leaves no
    // name.
    if (coluna.isEmpty() || !(coluna[0].isLetter() || coluna[0] == QLatin1Char('_')))
        return {};
    return coluna;
}

}  // namespace

void TInstrucaoMontada::MarcadorComparado(QChar Tipo, const QString& Valor) {
    const QStringView coluna = ColunaComparada(FInstrucao.Texto);
    if (coluna.isEmpty()) {
        Marcador(Valor);
        return;
    }
    // Kind, column in lower case, a separator and the value, written at once (a column of plain
    // letters is lowered here; any other goes through the full case mapping).
    const bool simples = TextoAscii(coluna);
    // The key is finished before Texto grows, because coluna points into Texto. The column cannot
    // contain the separator, so two different pairs never give one key. Kind T, "x.Cod" and "AB"
    // take 5 + 2 + 2 = 9 characters.
    QString chave;
    if (simples) {
        chave.resize(coluna.size() + Valor.size() + 2);
        QChar* p = chave.data();
        *p++ = Tipo;
        for (const QChar c : coluna) {
            const char16_t u = c.unicode();
            *p++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
        }
        *p++ = QLatin1Char('\x1f');
        std::copy(Valor.cbegin(), Valor.cend(), p);
    } else {
        chave.reserve(coluna.size() + Valor.size() + 2);
        chave += Tipo;
        chave += coluna.toString().toLower();
        chave += QLatin1Char('\x1f');
        chave += Valor;
    }
    const auto achado = FMarcadores.constFind(chave);
    if (achado != FMarcadores.cend()) {
        EscreverMarcador(FInstrucao.Texto, *achado);
        return;
    }
    Marcador(Valor);
    // The size after Marcador is the number of the marker just written. With "x.cod = 5" added
    // twice, the first call records 1 here and the second finds it and writes $1 again, leaving
    // one value.
    FMarcadores.insert(chave, qsizetype(FInstrucao.Valores.size()));
}

TInstrucaoMontada& TInstrucaoMontada::Texto(const QString& Valor) {
    // A text without quotes nor null characters (nearly all) is enclosed where it goes, without
    // a literal of its own; any other is written by the connection (which refuses a null).
    if (!Valor.isEmpty() && !Valor.contains(QLatin1Char('\'')) &&
        CaracteresControle::PrimeiroNulo(Valor) < 0) {
        QString& literal = FInstrucao.Literal;
        literal += QLatin1Char('\'');
        literal += Valor;
        literal += QLatin1Char('\'');
        MarcadorComparado(QLatin1Char('T'), Valor);
        return *this;
    }
    // Made before either text is touched, so an exception here leaves the statement as it was.
    const QString literal = TConexaoServidor::Texto(Valor);
    FInstrucao.Literal += literal;
    if (Valor.isEmpty())
        FInstrucao.Texto += literal;
    else
        MarcadorComparado(QLatin1Char('T'), Valor);
    return *this;
}

TInstrucaoMontada& TInstrucaoMontada::Numero(qint64 Valor) {
    const QString texto = QString::number(Valor);
    FInstrucao.Literal += texto;
    // The kind N keeps the number 10 from sharing a marker with the text '10' on the same column.
    MarcadorComparado(QLatin1Char('N'), texto);
    return *this;
}

TInstrucaoMontada& TInstrucaoMontada::Numero(const QString& Digitos) {
    FInstrucao.Literal += Digitos;
    MarcadorComparado(QLatin1Char('N'), Digitos);
    return *this;
}

TInstrucaoMontada& TInstrucaoMontada::Data(const TConexaoDialeto& Dialeto, const QDate& Valor) {
    const QString literal = Dialeto.DataToSQL(Valor);
    FInstrucao.Literal += literal;
    if (literal == QLatin1String("null")) {
        FInstrucao.Texto += literal;
        return *this;
    }
    // Stored before the marker is written, as in Marcador, but the marker goes through the
    // dialect's expression instead of being appended bare. A null date has already returned, so it
    // uses no number.
    FInstrucao.Valores.emplace_back(TDialetoSQL::TextoData(Valor).toUtf8());
    FInstrucao.Texto +=
        Dialeto.DataParametro(QLatin1Char('$') + QString::number(FInstrucao.Valores.size()));
    return *this;
}

TInstrucaoMontada& TInstrucaoMontada::EmLista(const QStringList& Literais,
                                              const QStringList& Elementos) {
    FInstrucao.Literal +=
        QStringLiteral(" in (") + Literais.join(QStringLiteral(", ")) + QLatin1Char(')');
    FInstrucao.Texto += QStringLiteral(" = any(");
    // The whole list is one value, so lists of different lengths share the same Texto: 1 and 2
    // give " = any($1)" with "{1,2}" as the value.
    Marcador(QLatin1Char('{') + Elementos.join(QLatin1Char(',')) + QLatin1Char('}'));
    FInstrucao.Texto += QLatin1Char(')');
    return *this;
}

TInstrucaoMontada& TInstrucaoMontada::EmNumeros(const QStringList& Numeros) {
    return EmLista(Numeros, Numeros);
}

TInstrucaoMontada& TInstrucaoMontada::EmTextos(const QStringList& Textos) {
    QStringList literais, elementos;
    for (const QString& t : Textos) {
        literais << TConexaoServidor::Texto(t);
        QString e = t;
        // Backslashes are doubled before quotes are escaped; the other way round, the backslash
        // added for a quote would be doubled as well. The quotes around each element keep commas
        // and braces in it from being read as array syntax.
        e.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        e.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        elementos << QLatin1Char('"') + e + QLatin1Char('"');
    }
    return EmLista(literais, elementos);
}
