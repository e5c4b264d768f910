// The accounting-entry file of January 2024, synthetic and analytic, against golden files; its
// fixed columns; and the runs the check refuses before the file is touched.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "PastaTemporaria.h"
#include "TesteIntegracaoContabil.h"
#include "U_ExpIntegracaoContabil.h"
#include "U_ExportaIntegracaoContabil.h"
#include "U_VorstalException.h"

using TesteRegistros::kContribuinte;

namespace {

// Each test opens a connection and loads the accounting data through it. Driver configures an
// export for January, Exportar runs the check and then the export and returns the bytes of the
// file, and the tests compare those bytes with golden files or read them by column. The refusal
// tests use Driver alone, because their runs end at the check.
class IntegracaoContabilArquivo : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        TesteIntegracaoContabil::Carregar(*c_);
    }
    // Needs the connection still open; c_ is released only when the fixture itself is destroyed.
    void TearDown() override { TesteIntegracaoContabil::Limpar(*c_); }

    std::unique_ptr<TExportaIntegracaoContabil> Driver(bool Analitico, bool PDV = true) {
        // The driver receives the bare pointer of c_, so it must not outlive the fixture. Every
        // test here keeps it in a local variable.
        auto d = std::make_unique<TExportaIntegracaoContabil>(c_.get());
        d->Contribuinte = kContribuinte;
        d->Estabelecimento = kContribuinte;
        d->Exercicio = 2024;
        d->Data_Inicial = QDate(2024, 1, 1);
        d->Data_Final = QDate(2024, 1, 31);
        d->GerarAnalitico = Analitico;
        d->ExportarPDV = PDV;
        // The folder text ends with its separator, which is why Exportar can append the file name
        // to it directly. The test with the chosen folder covers a path without one.
        d->SetCaminhoArquivo(pasta_.Caminho());
        d->SetNomeArquivo(QStringLiteral("integracao.txt"));
        return d;
    }
    // The file of a run that passes the check.
    QByteArray Exportar(bool Analitico, bool PDV = true) {
        auto d = Driver(Analitico, PDV);
        // The check runs before the export and returns true when an account is missing. A failed
        // expectation does not stop the function, so the export would still go ahead and the test
        // would report both results.
        EXPECT_FALSE(d->ContasEmBranco());
        d->ExportarArquivo();
        QFile f(pasta_.Caminho() + QStringLiteral("integracao.txt"));
        // EXPECT and not ASSERT, because the fatal form needs a function that returns void. If the
        // file does not open, readAll gives an empty array and the comparison fails too.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    static QByteArray Golden(const char* Nome) {
        // The comparison is byte by byte, and Latin-1 gives one byte per character, so an accented
        // letter takes one column as in the exported file.
        return TesteIntegracaoContabil::LerArquivo(QLatin1String(Nome)).toLatin1();
    }
    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(*c_, sql); }

    std::unique_ptr<TConexaoServidor> c_;
    PastaTemporaria pasta_;
};

TEST_F(IntegracaoContabilArquivo, SyntheticAndAnalyticFilesAreTheGoldenOnes) {
    // All the runs of this test write the same integracao.txt, so the bytes are kept in memory
    // before the next run replaces the file.
    const QByteArray sintetico = Exportar(false);
    EXPECT_EQ(sintetico, Golden("sintetico.txt"));
    EXPECT_EQ(Exportar(true), Golden("analitico.txt"));
    // Without the ECF movement its line (5405) is gone.
    const QByteArray semPDV = Exportar(false, false);
    EXPECT_EQ(semPDV.count("\r\n"), sintetico.count("\r\n") - 1);
    EXPECT_FALSE(semPDV.contains("VENDA PDV"));
}

TEST_F(IntegracaoContabilArquivo, EveryLineHasTheFixedColumns) {
    for (bool analitico : {false, true}) {
        SCOPED_TRACE(analitico);
        const QByteArray arquivo = Exportar(analitico);
        ASSERT_TRUE(arquivo.endsWith("\r\n"));
        // chopped(1) takes off the last "\n" only, so split leaves no empty piece at the end and
        // each line keeps its "\r", which is checked below.
        const QList<QByteArray> linhas = arquivo.chopped(1).split('\n');
        ASSERT_GE(linhas.size(), 4);
        for (const QByteArray& l : linhas) {
            // 287 columns and the "\r". The last three blocks follow one another without a gap:
            // 234 to 259, 260 to 279 and 280 to 286, which leaves index 287 for the "\r". The size
            // is asserted first because mid() would return shorter pieces from a short line.
            ASSERT_EQ(l.size(), 288) << l.constData();
            EXPECT_TRUE(l.endsWith('\r'));
            EXPECT_EQ(l.mid(234, 26), QByteArray(26, '0'));
            EXPECT_EQ(l.mid(260, 20), QByteArray(20, '0'));
            EXPECT_EQ(l.mid(280, 7), QByteArray(7, ' '));
            // These eight columns lie between the value (54 to 65) and the description (from 74).
            // They are zeros in the synthetic file; the analytic one is not held to that.
            if (!analitico) {
                EXPECT_EQ(l.mid(66, 8), QByteArray("00000000"));
            }
        }
    }
}

TEST_F(IntegracaoContabilArquivo, TheCheckRefusesMissingAccountsAndValuesTooLargeForTheFile) {
    // An entry text without its credit account: named in the check, for every mode.
    Executar(
        QStringLiteral("UPDATE tab_parametro_cfop SET cod_cta_cred_icms = NULL "
                       "WHERE cod_fcfop = 5102"));
    // A missing account does not raise: the check returns true and lists the CFOP and the tax of
    // the entry. The mode makes no difference to the list.
    for (bool analitico : {false, true}) {
        auto d = Driver(analitico);
        EXPECT_TRUE(d->ContasEmBranco());
        EXPECT_EQ(d->ExpIntegracaoContabil()->Inconsistencias(),
                  QStringList{QStringLiteral("CFOP 5102 - ICMS")});
    }
    Executar(
        QStringLiteral("UPDATE tab_parametro_cfop SET cod_cta_cred_icms = 3 "
                       "WHERE cod_fcfop = 5102;"
                       "UPDATE tab_fdocto_fiscal_item SET vlr_item = 9999999999.75 "
                       "WHERE cod_fdocto_fiscal = 1"));
    auto d = Driver(false);
    // A value that is too large raises, where a missing account only returns true. Message2 has to
    // name both accounts of the entry and the total, not the item's value.
    try {
        d->ContasEmBranco();
        ADD_FAILURE() << "a value of 10.000.000.000,00 was accepted";
    } catch (const EVorstalError& e) {
        EXPECT_TRUE(e.Message2.contains(QStringLiteral("1102005"))) << e.Message2.toStdString();
        EXPECT_TRUE(e.Message2.contains(QStringLiteral("3101001"))) << e.Message2.toStdString();
        EXPECT_TRUE(e.Message2.contains(QStringLiteral("10.000.000.000,00")))
            << e.Message2.toStdString();
    }
}

}  // namespace

namespace {

// January with a cancelled sale beside the fixture's (its PIS and COFINS too) and two freight
// bills, one taken with an ICMS credit of 18,00 on 150,00 and one of 80,00 without credit; the
// sale's PIS and COFINS, and the bills' ICMS and operation, have their entries.
class ExportacaoContabilDoMes : public IntegracaoContabilArquivo {
  protected:
    void SetUp() override {
        // The base loads the rows first; the updates below change its CFOP 5102 and its document 1
        // and would find nothing without them.
        IntegracaoContabilArquivo::SetUp();
        // The cancelled document 6 uses the same CFOP 5102 as the good sale, so its situation '02'
        // is what must keep it out. Its values are large on purpose of contrast: 999.00 beside a
        // sale total of 10.75. The two bills share CFOP 1353, so their entries add up under one
        // description.
        Executar(QStringLiteral(
            "UPDATE tab_parametro_cfop SET des_hist_pis = 'PIS S/ VENDAS', cod_cta_deb_pis = 4,"
            " cod_cta_cred_pis = 3, des_hist_cofins = 'COFINS S/ VENDAS', cod_cta_deb_cofins = 4,"
            " cod_cta_cred_cofins = 3 WHERE cod_fcfop = 5102;"
            "INSERT INTO tab_parametro_cfop (cod_fcontribuinte, cod_fcfop, cod_exercicio,"
            " des_hist_oper_merc, cod_cta_deb_oper_merc, cod_cta_cred_oper_merc,"
            " flg_ana_sint_oper_merc, des_hist_icms, cod_cta_deb_icms, cod_cta_cred_icms,"
            " cnpj_licenca) VALUES ('11222333000181', 1353, 2024, 'FRETES', 5, 6, '0',"
            " 'ICMS S/ FRETES', 3, 5, '11222333000181');"
            "UPDATE tab_fdocto_fiscal_item SET vlr_pis = 0.17, vlr_cofins = 0.80"
            " WHERE cod_fcontribuinte = '11222333000181' AND cod_fdocto_fiscal = 1;"
            "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento,"
            " cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita,"
            " num_docto_fiscal, dta_docto_fiscal, dta_ent_sai_exec_serv, cod_fsituacao,"
            " cnpj_licenca) VALUES ('11222333000181', '11222333000181', 6, '3', 'CLI1',"
            " 'LEDRAVON01', 202401, 501, '2024-01-22', '2024-01-22', '02', '11222333000181');"
            "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento,"
            " cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita,"
            " cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, cod_fcfop,"
            " qtd_item, vlr_item, vlr_base_calc_icms, vlr_icms, vlr_pis, vlr_cofins,"
            " cnpj_licenca) VALUES ('11222333000181', '11222333000181', 6, '3', 'CLI1',"
            " 'LEDRAVON01', 202401, 1, 'P1', 0, 'UN', 5102, 1, 999.00, 999.00, 179.82, 16.48,"
            " 75.92, '11222333000181');"
            "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_ex,"
            " flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, num_docto_ex,"
            " dta_docto_ex, dta_ent_sai_aquis_serv, cnpj_licenca) VALUES"
            " ('11222333000181', '11222333000181', 2, '4', 'CLI1', 'LEDRAVON01', 202401, 601,"
            " '2024-01-23', '2024-01-24', '11222333000181'),"
            " ('11222333000181', '11222333000181', 3, '4', 'CLI1', 'LEDRAVON01', 202401, 602,"
            " '2024-01-23', '2024-01-24', '11222333000181');"
            "INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento,"
            " cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita,"
            " cod_fdocto_ex_item, cod_fproduto, cod_ftipo_ativ_item, cod_fcst_icms, cod_fcfop,"
            " vlr_item, vlr_base_calc_icms, vlr_icms, cnpj_licenca) VALUES"
            " ('11222333000181', '11222333000181', 2, '4', 'CLI1', 'LEDRAVON01', 202401, 1, 'P1',"
            " 0, '000', 1353, 150.00, 150.00, 18.00, '11222333000181'),"
            " ('11222333000181', '11222333000181', 3, '4', 'CLI1', 'LEDRAVON01', 202401, 1, 'P1',"
            " 0, '090', 1353, 80.00, 0, 0, '11222333000181')"));
    }
};

// The value of each line of the file by its description ("ICMS S/ FRETES"), in cents.
QMap<QString, qint64> ValoresDoArquivo(const QByteArray& Arquivo) {
    QMap<QString, qint64> r;
    // Lines with the same description are added together, so the result does not depend on how
    // many lines an entry takes. The size test skips the empty piece after the last line break.
    // The description is cut at 40 characters, which is why the ICMS case below ends in "TRIBUTA".
    for (const QByteArray& l : Arquivo.split('\n'))
        if (l.size() > 74)
            r[QString::fromLatin1(l.mid(74, 40)).trimmed()] += l.mid(54, 12).toLongLong();
    return r;
}

TEST_F(ExportacaoContabilDoMes, ImpostosOperacaoSemCanceladosNaPastaEscolhida) {
    // The folder chosen without its final separator: the file goes into it.
    const QString pasta = pasta_.Caminho() + QStringLiteral("saida");
    ASSERT_TRUE(QDir().mkpath(pasta));
    auto d = Driver(false);
    // Replaces the folder that Driver has set, so it has to come before the export.
    d->SetCaminhoArquivo(pasta);
    d->SetNomeArquivo(QStringLiteral("contab_S.txt"));
    ASSERT_FALSE(d->ContasEmBranco());
    d->ExportarArquivo();
    QFile f(pasta + QStringLiteral("/contab_S.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    // Joining folder and name without a separator would give "saidacontab_S.txt" beside the
    // folder.
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("contab_S.txt")));

    // The sale's entries leave the cancelled one out; the tax entries carry the taxes, the
    // operation entries the accounting values (the bill without credit's included).
    const QMap<QString, qint64> valores = ValoresDoArquivo(f.readAll());
    // FRETES is 150.00 + 80.00 = 230.00, or 23000 cents, while its ICMS has only the 18.00 of the
    // bill with credit. If the cancelled sale were counted, PIS would be 17 + 1648 = 1665.
    const struct {
        const char* Descricao;
        qint64 Centavos;
    } casos[] = {
        {"VENDAS DO MES", 1075}, {"ICMS SOBRE VENDAS DE MERCADORIAS TRIBUTA", 194},
        {"PIS S/ VENDAS", 17},   {"COFINS S/ VENDAS", 80},
        {"FRETES", 23000},       {"ICMS S/ FRETES", 1800},
    };
    // value() gives 0 for a description that is not in the file, and no case expects 0, so a
    // missing entry fails as well.
    for (const auto& c : casos)
        EXPECT_EQ(valores.value(QString::fromLatin1(c.Descricao)), c.Centavos) << c.Descricao;
}

}  // namespace
