// Block 0 of the three file kinds over the service company of the shared fixture: the
// establishments of EFD Contribuições each followed by its registers, the gross-revenue record,
// the line and record counts, the registers a file without movement leaves out, and a file
// whose header finds no taxpayer or establishment.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "PastaTemporaria.h"
#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_BlocoSPED0000.h"
#include "U_ExportaSPED.h"
#include "U_VorstalException.h"

namespace {

const QString kB0Contrib = QStringLiteral("74444444000191");
const QString kB0Filial = QStringLiteral("74444444000272");
// One establishment, two participants on documents without items.
const QString kB0Enxuto = QStringLiteral("74444444000353");
const QString kB0Duplo = QStringLiteral("efd_b0_duplo");

// The record codes of the lines, in order.
QStringList Registros(const QStringList& linhas) {
    QStringList regs;
    for (const QString& l : linhas)
        regs << l.section(QLatin1Char('|'), 1, 1);
    return regs;
}

class EscritaEfdBloco0 : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        const QString cliente = QStringLiteral("33333333000191");
        QString sql = EscritaEfdTeste::Servicos(kB0Contrib, kB0Filial);
        // Taxpayers of each regime, for the gross-revenue record.
        sql += QStringLiteral(
                   "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                   "flg_inc_trib, flg_apro_cred, flg_tipo_cont, cnpj_licenca) VALUES "
                   "('74444444000434', 'Ambos proporcional', '3', '2', '1', '%1'),"
                   "('74444444000515', 'Ambos direta', '3', '1', '1', '%1'),"
                   "('74444444000606', 'Cumulativo', '2', '2', '1', '%1'),"
                   "('74444444000787', 'Nao cumulativo proporcional', '1', '2', '1', '%1');"
                   // A tenant of its own.
                   "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                   "flg_inc_trib, flg_apro_cred, flg_tipo_cont, cnpj_licenca) VALUES ('%2', "
                   "'Enxuto', '1', '1', '1', '%2');"
                   "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                   "nom_estabelecimento, cnpj_licenca) VALUES ('%2', '%2', 'Unico', '%2');"
                   "INSERT INTO tab_fcontabilista (cod_fcontribuinte, cod_fcontabilista, "
                   "nom_contabilista, cnpj_licenca) VALUES ('%2', '12345678901', 'Contador', "
                   "'%2');"
                   "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                   "nom_participante, cod_fpais, cnpj_licenca) VALUES ('%2', '%3', 'Tomador', "
                   "1058, '%2'), ('%2', '44444444000191', 'Outro', 1058, '%2');")
                   .arg(kB0Contrib, kB0Enxuto, cliente) +
               EscritaEfdTeste::Docto(kB0Enxuto, kB0Enxuto, 1, QStringLiteral("1"), cliente,
                                      QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05"),
                                      QString(), 0, {}) +
               EscritaEfdTeste::Docto(
                   kB0Enxuto, kB0Enxuto, 2, QStringLiteral("1"), QStringLiteral("44444444000191"),
                   QStringLiteral("2024-03-06"), QStringLiteral("2024-03-06"), QString(), 0, {}) +
               // The accountant and the establishment read twice.
               QStringLiteral(
                   "CREATE SCHEMA %1;"
                   "CREATE VIEW %1.tab_fcontabilista AS SELECT * FROM public.tab_fcontabilista "
                   "UNION ALL SELECT * FROM public.tab_fcontabilista;"
                   "CREATE VIEW %1.tab_festabelecimento AS SELECT * FROM "
                   "public.tab_festabelecimento UNION ALL SELECT * FROM "
                   "public.tab_festabelecimento;")
                   .arg(kB0Duplo);
        EscritaEfdTeste::Executar(sql);
    }

    void SetUp() override { Entrar(kB0Contrib); }

    void Preparar(TBlocoSPEDEscrita& b, TTipoProcessamentoSPED tipo, const QString& contrib) {
        b.TipoProcessamentoSPED = tipo;
        b.CodContribuinte = contrib;
        b.CodEstabelecimento = tipo == tpsPisCofins ? QString() : contrib;
        b.CodContabilista = QStringLiteral("12345678901");
        b.DataInicial = QDate(2024, 3, 1);
        b.DataFinal = QDate(2024, 3, 31);
        b.Versao = tipo == tpsPisCofins ? QStringLiteral("006") : QStringLiteral("017");
    }

    QStringList Gerar(TTipoProcessamentoSPED tipo, const QString& contrib,
                      bool semMovimento = false, bool somenteEcf = false) {
        saida_.Linhas.clear();
        lista9900_.clear();
        TBlocoSPED0000 b(c_);
        Preparar(b, tipo, contrib);
        b.GerarSPEDSemMovimento = semMovimento;
        b.GeraSomenteECF = somenteEcf;
        Executar(b);
        return saida_.Linhas;
    }
};

}  // namespace

TEST_F(EscritaEfdBloco0, ContribuicoesPorEstabelecimento) {
    // Each establishment's registers right after its 0140 line, with the participants of its
    // own documents only (the foreign supplier is the head office's); the counts of block 9 are
    // totals over both, in ascending record code. What the registers lack (the participants'
    // municipality, the accountant's CEP and district) is written empty.
    const QString tomador =
        QStringLiteral("|0150|33333333000191|Tomador|01058|33333333000191|||||||||");
    const QString estrangeiro = QStringLiteral("|0150|EX0001|Estrangeiro|02496||||||||||");
    const QString servico = QStringLiteral("|0200|09S01|Servico|||UN|09|||||0|");
    const QString unidade = QStringLiteral("|0190|UN|Unidade|");
    EXPECT_EQ(
        Texto(Gerar(tpsPisCofins, kB0Contrib)),
        Texto(
            {QStringLiteral(
                 "|0000|006|0|||01032024|31032024|Servicos Ltda|74444444000191|SP|3550308||00|2|"),
             QStringLiteral("|0001|0|"),
             QStringLiteral("|0100|Contador|12345678901|SP123|||||||11987654321|||3550308|"),
             QStringLiteral("|0110|1|1|1||"),
             QStringLiteral(
                 "|0140|74444444000191|Matriz|74444444000191|SP|111111111111|3550308|||"),
             tomador, estrangeiro, unidade,
             QStringLiteral("|0200|00M01|Mercadoria|||UN|00|73181500||||0|"), servico,
             QStringLiteral("|0450|9|Texto nove|"),
             QStringLiteral(
                 "|0140|74444444000272|Filial|74444444000272|SP|222222222222|3550308|||"),
             tomador, unidade, servico, QStringLiteral("|0990|16|")}));
    EXPECT_EQ(Texto(lista9900_),
              Texto({QStringLiteral("|9900|0000|1|"), QStringLiteral("|9900|0001|1|"),
                     QStringLiteral("|9900|0100|1|"), QStringLiteral("|9900|0110|1|"),
                     QStringLiteral("|9900|0140|2|"), QStringLiteral("|9900|0150|3|"),
                     QStringLiteral("|9900|0190|2|"), QStringLiteral("|9900|0200|3|"),
                     QStringLiteral("|9900|0450|1|"), QStringLiteral("|9900|0990|1|")}));
}

TEST_F(EscritaEfdBloco0, ReceitaBrutaDoRateioProporcional) {
    const struct {
        QString contribuinte;
        bool com0111;
    } casos[] = {
        {QStringLiteral("74444444000434"), true},   // both regimes, proportional
        {QStringLiteral("74444444000787"), true},   // non-cumulative, proportional
        {QStringLiteral("74444444000515"), false},  // both regimes, direct
        {QStringLiteral("74444444000606"), false},  // cumulative, whatever the apportionment
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.contribuinte.toStdString());
        const QStringList regs = Registros(Gerar(tpsPisCofins, caso.contribuinte));
        QStringList esperado = {QStringLiteral("0000"), QStringLiteral("0001"),
                                QStringLiteral("0110"), QStringLiteral("0990")};
        if (caso.com0111)
            esperado.insert(3, QStringLiteral("0111"));
        EXPECT_EQ(Texto(regs), Texto(esperado));
        EXPECT_EQ(saida_.Linhas.contains(QStringLiteral("|0111|0|0|0|0|0|")), caso.com0111);
        EXPECT_EQ(lista9900_.contains(QStringLiteral("|9900|0111|1|")), caso.com0111);
    }
}

TEST_F(EscritaEfdBloco0, QuantidadeDeLinhasDoBloco) {
    Entrar(kB0Enxuto);
    const QStringList linhas = Gerar(tpsPisCofins, kB0Enxuto);
    EXPECT_EQ(Texto(Registros(linhas)), "0000\n0001\n0100\n0110\n0140\n0150\n0150\n0990");
    EXPECT_EQ(linhas.last(), QStringLiteral("|0990|8|"));
    // A taxpayer without state or municipality: both written empty, no made-up code.
    const QStringList campos = linhas.first().split(QLatin1Char('|'));
    EXPECT_EQ(campos.value(10), QString()) << linhas.first().toStdString();
    EXPECT_EQ(campos.value(11), QString()) << linhas.first().toStdString();
}

TEST_F(EscritaEfdBloco0, ArquivoSemMovimento) {
    const struct {
        const char* nome;
        TTipoProcessamentoSPED tipo;
        bool semMovimento;
        bool somenteEcf;
        const char* registros;
    } casos[] = {
        {"contribuicoes", tpsPisCofins, true, false, "0000 0001 0100 0110 0140 0140 0990"},
        {"contribuicoes so ECF", tpsPisCofins, true, true,
         "0000 0001 0100 0110 0140 0190 0200 0200 0450 0140 0190 0200 0990"},
        {"ICMS/IPI", tpsIcmsIpi, true, false, "0000 0001 0005 0100 0990"},
        {"ICMS/IPI so ECF", tpsIcmsIpi, true, true,
         "0000 0001 0005 0015 0100 0190 0200 0450 0460 0990"},
        {"ICMS/IPI com movimento", tpsIcmsIpi, false, false,
         "0000 0001 0005 0015 0100 0150 0190 0200 0450 0460 0990"},
        {"integracao sem movimento", tpsContimatic, true, false, "0000 0001 0005 0100 0990"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QStringList regs =
            Registros(Gerar(caso.tipo, kB0Contrib, caso.semMovimento, caso.somenteEcf));
        EXPECT_EQ(regs.join(QLatin1Char(' ')).toStdString(), caso.registros);
        EXPECT_EQ(saida_.Linhas.value(1), QStringLiteral("|0001|0|"));
    }
}

TEST_F(EscritaEfdBloco0, UmaLinhaQuandoAConsultaTrazDuas) {
    // The establishment and the accountant read twice: one 0005 and one 0100 line.
    Entrar(kB0Contrib, kB0Duplo);
    const QStringList regs = Registros(Gerar(tpsIcmsIpi, kB0Contrib, true));
    EXPECT_EQ(Texto(regs), "0000\n0001\n0005\n0100\n0990");
    EXPECT_EQ(saida_.Linhas.value(2),
              QStringLiteral("|0005|Servicos|01310100|Rua A|10||Centro|11987654321|||"));
}

TEST_F(EscritaEfdBloco0, SemContribuinteOuEstabelecimentoNenhumArquivo) {
    PastaTemporaria pasta;
    const struct {
        TTipoProcessamentoSPED tipo;
        QString estabelecimento;
    } casos[] = {
        {tpsIcmsIpi, QStringLiteral("74444444999999")},
        {tpsContimatic, QStringLiteral("74444444999999")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(int(caso.tipo));
        TExportaSPED d(c_);
        d.SetCaminhoArquivo(pasta.Caminho());
        d.SetNomeArquivo(QStringLiteral("efd.txt"));
        d.TipoProcessamentoSPED = caso.tipo;
        d.DataInicial = QDate(2024, 3, 1);
        d.DataFinal = QDate(2024, 3, 31);
        d.CodContribuinte = kB0Contrib;
        d.CodEstabelecimento = caso.estabelecimento;
        d.CodContabilista = QStringLiteral("12345678901");
        d.Versao = QStringLiteral("018");
        try {
            d.ExportarArquivo();
            ADD_FAILURE() << "o arquivo foi gerado sem o registro 0000";
        } catch (const EVorstalException& e) {
            EXPECT_EQ(e.Message, TBlocoSPED0000::MensagemSem0000());
        }
        EXPECT_TRUE(QDir(pasta.Caminho()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    EXPECT_EQ(TBlocoSPED0000::MensagemSem0000(),
              QStringLiteral("Registro 0000 não gerado: contribuinte ou estabelecimento não "
                             "encontrado."));
}
