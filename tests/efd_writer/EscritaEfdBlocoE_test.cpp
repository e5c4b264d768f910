// Block E over stored ledgers and the manual entries behind them: the whole tree of an
// industrial establishment, the zero ledgers of a period without apuration, the IPI ledger by
// activity, and a state without ICMS-ST to collect.

#include <gtest/gtest.h>

#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_BlocoSPEDE000.h"

namespace {

const QString kEContribW = QStringLiteral("78888888000191");
const QString kEComercio = QStringLiteral("78888888000272");  // activity 1, nothing stored
const QString kESemST = QStringLiteral("78888888000353");     // activity 1, RJ with nothing due
const QString kESemAtiv = QStringLiteral("78888888000434");   // no activity indicator
const QString kEPartW = QStringLiteral("61300000000161");

class EscritaEfdBlocoE : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        EscritaEfdTeste::Executar(
            EscritaEfdTeste::Apuracao(kEContribW, kEPartW, kEComercio, kESemST, kESemAtiv));
    }

    void SetUp() override { Entrar(kEContribW); }

    QStringList Gerar(const QString& estab, const QDate& inicio) {
        saida_.Linhas.clear();
        lista9900_.clear();
        TBlocoSPEDE000 e(c_);
        e.TipoProcessamentoSPED = tpsIcmsIpi;
        e.CodContribuinte = kEContribW;
        e.CodEstabelecimento = estab;
        e.DataInicial = inicio;
        e.DataFinal = inicio.addMonths(1).addDays(-1);
        e.Versao = QStringLiteral("017");
        Executar(e);
        return saida_.Linhas;
    }

    static std::string Registros(const QStringList& linhas) {
        QStringList regs;
        for (const QString& l : linhas)
            regs << l.section(QLatin1Char('|'), 1, 1);
        return regs.join(QLatin1Char(' ')).toStdString();
    }
};

}  // namespace

TEST_F(EscritaEfdBlocoE, ArvoreCompleta) {
    EXPECT_EQ(
        Texto(Gerar(kEContribW, QDate(2024, 3, 1))),
        Texto({QStringLiteral("|E001|0|"), QStringLiteral("|E100|01032024|31032024|"),
               // Columns the apuration left null: "0" in E110, empty in E210, zero in the required
               // fields of E520.
               QStringLiteral("|E110|100,00|0|0|0|0|0|0|0|0|0|0|40,00|0|0|"),
               QStringLiteral("|E111|SP000001|Estorno|10,00|"),
               QStringLiteral("|E113|%1|55|1||77|02032024|00P1|4,00||").arg(kEPartW),
               QStringLiteral("|E113|%1|55|1||78|03032024|00P1|6,00||").arg(kEPartW),
               QStringLiteral("|E111|SP000002|Credito|15,00|"),
               // An administrative process of SEFAZ: origin 0, not the process kind.
               QStringLiteral("|E112||ADM-1|0|Regime|Com processo|"),
               // A process of origin 3 (SECEX/SRF) is "9" in this file.
               QStringLiteral("|E116|000|40,00|10042024|046-2|JUD-3|9|Liminar||032024|"),
               QStringLiteral("|E200|SP|01032024|31032024|"),
               QStringLiteral(
                   "|E210|1|0,00|0,00|0,00|0,00|0,00|7,50|0,00|0,00|0,00|3,25|0,01|0,00|0,00|"),
               QStringLiteral("|E220|SP110001|ST SP|20,00|"),
               QStringLiteral("|E250|001|0,01|09042024|063-2|||||032024|"),
               QStringLiteral("|E500|0|01032024|31032024|"),
               // The accounting value: the goods with their IPI.
               QStringLiteral("|E510|1102|00|88,00|80,00|8,00|"),
               QStringLiteral("|E510|5102|50|110,00|100,00|10,00|"),
               QStringLiteral("|E510|5102||200,00|0,00|0,00|"),
               QStringLiteral("|E520|0,00|12,00|0,00|0,00|0,00|0,00|12,00|"),
               QStringLiteral("|E530|0|3,00|001|9||Ajuste IPI|"), QStringLiteral("|E990|20|")}));
    EXPECT_EQ(Texto(lista9900_),
              "|9900|E001|1|\n|9900|E100|1|\n|9900|E113|2|\n|9900|E112|1|\n|9900|E111|2|\n"
              "|9900|E116|1|\n|9900|E110|1|\n|9900|E220|1|\n|9900|E200|1|\n|9900|E210|1|\n"
              "|9900|E250|1|\n|9900|E500|1|\n|9900|E510|3|\n|9900|E530|1|\n|9900|E520|1|\n"
              "|9900|E990|1|");
}

TEST_F(EscritaEfdBlocoE, LivrosAusentesEAtividade) {
    const QString zeros110 = QStringLiteral(
        "|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
        "0,00|0,00|0,00|0,00|0,00|");
    const struct {
        const char* nome;
        QString estab;
        QDate inicio;
        const char* registros;
        const char* contagens;
    } casos[] = {
        // Activity 1, nothing stored: the smallest block.
        {"comercio", kEComercio, QDate(2024, 3, 1), "E001 E100 E110 E990",
         "|9900|E001|1|\n|9900|E100|1|\n|9900|E110|1|\n|9900|E990|1|"},
        // Activity 0 without any ledger: the IPI ledger with zeros.
        {"industria sem livros", kEContribW, QDate(2024, 4, 1), "E001 E100 E110 E500 E520 E990",
         "|9900|E001|1|\n|9900|E100|1|\n|9900|E110|1|\n|9900|E500|1|\n|9900|E520|1|\n"
         "|9900|E990|1|"},
        // Nothing to collect in RJ: its obligation is not written, E250 counted 0.
        {"estado sem recolhimento", kESemST, QDate(2024, 3, 1), "E001 E100 E110 E200 E210 E990",
         "|9900|E001|1|\n|9900|E100|1|\n|9900|E110|1|\n|9900|E200|1|\n|9900|E210|1|\n"
         "|9900|E250|0|\n|9900|E990|1|"},
        // An empty activity indicator is not industrial.
        {"sem indicador", kESemAtiv, QDate(2024, 3, 1), "E001 E100 E110 E990",
         "|9900|E001|1|\n|9900|E100|1|\n|9900|E110|1|\n|9900|E990|1|"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QStringList linhas = Gerar(caso.estab, caso.inicio);
        EXPECT_EQ(Registros(linhas), caso.registros);
        EXPECT_EQ(Texto(lista9900_), caso.contagens);
        ASSERT_GE(linhas.size(), 4);
        EXPECT_EQ(linhas.at(2).toStdString(), zeros110.toStdString());
        EXPECT_EQ(linhas.last().toStdString(),
                  QStringLiteral("|E990|%1|").arg(linhas.size()).toStdString());
        if (linhas.contains(QStringLiteral("|E500|0|01042024|30042024|"))) {
            EXPECT_TRUE(
                linhas.contains(QStringLiteral("|E520|0,00|0,00|0,00|0,00|0,00|0,00|0,00|")));
        }
    }
    // The establishment without the indicator is named once in the day's log.
    EXPECT_EQ(programa_->Pasta().LinhasLogCom(kESemAtiv).size(), 1);
}
