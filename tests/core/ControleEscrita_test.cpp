/*
 * Drives the monthly status changes of TControleEscrita against a real test table and checks which
 * ones pass, which are refused and with what message, and what is left in tab_fescrita_fiscal. The
 * fixture shares one connection among its tests and empties the table before each of them. Its
 * helpers build a fresh period object from the stored current row, call one change on it, and then
 * read the table back with plain SQL rather than trusting the object. A change adds a row flagged
 * 'V' and turns the previous current row into 'H', so order and row numbers matter throughout.
 * Other tests insert rows directly to check edit permission, opening balances, the history list
 * and the import statement.
 */
#include <gtest/gtest.h>

#include "BancoEsquemaTeste.h"
#include "ConexaoServidorTeste.h"
#include "PeriodoEscritaTeste.h"
#include "U_ControleEscrita.h"
#include "U_VorstalException.h"

using PeriodoEscritaTeste::InserirLinha;
using PeriodoEscritaTeste::Licenca;
using PeriodoEscritaTeste::OutraLicenca;

namespace {

const QString kContribuinte = QStringLiteral("33333333000133");
const QString kEstabelecimento = QStringLiteral("33333333000214");
// Expected text when no new row number can be obtained; the test that renames the sequence away
// compares against it twice.
const QString kErroSequencial =
    QStringLiteral("Ocorreu um erro na busca do sequencial (Auto-incremento)");

// Takes the day first, then the month, and 2024 unless a year is given: Dia(1, 12, 2023) is 1
// December 2023.
QDate Dia(int dia, int mes, int ano = 2024) {
    return QDate(ano, mes, dia);
}

}  // namespace

// The helpers are static because they need only the shared connection; that also lets captureless
// lambdas and a local struct inside a test call them.
class ControleEscrita : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { conexao_ = BancoEsquemaTeste::NovaConexao(); }
    static void TearDownTestSuite() { conexao_.reset(); }
    // Only the rows are removed. The sequence keeps counting from test to test, so tests compare
    // the order of the row numbers and not fixed values.
    void SetUp() override { Sql(QStringLiteral("delete from tab_fescrita_fiscal")); }
    // The connection outlives the test, so a transaction left open by an early exit would
    // otherwise swallow the next test's delete and inserts.
    void TearDown() override {
        if (conexao_->InTransaction())
            conexao_->RollBackTransaction();
    }

    static void Sql(const QString& sql) { BancoEsquemaTeste::Executar(*conexao_, sql); }
    // Gives one value as text, and "<nenhuma>" when the query finds no row; Status and Periodo
    // depend on that marker.
    static QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*conexao_, sql); }

    // Selects the rows of one month of 2024 by its first day, so month 3 becomes date
    // '2024-03-01'. It matches current and history rows alike; callers that want the current one
    // must add the 'V' condition themselves.
    static QString Filtro(int mes, const QString& livro) {
        return QStringLiteral(" where cnpj_licenca = '") + Licenca() +
               QStringLiteral("' and cod_fcontribuinte = '") + kContribuinte +
               QStringLiteral("' and cod_festabelecimento = '") + kEstabelecimento +
               QStringLiteral("' and flg_livro_fiscal = '") + livro +
               QStringLiteral("' and dta_ini_escrita = date '") +
               Dia(1, mes).toString(Qt::ISODate) + QLatin1Char('\'');
    }
    // The month's current status ("<nenhuma>" without a current row).
    static QString Status(int mes, const QString& livro = QStringLiteral("F")) {
        return Valor(QStringLiteral("select flg_status_escrita from tab_fescrita_fiscal") +
                     Filtro(mes, livro) + QStringLiteral(" and flg_ocorrencia_escrita = 'V'"));
    }
    // Every month with a row has exactly one current row and every other row is history.
    static void VerificarHistorico() {
        // Counts the months whose number of 'V' rows is not one, which catches both a change that
        // forgot to retire the old row (two) and one that retired it without a successor (none).
        // An empty table gives 0 and passes.
        EXPECT_EQ(Valor(QStringLiteral(
                      "select count(*) from (select 1 from tab_fescrita_fiscal group by "
                      "cnpj_licenca, cod_fcontribuinte, cod_festabelecimento, flg_livro_fiscal, "
                      "dta_ini_escrita having count(*) filter (where flg_ocorrencia_escrita = "
                      "'V') <> 1) x")),
                  QStringLiteral("0"));
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fescrita_fiscal where "
                                       "flg_ocorrencia_escrita not in ('V', 'H')")),
                  QStringLiteral("0"));
    }

    // A period object filled as a period window fills it: the month's current row as read, or
    // the bare period when the month has none.
    static TNegocioPtr<TControleEscrita> Periodo(int mes,
                                                 const QString& livro = QStringLiteral("F")) {
        // Each call returns a new object, so it reflects the table at that moment; an object kept
        // across another change would still hold the older row.
        auto c = TClasseNegocio::Novo<TControleEscrita>(conexao_.get());
        c->Setcnpj_licenca(Licenca());
        c->cod_fcontribuinte = kContribuinte;
        c->cod_festabelecimento = kEstabelecimento;
        c->flg_livro_fiscal = livro;
        c->dta_ini_escrita = TDateTime::FromQDate(Dia(1, mes));
        // The last day is found from the first of the next month: for February, 1 March less one
        // day gives 29 February 2024.
        c->dta_fim_escrita = TDateTime::FromQDate(Dia(1, mes).addMonths(1).addDays(-1));
        const QString num =
            Valor(QStringLiteral("select num_fescrita_fiscal from tab_fescrita_fiscal") +
                  Filtro(mes, livro) + QStringLiteral(" and flg_ocorrencia_escrita = 'V'"));
        // The row number leads Ler to the current row. Without one the object keeps just the key
        // and dates set above, which is how a month's first computation starts.
        if (num != QLatin1String("<nenhuma>")) {
            c->num_fescrita_fiscal = num.toLongLong();
            c->Ler();
        }
        // This code ends up in cod_usuario of the rows written, as the first test checks.
        c->cod_escriturario = 9;
        // The object opens and ends its own transaction by default here; tests that supply the
        // transaction switch this off afterwards.
        c->SetFlgControlaTransacao(true);
        return c;
    }
    // These three shortcuts build the period anew for each change, so each one starts from the row
    // the previous change stored.
    static void Apurar(int mes) { Periodo(mes)->EfetuarApuracaoEscrita(); }
    static void Fechar(int mes) { Periodo(mes)->EfetuarFechamentoEscrita(); }
    static void Reabrir(int mes) { Periodo(mes)->EfetuarAberturaEscrita(); }
    // The message of the refusal, or "" when the change went through.
    static QString Recusa(const std::function<void()>& mudanca) {
        // Turns only an EVorstalException into text. An exception outside that type passes through
        // and fails the test, so a technical error isn't mistaken for a business refusal.
        try {
            mudanca();
        } catch (const EVorstalException& e) {
            return e.Message;
        }
        return QString();
    }

    TPastaAplicacaoTeste pasta_;
    static std::unique_ptr<TConexaoServidor> conexao_;
};
// Null until SetUpTestSuite creates the connection, and null again after the last test of the
// suite.
std::unique_ptr<TConexaoServidor> ControleEscrita::conexao_;

// Follows the status letters as neighbouring months move. A month becomes 'X' when computed, 'F'
// when closed with nothing computed after it, 'G' when closed with a later month already computed
// or closed, 'R' when reopened, and 'Y' when computed again while the next month is closed.
TEST_F(ControleEscrita, MonthsAdvanceInOrderAndEveryChangeKeepsTheOldRowAsHistory) {
    Apurar(1);  // December has no row: it counts as the opening balance
    EXPECT_EQ(Status(1), QStringLiteral("X"));
    VerificarHistorico();
    // January is only computed at this point, so computing a month doesn't require the one before
    // it to be closed; closing does, as the next refusal shows.
    Apurar(2);
    EXPECT_EQ(Status(2), QStringLiteral("X"));

    // January is still 'X', and a month can be closed only after its predecessor. The refusal must
    // leave February at 'X' with no extra row.
    EXPECT_EQ(Recusa([] { Fechar(2); }),
              QStringLiteral("Fechamento negado. Escrituração Anterior não está Fechada!"));
    EXPECT_EQ(Status(2), QStringLiteral("X"));
    VerificarHistorico();

    Fechar(1);  // February was already computed
    EXPECT_EQ(Status(1), QStringLiteral("G"));
    // No row exists for March yet, hence 'F' here and not the 'G' January received.
    Fechar(2);
    EXPECT_EQ(Status(2), QStringLiteral("F"));
    VerificarHistorico();

    // Both months are computed before either is closed, so March closes with April already
    // computed ('G') and April closes as the last one ('F').
    Apurar(3);
    Apurar(4);
    Fechar(3);
    Fechar(4);
    EXPECT_EQ(Status(3), QStringLiteral("G"));
    EXPECT_EQ(Status(4), QStringLiteral("F"));
    VerificarHistorico();

    // Asks what a reopening ("R") of March would meet, without performing it. The neighbours are
    // February and April, both closed, so both situations come back as 'F'.
    const TRetornoSituacaoAntesEDepois aviso =
        Periodo(3)->VerificaSituacaoMovimentoAntesEDepois(QStringLiteral("R"));
    EXPECT_TRUE(aviso.ExibirMensagem);
    EXPECT_EQ(aviso.Mensagem, QStringLiteral("Reabertura negada. Escrituração posterior se "
                                             "encontra Apurada ou Fechada."));
    EXPECT_EQ(aviso.SituacaoAnterior, QStringLiteral("F"));
    EXPECT_EQ(aviso.SituacaoPosterior, QStringLiteral("F"));

    // The reopening goes through even though the check above answered with a denial text: the
    // check only reports, and EfetuarAberturaEscrita doesn't enforce it.
    Reabrir(3);
    EXPECT_EQ(Status(3), QStringLiteral("R"));
    Apurar(3);  // April is closed
    EXPECT_EQ(Status(3), QStringLiteral("Y"));
    Fechar(3);
    EXPECT_EQ(Status(3), QStringLiteral("G"));
    VerificarHistorico();

    // March went through five changes (computed, closed, reopened, computed, closed) and each left
    // one row.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fescrita_fiscal") + Filtro(3, "F")),
              QStringLiteral("5"));
    // Ordered by row number, the list replays those changes and shows that a new row gets a higher
    // number than the one it replaces; only the last is 'V'.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(flg_status_escrita || "
                                   "flg_ocorrencia_escrita, ',' order by num_fescrita_fiscal) "
                                   "from tab_fescrita_fiscal") +
                    Filtro(3, "F")),
              QStringLiteral("XH,GH,RH,YH,GV"));
    EXPECT_EQ(Valor(QStringLiteral("select distinct cod_usuario from tab_fescrita_fiscal")),
              QStringLiteral("9"));
}

// The cases form one sequence on the same table, each starting from the state the previous one
// left, so they can't be reordered or run alone.
TEST_F(ControleEscrita, OrderRulesRefuseWithTheirMessagesAndChangeNothing) {
    Apurar(1);
    // An empty mensagem means the change must be accepted; otherwise it is the exact refusal text.
    struct Caso {
        const char* descricao;
        std::function<void()> mudanca;
        const char* mensagem;
    };
    // January moves from 'X' to 'R' in the first case. It stays 'R' through the next three
    // refusals, is computed and closed by the fifth, and the last two refusals need it closed. The
    // refusal for March names January to February because January is reopened and February has no
    // row.
    const Caso casos[] = {
        {"reabrir um mês apurado só com reabertura", [] { Reabrir(1); }, ""},
        {"reabrir de novo", [] { Reabrir(1); }, "Esta escrituração já se encontra aberta!"},
        {"fechar sem apurar", [] { Fechar(1); },
         "Fechamento negado. A Escrituração precisa estar apurada!"},
        {"apurar com o mês anterior sem linha", [] { Apurar(3); },
         "Apuração negada. A Escrituração Anterior se encontra Aberta!\r\nOs meses de 01/2024 a "
         "02/2024 estão abertos. Apure antes, um a um, os meses de 01/2024 a 02/2024 em \"EFD "
         "Fiscal > Controle de Escrituração ICMS/IPI\"."},
        {"apurar de novo e fechar",
         [] {
             // Two changes count as one case: if the first were refused, Recusa would return its
             // message and the closing wouldn't run.
             Apurar(1);
             Fechar(1);
         },
         ""},
        {"fechar um mês fechado", [] { Fechar(1); }, "A Escrituração já está fechada!"},
        {"apurar um mês fechado", [] { Apurar(1); },
         "Apuração Negada. Escrituração se encontra Fechada!"},
    };
    for (const Caso& c : casos) {
        // Number, status and flag of each row in one string, so an added row, an altered status or
        // a current row wrongly turned to history would all show as a difference.
        const QString antes = Valor(QStringLiteral(
            "select string_agg(num_fescrita_fiscal || flg_status_escrita || "
            "flg_ocorrencia_escrita, ',' order by num_fescrita_fiscal) from tab_fescrita_fiscal"));
        const QString mensagem = QString::fromUtf8(c.mensagem);
        const QString recusa = Recusa(c.mudanca);
        EXPECT_EQ(recusa, mensagem) << c.descricao << ": " << recusa.toStdString();
        // Accepted changes are meant to alter the rows, so the comparison with the earlier picture
        // applies to refusals only.
        if (!mensagem.isEmpty()) {
            EXPECT_EQ(Valor(QStringLiteral("select string_agg(num_fescrita_fiscal || "
                                           "flg_status_escrita || flg_ocorrencia_escrita, ',' "
                                           "order by num_fescrita_fiscal) from "
                                           "tab_fescrita_fiscal")),
                      antes)
                << c.descricao;
        }
        VerificarHistorico();
    }
}

// Reopening needs a new number from the sequence. With the sequence out of reach the change must
// fail as a whole, first in its own transaction and then inside one that belongs to the caller.
TEST_F(ControleEscrita, FailingSequenceLeavesTheCurrentRowAndTheCallersTransaction) {
    Apurar(1);
    Fechar(1);
    const QString antes = Valor(QStringLiteral(
        "select string_agg(num_fescrita_fiscal || flg_status_escrita || flg_ocorrencia_escrita, "
        "',' order by num_fescrita_fiscal) from tab_fescrita_fiscal"));
    Sql(QStringLiteral("alter sequence seq_fescrita_fiscal rename to seq_fescrita_fiscal_fora"));
    // Puts the sequence name back however the test ends, including the early return of FAIL,
    // because the later tests take numbers from it. The rollback comes first: inside a transaction
    // that is still open the rename could fail or be undone later.
    struct Restaurar {
        ~Restaurar() {
            if (conexao_->InTransaction())
                conexao_->RollBackTransaction();
            Sql(QStringLiteral(
                "alter sequence seq_fescrita_fiscal_fora rename to seq_fescrita_fiscal"));
        }
    } restaurar;

    // In a transaction of its own.
    auto p = Periodo(1);
    // Kept to show that the object in memory also returns to its state before the attempt, not
    // just the table.
    const qint64 numero = p->num_fescrita_fiscal;
    try {
        p->EfetuarAberturaEscrita();
        FAIL() << "a reabertura sem sequência foi aceita";
    } catch (const EVorstalError& e) {
        EXPECT_EQ(e.Message, kErroSequencial);
    }
    // The change opened this transaction itself, so it must also have ended it when it failed.
    EXPECT_FALSE(conexao_->InTransaction());
    EXPECT_EQ(Status(1), QStringLiteral("F"));
    // Number, flag and status must still describe the stored current row, otherwise a later call
    // on the same object would start from a row that doesn't exist.
    EXPECT_EQ(p->num_fescrita_fiscal, numero);
    EXPECT_EQ(p->flg_ocorrencia_escrita, QStringLiteral("V"));
    EXPECT_EQ(p->flg_status_escrita, QStringLiteral("F"));

    // Inside the caller's transaction, which holds an earlier insert.
    conexao_->StartTransaction();
    // This row belongs to another tenant, so it doesn't disturb January's rows. Its number 900001
    // makes it easy to find after the failure, as proof that the caller's earlier work was kept.
    conexao_->ExecutarSQL(
        QStringLiteral("insert into tab_fescrita_fiscal (cnpj_licenca, cod_fcontribuinte, "
                       "cod_festabelecimento, num_fescrita_fiscal, flg_livro_fiscal, "
                       "dta_ini_escrita, dta_fim_escrita, flg_status_escrita, "
                       "dta_status_escrita, cod_usuario, flg_ocorrencia_escrita) values ('") +
        OutraLicenca() +
        QStringLiteral("', '1', '1', 900001, 'F', date '2024-05-01', date '2024-05-31', 'X', "
                       "clock_timestamp(), 1, 'V')"));
    auto q = Periodo(1);
    // From here the caller decides on commit and rollback; the failing change may undo only what
    // it did itself.
    q->SetFlgControlaTransacao(false);
    try {
        q->EfetuarAberturaEscrita();
        FAIL() << "a reabertura sem sequência foi aceita";
    } catch (const EVorstalError& e) {
        EXPECT_EQ(e.Message, kErroSequencial);
    }
    EXPECT_TRUE(conexao_->InTransaction());
    // PostgreSQL rejects statements in a transaction left in error, so this read also proves that
    // the transaction is still usable.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select count(*) from tab_fescrita_fiscal where num_fescrita_fiscal = 900001")),
              QStringLiteral("1"));
    EXPECT_EQ(Status(1), QStringLiteral("F"));
    conexao_->RollBackTransaction();
    // Rolling back removes the 900001 row, which brings the table back to exactly what it held
    // before the sequence was renamed.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(num_fescrita_fiscal || flg_status_escrita || "
                                   "flg_ocorrencia_escrita, ',' order by num_fescrita_fiscal) from "
                                   "tab_fescrita_fiscal")),
              antes);
}

// The success counterpart of the failure test: a change that went through must still not commit on
// the caller's behalf.
TEST_F(ControleEscrita, WithoutItsOwnTransactionAChangeStaysInTheCallersTransaction) {
    conexao_->StartTransaction();
    auto p = Periodo(1);
    p->SetFlgControlaTransacao(false);
    p->EfetuarApuracaoEscrita();
    EXPECT_TRUE(conexao_->InTransaction());
    // The same connection sees its own uncommitted row; the rollback below then makes it vanish,
    // which it couldn't if the change had committed.
    EXPECT_EQ(Status(1), QStringLiteral("X"));
    conexao_->RollBackTransaction();
    EXPECT_EQ(Status(1), QStringLiteral("<nenhuma>"));
}

// The rows set up a fiscal book ('F') with January 'X', February 'A' over a closed history row,
// March 'G' and April 'F', plus a contributions book ('C') closed in June. Permission must follow
// the current rows only, so February stays editable despite its history.
TEST_F(ControleEscrita, EditPermissionCountsComputedAndClosedCurrentRowsOfTheTenant) {
    InserirLinha(*conexao_, Licenca(), kContribuinte, kEstabelecimento, "F", Dia(1, 1), "X");
    InserirLinha(*conexao_, Licenca(), kContribuinte, kEstabelecimento, "F", Dia(1, 2), "A");
    InserirLinha(*conexao_, Licenca(), kContribuinte, kEstabelecimento, "F", Dia(1, 2), "F", "H");
    InserirLinha(*conexao_, Licenca(), kContribuinte, kEstabelecimento, "F", Dia(1, 3), "G");
    InserirLinha(*conexao_, Licenca(), kContribuinte, kEstabelecimento, "F", Dia(1, 4), "F");
    InserirLinha(*conexao_, Licenca(), kContribuinte, kEstabelecimento, "C", Dia(1, 6), "F");
    auto g = TClasseNegocio::Novo<TControleEscrita>(conexao_.get());
    g->Setcnpj_licenca(Licenca());

    // In estabelecimento, "E" stands for kEstabelecimento, an empty text asks without an
    // establishment, and anything else is passed as it is.
    struct Caso {
        QDate data;
        const char* estabelecimento;
        TTipoEscritaFiscal livro;
        bool permite;
    };
    const QString e = kEstabelecimento;
    // The end of a month is included (31 January and 30 April refused, 1 May allowed) and a null
    // date is allowed. The fiscal book is asked per establishment, so "outro" is free in January,
    // while an empty establishment matches the January row. The contributions book ignores the
    // establishment: "outro" is refused in June. tefIndiferente looks at both books.
    const Caso casos[] = {
        {Dia(15, 1), "E", tefFiscal, false},
        {Dia(31, 1), "E", tefFiscal, false},
        {Dia(10, 2), "E", tefFiscal, true},
        {Dia(10, 3), "E", tefFiscal, false},
        {Dia(30, 4), "E", tefFiscal, false},
        {Dia(1, 5), "E", tefFiscal, true},
        {QDate(), "E", tefFiscal, true},
        {Dia(15, 1), "outro", tefFiscal, true},
        {Dia(15, 1), "", tefFiscal, false},
        {Dia(15, 1), "E", tefContribuicoes, true},
        {Dia(15, 6), "outro", tefContribuicoes, false},
        {Dia(15, 6), "E", tefFiscal, true},
        {Dia(15, 6), "", tefIndiferente, false},
    };
    // Run twice with the same expectations, before and after another tenant's rows are added;
    // quando tells in a failure which round it was.
    auto verificar = [&](const char* quando) {
        for (const Caso& c : casos) {
            const QString est = QLatin1String(c.estabelecimento) == QLatin1String("E")
                                    ? e
                                    : QString::fromLatin1(c.estabelecimento);
            EXPECT_EQ(g->PermiteEdicaoPeriodo(kContribuinte, est, c.data, c.livro), c.permite)
                << quando << ' ' << c.data.toString(Qt::ISODate).toStdString() << ' '
                << c.estabelecimento << " livro " << int(c.livro);
        }
        // The open period is the month after the latest computed or closed one, here April, so it
        // is May; the earlier gap in February isn't offered.
        const TRetornoPeriodoAberto aberto =
            g->RetornaPeriodoAberto(kContribuinte, kEstabelecimento, tefFiscal);
        EXPECT_EQ(aberto.DataInicial, Dia(1, 5)) << quando;
        EXPECT_EQ(aberto.DataFinal, Dia(31, 5)) << quando;
        // Across both books the latest such month is June, from the contributions book, which
        // moves the open period to July.
        const TRetornoPeriodoAberto geral =
            g->RetornaPeriodoAberto(kContribuinte, QString(), tefIndiferente);
        EXPECT_EQ(geral.DataInicial, Dia(1, 7)) << quando;
        EXPECT_EQ(geral.DataFinal, Dia(31, 7)) << quando;
    };
    verificar("antes");

    // The same taxpayer under another tenant changes no answer.
    for (int mes = 1; mes <= 9; ++mes)
        for (const char* livro : {"F", "C"})
            InserirLinha(*conexao_, OutraLicenca(), kContribuinte, kEstabelecimento, livro,
                         Dia(1, mes), mes == 2 || mes == 5 ? "Y" : "A");
    // The other tenant has 'Y' in February and May, months that are editable for this tenant. If
    // those rows leaked in, February would be refused and the open fiscal period would no longer
    // be May.
    verificar("com outra licença");

    // A taxpayer without rows gets null dates instead of an invented period. The quote in the code
    // must not break the query.
    const TRetornoPeriodoAberto nenhum =
        g->RetornaPeriodoAberto(QStringLiteral("12'3"), QString(), tefIndiferente);
    EXPECT_TRUE(nenhum.DataInicial.isNull());
    EXPECT_TRUE(nenhum.DataFinal.isNull());
}

// Without a tenant or a taxpayer no period row can match: the answer is "not editable",
// never "no closed period".
TEST_F(ControleEscrita, EditPermissionWithoutTenantOrTaxpayerIsRefusedWithItsReason) {
    auto g = TClasseNegocio::Novo<TControleEscrita>(conexao_.get());
    // Blank texts count as missing just like empty ones. The second case has a null date, which is
    // allowed when the keys are present, and is still refused here. The last case has both keys
    // and an empty table, so it is allowed.
    const struct {
        QString licenca;
        QString contribuinte;
        QDate data;
        bool permite;
    } casos[] = {
        {QString(), kContribuinte, Dia(15, 2), false},
        {QStringLiteral("  "), kContribuinte, QDate(), false},
        {Licenca(), QString(), Dia(15, 2), false},
        {Licenca(), QStringLiteral(" "), Dia(15, 2), false},
        {Licenca(), kContribuinte, Dia(15, 2), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(("[" + c.licenca + "] [" + c.contribuinte + "]").toStdString());
        g->Setcnpj_licenca(c.licenca);
        for (TTipoEscritaFiscal livro : {tefFiscal, tefContribuicoes, tefIndiferente}) {
            EXPECT_EQ(g->PermiteEdicaoPeriodo(c.contribuinte, kEstabelecimento, c.data, livro),
                      c.permite);
            // The reason must be present exactly when a key is missing. One object serves the
            // whole loop, so an answered question must also clear the reason left by an earlier
            // refusal.
            const bool semChave =
                c.licenca.trimmed().isEmpty() || c.contribuinte.trimmed().isEmpty();
            EXPECT_EQ(g->MensagemPermissao().isEmpty(), !semChave);
        }
    }
    EXPECT_TRUE(g->MensagemPermissao().isEmpty());
    g->Setcnpj_licenca(QString());
    // The result is ignored on purpose; the call only sets the reason compared next.
    g->PermiteEdicaoPeriodo(kContribuinte, QString(), Dia(15, 2), tefIndiferente);
    EXPECT_EQ(g->MensagemPermissao(),
              QStringLiteral("Não é possível verificar se o período pode ser alterado: a licença "
                             "ou o contribuinte não foi informado."));
}

// Three related questions on one taxpayer: may an opening balance be added, which date does the
// existing one have, and is it still free of later computed or closed months.
TEST_F(ControleEscrita, OpeningBalanceChecksTreatEveryComputedOrClosedStatusAlike) {
    auto g = TClasseNegocio::Novo<TControleEscrita>(conexao_.get());
    g->Setcnpj_licenca(Licenca());
    // With no rows at all, an opening balance may be added and there is no date to return.
    EXPECT_TRUE(g->VerificaSaldoAberturaInclusao(kContribuinte, kEstabelecimento, tefFiscal));
    EXPECT_TRUE(
        g->VerificaIntegracaoSaldoAbertura(kContribuinte, kEstabelecimento, tefFiscal).isNull());

    // A December 2023 row with status 'I' acts as the opening balance: a second one is refused,
    // its date is the last day of that month, and VerificaSaldoAbertura still answers true because
    // no month has been computed or closed.
    InserirLinha(*conexao_, Licenca(), kContribuinte, kEstabelecimento, "F", Dia(1, 12, 2023), "I");
    EXPECT_FALSE(g->VerificaSaldoAberturaInclusao(kContribuinte, kEstabelecimento, tefFiscal));
    EXPECT_EQ(g->VerificaIntegracaoSaldoAbertura(kContribuinte, kEstabelecimento, tefFiscal),
              Dia(31, 12, 2023));
    EXPECT_TRUE(g->VerificaSaldoAbertura(kContribuinte, kEstabelecimento, tefFiscal));

    for (const char* status : {"F", "G", "X", "Y"}) {
        // Removes January from the previous round, so each round tests one status alone; the
        // December row stays.
        Sql(
            QStringLiteral("delete from tab_fescrita_fiscal where dta_ini_escrita = date "
                           "'2024-01-01'"));
        InserirLinha(*conexao_, Licenca(), kContribuinte, kEstabelecimento, "F", Dia(1, 1),
                     QString::fromLatin1(status));
        EXPECT_FALSE(g->VerificaSaldoAbertura(kContribuinte, kEstabelecimento, tefFiscal))
            << status;
        // The contributions book is asked per taxpayer: it has no row here.
        EXPECT_TRUE(g->VerificaSaldoAbertura(kContribuinte, kEstabelecimento, tefContribuicoes))
            << status;
    }
}

// Rows that differ from the wanted key in just one part, by tenant, establishment or taxpayer,
// show that each part is really used as a filter.
TEST_F(ControleEscrita, HistoryListHoldsTheRowsOfTheTenantTaxpayerAndEstablishment) {
    Apurar(1);
    Fechar(1);
    InserirLinha(*conexao_, OutraLicenca(), kContribuinte, kEstabelecimento, "F", Dia(1, 1), "X");
    InserirLinha(*conexao_, Licenca(), kContribuinte, QStringLiteral("outro"), "F", Dia(1, 1), "X");
    InserirLinha(*conexao_, Licenca(), QStringLiteral("12'3"), kEstabelecimento, "F", Dia(1, 1),
                 "X");
    auto p = Periodo(1);
    TListaFilhos* historico = p->ListaControleEscritaHistorico();
    historico->LerFilhos();
    TClientDataSet* ds = historico->DataSetControle();
    QStringList linhas;
    for (ds->First(); !ds->Eof(); ds->Next())
        linhas << ds->FieldByName(QStringLiteral("FLG_STATUS_ESCRITA"))->AsString() +
                      ds->FieldByName(QStringLiteral("FLG_OCORRENCIA_ESCRITA"))->AsString();
    // The order of the list isn't under test, so the pairs are sorted: 'F' current and 'X' history
    // give "FV,XH".
    linhas.sort();
    EXPECT_EQ(linhas.join(QLatin1Char(',')), QStringLiteral("FV,XH"));

    // A quoted taxpayer code is a value, not part of the statement.
    auto q = TClasseNegocio::Novo<TControleEscrita>(conexao_.get());
    q->Setcnpj_licenca(Licenca());
    q->cod_fcontribuinte = QStringLiteral("12'3");
    q->cod_festabelecimento = kEstabelecimento;
    q->ListaControleEscritaHistorico()->LerFilhos();
    // Calling ListaControleEscritaHistorico again must give the list already loaded, and the code
    // 12'3 has one row.
    EXPECT_EQ(q->ListaControleEscritaHistorico()->DataSetControle()->RecordCount(), 1);
}

// The source row has no tenant column, so the tenant can only come from the object. Its status
// time of 10:20:30 must be stored as midnight.
TEST_F(ControleEscrita, ImportInsertCarriesTheTenantAndDatesWithoutTime) {
    TClientDataSet ds;
    conexao_->AbrirSQL(
        QStringLiteral("select '12''3' as cod_fcontribuinte, 'E1' as cod_festabelecimento, "
                       "77::numeric(10) as num_fescrita_fiscal, 'F' as flg_livro_fiscal, date "
                       "'2024-01-01' as dta_ini_escrita, date '2024-01-31' as dta_fim_escrita, "
                       "'X' as flg_status_escrita, timestamp '2024-02-03 10:20:30' as "
                       "dta_status_escrita, ''::varchar as flg_status_envio, ''::varchar as "
                       "num_recibo_envio, 5::numeric(10) as cod_usuario, 'V' as "
                       "flg_ocorrencia_escrita"),
        ds);
    auto g = TClasseNegocio::Novo<TControleEscrita>(conexao_.get());
    g->Setcnpj_licenca(Licenca());
    Sql(g->MontarSQLInclusaoIntegracao(&ds));
    EXPECT_EQ(Valor(QStringLiteral("select cnpj_licenca || '|' || cod_fcontribuinte || '|' || "
                                   "to_char(dta_status_escrita, 'DD/MM/YYYY HH24:MI:SS') || '|' "
                                   "|| cod_usuario from tab_fescrita_fiscal")),
              Licenca() + QStringLiteral("|12'3|03/02/2024 00:00:00|5"));

    ds.First();
    // Copies the current record into the object's fields, hence the move to the first record
    // before it.
    g->DataSetToAtributoFixo(&ds);
    EXPECT_EQ(g->num_fescrita_fiscal, 77);
    EXPECT_EQ(g->cod_fcontribuinte, QStringLiteral("12'3"));
    EXPECT_EQ(g->dta_fim_escrita.ToQDate(), Dia(31, 1));
    EXPECT_EQ(g->cod_usuario(), 5);
}

TEST_F(ControleEscrita, ProgressFieldsAreWrittenWhenTheWindowSetsThem) {
    auto g = TClasseNegocio::Novo<TControleEscrita>(conexao_.get());
    // Neither pointer is set yet, so the call must pass without writing anywhere.
    g->AtualizarPontoProcessamento(QStringLiteral("sem janela"));
    QString ponto;
    int percentual = 0;
    // The object writes straight into the caller's variables, which must therefore live for as
    // long as progress is reported.
    g->PontoProcessamento = &ponto;
    g->PercProcessamento = &percentual;
    g->AtualizarPontoProcessamento(QStringLiteral("Apurando ICMS"));
    g->AtualizarPercentualProcessamento(40);
    EXPECT_EQ(ponto, QStringLiteral("Apurando ICMS"));
    EXPECT_EQ(percentual, 40);
}
