// Cost of importing received NF-e: with 200,000 booked entry items of 50 suppliers in the
// database, a folder of 200 NF-e of 20 items each, every item finding its last entry there, is
// imported by TImportaXmlNfe::ImportaPastaXml (reading, lookups, supplier, entry taxation,
// staging, booking and the staged copy's deletion), against storing the same staged documents
// through TEDoctoFiscal::Incluir alone. Each round imports the folder, rebuilds the staged
// documents from what was booked, removes the booked copies and stores the staged ones; it
// prints its ratio, then the median. Runs on a private cluster of its own in the temporary
// folder.
//
//   xml_entrada [rounds] [booked documents]   (exit code 1 when the median ratio is over 5)

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_EDoctoFiscal.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_ImportaXmlNfe.h"
#include "U_ListaFilhos.h"

namespace {

const int kDocumentos = 200;
const int kItens = 20;
const int kFornecedores = 50;
// Booked documents of 20 items: 200,000 items unless told otherwise.
int kEscriturados = 10000;
const char* const kContribuinte = "41555666000193";
const char* const kEstab = "41555666000274";

// A valid CNPJ for supplier s.
QString CnpjFornecedor(int s) {
    QString base = QStringLiteral("55") + QString::number(s).rightJustified(6, QLatin1Char('0')) +
                   QStringLiteral("0001");
    for (int digito = 0; digito < 2; ++digito) {
        int soma = 0;
        int peso = base.size() - 7;
        for (const QChar c : base) {
            soma += c.digitValue() * peso;
            peso = peso == 2 ? 9 : peso - 1;
        }
        const int resto = soma % 11;
        base += QString::number(resto < 2 ? 0 : 11 - resto);
    }
    return base;
}

void Executar(PGconn* pq, const QString& sql) {
    Bench::Exigir(pq, sql.toUtf8().constData());
}

void Popular(PGconn* pq) {
    Executar(pq, QStringLiteral(
                     "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                     "cnpj_licenca, cod_ajuste_icms) values ('%1', 'Bench', '%1', 'SP90090104');"
                     "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                     "cnpj_licenca) values ('%1', '%2', '%1');"
                     "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
                     "cnpj_licenca) values ('%1', 'UN', 'Unidade', '%1');"
                     "create table bench_fornecedor (num int primary key, cnpj varchar(14))")
                     .arg(QLatin1String(kContribuinte), QLatin1String(kEstab)));
    QString fornecedores;
    for (int s = 0; s < kFornecedores; ++s)
        fornecedores += (s ? QStringLiteral(", ") : QString()) +
                        QStringLiteral("(%1, '%2')").arg(s).arg(CnpjFornecedor(s));
    Executar(pq, QStringLiteral("insert into bench_fornecedor values ") + fornecedores);
    // Each supplier sells 20 products; its code "C<i>" is tied to the taxpayer's "P<s>_<i>".
    Executar(pq, QStringLiteral(
                     "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                     "nom_participante, cod_fmunicipio, cnpj_licenca) select '%1', cnpj, "
                     "'FORNECEDOR ' || num, 3106200, '%1' from bench_fornecedor;"
                     "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
                     "und_produto, cod_ftipo_ativ_item, cod_fncm, cod_ftipi, cnpj_licenca) select "
                     "'%1', 'P' || f.num || '_' || i, 'PRODUTO ' || f.num || '_' || i, 'UN', 0, "
                     "'73181500', 0, '%1' from bench_fornecedor f, generate_series(0, %2) i;"
                     "insert into tab_fcredencial_produto (chv_credencial_produto, "
                     "cod_fcontribuinte, cod_ftipo_ativ_item, cod_fproduto, cod_fparticipante, "
                     "cod_eproduto, cod_credencial, dta_cadastro, cnpj_licenca) select "
                     "md5(f.cnpj || i), '%1', 0, 'P' || f.num || '_' || i, f.cnpj, 'C' || i, "
                     "nextval('seq_fcredencial_produto'), current_date, '%1' from "
                     "bench_fornecedor f, generate_series(0, %2) i")
                     .arg(QLatin1String(kContribuinte))
                     .arg(kItens - 1));
    // The booked entries, spread over the last 300 days.
    Executar(pq, QStringLiteral(
                     "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                     "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                     "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_serie, "
                     "num_docto_fiscal, dta_docto_fiscal, dta_ent_sai_exec_serv, cnpj_licenca) "
                     "select '%1', '%2', d, '2', f.cnpj, 'VOLMERIK  ', "
                     "to_char(current_date - mod(d, 300), 'YYYYMM')::int, '1', '55', '00', '1', d, "
                     "current_date - mod(d, 300), current_date - mod(d, 300), '%1' from "
                     "generate_series(1, %3) d join bench_fornecedor f on (f.num = mod(d, %4));"
                     "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, "
                     "cod_festabelecimento, cod_fdocto_fiscal, flg_docto_fiscal, "
                     "cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal_item, "
                     "cod_fproduto, cod_ftipo_ativ_item, qtd_item, und_item, vlr_item, "
                     "cod_fcfop_dif, cod_fcst_icms_dif, cod_fcfop, cod_fcst_icms, alq_icms, "
                     "cod_fcst_ipi, alq_ipi, cod_fcst_pis, alq_pis, cod_fcst_cofins, alq_cofins, "
                     "cod_fnatureza_operacao, cnpj_licenca) select d.cod_fcontribuinte, "
                     "d.cod_festabelecimento, d.cod_fdocto_fiscal, '2', d.cod_fparticipante, "
                     "d.cod_fsistema, d.chv_escrita, i + 1, 'P' || f.num || '_' || i, 0, 1, "
                     "'UN', 50, 5102, '000', 1102, '000', 18, '03', 0, 50, 1.65, 50, 7.60, "
                     "'COMPRA', '%1' from tab_fdocto_fiscal d join bench_fornecedor f on "
                     "(f.cnpj = d.cod_fparticipante), generate_series(0, %5) i;"
                     "select setval('seq_fdocto_fiscal', %3 + 1)")
                     .arg(QLatin1String(kContribuinte), QLatin1String(kEstab))
                     .arg(kEscriturados)
                     .arg(kFornecedores)
                     .arg(kItens - 1));
    // No maintenance of the server's own during the rounds: each side is preceded by its own.
    Bench::Exigir(pq,
                  "do $$ declare t record; begin for t in select tablename from pg_tables where "
                  "tableowner = current_user loop execute format('alter table %I set "
                  "(autovacuum_enabled = false)', t.tablename); end loop; end $$");
}

QString Chave(int n, const QDate& Emissao) {
    const QString corpo = QStringLiteral("31") + Emissao.toString(QStringLiteral("yyMM")) +
                          CnpjFornecedor(n % kFornecedores) + QStringLiteral("55001") +
                          QString::number(n).rightJustified(9, QLatin1Char('0')) +
                          QStringLiteral("100000007");
    return corpo + FuncoesBasicas::Modulo11(corpo);
}

// An authorised, signed NF-e of supplier n % 50 to the establishment, 20 items at ICMS 18 %.
QString Nfe(int n, const QDate& Emissao) {
    const QString chave = Chave(n, Emissao);
    QString itens;
    for (int i = 0; i < kItens; ++i)
        itens += QStringLiteral(
                     "<det nItem=\"%1\"><prod><cProd>C%2</cProd><cEAN>SEM GTIN</cEAN><xProd>"
                     "ITEM %2</xProd><NCM>73181500</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>"
                     "1.0000</qCom><vUnCom>100.00</vUnCom><vProd>100.00</vProd><cEANTrib>SEM "
                     "GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>1.0000</qTrib><vUnTrib>100.00"
                     "</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig>"
                     "<CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>"
                     "18.00</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST><vBC>100.00</vBC>"
                     "<pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>"
                     "01</CST><vBC>100.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.60</vCOFINS>"
                     "</COFINSAliq></COFINS></imposto></det>\n")
                     .arg(i + 1)
                     .arg(i);
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc versao=\"4.00\" "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n<NFe "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n<infNFe Id=\"NFe%1\" "
               "versao=\"4.00\">\n<ide><cUF>31</cUF><cNF>00000007</cNF><natOp>VENDA</natOp>"
               "<mod>55</mod><serie>1</serie><nNF>%2</nNF><dhEmi>%3T10:00:00-03:00</dhEmi>"
               "<tpNF>1</tpNF><idDest>2</idDest><cMunFG>3106200</cMunFG><tpImp>1</tpImp><tpEmis>"
               "1</tpEmis><cDV>%4</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal>"
               "<indPres>1</indPres><procEmi>0</procEmi><verProc>1.0</verProc></ide>\n<emit>"
               "<CNPJ>%5</CNPJ><xNome>FORNECEDOR</xNome><enderEmit><xLgr>RUA F</xLgr><nro>10"
               "</nro><xBairro>CENTRO</xBairro><cMun>3106200</cMun><xMun>BELO HORIZONTE</xMun>"
               "<UF>MG</UF><CEP>30110000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>"
               "</enderEmit><IE>0011223340011</IE><CRT>3</CRT></emit>\n<dest><CNPJ>%6</CNPJ>"
               "<xNome>ESTABELECIMENTO</xNome><enderDest><xLgr>RUA E</xLgr><nro>2</nro><xBairro>"
               "BAIRRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><CEP>"
               "01001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderDest><indIEDest>1"
               "</indIEDest><IE>111222333444</IE></dest>\n")
               .arg(chave, QString::number(n), Emissao.toString(Qt::ISODate), chave.right(1),
                    CnpjFornecedor(n % kFornecedores), QLatin1String(kEstab)) +
           itens +
           QStringLiteral(
               "<total><ICMSTot><vBC>2000.00</vBC><vICMS>360.00</vICMS><vICMSDeson>0.00"
               "</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00"
               "</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>2000.00</vProd><vFrete>0.00</vFrete>"
               "<vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>"
               "0.00</vIPIDevol><vPIS>33.00</vPIS><vCOFINS>152.00</vCOFINS><vOutro>0.00</vOutro>"
               "<vNF>2000.00</vNF></ICMSTot></total>\n<transp><modFrete>0</modFrete></transp>\n"
               "</infNFe>\n<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
               "<Reference URI=\"#NFe%1\"></Reference></SignedInfo><SignatureValue>YXNz"
               "</SignatureValue></Signature>\n</NFe>\n<protNFe versao=\"4.00\"><infProt><tpAmb>1"
               "</tpAmb><chNFe>%1</chNFe><nProt>131240000000007</nProt><cStat>100</cStat>"
               "</infProt></protNFe>\n</nfeProc>\n")
               .arg(chave);
}

void GravarPasta(const QString& Pasta, const QDate& Emissao) {
    QDir().mkpath(Pasta);
    for (int n = 1; n <= kDocumentos; ++n) {
        QFile f(Pasta + QStringLiteral("/nfe%1.xml").arg(n, 5, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly))
            throw EVorstalError(QStringLiteral("Não foi possível gravar ") + f.fileName());
        f.write(Nfe(n, Emissao).toUtf8());
    }
}

const QString kImportados = QStringLiteral(
    "(cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal) in (select cod_fcontribuinte, "
    "cod_festabelecimento, cod_fdocto_fiscal from tab_fdocto_fiscal where chv_nfe is not null)");

// The booked documents of the import as staged documents, with new codes, ready to be stored
// as the import stores them (integration mode, own transaction).
std::vector<TNegocioPtr<TEDoctoFiscal>> Preparados(TConexaoServidor& c) {
    std::vector<TNegocioPtr<TEDoctoFiscal>> r;
    TClientDataSet capas, itens;
    c.AbrirSQL(QStringLiteral("select * from tab_fdocto_fiscal where chv_nfe is not null order "
                              "by cod_fdocto_fiscal"),
               capas);
    c.AbrirSQL(QStringLiteral("select * from tab_fdocto_fiscal_item where ") + kImportados +
                   QStringLiteral(" order by cod_fdocto_fiscal, cod_fdocto_fiscal_item"),
               itens);
    itens.First();
    for (capas.First(); !capas.Eof(); capas.Next()) {
        auto d = TClasseNegocio::Novo<TEDoctoFiscal>(&c);
        d->SetFlgIntegracao(true);
        d->SetFlgControlaTransacao(true);
        d->DataSetToAtributo(&capas);
        d->Setcnpj_licenca(QLatin1String(kContribuinte));
        d->cod_edocto_fiscal = d->PegarProximoSequencial();
        const qint64 codigo = capas.FieldByName(QStringLiteral("COD_FDOCTO_FISCAL"))->AsInteger();
        TListaFilhos* lista = d->ListaEDoctoFiscalItem();
        TClientDataSet* ds = lista->DataSetControle();
        while (!itens.Eof() &&
               itens.FieldByName(QStringLiteral("COD_FDOCTO_FISCAL"))->AsInteger() == codigo) {
            lista->IncluirFilho();
            for (int i = 0; i < itens.FieldCount(); ++i) {
                TField* origem = itens.Fields(i);
                if (TField* destino = ds->FindField(origem->FieldName()); destino != nullptr)
                    destino->SetValue(origem->Value());
            }
            ds->FieldByName(QStringLiteral("COD_EDOCTO_FISCAL"))->SetValue(d->cod_edocto_fiscal);
            ds->FieldByName(QStringLiteral("COD_EDOCTO_FISCAL_ITEM"))
                ->SetValue(itens.FieldByName(QStringLiteral("COD_FDOCTO_FISCAL_ITEM"))->Value());
            ds->Post();
            itens.Next();
        }
        r.push_back(std::move(d));
    }
    return r;
}

// Both sides start from the same tables: what the last round left (dead rows of the booked and
// staged copies, statistics of another fill) is cleaned and counted again, untimed, before each
// side. The server's own maintenance is kept off these tables, so it cannot strike in the middle
// of one side and not the other.
void Reiniciar(PGconn* pq) {
    // The shared catalogs, which only the superuser vacuums, are skipped without a word.
    Bench::Exigir(pq, "set client_min_messages = error");
    Bench::Exigir(pq, "vacuum analyze");
}

void Apagar(TConexaoServidor& c, const QString& sql) {
    c.ExecutarSQL(sql, 0);
    c.CommitTransaction();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    if (argc > 2)
        kEscriturados = std::max(kFornecedores, atoi(argv[2]));
    int rc = 0;
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Popular(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        QTemporaryDir trabalho;
        const QDate hoje = conexao.PegarDataServidorBD();

        std::vector<double> razoes;
        for (int r = 0; r <= rodadas; ++r) {
            const QString pasta = trabalho.path() + QStringLiteral("/rodada%1").arg(r);
            GravarPasta(pasta, hoje);
            TImportaXmlNfe importador(&conexao);
            importador.SetCnpjLicenca(QLatin1String(kContribuinte));
            importador.SetContribuinte(QLatin1String(kContribuinte));
            importador.CarregarEstabelecimentos();
            importador.SetDT_Padrao(TDateTime::FromQDate(hoje));
            importador.CriarDataSetDataMaxMin();
            Reiniciar(pq);
            const double tImportar = Bench::Cronometrar([&] { importador.ImportaPastaXml(pasta); });
            TClientDataSet contagem;
            conexao.AbrirSQL(QStringLiteral("select (select count(*) from tab_fdocto_fiscal where "
                                            "chv_nfe is not null) as lancados, (select count(*) "
                                            "from tab_edocto_fiscal) as preparados"),
                             contagem);
            const qint64 lancados = contagem.FieldByName(QStringLiteral("LANCADOS"))->AsInteger();
            const qint64 pendentes =
                contagem.FieldByName(QStringLiteral("PREPARADOS"))->AsInteger();
            if (lancados != kDocumentos || pendentes != 0)
                throw EVorstalError(QStringLiteral("%1 documentos lançados e %2 pendentes de %3")
                                        .arg(lancados)
                                        .arg(pendentes)
                                        .arg(kDocumentos));
            // COPY of the rows the import stored, as its yardstick.
            const double tCopia = Bench::CopiaDeVolta(
                pq, {{"tab_fdocto_fiscal", QStringLiteral("chv_nfe is not null")},
                     {"tab_fdocto_fiscal_item", kImportados}});
            const auto documentos = Preparados(conexao);
            Apagar(conexao,
                   QStringLiteral("delete from tab_fdocto_fiscal_item where ") + kImportados);
            Apagar(conexao,
                   QStringLiteral("delete from tab_fdocto_fiscal where chv_nfe is not null"));
            Reiniciar(pq);
            const double tIncluir = Bench::Cronometrar([&] {
                for (const auto& d : documentos)
                    d->Incluir();
            });
            Apagar(conexao, QStringLiteral("delete from tab_edocto_fiscal_item"));
            Apagar(conexao, QStringLiteral("delete from tab_edocto_fiscal"));
            if (r == 0)
                continue;  // warm-up
            razoes.push_back(tImportar / tIncluir);
            std::printf(
                "round %d: import %.0f ms, Incluir %.0f ms, ratio %.2f; COPY of the "
                "stored rows %.0f ms, import %.1fx COPY\n",
                r, tImportar, tIncluir, tImportar / tIncluir, tCopia, tImportar / tCopia);
            std::fflush(stdout);
        }
        PQfinish(pq);
        const double mediana = Bench::Mediana(razoes);
        std::printf(
            "%d received NF-e of %d items over %d booked items, %d rounds: median ratio %.2f "
            "(%.2f-%.2f), limit 5\n",
            kDocumentos, kItens, kEscriturados * kItens, rodadas, mediana,
            *std::min_element(razoes.begin(), razoes.end()),
            *std::max_element(razoes.begin(), razoes.end()));
        if (mediana > 5.0)
            rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", MensagemExcecao(e).toUtf8().constData());
        rc = 2;
    }
    return rc;
}
