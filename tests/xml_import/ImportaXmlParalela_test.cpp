// Folder runs shared among several importers, each on its own connection: the same rows, moves,
// outcome lines and log lines (as sets: lines of different emitters may come in another order)
// as the run of one importer, over a folder of several emitters with duplicates, a cancellation
// after its NF-e, an unreadable file and a participant that a received and an own-issue document
// both register; a cancelled run stops every importer after its current file; a connection the
// server drops under one importer ends the run with its message, and the next run does the rest.

#include <QCoreApplication>
#include <QDirIterator>
#include <QRegularExpression>
#include <QThread>
#include <thread>

#include "TesteImportaXml.h"
#include "U_EmitenteArquivo.h"
#include "U_SessaoPq.h"

using namespace TesteImportaXml;

namespace {

const QString kEmitenteX = QStringLiteral("33900167000168");
const QString kEmitenteY = QStringLiteral("11222333000181");

class ImportaXmlParalela : public ImportacaoXml {
  protected:
    // What the run left, as a set: lines of different emitters may come in another order.
    QStringList Retrato(qsizetype Desde) {
        QStringList r = RetratoDaPasta(Desde);
        r.sort();
        return r;
    }
    static TNFeXml Nota(int Numero, const QString& Emitente = kEstabImp,
                        const QString& Destinatario = kCpfDestinatario) {
        TNFeXml n;
        n.nNF = Numero;
        n.Emitente = Emitente;
        n.Destinatario = Destinatario;
        n.Itens = ItensPadrao();
        return n;
    }
    // The files left in the folder and those filed in its subfolders.
    int Restantes() {
        return int(QDir(Pasta()).entryList({QStringLiteral("*.xml")}, QDir::Files).size());
    }
    int Arquivados() {
        int arquivados = 0;
        QDirIterator it(Pasta(), {QStringLiteral("*.xml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            if (QFileInfo(it.next()).dir() != QDir(Pasta()))
                ++arquivados;
        return arquivados;
    }
    int Guardados() {
        return Contar(QStringLiteral("tab_fdocto_fiscal")) +
               Contar(QStringLiteral("tab_edocto_fiscal"));
    }
    void GravarPasta() {
        const TNFeXml propria = Nota(1);
        const TNFeXml recebidaX = Nota(7, kEmitenteX, kEstabImp);
        const TNFeXml recebidaY = Nota(4, kEmitenteY, kEstabImp);
        GravarXml(QStringLiteral("a_propria.xml"), TextoNFe(propria));
        GravarXml(QStringLiteral("b_quebrado.xml"), QStringLiteral("<nfeProc><NFe></nfeProc>"));
        GravarXml(QStringLiteral("c_x.xml"), TextoNFe(recebidaX));
        // An own-issue document to X, which X's own documents register as their emitter.
        GravarXml(QStringLiteral("d_para_x.xml"), TextoNFe(Nota(2, kEstabImp, kEmitenteX)));
        GravarXml(QStringLiteral("e_y.xml"), TextoNFe(recebidaY));
        GravarXml(QStringLiteral("f_evento_propria.xml"), TextoEventoCancelamento(Chave(propria)));
        GravarXml(QStringLiteral("g_x_duplicada.xml"), TextoNFe(recebidaX));
        GravarXml(QStringLiteral("h_evento_y.xml"), TextoEventoCancelamento(Chave(recebidaY)));
        GravarXml(QStringLiteral("i_x.xml"), TextoNFe(Nota(8, kEmitenteX, kEstabImp)));
        GravarXml(QStringLiteral("j_propria_duplicada.xml"), TextoNFe(propria));
        GravarXml(QStringLiteral("k_z.xml"), TextoNFe(Nota(5, kOutroContribImp, kEstabImp)));
        GravarXml(QStringLiteral("l_y.xml"), TextoNFe(Nota(6, kEmitenteY, kEstabImp)));
    }
};

TEST(EmitenteArquivo, KeyOfTheDocumentOrOfTheCancelledOne) {
    TNFeXml n;
    n.Emitente = kEmitenteX;
    TNFeXml outra = n;
    outra.nNF = 2;
    TNFeXml deY = n;
    deY.Emitente = kEmitenteY;
    const struct {
        QString Texto, Emitente;
    } casos[] = {
        {TextoNFe(n), kEmitenteX},
        {TextoEventoCancelamento(Chave(n)), kEmitenteX},
        {QStringLiteral("<?xml version=\"1.0\"?><!-- x --><nfe:NFe><infNFe Id=\"NFe") + Chave(n) +
             QStringLiteral("\"/></nfe:NFe>"),
         kEmitenteX},
        // A CT-e and a text with no root name no NF-e key; two keys, a key cut short, a key
        // under another root cannot be told.
        {QStringLiteral("<cteProc><infCte Id=\"CTe") + Chave(n) + QStringLiteral("\"/>"),
         QString()},
        {QStringLiteral("texto"), QString()},
        {TextoNFe(n) + TextoNFe(outra), TEmitenteArquivo::Indefinido},
        {QStringLiteral("<NFe><infNFe Id=\"NFe3524\"/></NFe>"), TEmitenteArquivo::Indefinido},
        {QStringLiteral("<lote>") + TextoNFe(n) + QStringLiteral("</lote>"),
         TEmitenteArquivo::Indefinido},
        // Another key in a comment, whatever the quotes of the element's own.
        {QString(TextoNFe(n))
                 .replace(QStringLiteral("Id=\"NFe"), QStringLiteral("Id='NFe"))
                 .replace(QStringLiteral("\" versao=\"4.00\">\n<ide>"),
                          QStringLiteral("' versao=\"4.00\">\n<ide>")) +
             QStringLiteral("<!-- Id=\"NFe") + Chave(deY) + QStringLiteral("\" -->"),
         TEmitenteArquivo::Indefinido},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TEmitenteArquivo::DoTexto(c.Texto.toUtf8()), c.Emitente)
            << c.Texto.left(80).toStdString();
}

TEST_F(ImportaXmlParalela, ThreeImportersGiveWhatOneGives) {
    QList<QStringList> retratos;
    for (const int importadores : {1, 3}) {
        SCOPED_TRACE(importadores);
        Limpar();
        QDir(Pasta()).removeRecursively();
        GravarPasta();
        importador_ = NovoImportador();
        importador_->SetImportadores(importadores);
        const qsizetype desde = LogDoDia().size();
        importador_->ImportaPastaXml(Pasta());
        EXPECT_EQ(importador_->QtdArqProcessado(), 12);
        retratos << Retrato(desde);
    }
    // What the run did, so that the comparison is not between two empty runs.
    const QStringList& r = retratos[1];
    for (const char* esperado :
         {"Invalidos/b_quebrado.xml", "NaoImportados/j_propria_duplicada.xml",
          "Processado/d_para_x.xml", "Processado/c_x.xml", "Processado/i_x.xml",
          "Processado/k_z.xml", "Processado/l_y.xml"})
        EXPECT_TRUE(r.contains(QLatin1String(esperado))) << esperado;
    EXPECT_EQ(r.filter(QRegularExpression(QStringLiteral("^"
                                                         "33900167000168\\|")))
                  .size(),
              1);
    EXPECT_TRUE(r.contains(Chave(Nota(1)) + QStringLiteral("|02|3|") + kCpfDestinatario +
                           QStringLiteral("|350.00|2")));
    EXPECT_EQ(retratos[0], retratos[1]);
}

TEST_F(ImportaXmlParalela, CancelledRunStopsEveryImporterAfterItsFile) {
    constexpr int kPorEmitente = 20;
    for (int n = 1; n <= kPorEmitente; ++n)
        for (const QString& emitente : {kEmitenteX, kEmitenteY, kOutroContribImp})
            GravarXml(QStringLiteral("%1_%2.xml").arg(emitente).arg(n, 2, 10, QLatin1Char('0')),
                      TextoNFe(Nota(n, emitente, kEstabImp)));
    importador_->SetImportadores(3);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { importador_->SetCancelarProcesso(true); },
        Qt::QueuedConnection);

    importador_->ImportaPastaXml(Pasta());

    // Every file is either where it was or filed whole, and counted.
    const int restantes = Restantes(), arquivados = Arquivados();
    EXPECT_GT(restantes, 0);
    EXPECT_EQ(restantes + arquivados, 3 * kPorEmitente);
    EXPECT_EQ(importador_->QtdArqProcessado(), arquivados);
    EXPECT_EQ(Guardados(), arquivados);
}

TEST_F(ImportaXmlParalela, LostConnectionOfOneImporterStopsTheRunAndReachesTheCaller) {
    // The own-issue documents' importer waits inside its second document for a product row
    // another session holds, and the server drops its connection meanwhile.
    TNFeXml travada = Nota(2);
    TItemXml item;
    item.cProd = QStringLiteral("TRAVADO");
    travada.Itens = {item};
    GravarXml(QStringLiteral("a_propria.xml"), TextoNFe(Nota(1)));
    GravarXml(QStringLiteral("b_travada.xml"), TextoNFe(travada));
    GravarXml(QStringLiteral("c_propria.xml"), TextoNFe(Nota(3)));
    constexpr int kPorEmitente = 8;
    for (int n = 1; n <= kPorEmitente; ++n)
        for (const QString& emitente : {kEmitenteX, kEmitenteY})
            GravarXml(QStringLiteral("%1_%2.xml").arg(emitente).arg(n),
                      TextoNFe(Nota(n, emitente, kEstabImp)));
    importador_->GravarUnidade(QStringLiteral("UN"));
    importador_->GravarProduto(QStringLiteral("TRAVADO"), QStringLiteral("PRODUTO TRAVADO"),
                               QString(), QString(), QStringLiteral("UN"),
                               QStringLiteral("73181500"), 0, 0, 73, 0, 18, 1, 0, 0, 0);
    TSessaoPq trava(TesteBanco::ConnInfo());
    const QString pidTrava = trava.Valor(QStringLiteral("select pg_backend_pid()"));
    trava.Executar(QStringLiteral("begin"));
    trava.Valor(QStringLiteral(
        "select cod_fproduto from tab_fproduto where cod_fproduto = 'TRAVADO' for update"));
    bool viu = false;
    std::thread vigia([&] {
        TSessaoPq sessao(TesteBanco::ConnInfo());
        const QString esperando =
            QStringLiteral("select pid from pg_stat_activity where %1 = any(pg_blocking_pids(pid))")
                .arg(pidTrava);
        QString pid;
        // Until the import waits for the lock (a wait without end is the ctest timeout's).
        for (; pid.isEmpty(); QThread::msleep(20))
            pid = sessao.Valor(esperando);
        viu = !pid.isEmpty();
        if (viu)
            sessao.Valor(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid));
        trava.Executar(QStringLiteral("rollback"));
    });
    importador_->SetImportadores(3);
    QString falha;
    try {
        importador_->ImportaPastaXml(Pasta());
    } catch (const std::exception& e) {
        falha = MensagemExcecao(e);
    }
    vigia.join();
    ASSERT_TRUE(viu);

    EXPECT_EQ(falha, QStringLiteral("A conexão com o servidor caiu durante a importação do "
                                    "documento; o documento não foi gravado e o arquivo ficou "
                                    "na pasta."));
    // The held document is not stored and stays with the files after it; every other file is
    // where it was or filed whole, and counted.
    EXPECT_TRUE(Existe(QStringLiteral("b_travada.xml")));
    EXPECT_TRUE(Existe(QStringLiteral("c_propria.xml")));
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"),
                     QStringLiteral("chv_nfe = '%1'").arg(Chave(travada))),
              0);
    const int arquivados = Arquivados();
    EXPECT_EQ(Restantes() + arquivados, 3 + 2 * kPorEmitente);
    EXPECT_EQ(importador_->QtdArqProcessado(), arquivados);
    EXPECT_EQ(Guardados(), arquivados);

    // The next run imports the rest.
    importador_ = NovoImportador();
    importador_->SetImportadores(3);
    importador_->ImportaPastaXml(Pasta());
    EXPECT_EQ(Restantes(), 0);
    EXPECT_EQ(Guardados(), 3 + 2 * kPorEmitente);
    EXPECT_TRUE(Existe(QStringLiteral("Processado/b_travada.xml")));
}

}  // namespace
