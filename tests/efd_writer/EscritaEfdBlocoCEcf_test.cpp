// The coupon-printer, utility-bill and CF-e SAT trees of block C: the children each profile
// gives, a reduction without sales, the totalizer without a number, the printer number's width,
// the bills of a third party and of the taxpayer (in EFD Contribuições those received as C500,
// those issued consolidated per day as C600), a cumulative EFD Contribuições file, and the children
// of many parents read at once each written under its own parent.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "TesteEscritaEfd.h"
#include "U_BlocoSPEDC000.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LayOutSPEDBlocoCEcf.h"

namespace {

const QString kCeContrib = QStringLiteral("72111111000191");
const QString kCeFilial = QStringLiteral("72111111000272");
// A branch whose month holds one bill, issued by the taxpayer.
const QString kCeSoContaPropria = QStringLiteral("72111111000353");
// A utility branch: the bills it issued in the month and one it received.
const QString kCeConcessionaria = QStringLiteral("72111111000434");

class EscritaEfdBlocoCEcf : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        EscritaEfdTeste::Executar(EscritaEfdTeste::Servicos(kCeContrib, kCeFilial) +
                                  EscritaEfdTeste::Ecf(kCeContrib) + FilialVariosPais() +
                                  FilialSoContaPropria() + FilialConcessionaria() +
                                  ContasDeMesmoNumero());
    }

    // April, head office: energy bill 950 of a supplier kept under two source systems (keyed by
    // hand and brought by a file), each with two lines of other rates and amounts, and the
    // supplier's water bill 950; consumer sale 960 kept under both systems, with one item and
    // with two.
    static QString ContasDeMesmoNumero() {
        const auto conta = [](int numero, const QString& tipo, const QString& modelo,
                              const QString& dia, const QStringList& itens,
                              const QString& sistema) {
            return EscritaEfdTeste::DocumentoOutro(kCeContrib, kCeContrib,
                                                   QStringLiteral("33333333000191"), numero, tipo,
                                                   modelo, dia, dia, itens, sistema);
        };
        const QString energia = QStringLiteral("3");
        return conta(950, energia, QStringLiteral("06"), QStringLiteral("2024-04-10"),
                     {QStringLiteral("'000', 1252, 18, 100, 18, 50, 1.65, 1.65, 50, 7.6, 7.6, '0'"),
                      QStringLiteral("'020', 1253, 12, 50, 6, 50, 0.65, 0.33, 50, 3, 1.5, '0'")},
                     QStringLiteral("LEDRAVON01")) +
               conta(950, energia, QStringLiteral("06"), QStringLiteral("2024-04-11"),
                     {QStringLiteral("'000', 1252, 18, 30, 5.4, 50, 1.65, 0.5, 50, 7.6, 2.28, '0'"),
                      QStringLiteral("'000', 1252, 12, 20, 2.4, 73, 0, 0, 73, 0, 0, '0'")},
                     QStringLiteral("TARQUELO01")) +
               conta(
                   950, QStringLiteral("4"), QStringLiteral("29"), QStringLiteral("2024-04-12"),
                   {QStringLiteral("'000', 1253, 18, 7, 1.26, 50, 1.65, 0.12, 50, 7.6, 0.53, '0'")},
                   QStringLiteral("LEDRAVON01")) +
               conta(960, QStringLiteral("1"), QStringLiteral("02"), QStringLiteral("2024-04-13"),
                     {QStringLiteral("'000', 5102, 18, 30, 5.4, 1, 1.65, 0.5, 1, 7.6, 2.28, '0'")},
                     QStringLiteral("LEDRAVON01")) +
               conta(960, QStringLiteral("1"), QStringLiteral("02"), QStringLiteral("2024-04-14"),
                     {QStringLiteral("'000', 5102, 18, 20, 3.6, 1, 1.65, 0.33, 1, 7.6, 1.52, '0'"),
                      QStringLiteral("'000', 5102, 18, 10, 1.8, 1, 1.65, 0.17, 1, 7.6, 0.76, '0'")},
                     QStringLiteral("TARQUELO01"));
    }

    // The branch: a printer with three days (the middle one without sales), two coupons on the
    // first day and one on the third, each with items of the same product told apart by value;
    // three bills, the middle one issued by the taxpayer.
    static QString FilialVariosPais() {
        QString sql =
            QStringLiteral(
                "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
                "dta_registro, cod_fmodelo, modelo_ecf, num_fab_ecf, flg_ativo, cnpj_licenca) "
                "VALUES ('%1', '%2', 5, '2024-01-01', '2D', 'IMPR-Z', 'FAB0005', 'S', '%1');"
                "INSERT INTO tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, "
                "num_ecf, dta_reducaoz, num_cro, num_crz, num_coo_fin, vlr_gt_fin, vlr_bruto, "
                "cnpj_licenca) VALUES ('%1', '%2', 5, '2024-03-01', 1, 1, 10, 35, 35, '%1'), "
                "('%1', '%2', 5, '2024-03-02', 1, 2, 10, 35, 0, '%1'), ('%1', '%2', 5, "
                "'2024-03-03', 1, 3, 20, 75, 40, '%1');"
                "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
                "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, cod_fproduto, "
                "cod_ftipo_ativ_item, und_mvto_ecf, qtd_item, vlr_item, vlr_cancelado, "
                "flg_ind_trib, num_tot_ecf, alq_icms, cod_fcst_icms, cod_fcfop, cod_fcst_pis, "
                "vlr_bc_pis, alq_pis, vlr_pis, cod_fcst_cofins, vlr_bc_cofins, alq_cofins, "
                "vlr_cofins, cnpj_licenca) SELECT '%1', '%2', 5, v.dia::date, v.num, v.cupom, "
                "'M01', 0, 'UN', 1, v.valor, 0, 'T', 1, 18, '000', 5102, 1, v.valor, 1.65, 0, "
                "1, v.valor, 7.6, 0, '%1' FROM (VALUES ('2024-03-01', 501, '1', 10), "
                "('2024-03-01', 502, '1', 20), ('2024-03-01', 503, '2', 5), ('2024-03-03', "
                "504, '1', 40)) v(dia, num, cupom, valor);")
                .arg(kCeContrib, kCeFilial);
        const QString terceiro = QStringLiteral("33333333000191");
        int valor = 100;
        for (int numero : {701, 702, 703}) {
            sql += EscritaEfdTeste::DocumentoOutro(
                kCeContrib, kCeFilial, terceiro, numero, QStringLiteral("3"), QStringLiteral("06"),
                QStringLiteral("2024-03-10"), QStringLiteral("2024-03-10"),
                {QStringLiteral("'000', 1252, 18, %1, 18, 50, 1.65, 1.65, 50, 7.6, 7.6, '0'")
                     .arg(valor)});
            valor += 100;
        }
        return sql + QStringLiteral(
                         "UPDATE tab_fdocto_ex SET flg_emitente = '0', flg_ind_oper = '1' WHERE "
                         "cod_fcontribuinte = '%1' AND cod_festabelecimento = '%2' AND "
                         "cod_fdocto_ex = 702;")
                         .arg(kCeContrib, kCeFilial);
    }

    static QString FilialSoContaPropria() {
        return QStringLiteral(
                   "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                   "nom_estabelecimento, cod_fuf, cod_fmunicipio, cnpj_licenca) VALUES ('%1', "
                   "'%2', 'Filial 3', 'SP', 3550308, '%1');")
                   .arg(kCeContrib, kCeSoContaPropria) +
               EscritaEfdTeste::DocumentoOutro(
                   kCeContrib, kCeSoContaPropria, QStringLiteral("33333333000191"), 801,
                   QStringLiteral("3"), QStringLiteral("06"), QStringLiteral("2024-03-12"),
                   QStringLiteral("2024-03-12"),
                   {QStringLiteral(
                       "'000', 5253, 18, 100, 18, 50, 1.65, 1.65, 50, 7.6, 7.6, '0'")}) +
               QStringLiteral(
                   "UPDATE tab_fdocto_ex SET flg_emitente = '0', flg_ind_oper = '1' WHERE "
                   "cod_fcontribuinte = '%1' AND cod_festabelecimento = '%2';")
                   .arg(kCeContrib, kCeSoContaPropria);
    }

    // The utility branch's bills, issued unless told: on 15/03 three energy bills of class 01
    // to consumers of São Paulo (901 with one item, 902 with a taxed and an untaxed one, 903
    // cancelled), one to a consumer of Rio de Janeiro (904) and a water bill (905); on 16/03
    // one energy bill (906); and an energy bill received (907).
    static QString FilialConcessionaria() {
        const QString estab = kCeConcessionaria;
        const QString sp = QStringLiteral("33333333000191");
        const QString rj = QStringLiteral("CONS-RJ");
        const QString tributada =
            QStringLiteral("'000', 5253, 18, %1, 0, 1, 1.65, %2, 1, 7.6, %3, '0'");
        const auto conta = [&](int numero, const QString& part, const QString& tipo,
                               const QString& modelo, const QString& dia,
                               const QStringList& itens) {
            return EscritaEfdTeste::DocumentoOutro(kCeContrib, estab, part, numero, tipo, modelo,
                                                   dia, dia, itens);
        };
        return QStringLiteral(
                   "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                   "nom_estabelecimento, cod_fuf, cod_fmunicipio, cnpj_licenca) VALUES ('%1', "
                   "'%2', 'Concessionaria', 'SP', 3550308, '%1');"
                   "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                   "nom_participante, cod_fpais, cod_fmunicipio, cnpj_licenca) VALUES ('%1', "
                   "'%3', 'Consumidor RJ', 1058, 3304557, '%1');")
                   .arg(kCeContrib, estab, rj) +
               conta(901, sp, QStringLiteral("3"), QStringLiteral("06"),
                     QStringLiteral("2024-03-15"),
                     {tributada.arg(QStringLiteral("100"), QStringLiteral("1.65"),
                                    QStringLiteral("7.6"))}) +
               conta(902, sp, QStringLiteral("3"), QStringLiteral("06"),
                     QStringLiteral("2024-03-15"),
                     {tributada.arg(QStringLiteral("200"), QStringLiteral("3.30"),
                                    QStringLiteral("15.20")),
                      QStringLiteral("'000', 5253, 18, 50, 0, 6, 0, 0, 6, 0, 0, '0'")}) +
               conta(903, sp, QStringLiteral("3"), QStringLiteral("06"),
                     QStringLiteral("2024-03-15"),
                     {tributada.arg(QStringLiteral("80"), QStringLiteral("1.32"),
                                    QStringLiteral("6.08"))}) +
               conta(904, rj, QStringLiteral("3"), QStringLiteral("06"),
                     QStringLiteral("2024-03-15"),
                     {tributada.arg(QStringLiteral("100"), QStringLiteral("1.65"),
                                    QStringLiteral("7.6"))}) +
               conta(905, sp, QStringLiteral("4"), QStringLiteral("29"),
                     QStringLiteral("2024-03-15"),
                     {tributada.arg(QStringLiteral("100"), QStringLiteral("1.65"),
                                    QStringLiteral("7.6"))}) +
               conta(906, sp, QStringLiteral("3"), QStringLiteral("06"),
                     QStringLiteral("2024-03-16"),
                     {tributada.arg(QStringLiteral("100"), QStringLiteral("1.65"),
                                    QStringLiteral("7.6"))}) +
               conta(907, sp, QStringLiteral("3"), QStringLiteral("06"),
                     QStringLiteral("2024-03-15"),
                     {QStringLiteral("'000', 1252, 18, 100, 18, 50, 1.65, 1.65, 50, 7.6, 7.6, "
                                     "'0'")}) +
               QStringLiteral(
                   "UPDATE tab_fdocto_ex SET flg_emitente = '0', flg_ind_oper = '1', "
                   "flg_tipo_consumo = '01', vlr_docto_ex = (case cod_fdocto_ex when 902 then "
                   "250 when 903 then 80 else 100 end), cod_fsituacao = (case cod_fdocto_ex "
                   "when 903 then '02' else '00' end) WHERE cod_fcontribuinte = '%1' AND "
                   "cod_festabelecimento = '%2' AND cod_fdocto_ex <> 907;"
                   "UPDATE tab_fdocto_ex_item SET vlr_base_calc_pis = vlr_item, "
                   "vlr_base_calc_cofins = vlr_item WHERE cod_fcontribuinte = '%1' AND "
                   "cod_festabelecimento = '%2' AND cod_fcst_pis = 1;")
                   .arg(kCeContrib, estab);
    }

    void SetUp() override { Entrar(kCeContrib); }

    // The lines of records C395 to C890 of the block.
    QStringList Gerar(TTipoProcessamentoSPED tipo, const QString& perfil, bool ecf = true,
                      TTipoIncidenciaTributaria incidencia = titNaoCumulativo,
                      const QString& estabelecimento = kCeContrib,
                      const QDate& inicio = QDate(2024, 3, 1)) {
        saida_.Linhas.clear();
        lista9900_.clear();
        TBlocoSPEDC000 c(c_);
        c.TipoProcessamentoSPED = tipo;
        c.CodContribuinte = kCeContrib;
        c.CodEstabelecimento = tipo == tpsPisCofins ? QString() : estabelecimento;
        c.DataInicial = inicio;
        c.DataFinal = inicio.addMonths(1).addDays(-1);
        c.Versao = QStringLiteral("017");
        c.Perfil = perfil;
        c.GeraECF = ecf;
        c.IndIncidenciaTributaria = incidencia;
        c.IndRegimeCumulativo = titRegimeCompetencia;
        c.IndTipoContribuicaoApurada = tcaAlqBasica;
        TClientDataSet estab;
        c.cdsEstabelecimento = &estab;
        Executar(c);
        QStringList linhas;
        for (const QString& l : saida_.Linhas)
            if (l.startsWith(QLatin1String("|C39")) || l.startsWith(QLatin1String("|C4")) ||
                l.startsWith(QLatin1String("|C5")) || l.startsWith(QLatin1String("|C8")))
                linhas << l;
        return linhas;
    }

    static QString Registros(const QStringList& linhas) {
        QStringList regs;
        for (const QString& l : linhas)
            regs << l.section(QLatin1Char('|'), 1, 1);
        return regs.join(QLatin1Char(' '));
    }
};

}  // namespace

TEST_F(EscritaEfdBlocoCEcf, ArvoresPorPerfil) {
    const struct {
        const char* perfil;
        const char* registros;
    } casos[] = {
        // C460 on the first letter "A"; C425 only for a profile of exactly "B". Both bills have
        // their analytical totals, the own one too; the CF-e per coupon (C800) for "A...",
        // per equipment and day (C860) for the others.
        {"A",
         "C400 C405 C410 C420 C420 C460 C470 C460 C470 C490 C490 C400 C405 C500 C590 C500 "
         "C590 C800 C850"},
        {"B",
         "C400 C405 C410 C420 C425 C420 C425 C490 C490 C400 C405 C500 C590 C500 C590 C860 "
         "C890"},
        {"BX", "C400 C405 C410 C420 C420 C490 C490 C400 C405 C500 C590 C500 C590 C860 C890"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.perfil);
        const QStringList linhas = Gerar(tpsIcmsIpi, QString::fromLatin1(caso.perfil));
        EXPECT_EQ(Registros(linhas).toStdString(), caso.registros) << Texto(linhas);
        // The printer number at its width; the untaxed totalizer has no number nor
        // description.
        EXPECT_TRUE(
            linhas.filter(QStringLiteral("|C400|")).last().endsWith(QStringLiteral("|007|")))
            << Texto(linhas);
        for (const QString& l : linhas.filter(QStringLiteral("|C420|"))) {
            if (l.section(QLatin1Char('|'), 4, 4).isEmpty()) {
                EXPECT_TRUE(l.section(QLatin1Char('|'), 5, 5).isEmpty()) << l.toStdString();
            }
        }
    }
}

TEST_F(EscritaEfdBlocoCEcf, ContribuicoesCumulativoSemEcfNemContas) {
    // Whatever GeraECF says, a cumulative taxpayer's file has no C400, C500 or C860: the
    // consumer sales acquired and, with the coupons, their consolidation per model (C490), each
    // with its PIS and COFINS: the head office's printer and SAT unit, the branch's printer.
    EXPECT_EQ(Registros(Gerar(tpsPisCofins, QString(), false, titCumulativo)).toStdString(),
              "C395 C396");
    const QStringList cumulativo = Gerar(tpsPisCofins, QString(), true, titCumulativo);
    EXPECT_EQ(Registros(cumulativo).toStdString(),
              "C395 C396 C490 C491 C495 C490 C491 C495 C490 C491 C495");
    QStringList modelos;
    for (const QString& l : cumulativo.filter(QStringLiteral("|C490|")))
        modelos << l.section(QLatin1Char('|'), 4, 4);
    EXPECT_EQ(modelos.join(QLatin1Char(' ')).toStdString(), "2D 59 2D") << Texto(cumulativo);
    // Non-cumulative: the printer tree of EFD Contribuições and the bills with their PIS and
    // COFINS, never a C590.
    const QString regs = Registros(Gerar(tpsPisCofins, QString(), true));
    EXPECT_TRUE(regs.startsWith(QStringLiteral("C395 C396 C400 C405 C481"))) << regs.toStdString();
    EXPECT_TRUE(regs.contains(QStringLiteral("C860 C870"))) << regs.toStdString();
    EXPECT_FALSE(regs.contains(QStringLiteral("C590"))) << regs.toStdString();
    EXPECT_TRUE(regs.contains(QStringLiteral("C500 C501 C505"))) << regs.toStdString();
}

TEST_F(EscritaEfdBlocoCEcf, ContribuicoesContasSoDeEntrada) {
    // C500 of EFD Contribuições holds the bills received, each with its PIS and COFINS (907 of
    // the utility branch too); the bills the taxpayer issued (502 kept as an entry, 702 as an
    // exit) are no C500 of that file, while the EFD ICMS/IPI file keeps all of them.
    const QStringList linhas = Gerar(tpsPisCofins, QString(), true);
    QStringList numeros;
    for (const QString& l : linhas.filter(QStringLiteral("|C500|")))
        numeros
            << l.section(QLatin1Char('|'), 7, 7).remove(QRegularExpression(QStringLiteral("^0+")));
    EXPECT_EQ(numeros.join(QLatin1Char(' ')).toStdString(), "501 701 703 907") << Texto(linhas);
    EXPECT_EQ(linhas.filter(QStringLiteral("|C501|")).size(), 4) << Texto(linhas);
    EXPECT_EQ(linhas.filter(QStringLiteral("|C505|")).size(), 4) << Texto(linhas);
    for (const QString& estab : {kCeContrib, kCeFilial}) {
        EXPECT_EQ(Gerar(tpsIcmsIpi, QStringLiteral("A"), true, titNaoCumulativo, estab)
                      .filter(QStringLiteral("|C500|"))
                      .size(),
                  estab == kCeContrib ? 2 : 3);
    }
    // A month whose only document is an own bill still has block C with data in EFD ICMS/IPI.
    EXPECT_EQ(
        Registros(Gerar(tpsIcmsIpi, QStringLiteral("A"), true, titNaoCumulativo, kCeSoContaPropria))
            .toStdString(),
        "C500 C590");
    EXPECT_TRUE(saida_.Linhas.contains(QStringLiteral("|C001|0|"))) << Texto(saida_.Linhas);
}

TEST_F(EscritaEfdBlocoCEcf, ContribuicoesContasEmitidasConsolidadasPorDia) {
    Gerar(tpsPisCofins, QString(), true);
    // The utility branch's lines of block C, up to the next establishment.
    const QStringList todas = saida_.Linhas;
    qsizetype inicio = 0;
    while (inicio < todas.size() &&
           !todas[inicio].startsWith(QStringLiteral("|C010|%1|").arg(kCeConcessionaria)))
        ++inicio;
    ASSERT_LT(inicio, todas.size()) << Texto(todas);
    QStringList linhas;
    for (qsizetype i = inicio + 1; i < todas.size(); ++i) {
        if (todas[i].startsWith(QLatin1String("|C010|")) ||
            todas[i].startsWith(QLatin1String("|C990|")))
            break;
        linhas << todas[i];
    }
    // The bill received is a C500 with its PIS and COFINS; the issued ones are grouped by model,
    // municipality of consumption and day: the cancelled bill is counted, its values not.
    const char* esperadas =
        "|C600|06|3304557|||01|1|0|15032024|100,00|||100,00||||||||1,65|7,60|\n"
        "|C601|01|100,00|100,00|1,6500|1,65||\n"
        "|C605|01|100,00|100,00|7,6000|7,60||\n"
        "|C600|06|3550308|||01|3|1|15032024|350,00|||350,00||||||||4,95|22,80|\n"
        "|C601|01|300,00|300,00|1,6500|4,95||\n"
        "|C601|06|50,00|0,00|0,0000|0,00||\n"
        "|C605|01|300,00|300,00|7,6000|22,80||\n"
        "|C605|06|50,00|0,00|0,0000|0,00||\n"
        "|C600|29|3550308|||01|1|0|15032024|100,00|||100,00||||||||1,65|7,60|\n"
        "|C601|01|100,00|100,00|1,6500|1,65||\n"
        "|C605|01|100,00|100,00|7,6000|7,60||\n"
        "|C600|06|3550308|||01|1|0|16032024|100,00|||100,00||||||||1,65|7,60|\n"
        "|C601|01|100,00|100,00|1,6500|1,65||\n"
        "|C605|01|100,00|100,00|7,6000|7,60||";
    QStringList c600;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("|C60")))
            c600 << l;
    EXPECT_EQ(Texto(c600), esperadas) << Texto(linhas);
    EXPECT_EQ(Registros(linhas.filter(QRegularExpression(QStringLiteral("^\\|C50")))).toStdString(),
              "C500 C501 C505")
        << Texto(linhas);
    EXPECT_TRUE(linhas.filter(QStringLiteral("|C500|")).first().contains(QStringLiteral("|907|")))
        << Texto(linhas);
    // Block 9 counts every record of the file; each own bill of the other branches (502, 702,
    // 801) is a group of its own.
    for (const char* contagem : {"|9900|C600|7|", "|9900|C601|8|", "|9900|C605|8|"})
        EXPECT_TRUE(lista9900_.contains(QString::fromLatin1(contagem)))
            << contagem << Texto(lista9900_);
}

TEST_F(EscritaEfdBlocoCEcf, FilhosDeVariosPaisCadaUmSobSeuPai) {
    const QStringList linhas =
        Gerar(tpsIcmsIpi, QStringLiteral("A"), true, titNaoCumulativo, kCeFilial);
    // The day without sales between two with has no children; the coupon numbered "1" of the
    // third day has its own item, not those of the first day's coupon "1".
    EXPECT_EQ(Registros(linhas).toStdString(),
              "C400 C405 C410 C420 C460 C470 C470 C460 C470 C490 C405 C405 C410 C420 C460 C470 "
              "C490 C500 C590 C500 C590 C500 C590")
        << Texto(linhas);
    QStringList itens;
    for (const QString& l : linhas.filter(QStringLiteral("|C470|")))
        itens << l.section(QLatin1Char('|'), 6, 6);
    // Items of one product in the order they were stored.
    EXPECT_EQ(itens.join(QLatin1Char(' ')).toStdString(), "10,00 20,00 5,00 40,00")
        << Texto(linhas);
    QStringList totais;
    for (const QString& l : linhas.filter(QStringLiteral("|C590|")))
        totais << l.section(QLatin1Char('|'), 5, 5);
    EXPECT_EQ(totais.join(QLatin1Char(' ')).toStdString(), "100,00 200,00 300,00") << Texto(linhas);
}

TEST_F(EscritaEfdBlocoCEcf, ContasDeMesmoNumeroEmOutraOrigem) {
    // Energy bill 950 stored under two source systems, and water bill 950 of the same supplier:
    // each C500 carries its own analytical totals or PIS/COFINS, line by line; each C395 of
    // sale 960, stored under two systems, its own items.
    const struct {
        TTipoProcessamentoSPED tipo;
        int entrada;  // the entry date's field of C500
        const char* esperado;
    } casos[] = {
        {tpsIcmsIpi, 12,
         "10042024 C590 100,00 C590 50,00\n11042024 C590 20,00 C590 30,00\n12042024 C590 7,00"},
        {tpsPisCofins, 9,
         "13042024 C396 30,00\n14042024 C396 20,00 C396 10,00\n"
         "10042024 C501 50,00 C501 100,00 C505 50,00 C505 100,00\n"
         "11042024 C501 30,00 C501 20,00 C505 30,00 C505 20,00\n"
         "12042024 C501 7,00 C505 7,00"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(int(caso.tipo));
        EXPECT_EQ(
            EscritaEfdTeste::FilhosPorPai(Gerar(caso.tipo, QStringLiteral("A"), true,
                                                titNaoCumulativo, kCeContrib, QDate(2024, 4, 1)),
                                          {{"C395", 7}, {"C500", caso.entrada}},
                                          {{"C396", 3}, {"C501", 3}, {"C505", 3}, {"C590", 5}}),
            caso.esperado);
    }
}

TEST(EscritaEfdLayoutCEcf, CodigoDeInformacaoZerado) {
    const struct {
        TTipoProcessamentoSPED tipo;
        const char* codInf;
        const char* esperado;
    } casos[] = {
        {tpsIcmsIpi, "000000", ""},
        {tpsIcmsIpi, "0", "0"},
        {tpsPisCofins, "000000", ""},
        {tpsPisCofins, "000123", "000123"},
    };
    for (const auto& caso : casos) {
        auto lout = TLayoutBase::Criar<TLayOutSPEDC500>(caso.tipo, QStringLiteral("2"));
        TClientDataSet* ds = lout->DataSetLayOut();
        ds->Append();
        ds->FieldByName(QStringLiteral("COD_INF"))->SetAsString(QString::fromLatin1(caso.codInf));
        ds->Post();
        const int campo = caso.tipo == tpsIcmsIpi ? 23 : 12;
        EXPECT_EQ(lout->Exportarlinha(ds).section(QLatin1Char('|'), campo, campo).toStdString(),
                  caso.esperado)
            << caso.codInf;
    }
    // The ICMS/IPI item has 11 written fields, the fiscal-integration item 25.
    auto ii = TLayoutBase::Criar<TLayOutSPEDC470>(tpsIcmsIpi, QStringLiteral("2"));
    auto fi = TLayoutBase::Criar<TLayOutSPEDC470>(tpsContimatic, QStringLiteral("2"));
    EXPECT_EQ(ii->DataSetDefinicoes()->RecordCount(), 12);
    EXPECT_EQ(fi->DataSetDefinicoes()->RecordCount(), 25);
}
