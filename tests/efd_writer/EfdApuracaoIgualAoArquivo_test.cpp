// A month computed by the ICMS/IPI ledger and written by efd_gerar: E110 and E520 equal the
// sums, by the official rules, of the records of the very file that carries them, for a month
// with own utility bill, CT-e and telecommunication note (exits), bills of others, a CF-e SAT
// coupon, a coupon printer, a sale to a foreign buyer (a participant without municipality) with
// ICMS and IPI, a purchase with credits, and IPI adjustments of both kinds; under each SAT
// profile (per coupon for "A", per equipment and day for "B").

#include <gtest/gtest.h>

#include "GeracaoEfdTeste.h"
#include "PastaTemporaria.h"
#include "U_ApuraEFDFiscal.h"

namespace {

const QString kIgContrib = QStringLiteral("73111111000191");
const QString kIgFilial = QStringLiteral("73111111000272");
const QString kIgCliente = QStringLiteral("33333333000191");
const QString kIgEstrangeiro = QStringLiteral("EX0001");

// The service company of Servicos with its coupons and bills (Ecf), completed as the official
// layout asks (LeiauteOficial), plus: a sale of goods to the foreign buyer (ICMS 18,00, IPI
// 10,00), a purchase from the customer (ICMS 7,20, IPI 4,00), an energy bill, a CT-e and a
// telecommunication note issued by the taxpayer to the customer (exits, ICMS 9,00, 12,00 and
// 5,00) and two IPI adjustments, a debit (3,00) and a
// credit (2,00), their codes keeping the kind as the system does ("D", "C").
QString Mes() {
    return EscritaEfdTeste::Servicos(kIgContrib, kIgFilial) + EscritaEfdTeste::Ecf(kIgContrib) +
           EscritaEfdTeste::DocumentoOutro(
               kIgContrib, kIgContrib, kIgCliente, 511, QStringLiteral("3"), QStringLiteral("06"),
               QStringLiteral("2024-03-20"), QStringLiteral("2024-03-20"),
               {QStringLiteral("'000', 5253, 18, 50, 9, 50, 1.65, 0.83, 50, 7.6, 3.80, '0'")}) +
           EscritaEfdTeste::DocumentoOutro(
               kIgContrib, kIgContrib, kIgCliente, 521, QStringLiteral("6"), QStringLiteral("57"),
               QStringLiteral("2024-03-22"), QStringLiteral("2024-03-22"),
               {QStringLiteral("'000', 5353, 12, 100, 12, 50, 1.65, 1.65, 50, 7.6, 7.6, '0'")}) +
           EscritaEfdTeste::DocumentoOutro(
               kIgContrib, kIgContrib, kIgCliente, 531, QStringLiteral("2"), QStringLiteral("22"),
               QStringLiteral("2024-03-23"), QStringLiteral("2024-03-23"),
               {QStringLiteral("'000', 5303, 25, 20, 5, 50, 1.65, 0.33, 50, 7.6, 1.52, null")}) +
           QStringLiteral(
               "UPDATE tab_fdocto_ex SET flg_ind_oper = '1', flg_emitente = '0' WHERE "
               "cod_fcontribuinte = '%1' AND cod_fdocto_ex in (511, 521, 531);"
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "num_serie, dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
               "vlr_merc_serv, vlr_ipi, vlr_base_calc_icms, vlr_icms, flg_pagto, "
               "flg_docto_extemporaneo, cnpj_licenca) VALUES "
               "('%1', '%1', 801, '3', '%2', 'LEDRAVON01', 202403, '0', '01', '00', 801, '1', "
               "'2024-03-20', '2024-03-20', 110, 100, 10, 100, 18, '0', 'N', '%1'),"
               "('%1', '%1', 802, '2', '%3', 'LEDRAVON01', 202403, '1', '01', '00', 802, '1', "
               "'2024-03-21', '2024-03-22', 44, 40, 4, 40, 7.20, '0', 'N', '%1');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fcfop, qtd_item, und_item, vlr_item, cod_fcst_icms, alq_icms, "
               "vlr_base_calc_icms, vlr_icms, cod_fcst_ipi, vlr_base_calc_ipi, vlr_ipi, "
               "cnpj_licenca) VALUES "
               "('%1', '%1', 801, '3', '%2', 'LEDRAVON01', 202403, 1, 'M01', 0, 7101, 1, 'UN', "
               "100, '000', 18, 100, 18, '50', 100, 10, '%1'),"
               "('%1', '%1', 802, '2', '%3', 'LEDRAVON01', 202403, 1, 'M01', 0, 1101, 1, 'UN', "
               "40, '000', 18, 40, 7.20, '00', 40, 4, '%1');"
               "INSERT INTO tab_ajuste_ipi (cod_fcontribuinte, cod_ajuste_ipi, dta_vigencia, "
               "flg_tipo_ajuste, cnpj_licenca) VALUES ('%1', '001', '2020-01-01', 'D', '%1'), "
               "('%1', '002', '2020-01-01', 'C', '%1');"
               "INSERT INTO tab_mov_ajuste_ipi (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ajuste, cod_ajuste_ipi, des_complemento, vlr_ajuste, cnpj_licenca) VALUES "
               "('%1', '%1', '2024-03-10', '001', 'Debito IPI', 3, '%1'), ('%1', '%1', "
               "'2024-03-11', '002', 'Credito IPI', 2, '%1');")
               .arg(kIgContrib, kIgEstrangeiro, kIgCliente) +
           EscritaEfdTeste::LeiauteOficial(kIgContrib);
}

// A decimal field as cents.
qint64 Centavos(const QString& v) {
    QString t = v;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return qRound64(t.toDouble() * 100);
}

// What the official rules sum from the file's records, and what E110 and E520 say.
struct TSomas {
    qint64 debitos = 0;
    qint64 creditos = 0;
    qint64 debIpi = 0;
    qint64 credIpi = 0;
    qint64 outrosDeb = 0;
    qint64 outrosCred = 0;
    QStringList e110;
    QStringList e520;
};

// E110: VL_ICMS of the analytical records (field 7 of C190, C590, D190, D590) by CFOP: an exit
// (5, 6, 7) and 1605 a debit, an entry (1, 2, 3) and 5605 a credit; the consumer sales (C390,
// C490, C850, C890) always a debit. E520: VL_IPI of E510 by CFOP, VL_AJ of E530 by IND_AJ.
TSomas Somar(const QStringList& linhas) {
    TSomas s;
    const QStringList analiticos = {QStringLiteral("C190"), QStringLiteral("C590"),
                                    QStringLiteral("D190"), QStringLiteral("D590")};
    const QStringList consumidor = {QStringLiteral("C390"), QStringLiteral("C490"),
                                    QStringLiteral("C850"), QStringLiteral("C890")};
    for (const QString& linha : linhas) {
        const QStringList f = linha.split(QLatin1Char('|'));
        if (f.size() < 3)
            continue;
        const QString& reg = f.at(1);
        if (analiticos.contains(reg)) {
            const QString cfop = f.at(3);
            const qint64 icms = Centavos(f.at(7));
            if ((QStringLiteral("567").contains(cfop.left(1)) && cfop != QLatin1String("5605")) ||
                cfop == QLatin1String("1605"))
                s.debitos += icms;
            else if ((QStringLiteral("123").contains(cfop.left(1)) &&
                      cfop != QLatin1String("1605")) ||
                     cfop == QLatin1String("5605"))
                s.creditos += icms;
        } else if (consumidor.contains(reg)) {
            s.debitos += Centavos(f.at(7));
        } else if (reg == QLatin1String("E510")) {
            const QChar d = f.at(2).at(0);
            if (QStringLiteral("567").contains(d))
                s.debIpi += Centavos(f.at(6));
            else if (QStringLiteral("123").contains(d))
                s.credIpi += Centavos(f.at(6));
        } else if (reg == QLatin1String("E530")) {
            (f.at(2) == QLatin1String("0") ? s.outrosDeb : s.outrosCred) += Centavos(f.at(3));
        } else if (reg == QLatin1String("E110")) {
            s.e110 = f;
        } else if (reg == QLatin1String("E520")) {
            s.e520 = f;
        }
    }
    return s;
}

class EfdApuracaoIgualAoArquivo : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { EscritaEfdTeste::Executar(Mes()); }

    void SetUp() override {
        Entrar(kIgContrib);
        ProgramaBanco::GravarIni(programa_->Pasta().Caminho(), QStringLiteral("efd_gerar.ini"));
    }

    // The file of March 2024 under the profile given, its lines.
    QStringList Arquivo(const QString& perfil) {
        return GeracaoEfdTeste::IcmsIpiMarco2024(
            pasta_.Caminho() + QStringLiteral("efd_%1.txt").arg(perfil), kIgContrib, perfil, true);
    }

    PastaTemporaria pasta_;
};

}  // namespace

TEST_F(EfdApuracaoIgualAoArquivo, E110EE520SomamOsRegistrosDoArquivo) {
    {
        TApuraEFDFiscal apuracao(kIgContrib, kIgContrib, QDate(2024, 3, 1), QDate(2024, 3, 31), c_);
        apuracao.Processar();
    }
    const struct {
        const char* perfil;
        const char* registrosSat;
    } casos[] = {{"A", "C800 C850"}, {"B", "C860 C890"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.perfil);
        const QStringList linhas = Arquivo(QString::fromLatin1(caso.perfil));
        const std::string texto = linhas.join(QLatin1Char('\n')).toStdString();
        const TSomas s = Somar(linhas);
        ASSERT_GE(s.e110.size(), 7) << texto;
        ASSERT_GE(s.e520.size(), 7) << texto;
        EXPECT_EQ(Centavos(s.e110.at(2)), s.debitos) << texto;
        EXPECT_EQ(Centavos(s.e110.at(6)), s.creditos) << texto;
        EXPECT_EQ(Centavos(s.e520.at(3)), s.debIpi) << texto;
        EXPECT_EQ(Centavos(s.e520.at(4)), s.credIpi) << texto;
        EXPECT_EQ(Centavos(s.e520.at(5)), s.outrosDeb) << texto;
        EXPECT_EQ(Centavos(s.e520.at(6)), s.outrosCred) << texto;
        // By hand: debits are the foreign sale's 18,00, the own bill's 9,00, CT-e's 12,00 and
        // note's 5,00, the printer's 1,80 and the CF-e's 1,80; credits the purchase's 7,20 and
        // the two bills received (one of them keyed as the taxpayer's own but an entry) 18,00
        // each. IPI: 10,00 of the foreign sale, 4,00 of the purchase, 3,00 and 2,00 of
        // adjustments.
        EXPECT_EQ(s.debitos, 4760);
        EXPECT_EQ(s.creditos, 4320);
        EXPECT_EQ(s.debIpi, 1000);
        EXPECT_EQ(s.credIpi, 400);
        EXPECT_EQ(s.outrosDeb, 300);
        EXPECT_EQ(s.outrosCred, 200);
        // The own bill's totals and the CF-e's records of the profile are in the file.
        EXPECT_TRUE(texto.find("|C590|000|5253|18,00|50,00|") != std::string::npos) << texto;
        EXPECT_TRUE(texto.find("|D190|000|5353|12,00|100,00|") != std::string::npos) << texto;
        EXPECT_TRUE(texto.find("|D590|000|5303|25,00|20,00|") != std::string::npos) << texto;
        for (const QString& reg : QString::fromLatin1(caso.registrosSat).split(QLatin1Char(' ')))
            EXPECT_FALSE(linhas.filter(QLatin1Char('|') + reg + QLatin1Char('|')).isEmpty())
                << reg.toStdString() << "\n"
                << texto;
    }
}
