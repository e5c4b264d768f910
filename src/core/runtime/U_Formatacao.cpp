/*
 * Turns numbers, currency amounts, dates and times into Brazilian text and reads numbers and dates
 * back, with fixed symbols instead of the machine's locale. For masks, a number first becomes a
 * Decimal, a string of digits with an exponent, so that rounding works on decimal digits and not
 * on binary fractions. The mask is parsed into sections, one is chosen by the sign, and the digits
 * are laid over its places. Dates take another path: a single walker expands the mask field by
 * field and calls itself once for the fields that stand for a whole fixed mask.
 */
#include "U_Formatacao.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "U_VorstalException.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Decimal digits of a number: |value| = 0.<digitos> x 10^expoente. The digits carry no leading
// and no trailing zeros; none at all means zero.

struct Decimal {
    // A zero may carry the sign too (-0.0 does), so the sign is used only after Zero() has been
    // ruled out.
    bool negativo = false;
    std::string digitos;
    int expoente = 0;

    bool Zero() const { return digitos.empty(); }
};

// Restores the form described above after the digits change. Each leading zero dropped lowers the
// exponent by one, which keeps the value: "0050" with exponent 4 becomes "5" with exponent 2,
// still 50. Trailing zeros go without touching the exponent.
void Normalizar(Decimal& d) {
    size_t inicio = 0;
    while (inicio < d.digitos.size() && d.digitos[inicio] == '0')
        ++inicio;
    d.digitos.erase(0, inicio);
    d.expoente -= int(inicio);
    while (!d.digitos.empty() && d.digitos.back() == '0')
        d.digitos.pop_back();
    if (d.digitos.empty())
        d.expoente = 0;
}

// Keeps the first `manter` digits, rounding half away from zero.
void ManterDigitos(Decimal& d, int manter) {
    // With no digit beyond the kept ones there is nothing to round.
    if (d.Zero() || manter >= int(d.digitos.size()))
        return;
    // The first digit lies below the one that would decide the rounding, so the result is zero:
    // 0.0009 has exponent -3, and two places ask for -1 digits.
    if (manter < 0) {
        d.digitos.clear();
        d.expoente = 0;
        return;
    }
    // Here manter may be 0, when the first digit itself decides. 0.006 to two places has digits
    // "6" and exponent -2: nothing is kept, and the carry below writes "1" with exponent -1, that
    // is 0.01.
    const bool sobe = d.digitos[size_t(manter)] >= '5';
    d.digitos.resize(size_t(manter));
    if (sobe) {
        int i = manter - 1;
        while (i >= 0 && d.digitos[size_t(i)] == '9') {
            d.digitos[size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digitos[size_t(i)];
        } else {
            // The carry ran past the first digit. 9.99 to one place turns "99" into "00" and then
            // "100", while the exponent goes from 1 to 2: the result is 10.
            d.digitos.insert(d.digitos.begin(), '1');
            ++d.expoente;
        }
    }
    Normalizar(d);
}

// The exponent tells how many digits stand before the point, so adding the places gives the digits
// to keep: 123.456 to two places keeps 3 + 2 = 5 and becomes 123.46.
void ArredondarCasas(Decimal& d, int casas) {
    ManterDigitos(d, d.expoente + casas);
}

void ArredondarSignificativos(Decimal& d, int significativos) {
    ManterDigitos(d, significativos);
}

// The double correctly rounded to 15 significant digits: the precision the system shows.
Decimal DecimalDeDouble(double v) {
    Decimal d;
    d.negativo = std::signbit(v);
    if (v == 0.0)
        return d;
    char buf[64];
    // One digit before the point and 14 after it make the 15. The double nearest to 1.005 lies
    // slightly below it, but reads here as exactly 1.005, so a later rounding to two places gives
    // 1.01.
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const std::string texto(buf, r.ptr);  // d.dddddddddddddde+XX
    const size_t e = texto.find('e');
    d.digitos = texto.substr(0, 1) + texto.substr(2, e - 2);
    // Scientific form has one digit before the point and Decimal has none, hence the plus one:
    // 1234.5 is written with e+03 and gets exponent 4.
    d.expoente = std::stoi(texto.substr(e + 1)) + 1;
    Normalizar(d);
    return d;
}

Decimal DecimalDeCurrency(const Currency& c) {
    Decimal d;
    const qint64 raw = c.Raw();
    d.negativo = raw < 0;
    // Negated as an unsigned number, because the lowest qint64 has no positive counterpart in its
    // own type.
    const quint64 abs = d.negativo ? quint64(0) - quint64(raw) : quint64(raw);
    d.digitos = std::to_string(abs);
    // The raw value is taken as ten-thousandths, so its last four digits are decimals: raw 12500
    // gets exponent 1 and reads 1.25, raw 5 gets exponent -3 and reads 0.0005.
    d.expoente = int(d.digitos.size()) - 4;
    Normalizar(d);
    return d;
}

// The general form: plain digits while the number has up to 15 integer digits and is not
// below 0.0001, otherwise scientific ("1,5E20", "1E-5"); decimal comma, no thousands.
QString TextoGeral(const Decimal& d) {
    if (d.Zero())
        return QStringLiteral("0");
    const QString digitos = QString::fromLatin1(d.digitos.data(), qsizetype(d.digitos.size()));
    QString texto;
    // The limits are in terms of 0.d form: 0.0001 has exponent -3 and stays plain, while 0.00001
    // has -4 and becomes "1E-5".
    if (d.expoente > 15 || d.expoente < -3) {
        texto = digitos.left(1);
        if (digitos.size() > 1)
            texto += u',' + digitos.mid(1);
        texto += u'E' + QString::number(d.expoente - 1);
    } else if (d.expoente <= 0) {
        texto = QStringLiteral("0,") + QString(-d.expoente, u'0') + digitos;
    } else {
        // Zeros fill the integer places the digits do not reach, since trailing zeros were
        // dropped: "15" with exponent 4 is 1500.
        texto = digitos.left(d.expoente).leftJustified(d.expoente, u'0');
        if (digitos.size() > d.expoente)
            texto += u',' + digitos.mid(d.expoente);
    }
    return d.negativo ? u'-' + texto : texto;
}

// ---------------------------------------------------------------------------------------------
// Number masks: 0 and # digit places, "." the decimal point, "," asks for thousands separators
// (wherever it stands), E+ E- e+ e- scientific notation, quoted texts, ";" between the sections
// for positive, negative and zero values. Anything else is copied.

struct ItemMascara {
    enum Tipo { Digito, Ponto, Literal, Expoente } tipo = Literal;
    bool zero = false;  // a "0" digit place (always shown)
    QString texto;      // literal text; for Expoente the letter
    // Set by E+, which writes the plus sign as well; E- shows only a minus.
    bool sinalSempre = false;
    // The least number of exponent digits; shorter ones are padded with zeros.
    int digitosExpoente = 0;
};

// One section of a mask: its items in order, plus the facts about its digit places that must be
// known before the first of them is written.
struct SecaoMascara {
    std::vector<ItemMascara> itens;
    // An empty second or third section gives way to the first.
    bool vazia = true;
    bool milhar = false;
    bool cientifica = false;
    int totalDigitos = 0;
    int indiceDecimal = -1;  // digit places before the decimal point
    int primeiroZero = -1;   // index of the first "0" place
    int fimZeros = 0;        // one past the index of the last "0" place
};

void AdicionarLiteral(SecaoMascara& s, const QString& texto) {
    if (!s.itens.empty() && s.itens.back().tipo == ItemMascara::Literal)
        s.itens.back().texto += texto;
    else
        s.itens.push_back({ItemMascara::Literal, false, texto, false, 0});
}

// Splits a mask into sections; there is at least one, even for an empty mask. "#,##0.00" gives six
// digit places with indiceDecimal 4, primeiroZero 3, fimZeros 6 and milhar set.
std::vector<SecaoMascara> LerMascara(const QString& mascara) {
    std::vector<SecaoMascara> secoes(1);
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        SecaoMascara& s = secoes.back();
        const QChar c = mascara[i];
        if (c == u';') {
            secoes.emplace_back();
            continue;
        }
        s.vazia = false;
        if (c == u'"' || c == u'\'') {
            const qsizetype fim = mascara.indexOf(c, i + 1);
            // A quote that is never closed runs to the end of the mask.
            const qsizetype ate = fim < 0 ? mascara.size() : fim;
            AdicionarLiteral(s, mascara.mid(i + 1, ate - i - 1));
            i = ate;
        } else if ((c == u'0' || c == u'#') && !s.cientifica) {
            if (c == u'0') {
                if (s.primeiroZero < 0)
                    s.primeiroZero = s.totalDigitos;
                s.fimZeros = s.totalDigitos + 1;
            }
            s.itens.push_back({ItemMascara::Digito, c == u'0', {}, false, 0});
            ++s.totalDigitos;
        } else if (c == u'.' && !s.cientifica) {
            // Only the first point counts; later ones are dropped.
            if (s.indiceDecimal < 0) {
                s.indiceDecimal = s.totalDigitos;
                s.itens.push_back({ItemMascara::Ponto, false, {}, false, 0});
            }
        } else if (c == u',' && !s.cientifica) {
            s.milhar = true;
        } else if ((c == u'E' || c == u'e') && !s.cientifica && i + 1 < mascara.size() &&
                   (mascara[i + 1] == u'+' || mascara[i + 1] == u'-')) {
            ItemMascara e{ItemMascara::Expoente, false, QString(c), mascara[i + 1] == u'+', 0};
            i += 1;
            while (i + 1 < mascara.size() && mascara[i + 1] == u'0' && e.digitosExpoente < 4) {
                ++e.digitosExpoente;
                ++i;
            }
            s.itens.push_back(e);
            // From here to the end of the section, digit marks, points and commas are plain text,
            // a fifth exponent zero included.
            s.cientifica = true;
        } else {
            AdicionarLiteral(s, QString(c));
        }
    }
    for (SecaoMascara& s : secoes) {
        // Without a point every place is an integer place. Without a "0" the index lands past the
        // last place, so no zero is forced.
        if (s.indiceDecimal < 0)
            s.indiceDecimal = s.totalDigitos;
        if (s.primeiroZero < 0)
            s.primeiroZero = s.totalDigitos;
    }
    return secoes;
}

// Writes |valor| with one section; `arredondouZero` tells whether the shown value is zero.
QString FormatarSecao(const SecaoMascara& s, Decimal valor, bool& arredondouZero) {
    int expoente10 = 0;
    if (s.cientifica) {
        ArredondarSignificativos(valor, std::max(s.totalDigitos, 1));
        // Done after the rounding, since a carry may have moved the exponent. 12345 with
        // "0.00E+00" keeps "123"; its exponent 5 becomes 1, the mask's integer places, and the
        // power shown is 5 - 1 = 4: "1,23E+04".
        if (!valor.Zero()) {
            expoente10 = valor.expoente - s.indiceDecimal;
            valor.expoente = s.indiceDecimal;
        }
    } else {
        ArredondarCasas(valor, s.totalDigitos - s.indiceDecimal);
    }
    // Judged on the rounded value: 0.004 with "0.00" counts as zero here, and the caller then
    // chooses the section again.
    arredondouZero = valor.Zero();

    // Integer digits (without leading zeros) and decimal digits (without trailing zeros).
    std::string inteiros;
    std::string decimais;
    if (valor.expoente > 0) {
        // The digits may end before the point does: 1500 is held as "15" with exponent 4 and gets
        // its two zeros back here.
        inteiros =
            valor.digitos.substr(0, size_t(std::min<int>(valor.expoente, valor.digitos.size())));
        inteiros.append(size_t(valor.expoente) - inteiros.size(), '0');
        if (int(valor.digitos.size()) > valor.expoente)
            decimais = valor.digitos.substr(size_t(valor.expoente));
    } else if (!valor.Zero()) {
        // A negative exponent counts the zeros after the point: 0.05 is "5" with exponent -1 and
        // gives "05".
        decimais = std::string(size_t(-valor.expoente), '0') + valor.digitos;
    }
    const int nInteiros = int(inteiros.size());
    const int nDecimais = int(decimais.size());

    QString saida;
    // posicao counts the integer places from the point, the units being 1. The separator follows
    // the digits at 4, 7, 10 and so on, so 1234567 gives "1.234.567".
    const auto digitoInteiro = [&](int posicao, char digito) {
        saida += QChar(digito);
        if (s.milhar && posicao > 1 && (posicao - 1) % 3 == 0)
            saida += u'.';
    };
    // With "0" and 1234 the mask has one place: 1, 2 and 3 are written here at positions 4, 3 and
    // 2, and the place itself takes the 4. With enough places the loop does not run.
    const auto excedentes = [&](int lugares) {
        // Integer digits beyond the places of the mask all go before the first place.
        for (int j = 0; j < nInteiros - lugares; ++j)
            digitoInteiro(nInteiros - j, inteiros[size_t(j)]);
    };

    // Counts the digit places met so far, integer and decimal together, to match the indexes kept
    // in the section.
    int k = 0;
    bool pontoEscrito = false;
    for (const ItemMascara& item : s.itens) {
        switch (item.tipo) {
            case ItemMascara::Digito:
                if (k < s.indiceDecimal) {
                    const int posicao = s.indiceDecimal - k;
                    if (k == 0)
                        excedentes(s.indiceDecimal);
                    // The number is aligned to the right of its places. A place with no digit
                    // shows a zero only from the first "0" on: 12 gives "0012" with "0000" and
                    // "12" with "####".
                    if (posicao <= nInteiros)
                        digitoInteiro(posicao, inteiros[size_t(nInteiros - posicao)]);
                    else if (k >= s.primeiroZero)
                        digitoInteiro(posicao, '0');
                } else {
                    const int d = k - s.indiceDecimal;
                    // Missing decimals are filled up to the last "0" place only: 1.5 with "0.00#"
                    // gives "1,50".
                    if (d < nDecimais)
                        saida += QChar(decimais[size_t(d)]);
                    else if (k < s.fimZeros)
                        saida += u'0';
                }
                ++k;
                break;
            case ItemMascara::Ponto:
                if (!pontoEscrito) {
                    pontoEscrito = true;
                    // A mask such as ".00" has no integer place that could write the integer
                    // digits, so they all go out here: 12.5 gives "12,50".
                    if (s.indiceDecimal == 0)
                        excedentes(0);
                    // The comma is written only when a decimal will follow: "0.##" shows 3 as "3"
                    // and 3.5 as "3,5".
                    if (s.fimZeros > s.indiceDecimal || nDecimais > 0)
                        saida += u',';
                }
                break;
            case ItemMascara::Literal:
                saida += item.texto;
                break;
            case ItemMascara::Expoente: {
                saida += item.texto;
                if (expoente10 < 0)
                    saida += u'-';
                else if (item.sinalSempre)
                    saida += u'+';
                saida += QString::number(std::abs(expoente10))
                             .rightJustified(item.digitosExpoente, u'0');
                break;
            }
        }
    }
    return saida;
}

// Chooses the section and settles the sign. A negative number with a section of its own gets no
// minus, since that section brings its own marks: -5 is "(5,00)" with "0.00;(0.00)" and "-5,00"
// with "0.00".
QString FormatarDecimal(const QString& mascara, const Decimal& valor) {
    const std::vector<SecaoMascara> secoes = LerMascara(mascara);
    const bool temNegativa = secoes.size() >= 2 && !secoes[1].vazia;
    const bool temZero = secoes.size() >= 3 && !secoes[2].vazia;
    Decimal absoluto = valor;
    absoluto.negativo = false;

    int indice = 0;
    if (valor.Zero() && temZero)
        indice = 2;
    else if (valor.negativo && !valor.Zero() && temNegativa)
        indice = 1;
    // More than 18 integer digits do not fit a mask: the general form is shown instead.
    if (!secoes[size_t(indice)].cientifica && valor.expoente > 18)
        return TextoGeral(valor);
    bool arredondouZero = false;
    QString texto = FormatarSecao(secoes[size_t(indice)], absoluto, arredondouZero);
    // -0.001 with "0.00;(0.00)" first goes through the negative section; it is written again with
    // the first one and gives "0,00" instead of "(0,00)".
    if (arredondouZero && !valor.Zero()) {
        // A value that only rounds to zero is shown as zero, with no sign.
        return FormatarSecao(secoes[temZero ? 2 : 0], Decimal(), arredondouZero);
    }
    if (valor.negativo && !valor.Zero() && indice == 0)
        texto.prepend(u'-');
    return texto;
}

QString TextoNaoFinito(double v) {
    if (std::isnan(v))
        return QStringLiteral("NAN");
    return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// ---------------------------------------------------------------------------------------------
// Names

const char16_t* const kMeses[12] = {u"Janeiro",  u"Fevereiro", u"Março",    u"Abril",
                                    u"Maio",     u"Junho",     u"Julho",    u"Agosto",
                                    u"Setembro", u"Outubro",   u"Novembro", u"Dezembro"};
const char16_t* const kMesesAbreviados[12] = {u"Jan", u"Fev", u"Mar", u"Abr", u"Mai", u"Jun",
                                              u"Jul", u"Ago", u"Set", u"Out", u"Nov", u"Dez"};
// Monday first, as QDate::dayOfWeek counts.
const char16_t* const kDias[7] = {u"Segunda-feira", u"Terça-feira", u"Quarta-feira",
                                  u"Quinta-feira",  u"Sexta-feira", u"Sábado",
                                  u"Domingo"};
const char16_t* const kDiasAbreviados[7] = {u"Seg", u"Ter", u"Qua", u"Qui", u"Sex", u"Sáb", u"Dom"};

const QString kFormatoDataCurta = QStringLiteral("dd/mm/yyyy");
// The quotes keep the d of "de" from being read as a day field.
const QString kFormatoDataLonga = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
const QString kFormatoHoraCurta = QStringLiteral("hh:nn");
const QString kFormatoHoraLonga = QStringLiteral("hh:nn:ss");

// ---------------------------------------------------------------------------------------------
// Date masks

bool ComecaCom(const QString& m, qsizetype i, QStringView alvo) {
    // mid stops at the end of the mask, so a mark cut short there simply compares unequal.
    return QStringView(m).mid(i, alvo.size()).compare(alvo, Qt::CaseInsensitive) == 0;
}

// Searches the whole mask beforehand, because the am/pm mark may stand after the hour field it
// changes. Marks inside quotes do not count, and an unclosed quote hides the rest.
bool UsaDozeHoras(const QString& m) {
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype fim = m.indexOf(c, i + 1);
            if (fim < 0)
                return false;
            i = fim;
        } else if (ComecaCom(m, i, u"am/pm") || ComecaCom(m, i, u"a/p") ||
                   ComecaCom(m, i, u"ampm")) {
            return true;
        }
    }
    return false;
}

QString Dois(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

// Appends to saida, so a nested call continues the same text. profundidade is 0 for the caller's
// mask and 1 for a fixed one; at 1 the fields that expand to another mask write nothing, which
// limits the recursion to one level.
void FormatarData(QString& saida, const QString& m, const QDate& data, const QTime& hora,
                  int profundidade) {
    const bool dozeHoras = UsaDozeHoras(m);
    QChar ultimaLetra;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype fim = m.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? m.size() : fim;
            saida += m.mid(i + 1, ate - i - 1);
            i = ate;
            continue;
        }
        if (c == u'/') {
            saida += u'/';
            continue;
        }
        if (c == u':') {
            saida += u':';
            continue;
        }
        // The marks are matched whole, before runs of letters are counted. am/pm and a/p follow
        // the case of the mask's first letter, ampm gives capitals, and an "a" that begins no mark
        // is copied.
        if (c == u'a' || c == u'A') {
            if (ComecaCom(m, i, u"am/pm")) {
                const bool maiuscula = m[i].isUpper();
                const QString t = hora.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
                saida += maiuscula ? t.toUpper() : t;
                i += 4;
            } else if (ComecaCom(m, i, u"a/p")) {
                const bool maiuscula = m[i].isUpper();
                const QChar t = hora.hour() < 12 ? u'a' : u'p';
                saida += maiuscula ? t.toUpper() : t;
                i += 2;
            } else if (ComecaCom(m, i, u"ampm")) {
                saida += hora.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                i += 3;
            } else {
                saida += c;
            }
            continue;
        }
        // Letters outside ASCII are copied like punctuation.
        if (!c.isLetter() || c.unicode() > 0x7f) {
            saida += c;
            continue;
        }
        QChar letra = c.toUpper();
        qsizetype n = 1;
        // A run of the same letter, in either case, is one field whose length selects the form. i
        // is left on its last letter, and the loop steps past it.
        while (i + n < m.size() && m[i + n].toUpper() == letra)
            ++n;
        i += n - 1;
        // An m field that comes next after an hour field means minutes, whatever punctuation lies
        // between: "hh:mm" is read as "hh:nn", while the mm of "dd/mm" stays the month.
        if (letra == u'M' && ultimaLetra == u'H')
            letra = u'N';
        ultimaLetra = letra;
        switch (letra.unicode()) {
            case u'Y':
                saida += n <= 2 ? Dois(data.year() % 100)
                                : QString::number(data.year()).rightJustified(4, u'0');
                break;
            case u'M':
                if (n == 1)
                    saida += QString::number(data.month());
                else if (n == 2)
                    saida += Dois(data.month());
                else if (n == 3)
                    saida += NomeMesAbreviado(data.month());
                else
                    saida += NomeMes(data.month());
                break;
            case u'D':
                // Up to four letters give the day itself: number, two digits, short name, full
                // name. Five stand for the short date and six or more for the long one.
                if (n == 1)
                    saida += QString::number(data.day());
                else if (n == 2)
                    saida += Dois(data.day());
                else if (n == 3)
                    saida += QString::fromUtf16(kDiasAbreviados[data.dayOfWeek() - 1]);
                else if (n == 4)
                    saida += QString::fromUtf16(kDias[data.dayOfWeek() - 1]);
                else if (profundidade == 0)
                    FormatarData(saida, n == 5 ? kFormatoDataCurta : kFormatoDataLonga, data, hora,
                                 1);
                break;
            case u'H': {
                int h = hora.hour();
                if (dozeHoras) {
                    // The twelve-hour clock has no hour 0: 0 and 12 both show as 12, and 13 shows
                    // as 1.
                    h %= 12;
                    if (h == 0)
                        h = 12;
                }
                saida += n == 1 ? QString::number(h) : Dois(h);
                break;
            }
            case u'N':
                saida += n == 1 ? QString::number(hora.minute()) : Dois(hora.minute());
                break;
            case u'S':
                saida += n == 1 ? QString::number(hora.second()) : Dois(hora.second());
                break;
            case u'Z':
                saida += n == 1 ? QString::number(hora.msec())
                                : QString::number(hora.msec()).rightJustified(3, u'0');
                break;
            case u'T':
                if (profundidade == 0)
                    FormatarData(saida, n == 1 ? kFormatoHoraCurta : kFormatoHoraLonga, data, hora,
                                 1);
                break;
            case u'C':
                if (profundidade == 0) {
                    FormatarData(saida, kFormatoDataCurta, data, hora, 1);
                    // At exactly midnight the time is left out, so a value that is only a date
                    // shows only the date.
                    if (hora.msecsSinceStartOfDay() != 0) {
                        saida += u' ';
                        FormatarData(saida, kFormatoHoraLonga, data, hora, 1);
                    }
                }
                break;
            default:
                // i already stands on the last letter of the run, which therefore begins at i - n
                // + 1; an unknown field is copied in its own case.
                saida += m.mid(i - n + 1, n);
                break;
        }
    }
}

QString FormatarDataHora(const QString& mascara, const QDate& data, const QTime& hora) {
    QString saida;
    FormatarData(saida, mascara.isEmpty() ? QStringLiteral("c") : mascara, data, hora, 0);
    return saida;
}

}  // namespace

// -------------------------------------------------------------------------------------------------

QString FloatToStr(double v) {
    // Infinity and NaN have no digits for DecimalDeDouble to take apart.
    if (!std::isfinite(v))
        return TextoNaoFinito(v);
    return TextoGeral(DecimalDeDouble(v));
}

// Rewrites the text in the form from_chars reads, with a point for the comma and the sign kept
// apart. "1,5E3" gives 1500; a point is refused even between thousands, so "1.234,5" is no number.
// v is changed only on success.
bool TryStrToFloat(const QString& s, double& v) {
    const QString t = s.trimmed();
    std::string c;
    c.reserve(size_t(t.size()));
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negativo = t[i] == u'-';
        ++i;
    }
    int digitos = 0;
    bool virgula = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch >= u'0' && ch <= u'9') {
            c += char(ch.unicode());
            ++digitos;
        } else if (ch == u',' && !virgula) {
            virgula = true;
            c += '.';
        } else {
            break;
        }
    }
    // At least one digit is needed before any exponent: "-", "," and "E5" are refused.
    if (digitos == 0)
        return false;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        c += 'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            c += char(t[i++].unicode());
        int digitosExpoente = 0;
        for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i, ++digitosExpoente)
            c += char(t[i].unicode());
        if (digitosExpoente == 0)
            return false;
    }
    // Whatever stopped the reading before the end, such as a letter or a second comma, makes the
    // whole text invalid.
    if (i != t.size())
        return false;
    double resultado = 0;
    const auto r = std::from_chars(c.data(), c.data() + c.size(), resultado);
    // A number too large for a double, such as "1E999", is refused here.
    if (r.ec != std::errc() || r.ptr != c.data() + c.size() || !std::isfinite(resultado))
        return false;
    v = negativo ? -resultado : resultado;
    return true;
}

double StrToFloat(const QString& s) {
    double v = 0;
    if (!TryStrToFloat(s, v))
        throw EVorstalError(QStringLiteral("'%1' não é um número válido.").arg(s));
    return v;
}

QString FormatFloat(const QString& mascara, double v) {
    if (!std::isfinite(v))
        return TextoNaoFinito(v);
    if (mascara.isEmpty())
        return FloatToStr(v);
    return FormatarDecimal(mascara, DecimalDeDouble(v));
}

QString FormatCurr(const QString& mascara, const Currency& v) {
    if (mascara.isEmpty())
        return CurrToStr(v);
    // Goes from the raw integer to decimal digits without passing through a double, so an amount
    // of more than 15 digits keeps them all.
    return FormatarDecimal(mascara, DecimalDeCurrency(v));
}

QString CurrToStr(const Currency& v) {
    return v.ToString();
}

QString FormatDateTime(const QString& mascara, const QDateTime& v) {
    if (!v.isValid())
        return {};
    return FormatarDataHora(mascara, v.date(), v.time());
}

QString FormatDateTime(const QString& mascara, const TDateTime& v) {
    if (v.Vazia() || !std::isfinite(v.Valor()))
        return {};
    // Kept to the millisecond for "zzz"; rounding to the millisecond turns 14:29:59.99999 back
    // into 14:30:00.000.
    double inteiro = 0;
    // The fraction counts forward from midnight even when the number is negative: -1.25 is the day
    // before day 0 at 06:00, not 18:00.
    const double fracao = std::fabs(std::modf(v.Valor(), &inteiro));
    qint64 ms = std::llround(fracao * 86400000.0);
    qint64 dias = qint64(inteiro);
    // Rounding can reach a full day, which QTime does not accept; the excess moves to the next
    // date at midnight.
    if (ms >= 86400000) {
        ms -= 86400000;
        ++dias;
    }
    const QDate data = QDate(1899, 12, 30).addDays(dias);
    return FormatarDataHora(mascara, data, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString DateToStr(const QDate& d) {
    if (!d.isValid())
        return {};
    return FormatarDataHora(kFormatoDataCurta, d, QTime(0, 0));
}

QString DateTimeToStr(const QDateTime& v) {
    if (!v.isValid())
        return {};
    // Unlike the "c" mask, this writes the time at midnight too, as "00:00:00".
    return FormatarDataHora(kFormatoDataCurta + u' ' + kFormatoHoraLonga, v.date(), v.time());
}

// Reads day/month/year, and nothing else, raising for any other text. The parts are checked for
// length and digits first; a day the month does not have, as in 31/02, is caught at the end by
// QDate.
QDate StrToDate(const QString& s) {
    const QString t = s.trimmed();
    const QStringList partes = t.split(u'/');
    const auto erro = [&s]() {
        return EVorstalError(QStringLiteral("'%1' não é uma data válida.").arg(s));
    };
    if (partes.size() != 3)
        throw erro();
    int numeros[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const QString& p = partes[i];
        const qsizetype maximo = i == 2 ? 4 : 2;
        if (p.isEmpty() || p.size() > maximo)
            throw erro();
        // toInt alone would also accept a sign, as in "+5".
        for (const QChar c : p)
            if (c < u'0' || c > u'9')
                throw erro();
        numeros[i] = p.toInt();
    }
    int ano = numeros[2];
    // A single digit counts as a short year as well; three digits fit neither form and are
    // refused.
    if (partes[2].size() <= 2) {
        // Two-digit years fall within the 50 years before the current one and the 49 after.
        const int seculo = QDate::currentDate().year() - 50;
        // seculo is the first year of the hundred accepted. If the current year is 2030 it is
        // 1980: 85 becomes 1985, while 79 becomes 1979, falls before it and moves on to 2079.
        ano += seculo / 100 * 100;
        if (ano < seculo)
            ano += 100;
    } else if (partes[2].size() != 4) {
        throw erro();
    }
    const QDate data(ano, numeros[1], numeros[0]);
    if (!data.isValid())
        throw erro();
    return data;
}

QString NomeMes(int mes) {
    // A month outside 1 to 12 gives an empty text, not an error, and never reaches the table.
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf16(kMeses[mes - 1]);
}

QString NomeMesAbreviado(int mes) {
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf16(kMesesAbreviados[mes - 1]);
}
