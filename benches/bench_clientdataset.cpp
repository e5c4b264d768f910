// Speed of the in-memory client dataset against a plain vector of rows:
//   - appending 200,000 rows of 10 fields (Append, set, Post) against filling a
//     std::vector<std::vector<QVariant>> with the same values (limit: 3x);
//   - Locate of the last row by a text field against a linear scan of that vector (limit: 2x).
// Each figure is the best of a few runs after a warm-up run, with freed memory kept by the
// allocator: on a virtual machine the first touch of fresh pages can cost more than the work
// itself, and that cost is the same for both sides. Exit status 1 when a limit is exceeded.

#include <QElapsedTimer>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <malloc.h>

#include "U_ClientDataSet.h"
#include "U_TiposBasicos.h"

namespace {

constexpr int kLinhas = 200000;
constexpr int kRepeticoes = 4;  // the first is the warm-up

struct Valores {
    std::vector<QString> nomes;
    std::vector<QString> obs;
    QString ufs[3] = {QStringLiteral("SP"), QStringLiteral("RJ"), QStringLiteral("MG")};
    QDate base = QDate(2024, 1, 1);
};

Valores GerarValores() {
    Valores v;
    v.nomes.reserve(kLinhas);
    v.obs.reserve(kLinhas);
    for (int i = 0; i < kLinhas; ++i) {
        v.nomes.push_back(QStringLiteral("Participante %1").arg(i));
        v.obs.push_back(QStringLiteral("Observação da linha %1").arg(i));
    }
    return v;
}

double Milissegundos(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

double EncherVetor(const Valores& v, std::vector<std::vector<QVariant>>& linhas) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kLinhas; ++i) {
        std::vector<QVariant> l;
        l.reserve(10);
        l.emplace_back(qint64(i));
        l.emplace_back(v.nomes[std::size_t(i)]);
        l.emplace_back(v.ufs[i % 3]);
        l.emplace_back(i * 1.25);
        l.emplace_back(double(i % 100));
        l.emplace_back(v.base.addDays(i % 365));
        l.emplace_back(v.obs[std::size_t(i)]);
        l.emplace_back(i % 2 ? QStringLiteral("S") : QStringLiteral("N"));
        l.emplace_back(qint64(i % 7));
        l.emplace_back(QVariant::fromValue(Currency::FromRaw(qint64(i) * 125)));
        linhas.push_back(std::move(l));
    }
    return Milissegundos(t);
}

void CriarEstrutura(TClientDataSet& ds) {
    ds.FieldDefs().Add(QStringLiteral("COD"), ftInteger, 0, true);
    ds.FieldDefs().Add(QStringLiteral("NOME"), ftString, 60);
    ds.FieldDefs().Add(QStringLiteral("UF"), ftString, 2);
    ds.FieldDefs().Add(QStringLiteral("VALOR"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("QTD"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("DATA"), ftDate);
    ds.FieldDefs().Add(QStringLiteral("OBS"), ftString, 100);
    ds.FieldDefs().Add(QStringLiteral("FLAG"), ftString, 1);
    ds.FieldDefs().Add(QStringLiteral("NUM"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("VLR"), ftCurrency);
    ds.CreateDataSet();
}

double EncherDataSet(const Valores& v, TClientDataSet& ds, bool porNome) {
    CriarEstrutura(ds);
    TField* f[10];
    for (int c = 0; c < 10; ++c)
        f[c] = ds.Fields(c);
    auto campo = [&](int c) { return porNome ? ds.FieldByName(ds.FieldDefs()[c].Name) : f[c]; };
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kLinhas; ++i) {
        ds.Append();
        campo(0)->SetAsInteger(i);
        campo(1)->SetAsString(v.nomes[std::size_t(i)]);
        campo(2)->SetAsString(v.ufs[i % 3]);
        campo(3)->SetAsFloat(i * 1.25);
        campo(4)->SetAsFloat(double(i % 100));
        campo(5)->SetAsDate(v.base.addDays(i % 365));
        campo(6)->SetAsString(v.obs[std::size_t(i)]);
        campo(7)->SetAsString(i % 2 ? QStringLiteral("S") : QStringLiteral("N"));
        campo(8)->SetAsInteger(i % 7);
        campo(9)->SetAsCurrency(Currency::FromRaw(qint64(i) * 125));
        ds.Post();
    }
    return Milissegundos(t);
}

}  // namespace

int main() {
    // Keep freed memory in the process, so every run reuses pages already touched.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    RegistrarTiposBasicos();
    const Valores v = GerarValores();
    const QString chave = v.nomes.back();

    double tVetor = 1e300, tDataSet = 1e300, tDataSetPorNome = 1e300;
    double tVarredura = 1e300, tLocate = 1e300;
    for (int r = 0; r < kRepeticoes; ++r) {
        auto melhor = [r](double& m, double t) {
            if (r > 0)
                m = std::min(m, t);
        };
        {
            TClientDataSet ds2;
            melhor(tDataSetPorNome, EncherDataSet(v, ds2, true));
        }
        std::vector<std::vector<QVariant>> linhas;
        melhor(tVetor, EncherVetor(v, linhas));
        TClientDataSet ds;
        melhor(tDataSet, EncherDataSet(v, ds, false));

        QElapsedTimer t;
        t.start();
        std::size_t achado = linhas.size();
        for (std::size_t i = 0; i < linhas.size(); ++i)
            if (linhas[i][1].toString() == chave) {
                achado = i;
                break;
            }
        melhor(tVarredura, Milissegundos(t));

        ds.First();
        t.start();
        const bool ok = ds.Locate(QStringLiteral("NOME"), chave);
        melhor(tLocate, Milissegundos(t));
        if (!ok || achado != linhas.size() - 1 || ds.RecNo() != kLinhas) {
            std::printf("ERRO: a linha procurada não foi encontrada\n");
            return 2;
        }
    }

    const double razaoInclusao = tDataSet / tVetor;
    const double razaoLocate = tLocate / tVarredura;
    std::printf("Inclusão de %d linhas de 10 campos (melhor de %d):\n", kLinhas, kRepeticoes - 1);
    std::printf("  vector<vector<QVariant>>          %9.1f ms\n", tVetor);
    std::printf("  TClientDataSet (Fields)           %9.1f ms  %.2fx  (limite 3x)\n", tDataSet,
                razaoInclusao);
    std::printf("  TClientDataSet (FieldByName)      %9.1f ms  %.2fx\n", tDataSetPorNome,
                tDataSetPorNome / tVetor);
    std::printf("Locate da última linha por um campo texto:\n");
    std::printf("  varredura do vetor                %9.3f ms\n", tVarredura);
    std::printf("  TClientDataSet::Locate            %9.3f ms  %.2fx  (limite 2x)\n", tLocate,
                razaoLocate);
    const bool dentro = razaoInclusao <= 3.0 && razaoLocate <= 2.0;
    std::printf("%s\n", dentro ? "Dentro dos limites." : "ACIMA DO LIMITE.");
    return dentro ? 0 : 1;
}
