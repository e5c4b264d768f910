// Files that are not one clean, authorised document of its kind are refused whole: nothing is
// stored, the file goes to Invalidos and its reason is in the outcome file and the day log. A
// file declared in another encoding is read in it.

#include <functional>

#include "TesteCTeCFe.h"

using namespace TesteCTeCFe;

namespace {

const QString kNamespaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

class ImportaXmlRecusados : public ImportacaoCTeCFe {
  protected:
    TNFeXml Nota(int nNF = 1) {
        TNFeXml n;
        n.nNF = nNF;
        n.Itens = ItensPadrao();
        return n;
    }
    void GravarBytes(const QString& Nome, const QByteArray& Bytes) {
        QFile f(Pasta() + Nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
    }
    // Rows any import of these files could have written.
    int Gravados() {
        int n = 0;
        for (const char* t : {"tab_fdocto_fiscal", "tab_edocto_fiscal", "tab_fdocto_ex",
                              "tab_fmovto_ecf", "tab_fparticipante", "tab_fproduto"})
            n += Contar(QLatin1String(t), QStringLiteral("cod_fcontribuinte in ('%1', '%2')")
                                              .arg(kContribImp, kOutroContribImp));
        return n;
    }
};

struct TRecusa {
    const char* Nome;
    std::function<QByteArray()> Bytes;
    // What the outcome line must hold, besides the file's name.
    QStringList Trechos;
};

TEST_F(ImportaXmlRecusados, RefusedFileStoresNothingAndLiesInInvalidosWithItsReason) {
    const TNFeXml nota = Nota();
    const QString chave = Chave(nota);
    const QString texto = TextoNFe(nota);
    const QString cte = TextoCTe(TCTeXml());
    // A received NF-e (E is the recipient) whose key's check digit is off by one.
    TNFeXml recebida = Nota(7);
    recebida.Emitente = kForaDoContribuinte;
    recebida.Destinatario = kEstabImp;
    const QString chaveRecebida = Chave(recebida);
    const QString chaveRuim =
        chaveRecebida.left(43) + QString::number((chaveRecebida.right(1).toInt() + 1) % 10);
    // An invalid UTF-8 sequence in the first item's description, on line 7.
    const QString antes = QStringLiteral("<xProd>PRODUTO XP-1");
    const qsizetype ondeRuim = texto.indexOf(antes) + antes.size();
    const QString linhaRuim = QString::number(texto.left(ondeRuim).count(QLatin1Char('\n')) + 1);
    const QString colunaRuim =
        QString::number(ondeRuim - texto.left(ondeRuim).lastIndexOf(QLatin1Char('\n')));

    const QList<TRecusa> casos = {
        {"namespace_errado",
         [&] {
             return QString(texto)
                 .replace(kNamespaceNFe, QStringLiteral("http://www.portalfiscal.inf.br/outro"))
                 .toUtf8();
         },
         {QStringLiteral("'http://www.portalfiscal.inf.br/outro'"), kNamespaceNFe}},
        {"sem_namespace",
         [&] {
             return QString(texto)
                 .remove(QStringLiteral(" xmlns=\"") + kNamespaceNFe + QLatin1Char('"'))
                 .toUtf8();
         },
         {QStringLiteral("namespace (nenhum)")}},
        {"cte_namespace_errado",
         [&] {
             return QString(cte)
                 .replace(QStringLiteral("http://www.portalfiscal.inf.br/cte"), kNamespaceNFe)
                 .toUtf8();
         },
         {QStringLiteral("<cteProc>"), QStringLiteral("'http://www.portalfiscal.inf.br/cte'")}},
        {"utf8_invalido",
         [&] {
             QByteArray b = texto.left(ondeRuim).toUtf8();
             return b + QByteArray("\xC3\x28") + texto.mid(ondeRuim).toUtf8();
         },
         {QStringLiteral("UTF-8 (linha %1, coluna %2)").arg(linhaRuim, colunaRuim)}},
        {"duas_nfe", [&] { return (texto + TextoNFe(Nota(2))).toUtf8(); }, {chave, Chave(Nota(2))}},
        {"protocolo_em_comentario",
         [&] {
             TNFeXml semProtocolo = nota;
             semProtocolo.Protocolo = false;
             return TextoNFe(semProtocolo)
                 .replace(QStringLiteral("</nfeProc>"),
                          QStringLiteral("<!-- <protNFe><infProt><chNFe>%1</chNFe><cStat>100"
                                         "</cStat></infProt></protNFe> --></nfeProc>")
                              .arg(chave))
                 .toUtf8();
         },
         {QStringLiteral("NFE NÃO AUTORIZADA | NFe") + chave}},
        {"protocolo_denegado",
         [&] {
             return QString(texto)
                 .replace(QStringLiteral("<cStat>100</cStat>"),
                          QStringLiteral("<cStat>302</cStat><xMotivo>Uso Denegado: Irregularidade "
                                         "fiscal do destinatario</xMotivo>"))
                 .toUtf8();
         },
         {QStringLiteral("NFE NÃO AUTORIZADA | NFe") + chave,
          QStringLiteral("302 (Uso Denegado: Irregularidade fiscal do destinatario)")}},
        {"protocolo_de_outra_chave",
         [&] {
             return QString(texto)
                 .replace(QStringLiteral("<chNFe>%1</chNFe>").arg(chave),
                          QStringLiteral("<chNFe>%1</chNFe>").arg(Chave(Nota(2))))
                 .toUtf8();
         },
         {QStringLiteral("NFE NÃO AUTORIZADA | NFe") + chave, Chave(Nota(2))}},
        {"recebida_chave_invalida",
         [&] { return TextoNFe(recebida).replace(chaveRecebida, chaveRuim).toUtf8(); },
         {chaveRuim, QStringLiteral("Chave de Acesso da NFe - Inválida!")}},
        {"cte_sem_assinatura",
         [&] {
             const qsizetype i = cte.indexOf(QStringLiteral("<Signature"));
             const qsizetype f = cte.indexOf(QStringLiteral("</Signature>")) + 12;
             return (cte.left(i) + cte.mid(f)).toUtf8();
         },
         {QStringLiteral("CTE NÃO ASSINADA | CTe") + ChaveCTe(TCTeXml())}},
    };
    for (const TRecusa& c : casos) {
        SCOPED_TRACE(c.Nome);
        const QString nome = QString::fromLatin1(c.Nome) + QStringLiteral(".xml");
        GravarBytes(nome, c.Bytes());

        importador_->ImportaPastaXml(Pasta());

        EXPECT_EQ(Gravados(), 0);
        EXPECT_TRUE(Existe(QStringLiteral("Invalidos/") + nome));
        EXPECT_FALSE(Existe(nome));
        const QStringList invalidos = LinhasLog(QStringLiteral("Invalidos/XML_Invalidos.txt"));
        const QString linha = invalidos.isEmpty() ? QString() : invalidos.last();
        EXPECT_TRUE(linha.contains(nome)) << linha.toStdString();
        for (const QString& t : c.Trechos)
            EXPECT_TRUE(linha.contains(t)) << t.toStdString() << " em " << linha.toStdString();
        EXPECT_TRUE(LogDoDia().filter(nome).join(QLatin1Char('\n')).contains(c.Trechos.first()))
            << LogDoDia().filter(nome).join(QLatin1Char('\n')).toStdString();
    }
}

// A file is read in the encoding its declaration names.
TEST_F(ImportaXmlRecusados, DeclaredEncodingIsReadRight) {
    const struct {
        const char* Codificacao;
        QByteArray (*Bytes)(const QString&);
    } casos[] = {
        {"UTF-8", [](const QString& t) { return t.toUtf8(); }},
        {"ISO-8859-1", [](const QString& t) { return t.toLatin1(); }},
        {"windows-1252", [](const QString& t) { return Win1252::Codificar(t); }},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Codificacao);
        TNFeXml nota = Nota(++n);
        nota.Itens[0].cProd = QStringLiteral("AÇÚCAR-%1").arg(n);
        const QString texto = TextoNFe(nota).replace(
            QStringLiteral("encoding=\"UTF-8\""),
            QStringLiteral("encoding=\"%1\"").arg(QLatin1String(c.Codificacao)));
        GravarBytes(QStringLiteral("nota.xml"), c.Bytes(texto));

        importador_->ImportaPastaXml(Pasta());

        EXPECT_EQ(Valor(QStringLiteral("select des_produto from tab_fproduto where cod_fproduto "
                                       "= 'AÇÚCAR-%1'")
                            .arg(n)),
                  QStringLiteral("PRODUTO AÇÚCAR-%1").arg(n));
        EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"),
                         QStringLiteral("chv_nfe = '%1'").arg(Chave(nota))),
                  1);
        EXPECT_TRUE(Existe(QStringLiteral("Processado/nota.xml")));
    }
}

}  // namespace
