// The rate difference (DIFAL) of goods bought in another state for use or consumption: one
// adjustment row per product and code, summed over the document's items.

#include "TesteEntradaXml.h"

using namespace TesteEntradaXml;

namespace {

class EntradaDifal : public EntradaXml {
  protected:
    // An NF-e at 12 % with two lines of P (bases 100.00 and 50.00), plus the extra lines given.
    TNFeEntrada NotaDoze(const QList<TLinhaEntrada>& Extras = {}) {
        TNFeEntrada n = Nota();
        TLinhaEntrada cem;
        cem.pICMS = QStringLiteral("12.00");
        cem.vICMS = QStringLiteral("12.00");
        TLinhaEntrada cinquenta = cem;
        cinquenta.vProd = QStringLiteral("50.00");
        cinquenta.vBC = QStringLiteral("50.00");
        cinquenta.vICMS = QStringLiteral("6.00");
        n.Linhas = QList<TLinhaEntrada>({cem, cinquenta}) + Extras;
        return n;
    }
    static TEntradaAnterior Anterior(int Cfop) {
        TEntradaAnterior e;
        e.CfopEntrada = Cfop;
        return e;
    }
};

TEST_F(EntradaDifal, InterstateUseEntryBooksOneAdjustmentRow) {
    Escriturar(Anterior(2556));
    const QString chave = Importar(NotaDoze());

    ASSERT_EQ(
        Contar(QStringLiteral("tab_fdocto_fiscal"), QStringLiteral("chv_nfe = '%1'").arg(chave)), 1)
        << Coluna(QStringLiteral("select concat(des_log_msg) from tab_edocto_fiscal_item union "
                                 "all select concat(des_log_msg) from tab_edocto_fiscal"))
               .join('\n')
               .toStdString();
    EXPECT_EQ(
        Coluna(QStringLiteral(
                   "select concat_ws('|', a.cod_fproduto, a.cod_ajuste_icms, "
                   "a.vlr_base_calc_icms, a.alq_icms, a.vlr_icms) from tab_fdocto_fiscal_aj_icms a "
                   "join tab_fdocto_fiscal d using (cod_fcontribuinte, cod_festabelecimento, "
                   "cod_fdocto_fiscal) where d.chv_nfe = '%1'")
                   .arg(chave)),
        QStringList(
            {kProdutoEnt + QLatin1Char('|') + kAjusteEnt + QStringLiteral("|150.00|6.0000|9.00")}));
}

// Held in staging by a line of an unknown product: both lines of P carry the difference base
// and rates, the staged adjustment row the sums; an intrastate entry CFOP gives no row.
TEST_F(EntradaDifal, StagedItemsCarryTheDifferenceBase) {
    TLinhaEntrada desconhecida;
    desconhecida.cProd = QStringLiteral("ZZZ");
    for (const int cfop : {2556, 1556}) {
        SCOPED_TRACE(cfop);
        Executar(
            QStringLiteral("DELETE FROM tab_fdocto_fiscal_item; DELETE FROM tab_fdocto_fiscal;"
                           "DELETE FROM tab_edocto_fiscal_aj_icms;"
                           "DELETE FROM tab_edocto_fiscal_item; DELETE FROM tab_edocto_fiscal"));
        Escriturar(Anterior(cfop));
        const QString chave = Importar(NotaDoze({desconhecida}));
        const bool difal = cfop == 2556;

        EXPECT_EQ(
            Coluna(
                QStringLiteral(
                    "select concat_ws('|', i.cod_fcfop, coalesce(i.bc_diferencial, 0), "
                    "coalesce(i.alq_interna, 0), coalesce(i.alq_interestadual, 0)) from "
                    "tab_edocto_fiscal_item i join tab_edocto_fiscal d using (cod_edocto_fiscal) "
                    "where d.chv_nfe = '%1' and i.cod_fproduto = '%2' order by "
                    "i.cod_edocto_fiscal_item")
                    .arg(chave, kProdutoEnt)),
            difal ? QStringList({"2556|100.00|18.0000|12.0000", "2556|50.00|18.0000|12.0000"})
                  : QStringList({"1556|0.00|0.0000|0.0000", "1556|0.00|0.0000|0.0000"}));
        EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', vlr_base_calc_icms, alq_icms, "
                                        "vlr_icms) from tab_edocto_fiscal_aj_icms")),
                  difal ? QStringList({"150.00|6.0000|9.00"}) : QStringList());
        QFile::remove(Pasta() + QStringLiteral("Processado/s.xml"));
    }
}

}  // namespace
