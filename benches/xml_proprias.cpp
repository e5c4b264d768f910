// Cost of importing own-issue NF-e: a folder of 1,000 NF-e of 10 items each imported by
// TImportaXmlNfe::ImportaPastaXml (reading, lookups, recipient, outcome files and the document
// write), against storing the same documents (as the import stored them, read back) through
// TDoctoFiscal::Incluir alone. Each round imports the folder, reads the documents back, deletes
// them and stores them again; it prints its ratio, then the median. Runs on a private cluster of
// its own in the temporary folder.
//
//   xml_proprias [rounds]   (exit code 1 when the median ratio is over 3)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_DoctoFiscal.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_ImportaXmlNfe.h"
#include "U_ListaFilhos.h"

namespace {

// Builds its input by hand and times two ways of storing it within one process. Popular inserts
// the taxpayer and its establishment, GravarPasta writes one file per number from Nfe, and main
// lets the importer store them. LerDocumentos then turns the stored rows back into objects, the
// tables are emptied, and the objects are stored again under the second clock. The read-back has
// to come before the deletes, since the rows are its only source. Writing the files and setting up
// the importer stay outside both clocks.
const int kDocumentos = 1000;
const int kItens = 10;
const char* const kContribuinte = "41555666000193";
// The issuer in the access key and in the emit group, and the establishment Popular registers:
// that match is what makes the documents own-issue. Popular repeats this number and kContribuinte
// as literals, so a change here must be made there too.
const char* const kEstab = "41555666000274";

// Both rows carry the licence number that main later gives the importer and LerDocumentos gives
// the documents, so all the data sit under one licence.
void Popular(PGconn* pq) {
    Bench::Exigir(pq,
                  "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                  "cnpj_licenca) values ('41555666000193', 'Bench', '41555666000193');"
                  "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                  "cnpj_licenca) values ('41555666000193', '41555666000274', '41555666000193')");
}

// The body has 43 digits: 6 for state, year and month, 14 for the establishment, 5 for model and
// series, 9 for the document number, 9 for emission type and code. Modulo11 adds the check digit
// that makes 44. The parts repeat what Nfe writes in ide (cUF 35, dhEmi in 2024-03, mod 55, serie
// 1, tpEmis 1, cNF 00000001), so changing one side means changing the other.
QString Chave(int n) {
    const QString corpo =
        QStringLiteral("352403") + QLatin1String(kEstab) + QStringLiteral("55001") +
        QString::number(n).rightJustified(9, QLatin1Char('0')) + QStringLiteral("100000001");
    return corpo + FuncoesBasicas::Modulo11(corpo);
}

// An authorised, signed NF-e of the establishment to a consumer, items alternating between
// ICMS 00 and CSOSN 102.
QString Nfe(int n) {
    const QString chave = Chave(n);
    QString itens;
    // Counting from 1 gives nItem its first value and makes the odd items the ICMS00 ones: 5 of
    // the 10, each with a base of 25.00 and a tax of 4.50.
    for (int i = 1; i <= kItens; ++i)
        itens += QStringLiteral(
                     "<det nItem=\"%1\"><prod><cProd>PRD%1</cProd><cEAN>SEM GTIN</cEAN><xProd>"
                     "PRODUTO %1</xProd><NCM>73181500</NCM><CFOP>5102</CFOP><uCom>UN</uCom>"
                     "<qCom>2.0000</qCom><vUnCom>12.50</vUnCom><vProd>25.00</vProd><cEANTrib>SEM "
                     "GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>2.0000</qTrib><vUnTrib>12.50"
                     "</vUnTrib><indTot>1</indTot></prod><imposto><ICMS>%2</ICMS><PIS><PISAliq>"
                     "<CST>01</CST><vBC>25.00</vBC><pPIS>1.65</pPIS><vPIS>0.41</vPIS></PISAliq>"
                     "</PIS><COFINS><COFINSAliq><CST>01</CST><vBC>25.00</vBC><pCOFINS>7.60"
                     "</pCOFINS><vCOFINS>1.90</vCOFINS></COFINSAliq></COFINS></imposto></det>\n")
                     .arg(i)
                     .arg(i % 2 ? QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3"
                                                 "</modBC><vBC>25.00</vBC><pICMS>18.00</pICMS>"
                                                 "<vICMS>4.50</vICMS></ICMS00>")
                                : QStringLiteral("<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN>"
                                                 "</ICMSSN102>"));
    // The totals near the end are literals that must agree with the items: 10 x 25.00 gives vProd
    // 250.00, 5 x 25.00 gives vBC 125.00, 5 x 4.50 gives vICMS 22.50, 10 x 0.41 gives vPIS 4.10
    // and 10 x 1.90 gives vCOFINS 19.00. Changing kItens or an item's values means working them
    // out again.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc versao=\"4.00\" "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n<NFe "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n<infNFe Id=\"NFe%1\" "
               "versao=\"4.00\">\n<ide><cUF>35</cUF><cNF>00000001</cNF><natOp>VENDA</natOp>"
               "<mod>55</mod><serie>1</serie><nNF>%2</nNF><dhEmi>2024-03-15T10:00:00-03:00"
               "</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG><tpImp>1</tpImp>"
               "<tpEmis>1</tpEmis><cDV>%3</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>1"
               "</indFinal><indPres>1</indPres><procEmi>0</procEmi><verProc>1.0</verProc></ide>\n"
               "<emit><CNPJ>%4</CNPJ><xNome>EMITENTE</xNome><enderEmit><xLgr>RUA A</xLgr><nro>1"
               "</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP"
               "</UF><CEP>01001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit><IE>"
               "111222333444</IE><CRT>3</CRT></emit>\n<dest><CPF>12345678909</CPF><xNome>"
               "CONSUMIDOR</xNome><enderDest><xLgr>RUA B</xLgr><nro>2</nro><xBairro>BAIRRO"
               "</xBairro><cMun>4106902</cMun><xMun>CURITIBA</xMun><UF>PR</UF><CEP>80000000</CEP>"
               "<cPais>1058</cPais><xPais>BRASIL</xPais></enderDest><indIEDest>9</indIEDest>"
               "</dest>\n")
               .arg(chave, QString::number(n), chave.right(1), QLatin1String(kEstab)) +
           itens +
           QStringLiteral(
               "<total><ICMSTot><vBC>125.00</vBC><vICMS>22.50</vICMS><vICMSDeson>0.00"
               "</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00"
               "</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>250.00</vProd><vFrete>0.00</vFrete>"
               "<vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>"
               "0.00</vIPIDevol><vPIS>4.10</vPIS><vCOFINS>19.00</vCOFINS><vOutro>0.00</vOutro>"
               "<vNF>250.00</vNF></ICMSTot></total>\n<transp><modFrete>9</modFrete></transp>\n"
               "</infNFe>\n<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
               "<Reference URI=\"#NFe%1\"></Reference></SignedInfo><SignatureValue>YXNz"
               "</SignatureValue></Signature>\n</NFe>\n<protNFe versao=\"4.00\"><infProt><tpAmb>1"
               "</tpAmb><chNFe>%1</chNFe><nProt>135240000000001</nProt><cStat>100</cStat>"
               "</infProt></protNFe>\n</nfeProc>\n")
               .arg(chave);
}

// The same n numbers the file and the document in its key, so no two files share a key. Names run
// from nfe00001.xml to nfe01000.xml.
void GravarPasta(const QString& Pasta) {
    QDir().mkpath(Pasta);
    for (int n = 1; n <= kDocumentos; ++n) {
        QFile f(Pasta + QStringLiteral("/nfe%1.xml").arg(n, 5, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly))
            throw EVorstalError(QStringLiteral("Não foi possível gravar ") + f.fileName());
        // The bytes must be UTF-8, as the XML declaration in Nfe states. The file is closed when f
        // leaves scope at the end of each turn.
        f.write(Nfe(n).toUtf8());
    }
}

// The stored documents, each a new object filled from its stored header and items, ready to be
// stored again as the import stores them (integration mode, own transaction).
std::vector<TNegocioPtr<TDoctoFiscal>> LerDocumentos(TConexaoServidor& c) {
    // Walks the two result sets as a merge: both are ordered by cod_fdocto_fiscal and itens only
    // moves forward, so the items are read in one pass instead of being searched for each header.
    // An item whose code matched no header would stop the walk there and leave the later documents
    // without items.
    std::vector<TNegocioPtr<TDoctoFiscal>> r;
    TClientDataSet capas, itens;
    c.AbrirSQL(QStringLiteral("select * from tab_fdocto_fiscal order by cod_fdocto_fiscal"), capas);
    c.AbrirSQL(QStringLiteral("select * from tab_fdocto_fiscal_item order by cod_fdocto_fiscal, "
                              "cod_fdocto_fiscal_item"),
               itens);
    itens.First();
    for (capas.First(); !capas.Eof(); capas.Next()) {
        auto d = TClasseNegocio::Novo<TDoctoFiscal>(&c);
        d->SetFlgIntegracao(true);
        d->SetFlgControlaTransacao(true);
        d->DataSetToAtributo(&capas);
        // Set after the header copy, so that it replaces whatever the copy left there.
        d->Setcnpj_licenca(QLatin1String(kContribuinte));
        TListaFilhos* lista = d->ListaDoctoFiscalItem();
        TClientDataSet* ds = lista->DataSetControle();
        while (!itens.Eof() &&
               itens.FieldByName(QStringLiteral("COD_FDOCTO_FISCAL"))->AsInteger() ==
                   d->cod_fdocto_fiscal) {
            lista->IncluirFilho();
            for (int i = 0; i < itens.FieldCount(); ++i) {
                // Columns are matched by name, and one the child dataset lacks is skipped, so the
                // two need not have the same layout.
                TField* origem = itens.Fields(i);
                if (TField* destino = ds->FindField(origem->FieldName()); destino != nullptr)
                    destino->SetValue(origem->Value());
            }
            ds->Post();
            itens.Next();
        }
        r.push_back(std::move(d));
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Text that is not a number gives 0 from atoi and is raised to 1, so razoes has at least one
    // entry when its median, minimum and maximum are taken.
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    int rc = 0;
    try {
        // Declared before the connection, so it is destroyed after it, also when an exception
        // leaves the block.
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Popular(pq);
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        QTemporaryDir trabalho;

        std::vector<double> razoes;
        // Runs rodadas + 1 times: with 3 asked for, r goes 0, 1, 2, 3 and the last three are kept.
        for (int r = 0; r <= rodadas; ++r) {
            // A new folder per round gives the importer the same unread files each time, whatever
            // it did in the previous one.
            const QString pasta = trabalho.path() + QStringLiteral("/rodada%1").arg(r);
            GravarPasta(pasta);
            TImportaXmlNfe importador(&conexao);
            importador.SetCnpjLicenca(QLatin1String(kContribuinte));
            importador.SetContribuinte(QLatin1String(kContribuinte));
            importador.CarregarEstabelecimentos();
            importador.SetDT_Padrao(TDateTime::FromQDate(QDate(2024, 3, 31)));
            importador.CriarDataSetDataMaxMin();
            const double tImportar = Bench::Cronometrar([&] { importador.ImportaPastaXml(pasta); });
            const auto documentos = LerDocumentos(conexao);
            // A document the importer did not store would make the two clocks cover different
            // amounts of work, so the run ends here instead of printing a ratio.
            if (int(documentos.size()) != kDocumentos)
                throw EVorstalError(QStringLiteral("%1 documentos importados de %2")
                                        .arg(documentos.size())
                                        .arg(kDocumentos));
            conexao.ExecutarSQL(QStringLiteral("delete from tab_fdocto_fiscal_item"), 0);
            conexao.ExecutarSQL(QStringLiteral("delete from tab_fdocto_fiscal"), 0);
            conexao.CommitTransaction();
            const double tIncluir = Bench::Cronometrar([&] {
                for (const auto& d : documentos)
                    d->Incluir();
            });
            conexao.ExecutarSQL(QStringLiteral("delete from tab_fdocto_fiscal_item"), 0);
            conexao.ExecutarSQL(QStringLiteral("delete from tab_fdocto_fiscal"), 0);
            conexao.CommitTransaction();
            if (r == 0)
                continue;  // warm-up: the registers are created here
            // Import time over store time: 900 ms against 450 ms gives 2.00.
            razoes.push_back(tImportar / tIncluir);
            std::printf("round %d: import %.0f ms, Incluir %.0f ms, ratio %.2f\n", r, tImportar,
                        tIncluir, tImportar / tIncluir);
            std::fflush(stdout);
        }
        const double mediana = Bench::Mediana(razoes);
        std::printf(
            "%d own-issue NF-e of %d items, %d rounds: median ratio %.2f (%.2f-%.2f), "
            "limit 3\n",
            kDocumentos, kItens, rodadas, mediana, *std::min_element(razoes.begin(), razoes.end()),
            *std::max_element(razoes.begin(), razoes.end()));
        // Strictly above the limit: 3.00 itself passes. The 3 in the printed text is a separate
        // literal. An exception ends with code 2, which tells a failed run from a slow one.
        if (mediana > 3.0)
            rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", MensagemExcecao(e).toUtf8().constData());
        rc = 2;
    }
    return rc;
}
