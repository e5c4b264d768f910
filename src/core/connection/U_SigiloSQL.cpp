/*
 * Hides the values of marked columns in SQL text. MarcarColuna adds names to a shared set guarded
 * by a mutex; Mascarar copies that set, keeps the names the text mentions, and has Comparacoes and
 * Insercoes collect the places of their values as start and length. Those places are then masked
 * from the end backwards, and the longer values are masked wherever else they appear.
 */
#include "U_SigiloSQL.h"

#include <QList>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace SigiloSQL {

namespace {

const QLatin1String kMascara("***");
// Shorter values ("", "S") would hide unrelated parts of the text.
constexpr qsizetype kMinimoParaRepetir = 4;

// A local static is built on first use, so columns can be marked even while other static objects
// are being initialised.
QMutex& Trava() {
    static QMutex trava;
    return trava;
}

// Callers hold Trava while they use the reference.
QSet<QString>& Colunas() {
    static QSet<QString> colunas{QStringLiteral("snh_usuario")};
    return colunas;
}

// Returns a copy, so the searches in Mascarar run without the lock.
QStringList ColunasMarcadas() {
    QMutexLocker l(&Trava());
    return QStringList(Colunas().cbegin(), Colunas().cend());
}

using TTrecho = std::pair<qsizetype, qsizetype>;  // start, length

// A literal's content: quotes removed and doubled quotes undone.
QString Conteudo(const QString& literal) {
    QString t = literal.trimmed();
    if (t.startsWith(QLatin1String("E'"), Qt::CaseInsensitive))
        t.remove(0, 1);
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) {
        t = t.mid(1, t.size() - 2);
        t.replace(QLatin1String("''"), QLatin1String("'"));
    }
    return t;
}

// "coluna = valor", "alias.coluna <> valor".
void Comparacoes(const QString& texto, const QString& coluna, QList<TTrecho>& trechos) {
    // The lookbehind keeps a longer name ending in the column from matching, yet lets
    // "u.snh_usuario" through, as a dot is allowed before it. The closing quote is optional so
    // that a literal cut short is still caught; an unquoted value runs to a blank, comma,
    // semicolon or ")".
    const QRegularExpression re(
        QStringLiteral("(?<![\\w$])%1\\s*(?:=|<>|!=)\\s*(E?'(?:[^']|'')*'?|[^\\s,;)]+)")
            .arg(QRegularExpression::escape(coluna)),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        trechos.append({m.capturedStart(1), m.capturedLength(1)});
    }
}

// Splits a parenthesised list starting at `abre` (the '(') at its top-level
// commas, skipping quoted texts; returns the position after the ')', or -1.
qsizetype Lista(const QString& texto, qsizetype abre, QList<TTrecho>& itens) {
    int nivel = 0;
    bool aspas = false;
    qsizetype inicio = abre + 1;
    for (qsizetype i = abre; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (aspas) {
            if (c == QLatin1Char('\''))
                aspas = false;  // a doubled quote closes and reopens
            continue;
        }
        if (c == QLatin1Char('\'')) {
            aspas = true;
        } else if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            if (--nivel == 0) {
                itens.append({inicio, i - inicio});
                return i + 1;
            }
        } else if (c == QLatin1Char(',') && nivel == 1) {
            itens.append({inicio, i - inicio});
            inicio = i + 1;
        }
    }
    // An unfinished list (a cut text): what was read still counts.
    itens.append({inicio, texto.size() - inicio});
    return -1;
}

// An item of blanks alone ends with length 0, which Mascarar skips.
TTrecho SemBrancos(const QString& texto, TTrecho t) {
    while (t.second > 0 && texto.at(t.first).isSpace()) {
        ++t.first;
        --t.second;
    }
    while (t.second > 0 && texto.at(t.first + t.second - 1).isSpace())
        --t.second;
    return t;
}

// The marked columns' places in "insert into t (colunas) values (...), (...)".
void Insercoes(const QString& texto, const QSet<QString>& marcadas, QList<TTrecho>& trechos) {
    static const QRegularExpression insert(QStringLiteral("insert\\s+into\\s+[\\w$.\"]+\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    // \G ties the match to the offset given, so "values" has to follow the column list directly;
    // an "insert ... select" finds nothing here.
    static const QRegularExpression values(QStringLiteral("\\G\\s*values\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression proxima(QStringLiteral("\\G\\s*,\\s*\\("));
    for (auto it = insert.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QList<TTrecho> colunas;
        // The pattern ends in "(", so the last character matched is where the list starts.
        qsizetype fim = Lista(texto, m.capturedEnd() - 1, colunas);
        QList<int> posicoes;
        for (int i = 0; i < colunas.size(); ++i) {
            const TTrecho c = SemBrancos(texto, colunas.at(i));
            // Lower-cased and without quotes, to compare with the names as MarcarColuna stores
            // them.
            QString nome = texto.mid(c.first, c.second).toLower();
            nome.remove(QLatin1Char('"'));
            if (marcadas.contains(nome))
                posicoes.append(i);
        }
        if (posicoes.isEmpty() || fim < 0)
            continue;
        QRegularExpressionMatch v = values.match(texto, fim);
        while (v.hasMatch()) {
            QList<TTrecho> valores;
            fim = Lista(texto, v.capturedEnd() - 1, valores);
            // Runs before the test of fim, so a row cut short still gives the values it has; the
            // size check covers the columns it lacks.
            for (int p : posicoes)
                if (p < valores.size())
                    trechos.append(SemBrancos(texto, valores.at(p)));
            if (fim < 0)
                break;
            v = proxima.match(texto, fim);
        }
    }
}

}  // namespace

void MarcarColuna(const QString& coluna) {
    // Stored trimmed and in lower case, the form Insercoes looks up; a blank name is ignored,
    // since it would be found in every text.
    const QString nome = coluna.trimmed().toLower();
    if (nome.isEmpty())
        return;
    QMutexLocker l(&Trava());
    Colunas().insert(nome);
}

QString Mascarar(const QString& texto) {
    const QStringList colunas = ColunasMarcadas();
    QSet<QString> citadas;
    for (const QString& c : colunas)
        if (texto.contains(c, Qt::CaseInsensitive))
            citadas.insert(c);
    if (citadas.isEmpty())
        return texto;

    QList<TTrecho> trechos;
    for (const QString& c : citadas)
        Comparacoes(texto, c, trechos);
    Insercoes(texto, citadas, trechos);

    // Replaced from the end, so earlier positions stay valid; overlaps count once.
    std::sort(trechos.begin(), trechos.end(),
              [](const TTrecho& a, const TTrecho& b) { return a.first > b.first; });
    QString resultado = texto;
    QStringList valores;
    qsizetype limite = resultado.size();
    for (const TTrecho& t : trechos) {
        // limite is the start of the last place masked. A place reaching beyond it overlaps one
        // already done, as when the same value was found twice, and is skipped.
        if (t.second <= 0 || t.first + t.second > limite)
            continue;
        const QString valor = Conteudo(resultado.mid(t.first, t.second));
        // A null stays readable, and stays out of valores: with its four letters it would
        // otherwise mask every "null" in the text.
        if (valor.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
            continue;
        // A shorter value, such as "abc", is masked in its own place only.
        if (valor.size() >= kMinimoParaRepetir)
            valores.append(valor);
        resultado.replace(t.first, t.second, kMascara);
        limite = t.first;
    }
    // Done after the last place is masked, because these replacements shift positions. It reaches
    // copies outside the statement's own values, such as one quoted in an error message.
    for (const QString& v : valores)
        resultado.replace(v, kMascara);
    return resultado;
}

}  // namespace SigiloSQL
