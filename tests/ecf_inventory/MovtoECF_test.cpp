// Coupon items and grouped coupons under their Z reduction: the coupon list of a day, the items
// of the selected coupon (numbers compared as numbers), their totals, the items written with the
// reduction and deleted with it, the item checks and the class functions.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteECF.h"
#include "TesteRegistros.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_ListaFilhos.h"
#include "U_MovtoECF.h"
#include "U_ReducaoZ.h"
#include "U_VorstalException.h"

using namespace TesteECF;

namespace {

// Exercises coupon items and the reduction above them against a test database, on a new connection
// whose ECF data is cleaned before and after each test. Rows get in through the business objects
// or through plain SQL, and results are read back from the tables with Valor or from the list
// datasets with Coluna. Work on a coupon's items follows a fixed order: read the reduction, load
// its coupons, set num_coo_sel, then load the items, because the item list depends on the coupon
// selected at that moment.
class MovtoECF : public ::testing::Test {
  protected:
    // The cleaning goes ahead of the units in the same script, so rows left by an interrupted run
    // cannot collide with the inserts or be counted by a test.
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        BancoEsquemaTeste::Executar(*c_, SQLLimparECF() + QLatin1Char(';') + SQLUnidadesECF());
    }
    // GoogleTest calls this even when an ASSERT ended the test body early, so whatever the body
    // had stored is still removed.
    void TearDown() override { BancoEsquemaTeste::Executar(*c_, SQLLimparECF()); }

    // The value comes back as the database writes it, with a decimal point and the column's scale
    // (11.00, 2.00000), unlike the decimal comma that Coluna gives.
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(*c_, sql); }
    // The stored reduction of the day, read back with its coupons.
    TNegocioPtr<TReducaoZ> ReducaoLida() {
        // The new object already carries the key of the default day, which Ler needs to find the
        // row, so the reduction must have been inserted before. The items are not loaded here,
        // since no coupon is selected yet.
        auto r = Reducao(c_.get());
        r->Ler();
        r->ListaDoctoECFCupom()->LerFilhos();
        return r;
    }
    // The column's values of every row of a dataset, joined by "|" (as shown: decimal comma).
    static QString Coluna(TClientDataSet* ds, const char* nome) {
        QStringList r;
        // Moves the dataset's own cursor and leaves it past the last row; a caller that then needs
        // a current row has to position it again.
        for (ds->First(); !ds->Eof(); ds->Next())
            r << ds->FieldByName(QString::fromLatin1(nome))->AsString();
        return r.join(QLatin1Char('|'));
    }
    // A coupon item that passes every check.
    TNegocioPtr<TMovtoECF> Item() { return ItemCupom(c_.get()); }

    // The business objects receive only the raw pointer. They are locals of the test bodies, so
    // they are gone before the fixture releases the connection.
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(MovtoECF, ADayWithThreeCouponsListsThemWithCountsAndSums) {
    ASSERT_EQ(TesteRegistros::Incluir(*Reducao(c_.get())), QString());
    // The arguments are item number, coupon and value, then optionally day, unit and product.
    // Coupon 121 gets two items, 122 one and 123 three, so a count or sum given to the wrong
    // coupon shows.
    Executar(SQLItemCupom(11, QStringLiteral("121"), 10) + QLatin1Char(';') +
             SQLItemCupom(12, QStringLiteral("121"), 5.5) + QLatin1Char(';') +
             SQLItemCupom(13, QStringLiteral("122"), 7) + QLatin1Char(';') +
             SQLItemCupom(14, QStringLiteral("123"), 1) + QLatin1Char(';') +
             SQLItemCupom(15, QStringLiteral("123"), 2) + QLatin1Char(';') +
             SQLItemCupom(16, QStringLiteral("123"), 3, kDiaECF, 1, QStringLiteral("P2")) +
             QLatin1Char(';') +
             // Another day and another unit stay out.
             SQLItemCupom(17, QStringLiteral("121"), 100, kDiaECF.addDays(1)) + QLatin1Char(';') +
             SQLItemCupom(18, QStringLiteral("121"), 100, kDiaECF, 2));
    auto r = ReducaoLida();
    TClientDataSet* ds = r->ListaDoctoECFCupom()->DataSetControle();
    EXPECT_EQ(Coluna(ds, "NR_SEQ_OPER"), QStringLiteral("121|122|123"));
    EXPECT_EQ(Coluna(ds, "NUM_ITENS"), QStringLiteral("2|1|3"));
    // 10 + 5.5 = 15.5, then 7, then 1 + 2 + 3 = 6. If the other day or the other unit leaked in,
    // coupon 121 would grow by 100.
    EXPECT_EQ(Coluna(ds, "VLR_ITEM"), QStringLiteral("15,5|7|6"));
    // Each item carries a discount of 0.1, so 2, 1 and 3 items give 0.2, 0.1 and 0.3.
    EXPECT_EQ(Coluna(ds, "VLR_DESCONTO"), QStringLiteral("0,2|0,1|0,3"));
}

TEST_F(MovtoECF, TheItemListHoldsTheSelectedCouponComparedAsANumber) {
    ASSERT_EQ(TesteRegistros::Incluir(*Reducao(c_.get())), QString());
    // "00000121" and "121" are the same number and both belong to the coupon. "1210" would be
    // caught by a prefix match, and "X121" is no number and must neither match nor break the
    // query. Item 31 goes in before 23, so insertion order cannot pass for item order.
    Executar(SQLItemCupom(31, QStringLiteral("00000121"), 0.1) + QLatin1Char(';') +
             SQLItemCupom(22, QStringLiteral("122"), 50) + QLatin1Char(';') +
             SQLItemCupom(23, QStringLiteral("121"), 0.2, kDiaECF, 1, QStringLiteral("P3")) +
             QLatin1Char(';') + SQLItemCupom(24, QStringLiteral("1210"), 70) + QLatin1Char(';') +
             SQLItemCupom(25, QStringLiteral("X121"), 80));
    auto r = ReducaoLida();
    // Has to be set before LerFilhos, which loads the items of the coupon selected here.
    r->num_coo_sel = 121;
    TListaFilhos* itens = r->ListaDoctoECFCupomItens();
    itens->LerFilhos();
    TClientDataSet* ds = itens->DataSetControle();
    // Numbered in item-number order, with the product's description.
    EXPECT_EQ(Coluna(ds, "NUM_FMOVTO_ECF"), QStringLiteral("23|31"));
    EXPECT_EQ(Coluna(ds, "NUM_ITEM"), QStringLiteral("1|2"));
    EXPECT_EQ(Coluna(ds, "DES_PRODUTO"), QStringLiteral("Arruela|Parafuso"));

    // The totals in currency arithmetic, without the rows marked for deletion.
    r->TotalizarCupom();
    EXPECT_EQ(r->Tnum_itens, 2);
    // Exact equality is intended: 0.1 + 0.2 in plain doubles gives 0.30000000000000004 and would
    // fail.
    EXPECT_EQ(r->Tvlr_item, 0.3);
    EXPECT_EQ(r->Tvlr_desconto, 0.2);
    // Coluna left the cursor at the end. Back on the first row, the deletion hits item 23 (0.2),
    // so item 31 with 0.1 is what the new total must show.
    ds->First();
    itens->ExcluirFilho();
    r->TotalizarCupom();
    EXPECT_EQ(r->Tnum_itens, 1);
    EXPECT_EQ(r->Tvlr_item, 0.1);
}

TEST_F(MovtoECF, ItemsAddedToTheListAreWrittenWithTheReduction) {
    auto r = Reducao(c_.get());
    r->num_coo_sel = 121;
    TListaFilhos* itens = r->ListaDoctoECFCupomItens();
    TClientDataSet* ds = itens->DataSetControle();
    for (const char* produto : {"P1", "P2"}) {
        // Opens a new row that lasts until Post. NUM_FMOVTO_ECF and CNPJ_LICENCA are not filled in
        // below; the queries at the end check that the write supplies them.
        itens->IncluirFilho();
        const auto campo = [ds](const char* nome) {
            return ds->FieldByName(QString::fromLatin1(nome));
        };
        campo("COD_FCONTRIBUINTE")->SetAsString(kContribuinte);
        campo("COD_FESTABELECIMENTO")->SetAsString(kEstabelecimento);
        campo("NUM_ECF")->SetAsInteger(1);
        campo("DTA_MOVTO_ECF")->SetAsDateTime(kDiaECF.startOfDay());
        campo("NR_SEQ_OPER")->SetAsString(QStringLiteral("121"));
        campo("COD_FPRODUTO")->SetAsString(QString::fromLatin1(produto));
        campo("COD_FTIPO_ATIV_ITEM")->SetAsInteger(0);
        campo("COD_FBARRAS")->SetAsString(QStringLiteral("789"));
        campo("VLR_ITEM")->SetAsFloat(12.34);
        // Set to 0 explicitly, while COD_FCST_COFINS is never touched; both ways must end as null.
        campo("COD_FCST_PIS")->SetAsInteger(0);
        ds->Post();
    }
    ASSERT_EQ(TesteRegistros::Incluir(*r), QString());
    // Numbered from the sequence; the PIS and COFINS situations left 0 are stored as null.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select count(distinct num_fmovto_ecf) || '/' || count(cod_fcst_pis) || '/' || "
                  "count(cod_fcst_cofins) || '/' || sum(vlr_item) from tab_fmovto_ecf where "
                  "num_fmovto_ecf > 0")),
              QStringLiteral("2/0/0/24.68"));
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(cnpj_licenca, ',') from tab_fmovto_ecf")),
              kLicenca + QLatin1Char(',') + kLicenca);
}

TEST_F(MovtoECF, AnItemAlteredThroughTheListKeepsItsOtherColumns) {
    ASSERT_EQ(TesteRegistros::Incluir(*Reducao(c_.get())), QString());
    // The extra columns are filled by SQL, outside the list, so they survive only if the list
    // loads them and writes them back.
    Executar(SQLItemCupom(51, QStringLiteral("121"), 10) +
             QStringLiteral(";UPDATE tab_fmovto_ecf SET chv_cfe = '3524', cod_fmodelo = '59', "
                            "qtd_base_calc_pis = 2, alq_pis_qtd = 0.5, cod_fcst_pis = 1"));
    auto r = ReducaoLida();
    r->num_coo_sel = 121;
    TListaFilhos* itens = r->ListaDoctoECFCupomItens();
    itens->LerFilhos();
    itens->AlterarFilho();
    itens->DataSetControle()->FieldByName(QStringLiteral("VLR_ITEM"))->SetAsFloat(11);
    itens->DataSetControle()->Post();
    // The edited item is written as part of altering the reduction; posting the row changes only
    // the dataset.
    r->Alterar();
    // concat_ws leaves nulls out, so a column lost in the update would shorten the text and fail
    // the comparison.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('/', vlr_item, chv_cfe, cod_fmodelo, "
                                   "qtd_base_calc_pis, alq_pis_qtd, cod_fcst_pis, cnpj_licenca) "
                                   "from tab_fmovto_ecf")),
              QStringLiteral("11.00/3524/59/2.00000/0.5000/1/") + kLicenca);
}

TEST_F(MovtoECF, DeletingAReductionTakesEveryItemOfItsUnitAndDay) {
    ASSERT_EQ(TesteRegistros::Incluir(*Reducao(c_.get())), QString());
    ASSERT_EQ(TesteRegistros::Incluir(*Reducao(c_.get(), kDiaECF.addDays(1))), QString());
    Executar(SQLItemCupom(41, QStringLiteral("121"), 10) + QLatin1Char(';') +
             SQLItemCupom(42, QStringLiteral("121"), 10) + QLatin1Char(';') +
             SQLItemCupom(43, QStringLiteral("122"), 10) + QLatin1Char(';') +
             SQLItemCupom(44, QStringLiteral("121"), 10, kDiaECF.addDays(1)) + QLatin1Char(';') +
             SQLItemCupom(45, QStringLiteral("121"), 10, kDiaECF, 2));
    auto r = ReducaoLida();
    // The first coupon selected, as the window opens the record.
    TClientDataSet* cupons = r->ListaDoctoECFCupom()->DataSetControle();
    cupons->First();
    r->num_coo_sel = cupons->FieldByName(QStringLiteral("NR_SEQ_OPER"))->AsInteger();
    r->ListaDoctoECFCupomItens()->LerFilhos();
    // Only items 41 and 42 of coupon 121 are in the list. Item 43 belongs to coupon 122, so the
    // deletion below must reach further than the loaded rows.
    ASSERT_EQ(r->ListaDoctoECFCupomItens()->DataSetControle()->RecordCount(), 2);
    r->Excluir();
    // What remains is item 44 of the next day and item 45 of unit 2.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(num_fmovto_ecf::text, ',' order by "
                                   "num_fmovto_ecf) from tab_fmovto_ecf")),
              QStringLiteral("44,45"));
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(dta_reducaoz::text, ',') from "
                                   "tab_freducaoz_old")),
              QStringLiteral("2024-03-21"));
}

TEST_F(MovtoECF, ChecksRefuseIncompleteItems) {
    struct Caso {
        const char* nome;
        std::function<void(TMovtoECF&)> ajuste;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"no establishment", [](TMovtoECF& i) { i.cod_festabelecimento = QStringLiteral(" "); },
         "CNPJ do Estabelecimento não informado!"},
        {"ECF 0", [](TMovtoECF& i) { i.num_ecf = 0; }, "Número do ECF não informado!"},
        {"no date", [](TMovtoECF& i) { i.dta_movto_ecf = QDate(); },
         "Data de Movimento não informada!"},
        {"no product", [](TMovtoECF& i) { i.cod_fproduto.clear(); },
         "Código de Produto não informado!"},
        {"no bar code", [](TMovtoECF& i) { i.cod_fbarras = QStringLiteral("  "); },
         "Código de Barras não informado!"},
    };
    // Every case starts from a new complete item, so the one field it spoils is the only possible
    // cause of the message. Text made of blanks counts as not filled in.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        auto i = Item();
        k.ajuste(*i);
        EXPECT_EQ(TesteRegistros::Incluir(*i), QString::fromUtf8(k.mensagem));
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fmovto_ecf")), QStringLiteral("0"));
    // Alone, without a parent, a complete item is stored with a number of its own.
    auto i = Item();
    ASSERT_EQ(TesteRegistros::Incluir(*i), QString());
    EXPECT_GT(i->num_fmovto_ecf, 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fmovto_ecf where num_fmovto_ecf = ") +
                    QString::number(i->num_fmovto_ecf)),
              QStringLiteral("1"));
}

TEST_F(MovtoECF, ClassFunctions) {
    struct CasoGenero {
        const char* ncm;
        int genero;
    };
    // The result is the first two digits as a number, so "09012100" gives 9; letters or an empty
    // code give 77.
    for (const CasoGenero& k : {CasoGenero{"22021000", 22}, CasoGenero{"AB000000", 77},
                                CasoGenero{"09012100", 9}, CasoGenero{"", 77}}) {
        SCOPED_TRACE(k.ncm);
        EXPECT_EQ(TMovtoECF::NCMToGenero(QString::fromLatin1(k.ncm)), k.genero);
    }

    // The reduction's captions, then the items', then "_" and the name.
    struct CasoCampo {
        const char* nome;
        const char* descricao;
    };
    auto r = Reducao(c_.get());
    // Names match in either case, and an unknown one comes back in capitals after the underscore.
    for (const CasoCampo& k :
         {CasoCampo{"vlr_item", "Vlr.Item"}, CasoCampo{"VLR_CANCELADO", "Vlr Cancelado"},
          CasoCampo{"des_ecf", "Descrição ECF"}, CasoCampo{"mapa_id", "ReduçãoZ"},
          CasoCampo{"des_ncm", "Decrição NCM/TIPI"}, CasoCampo{"campo_x", "_CAMPO_X"}}) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(r->RetornarDescCampo(QString::fromLatin1(k.nome)),
                  QString::fromUtf8(k.descricao));
    }
    // The item class words this caption with a point, the reduction without one, which shows above
    // that the reduction's own caption wins.
    EXPECT_EQ(TMovtoECF::DescricaoCampo(QStringLiteral("vlr_cancelado")),
              QStringLiteral("Vlr. Cancelado"));

    // The accounting year in force on a day written as the window shows it (day first).
    Executar(QStringLiteral(
                 "INSERT INTO tab_exercicio_contabil (cod_fcontribuinte, cod_exercicio_contabil, "
                 "dta_vigencia, cnpj_licenca) VALUES ('%1', 2023, date '2023-01-01', '%2'), "
                 "('%1', 2024, date '2024-04-01', '%2') ON CONFLICT DO NOTHING")
                 .arg(kContribuinte, kLicenca));
    // 5 March precedes the start of 2024's year on 1 April, so 2023 still applies. Read month
    // first, the text would mean 3 May and give 2024.
    EXPECT_EQ(TMovtoECF::RetornaExercicio(kContribuinte, QStringLiteral("05/03/2024"), c_.get()),
              QStringLiteral("2023"));
    EXPECT_EQ(TMovtoECF::RetornaExercicio(kContribuinte, QStringLiteral("05/04/2024"), c_.get()),
              QStringLiteral("2024"));
    // Earlier than the first effective date, so there is no year to return.
    EXPECT_EQ(TMovtoECF::RetornaExercicio(kContribuinte, QStringLiteral("31/12/2022"), c_.get()),
              QString());
    Executar(QStringLiteral("DELETE FROM tab_exercicio_contabil"));
}

}  // namespace
