// Reading an NF-e of 990 items against the same document cut to 99 items, in the same run: a
// reading linear in the items takes about 10x as long for the larger one, a quadratic one about
// 100x; the limit is 15x. Each figure is the best of several readings of each document; every
// round's ratio is printed.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "U_NotaFiscal.h"

namespace {

constexpr int kRodadas = 3;
constexpr int kLeiturasPorRodada = 5;
constexpr double kLimite = 15.0;

QString Item(int n) {
    return QStringLiteral(
               "<det nItem=\"%1\"><prod><cProd>P%1</cProd><cEAN>SEM GTIN</cEAN>"
               "<xProd>PRODUTO DE TESTE NUMERO %1 &amp; CIA</xProd><NCM>73181500</NCM>"
               "<CFOP>5102</CFOP><uCom>UN</uCom><qCom>%2.0000</qCom><vUnCom>1.2500000000</vUnCom>"
               "<vProd>%3</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib>"
               "<qTrib>%2.0000</qTrib><vUnTrib>1.2500000000</vUnTrib><indTot>1</indTot></prod>"
               "<imposto><vTotTrib>0.00</vTotTrib><ICMS><ICMS00><orig>0</orig><CST>00</CST>"
               "<modBC>3</modBC><vBC>%3</vBC><pICMS>18.00</pICMS><vICMS>1.00</vICMS></ICMS00>"
               "</ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>%3</vBC><pIPI>5.00</pIPI>"
               "<vIPI>0.50</vIPI></IPITrib></IPI><PIS><PISAliq><CST>01</CST><vBC>%3</vBC>"
               "<pPIS>1.65</pPIS><vPIS>0.10</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST>"
               "<vBC>%3</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>0.40</vCOFINS></COFINSAliq></COFINS>"
               "</imposto><infAdProd>ITEM %1</infAdProd></det>\r\n")
        .arg(n)
        .arg(n % 50 + 1)
        .arg(QString::number((n % 50 + 1) * 1.25, 'f', 2));
}

QString Documento(int itens) {
    QString t = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nfeProc versao=\"4.00\" "
        "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe "
        "Id=\"NFe35190612345678000195550010000012341000012345\" versao=\"4.00\">\r\n"
        "<ide><cUF>35</cUF><cNF>00001234</cNF><natOp>VENDA</natOp><mod>55</mod><serie>1</serie>"
        "<nNF>1234</nNF><dhEmi>2019-06-03T10:00:00-03:00</dhEmi><tpNF>1</tpNF>"
        "<cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>5</cDV>"
        "<finNFe>1</finNFe><verProc>1.0</verProc></ide>\r\n"
        "<emit><CNPJ>12345678000195</CNPJ><xNome>EMITENTE</xNome><enderEmit><xLgr>RUA A</xLgr>"
        "<nro>1</nro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF></enderEmit>"
        "<CRT>3</CRT></emit>\r\n<dest><CNPJ>44555666000190</CNPJ><xNome>CLIENTE</xNome>"
        "<enderDest><xLgr>RUA B</xLgr><nro>2</nro><cMun>3304557</cMun></enderDest></dest>\r\n");
    for (int i = 1; i <= itens; ++i)
        t += Item(i);
    t += QStringLiteral(
        "<total><ICMSTot><vBC>1.00</vBC><vICMS>1.00</vICMS><vProd>1.00</vProd><vNF>1.00</vNF>"
        "</ICMSTot></total>\r\n<transp><modFrete>9</modFrete></transp>\r\n<cobr><fat>"
        "<nFat>1</nFat><vLiq>1.00</vLiq></fat><dup><nDup>001</nDup><dVenc>2019-07-03</dVenc>"
        "<vDup>1.00</vDup></dup></cobr>\r\n<infAdic><infCpl>OBS</infCpl></infAdic></infNFe>"
        "</NFe><protNFe versao=\"4.00\"><infProt><nProt>1</nProt></infProt></protNFe></nfeProc>"
        "\r\n");
    return t;
}

// Best time, in milliseconds, of reading the text into a new holder.
double Ler(const QString& texto, int itensEsperados) {
    double melhor = 1e300;
    for (int i = 0; i < kLeiturasPorRodada; ++i) {
        TNotaFiscal nf;
        QElapsedTimer t;
        t.start();
        nf.LerXml(texto);
        melhor = std::min(melhor, double(t.nsecsElapsed()) / 1e6);
        if (nf.ErroEstrutura || nf.NFE->Det.Count() != itensEsperados) {
            std::fprintf(stderr, "leitura incompleta: %d de %d itens\n", nf.NFE->Det.Count(),
                         itensEsperados);
            std::exit(2);
        }
    }
    return melhor;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString pequeno = Documento(99);
    const QString grande = Documento(990);
    std::printf(
        "nfe_leitura: LerXml de uma NF-e de 990 itens contra a mesma com 99 itens "
        "(limite %.0fx)\n",
        kLimite);
    double pior = 0;
    for (int r = 1; r <= kRodadas; ++r) {
        const double t99 = Ler(pequeno, 99);
        const double t990 = Ler(grande, 990);
        const double razao = t990 / t99;
        pior = std::max(pior, razao);
        std::printf("rodada %d: 99 itens %.3f ms, 990 itens %.3f ms, razao %.2fx\n", r, t99, t990,
                    razao);
    }
    std::printf("pior razao %.2fx: %s\n", pior,
                pior <= kLimite ? "dentro do limite" : "ACIMA DO LIMITE");
    return pior <= kLimite ? 0 : 1;
}
