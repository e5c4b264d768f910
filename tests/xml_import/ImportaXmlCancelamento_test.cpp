// Cancellation events of stored own-issue NF-e: applied, refused without a key, and held back
// while the books of the document's period are closed.

#include "PeriodoEscritaTeste.h"
#include "TesteImportaXml.h"

using namespace TesteImportaXml;

namespace {

class ImportaXmlCancelamento : public ImportacaoXml {
  protected:
    // Imports the main fixture NF-e and gives its key.
    QString Armazenar() {
        TNFeXml nfe;
        nfe.Itens = ItensPadrao();
        GravarXml(QStringLiteral("nfe.xml"), TextoNFe(nfe));
        importador_->ImportaPastaXml(Pasta());
        EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 1);
        return Chave(nfe);
    }
    QString Situacao() {
        return Valor(QStringLiteral("select cod_fsituacao from tab_fdocto_fiscal"));
    }
};

TEST_F(ImportaXmlCancelamento, EventOfAStoredKeyCancelsTheDocument) {
    const QString chave = Armazenar();
    GravarXml(QStringLiteral("evento.xml"), TextoEventoCancelamento(chave));

    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(Situacao(), QStringLiteral("02"));
    EXPECT_EQ(importador_->Cancelou(), 1);
    EXPECT_FALSE(Existe(QStringLiteral("evento.xml")));
    EXPECT_TRUE(Existe(QStringLiteral("Processado/") + chave + QStringLiteral("-can.Xml")));
    EXPECT_TRUE(LinhasLog(QStringLiteral("Processado/XML_Processados.txt"))
                    .last()
                    .endsWith(QStringLiteral("XML CANCELADA | NFe") + chave +
                              QStringLiteral(" | ") + chave + QStringLiteral("-can.Xml")));
}

// A hand-keyed document without a key must not be taken for the event's empty key.
TEST_F(ImportaXmlCancelamento, EventWithoutKeyChangesNothing) {
    Armazenar();
    Executar(QStringLiteral("update tab_fdocto_fiscal set chv_nfe = null"));
    GravarXml(QStringLiteral("evento.xml"), TextoEventoCancelamento(QString()));

    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(Situacao(), QStringLiteral("00"));
    EXPECT_TRUE(Existe(QStringLiteral("Canceladas/evento.xml")));
    EXPECT_TRUE(LinhasLog(QStringLiteral("Canceladas/XML_Canceladas.txt"))
                    .last()
                    .endsWith(QStringLiteral("XML CANCELADA | ID | NFe | evento.xml")));
}

TEST_F(ImportaXmlCancelamento, ClosedPeriodHoldsTheCancellationUntilReopened) {
    const QString chave = Armazenar();
    PeriodoEscritaTeste::InserirLinha(*c_, kLicencaImp, kContribImp, kEstabImp, QStringLiteral("F"),
                                      QDate(2024, 3, 1), QStringLiteral("F"));
    GravarXml(QStringLiteral("evento.xml"), TextoEventoCancelamento(chave));

    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(Situacao(), QStringLiteral("00"));
    EXPECT_TRUE(Existe(QStringLiteral("Canceladas/evento.xml")));
    const QStringList log = LogDoDia().filter(QStringLiteral("CANCELAMENTO NÃO APLICADO"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(chave) && log[0].contains(QStringLiteral("03/2024")) &&
                log[0].contains(kEstabImp))
        << log[0].toStdString();
    // The file's own result line says it was held back, never "XML CANCELADA".
    const QString linha = LinhasLog(QStringLiteral("Canceladas/XML_Canceladas.txt")).last();
    EXPECT_TRUE(linha.contains(QStringLiteral("CANCELAMENTO NÃO APLICADO | NFe") + chave +
                               QStringLiteral(" | evento.xml --> período de 03/2024")) &&
                linha.contains(QStringLiteral("fechado na escrituração")))
        << linha.toStdString();

    // A folder run without a reopened period leaves it where it is.
    importador_->ImportarCanceladas(Pasta());
    EXPECT_EQ(Situacao(), QStringLiteral("00"));
    EXPECT_TRUE(Existe(QStringLiteral("Canceladas/evento.xml")));

    Executar(QStringLiteral("delete from tab_fescrita_fiscal"));
    importador_->ImportarCanceladas(Pasta());

    EXPECT_EQ(Situacao(), QStringLiteral("02"));
    EXPECT_FALSE(Existe(QStringLiteral("Canceladas/evento.xml")));
    EXPECT_TRUE(Existe(QStringLiteral("Processado/") + chave + QStringLiteral("-can.Xml")));
}

TEST_F(ImportaXmlCancelamento, NoCanceladasFolderImportsNothing) {
    TNFeXml nfe;
    nfe.Itens = ItensPadrao();
    GravarXml(QStringLiteral("nfe.xml"), TextoNFe(nfe));

    importador_->ImportarCanceladas(Pasta());

    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 0);
    EXPECT_TRUE(Existe(QStringLiteral("nfe.xml")));
}

}  // namespace
