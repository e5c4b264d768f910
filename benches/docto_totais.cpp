// Cost of summing a document's goods items: TDoctoFiscal::TotalizarMercadorias over one
// document of 20,000 items held in memory, against a loop that reads the same columns of the
// same dataset by field index and adds them as Currency (the floor of any totalling). Rounds
// run both in turn; prints each round's ratio and their median. Runs on a private cluster of
// its own in the temporary folder (the item list learns its columns from the server).
//
//   docto_totais [rounds]   (exit code 1 when the median ratio is over 3)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_DoctoFiscal.h"
#include "U_Field.h"
#include "U_ListaFilhos.h"

namespace {

const int kItens = 20000;

const char* const kColunas[] = {"VLR_ITEM",     "VLR_ISS",
                                "VLR_IPI",      "VLR_BASE_CALC_ICMS",
                                "VLR_ICMS",     "VLR_BASE_CALC_ICMS_ST",
                                "VLR_ICMS_ST",  "VLR_DESCONTO",
                                "VLR_FRETE",    "VLR_OUTRAS_DESPESAS",
                                "VLR_FCP",      "VLR_FCPST",
                                "VLR_FCPSTRET", "VLR_ICMSDESON",
                                "VLR_PIS",      "VLR_COFINS"};

void PreencherItens(TDoctoFiscal& d) {
    TListaFilhos* lista = d.ListaDoctoFiscalItem();
    lista->LimparFilho();
    TClientDataSet* ds = lista->DataSetControle();
    for (int i = 1; i <= kItens; ++i) {
        lista->IncluirFilho();
        ds->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL_ITEM"))->SetAsInteger(i);
        ds->FieldByName(QStringLiteral("VLR_ITEM"))->SetAsFloat(50.1275);
        ds->FieldByName(QStringLiteral("VLR_IPI"))->SetAsFloat(2.5);
        ds->FieldByName(QStringLiteral("VLR_BASE_CALC_ICMS"))->SetAsFloat(50);
        ds->FieldByName(QStringLiteral("VLR_ICMS"))->SetAsFloat(9);
        ds->FieldByName(QStringLiteral("VLR_PIS"))->SetAsFloat(0.83);
        ds->FieldByName(QStringLiteral("COD_FCST_PIS"))->SetAsInteger(i % 2 ? 1 : 75);
        ds->FieldByName(QStringLiteral("VLR_COFINS"))->SetAsFloat(3.8);
        ds->FieldByName(QStringLiteral("COD_FCST_COFINS"))->SetAsInteger(1);
        ds->Post();
    }
}

// The floor: the same columns by index, each amount added as Currency, the status and the two
// CSTs read as text.
Currency SomarPorIndice(TClientDataSet* ds) {
    std::vector<int> indices;
    for (const char* c : kColunas)
        indices.push_back(ds->FieldByName(QLatin1String(c))->Index());
    const int status = ds->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"))->Index();
    const int cstPis = ds->FieldByName(QStringLiteral("COD_FCST_PIS"))->Index();
    const int cstCofins = ds->FieldByName(QStringLiteral("COD_FCST_COFINS"))->Index();
    std::vector<Currency> totais(indices.size());
    qsizetype textos = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (ds->Fields(status)->AsString() == QLatin1String("E"))
            continue;
        textos += ds->Fields(cstPis)->AsString().size() + ds->Fields(cstCofins)->AsString().size();
        for (std::size_t i = 0; i < indices.size(); ++i)
            totais[i] += ds->Fields(indices[i])->AsCurrency();
    }
    // The CSTs' length keeps their reads from being optimised away.
    return totais[0] + Currency::FromRaw(textos);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    int rc = 0;
    try {
        TBancoBench banco;
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        auto d = TClasseNegocio::Novo<TDoctoFiscal>(&conexao);
        d->Setflg_docto_fiscal(QStringLiteral("2"));
        d->cod_fsistema = QStringLiteral("LEDRAVON01");
        PreencherItens(*d);
        TClientDataSet* ds = d->ListaDoctoFiscalItem()->DataSetControle();
        std::vector<double> razoes;
        for (int r = 0; r <= rodadas; ++r) {
            Currency soma;
            const double tBase = Bench::Cronometrar([&] { soma = SomarPorIndice(ds); });
            const double tNosso = Bench::Cronometrar([&] { d->TotalizarMercadorias(); });
            if (r == 0)
                continue;  // warm-up
            razoes.push_back(tNosso / tBase);
            std::printf(
                "round %d: by index %.1f ms, TotalizarMercadorias %.1f ms, ratio %.2f "
                "(items %s)\n",
                r, tBase, tNosso, tNosso / tBase, qPrintable(soma.ToString()));
        }
        const double mediana = Bench::Mediana(razoes);
        std::printf("%d items, %d rounds: median ratio %.2f (%.2f-%.2f), limit 3\n", kItens,
                    rodadas, mediana, *std::min_element(razoes.begin(), razoes.end()),
                    *std::max_element(razoes.begin(), razoes.end()));
        if (mediana > 3.0)
            rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", MensagemExcecao(e).toUtf8().constData());
        rc = 2;
    }
    return rc;
}
