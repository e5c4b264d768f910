// The readers that count an invoice item's revenue take neither the gross value the item stores
// nor its accounting value: block F's revenue (F500, F525, F550) is the goods net of the discount
// plus the freight, insurance and other expenses charged (not the ST, FCP-ST or IPI), the gross
// sales the goods net of the discount, and the PIS/COFINS report's sales the PIS base the tax was
// computed on. The own NF-e of the cases carry discount, freight, insurance, other expenses, ST,
// FCP-ST and IPI.

#include "TesteValoresPorOrigem.h"
#include "U_BlocoSPED.h"
#include "U_RelFiscais.h"
#include "U_ResumoImpostos.h"

using namespace TesteValoresPorOrigem;

namespace {

class ValorItemLeitores : public ValoresPorOrigem {
  protected:
    double Soma(const QString& sql, const QString& Coluna) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        double r = 0;
        for (ds.First(); !ds.Eof(); ds.Next())
            r += ds.FieldByName(Coluna)->AsFloat();
        return r;
    }
};

TEST_F(ValorItemLeitores, ReceitaDoItemSemOValorBrutoNemOContabil) {
    ImportarCasos(false);
    // The report of the contributions lists items with a PIS or a COFINS rate.
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal_item SET alq_pis = 1.65, alq_cofins = 7.6"));
    double liquido = 0, bruto = 0, receita = 0;
    for (const TValoresItem& v : kCasos) {
        liquido += v.vProd - v.vDesc;
        bruto += v.vProd;
        receita += v.vProd - v.vDesc + v.vFrete + v.vSeg + v.vOutro;
    }
    ASSERT_NE(Dec(liquido), Dec(bruto));
    ASSERT_NE(Dec(liquido), Dec(receita));
    const double basePis =
        Soma(QStringLiteral("SELECT sum(i.vlr_base_calc_pis) AS base FROM tab_fdocto_fiscal_item i "
                            "WHERE i.cod_fcontribuinte = '%1' AND i.flg_docto_fiscal = '3'")
                 .arg(kContribImp),
             QStringLiteral("base"));
    ASSERT_GT(basePis, 0);

    const QDate ini(hoje_.year(), hoje_.month(), 1), fim = ini.addMonths(1).addDays(-1);
    const QString versao = QStringLiteral("006");
    TResumoImpostos resumo(c_.get());
    TRelFiscais relatorio(c_.get());
    const struct {
        const char* Leitor;
        QString Sql, Coluna;
        double Esperado;
    } leitores[] = {
        {"F500",
         TBlocoSPED::SQLRegistroF500(kContribImp, kEstabImp, ini, fim, versao, bdPostgreSQL,
                                     tpsPisCofins),
         QStringLiteral("VL_REC_CAIXA"), receita},
        {"F525",
         TBlocoSPED::SQLRegistroF525(kContribImp, kEstabImp, ini, fim, versao, bdPostgreSQL,
                                     tpsPisCofins),
         QStringLiteral("VL_REC_DET"), receita},
        {"F550",
         TBlocoSPED::SQLRegistroF550(kContribImp, kEstabImp, ini, fim, versao, bdPostgreSQL,
                                     tpsPisCofins),
         QStringLiteral("VL_REC_COMP"), receita},
        {"vendas brutas", resumo.SQLValorBrutoSimples(kContribImp, kEstabImp, ini, fim),
         QStringLiteral("VALOR_BRUTO"), liquido},
        {"vendas do relatorio PIS/COFINS",
         relatorio.SQLVendasCompras(ini, fim, QStringLiteral("3"), kContribImp),
         QStringLiteral("V_VLR_ITEM"), basePis},
    };
    for (const auto& l : leitores)
        EXPECT_EQ(Dec(Soma(l.Sql, l.Coluna)), Dec(l.Esperado)) << l.Leitor;
}

}  // namespace
