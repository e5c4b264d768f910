// Blocks G, H and K of one establishment: the inventory of each reason, with and without
// movement, the layout version of H005, and a total too large for a binary float.

#include <gtest/gtest.h>

#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_BlocoSPEDG000.h"
#include "U_BlocoSPEDH000.h"

namespace {

const QString kGhkContrib = QStringLiteral("73333333000191");

class EscritaEfdBlocosGHK : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { TesteBanco::Executar(EscritaEfdTeste::Inventario(kGhkContrib)); }

    void SetUp() override { Entrar(kGhkContrib); }

    void Preparar(TBlocoSPEDEscrita& b, const QDate& data, const QString& motivo,
                  const QString& versao, bool semMovimento) {
        b.TipoProcessamentoSPED = tpsIcmsIpi;
        b.CodContribuinte = kGhkContrib;
        b.CodEstabelecimento = kGhkContrib;
        b.DtaInventario = data;
        b.MotivoInventario = motivo;
        b.Versao = versao;
        b.GerarSPEDSemMovimento = semMovimento;
    }
};

}  // namespace

TEST_F(EscritaEfdBlocosGHK, BlocosGEKSempreComDuasLinhas) {
    for (const bool semMovimento : {false, true}) {
        saida_.Linhas.clear();
        lista9900_.clear();
        TBlocoSPEDG000 g(c_);
        TBlocoSPEDK000 k(c_);
        Preparar(g, QDate(2023, 12, 31), QStringLiteral("01"), QStringLiteral("017"), semMovimento);
        Preparar(k, QDate(2023, 12, 31), QStringLiteral("01"), QStringLiteral("017"), semMovimento);
        Executar(g);
        Executar(k);
        EXPECT_EQ(Texto(saida_.Linhas),
                  Texto({QStringLiteral("|G001|1|"), QStringLiteral("|G990|2|"),
                         QStringLiteral("|K001|1|"), QStringLiteral("|K990|2|")}));
        EXPECT_EQ(Texto(lista9900_),
                  Texto({QStringLiteral("|9900|G001|1|"), QStringLiteral("|9900|G990|1|"),
                         QStringLiteral("|9900|K001|1|"), QStringLiteral("|9900|K990|1|")}));
    }
}

TEST_F(EscritaEfdBlocosGHK, Inventario) {
    const QString p1 = QStringLiteral(
        "|H010|00P1|UN|10,000|10,000000|100,00|0||\u201CA\u00E7\u00E3o\u201D \u2013 "
        "\u201CCia\u201D \u2026|CTA-1|100,00|");
    const QString p2 = QStringLiteral("|H010|00P2|KG|3,000|2,250000|6,75|0|||00P2|6,75|");
    const struct {
        const char* nome;
        QDate data;
        QString motivo;
        bool semMovimento;
        QStringList linhas;
        QStringList contagens;
    } casos[] = {
        {"fim do periodo",
         QDate(2023, 12, 31),
         QStringLiteral("01"),
         false,
         {QStringLiteral("|H001|0|"), QStringLiteral("|H005|31122023|106,75|01|"), p1, p2,
          QStringLiteral("|H990|5|")},
         {QStringLiteral("|9900|H001|1|"), QStringLiteral("|9900|H005|1|"),
          QStringLiteral("|9900|H010|2|"), QStringLiteral("|9900|H990|1|")}},
        {"outro motivo",
         QDate(2023, 12, 31),
         QStringLiteral("02"),
         false,
         {QStringLiteral("|H001|0|"), QStringLiteral("|H005|31122023|43,00|02|"),
          QStringLiteral("|H010|00P1|UN|4,000|10,000000|40,00|0|||CTA-1|40,00|"),
          QStringLiteral("|H020|000|40,00|7,20|"), QStringLiteral("|H020|060|0,00|0,00|"),
          QStringLiteral("|H010|00P2|KG|1,000|3,000000|3,00|0|||CTA-2|3,00|"),
          QStringLiteral("|H990|7|")},
         {QStringLiteral("|9900|H001|1|"), QStringLiteral("|9900|H005|1|"),
          QStringLiteral("|9900|H010|2|"), QStringLiteral("|9900|H020|2|"),
          QStringLiteral("|9900|H990|1|")}},
        {"sem inventario",
         QDate(2022, 12, 31),
         QStringLiteral("01"),
         false,
         {QStringLiteral("|H001|1|"), QStringLiteral("|H990|2|")},
         {QStringLiteral("|9900|H001|1|"), QStringLiteral("|9900|H990|1|")}},
        {"sem movimento",
         QDate(2023, 12, 31),
         QStringLiteral("01"),
         true,
         {QStringLiteral("|H001|1|"), QStringLiteral("|H990|2|")},
         {QStringLiteral("|9900|H001|1|"), QStringLiteral("|9900|H990|1|")}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        saida_.Linhas.clear();
        lista9900_.clear();
        TBlocoSPEDH000 h(c_);
        Preparar(h, caso.data, caso.motivo, QStringLiteral("017"), caso.semMovimento);
        Executar(h);
        EXPECT_EQ(Texto(saida_.Linhas), Texto(caso.linhas));
        EXPECT_EQ(Texto(lista9900_), Texto(caso.contagens));
    }
}

TEST_F(EscritaEfdBlocosGHK, VersaoETotalExato) {
    const struct {
        QString versao;
        QDate data;
        QString h005;
    } casos[] = {
        {QStringLiteral("009"), QDate(2023, 12, 31), QStringLiteral("|H005|31122023|106,75|01|")},
        {QStringLiteral("10"), QDate(2023, 12, 31), QStringLiteral("|H005|31122023|106,75|01|")},
        {QStringLiteral("5"), QDate(2023, 12, 31), QStringLiteral("|H005|31122023|106,75|")},
        // 70 x 9,999,999,999,999.99: past what a double holds to the cent.
        {QStringLiteral("017"), QDate(2023, 6, 30),
         QStringLiteral("|H005|30062023|699999999999999,30|01|")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.versao.toStdString());
        saida_.Linhas.clear();
        TBlocoSPEDH000 h(c_);
        Preparar(h, caso.data, QStringLiteral("01"), caso.versao, false);
        Executar(h);
        ASSERT_GE(saida_.Linhas.size(), 2);
        EXPECT_EQ(saida_.Linhas.at(1), caso.h005);
    }
}
