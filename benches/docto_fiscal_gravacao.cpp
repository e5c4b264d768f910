// Cost of storing documents through the business object: 1,000 goods entries of 50 items each
// written by TDoctoFiscal::Incluir (header, then the item list, in one transaction), against the
// same insert statements run one by one through ExecutarSQL (the floor of a row-by-row write).
// Rounds run both in turn, each rolled back afterwards; prints each round's ratio and their
// median. Runs on a private cluster of its own in the temporary folder. Both sides keep the header
// table's statistics in step the same way (every 100 documents, analysed when missing or
// outgrown), so the items' key checks reach their document by its key on both.
//
//   docto_fiscal_gravacao [rounds]   (exit code 1 when the median ratio is over 2)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalItem.h"
#include "U_EstatisticasCarga.h"
#include "U_Field.h"
#include "U_ListaFilhos.h"

namespace {

// Together with kItens this sets the size of one pass: 1,000 documents of 1 header and 50 items
// make 51,000 insert statements on the ExecutarSQL side.
const int kDocumentos = 1000;
// Tied to two other places: Popular creates the products PRD1 to PRD50, and the header total of
// 2500 is 50 items of 50. Raising it here alone would give items a product code that was never
// inserted.
const int kItens = 50;
// Popular repeats this value and the next as literals inside its SQL, so a change here has to be
// made there too.
const char* const kContribuinte = "11111111000191";
const char* const kEstab = "11111111000272";

// Inserts the rows the documents refer to, the contributor first because the other rows carry its
// code. It runs once, before any timed round, and no round's rollback undoes it.
void Popular(PGconn* pq) {
    Bench::Exigir(pq,
                  "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                  "cnpj_licenca) values ('11111111000191', 'Bench', '11111111000191');"
                  "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento) "
                  "values ('11111111000191', '11111111000272');"
                  "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade) "
                  "values ('11111111000191', 'UN', 'Unidade');"
                  "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                  "cod_fmunicipio) values ('11111111000191', 'P01', 4106902);"
                  "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, "
                  "cod_ftipo_ativ_item, und_produto, cod_fncm, cod_ftipi) select "
                  "'11111111000191', 'PRD' || p, 0, 'UN', '77000000', 0 "
                  "from generate_series(1, 50) p");
}

// Sets the header on an object that is reused for document after document. Only the number varies,
// serving as both key and document number, so each pass writes the same keys 1 to 1000 and relies
// on the previous pass having been rolled back.
void Cabecalho(TDoctoFiscal& d, qint64 numero) {
    d.Setcnpj_licenca(QLatin1String(kContribuinte));
    d.cod_fcontribuinte = QLatin1String(kContribuinte);
    d.cod_festabelecimento = QLatin1String(kEstab);
    d.Setflg_docto_fiscal(QStringLiteral("2"));
    d.cod_fparticipante = QStringLiteral("P01");
    d.cod_fsistema = QStringLiteral("LEDRAVON01");
    d.chv_escrita = 202403;
    d.cod_fdocto_fiscal = numero;
    d.num_docto_fiscal = numero;
    d.flg_emitente = QStringLiteral("1");
    d.cod_fmodelo = QStringLiteral("01");
    d.flg_pagto = QStringLiteral("0");
    d.cod_fsituacao = QStringLiteral("00");
    d.num_serie = QStringLiteral("1");
    d.dta_docto_fiscal = TDateTime::FromQDate(QDate(2024, 3, 15));
    d.dta_ent_sai_exec_serv = TDateTime::FromQDate(QDate(2024, 3, 15));
    // 50 items of 50 each, matching VLR_ITEM in PreencherItens.
    d.vlr_docto_fiscal = 2500;
    d.vlr_merc_serv = 2500;
}

void PreencherItens(TDoctoFiscal& d) {
    TListaFilhos* lista = d.ListaDoctoFiscalItem();
    // The same document object is filled again for each number; without emptying the list, the
    // second document would carry 100 items instead of 50.
    lista->LimparFilho();
    TClientDataSet* ds = lista->DataSetControle();
    for (int i = 1; i <= kItens; ++i) {
        // Each turn opens a child row here, fills it through the control data set and closes it
        // with Post.
        lista->IncluirFilho();
        ds->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL_ITEM"))->SetAsInteger(i);
        ds->FieldByName(QStringLiteral("COD_FPRODUTO"))
            ->SetAsString(QStringLiteral("PRD%1").arg(i));
        ds->FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))->SetAsInteger(0);
        ds->FieldByName(QStringLiteral("QTD_ITEM"))->SetAsFloat(1);
        ds->FieldByName(QStringLiteral("UND_ITEM"))->SetAsString(QStringLiteral("UN"));
        ds->FieldByName(QStringLiteral("VLR_ITEM"))->SetAsFloat(50);
        ds->FieldByName(QStringLiteral("COD_FCST_ICMS"))->SetAsString(QStringLiteral("000"));
        ds->FieldByName(QStringLiteral("COD_FCFOP"))->SetAsInteger(1102);
        ds->FieldByName(QStringLiteral("COD_FCST_PIS"))->SetAsInteger(1);
        ds->FieldByName(QStringLiteral("COD_FCST_COFINS"))->SetAsInteger(1);
        ds->FieldByName(QStringLiteral("COD_FNCM"))->SetAsString(QStringLiteral("77000000"));
        ds->FieldByName(QStringLiteral("VLR_BASE_CALC_ICMS"))->SetAsFloat(50);
        ds->FieldByName(QStringLiteral("ALQ_ICMS"))->SetAsFloat(18);
        // 18% of the base of 50 set above.
        ds->FieldByName(QStringLiteral("VLR_ICMS"))->SetAsFloat(9);
        ds->Post();
    }
}

// The statements Incluir runs for each document: the header's, then each item's, as the
// persistence base composes them.
std::vector<QString> Instrucoes(TConexaoServidor& c) {
    std::vector<QString> sql;
    auto d = TClasseNegocio::Novo<TDoctoFiscal>(&c);
    auto item = TDoctoFiscalItem::Create(&c, d.get());
    // The table structures are loaded once for each object, ahead of the loop that composes the
    // statements.
    d->CarregarEstruturaTabela();
    item->CarregarEstruturaTabela();
    for (int n = 1; n <= kDocumentos; ++n) {
        Cabecalho(*d, n);
        d->Setflg_status_reg(1);
        // The header goes in ahead of its items, so the list repeats in blocks of 51 statements;
        // main counts on that block size to tell where a document ends.
        sql.push_back(d->MontarSQLInclusao());
        PreencherItens(*d);
        TClientDataSet* ds = d->ListaDoctoFiscalItem()->DataSetControle();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            item->DataSetToAtributo(ds);
            // Done after the row is copied into the item and before the SQL is composed, so that
            // the statement carries the key of the current header.
            item->AcertarChaveObjetoFilho(d.get());
            item->Setflg_status_reg(1);
            sql.push_back(item->MontarSQLInclusao());
        }
    }
    return sql;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Text that is not a number, zero or a negative value all become one round, so there is at
    // least one ratio for the median and the spread.
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    int rc = 0;
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Popular(pq);
        PQfinish(pq);
        // Declared after banco, so it is destroyed first and the connection goes away before the
        // bench database object does.
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);

        // Composed once, outside the timing: the baseline measures execution alone, while the
        // Incluir side also pays for building its statements.
        const std::vector<QString> sql = Instrucoes(conexao);
        auto d = TClasseNegocio::Novo<TDoctoFiscal>(&conexao);
        // The loop below opens and rolls back the transaction around all the documents. A commit
        // inside Incluir would leave rows behind, and the next pass would insert the same keys
        // again.
        d->SetFlgControlaTransacao(false);
        TEstatisticasCarga estatisticas(QStringLiteral("tab_fdocto_fiscal"));
        std::vector<double> razoes;
        double base = 0, nosso = 0;
        // Runs one pass more than asked, since pass 0 is the warm-up: 3 rounds mean 4 passes.
        for (int r = 0; r <= rodadas; ++r) {
            conexao.StartTransaction();
            const double tBase = Bench::Cronometrar([&] {
                for (size_t i = 0; i < sql.size(); ++i) {
                    conexao.ExecutarSQL(sql[i], 0);
                    // True after the last item of each document: i = 50, 101, 152 and so on. The
                    // statistics are thus counted per document, not per statement.
                    if ((i + 1) % (kItens + 1) == 0)
                        estatisticas.RegistrarLinha(&conexao);
                }
            });
            // Outside the measured block, and needed before the other side can insert the same
            // document numbers.
            conexao.RollBackTransaction();

            conexao.StartTransaction();
            QElapsedTimer t;
            qint64 ns = 0;
            for (int n = 1; n <= kDocumentos; ++n) {
                Cabecalho(*d, n);
                PreencherItens(*d);
                // Restarted for each document so that only Incluir is timed; filling the header
                // and the items stays out of the sum.
                t.start();
                d->Incluir();
                ns += t.nsecsElapsed();
            }
            conexao.RollBackTransaction();
            // Nanoseconds to milliseconds, the unit of tBase, so the ratio has no unit: 3,000 ms
            // against 2,000 ms gives 1.5.
            const double tNosso = double(ns) / 1e6;
            if (r == 0)
                continue;  // warm-up
            razoes.push_back(tNosso / tBase);
            base += tBase;
            nosso += tNosso;
            std::printf("round %d: ExecutarSQL %.0f ms, Incluir %.0f ms, ratio %.2f\n", r, tBase,
                        tNosso, tNosso / tBase);
        }
        const double mediana = Bench::Mediana(razoes);
        std::printf(
            "%d documents of %d items, %d rounds: median ratio %.2f (%.2f-%.2f), "
            "limit 2\n",
            kDocumentos, kItens, rodadas, mediana, *std::min_element(razoes.begin(), razoes.end()),
            *std::max_element(razoes.begin(), razoes.end()));
        // A median of exactly 2.0 still passes.
        if (mediana > 2.0)
            rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", MensagemExcecao(e).toUtf8().constData());
        // Kept apart from 1, so a caller can tell a run that failed from one that was too slow.
        rc = 2;
    }
    return rc;
}
