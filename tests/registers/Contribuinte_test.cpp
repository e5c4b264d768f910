// The taxpayer's checks, its history rule (the history row written with every new taxpayer, the
// taxpayer following the last history row, a failing history row undoing the whole save) and
// its PIS/COFINS rates by validity date.

#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Contribuinte.h"
#include "U_ContribuinteHistorico.h"
#include "U_ListaFilhos.h"
#include "U_contribuicoes.h"

using namespace TesteRegistros;
using BancoEsquemaTeste::Valor;

namespace {

// A head office CNPJ: the block after the root 11444777 is 0001, which the "branch" case shows to
// be required. The fixture's deletes and the queries run through Val are limited to this code.
const QString kNovo = QStringLiteral("11444777000161");

// Tests share no rows: what belongs to kNovo is removed before and after each one. Valido gives an
// unsaved taxpayer, a test changes it and saves it with Incluir, and Val then reads what the
// tables really hold.
class Contribuinte : public ::testing::Test {
  protected:
    // Cleaning here as well as in TearDown covers a run that was stopped before its TearDown.
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
    }
    void TearDown() override { Limpar(); }
    void Limpar() {
        // Rates and history go before the taxpayer whose code they carry, the order a foreign key
        // would need. One arg call fills %1 in all three statements.
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral("DELETE FROM tab_finc_trib_contrib WHERE cod_fcontribuinte = '%1';"
                                "DELETE FROM tab_fcontribuinte_historico WHERE cod_fcontribuinte "
                                "= '%1';DELETE FROM tab_fcontribuinte WHERE cod_fcontribuinte = "
                                "'%1'")
                     .arg(kNovo));
    }
    // A taxpayer that passes every check.
    TNegocioPtr<TContribuinte> Valido() {
        auto o = TClasseNegocio::Novo<TContribuinte>(c_.get());
        // A taxpayer is saved together with its history and rate rows. The object is told to
        // control the transaction itself, and the test of the failing history row relies on the
        // whole save being undone.
        o->SetFlgControlaTransacao(true);
        o->Setcnpj_licenca(kLicenca);
        o->cod_fcontribuinte = kNovo;
        o->nom_contribuinte = QStringLiteral("Nova Empresa Ltda");
        o->cod_fuf = QStringLiteral("SP");
        o->cod_fmunicipio = 3550308;
        o->flg_nat_pj = QStringLiteral("00");
        o->flg_ind_ativ = QStringLiteral("2");
        // Incidence 1 needs the credit method set on the next line, while flg_reg_cum is left
        // empty. A test that moves to incidence 3 must fill flg_reg_cum, or the save is refused.
        o->flg_inc_trib = QStringLiteral("1");
        o->flg_apro_cred = QStringLiteral("1");
        o->flg_tipo_cont = QStringLiteral("1");
        o->cod_fsistema = QStringLiteral("LEDRAVON01");
        return o;
    }
    // The query must hold %1 where the taxpayer's code belongs; kNovo is put there before it runs.
    QString Val(const QString& sql) { return Valor(*c_, sql.arg(kNovo)); }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(Contribuinte, EachCheckRefusesItsRowWithItsMessage) {
    using TAjuste = std::function<void(TContribuinte&)>;
    // A code of 11 digits is first checked as a CPF: 52998224726 fails there with the CPF message,
    // while the valid 52998224725 gets past that and is refused for not being a CNPJ. The "branch"
    // CNPJ has right check digits but 0002 in place of 0001.
    const struct {
        const char* Caso;
        TAjuste Ajuste;
        QString Mensagem;
    } casos[] = {
        {"punctuated CNPJ",
         [](TContribuinte& o) { o.cod_fcontribuinte = QStringLiteral("11.444.777/0001-61"); },
         QStringLiteral("CNPJ do contribuinte inválido!")},
        {"valid CPF", [](TContribuinte& o) { o.cod_fcontribuinte = QStringLiteral("52998224725"); },
         QStringLiteral("CNPJ do contribuinte inválido!")},
        {"invalid CPF",
         [](TContribuinte& o) { o.cod_fcontribuinte = QStringLiteral("52998224726"); },
         QStringLiteral("CPF do contribuinte inválido!")},
        {"branch", [](TContribuinte& o) { o.cod_fcontribuinte = QStringLiteral("11222333000262"); },
         QStringLiteral("O CNPJ/CPF do contribuinte não é válido! O CNPJ deverá ser "
                        "XXX.XXX.XXX/0001-XX")},
        {"municipality 0", [](TContribuinte& o) { o.cod_fmunicipio = 0; },
         QStringLiteral("O código do município deve conter 7 dígitos!")},
        {"activity 5", [](TContribuinte& o) { o.flg_ind_ativ = QStringLiteral("5"); },
         QStringLiteral("Indicador de Atividade inválido!")},
        {"incidence 1 without credit method", [](TContribuinte& o) { o.flg_apro_cred.clear(); },
         QStringLiteral("O Código indicador do método de apropriação de crédito é obrigatório!")},
        {"incidence 3 without criterion",
         [](TContribuinte& o) { o.flg_inc_trib = QStringLiteral("3"); },
         QStringLiteral("O Código indicador de Regime Cumulativo é obrigatório!")},
    };
    // Each case starts from a new object, so no change carries over to the next one.
    for (const auto& caso : casos) {
        auto o = Valido();
        caso.Ajuste(*o);
        EXPECT_EQ(Incluir(*o), caso.Mensagem) << caso.Caso;
    }
    EXPECT_EQ(Val(QStringLiteral("select count(*) from tab_fcontribuinte where cod_fcontribuinte "
                                 "= '%1'")),
              QStringLiteral("0"));
}

// Valido sets the credit method to "1", so its absence from the stored row shows that the save
// cleared it, while the cumulative criterion stays. In the expected "|1" nothing stands before the
// bar; concat turns a null into empty text, so null and empty both pass.
TEST_F(Contribuinte, IncidenceClearsTheIndicatorItDoesNotUse) {
    auto o = Valido();
    o->flg_inc_trib = QStringLiteral("2");
    o->flg_reg_cum = QStringLiteral("1");
    ASSERT_EQ(Incluir(*o), QString());
    EXPECT_EQ(Val(QStringLiteral("select concat(flg_apro_cred, '|', flg_reg_cum) from "
                                 "tab_fcontribuinte where cod_fcontribuinte = '%1'")),
              QStringLiteral("|1"));
}

TEST_F(Contribuinte, ANewTaxpayerGetsHistoryRowOneAndLaterRowsRewriteIt) {
    auto o = Valido();
    ASSERT_EQ(Incluir(*o), QString());
    // The database compares the date with its own current_date and concat writes the boolean as
    // "t". The expected text thus reads: row 1, valid from today, the taxpayer's licence, its
    // name.
    EXPECT_EQ(Val(QStringLiteral("select concat(cod_historico, '|', dta_vigencia = current_date, "
                                 "'|', cnpj_licenca, '|', nom_contribuinte) from "
                                 "tab_fcontribuinte_historico where cod_fcontribuinte = '%1'")),
              QStringLiteral("1|t|%1|Nova Empresa Ltda").arg(kLicenca));
    EXPECT_TRUE(o->ContribuinteCadastradoNoHistorico());

    // The history object is created with the taxpayer as its parent. It is declared after o, so it
    // is destroyed first and never outlives that parent.
    auto h = TClasseNegocio::Novo<TContribuinteHistorico>(c_.get(), o.get());
    h->CopiarDoContribuinte(*o);
    // The 7 is not kept: saving gives the row the number after the last one, here 2, and writes it
    // back into the object.
    h->cod_historico = 7;
    h->nom_contribuinte = QStringLiteral("Nome Novo SA");
    h->dta_vigencia = TDateTime::FromQDate(QDate(2030, 1, 1));
    ASSERT_EQ(Incluir(*h), QString());
    EXPECT_EQ(h->cod_historico, 2);
    EXPECT_EQ(Val(QStringLiteral("select string_agg(cod_historico::text, ',' order by 1) from "
                                 "tab_fcontribuinte_historico where cod_fcontribuinte = '%1'")),
              QStringLiteral("1,2"));
    // The taxpayer takes its name from the newest history row, although that row's validity is set
    // to 2030-01-01: the save does not compare that date with today.
    EXPECT_EQ(Val(QStringLiteral("select nom_contribuinte from tab_fcontribuinte where "
                                 "cod_fcontribuinte = '%1'")),
              QStringLiteral("Nome Novo SA"));
}

TEST_F(Contribuinte, AFailingHistoryRowUndoesTheWholeSave) {
    // Without a UF the taxpayer passes its own checks but its history row does not.
    auto o = Valido();
    o->cod_fuf.clear();
    // The message is the history row's, so the save had already got past the taxpayer's own
    // checks. The count of 0 then proves that no taxpayer stays without its history.
    EXPECT_EQ(Incluir(*o), QStringLiteral("A UF é de preenchimento obrigatório !"));
    EXPECT_EQ(Val(QStringLiteral("select count(*) from tab_fcontribuinte where cod_fcontribuinte "
                                 "= '%1'")),
              QStringLiteral("0"));
}

TEST_F(Contribuinte, RatesAreThoseOfTheLatestValidityNotAfterTheDate) {
    auto o = Valido();
    // Incidence 3 keeps both the incidence-1 and the incidence-2 rate rows, which this test needs
    // side by side. It also makes flg_reg_cum mandatory.
    o->flg_inc_trib = QStringLiteral("3");
    o->flg_reg_cum = QStringLiteral("2");
    // The list is reached through the taxpayer, and the dataset through the list. Both are
    // borrowed pointers, used only while o is alive.
    TListaFilhos* lista = o->ListaINCTRIB();
    TClientDataSet* ds = lista->DataSetControle();
    const struct {
        const char* Incidencia;
        QDate Vigencia;
        double Pis;
    } linhas[] = {{"1", QDate(2020, 1, 1), 1.65}, {"2", QDate(2021, 1, 1), 0.65}};
    for (const auto& l : linhas) {
        // IncluirFilho opens a new row, the fields are then set on it, and Post closes it. The
        // database sees the rows only when the taxpayer itself is saved.
        lista->IncluirFilho();
        ds->FieldByName(QStringLiteral("COD_FINC_TRIB"))->SetAsString(QLatin1String(l.Incidencia));
        ds->FieldByName(QStringLiteral("DTA_VIGENCIA"))->SetAsDate(l.Vigencia);
        ds->FieldByName(QStringLiteral("ALQ_PIS_SAIDA"))->SetAsFloat(l.Pis);
        ds->Post();
    }
    ASSERT_EQ(Incluir(*o), QString());
    // On 2020-12-31 the row of 2020-01-01 still rules, giving 1.65. On 2021-01-01 the second row
    // starts and gives 0.65, so a validity includes its first day.
    EXPECT_DOUBLE_EQ(
        TContribuicoes::RetornarAliquotaPIS_SAIDA(kNovo, c_.get(), QDate(2020, 12, 31)), 1.65);
    EXPECT_DOUBLE_EQ(TContribuicoes::RetornarAliquotaPIS_SAIDA(kNovo, c_.get(), QDate(2021, 1, 1)),
                     0.65);
    // Before the first validity there is no rate row to use, and the answer is 0.0 rather than an
    // error. The COFINS call below does the same.
    EXPECT_DOUBLE_EQ(
        TContribuicoes::RetornarAliquotaPIS_SAIDA(kNovo, c_.get(), QDate(2019, 12, 31)), 0.0);
    EXPECT_DOUBLE_EQ(
        TContribuicoes::RetornarAliquotaCOFINS_ENTRADA(kNovo, c_.get(), QDate(2019, 12, 31)), 0.0);

    // A taxpayer of incidence 1 lists (and writes) its incidence-1 rows only.
    o->flg_inc_trib = QStringLiteral("1");
    // The incidence was changed in memory only. Reading the children again applies it, and one of
    // the two stored rows is left.
    lista->LerFilhos();
    EXPECT_EQ(ds->RecordCount(), 1);
}

}  // namespace
