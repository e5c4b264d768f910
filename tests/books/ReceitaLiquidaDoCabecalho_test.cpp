// Revenue net of a discount the document carries on its header alone, as the accounting value
// shares it among the items: two interstate exits of 1,000.00 less a header discount of 100.00
// (one from the ERP with one item under 6102, one from an EFD import with 600.00 / 400.00 under
// 6101 / 6102) give 540.00 and 1,260.00 per CFOP in 1900 and F550, and their items' goods values
// in the DIFAL summary, the books' values (900.00 per document).

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "TesteResumoDIFAL.h"
#include "U_BlocoSPED.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_ResumoDIFAL.h"

using namespace TesteResumoDIFAL;

namespace {

// An exit of the Matriz to the MG client on 2024-03-12 from source Sistema, with its items
// (CFOP and value) and a header discount of 100.00 that no item carries.
QString SaidaComDescontoNoCabecalho(int Doc, const QString& Sistema,
                                    const QList<std::pair<int, int>>& Itens) {
    QString s =
        QStringLiteral(
            "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "cod_fmodelo, cod_fsituacao, num_serie, num_docto_fiscal, dta_docto_fiscal, "
            "dta_ent_sai_exec_serv, vlr_docto_fiscal, vlr_merc_serv, vlr_desconto, "
            "flg_docto_extemporaneo, cod_fmunicipio_part) VALUES ('%1', '%2', %3, '3', 'PMG', "
            "'%4', 202403, '55', '00', '1', %3, date '2024-03-12', date '2024-03-12', 900, 1000, "
            "100, 'N', 3106200);")
            .arg(kContrib, kMatriz, QString::number(Doc), Sistema);
    int n = 0;
    for (const auto& [cfop, valor] : Itens)
        s += QStringLiteral(
                 "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
                 "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                 "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
                 "cod_fcfop, cod_fcst_icms, cod_fcst_pis, cod_fcst_cofins, vlr_item, "
                 "vlr_desconto, alq_icms, alq_icms_dif, alq_recolhimento_difal) VALUES ('%1', "
                 "'%2', %3, '3', 'PMG', '%4', 202403, %5, 'P9', 0, %6, '000', 1, 1, %7, 0, 12, "
                 "18, 6);")
                 .arg(kContrib, kMatriz, QString::number(Doc), Sistema, QString::number(++n),
                      QString::number(cfop), QString::number(valor));
    return s;
}

class ReceitaLiquidaDoCabecalho : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        c_ = Conexao(QStringLiteral("teste_receita_cabecalho")).release();
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral("INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, "
                                "des_produto, cod_ftipo_ativ_item) VALUES ('%1', 'P9', 'Quadro', "
                                "0);")
                         .arg(kContrib) +
                     SaidaComDescontoNoCabecalho(71, QStringLiteral("ERP"), {{6102, 1000}}) +
                     SaidaComDescontoNoCabecalho(72, QStringLiteral("SPED"),
                                                 {{6101, 600}, {6102, 400}}));
    }
    static void TearDownTestSuite() {
        delete c_;
        c_ = nullptr;
    }

    // The rows of a statement, the named columns joined by "|" (numbers with two decimals).
    static QStringList Linhas(TClientDataSet& ds, const QStringList& colunas) {
        QStringList linhas;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList v;
            for (const QString& n : colunas) {
                TField* f = ds.FieldByName(n);
                v << (f->IsNumeric() ? QString::number(f->AsFloat(), 'f', 2) : f->AsString());
            }
            linhas << v.join(QLatin1Char('|'));
        }
        return linhas;
    }

    static QStringList Linhas(const QString& Sql, const QStringList& colunas) {
        TClientDataSet ds;
        c_->AbrirSQL(Sql, ds);
        return Linhas(ds, colunas);
    }

    static inline TConexaoServidor* c_ = nullptr;
};

}  // namespace

TEST_F(ReceitaLiquidaDoCabecalho, PorCfopEPorItemComoOsLivros) {
    const QString versao = QStringLiteral("006");
    const QString goods = QStringLiteral(" where cfop in (6101, 6102)");
    // 1900: each CFOP's revenue, the header's discount shared by the items' values.
    EXPECT_EQ(
        Linhas(QStringLiteral("select * from (") +
                   TBlocoSPED::SQLRegistro1900(kContrib, QString(), kIni, kFim, versao,
                                               bdPostgreSQL, tpsPisCofins) +
                   QStringLiteral(") r") + goods + QStringLiteral(" order by cfop"),
               {QStringLiteral("cfop"), QStringLiteral("vl_tot_rec"), QStringLiteral("quant_doc")}),
        QStringList(
            {QStringLiteral("6101.00|540.00|1.00"), QStringLiteral("6102.00|1260.00|2.00")}));
    // F550 and F500 likewise.
    const QString f55 = TBlocoSPED::SQLRegistroF550(kContrib, QString(), kIni, kFim, versao,
                                                    bdPostgreSQL, tpsPisCofins);
    const QString f50 = TBlocoSPED::SQLRegistroF500(kContrib, QString(), kIni, kFim, versao,
                                                    bdPostgreSQL, tpsPisCofins);
    const QStringList porCfop = {QStringLiteral("6101.00|540.00"),
                                 QStringLiteral("6102.00|1260.00")};
    EXPECT_EQ(Linhas(QStringLiteral("select * from (") + f55 + QStringLiteral(") r") + goods +
                         QStringLiteral(" order by cfop"),
                     {QStringLiteral("cfop"), QStringLiteral("vl_rec_comp")}),
              porCfop);
    EXPECT_EQ(Linhas(QStringLiteral("select * from (") + f50 + QStringLiteral(") r") + goods +
                         QStringLiteral(" order by cfop"),
                     {QStringLiteral("cfop"), QStringLiteral("vl_rec_caixa")}),
              porCfop);
    // The DIFAL summary: each item's goods net of its share, the product's total 1,800.00.
    TResumoDIFAL r(c_);
    TClientDataSet itens;
    r.CarregarDIFALItem(&itens, kContrib, kMatriz, QStringLiteral("S"), kIni, kFim);
    const auto doP9 = [](const QStringList& l) {
        return l.filter(QRegularExpression(QStringLiteral("^P9\\|")));
    };
    EXPECT_EQ(doP9(Linhas(itens, {QStringLiteral("cod_fproduto"), QStringLiteral("documento_item"),
                                  QStringLiteral("vlr_item")})),
              QStringList({QStringLiteral("P9|71.00|900.00"), QStringLiteral("P9|72.00|540.00"),
                           QStringLiteral("P9|72.00|360.00")}));
    TClientDataSet produtos;
    r.CarregarDIFALProduto(&produtos, kContrib, kMatriz, QStringLiteral("S"), kIni, kFim);
    EXPECT_EQ(doP9(Linhas(produtos, {QStringLiteral("cod_fproduto"), QStringLiteral("vlr_item")})),
              QStringList(QStringLiteral("P9|1800.00")));
}
