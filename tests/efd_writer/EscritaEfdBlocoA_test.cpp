// Block A over the service company of the shared fixture: the establishments with their
// documents and items, the taxpayer's regime, and a period without documents.

#include <gtest/gtest.h>

#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_BlocoSPEDA000.h"
#include "U_ClientDataSet.h"

namespace {

const QString kAContrib = QStringLiteral("75555555000191");
const QString kAFilial = QStringLiteral("75555555000272");

class EscritaEfdBlocoA : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        // May: document 20 rendered (one item) and taken (two items) from the same customer,
        // and document 21 taken from the supplier (one item). June: document 30 rendered to
        // the customer kept under two source systems (keyed by hand and brought by a file),
        // with one item and with two.
        const QString cliente = QStringLiteral("33333333000191");
        EscritaEfdTeste::Executar(
            EscritaEfdTeste::Servicos(kAContrib, kAFilial) +
            EscritaEfdTeste::Docto(kAContrib, kAContrib, 20, QStringLiteral("1"), cliente,
                                   QStringLiteral("2024-05-03"), QStringLiteral("2024-05-03"),
                                   QStringLiteral("S01"), 9, {QStringLiteral("'13'")}) +
            EscritaEfdTeste::Docto(kAContrib, kAContrib, 20, QStringLiteral("0"), cliente,
                                   QStringLiteral("2024-05-04"), QStringLiteral("2024-05-06"),
                                   QStringLiteral("S01"), 9,
                                   {QStringLiteral("null"), QStringLiteral("'03'")}) +
            EscritaEfdTeste::Docto(kAContrib, kAContrib, 21, QStringLiteral("0"),
                                   QStringLiteral("EX0001"), QStringLiteral("2024-05-05"),
                                   QStringLiteral("2024-05-07"), QStringLiteral("S01"), 9,
                                   {QStringLiteral("'04'")}) +
            EscritaEfdTeste::Docto(kAContrib, kAContrib, 30, QStringLiteral("1"), cliente,
                                   QStringLiteral("2024-06-03"), QStringLiteral("2024-06-03"),
                                   QStringLiteral("S01"), 9, {QStringLiteral("'13'")}) +
            EscritaEfdTeste::Docto(
                kAContrib, kAContrib, 30, QStringLiteral("1"), cliente,
                QStringLiteral("2024-06-04"), QStringLiteral("2024-06-04"), QStringLiteral("S01"),
                9, {QStringLiteral("'03'"), QStringLiteral("'04'")}, QStringLiteral("TARQUELO01")));
    }

    void SetUp() override { Entrar(kAContrib); }

    QStringList Gerar(const QDate& inicio, const QDate& fim, TTipoIncidenciaTributaria incidencia,
                      TTipoRegimeCumulativo regime, bool semMovimento = false) {
        saida_.Linhas.clear();
        lista9900_.clear();
        TBlocoSPEDA000 a(c_);
        a.TipoProcessamentoSPED = tpsPisCofins;
        a.CodContribuinte = kAContrib;
        a.DataInicial = inicio;
        a.DataFinal = fim;
        a.Versao = QStringLiteral("006");
        a.IndIncidenciaTributaria = incidencia;
        a.IndRegimeCumulativo = regime;
        a.GerarSPEDSemMovimento = semMovimento;
        a.cdsEstabelecimento = &estabelecimentos_;
        Executar(a);
        return saida_.Linhas;
    }

    TClientDataSet estabelecimentos_;
};

}  // namespace

TEST_F(EscritaEfdBlocoA, DoisEstabelecimentos) {
    // Each establishment with its documents and their items (natures "00" and none written
    // empty); the counts of block 9 are totals over both.
    const QString item = QStringLiteral("|A170|001|09S01||50,00||%1||50||1,65|0,83|50||||||");
    EXPECT_EQ(
        Texto(Gerar(QDate(2024, 3, 1), QDate(2024, 3, 31), titNaoCumulativo,
                    titRegimeCompetenciaDetalhado)),
        Texto({QStringLiteral("|A001|0|"), QStringLiteral("|A010|75555555000191|"),
               QStringLiteral("|A100|1|1|33333333000191|00|||1||05032024|05032024|100,00|0|"
                              "|0,00|12,50|0,00|0,00||||"),
               item.arg(QString()),
               QStringLiteral("|A170|002|09S01||50,00||13||50||1,65|0,83|50||||||"),
               QStringLiteral("|A100|0|1|EX0001|00|||2||10032024|12032024|50,00|0||0,00|12,50|"
                              "0,00|0,00||||"),
               item.arg(QString()), QStringLiteral("|A010|75555555000272|"),
               QStringLiteral("|A100|1|1|33333333000191|00|||3||08032024|08032024|50,00|0|"
                              "|0,00|12,50|0,00|0,00||||"),
               item.arg(QStringLiteral("03")), QStringLiteral("|A990|11|")}));
    EXPECT_EQ(Texto(lista9900_),
              Texto({QStringLiteral("|9900|A001|1|"), QStringLiteral("|9900|A010|2|"),
                     QStringLiteral("|9900|A100|3|"), QStringLiteral("|9900|A170|4|"),
                     QStringLiteral("|9900|A990|1|")}));
    // The establishments are left for the next block.
    EXPECT_EQ(estabelecimentos_.RecordCount(), 2);
}

TEST_F(EscritaEfdBlocoA, RegimeEPeriodo) {
    const struct {
        const char* nome;
        QDate inicio;
        TTipoIncidenciaTributaria incidencia;
        TTipoRegimeCumulativo regime;
        bool semMovimento;
        const char* registros;
        const char* contagens;
    } casos[] = {
        // Only the services rendered.
        {"cumulativo detalhado", QDate(2024, 3, 1), titCumulativo, titRegimeCompetenciaDetalhado,
         false, "A001 A010 A100 A170 A170 A010 A100 A170 A990",
         "|9900|A001|1|\n|9900|A010|2|\n|9900|A100|2|\n|9900|A170|3|\n|9900|A990|1|"},
        {"sem documentos", QDate(2024, 2, 1), titNaoCumulativo, titRegimeCompetenciaDetalhado,
         false, "A001 A990", "|9900|A001|1|\n|9900|A990|1|"},
        {"sem movimento", QDate(2024, 3, 1), titNaoCumulativo, titRegimeCompetenciaDetalhado, true,
         "A001 A990", "|9900|A001|1|\n|9900|A990|1|"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QStringList linhas = Gerar(caso.inicio, caso.inicio.addMonths(1).addDays(-1),
                                         caso.incidencia, caso.regime, caso.semMovimento);
        QStringList regs;
        for (const QString& l : linhas)
            regs << l.section(QLatin1Char('|'), 1, 1);
        EXPECT_EQ(regs.join(QLatin1Char(' ')).toStdString(), caso.registros);
        EXPECT_EQ(Texto(lista9900_), caso.contagens);
        if (regs.size() == 2) {
            EXPECT_EQ(Texto(linhas), "|A001|1|\n|A990|2|");
        } else {
            EXPECT_FALSE(Texto(linhas).find("|A100|0|") != std::string::npos);
        }
    }
}

TEST_F(EscritaEfdBlocoA, DocumentosDeMesmoNumeroNoLote) {
    // The items of a batch are read at once: each document keeps its own, whether it shares
    // its number and participant with a document of the other operation type or its number
    // with another participant's.
    const QString item = QStringLiteral("|A170|%1|09S01||50,00||%2||50||1,65|0,83|50||||||");
    const QString a100 =
        QStringLiteral("|A100|%1|1|%2|00|||%3||%4|%5|%6,00|0||0,00|12,50|0,00|0,00||||");
    const QString cliente = QStringLiteral("33333333000191");
    EXPECT_EQ(
        Texto(Gerar(QDate(2024, 5, 1), QDate(2024, 5, 31), titNaoCumulativo,
                    titRegimeCompetenciaDetalhado)),
        Texto(
            {QStringLiteral("|A001|0|"), QStringLiteral("|A010|75555555000191|"),
             a100.arg(QStringLiteral("1"), cliente, QStringLiteral("20"),
                      QStringLiteral("03052024"), QStringLiteral("03052024"), QStringLiteral("50")),
             item.arg(QStringLiteral("001"), QStringLiteral("13")),
             a100.arg(QStringLiteral("0"), cliente, QStringLiteral("20"),
                      QStringLiteral("04052024"), QStringLiteral("06052024"),
                      QStringLiteral("100")),
             item.arg(QStringLiteral("001"), QString()),
             item.arg(QStringLiteral("002"), QStringLiteral("03")),
             a100.arg(QStringLiteral("0"), QStringLiteral("EX0001"), QStringLiteral("21"),
                      QStringLiteral("05052024"), QStringLiteral("07052024"), QStringLiteral("50")),
             item.arg(QStringLiteral("001"), QStringLiteral("04")), QStringLiteral("|A990|10|")}));
    EXPECT_TRUE(lista9900_.contains(QStringLiteral("|9900|A170|4|")));
}

TEST_F(EscritaEfdBlocoA, DocumentosDeMesmoNumeroEmOutraOrigem) {
    // Document 30 stored under two source systems: each A100 carries its own items only (per
    // item its credit-base nature).
    EXPECT_EQ(EscritaEfdTeste::FilhosPorPai(Gerar(QDate(2024, 6, 1), QDate(2024, 6, 30),
                                                  titNaoCumulativo, titRegimeCompetenciaDetalhado),
                                            {{"A100", 10}}, {{"A170", 7}}),
              "03062024 A170 13\n04062024 A170 03 A170 04");
}
