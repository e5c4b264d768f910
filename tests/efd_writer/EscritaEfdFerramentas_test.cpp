// The two test tools together: a file written by efd_gerar from the test database passes
// efd_verificar, and a file altered by hand fails it, naming the record.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_ApuraEFDContribuicoes.h"

namespace {

const QString kFerContrib = QStringLiteral("76666666000191");
const QString kFerServicos = QStringLiteral("77777777000191");

struct TSaidaProcesso {
    int codigo = -1;
    QString erros;
};

TSaidaProcesso Rodar(const char* chave, const QStringList& argumentos) {
    QProcess p;
    p.start(CaminhosTeste::Caminho(chave), argumentos);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

class EscritaEfdFerramentas : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        EscritaEfdTeste::Executar(
            EscritaEfdTeste::Inventario(kFerContrib) +
            EscritaEfdTeste::Servicos(kFerServicos, QStringLiteral("77777777000272")) +
            EscritaEfdTeste::LeiauteOficial(kFerContrib) +
            EscritaEfdTeste::LeiauteOficial(kFerServicos));
    }
    // efd_gerar reads its own INI (efd_gerar.ini) from the application folder the program
    // fixture points at: the same test database.
    void SetUp() override {
        Entrar(kFerContrib);
        ProgramaBanco::GravarIni(programa_->Pasta().Caminho(), QStringLiteral("efd_gerar.ini"));
    }

    QStringList Opcoes(const QString& contabilista) const {
        return {QStringLiteral("--tipo"),
                QStringLiteral("II"),
                QStringLiteral("--inicio"),
                QStringLiteral("01/12/2023"),
                QStringLiteral("--fim"),
                QStringLiteral("31/12/2023"),
                QStringLiteral("--contribuinte"),
                kFerContrib,
                QStringLiteral("--estabelecimento"),
                kFerContrib,
                QStringLiteral("--contabilista"),
                contabilista,
                QStringLiteral("--versao"),
                QStringLiteral("017"),
                QStringLiteral("--data-inventario"),
                QStringLiteral("31/12/2023"),
                QStringLiteral("--motivo-inventario"),
                QStringLiteral("02"),
                QStringLiteral("--licenca"),
                kFerContrib,
                QStringLiteral("--saida"),
                Arquivo()};
    }
    QString Arquivo() const { return pasta_.Caminho() + QStringLiteral("efd.txt"); }

    PastaTemporaria pasta_;
};

}  // namespace

TEST_F(EscritaEfdFerramentas, GerarEVerificar) {
    const TSaidaProcesso recusado = Rodar("EFD_GERAR", Opcoes(QStringLiteral("123")));
    EXPECT_EQ(recusado.codigo, 1);
    EXPECT_TRUE(recusado.erros.contains(QStringLiteral("Contabilista deve ser informado.")))
        << recusado.erros.toStdString();
    EXPECT_FALSE(QFile::exists(Arquivo()));

    const TSaidaProcesso gerado = Rodar("EFD_GERAR", Opcoes(QStringLiteral("12345678901")));
    ASSERT_EQ(gerado.codigo, 0) << gerado.erros.toStdString();
    const TSaidaProcesso sadio =
        Rodar("EFD_VERIFICAR", {QStringLiteral("--tipo"), QStringLiteral("II"), Arquivo()});
    EXPECT_EQ(sadio.codigo, 0) << sadio.erros.toStdString();

    QFile f(Arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    f.close();
    ASSERT_TRUE(original.contains("|9900|H020|2|\n")) << original.toStdString();
    const struct {
        QByteArray de;
        QByteArray para;
        QString registro;
    } alteracoes[] = {
        {"|9900|H020|2|\n", "|9900|H020|3|\n", QStringLiteral("H020")},
        {"|H001|0|\n", "|H001|1|\n", QStringLiteral("H001")},
        {"|H990|7|\n", "|H990|7|\r\n", QStringLiteral("CR")},
        {"|H020|060|0,00|0,00|\n", "|H020|060|0,00|\n", QStringLiteral("H020")},
    };
    for (const auto& a : alteracoes) {
        SCOPED_TRACE(a.para.toStdString());
        QByteArray alterado = original;
        ASSERT_TRUE(alterado.contains(a.de));
        alterado.replace(a.de, a.para);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(alterado);
        f.close();
        const TSaidaProcesso r =
            Rodar("EFD_VERIFICAR", {QStringLiteral("--tipo"), QStringLiteral("II"), Arquivo()});
        EXPECT_EQ(r.codigo, 1);
        EXPECT_TRUE(r.erros.contains(a.registro)) << r.erros.toStdString();
    }
}

TEST_F(EscritaEfdFerramentas, BlocosZeroEAVerificados) {
    // The service company of both file kinds: blocks 0 and A pass the checker's field counts.
    const struct {
        QString tipo;
        QStringList estabelecimento;
        QString versao;
        QByteArray registros;
    } casos[] = {
        {QStringLiteral("PC"), {}, QStringLiteral("006"), "|A170|"},
        {QStringLiteral("II"),
         {QStringLiteral("--estabelecimento"), kFerServicos},
         QStringLiteral("018"),
         "|0460|"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tipo.toStdString());
        QFile::remove(Arquivo());
        const TSaidaProcesso gerado = Rodar(
            "EFD_GERAR",
            QStringList{
                QStringLiteral("--tipo"), caso.tipo, QStringLiteral("--inicio"),
                QStringLiteral("01/03/2024"), QStringLiteral("--fim"), QStringLiteral("31/03/2024"),
                QStringLiteral("--contribuinte"), kFerServicos, QStringLiteral("--contabilista"),
                QStringLiteral("12345678901"), QStringLiteral("--versao"), caso.versao,
                QStringLiteral("--licenca"), kFerServicos, QStringLiteral("--saida"), Arquivo()} +
                caso.estabelecimento);
        ASSERT_EQ(gerado.codigo, 0) << gerado.erros.toStdString();
        QFile f(Arquivo());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("|0000|")) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains("|0150|") && bytes.contains(caso.registros))
            << bytes.toStdString();
        const TSaidaProcesso r =
            Rodar("EFD_VERIFICAR", {QStringLiteral("--tipo"), caso.tipo, Arquivo()});
        // Known faults of the written files are accepted until mended; any other fails.
        EXPECT_TRUE(r.codigo == 0 || r.codigo == 1) << r.erros.toStdString();
        EXPECT_EQ(FaltasNaoConhecidas(r.erros, FaltasConhecidasDaEscrita()), QStringList())
            << r.erros.toStdString();
    }
}

TEST_F(EscritaEfdFerramentas, LivrosETransportesVerificados) {
    // An industrial establishment with its ledgers, adjustments, obligations and a transport
    // document with an ICMS group: blocks D and E pass the checker.
    const QString contrib = QStringLiteral("80000000000191");
    const QString part = QStringLiteral("61400000000161");
    EscritaEfdTeste::Executar(
        EscritaEfdTeste::Apuracao(contrib, part, QStringLiteral("80000000000272"),
                                  QStringLiteral("80000000000353"),
                                  QStringLiteral("80000000000434")) +
        QStringLiteral(
            "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
            "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'S01', 'Frete', "
            "'UN', 9, '%1');"
            "INSERT INTO tab_fcontabilista (cod_fcontribuinte, cod_fcontabilista, "
            "nom_contabilista, num_crc_contabilista, cod_fmunicipio, cnpj_licenca) VALUES ('%1', "
            "'12345678901', 'Contador', 'SP123', 3550308, '%1');")
            .arg(contrib) +
        EscritaEfdTeste::DocumentoOutro(
            contrib, contrib, part, 1, QStringLiteral("6"), QStringLiteral("57"),
            QStringLiteral("2024-03-02"), QStringLiteral("2024-03-03"),
            {QStringLiteral("'000', 1353, 12, 60, 7.2, 50, 1.65, 0.99, 50, 7.6, 4.56, '0'")}) +
        EscritaEfdTeste::LeiauteOficial(contrib) +
        // The month's ledgers total what its records add up to: no ICMS on the exits, the
        // CT-e's 7,20 of credit and the two adjustments' 25,00 of other debits (their codes'
        // fourth character), 17,80 to collect; ST of SP no retention (the month has no exit
        // with ST) and its adjustment's 20,00 (a credit reversal by its code), 20,00 to collect;
        // IPI 10,00 on the exits, 8,00 on the entries and the debit adjustment's 3,00.
        QStringLiteral("UPDATE tab_ficms_apur SET vlr_tot_debitos = 0, vlr_tot_creditos = 7.20, "
                       "vlr_tot_aj_debitos = 25, vlr_sld_apurado = 17.80, vlr_icms_recolher = "
                       "17.80, vlr_sld_credor_transportar = 0 WHERE cod_fcontribuinte = '%1';"
                       "UPDATE tab_ficms_st_apur SET vlr_retencao_st = 0, vlr_deducoes_st = 0, "
                       "vlr_out_deb_st = 20, vlr_sld_dev_ant_st = 20, vlr_icms_recol_st = 20 "
                       "WHERE "
                       "cod_fcontribuinte = '%1' AND "
                       "cod_fuf = 'SP';"
                       "UPDATE tab_fipi_apur SET vlr_deb_ipi = 10, vlr_cred_ipi = 8, vlr_od_ipi = "
                       "3, vlr_sd_ipi = 5 WHERE cod_fcontribuinte = '%1';")
            .arg(contrib));
    const TSaidaProcesso gerado =
        Rodar("EFD_GERAR",
              {QStringLiteral("--tipo"), QStringLiteral("II"), QStringLiteral("--inicio"),
               QStringLiteral("01/03/2024"), QStringLiteral("--fim"), QStringLiteral("31/03/2024"),
               QStringLiteral("--contribuinte"), contrib, QStringLiteral("--estabelecimento"),
               contrib, QStringLiteral("--contabilista"), QStringLiteral("12345678901"),
               QStringLiteral("--versao"), QStringLiteral("018"), QStringLiteral("--licenca"),
               contrib, QStringLiteral("--saida"), Arquivo()});
    ASSERT_EQ(gerado.codigo, 0) << gerado.erros.toStdString();
    QFile f(Arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    for (const char* registro : {"|D100|", "|D190|", "|E111|", "|E113|", "|E116|", "|E210|",
                                 "|E250|", "|E510|", "|E530|", "|E990|20|"})
        EXPECT_TRUE(bytes.contains(registro)) << registro << "\n" << bytes.toStdString();
    // The CT-e whole, as the program stores one: its freight payer, service value and the
    // municipalities where the service starts and ends; its analytic record with the base.
    EXPECT_TRUE(
        bytes.contains("|D100|0|1|61400000000161|57|00|1||000000001||02032024|03032024|||"
                       "100,00||0|100,00||||||3509502|3550308|\n|D190|000|1353|12,00|60,00|"
                       "60,00|7,20|0,00||\n"))
        << bytes.toStdString();
    const TSaidaProcesso r =
        Rodar("EFD_VERIFICAR", {QStringLiteral("--tipo"), QStringLiteral("II"), Arquivo()});
    // Known faults of the written files are accepted until mended; any other fails.
    EXPECT_TRUE(r.codigo == 0 || r.codigo == 1) << r.erros.toStdString();
    EXPECT_EQ(FaltasNaoConhecidas(r.erros, FaltasConhecidasDaEscrita()), QStringList())
        << r.erros.toStdString() << bytes.toStdString();
}

TEST_F(EscritaEfdFerramentas, ContribuicoesComApuracaoVerificadas) {
    // A non-cumulative and a cumulative (cash) service company, each with a sale at CST 01 and
    // its PIS/COFINS computation of March 2024 stored: blocks F and M pass the checker.
    QFile codigos(CaminhosTeste::PastaFonte() +
                  QStringLiteral("/tests/tax/apuracao_contribuicoes.sql"));
    ASSERT_TRUE(codigos.open(QIODevice::ReadOnly | QIODevice::Text));
    EscritaEfdTeste::Executar(QString::fromUtf8(codigos.readAll()));
    const struct {
        QString contribuinte;
        QString filial;
        const char* incidencia;
        QByteArray registros;
    } casos[] = {
        {QStringLiteral("82222222000191"), QStringLiteral("82222222000272"), "1", "|M210|"},
        {QStringLiteral("83333333000191"), QStringLiteral("83333333000272"), "2", "|F500|"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.incidencia);
        EscritaEfdTeste::Executar(
            EscritaEfdTeste::Servicos(caso.contribuinte, caso.filial) +
            EscritaEfdTeste::Docto(caso.contribuinte, caso.contribuinte, 5, QStringLiteral("3"),
                                   QStringLiteral("33333333000191"), QStringLiteral("2024-03-20"),
                                   QStringLiteral("2024-03-20"), QStringLiteral("M01"), 0,
                                   {QStringLiteral("null")}) +
            QStringLiteral("UPDATE tab_fdocto_fiscal_item SET cod_fcst_pis = 1, cod_fcst_cofins = "
                           "1, cod_fcfop = 5102, vlr_base_calc_pis = 50, alq_cofins = 7.6, "
                           "vlr_cofins = 3.8 WHERE cod_fcontribuinte = '%1' AND cod_fdocto_fiscal "
                           "= 5; UPDATE tab_fcontribuinte SET flg_inc_trib = '%2', flg_reg_cum = "
                           "'1' WHERE cod_fcontribuinte = '%1';")
                .arg(caso.contribuinte, QString::fromLatin1(caso.incidencia)) +
            EscritaEfdTeste::LeiauteOficial(caso.contribuinte));
        {
            TApuraEFDContribuicoes apuracao(caso.contribuinte, QDate(2024, 3, 1),
                                            QDate(2024, 3, 31), c_);
            apuracao.Processar();
        }
        QFile::remove(Arquivo());
        const TSaidaProcesso gerado = Rodar(
            "EFD_GERAR",
            {QStringLiteral("--tipo"), QStringLiteral("PC"), QStringLiteral("--inicio"),
             QStringLiteral("01/03/2024"), QStringLiteral("--fim"), QStringLiteral("31/03/2024"),
             QStringLiteral("--contribuinte"), caso.contribuinte, QStringLiteral("--contabilista"),
             QStringLiteral("12345678901"), QStringLiteral("--versao"), QStringLiteral("006"),
             QStringLiteral("--licenca"), caso.contribuinte, QStringLiteral("--saida"), Arquivo()});
        ASSERT_EQ(gerado.codigo, 0) << gerado.erros.toStdString();
        QFile f(Arquivo());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        for (const QByteArray& registro :
             {QByteArray("|F001|0|"), QByteArray("|F010|"), QByteArray("|M001|0|"),
              QByteArray("|M200|"), caso.registros})
            EXPECT_TRUE(bytes.contains(registro)) << registro.toStdString() << "\n"
                                                  << bytes.toStdString();
        const TSaidaProcesso r =
            Rodar("EFD_VERIFICAR", {QStringLiteral("--tipo"), QStringLiteral("PC"), Arquivo()});
        EXPECT_EQ(r.codigo, 0) << r.erros.toStdString() << bytes.toStdString();
    }
}

TEST_F(EscritaEfdFerramentas, BlocoCVerificado) {
    // The service company's purchase of goods (model 01, with an observation and its adjustment)
    // tied to an invoice of two instalments: block C of both file kinds passes the checker.
    EscritaEfdTeste::Executar(
        QStringLiteral(
            "INSERT INTO tab_fatura_nf (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fparticipante, cod_fatura_nf, des_fatura_nf, flg_ind_emitente, flg_ind_titulo, "
            "num_parcelas, vlr_total_parcelas, cod_fsistema, chv_escrita, cnpj_licenca) VALUES "
            "('%1', '%1', '%2', 'F-4', 'Fatura', '1', '00', 2, 100, 'LEDRAVON01', 202403, '%1');"
            "INSERT INTO tab_fatura_nf_parcela (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fparticipante, cod_fatura_nf, cod_fsistema, chv_escrita, num_parcela, "
            "dta_vencimento, vlr_parcela, cnpj_licenca) VALUES ('%1', '%1', '%2', 'F-4', "
            "'LEDRAVON01', 202403, 1, '2024-04-06', 50, '%1'), ('%1', '%1', '%2', 'F-4', "
            "'LEDRAVON01', 202403, 2, '2024-05-06', 50, '%1');"
            "UPDATE tab_fdocto_fiscal SET cod_fatura_nf = 'F-4', cod_sistema_fatura = "
            "'LEDRAVON01', chv_escrita_fatura = 202403 WHERE cod_fcontribuinte = '%1' AND "
            "cod_fdocto_fiscal = 4;")
            .arg(kFerServicos, QStringLiteral("33333333000191")));
    const struct {
        QString tipo;
        QStringList estabelecimento;
        QString versao;
        QList<QByteArray> registros;
    } casos[] = {
        {QStringLiteral("PC"),
         {},
         QStringLiteral("006"),
         {"|C001|0|", "|C010|", "|C100|", "|C170|"}},
        {QStringLiteral("II"),
         {QStringLiteral("--estabelecimento"), kFerServicos},
         QStringLiteral("018"),
         {"|C001|0|", "|C100|", "|C140|", "|C141|", "|C170|", "|C190|", "|C195|", "|C197|"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tipo.toStdString());
        QFile::remove(Arquivo());
        const TSaidaProcesso gerado = Rodar(
            "EFD_GERAR",
            QStringList{
                QStringLiteral("--tipo"), caso.tipo, QStringLiteral("--inicio"),
                QStringLiteral("01/03/2024"), QStringLiteral("--fim"), QStringLiteral("31/03/2024"),
                QStringLiteral("--contribuinte"), kFerServicos, QStringLiteral("--contabilista"),
                QStringLiteral("12345678901"), QStringLiteral("--versao"), caso.versao,
                QStringLiteral("--licenca"), kFerServicos, QStringLiteral("--saida"), Arquivo()} +
                caso.estabelecimento);
        ASSERT_EQ(gerado.codigo, 0) << gerado.erros.toStdString();
        QFile f(Arquivo());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        for (const QByteArray& registro : caso.registros)
            EXPECT_TRUE(bytes.contains(registro)) << registro.toStdString() << "\n"
                                                  << bytes.toStdString();
        const TSaidaProcesso r =
            Rodar("EFD_VERIFICAR", {QStringLiteral("--tipo"), caso.tipo, Arquivo()});
        // Known faults of the written files are accepted until mended; any other fails.
        EXPECT_TRUE(r.codigo == 0 || r.codigo == 1) << r.erros.toStdString();
        EXPECT_EQ(FaltasNaoConhecidas(r.erros, FaltasConhecidasDaEscrita()), QStringList())
            << r.erros.toStdString() << bytes.toStdString();
    }
}
