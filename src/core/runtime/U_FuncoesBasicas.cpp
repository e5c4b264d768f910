// Text operations of FuncoesBasicas.
#include "U_FuncoesBasicas.h"

#include <algorithm>

#include "U_Formatacao.h"

namespace {

// Fills a list from a text the way a string list takes its Text: items end at CR LF, CR or LF,
// and a final line break adds no empty item.
void DefinirTextoLista(QStringList& lista, const QString& texto) {
    lista.clear();
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        qsizetype inicio = i;
        // The inner loop stops at the first break, so two breaks in a row give an empty item:
        // "a\n\nb" becomes "a", "", "b".
        while (i < n && texto[i] != QLatin1Char('\r') && texto[i] != QLatin1Char('\n'))
            ++i;
        lista.append(texto.mid(inicio, i - inicio));
        // CR is tested before LF so that the pair CR LF is consumed as one break. In the order LF
        // CR each character ends an item of its own, with an empty item between them.
        if (i < n && texto[i] == QLatin1Char('\r'))
            ++i;
        if (i < n && texto[i] == QLatin1Char('\n'))
            ++i;
    }
}

bool LetraMinusculaAscii(QChar c) {
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

// Shifts the code by the distance between 'a' and 'A', which holds only for a to z; an accented
// letter such as "ã" comes back unchanged.
QChar MaiusculaAscii(QChar c) {
    return LetraMinusculaAscii(c) ? QChar(c.unicode() - 'a' + 'A') : c;
}

// Upper-cases the first character and every character after one of the given ones.
QString MaiusculasApos(const QString& texto, const QString& separadores) {
    QString r = texto;
    for (qsizetype i = 0; i < r.size(); ++i) {
        // The test i == 0 must come first: it capitalises the first character and keeps r[i - 1]
        // from being read before the start of the text.
        if (i == 0 || separadores.contains(r[i - 1]))
            r[i] = MaiusculaAscii(r[i]);
    }
    return r;
}

}  // namespace

QString FuncoesBasicas::PreencheCaractere(const QString& Texto, QChar Orientacao,
                                          QChar CaracPreenchimento, int Tamanho) {
    if (Tamanho <= 0)
        return QString();
    if (Texto.size() >= Tamanho)
        return Texto.left(Tamanho);
    const QChar preenche = CaracPreenchimento.isNull() ? QLatin1Char(' ') : CaracPreenchimento;
    // The count is positive here because both returns above took the other cases. "12" with 'E',
    // '0' and 5 gives "000" + "12".
    const QString enchimento(Tamanho - Texto.size(), preenche);
    // The comparison is exact: a lower-case 'e' pads on the right like any other character.
    return Orientacao == QLatin1Char('E') ? enchimento + Texto : Texto + enchimento;
}

QString FuncoesBasicas::PreencheCaractere(const QString& Texto, const QString& Orientacao,
                                          const QString& CaracPreenchimento, int Tamanho) {
    // The empty checks keep at(0) from reading an empty text. The null character then falls
    // through to padding on the right and to the blank filler.
    return PreencheCaractere(Texto, Orientacao.isEmpty() ? QChar() : Orientacao.at(0),
                             CaracPreenchimento.isEmpty() ? QChar() : CaracPreenchimento.at(0),
                             Tamanho);
}

QString FuncoesBasicas::AutoCompletar(const QString& Valor, const QString& Caracter, int Quantidade,
                                      const QString& Posicao) {
    // An empty Caracter returns Valor unpadded, which also protects the at(0) below. A zero or
    // negative Quantidade ends here too.
    if (Valor.size() >= Quantidade || Caracter.isEmpty())
        return Valor;
    const QString enchimento(Quantidade - Valor.size(), Caracter.at(0));
    return Posicao == QLatin1String("E") ? enchimento + Valor : Valor + enchimento;
}

QString FuncoesBasicas::IntToStrZero(qint32 nValor, int nTamanho) {
    // The cast selects the qint64 overload; without it the function would call itself endlessly.
    return IntToStrZero(static_cast<qint64>(nValor), nTamanho);
}

QString FuncoesBasicas::IntToStrZero(qint64 nValor, int nTamanho) {
    const QString numero = QString::number(nValor);
    if (nTamanho <= 0)
        return QString();
    // Keeps the leading digits, not the trailing ones: 12345 with size 3 gives "123".
    if (numero.size() >= nTamanho)
        return numero.left(nTamanho);
    return QString(nTamanho - numero.size(), QLatin1Char('0')) + numero;
}

QString FuncoesBasicas::StrZero(double x, int Zeros, int Deci) {
    // Format 'f' prevents an exponent, and a negative Deci counts as 0. Zeros covers the whole
    // text, point included: 3.14159 with Zeros 8 and Deci 2 gives "00003.14".
    const QString numero = QString::number(x, 'f', std::max(Deci, 0));
    if (numero.size() >= Zeros)
        return numero;
    return QString(Zeros - numero.size(), QLatin1Char('0')) + numero;
}

QString FuncoesBasicas::Alltrim(const QString& Text) {
    QString r = Text;
    r.remove(QLatin1Char(' '));
    return r;
}

void FuncoesBasicas::Split(const Tstr1& Delimiter, const QString& Input, QStringList& Strings) {
    // Without a delimiter there is no at(0) to read, so the text is split at its line breaks
    // alone.
    if (Delimiter.isEmpty()) {
        DefinirTextoLista(Strings, Input);
        return;
    }
    const QChar delimitador = Delimiter.at(0);
    QString texto = Input;
    if (texto.endsWith(delimitador))
        texto.chop(1);
    // Turning delimiters into line breaks lets the list filler do the splitting, which is why
    // breaks already in Input separate items as well. "a;;b;" loses its last ";" and yields "a",
    // "", "b".
    texto.replace(delimitador, QLatin1Char('\n'));
    DefinirTextoLista(Strings, texto);
}

QString FuncoesBasicas::SubListaAVersusListaB(const QString& ListaA, const QString& ListaB,
                                              const Tstr1& Delimiter) {
    QStringList a;
    QStringList b;
    Split(Delimiter, ListaA, a);
    Split(Delimiter, ListaB, b);
    const auto antes = [](const QString& x, const QString& y) {
        return QString::compare(x, y, Qt::CaseInsensitive) < 0;
    };
    // The stable sort leaves items that differ only in case in their ListaA order. Duplicates are
    // kept, and ListaB needs no sorting because it is searched linearly.
    std::stable_sort(a.begin(), a.end(), antes);
    QString resultado;
    for (const QString& item : a) {
        // "b;A;c" against "a" gives "b;c;". The closing delimiter does no harm if the result goes
        // back through Split, which drops it.
        if (!b.contains(item, Qt::CaseInsensitive))
            resultado += item + Delimiter.left(1);
    }
    return resultado;
}

QString FuncoesBasicas::SomenteNumeros(const QString& Valor) {
    QString r;
    for (QChar c : Valor) {
        // An explicit range rather than a Unicode digit test, so digits of other scripts are
        // dropped.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    }
    return r;
}

QString FuncoesBasicas::SomenteLetras(const QString& Valor) {
    QString r;
    // Upper-casing first lets one range test serve both cases. Accented letters fall outside it
    // and vanish: "São" gives "SO".
    for (QChar c : Valor.toUpper()) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            r += c;
    }
    return r;
}

QString FuncoesBasicas::SomenteCaracteres(const QString& Valor) {
    QString r;
    for (QChar c : Valor.toUpper()) {
        // Blanks, punctuation and accented letters pass: "a1-b2" gives "A-B".
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            r += c;
    }
    return r;
}

QString FuncoesBasicas::SomenteCaracteresValidos(const QString& Valor,
                                                 const QString& CaracteresValidos) {
    QString r;
    for (QChar c : Valor) {
        // The match is case-sensitive; order and repetitions follow Valor.
        if (CaracteresValidos.contains(c))
            r += c;
    }
    return r;
}

QString FuncoesBasicas::MixCase(const QString& InString) {
    // Lower-casing first leaves capitals only where a separator calls for them: "ANA D'AVILA"
    // becomes "Ana D'Avila".
    return MaiusculasApos(InString.toLower(), QStringLiteral(" '\"-.("));
}

QString FuncoesBasicas::PrimeiraLetraMaiuscula(const QString& Texto) {
    return MaiusculasApos(Texto.trimmed().toLower(), QStringLiteral(" "));
}

QString FuncoesBasicas::TrocarCaractereEspecial(const QString& AValue) {
    // Accented letters and their plain form, case kept.
    static const QString acentos = QStringLiteral(
        "ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ"
        "àáâãäçèéêëìíîïñòóôõöùúûü");
    // Paired with acentos by position: both texts must keep the same length and order, so a new
    // letter goes into both at the same index.
    static const QString semAcento = QStringLiteral(
        "AAAAACEEEEIIIINOOOOOUUUU"
        "aaaaaceeeeiiiinooooouuuu");
    QString r;
    r.reserve(AValue.size());
    for (QChar c : AValue) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) {
            r += c;
        } else if (LetraMinusculaAscii(c)) {
            r += MaiusculaAscii(c);
        } else {
            // The search returns -1 for an unlisted character, which the next line turns into a
            // blank. Each input character yields exactly one output character, so the length is
            // preserved.
            const qsizetype i = acentos.indexOf(c);
            r += i >= 0 ? semAcento.at(i) : QLatin1Char(' ');
        }
    }
    return r;
}

QString FuncoesBasicas::RemoverEnterSQL(const QString& strSQL) {
    QString r = strSQL;
    // Only the full pair is replaced; a lone CR or LF stays in the text.
    r.replace(QLatin1String("\r\n"), QLatin1String(" "));
    return r;
}

QString FuncoesBasicas::RemoverPontoOuVirgula(const QString& value) {
    QString r = value;
    r.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    return r;
}

QString FuncoesBasicas::LimpaCNPJ(const QString& cnpj) {
    QString r = cnpj;
    r.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    return r;
}

qint64 FuncoesBasicas::ValidaNenhum(qint64 Valor) {
    return Valor == -1 ? 0 : Valor;
}

QString FuncoesBasicas::ValidaNenhum(const QString& Valor) {
    return Valor == QLatin1String("-1") ? QString() : Valor;
}

qint64 FuncoesBasicas::StringVaziaToInt(const QString& Valor) {
    bool ok = false;
    // Decimals and values beyond 64 bits also fail the conversion and give 0, as "12,5" does.
    const qint64 v = Valor.trimmed().toLongLong(&ok, 10);
    return ok ? v : 0;
}

QString FuncoesBasicas::AdicionarBarraData8Dig(const QString& Data8Dig) {
    // Restores a leading zero lost from the day: "1022024" becomes "01022024", then "01/02/2024".
    // Text beyond 8 characters is cut, and the digits are not checked as a date, so blank input
    // gives "00/00/0000".
    const QString d = PreencheCaractere(Data8Dig.trimmed(), QLatin1Char('E'), QLatin1Char('0'), 8);
    return d.mid(0, 2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4, 4);
}

QString FuncoesBasicas::IncluirBarraFinalPath(const QString& Text, bool IsFTP) {
    // Local paths and FTP addresses both take "/" here.
    Q_UNUSED(IsFTP);
    // An empty Text does not end in "/" and therefore becomes "/".
    if (Text.endsWith(QLatin1Char('/')))
        return Text;
    return Text + QLatin1Char('/');
}

QString FuncoesBasicas::ValorPorExtenso(const Currency& Valor) {
    Q_UNUSED(Valor);
    return QString();
}
