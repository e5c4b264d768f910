// Cost of the coupon items' two heavy paths, each against the bare work it wraps:
//
// 1. Inserting 100,000 coupon items through TMovtoECF::Incluir (checks, statement building) in
//    one transaction, against running the same INSERT texts through ExecutarSQL in one
//    transaction. Three rounds, alternating which runs first; the rows are removed between runs.
// 2. Opening the coupon list of one day (5,000 coupons of four items) among 2,000,000 stored
//    items, through the Z reduction's coupon list (query and control dataset), against opening
//    the same GROUP BY with AbrirSQL on a table holding only that day's items (with the same
//    index). Five rounds after a warm-up, both in turn.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   movto_ecf   (exit code 1 when a median ratio passes its limit: 2x and 3x)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_CupomECF.h"
#include "U_ListaFilhos.h"
#include "U_MovtoECF.h"
#include "U_ReducaoZ.h"

namespace {

const QString kContribuinteBench = QStringLiteral("11111111000191");
const QString kEstabelecimentoBench = QStringLiteral("11111111000272");
constexpr int kItensInclusao = 100000;
constexpr int kRodadasInclusao = 3;
constexpr int kRodadasLista = 5;
// The day whose coupons are listed.
const QDate kDiaLista(2024, 3, 20);

// The taxpayer, its branch, unit and 100 products; 2,000,000 items of ECF 1 to 4 over 25
// days, each unit and day holding 5,000 coupons of four items.
void Popular(PGconn* pq) {
    Bench::Exigir(
        pq,
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
        "values ('11111111000191', 'Alvo', '11111111000191');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cnpj_licenca) values ('11111111000191', '11111111000272', "
        "'Filial', '11111111000191');"
        "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade) values "
        "('11111111000191', 'UN', 'Unidade');"
        "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
        "des_produto, und_produto, cod_fsistema, cnpj_licenca) select '11111111000191', 'P' || "
        "g, 0, 'PRODUTO ' || g, 'UN', 'LEDRAVON01', '11111111000191' from generate_series(1, "
        "100) g;"
        "insert into tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
        "dta_movto_ecf, nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
        "cod_fbarras, und_mvto_ecf, qtd_item, vlr_item, vlr_desconto, vlr_pis, vlr_cofins, "
        "vlr_icms, cod_fsistema, flg_status_reg, cnpj_licenca) select '11111111000191', "
        "'11111111000272', (g / 20000) % 4 + 1, date '2024-03-01' + (g / 80000) % 25, "
        "lpad(((g % 20000) / 4 + 1)::text, 6, '0'), g, 'P' || (g % 100 + 1), 0, '789', 'UN', 1, "
        "(g % 50) + 0.99, 0.10, 0.05, 0.25, 1.50, 'TARQUELO01', 0, '11111111000191' from "
        "generate_series(1, 2000000) g;"
        "analyze tab_fmovto_ecf");
}

double Segundos(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

constexpr qint64 kPrimeiroInserido = 10000000;

void Remover(TConexaoServidor& c) {
    c.ExecutarSQL(QStringLiteral("delete from tab_fmovto_ecf where num_fmovto_ecf > %1")
                      .arg(kPrimeiroInserido));
    c.CommitTransaction();
    c.ExecutarSQL(QStringLiteral("vacuum tab_fmovto_ecf"));
}

// The object's values for item g of 01/06/2024.
void Preencher(TMovtoECF& o, int g) {
    o.cod_fcontribuinte = kContribuinteBench;
    o.cod_festabelecimento = kEstabelecimentoBench;
    o.num_ecf = 1;
    o.dta_movto_ecf = QDate(2024, 6, 1);
    o.nr_seq_oper = QString::number(g / 4 + 1);
    o.num_fmovto_ecf = kPrimeiroInserido + g;
    o.cod_fproduto = QStringLiteral("P%1").arg(g % 100 + 1);
    o.cod_ftipo_ativ_item = 0;
    o.cod_fbarras = QStringLiteral("789");
    o.und_mvto_ecf = QStringLiteral("UN");
    o.qtd_item = 1;
    o.vlr_item = (g % 50) + 0.99;
    o.vlr_pis = 0.05;
    o.vlr_cofins = 0.25;
    o.cod_fsistema = QStringLiteral("TARQUELO01");
}

double IncluirPelaClasse(TConexaoServidor& c) {
    auto o = TClasseNegocio::Novo<TMovtoECF>(&c, nullptr);
    o->Setcnpj_licenca(kContribuinteBench);
    QElapsedTimer t;
    t.start();
    c.StartTransaction();
    for (int g = 1; g <= kItensInclusao; ++g) {
        Preencher(*o, g);
        o->Incluir();
    }
    c.CommitTransaction();
    return Segundos(t);
}

double IncluirSomenteInserts(TConexaoServidor& c, const QStringList& sqls) {
    QElapsedTimer t;
    t.start();
    c.StartTransaction();
    for (const QString& sql : sqls)
        c.ExecutarSQL(sql);
    c.CommitTransaction();
    return Segundos(t);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Popular(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);

        // 1. The inserts: the statements the class writes, collected once.
        QStringList sqls;
        {
            auto o = TClasseNegocio::Novo<TMovtoECF>(&conexao, nullptr);
            o->Setcnpj_licenca(kContribuinteBench);
            o->CarregarEstruturaTabela();
            o->Setflg_status_reg(1);
            for (int g = 1; g <= kItensInclusao; ++g) {
                Preencher(*o, g);
                sqls << o->MontarSQLInclusao();
            }
        }
        IncluirPelaClasse(conexao);  // warm-up
        Remover(conexao);
        std::vector<double> razoes, classe, inserts;
        for (int rodada = 0; rodada < kRodadasInclusao; ++rodada) {
            double a = 0, b = 0;
            if (rodada % 2 == 0) {
                a = IncluirPelaClasse(conexao);
                Remover(conexao);
                b = IncluirSomenteInserts(conexao, sqls);
            } else {
                b = IncluirSomenteInserts(conexao, sqls);
                Remover(conexao);
                a = IncluirPelaClasse(conexao);
            }
            Remover(conexao);
            classe.push_back(a);
            inserts.push_back(b);
            razoes.push_back(a / b);
            std::printf("insert round %d: Incluir %.2f s, INSERTs alone %.2f s, ratio %.2f\n",
                        rodada + 1, a, b, a / b);
        }
        const double razaoInclusao = Bench::Mediana(razoes);
        std::printf(
            "insert: %d items, Incluir %.2f s, ExecutarSQL %.2f s (medians), median ratio %.2f "
            "(%.2f-%.2f over %d rounds, limit 2.0)\n",
            kItensInclusao, Bench::Mediana(classe), Bench::Mediana(inserts), razaoInclusao,
            *std::min_element(razoes.begin(), razoes.end()),
            *std::max_element(razoes.begin(), razoes.end()), kRodadasInclusao);
        std::fflush(stdout);

        // 2. The coupon list of one day against the same GROUP BY over that day alone.
        Bench::Exigir(pq,
                      "create table bench_dia_ecf as select * from tab_fmovto_ecf where num_ecf "
                      "= 1 and dta_movto_ecf = date '2024-03-20'; create index on bench_dia_ecf "
                      "(cod_fcontribuinte, cod_festabelecimento, num_ecf, dta_movto_ecf, "
                      "nr_seq_oper)");
        Bench::Exigir(pq, "vacuum analyze bench_dia_ecf");
        PQfinish(pq);
        auto reducao = TClasseNegocio::Novo<TReducaoZ>(&conexao);
        reducao->Setcnpj_licenca(kContribuinteBench);
        reducao->cod_fcontribuinte = kContribuinteBench;
        reducao->cod_festabelecimento = kEstabelecimentoBench;
        reducao->num_ecf = 1;
        reducao->dta_reducaoz = kDiaLista;
        TListaFilhos* cupons = reducao->ListaDoctoECFCupom();
        QString consulta = cupons->ObjetoFilho()->SQLListarFilhos();
        consulta.replace(QStringLiteral("from tab_fmovto_ecf ecf"),
                         QStringLiteral("from bench_dia_ecf ecf"));
        qint64 linhas = 0;
        const Bench::TComparacao lista = Bench::Comparar(
            kRodadasLista,
            [&] {
                TClientDataSet ds;
                conexao.AbrirSQL(consulta, ds);
                linhas = ds.RecordCount();
            },
            [&] { cupons->LerFilhos(); });
        std::printf(
            "coupon list of one day: %lld coupons (%lld in the list) among 2,000,000 "
            "items\n",
            linhas, qint64(cupons->DataSetControle()->RecordCount()));
        const bool listaOk =
            Bench::Relatar("coupon list", "GROUP BY on the day alone", "coupon list", lista, 3.0);
        return razaoInclusao <= 2.0 && listaOk ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        return 2;
    }
}
