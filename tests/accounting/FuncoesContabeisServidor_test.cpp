// The accounting server functions: account numbers written with the year's mask exactly as the
// program writes them, and the accounts and entry texts of the entry export.

#include <gtest/gtest.h>

#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteContabil.h"
#include "U_MaskControl.h"

namespace {

class FuncoesContabeisServidor : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        // Year 2024 with its chart account 1.1.02.005, the entry text "0012" and the parameters
        // of CFOP 5102: ICMS through the entry text, IPI with a free text only.
        BancoEsquemaTeste::Executar(
            *c_,
            TesteRegistros::SQLContribuintes() + QLatin1Char(';') +
                TesteContabil::SQLLimparContabil() + QLatin1Char(';') +
                TesteContabil::SQLExercicio(2024, "2024-01-01", "9.9.99.999") + QLatin1Char(';') +
                TesteContabil::SQLConta(1, 2024, "1102005", "00007") +
                QStringLiteral(
                    ";INSERT INTO tab_historico_contabil (cod_fcontribuinte, cod_exercicio, "
                    "cod_historico_contabil, cod_historico, des_descricao_ana, "
                    "des_descricao_sint) VALUES ('%1', 2024, 5, '0012', 'VENDA', 'VENDAS DO MÊS'), "
                    "('%1', 2024, 6, 'A12', 'OUTRA', 'OUTRAS');"
                    "INSERT INTO tab_parametro_contabil (cod_fcontribuinte, cod_exercicio) "
                    "VALUES ('%1', 2024);"
                    "INSERT INTO tab_parametro_cfop (cod_fcontribuinte, cod_fcfop, cod_exercicio, "
                    "cod_cta_deb_icms, cod_hist_contab_icms, flg_ana_sint_icms, des_hist_icms, "
                    "des_hist_ipi, cod_hist_contab_pis) VALUES "
                    "('%1', 5102, 2024, 1, 5, '0', 'LIVRE ICMS', 'LIVRE IPI', 6)")
                    .arg(TesteRegistros::kContribuinte));
    }
    void TearDown() override {
        BancoEsquemaTeste::Executar(*c_, TesteContabil::SQLLimparContabil());
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    // A function of the entry export on the test taxpayer.
    QString Chamar(const QString& funcao, const QString& argumentos) {
        return Valor(QStringLiteral("select ") + funcao + QStringLiteral("('") +
                     TesteRegistros::kContribuinte + QStringLiteral("', ") + argumentos +
                     QStringLiteral(")"));
    }
    QString Formatada(const QString& numero, int ano = 2024) {
        return Valor(QStringLiteral("select fnc_conta_formatada_por_tipo(%1, %2, '%3', "
                                    "'tmContaContabil')")
                         .arg(TConexaoServidor::Texto(numero), QString::number(ano),
                              TesteRegistros::kContribuinte));
    }
    // The numbers formatted on the rows of one listing, in the given order, joined by "|":
    // each row with its number, year and type, as a listing of the chart calls it.
    QString Listagem(const QString& linhas) {
        return Valor(QStringLiteral("select string_agg(coalesce(fnc_conta_formatada_por_tipo("
                                    "v.n, v.ano, '%1', v.tipo), '<nulo>'), '|' order by v.i) "
                                    "from (values %2) v(i, n, ano, tipo)")
                         .arg(TesteRegistros::kContribuinte, linhas));
    }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(FuncoesContabeisServidor, FormattedNumberIsTheProgramsZeroFilledNumber) {
    EXPECT_EQ(Formatada(QStringLiteral("1102005")), QStringLiteral("1.1.02.005"));
    EXPECT_EQ(Valor(QStringLiteral("select fnc_sql_conta_formatada('1102005', 2024, '%1')")
                        .arg(TesteRegistros::kContribuinte)),
              QStringLiteral("1.1.02.005"));
    struct Caso {
        const char* Numero;
        const char* Mascara;
    };
    const Caso casos[] = {
        {"1102005", "9.9.99.999"},
        {"110", "9.9.999"},
        {"11", "9.9.999"},
        {"1100512", "9.9.999"},
        {"12345", "99.999;0;_"},
        {"7", "999.99"},
        {"123456789012", "999.999.999.999"},
        {"1.1.5", "9.9.999"},
        {"1.1..5", "9.9.999"},
        {"1234", "9..9.99"},
        {"12-3", "9.99-9"},
        {"0000000", "9.9.99.999"},
        {"11020051", "9.9.99.999"},
        {"11a2005", "9.9.99.999"},
        {"1102005", " 9.9.99.999"},
        {"123456789012345678", "9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9"},
        {"1234567890123456789", "999999999.999999999.9"},
    };
    for (const Caso& c : casos) {
        // A mask may hold ";", where the test helper would cut the statement.
        c_->ExecutarSQL(QStringLiteral("UPDATE tab_exercicio_contabil SET msk_conta_contabil = ") +
                        TConexaoServidor::Texto(QString::fromUtf8(c.Mascara)));
        c_->CommitTransaction();
        const QString numero = QString::fromUtf8(c.Numero);
        const QString esperada = TMaskControl::CompletarComZerosPorGrupo(
                                     numero, QString::fromUtf8(c.Mascara), QStringLiteral("E"))
                                     .left(30);
        EXPECT_EQ(Formatada(numero), esperada) << c.Numero << " " << c.Mascara;
        // In a listing the first row reads the mask and the next ones reuse what it read.
        const QString linha = QStringLiteral("(%2, %1, 2024, 'tmContaContabil')")
                                  .arg(TConexaoServidor::Texto(numero));
        EXPECT_EQ(Listagem(linha.arg(1) + QLatin1Char(',') + linha.arg(2) + QLatin1Char(',') +
                           linha.arg(3)),
                  QStringList({esperada, esperada, esperada}).join(QLatin1Char('|')))
            << c.Numero << " " << c.Mascara;
    }
    EXPECT_EQ(Valor(QStringLiteral("select fnc_conta_formatada_por_tipo(null, 2024, '%1', "
                                   "'tmContaContabil')")
                        .arg(TesteRegistros::kContribuinte)),
              QStringLiteral("<nulo>"));
    // No year, or a blank mask: the number as stored, at most 30 characters.
    EXPECT_EQ(Formatada(QStringLiteral("1102005"), 1999), QStringLiteral("1102005"));
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("UPDATE tab_exercicio_contabil SET msk_conta_contabil = ' '"));
    EXPECT_EQ(Formatada(QString(40, QLatin1Char('1'))), QString(30, QLatin1Char('1')));
    // Aggregated asset items have their fixed mask.
    EXPECT_EQ(Valor(QStringLiteral("select fnc_conta_formatada_por_tipo('1002003004', 2024, "
                                   "'%1', 'tmItemAgregadoAtivo')")
                        .arg(TesteRegistros::kContribuinte)),
              QStringLiteral("100.200.300.004"));
}

TEST_F(FuncoesContabeisServidor, ListingFollowsEachRowsYearTypeAndTheCurrentMasks) {
    BancoEsquemaTeste::Executar(
        *c_, TesteContabil::SQLExercicio(2025, "2025-01-01", "99.99.999", "99.9"));
    // Rows of two years, two types, a type spelled otherwise and a null number, mixed.
    const QString linhas = QStringLiteral(
        "(1, '1102005', 2024, 'tmContaContabil'), (2, '1102005', 2025, 'tmContaContabil'), "
        "(3, '1102005', 2024, 'tmContaContabil'), (4, '123', 2024, 'tmCentroCusto'), "
        "(5, '1102005', 2024, 'TMCONTACONTABIL'), (6, null, 2024, 'tmContaContabil'), "
        "(7, '123', 2025, 'tmCentroCusto'), (8, '1102005', 2024, 'tmContaContabil')");
    EXPECT_EQ(Listagem(linhas), QStringLiteral("1.1.02.005|11.02.005|1.1.02.005|1.23|1102005|"
                                               "<nulo>|12.3|1.1.02.005"));
    // Another session changes a mask: the next listing of this one writes with the new mask.
    auto outra = BancoEsquemaTeste::NovaConexao();
    BancoEsquemaTeste::Executar(
        *outra, QStringLiteral("UPDATE tab_exercicio_contabil SET msk_conta_contabil = "
                               "'999.9999' WHERE cod_exercicio_contabil = 2024"));
    EXPECT_EQ(Listagem(linhas), QStringLiteral("110.2005|11.02.005|110.2005|1.23|1102005|"
                                               "<nulo>|12.3|110.2005"));
}

TEST_F(FuncoesContabeisServidor, EntryExportReadsTheParametersOfTheCfopAndTax) {
    EXPECT_EQ(Chamar("fnc_retornar_conta", "5102, 2024, 'ICMS', 'D'"),
              QStringLiteral("1.1.02.005"));
    EXPECT_EQ(Chamar("fnc_retornar_reduzido_conta", "5102, 2024, 'ICMS', 'D'"),
              QStringLiteral("00007"));
    EXPECT_EQ(Chamar("fnc_retornar_conta", "5102, 2024, 'ICMS', 'C'"), QStringLiteral("<nulo>"));
    EXPECT_EQ(Chamar("fnc_retornar_cod_historico", "DATE '2024-03-15', 5102, 'ICMS'"),
              QStringLiteral("12"));
    // 2025 has no year of its own: the latest one before it counts; 2023 has none.
    EXPECT_EQ(Chamar("fnc_retornar_cod_historico", "DATE '2025-06-01', 5102, 'ICMS'"),
              QStringLiteral("12"));
    EXPECT_EQ(Chamar("fnc_retornar_cod_historico", "DATE '2023-03-15', 5102, 'ICMS'"),
              QStringLiteral("<nulo>"));
    // An entry text whose code is not all digits has no numeric code.
    EXPECT_EQ(Chamar("fnc_retornar_cod_historico", "DATE '2024-03-15', 5102, 'PIS'"),
              QStringLiteral("<nulo>"));
    EXPECT_EQ(Chamar("fnc_retornar_historico", "5102, 2024, 'ICMS', 'D'"), QStringLiteral("VENDA"));
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("UPDATE tab_parametro_cfop SET flg_ana_sint_icms = '1'"));
    EXPECT_EQ(Chamar("fnc_retornar_historico", "5102, 2024, 'ICMS', 'D'"),
              QStringLiteral("VENDAS DO MÊS"));
    EXPECT_EQ(Chamar("fnc_retornar_historico", "5102, 2024, 'IPI', 'D'"),
              QStringLiteral("LIVRE IPI"));
    for (const char* args : {"6102, 2024, 'ICMS', 'D'", "5102, 2024, 'XYZ', 'D'"}) {
        for (const char* funcao :
             {"fnc_retornar_conta", "fnc_retornar_reduzido_conta", "fnc_retornar_historico"})
            EXPECT_EQ(Chamar(funcao, args), QStringLiteral("<nulo>")) << funcao << " " << args;
    }
    EXPECT_EQ(Chamar("fnc_retornar_cod_historico", "DATE '2024-03-15', 6102, 'ICMS'"),
              QStringLiteral("<nulo>"));
    EXPECT_EQ(Chamar("fnc_retornar_cod_historico", "DATE '2024-03-15', 5102, 'XYZ'"),
              QStringLiteral("<nulo>"));
    // A quote in the taxpayer code is only a code that matches nothing.
    EXPECT_EQ(Valor(QStringLiteral("select fnc_retornar_conta(%1, 5102, 2024, 'ICMS', 'D')")
                        .arg(TConexaoServidor::Texto(QStringLiteral("x' or '1'='1")))),
              QStringLiteral("<nulo>"));
}

}  // namespace
