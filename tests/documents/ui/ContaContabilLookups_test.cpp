// The account lookups the item editors use: the number written with the year's mask, the
// search by the joined text, the key read as a number, the taxpayer quoted and the logged
// tenant's rows only.

#include <gtest/gtest.h>

#include "TesteItensJanela.h"
#include "U_ContaContabil.h"

using namespace TesteItensJanela;

namespace {

class ContaContabilLookups : public TesteItensJanelaBase {
  protected:
    void SetUp() override {
        TesteItensJanelaBase::SetUp();
        TesteBanco::Executar(
            QStringLiteral(
                "INSERT INTO tab_exercicio_contabil (cod_fcontribuinte, cod_exercicio_contabil, "
                "dta_vigencia, msk_conta_contabil, msk_centro_custo, cnpj_licenca) VALUES "
                "('%1', 2024, date '2024-01-01', '9.9.99.999', '99.99', '%2'), "
                "('%1', 2025, date '2025-01-01', '9.99.9999', null, '%2');"
                "INSERT INTO tab_conta_contabil (cod_fcontribuinte, cod_conta_contabil, "
                "cod_exercicio_contabil, des_conta_contabil, des_num_conta_contabil, "
                "des_num_reduzido, cnpj_licenca) VALUES "
                "('%1', 10, 2024, 'Caixa Geral', '1102005', '00010', '%2'), "
                "('%1', 11, 2025, 'Banco Conta Movimento', '1020001', '00011', '%2'), "
                "('%1', 12, 2024, 'Caixa de outro cliente', '1102006', '00012', 'OUTRA')")
                .arg(kContribuinte, kLicenca));
    }
    QStringList Linhas(const QString& sql) {
        return TesteTabelas::Coluna(Conexao(), sql, QStringLiteral("DESC_COMBO"));
    }
};

TEST_F(ContaContabilLookups, TheServerFunctionWritesTheNumberWithTheYearsMask) {
    struct Caso {
        const char* numero;
        int exercicio;
        const char* tipo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"1102005", 2024, "tmContaContabil", "1.1.02.005"},
        {"11", 2024, "tmContaContabil", "1.1.00.000"},  // short: completed with zeros
        {"1020001", 2025, "tmContaContabil", "1.02.0001"},
        {"0102", 2024, "tmCentroCusto", "01.02"},
        {"110205", 2030, "tmContaContabil", "110205"},  // no such year: as stored
        {nullptr, 2024, "tmContaContabil", "<nulo>"},
    };
    for (const Caso& c : casos) {
        const QString numero =
            c.numero ? QStringLiteral("'%1'").arg(QLatin1String(c.numero)) : QStringLiteral("null");
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(FNC_CONTA_FORMATADA_POR_TIPO(%1, %2, "
                                       "'%3', '%4'), '<nulo>')")
                            .arg(numero)
                            .arg(c.exercicio)
                            .arg(kContribuinte, QLatin1String(c.tipo))),
                  QLatin1String(c.esperado))
            << c.numero << " " << c.exercicio;
    }
}

TEST_F(ContaContabilLookups, TheLookupsListTheLoggedTenantsAccountsOfEveryYear) {
    EXPECT_EQ(Linhas(TContaContabil::SQLComboContaContabil(QStringLiteral("conta"), kContribuinte)),
              QStringList{QStringLiteral("1.02.0001 - Banco Conta Movimento - 00011 - 11")});
    EXPECT_EQ(
        Linhas(TContaContabil::SQLComboContaContabil(QStringLiteral("1.1.02"), kContribuinte)),
        QStringList{QStringLiteral("1.1.02.005 - Caixa Geral - 00010 - 10")});
    EXPECT_EQ(Linhas(TContaContabil::SQLComboContaContabil(QString(), kContribuinte)).size(), 2);
    // A quote in the typed text or the taxpayer stays text.
    EXPECT_TRUE(
        Linhas(TContaContabil::SQLComboContaContabil(QStringLiteral("x' or '1'='1"), kContribuinte))
            .isEmpty());
    EXPECT_TRUE(Linhas(TContaContabil::SQLComboContaContabil(
                           QString(), kContribuinte + QStringLiteral("' or 'a'='a")))
                    .isEmpty());

    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), TContaContabil::SQLComboContaContabilChave(
                                                  QStringLiteral("11"), kContribuinte)),
              QStringList{QStringLiteral("11")});
    for (const char* chave : {"12", "abc", "11 or 1=1", ""})
        EXPECT_TRUE(
            Linhas(TContaContabil::SQLComboContaContabilChave(QLatin1String(chave), kContribuinte))
                .isEmpty())
            << chave;
}

// Within one year: a year without accounts (0 among them) lists nothing.
TEST_F(ContaContabilLookups, TheYearLookupsListOnlyThatYear) {
    struct Caso {
        qint64 Exercicio;
        QStringList Texto;
        QStringList Chave10;
    };
    const QString caixa = QStringLiteral("1.1.02.005 - Caixa Geral - 00010 - 10");
    const Caso casos[] = {
        {2024, {caixa}, {caixa}},
        {2025, {QStringLiteral("1.02.0001 - Banco Conta Movimento - 00011 - 11")}, {}},
        {2030, {}, {}},
        {0, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Exercicio);
        EXPECT_EQ(
            Linhas(TContaContabil::SQLComboContaContabil(QString(), kContribuinte, c.Exercicio)),
            c.Texto);
        EXPECT_EQ(Linhas(TContaContabil::SQLComboContaContabilChave(QStringLiteral("10"),
                                                                    kContribuinte, c.Exercicio)),
                  c.Chave10);
    }
    EXPECT_TRUE(Linhas(TContaContabil::SQLComboContaContabilChave(QStringLiteral("10 or 1=1"),
                                                                  kContribuinte, 2024))
                    .isEmpty());
}

}  // namespace
