// CT-e files: the staged freight document, its booking as an other document with the entry
// taxation of the carrier's last CT-e, the NF-e keys it carries, the entry date and the
// establishment it belongs to, a second import of the same file, the booked freight in the
// entry book, and the cancellation of a staged or booked CT-e by its cancellation file or event.

#include "TesteCTeCFe.h"
#include "U_ClientDataSet.h"
#include "U_EDoctoFiscal.h"
#include "U_Field.h"
#include "U_IntegracaoStaging.h"
#include "U_ResumoImpostos.h"

using namespace TesteCTeCFe;

namespace {

// Follows a CT-e into the two places it can end up: tab_fdocto_ex, when PrepararTransportador has
// given the carrier an earlier booked CT-e, or the staging table tab_edocto_fiscal, when the
// carrier is new. A TCTeXml describes each document, and TextoCTe and ChaveCTe derive its file and
// key from it, so the tests find rows by key and TextoCancCTe can aim a cancellation at them.
// Tests call ImportarXml to load a single file, and ImportaPastaXml where the filing and the log
// lines matter.
const QString kSegundoEstab = QStringLiteral("41555666000355");

// A CT-e cancellation of the key: the processed one (procCancCTe), the bare request without its
// protocol (cancCTe), or an event (procEventoCTe) of the type given.
enum class TFormaCancCTe { Processada, SemProtocolo, Evento };

// Builds the bare request first and then returns it alone, wraps it with its answer, or ignores it
// in favour of an event. TpEvento has an effect only in the event form.
QString TextoCancCTe(const QString& Chave, TFormaCancCTe Forma,
                     const QString& TpEvento = QStringLiteral("110111")) {
    const QString ns = QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/cte\"");
    // The namespace belongs on the outermost element, so the request declares it only when it
    // stands alone; inside procCancCTe the wrapper declares it.
    const QString pedido =
        QStringLiteral(
            "<cancCTe versao=\"3.00\"%1><infCanc Id=\"ID%2\"><tpAmb>1</tpAmb><xServ>"
            "CANCELAR</xServ><chCTe>%2</chCTe><nProt>135150000000001</nProt><xJust>"
            "FRETE NAO REALIZADO</xJust></infCanc></cancCTe>")
            .arg(Forma == TFormaCancCTe::SemProtocolo ? ns : QString(), Chave);
    QString corpo;
    switch (Forma) {
        case TFormaCancCTe::SemProtocolo:
            corpo = pedido;
            break;
        case TFormaCancCTe::Processada:
            // What sets this form apart from the bare request is the retCancCTe part, which brings
            // the answer's status and its own protocol number.
            corpo = QStringLiteral(
                        "<procCancCTe versao=\"3.00\"%1>%2<retCancCTe versao=\"3.00\">"
                        "<infCanc><tpAmb>1</tpAmb><cStat>101</cStat><chCTe>%3</chCTe>"
                        "<nProt>135150000000002</nProt></infCanc></retCancCTe>"
                        "</procCancCTe>")
                        .arg(ns, pedido, Chave);
            break;
        case TFormaCancCTe::Evento:
            // The event type goes into both the event and its answer, so a test that passes
            // another type gets a file that agrees with itself.
            corpo = QStringLiteral(
                        "<procEventoCTe versao=\"3.00\"%1><eventoCTe versao=\"3.00\"><infEvento "
                        "Id=\"ID%2%3001\"><cOrgao>35</cOrgao><tpAmb>1</tpAmb><CNPJ>%4</CNPJ>"
                        "<chCTe>%3</chCTe><dhEvento>2015-03-25T10:00:00-03:00</dhEvento><tpEvento>"
                        "%2</tpEvento><nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"3.00\">"
                        "<evCancCTe><descEvento>Cancelamento</descEvento><nProt>135150000000001"
                        "</nProt><xJust>FRETE NAO REALIZADO</xJust></evCancCTe></detEvento>"
                        "</infEvento></eventoCTe><retEventoCTe versao=\"3.00\"><infEvento><tpAmb>1"
                        "</tpAmb><cStat>135</cStat><chCTe>%3</chCTe><tpEvento>%2</tpEvento>"
                        "<nProt>135150000000002</nProt></infEvento></retEventoCTe></procEventoCTe>")
                        .arg(ns, TpEvento, Chave, kTransportadorCTe);
            break;
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + corpo +
           QLatin1Char('\n');
}

class ImportaCTe : public ImportacaoCTeCFe {
  protected:
    // The base SetUp comes first because the importer and the connection are used right after it.
    // The default date of 20 March is later than the CT-e's issue on 15 March, which lets the
    // tests tell an entry date taken from the default from one taken from the file.
    void SetUp() override {
        ImportacaoCTeCFe::SetUp();
        Executar(QStringLiteral("INSERT INTO tab_festabelecimento (cod_fcontribuinte, "
                                "cod_festabelecimento) VALUES ('%1', '%2') ON CONFLICT DO NOTHING")
                     .arg(kContribImp, kSegundoEstab));
        // Reloads the importer's establishments after the insert, so that kSegundoEstab counts as
        // one of the contributor's own; two cases of the establishment test expect documents to
        // land there.
        importador_->CarregarEstabelecimentos();
        importador_->SetDT_Padrao(TDateTime::FromQDate(QDate(2015, 3, 20)));
    }
    // Carrier S with its freight credential and a CT-e booked a month ago for establishment E
    // (supplier CFOP 5353 and CST 000, freight nature 0, PIS/COFINS CST 50).
    void PrepararTransportador() { Executar(TransportadorComCredencialCTe()); }
    // Leaves out document 900001, the CT-e that PrepararTransportador stores as already booked, so
    // the count covers only what the test itself added.
    int NovosDocumentos() {
        return Contar(QStringLiteral("tab_fdocto_ex"), QStringLiteral("cod_fdocto_ex <> 900001"));
    }
};

// Runs three imports in a row on the same data: a known carrier's CT-e, the same file again, and a
// new carrier's CT-e. The later counts include what the earlier imports stored.
TEST_F(ImportaCTe, FreightOfAKnownCarrierIsBookedOnceWithItsNFeKeys) {
    PrepararTransportador();
    const TCTeXml cte;
    const QString chave = ChaveCTe(cte);
    GravarXml(QStringLiteral("frete.xml"), TextoCTe(cte));

    importador_->ImportaPastaXml(Pasta());

    // Stops the test here if the count is off, because the queries below select the new document
    // merely by excluding 900001 and expect a single row.
    ASSERT_EQ(NovosDocumentos(), 1);
    EXPECT_EQ(
        Valor(QStringLiteral(
            "select concat_ws('|', cod_festabelecimento, flg_docto_ex, flg_ind_oper, "
            "cod_fparticipante, cod_fmodelo, num_docto_ex, chv_nfe, vlr_docto_ex, "
            "dta_docto_ex, dta_ent_sai_aquis_serv, cnpj_licenca) from tab_fdocto_ex where "
            "cod_fdocto_ex <> 900001")),
        QStringList({kEstabImp, QStringLiteral("6"), QStringLiteral("0"), kTransportadorCTe,
                     QStringLiteral("57"), QStringLiteral("123"), chave, QStringLiteral("350.00"),
                     QStringLiteral("2015-03-15"), QStringLiteral("2015-03-20"), kLicencaImp})
            .join(QLatin1Char('|')));
    // The freight item took the product of the credential and the entry taxation of the last
    // CT-e of the carrier.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select concat_ws('|', cod_fproduto, cod_ftipo_ativ_item, vlr_item, cod_fcfop, "
                  "cod_fcfop_dif, cod_fcst_icms_dif, flg_nat_frete, cod_fcst_pis, "
                  "cod_fcst_cofins) from tab_fdocto_ex_item where cod_fdocto_ex <> 900001")),
              QStringLiteral("FRETE|9|350.00|1353|5353|000|0|50|50"));
    // Both NF-e keys of the cargo must follow the freight into the booked side.
    EXPECT_EQ(Coluna(QStringLiteral("select chv_nfe from tab_fdocto_ex_cte_nfe order by 1")),
              QStringList({ChaveNFeCarga(1), ChaveNFeCarga(2)}));
    // A booked CT-e leaves nothing behind in staging.
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    // The carrier was updated from the file.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', nom_participante, num_ie_participante, "
                                   "end_num_participante, end_compl_participante, "
                                   "cod_fmunicipio, cod_fpais) from tab_fparticipante where "
                                   "cod_fparticipante = '%1'")
                        .arg(kTransportadorCTe)),
              QStringLiteral("TRANSPORTADORA S|110042490114|KM 12 GALP|BLOCO B|3509502|1058"));
    EXPECT_TRUE(Existe(QStringLiteral("Processado/frete.xml")));
    EXPECT_TRUE(LinhasLog(QStringLiteral("Processado/XML_CTe_Processados.txt"))
                    .value(0)
                    .endsWith(QStringLiteral("XML NF PROCESSADO | CTe") + chave +
                              QStringLiteral(" | frete.xml")));

    // The same file again: booking emptied the staging, and the booked document is found.
    GravarXml(QStringLiteral("frete.xml"), TextoCTe(cte));
    // The repeat has to be recognised through the booked document, and the unchanged counts show
    // that neither it nor its two NF-e keys were stored twice.
    importador_->ImportaPastaXml(Pasta());
    EXPECT_EQ(NovosDocumentos(), 1);
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_ex_cte_nfe")), 2);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    EXPECT_TRUE(Existe(QStringLiteral("Processado/frete.xml")));
    // The repeat is reported in XML_Processados.txt, not in the XML_CTe_Processados.txt of the
    // first import, so its line is again the first of its log.
    EXPECT_TRUE(LinhasLog(QStringLiteral("Processado/XML_Processados.txt"))
                    .value(0)
                    .endsWith(QStringLiteral("XML JÁ PROCESSADA | CTe") + chave +
                              QStringLiteral(" | frete.xml")));

    // A new carrier: registered, its CT-e stays staged for review.
    TCTeXml novo;
    // Another number as well as another carrier, so that the key differs from that of the CT-e
    // already booked.
    novo.nCT = 124;
    novo.Transportador = kOutroTransportadorCTe;
    novo.NomeTransportador = QStringLiteral("TRANSPORTES NOVOS");
    GravarXml(QStringLiteral("novo.xml"), TextoCTe(novo));
    importador_->ImportaPastaXml(Pasta());
    EXPECT_EQ(Valor(QStringLiteral("select nom_participante from tab_fparticipante where "
                                   "cod_fparticipante = '%1'")
                        .arg(kOutroTransportadorCTe)),
              QStringLiteral("TRANSPORTES NOVOS"));
    // The count of booked documents stays at 1 while the new carrier's CT-e shows up in staging,
    // which proves it was not booked.
    EXPECT_EQ(NovosDocumentos(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', chv_nfe, flg_docto_fiscal, "
                                   "cod_fparticipante) from tab_edocto_fiscal")),
              ChaveCTe(novo) + QStringLiteral("|6|") + kOutroTransportadorCTe);
}

TEST_F(ImportaCTe, BookedFreightKeepsWhatTheTransportRecordsRead) {
    // The operation, issuer, model, values, freight payer by the taker and the municipalities
    // where the service starts and ends, each booked as the file gives it; the ICMS base and
    // value, header and item alike, follow the entry taxation of the carrier's last CT-e (CST
    // 090, no credit): zero, not missing.
    PrepararTransportador();
    // Each pair is the taker code in the file and the freight indicator expected in flg_ind_fret:
    // 0 gives 0, 3 gives 1 and 4 gives 2. The codes differ from the indicators, so copying the
    // code straight through would fail the last two cases.
    const struct {
        const char* toma;
        const char* indicador;
    } casos[] = {{"0", "0"}, {"3", "1"}, {"4", "2"}};
    int n = 300;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.toma);
        TCTeXml cte;
        // The numbers 301 to 303 give each case a key of its own, by which the queries below find
        // its document.
        cte.nCT = ++n;
        cte.Toma = QString::fromLatin1(caso.toma);
        importador_->ImportarXml(GravarXml(QStringLiteral("t%1.xml").arg(n), TextoCTe(cte)));
        EXPECT_EQ(
            Valor(QStringLiteral(
                      "select concat_ws('|', flg_ind_oper, flg_emitente, cod_fmodelo, "
                      "vlr_docto_ex, vlr_servico, vlr_base_calc_icms, vlr_icms, flg_ind_fret, "
                      "cod_fmunicipio_orig, cod_fmunicipio_dest) from tab_fdocto_ex where "
                      "chv_nfe = '%1'")
                      .arg(ChaveCTe(cte))),
            QStringLiteral("0|1|57|350.00|350.00|0.00|0.00|%1|3509502|3550308")
                .arg(QLatin1String(caso.indicador)));
        // The item is joined to its header on all four columns they share, since the key of the
        // CT-e is read from the header. concat_ws drops nulls, so a missing base or value would
        // shorten the line instead of reading as 0.00.
        EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', i.cod_fcst_icms, i.cod_fcfop, "
                                       "i.vlr_item, i.vlr_base_calc_icms, i.vlr_icms) from "
                                       "tab_fdocto_ex_item i join tab_fdocto_ex d using "
                                       "(cod_fcontribuinte, cod_festabelecimento, cod_fdocto_ex, "
                                       "flg_docto_ex) where d.chv_nfe = '%1'")
                            .arg(ChaveCTe(cte))),
                  QStringLiteral("090|1353|350.00|0.00|0.00"));
    }
}

// The establishment and the entry date of a staged CT-e.
struct CasoCTe {
    const char* Nome;
    QString Transportador;
    QString Remetente;
    QString Destinatario;
    // The importer's default date for this case, set just before its file is imported.
    QDate Padrao;
    // The establishment the staged document must belong to.
    QString Estabelecimento;
    // The expected entry date, written as PostgreSQL prints it.
    QString Entrada;
};

// The cases fix an order of choice. The sender's establishment wins even when the recipient is
// also one of the contributor's, and the recipient's is used when the sender is an outsider. The
// entry date is the later of the default and the issue on 15 March: a default of the 20th gives
// the 20th, one of the 10th gives the 15th. When the carrier is the contributor's own
// establishment, the issue date stands although the default is later.
TEST_F(ImportaCTe, EstablishmentAndEntryDateFollowSenderRecipientAndCarrier) {
    const QString outro = kOutroTransportadorCTe;
    const QList<CasoCTe> casos = {
        {"remetente, padrao posterior", outro, kEstabImp, kForaDoContribuinte, QDate(2015, 3, 20),
         kEstabImp, QStringLiteral("2015-03-20")},
        {"remetente, padrao anterior", outro, kEstabImp, kForaDoContribuinte, QDate(2015, 3, 10),
         kEstabImp, QStringLiteral("2015-03-15")},
        {"so o destinatario", outro, kForaDoContribuinte, kSegundoEstab, QDate(2015, 3, 20),
         kSegundoEstab, QStringLiteral("2015-03-20")},
        {"remetente e destinatario", outro, kSegundoEstab, kEstabImp, QDate(2015, 3, 20),
         kSegundoEstab, QStringLiteral("2015-03-20")},
        {"transporte proprio", kEstabImp, kEstabImp, kForaDoContribuinte, QDate(2015, 3, 20),
         kEstabImp, QStringLiteral("2015-03-15")},
    };
    int n = 200;
    for (const CasoCTe& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        TCTeXml cte;
        cte.nCT = ++n;
        cte.Transportador = caso.Transportador;
        cte.Remetente = caso.Remetente;
        cte.Destinatario = caso.Destinatario;
        // Replaces the date from SetUp for this case, and must come before the import that uses
        // it.
        importador_->SetDT_Padrao(TDateTime::FromQDate(caso.Padrao));
        const QString arquivo = GravarXml(QStringLiteral("c%1.xml").arg(n), TextoCTe(cte));
        importador_->ImportarXml(arquivo);
        // The item columns read here are the same for all cases: the freight code, the supplier's
        // CST 000 and CFOP 5353, and the value of 350.00. Only establishment and entry date vary.
        EXPECT_EQ(
            Valor(QStringLiteral("select concat_ws('|', d.cod_festabelecimento, "
                                 "d.dta_ent_sai_exec_serv, d.cod_fmodelo, i.cod_icprod, "
                                 "i.cod_fcst_icms_dif, i.cod_fcfop_dif, i.vlr_item) from "
                                 "tab_edocto_fiscal d join tab_edocto_fiscal_item i on "
                                 "i.cod_edocto_fiscal = d.cod_edocto_fiscal where d.chv_nfe = '%1'")
                      .arg(ChaveCTe(cte))),
            QStringList({caso.Estabelecimento, caso.Entrada, QStringLiteral("57"),
                         QStringLiteral("01_Frete"), QStringLiteral("000"), QStringLiteral("5353"),
                         QStringLiteral("350.00")})
                .join(QLatin1Char('|')));
        // Every generated CT-e can carry the same cargo keys, so the document number is needed to
        // pick the row of this case.
        EXPECT_EQ(Contar(QStringLiteral("tab_edocto_ex_cte_nfe"),
                         QStringLiteral("chv_nfe = '%1' and num_docto_ex = %2")
                             .arg(ChaveNFeCarga(2))
                             .arg(n)),
                  1);
    }
}

// Sends two freights by different routes to the same book: 401 is booked by the import, while 402
// is staged, completed by SQL and then integrated. Both must produce the same line apart from the
// number.
TEST_F(ImportaCTe, FreightOutsideTheIcmsBaseIsInTheEntryBookAsOther) {
    // A CT-e booked under CST 090 (no ICMS credit: the whole service outside the base), by the
    // import itself (the known carrier's) and staged then integrated (a new carrier's, given
    // the same entry taxation in review), is a line of the entry book with the service in the
    // "other" column and as the accounting value (the operation column is the taxed one).
    PrepararTransportador();
    TCTeXml conhecido;
    conhecido.nCT = 401;
    importador_->ImportarXml(GravarXml(QStringLiteral("conhecido.xml"), TextoCTe(conhecido)));
    TCTeXml novo;
    novo.nCT = 402;
    novo.Transportador = kOutroTransportadorCTe;
    importador_->ImportarXml(GravarXml(QStringLiteral("novo.xml"), TextoCTe(novo)));
    // Exactly one staged row is a precondition for what follows: the updates have no where clause,
    // and the integration takes the first row of the list.
    ASSERT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 1);
    // Fills in what a person would supply in review. The base and the ICMS become zero and the
    // whole item value, 350.00, goes to vlr_icms_outros, matching the taxation the known carrier's
    // CT-e inherits.
    Executar(QStringLiteral(
        "update tab_edocto_fiscal_item set cod_fproduto = 'FRETE', cod_ftipo_ativ_item = 9, "
        "cod_fcfop = 1353, cod_fcst_icms = '090', vlr_base_calc_icms = 0, vlr_icms = 0, "
        "vlr_icms_outros = vlr_item, flg_nat_frete = '0', cod_fcst_pis = 98, cod_fcst_cofins = "
        "98, des_log_msg = null;"
        "update tab_edocto_fiscal set flg_status_integracao = '2', des_log_msg = null"));
    // The integration below receives a bare pointer to this object, so it has to outlive it; being
    // declared first, it is destroyed last.
    auto objeto = TClasseNegocio::Novo<TEDoctoFiscal>(c_.get());
    objeto->Setcnpj_licenca(kLicencaImp);
    objeto->cod_fcontribuinte = kContribImp;
    TIntegracaoStaging integracao(c_.get(), objeto.get(), TProgressoIntegracao());
    TClientDataSet lista;
    c_->AbrirSQL(objeto->SQLListaCadastro(), lista);
    // Without a row there would be nothing for IntegrarLinha to work on, so an empty list ends the
    // test here.
    ASSERT_FALSE(lista.IsEmpty());
    lista.First();
    // The integration's own failure messages are added to the output, as a plain false would not
    // tell which rule refused the row.
    ASSERT_TRUE(integracao.IntegrarLinha(&lista)) << integracao.Falhas().join('\n').toStdString();
    // One document from the import and one from the integration; both must be booked before the
    // book is worth reading.
    ASSERT_EQ(NovosDocumentos(), 2);

    TResumoImpostos resumo(c_.get());
    TClientDataSet livro;
    // The period is March 2015, which holds both the issue date of the 15th and the entry date of
    // the 20th of the two freights.
    resumo.CarregarLivroRegEnt(&livro, kContribImp, kEstabImp, QDate(2015, 3, 1),
                               QDate(2015, 3, 31), 0, false, 0, QString(), QString(), QString(),
                               QStringLiteral("01/03/2015"), QStringLiteral("31/03/2015"), 0, 1, 0,
                               true);
    QStringList linhas;
    for (livro.First(); !livro.Eof(); livro.Next()) {
        QStringList l = {livro.FieldByName(QStringLiteral("tipoimposto"))->AsString()};
        // These columns are all read as numbers with two decimals, so the document number 401
        // comes out as 401.00 and the code as 3.00 in the expected lines.
        for (const char* c :
             {"numero", "cod", "vlr_oper", "imposto", "isentos", "outras", "vlr_contabil"})
            l << QString::number(livro.FieldByName(QLatin1String(c))->AsFloat(), 'f', 2);
        linhas << l.join(QLatin1Char('|'));
    }
    // In each line the operation value, the tax and the exempt column are zero, and 350.00 appears
    // as "other" and as the accounting value.
    EXPECT_EQ(linhas,
              QStringList({QStringLiteral("ICMS|401.00|3.00|0.00|0.00|0.00|350.00|350.00"),
                           QStringLiteral("ICMS|402.00|3.00|0.00|0.00|0.00|350.00|350.00")}))
        << linhas.join('\n').toStdString();
}

TEST_F(ImportaCTe, CancellationReachesTheStagedOrBookedCTeOfItsKey) {
    // The known carrier's CT-e is booked as an other document, the new carrier's stays staged;
    // each form of cancellation sets its situation to cancelled and files the file as an NF-e
    // cancellation is filed.
    PrepararTransportador();
    // Crosses the two accepted forms, processed file and event, with the two places the CT-e may
    // be, so each form is tried on a booked and on a staged document.
    const struct {
        const char* nome;
        TFormaCancCTe forma;
        bool escriturado;
    } casos[] = {{"processada, escriturado", TFormaCancCTe::Processada, true},
                 {"processada, em revisão", TFormaCancCTe::Processada, false},
                 {"evento, escriturado", TFormaCancCTe::Evento, true},
                 {"evento, em revisão", TFormaCancCTe::Evento, false}};
    int n = 500;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TCTeXml cte;
        cte.nCT = ++n;
        // The default carrier is the one PrepararTransportador knows, so switching to the other is
        // what keeps the CT-e in staging.
        if (!caso.escriturado)
            cte.Transportador = kOutroTransportadorCTe;
        const QString chave = ChaveCTe(cte);
        importador_->ImportarXml(GravarXml(QStringLiteral("cte%1.xml").arg(n), TextoCTe(cte)));
        // The situation is read from the table where this case's CT-e should be. If it went to the
        // other one, no row would match the key and the check after the cancellation would fail.
        const QString tabela = caso.escriturado ? QStringLiteral("tab_fdocto_ex")
                                                : QStringLiteral("tab_edocto_fiscal");
        const QString situacao = QStringLiteral(
                                     "select coalesce(cod_fsituacao, '-') from %1 "
                                     "where chv_nfe = '%2'")
                                     .arg(tabela, chave);
        // Makes sure the CT-e is not cancelled beforehand; otherwise the 02 found after the import
        // would prove nothing.
        ASSERT_NE(Valor(situacao), QStringLiteral("02"));

        GravarXml(QStringLiteral("canc%1.xml").arg(n), TextoCancCTe(chave, caso.forma));
        importador_->ImportaPastaXml(Pasta());

        EXPECT_EQ(Valor(situacao), QStringLiteral("02"));
        // The same importer serves all four cases and the expected count is 1 each time, so
        // Cancelou must report the latest run and not a running total.
        EXPECT_EQ(importador_->Cancelou(), 1);
        EXPECT_FALSE(Existe(QStringLiteral("canc%1.xml").arg(n)));
        // The file is renamed on filing: canc501.xml becomes the key of its CT-e followed by
        // "-can.Xml", and the log line below quotes that new name.
        EXPECT_TRUE(Existe(QStringLiteral("Processado/") + chave + QStringLiteral("-can.Xml")));
        // The log grows from case to case, so the line of the current one is the last.
        EXPECT_TRUE(LinhasLog(QStringLiteral("Processado/XML_Processados.txt"))
                        .last()
                        .endsWith(QStringLiteral("XML CANCELADA | CTe") + chave +
                                  QStringLiteral(" | ") + chave + QStringLiteral("-can.Xml")));
    }
}

// Keeps one booked CT-e as a witness and checks after each file that its situation is still 00.
// Two cases carry a key that was never stored; the other two carry the witness's own key but lack
// the protocol or have another event type.
TEST_F(ImportaCTe, CancellationOfAnUnknownKeyOrWithoutProtocolIsFiledAside) {
    // Nothing stored has the key, the request carries no protocol, or the event is of another
    // type: the stored CT-e is left as it is, and the file leaves the folder with its line.
    PrepararTransportador();
    TCTeXml cte;
    importador_->ImportarXml(GravarXml(QStringLiteral("cte.xml"), TextoCTe(cte)));
    const QString chave = ChaveCTe(cte);
    TCTeXml outro;
    // This CT-e only lends its key and is never imported, which makes the key unknown to the
    // database.
    outro.nCT = 999;
    const QString desconhecida = ChaveCTe(outro);
    // Each case names the folder and log where its file should be reported. An empty log name
    // means that no cancellation log is expected and the day's log is searched instead.
    const struct {
        const char* nome;
        QString texto;
        QString pasta;
        QString log;
        QString linha;
    } casos[] = {
        {"chave não armazenada", TextoCancCTe(desconhecida, TFormaCancCTe::Processada),
         QStringLiteral("Canceladas/"), QStringLiteral("Canceladas/XML_Canceladas.txt"),
         QStringLiteral("XML CANCELADA | ID | CTe") + desconhecida},
        {"evento de chave não armazenada", TextoCancCTe(desconhecida, TFormaCancCTe::Evento),
         QStringLiteral("Canceladas/"), QStringLiteral("Canceladas/XML_Canceladas.txt"),
         QStringLiteral("XML CANCELADA | ID | CTe") + desconhecida},
        {"sem protocolo", TextoCancCTe(chave, TFormaCancCTe::SemProtocolo),
         QStringLiteral("Canceladas/"), QStringLiteral("Canceladas/XML_Canceladas.txt"),
         QStringLiteral("XML SEM PROTOCOLO DE CANCELAMENTO (procCancCTe) | ID | CTe") + chave},
        {"evento de outro tipo",
         TextoCancCTe(chave, TFormaCancCTe::Evento, QStringLiteral("110110")),
         QStringLiteral("NaoImportados/"), QString(), QString()}};
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString nome = QStringLiteral("canc%1.xml").arg(++n);
        GravarXml(nome, caso.texto);
        importador_->ImportaPastaXml(Pasta());

        // Read again in every pass, so a cancellation wrongly applied is caught in the case that
        // caused it.
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(cod_fsituacao, '-') from tab_fdocto_ex "
                                       "where chv_nfe = '%1'")
                            .arg(chave)),
                  QStringLiteral("00"));
        EXPECT_FALSE(Existe(nome));
        // Unlike a cancellation that was applied, a file set aside keeps its own name in the
        // folder it goes to.
        EXPECT_TRUE(Existe(caso.pasta + nome));
        // Three cases write to the same log in Canceladas, so its last line is the one to check.
        // The event of another type has no such log and must be explained in the day's log as an
        // event that is not imported.
        if (!caso.log.isEmpty())
            EXPECT_TRUE(
                LinhasLog(caso.log).last().contains(caso.linha + QStringLiteral(" | ") + nome))
                << LinhasLog(caso.log).join('\n').toStdString();
        else
            EXPECT_TRUE(
                LogDoDia().join('\n').contains(QStringLiteral("eventos não são importados")));
    }
}

}  // namespace
