// Block C reads the children of the period's documents a batch of documents at a time. A batch's
// statements (C110, C120, C170 and C190) must read the batch's own documents and items, not the
// period's again for each document of the batch: such a plan makes the file grow with the square
// of the month. Each statement is explained as it runs (EXPLAIN ANALYZE, after the
// analysis the file driver takes before writing), on a month stored without statistics and on
// one already analysed.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_BlocoSPED.h"
#include "U_EstatisticasCarga.h"
#include "U_ExportaSPED.h"
#include "ValorConsulta.h"

namespace {

const QString kLoteContrib = QStringLiteral("78888888000434");
const QString kLotePart = QStringLiteral("33333333000191");
constexpr int kLoteDocumentos = 4000;
constexpr int kLoteItens = 2;
// The documents of a batch, as the writer reads them.
constexpr int kLoteTamanho = 250;

// The most rows a node of the plan read (returned and dropped by its filters, over its loops).
double MaiorLeitura(const QJsonObject& No, QString& Qual) {
    const double lacos = No.value(QStringLiteral("Actual Loops")).toDouble(1);
    double linhas = No.value(QStringLiteral("Actual Rows")).toDouble();
    for (const char* removidas :
         {"Rows Removed by Filter", "Rows Removed by Join Filter", "Rows Removed by Index Recheck"})
        linhas += No.value(QLatin1String(removidas)).toDouble();
    double maior = linhas * lacos;
    Qual = No.value(QStringLiteral("Node Type")).toString() + QLatin1Char(' ') +
           No.value(QStringLiteral("Relation Name")).toString();
    for (const QJsonValue& filho : No.value(QStringLiteral("Plans")).toArray()) {
        QString qual;
        const double lido = MaiorLeitura(filho.toObject(), qual);
        if (lido > maior) {
            maior = lido;
            Qual = qual;
        }
    }
    return maior;
}

class EfdLotesSemReleitura : public ::testing::Test {
  protected:
    void SetUp() override {
        EscritaEfdTeste::Executar(
            EscritaEfdTeste::Atacado(kLoteContrib, QStringLiteral("Atacado"), kLotePart) +
            EscritaEfdTeste::kInsereMercadoria +
            QStringLiteral(
                "SELECT '%1', '%1', g, '3', '%2', 'LEDRAVON01', 202403, '1', '55', '00', g, "
                "date '2024-03-01' + g % 28, date '2024-03-01' + g % 28, '0', '9', 3 * g, "
                "'N', '%1' FROM generate_series(1, %3) g;")
                .arg(kLoteContrib, kLotePart)
                .arg(kLoteDocumentos) +
            EscritaEfdTeste::kInsereItemMercadoria +
            QStringLiteral(
                "SELECT d.cod_fcontribuinte, d.cod_festabelecimento, d.cod_fdocto_fiscal, "
                "d.flg_docto_fiscal, d.cod_fparticipante, d.cod_fsistema, d.chv_escrita, i, "
                "'P1', 0, 'UN', 1, '000', 5102, 18, 10, d.cnpj_licenca FROM "
                "tab_fdocto_fiscal d, generate_series(1, %2) i WHERE d.cod_fcontribuinte = "
                "'%1';")
                .arg(kLoteContrib)
                .arg(kLoteItens));
        pq_ = PQconnectdb(TesteBanco::ConnInfo().toUtf8().constData());
        ASSERT_EQ(PQstatus(pq_), CONNECTION_OK) << PQerrorMessage(pq_);
    }
    void TearDown() override {
        PQfinish(pq_);
        TesteBanco::Descartar();
    }

    QString Valor(const QString& Sql) { return ValorConsulta(pq_, Sql); }

    // Every batch statement of block C, for the batch of documents in the middle of the period:
    // no node reads more than the period's items once (a table this small is read whole rather
    // than through its index) and a few times the batch's; a nested loop that joins each
    // document of the batch to all of the items reads them hundreds of times.
    void LoteLeSoOsSeus(const std::string& Caso) {
        SCOPED_TRACE(Caso);
        QStringList lote;
        for (int n = kLoteDocumentos / 2; lote.size() < kLoteTamanho; ++n)
            lote << QString::number(n);
        const QDate ini(2024, 3, 1);
        const QDate fim(2024, 3, 31);
        const struct {
            const char* Registro;
            QString Sql;
        } consultas[] = {
            {"C110", TBlocoSPED::SQLRegistroC110Lote(kLoteContrib, kLoteContrib, lote, ini, fim,
                                                     bdPostgreSQL, tpsIcmsIpi)},
            {"C120", TBlocoSPED::SQLRegistroC120Lote(kLoteContrib, kLoteContrib, lote, ini, fim,
                                                     bdPostgreSQL, tpsIcmsIpi)},
            {"C170", TBlocoSPED::SQLRegistroC170Lote(kLoteContrib, kLoteContrib, lote, ini, fim,
                                                     bdPostgreSQL, tpsIcmsIpi)},
            {"C190", TBlocoSPED::SQLRegistroC190Lote(kLoteContrib, kLoteContrib, lote, ini, fim,
                                                     bdPostgreSQL, tpsIcmsIpi)},
        };
        const double limite =
            double(kLoteDocumentos) * kLoteItens + 3.0 * kLoteTamanho * kLoteItens;
        for (const auto& c : consultas) {
            const QString plano = Valor(QStringLiteral("explain (analyze, format json) ") + c.Sql);
            const QJsonArray json = QJsonDocument::fromJson(plano.toUtf8()).array();
            ASSERT_FALSE(json.isEmpty()) << c.Registro << ": " << plano.toStdString();
            QString no;
            const double lidas =
                MaiorLeitura(json.at(0).toObject().value(QStringLiteral("Plan")).toObject(), no);
            EXPECT_LE(lidas, limite)
                << c.Registro << ": " << no.toStdString() << " reads " << lidas << " rows\n"
                << plano.toStdString();
        }
    }

    PGconn* pq_ = nullptr;
};

TEST_F(EfdLotesSemReleitura, CadaLoteLeSoSeusDocumentos) {
    // As a new installation's first file finds the month, and as the file driver leaves it.
    EscritaEfdTeste::Executar(TEstatisticasCarga::SQLAtualizarMes(TExportaSPED::TabelasLidas()));
    LoteLeSoOsSeus("month never analysed");
    // Analysed whole, as the server's own analysis leaves it.
    EscritaEfdTeste::Executar(
        QStringLiteral("ANALYZE tab_fdocto_fiscal; ANALYZE tab_fdocto_fiscal_item;"));
    LoteLeSoOsSeus("month analysed");
}

}  // namespace
