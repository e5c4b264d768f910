// Cost of importing received NF-e: with 200,000 booked entry items of 50 suppliers in the
// database, a folder of 200 NF-e of 20 items each, every item finding its last entry there, is
// imported by TImportaXmlNfe::ImportaPastaXml (reading, lookups, supplier, entry taxation,
// staging, booking and the staged copy's deletion), against storing the same staged documents
// through TEDoctoFiscal::Incluir alone. Each round imports the folder, rebuilds the staged
// documents from what was booked, removes the booked copies and stores the staged ones; it
// prints its ratio, then the median. Runs on a private cluster of its own in the temporary
// folder.
//
//   xml_entrada [rounds] [booked documents] [importers]   (exit code 1 when the median ratio is
//   over 5; importers: those of the folder run, by default the window's)

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "GeradoresMes.h"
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
    return GeradoresMes::CnpjNumero(55, s);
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
                     "cnpj_licenca) values ('%1', 'UN', 'Unidade', '%1')")
                     .arg(QLatin1String(kContribuinte), QLatin1String(kEstab)));
    // Each supplier sells 20 products; its code "C<i>" is tied to the taxpayer's "P<s>_<i>".
    Executar(pq,
             GeradoresMes::SqlFornecedoresNfe(QLatin1String(kContribuinte), kFornecedores, kItens));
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
                     "select setval('seq_fdocto_fiscal', %3 + 1)")
                     .arg(QLatin1String(kContribuinte), QLatin1String(kEstab))
                     .arg(kEscriturados)
                     .arg(kFornecedores));
    Executar(pq, GeradoresMes::SqlItensEntradas(QLatin1String(kContribuinte), kItens,
                                                QStringLiteral("true"), false));
    // No maintenance of the server's own during the rounds: each side is preceded by its own.
    Bench::Exigir(pq,
                  "do $$ declare t record; begin for t in select tablename from pg_tables where "
                  "tableowner = current_user loop execute format('alter table %I set "
                  "(autovacuum_enabled = false)', t.tablename); end loop; end $$");
}

// An authorised, signed NF-e of supplier n % 50 to the establishment, 20 items at ICMS 18 %.
QString Nfe(int n, const QDate& Emissao) {
    GeradoresMes::TNfeRecebida nfe;
    nfe.Numero = n;
    nfe.Emissao = Emissao;
    nfe.Emitente = CnpjFornecedor(n % kFornecedores);
    nfe.Destinatario = QLatin1String(kEstab);
    nfe.Itens = kItens;
    return GeradoresMes::NfeRecebida(nfe);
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
    const int importadores =
        argc > 3 ? std::max(1, atoi(argv[3])) : TImportaXmlNfe::ImportadoresPadrao();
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
            importador.SetImportadores(importadores);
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
            const double tCopia =
                Bench::CopiaDeVolta(pq,
                                    {{"tab_fdocto_fiscal", QStringLiteral("chv_nfe is not null")},
                                     {"tab_fdocto_fiscal_item", kImportados}})
                    .Tabelas;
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
