// A miscellaneous deduction keyed by a user: each required field refused with its message, a
// competence date in a closed period refused, and a complete row stored as a manual one.

#include <functional>

#include "PeriodoEscritaTeste.h"
#include "TesteApuracaoContribuicoes.h"
#include "TesteRegistros.h"
#include "U_DeducaoDiversa.h"

using namespace TesteApuracaoContribuicoes;

// Inserts deductions into the test database with one field changed at a time. Each test starts on
// a new connection, and Deducao() builds an object that is accepted as it stands, so a refusal can
// be put down to the field its case altered. TesteRegistros::Incluir returns the refusal text, or
// an empty string when the row is stored, and the table is then queried to confirm either outcome.
class DeducaoDiversa : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CarregarContribuicoes(); }
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
    }

    TNegocioPtr<TDeducaoDiversa> Deducao() {
        auto d = TClasseNegocio::Novo<TDeducaoDiversa>(c_.get());
        d->Setcnpj_licenca(kContrib);
        d->cod_fcontribuinte = d->cod_festabelecimento = d->cod_fparticipante = kContrib;
        d->num_fdeducao_diversa = d->PegarProximoSequencial();
        // The date must stay outside the February period that the test closes, or the object would
        // be refused whatever a case changes.
        d->dta_competencia = QDate(2024, 3, 15);
        d->flg_ori_ded = QStringLiteral("01");
        d->flg_nat_ded = QStringLiteral("0");
        d->vlr_ded_pis = 1.5;
        d->vlr_ded_cofins = 7;
        d->cod_fsistema = QStringLiteral("LEDRAVON01");
        d->flg_status_reg = 1;
        return d;
    }

    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(DeducaoDiversa, CamposObrigatoriosEPeriodoFechado) {
    // The participant 1122233300018 has 13 digits, one short of a CNPJ, so it gets the "Inválido"
    // message where the cleared field gets "Obrigatório".
    const struct {
        std::function<void(TDeducaoDiversa&)> Alterar;
        const char* Mensagem;
    } casos[] = {
        {[](TDeducaoDiversa& d) { d.cod_festabelecimento.clear(); },
         "Campo do Estabelecimento é Obrigatório!"},
        {[](TDeducaoDiversa& d) { d.cod_fparticipante.clear(); },
         "CNPJ da Pessoa Jurídica relacionada é Obrigatório!"},
        {[](TDeducaoDiversa& d) { d.cod_fparticipante = QStringLiteral("1122233300018"); },
         "CNPJ da Pessoa Jurídica relacionada é Inválido!"},
        {[](TDeducaoDiversa& d) { d.dta_competencia = QDate(); },
         "Data de Competência é Obrigatória!"},
        {[](TDeducaoDiversa& d) { d.dta_competencia = QDate(2024, 2, 10); },
         "A data informada no documento pertence a um período fechado - Operação não "
         "Autorizada!"},
        {[](TDeducaoDiversa& d) { d.flg_ori_ded.clear(); },
         "Indicador de Origem de Deduções Diversas é Obrigatório!"},
        {[](TDeducaoDiversa& d) { d.flg_nat_ded.clear(); },
         "Indicador da Natureza da Dedução é Obrigatório!"},
        {[](TDeducaoDiversa& d) { d.vlr_ded_pis = 0; },
         "Valor a Deduzir - PIS/PASEP é Obrigatório!"},
        {[](TDeducaoDiversa& d) { d.vlr_ded_cofins = 0; },
         "Valor a Deduzir - COFINS é Obrigatório!"},
    };
    // This row must exist before the loop: the case dated 10 February is refused because of it,
    // while 15 March passes with the row still there.
    PeriodoEscritaTeste::InserirLinha(*c_, kContrib, kContrib, kContrib, QStringLiteral("C"),
                                      kFevIni, QStringLiteral("F"));
    for (const auto& caso : casos) {
        // A new object for each case keeps one alteration from reaching the next.
        auto d = Deducao();
        caso.Alterar(*d);
        EXPECT_EQ(TesteRegistros::Incluir(*d), QString::fromUtf8(caso.Mensagem));
    }
    // None of the nine refusals may leave a row behind.
    EXPECT_TRUE(Linhas(*c_, QStringLiteral("select 1 from tab_fdeducao_diversa")).isEmpty());

    auto d = Deducao();
    EXPECT_EQ(TesteRegistros::Incluir(*d), QString());
    // Deducao() does not set flg_tipo_lancamento, so the M is not the test's own input. Comparing
    // with a one-element list also proves that just one row was stored.
    EXPECT_EQ(Linhas(*c_, QStringLiteral("select concat_ws('|', flg_tipo_lancamento, "
                                         "vlr_ded_pis, cnpj_licenca) from tab_fdeducao_diversa")),
              QStringList(QStringLiteral("M|1.50|11222333000181")));
}
