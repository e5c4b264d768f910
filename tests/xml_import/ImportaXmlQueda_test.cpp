// A folder run whose connection the server drops in the middle of a document: the run stops
// reporting it, the document is not half stored, its file and the files after it stay in the
// folder, and the next run imports them.

#include <QTest>
#include <thread>

#include "EsperaSemPrazo.h"
#include "TesteImportaXml.h"
#include "U_SessaoPq.h"

using namespace TesteImportaXml;

namespace {

class ImportaXmlQueda : public ImportacaoXml {};

TEST_F(ImportaXmlQueda, LostConnectionStopsTheRunAndTheRerunImportsTheRest) {
    QList<TNFeXml> notas;
    for (int n = 1; n <= 3; ++n) {
        TNFeXml nfe;
        nfe.nNF = n;
        TItemXml novo;
        novo.cProd = QStringLiteral("Q%1-1").arg(n);
        TItemXml existente = novo;
        existente.cProd = QStringLiteral("Q%1-2").arg(n);
        nfe.Itens = {novo, existente};
        notas << nfe;
        GravarXml(QStringLiteral("nota%1.xml").arg(n), TextoNFe(nfe));
    }
    // The second document's second product is registered; this connection then holds its row,
    // so the document's item waits for it inside the document's transaction.
    importador_->GravarUnidade(QStringLiteral("UN"));
    importador_->GravarProduto(QStringLiteral("Q2-2"), QStringLiteral("PRODUTO Q2-2"), QString(),
                               QString(), QStringLiteral("UN"), QStringLiteral("73181500"), 0, 0,
                               73, 0, 18, 1, 0, 0, 0);
    TSessaoPq trava(TesteBanco::ConnInfo());
    trava.Executar(QStringLiteral("begin"));
    EXPECT_EQ(trava.Valor(QStringLiteral("select cod_fproduto from tab_fproduto where "
                                         "cod_fproduto = 'Q2-2' for update")),
              QStringLiteral("Q2-2"));

    QString falha;
    std::thread execucao([&] {
        auto conexao = BancoEsquemaTeste::NovaConexao();
        TImportaXmlNfe importador(conexao.get());
        importador.SetCnpjLicenca(kLicencaImp);
        importador.SetContribuinte(kContribImp);
        importador.CarregarEstabelecimentos();
        importador.SetDT_Padrao(TDateTime::FromQDate(QDate(2024, 3, 31)));
        importador.CriarDataSetDataMaxMin();
        try {
            importador.ImportaPastaXml(Pasta());
        } catch (const std::exception& e) {
            falha = MensagemExcecao(e);
        }
    });
    const QString esperando = QStringLiteral(
        "select pid from pg_stat_activity where datname = current_database() and "
        "wait_event_type = 'Lock' and pid <> pg_backend_pid()");
    const QString nenhuma = QStringLiteral("<nenhuma>");
    const bool viu = QTest::qWaitFor([&] { return Valor(esperando) != nenhuma; }, kSemPrazo);
    if (viu)
        Valor(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(Valor(esperando)));
    trava.Executar(QStringLiteral("rollback"));
    execucao.join();
    ASSERT_TRUE(viu);

    EXPECT_FALSE(falha.isEmpty());
    EXPECT_TRUE(Existe(QStringLiteral("Processado/nota1.xml")));
    EXPECT_TRUE(Existe(QStringLiteral("nota2.xml")));
    EXPECT_TRUE(Existe(QStringLiteral("nota3.xml")));
    EXPECT_FALSE(Existe(QStringLiteral("NaoImportados")));
    EXPECT_EQ(Coluna(QStringLiteral("select chv_nfe from tab_fdocto_fiscal")),
              QStringList({Chave(notas[0])}));
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal_item")), 2);

    importador_ = NovoImportador();
    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(Coluna(QStringLiteral("select chv_nfe from tab_fdocto_fiscal order by chv_nfe")),
              QStringList({Chave(notas[0]), Chave(notas[1]), Chave(notas[2])}));
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal_item")), 6);
    EXPECT_TRUE(Existe(QStringLiteral("Processado/nota2.xml")));
    EXPECT_TRUE(Existe(QStringLiteral("Processado/nota3.xml")));
}

}  // namespace
