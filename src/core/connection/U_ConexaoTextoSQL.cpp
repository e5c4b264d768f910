/*
 * Finds the meaningful parts of a SQL text by walking its characters, without building a syntax
 * tree. One scanner steps over quoted text and comments and hands the remaining positions to a
 * callback. Splitting, first-word lookup and parameter replacement are each such a callback, and
 * classification builds on the first two. Reading the target table of a write uses its own word
 * reader instead, because the scanner would hide quoted names. No call leaves state behind for the
 * next, so the functions can be used in any order.
 */
#include "U_ConexaoTextoSQL.h"

#include <functional>

namespace TextoSQL {

namespace {

bool InicioIdentificador(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool ParteIdentificador(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Walks the text and calls `codigo` for each position that is statement code
// (not inside a quote, a quoted name, a dollar quote or a comment). `codigo`
// returns how many characters it consumed (0 = just this one).
void Varrer(const QString& s, const std::function<int(int)>& codigo) {
    // Unterminated quotes and comments run to the end of the text: the index may end up past n, so
    // each read is guarded by a comparison with n. A callback stops the walk early by returning
    // the text's size.
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        const QChar prox = i + 1 < n ? s[i + 1] : QChar();
        if (c == QLatin1Char('-') && prox == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && prox == QLatin1Char('*')) {
            int nivel = 1;
            i += 2;
            while (i < n && nivel > 0) {
                if (s[i] == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
                    ++nivel;
                    i += 2;
                } else if (s[i] == QLatin1Char('*') && i + 1 < n && s[i + 1] == QLatin1Char('/')) {
                    --nivel;
                    i += 2;
                } else {
                    ++i;
                }
            }
            continue;
        }
        // The E counts as an escape prefix only when it stands alone. When it ends a longer word,
        // the backslash is an ordinary character and does not protect the quote after it.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // E'...' strings take backslash escapes.
            const bool escape = c == QLatin1Char('\'') && i > 0 &&
                                (s[i - 1] == QLatin1Char('E') || s[i - 1] == QLatin1Char('e')) &&
                                (i < 2 || !ParteIdentificador(s[i - 2]));
            ++i;
            while (i < n) {
                if (escape && s[i] == QLatin1Char('\\')) {
                    i += 2;
                    continue;
                }
                if (s[i] == c) {
                    // A doubled quote is one quote character inside the text, so the walk goes on
                    // after both.
                    if (i + 1 < n && s[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
            continue;
        }
        // A "$" right after an identifier character belongs to that name and opens nothing. A tag
        // cannot start with a digit, so "$1" falls through to the callback as code.
        if (c == QLatin1Char('$') && (i == 0 || !ParteIdentificador(s[i - 1]))) {
            int j = i + 1;
            if (j < n && InicioIdentificador(s[j]))
                while (j < n && ParteIdentificador(s[j]) && s[j] != QLatin1Char('$'))
                    ++j;
            if (j < n && s[j] == QLatin1Char('$')) {
                // The closing mark must repeat the whole tag: "$fn$" is ended by the next "$fn$",
                // and a "$$" in between is content.
                const QString marca = s.mid(i, j - i + 1);
                const int fim = int(s.indexOf(marca, j + 1));
                i = fim < 0 ? n : fim + int(marca.size());
                continue;
            }
        }
        const int consumidos = codigo(i);
        i += consumidos > 0 ? consumidos : 1;
    }
}

// Upper-cases the first run of letters, passing over blanks and opening parentheses, so "(select
// 1)" gives "SELECT". A first character that is not a letter is returned by itself, and a text of
// only blanks and comments gives an empty word.
QString PrimeiraPalavra(const QString& s) {
    QString palavra;
    bool achou = false;
    Varrer(s, [&](int i) {
        if (achou)
            return int(s.size());
        const QChar c = s[i];
        if (c.isSpace() || c == QLatin1Char('('))
            return 0;
        int j = i;
        while (j < s.size() && s[j].isLetter())
            ++j;
        palavra = j > i ? s.mid(i, j - i).toUpper() : QString(c);
        achou = true;
        return int(s.size());
    });
    return palavra;
}

}  // namespace

QStringList Dividir(const QString& sql) {
    QStringList partes;
    int inicio = 0;
    auto acrescentar = [&](int fim) {
        const QString p = sql.mid(inicio, fim - inicio);
        // The second test drops pieces that hold only comments, such as what follows the last ";"
        // in "SELECT 1; -- fim".
        if (!p.trimmed().isEmpty() && !PrimeiraPalavra(p).isEmpty())
            partes << p;
    };
    Varrer(sql, [&](int i) {
        if (sql[i] == QLatin1Char(';')) {
            acrescentar(i);
            inicio = i + 1;
        }
        return 0;
    });
    // The last statement needs no ";" to be kept.
    acrescentar(int(sql.size()));
    return partes;
}

TTipoInstrucao Classificar(const QString& instrucao) {
    static const QStringList controle = {QStringLiteral("BEGIN"),     QStringLiteral("START"),
                                         QStringLiteral("COMMIT"),    QStringLiteral("END"),
                                         QStringLiteral("ROLLBACK"),  QStringLiteral("ABORT"),
                                         QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
    static const QStringList ddl = {
        QStringLiteral("CREATE"),   QStringLiteral("ALTER"),   QStringLiteral("DROP"),
        QStringLiteral("TRUNCATE"), QStringLiteral("COMMENT"), QStringLiteral("GRANT"),
        QStringLiteral("REVOKE"),   QStringLiteral("RENAME"),  QStringLiteral("VACUUM"),
        QStringLiteral("REINDEX"),  QStringLiteral("CLUSTER"), QStringLiteral("REFRESH"),
        QStringLiteral("ANALYZE")};
    const QString p = PrimeiraPalavra(instrucao);
    if (controle.contains(p))
        return tiControle;
    if (ddl.contains(p))
        return tiDDL;
    // An unknown or empty first word counts as an ordinary statement.
    return tiComum;
}

TTipoInstrucao ClassificarScript(const QString& script) {
    TTipoInstrucao tipo = tiComum;
    for (const QString& i : Dividir(script)) {
        const TTipoInstrucao t = Classificar(i);
        if (t == tiControle)
            return tiControle;
        // The loop goes on after DDL because a later control statement outranks it: "CREATE ...;
        // COMMIT" is tiControle.
        if (t == tiDDL)
            tipo = tiDDL;
    }
    return tipo;
}

QString SemTerminador(const QString& sql) {
    int fim = int(sql.size());
    // Trims raw characters from the end and stops at the first other one: "SELECT 1 ; ;" becomes
    // "SELECT 1".
    while (fim > 0 && (sql[fim - 1].isSpace() || sql[fim - 1] == QLatin1Char(';')))
        --fim;
    return sql.left(fim);
}

QString SubstituirParametros(const QString& sql,
                             const std::function<QString(const QString& nome)>& substituto) {
    QString r;
    r.reserve(sql.size());
    int copiado = 0;
    Varrer(sql, [&](int i) {
        const int n = int(sql.size());
        // Both colons are consumed together; otherwise the second one in "x::int" would be read as
        // the parameter ":int".
        if (sql[i] == QLatin1Char(':') && i + 1 < n && sql[i + 1] == QLatin1Char(':'))
            return 2;  // a cast
        // A colon right after an identifier character is no parameter either, which leaves the
        // slice "a[1:n]" as it is.
        if (sql[i] != QLatin1Char(':') || i + 1 >= n || !InicioIdentificador(sql[i + 1]) ||
            (i > 0 && ParteIdentificador(sql[i - 1])))
            return 0;
        int j = i + 1;
        while (j < n && ParteIdentificador(sql[j]) && sql[j] != QLatin1Char('$'))
            ++j;
        // Everything since the last replacement is copied first, including the quotes and comments
        // the scanner skipped. In "a = :id", i is 4 and j is 7: "a = " is copied, ID is replaced,
        // and copying resumes at 7. The replacement is never scanned again.
        r += sql.mid(copiado, i - copiado) + substituto(sql.mid(i + 1, j - i - 1).toUpper());
        copiado = j;
        return j - i;
    });
    r += sql.mid(copiado);
    return r;
}

QString ParametrosPosicionais(const QString& sql, QStringList& nomes) {
    nomes.clear();
    return SubstituirParametros(sql, [&nomes](const QString& nome) {
        // Names arrive upper-cased, so case does not separate them: ":id, :nome, :ID" becomes "$1,
        // $2, $1" with ID and NOME in the list.
        int pos = int(nomes.indexOf(nome));
        if (pos < 0) {
            nomes << nome;
            pos = int(nomes.size()) - 1;
        }
        return QLatin1Char('$') + QString::number(pos + 1);
    });
}

TEscrita Escrita(const QString& instrucao) {
    // The first words of the statement, comments skipped, quoted names kept whole.
    const QString& s = instrucao;
    const int n = int(s.size());
    int i = 0;
    const auto em = [&s, n](int k, char c) { return k < n && s[k] == QLatin1Char(c); };
    const auto proximaPalavra = [&]() {
        for (;;) {
            while (i < n && s[i].isSpace())
                ++i;
            if (em(i, '-') && em(i + 1, '-')) {
                while (i < n && s[i] != QLatin1Char('\n'))
                    ++i;
            } else if (em(i, '/') && em(i + 1, '*')) {
                const int fim = int(s.indexOf(QStringLiteral("*/"), i + 2));
                i = fim < 0 ? n : fim + 2;
            } else {
                break;
            }
        }
        const int inicio = i;
        // Stopping at "(" separates the table from its column list in "INSERT INTO tab_x(a)".
        // Blanks inside double quotes do not end the word, so esquema."Minha Tab" stays whole.
        while (i < n && !s[i].isSpace() && !em(i, '(') && !em(i, ';') && !em(i, ',') &&
               !(em(i, '-') && em(i + 1, '-')) && !(em(i, '/') && em(i + 1, '*'))) {
            if (em(i, '"')) {
                // A quoted name runs to its closing quote ("" inside is a quote).
                for (++i; i < n; ++i) {
                    if (em(i, '"') && em(i + 1, '"'))
                        ++i;
                    else if (em(i, '"'))
                        break;
                }
            }
            ++i;
        }
        return s.mid(inicio, i - inicio);
    };
    QStringList palavras;
    // Four words suffice for the longest form read here, "DELETE FROM ONLY tab".
    for (int k = 0; k < 4; ++k) {
        const QString p = proximaPalavra();
        if (p.isEmpty())
            break;
        palavras << p;
    }
    const auto palavra = [&palavras](int k) {
        return k < palavras.size() ? palavras[k].toUpper() : QString();
    };
    TEscrita e;
    int alvo = -1;
    const QString comando = palavra(0);
    if ((comando == QLatin1String("INSERT") || comando == QLatin1String("MERGE")) &&
        palavra(1) == QLatin1String("INTO"))
        alvo = 2;
    else if (comando == QLatin1String("DELETE") && palavra(1) == QLatin1String("FROM"))
        alvo = 2;
    else if (comando == QLatin1String("UPDATE"))
        alvo = 1;
    if (alvo < 0)
        return e;
    if (palavra(alvo) == QLatin1String("ONLY"))
        ++alvo;
    // A statement cut off before its table leaves both fields empty, never a command without a
    // table.
    if (alvo >= palavras.size())
        return e;
    e.Comando = comando;
    e.Tabela = palavras[alvo];
    return e;
}

}  // namespace TextoSQL
