// The accounting year's business class: its checks, its readers and the lookups, which take
// typed text and keys only as values.

#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteContabil.h"
#include "TesteTabelas.h"
#include "U_ExercicioContabil.h"

using namespace TesteRegistros;

namespace {

// Drives the accounting-year class against the test database through the one connection in c_.
// Valido builds a year that passes the checks, a test spoils or adjusts it, and Incluir stores it
// and returns the message shown, empty on success. The static readers and the SQL built for the
// lookups are then run on the rows stored, so a test must insert its years before it asks for
// them. SetUp and TearDown both clear the accounting tables, which keeps the row counts and year
// lists exact even after a run that was cut short.
class ExercicioContabil : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        BancoEsquemaTeste::Executar(
            *c_, SQLContribuintes() + QLatin1Char(';') + TesteContabil::SQLLimparContabil());
    }
    void TearDown() override {
        BancoEsquemaTeste::Executar(*c_, TesteContabil::SQLLimparContabil());
    }
    // A year that passes every check.
    TNegocioPtr<TExercicioContabil> Valido(qint64 Ano) {
        // The object works through the raw pointer of c_, so it must not outlive the fixture's
        // connection.
        auto o = TClasseNegocio::Novo<TExercicioContabil>(c_.get());
        o->cod_fcontribuinte = kContribuinte;
        o->Setcnpj_licenca(kLicenca);
        // The year number is itself the key, so two calls with the same Ano give two objects that
        // collide on insertion.
        o->cod_exercicio_contabil = Ano;
        o->des_exercicio_contabil = QStringLiteral("Exercício");
        // Validity starts on January 1 of the year. QDate has no year 0, so Valido(0) carries an
        // invalid date and suits only an object that is never stored.
        o->dta_vigencia = TDateTime::FromQDate(QDate(int(Ano), 1, 1));
        o->msk_conta_contabil = QStringLiteral("9.9.999");
        o->msk_centro_custo = QStringLiteral("9.99");
        o->msk_grupo_ativo = QStringLiteral("9.9");
        o->flg_tipo_cad_plano = QStringLiteral("01");
        o->flg_tamanho_numero_reduzido = 5;
        return o;
    }
    QStringList Chaves(const QString& sql) { return TesteTabelas::Coluna(*c_, sql); }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ExercicioContabil, EachCheckRefusesTheYearWithItsMessage) {
    // Each case damages one field of an otherwise valid year, so the message can come only from
    // the check of that field.
    struct Caso {
        std::function<void(TExercicioContabil&)> Estragar;
        QString Mensagem;
    };
    // Some cases use blanks and others an empty text: both must count as not filled in. The size
    // of the reduced number is refused at 0.
    const std::vector<Caso> casos = {
        {[](TExercicioContabil& o) { o.des_exercicio_contabil = QStringLiteral("  "); },
         QStringLiteral("Descrição inválida !")},
        {[](TExercicioContabil& o) { o.msk_grupo_ativo.clear(); },
         QStringLiteral("Máscara de Grupo do Ativo inválida !")},
        {[](TExercicioContabil& o) { o.msk_conta_contabil = QStringLiteral(" "); },
         QStringLiteral("Máscara de Conta Contábil inválida !")},
        {[](TExercicioContabil& o) { o.msk_centro_custo.clear(); },
         QStringLiteral("Máscara de Centro de Custo inválida !")},
        {[](TExercicioContabil& o) { o.dta_vigencia = TDateTime(); },
         QStringLiteral("Data da Vigência inválida !")},
        {[](TExercicioContabil& o) { o.flg_tipo_cad_plano.clear(); },
         QStringLiteral("Critério para o Cadastro do Plano de Contas inválido !")},
        {[](TExercicioContabil& o) { o.flg_tamanho_numero_reduzido = 0; },
         QStringLiteral("Tamanho do Número Reduzido da Conta inválido !")},
    };
    for (const Caso& c : casos) {
        // A new object for each case keeps the damage of one case out of the next.
        auto o = Valido(2024);
        c.Estragar(*o);
        EXPECT_EQ(Incluir(*o), c.Mensagem);
    }
    // The messages alone would not show that nothing was written; the count of 0 after all the
    // refusals does.
    EXPECT_EQ(BancoEsquemaTeste::Valor(*c_, "select count(*) from tab_exercicio_contabil"),
              QStringLiteral("0"));
    // The undamaged year goes in, which proves that the refusals came from the damage; the same
    // key a second time is refused as a duplicate.
    EXPECT_EQ(Incluir(*Valido(2024)), QString());
    EXPECT_EQ(Incluir(*Valido(2024)),
              QStringLiteral("Já existe um registro com o código chave especificado."));
}

// Years 2022 and 2024 are stored and 2023 is left out, so the gap tells a reader that falls back
// to an earlier year from one that wants the exact year.
TEST_F(ExercicioContabil, ReadersFindTheLatestYearUpToOne) {
    ASSERT_EQ(Incluir(*Valido(2022)), QString());
    auto ano2024 = Valido(2024);
    ano2024->des_exercicio_contabil = QStringLiteral("Dois mil e vinte e quatro");
    ano2024->flg_tipo_cad_plano = QStringLiteral("02");
    ASSERT_EQ(Incluir(*ano2024), QString());
    TConexaoServidor* c = c_.get();
    // 2023 has no row and gives 2022, the latest year not after it; 2024 gives itself; 2021 has
    // nothing at or before it and gives 0.
    EXPECT_EQ(TExercicioContabil::PegarExercicioPeloAno(kContribuinte, 2023, c), 2022);
    EXPECT_EQ(TExercicioContabil::PegarExercicioPeloAno(kContribuinte, 2024, c), 2024);
    EXPECT_EQ(TExercicioContabil::PegarExercicioPeloAno(kContribuinte, 2021, c), 0);
    EXPECT_EQ(TExercicioContabil::PegarUltimoPeriodo(kContribuinte, 2023, c), 2022);
    // With no year at all for the taxpayer this reader answers the current year of the database
    // server, where PegarExercicioPeloAno answers 0.
    EXPECT_EQ(TExercicioContabil::PegarUltimoPeriodo(kContribuinte2, 2023, c),
              c_->PegarDataServidorBD().year());
    EXPECT_EQ(TExercicioContabil::PegarDescricaoExercicio(kContribuinte, 2024, c),
              QStringLiteral("Dois mil e vinte e quatro"));
    EXPECT_EQ(TExercicioContabil::PegarCriterioPlanoContas(kContribuinte, 2024, c),
              QStringLiteral("02"));
    // The criterion is read for the exact year: 2023 gives an empty text and not the "01" of 2022.
    EXPECT_EQ(TExercicioContabil::PegarCriterioPlanoContas(kContribuinte, 2023, c), QString());

    // Only a year with accounts or cost centres is in use.
    auto o = Valido(2024);
    // The year 2024 is already stored here, so its own row does not count as use.
    EXPECT_FALSE(o->ItemRelacionadoAoExercicioContabil(kContribuinte, QStringLiteral("2024")));
    // The cost centre goes into 2022 and the account into 2024, so each of the two tables is shown
    // to be enough by itself.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("INSERT INTO tab_centro_custo (cod_fcontribuinte, cod_centro_custo, "
                            "cod_exercicio_contabil) VALUES ('%1', 1, 2022)")
                     .arg(kContribuinte) +
                 QLatin1Char(';') + TesteContabil::SQLConta(1, 2024, "11001", "00001"));
    EXPECT_TRUE(o->ItemRelacionadoAoExercicioContabil(kContribuinte, QStringLiteral("2024")));
    EXPECT_TRUE(o->ItemRelacionadoAoExercicioContabil(kContribuinte, QStringLiteral("2022")));
    EXPECT_FALSE(o->ItemRelacionadoAoExercicioContabil(kContribuinte2, QStringLiteral("2024")));
    // Pasted into the statement as it stands, this text would make the condition true; the answer
    // false shows that it is compared as a value.
    EXPECT_FALSE(
        o->ItemRelacionadoAoExercicioContabil(kContribuinte, QStringLiteral("2024' or '1'='1")));
}

TEST_F(ExercicioContabil, LookupsTakeTypedTextAndKeysOnlyAsValues) {
    ASSERT_EQ(Incluir(*Valido(2022)), QString());
    ASSERT_EQ(Incluir(*Valido(2024)), QString());
    using E = TExercicioContabil;
    EXPECT_EQ(Chaves(E::SQLComboExercicioContabil(kContribuinte)),
              (QStringList{QStringLiteral("2022"), QStringLiteral("2024")}));
    // The typed text may match in the middle: "24" is found inside 2024 and not inside 2022.
    EXPECT_EQ(Chaves(E::SQLComboExercicioContabil(QStringLiteral("24"), kContribuinte)),
              QStringList{QStringLiteral("2024")});
    // A "%" typed by the user works as a wildcard, and "exerc" finds "Exercício", so case does not
    // matter. The pattern spans the year and the description, as in "2024 - Exercício".
    EXPECT_EQ(Chaves(E::SQLComboExercicioContabil(QStringLiteral("202%exerc%"), kContribuinte)),
              (QStringList{QStringLiteral("2022"), QStringLiteral("2024")}));
    EXPECT_EQ(Chaves(E::SQLComboExercicioContabilChave(QStringLiteral("2024"), kContribuinte)),
              QStringList{QStringLiteral("2024")});
    EXPECT_EQ(TesteTabelas::Coluna(*c_, E::SQLComboExercicioContabilChave("2024", kContribuinte),
                                   QStringLiteral("DESC_COMBO")),
              QStringList{QStringLiteral("2024 - Exercício")});
    for (const QString& texto : {QStringLiteral("x' or '1'='1"), QStringLiteral("%' --")})
        EXPECT_TRUE(Chaves(E::SQLComboExercicioContabil(texto, kContribuinte)).isEmpty())
            << texto.toStdString();
    // A key that is not a number, the empty one included, must give no rows and no SQL error.
    for (const QString& chave : {QStringLiteral("2024 or 1=1"), QStringLiteral("x"), QString()})
        EXPECT_TRUE(Chaves(E::SQLComboExercicioContabilChave(chave, kContribuinte)).isEmpty())
            << chave.toStdString();
    // "%" alone matches any year, so only the taxpayer condition can make this list empty.
    EXPECT_TRUE(
        Chaves(E::SQLComboExercicioContabil(QStringLiteral("%"), QStringLiteral("x' or '1'='1")))
            .isEmpty());
    // Validity in the current calendar year: none here, so no row.
    auto o = Valido(2024);
    EXPECT_EQ(o->PegarExercicioPelaVigencia(kContribuinte), QString());
    EXPECT_TRUE(Chaves(o->SQLExercicioPelaVigencia(kContribuinte)).isEmpty());
    const int anoAtual = QDate::currentDate().year();
    // Valido dates the year January 1 of the current year, which is what lets both lookups by
    // validity find it.
    ASSERT_EQ(Incluir(*Valido(anoAtual)), QString());
    EXPECT_EQ(o->PegarExercicioPelaVigencia(kContribuinte), QString::number(anoAtual));
    EXPECT_EQ(Chaves(o->SQLExercicioPelaVigencia(kContribuinte)),
              QStringList{QString::number(anoAtual)});
}

TEST_F(ExercicioContabil, ListKeepsToTheTaxpayerAndTenantWithCriterionText) {
    ASSERT_EQ(Incluir(*Valido(2024)), QString());
    auto outra = Valido(2023);
    outra->flg_tipo_cad_plano = QStringLiteral("02");
    // The taxpayer stays the same and only the licence differs, so a list that ignored the licence
    // would return a second row, with the criterion "02".
    outra->Setcnpj_licenca(kOutraLicenca);
    ASSERT_EQ(Incluir(*outra), QString());
    // This object is never stored: it only supplies the scope of the list. Its year 0 does not
    // filter, since the row of 2024 is still returned.
    auto o = Valido(0);
    EXPECT_EQ(
        TesteTabelas::Coluna(*c_, o->SQLListaCadastro(), QStringLiteral("DES_TIPO_CAD_PLANO")),
        QStringList{QStringLiteral("01 - Obrigatoriedade do plano completo")});
}

}  // namespace
