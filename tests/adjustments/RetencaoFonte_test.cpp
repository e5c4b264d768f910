// Withholdings at source and their automatic control rows: the month's totals per establishment,
// nature and contribution, kept on every write and seen from another connection; the user's
// values surviving a recomputation; the refusals of both classes, which leave nothing behind.

#include <gtest/gtest.h>

#include <functional>

#include "BancoEsquemaTeste.h"
#include "PeriodoEscritaTeste.h"
#include "TesteAjustes.h"
#include "TesteRegistros.h"
#include "U_RetencaoFonte.h"
#include "U_VorstalException.h"

using TesteAjustes::kContribuinte;
using TesteAjustes::kLicenca;

namespace {

// A number of 14 digits. The refusal cases cut it to 13 and extend it to 15 to reach the length
// check.
const QString kFontePagadora = QStringLiteral("99888777000166");

// Works with two connections: the withholdings are written on c_, while totals and counts are read
// on outra_. Anything not yet committed by the first is therefore missing from what the tests
// compare.
class RetencaoFonte : public ::testing::Test {
  protected:
    void SetUp() override {
        TesteBanco::Executar(SQLLimpar() + QLatin1Char(';') + TesteAjustes::SQLCadastros());
        c_ = BancoEsquemaTeste::NovaConexao();
        outra_ = BancoEsquemaTeste::NovaConexao();
    }
    void TearDown() override {
        // Both connections are released before the cleaning, which could otherwise wait for locks
        // held by a transaction left open.
        c_.reset();
        outra_.reset();
        TesteBanco::Executar(SQLLimpar());
    }
    // Leaves both tables empty, which the tests rely on when they compare full contents and
    // counts. The periods are removed too, so a month closed by one test is open again for the
    // next.
    static QString SQLLimpar() {
        return QStringLiteral(
            "DELETE FROM tab_fcontrole_retencao; DELETE FROM tab_fretencao_fonte; DELETE FROM "
            "tab_fescrita_fiscal WHERE cod_fcontribuinte = '11222333000181'");
    }

    // A complete withholding of the main establishment, competence on its retention date.
    TNegocioPtr<TRetencaoFonte> Retencao(const char* natureza, QDate retencao, double pis,
                                         double cofins, const char* declarante = "0") {
        auto r = TClasseNegocio::Novo<TRetencaoFonte>(c_.get());
        r->SetFlgControlaTransacao(true);
        r->Setcnpj_licenca(kLicenca);
        r->cod_fcontribuinte = r->cod_festabelecimento = kContribuinte;
        r->num_fretencao_fonte = r->PegarProximoSequencial();
        // Competence and retention date start out equal. The closed-month check later moves the
        // competence alone, to tell the two apart.
        r->dta_competencia = r->dta_ret = retencao;
        r->flg_nat_ret = QString::fromLatin1(natureza);
        r->vlr_bc_ret = 1000;
        // Set once from the two parts, such as 10 + 46 = 56. A test that changes a part afterwards
        // does not change this total.
        r->vlr_ret = pis + cofins;
        r->cod_receita = QStringLiteral("5952");
        r->flg_nat_rec = QStringLiteral("0");
        r->cod_fparticipante = kFontePagadora;
        r->vl_ret_pis = pis;
        r->vl_ret_cofins = cofins;
        // With the default "0" the row counts towards the control totals; with "1" it does not, as
        // the first test shows.
        r->flg_ind_dec = QString::fromLatin1(declarante);
        r->cod_fsistema = QStringLiteral("LEDRAVON01");
        r->flg_status_reg = 1;
        return r;
    }

    // The control rows, read from the other connection: only what was committed.
    QString Controles() {
        // Rows are joined with ';' and fields with '|', sorted by nature and contribution so that
        // the text is stable. concat_ws skips nulls, so a missing field shortens its row and fails
        // the comparison.
        return BancoEsquemaTeste::Valor(
            *outra_,
            QStringLiteral(
                "select string_agg(concat_ws('|', flg_ind_nat_ret, flg_tipo_contrib, "
                "to_char(dta_competencia, 'DD/MM/YYYY'), des_controle_retencao, vlr_ret_apurada, "
                "vlr_ret_deduzida, flg_status_controle, cnpj_licenca), ';' order by "
                "flg_ind_nat_ret, flg_tipo_contrib) from tab_fcontrole_retencao"));
    }
    // Counts every row of the table, whatever its licence, so the expected numbers hold only after
    // the cleaning in SetUp.
    QString Contar(const char* tabela) {
        return BancoEsquemaTeste::Valor(
            *outra_, QStringLiteral("select count(*) from ") + QString::fromLatin1(tabela));
    }
    // An empty result means that the action passed. An alert gives a single text and the general
    // exception both parts joined with '|', so a caller expecting the latter should search within
    // the text.
    static QString Erro(const std::function<void()>& Acao) {
        try {
            Acao();
        } catch (const EVorstalAlert& e) {
            return e.Message2.isEmpty() ? e.Message : e.Message2;
        } catch (const EVorstalException& e) {
            return e.Message + QLatin1Char('|') + e.Message2;
        }
        return QString();
    }

    std::unique_ptr<TConexaoServidor> c_;
    std::unique_ptr<TConexaoServidor> outra_;
};

// Builds one expected row in the field order used by Controles. The date is the last day of March
// whatever the day of the withholdings, type "1" holds the PIS total and "2" the COFINS total, and
// amounts are given with two decimals because they are compared as text.
QString LinhaControle(const char* natureza, const char* tipo, const char* valor,
                      const char* deduzido = "0.00") {
    return QStringLiteral("%1|%2|31/03/2024|Apuração da Retenção no Período|%3|%4|A|%5")
        .arg(QString::fromLatin1(natureza), QString::fromLatin1(tipo), QString::fromLatin1(valor),
             QString::fromLatin1(deduzido), kLicenca);
}

}  // namespace

// The steps build on each other: the rows stored first are later changed and deleted, and the
// control rows are compared in full after each stage.
TEST_F(RetencaoFonte, AutomaticRowsFollowTheMonthsTotals) {
    auto r1 = Retencao("03", QDate(2024, 3, 5), 10, 46);
    auto r2 = Retencao("03", QDate(2024, 3, 20), 5, 23);
    ASSERT_EQ(TesteRegistros::Incluir(*r1), QString());
    ASSERT_EQ(TesteRegistros::Incluir(*r2), QString());
    // Two withholdings of one nature share their rows: 10 + 5 = 15 for PIS and 46 + 23 = 69 for
    // COFINS.
    EXPECT_EQ(Controles(), LinhaControle("03", "1", "15.00") + QLatin1Char(';') +
                               LinhaControle("03", "2", "69.00"));

    // Another nature gets its own rows; a row of the paying side counts for nothing.
    auto r3 = Retencao("05", QDate(2024, 3, 12), 1, 4.6);
    // Same nature and month as the first two but with declarant "1". Its amounts are large, so
    // counting it would turn 15 into 115.
    auto r4 = Retencao("03", QDate(2024, 3, 10), 100, 460, "1");
    ASSERT_EQ(TesteRegistros::Incluir(*r3), QString());
    ASSERT_EQ(TesteRegistros::Incluir(*r4), QString());
    // Kept in a variable because the rows of nature 05 must stay the same through all the later
    // steps.
    const QString natureza05 =
        LinhaControle("05", "1", "1.00") + QLatin1Char(';') + LinhaControle("05", "2", "4.60");
    EXPECT_EQ(Controles(), LinhaControle("03", "1", "15.00") + QLatin1Char(';') +
                               LinhaControle("03", "2", "69.00") + QLatin1Char(';') + natureza05);

    // A deducted value typed on the automatic row survives the recomputation.
    BancoEsquemaTeste::Executar(*outra_,
                                QStringLiteral("update tab_fcontrole_retencao set "
                                               "vlr_ret_deduzida = 7 where flg_ind_nat_ret = '03' "
                                               "and flg_tipo_contrib = '1'"));
    // PIS goes from 5 to 6, so the total becomes 10 + 6 = 16. The 7 written from the other
    // connection must still be there, and COFINS stays at 69.
    r2->vl_ret_pis = 6;
    ASSERT_NO_THROW(r2->Alterar());
    EXPECT_EQ(Controles(), LinhaControle("03", "1", "16.00", "7.00") + QLatin1Char(';') +
                               LinhaControle("03", "2", "69.00") + QLatin1Char(';') + natureza05);

    // Deleting the month's last qualifying rows deletes both automatic rows.
    ASSERT_NO_THROW(r1->Excluir());
    ASSERT_NO_THROW(r2->Excluir());
    // The "1" declarant row of nature 03 is still stored, but it does not keep that nature's
    // control rows alive.
    EXPECT_EQ(Controles(), natureza05);
    // The two left are the withholding of nature 05 and the one with declarant "1".
    EXPECT_EQ(Contar("tab_fretencao_fonte"), QStringLiteral("2"));
}

// Covers three kinds of refusal in turn: incomplete withholdings, the deletion of an automatic
// control row, and a withholding whose control row lies in a closed month. The last two need the
// March withholding stored in between.
TEST_F(RetencaoFonte, RefusalsLeaveNothingBehind) {
    const struct {
        const char* caso;
        std::function<void(TRetencaoFonte&)> mudar;
        // Only the beginning of the refusal is compared, so the class may add more text after it.
        const char* mensagem;
    } casos[] = {
        {"no establishment", [](auto& r) { r.cod_festabelecimento.clear(); },
         "O Estabelecimento é Obrigatório!"},
        {"no competence", [](auto& r) { r.dta_competencia = QDate(); },
         "A data de esrituração é de preenchimento Obrigatório!"},
        {"no nature", [](auto& r) { r.flg_nat_ret.clear(); },
         "Indicador de Natureza da Retenção na Fonte é Obrigatório!"},
        {"no retention date", [](auto& r) { r.dta_ret = QDate(); },
         "Data de Retenção é Obrigatória!"},
        {"zero date of old files", [](auto& r) { r.dta_ret = QDate(1899, 12, 31); },
         "Data de Retenção é Obrigatória!"},
        {"cooperative without base",
         [](auto& r) {
             // The nature is changed together with the base, because this message belongs to
             // nature "04" with a base of 0.
             r.flg_nat_ret = QStringLiteral("04");
             r.vlr_bc_ret = 0;
         },
         "Base de calculo da retenção ou do recolhimento (sociedade cooperativa) é "
         "Obrigatório!"},
        {"participant of 13",
         [](auto& r) { r.cod_fparticipante = QStringLiteral("9988877700016"); },
         "CNPJ referente a: - Fonte Pagadora/Beneficiária Responsável pela Retenção ou "
         "Recolhimento é Inválido!"},
        {"participant of 15",
         [](auto& r) { r.cod_fparticipante = QStringLiteral("998887770001660"); },
         "CNPJ referente a: - Fonte Pagadora/Beneficiária Responsável pela Retenção ou "
         "Recolhimento é Inválido!"},
        {"no PIS", [](auto& r) { r.vl_ret_pis = 0; },
         "Valor Retido na Fonte  Parcela Referente ao PIS/Pasep é Obrigatório!"},
        {"no declarant", [](auto& r) { r.flg_ind_dec.clear(); },
         "Indicador da condição da pessoa jurídica declarante é Obrigatório!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts from a complete withholding, so the changed field is the only reason
        // for a refusal.
        auto r = Retencao("03", QDate(2024, 3, 5), 10, 46);
        c.mudar(*r);
        const QString erro = TesteRegistros::Incluir(*r);
        // The expected text is a plain char array with accents, so it has to be read as UTF-8 to
        // match.
        EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.mensagem))) << erro.toStdString();
    }
    EXPECT_EQ(Contar("tab_fretencao_fonte"), QStringLiteral("0"));
    // The control table is checked as well, since an inclusion also writes there: a refused one
    // must not leave totals behind.
    EXPECT_EQ(Contar("tab_fcontrole_retencao"), QStringLiteral("0"));

    // A user never deletes an automatic row.
    auto r1 = Retencao("03", QDate(2024, 3, 5), 10, 46);
    ASSERT_EQ(TesteRegistros::Incluir(*r1), QString());
    auto controle = TClasseNegocio::Novo<TCONTROLERETENCAO>(c_.get());
    controle->SetFlgControlaTransacao(true);
    controle->cod_fcontribuinte = controle->cod_festabelecimento = kContribuinte;
    // The inclusion above made two automatic rows, one for each contribution. Either would do, and
    // min picks one of them.
    controle->num_fcontrole_retencao =
        BancoEsquemaTeste::Valor(*outra_, QStringLiteral("select min(num_fcontrole_retencao) "
                                                         "from tab_fcontrole_retencao"))
            .toLongLong();
    // Only the keys are filled by hand. Ler brings in the rest of the stored row before the
    // deletion is tried.
    controle->Ler();
    EXPECT_EQ(Erro([&] { controle->Excluir(); }),
              QStringLiteral("Não é permitido excluir um Controle de Retenção gerado "
                             "Automaticamente pela Retenção na Fonte (F600)"));

    // With March closed, a withholding of an open competence retained in March cannot touch
    // March's control row: neither the row nor a control change is kept.
    PeriodoEscritaTeste::InserirLinha(*outra_, kLicenca, kContribuinte, kContribuinte,
                                      QStringLiteral("C"), QDate(2024, 3, 1), QStringLiteral("F"));
    auto r2 = Retencao("03", QDate(2024, 3, 20), 5, 23);
    // Only the competence moves to April, which is open; the retention date stays on 20 March. The
    // refusal must therefore come from March's control row and not from the withholding's own
    // competence.
    r2->dta_competencia = QDate(2024, 4, 10);
    const QString erro = Erro([&] { r2->Incluir(); });
    EXPECT_TRUE(erro.contains(QStringLiteral("período fechado"))) << erro.toStdString();
    // The refusal must also end the transaction, or the connection would go on with a
    // half-finished write.
    EXPECT_FALSE(c_->InTransaction());
    EXPECT_EQ(Contar("tab_fretencao_fonte"), QStringLiteral("1"));
    // The totals are still 10 and 46. Had the refused row been counted, they would be 15 and 69.
    EXPECT_EQ(Controles(), LinhaControle("03", "1", "10.00") + QLatin1Char(';') +
                               LinhaControle("03", "2", "46.00"));
}
