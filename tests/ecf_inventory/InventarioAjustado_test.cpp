// The adjusted-inventory generator over the ERP's objects: the preview, the replacement of the
// stored inventory with the rounding moved onto the largest item, the refusals, and the export.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "ErpTeste.h"
#include "PastaTemporaria.h"
#include "TesteInventario.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ImportaInventarioAjustado.h"
#include "U_VorstalException.h"

using namespace TesteInventario;

namespace {

// Drives TImportaInventarioAjustado through its steps on a connection whose schema holds the ERP's
// objects. ErpTeste::Estoque supplies the stock, ImportarInventarioAjustado turns it into
// positions in the generator's control dataset, and IncluirInventarioLedravon writes those to
// tab_finventario, from which the assertions read. The steps depend on that order: storing before
// generating is refused, and the export is taken after storing. SetUp, the old inventory and the
// generator share one taxpayer, establishment, date and reason, so a generation meets exactly the
// inventory it has to replace.
class InventarioAjustado : public ::testing::Test {
  protected:
    // The ERP's objects are prepared before the registrations go in. The products carry item type
    // 0, which the registration check in the refusal test depends on. The arg call binds only to
    // the last literal, so a %1 inside SQLLimpar or SQLCadastros would not be filled in here. ON
    // CONFLICT lets the insert run again over products that are already there.
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao(ErpTeste::kEsquema);
        ErpTeste::Preparar(*c_, kEstabelecimento, kContribuinte);
        BancoEsquemaTeste::Executar(
            *c_, SQLLimpar() + QLatin1Char(';') + SQLCadastros() +
                     QStringLiteral(";INSERT INTO tab_fproduto (cod_fcontribuinte, "
                                    "cod_fproduto, cod_ftipo_ativ_item, des_produto, "
                                    "und_produto) VALUES ('%1', '101', 0, 'Cabo', "
                                    "'UN'), ('%1', '102', 0, 'Fio', 'UN'), ('%1', "
                                    "'103', 0, 'Tomada', 'CX') ON CONFLICT DO "
                                    "NOTHING")
                         .arg(kContribuinte));
    }
    void TearDown() override { BancoEsquemaTeste::Executar(*c_, SQLLimpar()); }

    // The date and the reason 01 are the ones InventarioAntigo stores, so changing either here
    // would leave the old rows outside the replacement. The generator receives a raw pointer to
    // the fixture's connection and must be gone before c_ is.
    std::unique_ptr<TImportaInventarioAjustado> Gerador(double alvo) {
        auto g = std::make_unique<TImportaInventarioAjustado>(c_.get());
        g->cnpj_licenca = kLicenca;
        g->cod_fcontribuinte = kContribuinte;
        g->cod_festabelecimento = kEstabelecimento;
        g->dta_inventario = QDate(2015, 12, 31);
        g->flg_motivo_inventario = QStringLiteral("01");
        g->vlr_inventario_ajustado = alvo;
        g->lj_associacao = ErpTeste::kAssociacao;
        g->lj_codig = ErpTeste::kLoja;
        return g;
    }
    // Costs 1, 1 and 4 (quantities 2, 5 and 3): 999.98 at the target 1000.00.
    void EstoqueComDiferenca() {
        // The last argument is the item's whole cost, not a unit cost. The target is shared by
        // cost and cut to the cent: 1000 x 1/6 = 166.666 gives 166.66 twice and 1000 x 4/6 =
        // 666.666 gives 666.66, together 999.98. Rounding to the nearest cent would give 1000.01
        // instead.
        ErpTeste::Estoque(*c_, 101, QStringLiteral("UN"), 2, 1);
        ErpTeste::Estoque(*c_, 102, QStringLiteral("UN"), 5, 1);
        ErpTeste::Estoque(*c_, 103, QStringLiteral("CX"), 3, 4);
    }
    // An inventory stored before the generation, of the same date and reason.
    void InventarioAntigo() {
        Posicao(c_.get(), QDate(2015, 12, 31))->Incluir();
        Posicao(c_.get(), QDate(2015, 12, 31), QStringLiteral("P2"))->Incluir();
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    // One text for the whole table, ordered by product so that two readings can be compared.
    // concat_ws skips nulls together with their separator, so a null column shows up as a missing
    // part and not as an empty one.
    QString Estoque() {
        return Valor(QStringLiteral(
            "select string_agg(concat_ws(':', cod_fproduto, vl_item, vl_und, cod_fsistema, "
            "flg_status_reg, cnpj_licenca), ' ' order by cod_fproduto) from tab_finventario"));
    }

    std::unique_ptr<TConexaoServidor> c_;
};

// Checks both totals: the one after generating still lacks the two cents, the one after storing
// includes them.
TEST_F(InventarioAjustado, ProcessingReplacesTheInventoryAndMovesTheRoundingToTheLargestItem) {
    EstoqueComDiferenca();
    InventarioAntigo();
    auto g = Gerador(1000);
    g->ImportarInventarioAjustado();
    EXPECT_EQ(g->DataSetControle()->RecordCount(), 3);
    // 166.66 + 166.66 + 666.66, before any correction.
    EXPECT_DOUBLE_EQ(g->vlr_total_inventario(), 999.98);
    // Generating leaves the stored inventory alone.
    EXPECT_TRUE(Estoque().startsWith(QStringLiteral("P1:")));

    g->IncluirInventarioLedravon();
    // P1 and P2 are gone, so the old inventory is replaced and not added to. The missing 0.02 goes
    // to item 103, 666.66 becoming 666.68, and its unit value follows the corrected amount: 666.68
    // / 3 = 222.226667, where the uncorrected one would give 222.22. The others stay at 166.66 / 2
    // = 83.33 and 166.66 / 5 = 33.332.
    EXPECT_EQ(Estoque(), QStringLiteral("101:166.66:83.330000:TARQUELO01:0:%1 "
                                        "102:166.66:33.332000:TARQUELO01:0:%1 "
                                        "103:666.68:222.226667:TARQUELO01:0:%1")
                             .arg(kLicenca));
    EXPECT_EQ(Valor(QStringLiteral("select sum(vl_item)::text from tab_finventario")),
              QStringLiteral("1000.00"));
    EXPECT_DOUBLE_EQ(g->vlr_total_inventario(), 1000.0);
}

// Costs 1, 1 and 2 share 1000 as 250, 250 and 500 with nothing cut off, so there is no difference
// to move and the largest item keeps 500.00, or 125 for each of its 4 units.
TEST_F(InventarioAjustado, AnExactSumUpdatesNothing) {
    ErpTeste::Estoque(*c_, 101, QStringLiteral("UN"), 2, 1);
    ErpTeste::Estoque(*c_, 102, QStringLiteral("UN"), 5, 1);
    ErpTeste::Estoque(*c_, 103, QStringLiteral("CX"), 4, 2);
    auto g = Gerador(1000);
    g->ImportarInventarioAjustado();
    g->IncluirInventarioLedravon();
    EXPECT_EQ(Estoque(), QStringLiteral("101:250.00:125.000000:TARQUELO01:0:%1 "
                                        "102:250.00:50.000000:TARQUELO01:0:%1 "
                                        "103:500.00:125.000000:TARQUELO01:0:%1")
                             .arg(kLicenca));
}

// Covers the two ways of ending without a stored result: storing with nothing generated, and
// generating without storing. The refused call leaves the generator usable, as the same object
// generates right afterwards.
TEST_F(InventarioAjustado, NothingStoredWithoutAGenerationOrOnlyByGenerating) {
    EstoqueComDiferenca();
    InventarioAntigo();
    const QString antes = Estoque();
    {
        auto g = Gerador(1000);
        try {
            g->IncluirInventarioLedravon();
            ADD_FAILURE() << "sem geração";
        } catch (const EVorstalAlert& e) {
            EXPECT_EQ(e.Message, QStringLiteral("Nâo existe nenhum registro de Inventario. "
                                                "Primeiramente deve-se gerar o Inventario."));
        }
        // The generator is destroyed at the end of this block without storing. Had generating left
        // a deletion or an insert pending in the connection's transaction, the commit that follows
        // would make it permanent and the comparison with antes would fail.
        g->ImportarInventarioAjustado();
        // Another object's commit on the same connection.
        BancoEsquemaTeste::Executar(*c_, QStringLiteral("UPDATE tab_fproduto SET des_produto = "
                                                        "'Parafuso' WHERE cod_fproduto = 'P1'"));
    }
    EXPECT_EQ(Estoque(), antes);
}

// Product 104 is registered, but with item type 1, so it still counts as unregistered: the code
// alone is not enough. Product 105 is registered with type 0 and passes, while its unit KG does
// not. Both lists come in one message, and the full stop after 104 and after KG shows that nothing
// else is listed.
TEST_F(InventarioAjustado, UnregisteredProductsAndUnitsAreNamedAndNothingIsStored) {
    EstoqueComDiferenca();
    ErpTeste::Estoque(*c_, 104, QStringLiteral("UN"), 1, 1);
    ErpTeste::Estoque(*c_, 105, QStringLiteral("KG"), 1, 1);
    BancoEsquemaTeste::Executar(*c_, QStringLiteral("INSERT INTO tab_fproduto (cod_fcontribuinte, "
                                                    "cod_fproduto, cod_ftipo_ativ_item) VALUES "
                                                    "('%1', '105', 0), ('%1', '104', 1)")
                                         .arg(kContribuinte));
    InventarioAntigo();
    const QString antes = Estoque();
    auto g = Gerador(1000);
    // Generating accepts the unregistered items; the refusal comes only when storing. The stored
    // inventory must survive it, so the old rows may not be lost to a replacement that fails.
    g->ImportarInventarioAjustado();
    try {
        g->IncluirInventarioLedravon();
        ADD_FAILURE() << "gravou";
    } catch (const EVorstalAlert& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("Produtos não cadastrados: 104.")))
            << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains(QStringLiteral("Unidades não cadastradas: KG.")))
            << e.Message.toStdString();
    }
    EXPECT_EQ(Estoque(), antes);
}

TEST_F(InventarioAjustado, ParametersAreCheckedBeforeTheERPIsCalled) {
    EstoqueComDiferenca();
    auto g = Gerador(0);
    try {
        g->ImportarInventarioAjustado();
        ADD_FAILURE() << "aceitou";
    } catch (const EVorstalException& e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("O Valor do Intentário Ajustado é de Preenchimento Obrigatório."));
    }
    // The stock was set up, yet this table of the ERP is still empty, which shows that the refusal
    // came before the ERP's side did any work.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from erp_teste.estoque_inventario")),
              QStringLiteral("0"));
}

// The file is read back as bytes, so that the line ends, the decimal commas and the Latin-1 text
// are compared as written.
TEST_F(InventarioAjustado, ExportWritesTheStoredInventoryLargestItemFirst) {
    EstoqueComDiferenca();
    auto g = Gerador(1000);
    g->ImportarInventarioAjustado();
    g->IncluirInventarioLedravon();
    PastaTemporaria pasta;
    const QString caminho = g->ExportarInventario(pasta.Caminho());
    EXPECT_EQ(QFileInfo(caminho).fileName(),
              QStringLiteral("Inventario_") + kEstabelecimento + QStringLiteral("201512.txt"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    const QList<QByteArray> linhas = texto.split('\n');
    // Splitting at the line feed leaves the carriage return on each line. The six parts are the
    // header, three items, a blank line holding only its carriage return, and the empty rest after
    // the last line feed.
    ASSERT_EQ(linhas.size(), 6) << texto.toStdString();
    EXPECT_EQ(linhas[0],
              QByteArray("IDX;COD_FCONTRIBUINTE;COD_FESTABELECIMENTO;COD_FPRODUTO;"
                         "COD_FTIPO_ATIV_ITEM;DES_PRODUTO;DT_INV;MOT_INV;IND_PROP;UND_INV;"
                         "QTD_UND_INV;QTD_INV;VL_UND;VL_ITEM;COD_FSISTEMA;COD_FPARTICIPANTE;"
                         "NUM_IE_PARTICIPANTE;TXT_COMPL;COD_CTA;FLG_STATUS_REG;\r"));
    const QByteArray primeira = linhas[1];
    // The match starts at the semicolon after the IDX column, so the index itself is not checked.
    // Each column ends with a semicolon, the last one included, and the four empty columns between
    // the system and the status keep their places.
    EXPECT_TRUE(primeira.contains(
        (QStringLiteral(";%1;%2;103;0;Tomada;31/12/2015;01;0;CX;1;3;222,226667;666,68;"
                        "TARQUELO01;;;;;0;\r")
             .arg(kContribuinte, kEstabelecimento))
            .toLatin1()))
        << primeira.toStdString();
    // Equal values: by product code.
    EXPECT_TRUE(linhas[2].contains(";101;"));
    EXPECT_TRUE(linhas[3].contains(";102;"));
    EXPECT_EQ(linhas[4], QByteArray("\r"));
    EXPECT_EQ(linhas[5], QByteArray());
    // An empty folder is the current one.
    const QString atual = QDir::currentPath();
    QDir::setCurrent(pasta.Caminho());
    EXPECT_EQ(g->ExportarInventario(QString()),
              QDir(pasta.Caminho()).filePath(g->NomeArquivoExportacao()));
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow. The comparison above is an EXPECT so that a mismatch still reaches this line.
    QDir::setCurrent(atual);
}

// The lookup by key gives the ERP's store code for the establishment and no row when the
// taxpayer's code is passed in its place. Whether the ERP's objects exist depends on the
// connection: the fixture's schema has them, a plain test connection does not.
TEST_F(InventarioAjustado, OnlyStoresOfTheERPAreOffered) {
    using TesteTabelas::Coluna;
    EXPECT_EQ(
        Coluna(*c_, TImportaInventarioAjustado::SQLComboEstabelecimento(kContribuinte, QString())),
        QStringList{kEstabelecimento});
    EXPECT_EQ(Coluna(*c_,
                     TImportaInventarioAjustado::SQLComboEstabelecimentoChave(kContribuinte,
                                                                              kEstabelecimento),
                     QStringLiteral("LJ_CODIG")),
              QStringList{QStringLiteral("12")});
    EXPECT_TRUE(Coluna(*c_, TImportaInventarioAjustado::SQLComboEstabelecimentoChave(kContribuinte,
                                                                                     kContribuinte))
                    .isEmpty());
    auto g = Gerador(1);
    EXPECT_TRUE(g->ObjetosERPExistem());
    auto semErp = BancoEsquemaTeste::NovaConexao();
    TImportaInventarioAjustado outro(semErp.get());
    EXPECT_FALSE(outro.ObjetosERPExistem());
}

}  // namespace
