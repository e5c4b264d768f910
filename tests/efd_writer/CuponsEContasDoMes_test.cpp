// A month of NFC-e gathered from coupon items and of received utility and communication bills,
// one of each kind of bill cancelled: each NFC-e has the ICMS totals of its items and its ICMS
// counts in the ledger like any other exit's; a cancelled bill is written with its
// identification alone, without the PIS and COFINS lines of the contributions file. The branch's
// CF-e and printer coupons, one of each cancelled as its import stores it: the cancelled CF-e
// is written as such with no amounts, the day's SAT range counts it, and the printer's partial
// totalizers leave the struck coupon out as its analytical totals do.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <iterator>
#include <utility>

#include "PastaTemporaria.h"
#include "SomasContribuicoesEfd.h"
#include "TesteEscritaEfd.h"
#include "U_ApuraEFDContribuicoes.h"
#include "U_ApuraEFDFiscal.h"
#include "U_ApuraSPED.h"
#include "U_ApuraSPEDArquivo.h"
#include "U_BlocoSPEDC000.h"
#include "U_BlocoSPEDD000.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"

namespace {

const QString kCcContrib = QStringLiteral("73111111000191");
const QString kCcFilial = QStringLiteral("73111111000272");
const QString kCcFornecedor = QStringLiteral("33333333000191");

// An NFC-e unit that issued NFC-e 000011 on 08/03 (150,00 with ICMS 27,00), 000012 on 09/03
// (70,00 with 12,60) and 000013 on 20/03 (80,00, wholly cancelled), all of item M01;
// an energy bill (601) and a communication bill (602) received, each cancelled, and one of each
// regular (603, 604).
QString CuponsEContas() {
    QString sql =
        QStringLiteral(
            "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
            "dta_registro, cod_fmodelo, flg_ativo, cnpj_licenca) VALUES ('%1', '%1', 3, "
            "'2024-01-01', '65', 'S', '%1');"
            "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
            "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, chv_cfe, cod_fproduto, "
            "cod_ftipo_ativ_item, und_mvto_ecf, qtd_item, vlr_item, vlr_cancelado, cod_fcst_icms, "
            "alq_icms, vlr_bc_icms, vlr_icms, cod_fcfop, cod_fcst_pis, vlr_bc_pis, alq_pis, "
            "vlr_pis, cod_fcst_cofins, vlr_bc_cofins, alq_cofins, vlr_cofins, cod_fsistema, "
            "cnpj_licenca) VALUES "
            "('%1', '%1', 3, '2024-03-08', 1, '000011', repeat('1', 44), 'M01', 0, 'UN', 1, 100, "
            "0, '000', 18, 100, 18, 5102, 1, 100, 1.65, 1.65, 1, 100, 7.6, 7.6, 'LEDRAVON01', "
            "'%1'),"
            "('%1', '%1', 3, '2024-03-08', 2, '000011', repeat('1', 44), 'M01', 0, 'UN', 1, 50, "
            "0, '000', 18, 50, 9, 5102, 1, 50, 1.65, 0.83, 1, 50, 7.6, 3.80, 'LEDRAVON01', '%1'),"
            "('%1', '%1', 3, '2024-03-09', 3, '000012', repeat('2', 44), 'M01', 0, 'UN', 1, 70, "
            "0, '000', 18, 70, 12.60, 5102, 1, 70, 1.65, 1.16, 1, 70, 7.6, 5.32, 'LEDRAVON01', "
            "'%1'),"
            "('%1', '%1', 3, '2024-03-20', 4, '000013', repeat('3', 44), 'M01', 0, 'UN', 1, 80, "
            "80, '000', 18, 80, 14.40, 5102, 1, 80, 1.65, 1.32, 1, 80, 7.6, 6.08, 'LEDRAVON01', "
            "'%1');")
            .arg(kCcContrib);
    const QString item =
        QStringLiteral("'000', 1252, 18, 100, 18, 50, 1.65, 1.65, 50, 7.6, 7.6, '0'");
    for (int numero : {601, 603})
        sql += EscritaEfdTeste::DocumentoOutro(kCcContrib, kCcContrib, kCcFornecedor, numero,
                                               QStringLiteral("3"), QStringLiteral("06"),
                                               QStringLiteral("2024-03-10"),
                                               QStringLiteral("2024-03-10"), {item});
    for (int numero : {602, 604})
        sql += EscritaEfdTeste::DocumentoOutro(kCcContrib, kCcContrib, kCcFornecedor, numero,
                                               QStringLiteral("2"), QStringLiteral("22"),
                                               QStringLiteral("2024-03-11"),
                                               QStringLiteral("2024-03-11"), {item});
    return sql + QStringLiteral(
                     "UPDATE tab_fdocto_ex SET vlr_base_calc_icms = 100, vlr_icms = 18, vlr_pis = "
                     "1.65, vlr_cofins = 7.6 WHERE cod_fcontribuinte = '%1';"
                     "UPDATE tab_fdocto_ex SET cod_fsituacao = '02' WHERE cod_fcontribuinte = "
                     "'%1' AND cod_fdocto_ex IN (601, 602);")
                     .arg(kCcContrib);
}

// The branch: a SAT unit that issued CF-e 000001 to 000003 on 15/03, the last one cancelled
// (its original row unflagged beside the flagged copy the cancellation import adds), and a
// printer whose 20/03 had coupon 100 (100,00), coupon 101 (40,00) struck by its cancellation
// marker, coupon 102 (30,00) cancelled by the next operation 103 (printed wholly cancelled)
// and coupon 104 (25,00) flagged cancelled. A printer nº 4 that no register holds sold 200,00
// on 05/03 (its Z reduction stored): no file writes it, no ledger counts it, the files' logs
// name it.
QString CuponsDaFilial() {
    return QStringLiteral(
               "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
               "dta_registro, cod_fmodelo, modelo_ecf, num_fab_ecf, flg_ativo, cnpj_licenca) "
               "VALUES ('%1', '%2', 9, '2024-01-01', '59', NULL, '987654321', 'S', '%1'), "
               "('%1', '%2', 1, '2024-01-01', '2D', 'IMPR-X', 'FAB0001', 'S', '%1');"
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, chv_cfe, cod_fproduto, "
               "cod_ftipo_ativ_item, und_mvto_ecf, qtd_item, vlr_item, vlr_cancelado, "
               "flg_cupom_cancelado, cod_fcst_icms, alq_icms, vlr_bc_icms, vlr_icms, cod_fcfop, "
               "cod_fcst_pis, vlr_bc_pis, alq_pis, vlr_pis, cod_fcst_cofins, vlr_bc_cofins, "
               "alq_cofins, vlr_cofins, cnpj_licenca) SELECT '%1', '%2', 9, '2024-03-15', v.num, "
               "v.cupom, repeat(v.cupom, 7) || '00', 'M01', 0, 'UN', v.qtd, v.valor, v.cancelado, "
               "v.flg, '000', 18, v.valor, v.valor * 0.18, 5102, 1, v.valor, 1.65, round(v.valor * "
               "0.0165, 2), 1, v.valor, "
               "7.6, round(v.valor * 0.076, 2), '%1' FROM (VALUES (11, '000001', 1, 40, 0, 'N'), "
               "(12, '000002', 1, 60, 0, "
               "'N'), (13, '000003', 1, 50, 0, 'N'), (14, '000003', 0, 0, 50, 'S')) "
               "v(num, cupom, qtd, valor, cancelado, flg);"
               "INSERT INTO tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_reducaoz, num_cro, num_crz, num_coo_fin, vlr_gt_fin, vlr_bruto, "
               "cnpj_licenca) VALUES ('%1', '%2', 1, '2024-03-20', 1, 5, 101, 1140, 140, '%1');"
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, cod_fproduto, cod_ftipo_ativ_item, "
               "und_mvto_ecf, qtd_item, vlr_item, vlr_cancelado, flg_ind_trib, num_tot_ecf, "
               "alq_icms, cod_fcst_icms, cod_fcfop, cod_fcst_pis, vlr_bc_pis, alq_pis, vlr_pis, "
               "cod_fcst_cofins, vlr_bc_cofins, alq_cofins, vlr_cofins, cnpj_licenca) SELECT '%1', "
               "'%2', 1, '2024-03-20', v.num, v.cupom, 'M01', 0, 'UN', 1, v.valor, v.cancelado, "
               "'T', 1, 18, '000', 5102, 1, v.valor, 1.65, round(v.valor * 0.0165, 2), 1, "
               "v.valor, 7.6, round(v.valor * 0.076, 2), '%1' FROM (VALUES (21, '100', 100, 0), "
               "(22, '101', 40, 0), (23, '101', 0, 40), (24, '102', 30, 0), (25, '103', 30, 30), "
               "(26, '104', 25, 0)) v(num, cupom, valor, cancelado);"
               "UPDATE tab_fmovto_ecf SET flg_cupom_cancelado = 'S' WHERE cod_fcontribuinte = "
               "'%1' AND num_fmovto_ecf = 26;"
               "INSERT INTO tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_reducaoz, num_cro, num_crz, num_coo_fin, vlr_gt_fin, vlr_bruto, "
               "cnpj_licenca) VALUES ('%1', '%2', 4, '2024-03-05', 1, 1, 200, 200, 200, '%1');"
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, cod_fproduto, cod_ftipo_ativ_item, "
               "und_mvto_ecf, qtd_item, vlr_item, vlr_cancelado, flg_ind_trib, num_tot_ecf, "
               "alq_icms, vlr_icms, cod_fcst_icms, cod_fcfop, cod_fcst_pis, vlr_bc_pis, alq_pis, "
               "vlr_pis, cod_fcst_cofins, vlr_bc_cofins, alq_cofins, vlr_cofins, cnpj_licenca) "
               "VALUES ('%1', '%2', 4, '2024-03-05', 31, '200', 'M01', 0, 'UN', 1, 200, 0, 'T', "
               "1, 18, 36, '000', 5102, 1, 200, 1.65, 3.30, 1, 200, 7.6, 15.20, '%1');")
        .arg(kCcContrib, kCcFilial);
}

class CuponsEContasDoMes : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        EscritaEfdTeste::Executar(EscritaEfdTeste::Servicos(kCcContrib, kCcFilial) +
                                  SoCuponsEContas() + CuponsEContas() + CuponsDaFilial());
    }

    // The service company's register as a whole file needs it (the accountant's e-mail, the
    // customer's address, trade as the activity), without its documents: the month holds the
    // coupons and bills alone.
    static QString SoCuponsEContas() {
        return QStringLiteral(
                   "UPDATE tab_fcontabilista SET des_email_contabilista = 'contador@teste.com.br' "
                   "WHERE cod_fcontribuinte = '%1';"
                   "UPDATE tab_fparticipante SET end_logr_participante = 'Rua C', "
                   "end_num_participante = '30', end_bairro_participante = 'Centro', "
                   "cod_fmunicipio = 3550308 WHERE cod_fcontribuinte = '%1' AND cod_fparticipante "
                   "= '%2';"
                   "UPDATE tab_festabelecimento SET flg_ind_atividade = '1' WHERE "
                   "cod_fcontribuinte = '%1';"
                   "DELETE FROM tab_fdocto_fiscal_aj_icms WHERE cod_fcontribuinte = '%1';"
                   "DELETE FROM tab_fdocto_fiscal_item WHERE cod_fcontribuinte = '%1';"
                   "DELETE FROM tab_fdocto_fiscal WHERE cod_fcontribuinte = '%1';"
                   "DELETE FROM tab_fdocto_ex_item WHERE cod_fcontribuinte = '%1';"
                   "DELETE FROM tab_fdocto_ex WHERE cod_fcontribuinte = '%1';")
            .arg(kCcContrib, kCcFornecedor);
    }

    void SetUp() override { Entrar(kCcContrib); }

    template <class TBloco>
    QStringList Gerar(TTipoProcessamentoSPED tipo, const QString& unidade = kCcContrib,
                      const QString& perfil = QStringLiteral("A")) {
        saida_.Linhas.clear();
        saida_.Fora.clear();
        lista9900_.clear();
        TBloco b(c_);
        b.TipoProcessamentoSPED = tipo;
        b.CodContribuinte = kCcContrib;
        b.CodEstabelecimento = tipo == tpsPisCofins ? QString() : unidade;
        b.DataInicial = QDate(2024, 3, 1);
        b.DataFinal = QDate(2024, 3, 31);
        b.Versao = QStringLiteral("017");
        b.Perfil = perfil;
        b.GeraECF = true;
        b.IndIncidenciaTributaria = titNaoCumulativo;
        b.IndRegimeCumulativo = titRegimeCompetencia;
        b.IndTipoContribuicaoApurada = tcaAlqBasica;
        TClientDataSet estab;
        b.cdsEstabelecimento = &estab;
        Executar(b);
        return saida_.Linhas;
    }

    // The field n (REG is 1) of a line.
    static QString Campo(const QString& Linha, int n) {
        return Linha.section(QLatin1Char('|'), n, n);
    }

    // The records of the family (C50x for C500) below the record line of the document numbered
    // Numero (field NUM_DOC at n), up to the next line of the same record.
    static QStringList Filhos(const QStringList& Linhas, const QString& Registro, int n,
                              const QString& Numero) {
        QStringList r;
        bool dentro = false;
        for (const QString& l : Linhas) {
            if (l.startsWith(QStringLiteral("|") + Registro + QStringLiteral("|"))) {
                dentro = Campo(l, n) == Numero;
                continue;
            }
            if (dentro && Campo(l, 1).startsWith(Registro.left(3)))
                r << Campo(l, 1);
        }
        return r;
    }
};

}  // namespace

TEST_F(CuponsEContasDoMes, NfceComTotaisEContasCanceladasSoIdentificadas) {
    const QStringList icms = Gerar<TBlocoSPEDC000>(tpsIcmsIpi);
    // Each NFC-e: one C190 per CST, CFOP and rate, adding up to its value and ICMS.
    int nfces = 0;
    for (qsizetype i = 0; i < icms.size(); ++i) {
        const QString& l = icms[i];
        if (!l.startsWith(QLatin1String("|C100|")) || Campo(l, 5) != QLatin1String("65"))
            continue;
        ++nfces;
        ASSERT_LT(i + 1, icms.size());
        const QString c190 = icms[i + 1];
        ASSERT_TRUE(c190.startsWith(QLatin1String("|C190|000|5102|18,00|"))) << Texto(icms);
        EXPECT_EQ(Campo(c190, 5), Campo(l, 12)) << Texto(icms);  // VL_OPR = VL_DOC
        EXPECT_EQ(Campo(c190, 7), Campo(l, 22)) << Texto(icms);  // VL_ICMS
    }
    EXPECT_EQ(nfces, 2) << Texto(icms);

    // The cancelled energy bill: its identification alone, without totals.
    const QString c500 = EscritaEfdTeste::Registros(icms, QStringLiteral("C500"))
                             .filter(QStringLiteral("|02|"))
                             .value(0);
    ASSERT_FALSE(c500.isEmpty()) << Texto(icms);
    EXPECT_EQ(Campo(c500, 10), QStringLiteral("601"));
    for (int campo : {13, 14, 19, 20})  // VL_DOC, VL_DESC, VL_BC_ICMS, VL_ICMS
        EXPECT_TRUE(Campo(c500, campo).isEmpty()) << campo << ": " << c500.toStdString();
    EXPECT_TRUE(Filhos(icms, QStringLiteral("C500"), 10, QStringLiteral("601"))
                    .filter(QStringLiteral("C590"))
                    .isEmpty());

    // EFD Contribuições: the cancelled bills without C501/C505 and D501/D505; the regular ones
    // with theirs.
    const QStringList contribC = Gerar<TBlocoSPEDC000>(tpsPisCofins);
    EXPECT_EQ(Filhos(contribC, QStringLiteral("C500"), 7, QStringLiteral("601")), QStringList())
        << Texto(contribC);
    EXPECT_EQ(Filhos(contribC, QStringLiteral("C500"), 7, QStringLiteral("603")),
              (QStringList{QStringLiteral("C501"), QStringLiteral("C505")}))
        << Texto(contribC);
    const QStringList contribD = Gerar<TBlocoSPEDD000>(tpsPisCofins);
    const QStringList d500 = EscritaEfdTeste::Registros(contribD, QStringLiteral("D500"));
    ASSERT_EQ(d500.size(), 2) << Texto(contribD);
    EXPECT_EQ(Filhos(contribD, QStringLiteral("D500"), 9, QStringLiteral("602")), QStringList())
        << Texto(contribD);
    EXPECT_EQ(Filhos(contribD, QStringLiteral("D500"), 9, QStringLiteral("604")),
              (QStringList{QStringLiteral("D501"), QStringLiteral("D505")}))
        << Texto(contribD);
    for (const QString& l : d500)
        if (Campo(l, 9) == QLatin1String("602")) {
            EXPECT_TRUE(Campo(l, 12).isEmpty()) << l.toStdString();  // VL_DOC
        }
}

TEST_F(CuponsEContasDoMes, IcmsDaNfceNoLivroDeApuracao) {
    // The ledger's debits hold the NFC-e's 39,60; its credits the regular bills' 18,00 each,
    // nothing of the cancelled ones.
    const ApuraSPED::TPeriodoApuracao p{kCcContrib, kCcContrib, QDate(2024, 3, 1),
                                        QDate(2024, 3, 31), c_};
    TClientDataSet ds;
    c_->AbrirSQL(ApuraSPED::SQLApuraICMSArquivo(p, QStringLiteral("017")), ds);
    ASSERT_FALSE(ds.IsEmpty());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VL_DEBITOS"))->AsCurrency(),
              Currency::FromString(QStringLiteral("39,60")));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VL_CREDITOS"))->AsCurrency(),
              Currency::FromString(QStringLiteral("36,00")));
}

TEST_F(CuponsEContasDoMes, CfeCanceladoEFaixaDoSatECuponsMarcados) {
    // Profile A: one C800 per CF-e, the cancelled one with its identification alone and no
    // analytical totals of its own.
    const QStringList porCupom = Gerar<TBlocoSPEDC000>(tpsIcmsIpi, kCcFilial);
    const QStringList c800 = EscritaEfdTeste::Registros(porCupom, QStringLiteral("C800"));
    ASSERT_EQ(c800.size(), 3) << Texto(porCupom);
    for (const QString& l : c800) {
        const bool cancelado = Campo(l, 4) == QLatin1String("000003");
        EXPECT_EQ(Campo(l, 3), cancelado ? QStringLiteral("02") : QStringLiteral("00"))
            << l.toStdString();
        for (int campo : {6, 12, 13, 15})  // VL_CFE, VL_DESC, VL_MERC, VL_ICMS
            EXPECT_EQ(Campo(l, campo).isEmpty(), cancelado) << campo << ": " << l.toStdString();
    }
    const qsizetype cancelado =
        porCupom.indexOf(c800.filter(QStringLiteral("|000003|")).value(0), 0);
    ASSERT_GE(cancelado, 0) << Texto(porCupom);
    EXPECT_FALSE(porCupom.value(cancelado + 1).startsWith(QLatin1String("|C850|")))
        << Texto(porCupom);

    // Another profile: the SAT day's issued range holds the cancelled CF-e too.
    const QStringList porDia = Gerar<TBlocoSPEDC000>(tpsIcmsIpi, kCcFilial, QStringLiteral("B"));
    const QStringList c860 = EscritaEfdTeste::Registros(porDia, QStringLiteral("C860"));
    ASSERT_EQ(c860.size(), 1) << Texto(porDia);
    EXPECT_EQ(Campo(c860[0], 5), QStringLiteral("000001")) << c860[0].toStdString();
    EXPECT_EQ(Campo(c860[0], 6), QStringLiteral("000003")) << c860[0].toStdString();

    // The printer's partial totalizers and its analytical totals hold coupon 100 alone.
    for (const QStringList* linhas : {&porCupom, &porDia}) {
        Currency c420;
        for (const QString& l : EscritaEfdTeste::Registros(*linhas, QStringLiteral("C420")))
            c420 += Currency::FromString(Campo(l, 3));
        Currency c490;
        for (const QString& l : EscritaEfdTeste::Registros(*linhas, QStringLiteral("C490")))
            c490 += Currency::FromString(Campo(l, 5));
        EXPECT_EQ(c420, Currency::FromString(QStringLiteral("100"))) << Texto(*linhas);
        EXPECT_EQ(c490, Currency::FromString(QStringLiteral("100"))) << Texto(*linhas);
    }
}

// The printer nº 4, which no register holds: both files leave its coupons out and say so in
// their logs, the ICMS ledger's debits are the file's own (the branch's coupon 100 and CF-e
// 000001-000002, 18,00 each), and the contributions ledger warns of them.
TEST_F(CuponsEContasDoMes, CuponsSemEquipamentoForaDosArquivosENoAviso) {
    const QString aviso =
        QStringLiteral(
            "Cupons do ECF nº 4 em 05/03/2024 sem equipamento cadastrado em uso na data "
            "(estabelecimento %1, valor 200,00)")
            .arg(kCcFilial);
    const QStringList icms = Gerar<TBlocoSPEDC000>(tpsIcmsIpi, kCcFilial);
    EXPECT_EQ(saida_.Fora, QStringList{aviso});
    Currency debitos;
    for (const auto& [registro, campo] :
         {std::pair{QStringLiteral("C490"), 7}, std::pair{QStringLiteral("C850"), 7}})
        for (const QString& l : EscritaEfdTeste::Registros(icms, registro))
            debitos += Currency::FromString(Campo(l, campo));
    EXPECT_EQ(debitos, Currency::FromString(QStringLiteral("36"))) << Texto(icms);
    const ApuraSPED::TPeriodoApuracao p{kCcContrib, kCcFilial, QDate(2024, 3, 1),
                                        QDate(2024, 3, 31), c_};
    TClientDataSet ds;
    c_->AbrirSQL(ApuraSPED::SQLApuraICMSArquivo(p, QStringLiteral("017")), ds);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VL_DEBITOS"))->AsCurrency(), debitos);

    Gerar<TBlocoSPEDC000>(tpsPisCofins);
    EXPECT_EQ(saida_.Fora, QStringList{aviso});
    TApuraEFDContribuicoes apuracao(kCcContrib, QDate(2024, 3, 1), QDate(2024, 3, 31), c_);
    apuracao.Processar();
    EXPECT_EQ(apuracao.AvisosCupons, QStringList{aviso});
}

// The month's whole files as the program writes them: the EFD ICMS/IPI of each establishment
// and the EFD Contribuições of the taxpayer pass efd_verificar without a finding, and M210/M610
// are the sums of the file's own detail records (no cancelled coupon, CF-e, NFC-e or bill in
// either).
TEST_F(CuponsEContasDoMes, ArquivosInteirosVerificados) {
    const QDate ini(2024, 3, 1);
    const QDate fim(2024, 3, 31);
    for (const QString& estab : {kCcContrib, kCcFilial}) {
        TApuraEFDFiscal apuracao(kCcContrib, estab, ini, fim, c_);
        apuracao.Processar();
    }
    {
        TApuraEFDContribuicoes apuracao(kCcContrib, ini, fim, c_);
        apuracao.Processar();
    }
    ProgramaBanco::GravarIni(programa_->Pasta().Caminho(), QStringLiteral("efd_gerar.ini"));
    PastaTemporaria pasta;
    const auto gerar = [&](const QString& tipo, const QString& estab, bool ecf = true) {
        const QString arquivo = pasta.Caminho() + tipo + estab +
                                (ecf ? QString() : QStringLiteral("-sem-ecf")) +
                                QStringLiteral(".txt");
        QStringList argumentos{QStringLiteral("--tipo"),         tipo,
                               QStringLiteral("--inicio"),       QStringLiteral("01/03/2024"),
                               QStringLiteral("--fim"),          QStringLiteral("31/03/2024"),
                               QStringLiteral("--contribuinte"), kCcContrib,
                               QStringLiteral("--contabilista"), QStringLiteral("12345678901"),
                               QStringLiteral("--licenca"),      kCcContrib,
                               QStringLiteral("--saida"),        arquivo};
        if (ecf)
            argumentos << QStringLiteral("--ecf");
        if (!estab.isEmpty()) {
            argumentos << QStringLiteral("--estabelecimento") << estab << QStringLiteral("--perfil")
                       << QStringLiteral("A") << QStringLiteral("--versao")
                       << QStringLiteral("018");
            EscritaEfdTeste::Executar(
                EscritaEfdTeste::ObrigacoesDoMes(kCcContrib, ini, fim, estab, kCcContrib));
        } else {
            argumentos << QStringLiteral("--versao") << QStringLiteral("006");
        }
        const TResultadoFerramenta r = RodarFerramenta("EFD_GERAR", argumentos);
        EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << arquivo.toStdString();
            return QStringList();
        }
        const QStringList linhas =
            QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const TResultadoFerramenta v =
            RodarFerramenta("EFD_VERIFICAR", {QStringLiteral("--tipo"), tipo, arquivo});
        EXPECT_EQ(v.erros.trimmed().toStdString(), "")
            << tipo.toStdString() << " " << estab.toStdString() << "\n"
            << v.saida.toStdString() << Texto(linhas);
        EXPECT_EQ(v.codigo, 0);
        return linhas;
    };
    for (const QString& estab : {kCcContrib, kCcFilial})
        gerar(QStringLiteral("II"), estab);
    const QStringList pc = gerar(QStringLiteral("PC"), QString());
    const auto pis = SomasContribuicoesEfd::SomaPis(pc);
    const auto cofins = SomasContribuicoesEfd::SomaCofins(pc);
    EXPECT_EQ(SomasContribuicoesEfd::SomaApuracao(pc, QStringLiteral("M210")), pis) << Texto(pc);
    EXPECT_EQ(SomasContribuicoesEfd::SomaApuracao(pc, QStringLiteral("M610")), cofins) << Texto(pc);
    // What counts: the branch's printer coupon 100 and CF-e 000001-000002 (100,00), the NFC-e
    // (220,00); none of the cancelled ones.
    EXPECT_EQ(pis.first, Currency::FromString(QStringLiteral("420"))) << Texto(pc);

    // The NFC-e name no buyer: EFD Contribuições consolidates them per item of the month (from
    // the first to the last day one was issued, the cancelled 000013 of 20/03 left out), with
    // their PIS (1,65 + 0,83 + 1,16) and COFINS (7,60 + 3,80 + 5,32) per CST, CFOP and rate, and
    // writes no C100 of model 65.
    for (const QString& l : EscritaEfdTeste::Registros(pc, QStringLiteral("C100")))
        EXPECT_NE(Campo(l, 5), QStringLiteral("65")) << l.toStdString();
    const qsizetype c180 =
        pc.indexOf(EscritaEfdTeste::Registros(pc, QStringLiteral("C180")).value(0));
    ASSERT_GE(c180, 0) << Texto(pc);
    EXPECT_EQ(Texto(pc.mid(c180, 3)),
              Texto({QStringLiteral("|C180|65|08032024|09032024|00M01|73181500||220,00|"),
                     QStringLiteral("|C181|01|5102|220,00||220,00|1,6500|||3,64||"),
                     QStringLiteral("|C185|01|5102|220,00||220,00|7,6000|||16,72||")}));
    EXPECT_EQ(EscritaEfdTeste::Registros(pc, QStringLiteral("C180")).size(), 1) << Texto(pc);
    // They are documents, not printer coupons: without the ECF option the file keeps them, and
    // their item in block 0 (the verifier above finds any item not declared).
    const QStringList semEcf = gerar(QStringLiteral("PC"), QString(), false);
    EXPECT_EQ(Texto(semEcf.filter(QRegularExpression(QStringLiteral("^\\|C18[015]\\|")))),
              Texto(pc.mid(c180, 3)));
}
