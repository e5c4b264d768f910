// The values of an NF-e in block C of the EFD files, whatever path stored it: C170 carries the
// item's gross value and its discount, each C190 row adds goods, freight, insurance, other
// expenses, ICMS-ST, FCP-ST and IPI less the discount, each once, so that the document's C190
// rows add up to its C100 VL_DOC; and C100 carries the NF-e's vProd, vDesc and vNF.

#include "TesteImportaXml.h"
#include "U_BlocoSPED.h"

using namespace TesteImportaXml;

namespace {

// One item's amounts as the NF-e gives them (two decimals, "." as separator; empty: absent).
struct TValoresItem {
    const char* Caso;
    double vProd, vDesc, vFrete, vSeg, vOutro, vST, vFCPST, vIPI;
};

QString Dec(double v) {
    return QString::number(v, 'f', 2);
}

// An NF-e of one item of `v`, CST 10 with ST and FCP-ST when it has them, IPI when it has it,
// its totals by the NF-e's own rule.
QString TextoComValores(int nNF, const TValoresItem& v, const QString& tpNF) {
    TItemXml item;
    item.cProd = QStringLiteral("VP-1");
    item.vProd = Dec(v.vProd);
    item.ICMS = QStringLiteral(
                    "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>%1</vBC><pICMS>18.00"
                    "</pICMS><vICMS>%2</vICMS><modBCST>4</modBCST><vBCST>%1</vBCST><pICMSST>"
                    "18.00</pICMSST><vICMSST>%3</vICMSST><vBCFCPST>%1</vBCFCPST><pFCPST>2.00"
                    "</pFCPST><vFCPST>%4</vFCPST></ICMS10>")
                    .arg(Dec(v.vProd), Dec(v.vProd * 0.18), Dec(v.vST), Dec(v.vFCPST));
    TNFeXml n;
    n.nNF = nNF;
    n.tpNF = tpNF;
    n.Destinatario = QStringLiteral("11444777000161");
    n.Itens = {item};
    QString texto = TextoNFe(n);
    QString acessorios;
    const auto acessorio = [&acessorios](const char* tag, double valor) {
        if (valor != 0)
            acessorios += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), Dec(valor));
    };
    acessorio("vFrete", v.vFrete);
    acessorio("vSeg", v.vSeg);
    acessorio("vDesc", v.vDesc);
    acessorio("vOutro", v.vOutro);
    texto.replace(QStringLiteral("</vUnTrib><indTot>"),
                  QStringLiteral("</vUnTrib>") + acessorios + QStringLiteral("<indTot>"));
    if (v.vIPI != 0)
        texto.replace(QStringLiteral("</ICMS><PIS>"),
                      QStringLiteral("</ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>%1"
                                     "</vBC><pIPI>10.00</pIPI><vIPI>%2</vIPI></IPITrib></IPI>"
                                     "<PIS>")
                          .arg(Dec(v.vProd), Dec(v.vIPI)));
    const double vNF = v.vProd - v.vDesc + v.vFrete + v.vSeg + v.vOutro + v.vST + v.vFCPST + v.vIPI;
    const qsizetype ini = texto.indexOf(QStringLiteral("<ICMSTot>"));
    const qsizetype fim = texto.indexOf(QStringLiteral("</ICMSTot>")) + 10;
    texto.replace(
        ini, fim - ini,
        QStringLiteral("<ICMSTot><vBC>%1</vBC><vICMS>%2</vICMS><vICMSDeson>0.00</vICMSDeson>"
                       "<vFCP>0.00</vFCP><vBCST>%1</vBCST><vST>%3</vST><vFCPST>%4</vFCPST>"
                       "<vFCPSTRet>0.00</vFCPSTRet><vProd>%1</vProd><vFrete>%5</vFrete><vSeg>%6"
                       "</vSeg><vDesc>%7</vDesc><vII>0.00</vII><vIPI>%8</vIPI><vIPIDevol>0.00"
                       "</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>%9</vOutro>"
                       "<vNF>%10</vNF></ICMSTot>")
            .arg(Dec(v.vProd), Dec(v.vProd * 0.18), Dec(v.vST), Dec(v.vFCPST), Dec(v.vFrete),
                 Dec(v.vSeg), Dec(v.vDesc), Dec(v.vIPI), Dec(v.vOutro))
            .arg(Dec(vNF)));
    return texto;
}

const TValoresItem kCasos[] = {
    // vProd, vDesc, vFrete, vSeg, vOutro, vST, vFCPST, vIPI
    {"sem acessorios", 100, 0, 0, 0, 0, 0, 0, 0},
    {"desconto", 500, 10, 0, 0, 0, 0, 0, 0},
    {"frete e desconto", 500, 10, 5, 0, 0, 0, 0, 0},
    {"seguro", 200, 0, 0, 3, 0, 0, 0, 0},
    {"outras despesas", 200, 0, 0, 0, 7, 0, 0, 0},
    {"ST e FCP-ST", 300, 0, 0, 0, 0, 12.5, 1.5, 0},
    {"IPI", 300, 0, 0, 0, 0, 0, 0, 30},
    {"todos", 480, 2, 9.9, 1.1, 4, 20, 2, 48},
};

class EfdValoresPorOrigem : public ImportacaoXml {
  protected:
    // The rows of a record query with the columns given joined by "|", amounts with two
    // decimals.
    QStringList Linhas(const QString& sql, const QStringList& colunas) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList v;
            for (const QString& col : colunas)
                v << Dec(ds.FieldByName(col)->AsFloat());
            r << v.join(QLatin1Char('|'));
        }
        return r;
    }

    // C100 (VL_MERC|VL_DESC|VL_DOC), C170 (VL_ITEM|VL_DESC) and the sum of C190 VL_OPR of the
    // stored document of number nNF.
    void Conferir(int nNF, const TValoresItem& v, TTipoProcessamentoSPED tipoC170) {
        SCOPED_TRACE(v.Caso);
        const QDate ini(2024, 3, 1), fim(2024, 3, 31);
        const QString doc = Valor(QStringLiteral("select concat_ws('|', cod_fdocto_fiscal, "
                                                 "flg_docto_fiscal, cod_fparticipante) from "
                                                 "tab_fdocto_fiscal where num_docto_fiscal = %1")
                                      .arg(nNF));
        const QStringList chave = doc.split(QLatin1Char('|'));
        ASSERT_EQ(chave.size(), 3) << doc.toStdString();
        const double vNF =
            v.vProd - v.vDesc + v.vFrete + v.vSeg + v.vOutro + v.vST + v.vFCPST + v.vIPI;

        QStringList c100;
        TClientDataSet ds;
        c_->AbrirSQL(
            TBlocoSPED::SQLRegistroC100(kContribImp, kEstabImp, ini, fim, QStringLiteral("018"),
                                        bdPostgreSQL, tpsIcmsIpi, false),
            ds);
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName(QStringLiteral("NUM_DOC"))->AsInteger() == nNF)
                c100 << QStringList{Dec(ds.FieldByName(QStringLiteral("VL_MERC"))->AsFloat()),
                                    Dec(ds.FieldByName(QStringLiteral("VL_DESC"))->AsFloat()),
                                    Dec(ds.FieldByName(QStringLiteral("VL_DOC"))->AsFloat())}
                            .join(QLatin1Char('|'));
        EXPECT_EQ(c100, QStringList{Dec(v.vProd) + QLatin1Char('|') + Dec(v.vDesc) +
                                    QLatin1Char('|') + Dec(vNF)});

        const QString operacao =
            chave[1] == QLatin1String("3") ? QStringLiteral("1") : QStringLiteral("0");
        EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC170(kContribImp, kEstabImp, chave[2], chave[0],
                                                     operacao, ini, fim, QStringLiteral("018"),
                                                     bdPostgreSQL, tipoC170),
                         {QStringLiteral("VL_ITEM"), QStringLiteral("VL_DESC")}),
                  QStringList{Dec(v.vProd) + QLatin1Char('|') + Dec(v.vDesc)});

        const QStringList c190 = Linhas(
            TBlocoSPED::SQLRegistroC190(kContribImp, kEstabImp, chave[2], chave[0],
                                        TTipoIndOperSet{tdfNFEntrada, tdfNFSaida}, ini, fim,
                                        QStringLiteral("018"), bdPostgreSQL, tpsIcmsIpi, tsnNao),
            {QStringLiteral("VL_OPR")});
        double soma = 0;
        for (const QString& l : c190)
            soma += l.toDouble();
        EXPECT_EQ(Dec(soma), Dec(vNF));
    }

    // Imports each case as the NF-e of number 1, 2, ... of the kind tpNF.
    void ImportarCasos(const QString& tpNF) {
        int nNF = 0;
        for (const TValoresItem& v : kCasos) {
            ++nNF;
            importador_->ImportarXml(
                GravarXml(QStringLiteral("nfe%1.xml").arg(nNF), TextoComValores(nNF, v, tpNF)));
        }
        ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), nNF);
        // Which documents count in the period is another matter than their values.
        Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'N'"));
    }
};

TEST_F(EfdValoresPorOrigem, NFeEmitidaPeloXml) {
    ImportarCasos(QStringLiteral("1"));
    int nNF = 0;
    // The own NF-e's items reach C170 in the EFD Contribuições file only.
    for (const TValoresItem& v : kCasos)
        Conferir(++nNF, v, tpsPisCofins);
}

}  // namespace
