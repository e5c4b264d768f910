// Block D over transport and communication documents of one taxpayer: both files' trees, the
// opening indicator when the file's establishment has nothing, and counts over several
// establishments.

#include <gtest/gtest.h>

#include <QScopeGuard>

#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_BlocoSPEDD000.h"
#include "U_ClientDataSet.h"

namespace {

const QString kDContribW = QStringLiteral("79999999000191");
const QString kDFilialW = QStringLiteral("79999999000272");
const QString kDVazioW = QStringLiteral("79999999000353");
const QString kDPartW = QStringLiteral("33333333000191");
const QString kDOutroW = QStringLiteral("44444444000191");

// An ICMS adjustment `codigo` of `icms` under observation 7 of CT-e `numero` of the first
// transporter kept under the source system `sistema`.
QString AjusteFrete(int numero, const QString& sistema, const QString& codigo,
                    const QString& icms) {
    return QStringLiteral(
               "INSERT INTO tab_fdocto_ex_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
               "cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, cod_observacao_fiscal, "
               "vlr_icms, cnpj_licenca) VALUES ('%1', '%1', %2, '6', '%3', '%4', 202403, 'S01', "
               "9, '%5', '7', %6, '%1');")
        .arg(kDContribW)
        .arg(numero)
        .arg(kDPartW, sistema, codigo, icms);
}

// August, head office: CT-e 40 and telecommunication note 41 of the first provider, each kept
// under two source systems (keyed by hand and brought by a file) with other lines, rates and
// amounts: the CT-e with its own ICMS adjustments, the note with two lines of each kind.
QString Gemeos() {
    const auto documento = [](int numero, const QString& tipo, const QString& modelo,
                              const QString& dia, const QStringList& itens,
                              const QString& sistema) {
        return EscritaEfdTeste::DocumentoOutro(kDContribW, kDContribW, kDPartW, numero, tipo,
                                               modelo, dia, dia, itens, sistema);
    };
    const QString frete = QStringLiteral("6");
    const QString telecom = QStringLiteral("2");
    const QString maos = QStringLiteral("LEDRAVON01");
    const QString arquivo = QStringLiteral("TARQUELO01");
    return documento(40, frete, QStringLiteral("57"), QStringLiteral("2024-08-02"),
                     {QStringLiteral("'000', 1353, 12, 10, 1.2, 50, 1.65, 0.17, 50, 7.6, 0.76, "
                                     "'0'")},
                     maos) +
           AjusteFrete(40, maos, QStringLiteral("SP10090001"), QStringLiteral("1.5")) +
           AjusteFrete(40, maos, QStringLiteral("SP10090003"), QStringLiteral("0.5")) +
           documento(40, frete, QStringLiteral("57"), QStringLiteral("2024-08-03"),
                     {QStringLiteral("'040', 2353, 0, 20, 0, 50, 1.65, 0.33, 50, 7.6, 1.52, "
                                     "'1'")},
                     arquivo) +
           AjusteFrete(40, arquivo, QStringLiteral("SP10090002"), QStringLiteral("2.5")) +
           documento(41, telecom, QStringLiteral("22"), QStringLiteral("2024-08-04"),
                     {QStringLiteral("'000', 1303, 25, 100, 25, 50, 1.65, 1.65, 50, 7.6, 7.6, "
                                     "null"),
                      QStringLiteral("'040', 1303, 0, 10, 0, 70, 0, 0, 70, 0, 0, null")},
                     maos) +
           documento(41, telecom, QStringLiteral("22"), QStringLiteral("2024-08-05"),
                     {QStringLiteral("'000', 2303, 12, 40, 4.8, 50, 1.65, 0.66, 50, 7.6, 3.04, "
                                     "null"),
                      QStringLiteral("'000', 1303, 25, 60, 15, 50, 0.65, 0.39, 50, 3, 1.8, null")},
                     arquivo);
}

QString FixtureD() {
    const QString frete = QStringLiteral("6");
    const QString telecom = QStringLiteral("2");
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Transportes D', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%1', '%1'), ('%1', '%2', '%1'), ('%1', '%3', "
               "'%1');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%4', 'Transportador', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'S01', 'Servico', "
               "'UN', 9, '%1');"
               "INSERT INTO tab_observacao_fiscal (cod_fcontribuinte, cod_observacao_fiscal, "
               "dta_vigencia_observacao, des_observacao, cnpj_licenca) VALUES ('%1', 7, "
               "'2000-01-01', 'Sete', '%1');")
               .arg(kDContribW, kDFilialW, kDVazioW, kDPartW) +
           // March, head office: a CT-e with two ICMS groups and one PIS/COFINS group, and a
           // telecommunication note with one of each.
           EscritaEfdTeste::DocumentoOutro(
               kDContribW, kDContribW, kDPartW, 1, frete, QStringLiteral("57"),
               QStringLiteral("2024-03-02"), QStringLiteral("2024-03-03"),
               {QStringLiteral("'000', 1353, 12, 60, 7.2, 50, 1.65, 0.99, 50, 7.6, 4.56, '0'"),
                QStringLiteral("'040', 1353, 0, 40, 0, 50, 1.65, 0.66, 50, 7.6, 3.04, '0'")}) +
           EscritaEfdTeste::DocumentoOutro(
               kDContribW, kDContribW, kDPartW, 2, telecom, QStringLiteral("22"),
               QStringLiteral("2024-03-04"), QStringLiteral("2024-03-05"),
               {QStringLiteral("'000', 1303, 25, 100, 25, 50, 1.65, 1.65, 50, 7.6, 7.6, null")}) +
           // April: a CT-e at each of two establishments.
           EscritaEfdTeste::DocumentoOutro(
               kDContribW, kDContribW, kDPartW, 3, frete, QStringLiteral("57"),
               QStringLiteral("2024-04-02"), QStringLiteral("2024-04-02"),
               {QStringLiteral("'000', 1353, 12, 10, 1.2, 50, 1.65, 0.17, 50, 7.6, 0.76, '0'")}) +
           EscritaEfdTeste::DocumentoOutro(
               kDContribW, kDFilialW, kDPartW, 4, frete, QStringLiteral("57"),
               QStringLiteral("2024-04-03"), QStringLiteral("2024-04-03"),
               {QStringLiteral("'000', 1353, 12, 10, 1.2, 50, 1.65, 0.17, 50, 7.6, 0.76, '0'")}) +
           AjusteFrete(1, QStringLiteral("LEDRAVON01"), QStringLiteral("SP10090001"),
                       QStringLiteral("1.5")) +
           QStringLiteral(
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%2', 'Outro', '%1');")
               .arg(kDContribW, kDOutroW) +
           // May, head office: CT-e 10 of each transporter and CT-e 11 of the first, one
           // item each.
           EscritaEfdTeste::DocumentoOutro(
               kDContribW, kDContribW, kDPartW, 10, frete, QStringLiteral("57"),
               QStringLiteral("2024-05-02"), QStringLiteral("2024-05-02"),
               {QStringLiteral("'000', 1353, 12, 10, 1.2, 50, 1.65, 0.17, 50, 7.6, 0.76, '0'")}) +
           EscritaEfdTeste::DocumentoOutro(
               kDContribW, kDContribW, kDOutroW, 10, frete, QStringLiteral("57"),
               QStringLiteral("2024-05-03"), QStringLiteral("2024-05-03"),
               {QStringLiteral("'040', 2353, 0, 20, 0, 50, 1.65, 0.33, 50, 7.6, 1.52, '1'")}) +
           EscritaEfdTeste::DocumentoOutro(
               kDContribW, kDContribW, kDPartW, 11, frete, QStringLiteral("57"),
               QStringLiteral("2024-05-04"), QStringLiteral("2024-05-04"),
               {QStringLiteral("'000', 1353, 12, 30, 3.6, 50, 1.65, 0.5, 50, 7.6, 2.28, '0'")}) +
           // June, head office: telecommunication note 20 of each provider and note 21 of the
           // first, one item each.
           EscritaEfdTeste::DocumentoOutro(
               kDContribW, kDContribW, kDPartW, 20, telecom, QStringLiteral("22"),
               QStringLiteral("2024-06-02"), QStringLiteral("2024-06-03"),
               {QStringLiteral("'000', 1303, 25, 100, 25, 50, 1.65, 1.65, 50, 7.6, 7.6, null")}) +
           EscritaEfdTeste::DocumentoOutro(
               kDContribW, kDContribW, kDOutroW, 20, telecom, QStringLiteral("22"),
               QStringLiteral("2024-06-04"), QStringLiteral("2024-06-05"),
               {QStringLiteral("'000', 2303, 12, 40, 4.8, 50, 1.65, 0.66, 50, 7.6, 3.04, null")}) +
           EscritaEfdTeste::DocumentoOutro(
               kDContribW, kDContribW, kDPartW, 21, telecom, QStringLiteral("22"),
               QStringLiteral("2024-06-06"), QStringLiteral("2024-06-07"),
               {QStringLiteral("'040', 1303, 0, 10, 0, 50, 1.65, 0.17, 50, 7.6, 0.76, null")}) +
           // July, head office: CT-e 30 of the first transporter kept under two source systems
           // (keyed by hand and brought by a file), each a document of its own.
           EscritaEfdTeste::DocumentoOutro(
               kDContribW, kDContribW, kDPartW, 30, frete, QStringLiteral("57"),
               QStringLiteral("2024-07-02"), QStringLiteral("2024-07-02"),
               {QStringLiteral("'000', 1353, 12, 10, 1.2, 50, 1.65, 0.17, 50, 7.6, 0.76, '0'")}) +
           EscritaEfdTeste::DocumentoOutro(
               kDContribW, kDContribW, kDPartW, 30, frete, QStringLiteral("57"),
               QStringLiteral("2024-07-03"), QStringLiteral("2024-07-03"),
               {QStringLiteral("'040', 2353, 0, 20, 0, 50, 1.65, 0.33, 50, 7.6, 1.52, '1'")},
               QStringLiteral("TARQUELO01")) +
           Gemeos();
}

class EscritaEfdBlocoD : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { EscritaEfdTeste::Executar(FixtureD()); }

    void SetUp() override { Entrar(kDContribW); }

    QStringList Gerar(TTipoProcessamentoSPED tipo, const QString& estab, const QDate& inicio,
                      bool semMovimento = false) {
        saida_.Linhas.clear();
        lista9900_.clear();
        TBlocoSPEDD000 d(c_);
        d.TipoProcessamentoSPED = tipo;
        d.CodContribuinte = kDContribW;
        d.CodEstabelecimento = estab;
        d.DataInicial = inicio;
        d.DataFinal = inicio.addMonths(1).addDays(-1);
        d.Versao = tipo == tpsPisCofins ? QStringLiteral("006") : QStringLiteral("017");
        d.GerarSPEDSemMovimento = semMovimento;
        d.cdsEstabelecimento = &estabelecimentos_;
        Executar(d);
        return saida_.Linhas;
    }

    TClientDataSet estabelecimentos_;
};

}  // namespace

TEST_F(EscritaEfdBlocoD, Contribuicoes) {
    // One establishment with a transport and a communication document, each with its PIS and
    // COFINS (amounts with the decimals of their fields).
    const QString d100 = QStringLiteral(
        "|D100|0|1|33333333000191|57|00|||000000001||02032024|03032024|||100,00|||||||||");
    EXPECT_EQ(
        Texto(Gerar(tpsPisCofins, QString(), QDate(2024, 3, 1))),
        Texto({QStringLiteral("|D001|0|"), QStringLiteral("|D010|79999999000191|"), d100,
               QStringLiteral("|D101|0|100,00|50|||1,6500|1,65||"),
               QStringLiteral("|D105|0|100,00|50|||7,6000|7,60||"),
               QStringLiteral("|D500|0|1|33333333000191|22|00|||2|04032024|05032024|100,00||"
                              "100,00|||||||||"),
               QStringLiteral("|D501|50|100,00|||1,6500|1,65||"),
               QStringLiteral("|D505|50|100,00|||7,6000|7,60||"), QStringLiteral("|D990|9|")}));
    EXPECT_EQ(Texto(lista9900_),
              "|9900|D001|1|\n|9900|D010|1|\n|9900|D100|1|\n|9900|D101|1|\n|9900|D105|1|\n"
              "|9900|D500|1|\n|9900|D501|1|\n|9900|D505|1|\n|9900|D990|1|");
    EXPECT_EQ(estabelecimentos_.RecordCount(), 1);
    // Two establishments with documents: one D100 count, their sum.
    const QStringList abril = Gerar(tpsPisCofins, QString(), QDate(2024, 4, 1));
    EXPECT_EQ(abril.filter(QStringLiteral("|D010|")).size(), 2);
    EXPECT_TRUE(lista9900_.contains(QStringLiteral("|9900|D100|2|")));
    EXPECT_EQ(lista9900_.filter(QStringLiteral("|D100|")).size(), 1);
}

TEST_F(EscritaEfdBlocoD, SemDocumentos) {
    const struct {
        const char* nome;
        TTipoProcessamentoSPED tipo;
        QString estab;
        QDate inicio;
        bool semMovimento;
    } casos[] = {
        {"contribuicoes sem documentos", tpsPisCofins, QString(), QDate(2024, 2, 1), false},
        {"contribuicoes sem movimento", tpsPisCofins, QString(), QDate(2024, 3, 1), true},
        // Another establishment of the taxpayer has documents in March.
        {"fiscal de estabelecimento sem documentos", tpsIcmsIpi, kDVazioW, QDate(2024, 3, 1),
         false},
        {"fiscal sem movimento", tpsIcmsIpi, kDContribW, QDate(2024, 3, 1), true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(Texto(Gerar(caso.tipo, caso.estab, caso.inicio, caso.semMovimento)),
                  "|D001|1|\n|D990|2|");
        EXPECT_EQ(Texto(lista9900_), "|9900|D001|1|\n|9900|D990|1|");
    }
}

TEST_F(EscritaEfdBlocoD, Fiscal) {
    // A third party's CT-e with two ICMS groups and an observation with one adjustment, and a
    // telecommunication note with one group; no D010, currency with two decimals.
    EXPECT_EQ(
        Texto(Gerar(tpsIcmsIpi, kDContribW, QDate(2024, 3, 1))),
        Texto({QStringLiteral("|D001|0|"),
               QStringLiteral(
                   "|D100|0|1|33333333000191|57|00|||000000001||02032024|03032024|||100,00|||||||||"
                   "||"),
               QStringLiteral("|D190|000|1353|12,00|60,00||7,20|0,00||"),
               QStringLiteral("|D190|040|1353|0,00|40,00||0,00|0,00||"),
               QStringLiteral("|D195|7|Sete|"), QStringLiteral("|D197|SP10090001||09S01|||1,50||"),
               QStringLiteral("|D500|0|1|33333333000191|22|00|||2|04032024|05032024|100,00||"
                              "100,00|0,00|0,00|0,00|||||||1|"),
               QStringLiteral("|D590|000|1303|25,00|100,00|0,00|25,00|0,00|0,00|0,00||"),
               QStringLiteral("|D990|9|")}));
    EXPECT_EQ(Texto(lista9900_),
              "|9900|D001|1|\n|9900|D100|1|\n|9900|D190|2|\n|9900|D195|1|\n|9900|D197|1|\n"
              "|9900|D500|1|\n|9900|D590|1|\n|9900|D990|1|");
}

TEST_F(EscritaEfdBlocoD, CTeCanceladoSemValores) {
    // The March CT-e cancelled (as a cancellation file leaves it): its D100 names it and its
    // situation, and neither it nor the month's totals carry its values.
    EscritaEfdTeste::Executar(
        QStringLiteral("update tab_fdocto_ex set cod_fsituacao = '02' where cod_fcontribuinte = "
                       "'%1' and cod_fdocto_ex = 1")
            .arg(kDContribW));
    const auto restaurar = qScopeGuard([] {
        EscritaEfdTeste::Executar(
            QStringLiteral("update tab_fdocto_ex set cod_fsituacao = '00' where "
                           "cod_fcontribuinte = '%1' and cod_fdocto_ex = 1")
                .arg(kDContribW));
    });
    const QString d100 = QStringLiteral("|D100|0|1||57|02|||000000001|||||||||||||||");
    EXPECT_EQ(Texto(Gerar(tpsIcmsIpi, kDContribW, QDate(2024, 3, 1)).filter(QStringLiteral("|D1"))),
              Texto({d100 + QStringLiteral("||")}));
    EXPECT_EQ(
        Texto(Gerar(tpsPisCofins, QString(), QDate(2024, 3, 1)).filter(QStringLiteral("|D1"))),
        Texto({d100}));
}

TEST_F(EscritaEfdBlocoD, DocumentosDeMesmoNumeroNoLote) {
    // The children of a batch of documents are read at once: each document keeps its own,
    // whether it shares its number with another transporter's or its transporter with another
    // number.
    const QString d100 = QStringLiteral("|D100|0|1|%1|57|00|||%2||%3|%3|||100,00|||||||||");
    const QString ctes[][2] = {{kDPartW, QStringLiteral("000000010")},
                               {kDOutroW, QStringLiteral("000000010")},
                               {kDPartW, QStringLiteral("000000011")}};
    const QString datas[] = {QStringLiteral("02052024"), QStringLiteral("03052024"),
                             QStringLiteral("04052024")};
    QStringList esperado = {QStringLiteral("|D001|0|"), QStringLiteral("|D010|79999999000191|")};
    const QStringList contribuicoes[] = {{QStringLiteral("|D101|0|10,00|50|||1,6500|0,17||"),
                                          QStringLiteral("|D105|0|10,00|50|||7,6000|0,76||")},
                                         {QStringLiteral("|D101|1|20,00|50|||1,6500|0,33||"),
                                          QStringLiteral("|D105|1|20,00|50|||7,6000|1,52||")},
                                         {QStringLiteral("|D101|0|30,00|50|||1,6500|0,50||"),
                                          QStringLiteral("|D105|0|30,00|50|||7,6000|2,28||")}};
    for (int i = 0; i < 3; ++i)
        esperado << d100.arg(ctes[i][0], ctes[i][1], datas[i]) << contribuicoes[i];
    esperado << QStringLiteral("|D990|12|");
    EXPECT_EQ(Texto(Gerar(tpsPisCofins, QString(), QDate(2024, 5, 1))), Texto(esperado));

    esperado = QStringList{QStringLiteral("|D001|0|")};
    const QString fiscais[] = {QStringLiteral("|D190|000|1353|12,00|10,00||1,20|0,00||"),
                               QStringLiteral("|D190|040|2353|0,00|20,00||0,00|0,00||"),
                               QStringLiteral("|D190|000|1353|12,00|30,00||3,60|0,00||")};
    for (int i = 0; i < 3; ++i)
        esperado << d100.arg(ctes[i][0], ctes[i][1], datas[i]) + QStringLiteral("||") << fiscais[i];
    esperado << QStringLiteral("|D990|8|");
    EXPECT_EQ(Texto(Gerar(tpsIcmsIpi, kDContribW, QDate(2024, 5, 1))), Texto(esperado));
}

TEST_F(EscritaEfdBlocoD, NotasDeTelecomunicacaoDeMesmoNumero) {
    // The ICMS totals of the communication notes are read for the period at once: each note
    // keeps its own, whether it shares its number with another provider's or its provider with
    // another number.
    // A note's service is its items' value; its untaxed services, third parties' and other
    // expenses zero; the totals' base zero where the items keep none.
    const QString d500 =
        QStringLiteral("|D500|0|1|%1|22|00|||%2|%3|%4|100,00||%5|0,00|0,00|0,00|||||||1|");
    EXPECT_EQ(Texto(Gerar(tpsIcmsIpi, kDContribW, QDate(2024, 6, 1))),
              Texto({QStringLiteral("|D001|0|"),
                     d500.arg(kDPartW, QStringLiteral("20"), QStringLiteral("02062024"),
                              QStringLiteral("03062024"), QStringLiteral("100,00")),
                     QStringLiteral("|D590|000|1303|25,00|100,00|0,00|25,00|0,00|0,00|0,00||"),
                     d500.arg(kDOutroW, QStringLiteral("20"), QStringLiteral("04062024"),
                              QStringLiteral("05062024"), QStringLiteral("40,00")),
                     QStringLiteral("|D590|000|2303|12,00|40,00|0,00|4,80|0,00|0,00|0,00||"),
                     d500.arg(kDPartW, QStringLiteral("21"), QStringLiteral("06062024"),
                              QStringLiteral("07062024"), QStringLiteral("10,00")),
                     QStringLiteral("|D590|040|1303|0,00|10,00|0,00|0,00|0,00|0,00|0,00||"),
                     QStringLiteral("|D990|8|")}));
    EXPECT_EQ(Texto(lista9900_), "|9900|D001|1|\n|9900|D500|3|\n|9900|D590|3|\n|9900|D990|1|");
}

TEST_F(EscritaEfdBlocoD, TransportesDeMesmoNumeroEmOutraOrigem) {
    // CT-e 30 of one transporter stored under two source systems: each D100 carries its own
    // items' PIS/COFINS or ICMS totals only.
    const struct {
        TTipoProcessamentoSPED tipo;
        QString esperado;
    } casos[] = {
        {tpsIcmsIpi, QStringLiteral("02072024 D190 10,00\n03072024 D190 20,00")},
        {tpsPisCofins,
         QStringLiteral("02072024 D101 10,00 D105 10,00\n03072024 D101 20,00 D105 20,00")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(int(caso.tipo));
        // Per D100: its issue date, and the record and value of each of its children.
        EXPECT_EQ(
            EscritaEfdTeste::FilhosPorPai(Gerar(caso.tipo, kDContribW, QDate(2024, 7, 1)),
                                          {{"D100", 11}}, {{"D101", 3}, {"D105", 3}, {"D190", 5}}),
            caso.esperado.toStdString());
    }
}

TEST_F(EscritaEfdBlocoD, DocumentosDeMesmoNumeroEmOutraOrigem) {
    // CT-e 40 and telecommunication note 41 each stored under two source systems with other
    // lines: each D100 carries its own ICMS totals and adjustments, each D500 its own totals or
    // PIS/COFINS, line by line.
    const struct {
        TTipoProcessamentoSPED tipo;
        const char* esperado;
    } casos[] = {
        {tpsIcmsIpi,
         "02082024 D190 10,00 D195 7 D197 1,50 D197 0,50\n"
         "03082024 D190 20,00 D195 7 D197 2,50\n"
         "04082024 D590 100,00 D590 10,00\n"
         "05082024 D590 60,00 D590 40,00"},
        {tpsPisCofins,
         "02082024 D101 10,00 D105 10,00\n"
         "03082024 D101 20,00 D105 20,00\n"
         "04082024 D501 100,00 D501 10,00 D505 100,00 D505 10,00\n"
         "05082024 D501 60,00 D501 40,00 D505 60,00 D505 40,00"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(int(caso.tipo));
        // Per parent: its acquisition date, and the record and value (VL_ICMS of an
        // adjustment) of each of its children.
        EXPECT_EQ(EscritaEfdTeste::FilhosPorPai(Gerar(caso.tipo, kDContribW, QDate(2024, 8, 1)),
                                                {{"D100", 11}, {"D500", 11}},
                                                {{"D101", 3},
                                                 {"D105", 3},
                                                 {"D190", 5},
                                                 {"D195", 2},
                                                 {"D197", 7},
                                                 {"D501", 3},
                                                 {"D505", 3},
                                                 {"D590", 5}}),
                  caso.esperado);
    }
}
