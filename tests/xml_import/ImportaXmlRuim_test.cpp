// A folder run over files that cannot be imported: each is filed with its reason and the run
// goes on to the good file after them.

#include "TesteCTeCFe.h"

using namespace TesteCTeCFe;

namespace {

class ImportaXmlRuim : public ImportacaoCTeCFe {};

TEST_F(ImportaXmlRuim, BrokenAndRefusedFilesAreFiledAndTheRunGoesOn) {
    TCFeXml cupom;
    TItemCFe item;
    item.cProd = QStringLiteral("P1");
    item.ICMS = QStringLiteral("<ICMS40><Orig>0</Orig><CST>40</CST></ICMS40>");
    cupom.Itens = {item};
    const QString cfe = TextoCFe(cupom);
    GravarXml(QStringLiteral("a_truncado.xml"), cfe.left(cfe.size() / 2));
    TCTeXml alheio;
    alheio.Remetente = kForaDoContribuinte;
    alheio.Destinatario = kOutroTransportadorCTe;
    GravarXml(QStringLiteral("b_alheio.xml"), TextoCTe(alheio));
    TCTeXml semCfop;
    semCfop.nCT = 300;
    semCfop.CFOP = QStringLiteral("53A3");
    GravarXml(QStringLiteral("c_cfop.xml"), TextoCTe(semCfop));
    TNFeXml nfe;
    nfe.Itens = ItensPadrao();
    GravarXml(QStringLiteral("d_nfe.xml"), TextoNFe(nfe));

    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(importador_->QtdArqProcessado(), 4);
    EXPECT_TRUE(Existe(QStringLiteral("Invalidos/a_truncado.xml")));
    // The parser's reason and place follow the file's name.
    const QString estrutura = LinhasLog(QStringLiteral("Invalidos/XML_Invalidos.txt"))
                                  .value(0)
                                  .section(QStringLiteral("]: "), 1);
    EXPECT_TRUE(
        estrutura.startsWith(QStringLiteral("XML COM ERRO NA ESTRUTURA | a_truncado.xml --> ")))
        << estrutura.toStdString();
    EXPECT_TRUE(estrutura.contains(QStringLiteral("(linha "))) << estrutura.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("tab_fmovto_ecf")), 0);

    const QString chave = ChaveCTe(alheio);
    EXPECT_TRUE(Existe(QStringLiteral("NaoImportados/b_alheio.xml")));
    // The outcome line names the reason after the file.
    EXPECT_TRUE(LinhasLog(QStringLiteral("NaoImportados/XML_CTe_Nao_Importada.txt"))
                    .value(0)
                    .contains(QStringLiteral("XML NF NÃO IMPORTADA | CTe") + chave +
                              QStringLiteral(" | b_alheio.xml --> ")));
    // The reason of the refusal is in the daily log.
    bool motivo = false;
    for (const QString& l : LogDoDia())
        motivo = motivo || (l.contains(QStringLiteral("[ERRO]")) &&
                            l.contains(QStringLiteral("CTe") + chave +
                                       QStringLiteral(" | "
                                                      "b_alheio.xml --> ")));
    EXPECT_TRUE(motivo);
    EXPECT_EQ(
        Contar(QStringLiteral("tab_edocto_fiscal"), QStringLiteral("chv_nfe = '%1'").arg(chave)),
        0);

    EXPECT_TRUE(Existe(QStringLiteral("NaoImportados/c_cfop.xml")));
    EXPECT_TRUE(LinhasLog(QStringLiteral("NaoImportados/XML_Não_Processados.txt"))
                    .value(0)
                    .contains(QStringLiteral("XML NÃO IMPORTADO | c_cfop.xml --> ")));

    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 1);
    EXPECT_TRUE(Existe(QStringLiteral("Processado/d_nfe.xml")));
}

}  // namespace
