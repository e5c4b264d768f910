// Cost of storing other documents through the business object in integration mode: 20,000
// consumer notes (kind "1") of 3 items each written by TDoctoEx::Incluir (header with its
// checks and period, then the item list) in one transaction, against the same header and item
// insert statements run one by one through ExecutarSQL. Rounds run both in turn, each rolled
// back afterwards; prints each round's ratio and their median. Runs on a private cluster of its
// own in the temporary folder.
//
// Both sides keep the header table's statistics in step the same way (every 100 documents,
// analysed when missing or outgrown), as any writer of many documents in one transaction must:
// without it the items' key checks, planned on an empty table, read every document already
// stored, and both sides slow down with the square of the count.
//
//   docto_ex [rounds] [documents]   (exit code 1 when the median ratio is over 3)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_DoctoEx.h"
#include "U_DoctoExItem.h"
#include "U_EstatisticasCarga.h"
#include "U_Field.h"
#include "U_ListaFilhos.h"

namespace {

const int kItensEx = 3;
const char* const kContribuinteEx = "11111111000191";
const char* const kEstabEx = "11111111000272";

void PopularEx(PGconn* pq) {
    Bench::Exigir(pq,
                  "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                  "cnpj_licenca) values ('11111111000191', 'Bench', '11111111000191');"
                  "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento) "
                  "values ('11111111000191', '11111111000272');"
                  "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade) "
                  "values ('11111111000191', 'UN', 'Unidade');"
                  "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante) "
                  "values ('11111111000191', 'P01');"
                  "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, "
                  "cod_ftipo_ativ_item, und_produto) select '11111111000191', 'PRD' || p, 0, "
                  "'UN' from generate_series(1, 3) p");
}

void CabecalhoEx(TDoctoEx& d, qint64 numero) {
    d.Setcnpj_licenca(QLatin1String(kContribuinteEx));
    d.cod_fcontribuinte = QLatin1String(kContribuinteEx);
    d.cod_festabelecimento = QLatin1String(kEstabEx);
    d.Setflg_docto_ex(QStringLiteral("1"));
    d.cod_fparticipante = QStringLiteral("P01");
    d.cod_fsistema = QStringLiteral("TARQUELO01");
    d.chv_escrita = 202403;
    d.cod_fdocto_ex = numero;
    d.num_docto_ex = numero;
    d.flg_emitente = QStringLiteral("1");
    d.cod_fmodelo = QStringLiteral("02");
    d.cod_fsituacao = QStringLiteral("00");
    d.num_serie = QStringLiteral("1");
    d.dta_docto_ex = TDateTime::FromQDate(QDate(2024, 3, 15));
    d.dta_ent_sai_aquis_serv = TDateTime::FromQDate(QDate(2024, 3, 15));
    d.vlr_docto_ex = 150;
    d.vlr_servico = 150;
    d.vlr_icms = 27;
    d.vlr_base_calc_icms = 150;
    d.Setflg_status_reg(0);
}

void ItensEx(TDoctoEx& d) {
    TListaFilhos* lista = d.ListaITEM();
    lista->LimparFilho();
    TClientDataSet* ds = lista->DataSetControle();
    for (int i = 1; i <= kItensEx; ++i) {
        lista->IncluirFilho();
        ds->FieldByName(QStringLiteral("COD_FDOCTO_EX_ITEM"))->SetAsInteger(i);
        ds->FieldByName(QStringLiteral("COD_FPRODUTO"))
            ->SetAsString(QStringLiteral("PRD%1").arg(i));
        ds->FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))->SetAsInteger(0);
        ds->FieldByName(QStringLiteral("QTD_ITEM"))->SetAsFloat(1.5);
        ds->FieldByName(QStringLiteral("UND_ITEM"))->SetAsString(QStringLiteral("UN"));
        ds->FieldByName(QStringLiteral("VLR_ITEM"))->SetAsFloat(50);
        ds->FieldByName(QStringLiteral("COD_FCST_ICMS"))->SetAsString(QStringLiteral("000"));
        ds->FieldByName(QStringLiteral("COD_FCFOP"))->SetAsInteger(5102);
        ds->FieldByName(QStringLiteral("VLR_BASE_CALC_ICMS"))->SetAsFloat(50);
        ds->FieldByName(QStringLiteral("ALQ_ICMS"))->SetAsFloat(18);
        ds->FieldByName(QStringLiteral("VLR_ICMS"))->SetAsFloat(9);
        ds->FieldByName(QStringLiteral("COD_FCST_PIS"))->SetAsInteger(1);
        ds->FieldByName(QStringLiteral("COD_FCST_COFINS"))->SetAsInteger(1);
        ds->FieldByName(QStringLiteral("FLG_STATUS_REG"))->SetAsInteger(0);
        ds->Post();
    }
}

// The statements Incluir runs for each document: the header's, then each item's, as the
// persistence base composes them.
std::vector<QString> InstrucoesEx(TConexaoServidor& c, int Documentos) {
    std::vector<QString> sql;
    sql.reserve(size_t(Documentos) * (kItensEx + 1));
    auto d = TClasseNegocio::Novo<TDoctoEx>(&c);
    d->SetFlgIntegracao(true);
    auto item = TDoctoExItem::Create(&c, d.get());
    d->CarregarEstruturaTabela();
    item->CarregarEstruturaTabela();
    for (int n = 1; n <= Documentos; ++n) {
        CabecalhoEx(*d, n);
        sql.push_back(d->MontarSQLInclusao());
        ItensEx(*d);
        TClientDataSet* ds = d->ListaITEM()->DataSetControle();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            item->DataSetToAtributo(ds);
            item->AcertarChaveObjetoFilho(d.get());
            sql.push_back(item->MontarSQLInclusao());
        }
    }
    return sql;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int documentos = argc > 2 ? std::max(1, atoi(argv[2])) : 20000;
    int rc = 0;
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PopularEx(pq);
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);

        const std::vector<QString> sql = InstrucoesEx(conexao, documentos);
        auto d = TClasseNegocio::Novo<TDoctoEx>(&conexao);
        d->SetFlgIntegracao(true);
        d->SetFlgControlaTransacao(false);
        TEstatisticasCarga estatisticas(QStringLiteral("tab_fdocto_ex"));
        std::vector<double> razoes;
        for (int r = 0; r <= rodadas; ++r) {
            conexao.StartTransaction();
            const double tBase = Bench::Cronometrar([&] {
                for (size_t i = 0; i < sql.size(); ++i) {
                    conexao.ExecutarSQL(sql[i], 0);
                    if ((i + 1) % (kItensEx + 1) == 0)
                        estatisticas.RegistrarLinha(&conexao);
                }
            });
            conexao.RollBackTransaction();

            conexao.StartTransaction();
            QElapsedTimer t;
            qint64 ns = 0;
            for (int n = 1; n <= documentos; ++n) {
                CabecalhoEx(*d, n);
                ItensEx(*d);
                t.start();
                d->Incluir();
                ns += t.nsecsElapsed();
            }
            conexao.RollBackTransaction();
            const double tNosso = double(ns) / 1e6;
            if (r == 0)
                continue;  // warm-up
            razoes.push_back(tNosso / tBase);
            std::printf("round %d: ExecutarSQL %.0f ms, Incluir %.0f ms, ratio %.2f\n", r, tBase,
                        tNosso, tNosso / tBase);
        }
        const double mediana = Bench::Mediana(razoes);
        std::printf("%d documents of %d items, %d rounds: median ratio %.2f (%.2f-%.2f), limit 3\n",
                    documentos, kItensEx, rodadas, mediana,
                    *std::min_element(razoes.begin(), razoes.end()),
                    *std::max_element(razoes.begin(), razoes.end()));
        if (mediana > 3.0)
            rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", MensagemExcecao(e).toUtf8().constData());
        rc = 2;
    }
    return rc;
}
