/*
 * Reads each statement with an index that only moves forward and gives up as soon as the text
 * leaves the one insert shape it knows. Juntar asks PartirInsercao about every statement in turn;
 * when a head equals the head of the insert still open at the end of the script, only the row is
 * added. Refusing is the cautious answer, since a refused statement is still sent, merely not
 * joined. Heads and rows are views into the caller's strings, which must outlive them.
 */
#include "U_LayoutLoteSQL.h"

namespace LayoutLoteSQL {

namespace {

bool Espaco(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

void PularEspacos(QStringView s, qsizetype& i) {
    while (i < s.size() && Espaco(s[i]))
        ++i;
}

// The keyword at i, followed by a blank or by `seguinte`; i moves past it.
bool Palavra(QStringView s, qsizetype& i, QLatin1String palavra, QChar seguinte = QChar()) {
    const qsizetype n = palavra.size();
    // The length is tested first because sliced needs a range that lies inside the text.
    if (i + n > s.size() || s.sliced(i, n).compare(palavra, Qt::CaseInsensitive) != 0)
        return false;
    if (i + n < s.size() && !Espaco(s[i + n]) && s[i + n] != seguinte)
        return false;
    i += n;
    return true;
}

bool ParteNome(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$';
}

// The end of the parenthesised list opening at i (the index of its ")"), or -1. Plain quoted
// texts ('' inside) and quoted names are followed; escape strings, dollar quoting, comments and
// a ";" inside give -1.
qsizetype FimDaLinha(QStringView s, qsizetype i) {
    // The scan starts on the opening parenthesis, so the depth is 1 after the first step and the
    // return comes at its own partner: in "(f(1), 2)" the inner ")" only brings it from 2 to 1.
    int profundidade = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"') {
            if (c == u'\'' && i > 0 && (s[i - 1] == u'e' || s[i - 1] == u'E'))
                return -1;  // E'...' takes backslash escapes
            for (++i;; ++i) {
                if (i >= s.size())
                    return -1;
                if (s[i] == c) {
                    if (i + 1 < s.size() && s[i + 1] == c)
                        ++i;  // doubled: part of the text
                    else
                        break;
                }
            }
        } else if (c == u'(') {
            ++profundidade;
        } else if (c == u')') {
            if (--profundidade == 0)
                return i;
        } else if (c == u'$' || c == u';' || (c == u'-' && i + 1 < s.size() && s[i + 1] == u'-') ||
                   (c == u'/' && i + 1 < s.size() && s[i + 1] == u'*')) {
            return -1;
        }
    }
    return -1;
}

}  // namespace

bool PartirInsercao(QStringView Sql, QStringView& Cabeca, QStringView& Linha) {
    qsizetype i = 0;
    PularEspacos(Sql, i);
    const qsizetype inicio = i;
    if (!Palavra(Sql, i, QLatin1String("insert")))
        return false;
    PularEspacos(Sql, i);
    if (!Palavra(Sql, i, QLatin1String("into")))
        return false;
    PularEspacos(Sql, i);
    const qsizetype nome = i;
    while (i < Sql.size() && ParteNome(Sql[i]))
        ++i;
    if (i == nome)
        return false;
    PularEspacos(Sql, i);
    if (i >= Sql.size() || Sql[i] != u'(')
        return false;
    // Whatever could hide a ")" in the column list is refused, so the first ")" found is really
    // the end of the list.
    for (++i; i < Sql.size() && Sql[i] != u')'; ++i)
        if (Sql[i] == u'(' || Sql[i] == u'\'' || Sql[i] == u'"' || Sql[i] == u';' ||
            Sql[i] == u'-' || Sql[i] == u'/')
            return false;
    if (i >= Sql.size())
        return false;
    ++i;
    PularEspacos(Sql, i);
    if (!Palavra(Sql, i, QLatin1String("values"), u'('))
        return false;
    const qsizetype fimCabeca = i;
    PularEspacos(Sql, i);
    if (i >= Sql.size() || Sql[i] != u'(')
        return false;
    const qsizetype fim = FimDaLinha(Sql, i);
    if (fim < 0)
        return false;
    // Only blanks and ";" may follow the row. A "returning" clause or a second row gives false,
    // because a row appended later would land after that text.
    for (qsizetype j = fim + 1; j < Sql.size(); ++j)
        if (!Espaco(Sql[j]) && Sql[j] != u';')
            return false;
    Cabeca = Sql.sliced(inicio, fimCabeca - inicio);
    Linha = Sql.sliced(i, fim + 1 - i);
    return true;
}

QString Juntar(const QStringList& Instrucoes) {
    QString script;
    qsizetype tamanho = 0;
    for (const QString& s : Instrucoes)
        tamanho += s.size() + 2;
    script.reserve(tamanho);
    QStringView cabecaAberta;
    bool aberta = false;
    for (const QString& s : Instrucoes) {
        QStringView cabeca, linha;
        if (PartirInsercao(s, cabeca, linha)) {
            // Heads are compared character by character: "INSERT INTO t" after "insert into t"
            // starts a new insert, which costs a little speed but changes no result.
            if (aberta && cabeca == cabecaAberta) {
                script += u',';
                script += linha;
                continue;
            }
            if (!script.isEmpty())
                script += QLatin1String(";\n");
            script += cabeca;
            script += u' ';
            script += linha;
            cabecaAberta = cabeca;
            aberta = true;
            continue;
        }
        // Another statement: as it stands, without what ends it.
        qsizetype fim = s.size();
        while (fim > 0 && (Espaco(s[fim - 1]) || s[fim - 1] == u';'))
            --fim;
        // A statement of only blanks and ";" adds nothing and leaves the open insert open.
        if (fim == 0)
            continue;
        if (!script.isEmpty())
            script += QLatin1String(";\n");
        script += QStringView(s).first(fim);
        // A comment at its end must not swallow the ";" that follows.
        if (s.contains(QLatin1String("--")))
            script += u'\n';
        // Closes the run, so a later insert with the same head is not moved ahead of this
        // statement: insert, update, insert stay three statements.
        aberta = false;
    }
    return script;
}

}  // namespace LayoutLoteSQL
