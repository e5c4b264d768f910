// Folder runs of own-issue NF-e: the stored document and items, the recipient and the outcome
// folders and lines.

#include "TesteImportaXml.h"

using namespace TesteImportaXml;

namespace {

class ImportaXmlPasta : public ImportacaoXml {
  protected:
    // The last line of a log file ends with the text.
    static bool TerminaCom(const QStringList& Linhas, const QString& Texto) {
        return !Linhas.isEmpty() && Linhas.last().endsWith(Texto);
    }
};

TEST_F(ImportaXmlPasta, OwnIssueIsStoredAndUnauthorisedOrUnsignedOnesAreInvalid) {
    TNFeXml nfe;
    nfe.Itens = ItensPadrao();
    TNFeXml semProtocolo = nfe;
    semProtocolo.nNF = 2;
    semProtocolo.Protocolo = false;
    TNFeXml semAssinatura = nfe;
    semAssinatura.nNF = 3;
    semAssinatura.Assinatura = false;
    GravarXml(QStringLiteral("a.xml"), TextoNFe(nfe));
    GravarXml(QStringLiteral("b.XML"), TextoNFe(semProtocolo));
    GravarXml(QStringLiteral("c.xml"), TextoNFe(semAssinatura));
    const QString chave = Chave(nfe);

    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(importador_->QtdArqProcessado(), 3);
    ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 1);
    EXPECT_EQ(Valor(QStringLiteral(
                  "select concat_ws('|', cod_fcontribuinte, cod_festabelecimento, "
                  "flg_docto_fiscal, cod_fsistema, flg_emitente, flg_consumidor_final, chv_nfe, "
                  "cod_fparticipante, cod_fsituacao, chv_escrita, dta_ent_sai_exec_serv, "
                  "vlr_docto_fiscal, cnpj_licenca) from tab_fdocto_fiscal")),
              QStringList({kContribImp, kEstabImp, QStringLiteral("3"),
                           QStringLiteral("VOLMERIK  "), QStringLiteral("0"), QStringLiteral("S"),
                           chave, kCpfDestinatario, QStringLiteral("00"), QStringLiteral("202403"),
                           QStringLiteral("2024-03-15"), QStringLiteral("350.00"), kLicencaImp})
                  .join(QLatin1Char('|')));
    EXPECT_EQ(
        Coluna(
            QStringLiteral("select concat_ws('|', cod_fdocto_fiscal_item, cod_fproduto, und_item, "
                           "coalesce(cod_fcst_icms, 'SN' || cod_fcsosn), cod_fcst_icms_dif, "
                           "vlr_item, vlr_base_calc_icms, "
                           "vlr_icms_outros, coalesce(vlr_icms_isentos, -1), cod_fsistema) from "
                           "tab_fdocto_fiscal_item order by cod_fdocto_fiscal_item")),
        // The CSOSN item keeps its origin and CSOSN whole, out of the CST column; its value
        // outside the base is other, the reduced part of the CST 20 base exempt.
        QStringList({QStringLiteral("1|XP-1|UN|SN0102|102|100.00|0.00|100.00|0.00|VOLMERIK  "),
                     QStringLiteral("2|XP-2|UN|020|020|250.00|150.00|0.00|100.00|VOLMERIK  ")}));

    // The recipient, the unit and both products were registered for the taxpayer.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', nom_participante, cod_fmunicipio, "
                                   "cod_fpais, cod_fsistema, cnpj_licenca) from tab_fparticipante "
                                   "where cod_fparticipante = '%1'")
                        .arg(kCpfDestinatario)),
              QStringLiteral("DESTINATARIO|4106902|1058|VOLMERIK  |") + kLicencaImp);
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', cod_fproduto, und_produto, "
                                    "cod_fgenero, cod_fsistema) from tab_fproduto order by 1")),
              QStringList({QStringLiteral("XP-1|UN|73|VOLMERIK  "),
                           QStringLiteral("XP-2|UN|73|VOLMERIK  ")}));
    EXPECT_EQ(Valor(QStringLiteral("select des_unidade from tab_funidade where cod_funidade = "
                                   "'UN' and cod_fcontribuinte = '%1'")
                        .arg(kContribImp)),
              QStringLiteral("UN-Imp. Xml Nfe"));

    EXPECT_TRUE(Existe(QStringLiteral("Processado/a.xml")));
    EXPECT_TRUE(
        TerminaCom(LinhasLog(QStringLiteral("Processado/XML_Processados.txt")),
                   QStringLiteral("XML NF PROCESSADO | NFe") + chave + QStringLiteral(" | a.xml")));
    EXPECT_TRUE(Existe(QStringLiteral("Invalidos/b.XML")));
    EXPECT_TRUE(Existe(QStringLiteral("Invalidos/c.xml")));
    const QStringList invalidos = LinhasLog(QStringLiteral("Invalidos/XML_Invalidos.txt"));
    ASSERT_EQ(invalidos.size(), 2);
    EXPECT_TRUE(invalidos[0].endsWith(QStringLiteral("NFE NÃO AUTORIZADA | NFe") +
                                      Chave(semProtocolo) + QStringLiteral(" | b.XML")));
    EXPECT_TRUE(invalidos[1].endsWith(QStringLiteral("NFE NÃO ASSINADA| NFe") +
                                      Chave(semAssinatura) + QStringLiteral(" | c.xml")));
    EXPECT_FALSE(Existe(QStringLiteral("a.xml")));
}

// A file of the name already in the outcome folder (a document imported again) is replaced by the
// one just read; the files after it go to the folder the first one found.
TEST_F(ImportaXmlPasta, FileOfTheSameNameInProcessadoIsReplaced) {
    TNFeXml primeira;
    primeira.Itens = ItensPadrao();
    TNFeXml segunda = primeira;
    segunda.nNF = 2;
    GravarXml(QStringLiteral("a.xml"), QStringLiteral("antigo"), QStringLiteral("Processado"));
    GravarXml(QStringLiteral("a.xml"), TextoNFe(primeira));
    GravarXml(QStringLiteral("b.xml"), TextoNFe(segunda));

    importador_->ImportaPastaXml(Pasta());

    ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 2);
    QFile movido(Pasta() + QStringLiteral("Processado/a.xml"));
    ASSERT_TRUE(movido.open(QIODevice::ReadOnly));
    EXPECT_EQ(movido.readAll(), TextoNFe(primeira).toUtf8());
    EXPECT_TRUE(Existe(QStringLiteral("Processado/b.xml")));
    EXPECT_FALSE(Existe(QStringLiteral("a.xml")));
    EXPECT_FALSE(Existe(QStringLiteral("b.xml")));
}

// The header follows the document: its kind, the final-consumer flag (a CPF recipient, or a CNPJ
// one through an interstate final-consumer CFOP) and the entry or exit date (the default date
// for a document of an earlier month to another party; the period key stays the issue month).
TEST_F(ImportaXmlPasta, HeaderKindConsumerAndDateFollowTheDocument) {
    struct Caso {
        const char* nome;
        const char* tpNF;
        QString destinatario;
        const char* cfop;
        QDate emissao;
        const char* esperado;  // kind|consumer|entry/exit date|period key
    };
    const QString cnpj = QStringLiteral("33900167000168");
    const Caso casos[] = {
        {"saida a CPF", "1", kCpfDestinatario, "5102", QDate(2024, 3, 15), "3|S|2024-03-15|202403"},
        {"entrada", "0", cnpj, "1202", QDate(2024, 3, 15), "2|N|2024-03-15|202403"},
        {"CNPJ com CFOP de consumidor final", "1", cnpj, "6107", QDate(2024, 3, 15),
         "3|S|2024-03-15|202403"},
        {"CNPJ com CFOP comum", "1", cnpj, "6102", QDate(2024, 3, 15), "3|N|2024-03-15|202403"},
        {"mes anterior a data padrao", "1", cnpj, "6102", QDate(2024, 1, 10),
         "3|N|2024-03-31|202401"},
        {"destinatario e o emitente", "1", kEstabImp, "5152", QDate(2024, 1, 10),
         "3|N|2024-01-10|202401"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        TNFeXml nfe;
        nfe.nNF = ++n;
        nfe.tpNF = QLatin1String(c.tpNF);
        nfe.Destinatario = c.destinatario;
        nfe.Emissao = c.emissao;
        nfe.Itens = ItensPadrao();
        for (TItemXml& i : nfe.Itens)
            i.CFOP = QLatin1String(c.cfop);
        const QString nome = QStringLiteral("n%1.xml").arg(n);
        GravarXml(nome, TextoNFe(nfe));
        importador_->ImportaPastaXml(Pasta());
        EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', flg_docto_fiscal, "
                                       "flg_consumidor_final, dta_ent_sai_exec_serv, chv_escrita) "
                                       "from tab_fdocto_fiscal where chv_nfe = '%1'")
                            .arg(Chave(nfe))),
                  QLatin1String(c.esperado))
            << c.nome << " "
            << LinhasLog(QStringLiteral("NaoImportados/XML_Não_Processados.txt"))
                   .join(QLatin1Char('\n'))
                   .toStdString();
    }
}

}  // namespace

namespace {

// A file holding two NF-e one after the other is refused whole, naming both keys.
TEST_F(ImportaXmlPasta, FileWithTwoDocumentsIsRefusedNamingItsKeys) {
    TNFeXml primeira;
    primeira.Itens = ItensPadrao();
    TNFeXml segunda = primeira;
    segunda.nNF = 2;
    GravarXml(QStringLiteral("duas.xml"), TextoNFe(primeira) + TextoNFe(segunda));

    importador_->ImportaPastaXml(Pasta());

    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 0);
    EXPECT_TRUE(Existe(QStringLiteral("Invalidos/duas.xml")));
    const QString linha = LinhasLog(QStringLiteral("Invalidos/XML_Invalidos.txt")).value(0);
    EXPECT_TRUE(linha.contains(Chave(primeira)) && linha.contains(Chave(segunda)))
        << linha.toStdString();
}

}  // namespace
