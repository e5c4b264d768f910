// The NFS-e file import on the test database: documents keyed by the taxpayer's side (provided,
// contracted, issued by a branch), their single item with the rates of the latest earlier item of
// the same service, participant and establishment, the municipalities of padded city names, a
// cancelled NFS-e, a rejected document logged with its item, an item the server refuses among
// stored ones, a file imported twice, and a file of many bulk copies.

#include <gtest/gtest.h>

#include <memory>

#include "BancoEsquemaTeste.h"
#include "PastaTemporaria.h"
#include "ProgramaBanco.h"
#include "TesteArquivoNFS.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ImportaExportaNFServico.h"
#include "U_LayOutNFSDet.h"

using TesteArquivoNFS::TNFS;

// Imports NFS-e files into the test database and checks the stored rows as text that SQL builds
// with bars between the columns. SetUp opens the connection and prepares the taxpayer's data,
// Importar writes a file and drives a fresh importer through its calls, and the query helpers read
// the outcome back over the same connection. Stored rows are looked for in the tab_ tables and
// refused ones in their tlg_ counterparts. The tests work on the same taxpayer, so they depend on
// TearDown clearing its rows before the next one starts.
class ImportaNFServico : public ::testing::Test {
  protected:
    // The connection has to exist first: both the preparation and the connector use it. The
    // connector is handed a plain pointer while c_ stays the owner.
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        TesteArquivoNFS::Preparar(*c_);
        conector_.SetConexaoServidor(c_.get());
    }
    // The cleaning needs a live connection, so it comes before the reset. GoogleTest calls this
    // even when an ASSERT ended the test body early, so rows of a failed test do not reach the
    // next one.
    void TearDown() override {
        TesteArquivoNFS::Limpar(*c_);
        c_.reset();
    }

    // The window's calling order on a file of these lines; whether the storage ran.
    bool Importar(const QStringList& Linhas, TTipoModeloIntegracaoNFS Versao = tminV002,
                  TTipoArquivo Tipo = taTXT) {
        // The name is the same on every call, so a second import in one test writes to the same
        // path. Caminho() must bring its own trailing separator, since the name is appended
        // directly.
        const QString caminho = pasta_.Caminho() + QStringLiteral("nfse.txt");
        EXPECT_TRUE(TesteArquivoNFS::Gravar(caminho, Linhas));
        const QString k = TesteArquivoNFS::Contribuinte();
        // A new importer for each call carries nothing over in memory: what a second import
        // recognises as already there, or takes from an earlier item, comes from the database.
        TImportaExportaNFServico imp(c_.get());
        imp.SetTipoModeloIntegracaoNFS(Versao);
        imp.CriarObjetos(k);
        // A default date is enough here, because the dates come from the documents' own lines: one
        // file in the tests below yields both 202301 and 202302.
        imp.SetDataImp(TDateTime());
        imp.SetContribuinte(k);
        imp.SetNomeArquivo(caminho);
        imp.SetZQConector(&conector_);
        // The licence is the taxpayer's own number. That is what lets the queries find refused
        // rows whose taxpayer column is empty.
        imp.Setcnpj_licenca(k);
        imp.SetTipoArquivo(Tipo);
        imp.ImportarArquivo();
        // False is expected on a repeated file too. Existing documents are passed over during
        // storage, not stopped here, and being an EXPECT it lets Gravar run either way.
        EXPECT_FALSE(imp.VerificaImportacao());
        const bool gravou = imp.Gravar();
        // Read after Gravar, whose result is already kept. Refused lines do not count as a
        // failure: the tests with refused documents or items also pass through here and expect an
        // empty message.
        EXPECT_TRUE(imp.MensagemFalha().isEmpty()) << imp.MensagemFalha().toStdString();
        return gravou;
    }
    // arg() fills every %1 in the text with the taxpayer's number, so a query may repeat the
    // marker. Any other numbered marker must be filled before the text gets here.
    QString Valor(const QString& sql) {
        return BancoEsquemaTeste::Valor(*c_, sql.arg(TesteArquivoNFS::Contribuinte()));
    }
    // The second half of the condition counts rows with a null or empty taxpayer, as a refused
    // document can leave them, and ties them to this test by licence. A count on the taxpayer
    // alone would miss them and report no refusals.
    int Linhas(const QString& Tabela) {
        return Valor(QStringLiteral("SELECT count(*) FROM ") + Tabela +
                     QStringLiteral(" WHERE cod_fcontribuinte = '%1' OR (coalesce("
                                    "cod_fcontribuinte, '') = '' AND cnpj_licenca = '%1')"))
            .toInt();
    }
    // Zero means that no participant, document or item was refused, which the row counts of the
    // stored tables alone would not show.
    int Logs() {
        int n = 0;
        for (const char* t : {"tlg_fparticipante", "tlg_fdocto_fiscal", "tlg_fdocto_fiscal_item"})
            n += Linhas(QString::fromLatin1(t));
        return n;
    }
    // Each document with its item, ordered by number.
    QString Documentos() {
        // The inner join drops a document that has no item, so a lost item shows up as a missing
        // entry. concat_ws skips nulls instead of leaving a gap: a column that turns null shortens
        // the entry and shifts what follows it.
        return Valor(QStringLiteral(
            "SELECT string_agg(concat_ws('|', d.num_docto_fiscal, d.cod_festabelecimento, "
            "d.flg_docto_fiscal, d.flg_emitente, d.cod_fparticipante, d.cod_fmodelo, "
            "d.cod_fsituacao, d.chv_escrita, d.dta_docto_fiscal, d.dta_ent_sai_exec_serv, "
            "d.vlr_docto_fiscal, d.vlr_iss, d.cod_fmunicipio_est, d.cod_fmunicipio_part, "
            "i.cod_ftipo_ativ_item, i.cod_fproduto, i.cod_fservico, i.alq_pis, i.vlr_pis, "
            "i.alq_cofins, i.vlr_item, i.chv_escrita, i.alq_iss, i.vlr_iss, i.des_complementar), "
            "' ; ' ORDER BY d.num_docto_fiscal) FROM tab_fdocto_fiscal d JOIN "
            "tab_fdocto_fiscal_item i USING (cod_fcontribuinte, cod_festabelecimento, "
            "flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal) "
            "WHERE d.cod_fcontribuinte = '%1'"));
    }

    std::unique_ptr<TConexaoServidor> c_;
    TZQConector conector_;
    PastaTemporaria pasta_;
};

// The side the taxpayer is on decides the two flags and the participant. In 11 it provides the
// service, giving 1 and 0 with the customer as participant; in 12 it contracts it, giving 0 and 1
// with the provider. In 13 the provider is the branch: the establishment becomes the branch, while
// the row still belongs to the main taxpayer.
TEST_F(ImportaNFServico, ArquivoV002GravaDocumentosDoLadoDoContribuinteUmaSoVez) {
    const QString k = TesteArquivoNFS::Contribuinte();
    const QString a = TesteArquivoNFS::Terceiro(1);
    const QString b = TesteArquivoNFS::Terceiro(2);
    TNFS prestada;
    prestada.Numero = 11;
    prestada.Prestador = k;
    prestada.Tomador = a;
    TNFS tomada;
    tomada.Numero = 12;
    tomada.Prestador = b;
    tomada.Tomador = k;
    tomada.Servico = QStringLiteral("01234");
    // The two bars come back as a single space: the stored text is "a b".
    tomada.Descricao = QStringLiteral("a||b");
    TNFS daFilial;
    daFilial.Numero = 13;
    daFilial.Prestador = TesteArquivoNFS::Filial();
    daFilial.Tomador = b;
    // The last second of the month must stay in it: the expected date is 2023-02-28 and the period
    // 202302.
    daFilial.Emissao = QStringLiteral("20230228235959");
    const QStringList arquivo = TesteArquivoNFS::Arquivo({prestada, tomada, daFilial});
    ASSERT_TRUE(Importar(arquivo));

    const QString sp = QStringLiteral("3550308");
    EXPECT_EQ(
        Documentos(),
        QStringList({QStringLiteral("11|%1|1|0|%2|55|00|202301|2023-01-15|2023-01-15|1000.00|50.00|"
                                    "%3|%3|9|02800|02800|0.0000|0.00|0.0000|1000.00|202301|5.0000|"
                                    "50.00|SERVICOS PRESTADOS")
                         .arg(k, a, sp),
                     QStringLiteral("12|%1|0|1|%2|55|00|202301|2023-01-15|2023-01-15|1000.00|50.00|"
                                    "%3|%3|9|01234|01234|0.0000|0.00|0.0000|1000.00|202301|5.0000|"
                                    "50.00|a b")
                         .arg(k, b, sp),
                     QStringLiteral("13|%1|1|0|%2|55|00|202302|2023-02-28|2023-02-28|1000.00|50.00|"
                                    "%3|%3|9|02800|02800|0.0000|0.00|0.0000|1000.00|202302|5.0000|"
                                    "50.00|SERVICOS PRESTADOS")
                         .arg(TesteArquivoNFS::Filial(), b, sp)})
            .join(QStringLiteral(" ; ")));
    // Three documents leave two participants, because the second third party is provider in 12 and
    // customer in 13. Its row keeps the provider's name and address from 12, the earlier line, and
    // 13 does not overwrite them.
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT string_agg(concat_ws('|', cod_fparticipante, nom_participante, "
                  "end_logr_participante, cod_fmunicipio, cod_fpais, cod_fsistema), ' ; ' ORDER BY "
                  "cod_fparticipante) FROM tab_fparticipante WHERE cod_fcontribuinte = '%1'")),
              QStringLiteral("%1|TOMADOR %1|AV PAULISTA|3550308|1058|LEDRAVON01 ; "
                             "%2|PRESTADOR %2|R DAS FLORES|3550308|1058|LEDRAVON01")
                  .arg(a, b));
    // Documents 11 and 13 share service 02800, which still has a single product row. The leading
    // zero of the codes must survive.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(concat_ws('|', cod_fmunicipio, cod_fproduto, "
                                   "cod_fservico), ' ; ' ORDER BY cod_fproduto) FROM "
                                   "tab_fproduto_servico WHERE cod_fcontribuinte = '%1'")),
              QStringLiteral("3550308|01234|01234 ; 3550308|02800|02800"));
    EXPECT_EQ(Logs(), 0);

    // The same file again: every NFS-e and participant is already there.
    ASSERT_TRUE(Importar(arquivo));
    // The repeat is passed over silently: Gravar still returns true, the counts stay as they were
    // and nothing goes to the log, so a duplicate is not treated as a refusal.
    EXPECT_EQ(Linhas(QStringLiteral("tab_fdocto_fiscal")), 3);
    EXPECT_EQ(Linhas(QStringLiteral("tab_fdocto_fiscal_item")), 3);
    EXPECT_EQ(Linhas(QStringLiteral("tab_fparticipante")), 2);
    EXPECT_EQ(Logs(), 0);
}

// Two imports are needed: the first stores an item, the update gives it rates, and the second must
// find it as the earlier item of the same service.
TEST_F(ImportaNFServico, ItemAnteriorCancelamentoMunicipioEFilialDesconhecida) {
    const QString k = TesteArquivoNFS::Contribuinte();
    const QString a = TesteArquivoNFS::Terceiro(1);
    TNFS primeira;
    primeira.Numero = 21;
    primeira.Prestador = a;
    primeira.Tomador = k;
    ASSERT_TRUE(Importar(TesteArquivoNFS::Arquivo({primeira})));
    // The earlier item of the service gets its taxation keyed in.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("UPDATE tab_fdocto_fiscal_item SET alq_pis = 1.65, alq_cofins = 7.6, "
                            "cod_fcst_pis = 50, cod_fcfop = 1933 WHERE cod_fcontribuinte = '%1'")
                 .arg(k));

    // The copy keeps provider, customer and service, the values the earlier item is looked up by.
    // Only the number and the date change, and the date has to be later than that of 21.
    TNFS seguinte = primeira;
    seguinte.Numero = 22;
    seguinte.Emissao = QStringLiteral("20230310080000");
    TNFS deSantaBarbara;
    deSantaBarbara.Numero = 23;
    deSantaBarbara.Prestador = k;
    deSantaBarbara.Tomador = TesteArquivoNFS::Terceiro(3);
    // The accent and the apostrophe are the point: the name must resolve to 3545803, and an
    // apostrophe put unescaped into a statement would end its text literal.
    deSantaBarbara.CidadeTomador = QStringLiteral("Santa Bárbara d'Oeste");
    TNFS cancelada;
    cancelada.Numero = 24;
    cancelada.Prestador = k;
    cancelada.Tomador = TesteArquivoNFS::Terceiro(4);
    // A cancellation date is what turns the situation into 02; document 23, without one, stays at
    // 00.
    cancelada.Cancelamento = QStringLiteral("20230120");
    TNFS filialDesconhecida;
    filialDesconhecida.Numero = 25;
    filialDesconhecida.Prestador = TesteArquivoNFS::Terceiro(5);
    filialDesconhecida.Tomador = TesteArquivoNFS::FilialDesconhecida();
    TPastaAplicacaoTeste pasta;
    ASSERT_TRUE(Importar(
        TesteArquivoNFS::Arquivo({seguinte, deSantaBarbara, cancelada, filialDesconhecida})));

    // The rates, the CST and the CFOP come from the updated item, but the amounts are worked out
    // on the new value: 1000.00 at 1.65% is 16.50 and at 7.6% is 76.00. The update set no amounts,
    // so these cannot have been copied.
    EXPECT_EQ(
        Valor(QStringLiteral(
            "SELECT concat_ws('|', i.cod_fproduto, i.alq_pis, i.vlr_base_calc_pis, i.vlr_pis, "
            "i.alq_cofins, i.vlr_cofins, i.cod_fcst_pis, i.cod_fcfop, chv_escrita) FROM "
            "tab_fdocto_fiscal_item i JOIN tab_fdocto_fiscal d USING (cod_fcontribuinte, "
            "cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
            "chv_escrita, cod_fdocto_fiscal) WHERE d.cod_fcontribuinte = '%1' AND "
            "d.num_docto_fiscal = 22")),
        QStringLiteral("02800|1.6500|1000.00|16.50|7.6000|76.00|50|1933|202303"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT cod_fmunicipio FROM tab_fparticipante WHERE "
                                   "cod_fcontribuinte = '%1' AND cod_fparticipante = '") +
                    TesteArquivoNFS::Terceiro(3) + QLatin1Char('\'')),
              QStringLiteral("3545803"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(concat_ws('|', num_docto_fiscal, "
                                   "cod_fsituacao), ' ; ' ORDER BY num_docto_fiscal) FROM "
                                   "tab_fdocto_fiscal WHERE cod_fcontribuinte = '%1' AND "
                                   "num_docto_fiscal IN (23, 24)")),
              QStringLiteral("23|00 ; 24|02"));
    // The branch nobody registered leaves the taxpayer empty: the document waits in the log,
    // its item after it.
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT string_agg(concat_ws('|', 'doc', num_docto_fiscal, "
                  "cod_festabelecimento, log_linha_arquivo), ' ; ') FROM tlg_fdocto_fiscal WHERE "
                  "cnpj_licenca = '%1'")),
              QStringLiteral("doc|25|%1|5").arg(TesteArquivoNFS::FilialDesconhecida()));
    // The last column compares log ids across the two tables and prints t when the item was logged
    // after its document.
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT concat_ws('|', cod_fservico, log_linha_arquivo, log_id > (SELECT "
                  "max(log_id) FROM tlg_fdocto_fiscal WHERE cnpj_licenca = '%1')) FROM "
                  "tlg_fdocto_fiscal_item WHERE cnpj_licenca = '%1'")),
              QStringLiteral("02800|5|t"));
    // Each refusal reads as any import line's, and that text is a line of the day's import
    // error file.
    const QStringList erros = pasta.LinhasLog(QStringLiteral("ErrosIntegracao.log"));
    for (const char* tabela : {"tlg_fdocto_fiscal", "tlg_fdocto_fiscal_item"}) {
        const QString msg =
            Valor(QStringLiteral("SELECT log_msg FROM ") + QString::fromLatin1(tabela) +
                  QStringLiteral(" WHERE cnpj_licenca = '%1'"));
        EXPECT_TRUE(msg.endsWith(QStringLiteral("---> Erro Importação Linha Nº 5")))
            << tabela << ": " << msg.toStdString();
        // filter() matches part of a line, so the message may have other text around it. Exactly
        // one match also means that the two refusals have different texts and neither was written
        // twice.
        EXPECT_EQ(erros.filter(msg).size(), 1) << tabela << ": " << msg.toStdString();
    }
    // Searched by licence because a refused document has no taxpayer; a filter on the taxpayer
    // would give zero even if the row had been stored by mistake.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM tab_fdocto_fiscal WHERE "
                                   "num_docto_fiscal = 25 AND cnpj_licenca = '%1'")),
              QStringLiteral("0"));
}

TEST_F(ImportaNFServico, ArquivoSeparadoPorPontoEVirgula) {
    // Values in the order of the version 001 fields; the document columns take their defaults.
    const QString k = TesteArquivoNFS::Contribuinte();
    const QString a = TesteArquivoNFS::Terceiro(6);
    // Position alone gives a field its meaning. The fields left unset join as empty text between
    // semicolons, so the later ones keep their places.
    QStringList campos(48);
    campos[0] = QStringLiteral("2");
    campos[1] = QStringLiteral("31");
    campos[2] = QStringLiteral("20230405");
    // The taxpayer in this field makes it the provider, hence the flag 1 expected below; the
    // participant comes from field 34.
    campos[10] = k;
    campos[11] = QStringLiteral("CONTRIBUINTE");
    campos[17] = QStringLiteral("São Paulo");
    // The decimal comma must be read as such: 250,50 is stored as 250.50.
    campos[26] = QStringLiteral("250,50");
    campos[28] = QStringLiteral("07498");
    campos[29] = QStringLiteral("2");
    campos[30] = QStringLiteral("5,01");
    campos[33] = QStringLiteral("2");
    campos[34] = a;
    campos[37] = QStringLiteral("CLIENTE");
    campos[43] = QStringLiteral("São Paulo");
    campos[47] = QStringLiteral("CONSULTORIA");
    // The document is the first and only line: this format is imported here without a line before
    // it.
    ASSERT_TRUE(Importar({campos.join(QLatin1Char(';'))}, tminV001, taCSV));
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT concat_ws('|', d.num_docto_fiscal, d.flg_docto_fiscal, "
                  "d.cod_fparticipante, d.dta_docto_fiscal, d.vlr_docto_fiscal, i.cod_fproduto, "
                  "i.des_complementar) FROM tab_fdocto_fiscal d JOIN tab_fdocto_fiscal_item i "
                  "USING (cod_fcontribuinte, cod_festabelecimento, flg_docto_fiscal, "
                  "cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal) WHERE "
                  "d.cod_fcontribuinte = '%1'")),
              QStringLiteral("31|1|%1|2023-04-05|250.50|07498|CONSULTORIA").arg(a));
}

TEST_F(ImportaNFServico, ItemRecusadoPeloServidorDesfazSoASiMesmo) {
    // The unregistered service is refused by the server, not by the checks: the group's items
    // are stored again one by one, each with its ISS, and only the refused one is logged.
    const QString k = TesteArquivoNFS::Contribuinte();
    TNFS antes;
    antes.Numero = 41;
    antes.Prestador = k;
    antes.Tomador = TesteArquivoNFS::Terceiro(1);
    TNFS semCadastro = antes;
    semCadastro.Numero = 42;
    semCadastro.Servico = QStringLiteral("09999");
    TNFS depois = antes;
    depois.Numero = 43;
    depois.Servico = QStringLiteral("01234");
    TPastaAplicacaoTeste pasta;
    ASSERT_TRUE(Importar(TesteArquivoNFS::Arquivo({antes, semCadastro, depois})));

    // Document 42 stays although its item is refused: undoing the item must not undo the document.
    EXPECT_EQ(Linhas(QStringLiteral("tab_fdocto_fiscal")), 3);
    // The join leaves 42 out for lack of an item. The two neighbours show that storing the group
    // again neither lost nor doubled them, and their ISS is still 5% of 1000.00.
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT string_agg(concat_ws('|', d.num_docto_fiscal, i.cod_fservico, "
                  "i.alq_iss, i.vlr_base_calc_iss, i.vlr_iss), ' ; ' ORDER BY d.num_docto_fiscal) "
                  "FROM tab_fdocto_fiscal d JOIN tab_fdocto_fiscal_item i USING "
                  "(cod_fcontribuinte, cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, "
                  "cod_fsistema, chv_escrita, cod_fdocto_fiscal) WHERE d.cod_fcontribuinte = "
                  "'%1'")),
              QStringLiteral("41|02800|5.0000|1000.00|50.00 ; 43|01234|5.0000|1000.00|50.00"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(concat_ws('|', cod_fservico, "
                                   "log_linha_arquivo), ' ; ') FROM tlg_fdocto_fiscal_item WHERE "
                                   "cnpj_licenca = '%1'")),
              QStringLiteral("09999|3"));
    // The log row carries the foreign key's message; the day's import error file, the line.
    const QString msg = Valor(
        QStringLiteral("SELECT log_msg FROM tlg_fdocto_fiscal_item WHERE cnpj_licenca = '%1'"));
    // Unlike the refusals made by the import's own checks, this log message has no line number at
    // its end, so the comparison is with the whole text.
    EXPECT_EQ(msg, QStringLiteral("Código do PRODUTO Constante na tabela DOCTO_FISCAL_ITEM não foi "
                                  "encontrado na tabela de PRODUTO"));
    const QStringList erros = pasta.LinhasLog(QStringLiteral("ErrosIntegracao.log"));
    // An ASSERT, because first() below needs a non-empty list. One line is expected although the
    // whole group failed at first: items that succeed when stored alone are not reported.
    ASSERT_EQ(erros.size(), 1) << erros.join(QLatin1Char('\n')).toStdString();
    // 23503 is PostgreSQL's code for a foreign key violation, which shows that the server refused
    // the item.
    EXPECT_TRUE(erros.first().contains(msg +
                                       QStringLiteral("---> Erro Importação Linha Nº 3---> ") +
                                       QStringLiteral("23503: insert or update on table")))
        << erros.first().toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("tlg_fdocto_fiscal")), 0);
    // No product was created for the unregistered service 09999, which is why its item had nothing
    // to refer to.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(cod_fproduto, ' ; ' ORDER BY cod_fproduto) "
                                   "FROM tab_fproduto_servico WHERE cod_fcontribuinte = '%1'")),
              QStringLiteral("01234 ; 02800"));
}

TEST_F(ImportaNFServico, ArquivoGrandeGravaCadaItemComSeuDocumentoERecusasEmOrdem) {
    // Enough NFS-e for more than one bulk copy of each table, the items following their
    // documents: an item the server refuses early on and a document refused late leave every
    // other document stored with its item, and the refused document's item is logged after it.
    const QString k = TesteArquivoNFS::Contribuinte();
    QList<TNFS> notas;
    // The customers rotate over third parties 1 to 5: document 4 gets 5 and document 5 gets 1. The
    // sixth appears only in the document to be refused.
    for (int i = 1; i <= 1200; ++i) {
        TNFS n;
        n.Numero = i;
        n.Prestador = k;
        n.Tomador = TesteArquivoNFS::Terceiro(i % 5 + 1);
        if (i == 10)
            n.Servico = QStringLiteral("09999");
        if (i == 1150) {
            n.Prestador = TesteArquivoNFS::Terceiro(6);
            n.Tomador = TesteArquivoNFS::FilialDesconhecida();
        }
        notas << n;
    }
    ASSERT_TRUE(Importar(TesteArquivoNFS::Arquivo(notas)));

    // Of 1200 documents, 1150 is refused, leaving 1199. Its item goes with it and the item of 10
    // is refused, leaving 1198.
    EXPECT_EQ(Linhas(QStringLiteral("tab_fdocto_fiscal")), 1199);
    EXPECT_EQ(Linhas(QStringLiteral("tab_fdocto_fiscal_item")), 1198);
    // The counts alone could hide an item stored under the wrong document. Here 10 must be the one
    // document without an item.
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT string_agg(d.num_docto_fiscal::text, ',') FROM tab_fdocto_fiscal d "
                  "WHERE d.cod_fcontribuinte = '%1' AND NOT EXISTS (SELECT 1 FROM "
                  "tab_fdocto_fiscal_item i WHERE i.cod_fcontribuinte = d.cod_fcontribuinte AND "
                  "i.cod_festabelecimento = d.cod_festabelecimento AND i.cod_fdocto_fiscal = "
                  "d.cod_fdocto_fiscal)")),
              QStringLiteral("10"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(concat_ws('|', num_docto_fiscal, "
                                   "log_linha_arquivo), ' ; ') FROM tlg_fdocto_fiscal WHERE "
                                   "cnpj_licenca = '%1'")),
              QStringLiteral("1150|1151"));
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT string_agg(concat_ws('|', cod_fservico, log_linha_arquivo, "
                  "log_linha_arquivo <> 1151 OR log_id > (SELECT max(log_id) FROM "
                  "tlg_fdocto_fiscal WHERE cnpj_licenca = '%1')), ' ; ' ORDER BY "
                  "log_linha_arquivo) FROM tlg_fdocto_fiscal_item WHERE cnpj_licenca = '%1'")),
              QStringLiteral("09999|11|t ; 02800|1151|t"));
    // Five and not six: the participant of the refused document is not stored under this taxpayer.
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT count(*) FROM tab_fparticipante WHERE cod_fcontribuinte = '%1'")),
              QStringLiteral("5"));
}
