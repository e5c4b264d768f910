// Account-number masks: the text operations over one table of cases, and the readers and
// generators that go to the accounting year.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteContabil.h"
#include "U_ContaContabil.h"
#include "U_MaskControl.h"

namespace {

// Three groups of 1, 1 and 3 digits, five digit positions in all. Most cases of the table below
// are worked out against this mask.
const QString kMascaraPadrao = QStringLiteral("9.9.999");
// Stands in for a raised error, so that results and errors can share one column of expected texts.
const QString kErroMascara = QStringLiteral("<erro>");

// The operation's text, or kErroMascara when it raised.
QString Resultado(const std::function<QString()>& Operacao) {
    // Catches EVorstalException and the types derived from it. Any other exception leaves the
    // function and fails the test.
    try {
        return Operacao();
    } catch (const EVorstalException&) {
        return kErroMascara;
    }
}

// Grupos is taken by value because IncrementarNivel changes the list it is given; the copy lets
// the cases pass a braced list. The list is joined with a dot, so this helper suits only masks
// separated by dots.
QString Incrementado(QStringList Grupos, int Nivel, const QString& Mascara) {
    const QString r = TMaskControl::IncrementarNivel(Grupos, Nivel, Mascara);
    // The list holds the new groups as well.
    return Grupos.join(QLatin1Char('.')) == r ? r : QStringLiteral("<lista diferente>");
}

// The call is kept as a function and not as its result, so an error is raised inside Resultado and
// not while the table is being built.
struct CasoMascara {
    const char* Descricao;
    std::function<QString()> Operacao;
    QString Esperado;
};

TEST(MaskControl, TextOperationsFollowTheMainMask) {
    using M = TMaskControl;
    const QString m = kMascaraPadrao;
    // FormatarConta pads a short number with blanks, "110" to "1.1.0  ", and puts surplus digits
    // at the end: "1100512" is 1.1.005 followed by 12. CompletarComZerosPorGrupo fills each group
    // to its width, on the left for "E" (5 to 005) and on the right for "D" (5 to 500). It accepts
    // "110", which has no separators, but raises for "1.1", whose groups are fewer than the
    // mask's.
    const std::vector<CasoMascara> casos = {
        {"main mask of an edit mask", [] { return M::PegarMascaraPrincipal(" 9.9.999;0;_"); },
         QStringLiteral("9.9.999")},
        {"digit positions",
         [] {
             // Only the five 9s count; the dots and the ";0;_" part do not.
             return QString::number(M::LerQuantidadeDeCaracteresDigitaveisMascara("9.9.999;0;_"));
         },
         QStringLiteral("5")},
        {"short number laid into the mask", [m] { return M::FormatarConta("110", m); },
         QStringLiteral("1.1.0  ")},
        {"leftover digits appended", [m] { return M::FormatarConta("1100512", m); },
         QStringLiteral("1.1.00512")},
        {"empty mask leaves the number", [] { return M::FormatarConta("110", ""); },
         QStringLiteral("110")},
        {"digits zero-filled", [m] { return M::CompletarComZerosPorGrupo("110", m, "E"); },
         QStringLiteral("1.1.000")},
        {"group filled on the left", [m] { return M::CompletarComZerosPorGrupo("1.1.5", m, "E"); },
         QStringLiteral("1.1.005")},
        {"empty piece skipped", [m] { return M::CompletarComZerosPorGrupo("1.1..5", m, "E"); },
         QStringLiteral("1.1.005")},
        {"group filled on the right", [m] { return M::CompletarComZerosPorGrupo("1.1.5", m, "D"); },
         QStringLiteral("1.1.500")},
        {"fewer groups than the mask", [m] { return M::CompletarComZerosPorGrupo("1.1", m, "E"); },
         kErroMascara},
        {"increment the last level",
         [m] {
             // Level n raises group n, counted from 1, and keeps the group after it. Level 2 turns
             // 1.1.005 into 1.2.005, so the last group is untouched.
             return Incrementado({"1", "1", "005"}, 2, m);
         },
         QStringLiteral("1.2.005")},
        {"increment keeps the next group",
         [m] {
             // Level 1 raises the first group and keeps the second; the groups beyond that go back
             // to zeros of their own width, 005 to 000.
             return Incrementado({"1", "1", "005"}, 1, m);
         },
         QStringLiteral("2.1.000")},
        {"level 0 increments the first group",
         [m] {
             // Level 0 raises the first group too, but zeroes every group after it: 2.0.000, where
             // level 1 gives 2.1.000.
             return Incrementado({"1", "1", "005"}, 0, m);
         },
         QStringLiteral("2.0.000")},
        {"a full group grows",
         [] {
             // There is no carry and no error: 9 becomes 10, wider than its one-digit place in the
             // mask.
             return Incrementado({"9", "1"}, 1, "9.9");
         },
         QStringLiteral("10.1")},
        {"list shorter than the mask",
         [m] {
             // Two groups against a mask of three: the list has to have a group for each one of
             // the mask.
             return Incrementado({"1", "1"}, 1, m);
         },
         kErroMascara},
        {"non-digit group incremented",
         [m] {
             return Incrementado({"1a", "1", "005"}, 0, m);
         },
         kErroMascara},
        {"trailing zero groups dropped", [m] { return M::PegarContaSemGrupoZerado("1.1.000", m); },
         QStringLiteral("1.1")},
        {"the first group stays", [m] { return M::PegarContaSemGrupoZerado("0.0.000", m); },
         QStringLiteral("0")},
        {"non-digit group read", [m] { return M::PegarContaSemGrupoZerado("1.1a.000", m); },
         kErroMascara},
        {"level of the last group above 0",
         [] { return QString::number(M::PegarNivelConta(".", "1.0.001")); }, QStringLiteral("3")},
        {"level of zeros", [] { return QString::number(M::PegarNivelConta(".", "0.0.000")); },
         QStringLiteral("1")},
        {"level of a non-digit group",
         [] { return QString::number(M::PegarNivelConta(".", "1a")); }, kErroMascara},
        {"group zeroed", [m] { return M::ZerarGrupoDaConta("1.1.005", 3, m); },
         QStringLiteral("1.1.000")},
        {"group outside the number", [m] { return M::ZerarGrupoDaConta("1.1.005", 4, m); },
         kErroMascara},
        {"separators removed", [] { return M::GerarContaSemMascara("1.1.005"); },
         QStringLiteral("11005")},
        {"separators and blanks removed", [] { return M::GerarGrupoSemMascara("1. 1.00 5"); },
         QStringLiteral("11005")},
        {"degree up to level 3 needs no query",
         [m] { return QString::number(M::PegarGrauConta("11005", m, "x", 2024, 0, nullptr)); },
         QStringLiteral("3")},
        {"degree at the mask's last level needs no query",
         [] {
             // The null connection is what proves the point, since there is nothing to query with.
             // 1111005 splits into 1.1.1.1.005, whose last group above zero is the fifth and last
             // of the mask, so the degree is already known.
             return QString::number(
                 M::PegarGrauConta("1111005", "9.9.9.9.999", "x", 2024, 0, nullptr));
         },
         QStringLiteral("5")},
    };
    // EXPECT lets the loop go on after a failure, and the description says which case it was.
    for (const CasoMascara& c : casos)
        EXPECT_EQ(Resultado(c.Operacao), c.Esperado) << c.Descricao;
}

// These tests run against the test database, with one accounting year, 2024, whose account mask is
// 9.9.9.9.999. A test adds the accounts or further years it needs; the accounting rows are cleared
// before and after each one.
class MaskControlExercicio : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        // One text with several statements, run in order: the taxpayers, the clearing of old rows,
        // the year, and last the update, which needs the year to exist. The blank cost-centre mask
        // is there for the reader test below.
        BancoEsquemaTeste::Executar(
            *c_, TesteRegistros::SQLContribuintes() + QLatin1Char(';') +
                     TesteContabil::SQLLimparContabil() + QLatin1Char(';') +
                     TesteContabil::SQLExercicio(2024, "2024-01-01", "9.9.9.9.999") +
                     QStringLiteral(";UPDATE tab_exercicio_contabil SET msk_centro_custo = ' ' "
                                    "WHERE cod_exercicio_contabil = 2024"));
    }
    void TearDown() override {
        BancoEsquemaTeste::Executar(*c_, TesteContabil::SQLLimparContabil());
    }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(MaskControlExercicio, ReadersTakeTheYearOrItsDefaults) {
    const QString t = TesteRegistros::kContribuinte;
    EXPECT_EQ(TMaskControl::PegarTamanhoNumeroReduzido(t, 2024, c_.get()), 7);
    // There is no year 1999, so 5 is the default, against the 7 that comes from the year 2024.
    EXPECT_EQ(TMaskControl::PegarTamanhoNumeroReduzido(t, 1999, c_.get()), 5);
    // By default the reader returns the main mask alone; with false as the last argument it keeps
    // the ";0;_" part. For a missing year the result is empty in that form too.
    EXPECT_EQ(TMaskControl::LerMascaraDoExercicio(t, 2024, c_.get()),
              QStringLiteral("9.9.9.9.999"));
    EXPECT_EQ(TMaskControl::LerMascaraDoExercicio(t, 2024, c_.get(), false),
              QStringLiteral("9.9.9.9.999;0;_"));
    EXPECT_EQ(TMaskControl::LerMascaraDoExercicio(t, 1999, c_.get(), false), QString());
    // A blank mask is no mask, not ";0;_" alone.
    EXPECT_EQ(TMaskControl::LerMascaraDoExercicioPorTipo(t, 2024, tmCentroCusto, c_.get(), false),
              QString());
    EXPECT_EQ(TMaskControl::LerMascaraDoExercicioPorTipo(t, 2024, tmGrupoAtivo, c_.get()),
              QStringLiteral("9.9"));
    EXPECT_EQ(TMaskControl::LerMascaraDoExercicioPorTipo(t, 2024, tmItemAgregadoAtivo, c_.get()),
              QString());
    TMaskControl mascara(c_.get(), tmContaContabil);
    mascara.ObterMascaraDaTabela(t, 2024);
    EXPECT_EQ(mascara.ExercicioContabil()->msk_grupo_ativo, QStringLiteral("9.9"));
    // Reading a year that does not exist raises no error and leaves msk_grupo_ativo filled, so an
    // empty mask cannot be used to tell that the year is missing.
    mascara.ObterMascaraDaTabela(t, 1999);
    EXPECT_EQ(mascara.ExercicioContabil()->msk_grupo_ativo, QStringLiteral("9.9"));
}

TEST_F(MaskControlExercicio, DegreeAndEqualAccountsSkipReducedZeros) {
    const QString t = TesteRegistros::kContribuinte;
    // Accounts under 1.1.1.1: code 10 with a reduced number, code 20 a synthetic "00000" one.
    BancoEsquemaTeste::Executar(*c_, TesteContabil::SQLConta(10, 2024, "1111005", "00010") +
                                         QLatin1Char(';') +
                                         TesteContabil::SQLConta(20, 2024, "1112000", "00000"));
    const QString m = QStringLiteral("9.9.9.9.999");
    EXPECT_EQ(TMaskControl::QuantidadeDeContasIguais("1.1.1", t, 2024, 0, c_.get()), 1);
    EXPECT_EQ(TMaskControl::QuantidadeDeContasIguais("1.1.1.2", t, 2024, 0, c_.get()), 0);
    // The ID does not filter the count, it allows it: the count is given when the ID is 0 or above
    // the lowest code found, otherwise the result is 0. The lowest code here is 10, so 11 gives 1,
    // while 10 and -1 give 0.
    EXPECT_EQ(TMaskControl::QuantidadeDeContasIguais("1.1.1", t, 2024, 11, c_.get()), 1);
    EXPECT_EQ(TMaskControl::QuantidadeDeContasIguais("1.1.1", t, 2024, 10, c_.get()), 0);
    EXPECT_EQ(TMaskControl::QuantidadeDeContasIguais("1.1.1", t, 2024, -1, c_.get()), 0);
    // Level 4 of a number with accounts below it is one degree deeper, never past the mask.
    EXPECT_EQ(TMaskControl::PegarGrauConta("1111000", m, t, 2024, 0, c_.get()), 5);
    // A number that already has its separators is accepted as well. It is at level 5, the mask's
    // last, and stays there.
    EXPECT_EQ(TMaskControl::PegarGrauConta("1.1.1.1.005", m, t, 2024, 0, c_.get()), 5);
    EXPECT_EQ(TMaskControl::PegarGrauConta("1121000", m, t, 2024, 0, c_.get()), 4);
}

// The count of accounts under a masked prefix gives what the server's masked numbers give,
// whatever the mask and whatever form the numbers were stored in.
TEST_F(MaskControlExercicio, EqualAccountsMatchTheMaskedNumbersOfEveryStoredForm) {
    const QString t = TesteRegistros::kContribuinte;
    // Year 2024 keeps the fixture's mask; the main mask is the text before ";" or a blank.
    const std::vector<std::pair<int, QString>> anos = {
        {2025, QStringLiteral(" 9.9.9.99.99999;0;_")},
        {2026, QStringLiteral("99.999 x")},
        {2027, QStringLiteral("9.9-99.999")},
        {2028, QStringLiteral("9999999999.9999999999")},
    };
    // Each year is created with a plain mask and then given the real one by an update, so the text
    // is stored exactly as written, with its leading blank, edit part or trailing letter.
    for (const auto& [ano, mascara] : anos) {
        c_->ExecutarSQL(TesteContabil::SQLExercicio(ano, "2024-01-01", "9"), 0);
        c_->ExecutarSQL(QStringLiteral("UPDATE tab_exercicio_contabil SET msk_conta_contabil = ") +
                            TConexaoServidor::Texto(mascara) +
                            QStringLiteral(" WHERE cod_exercicio_contabil = ") +
                            QString::number(ano),
                        0);
    }
    // Full, longer and shorter digit runs (a short one is completed group by group), numbers
    // with separators or letters, an empty and a missing number, a synthetic "00000" account.
    const QStringList numeros = {"1110100001",
                                 "111010000100007",
                                 "1110100002",
                                 "11101",
                                 "1111",
                                 "111",
                                 "1",
                                 "1211000",
                                 "1.1.1.01.00003",
                                 "1.1.1.1.001",
                                 "1A101",
                                 "",
                                 "11101000010000",
                                 "1110100004"};
    QList<int> anosTodos = {2024};
    for (const auto& a : anos)
        anosTodos << a.first;
    // The codes run on across the years and are never repeated: 14 numbers and one extra account
    // make 15 a year, so 2024 has 1 to 15, 2025 has 16 to 30, and the fifth year ends at 75.
    int codigo = 0;
    for (int ano : anosTodos) {
        for (const QString& n : numeros)
            c_->ExecutarSQL(TesteContabil::SQLConta(++codigo, ano, n, "00010"), 0);
        // The account inserted last, 1110100004, loses its number here. This has to come before
        // the next insert, because codigo still holds its code.
        c_->ExecutarSQL(QStringLiteral("UPDATE tab_conta_contabil SET des_num_conta_contabil = "
                                       "NULL WHERE cod_conta_contabil = ") +
                            QString::number(codigo),
                        0);
        // It would match many of the prefixes by its number, but its reduced number must keep it
        // out of every count.
        c_->ExecutarSQL(TesteContabil::SQLConta(++codigo, ano, "1110100009", "00000"), 0);
    }
    c_->CommitTransaction();

    const QStringList prefixos = {"1",
                                  "1.1",
                                  "1.1.1",
                                  "1.1.1.01",
                                  "1.1.1.1",
                                  "1.1.1.0",
                                  "1.1.1.01.00001",
                                  "11.101",
                                  "11",
                                  "01.1",
                                  "11101",
                                  "1.1.1.01.000010000",
                                  "1.1.1.9.99",
                                  "1.1.1._1",
                                  "1.2"};
    // What the server's masked numbers give: every account of the year written with its mask.
    const auto esperado = [&](const QString& Prefixo, int Ano, qint64 Id) {
        TClientDataSet ds;
        // coalesce matters for an account with no reduced number: a comparison with NULL would
        // drop it from the count, though it is not a "00000" one.
        c_->AbrirSQL(QStringLiteral("select count(*), min(c.cod_conta_contabil) from "
                                    "tab_conta_contabil c where c.cod_fcontribuinte = ") +
                         TConexaoServidor::Texto(t) +
                         QStringLiteral(" and c.cod_exercicio_contabil = %1 and "
                                        "coalesce(c.des_num_reduzido, '') <> '00000' and "
                                        "fnc_conta_formatada_por_tipo(c.des_num_conta_contabil, "
                                        "%1, ")
                             .arg(Ano) +
                         TConexaoServidor::Texto(t) + QStringLiteral(", 'tmContaContabil') like ") +
                         TConexaoServidor::Texto(Prefixo + QStringLiteral("%")),
                     ds);
        ds.First();
        const int n = int(ds.Fields(0)->AsInteger());
        // The same rule for the ID as in the test above. With no account found the lowest code is
        // NULL, so the count is tested before that field is read.
        return n == 0 || Id == 0 || ds.Fields(1)->AsLargeInt() < Id ? n : 0;
    };
    int achadas = 0;
    // The three IDs are 0, 37 and 76. 76 is above every code and 0 switches the rule off, so both
    // give the full count. 37 falls among the codes of 2026 (31 to 45): the two years before it
    // keep their counts, and the two after it, from code 46 on, give 0.
    for (int ano : anosTodos)
        for (const QString& prefixo : prefixos)
            for (qint64 id : {qint64(0), qint64(codigo / 2), qint64(codigo + 1)}) {
                const int n = esperado(prefixo, ano, id);
                achadas += n;
                EXPECT_EQ(TMaskControl::QuantidadeDeContasIguais(prefixo, t, ano, id, c_.get()), n)
                    << prefixo.toStdString() << " in " << ano << ", ID " << id;
            }
    // Guards against a test that passes on nothing, with both sides returning 0 everywhere.
    EXPECT_GT(achadas, 100);
}

TEST_F(MaskControlExercicio, GeneratedNumberHasNoSeparatorsEitherWay) {
    TMaskControl mascara(c_.get(), &TContaContabil::staticMetaObject, tmContaContabil);
    // Taxpayer and year are not set yet, and the generator raises instead of making a number
    // without them.
    EXPECT_THROW(mascara.GerarContaFormatada(), EVorstalAlert);
    mascara.Cod_Fcontribuinte = TesteRegistros::kContribuinte;
    mascara.Cod_Exercicio_Contabil = 2024;
    const QString formatada = mascara.GerarContaFormatada();
    EXPECT_FALSE(formatada.isEmpty());
    EXPECT_FALSE(formatada.contains(QLatin1Char('.')));
    // A second call gives the same number, so generating one does not use it up, and the argument
    // does not bring the separators back.
    EXPECT_EQ(mascara.GerarContaFormatada(false), formatada);
    // Taxpayer and year are still valid here, so the parent code -1 alone makes the call raise.
    mascara.CodigoContaPai = -1;
    EXPECT_THROW(mascara.GerarContaFormatada(), EVorstalAlert);
}

}  // namespace
