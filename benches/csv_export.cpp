// Speed of the CSV exporter: Exportar of 200,000 rows of ten text, number and date fields
// against a plain loop over the same dataset that reads every value as text, joins the lines,
// encodes them to Windows-1252 and writes them in one buffered write (limit: 4x). Each figure is
// the best of a few runs after a warm-up run. Exit status 1 when the limit is exceeded.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "U_ClientDataSet.h"
#include "U_DataSetToCSVVorstal.h"
#include "U_Win1252.h"

namespace {

constexpr int kLinhas = 200000;
constexpr int kRepeticoes = 4;  // the first is the warm-up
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

// The reference: every value as text, one text, one encoding, one write.
void Referencia(TClientDataSet& ds, const QString& caminho) {
    QString texto;
    for (int i = 0; i < ds.FieldCount(); ++i)
        texto += ds.Fields(i)->DisplayLabel() + QLatin1Char(';');
    texto += QStringLiteral("\r\n");
    for (ds.First(); !ds.Eof(); ds.Next()) {
        for (int i = 0; i < ds.FieldCount(); ++i) {
            texto += ds.Fields(i)->AsString();
            texto += QLatin1Char(';');
        }
        texto += QStringLiteral("\r\n");
    }
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(Win1252::Codificar(texto));
}

template <class F>
double Melhor(F&& f) {
    double melhor = 1e300;
    for (int r = 0; r < kRepeticoes; ++r) {
        QElapsedTimer t;
        t.start();
        f();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (r > 0)
            melhor = std::min(melhor, ms);
    }
    return melhor;
}

}  // namespace

int main() {
    TClientDataSet ds;
    Montar(ds);
    QTemporaryDir pasta;
    const QString destino = pasta.path() + QStringLiteral("/exportar.csv");
    const QString referencia = pasta.path() + QStringLiteral("/referencia.csv");

    TDataSetToCSVVorstal csv;
    csv.SetDataSet(&ds);
    csv.SetPathDestino(destino);
    const double tExportar = Melhor([&] { csv.Exportar(); });
    const double tReferencia = Melhor([&] { Referencia(ds, referencia); });
    const double tMemoria = Melhor([&] { csv.ExportarStringBuilder(); });

    const double razao = tExportar / tReferencia;
    std::printf("csv_export: %d rows x %d fields\n", kLinhas, ds.FieldCount());
    std::printf("  Exportar              %9.1f ms\n", tExportar);
    std::printf("  ExportarStringBuilder %9.1f ms\n", tMemoria);
    std::printf("  reference loop        %9.1f ms\n", tReferencia);
    std::printf("  Exportar / reference  %9.2f x (limit %.1f x)\n", razao, kLimite);
    return razao <= kLimite ? 0 : 1;
}
