// Files that cannot be stored: an unreadable NF-e, a document the validation refuses (kept in
// the integration-log mirrors), an ECF unit the register refuses, and a file whose failure must
// not stop the folder run.

#include <QScopeGuard>

#include "PeriodoEscritaTeste.h"
#include "TesteImportaXml.h"

using namespace TesteImportaXml;

namespace {

class ImportaXmlFalhas : public ImportacaoXml {};

TEST_F(ImportaXmlFalhas, NFeWithoutTpNFIsInvalidAndStoresNothing) {
    TNFeXml nfe;
    nfe.Itens = ItensPadrao();
    nfe.tpNF.clear();
    GravarXml(QStringLiteral("sem_tpnf.xml"), TextoNFe(nfe));

    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_fparticipante")), 0);
    EXPECT_TRUE(Existe(QStringLiteral("Invalidos/sem_tpnf.xml")));
    EXPECT_FALSE(Existe(QStringLiteral("NaoImportados")));
}

TEST_F(ImportaXmlFalhas, RefusedDocumentGoesToTheMirrorsAndNaoImportados) {
    PeriodoEscritaTeste::InserirLinha(*c_, kLicencaImp, kContribImp, kEstabImp, QStringLiteral("F"),
                                      QDate(2024, 3, 1), QStringLiteral("F"));
    TNFeXml nfe;
    nfe.Itens = ItensPadrao();
    GravarXml(QStringLiteral("fechado.xml"), TextoNFe(nfe));

    importador_->ImportaPastaXml(Pasta());

    const QString motivo = QStringLiteral(
        "A data informada no documento pertence a um período fechado - Operação não Autorizada!");
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal_item")), 0);
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', chv_nfe, log_msg) from "
                                   "tlg_fdocto_fiscal")),
              Chave(nfe) + QLatin1Char('|') + motivo);
    EXPECT_EQ(Coluna(QStringLiteral("select cod_fdocto_fiscal_item from tlg_fdocto_fiscal_item "
                                    "where log_msg is not null order by 1")),
              QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_TRUE(Existe(QStringLiteral("NaoImportados/fechado.xml")));
    const QStringList linhas = LinhasLog(QStringLiteral("NaoImportados/XML_Não_Processados.txt"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].endsWith(QStringLiteral("XML PROCESSADA LOG | NFe") + Chave(nfe) +
                                   QStringLiteral(" | fechado.xml-->") + motivo))
        << linhas[0].toStdString();
    // The recipient stays registered for the next attempt.
    EXPECT_EQ(Contar(QStringLiteral("tab_fparticipante"),
                     QStringLiteral("cod_fparticipante = '%1'").arg(kCpfDestinatario)),
              1);
}

TEST_F(ImportaXmlFalhas, RefusedEcfUnitIsOnlyLogged) {
    const qsizetype antes = LogDoDia().size();
    // No such establishment: the register refuses the unit.
    EXPECT_NO_THROW(
        importador_->GravarECF(QStringLiteral("99999999000191"), QStringLiteral("2D"), 7));
    const QStringList log = LogDoDia();
    ASSERT_EQ(log.size(), antes + 1);
    EXPECT_TRUE(log.last().contains(QStringLiteral("ECF 7 do estabelecimento 99999999000191")))
        << log.last().toStdString();
    EXPECT_EQ(Contar(QStringLiteral("tab_fecf")), 0);
}

// A register without its log mirror: every refusal leaves the same line in the day's log, also
// once the missing mirror is known.
TEST_F(ImportaXmlFalhas, RefusedUnitWithoutMirrorIsLoggedEachTime) {
    // This database's mirror is set aside for the test.
    if (c_->TabelaExiste(QStringLiteral("tlg_funidade")))
        Executar(QStringLiteral("ALTER TABLE tlg_funidade RENAME TO tlg_funidade_fora"));
    const auto repor = qScopeGuard([this] {
        Executar(QStringLiteral("ALTER TABLE IF EXISTS tlg_funidade_fora RENAME TO tlg_funidade"));
    });
    const qsizetype antes = LogDoDia().size();
    // Longer than the register's code column.
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_NO_THROW(importador_->GravarUnidade(QStringLiteral("UNIDADE_LONGA")));
    const QStringList log = LogDoDia().mid(antes);
    ASSERT_EQ(log.size(), 2);
    const qsizetype inicio =
        log[0].indexOf(QStringLiteral("[tab_funidade] "), 0, Qt::CaseInsensitive);
    ASSERT_GE(inicio, 0) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral(" | Log não gravado: "))) << log[0].toStdString();
    EXPECT_TRUE(log[1].endsWith(log[0].mid(inicio))) << log[1].toStdString();
    EXPECT_EQ(Contar(QStringLiteral("tab_funidade"), QStringLiteral("cod_funidade like 'UNID%'")),
              0);
}

TEST_F(ImportaXmlFalhas, FailedFileIsFiledAndTheRunGoesOn) {
    TNFeXml ruim;
    ruim.Itens = ItensPadrao();
    ruim.Itens[0].NCM = QStringLiteral("AB181500");
    TNFeXml boa;
    boa.nNF = 2;
    boa.Itens = ItensPadrao();
    GravarXml(QStringLiteral("a_ncm.xml"), TextoNFe(ruim));
    GravarXml(QStringLiteral("b_boa.xml"), TextoNFe(boa));

    importador_->ImportaPastaXml(Pasta());

    EXPECT_TRUE(Existe(QStringLiteral("NaoImportados/a_ncm.xml")));
    const QStringList linhas = LinhasLog(QStringLiteral("NaoImportados/XML_Não_Processados.txt"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("XML NÃO IMPORTADO | a_ncm.xml --> 'AB'")))
        << linhas[0].toStdString();
    EXPECT_TRUE(Existe(QStringLiteral("Processado/b_boa.xml")));
    EXPECT_EQ(Coluna(QStringLiteral("select chv_nfe from tab_fdocto_fiscal")),
              QStringList({Chave(boa)}));
    EXPECT_EQ(importador_->QtdArqProcessado(), 2);
}

}  // namespace
