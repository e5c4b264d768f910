// Speed of the CSV exporter: Exportar of 200,000 rows of ten text, number and date fields
// against the physical limit of the same job, the server's COPY ... TO of the same rows as CSV
// read by the client and written to a file (limit: 4x). Median of several rounds after a
// warm-up, with the spread of the rounds' ratios; ExportarStringBuilder is shown beside.
// Runs on a private cluster of its own. Exit status 1 when the limit is exceeded.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_DataSetToCSVVorstal.h"

namespace {

constexpr int kLinhas = 200000;
constexpr int kRodadas = 5;
constexpr double kLimite = 4.0;

void Montar(TClientDataSet& ds) {
    TFieldDefs& d = ds.FieldDefs();
    d.Add(QStringLiteral("COD_PARTICIPANTE"), ftString, 20);
    d.Add(QStringLiteral("NOM_PARTICIPANTE"), ftString, 60);
    d.Add(QStringLiteral("SIG_UF"), ftString, 2);
    d.Add(QStringLiteral("DES_OBSERVACAO"), ftString, 100);
    d.Add(QStringLiteral("NUM_DOCUMENTO"), ftInteger);
    d.Add(QStringLiteral("VLR_TOTAL"), ftFloat);
    d.Add(QStringLiteral("VLR_ICMS"), ftCurrency);
    d.Add(QStringLiteral("DTA_EMISSAO"), ftDate);
    d.Add(QStringLiteral("DTA_ENTRADA"), ftDate);
    d.Add(QStringLiteral("DTA_ALTERACAO"), ftDateTime);
    ds.CreateDataSet();
    const QString ufs[3] = {QStringLiteral("SP"), QStringLiteral("RJ"), QStringLiteral("MG")};
    const QDate base(2024, 1, 1);
    for (int i = 0; i < kLinhas; ++i) {
        ds.Append();
        ds.Fields(0)->SetAsString(QString::number(100000 + i));
        ds.Fields(1)->SetAsString(QStringLiteral("Participante Ação %1").arg(i));
        ds.Fields(2)->SetAsString(ufs[i % 3]);
        ds.Fields(3)->SetAsString(QStringLiteral("Observação; da linha %1").arg(i));
        ds.Fields(4)->SetAsInteger(i);
        ds.Fields(5)->SetAsFloat(i * 1.25);
        ds.Fields(6)->SetAsCurrency(Currency::FromRaw(qint64(i) * 1234));
        ds.Fields(7)->SetAsDate(base.addDays(i % 365));
        ds.Fields(8)->SetAsDate(base.addDays(i % 300));
        ds.Fields(9)->SetAsDateTime(QDateTime(base.addDays(i % 200), QTime(i % 24, i % 60)));
        ds.Post();
    }
}

// The same rows in a table of the bench database.
void Gravar(TClientDataSet& ds, TConexaoServidor& con) {
    con.ExecutarSQL(QStringLiteral(
        "create table bench_csv (cod_participante varchar(20), nom_participante varchar(60), "
        "sig_uf varchar(2), des_observacao varchar(100), num_documento int4, vlr_total float8, "
        "vlr_icms numeric(15,4), dta_emissao date, dta_entrada date, dta_alteracao timestamp)"));
    QStringList colunas;
    for (int i = 0; i < ds.FieldCount(); ++i)
        colunas << ds.Fields(i)->FieldName().toLower();
    QList<QVariantList> linhas;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QVariantList l;
        for (int i = 0; i < ds.FieldCount(); ++i)
            l << ds.Fields(i)->Value();
        linhas << l;
    }
    con.CopiarLinhas(QStringLiteral("bench_csv"), colunas, linhas);
    con.CommitTransaction();
}

// The yardstick: the server writes the rows as CSV, the client writes what comes to a file.
void CopiarParaArquivo(PGconn* pq, const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return;
    PGresult* r = PQexec(pq,
                         "copy (select * from bench_csv) to stdout "
                         "(format csv, delimiter ';', header)");
    PQclear(r);
    char* buffer = nullptr;
    int n = 0;
    while ((n = PQgetCopyData(pq, &buffer, 0)) > 0) {
        f.write(buffer, n);
        PQfreemem(buffer);
    }
    while ((r = PQgetResult(pq)) != nullptr)
        PQclear(r);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TClientDataSet ds;
    Montar(ds);
    QTemporaryDir pasta;
    const QString destino = pasta.path() + QStringLiteral("/exportar.csv");
    const QString copia = pasta.path() + QStringLiteral("/copia.csv");
    try {
        TBancoBench banco;
        TConexaoServidorDBO con;
        banco.Conectar(con);
        Gravar(ds, con);
        PGconn* pq = banco.SessaoPq();

        TDataSetToCSVVorstal csv;
        csv.SetDataSet(&ds);
        csv.SetPathDestino(destino);
        const Bench::TComparacao c = Bench::Comparar(
            kRodadas, [&] { CopiarParaArquivo(pq, copia); }, [&] { csv.Exportar(); });
        const Bench::TComparacao m = Bench::Comparar(
            kRodadas, [&] { CopiarParaArquivo(pq, copia); }, [&] { csv.ExportarStringBuilder(); });
        PQfinish(pq);
        std::printf("csv_export: %d rows x %d fields\n", kLinhas, ds.FieldCount());
        Bench::Relatar("  ExportarStringBuilder", "COPY TO", "ExportarStringBuilder", m, kLimite);
        return Bench::Relatar("  Exportar", "COPY TO", "Exportar", c, kLimite) ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 2;
}
