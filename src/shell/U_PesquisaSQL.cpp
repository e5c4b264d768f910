/*
 * Turns one criterion into an SQL condition, keeping no state between calls. Condicao sorts the
 * column's type code into a group, which decides how both sides are written. The right side comes
 * from Literal for comparisons by value or from Padrao for the LIKE ones, and the left side from
 * ExpressaoColuna. The two sides must agree in form, so a change to one group's literal or pattern
 * needs the matching change in its column expression. OperadorRelacionalToSQL then adds the
 * operator around the prepared values, and a refused value ends the whole build with
 * EVorstalAlert.
 */
#include "U_PesquisaSQL.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include "U_ConexaoDialeto.h"
#include "U_VorstalException.h"

namespace {

enum class TGrupo { Texto, Inteiro, Decimal, Data, DataHora, Imagem };

// Blanks and letter case in the code are ignored, so " int " is Inteiro. An unknown code falls
// back to text, where the value is written as a quoted literal.
TGrupo GrupoDoTipo(const QString& tipo) {
    const QString t = tipo.trimmed().toUpper();
    if (t == QLatin1String("INT"))
        return TGrupo::Inteiro;
    if (t == QLatin1String("FLOAT"))
        return TGrupo::Decimal;
    if (t == QLatin1String("DATE"))
        return TGrupo::Data;
    if (t == QLatin1String("DTIME"))
        return TGrupo::DataHora;
    if (t == QLatin1String("IMG"))
        return TGrupo::Imagem;
    return TGrupo::Texto;  // STR, MEMO and anything unknown
}

bool EhPadrao(TOperadorRelacional op) {
    return op == orComecarCom || op == orTerminarCom || op == orContem;
}

// Being noreturn, it lets callers go on without an else and lets Literal end without a return. The
// message uses the column name when there is no caption.
[[noreturn]] void ValorInvalido(const TCampoPesquisa& campo) {
    const QString nome = campo.Descricao.isEmpty() ? campo.Nome : campo.Descricao;
    throw EVorstalAlert(QStringLiteral("Valor inválido para o campo ") + nome + QLatin1Char('.'));
}

// A whole number: optional sign and digits.
QString LiteralInteiro(const TCampoPesquisa& campo, const QString& valor) {
    // What passes is just a sign and digits, so it can stand unquoted in the statement. The size
    // is not checked here.
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+$"));
    const QString t = valor.trimmed();
    if (!re.match(t).hasMatch())
        ValorInvalido(campo);
    return t;
}

// A decimal typed the Brazilian way ("1.234,56"): thousands points dropped, the decimal comma
// becomes a point.
QString LiteralDecimal(const TCampoPesquisa& campo, const QString& valor) {
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+(\\.\\d+)?$"));
    QString t = valor.trimmed();
    // Points must go before the comma is changed: "1.234,56" becomes "1234,56" and then "1234.56".
    // In the reverse order the new decimal point would be removed too, giving "123456". A typed
    // "1.5" therefore reads as 15, and "1,2,3" is refused by the pattern.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!re.match(t).hasMatch())
        ValorInvalido(campo);
    return t;
}

// "dd/mm/yyyy", optionally followed by "hh:mm" or "hh:mm:ss"; false on anything else or an
// impossible date or time.
bool LerDataHora(const QString& valor, QDateTime& resultado) {
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = re.match(valor.trimmed());
    if (!m.hasMatch())
        return false;
    // The pattern checks just the digits' layout; QDate refuses impossible days such as
    // 31/02/2024.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return false;
    // Without a time the result is midnight, and "10:30" gets zero seconds. On a false return the
    // caller's variable is left untouched.
    QTime h(0, 0, 0);
    if (m.hasCaptured(4)) {
        h = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                  m.hasCaptured(6) ? m.captured(6).toInt() : 0);
        if (!h.isValid())
            return false;
    }
    resultado = DataHoraParede(d, h);
    return true;
}

// The value as a literal of the column's kind, for the comparisons by value.
QString Literal(const TConexaoDialeto& dialeto, const TCampoPesquisa& campo, TGrupo grupo,
                const QString& valor) {
    // Blank is refused for each group, text included, as it would otherwise become a comparison
    // with an empty literal.
    if (valor.trimmed().isEmpty())
        ValorInvalido(campo);
    switch (grupo) {
        case TGrupo::Texto:
            return QStringLiteral("UPPER(") + TDialetoSQL::Texto(valor) + QLatin1Char(')');
        case TGrupo::Inteiro:
            return LiteralInteiro(campo, valor);
        case TGrupo::Decimal:
            return LiteralDecimal(campo, valor);
        case TGrupo::Data:
        case TGrupo::DataHora: {
            QDateTime dh;
            if (!LerDataHora(valor, dh))
                ValorInvalido(campo);
            // A date column drops a typed time. A date-time column given just "05/03/2024"
            // compares with midnight, so as the upper end of a range it leaves out the rest of
            // that day.
            return grupo == TGrupo::Data ? dialeto.DataToSQL(dh.date()) : dialeto.DataHoraToSQL(dh);
        }
        case TGrupo::Imagem:
            break;
    }
    ValorInvalido(campo);
}

// The LIKE pattern of "comece com", "termine com" and "contenha": the typed text with "%" where
// the comparison asks, as one quoted literal (upper-cased for text columns).
QString Padrao(TGrupo grupo, TOperadorRelacional op, const QString& valor) {
    // The wildcards are added before quoting so that they fall inside the literal: "contenha" with
    // abc on a text column gives UPPER('%abc%'). The value is not checked as a number or date,
    // since a fragment such as "12," is a fair pattern. A typed "%" or "_" keeps its LIKE meaning.
    QString p = valor;
    if (op == orComecarCom || op == orContem)
        p += QLatin1Char('%');
    if (op == orTerminarCom || op == orContem)
        p.prepend(QLatin1Char('%'));
    const QString literal = TDialetoSQL::Texto(p);
    return grupo == TGrupo::Texto ? QStringLiteral("UPPER(") + literal + QLatin1Char(')') : literal;
}

}  // namespace

namespace PesquisaSQL {

QString ExpressaoColuna(const TCampoPesquisa& Campo, TOperadorRelacional Operador) {
    const QString& col = Campo.Nome;
    const TGrupo grupo = GrupoDoTipo(Campo.Tipo);
    if (Operador == orIgualaNulo || Operador == orDiferentedeNulo)
        return col;
    if (!EhPadrao(Operador))
        return grupo == TGrupo::Texto ? QStringLiteral("UPPER(") + col + QLatin1Char(')') : col;
    // LIKE needs text, so other kinds are converted to the form the user types. Dates come out
    // zero-padded: "comece com" finds 05/03/2024 by "05/", not by "5/". Decimals show a comma but
    // no thousands points, so "1234,5" can match and "1.234,5" cannot.
    switch (grupo) {
        case TGrupo::Texto:
            return QStringLiteral("UPPER(") + col + QLatin1Char(')');
        case TGrupo::Inteiro:
            return QStringLiteral("cast(") + col + QStringLiteral(" as text)");
        case TGrupo::Decimal:
            return QStringLiteral("replace(cast(") + col + QStringLiteral(" as text), '.', ',')");
        case TGrupo::Data:
            return QStringLiteral("to_char(") + col + QStringLiteral(", 'DD/MM/YYYY')");
        case TGrupo::DataHora:
            return QStringLiteral("to_char(") + col + QStringLiteral(", 'DD/MM/YYYY HH24:MI:SS')");
        case TGrupo::Imagem:
            break;
    }
    return col;
}

QString OperadorRelacionalToSQL(TOperadorRelacional Operador, const QString& Valor1,
                                const QString& Valor2) {
    switch (Operador) {
        case orIgual:
            return QStringLiteral(" = ") + Valor1;
        case orDiferente:
            return QStringLiteral(" <> ") + Valor1;
        case orMaiorQ:
            return QStringLiteral(" > ") + Valor1;
        case orMenorQ:
            return QStringLiteral(" < ") + Valor1;
        case orMaiorOuIgual:
            return QStringLiteral(" >= ") + Valor1;
        case orMenorOuIgual:
            return QStringLiteral(" <= ") + Valor1;
        // Both ends are included, and a first value greater than the second matches no row.
        case orEntreValores:
            return QStringLiteral(" between ") + Valor1 + QStringLiteral(" and ") + Valor2 +
                   QLatin1Char(' ');
        case orComecarCom:
        case orTerminarCom:
        case orContem:
            // No escape character: a "\" typed by the user is an ordinary character.
            return QStringLiteral(" like ") + Valor1 + QStringLiteral(" escape '' ");
        case orIgualaNulo:
            return QStringLiteral(" IS NULL");
        case orDiferentedeNulo:
            return QStringLiteral(" IS NOT NULL");
    }
    return QStringLiteral(" = ");
}

QString Condicao(const TConexaoDialeto& Dialeto, const TCampoPesquisa& Campo,
                 TOperadorRelacional Operador, const QString& Valor1, const QString& Valor2) {
    const TGrupo grupo = GrupoDoTipo(Campo.Tipo);
    QString v1, v2;
    // Tested before the picture group, because null comparisons are the ones a picture column
    // accepts; any values passed are ignored.
    if (Operador == orIgualaNulo || Operador == orDiferentedeNulo) {
        // No value.
    } else if (grupo == TGrupo::Imagem) {
        ValorInvalido(Campo);
    } else if (EhPadrao(Operador)) {
        v1 = Padrao(grupo, Operador, Valor1);
    } else {
        // For example, an INT column QTD between "1" and "10" gives "QTD between 1 and 10 ".
        v1 = Literal(Dialeto, Campo, grupo, Valor1);
        if (Operador == orEntreValores)
            v2 = Literal(Dialeto, Campo, grupo, Valor2);
    }
    return ExpressaoColuna(Campo, Operador) + OperadorRelacionalToSQL(Operador, v1, v2);
}

}  // namespace PesquisaSQL
