// Cost of the inventory's two bulk paths, each against the bare work it wraps:
//
// 1. The adjusted-inventory export: 100,000 stored positions written to the ";"-separated file
//    (TImportaInventarioAjustado::ExportarInventario: the query, then the file) against opening
//    the same query with AbrirSQL alone. Five rounds after a warm-up, both in turn.
// 2. The integration import: 100,000 positions stored through TInventario::Incluir in
//    integration mode (checks, period guard, statement building) in one transaction, against
//    running the same INSERT texts through ExecutarSQL in one transaction. Three rounds,
//    alternating which runs first; the rows are removed between runs.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   inventario   (exit code 1 when a median ratio passes its limit: 3x each)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_Field.h"
#include "U_ImportaInventarioAjustado.h"
#include "U_Inventario.h"

namespace {

const QString kContribuinte = QStringLiteral("11111111000191");
const QString kEstabelecimento = QStringLiteral("11111111000272");
constexpr int kPosicoes = 100000;
constexpr int kRodadasExportacao = 5;
constexpr int kRodadasInclusao = 3;

// The taxpayer, its branch and unit, 100,000 products and an inventory of 31/12/2015 with one
// position of each.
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
        "100000) g;"
        "insert into tab_finventario (cod_fcontribuinte, cod_festabelecimento, cod_fproduto, "
        "cod_ftipo_ativ_item, dt_inv, und_inv, qtd_und_inv, qtd_inv, vl_und, vl_item, ind_prop, "
        "cod_fsistema, flg_status_reg, mot_inv, cnpj_licenca) select '11111111000191', "
        "'11111111000272', 'P' || g, 0, date '2015-12-31', 'UN', 1, g % 97 + 1, 1.234567, "
        "(g % 97 + 1) * 1.23, '0', 'TARQUELO01', 0, '01', '11111111000191' from "
        "generate_series(1, 100000) g;"
        "analyze tab_fproduto; analyze tab_finventario");
}

double Segundos(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

void Remover(TConexaoServidor& c) {
    c.ExecutarSQL(QStringLiteral("delete from tab_finventario where dt_inv = date '2016-12-31'"));
    c.CommitTransaction();
    c.ExecutarSQL(QStringLiteral("vacuum tab_finventario"));
}

// The object's values for position g of 31/12/2016.
void Preencher(TInventario& o, int g) {
    o.cod_fcontribuinte = kContribuinte;
    o.cod_festabelecimento = kEstabelecimento;
    o.cod_fproduto = QStringLiteral("P%1").arg(g);
    o.cod_ftipo_ativ_item = 0;
    o.dt_inv = QDate(2016, 12, 31);
    o.und_inv = QStringLiteral("UN");
    o.qtd_und_inv = 1;
    o.qtd_inv = g % 89 + 0.123456;
    o.vl_und = 2.654321;
    o.vl_item = (g % 89) * 2.5;
    o.ind_prop = QStringLiteral("0");
    o.mot_inv = QStringLiteral("01");
    o.cod_fsistema = QStringLiteral("TARQUELO01");
}

double IncluirPelaClasse(TConexaoServidor& c) {
    auto o = TClasseNegocio::Novo<TInventario>(&c);
    o->Setcnpj_licenca(kContribuinte);
    o->SetFlgIntegracao(true);
    QElapsedTimer t;
    t.start();
    c.StartTransaction();
    for (int g = 1; g <= kPosicoes; ++g) {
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
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);

        // 1. The export.
        QTemporaryDir pasta;
        TImportaInventarioAjustado gerador(&conexao);
        gerador.cnpj_licenca = kContribuinte;
        gerador.cod_fcontribuinte = kContribuinte;
        gerador.cod_festabelecimento = kEstabelecimento;
        gerador.dta_inventario = QDate(2015, 12, 31);
        gerador.flg_motivo_inventario = QStringLiteral("01");
        const QString consulta = gerador.SQLInventarioLedravon();
        qint64 linhas = 0;
        const Bench::TComparacao exportacao = Bench::Comparar(
            kRodadasExportacao,
            [&] {
                TClientDataSet ds;
                conexao.AbrirSQL(consulta, ds);
                linhas = ds.RecordCount();
            },
            [&] { gerador.ExportarInventario(pasta.path()); });
        std::printf("export of %lld positions:\n", linhas);
        const bool exportacaoOk =
            Bench::Relatar("export", "AbrirSQL", "ExportarInventario", exportacao, 3.0);

        // 2. The integration import: the statements the class writes, collected once.
        QStringList sqls;
        {
            auto o = TClasseNegocio::Novo<TInventario>(&conexao);
            o->Setcnpj_licenca(kContribuinte);
            o->SetFlgIntegracao(true);
            o->CarregarEstruturaTabela();
            o->Setflg_status_reg(0);
            for (int g = 1; g <= kPosicoes; ++g) {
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
            std::printf("import round %d: Incluir %.2f s, INSERTs alone %.2f s, ratio %.2f\n",
                        rodada + 1, a, b, a / b);
        }
        const double razao = Bench::Mediana(razoes);
        std::printf(
            "import: %d positions, Incluir %.2f s, ExecutarSQL %.2f s (medians), median "
            "ratio %.2f (%.2f-%.2f over %d rounds, limit 3.0)\n",
            kPosicoes, Bench::Mediana(classe), Bench::Mediana(inserts), razao,
            *std::min_element(razoes.begin(), razoes.end()),
            *std::max_element(razoes.begin(), razoes.end()), kRodadasInclusao);
        return exportacaoOk && razao <= 3.0 ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        return 2;
    }
}
