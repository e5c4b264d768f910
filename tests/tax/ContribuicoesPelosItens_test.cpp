// The contributions due from the items' own bases and contributions, in both regimes: a month of
// an own NF-e of two items (CFOP 5101 with discount and freight under CST 01, 5102 with freight
// under CST 06), a cancelled own NF-e and a purchase with credit, computed and read back as the
// ledger (M200/M210, M600/M610, M100/M500) and block M and F records give them, every figure by
// hand from the stored amounts; and the other operations' rows (F100) of a two-item document.

#include "TesteApuracaoContribuicoes.h"
#include "U_BlocoSPED.h"

using namespace TesteApuracaoContribuicoes;

namespace {

// The rates and the items' contributions of one regime ("1" non-cumulative, "2" cumulative).
struct TRegimePI {
    QString Codigo;
    QString Natureza;  // the contribution code of CST 01 under the regime
    QString AlqPis, AlqCofins, Pis, Cofins;
};

const TRegimePI kNaoCumulativoPI{QStringLiteral("1"),      QStringLiteral("1"),
                                 QStringLiteral("1.6500"), QStringLiteral("7.6000"),
                                 QStringLiteral("10.07"),  QStringLiteral("46.36")};
const TRegimePI kCumulativoPI{QStringLiteral("2"),      QStringLiteral("51"),
                              QStringLiteral("0.6500"), QStringLiteral("3.0000"),
                              QStringLiteral("3.97"),   QStringLiteral("18.30")};

QString DocumentoPI(int Doc, const QString& Tipo, const QString& Part, const QString& Situacao,
                    const QString& Valores) {
    return QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
               "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, "
               "dta_ent_sai_exec_serv, flg_docto_extemporaneo, cod_fmunicipio_est, "
               "cod_fmunicipio_part, vlr_docto_fiscal, vlr_merc_serv, vlr_desconto, vlr_frete, "
               "cnpj_licenca) VALUES ('11222333000181', '11222333000181', %1, '%2', '%3', "
               "'LEDRAVON01', 202402, '0', '55', '%4', %1, date '2024-02-10', date '2024-02-10', "
               "'N', 3550308, 3550308, %5, '11222333000181');")
        .arg(QString::number(Doc), Tipo, Part, Situacao, Valores);
}

// Item: number, CFOP, value, discount, freight, CST, base, rates and contributions.
QString ItemPI(int Doc, const QString& Tipo, const QString& Part, int Num, const QString& Valores) {
    return QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, "
               "cod_fcfop, vlr_item, vlr_desconto, vlr_frete, cod_fcst_pis, cod_fcst_cofins, "
               "vlr_base_calc_pis, vlr_base_calc_cofins, alq_pis, alq_cofins, vlr_pis, "
               "vlr_cofins, cod_ftipo_credito, cnpj_licenca) VALUES ('11222333000181', "
               "'11222333000181', %1, '%2', '%3', 'LEDRAVON01', 202402, %4, '1001', 0, 'UN', %5, "
               "'11222333000181');")
        .arg(QString::number(Doc), Tipo, Part, QString::number(Num), Valores);
}

// The month, in the regime's rates.
void InserirMesPI(const TRegimePI& R) {
    const QString alq = R.AlqPis + QStringLiteral(", ") + R.AlqCofins;
    // 600.00 less 10.00 plus 20.00 of freight: base 610.00; 100.00 plus 10.00 at zero rate.
    QString sql = DocumentoPI(1, QStringLiteral("3"), QStringLiteral("PC"), QStringLiteral("00"),
                              QStringLiteral("720, 700, 10, 30")) +
                  ItemPI(1, QStringLiteral("3"), QStringLiteral("PC"), 1,
                         QStringLiteral("5101, 600, 10, 20, 1, 1, 610, 610, %1, %2, %3, null")
                             .arg(alq, R.Pis, R.Cofins)) +
                  ItemPI(1, QStringLiteral("3"), QStringLiteral("PC"), 2,
                         QStringLiteral("5102, 100, 0, 10, 6, 6, 0, 0, 0, 0, 0, 0, null"));
    // The cancelled NF-e of 999.00, which counts nowhere.
    sql +=
        DocumentoPI(2, QStringLiteral("3"), QStringLiteral("PC"), QStringLiteral("02"),
                    QStringLiteral("999, 999, 0, 0")) +
        ItemPI(2, QStringLiteral("3"), QStringLiteral("PC"), 1,
               QStringLiteral("5102, 999, 0, 0, 1, 1, 999, 999, %1, 6.49, 29.97, null").arg(alq));
    // A purchase with a credit of 16.50 / 76.00, above the contribution.
    sql += DocumentoPI(3, QStringLiteral("2"), QStringLiteral("PF"), QStringLiteral("00"),
                       QStringLiteral("1000, 1000, 0, 0")) +
           ItemPI(3, QStringLiteral("2"), QStringLiteral("PF"), 1,
                  QStringLiteral("1102, 1000, 0, 0, 50, 50, 1000, 1000, 1.65, 7.6, 16.50, 76.00, "
                                 "101"));
    try {
        TesteBanco::Executar(sql);
    } catch (const EVorstalException& e) {
        ADD_FAILURE() << e.Message2.toStdString();
    }
}

// The rows of a record's statement, the named columns joined by "|", nulls as "null".
QStringList RegistroPI(TConexaoServidor& c, const QString& Sql, const QStringList& Colunas) {
    QStringList partes;
    for (const QString& col : Colunas)
        partes << QStringLiteral("coalesce(r.%1::text, 'null')").arg(col);
    return Linhas(c, QStringLiteral("select concat_ws('|', %1) from (%2) r")
                         .arg(partes.join(QStringLiteral(", ")), Sql));
}

}  // namespace

class ContribuicoesPelosItens : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CarregarContribuicoes(); }
    void SetUp() override { c_ = BancoEsquemaTeste::NovaConexao(); }
    void TearDown() override { Limpar(); }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ContribuicoesPelosItens, MesNosDoisRegimes) {
    const QString versao = QStringLiteral("006");
    for (const TRegimePI& r : {kNaoCumulativoPI, kCumulativoPI}) {
        SCOPED_TRACE(r.Codigo.toStdString());
        Limpar(r.Codigo);
        InserirMesPI(r);
        ApurarPeriodo(*c_);
        // M210/M610: the CST 01 item's base with its freight and its own contribution.
        EXPECT_EQ(
            Juntar(Tabela(*c_, QStringLiteral("tab_fccontrib_apur_det"),
                          {QStringLiteral("flg_tipo_contrib"), QStringLiteral("cod_fnat_cont_rec"),
                           QStringLiteral("vlr_rec_brt"), QStringLiteral("vlr_bc_cont"),
                           QStringLiteral("alq_contrib"), QStringLiteral("vlr_cont_apur")},
                          QStringLiteral("flg_tipo_contrib"))),
            Juntar(QStringList(
                {QStringLiteral("1|%1|610.00|610.00|%2|%3").arg(r.Natureza, r.AlqPis, r.Pis),
                 QStringLiteral("2|%1|610.00|610.00|%2|%3")
                     .arg(r.Natureza, r.AlqCofins, r.Cofins)})));
        // Each equal to the sum of the file's C170 of the sale.
        const QStringList c170 = RegistroPI(
            *c_,
            QStringLiteral("select sum(x.vl_bc_pis) AS bc_pis, sum(x.vl_pis) AS pis, "
                           "sum(x.vl_bc_cofins) AS bc_cofins, sum(x.vl_cofins) AS cofins from (") +
                TBlocoSPED::SQLRegistroC170(kContrib, kContrib, QStringLiteral("PC"),
                                            QStringLiteral("1"), QStringLiteral("1"), kFevIni,
                                            kFevFim, versao, bdPostgreSQL, tpsPisCofins) +
                QStringLiteral(") x where x.cst_pis = 1"),
            {QStringLiteral("bc_pis"), QStringLiteral("pis"), QStringLiteral("bc_cofins"),
             QStringLiteral("cofins")});
        EXPECT_EQ(Juntar(c170),
                  Juntar(QStringList(QStringLiteral("610.00|%1|610.00|%2").arg(r.Pis, r.Cofins))));
        // M200/M600 follow; in the non-cumulative regime the purchase's credit pays it (M100/M500).
        const bool nc = r.Codigo == QLatin1String("1");
        EXPECT_EQ(Juntar(Tabela(
                      *c_, QStringLiteral("tab_fccontrib_apur"),
                      {QStringLiteral("flg_tipo_contrib"), QStringLiteral("vlr_tot_cont_nc_per"),
                       QStringLiteral("vlr_tot_cred_desc"), QStringLiteral("vlr_tot_cont_cum_per")},
                      QStringLiteral("flg_tipo_contrib"))),
                  Juntar(nc ? QStringList({QStringLiteral("1|10.07|10.07|0.00"),
                                           QStringLiteral("2|46.36|46.36|0.00")})
                            : QStringList({QStringLiteral("1|0.00|0.00|3.97"),
                                           QStringLiteral("2|0.00|0.00|18.30")})));
        if (nc) {
            EXPECT_EQ(
                Juntar(Tabela(*c_, QStringLiteral("tab_fccredito_apur"),
                              {QStringLiteral("flg_tipo_contrib"), QStringLiteral("vlr_bc_cred"),
                               QStringLiteral("vlr_cred"), QStringLiteral("vlr_cred_desc"),
                               QStringLiteral("vlr_sld_cred")},
                              QStringLiteral("flg_tipo_contrib"))),
                Juntar(QStringList({QStringLiteral("1|1000.00|16.50|10.07|6.43"),
                                    QStringLiteral("2|1000.00|76.00|46.36|29.64")})));
        }
        // M400/M410 and M800/M810: the zero-rate sale's revenue, its freight included.
        for (const QString& reg : {QStringLiteral("M400"), QStringLiteral("M800")}) {
            const QString sql =
                reg == QLatin1String("M400")
                    ? TBlocoSPED::SQLRegistroM400(kContrib, kFevIni, kFevFim, versao, bdPostgreSQL,
                                                  tpsPisCofins)
                    : TBlocoSPED::SQLRegistroM800(kContrib, kFevIni, kFevFim, versao, bdPostgreSQL,
                                                  tpsPisCofins);
            const QString cst = reg == QLatin1String("M400") ? QStringLiteral("cst_pis")
                                                             : QStringLiteral("cst_cofins");
            EXPECT_EQ(Juntar(RegistroPI(*c_, sql, {cst, QStringLiteral("vl_tot_rec")})),
                      Juntar(QStringList(QStringLiteral("06|110.00"))))
                << reg.toStdString();
        }
        EXPECT_EQ(Juntar(RegistroPI(
                      *c_,
                      TBlocoSPED::SQLRegistroM810(kContrib, kFevIni, kFevFim, QStringLiteral("06"),
                                                  versao, bdPostgreSQL, tpsPisCofins),
                      {QStringLiteral("nat_rec"), QStringLiteral("vl_rec")})),
                  Juntar(QStringList(QStringLiteral("null|110.00"))));
        // F500/F550: no cancelled NF-e, no negative field, and the CST 01 rows add up to M210.
        const QString f5 = QStringLiteral("55|%1|%2|%3|%4|%5|%6|%7|%8|%9");
        const QStringList esperadoF5 = {
            f5.arg(QStringLiteral("5101"), QStringLiteral("610.00"), QStringLiteral("01"),
                   QStringLiteral("0.00"), QStringLiteral("610.00"), r.Pis, QStringLiteral("0.00"),
                   QStringLiteral("610.00"), r.Cofins),
            f5.arg(QStringLiteral("5102"), QStringLiteral("110.00"), QStringLiteral("06"),
                   QStringLiteral("110.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                   QStringLiteral("110.00"), QStringLiteral("0.00"), QStringLiteral("0.00"))};
        const auto colunasF5 = [](const QString& Receita) {
            return QStringList{QStringLiteral("cod_mod"),
                               QStringLiteral("cfop"),
                               Receita,
                               QStringLiteral("cst_pis"),
                               QStringLiteral("vl_desc_pis"),
                               QStringLiteral("vl_bc_pis"),
                               QStringLiteral("vl_pis"),
                               QStringLiteral("vl_desc_cofins"),
                               QStringLiteral("vl_bc_cofins"),
                               QStringLiteral("vl_cofins")};
        };
        EXPECT_EQ(
            Juntar(RegistroPI(*c_,
                              TBlocoSPED::SQLRegistroF550(kContrib, QString(), kFevIni, kFevFim,
                                                          versao, bdPostgreSQL, tpsPisCofins),
                              colunasF5(QStringLiteral("vl_rec_comp")))),
            Juntar(esperadoF5));
        EXPECT_EQ(
            Juntar(RegistroPI(*c_,
                              TBlocoSPED::SQLRegistroF500(kContrib, QString(), kFevIni, kFevFim,
                                                          versao, bdPostgreSQL, tpsPisCofins),
                              colunasF5(QStringLiteral("vl_rec_caixa")))),
            Juntar(esperadoF5));
        EXPECT_EQ(
            Juntar(RegistroPI(*c_,
                              TBlocoSPED::SQLRegistroF525(kContrib, QString(), kFevIni, kFevFim,
                                                          versao, bdPostgreSQL, tpsPisCofins),
                              {QStringLiteral("vl_rec"), QStringLiteral("cst_pis")})),
            Juntar(QStringList({QStringLiteral("610.00|01"), QStringLiteral("110.00|06")})));
    }
}

// F100 gives each row its own operation value: the rows of a two-item document add up to it,
// and the ledger takes the rows' bases and contributions; a cancelled document counts nowhere.
TEST_F(ContribuicoesPelosItens, OutrasOperacoesSomamAOperacao) {
    Limpar(kNaoCumulativoPI.Codigo);
    QString sql;
    for (const auto& [doc, situacao] :
         {std::pair{1, QStringLiteral("00")}, std::pair{2, QStringLiteral("02")}}) {
        const QString chave = QStringLiteral(
                                  "'11222333000181', '11222333000181', %1, '0', 'PC', "
                                  "'LEDRAVON01', 202402")
                                  .arg(doc);
        sql += QStringLiteral(
                   "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
                   "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                   "flg_ind_oper, cod_fsituacao, dta_docto_ex, vlr_docto_ex, des_docto_ex, "
                   "flg_docto_extemporaneo, cnpj_licenca) VALUES (%1, '1', '%2', "
                   "'2024-02-15', 1000, 'Receita', 'N', '11222333000181');")
                   .arg(chave, situacao);
        for (const auto& [item, valor, pis, cofins] :
             {std::tuple{1, QStringLiteral("600"), QStringLiteral("9.90"), QStringLiteral("45.60")},
              std::tuple{2, QStringLiteral("400"), QStringLiteral("6.60"),
                         QStringLiteral("30.40")}})
            sql += QStringLiteral(
                       "INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
                       "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, "
                       "chv_escrita, cod_fdocto_ex_item, vlr_item, cod_fcst_pis, "
                       "vlr_base_calc_pis, alq_pis, vlr_pis, cod_fcst_cofins, "
                       "vlr_base_calc_cofins, alq_cofins, vlr_cofins, cnpj_licenca) VALUES (%1, "
                       "%2, %3, 1, %3, 1.65, %4, 1, %3, 7.6, %5, '11222333000181');")
                       .arg(chave, QString::number(item), valor, pis, cofins);
    }
    TesteBanco::Executar(sql);
    EXPECT_EQ(
        Juntar(RegistroPI(
            *c_,
            TBlocoSPED::SQLRegistroF100(kContrib, kContrib, kFevIni, kFevFim, QStringLiteral("006"),
                                        bdPostgreSQL, tpsPisCofins),
            {QStringLiteral("vl_oper"), QStringLiteral("vl_bc_pis"), QStringLiteral("vl_pis")})),
        Juntar(QStringList(
            {QStringLiteral("600.00|600.00|9.90"), QStringLiteral("400.00|400.00|6.60")})));
    ApurarPeriodo(*c_);
    EXPECT_EQ(Juntar(Tabela(*c_, QStringLiteral("tab_fccontrib_apur_det"),
                            {QStringLiteral("flg_tipo_contrib"), QStringLiteral("vlr_rec_brt"),
                             QStringLiteral("vlr_bc_cont"), QStringLiteral("vlr_cont_apur")},
                            QStringLiteral("flg_tipo_contrib"))),
              Juntar(QStringList({QStringLiteral("1|1000.00|1000.00|16.50"),
                                  QStringLiteral("2|1000.00|1000.00|76.00")})));
}

// Coupons, CF-e and NFC-e from coupons, each kind with one cancelled in the form its import
// stores: an ECF coupon struck by its cancellation marker and one flagged cancelled, a CF-e whose
// original rows stay unflagged beside their flagged copy, an NFC-e whose row carries its
// cancelled value. None of them counts; the ledger holds the rows the records write.
TEST_F(ContribuicoesPelosItens, CuponsCanceladosNaoContam) {
    Limpar(kNaoCumulativoPI.Codigo);
    const auto cupom = [](int Ecf, const QString& Modelo, int Numero, const QString& Valores) {
        return QStringLiteral(
                   "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, "
                   "num_fmovto_ecf, num_ecf, dta_movto_ecf, cod_fmodelo, nr_seq_oper, "
                   "cod_fproduto, cod_ftipo_ativ_item, und_mvto_ecf, cod_fcfop, cod_fcst_pis, "
                   "alq_pis, cod_fcst_cofins, alq_cofins, qtd_item, vlr_item, vlr_cancelado, "
                   "flg_cupom_cancelado, nr_seq_oper_cancelamento, vlr_bc_pis, vlr_pis, "
                   "vlr_bc_cofins, vlr_cofins, cnpj_licenca) VALUES ('11222333000181', "
                   "'11222333000181', nextval('seq_fmovto_ecf'), %1, date '2024-02-12', '%2', "
                   "'%3', '1001', 0, 'UN', 5102, 1, 1.65, 1, 7.6, 1, %4, '11222333000181');")
            .arg(QString::number(Ecf), Modelo, QString::number(Numero), Valores);
    };
    const QString sql =
        // The printer, the SAT unit and the NFC-e issuer, registered.
        QStringLiteral(
            "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
            "dta_registro, cod_fmodelo, flg_ativo, cnpj_licenca) VALUES ('11222333000181', "
            "'11222333000181', 1, '2024-01-01', '2D', 'S', '11222333000181'), "
            "('11222333000181', '11222333000181', 2, '2024-01-01', '59', 'S', "
            "'11222333000181'), ('11222333000181', '11222333000181', 3, '2024-01-01', '65', "
            "'S', '11222333000181');"
            "INSERT INTO tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
            "dta_reducaoz, num_cro, cnpj_licenca) VALUES ('11222333000181', '11222333000181', 1, "
            "'2024-02-12', 1, '11222333000181');") +
        // ECF: a coupon that counts, one struck by its marker, one flagged cancelled.
        cupom(1, QStringLiteral("2D"), 100,
              QStringLiteral("500, 0, 'N', null, 500, 8.25, 500, 38.00")) +
        cupom(1, QStringLiteral("2D"), 101,
              QStringLiteral("40, 0, 'N', null, 40, 0.66, 40, 3.04")) +
        cupom(1, QStringLiteral("2D"), 101, QStringLiteral("0, 40, 'N', null, 0, 0, 0, 0")) +
        cupom(1, QStringLiteral("2D"), 102,
              QStringLiteral("30, 0, 'S', null, 30, 0.50, 30, 2.28")) +
        // CF-e: one that counts, one cancelled (its original and the copy the import adds).
        cupom(2, QStringLiteral("59"), 200,
              QStringLiteral("300, 0, 'N', null, 300, 4.95, 300, 22.80")) +
        cupom(2, QStringLiteral("59"), 201,
              QStringLiteral("50, 0, 'N', null, 50, 0.83, 50, 3.80")) +
        cupom(2, QStringLiteral("59"), 201,
              QStringLiteral("0, 50, 'S', '201', 50, 0.83, 50, 3.80")) +
        // NFC-e: one that counts, one cancelled.
        cupom(3, QStringLiteral("65"), 300,
              QStringLiteral("250, 0, 'N', null, 250, 4.13, 250, 19.00")) +
        cupom(3, QStringLiteral("65"), 301,
              QStringLiteral("80, 80, 'N', null, 80, 1.32, 80, 6.08")) +
        // A zero-rate CF-e, revenue without contribution though no reduction closes its day.
        cupom(2, QStringLiteral("59"), 202, QStringLiteral("70, 0, 'N', null, 0, 0, 0, 0")) +
        QStringLiteral(
            "UPDATE tab_fmovto_ecf SET cod_fcst_pis = 6, cod_fcst_cofins = 6, alq_pis = 0, "
            "alq_cofins = 0 WHERE cod_fcontribuinte = '11222333000181' AND nr_seq_oper = '202';");
    try {
        TesteBanco::Executar(sql);
    } catch (const EVorstalException& e) {
        ADD_FAILURE() << e.Message2.toStdString();
    }
    ApurarPeriodo(*c_);
    const QStringList m400 =
        RegistroPI(*c_,
                   TBlocoSPED::SQLRegistroM400(kContrib, kFevIni, kFevFim, QStringLiteral("006"),
                                               bdPostgreSQL, tpsPisCofins),
                   {QStringLiteral("cst_pis"), QStringLiteral("vl_tot_rec")});
    TesteBanco::Executar(
        QStringLiteral("DELETE FROM tab_fmovto_ecf WHERE cod_fcontribuinte = '11222333000181'; "
                       "DELETE FROM tab_fecf WHERE cod_fcontribuinte = '11222333000181'; DELETE "
                       "FROM tab_freducaoz_old WHERE cod_fcontribuinte = '11222333000181'"));
    EXPECT_EQ(Juntar(m400), Juntar({QStringLiteral("06|70.00")}));
    EXPECT_EQ(Juntar(Tabela(*c_, QStringLiteral("tab_fccontrib_apur_det"),
                            {QStringLiteral("flg_tipo_contrib"), QStringLiteral("vlr_rec_brt"),
                             QStringLiteral("vlr_bc_cont"), QStringLiteral("vlr_cont_apur")},
                            QStringLiteral("flg_tipo_contrib"))),
              Juntar({QStringLiteral("1|1050.00|1050.00|17.33"),
                      QStringLiteral("2|1050.00|1050.00|79.80")}));
}

// A sale at differentiated rates (CST 02) or by unit (CST 03) has its contribution computed (M210
// codes 02 and 03): its revenue is not revenue without contribution, so M400/M800 carry only the
// zero-rate sale.
TEST_F(ContribuicoesPelosItens, ReceitaComContribuicaoForaDoM400) {
    Limpar(kNaoCumulativoPI.Codigo);
    try {
        TesteBanco::Executar(
            DocumentoPI(5, QStringLiteral("3"), QStringLiteral("PC"), QStringLiteral("00"),
                        QStringLiteral("600, 600, 0, 0")) +
            ItemPI(
                5, QStringLiteral("3"), QStringLiteral("PC"), 1,
                QStringLiteral("5101, 300, 0, 0, 2, 2, 300, 300, 2.1, 9.65, 6.30, 28.95, null")) +
            ItemPI(5, QStringLiteral("3"), QStringLiteral("PC"), 2,
                   QStringLiteral("5101, 200, 0, 0, 3, 3, 200, 200, 0, 0, 1.00, 4.00, null")) +
            ItemPI(5, QStringLiteral("3"), QStringLiteral("PC"), 3,
                   QStringLiteral("5102, 100, 0, 0, 6, 6, 0, 0, 0, 0, 0, 0, null")));
    } catch (const EVorstalException& e) {
        FAIL() << e.Message2.toStdString();
    }
    for (const bool pis : {true, false}) {
        const QString sql =
            pis ? TBlocoSPED::SQLRegistroM400(kContrib, kFevIni, kFevFim, QStringLiteral("006"),
                                              bdPostgreSQL, tpsPisCofins)
                : TBlocoSPED::SQLRegistroM800(kContrib, kFevIni, kFevFim, QStringLiteral("006"),
                                              bdPostgreSQL, tpsPisCofins);
        EXPECT_EQ(Juntar(RegistroPI(*c_, sql,
                                    {pis ? QStringLiteral("cst_pis") : QStringLiteral("cst_cofins"),
                                     QStringLiteral("vl_tot_rec")})),
                  Juntar({QStringLiteral("06|100.00")}))
            << (pis ? "M400" : "M800");
    }
}

// The NFC-e gathered from coupons, in both regimes: EFD Contribuições writes them in their
// consolidation per item, whose PIS (C181) and COFINS (C185) add up to M210/M610. An NFC-e of
// 250,00 counts (PIS 4,13 / COFINS 19,00 non-cumulative, 1,63 / 7,50 cumulative); the one of
// 80,00 whose row carries its cancelled value counts nowhere.
TEST_F(ContribuicoesPelosItens, NfceConsolidadaSomaOM210NosDoisRegimes) {
    const struct {
        const TRegimePI& Regime;
        const char *Pis, *Cofins;
    } casos[] = {{kNaoCumulativoPI, "4.13", "19.00"}, {kCumulativoPI, "1.63", "7.50"}};
    for (const auto& caso : casos) {
        const TRegimePI& r = caso.Regime;
        SCOPED_TRACE(r.Codigo.toStdString());
        Limpar(r.Codigo);
        const auto nfce = [&](int Numero, const QString& Valores) {
            return QStringLiteral(
                       "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, "
                       "num_fmovto_ecf, num_ecf, dta_movto_ecf, cod_fmodelo, nr_seq_oper, "
                       "chv_cfe, cod_fproduto, cod_ftipo_ativ_item, und_mvto_ecf, cod_fcfop, "
                       "cod_fcst_pis, alq_pis, cod_fcst_cofins, alq_cofins, qtd_item, vlr_item, "
                       "vlr_cancelado, vlr_bc_pis, vlr_pis, vlr_bc_cofins, vlr_cofins, "
                       "cnpj_licenca) VALUES ('11222333000181', '11222333000181', "
                       "nextval('seq_fmovto_ecf'), 3, date '2024-02-12', '65', '%1', "
                       "repeat('%1', 14) || '00', '1001', 0, 'UN', 5102, 1, %2, 1, %3, 1, %4, "
                       "'11222333000181');")
                .arg(QString::number(Numero), r.AlqPis, r.AlqCofins, Valores);
        };
        try {
            TesteBanco::Executar(
                QStringLiteral(
                    "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
                    "dta_registro, cod_fmodelo, flg_ativo, cnpj_licenca) VALUES "
                    "('11222333000181', '11222333000181', 3, '2024-01-01', '65', 'S', "
                    "'11222333000181');") +
                nfce(300, QStringLiteral("250, 0, 250, %1, 250, %2")
                              .arg(QLatin1String(caso.Pis), QLatin1String(caso.Cofins))) +
                nfce(301, QStringLiteral("80, 80, 80, 1.32, 80, 6.08")));
        } catch (const EVorstalException& e) {
            ADD_FAILURE() << e.Message2.toStdString();
        }
        ApurarPeriodo(*c_);
        const QStringList apurado =
            Tabela(*c_, QStringLiteral("tab_fccontrib_apur_det"),
                   {QStringLiteral("flg_tipo_contrib"), QStringLiteral("vlr_bc_cont"),
                    QStringLiteral("vlr_cont_apur")},
                   QStringLiteral("flg_tipo_contrib"));
        const auto soma = [&](const QString& Sql, const QString& Tributo) {
            return RegistroPI(*c_,
                              QStringLiteral("select sum(x.vl_bc_%1) AS bc, sum(x.vl_%1) AS "
                                             "valor from (%2) x where x.cst_%1 = 1")
                                  .arg(Tributo, Sql),
                              {QStringLiteral("bc"), QStringLiteral("valor")})
                .value(0);
        };
        const QString c181 = soma(
            TBlocoSPED::SQLRegistroC181NfceLote(kContrib, kContrib, kFevIni, kFevFim, bdPostgreSQL),
            QStringLiteral("pis"));
        const QString c185 = soma(
            TBlocoSPED::SQLRegistroC185NfceLote(kContrib, kContrib, kFevIni, kFevFim, bdPostgreSQL),
            QStringLiteral("cofins"));
        TesteBanco::Executar(QStringLiteral(
            "DELETE FROM tab_fmovto_ecf WHERE cod_fcontribuinte = '11222333000181'; DELETE FROM "
            "tab_fecf WHERE cod_fcontribuinte = '11222333000181'"));
        EXPECT_EQ(Juntar(apurado),
                  Juntar({QStringLiteral("1|250.00|%1").arg(QLatin1String(caso.Pis)),
                          QStringLiteral("2|250.00|%1").arg(QLatin1String(caso.Cofins))}));
        EXPECT_EQ(c181.toStdString(),
                  QStringLiteral("250.00|%1").arg(QLatin1String(caso.Pis)).toStdString());
        EXPECT_EQ(c185.toStdString(),
                  QStringLiteral("250.00|%1").arg(QLatin1String(caso.Cofins)).toStdString());
    }
}

// Coupon rows that no registered equipment in use on their day covers are in no record of the
// file, so the ledger leaves them out too and warns of each ECF and day, in both regimes: of the
// NFC-e issuer nº 3 (registered), 250,00 counts; the NFC-e of an issuer nº 5 that no register
// holds (100,00), the CF-e of a SAT nº 2 inactivated on 10/02 (60,00), a zero-rate CF-e of that
// SAT (70,00, revenue without contribution) count nowhere. The coupon of a registered printer
// nº 1 whose day no Z reduction closed (40,00, PIS 0,66, COFINS 3,04) has no C405 to go under in
// the non-cumulative regime, and counts there nowhere either; the cumulative regime's block F
// consolidation takes it without a reduction, and so does its ledger.
TEST_F(ContribuicoesPelosItens, CuponsSemEquipamentoForaDoLivroComAviso) {
    const struct {
        const TRegimePI& Regime;
        const char *Pis, *Cofins;  // of the NFC-e
        const char *Base, *PisApurado, *CofinsApurado;
        bool ImpressoraFora;
    } casos[] = {{kNaoCumulativoPI, "4.13", "19.00", "250.00", "4.13", "19.00", true},
                 {kCumulativoPI, "1.63", "7.50", "290.00", "2.29", "10.54", false}};
    for (const auto& caso : casos) {
        const TRegimePI& r = caso.Regime;
        SCOPED_TRACE(r.Codigo.toStdString());
        Limpar(r.Codigo);
        const auto cupom = [&](int Ecf, const QString& Modelo, int Numero, int Valor,
                               const QString& Contribuicoes) {
            return QStringLiteral(
                       "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, "
                       "num_fmovto_ecf, num_ecf, dta_movto_ecf, cod_fmodelo, nr_seq_oper, "
                       "chv_cfe, cod_fproduto, cod_ftipo_ativ_item, und_mvto_ecf, cod_fcfop, "
                       "cod_fcst_pis, alq_pis, cod_fcst_cofins, alq_cofins, qtd_item, vlr_item, "
                       "vlr_cancelado, vlr_bc_pis, vlr_pis, vlr_bc_cofins, vlr_cofins, "
                       "cnpj_licenca) VALUES ('11222333000181', '11222333000181', "
                       "nextval('seq_fmovto_ecf'), %1, date '2024-02-12', '%2', '%3', "
                       "repeat('%3', 14) || '00', '1001', 0, 'UN', 5102, 1, %4, 1, %5, 1, %6, 0, "
                       "%6, %7, '11222333000181');")
                .arg(QString::number(Ecf), Modelo, QString::number(Numero), r.AlqPis, r.AlqCofins,
                     QString::number(Valor), Contribuicoes);
        };
        try {
            TesteBanco::Executar(
                QStringLiteral(
                    "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
                    "dta_registro, dta_inativacao, cod_fmodelo, flg_ativo, cnpj_licenca) VALUES "
                    "('11222333000181', '11222333000181', 3, '2024-01-01', null, '65', 'S', "
                    "'11222333000181'), ('11222333000181', '11222333000181', 2, '2024-01-01', "
                    "'2024-02-10', '59', 'N', '11222333000181'), ('11222333000181', "
                    "'11222333000181', 1, '2024-01-01', null, '2D', 'S', '11222333000181');") +
                cupom(1, QStringLiteral("2D"), 100, 40, QStringLiteral("0.66, 40, 3.04")) +
                cupom(3, QStringLiteral("65"), 300, 250,
                      QStringLiteral("%1, 250, %2")
                          .arg(QLatin1String(caso.Pis), QLatin1String(caso.Cofins))) +
                cupom(5, QStringLiteral("65"), 500, 100, QStringLiteral("1.65, 100, 7.60")) +
                cupom(2, QStringLiteral("59"), 200, 60, QStringLiteral("0.99, 60, 4.56")) +
                cupom(2, QStringLiteral("59"), 201, 70, QStringLiteral("0, 70, 0")) +
                QStringLiteral(
                    "UPDATE tab_fmovto_ecf SET cod_fcst_pis = 6, cod_fcst_cofins = 6, alq_pis = "
                    "0, alq_cofins = 0, vlr_bc_pis = 0, vlr_bc_cofins = 0 WHERE "
                    "cod_fcontribuinte = '11222333000181' AND nr_seq_oper = '201';"));
        } catch (const EVorstalException& e) {
            ADD_FAILURE() << e.Message2.toStdString();
        }
        QStringList avisos;
        {
            TApuraEFDContribuicoes apuracao(kContrib, kFevIni, kFevFim, c_.get());
            apuracao.Processar();
            avisos = apuracao.AvisosCupons;
        }
        const QStringList apurado =
            Tabela(*c_, QStringLiteral("tab_fccontrib_apur_det"),
                   {QStringLiteral("flg_tipo_contrib"), QStringLiteral("vlr_bc_cont"),
                    QStringLiteral("vlr_cont_apur")},
                   QStringLiteral("flg_tipo_contrib"));
        const QStringList c181 = RegistroPI(
            *c_,
            QStringLiteral("select sum(x.vl_bc_pis) AS bc, sum(x.vl_pis) AS valor from (%1) x")
                .arg(TBlocoSPED::SQLRegistroC181NfceLote(kContrib, kContrib, kFevIni, kFevFim,
                                                         bdPostgreSQL)),
            {QStringLiteral("bc"), QStringLiteral("valor")});
        const QStringList m400 = RegistroPI(
            *c_,
            TBlocoSPED::SQLRegistroM400(kContrib, kFevIni, kFevFim, QStringLiteral("006"),
                                        bdPostgreSQL, tpsPisCofins),
            {QStringLiteral("cst_pis"), QStringLiteral("vl_tot_rec")});
        TesteBanco::Executar(QStringLiteral(
            "DELETE FROM tab_fmovto_ecf WHERE cod_fcontribuinte = '11222333000181'; DELETE FROM "
            "tab_fecf WHERE cod_fcontribuinte = '11222333000181'"));
        EXPECT_EQ(Juntar(apurado),
                  Juntar({QStringLiteral("1|%1|%2").arg(QLatin1String(caso.Base),
                                                        QLatin1String(caso.PisApurado)),
                          QStringLiteral("2|%1|%2").arg(QLatin1String(caso.Base),
                                                        QLatin1String(caso.CofinsApurado))}));
        EXPECT_EQ(Juntar(c181), Juntar({QStringLiteral("250.00|%1").arg(QLatin1String(caso.Pis))}));
        EXPECT_EQ(Juntar(m400), Juntar(QStringList()));
        const QString aviso = QStringLiteral(
            "Cupons do ECF nº %1 em 12/02/2024 %3 (estabelecimento 11222333000181, valor %2)");
        const QString sem = QStringLiteral("sem equipamento cadastrado em uso na data");
        QStringList esperados{aviso.arg(QStringLiteral("2"), QStringLiteral("130,00"), sem),
                              aviso.arg(QStringLiteral("5"), QStringLiteral("100,00"), sem)};
        if (caso.ImpressoraFora)
            esperados.prepend(aviso.arg(QStringLiteral("1"), QStringLiteral("40,00"),
                                        QStringLiteral("sem redução Z do dia")));
        EXPECT_EQ(avisos, esperados);
    }
}
