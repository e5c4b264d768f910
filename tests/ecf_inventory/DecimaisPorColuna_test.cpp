// Items keep the decimals their columns keep, on both access paths: an other document's item
// written with its document through the item list (the item window's path), a coupon item and an
// inventory position written by their classes, each read back equal: quantities of five
// decimals (six in the inventory), unit values of six, rates of four, money to the cent.

#include "ConexaoCaminhoTeste.h"
#include "TesteDoctoEx.h"
#include "TesteECF.h"
#include "TesteInventario.h"
#include "TesteRegistros.h"
#include "U_Inventario.h"
#include "U_MovtoECF.h"

namespace {

// Gives each instance the name of its path instead of the index GoogleTest uses by default. Such
// names must be unique and made of letters, digits or underscores, which "DBO" and "DBX" are.
std::string NomeCaminho(const ::testing::TestParamInfo<const char*>& info) {
    return info.param;
}

// Joins the fixture of other documents with a test parameter, so the same body runs once for each
// access path.
class DecimaisPorColunaOutros : public TesteDoctoEx::OutrosDocumentos,
                                public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        OutrosDocumentos::SetUp();
        // Assigned after the base set-up, so the objects the test builds on c_ use the path named
        // by the parameter.
        c_ = ConexaoCaminhoTeste::NovaConexao(QString::fromLatin1(GetParam()));
    }
};

// The precision is checked twice: as text in the table, which shows what was written, and through
// a second object, which shows what the class reads back.
TEST_P(DecimaisPorColunaOutros, ItemOfAnOtherDocument) {
    using namespace TesteDoctoEx;
    auto d = Documento(QStringLiteral("0"));
    TClientDataSet* ds = d->ListaITEM()->DataSetControle();
    ds->First();
    // The document comes with an item already, so that row is edited instead of a new one being
    // added. Its value is not touched and appears below as 100.00.
    ds->Edit();
    ds->FieldByName(QStringLiteral("QTD_ITEM"))->SetValue(1.23456);
    ds->FieldByName(QStringLiteral("ALQ_PIS"))->SetValue(1.6543);
    ds->FieldByName(QStringLiteral("ALQ_COFINS"))->SetValue(7.6012);
    ds->Post();
    ASSERT_EQ(FalhaEx([&] { d->Incluir(); }), QString());
    // The columns are compared as text, which shows their scale: a quantity cut to four decimals
    // would read 1.2345 or 1.2346, not 1.23456.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', qtd_item, vlr_item, alq_pis, "
                                   "alq_cofins) from tab_fdocto_ex_item where cod_fdocto_ex = %1")
                        .arg(d->cod_fdocto_ex)),
              QStringLiteral("1.23456|100.00|1.6543|7.6012"));

    // A fresh object holds nothing from the one that was saved. Its key is copied field by field
    // before Ler, and the items need their own LerFilhos.
    auto l = TClasseNegocio::Novo<TDoctoEx>(c_.get());
    l->Setcnpj_licenca(kLicencaEx);
    l->cod_fcontribuinte = d->cod_fcontribuinte;
    l->cod_festabelecimento = d->cod_festabelecimento;
    l->Setflg_docto_ex(d->flg_docto_ex());
    l->cod_fparticipante = d->cod_fparticipante;
    l->cod_fsistema = d->cod_fsistema;
    l->chv_escrita = d->chv_escrita;
    l->cod_fdocto_ex = d->cod_fdocto_ex;
    l->Ler();
    l->ListaITEM()->LerFilhos();
    TClientDataSet* lido = l->ListaITEM()->DataSetControle();
    ASSERT_FALSE(lido->IsEmpty());
    lido->First();
    // The comparison is exact, with no tolerance: the number read must be the same double as the
    // literal written.
    EXPECT_EQ(lido->FieldByName(QStringLiteral("QTD_ITEM"))->AsFloat(), 1.23456);
    EXPECT_EQ(lido->FieldByName(QStringLiteral("ALQ_PIS"))->AsFloat(), 1.6543);
    EXPECT_EQ(lido->FieldByName(QStringLiteral("ALQ_COFINS"))->AsFloat(), 7.6012);
}

INSTANTIATE_TEST_SUITE_P(Caminho, DecimaisPorColunaOutros, ::testing::Values("DBO", "DBX"),
                         NomeCaminho);

// Set-up, clearing and checks use the same connection as the classes under test, so the whole run
// stays on the path the parameter names.
class DecimaisPorColunaCupomInventario : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        c_ = ConexaoCaminhoTeste::NovaConexao(QString::fromLatin1(GetParam()));
        // Clears before inserting, so units left by an earlier run do not collide with the new
        // ones.
        Executar(Limpar() + QLatin1Char(';') + TesteECF::SQLUnidadesECF());
    }
    void TearDown() override { Executar(Limpar()); }
    static QString Limpar() {
        return TesteECF::SQLLimparECF() + QLatin1Char(';') + TesteInventario::SQLLimpar();
    }
    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(*c_, sql); }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }

    std::unique_ptr<TConexaoServidor> c_;
};

TEST_P(DecimaisPorColunaCupomInventario, CouponItemAndInventoryPosition) {
    using namespace TesteECF;
    auto i = ItemCupom(c_.get());
    i->qtd_item = 1.23456;
    // In binary this sum is slightly above 0.3 (0.30000000000000004), so the column must receive
    // it rounded to the cent, as 0.30.
    i->vlr_item = 0.1 + 0.2;
    i->alq_pis = 1.6543;
    i->qtd_base_calc_pis = 2.34567;
    ASSERT_EQ(TesteRegistros::Incluir(*i), QString());
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', qtd_item, vlr_item, alq_pis, "
                                   "qtd_base_calc_pis) from tab_fmovto_ecf where "
                                   "num_fmovto_ecf = %1")
                        .arg(i->num_fmovto_ecf)),
              QStringLiteral("1.23456|0.30|1.6543|2.34567"));
    auto lido = TClasseNegocio::Novo<TMovtoECF>(c_.get(), nullptr);
    // Copies the key by attribute name from the saved item, which lets one loop handle texts,
    // numbers and the date alike.
    for (const char* c : {"cod_fcontribuinte", "cod_festabelecimento", "num_ecf", "dta_movto_ecf",
                          "nr_seq_oper", "num_fmovto_ecf"})
        lido->SetarValorAtributo(QString::fromLatin1(c), i->property(c));
    lido->Ler();
    // The item's value is left out of these exact comparisons: 0.30 read back is not the same
    // double as 0.1 + 0.2.
    EXPECT_EQ(lido->qtd_item, 1.23456);
    EXPECT_EQ(lido->alq_pis, 1.6543);
    EXPECT_EQ(lido->qtd_base_calc_pis, 2.34567);

    auto p = TesteInventario::Posicao(c_.get(), QDate(2016, 1, 31));
    // The sixth decimal is the only one that is not zero, so a scale of five would turn 1.000001
    // into 1.00000.
    p->qtd_und_inv = 1.000001;
    p->qtd_inv = 1.234567;
    p->vl_und = 8.123456;
    p->vl_item = 10.03;
    ASSERT_EQ(TesteRegistros::Incluir(*p), QString());
    // There is no condition on the query: it relies on the set-up having emptied the table, so
    // that this position is its only row.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', qtd_und_inv, qtd_inv, vl_und, vl_item) "
                                   "from tab_finventario")),
              QStringLiteral("1.000001|1.234567|8.123456|10.03"));
    // An update writes them at the same scale.
    p->vl_und = 0.654321;
    ASSERT_NO_THROW(p->Alterar());
    EXPECT_EQ(Valor(QStringLiteral("select vl_und::text from tab_finventario")),
              QStringLiteral("0.654321"));
}

// Each path appears as a test of its own, so a failure tells which of the two lost decimals.
INSTANTIATE_TEST_SUITE_P(Caminho, DecimaisPorColunaCupomInventario, ::testing::Values("DBO", "DBX"),
                         NomeCaminho);

}  // namespace
