// The analytical rows (C190) of an NF-e of several items, imported from its XML and written by
// the block C writer: each CST/CFOP/rate group adds the goods, freight, insurance, other
// expenses, ICMS-ST, FCP-ST and IPI of its own items, less their discounts, and VL_RED_BC is
// what a base reduction (CST x20, x70) left out of the ICMS base, nothing for an item taxed in
// full. The rows add up to the document's value in C100.

#include <QFile>

#include "CaminhosTeste.h"
#include "ProgramaBanco.h"
#include "TesteEntradaXml.h"
#include "TesteEscritaEfd.h"
#include "U_BlocoSPEDC000.h"
#include "U_DM_Dados.h"

using namespace TesteEntradaXml;

namespace {

// An NF-e of three items of E's month, issued by E to a customer or received by E from S:
//  1. CST 10, CFOP 5403: goods 500, insurance 10, ICMS-ST 18 and FCP-ST 12;
//  2. CST 00, CFOP 5102: goods 300 and other expenses 3, taxed in full (base 303);
//  3. CST 20, CFOP 5102: goods 200, base reduced by 40% to 120.
// The document: 1,000 of goods, 10 of insurance, 3 of other expenses, 18 of ST and 12 of FCP-ST,
// 1,043 in all.
QString TextoTresItens(const QDate& Emissao, bool Recebida) {
    TNFeXml n;
    n.nNF = 77;
    n.Emissao = Emissao;
    n.Emitente = Recebida ? kFornecedorEnt : kEstabImp;
    n.Destinatario = Recebida ? kEstabImp : QStringLiteral("11444777000161");
    const QString produto = Recebida ? QStringLiteral("ABC") : QStringLiteral("VP-1");
    TItemXml st;
    st.cProd = produto;
    st.CFOP = QStringLiteral("5403");
    st.vProd = QStringLiteral("500.00");
    st.ICMS = QStringLiteral(
        "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>500.00</vBC><pICMS>18.00"
        "</pICMS><vICMS>90.00</vICMS><modBCST>4</modBCST><vBCST>600.00</vBCST><pICMSST>18.00"
        "</pICMSST><vICMSST>18.00</vICMSST><vBCFCPST>600.00</vBCFCPST><pFCPST>2.00</pFCPST>"
        "<vFCPST>12.00</vFCPST></ICMS10>");
    TItemXml integral;
    integral.cProd = produto;
    integral.vProd = QStringLiteral("300.00");
    integral.ICMS = QStringLiteral(
        "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>303.00</vBC><pICMS>18.00"
        "</pICMS><vICMS>54.54</vICMS></ICMS00>");
    TItemXml reduzido;
    reduzido.cProd = produto;
    reduzido.vProd = QStringLiteral("200.00");
    reduzido.ICMS = QStringLiteral(
        "<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>40.00</pRedBC><vBC>120.00"
        "</vBC><pICMS>18.00</pICMS><vICMS>21.60</vICMS></ICMS20>");
    n.Itens = {st, integral, reduzido};
    QString texto = TextoNFe(n);
    // The items' own accessory amounts, after the unit value of their product line.
    const auto acessorio = [&texto](const QString& vProd, const QString& Grupo) {
        const QString fim = QStringLiteral("<vUnTrib>%1</vUnTrib>").arg(vProd);
        const qsizetype p = texto.indexOf(fim);
        ASSERT_GE(p, 0);
        texto.insert(p + fim.size(), Grupo);
    };
    acessorio(st.vProd, QStringLiteral("<vSeg>10.00</vSeg>"));
    acessorio(integral.vProd, QStringLiteral("<vOutro>3.00</vOutro>"));
    const qsizetype ini = texto.indexOf(QStringLiteral("<ICMSTot>"));
    const qsizetype fim = texto.indexOf(QStringLiteral("</ICMSTot>")) + 10;
    texto.replace(
        ini, fim - ini,
        QStringLiteral("<ICMSTot><vBC>923.00</vBC><vICMS>166.14</vICMS><vICMSDeson>0.00"
                       "</vICMSDeson><vFCP>0.00</vFCP><vBCST>600.00</vBCST><vST>18.00</vST>"
                       "<vFCPST>12.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>1000.00</vProd>"
                       "<vFrete>0.00</vFrete><vSeg>10.00</vSeg><vDesc>0.00</vDesc><vII>0.00"
                       "</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS>"
                       "<vCOFINS>0.00</vCOFINS><vOutro>3.00</vOutro><vNF>1043.00</vNF>"
                       "</ICMSTot>"));
    return texto;
}

// An NF-e of one item of 100 with an insurance of 7, issued by E or received from S.
QString TextoUmItem(int nNF, const QDate& Emissao, bool Recebida) {
    TNFeXml n;
    n.nNF = nNF;
    n.Emissao = Emissao;
    n.Emitente = Recebida ? kFornecedorEnt : kEstabImp;
    n.Destinatario = Recebida ? kEstabImp : QStringLiteral("11444777000161");
    TItemXml item;
    item.cProd = Recebida ? QStringLiteral("ABC") : QStringLiteral("VP-1");
    n.Itens = {item};
    return TextoNFe(n)
        .replace(QStringLiteral("<vUnTrib>100.00</vUnTrib>"),
                 QStringLiteral("<vUnTrib>100.00</vUnTrib><vSeg>7.00</vSeg>"))
        .replace(QStringLiteral("<vSeg>0.00</vSeg>"), QStringLiteral("<vSeg>7.00</vSeg>"))
        .replace(QStringLiteral("<vNF>100.00</vNF>"), QStringLiteral("<vNF>107.00</vNF>"));
}

class C190PorItem : public EntradaXml {
  protected:
    void TearDown() override {
        programa_.reset();
        EntradaXml::TearDown();
    }

    TConexaoServidor* Programa() {
        if (!programa_) {
            programa_ = std::make_unique<TProgramaBanco>();
            EXPECT_TRUE(programa_->AbrirDataModule());
            programa_->Logar(kLicencaImp, kContribImp, QStringLiteral("TESTE"));
        }
        return DM_Dados->ConexaoServidor();
    }

    // Block C of E's EFD ICMS/IPI file of the month: of the document's C100 its VL_DOC, of
    // each C190 its CST|CFOP|ALIQ_ICMS|VL_OPR|VL_RED_BC, and the sum of VL_OPR.
    QStringList Analiticos(QString& VlDoc, QString& SomaOpr) {
        const QStringList linhas = BlocoC(QStringLiteral("017"));
        QStringList grupos;
        double soma = 0;
        for (const QString& l : linhas) {
            const QStringList f = l.split(QLatin1Char('|'));
            if (f.value(1) == QLatin1String("C100"))
                VlDoc = f.value(12);
            if (f.value(1) != QLatin1String("C190"))
                continue;
            grupos << QStringList{f.value(2), f.value(3), f.value(4), f.value(5), f.value(10)}.join(
                QLatin1Char('|'));
            soma += QString(f.value(5)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        }
        SomaOpr = QString::number(soma, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        return grupos;
    }

    // The lines of block C of E's EFD ICMS/IPI file of the month in the layout version given.
    QStringList BlocoC(const QString& Versao) {
        TSaidaListaTeste saida;
        QStringList lista9900;
        TClientDataSet estabelecimentos;
        TBlocoSPEDC000 c(Programa());
        c.TipoProcessamentoSPED = tpsIcmsIpi;
        c.CodContribuinte = kContribImp;
        c.CodEstabelecimento = kEstabImp;
        c.DataInicial = QDate(hoje_.year(), hoje_.month(), 1);
        c.DataFinal = c.DataInicial.addMonths(1).addDays(-1);
        c.Versao = Versao;
        c.cdsEstabelecimento = &estabelecimentos;
        c.Saida = &saida;
        c.Lista9900 = &lista9900;
        c.Processar();
        return saida.Linhas;
    }

    // The stored items' insurance and FCP-ST, the item that has them first.
    QStringList Acessorios(const QString& Tabela) {
        return Coluna(QStringLiteral("select concat(coalesce(vlr_seguro, 0), '|', "
                                     "coalesce(vlr_fcpst, 0)) from %1 order by 1 desc")
                          .arg(Tabela));
    }

    std::unique_ptr<TProgramaBanco> programa_;
};

// Each group as the guide gives it: 500 + 10 + 18 + 12 = 540 for the ST item, 303 for the item
// taxed in full (no reduction, though its other expenses stand in the book's other column),
// 200 with 80 left out of the base for the reduced one.
const QStringList kGrupos = {QStringLiteral("000|5102|18,00|303,00|0,00"),
                             QStringLiteral("010|5403|18,00|540,00|0,00"),
                             QStringLiteral("020|5102|18,00|200,00|80,00")};

TEST_F(C190PorItem, NFeEmitidaPeloXml) {
    importador_->ImportarXml(GravarXml(QStringLiteral("nfe77.xml"), TextoTresItens(hoje_, false)));
    ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 1);
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'N'"));
    EXPECT_EQ(Acessorios(QStringLiteral("tab_fdocto_fiscal_item")),
              QStringList({QStringLiteral("10.00|12.00"), QStringLiteral("0.00|0.00"),
                           QStringLiteral("0.00|0.00")}));
    QString vlDoc, soma;
    EXPECT_EQ(Analiticos(vlDoc, soma), kGrupos);
    EXPECT_EQ(vlDoc, QStringLiteral("1043,00"));
    EXPECT_EQ(soma, vlDoc);

    // A document stored before its items kept their insurance and FCP-ST: the header's
    // amounts are shared among the items by value (insurance 5/3/2, FCP-ST 6/3,60/2,40), and
    // the rows still add up to the document.
    Executar(
        QStringLiteral("UPDATE tab_fdocto_fiscal_item SET vlr_seguro = null, vlr_fcpst = "
                       "null"));
    EXPECT_EQ(Analiticos(vlDoc, soma),
              QStringList({QStringLiteral("000|5102|18,00|309,60|0,00"),
                           QStringLiteral("010|5403|18,00|529,00|0,00"),
                           QStringLiteral("020|5102|18,00|204,40|80,00")}));
    EXPECT_EQ(soma, vlDoc);
}

// The ST group's VL_ICMS_ST carries its FCP-ST (18 + 12) in every layout version; its C191
// follows it from version 013, the first that has the record, and the groups without FCP have
// none.
TEST_F(C190PorItem, FcpStNoC190EC191DesdeAVersao013) {
    importador_->ImportarXml(GravarXml(QStringLiteral("nfe77.xml"), TextoTresItens(hoje_, false)));
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'N'"));
    const QString st =
        QStringLiteral("|C190|010|5403|18,00|540,00|500,00|90,00|600,00|30,00|0,00|0,00||");
    for (const char* versao : {"012", "013", "017"}) {
        SCOPED_TRACE(versao);
        QStringList analiticos;
        for (const QString& l : BlocoC(QLatin1String(versao)))
            if (l.startsWith(QLatin1String("|C19")))
                analiticos << l;
        QStringList esperado{QStringLiteral("|C190|000|5102|18,00|303,00|303,00|54,54|0,00|0,00|"
                                            "0,00|0,00||"),
                             st,
                             QStringLiteral("|C190|020|5102|18,00|200,00|120,00|21,60|0,00|0,00|"
                                            "80,00|0,00||")};
        if (qstrcmp(versao, "013") >= 0)
            esperado.insert(2, QStringLiteral("|C191|0,00|12,00|0,00|"));
        EXPECT_EQ(analiticos, esperado);
    }
}

// Received from S and left staged; its items given their entry taxation as the review does
// (keeping the NF-e's CSTs, CFOPs and rates) and integrated from the staging list: the staged
// items and then the document's keep their own insurance.
TEST_F(C190PorItem, NFeRecebidaDaBandejaIntegrada) {
    importador_->ImportarXml(GravarXml(QStringLiteral("nfe77.xml"), TextoTresItens(hoje_, true)));
    ASSERT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 1);
    EXPECT_EQ(Acessorios(QStringLiteral("tab_edocto_fiscal_item")),
              QStringList({QStringLiteral("10.00|12.00"), QStringLiteral("0.00|0.00"),
                           QStringLiteral("0.00|0.00")}));
    Executar(QStringLiteral(
        "update tab_edocto_fiscal_item set cod_fcst_icms = cod_fcst_icms_dif, cod_fcfop = "
        "cod_fcfop_dif, alq_icms = alq_icms_dif, vlr_base_calc_icms = vlr_base_calc_icms_dif, "
        "vlr_icms = vlr_icms_dif, vlr_base_calc_icms_st = vlr_base_calc_icms_st_dif, "
        "vlr_icms_st = vlr_icms_st_dif, cod_fnatureza_operacao = 'COMPRA', cod_fcst_ipi = "
        "'49', cod_fcst_pis = 50, cod_fcst_cofins = 50, des_log_msg = null;"
        "update tab_edocto_fiscal set flg_status_integracao = '2', des_log_msg = null"));
    ASSERT_TRUE(IntegrarDaBandeja(Programa()));
    ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 1);
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'N'"));
    EXPECT_EQ(Acessorios(QStringLiteral("tab_fdocto_fiscal_item")),
              QStringList({QStringLiteral("10.00|12.00"), QStringLiteral("0.00|0.00"),
                           QStringLiteral("0.00|0.00")}));
    QString vlDoc, soma;
    EXPECT_EQ(Analiticos(vlDoc, soma), kGrupos);
    EXPECT_EQ(soma, vlDoc);
}

// Documents stored before the items kept their insurance: the upgrade gives the item of a
// one-item document (booked or staged) the header's insurance, and leaves the items of a
// document of several empty (their C190 rows then share the header's, as above).
TEST_F(C190PorItem, AtualizacaoDaAoItemUnicoOSeguroDoDocumento) {
    importador_->ImportarXml(GravarXml(QStringLiteral("nfe77.xml"), TextoTresItens(hoje_, false)));
    importador_->ImportarXml(GravarXml(QStringLiteral("nfe78.xml"), TextoUmItem(78, hoje_, false)));
    importador_->ImportarXml(GravarXml(QStringLiteral("nfe79.xml"), TextoUmItem(79, hoje_, true)));
    ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 2);
    ASSERT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 1);
    // The tables as they were before: without the column.
    Executar(
        QStringLiteral("ALTER TABLE tab_fdocto_fiscal_item DROP COLUMN vlr_seguro;"
                       "ALTER TABLE tab_edocto_fiscal_item DROP COLUMN vlr_seguro"));
    Aplicar("documents/774_item_seguro.sql");
    Aplicar("xml_import/773_item_seguro_staged.sql");
    EXPECT_EQ(Coluna(QStringLiteral(
                  "select concat(d.num_docto_fiscal, ':', coalesce(i.vlr_seguro::text, '-')) "
                  "from tab_fdocto_fiscal_item i join tab_fdocto_fiscal d on "
                  "d.cod_fdocto_fiscal = i.cod_fdocto_fiscal order by 1")),
              QStringList({QStringLiteral("77:-"), QStringLiteral("77:-"), QStringLiteral("77:-"),
                           QStringLiteral("78:7.00")}));
    EXPECT_EQ(Coluna(QStringLiteral("select coalesce(vlr_seguro::text, '-') from "
                                    "tab_edocto_fiscal_item")),
              QStringList{QStringLiteral("7.00")});
}

}  // namespace
