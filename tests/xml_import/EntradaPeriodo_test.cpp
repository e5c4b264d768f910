// The period key and entry date of a received NF-e, the late-period line and the document
// without accepted lines.

#include "PeriodoEscritaTeste.h"
#include "TesteEntradaXml.h"

using namespace TesteEntradaXml;

namespace {

class EntradaPeriodo : public EntradaXml {
  protected:
    QString Cabecalho(const QString& Chave, const QString& Colunas) {
        return Valor(QStringLiteral("select concat_ws('|', %1) from tab_edocto_fiscal where "
                                    "chv_nfe = '%2'")
                         .arg(Colunas, Chave));
    }
    QStringList ChavesItens(const QString& Chave) {
        return Coluna(QStringLiteral("select i.chv_escrita from tab_edocto_fiscal_item i join "
                                     "tab_edocto_fiscal d using (cod_edocto_fiscal) where "
                                     "d.chv_nfe = '%1'")
                          .arg(Chave));
    }
};

// Without dhSaiEnt the period is the issue month, also when the header fails its checks and
// keeps the key it was given.
TEST_F(EntradaPeriodo, WithoutExitDateThePeriodIsTheIssueMonth) {
    const QDate mes(hoje_.year(), hoje_.month(), 1);
    PeriodoEscritaTeste::InserirLinha(*c_, kLicencaImp, kContribImp, kEstabImp, QStringLiteral("F"),
                                      mes, QStringLiteral("F"));
    const QString chave = Importar(Nota());
    const QString periodo = hoje_.toString(QStringLiteral("yyyyMM"));

    EXPECT_EQ(Cabecalho(chave, QStringLiteral("flg_status_integracao, chv_escrita")),
              QStringLiteral("1|") + periodo);
    EXPECT_EQ(ChavesItens(chave), QStringList({periodo}));
    EXPECT_TRUE(
        Cabecalho(chave, QStringLiteral("des_log_msg")).contains(QStringLiteral("fechado")));
}

// A folder's run keeps its period answers, the next run of the same importer asks again: a
// month closed between two runs refuses the second run's document with the period's message.
TEST_F(EntradaPeriodo, PeriodClosedBetweenRunsIsSeenByTheNextRun) {
    const QString primeira = Importar(Nota(1), QStringLiteral("a.xml"));
    ASSERT_FALSE(
        Cabecalho(primeira, QStringLiteral("des_log_msg")).contains(QStringLiteral("fechado")));

    PeriodoEscritaTeste::InserirLinha(*c_, kLicencaImp, kContribImp, kEstabImp, QStringLiteral("F"),
                                      QDate(hoje_.year(), hoje_.month(), 1), QStringLiteral("F"));
    const QString segunda = Importar(Nota(2), QStringLiteral("b.xml"));

    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_fiscal where chv_nfe = '%1'")
                        .arg(segunda)),
              QStringLiteral("0"));
    EXPECT_EQ(Cabecalho(segunda, QStringLiteral("flg_status_integracao")), QStringLiteral("1"));
    EXPECT_TRUE(
        Cabecalho(segunda, QStringLiteral("des_log_msg")).contains(QStringLiteral("fechado")));
}

// Issued by another party before the default date's month: entered on the default date, the
// period still the issue month.
TEST_F(EntradaPeriodo, EarlierIssueIsEnteredOnTheDefaultDate) {
    TNFeEntrada n = Nota();
    n.Emissao = hoje_.addMonths(-2);
    const QString chave = Importar(n);

    EXPECT_EQ(Cabecalho(chave, QStringLiteral("dta_docto_fiscal, dta_ent_sai_exec_serv")),
              n.Emissao.toString(Qt::ISODate) + QLatin1Char('|') + hoje_.toString(Qt::ISODate));
    EXPECT_EQ(ChavesItens(chave), QStringList({n.Emissao.toString(QStringLiteral("yyyyMM"))}));
    EXPECT_FALSE(Existe(QStringLiteral("Processado/XML_DataSuperior.txt")));
}

// An exit date in a month after the default date's: filed as processed with a second line.
TEST_F(EntradaPeriodo, LaterPeriodWritesTheDataSuperiorLine) {
    TNFeEntrada n = Nota();
    n.Saida = hoje_.addMonths(1);
    const QString chave = Importar(n);

    EXPECT_TRUE(Existe(QStringLiteral("Processado/s.xml")));
    const QStringList linhas = LinhasLog(QStringLiteral("Processado/XML_DataSuperior.txt"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].endsWith(QStringLiteral("XML NF PROCESSADO | NFe") + chave +
                                   QStringLiteral(" | s.xml | PERÍODO DA DATA DE ENTRADA ") +
                                   n.Saida.toString(QStringLiteral("MM/yyyy"))));
}

// Lines without a product code or outside the total store nothing.
TEST_F(EntradaPeriodo, DocumentWithoutAcceptedLinesStoresNothing) {
    TNFeEntrada n = Nota();
    TLinhaEntrada semCodigo;
    semCodigo.cProd = QStringLiteral(" ");
    TLinhaEntrada foraDoTotal;
    foraDoTotal.indTot = QStringLiteral("0");
    n.Linhas = {semCodigo, foraDoTotal};
    const QString chave = Importar(n);

    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_item")), 0);
    EXPECT_TRUE(Existe(QStringLiteral("Processado/s.xml")));
    const QStringList linhas =
        LinhasLog(QStringLiteral("Processado/XML_NAO_IMPORTADO_ZERADOS.txt"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].endsWith(
        QStringLiteral("NFe NÃO IMPORTADA - NOTA SEM ITENS OU TOTAL ZERADO | NFe") + chave +
        QStringLiteral(" | s.xml")));
}

}  // namespace
