// Received NF-e staged with the entry taxation of the last similar entry and booked at once
// when clean; left staged, with the item's message, when no entry fits.

#include "TesteEntradaXml.h"

using namespace TesteEntradaXml;

namespace {

class EntradaNFe : public EntradaXml {};

TEST_F(EntradaNFe, CleanDocumentIsBookedWithTheLastEntryTaxation) {
    Escriturar(TEntradaAnterior());
    TNFeEntrada n = Nota();
    n.Linhas[0].vFrete = QStringLiteral("5.00");
    const QString chave = Importar(n);

    ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"),
                     QStringLiteral("chv_nfe = '%1'").arg(chave)),
              1)
        << Coluna(QStringLiteral("select des_log_msg from tab_edocto_fiscal_item")).join('\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral(
                  "select concat_ws('|', i.cod_fproduto, i.vlr_item, i.cod_fcfop, i.cod_fcst_icms, "
                  "i.vlr_base_calc_icms, i.alq_icms, i.vlr_icms, i.cod_fcst_ipi, "
                  "i.vlr_base_calc_ipi, i.vlr_ipi, i.cod_fcst_pis, i.vlr_base_calc_pis, "
                  "i.alq_pis, i.vlr_base_calc_cofins, i.alq_cofins, i.cod_fcfop_dif, "
                  "i.cod_fcst_icms_dif, d.cod_fsistema, d.flg_docto_fiscal, d.cod_fparticipante) "
                  "from tab_fdocto_fiscal_item i join tab_fdocto_fiscal d using "
                  "(cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal) where "
                  "d.chv_nfe = '%1'")
                  .arg(chave)),
              QStringList({kProdutoEnt, "105.00", "1102", "000", "105.00", "18.0000", "18.90",
                           "03", "0.00", "0.00", "50", "100.00", "1.6500", "100.00", "7.6000",
                           "5102", "000", "VOLMERIK  ", "2", kFornecedorEnt})
                  .join(QLatin1Char('|')));
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_item")), 0);
    EXPECT_TRUE(Existe(QStringLiteral("Processado/s.xml")));
    const QStringList linhas = LinhasLog(QStringLiteral("Processado/XML_Processados.txt"));
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.last().endsWith(QStringLiteral("XML NF PROCESSADO | NFe") + chave +
                                       QStringLiteral(" | s.xml")));
}
}  // namespace
