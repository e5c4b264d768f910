// Cost of staging documents the way the XML import does: 2,000 NF-e of 10 goods items each
// stored by TEDoctoFiscal::Incluir in integration mode (pre-validation with the period and the
// totals, header, then the item list, a transaction per document), against the same header and
// item insert statements run through ExecutarSQL, also a transaction per document (the floor of
// a row-by-row write). Rounds run both in turn, the rows deleted after each; prints each round's
// ratio and their median. Runs on a private cluster of its own in the temporary folder.
//
//   staging_insert [rounds]   (exit code 1 when the median ratio is over 3)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_EDoctoFiscal.h"
#include "U_EDoctoFiscalItem.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_ListaFilhos.h"

namespace {

const int kDocumentos = 2000;
const int kItens = 10;
const char* const kContribuinte = "11111111000191";
const char* const kEstab = "11111111000272";
const char* const kFornecedor = "45111222000133";

// Inserts the taxpayer, establishment and supplier that each staged header refers to. The literals
// repeat the three constants above, so a change to one has to be made in both places.
void Popular(PGconn* pq) {
    Bench::Exigir(pq,
                  "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                  "cnpj_licenca) values ('11111111000191', 'Bench', '11111111000191');"
                  "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento) "
                  "values ('11111111000191', '11111111000272');"
                  "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                  "cod_fmunicipio) values ('11111111000191', '45111222000133', 3550308)");
}

// Sets the header fields again for each document, because the callers reuse one object for all of
// them. The number serves as both the record key and the invoice number, so it must differ between
// documents of a round.
void Cabecalho(TEDoctoFiscal& d, qint64 numero) {
    d.SetFlgIntegracao(true);
    d.Setcnpj_licenca(QLatin1String(kContribuinte));
    d.cod_fcontribuinte = QLatin1String(kContribuinte);
    d.cod_festabelecimento = QLatin1String(kEstab);
    d.Setflg_docto_fiscal(QStringLiteral("2"));
    d.cod_fparticipante = QLatin1String(kFornecedor);
    d.cod_fsistema = QStringLiteral("VOLMERIK  ");
    d.chv_escrita = 202403;
    d.cod_edocto_fiscal = numero;
    d.num_docto_fiscal = numero;
    d.flg_emitente = QStringLiteral("1");
    d.cod_fmodelo = QStringLiteral("55");
    d.flg_pagto = QStringLiteral("0");
    d.cod_fsituacao = QStringLiteral("00");
    d.num_serie = QStringLiteral("1");
    // Starts at '0'; after each round main counts every stored header with another value as
    // invalid.
    d.flg_status_integracao = QStringLiteral("0");
    // Clears any message left by the previous document in the reused object.
    d.des_log_msg.clear();
    d.dta_docto_fiscal = TDateTime::FromQDate(QDate(2024, 3, 15));
    d.dta_ent_sai_exec_serv = TDateTime::FromQDate(QDate(2024, 3, 15));
    // Has to equal the sum of the lines from PreencherItens, 10 items of 50 each, because the
    // pre-validation checks the totals. Changing kItens or the item value means changing both
    // amounts here.
    d.vlr_docto_fiscal = 500;
    d.vlr_merc_serv = 500;
    // Builds the 43 digits before the check digit: 25 fixed ones, the number padded to nine, and
    // nine more fixed ones. Document 7 contributes "000000007". The fixed part repeats the
    // supplier, the month 2403 and model 55 set above.
    const QString corpo = QStringLiteral("3524034511122200013355001") +
                          QString::number(numero).rightJustified(9, u'0') +
                          QStringLiteral("100000001");
    d.chv_nfe = corpo + FuncoesBasicas::Modulo11(corpo);
}

void PreencherItens(TEDoctoFiscal& d) {
    TListaFilhos* lista = d.ListaEDoctoFiscalItem();
    // Empties the list first; the document object is reused, so the items of the previous invoice
    // would otherwise stay and add up.
    lista->LimparFilho();
    TClientDataSet* ds = lista->DataSetControle();
    for (int i = 1; i <= kItens; ++i) {
        // Opens a new row in the list's control dataset. The assignments below fill that row and
        // Post closes it, so they must stay between the two calls.
        lista->IncluirFilho();
        ds->FieldByName(QStringLiteral("COD_EDOCTO_FISCAL_ITEM"))->SetAsInteger(i);
        ds->FieldByName(QStringLiteral("FLG_DOCTO_FISCAL"))->SetAsString(QStringLiteral("2"));
        ds->FieldByName(QStringLiteral("COD_ICPROD"))->SetAsString(QStringLiteral("F%1").arg(i));
        ds->FieldByName(QStringLiteral("DES_IXPROD"))->SetAsString(QStringLiteral("Produto"));
        ds->FieldByName(QStringLiteral("COD_IUCOM"))->SetAsString(QStringLiteral("UN"));
        ds->FieldByName(QStringLiteral("COD_FPRODUTO_NOVO"))
            ->SetAsString(QStringLiteral("PRD%1").arg(i));
        ds->FieldByName(QStringLiteral("QTD_EMB_EAN"))->SetAsFloat(1);
        ds->FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))->SetAsInteger(0);
        ds->FieldByName(QStringLiteral("QTD_ITEM"))->SetAsFloat(1);
        ds->FieldByName(QStringLiteral("UND_ITEM"))->SetAsString(QStringLiteral("UN"));
        ds->FieldByName(QStringLiteral("VLR_ITEM"))->SetAsFloat(50);
        ds->FieldByName(QStringLiteral("COD_FCST_ICMS_DIF"))->SetAsString(QStringLiteral("000"));
        ds->FieldByName(QStringLiteral("COD_FCFOP_DIF"))->SetAsInteger(5102);
        ds->FieldByName(QStringLiteral("COD_FCST_PIS_DIF"))->SetAsInteger(1);
        ds->FieldByName(QStringLiteral("COD_FCST_COFINS_DIF"))->SetAsInteger(1);
        ds->FieldByName(QStringLiteral("COD_FNCM"))->SetAsString(QStringLiteral("77000000"));
        ds->FieldByName(QStringLiteral("VLR_BASE_CALC_ICMS_DIF"))->SetAsFloat(50);
        ds->FieldByName(QStringLiteral("ALQ_ICMS_DIF"))->SetAsFloat(18);
        // 18% of the base of 50 is 9; the three values have to be changed together to stay
        // consistent.
        ds->FieldByName(QStringLiteral("VLR_ICMS_DIF"))->SetAsFloat(9);
        ds->Post();
    }
}

// The statements Incluir runs for each document: the header's, then each item's, as the
// persistence base composes them; one transaction per document.
std::vector<std::vector<QString>> Instrucoes(TConexaoServidor& c) {
    std::vector<std::vector<QString>> sql;
    // The item is created with the header as its parent. The header is declared first, so it is
    // destroyed last and outlives the item that refers to it.
    auto d = TClasseNegocio::Novo<TEDoctoFiscal>(&c);
    auto item = TClasseNegocio::Novo<TEDoctoFiscalItem>(&c, d.get());
    // Both table structures are loaded once, before the first insert statement is composed from
    // them.
    d->CarregarEstruturaTabela();
    item->CarregarEstruturaTabela();
    for (int n = 1; n <= kDocumentos; ++n) {
        std::vector<QString> documento;
        Cabecalho(*d, n);
        // Set by hand here and on each item before the statement is composed, as Incluir itself is
        // not run in this function.
        d->Setflg_status_reg(0);
        documento.push_back(d->MontarSQLInclusao());
        PreencherItens(*d);
        TClientDataSet* ds = d->ListaEDoctoFiscalItem()->DataSetControle();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // Copies the current row into the item, then takes the key from the header. The rows
            // filled by PreencherItens carry no header key, so the second call has to follow the
            // copy.
            item->DataSetToAtributo(ds);
            item->AcertarChaveObjetoFilho(d.get());
            item->Setflg_status_reg(0);
            documento.push_back(item->MontarSQLInclusao());
        }
        // Each inner vector holds one header and its ten items, 11 statements in that order, which
        // the baseline later runs as one transaction.
        sql.push_back(std::move(documento));
    }
    return sql;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Text that is not a number gives 0 from atoi and is raised to 1, so there is at least one
    // measured round.
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    int rc = 0;
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        Popular(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);

        // Composed before any timing, so the baseline pays only for running the statements and not
        // for building them.
        const std::vector<std::vector<QString>> sql = Instrucoes(conexao);
        auto d = TClasseNegocio::Novo<TEDoctoFiscal>(&conexao);
        // Items are deleted before the headers they belong to.
        const auto limpar = [pq] {
            Bench::Exigir(pq, "delete from tab_edocto_fiscal_item; delete from tab_edocto_fiscal");
        };
        std::vector<double> razoes;
        // Round 0 is the warm-up, hence the <=: with 3 rounds asked for, the body runs four times.
        for (int r = 0; r <= rodadas; ++r) {
            const double tBase = Bench::Cronometrar([&] {
                for (const std::vector<QString>& documento : sql) {
                    conexao.StartTransaction();
                    for (const QString& s : documento)
                        conexao.ExecutarSQL(s, 0);
                    conexao.CommitTransaction();
                }
            });
            // Both sides store the same keys, 1 to 2000, so the baseline's rows must be gone
            // before Incluir writes its own.
            limpar();

            QElapsedTimer t;
            qint64 ns = 0;
            for (int n = 1; n <= kDocumentos; ++n) {
                Cabecalho(*d, n);
                PreencherItens(*d);
                // The timer restarts for each document and covers Incluir alone; filling the
                // header and items stays out of the total.
                t.start();
                d->Incluir();
                ns += t.nsecsElapsed();
            }
            // Checks that Incluir accepted the documents, since rejected ones would make the
            // timing meaningless. It has to run before the rows are deleted.
            PGresult* res = PQexec(pq,
                                   "select count(*) from tab_edocto_fiscal where "
                                   "flg_status_integracao <> '0'");
            const QString invalidos = QString::fromUtf8(PQgetvalue(res, 0, 0));
            PQclear(res);
            limpar();
            // Nanoseconds to milliseconds, the unit the baseline time is printed in.
            const double tNosso = double(ns) / 1e6;
            // Also applies to the warm-up round, as the test comes before the continue. The
            // remaining rounds still run, but the exit code stays 2.
            if (invalidos != QLatin1String("0")) {
                std::fprintf(stderr, "%s documents stored as invalid\n",
                             invalidos.toUtf8().constData());
                rc = 2;
            }
            if (r == 0)
                continue;  // warm-up
            razoes.push_back(tNosso / tBase);
            std::printf("round %d: ExecutarSQL %.0f ms, Incluir %.0f ms, ratio %.2f\n", r, tBase,
                        tNosso, tNosso / tBase);
        }
        PQfinish(pq);
        // The list is never empty here, because at least one round follows the warm-up; the
        // minimum and maximum below rely on that.
        const double mediana = Bench::Mediana(razoes);
        std::printf(
            "%d staged documents of %d items, %d rounds: median ratio %.2f (%.2f-%.2f), "
            "limit 3\n",
            kDocumentos, kItens, rodadas, mediana, *std::min_element(razoes.begin(), razoes.end()),
            *std::max_element(razoes.begin(), razoes.end()));
        // A slow median sets code 1 only if nothing else went wrong, so a 2 from invalid documents
        // is kept. A median of exactly 3.0 still passes.
        if (mediana > 3.0 && rc == 0)
            rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", MensagemExcecao(e).toUtf8().constData());
        rc = 2;
    }
    return rc;
}
