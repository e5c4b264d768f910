// Folder runs that read the next files ahead while the current one is stored: the same rows,
// outcome files, moves and log lines, in the same order, as a run that reads each file in its
// turn; a cancelled run stops before the next file; a file deleted or rewritten after it was
// read ahead is taken as it stands when its turn comes.

#include <QCoreApplication>
#include <QThread>

#include "TesteImportaXml.h"

using namespace TesteImportaXml;

namespace {

class ImportaXmlAntecipada : public ImportacaoXml {
  protected:
    // Runs a function at the first pause of the folder run, after its first file.
    static void NaPrimeiraPausa(std::function<void()> Acao) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(Acao),
                                  Qt::QueuedConnection);
    }
    static TNFeXml Nota(int Numero) {
        TNFeXml n;
        n.nNF = Numero;
        n.Itens = ItensPadrao();
        return n;
    }
};

TEST_F(ImportaXmlAntecipada, MixedFolderGivesWhatAReadingInTurnGives) {
    const TNFeXml primeira = Nota(1);
    TNFeXml recebida = Nota(7);
    recebida.Emitente = QStringLiteral("33900167000168");
    recebida.Destinatario = kEstabImp;
    recebida.tpNF = QStringLiteral("1");
    TNFeXml semTpNF = Nota(3);
    semTpNF.tpNF.clear();
    const auto gravarPasta = [&] {
        GravarXml(QStringLiteral("a_nfe.xml"), TextoNFe(primeira));
        GravarXml(QStringLiteral("b_quebrado.xml"), QStringLiteral("<nfeProc><NFe></nfeProc>"));
        GravarXml(QStringLiteral("c_sem_tpnf.xml"), TextoNFe(semTpNF));
        // A folder whose name ends in .xml is listed and cannot be read.
        QDir().mkpath(Pasta() + QStringLiteral("d_pasta.xml"));
        GravarXml(QStringLiteral("e_evento.xml"), TextoEventoCancelamento(Chave(primeira)));
        GravarXml(QStringLiteral("f_duplicada.xml"), TextoNFe(primeira));
        GravarXml(QStringLiteral("g_recebida.xml"), TextoNFe(recebida));
        GravarXml(QStringLiteral("h_nfe.xml"), TextoNFe(Nota(2)));
    };

    QList<QStringList> retratos;
    for (const int antecipados : {0, 4}) {
        SCOPED_TRACE(antecipados);
        Limpar();
        QDir(Pasta()).removeRecursively();
        gravarPasta();
        importador_ = NovoImportador();
        importador_->SetLeituraAntecipada(antecipados);
        const qsizetype desde = LogDoDia().size();
        importador_->ImportaPastaXml(Pasta());
        EXPECT_EQ(importador_->QtdArqProcessado(), 8);
        retratos << RetratoDaPasta(desde);
    }

    // What the run did, so that the comparison is not between two empty runs.
    const QStringList& r = retratos[1];
    for (const char* esperado :
         {"Invalidos/b_quebrado.xml", "Invalidos/c_sem_tpnf.xml", "NaoImportados/d_pasta.xml",
          "NaoImportados/f_duplicada.xml", "Processado/h_nfe.xml"})
        EXPECT_TRUE(r.contains(QLatin1String(esperado))) << esperado;
    EXPECT_EQ(r.filter(QStringLiteral("ERRO NA ESTRUTURA")).size(), 4);
    EXPECT_TRUE(r.contains(Chave(primeira) + QStringLiteral("|02|3|") + kCpfDestinatario +
                           QStringLiteral("|350.00|2")));
    EXPECT_TRUE(r.contains(Chave(Nota(2)) + QStringLiteral("|00|3|") + kCpfDestinatario +
                           QStringLiteral("|350.00|2")));
    EXPECT_EQ(retratos[0], retratos[1]);
}

TEST_F(ImportaXmlAntecipada, CancelledRunStopsBeforeTheNextFile) {
    for (int n = 1; n <= 4; ++n)
        GravarXml(QStringLiteral("n%1.xml").arg(n), TextoNFe(Nota(n)));
    NaPrimeiraPausa([this] { importador_->SetCancelarProcesso(true); });

    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(importador_->QtdArqProcessado(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("select chv_nfe from tab_fdocto_fiscal")),
              QStringList({Chave(Nota(1))}));
    EXPECT_TRUE(Existe(QStringLiteral("Processado/n1.xml")));
    for (int n = 2; n <= 4; ++n)
        EXPECT_TRUE(Existe(QStringLiteral("n%1.xml").arg(n))) << n;
    EXPECT_EQ(QDir(Pasta()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("Processado")}));
}

TEST_F(ImportaXmlAntecipada, FileDeletedOrRewrittenAfterItWasReadAheadIsTakenAsItStands) {
    for (int n = 1; n <= 3; ++n)
        GravarXml(QStringLiteral("n%1.xml").arg(n), TextoNFe(Nota(n)));
    const TNFeXml nova = Nota(9);
    NaPrimeiraPausa([this, &nova] {
        // The files after the first have long been read ahead by now.
        QThread::msleep(200);
        QFile::remove(Pasta() + QStringLiteral("n3.xml"));
        GravarXml(QStringLiteral("n2.xml"), TextoNFe(nova));
    });
    const qsizetype desde = LogDoDia().size();

    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(importador_->QtdArqProcessado(), 3);
    EXPECT_EQ(Coluna(QStringLiteral("select chv_nfe from tab_fdocto_fiscal order by 1")),
              QStringList({Chave(Nota(1)), Chave(nova)}));
    EXPECT_TRUE(Existe(QStringLiteral("Processado/n2.xml")));
    const QStringList log = LogDoDia().mid(desde);
    EXPECT_EQ(log.filter(QStringLiteral("DIRETÓRIO REPOSITÓRIO ESPECIFICADO NÃO EXISTE(") +
                         QDir::cleanPath(Pasta()) + QLatin1Char(')'))
                  .size(),
              1)
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(Existe(QStringLiteral("Processado/n3.xml")));
}

}  // namespace
