// An NF-e whose relieved ICMS is taken off its total (vICMSDeson with indDeduzDeson 1, as a sale
// to the free-trade zone) has one value everywhere, its vNF: the relieved item's accounting
// value is net of the relief, C100 carries the relief as VL_ABAT_NT beside VL_DOC = vNF, the
// C190 rows add up to VL_DOC, and the books, E510, GIA, SINTEGRA and the summaries give vNF.
// An NF-e from before the indicator existed takes the relief off when its vNF shows it; a relief
// the NF-e does not take off (indDeduzDeson 0) stays in the value. The EFD and ERP files carry
// the abatement on the header alone.

#include "TesteDesoneracao.h"
#include "TesteLeitoresValorContabil.h"

using namespace TesteValoresPorOrigem;

namespace {

class DesoneracaoDeduzida : public LeitoresValorContabil {
  protected:
    // Imports each case as the NF-e of number 1, 2, ... issued today.
    void ImportarCasosDesonerados(bool recebida) {
        int nNF = 0;
        for (const TCasoDesoneracao& c : kCasosDesoneracao) {
            ++nNF;
            importador_->ImportarXml(GravarXml(QStringLiteral("deson%1.xml").arg(nNF),
                                               TextoDesonerado(nNF, c, hoje_, recebida)));
        }
    }

    // The documents of the system given, of number 1, 2, ...: C100 VL_DOC and VL_ABAT_NT and the
    // sum of their C190 VL_OPR, against the value and abatement given; then every reader.
    void Conferir(const QString& Sistema, const QList<std::pair<double, double>>& Valores,
                  const QDate& dia) {
        const QDate ini(dia.year(), dia.month(), 1), fim = ini.addMonths(1).addDays(-1);
        TClientDataSet c100;
        c_->AbrirSQL(
            TBlocoSPED::SQLRegistroC100(kContribImp, kEstabImp, ini, fim, QStringLiteral("018"),
                                        bdPostgreSQL, tpsIcmsIpi, false),
            c100);
        QList<std::pair<QString, double>> documentos;
        for (int nNF = 1; nNF <= Valores.size(); ++nNF) {
            const auto [valor, abatimento] = Valores[nNF - 1];
            SCOPED_TRACE(nNF);
            documentos.append({QStringLiteral("documento %1").arg(nNF), valor});
            const QStringList chave =
                Valor(QStringLiteral("select concat_ws('|', cod_fdocto_fiscal, cod_fparticipante) "
                                     "from tab_fdocto_fiscal where num_docto_fiscal = %1 and "
                                     "cod_fsistema = '%2'")
                          .arg(nNF)
                          .arg(Sistema))
                    .split(QLatin1Char('|'));
            ASSERT_EQ(chave.size(), 2);
            QStringList lido;
            for (c100.First(); !c100.Eof(); c100.Next())
                if (c100.FieldByName(QStringLiteral("COD_DOC"))->AsString() == chave[0])
                    lido << Dec(c100.FieldByName(QStringLiteral("VL_DOC"))->AsFloat()) +
                                QLatin1Char('|') +
                                Dec(c100.FieldByName(QStringLiteral("VL_ABAT_NT"))->AsFloat());
            EXPECT_EQ(lido, QStringList{Dec(valor) + QLatin1Char('|') + Dec(abatimento)});
            TClientDataSet c190;
            c_->AbrirSQL(TBlocoSPED::SQLRegistroC190(kContribImp, kEstabImp, chave[1], chave[0],
                                                     TTipoIndOperSet{tdfNFEntrada, tdfNFSaida}, ini,
                                                     fim, QStringLiteral("018"), bdPostgreSQL,
                                                     tpsIcmsIpi, tsnNao),
                         c190);
            double soma = 0;
            for (c190.First(); !c190.Eof(); c190.Next())
                soma += c190.FieldByName(QStringLiteral("VL_OPR"))->AsFloat();
            EXPECT_EQ(Dec(soma), Dec(valor));
        }
        ConferirLeitores(Sistema, documentos, dia);
    }

    // The cases' values and abatements, in order.
    static QList<std::pair<double, double>> ValoresDosCasos() {
        QList<std::pair<double, double>> r;
        for (const TCasoDesoneracao& c : kCasosDesoneracao)
            r.append({c.vNF, c.Abatimento});
        return r;
    }
};

TEST_F(DesoneracaoDeduzida, NFeEmitidaPeloXml) {
    ImportarCasosDesonerados(false);
    // The relief taken off is the item's abatement; the item keeps its relief either way.
    EXPECT_EQ(Coluna(QStringLiteral(
                  "select concat_ws('|', d.num_docto_fiscal, i.cod_fdocto_fiscal_item, "
                  "i.vlr_item, i.vlr_icmsdeson, coalesce(i.vlr_abatimento, 0), "
                  "i.vlr_icms_isentos) from tab_fdocto_fiscal_item i join tab_fdocto_fiscal d on "
                  "d.cod_fdocto_fiscal = i.cod_fdocto_fiscal order by 1")),
              (QStringList{"1|1|100.00|18.00|18.00|82.00", "1|2|100.00|0.00|0.00|100.00",
                           "2|1|100.00|18.00|18.00|82.00", "3|1|100.00|18.00|0.00|100.00"}));
    Conferir(QStringLiteral("VOLMERIK  "), ValoresDosCasos(), hoje_);
}

TEST_F(DesoneracaoDeduzida, NFeRecebidaPeloXmlEEscriturada) {
    TEntradaAnterior anterior;
    anterior.CstEntrada = QStringLiteral("040");
    Escriturar(anterior);
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal_item SET cod_fcst_icms_dif = '040'"));
    ImportarCasosDesonerados(true);
    ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"), QStringLiteral("chv_nfe is not null")),
              int(std::size(kCasosDesoneracao)));
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'N'"));
    Conferir(QStringLiteral("VOLMERIK  "), ValoresDosCasos(), hoje_);
}

TEST_F(DesoneracaoDeduzida, NFeRecebidaDaBandeja) {
    ImportarCasosDesonerados(true);
    ASSERT_EQ(
        Contar(QStringLiteral("tab_edocto_fiscal_item"), QStringLiteral("vlr_abatimento = 18")), 2);
    IntegrarBandeja(int(std::size(kCasosDesoneracao)));
    Conferir(QStringLiteral("VOLMERIK  "), ValoresDosCasos(), hoje_);
}

// Keyed in the document window (a printed invoice, model 01): two items of 100,00 exempt
// (CST 040), the abatement typed on the header; the business class totals the document net of
// it.
TEST_F(DesoneracaoDeduzida, DocumentoDaJanela) {
    auto d = DocumentoDaJanela(c_.get(), 1, hoje_, hoje_);
    d->chv_escrita = hoje_.year() * 100 + hoje_.month();
    d->flg_docto_extemporaneo = QStringLiteral("N");
    d->vlr_abatimento = 18;
    TListaFilhos* itens = d->ListaDoctoFiscalItem();
    for (int numero : {1, 2}) {
        itens->IncluirFilho();
        TClientDataSet* ds = itens->DataSetControle();
        const QList<std::pair<const char*, QVariant>> colunas = {
            {"COD_FDOCTO_FISCAL_ITEM", numero},
            {"COD_FPRODUTO", kProdutoEnt},
            {"COD_FTIPO_ATIV_ITEM", 0},
            {"QTD_ITEM", 1.0},
            {"UND_ITEM", QStringLiteral("UN")},
            {"VLR_ITEM", 100.0},
            {"VLR_ICMS_ISENTOS", numero == 1 ? 82.0 : 100.0},
            {"COD_FCST_ICMS", QStringLiteral("040")},
            {"COD_FCFOP", 1102},
            {"COD_FCST_PIS", 50},
            {"COD_FCST_COFINS", 50},
            {"COD_FNCM", QStringLiteral("73181500")},
            {"COD_FTIPI", 0},
            {"COD_FPLANO_CONTAS", 0}};
        for (const auto& [campo, valor] : colunas)
            ds->FieldByName(QLatin1String(campo))->SetValue(valor);
        ds->Post();
    }
    d->TotalizarMercadorias();
    EXPECT_EQ(Dec(d->vlr_docto_fiscal), QStringLiteral("182.00"));
    ASSERT_NO_THROW(d->Incluir());
    // Keyed before the abatement was taken off, its value held it; the upgrade takes it off.
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET vlr_docto_fiscal = 200"));
    Aplicar("documents/908_documento_janela_abatimento.sql");
    Conferir(QStringLiteral("LEDRAVON01"), {{182, 18}}, hoje_);
}

// An EFD ICMS/IPI file of March 2024: the free-trade-zone entry with its abatement in C100.
TEST_F(DesoneracaoDeduzida, ArquivoEfdImportado) {
    const QString corpo = QStringLiteral("352403") + QStringLiteral("1").rightJustified(37, u'0');
    const QStringList linhas = {
        QStringLiteral("|0000|017|0|01032024|31032024|EMPRESA TESTE|%1||SP||3550308|||A|1|")
            .arg(kEstabImp),
        QStringLiteral("|0001|0|"),
        QStringLiteral("|0150|F01|FORNECEDOR LTDA|1058|44556677000186|||3550308||RUA A|10||"
                       "CENTRO|"),
        QStringLiteral("|0190|UN|UNIDADE|"),
        QStringLiteral("|0200|P1|PARAFUSO|||UN|00|01012100||01||18,00|"),
        QStringLiteral("|0990|6|"),
        QStringLiteral("|C001|0|"),
        QStringLiteral("|C100|0|1|F01|55|00|1|1|%1|10032024|12032024|182,00|0|0|18,00|200,00|9|0|"
                       "0|0|0|0|0|0|0|0|0|0|0|")
            .arg(corpo + TDocumentosFiscais::Modulo11(corpo)),
        QStringLiteral("|C170|1|P1||1|UN|100,00|0|0|040|2102||0|0|0|0|0|0|0|50||0|0|0|50|0|0|||0|"
                       "50|0|0|||0|||"),
        QStringLiteral("|C170|2|P1||1|UN|100,00|0|0|040|2102||0|0|0|0|0|0|0|50||0|0|0|50|0|0|||0|"
                       "50|0|0|||0|||"),
        QStringLiteral("|C990|5|"),
        QStringLiteral("|9999|0|"),
    };
    ASSERT_NO_FATAL_FAILURE(TesteArquivoEfd::ImportarEfdIcms(
        c_.get(), Pasta() + QStringLiteral("efd.txt"), kLicencaImp, kContribImp, linhas));
    Conferir(TImportarDadosSPEDIcms::CodSistema, {{182, 18}}, QDate(2024, 3, 1));
}

// The ERP file of March 2024: the cases of the other tests and, as number 8, the free-trade-zone
// entry with its abatement on the header; its exempt items leave their exempt amount empty, as
// ERP files often do, and still reach the entry book by their CST.
TEST_F(DesoneracaoDeduzida, ArquivoDoErp) {
    using V = QMap<QString, QString>;
    const int numero = int(CasosSemFcpSt().size()) + 1;
    const V chave = {{"COD_FESTABELECIMENTO", kEstabImp},
                     {"COD_FDOCTO_FISCAL", QString::number(numero)},
                     {"FLG_DOCTO_FISCAL", "2"},
                     {"COD_FPARTICIPANTE", "51987654000191"},
                     {"CHV_ESCRITA", "202403"}};
    V doc = chave;
    doc.insert({{"FLG_EMITENTE", "1"},
                {"COD_FMODELO", "01"},
                {"COD_FSITUACAO", "00"},
                {"NUM_SERIE", "1"},
                {"NUM_DOCTO_FISCAL", QString::number(numero)},
                {"DTA_DOCTO_FISCAL", "10032024"},
                {"DTA_ENT_SAI_EXEC_SERV", "12032024"},
                {"VLR_DOCTO_FISCAL", "182,00"},
                {"FLG_PAGTO", "0"},
                {"VLR_ABATIMENTO", "18,00"},
                {"VLR_MERC_SERV", "200,00"},
                {"FLG_FRETE", "9"},
                {"FLG_DOCTO_EXTEMPORANEO", "N"}});
    QStringList linhas = {RegistroErp(QStringLiteral("ZQ05"), doc)};
    for (const char* item : {"1", "2"}) {
        V i = chave;
        i.insert({{"COD_FDOCTO_FISCAL_ITEM", item},
                  {"COD_FPRODUTO", "PRD1"},
                  {"QTD_ITEM", "1,00"},
                  {"UND_ITEM", "UN"},
                  {"VLR_ITEM", "100,00"},
                  {"COD_FCST_ICMS", "040"},
                  {"VLR_ICMS_ISENTOS", ""},
                  {"COD_FCFOP", "2102"},
                  {"COD_FCST_PIS", "50"},
                  {"COD_FCST_COFINS", "50"},
                  {"COD_FTIPO_ATIV_ITEM", "0"},
                  {"COD_FNCM", "73181500"}});
        linhas << RegistroErp(QStringLiteral("ZQ06"), i);
    }
    ImportarArquivoErp(linhas);
    if (HasFatalFailure())
        return;
    QList<std::pair<double, double>> valores;
    for (const TValoresItem& v : CasosSemFcpSt())
        valores.append({v.Documento(), 0});
    valores.append({182, 18});
    Conferir(QStringLiteral("TARQUELO01"), valores, QDate(2024, 3, 1));
}

}  // namespace
