#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "U_DocumentosFiscais.h"

namespace {

struct CasoIE {
    const char* uf;
    const char* inscricao;
    // Places (from 0) of the check digits; each one changed must make the registration invalid.
    std::vector<int> verificadores;
};

// The states' own example registrations, and valid registrations of the other forms each state
// accepts (a second length, a special prefix, a range with its own rule).
const CasoIE CasosValidos[] = {
    {"AC", "0100482300112", {11, 12}},
    {"AL", "240000048", {8}},
    {"AP", "030123459", {8}},  // first range: 5 added to the sum
    {"AP", "030170071", {8}},  // second range: 9 added; remainder 0 gives 1
    {"AP", "030200008", {8}},  // third range: nothing added
    {"AM", "041458710", {8}},
    {"AM", "000000019", {8}},     // sum below 11: the digit is 11 minus the sum
    {"BA", "12345663", {6, 7}},   // eight digits, modulus 10
    {"BA", "61234557", {6, 7}},   // eight digits starting with 6, modulus 11
    {"BA", "91234518", {6, 7}},   // eight digits starting with 9, modulus 11
    {"BA", "100000306", {7, 8}},  // nine digits, modulus 10
    {"BA", "061234557", {7, 8}},  // nine digits, second digit 6, modulus 11
    {"CE", "060000015", {8}},
    {"DF", "0730000100109", {11, 12}},
    {"ES", "999999990", {8}},
    {"GO", "109876547", {8}},
    {"GO", "109876660", {8}},  // remainder 0 gives 0
    {"GO", "101031051", {8}},  // remainder 1 inside 10103105..10119997 gives 1
    {"GO", "102000000", {8}},  // remainder 1 outside that range gives 0
    {"MA", "120000385", {8}},
    {"MT", "00130000019", {10}},
    {"MT", "130000019", {8}},  // written without its leading zeros
    {"MS", "283123451", {8}},
    {"MG", "0623079040081", {11, 12}},
    {"PA", "159999995", {8}},
    {"PB", "060000015", {8}},
    {"PR", "1234567850", {8, 9}},
    {"PE", "032141840", {7, 8}},     // current form
    {"PE", "18100100000049", {13}},  // former fourteen digits
    {"PE", "18100100000171", {13}},  // remainder 0: 11 becomes 1
    {"PI", "012345679", {8}},
    {"RJ", "99999993", {7}},
    {"RN", "200400401", {8}},
    {"RN", "2000400400", {9}},
    {"RS", "2243658792", {9}},
    {"RO", "00000000625213", {13}},  // current form
    {"RO", "101625213", {8}},        // former form, municipality left out of the check
    {"RO", "00000000625281", {13}},  // remainder 0: 11 becomes 1
    {"RO", "100000001", {8}},
    {"RR", "240066281", {8}},
    {"SC", "251040852", {8}},
    {"SP", "110042490114", {8, 11}},
    {"SP", "P011004243002", {9}},  // rural producer
    {"SE", "271234563", {8}},
    {"TO", "29010227836", {10}},  // former form with the kind of company
    {"TO", "290227836", {8}},
};

QString TrocaDigito(const QString& s, int pos) {
    QString r = s;
    r[pos] = QChar(u'0' + (s.at(pos).unicode() - u'0' + 1) % 10);
    return r;
}

}  // namespace

TEST(InscricaoEstadual, ExemplosValidosEDigitoTrocado) {
    QStringList estados;
    for (const CasoIE& c : CasosValidos) {
        const QString ie = QString::fromLatin1(c.inscricao);
        const QString uf = QString::fromLatin1(c.uf);
        EXPECT_TRUE(TDocumentosFiscais::ValidaInscricaoEstadual(ie, uf))
            << c.uf << " " << c.inscricao;
        for (const int pos : c.verificadores) {
            const QString trocada = TrocaDigito(ie, pos);
            EXPECT_FALSE(TDocumentosFiscais::ValidaInscricaoEstadual(trocada, uf))
                << c.uf << " " << trocada.toStdString();
        }
        if (!estados.contains(uf)) {
            estados << uf;
        }
    }
    EXPECT_EQ(estados.size(), 27);
}

TEST(InscricaoEstadual, EstadoPorSiglaOuCodigoIBGE) {
    struct Caso {
        const char* inscricao;
        const char* tipo;
        bool valida;
    };
    const Caso casos[] = {
        {"110042490114", "SP", true},  {"110042490114", "35", true},
        {"0623079040081", "31", true}, {"110042490114", "31", false},  // an SP number in MG
        {"110042490114", "XX", false}, {"110042490114", "20", false},  // no state 20
        {"110042490114", "", false},   {"110042490114", "3X", false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TDocumentosFiscais::ValidaInscricaoEstadual(QString::fromLatin1(c.inscricao),
                                                              QString::fromLatin1(c.tipo)),
                  c.valida)
            << c.inscricao << " " << c.tipo;
    }
}

TEST(InscricaoEstadual, FormaInvalidaNaoPassa) {
    struct Caso {
        const char* inscricao;
        const char* uf;
    };
    const Caso casos[] = {
        {"110.042.490.114", "SP"},  // punctuation is not stripped here
        {"P01100424300A", "SP"},
        {"01100424300", "SP"},  // "P" missing
        {"ISENTO", "MG"},
        {"000000000", "AM"},  // sum 0 gives 11: no digit fits
        {"", "CE"},
        {"06000001", "CE"},     // one digit short
        {"160000017", "PA"},    // right digit (valid in CE), but PA numbers start with 15
        {"280000000", "AL"},    // AL numbers start with 24
        {"241000009", "AL"},    // right digit, but 1 is no kind of company in AL
        {"29040227836", "TO"},  // 04 is no kind of company in TO
        {"00000000", "MT"},     // eight digits: too short, even with the zeros put back
        {"1100424901145", "SP"},
        {"010048230011", "AC"},
    };
    for (const Caso& c : casos) {
        EXPECT_FALSE(TDocumentosFiscais::ValidaInscricaoEstadual(QString::fromUtf8(c.inscricao),
                                                                 QString::fromLatin1(c.uf)))
            << c.uf << " " << c.inscricao;
    }
    // The same digits are valid where no prefix is required.
    EXPECT_TRUE(TDocumentosFiscais::ValidaInscricaoEstadual(QStringLiteral("160000017"),
                                                            QStringLiteral("CE")));
    EXPECT_TRUE(TDocumentosFiscais::ValidaInscricaoEstadual(QStringLiteral("29020227836"),
                                                            QStringLiteral("TO")));
}

TEST(InscricaoEstadual, GoiasNumeroComDoisDigitos) {
    for (const char* ie : {"110944020", "110944021"}) {
        EXPECT_TRUE(TDocumentosFiscais::ValidaInscricaoEstadual(QString::fromLatin1(ie),
                                                                QStringLiteral("GO")))
            << ie;
    }
    EXPECT_FALSE(TDocumentosFiscais::ValidaInscricaoEstadual(QStringLiteral("110944022"),
                                                             QStringLiteral("GO")));
}
