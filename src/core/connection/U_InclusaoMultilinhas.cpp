/*
 * Reads the text of a one-row insert into a shape and joins a run of such shapes into one insert
 * of many rows. The constructor parses once: Analisar walks the text from left to right, handing
 * the column list to AnalisarColunas and the row to AnalisarLinha, and any doubt makes the shape
 * invalid rather than guessed at. Texto then looks the run up by its serial numbers in a
 * per-thread cache and calls Montar when it is not there. The shapes passed to Texto must be valid
 * and of one table, which neither it nor Montar checks.
 */
#include "U_InclusaoMultilinhas.h"

#include <QHash>
#include <algorithm>
#include <atomic>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

bool Branco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Bytes from 0x80 up count as part of a name, so a UTF-8 letter never splits a word in two.
bool DeNome(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// Whether the word `p` (lower case) stands at `i` as a word of its own, in any case.
bool Palavra(const QByteArray& t, qsizetype i, const char* p) {
    // Setting bit 0x20 folds an ASCII capital to lower case. The checks on both neighbours keep
    // "values" from matching inside "myvalues" or "values2".
    if (i > 0 && DeNome(t[i - 1]))
        return false;
    qsizetype j = i;
    for (; *p != '\0'; ++p, ++j)
        if (j >= t.size() || (t[j] | 0x20) != *p)
            return false;
    return j >= t.size() || !DeNome(t[j]);
}

// The end of the quoted text or name that opens at `i` (its closing quote), or -1. A text with
// backslash escapes (E'...') is not read: -1.
qsizetype FimAspas(const QByteArray& t, qsizetype i) {
    const char aspa = t[i];
    // The e counts as a prefix only when it stands alone: E'a' is refused, while in like'a' the e
    // ends a longer word and the text is read normally.
    if (aspa == '\'' && i > 0 && (t[i - 1] | 0x20) == 'e' && (i < 2 || !DeNome(t[i - 2])))
        return -1;
    for (qsizetype j = i + 1; j < t.size(); ++j) {
        if (t[j] != aspa)
            continue;
        // A doubled quote is one quote inside the text, so both are passed over: in 'a''b' the end
        // is the last quote.
        if (j + 1 < t.size() && t[j + 1] == aspa) {
            ++j;
            continue;
        }
        return j;
    }
    return -1;
}

// A comment or a dollar quote, which the reading below does not follow.
bool Inseguro(const QByteArray& t, qsizetype i) {
    const char c = t[i];
    const char d = i + 1 < t.size() ? t[i + 1] : '\0';
    return (c == '-' && d == '-') || (c == '/' && d == '*');
}

}  // namespace

TInclusaoMultilinhas::TInclusaoMultilinhas(const QByteArray& Texto, int NumValores)
    : FOriginal(Texto), FNumValores(NumValores) {
    static std::atomic<quint64> series{0};
    // Numbers start at 1, and the atomic increment keeps them distinct when several threads build
    // shapes.
    FSerie = ++series;
    FValida = NumValores > 0 && NumValores <= kMaximoValores && Analisar(Texto);
    // A parse can fail halfway, so whatever it had collected is dropped.
    if (!FValida) {
        FTabela.clear();
        FColunas.clear();
        FChaves.clear();
        FItens.clear();
    }
}

// Each part must start where the previous one ended, so i carries the position through the whole
// text. On false, the fields may be partly filled; the constructor clears them.
bool TInclusaoMultilinhas::Analisar(const QByteArray& t) {
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n && Branco(t[i]))
        ++i;
    if (!Palavra(t, i, "insert"))
        return false;
    // The table, up to its list of columns, with no marker on the way.
    for (; i < n && t[i] != '('; ++i) {
        const char c = t[i];
        if (c == '\'' || c == '"') {
            i = FimAspas(t, i);
            if (i < 0)
                return false;
        } else if (c == '$' || c == ';' || c == ')' || Inseguro(t, i) || Palavra(t, i, "values")) {
            return false;
        }
    }
    // The first ")" closes the list, because AnalisarColunas refuses quoted names and parentheses.
    const qsizetype fimLista = t.indexOf(')', i);
    if (i >= n || fimLista < 0)
        return false;
    FTabela = t.left(i).trimmed();
    if (!AnalisarColunas(t.mid(i + 1, fimLista - i - 1)))
        return false;
    i = fimLista + 1;
    while (i < n && Branco(t[i]))
        ++i;
    if (!Palavra(t, i, "values"))
        return false;
    i += 6;
    while (i < n && Branco(t[i]))
        ++i;
    if (i >= n || t[i] != '(' || !AnalisarLinha(t, i))
        return false;
    // Nothing after the row but blanks and the final ";".
    for (; i < n; ++i)
        if (!Branco(t[i]) && !(t[i] == ';' && i == n - 1))
            return false;
    // Item k belongs to column k; Montar relies on this when it uses a column's index to pick the
    // value.
    if (FItens.size() != FColunas.size())
        return false;
    // Every value bound is used: the rows' values are bound one after the other.
    std::vector<bool> usado(std::size_t(FNumValores) + 1, false);
    // Example: "values ($1,$1)" with two values bound uses only one of them and is refused. With
    // one value bound it is accepted, since repeating a marker is allowed.
    int usados = 0;
    for (const TItem& item : FItens)
        for (const int m : item.Marcadores)
            if (!usado[std::size_t(m)]) {
                usado[std::size_t(m)] = true;
                ++usados;
            }
    return usados == FNumValores;
}

bool TInclusaoMultilinhas::AnalisarColunas(const QByteArray& Lista) {
    for (const QByteArray& parte : Lista.split(',')) {
        const QByteArray nome = parte.trimmed();
        if (nome.isEmpty())
            return false;
        for (const char c : nome)
            if (!DeNome(c) || c == '$')
                return false;
        // Compared in capitals, so "a,A" is a repeated column and is refused. Montar uses the same
        // key to match columns across shapes.
        const QByteArray chave = nome.toUpper();
        for (const QByteArray& k : FChaves)
            if (k == chave)
                return false;
        FColunas.push_back(nome);
        FChaves.push_back(chave);
    }
    return true;
}

// Enters with i on the opening "(" and, on success, leaves it just after the matching ")". The
// text is cut at each marker, so an item has one more piece than it has markers: coalesce($1,0)
// becomes "coalesce(", marker 1 and ",0)".
bool TInclusaoMultilinhas::AnalisarLinha(const QByteArray& t, qsizetype& i) {
    const qsizetype n = t.size();
    TItem item;
    QByteArray trecho;
    int profundidade = 0;
    for (++i; i < n; ++i) {
        const char c = t[i];
        if (c == '\'' || c == '"') {
            const qsizetype f = FimAspas(t, i);
            if (f < 0)
                return false;
            // Quoted text is copied whole, so a comma, parenthesis or "$1" inside it is not taken
            // for syntax.
            trecho += t.mid(i, f - i + 1);
            i = f;
            continue;
        }
        if (c == ';' || Inseguro(t, i))
            return false;
        if (c == '$') {
            qsizetype j = i + 1;
            qint64 marcador = 0;
            // Stops as soon as the number passes FNumValores, so a long run of digits can't
            // overflow. A "$" with no digit after it, as in a dollar quote, is refused below.
            while (j < n && t[j] >= '0' && t[j] <= '9' && marcador <= FNumValores)
                marcador = marcador * 10 + (t[j++] - '0');
            if (j == i + 1 || marcador < 1 || marcador > FNumValores || (j < n && DeNome(t[j])))
                return false;
            item.Trechos.push_back(std::exchange(trecho, QByteArray()));
            item.Marcadores.push_back(int(marcador));
            i = j - 1;
            continue;
        }
        // Only a comma or ")" outside inner parentheses ends a value; the comma in coalesce($1,0)
        // is at depth 1 and stays in the text.
        if (profundidade == 0 && (c == ',' || c == ')')) {
            item.Trechos.push_back(std::exchange(trecho, QByteArray()));
            if (item.Marcadores.empty() && item.Trechos.front().trimmed().isEmpty())
                return false;
            FItens.push_back(std::exchange(item, TItem()));
            if (c == ')') {
                ++i;
                return true;
            }
            continue;
        }
        if (c == '(')
            ++profundidade;
        else if (c == ')')
            --profundidade;
        trecho += c;
    }
    return false;
}

QByteArray TInclusaoMultilinhas::Texto(const std::vector<const TInclusaoMultilinhas*>& Linhas) {
    // A shape never changes and its number is never given again: the numbers of the run's
    // shapes name its text.
    std::string chave;
    // Each number takes a fixed 8 bytes, so two different runs can't produce the same key.
    chave.reserve(Linhas.size() * sizeof(quint64));
    for (const TInclusaoMultilinhas* l : Linhas)
        chave.append(reinterpret_cast<const char*>(&l->FSerie), sizeof l->FSerie);
    constexpr std::size_t kMaximoTextos = 256;
    thread_local std::unordered_map<std::string, QByteArray> textos;
    if (const auto it = textos.find(chave); it != textos.end())
        return it->second;
    QByteArray r = Montar(Linhas);
    // The cache is emptied whole when full, which bounds its memory without tracking use; a
    // dropped text is simply built again.
    if (textos.size() >= kMaximoTextos)
        textos.clear();
    textos.emplace(std::move(chave), r);
    return r;
}

// Example: shapes (a,b) and (a,c), two values each, give columns a,b,c and rows
// ($1,$2,DEFAULT),($3,DEFAULT,$4).
QByteArray TInclusaoMultilinhas::Montar(const std::vector<const TInclusaoMultilinhas*>& Linhas) {
    QByteArray r;
    if (Linhas.empty())
        return r;
    // The columns of every shape, in the order they first appear.
    std::vector<const TInclusaoMultilinhas*> formas;
    std::vector<QByteArray> colunas;
    QHash<QByteArray, int> indices;
    for (const TInclusaoMultilinhas* l : Linhas) {
        // Shapes are told apart by address, so one that repeats along the run has its columns
        // mapped once.
        if (std::find(formas.begin(), formas.end(), l) != formas.end())
            continue;
        formas.push_back(l);
        for (std::size_t c = 0; c < l->FChaves.size(); ++c)
            if (!indices.contains(l->FChaves[c])) {
                indices.insert(l->FChaves[c], int(colunas.size()));
                colunas.push_back(l->FColunas[c]);
            }
    }
    // Per shape, the value it gives each column (-1: DEFAULT).
    std::vector<std::vector<int>> itens;
    for (const TInclusaoMultilinhas* f : formas) {
        std::vector<int> item(colunas.size(), -1);
        for (std::size_t c = 0; c < f->FChaves.size(); ++c)
            item[std::size_t(indices.value(f->FChaves[c]))] = int(c);
        itens.push_back(std::move(item));
    }
    r.reserve(qsizetype(Linhas.size()) * qsizetype(colunas.size()) * 8 + 256);
    r += Linhas.front()->FTabela;
    r += " ( ";
    for (std::size_t c = 0; c < colunas.size(); ++c) {
        if (c > 0)
            r += ',';
        r += colunas[c];
    }
    r += ") values ";
    int base = 0;
    for (std::size_t l = 0; l < Linhas.size(); ++l) {
        const TInclusaoMultilinhas* f = Linhas[l];
        const std::size_t forma =
            std::size_t(std::find(formas.begin(), formas.end(), f) - formas.begin());
        r += l > 0 ? ",(" : "(";
        for (std::size_t c = 0; c < colunas.size(); ++c) {
            if (c > 0)
                r += ',';
            const int i = itens[forma][c];
            if (i < 0) {
                r += "DEFAULT";
                continue;
            }
            const TItem& item = f->FItens[std::size_t(i)];
            for (std::size_t m = 0; m < item.Marcadores.size(); ++m) {
                r += item.Trechos[m];
                r += '$';
                r += QByteArray::number(item.Marcadores[m] + base);
            }
            r += item.Trechos.back();
        }
        r += ')';
        // Advances by the values the row binds, not by its columns, so the next row's $1 follows
        // this row's last value. The sum over the run has to stay within kMaximoValores, which the
        // caller sees to.
        base += f->FNumValores;
    }
    return r;
}
