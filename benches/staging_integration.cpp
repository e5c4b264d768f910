// Cost of integrating reviewed staged NF-e: ValidarNotas over 1,000 valid staged NF-e of 10
// items (each re-validated and re-saved, then booked as a fiscal document and removed from
// staging, insert and removal in one transaction) against storing the same 1,000 documents
// through TDoctoFiscal::Incluir directly, measured in the same run. Each round restores the
// staged documents and empties the fiscal documents, untimed; prints each round's ratio and
// their median. Runs on a private cluster of its own in the temporary folder.
//
//   staging_integration [rounds] [documents]   (exit code 1 when the median ratio is over 5)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "GeradoresMes.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_CopiaEDocto.h"
#include "U_DoctoFiscal.h"
#include "U_EDoctoFiscal.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_IntegracaoStaging.h"
#include "U_ListaFilhos.h"

namespace {

const int kItensBench = 10;
const QString kContribBench = QStringLiteral("11111111000191");
const QString kEstabBench = QStringLiteral("11111111000272");

void PopularBench(PGconn* pq) {
    Bench::Exigir(pq,
                  "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                  "cnpj_licenca) values ('11111111000191', 'Bench', '11111111000191');"
                  "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento) "
                  "values ('11111111000191', '11111111000272');"
                  "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
                  "cnpj_licenca) values ('11111111000191', 'UN', 'Unidade', '11111111000191');"
                  "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                  "nom_participante, cod_fmunicipio, cnpj_licenca) values ('11111111000191', "
                  "'45111222000133', 'Fornecedor', 3550308, '11111111000191');"
                  "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
                  "cod_ftipo_ativ_item, und_produto, cod_fncm, cod_ftipi, cnpj_licenca) select "
                  "'11111111000191', 'PRD' || p, 'Produto ' || p, 0, 'UN', '77000000', 0, "
                  "'11111111000191' from generate_series(1, 10) p");
}

// One valid staged NF-e of the supplier, numbered n, with its items, stored and committed.
void Encenar(TConexaoServidor& c, int n) {
    GeradoresMes::TNfeEncenada e;
    e.Contribuinte = kContribBench;
    e.Estabelecimento = kEstabBench;
    e.Fornecedor = QStringLiteral("45111222000133");
    e.Emissao = QDate(2024, 3, 15);
    e.Numero = n;
    e.Itens = kItensBench;
    GeradoresMes::EncenarNfe(c, e);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int documentos = argc > 2 ? std::max(1, atoi(argv[2])) : 1000;
    int rc = 0;
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PopularBench(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        for (int n = 1; n <= documentos; ++n)
            Encenar(conexao, n);
        conexao.CommitTransaction();
        Bench::Exigir(pq,
                      "update tab_edocto_fiscal set flg_status_integracao = '2', des_log_msg "
                      "= null; update tab_edocto_fiscal_item set des_log_msg = null;"
                      "create table bench_cab as select * from tab_edocto_fiscal;"
                      "create table bench_itens as select * from tab_edocto_fiscal_item");
        const auto restaurar = [pq] {
            Bench::Exigir(pq,
                          "delete from tab_fdocto_fiscal_item; delete from tab_fdocto_fiscal;"
                          "delete from tab_edocto_fiscal_item; delete from tab_edocto_fiscal;"
                          "insert into tab_edocto_fiscal select * from bench_cab;"
                          "insert into tab_edocto_fiscal_item select * from bench_itens;"
                          "analyze tab_edocto_fiscal; analyze tab_edocto_fiscal_item");
        };

        std::vector<double> razoes;
        std::vector<double> bases, nossos;
        for (int r = 0; r <= rodadas; ++r) {
            // Direct storing: each staged document read and copied untimed, Incluir timed.
            restaurar();
            TClientDataSet lista;
            auto leitor = TClasseNegocio::Novo<TEDoctoFiscal>(&conexao);
            leitor->Setcnpj_licenca(kContribBench);
            leitor->cod_fcontribuinte = kContribBench;
            conexao.AbrirSQL(leitor->SQLListaCadastro(), lista);
            qint64 ns = 0;
            QElapsedTimer t;
            for (lista.First(); !lista.Eof(); lista.Next()) {
                auto e = TClasseNegocio::Novo<TEDoctoFiscal>(&conexao);
                e->Setcnpj_licenca(kContribBench);
                e->DataSetToAtributo(&lista);
                e->Ler();
                e->ListaEDoctoFiscalItem()->LerFilhos();
                auto d = TClasseNegocio::Novo<TDoctoFiscal>(&conexao);
                d->SetFlgControlaTransacao(true);
                CopiaEDocto::ParaDoctoFiscal(*e, *d, kContribBench);
                t.start();
                d->Incluir();
                ns += t.nsecsElapsed();
            }
            const double base = double(ns) / 1e6;

            // The integration run: every staged document re-validated, booked and removed.
            restaurar();
            auto objeto = TClasseNegocio::Novo<TEDoctoFiscal>(&conexao);
            objeto->Setcnpj_licenca(kContribBench);
            objeto->cod_fcontribuinte = kContribBench;
            // The validation pass ends where the valid documents start to be booked.
            QElapsedTimer relogio;
            double validacao = 0;
            TProgressoIntegracao progresso;
            progresso.Status = [&](const QString& Texto) {
                if (Texto == QStringLiteral("Notas Válidas..."))
                    validacao = double(relogio.nsecsElapsed()) / 1e6;
            };
            TIntegracaoStaging integracao(&conexao, objeto.get(), progresso);
            relogio.start();
            const double nosso = Bench::Cronometrar([&] { integracao.ValidarNotas(); });
            TClientDataSet contagem;
            conexao.AbrirSQL(QStringLiteral("select count(*) from tab_fdocto_fiscal"), contagem);
            if (contagem.Fields(0)->AsInteger() != documentos) {
                std::fprintf(stderr, "integrated %lld of %d documents\n",
                             static_cast<long long>(contagem.Fields(0)->AsInteger()), documentos);
                return 2;
            }
            // COPY of the rows the integration stored, as its yardstick.
            const double copia =
                Bench::CopiaDeVolta(pq, {{"tab_fdocto_fiscal", QStringLiteral("true")},
                                         {"tab_fdocto_fiscal_item", QStringLiteral("true")}})
                    .Tabelas;
            if (r == 0)
                continue;  // warm-up
            bases.push_back(base);
            nossos.push_back(nosso);
            razoes.push_back(base > 0 ? nosso / base : 0);
            std::printf(
                "round %d: Incluir %.1f ms, ValidarNotas %.1f ms (validation pass %.1f "
                "ms), ratio %.2f; COPY of the stored rows %.1f ms, ValidarNotas %.1fx COPY\n",
                r, base, nosso, validacao, razoes.back(), copia, nosso / copia);
            std::fflush(stdout);
        }
        PQfinish(pq);
        Bench::TComparacao c;
        c.Base = Bench::Mediana(bases);
        c.Nosso = Bench::Mediana(nossos);
        c.Razao = Bench::Mediana(razoes);
        c.Minima = *std::min_element(razoes.begin(), razoes.end());
        c.Maxima = *std::max_element(razoes.begin(), razoes.end());
        c.Rodadas = rodadas;
        if (!Bench::Relatar("staging integration", "TDoctoFiscal::Incluir", "ValidarNotas", c, 5.0))
            rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return rc;
}
