#include "U_InscricaoEstadual.h"

#include <array>
#include <initializer_list>

namespace {

// True when `s` has exactly `tamanho` characters, all of them 0 to 9.
bool Tem(const QString& s, qsizetype tamanho) {
    if (s.size() != tamanho) {
        return false;
    }
    for (const QChar c : s) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

int Dig(const QString& s, qsizetype i) {
    return s.at(i).unicode() - u'0';
}

// The digits of `s` from the start, each times the weight in the same place of `pesos`.
int Soma(const QString& s, std::initializer_list<int> pesos) {
    int soma = 0;
    qsizetype i = 0;
    for (const int peso : pesos) {
        soma += Dig(s, i++) * peso;
    }
    return soma;
}

// The first `quantidade` digits of `s` weighted `pesoInicial`, `pesoInicial` - 1, ...
int SomaPesos(const QString& s, qsizetype quantidade, int pesoInicial) {
    int soma = 0;
    for (qsizetype i = 0; i < quantidade; ++i) {
        soma += Dig(s, i) * (pesoInicial - static_cast<int>(i));
    }
    return soma;
}

// 11 minus the remainder by 11; 0 when that gives 10 or 11.
int DigitoMod11(int soma) {
    const int d = 11 - soma % 11;
    return d >= 10 ? 0 : d;
}

// 11 minus the remainder by 11; 10 and 11 become 0 and 1.
int DigitoMod11MenosDez(int soma) {
    const int d = 11 - soma % 11;
    return d > 9 ? d - 10 : d;
}

// Nine digits, the last one the modulus-11 digit of the first eight weighted 9 down to 2.
bool NoveDigitosMod11(const QString& ie) {
    return Tem(ie, 9) && Dig(ie, 8) == DigitoMod11(SomaPesos(ie, 8, 9));
}

bool ValidaAC(const QString& ie) {
    if (!Tem(ie, 13) || !ie.startsWith(QLatin1String("01"))) {
        return false;
    }
    const int d1 = DigitoMod11(Soma(ie, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int d2 = DigitoMod11(Soma(ie, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return Dig(ie, 11) == d1 && Dig(ie, 12) == d2;
}

// Prefix 24; the third digit is the kind of company (0 normal, 3 rural producer, 5 substitute,
// 7 itinerant micro company, 8 micro company).
bool ValidaAL(const QString& ie) {
    if (!Tem(ie, 9) || !ie.startsWith(QLatin1String("24")) ||
        !QStringLiteral("03578").contains(ie.at(2))) {
        return false;
    }
    const int d = SomaPesos(ie, 8, 9) * 10 % 11;
    return Dig(ie, 8) == (d == 10 ? 0 : d);
}

// Prefix 03; a constant added to the sum and the digit that stands for 11 depend on the range the
// first eight digits fall in.
bool ValidaAP(const QString& ie) {
    if (!Tem(ie, 9) || !ie.startsWith(QLatin1String("03"))) {
        return false;
    }
    const int numero = ie.left(8).toInt();
    int p = 0;
    int d = 0;
    if (numero <= 3017000) {
        p = 5;
    } else if (numero <= 3019022) {
        p = 9;
        d = 1;
    }
    int digito = 11 - (p + SomaPesos(ie, 8, 9)) % 11;
    if (digito == 10) {
        digito = 0;
    } else if (digito == 11) {
        digito = d;
    }
    return Dig(ie, 8) == digito;
}

bool ValidaAM(const QString& ie) {
    if (!Tem(ie, 9)) {
        return false;
    }
    const int soma = SomaPesos(ie, 8, 9);
    int digito;
    if (soma < 11) {
        digito = 11 - soma;
    } else {
        const int resto = soma % 11;
        digito = resto <= 1 ? 0 : 11 - resto;
    }
    return Dig(ie, 8) == digito;
}

// Eight or nine digits, two check digits at the end, the last one computed first. The first
// digit (second, for nine digits) picks the modulus: 6, 7 and 9 modulus 11, the others 10.
bool ValidaBA(const QString& ie) {
    if (!Tem(ie, 8) && !Tem(ie, 9)) {
        return false;
    }
    const qsizetype n = ie.size();
    const int seletor = Dig(ie, n == 8 ? 0 : 1);
    const bool mod11 = seletor == 6 || seletor == 7 || seletor == 9;
    const auto digito = [mod11](int soma) {
        if (mod11) {
            const int resto = soma % 11;
            return resto <= 1 ? 0 : 11 - resto;
        }
        const int resto = soma % 10;
        return resto == 0 ? 0 : 10 - resto;
    };
    const qsizetype corpo = n - 2;
    const int d2 = digito(SomaPesos(ie, corpo, static_cast<int>(n) - 1));
    const int d1 = digito(SomaPesos(ie, corpo, static_cast<int>(n)) + d2 * 2);
    return Dig(ie, n - 2) == d1 && Dig(ie, n - 1) == d2;
}

bool ValidaCE(const QString& ie) {
    return NoveDigitosMod11(ie);
}

bool ValidaDF(const QString& ie) {
    if (!Tem(ie, 13) || !ie.startsWith(QLatin1String("07"))) {
        return false;
    }
    const int d1 = DigitoMod11(Soma(ie, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int d2 = DigitoMod11(Soma(ie, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return Dig(ie, 11) == d1 && Dig(ie, 12) == d2;
}

bool ValidaES(const QString& ie) {
    return NoveDigitosMod11(ie);
}

// Prefixes 10, 11 and 15 (and the newer 20 to 29). A remainder of 1 gives digit 1 inside the range
// 10103105 to 10119997 and 0 outside it; registration 11094402 takes 0 or 1.
bool ValidaGO(const QString& ie) {
    if (!Tem(ie, 9)) {
        return false;
    }
    const int prefixo = ie.left(2).toInt();
    if (prefixo != 10 && prefixo != 11 && prefixo != 15 && (prefixo < 20 || prefixo > 29)) {
        return false;
    }
    const int numero = ie.left(8).toInt();
    const int informado = Dig(ie, 8);
    if (numero == 11094402) {
        return informado == 0 || informado == 1;
    }
    const int resto = SomaPesos(ie, 8, 9) % 11;
    int digito;
    if (resto == 0) {
        digito = 0;
    } else if (resto == 1) {
        digito = (numero >= 10103105 && numero <= 10119997) ? 1 : 0;
    } else {
        digito = 11 - resto;
    }
    return informado == digito;
}

bool ValidaMA(const QString& ie) {
    return ie.startsWith(QLatin1String("12")) && NoveDigitosMod11(ie);
}

// Thirteen digits. First digit: a 0 put after the three digits of the municipality, the twelve
// digits weighted 1, 2, 1, 2, ... and the digits of the products added; the digit completes the
// sum to the next ten. Second digit: modulus 11 over the first twelve.
bool ValidaMG(const QString& ie) {
    if (!Tem(ie, 13)) {
        return false;
    }
    const QString base = ie.left(3) + QLatin1Char('0') + ie.mid(3, 8);
    int soma = 0;
    for (qsizetype i = 0; i < base.size(); ++i) {
        const int produto = Dig(base, i) * (i % 2 == 0 ? 1 : 2);
        soma += produto / 10 + produto % 10;
    }
    const int d1 = (10 - soma % 10) % 10;
    const int d2 = DigitoMod11(Soma(ie, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return Dig(ie, 11) == d1 && Dig(ie, 12) == d2;
}

// Prefix 28 (and the newer 50).
bool ValidaMS(const QString& ie) {
    return (ie.startsWith(QLatin1String("28")) || ie.startsWith(QLatin1String("50"))) &&
           NoveDigitosMod11(ie);
}

// Eleven digits; shorter registrations (from nine digits) are completed with zeros on the left.
bool ValidaMT(const QString& ie) {
    if (ie.size() < 9 || ie.size() > 11) {
        return false;
    }
    const QString completa = ie.rightJustified(11, QLatin1Char('0'));
    if (!Tem(completa, 11)) {
        return false;
    }
    return Dig(completa, 10) == DigitoMod11(Soma(completa, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ValidaPA(const QString& ie) {
    return ie.startsWith(QLatin1String("15")) && NoveDigitosMod11(ie);
}

bool ValidaPB(const QString& ie) {
    return NoveDigitosMod11(ie);
}

bool ValidaPR(const QString& ie) {
    if (!Tem(ie, 10)) {
        return false;
    }
    const int d1 = DigitoMod11(Soma(ie, {3, 2, 7, 6, 5, 4, 3, 2}));
    const int d2 = DigitoMod11(Soma(ie, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
    return Dig(ie, 8) == d1 && Dig(ie, 9) == d2;
}

// Current form: nine digits, two modulus-11 check digits. Former form: fourteen digits, one check
// digit where 10 and 11 become 0 and 1.
bool ValidaPE(const QString& ie) {
    if (Tem(ie, 9)) {
        const int d1 = DigitoMod11(SomaPesos(ie, 7, 8));
        const int d2 = DigitoMod11(SomaPesos(ie, 8, 9));
        return Dig(ie, 7) == d1 && Dig(ie, 8) == d2;
    }
    if (Tem(ie, 14)) {
        return Dig(ie, 13) ==
               DigitoMod11MenosDez(Soma(ie, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}));
    }
    return false;
}

bool ValidaPI(const QString& ie) {
    return NoveDigitosMod11(ie);
}

bool ValidaRJ(const QString& ie) {
    return Tem(ie, 8) && Dig(ie, 7) == DigitoMod11(Soma(ie, {2, 7, 6, 5, 4, 3, 2}));
}

// Prefix 20; nine or ten digits. The digit is the sum times 10, modulo 11 (10 becomes 0).
bool ValidaRN(const QString& ie) {
    if ((!Tem(ie, 9) && !Tem(ie, 10)) || !ie.startsWith(QLatin1String("20"))) {
        return false;
    }
    const qsizetype n = ie.size();
    const int d = SomaPesos(ie, n - 1, static_cast<int>(n)) * 10 % 11;
    return Dig(ie, n - 1) == (d == 10 ? 0 : d);
}

bool ValidaRS(const QString& ie) {
    return Tem(ie, 10) && Dig(ie, 9) == DigitoMod11(Soma(ie, {2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

// Current form: fourteen digits. Former form: nine digits, the municipality (three digits) left
// out of the check.
bool ValidaRO(const QString& ie) {
    if (Tem(ie, 14)) {
        return Dig(ie, 13) ==
               DigitoMod11MenosDez(Soma(ie, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    }
    if (Tem(ie, 9)) {
        return Dig(ie, 8) == DigitoMod11MenosDez(Soma(ie.mid(3), {6, 5, 4, 3, 2}));
    }
    return false;
}

// Prefix 24; weights 1 to 8, the digit is the sum modulo 9.
bool ValidaRR(const QString& ie) {
    if (!Tem(ie, 9) || !ie.startsWith(QLatin1String("24"))) {
        return false;
    }
    return Dig(ie, 8) == Soma(ie, {1, 2, 3, 4, 5, 6, 7, 8}) % 9;
}

bool ValidaSC(const QString& ie) {
    return NoveDigitosMod11(ie);
}

bool ValidaSE(const QString& ie) {
    return NoveDigitosMod11(ie);
}

// Trade and industry: twelve digits, check digits in the 9th and 12th places (the last digit of the
// remainder by 11). Rural producer: "P" and twelve digits, one check digit in the 9th digit.
bool ValidaSP(const QString& ie) {
    const auto digito = [](int soma) { return soma % 11 % 10; };
    if (ie.startsWith(QLatin1Char('P'))) {
        const QString numero = ie.mid(1);
        return Tem(numero, 12) && Dig(numero, 8) == digito(Soma(numero, {1, 3, 4, 5, 6, 7, 8, 10}));
    }
    if (!Tem(ie, 12)) {
        return false;
    }
    const int d1 = digito(Soma(ie, {1, 3, 4, 5, 6, 7, 8, 10}));
    const int d2 = digito(Soma(ie, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return Dig(ie, 8) == d1 && Dig(ie, 11) == d2;
}

// Current form: nine digits. Former form: eleven digits whose 3rd and 4th are the kind of company
// (01, 02, 03 or 99), left out of the check.
bool ValidaTO(const QString& ie) {
    if (Tem(ie, 9)) {
        return NoveDigitosMod11(ie);
    }
    if (!Tem(ie, 11)) {
        return false;
    }
    const QString tipo = ie.mid(2, 2);
    if (tipo != QLatin1String("01") && tipo != QLatin1String("02") && tipo != QLatin1String("03") &&
        tipo != QLatin1String("99")) {
        return false;
    }
    const QString corpo = ie.left(2) + ie.mid(4, 6);
    return Dig(ie, 10) == DigitoMod11(SomaPesos(corpo, 8, 9));
}

struct TRegraEstado {
    const char* uf;
    bool (*valida)(const QString&);
};

constexpr std::array<TRegraEstado, 27> Regras = {{
    {"AC", ValidaAC}, {"AL", ValidaAL}, {"AP", ValidaAP}, {"AM", ValidaAM}, {"BA", ValidaBA},
    {"CE", ValidaCE}, {"DF", ValidaDF}, {"ES", ValidaES}, {"GO", ValidaGO}, {"MA", ValidaMA},
    {"MG", ValidaMG}, {"MS", ValidaMS}, {"MT", ValidaMT}, {"PA", ValidaPA}, {"PB", ValidaPB},
    {"PR", ValidaPR}, {"PE", ValidaPE}, {"PI", ValidaPI}, {"RJ", ValidaRJ}, {"RN", ValidaRN},
    {"RS", ValidaRS}, {"RO", ValidaRO}, {"RR", ValidaRR}, {"SC", ValidaSC}, {"SE", ValidaSE},
    {"SP", ValidaSP}, {"TO", ValidaTO},
}};

}  // namespace

bool TInscricaoEstadual::Valida(const QString& Inscricao, const QString& UF) {
    for (const TRegraEstado& regra : Regras) {
        if (UF == QLatin1String(regra.uf)) {
            return regra.valida(Inscricao);
        }
    }
    return false;
}
