// Values of the ERP integration file that do not fit their columns: an amount too large or a text
// too long refuses its record into the integration log with the line, the field and the value;
// the rest of the file is stored as the file says (no row without a column the file gave, no
// text cut), and the run counts the refusals.

#include "TesteIntegracaoFiscal.h"
#include "U_Formatacao.h"

namespace {

using TesteIntegracaoFiscal::Linha;
using V = TesteIntegracaoFiscal::TValores;

const QString kForaContribuinte = QStringLiteral("43612345000109");

class ValorForaDaColuna : public TesteIntegracaoFiscal::Importacao {
  protected:
    ValorForaDaColuna() : Importacao(kForaContribuinte, kForaContribuinte) {}

    QString Reg(const QString& Registro, V Valores) {
        Valores.insert(QStringLiteral("COD_FCONTRIBUINTE"), kForaContribuinte);
        return Linha(Registro, Valores);
    }
    // An item of invoice 1 (ZQ06) with the values given over a good item's.
    QString ItemNota(int Numero, const V& Mudancas) {
        V v{{"COD_FESTABELECIMENTO", kForaContribuinte},
            {"COD_FDOCTO_FISCAL", "1"},
            {"FLG_DOCTO_FISCAL", "3"},
            {"COD_FDOCTO_FISCAL_ITEM", QString::number(Numero)},
            {"COD_FPRODUTO", "PRD1"},
            {"QTD_ITEM", "1,00"},
            {"VLR_ITEM", "100,00"},
            {"COD_FCST_ICMS", "000"},
            {"COD_FCFOP", "5102"},
            {"COD_FCST_PIS", "1"},
            {"COD_FCST_COFINS", "1"},
            {"COD_FPARTICIPANTE", "51987654000191"},
            {"COD_FTIPO_ATIV_ITEM", "0"},
            {"COD_FNCM", "84713012"},
            {"CHV_ESCRITA", "202002"}};
        v.insert(Mudancas);
        return Reg(QStringLiteral("ZQ06"), v);
    }
    // A coupon item (ZQ08) of its own coupon, with the values given over a good item's.
    QString ItemCupom(const QString& Cupom, const V& Mudancas) {
        V v{{"COD_FESTABELECIMENTO", kForaContribuinte},
            {"NUM_ECF", "1"},
            {"NUM_CUPOM", Cupom},
            {"DTA_MOVTO_ECF", "10022020"},
            {"COD_FPRODUTO", "PRD1"},
            {"COD_FBARRAS", "7891234567895"},
            {"QTD_ITEM", "1,00"},
            {"VLR_ITEM", "5,00"},
            {"UND_MVTO_ECF", "UN"},
            {"COD_FTIPO_ATIV_ITEM", "0"},
            {"COD_FCST_ICMS", "000"},
            {"VLR_BC_ICMS", "5,00"},
            {"VLR_ICMS", "0,90"}};
        v.insert(Mudancas);
        return Reg(QStringLiteral("ZQ08"), v);
    }
    // The log rows of a table as "line:message", in line order.
    QStringList Recusas(const QString& Tabela) {
        const QString l = Logs(Tabela);
        return l.isEmpty() ? QStringList() : l.split(QStringLiteral(" / "));
    }
};

TEST_F(ValorForaDaColuna, RecusadoNoLogComCampoEValorEORestoGravado) {
    const QString longo = QString(121, QLatin1Char('X'));
    const QStringList linhas = {
        QStringLiteral("ZQ00|%1|01022020|29022020|TARQUELO01").arg(kForaContribuinte),
        Reg(QStringLiteral("ZQ01"), {{"COD_FUNIDADE", "UN"}, {"DES_UNIDADE", "Unidade"}}),
        Reg(QStringLiteral("ZQ02"), {{"COD_FESTABELECIMENTO", kForaContribuinte},
                                     {"NOM_ESTABELECIMENTO", "Matriz"},
                                     {"COD_FUF", "SP"},
                                     {"COD_FMUNICIPIO", "3550308"},
                                     {"END_FONE", "1133334444"},
                                     {"END_FAX", "1133334445"},
                                     {"NOM_FANTASIA", "Matriz"}}),
        Reg(QStringLiteral("ZQ03"), {{"COD_FPARTICIPANTE", "51987654000191"},
                                     {"NOM_PARTICIPANTE", "Cliente"},
                                     {"COD_FPAIS", "1058"},
                                     {"COD_FMUNICIPIO", "5300108"}}),
        Reg(QStringLiteral("ZQ04"), {{"COD_FTIPO_ATIV_ITEM", "0"},
                                     {"COD_FPRODUTO", "PRD1"},
                                     {"DES_PRODUTO", "Parafuso"},
                                     {"UND_PRODUTO", "UN"}}),
        Reg(QStringLiteral("ZQ05"), {{"COD_FESTABELECIMENTO", kForaContribuinte},
                                     {"COD_FDOCTO_FISCAL", "1"},
                                     {"FLG_DOCTO_FISCAL", "3"},
                                     {"COD_FPARTICIPANTE", "51987654000191"},
                                     {"COD_FMODELO", "01"},
                                     {"COD_FSITUACAO", "00"},
                                     {"NUM_SERIE", "1"},
                                     {"NUM_DOCTO_FISCAL", "101"},
                                     {"DTA_DOCTO_FISCAL", "10022020"},
                                     {"DTA_ENT_SAI_EXEC_SERV", "10022020"},
                                     {"VLR_DOCTO_FISCAL", "100,00"},
                                     {"VLR_MERC_SERV", "100,00"},
                                     {"CHV_ESCRITA", "202002"}}),
        ItemNota(1, {}),                                               // line 7
        ItemNota(2, {{"VLR_ITEM", "1e20"}}),                           // line 8
        ItemNota(3, {{"VLR_ITEM", "1e308"}}),                          // line 9
        ItemNota(4, {{"DES_COMPLEMENTAR", longo}}),                    // line 10
        ItemCupom(QStringLiteral("10"), {}),                           // line 11
        ItemCupom(QStringLiteral("11"), {{"VLR_ICMS", "1e20"}}),       // line 12
        ItemCupom(QStringLiteral("12"), {{"VLR_BC_ICMS", "1e20"}}),    // line 13
        ItemCupom(QStringLiteral("13"), {{"COD_FCST_ICMS", "ABCD"}}),  // line 14
        QStringLiteral("ZQ99|15"),
    };
    ASSERT_EQ(Importar(linhas), QString()) << TodosLogs().toStdString();

    // Only the good items are stored, each with every value the file gave.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat(cod_fdocto_fiscal_item, ':', "
                                   "vlr_item), ',') from tab_fdocto_fiscal_item where "
                                   "cod_fcontribuinte = '%1'")
                        .arg(kForaContribuinte)),
              QStringLiteral("1:100.00"));
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat(nr_seq_oper, ':', vlr_item, ':', "
                                   "vlr_bc_icms, ':', vlr_icms, ':', cod_fcst_icms), ',') from "
                                   "tab_fmovto_ecf where cod_fcontribuinte = '%1'")
                        .arg(kForaContribuinte)),
              QStringLiteral("10:5.00:5.00:0.90:000"));

    // Each refusal names its line, its field and its value.
    const QString grande = FloatToStr(1e20);
    const struct {
        int Linha;
        const char* Campo;
        QString Valor;
    } esperadas[] = {
        {8, "VLR_ITEM", grande},         {9, "VLR_ITEM", FloatToStr(1e308)},
        {10, "DES_COMPLEMENTAR", longo}, {12, "VLR_ICMS", grande},
        {13, "VLR_BC_ICMS", grande},     {14, "COD_FCST_ICMS", QStringLiteral("ABCD")}};
    QStringList recusas = Recusas(QStringLiteral("tab_fdocto_fiscal_item")) +
                          Recusas(QStringLiteral("tab_fmovto_ecf"));
    ASSERT_EQ(recusas.size(), 6) << TodosLogs().toStdString();
    for (const auto& e : esperadas) {
        SCOPED_TRACE(e.Linha);
        const QString r = recusas.value(int(&e - esperadas));
        EXPECT_TRUE(r.startsWith(QString::number(e.Linha) + QLatin1Char(':'))) << r.toStdString();
        EXPECT_TRUE(r.contains(QLatin1String(e.Campo))) << r.toStdString();
        EXPECT_TRUE(r.contains(e.Valor.left(40))) << r.toStdString();
    }
    EXPECT_EQ(imp_->LinhasRecusadas(), 6);
}

TEST_F(ValorForaDaColuna, CabecalhoNegativoOuAbatimentoAcimaDasMercadoriasRecusadoComOCampo) {
    // The same rule as the window's: a negative header amount, or an abatement above the goods
    // (a document of -50,00), refuses its record naming the field and the value.
    const auto nota = [&](const char* Numero, const char* Campo, const char* Valor) {
        return Reg(QStringLiteral("ZQ05"), {{"COD_FESTABELECIMENTO", kForaContribuinte},
                                            {"COD_FDOCTO_FISCAL", Numero},
                                            {"FLG_DOCTO_FISCAL", "3"},
                                            {"COD_FPARTICIPANTE", "51987654000191"},
                                            {"COD_FMODELO", "01"},
                                            {"COD_FSITUACAO", "00"},
                                            {"NUM_SERIE", "1"},
                                            {"NUM_DOCTO_FISCAL", Numero},
                                            {"DTA_DOCTO_FISCAL", "10022020"},
                                            {"DTA_ENT_SAI_EXEC_SERV", "10022020"},
                                            {"VLR_DOCTO_FISCAL", "100,00"},
                                            {"VLR_MERC_SERV", "100,00"},
                                            {QString::fromLatin1(Campo), Valor},
                                            {"CHV_ESCRITA", "202002"}});
    };
    const QStringList linhas = {
        QStringLiteral("ZQ00|%1|01022020|29022020|TARQUELO01").arg(kForaContribuinte),
        Reg(QStringLiteral("ZQ02"), {{"COD_FESTABELECIMENTO", kForaContribuinte},
                                     {"NOM_ESTABELECIMENTO", "Matriz"},
                                     {"COD_FUF", "SP"},
                                     {"COD_FMUNICIPIO", "3550308"},
                                     {"END_FONE", "1133334444"},
                                     {"END_FAX", "1133334445"},
                                     {"NOM_FANTASIA", "Matriz"}}),
        Reg(QStringLiteral("ZQ03"), {{"COD_FPARTICIPANTE", "51987654000191"},
                                     {"NOM_PARTICIPANTE", "Cliente"},
                                     {"COD_FPAIS", "1058"},
                                     {"COD_FMUNICIPIO", "5300108"}}),
        nota("1", "VLR_FRETE", "-50,00"),       // line 4
        nota("2", "VLR_ABATIMENTO", "150,00"),  // line 5
        nota("3", "VLR_SEGURO", "5,00"),        // line 6: stored
        QStringLiteral("ZQ99|7"),
    };
    ASSERT_EQ(Importar(linhas), QString()) << TodosLogs().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(num_docto_fiscal::text, ',') from "
                                   "tab_fdocto_fiscal where cod_fcontribuinte = '%1'")
                        .arg(kForaContribuinte)),
              QStringLiteral("3"));
    const QStringList recusas = Recusas(QStringLiteral("tab_fdocto_fiscal"));
    ASSERT_EQ(recusas.size(), 2) << TodosLogs().toStdString();
    EXPECT_TRUE(recusas.at(0).startsWith(QStringLiteral("4:")) &&
                recusas.at(0).contains(QStringLiteral("Valor do Frete não pode ser negativo "
                                                      "(-50,00)")))
        << recusas.at(0).toStdString();
    EXPECT_TRUE(recusas.at(1).startsWith(QStringLiteral("5:")) &&
                recusas.at(1).contains(QStringLiteral("Valor do Abatimento (150,00)")))
        << recusas.at(1).toStdString();
}

}  // namespace
