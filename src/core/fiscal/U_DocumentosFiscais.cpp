#include "U_DocumentosFiscais.h"

#include <QDate>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

#include "U_InscricaoEstadual.h"
#include "U_VorstalException.h"

namespace {

// The value of a digit character; anything else is a conversion error.
int Digito(QChar c) {
    if (c < u'0' || c > u'9') {
        throw EVorstalError(QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
    }
    return c.unicode() - u'0';
}

// 11 minus the remainder by 11; 0 when the remainder is 0 or 1.
int DigitoMod11(int soma) {
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// GS1 modulus 10 over `corpo`: weights 3, 1, 3, ... from its right end.
int DigitoGTIN(const QString& corpo) {
    int soma = 0;
    int peso = 3;
    for (qsizetype i = corpo.size() - 1; i >= 0; --i) {
        soma += Digito(corpo.at(i)) * peso;
        peso = 4 - peso;
    }
    return (10 - soma % 10) % 10;
}

bool SoZeros(const QString& s) {
    for (const QChar c : s) {
        if (c != u'0') {
            return false;
        }
    }
    return true;
}

struct TEstadoIBGE {
    int codigo;
    const char* uf;
};

constexpr std::array<TEstadoIBGE, 27> EstadosIBGE = {{
    {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"},
    {21, "MA"}, {22, "PI"}, {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"},
    {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"}, {33, "RJ"}, {35, "SP"}, {41, "PR"},
    {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"},
}};

// Display masks of the state registration; "*" stands for one character of the registration.
struct TMascaraIE {
    const char* uf;
    const char* mascara;
};

constexpr std::array<TMascaraIE, 26> MascarasIE = {{
    {"AC", "**.***.***/***-**"},  {"AL", "*********"},    {"AP", "*********"},
    {"ES", "*********"},          {"MA", "*********"},    {"MS", "*********"},
    {"PI", "*********"},          {"AM", "**.***.***-*"}, {"GO", "**.***.***-*"},
    {"RN", "**.***.***-*"},       {"BA", "******-**"},    {"CE", "********-*"},
    {"PB", "********-*"},         {"RR", "********-*"},   {"DF", "***********-**"},
    {"MG", "***.***.***/****"},   {"PA", "**-******-*"},  {"PR", "********-**"},
    {"PE", "**.*.***.*******-*"}, {"RJ", "**.***.**-*"},  {"RS", "***/*******"},
    {"RO", "***.*****-*"},        {"SC", "***.***.***"},  {"SE", "*********-*"},
    {"SP", "***.***.***.***"},    {"TO", "***********"},
}};

// Characters an e-mail address may not hold anywhere.
const QString CaracteresRecusadosEMail = QStringLiteral("!#$%¨&*()+=§¬¢¹²³£´`çÇ,;:<>~^?/|[]{}ºª°");

}  // namespace

bool TDocumentosFiscais::ValidarCNPJ(const QString& xCNPJ) {
    return xCNPJ.size() == 14 && xCNPJ.right(2) == DigitosCNPJ(xCNPJ);
}

QString TDocumentosFiscais::DigitosCNPJ(const QString& Base) {
    static constexpr std::array<int, 12> Pesos1 = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr std::array<int, 12> Pesos2 = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};
    int soma1 = 0;
    int soma2 = 0;
    std::size_t n = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(Base.size(), 12); ++i) {
        const QChar c = Base.at(i);
        if (c == u'/' || c == u'-' || c == u'.') {
            continue;
        }
        const int d = Digito(c);
        soma1 += d * Pesos1[n];
        soma2 += d * Pesos2[n];
        ++n;
    }
    const int d1 = DigitoMod11(soma1);
    const int d2 = DigitoMod11(soma2 + d1 * 2);
    return QString::number(d1) + QString::number(d2);
}

bool TDocumentosFiscais::ValidarCPF(const QString& num) {
    if (num.size() != 11) {
        return false;
    }
    int soma1 = 0;
    int soma2 = 0;
    for (qsizetype i = 0; i < 9; ++i) {
        const int d = Digito(num.at(i));
        soma1 += d * static_cast<int>(10 - i);
        soma2 += d * static_cast<int>(11 - i);
    }
    const int d1 = DigitoMod11(soma1);
    const int d2 = DigitoMod11(soma2 + d1 * 2);
    return num.right(2) == QString::number(d1) + QString::number(d2);
}

bool TDocumentosFiscais::ValidaInscricaoEstadual(const QString& Inscricao, const QString& Tipo) {
    QString uf = Tipo;
    bool temDigito = false;
    for (const QChar c : Tipo) {
        temDigito = temDigito || (c >= u'0' && c <= u'9');
    }
    if (temDigito) {
        bool ok = false;
        const qint64 codigo = Tipo.toLongLong(&ok);
        uf = ok ? IBGEtoUF(codigo) : QString();
    }
    return TInscricaoEstadual::Valida(Inscricao, uf);
}

QString TDocumentosFiscais::PegaMascaraIE(const QString& Inscricao, const QString& Estado) {
    QString mascara;
    if (Estado == QLatin1String("MT")) {
        mascara =
            Inscricao.size() == 9 ? QStringLiteral("********-*") : QStringLiteral("**********-*");
    } else {
        for (const TMascaraIE& m : MascarasIE) {
            if (Estado == QLatin1String(m.uf)) {
                mascara = QLatin1String(m.mascara);
                break;
            }
        }
    }
    mascara += QLatin1String("****");

    QString resultado;
    qsizetype proximo = 0;
    for (const QChar c : mascara) {
        if (c != u'*') {
            resultado += c;
        } else if (proximo < Inscricao.size()) {
            resultado += Inscricao.at(proximo++);
        }
    }
    return resultado.trimmed();
}

bool TDocumentosFiscais::ValidarSUFRAMA(const QString& xSUFRAMA) {
    if (xSUFRAMA.size() != 9) {
        return false;
    }
    int soma = 0;
    for (qsizetype i = 0; i < 8; ++i) {
        soma += Digito(xSUFRAMA.at(i)) * static_cast<int>(9 - i);
    }
    int d = soma % 11;
    if (d != 0 && d != 1) {
        d = 11 - d;
    }
    return xSUFRAMA.left(8) + QString::number(d) == xSUFRAMA;
}

bool TDocumentosFiscais::ValidaSUFRAMA(const QString& sSuframa) {
    const QString suframa = sSuframa.trimmed();
    if (suframa.isEmpty()) {
        return true;
    }
    if (suframa.size() != 9) {
        return false;
    }
    int soma = 0;
    for (qsizetype i = 0; i < 8; ++i) {
        soma += Digito(suframa.at(i)) * static_cast<int>(i + 2);
    }
    return soma % 11 == Digito(suframa.at(8));
}

bool TDocumentosFiscais::ValidaEAN(const QString& CodigoBarras) {
    const QString codigo = CodigoBarras.rightJustified(13, QLatin1Char('0'));
    const QString corpo = codigo.left(codigo.size() - 1);
    if (SoZeros(corpo)) {
        return false;
    }
    const int calculado = DigitoGTIN(corpo);
    return Digito(codigo.back()) == calculado;
}

bool TDocumentosFiscais::SemCodigoBarras(const QString& CodigoBarras) {
    const QString codigo = CodigoBarras.trimmed();
    return SoZeros(codigo) || codigo.compare(QLatin1String("SEM GTIN"), Qt::CaseInsensitive) == 0;
}

QString TDocumentosFiscais::RetornarDigitoEAN(const QString& CodigoBarras) {
    QString codigo = CodigoBarras;
    if (codigo.size() < 13) {
        codigo += QLatin1Char('0');
    } else if (codigo.size() > 13) {
        codigo = codigo.left(codigo.size() - 1) + QLatin1Char('0');
    }
    codigo = codigo.rightJustified(13, QLatin1Char('0'));
    const QString corpo = codigo.left(codigo.size() - 1);
    return corpo + QString::number(DigitoGTIN(corpo));
}

bool TDocumentosFiscais::ValidaEMail(const QString& EMailIn) {
    const QString& e = EMailIn;
    if (e.isEmpty()) {
        return true;
    }
    const qsizetype arroba = e.indexOf(u'@');
    const qsizetype ponto = e.indexOf(u'.');
    const qsizetype ultimo = e.size() - 1;
    if (arroba < 0 || ponto < 0) {
        return false;
    }
    if (arroba == 0 || arroba == ultimo || ponto == 0 || ponto == ultimo || e.contains(u' ')) {
        return false;
    }
    if (qAbs(arroba - ponto) == 1) {
        return false;
    }
    for (const QChar c : e) {
        if (CaracteresRecusadosEMail.contains(c)) {
            return false;
        }
    }
    if (e.contains(QLatin1String(".."))) {
        return false;
    }
    if (e.count(u'@') > 1 || e.endsWith(u'.') || e.startsWith(u'.') || e.startsWith(u'_') ||
        e.startsWith(u'-')) {
        return false;
    }
    const auto vizinho = [arroba](qsizetype pos) { return pos >= 0 && qAbs(arroba - pos) == 1; };
    return !vizinho(e.indexOf(QLatin1String("com"))) && !vizinho(e.indexOf(u'-')) &&
           !vizinho(e.indexOf(u'_'));
}

QString TDocumentosFiscais::Modulo11(const QString& Numero) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = Numero.size() - 1; i >= 0; --i) {
        const QChar c = Numero.at(i);
        if (c < u'0' || c > u'9') {
            return QStringLiteral("X");
        }
        soma += (c.unicode() - u'0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return QString::number(DigitoMod11(soma));
}

QString TDocumentosFiscais::MontaChaveAcessoNFe_v110(qint64 codUF, const QDate& dtEmissao,
                                                     const QString& cnpj, qint64 Modelo,
                                                     qint64 Serie, qint64 NumeroNF) {
    const auto zeros = [](qint64 valor, int largura) {
        return QString::number(valor).rightJustified(largura, QLatin1Char('0'));
    };
    QString cnpjLimpo = cnpj;
    cnpjLimpo.remove(u'.').remove(u'-').remove(u'/');
    const qint64 codigoNumerico = QRandomGenerator::global()->bounded(99999999);
    const QString chave = QString::number(codUF) + zeros(dtEmissao.year() % 100, 2) +
                          zeros(dtEmissao.month(), 2) + cnpjLimpo + zeros(Modelo, 2) +
                          zeros(Serie, 3) + zeros(NumeroNF, 9) + zeros(codigoNumerico, 9);
    return chave + Modulo11(chave);
}

QString TDocumentosFiscais::IBGEtoUF(qint64 CodIBGE) {
    for (const TEstadoIBGE& e : EstadosIBGE) {
        if (e.codigo == CodIBGE) {
            return QLatin1String(e.uf);
        }
    }
    return QString();
}

QString TDocumentosFiscais::RetornarMascaraCEPValido() {
    return QStringLiteral("99999-999;0;_");
}

QString TDocumentosFiscais::RetornarMascaraCNPJCPFValido(bool cpf) {
    return cpf ? QStringLiteral("999.999.999-99;0;_") : QStringLiteral("99.999.999/9999-99;0;_");
}

QString TDocumentosFiscais::RetornarMascaraTelefoneFaxValido() {
    return QStringLiteral("(99)999999999;0;_");
}
