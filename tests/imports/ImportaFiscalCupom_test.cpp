// ECF coupon items of the ERP integration file: each item is known by its coupon and its place
// among the coupon's lines, so that importing the file again updates what it stored.

#include <QFile>

#include "CaminhosTeste.h"
#include "TesteIntegracaoFiscal.h"

namespace {

using TesteIntegracaoFiscal::Linha;
using V = TesteIntegracaoFiscal::TValores;

const QString kCupContribuinte = QStringLiteral("43612345000109");
const QString kCupLicenca = QStringLiteral("43612345000109");

// Registers and three coupon items: two lines of the same product in coupon 10 (the second
// with the given value) and one in coupon 11.
QStringList ArquivoCupons(const QString& ValorSegundoItem) {
    const QString t = kCupContribuinte;
    const auto reg = [&](const QString& r, V v) {
        v.insert(QStringLiteral("COD_FCONTRIBUINTE"), t);
        return Linha(r, v);
    };
    const auto item = [&](const QString& cupom, const QString& valor) {
        return reg(QStringLiteral("ZQ08"), {{"COD_FESTABELECIMENTO", t},
                                            {"NUM_ECF", "1"},
                                            {"NUM_CUPOM", cupom},
                                            {"DTA_MOVTO_ECF", "10022020"},
                                            {"COD_FPRODUTO", "PRD1"},
                                            {"COD_FBARRAS", "7891234567895"},
                                            {"COD_FCST_PIS", "0"},
                                            {"QTD_ITEM", "1,00"},
                                            {"VLR_ITEM", valor},
                                            {"UND_MVTO_ECF", "UN"},
                                            {"COD_FTIPO_ATIV_ITEM", "0"}});
    };
    return {
        QStringLiteral("ZQ00|%1|01022020|29022020|TARQUELO01").arg(t),
        reg(QStringLiteral("ZQ01"), {{"COD_FUNIDADE", "UN"}, {"DES_UNIDADE", "Unidade"}}),
        reg(QStringLiteral("ZQ02"), {{"COD_FESTABELECIMENTO", t},
                                     {"NOM_ESTABELECIMENTO", "Matriz"},
                                     {"COD_FUF", "SP"},
                                     {"COD_FMUNICIPIO", "3550308"},
                                     {"END_FONE", "1133334444"},
                                     {"END_FAX", "1133334445"},
                                     {"NOM_FANTASIA", "Matriz"}}),
        reg(QStringLiteral("ZQ04"), {{"COD_FTIPO_ATIV_ITEM", "0"},
                                     {"COD_FPRODUTO", "PRD1"},
                                     {"DES_PRODUTO", "Parafuso"},
                                     {"UND_PRODUTO", "UN"}}),
        item(QStringLiteral("10"), QStringLiteral("5,00")),
        item(QStringLiteral("10"), ValorSegundoItem),
        item(QStringLiteral("11"), QStringLiteral("7,00")),
        QStringLiteral("ZQ99|8"),
    };
}

// The file above with one more item, of coupon 12 (50,00), before its last line: its fields
// besides the coupon's, its product and its value are the ones given.
QStringList ComCupom12(const V& Campos) {
    V item{{"COD_FCONTRIBUINTE", kCupContribuinte},
           {"COD_FESTABELECIMENTO", kCupContribuinte},
           {"NUM_ECF", "1"},
           {"NUM_CUPOM", "12"},
           {"DTA_MOVTO_ECF", "10022020"},
           {"COD_FPRODUTO", "PRD1"},
           {"COD_FBARRAS", "7891234567895"},
           {"QTD_ITEM", "1,00"},
           {"VLR_ITEM", "50,00"},
           {"COD_FTIPO_ATIV_ITEM", "0"}};
    item.insert(Campos);
    QStringList linhas = ArquivoCupons(QStringLiteral("6,00"));
    linhas.insert(linhas.size() - 1, Linha(QStringLiteral("ZQ08"), item));
    linhas.last() = QStringLiteral("ZQ99|%1").arg(linhas.size());
    return linhas;
}

class ImportaFiscalCupom : public TesteIntegracaoFiscal::Importacao {
  protected:
    ImportaFiscalCupom() : Importacao(kCupContribuinte, kCupLicenca) {}
    // The items as "coupon/place:value tenant cst", in coupon and place order.
    QString Itens() {
        return Valor(QStringLiteral(
                         "select string_agg(concat(num_cupom, '/', num_item_cupom, ':', vlr_item, "
                         "' ', cnpj_licenca, ' ', coalesce(cod_fcst_pis::text, 'null')), ' ; ' "
                         "order by num_cupom, num_item_cupom) from tab_fmovto_ecf where "
                         "cod_fcontribuinte = %1")
                         .arg(TConexaoServidor::Texto(kCupContribuinte)));
    }
    QString Numeros() {
        return Valor(QStringLiteral("select string_agg(num_fmovto_ecf::text, ',' order by "
                                    "num_cupom, num_item_cupom) from tab_fmovto_ecf where "
                                    "cod_fcontribuinte = %1")
                         .arg(TConexaoServidor::Texto(kCupContribuinte)));
    }
};

TEST_F(ImportaFiscalCupom, AnItemImportedAgainUpdatesTheItemAtItsPlaceInItsCoupon) {
    ASSERT_EQ(Importar(ArquivoCupons(QStringLiteral("6,00"))), QString());
    const QString l = kCupLicenca;
    EXPECT_EQ(Itens(),
              QStringLiteral("10/1:5.00 %1 null ; 10/2:6.00 %1 null ; 11/1:7.00 %1 null").arg(l))
        << TodosLogs().toStdString();
    const QString numeros = Numeros();

    // The same file with the second item's value changed: the same three rows, under the
    // numbers they were given, with the new value.
    ASSERT_EQ(Importar(ArquivoCupons(QStringLiteral("6,50"))), QString());
    EXPECT_EQ(Itens(),
              QStringLiteral("10/1:5.00 %1 null ; 10/2:6.50 %1 null ; 11/1:7.00 %1 null").arg(l))
        << TodosLogs().toStdString();
    EXPECT_EQ(Numeros(), numeros);
    EXPECT_EQ(TotalLogs(), 0) << TodosLogs().toStdString();
}

// The coupon's number is also its operation number (the COO the books and the EFD files read),
// and an item that carries its ICMS at the end of the record keeps it; the items of a file
// written without it keep none.
TEST_F(ImportaFiscalCupom, TheItemKeepsItsCouponAsOperationAndItsIcms) {
    ASSERT_EQ(Importar(ComCupom12({{"COD_FCST_ICMS", "060"},
                                   {"COD_FCFOP", "5405"},
                                   {"ALQ_ICMS", "0,00"},
                                   {"VLR_BC_ICMS", "0,00"},
                                   {"VLR_ICMS", "0,00"}})),
              QString());
    EXPECT_EQ(
        Valor(QStringLiteral(
                  "select string_agg(concat(num_cupom, '/', num_item_cupom, ':', nr_seq_oper, ' ', "
                  "coalesce(cod_fcst_icms, '-'), ' ', coalesce(cod_fcfop::text, '-'), ' ', "
                  "coalesce(alq_icms::text, '-')), ' ; ' order by num_cupom, num_item_cupom) from "
                  "tab_fmovto_ecf where cod_fcontribuinte = %1")
                  .arg(TConexaoServidor::Texto(kCupContribuinte))),
        QStringLiteral("10/1:10 - - - ; 10/2:10 - - - ; 11/1:11 - - - ; 12/1:12 060 5405 "
                       "0.0000"))
        << TodosLogs().toStdString();
}

// A coupon item with a negative PIS or COFINS is refused, logged on its line with its figure,
// and the file's other items are stored.
TEST_F(ImportaFiscalCupom, AnItemWithANegativeContributionIsRefusedOnItsLine) {
    const struct {
        const char* Campo;
        const char* Mensagem;
    } casos[] = {{"VLR_PIS", "Valor do PIS do item não pode ser negativo (-0,25)!"},
                 {"VLR_BC_COFINS",
                  "Base de Cálculo da COFINS do item não pode ser negativo "
                  "(-0,25)!"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Campo);
        const QStringList linhas = ComCupom12({{QString::fromLatin1(caso.Campo), "-0,25"}});
        // The item's line is the one before the file's last.
        const int linhaRecusada = static_cast<int>(linhas.size()) - 1;
        Importar(linhas);
        EXPECT_EQ(Linhas(QStringLiteral("tab_fmovto_ecf")), 3) << TodosLogs().toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fmovto_ecf where "
                                       "cod_fcontribuinte = %1 and num_cupom = '12'")
                            .arg(TConexaoServidor::Texto(kCupContribuinte))),
                  QStringLiteral("0"));
        const QString logs = TodosLogs();
        EXPECT_TRUE(logs.contains(QStringLiteral("%1:").arg(linhaRecusada)) &&
                    logs.contains(QString::fromUtf8(caso.Mensagem)))
            << logs.toStdString();
    }
}

// Items of the ERP file stored before the coupon number was their operation number take it;
// an item of another origin (no place in its coupon) and one that has its number keep theirs.
TEST_F(ImportaFiscalCupom, ItemsStoredBeforeTakeTheirCouponAsOperation) {
    ASSERT_EQ(Importar(ArquivoCupons(QStringLiteral("6,00"))), QString());
    const QString t = TConexaoServidor::Texto(kCupContribuinte);
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("update tab_fmovto_ecf set nr_seq_oper = null where "
                            "cod_fcontribuinte = %1 and num_cupom = '10' and num_item_cupom = 1;"
                            "update tab_fmovto_ecf set nr_seq_oper = '0010' where "
                            "cod_fcontribuinte = %1 and num_cupom = '10' and num_item_cupom = 2;"
                            "update tab_fmovto_ecf set nr_seq_oper = null, num_item_cupom = null "
                            "where cod_fcontribuinte = %1 and num_cupom = '11'")
                 .arg(t));
    QFile f(CaminhosTeste::PastaFonte() +
            QStringLiteral("/db/ecf_inventory/860_cupom_erp_numero_operacao.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    BancoEsquemaTeste::Executar(*c_, QString::fromUtf8(f.readAll()));
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat(num_cupom, ':', coalesce(nr_seq_oper, "
                                   "'-')), ' ; ' order by num_cupom, nr_seq_oper) from "
                                   "tab_fmovto_ecf where cod_fcontribuinte = %1")
                        .arg(t)),
              QStringLiteral("10:0010 ; 10:10 ; 11:-"));
}

}  // namespace
