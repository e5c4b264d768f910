// The account lookups the item editors use: the number written with the year's mask, the
// search by the joined text, the key read as a number, the taxpayer quoted and the logged
// tenant's rows only.

#include <gtest/gtest.h>

#include "TesteItensJanela.h"
#include "U_ClientDataSet.h"
#include "U_ContaContabil.h"
#include "U_Field.h"

using namespace TesteItensJanela;

namespace {

// Runs the SQL texts built by TContaContabil, and the server function that applies the account
// mask, against a small chart of accounts and compares the rows that come back. The fixture seeds
// two years with different masks and three accounts, one of them under another licence, and the
// tests take their expected rows from that seed. Linhas reads the display text of a lookup, while
// direct calls to TesteTabelas::Coluna without a column name read the account codes.
class ContaContabilLookups : public TesteItensJanelaBase {
  protected:
    void SetUp() override {
        TesteItensJanelaBase::SetUp();
        // Numbers are stored without dots; the mask of the account's year supplies them on
        // reading. Account 12 shares taxpayer, year and number prefix with account 10 and differs
        // in its licence, so a lookup that ignored cnpj_licenca would show it.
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
        // Null has to go into the SQL without quotes, or it would be the text 'null'. The coalesce
        // in the query then tells a null result from an empty one.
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
    // The search ignores case and covers the description: "conta" finds "Banco Conta Movimento".
    // The row reads masked number, description, reduced number and code.
    EXPECT_EQ(Linhas(TContaContabil::SQLComboContaContabil(QStringLiteral("conta"), kContribuinte)),
              QStringList{QStringLiteral("1.02.0001 - Banco Conta Movimento - 00011 - 11")});
    // The text is matched against the masked number, so "1.1.02" finds an account stored as
    // 1102005.
    EXPECT_EQ(
        Linhas(TContaContabil::SQLComboContaContabil(QStringLiteral("1.1.02"), kContribuinte)),
        QStringList{QStringLiteral("1.1.02.005 - Caixa Geral - 00010 - 10")});
    // An empty search text lists everything the tenant has: accounts 10 and 11, but not 12.
    EXPECT_EQ(Linhas(TContaContabil::SQLComboContaContabil(QString(), kContribuinte)).size(), 2);
    // A quote in the typed text or the taxpayer stays text.
    EXPECT_TRUE(
        Linhas(TContaContabil::SQLComboContaContabil(QStringLiteral("x' or '1'='1"), kContribuinte))
            .isEmpty());
    // Quoted, the whole string is just a taxpayer code that no row has, so even the empty search
    // finds nothing.
    EXPECT_TRUE(Linhas(TContaContabil::SQLComboContaContabil(
                           QString(), kContribuinte + QStringLiteral("' or 'a'='a")))
                    .isEmpty());

    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), TContaContabil::SQLComboContaContabilChave(
                                                  QStringLiteral("11"), kContribuinte)),
              QStringList{QStringLiteral("11")});
    // Account 12 exists but belongs to the other licence; the next two are not numbers. An empty
    // key lists nothing, unlike the empty text in the search above, which lists all accounts.
    for (const char* chave : {"12", "abc", "11 or 1=1", ""})
        EXPECT_TRUE(
            Linhas(TContaContabil::SQLComboContaContabilChave(QLatin1String(chave), kContribuinte))
                .isEmpty())
            << chave;
}

// Within one year: a year without accounts (0 among them) lists nothing.
TEST_F(ContaContabilLookups, TheYearLookupsListOnlyThatYear) {
    // Texto is what an empty search returns within the year, Chave10 what the lookup of key 10
    // returns. Account 10 belongs to 2024, so for 2025 the key finds nothing although the account
    // exists.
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
        // Adds the year to any failure message, since both checks run once for each case.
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

// A number prefix lists the account and its children; an account without reduced number is
// still listed (its display text keeps its other parts).
TEST_F(ContaContabilLookups, APrefixListsTheAccountAndItsChildren) {
    TesteBanco::Executar(
        QStringLiteral("INSERT INTO tab_conta_contabil (cod_fcontribuinte, cod_conta_contabil, "
                       "cod_exercicio_contabil, des_conta_contabil, des_num_conta_contabil, "
                       "des_num_reduzido, cnpj_licenca) VALUES "
                       "('%1', 13, 2024, 'Bancos', '1102000', '00013', '%2'), "
                       "('%1', 14, 2024, 'Banco sem reduzido', '1102007', null, '%2'), "
                       "('%1', 15, 2024, 'Clientes', '1103000', '00015', '%2')")
            .arg(kContribuinte, kLicenca));
    // The order follows the account number, not the code: 1102000, 1102005, 1102007.
    const QStringList esperadas = {QStringLiteral("13"), QStringLiteral("10"),
                                   QStringLiteral("14")};
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), TContaContabil::SQLComboContaContabil(
                                                  QStringLiteral("1.1.02"), kContribuinte, 2024)),
              esperadas);
    // Without a year the result is the same, because the 2025 account, 1.02.0001, does not match
    // the prefix.
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), TContaContabil::SQLComboContaContabil(
                                                  QStringLiteral("1.1.02"), kContribuinte)),
              esperadas);
    // The missing reduced number becomes empty text between its separators; joined as a plain null
    // it would have made the whole display text null.
    EXPECT_EQ(Linhas(TContaContabil::SQLComboContaContabilChave(QStringLiteral("14"), kContribuinte,
                                                                2024)),
              QStringList{QStringLiteral("1.1.02.007 - Banco sem reduzido -  - 14")});
    // The report numbers of the year, masked, with the reduced number.
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(),
                                   TContaContabil::SQLComboContaReduzida(QStringLiteral("00013"),
                                                                         kContribuinte, 2024),
                                   QStringLiteral("DESC_COMBO")),
              QStringList{QStringLiteral("1.1.02.000 - 00013")});
}

// The register list: the logged taxpayer's accounts of every year, or of one, and exactly the
// eight columns with a caption shown.
TEST_F(ContaContabilLookups, TheRegisterListShowsEightColumns) {
    auto conta = TClasseNegocio::Novo<TContaContabil>(&Conexao());
    TClientDataSet lista;
    Conexao().AbrirSQL(conta->SQLListaCadastro(), lista);
    // Account 10 of 2024 and account 11 of 2025; the other licence's account is left out here too.
    EXPECT_EQ(lista.RecordCount(), 2);
    QStringList visiveis;
    for (int i = 0; i < lista.FieldCount(); ++i) {
        TField* campo = lista.Fields(i);
        // This call decides whether the field is visible, so it has to come before Visible() is
        // read. The names are collected in field order, which makes the comparison below check the
        // order of the columns as well as their captions.
        conta->FormatarCampoDataSet(campo);
        if (campo->Visible())
            visiveis << campo->FieldName().toUpper() + QLatin1Char('=') +
                            conta->RetornarDescCampo(campo->FieldName());
    }
    EXPECT_EQ(
        visiveis,
        (QStringList{QStringLiteral("DES_NUM_CONTA_CONTABIL=Conta Contábil"),
                     QStringLiteral("DES_NUM_REDUZIDO=Reduzido"), QStringLiteral("COD_GRAU=Grau"),
                     QStringLiteral("DES_CONTA_CONTABIL=Descrição"),
                     QStringLiteral("DES_NUM_CONTA_REF=Conta Referencial"),
                     QStringLiteral("COD_CONTA_CONTABIL=Código"),
                     QStringLiteral("DES_NAT_CC=Código de Natureza da Conta Contábil"),
                     QStringLiteral("DES_EXERCICIO_CONTABIL=Exercício Contábil")}));
    // A field without a caption gives an empty string, not its own name.
    EXPECT_EQ(conta->RetornarDescCampo(QStringLiteral("cod_conta_ref")), QString());
    TClientDataSet ano;
    // The variant that takes a year keeps only account 10, and its number arrives already masked
    // although it is stored as 1102005.
    Conexao().AbrirSQL(conta->SQLListaCadastro2(2024), ano);
    ASSERT_EQ(ano.RecordCount(), 1);
    EXPECT_EQ(ano.FieldByName(QStringLiteral("DES_NUM_CONTA_CONTABIL"))->AsString(),
              QStringLiteral("1.1.02.005"));
}

}  // namespace
