// The entry and exit register books of the month: the lines each item makes, an item's
// accounting value on the first of its ICMS lines, the IPI outside the ICMS base under
// "Outras", cancelled documents listed, CFOP 5929 left out, the coupon lines of the exit book
// and the state filter, the groupings around the lines, and the freight documents and utility
// bills of each book by their operation with the part of an item outside the ICMS base.

#include <gtest/gtest.h>

#include "TesteResumoImpostos.h"
#include "U_ResumoImpostos.h"

using namespace TesteResumoImpostos;

namespace {

const QString kEsquemaLivros = QStringLiteral("teste_livros_registro");

class LivrosRegistro : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = ConexaoRes(kEsquemaLivros);
        r_ = std::make_unique<TResumoImpostos>(c_.get());
    }

    QStringList Livro(bool Entrada, int Agrupamento, const QStringList& Colunas,
                      const QString& UF = QString(),
                      const QString& Contribuinte = kContribuinteRes) {
        TClientDataSet ds;
        const QString d1 = QStringLiteral("01/03/2024");
        const QString d2 = QStringLiteral("31/03/2024");
        if (Entrada)
            r_->CarregarLivroRegEnt(&ds, Contribuinte, kEstabRes, kIniRes, kFimRes, 0, false,
                                    Agrupamento, UF, QString(), QString(), d1, d2, 0, 1, 0, true);
        else
            r_->CarregarLivroRegSai(&ds, Contribuinte, kEstabRes, kIniRes, kFimRes, 1, false,
                                    Agrupamento, UF, QString(), QStringLiteral("0"), d1, d2, 0, 1,
                                    0, true);
        return LinhasRes(ds, Colunas);
    }

    std::unique_ptr<TConexaoServidor> c_;
    std::unique_ptr<TResumoImpostos> r_;
};

TEST_F(LivrosRegistro, EntradaDaUmaLinhaPorColunaDoLivroEValorContabilNaPrimeira) {
    EXPECT_EQ(Livro(true, 0,
                    {QStringLiteral("tipoimposto$"), QStringLiteral("cod"), QStringLiteral("cfop"),
                     QStringLiteral("vlr_oper"), QStringLiteral("imposto"),
                     QStringLiteral("isentos"), QStringLiteral("outras"),
                     QStringLiteral("imposto_ipi"), QStringLiteral("vlr_contabil"),
                     QStringLiteral("numero_anterior"), QStringLiteral("proximo_numero")}),
              QStringList({QStringLiteral("ICMS|1.00|2102.00|500.00|60.00|0.00|0.00|0.00|1050.00|"
                                          "-1.00|101.00"),
                           QStringLiteral("ICMS|2.00|2102.00|0.00|0.00|300.00|0.00|0.00|0.00|101."
                                          "00|101.00"),
                           QStringLiteral("ICMS|3.00|2102.00|0.00|0.00|0.00|250.00|0.00|0.00|101."
                                          "00|101.00"),
                           QStringLiteral("IPI|4.00|2102.00|1000.00|0.00|0.00|0.00|50.00|0.00|"
                                          "101.00|-1.00")}));
}

TEST_F(LivrosRegistro, SaidaSemCanceladosECupomSem5929) {
    // The cancelled NF-e 203 (situation 02) carries no value, as in E110 and the IPI book.
    EXPECT_EQ(
        Livro(false, 0,
              {QStringLiteral("tipoimposto$"), QStringLiteral("numero"), QStringLiteral("cfop"),
               QStringLiteral("alq_imposto"), QStringLiteral("vlr_oper"), QStringLiteral("imposto"),
               QStringLiteral("imposto_ipi"), QStringLiteral("contabil"), QStringLiteral("uf$")}),
        QStringList({QStringLiteral("ICMS|201.00|6102.00|12.00|200.00|24.00|0.00|200.00|MG"),
                     QStringLiteral("IPI|201.00|6102.00|0.00|200.00|0.00|20.00|0.00|MG"),
                     QStringLiteral("ICMS ECF|1.00|5405.00|0.00|10.00|0.00|0.00|10.00|SP")}));
}

TEST_F(LivrosRegistro, FiltroDeEstadoNaoAlcancaOCupom) {
    EXPECT_TRUE(Livro(true, 0, {QStringLiteral("cfop")}, QStringLiteral("RJ")).isEmpty());
    EXPECT_EQ(Livro(false, 0, {QStringLiteral("tipoimposto$")}, QStringLiteral("RJ")),
              QStringList({QStringLiteral("ICMS ECF")}));
}

TEST_F(LivrosRegistro, Agrupamentos) {
    // By CFOP, by state (the IPI lines carry no operation value with grouping 2), by rate. The
    // exit book's summaries add the lines' accounting value (goods and IPI), as the entry
    // book's do.
    EXPECT_EQ(Livro(false, 1,
                    {QStringLiteral("cfop"), QStringLiteral("tipoimposto$"),
                     QStringLiteral("vlr_contabil"), QStringLiteral("vlr_oper")}),
              QStringList({QStringLiteral("5405.00|ICMS ECF|10.00|10.00"),
                           QStringLiteral("6102.00|ICMS|220.00|200.00"),
                           QStringLiteral("6102.00|IPI|0.00|200.00")}));
    EXPECT_EQ(
        Livro(true, 2,
              {QStringLiteral("UF$"), QStringLiteral("VLR_CONTABIL"), QStringLiteral("VLR_OPER"),
               QStringLiteral("IMPOSTO"), QStringLiteral("IMPOSTO_IPI")}),
        QStringList({QStringLiteral("MG|1050.00|500.00|60.00|50.00")}));
    EXPECT_EQ(Livro(true, 4,
                    {QStringLiteral("tipoimposto$"), QStringLiteral("cod"),
                     QStringLiteral("alq_imposto"), QStringLiteral("vlr_oper")}),
              QStringList({QStringLiteral("ICMS|1.00|12.00|500.00"),
                           QStringLiteral("ICMS|3.00|12.00|0.00"),
                           QStringLiteral("IPI|4.00|0.00|1000.00")}));
    EXPECT_TRUE(r_->SQLLivroRegSai(kContribuinteRes, kEstabRes, kIniRes, kFimRes, 1, false, 5,
                                   QString(), QString(), QString(), QStringLiteral("01/03/2024"),
                                   QStringLiteral("31/03/2024"), 0, 1, 0, true)
                    .isEmpty());
}

TEST_F(LivrosRegistro, SoOsItensDosDocumentosDoPeriodoEDoEstabelecimento) {
    // Other documents under the same bookkeeping key (another establishment's, a later
    // month's) change no line of either book.
    const QStringList colunas = {QStringLiteral("tipoimposto$"), QStringLiteral("numero"),
                                 QStringLiteral("cfop"),         QStringLiteral("vlr_oper"),
                                 QStringLiteral("imposto"),      QStringLiteral("imposto_ipi"),
                                 QStringLiteral("vlr_contabil")};
    const QStringList entrada = Livro(true, 0, colunas);
    const QStringList saida = Livro(false, 0, colunas);
    BancoEsquemaTeste::Executar(*c_, SQLVizinhosDaChaveRes());
    EXPECT_EQ(Livro(true, 0, colunas), entrada);
    EXPECT_EQ(Livro(false, 0, colunas), saida);
    EXPECT_EQ(saida.size(), 3);
}

TEST_F(LivrosRegistro, ContribuinteComAspasNaoQuebraOsLivros) {
    for (int agrupamento = 0; agrupamento <= 4; ++agrupamento) {
        EXPECT_TRUE(Livro(true, agrupamento, {}, QString(), QStringLiteral("12'3")).isEmpty());
        EXPECT_TRUE(Livro(false, agrupamento, {}, QString(), QStringLiteral("12'3")).isEmpty());
    }
}

TEST_F(LivrosRegistro, FreteEContasPorOperacaoEForaDaBasePeloCst) {
    // Freight documents (kind 6) of 20/03, each one item of 100.00: entries by their operation,
    // the part outside the ICMS base under exempt (CST x20, x40) or other (x90), an amount
    // stored for the other column as stored; an issued freight document is an exit. The
    // accounting value, on the document's first line, is the whole item. Electricity (kind 3)
    // and water (kind 4) bills go to the book of their operation as freight does.
    const auto conta = [](int Numero, char Tipo, const QString& Operacao, const QString& Cst,
                          const QString& Base, const QString& Icms, const QString& Outros) {
        const bool frete = Tipo == '6';
        const QString modelo = frete         ? QStringLiteral("57")
                               : Tipo == '3' ? QStringLiteral("06")
                                             : QStringLiteral("29");
        const QString cfop = Operacao == QLatin1String("0")
                                 ? (frete ? QStringLiteral("1353") : QStringLiteral("1253"))
                                 : (frete ? QStringLiteral("5353") : QStringLiteral("5253"));
        return QStringLiteral(
                   "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
                   "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                   "flg_ind_oper, cod_fmodelo, num_docto_ex, dta_docto_ex, "
                   "dta_ent_sai_aquis_serv, vlr_docto_ex) VALUES ('%1', '%2', %3, '%10', 'MG1', "
                   "'LEDRAVON', 202403, '%4', '%11', %3, date '2024-03-20', date '2024-03-20', "
                   "100);"
                   "INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
                   "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                   "cod_fdocto_ex_item, cod_fproduto, cod_ftipo_ativ_item, cod_fcfop, "
                   "cod_fcst_icms, vlr_item, vlr_base_calc_icms, alq_icms, vlr_icms, "
                   "vlr_icms_outros_dif) VALUES ('%1', '%2', %3, '%10', 'MG1', 'LEDRAVON', 202403, "
                   "1, 'P1', 0, %5, '%6', 100, %7, 12, %8, %9);")
            .arg(kContribuinteRes, kEstabRes, QString::number(Numero), Operacao, cfop, Cst, Base,
                 Icms, Outros)
            .arg(QLatin1Char(Tipo))
            .arg(modelo);
    };
    const auto documento = [&conta](int Numero, const QString& Operacao, const QString& Cst,
                                    const QString& Base, const QString& Icms,
                                    const QString& Outros) {
        return conta(Numero, '6', Operacao, Cst, Base, Icms, Outros);
    };
    const QString limpar = QStringLiteral(
        "DELETE FROM tab_fdocto_ex_item WHERE cod_fdocto_ex between 901 and 908;"
        "DELETE FROM tab_fdocto_ex WHERE cod_fdocto_ex between 901 and 908");
    BancoEsquemaTeste::Executar(*c_, limpar);
    BancoEsquemaTeste::Executar(
        *c_, documento(901, QStringLiteral("0"), QStringLiteral("090"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("null")) +
                 documento(902, QStringLiteral("0"), QStringLiteral("040"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("null")) +
                 documento(903, QStringLiteral("0"), QStringLiteral("020"), QStringLiteral("60"),
                           QStringLiteral("7.20"), QStringLiteral("null")) +
                 documento(904, QStringLiteral("0"), QStringLiteral("090"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("30")) +
                 documento(905, QStringLiteral("1"), QStringLiteral("090"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("null")) +
                 conta(906, '3', QStringLiteral("0"), QStringLiteral("090"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("null")) +
                 conta(907, '3', QStringLiteral("1"), QStringLiteral("090"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("null")) +
                 conta(908, '4', QStringLiteral("0"), QStringLiteral("090"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("null")));
    const QStringList colunas = {QStringLiteral("numero"),      QStringLiteral("cod"),
                                 QStringLiteral("vlr_oper"),    QStringLiteral("imposto"),
                                 QStringLiteral("isentos"),     QStringLiteral("outras"),
                                 QStringLiteral("vlr_contabil")};
    QStringList entradas;
    for (const QString& l : Livro(true, 0, colunas))
        if (l.section(QLatin1Char('|'), 0, 0).toDouble() > 900)
            entradas << l;
    QStringList saidas;
    for (const QString& l : Livro(
             false, 0,
             {QStringLiteral("numero"), QStringLiteral("outras"), QStringLiteral("vlr_contabil")}))
        if (l.section(QLatin1Char('|'), 0, 0).toDouble() > 900)
            saidas << l;
    BancoEsquemaTeste::Executar(*c_, limpar);
    EXPECT_EQ(entradas, QStringList({QStringLiteral("901.00|3.00|0.00|0.00|0.00|100.00|100.00"),
                                     QStringLiteral("902.00|2.00|0.00|0.00|100.00|0.00|100.00"),
                                     QStringLiteral("903.00|1.00|60.00|7.20|0.00|0.00|100.00"),
                                     QStringLiteral("903.00|2.00|0.00|0.00|40.00|0.00|0.00"),
                                     QStringLiteral("904.00|3.00|0.00|0.00|0.00|30.00|30.00"),
                                     QStringLiteral("906.00|3.00|0.00|0.00|0.00|100.00|100.00"),
                                     QStringLiteral("908.00|3.00|0.00|0.00|0.00|100.00|100.00")}));
    EXPECT_EQ(saidas, QStringList({QStringLiteral("905.00|100.00|100.00"),
                                   QStringLiteral("907.00|100.00|100.00")}));
}

}  // namespace
