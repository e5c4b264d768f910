// Cost of importing CF-e SAT files against the inserts they end in:
//
// A folder of 2,000 CF-e sales of 5 items each (registered products, bar codes and ECF) is
// imported through TImportaXmlNfe::ImportaPastaXml (parse, walk, lookups, one insert per item,
// the file moved and its outcome lines written). The yardstick inserts the same 10,000 movement
// rows through TMovtoECF::Incluir alone, with the importer's settings. One warm-up, then the
// rounds (3 unless given), both in turn; the rows are removed between runs. The machine's load
// is printed with each round.
//
//   xml_cfe [rounds]   (exit code 1 when the median ratio passes 3x)

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BancoBench.h"
#include "U_ConexaoServidorDBO.h"
#include "U_FuncoesBasicas.h"
#include "U_ImportaXmlNfe.h"
#include "U_MovtoECF.h"

namespace {

// Both sides must store kCupons * kItensCupom rows, 2,000 * 5 = 10,000, and each run is checked
// against that product.
constexpr int kCupons = 2000;
constexpr int kItensCupom = 5;
// Popular writes this 200 out literally in its generate_series calls, so raising it here alone
// would put products and bar codes in the coupons that are not registered.
constexpr int kProdutos = 200;
const char* const kContribuinteCFe = "41555666000193";
const char* const kEstabCFe = "41555666000274";

// Registers what the generated XML refers to: the issuing establishment, unit UN, products P1 to
// P200 with one bar code each, and the ECF numbered 12 whose serial 900001234 is the nserieSAT of
// each coupon. The identifiers are literals here and must change together with the constants and
// the generators below. The closing analyze gives the planner statistics before the first run.
void Popular(PGconn* pq) {
    Bench::Exigir(
        pq,
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
        "values ('41555666000193', 'Alvo', '41555666000193');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cnpj_licenca) values ('41555666000193', '41555666000274', "
        "'Loja', '41555666000193');"
        "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, cnpj_licenca) "
        "values ('41555666000193', 'UN', 'Unidade', '41555666000193');"
        "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
        "des_produto, und_produto, cod_fsistema, cnpj_licenca) select '41555666000193', 'P' || "
        "g, 0, 'PRODUTO ' || g, 'UN', 'LEDRAVON01', '41555666000193' from generate_series(1, "
        "200) g;"
        "insert into tab_fgtin (cod_fcontribuinte, cod_fproduto, cod_gtin, cod_ftipo_ativ_item, "
        "und_gtin, emb_gtin, cnpj_licenca) select '41555666000193', 'P' || g, '789' || "
        "lpad(g::text, 10, '0'), 0, 'UN', 1, '41555666000193' from generate_series(1, 200) g;"
        "insert into tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, cod_fmodelo, "
        "dta_registro, "
        "num_fab_ecf, cnpj_licenca) values ('41555666000193', '41555666000274', 12, '59', date "
        "'2014-01-01', "
        "'900001234', '41555666000193');"
        "analyze");
}

// Walks the products in blocks of five: coupon 1 takes P6 to P10, coupon 39 ends at P200 and
// coupon 40 starts again at P1. As 200 is a multiple of 5, no coupon repeats a product.
QString Produto(int Cupom, int Item) {
    return QStringLiteral("P%1").arg((Cupom * kItensCupom + Item) % kProdutos + 1);
}

// Uses the index of Produto, so code and bar code name the same product. The number is padded to
// ten digits as in Popular's lpad: coupon 1, item 0 gives 7890000000006.
QString Barras(int Cupom, int Item) {
    return QStringLiteral("789") + QString::number((Cupom * kItensCupom + Item) % kProdutos + 1)
                                       .rightJustified(10, QLatin1Char('0'));
}

// Prices run from 1.50 to 40.50; coupon 1, item 0 gives 1 + 1 % 40 = 2, so 2.50. It stays text so
// that the XML and the direct inserts start from the same value.
QString Valor(int Cupom, int Item) {
    return QString::number(1 + (Cupom + Item) % 40) + QStringLiteral(".50");
}

// Builds 44 digits: 6 + 14 + 11 + 6 + 7. State, year and month, issuer, model and serial agree
// with the fields TextoCupom writes, and the six-digit coupon number makes each key distinct.
QString Chave(int Cupom) {
    return QStringLiteral("352403") + QLatin1String(kEstabCFe) + QStringLiteral("59900001234") +
           QString::number(Cupom).rightJustified(6, QLatin1Char('0')) + QStringLiteral("1234560");
}

// One indented CF-e sale as a SAT device writes it.
QString TextoCupom(int Cupom) {
    QString itens;
    // The single arg(i + 1) fills %1, the lowest marker, and the three-argument call then fills %2
    // to %4 in one pass. The tax amounts stay the same whatever the price; IncluirPelaClasse
    // stores these same amounts, so a change belongs in both places.
    for (int i = 0; i < kItensCupom; ++i)
        itens += QStringLiteral(
                     "    <det nItem=\"%1\">\n      <prod>\n        <cProd>%2</cProd>\n        "
                     "<cEAN>%3</cEAN>\n        <xProd>PRODUTO %2</xProd>\n        "
                     "<NCM>22021000</NCM>\n        <CFOP>5102</CFOP>\n        <uCom>UN</uCom>\n"
                     "        <qCom>1.0000</qCom>\n        <vUnCom>%4</vUnCom>\n        "
                     "<vProd>%4</vProd>\n        <indRegra>A</indRegra>\n        "
                     "<vItem>%4</vItem>\n      </prod>\n      <imposto>\n        <ICMS>\n"
                     "          <ICMS00>\n            <Orig>0</Orig>\n            <CST>00</CST>\n"
                     "            <pICMS>18.00</pICMS>\n            <vICMS>0.27</vICMS>\n"
                     "          </ICMS00>\n        </ICMS>\n        <PIS>\n          <PISAliq>\n"
                     "            <CST>01</CST>\n            <vBC>%4</vBC>\n            "
                     "<pPIS>0.0165</pPIS>\n            <vPIS>0.02</vPIS>\n          </PISAliq>\n"
                     "        </PIS>\n        <COFINS>\n          <COFINSAliq>\n            "
                     "<CST>01</CST>\n            <vBC>%4</vBC>\n            "
                     "<pCOFINS>0.0760</pCOFINS>\n            <vCOFINS>0.11</vCOFINS>\n"
                     "          </COFINSAliq>\n        </COFINS>\n      </imposto>\n    </det>\n")
                     .arg(i + 1)
                     .arg(Produto(Cupom, i), Barras(Cupom, i), Valor(Cupom, i));
    // The items are appended after arg has run on the header, so their text is not searched for
    // markers.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CFe>\n  <infCFe Id=\"CFe%1\" "
               "versao=\"0.07\">\n    <ide>\n      <cUF>35</cUF>\n      <mod>59</mod>\n      "
               "<nserieSAT>900001234</nserieSAT>\n      <nCFe>%2</nCFe>\n      "
               "<dEmi>20240315</dEmi>\n      <hEmi>101010</hEmi>\n      "
               "<numeroCaixa>012</numeroCaixa>\n    </ide>\n    <emit>\n      <CNPJ>%3</CNPJ>\n"
               "      <xNome>LOJA</xNome>\n    </emit>\n    <dest>\n      "
               "<CPF>12345678909</CPF>\n    </dest>\n")
               .arg(Chave(Cupom), QString::number(Cupom), QLatin1String(kEstabCFe)) +
           itens + QStringLiteral("  </infCFe>\n</CFe>\n");
}

void GravarPasta(const QString& Pasta) {
    QDir().mkpath(Pasta);
    for (int c = 1; c <= kCupons; ++c) {
        // Zero padding to five digits, as in cfe00001.xml, makes name order equal to coupon order.
        QFile f(Pasta + QStringLiteral("/cfe%1.xml").arg(c, 5, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly))
            throw EVorstalError(QStringLiteral("Não foi possível gravar ") + f.fileName());
        // The QFile goes out of scope on each pass, which flushes and closes it before the next
        // one is opened.
        f.write(TextoCupom(c).toUtf8());
    }
}

// Empties the movement table between runs. The commit has to come before the vacuum, because
// PostgreSQL refuses VACUUM inside a transaction block and can only reclaim rows whose deletion is
// committed. Without it the next run would work on a table full of dead rows.
void Apagar(TConexaoServidor& c) {
    c.ExecutarSQL(QStringLiteral("delete from tab_fmovto_ecf"));
    c.CommitTransaction();
    c.ExecutarSQL(QStringLiteral("vacuum analyze tab_fmovto_ecf"));
}

qint64 Linhas(TConexaoServidor& c) {
    TClientDataSet ds;
    c.AbrirSQL(QStringLiteral("select count(*) from tab_fmovto_ecf"), ds);
    return ds.Fields(0)->AsInteger();
}

// The rows the import stores, through the movement class alone.
void IncluirPelaClasse(TConexaoServidor& c) {
    // One object serves all 10,000 rows: the fields set before the loops hold for every row, the
    // others are overwritten per coupon or per item. A field that varies must therefore be
    // assigned inside the loops, or it keeps the value of the previous row.
    auto m = TClasseNegocio::Novo<TMovtoECF>(&c, nullptr);
    m->Setcnpj_licenca(QLatin1String(kContribuinteCFe));
    m->SetFlgIntegracao(true);
    m->SetFlgControlaTransacao(true);
    m->cod_fcontribuinte = QLatin1String(kContribuinteCFe);
    m->cod_festabelecimento = QLatin1String(kEstabCFe);
    m->Setflg_status_reg(0);
    // The two trailing spaces bring the value to ten characters and are part of it.
    m->cod_fsistema = QStringLiteral("VOLMERIK  ");
    m->cod_fmodelo = QStringLiteral("59");
    // Register 12 is the cod_fecf of Popular and the numeroCaixa 012 of the XML.
    m->num_ecf = 12;
    m->ecf_numero = QStringLiteral("0012");
    m->dta_movto_ecf = QDate(2024, 3, 15);
    m->cod_fparticipante = QStringLiteral("12345678909");
    for (int cupom = 1; cupom <= kCupons; ++cupom) {
        m->chv_cfe = Chave(cupom);
        m->nr_seq_oper = QString::number(cupom);
        for (int i = 0; i < kItensCupom; ++i) {
            const double valor = Valor(cupom, i).toDouble();
            // Taken anew for each row, since the object is reused, and inside the timed run, so
            // the cost of numbering counts in the yardstick.
            m->num_fmovto_ecf = m->PegarProximoSequencial();
            m->cod_fproduto = Produto(cupom, i);
            m->cod_fbarras = Barras(cupom, i);
            m->cod_fncm = QStringLiteral("22021000");
            m->cod_fcfop = 5102;
            m->und_mvto_ecf = QStringLiteral("UN");
            m->qtd_item = 1;
            m->vlr_item = valor;
            // Orig 0 followed by CST 00 of the XML.
            m->cod_fcst_icms = QStringLiteral("000");
            m->alq_icms = 18;
            m->vlr_icms = 0.27;
            m->vlr_bc_icms = valor;
            m->flg_ind_trib = QStringLiteral("T");
            m->cod_fcst_pis = 1;
            m->vlr_bc_pis = valor;
            m->alq_pis = 0.0165;
            m->vlr_pis = 0.02;
            m->cod_fcst_cofins = 1;
            m->vlr_bc_cofins = valor;
            m->alq_cofins = 0.076;
            m->vlr_cofins = 0.11;
            m->Incluir();
        }
    }
}

// Returns the one-minute load average, or -1 when the system cannot supply it; the value is only
// printed and does not affect the verdict.
double Carga() {
    double carga[1] = {0};
    return getloadavg(carga, 1) == 1 ? carga[0] : -1;
}

}  // namespace

// Populates the database, then runs import and direct inserts in each round and judges the median
// of their ratios. Exits with 0 within the limit, 1 above it and 2 when an exception stopped the
// measurement.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, so such an argument means one round, not the
    // default three.
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    int rc = 0;
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Popular(pq);
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        QTemporaryDir trabalho;

        std::vector<double> razoes;
        // Round 0 is the warm-up, so three rounds make four passes.
        for (int r = 0; r <= rodadas; ++r) {
            // The import moves the files it reads, so each round gets a fresh folder, written
            // before any timer starts.
            const QString pasta = trabalho.path() + QStringLiteral("/rodada%1").arg(r);
            GravarPasta(pasta);
            const double carga = Carga();
            // A new importer is built for each run, and its setup is timed along with the import.
            // Licence and taxpayer are set before the establishments are loaded.
            const auto importar = [&] {
                TImportaXmlNfe importador(&conexao);
                importador.SetCnpjLicenca(QLatin1String(kContribuinteCFe));
                importador.SetContribuinte(QLatin1String(kContribuinteCFe));
                importador.CarregarEstabelecimentos();
                importador.CriarDataSetDataMaxMin();
                importador.ImportaPastaXml(pasta);
            };
            // Called after each run, outside the timing. A run that stored fewer or more than
            // 10,000 rows throws, so skipped coupons cannot pass for speed; otherwise the table is
            // emptied for the run that follows.
            const auto conferir = [&](const char* Caminho) {
                const qint64 n = Linhas(conexao);
                if (n != qint64(kCupons) * kItensCupom)
                    throw EVorstalError(QStringLiteral("%1: %2 linhas de %3")
                                            .arg(QLatin1String(Caminho))
                                            .arg(n)
                                            .arg(kCupons * kItensCupom));
                Apagar(conexao);
            };
            double tImportar = 0;
            double tIncluir = 0;
            // Alternating which runs first, so that a burst of load hits both alike.
            if (r % 2 == 0) {
                tImportar = Bench::Cronometrar(importar);
                conferir("importação");
                tIncluir = Bench::Cronometrar([&] { IncluirPelaClasse(conexao); });
                conferir("Incluir");
            } else {
                // With three rounds, the inserts go first in rounds 1 and 3 and the import in
                // round 2 and the warm-up.
                tIncluir = Bench::Cronometrar([&] { IncluirPelaClasse(conexao); });
                conferir("Incluir");
                tImportar = Bench::Cronometrar(importar);
                conferir("importação");
            }
            if (r == 0)
                continue;  // warm-up
            // The ratio pairs two runs of the same round: 4,500 ms against 1,500 ms gives 3.00.
            razoes.push_back(tImportar / tIncluir);
            std::printf("round %d: import %.0f ms, Incluir %.0f ms, ratio %.2f (load %.2f)\n", r,
                        tImportar, tIncluir, tImportar / tIncluir, carga);
            std::fflush(stdout);
        }
        // At least one round is always recorded, so the median and the two extremes below have a
        // value to work on.
        const double mediana = Bench::Mediana(razoes);
        std::printf("%d CF-e of %d items, %d rounds: median ratio %.2f (%.2f-%.2f), limit 3\n",
                    kCupons, kItensCupom, rodadas, mediana,
                    *std::min_element(razoes.begin(), razoes.end()),
                    *std::max_element(razoes.begin(), razoes.end()));
        // Exactly 3.0 still passes.
        if (mediana > 3.0)
            rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", MensagemExcecao(e).toUtf8().constData());
        // Keeps a failed measurement distinct from a slow one.
        rc = 2;
    }
    return rc;
}
