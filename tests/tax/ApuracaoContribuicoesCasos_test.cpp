// The PIS/COFINS apuration case by case on February 2024: credits larger than the
// contribution, adjustments carried by one row, revenue net of the item's discount, credits to
// the cent, a cancelled CT-e's credit left out, a cumulative taxpayer with its F700 deduction,
// regime "3" and a movement without revenue nature.

#include "PeriodoEscritaTeste.h"
#include "TesteApuracaoContribuicoes.h"

#include <QScopeGuard>
#include <tuple>

using namespace TesteApuracaoContribuicoes;

namespace {

TItem VendaCaso(double Valor, double AlqPis = 1.65, double AlqCofins = 7.6) {
    TItem i;
    i.Valor = Valor;
    i.AlqPis = AlqPis;
    i.AlqCofins = AlqCofins;
    return i;
}

TItem CompraCaso(double Valor, int TipoCredito = 101, double AlqPis = 1.65,
                 double AlqCofins = 7.6) {
    TItem i = VendaCaso(Valor, AlqPis, AlqCofins);
    i.Tipo = QStringLiteral("2");
    i.Cst = 50;
    i.TipoCredito = TipoCredito;
    return i;
}

QStringList DoTipo(const QStringList& Linhas, const QString& Tipo) {
    return Linhas.filter(QRegularExpression(QStringLiteral("^") + Tipo + QStringLiteral("\\|")));
}

}  // namespace

class ApuracaoContribuicoesCasos : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CarregarContribuicoes(); }
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
    }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ApuracaoContribuicoesCasos, CreditosMaioresQueAContribuicaoSaoCarregados) {
    Inserir({VendaCaso(1000), CompraCaso(2000)});
    ApurarPeriodo(*c_);
    EXPECT_EQ(
        DoTipo(Creditos(*c_), QStringLiteral("1")),
        QStringList(QStringLiteral("1|101|2000.00|1.6500|null|null|33.00|0.00|0.00|33.00|1|16.50|"
                                   "16.50") +
                    kLic));
    EXPECT_EQ(Controles(*c_), QStringList({QStringLiteral("1|02/2024|A|01|16.50|0.00") + kLic,
                                           QStringLiteral("2|02/2024|A|01|76.00|0.00") + kLic}))
        << Juntar(Controles(*c_));

    // A month of purchases only: contribution rows of zeros and the whole credits carried.
    TesteBanco::Executar(QStringLiteral(
        "DELETE FROM tab_fdocto_fiscal_item WHERE flg_docto_fiscal = '3'; DELETE FROM "
        "tab_fdocto_fiscal WHERE flg_docto_fiscal = '3'"));
    ApurarPeriodo(*c_);
    const QString zeros = QStringLiteral("|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(Contribuicoes(*c_),
              QStringList({QStringLiteral("1") + zeros + kLic, QStringLiteral("2") + zeros + kLic}))
        << Juntar(Contribuicoes(*c_));
    EXPECT_EQ(Controles(*c_), QStringList({QStringLiteral("1|02/2024|A|01|33.00|0.00") + kLic,
                                           QStringLiteral("2|02/2024|A|01|152.00|0.00") + kLic}))
        << Juntar(Controles(*c_));
}

TEST_F(ApuracaoContribuicoesCasos, AjustesContamUmaVezNaMaiorLinha) {
    // Contribution adjustments -10.00 and +4.00 on two rates.
    Inserir({VendaCaso(1000), VendaCaso(1000, 0.65, 3)});
    Ajuste(QStringLiteral("0"), QStringLiteral("0"), 10, 0);
    Ajuste(QStringLiteral("0"), QStringLiteral("1"), 4, 0);
    ApurarPeriodo(*c_);
    EXPECT_EQ(
        DoTipo(Detalhes(*c_), QStringLiteral("1")),
        QStringList({QStringLiteral("1|1|1000.00|1.6500|null|null|16.50|4.00|10.00|10.50") + kLic,
                     QStringLiteral("1|1|1000.00|0.6500|null|null|6.50|0.00|0.00|6.50") + kLic}))
        << Juntar(Detalhes(*c_));
    EXPECT_EQ(
        DoTipo(Contribuicoes(*c_), QStringLiteral("1")),
        QStringList(QStringLiteral("1|17.00|0.00|0.00|17.00|0.00|0.00|17.00|0.00|0.00|0.00|17.00") +
                    kLic))
        << Juntar(Contribuicoes(*c_));

    // Credit adjustments +3.00 and -1.00 on two credit types.
    Limpar();
    Inserir({CompraCaso(2000), CompraCaso(1000, 102)});
    Ajuste(QStringLiteral("1"), QStringLiteral("1"), 3, 0);
    Ajuste(QStringLiteral("1"), QStringLiteral("0"), 1, 0);
    ApurarPeriodo(*c_);
    EXPECT_EQ(DoTipo(Creditos(*c_), QStringLiteral("1")),
              QStringList({QStringLiteral("1|101|2000.00|1.6500|null|null|33.00|3.00|1.00|35.00|1|"
                                          "0.00|35.00") +
                               kLic,
                           QStringLiteral("1|102|1000.00|1.6500|null|null|16.50|0.00|0.00|16.50|1|"
                                          "0.00|16.50") +
                               kLic}))
        << Juntar(Creditos(*c_));
}

// The item's value is the goods' gross value: its unconditional discount is no revenue, and the
// item's base and contribution (as its record carries them) leave it out.
TEST_F(ApuracaoContribuicoesCasos, ReceitaSemODescontoDoItem) {
    Inserir({VendaCaso(1000)});
    TesteBanco::Executar(QStringLiteral(
        "UPDATE tab_fdocto_fiscal_item SET vlr_desconto = 100, vlr_base_calc_pis = 900, vlr_pis "
        "= 14.85, vlr_cofins = 68.40"));
    ApurarPeriodo(*c_);
    EXPECT_EQ(
        DoTipo(Detalhes(*c_), QStringLiteral("1")),
        QStringList(QStringLiteral("1|1|900.00|1.6500|null|null|14.85|0.00|0.00|14.85") + kLic))
        << Juntar(Detalhes(*c_));
}

TEST_F(ApuracaoContribuicoesCasos, CreditosAoCentavo) {
    // 0.30 to cover with 0.10 and 0.20: the second covers exactly and nothing is carried.
    Inserir({VendaCaso(18.18), CompraCaso(6.06), CompraCaso(9.52, 102, 2.1)});
    ApurarPeriodo(*c_);
    EXPECT_EQ(
        DoTipo(Creditos(*c_), QStringLiteral("1")),
        QStringList(
            {QStringLiteral("1|101|6.06|1.6500|null|null|0.10|0.00|0.00|0.10|0|0.10|0.00") + kLic,
             QStringLiteral("1|102|9.52|2.1000|null|null|0.20|0.00|0.00|0.20|1|0.20|0.00") + kLic}))
        << Juntar(Creditos(*c_));
    EXPECT_TRUE(DoTipo(Controles(*c_), QStringLiteral("1")).isEmpty()) << Juntar(Controles(*c_));
}

TEST_F(ApuracaoContribuicoesCasos, ItensDeCfopsDiferentesSomamNumCredito) {
    // Purchases of one credit type and rate under two CFOPs of the same credit base: one
    // credit row and one detail row with both bases.
    Inserir({VendaCaso(1000), CompraCaso(1000), CompraCaso(500)});
    TesteBanco::Executar(QStringLiteral(
        "UPDATE tab_fdocto_fiscal_item SET cod_fcfop = 2102 WHERE flg_docto_fiscal = '2' AND "
        "vlr_item = 500"));
    ApurarPeriodo(*c_);
    EXPECT_EQ(DoTipo(Creditos(*c_), QStringLiteral("1")),
              QStringList(QStringLiteral("1|101|1500.00|1.6500|null|null|24.75|0.00|0.00|24.75|1|"
                                         "16.50|8.25") +
                          kLic))
        << Juntar(Creditos(*c_));
    EXPECT_EQ(Linhas(*c_, QStringLiteral("select concat_ws('|', flg_tipo_contrib, "
                                         "cod_fnat_bc_cred, vlr_bc_contrib) from "
                                         "tab_fccredito_apur_det order by 1")),
              QStringList({QStringLiteral("1|1|1500.00"), QStringLiteral("2|1|1500.00")}));
}

TEST_F(ApuracaoContribuicoesCasos, CreditoDeOutroDocumentoCanceladoNaoConta) {
    // Two freight CT-e of February with credit, CST 50, of 1000.00 in force and 3000.00
    // cancelled: only the first reaches the credit rows and their details.
    const auto limpar = qScopeGuard(LimparOutrosDocumentos);
    Inserir({VendaCaso(1000)});
    QString sql;
    for (const auto& [numero, situacao, valor] :
         {std::tuple(1, "00", 1000.00), std::tuple(2, "02", 3000.00)}) {
        const QString chave = QStringLiteral(
                                  "'11222333000181', '11222333000181', %1, '0', 'PF', "
                                  "'LEDRAVON01', 202402")
                                  .arg(numero);
        sql += QStringLiteral(
                   "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
                   "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                   "flg_ind_oper, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_ex, "
                   "dta_docto_ex, dta_ent_sai_aquis_serv, vlr_docto_ex, cnpj_licenca) VALUES "
                   "(%1, '0', '1', '57', '%2', %3, date '2024-02-10', date '2024-02-12', %4, "
                   "'11222333000181');")
                   .arg(chave, QLatin1String(situacao))
                   .arg(numero)
                   .arg(Num(valor));
        sql += QStringLiteral(
                   "INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
                   "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                   "cod_fdocto_ex_item, cod_fproduto, cod_ftipo_ativ_item, cod_fcfop, vlr_item, "
                   "cod_fcst_pis, cod_fnat_bc_cred, vlr_base_calc_pis, alq_pis, vlr_pis, "
                   "cod_fcst_cofins, vlr_base_calc_cofins, alq_cofins, vlr_cofins, "
                   "cod_ftipo_credito, cnpj_licenca) VALUES (%1, 1, '1001', 0, 1352, %2, 50, 7, "
                   "%2, 1.65, round(%2 * 0.0165, 2), 50, %2, 7.6, round(%2 * 0.076, 2), 101, "
                   "'11222333000181');")
                   .arg(chave, Num(valor));
    }
    TesteBanco::Executar(sql);
    ApurarPeriodo(*c_);
    const QStringList creditos =
        Tabela(*c_, QStringLiteral("tab_fccredito_apur"),
               {QStringLiteral("flg_tipo_contrib"), QStringLiteral("cod_ftipo_credito"),
                QStringLiteral("vlr_bc_cred"), QStringLiteral("vlr_cred")},
               QStringLiteral("flg_tipo_contrib"));
    EXPECT_EQ(creditos, QStringList({QStringLiteral("1|101|1000.00|16.50"),
                                     QStringLiteral("2|101|1000.00|76.00")}))
        << Juntar(creditos);
    const QStringList detalhes =
        Tabela(*c_, QStringLiteral("tab_fccredito_apur_det"),
               {QStringLiteral("flg_tipo_contrib"), QStringLiteral("cod_fnat_bc_cred"),
                QStringLiteral("cod_fcst_contrib"), QStringLiteral("vlr_bc_contrib")},
               QStringLiteral("flg_tipo_contrib"));
    EXPECT_EQ(detalhes,
              QStringList({QStringLiteral("1|7|50|1000.00"), QStringLiteral("2|7|50|1000.00")}))
        << Juntar(detalhes);
}

TEST_F(ApuracaoContribuicoesCasos, CumulativoDeduzEmF700SemCreditosAnteriores) {
    Limpar(QStringLiteral("2"));
    Inserir({VendaCaso(10000, 0.65, 3), CompraCaso(1000)});
    Controle(QStringLiteral("1"), kJanIni, QStringLiteral("A"), 50);
    const QString f700 = QStringLiteral(
        "select concat_ws('|', vlr_ded_pis, vlr_ded_cofins, to_char(dta_competencia, "
        "'DD/MM/YYYY'), flg_ori_ded, flg_nat_ded, flg_status_reg, flg_tipo_lancamento, "
        "cod_festabelecimento, cod_fparticipante, cnpj_licenca) from tab_fdeducao_diversa");
    const QStringList esperado(QStringLiteral(
        "65.00|300.00|29/02/2024|99|1|1|A|11222333000181|11222333000181|11222333000181"));
    QString aviso;
    ApurarPeriodo(*c_, kFevIni, kFevFim, &aviso);
    EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
    EXPECT_EQ(
        Contribuicoes(*c_),
        QStringList(
            {QStringLiteral("1|0.00|0.00|0.00|0.00|0.00|0.00|0.00|65.00|65.00|0.00|0.00") + kLic,
             QStringLiteral("2|0.00|0.00|0.00|0.00|0.00|0.00|0.00|300.00|300.00|0.00|0.00") +
                 kLic}))
        << Juntar(Contribuicoes(*c_));
    EXPECT_EQ(Linhas(*c_, f700), esperado);
    EXPECT_EQ(Controles(*c_), QStringList(QStringLiteral("1|01/2024|A|01|50.00|0.00") + kLic));
    EXPECT_TRUE(Usos(*c_).isEmpty()) << Juntar(Usos(*c_));

    // Computing again with the period being processed replaces the automatic row.
    PeriodoEscritaTeste::InserirLinha(*c_, kContrib, kContrib, kContrib, QStringLiteral("C"),
                                      kFevIni, QStringLiteral("X"));
    ApurarPeriodo(*c_, kFevIni, kFevFim, &aviso);
    EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
    EXPECT_EQ(Linhas(*c_, f700), esperado);

    // Without COFINS on the purchases there is no COFINS deduction: the row is refused, the
    // reason returned and the run ends.
    TesteBanco::Executar(
        QStringLiteral("UPDATE tab_fdocto_fiscal_item SET alq_cofins = 0, vlr_cofins = 0 WHERE "
                       "flg_docto_fiscal = '2'"));
    ApurarPeriodo(*c_, kFevIni, kFevFim, &aviso);
    EXPECT_EQ(aviso, QStringLiteral("Valor a Deduzir - COFINS é Obrigatório!"));
    EXPECT_TRUE(Linhas(*c_, f700).isEmpty());
}

// Both regimes: a sale at the non-cumulative basic rate and one of 500,00 at the cumulative
// basic rate (0,65 % and 3 %). The credits go against the non-cumulative contribution alone,
// whose row shows them discounted (as the credit control does); the cumulative one is its own
// total, paid whole.
TEST_F(ApuracaoContribuicoesCasos, AmbosOsRegimesDescontaOsCreditosDaNaoCumulativa) {
    Limpar(QStringLiteral("3"));
    Inserir({VendaCaso(1000), VendaCaso(500, 0.65, 3), CompraCaso(2000)});
    ApurarPeriodo(*c_);
    EXPECT_EQ(
        Contribuicoes(*c_),
        QStringList(
            {QStringLiteral("1|16.50|16.50|0.00|0.00|0.00|0.00|0.00|3.25|0.00|3.25|3.25") + kLic,
             QStringLiteral("2|76.00|76.00|0.00|0.00|0.00|0.00|0.00|15.00|0.00|15.00|15.00") +
                 kLic}))
        << Juntar(Contribuicoes(*c_));
    // The credits are still used against the contribution.
    EXPECT_EQ(Controles(*c_), QStringList({QStringLiteral("1|02/2024|A|01|16.50|0.00") + kLic,
                                           QStringLiteral("2|02/2024|A|01|76.00|0.00") + kLic}))
        << Juntar(Controles(*c_));
}

// Both regimes, lines of differentiated rates (CST 02): the one whose item carries a code of
// the cumulative regime (52) counts in the cumulative contribution, the one without in the
// non-cumulative; a line at the cumulative basic rate whose item says non-cumulative (01) stays
// there.
TEST_F(ApuracaoContribuicoesCasos, AmbosOsRegimesPeloCodigoDoItem) {
    Limpar(QStringLiteral("3"));
    TItem cumulativa = VendaCaso(400, 2.2, 10.3);
    cumulativa.Cst = 2;
    cumulativa.NatContRec = 52;
    TItem naoCumulativa = VendaCaso(300, 2.2, 10.3);
    naoCumulativa.Cst = 2;
    TItem basicaDita = VendaCaso(200, 0.65, 3);
    basicaDita.NatContRec = 1;
    Inserir({VendaCaso(1000), cumulativa, naoCumulativa, basicaDita});
    ApurarPeriodo(*c_);
    // Two rows share a rate: compared in a fixed order.
    QStringList detalhes = Detalhes(*c_);
    detalhes.sort();
    QStringList esperados(
        {QStringLiteral("1|2|300.00|2.2000|null|null|6.60|0.00|0.00|6.60") + kLic,
         QStringLiteral("1|52|400.00|2.2000|null|null|8.80|0.00|0.00|8.80") + kLic,
         QStringLiteral("1|1|1000.00|1.6500|null|null|16.50|0.00|0.00|16.50") + kLic,
         QStringLiteral("1|1|200.00|0.6500|null|null|1.30|0.00|0.00|1.30") + kLic,
         QStringLiteral("2|2|300.00|10.3000|null|null|30.90|0.00|0.00|30.90") + kLic,
         QStringLiteral("2|52|400.00|10.3000|null|null|41.20|0.00|0.00|41.20") + kLic,
         QStringLiteral("2|1|1000.00|7.6000|null|null|76.00|0.00|0.00|76.00") + kLic,
         QStringLiteral("2|1|200.00|3.0000|null|null|6.00|0.00|0.00|6.00") + kLic});
    esperados.sort();
    EXPECT_EQ(detalhes, esperados) << Juntar(detalhes);
    // Non-cumulative: PIS 6,60 + 16,50 + 1,30 = 24,40, COFINS 30,90 + 76,00 + 6,00 = 112,90;
    // cumulative 8,80 and 41,20, paid whole.
    EXPECT_EQ(
        Contribuicoes(*c_),
        QStringList(
            {QStringLiteral("1|24.40|0.00|0.00|24.40|0.00|0.00|24.40|8.80|0.00|8.80|33.20") + kLic,
             QStringLiteral("2|112.90|0.00|0.00|112.90|0.00|0.00|112.90|41.20|0.00|41.20|154.10") +
                 kLic}))
        << Juntar(Contribuicoes(*c_));
}

TEST_F(ApuracaoContribuicoesCasos, MovimentoSemNaturezaDeReceitaNadaGrava) {
    TItem semNatureza = VendaCaso(500, 0, 0);
    semNatureza.Cst = 4;
    semNatureza.Ncm = QStringLiteral("73181500");
    Inserir({VendaCaso(1000), CompraCaso(2000), semNatureza});
    try {
        ApurarPeriodo(*c_);
        ADD_FAILURE() << "computed";
    } catch (const EVorstalException& e) {
        const QString texto = QStringLiteral(
            "Não Foi Possivel Apurar o Movimento. \r\nExistem Movimentos sem Mapeamento de "
            "Codigo de Natureza de Receita.\r\nVá até o modulo de mapeamento e faça a correção.");
        EXPECT_EQ(e.Message, texto);
        EXPECT_EQ(e.Message2, texto);
    }
    EXPECT_TRUE(Creditos(*c_).isEmpty());
    EXPECT_TRUE(Contribuicoes(*c_).isEmpty());
    EXPECT_TRUE(Controles(*c_).isEmpty());
}
