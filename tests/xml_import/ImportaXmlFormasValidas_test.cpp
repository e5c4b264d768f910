// A well-formed file is read whatever its quotes and namespace prefixes: each form imports as the
// plain file does. A file the parser refuses is filed with its reason and its key.

#include <QRegularExpression>

#include "TesteCTeCFe.h"

using namespace TesteCTeCFe;

namespace {

const QString kNamespaceFormas = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

class ImportaXmlFormasValidas : public ImportacaoCTeCFe {
  protected:
    // What one import of the text leaves, the folder emptied and the tables cleaned after it.
    QStringList Importar(const QString& Texto) {
        const qsizetype desde = LogDoDia().size();
        GravarXml(QStringLiteral("nota.xml"), Texto);
        importador_->ImportaPastaXml(Pasta());
        QStringList r = RetratoDaPasta(desde);
        r << Coluna(QStringLiteral(
            "select concat_ws('|', i.cod_fproduto, i.cod_fcfop, i.cod_fcst_icms, i.vlr_item, "
            "i.vlr_base_calc_icms, i.vlr_icms, p.des_produto) from tab_fdocto_fiscal_item i join "
            "tab_fproduto p using (cod_fcontribuinte, cod_fproduto) order by 1"));
        QDir(Pasta()).removeRecursively();
        QDir().mkpath(Pasta());
        LimparCTeCFe();
        Limpar();
        return r;
    }
};

// Every element of the NF-e's namespace written with the prefix "nfe"; the signature keeps its
// own default namespace.
QString ComPrefixo(const QString& Texto) {
    const qsizetype inicio = Texto.indexOf(QStringLiteral("<Signature"));
    const qsizetype fim = Texto.indexOf(QStringLiteral("</Signature>")) + 12;
    static const QRegularExpression marca(QStringLiteral("<(/?)([A-Za-z])"));
    const auto prefixar = [](QString t) {
        return t.replace(marca, QStringLiteral("<\\1nfe:\\2"))
            .replace(QStringLiteral("xmlns=\"%1\"").arg(kNamespaceFormas),
                     QStringLiteral("xmlns:nfe=\"%1\"").arg(kNamespaceFormas));
    };
    return prefixar(Texto.left(inicio)) + Texto.mid(inicio, fim - inicio) +
           prefixar(Texto.mid(fim));
}

TEST_F(ImportaXmlFormasValidas, EveryWellFormedFormImportsAsThePlainFile) {
    TNFeXml nota;
    nota.Itens = ItensPadrao();
    const QString plano = TextoNFe(nota);
    ASSERT_TRUE(ComPrefixo(plano).contains(QStringLiteral("<nfe:infNFe Id=")));
    const struct {
        const char* Nome;
        QString Texto;
    } formas[] = {
        {"aspas simples", QString(plano).replace(QLatin1Char('"'), QLatin1Char('\''))},
        {"namespace padrao so na raiz",
         QString(plano).replace(QStringLiteral("<NFe xmlns=\"%1\">").arg(kNamespaceFormas),
                                QStringLiteral("<NFe>"))},
        {"prefixo de namespace", ComPrefixo(plano)},
        {"prefixo e aspas simples", ComPrefixo(plano).replace(QLatin1Char('"'), QLatin1Char('\''))},
        {"comentarios e espacos",
         QString(plano)
             .replace(QStringLiteral("<ide>"), QStringLiteral("<!-- <serie>9</serie> --><ide >"))
             .replace(QStringLiteral("<det nItem=\"1\">"),
                      QStringLiteral("<det\n  nItem = \"1\" >"))},
        // Misc after the root element is valid XML.
        {"comentario, instrucao e brancos apos a raiz",
         plano + QStringLiteral("<!-- assinado -->\n<?arquivo lote=\"1\"?>\n  \n")},
    };
    const QStringList esperado = Importar(plano);
    ASSERT_TRUE(esperado.join(QLatin1Char('\n')).contains(Chave(nota)));
    ASSERT_TRUE(esperado.contains(QStringLiteral("Processado/nota.xml")));
    for (const auto& f : formas) {
        SCOPED_TRACE(f.Nome);
        EXPECT_EQ(Importar(f.Texto), esperado);
    }
}

TEST_F(ImportaXmlFormasValidas, TruncatedFileIsRefusedWithItsReasonAndKey) {
    TNFeXml nota;
    nota.Itens = ItensPadrao();
    const QString texto = TextoNFe(nota);
    // Cut inside the second item, after the key was read.
    const QString truncado = texto.left(texto.indexOf(QStringLiteral("<det nItem=\"2\">")) + 40);
    GravarXml(QStringLiteral("truncado.xml"), truncado);

    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_fproduto"),
                     QStringLiteral("cod_fcontribuinte = '%1'").arg(kContribImp)),
              0);
    EXPECT_TRUE(Existe(QStringLiteral("Invalidos/truncado.xml")));
    const QString linha = LinhasLog(QStringLiteral("Invalidos/XML_Invalidos.txt")).value(0);
    EXPECT_TRUE(linha.contains(QStringLiteral("XML COM ERRO NA ESTRUTURA | truncado.xml --> ")))
        << linha.toStdString();
    EXPECT_TRUE(linha.contains(QStringLiteral("(linha "))) << linha.toStdString();
    EXPECT_TRUE(linha.contains(Chave(nota))) << linha.toStdString();
    const QString dia = LogDoDia().filter(QStringLiteral("truncado.xml")).join(QLatin1Char('\n'));
    EXPECT_TRUE(dia.contains(QStringLiteral("(linha ")) && dia.contains(Chave(nota)))
        << dia.toStdString();
}

}  // namespace
