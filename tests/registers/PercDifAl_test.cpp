// The DIFAL and FCP factors in force for a taxpayer, a destination state and a date, and the
// checks of a new row.

#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "U_ConexaoServidor.h"
#include "U_PercDifAl.h"

using namespace TesteRegistros;

namespace {

class PercDifAl : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        // The rows that apply (SP), and rows of another state and taxpayer that would win by
        // date if they applied.
        BancoEsquemaTeste::Executar(
            *c_,
            SQLContribuintes() +
                QStringLiteral(";DELETE FROM tab_perc_difal;"
                               "INSERT INTO tab_perc_difal (cod_fcontribuinte, uf_destino_difal, "
                               "dta_vigencia, fator_difal, fator_fd_pobreza, lj_associacao, "
                               "cnpj_licenca) VALUES "
                               "('%1', 'SP', DATE '2020-01-01', 10, 2, 0, '%3'),"
                               "('%1', 'SP', DATE '2020-06-01', 12, 0, 0, '%3'),"
                               "('%1', 'RJ', DATE '2019-01-01', 50, 5, 0, '%3'),"
                               "('%2', 'SP', DATE '2019-01-01', 40, 4, 0, '%3')")
                    .arg(kContribuinte, kContribuinte2, kLicenca));
    }
    void TearDown() override {
        BancoEsquemaTeste::Executar(*c_, QStringLiteral("DELETE FROM tab_perc_difal"));
    }
    QString Contar() {
        return BancoEsquemaTeste::Valor(*c_, QStringLiteral("select count(*) from tab_perc_difal"));
    }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(PercDifAl, BothFactorsComeFromTheLatestRowNotAfterTheDate) {
    const struct {
        QDate Data;
        const char* UF;
        double Difal;
        double Fcp;
    } casos[] = {
        {QDate(2020, 5, 15), "SP", 10, 2},
        // The later row's FCP 0 hides the earlier factor.
        {QDate(2020, 6, 1), "SP", 12, 0},
        // Before every row of the taxpayer for the state: the other taxpayer's row is not used.
        {QDate(2019, 12, 31), "SP", 0, 0},
        {QDate(2020, 5, 15), "RJ", 50, 5},
        {QDate(2020, 5, 15), "MG", 0, 0},
        {QDate(), "SP", 0, 0},
    };
    for (const auto& caso : casos) {
        const QString uf = QString::fromLatin1(caso.UF);
        const QString contexto =
            caso.Data.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + uf;
        EXPECT_DOUBLE_EQ(TPercDifAl::PegarAliquota_Difal(caso.Data, kContribuinte, uf, c_.get()),
                         caso.Difal)
            << contexto.toStdString();
        EXPECT_DOUBLE_EQ(
            TPercDifAl::PegarAliquota_FundoCombatePobreza(caso.Data, kContribuinte, uf, c_.get()),
            caso.Fcp)
            << contexto.toStdString();
    }
    // The second taxpayer reads its own row only; a quote in a code is only text.
    EXPECT_DOUBLE_EQ(TPercDifAl::PegarAliquota_Difal(QDate(2020, 5, 15), kContribuinte2,
                                                     QStringLiteral("SP"), c_.get()),
                     40);
    EXPECT_DOUBLE_EQ(
        TPercDifAl::PegarAliquota_Difal(QDate(2020, 5, 15), QStringLiteral("x' or '1'='1"),
                                        QStringLiteral("SP"), c_.get()),
        0);
}

TEST_F(PercDifAl, ANewRowNeedsStateDateAndADifalFactorButNotAnFcpFactor) {
    auto p = TClasseNegocio::Novo<TPercDifAl>(c_.get());
    p->cod_fcontribuinte = kContribuinte;
    p->Setcnpj_licenca(kLicenca);
    EXPECT_EQ(Incluir(*p), QStringLiteral("A UF de destino é obrigatória!"));
    p->uf_destino_difal = QStringLiteral("BA");
    EXPECT_EQ(Incluir(*p), QStringLiteral("A Data de Vigência é obrigatória!"));
    p->dta_vigencia = TDateTime::FromQDate(QDate(2021, 3, 1));
    p->fator_fd_pobreza = 2;
    EXPECT_EQ(Incluir(*p), QStringLiteral("O Fator de Diferencial de Alíquota é obrigatório!"));
    EXPECT_EQ(Contar(), QStringLiteral("4"));

    p->fator_difal = 7.5;
    p->fator_fd_pobreza = 0;
    EXPECT_EQ(Incluir(*p), QString());
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  *c_, QStringLiteral("select concat_ws('|', fator_difal, fator_fd_pobreza, "
                                      "cnpj_licenca) from tab_perc_difal where "
                                      "uf_destino_difal = 'BA'")),
              QStringLiteral("7.5000|0.0000|") + kLicenca);
    EXPECT_DOUBLE_EQ(TPercDifAl::PegarAliquota_Difal(QDate(2021, 3, 1), kContribuinte,
                                                     QStringLiteral("BA"), c_.get()),
                     7.5);

    // A state that does not exist is refused by its foreign key, in Portuguese.
    p->uf_destino_difal = QStringLiteral("ZZ");
    EXPECT_TRUE(Incluir(*p).contains(QStringLiteral("não foi encontrado na tabela de UF")))
        << Incluir(*p).toStdString();
    EXPECT_EQ(Contar(), QStringLiteral("5"));
}

}  // namespace
