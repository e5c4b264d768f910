// Cost of reprocessing an integration-log group against the bare loop of the same writes.
//
// 20,000 rows of units of measure sit in their mirror as one log group of one taxpayer; half of
// them still fail (a unit whose description equals its code is refused). TLogIntegracao
// reprocesses the group as the log frame does; the yardstick reads the same rows and calls, for
// each, IncluirReprocessamento and then ExcluirLog, or AlterarLog with the new message when the
// store fails. The mirror and the table are reset before every run. Three rounds (or the number
// given), alternating which runs first; each round prints its ratio.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   log_reprocess [rounds] [rows]   (exit code 1 when the median ratio passes 2x)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_LogIntegracao.h"
#include "U_RegistroClassesLog.h"
#include "U_RegistroImportacoes.h"

namespace {

const QString kContribuinteLog = QStringLiteral("43612345000109");
const QDate kDataLog(2020, 2, 29);

void Executar(TConexaoServidor& c, const QString& sql) {
    c.ExecutarSQL(sql);
    c.CommitTransaction();
}

// The group: `linhas` units with four-character codes, every other one refused.
void Preparar(TConexaoServidor& c, int linhas) {
    Executar(c, QStringLiteral("DELETE FROM tab_funidade WHERE cod_fcontribuinte = '%1'")
                    .arg(kContribuinteLog));
    Executar(c, QStringLiteral("DELETE FROM tlg_funidade WHERE cod_fcontribuinte = '%1'")
                    .arg(kContribuinteLog));
    Executar(c, QStringLiteral(
                    "INSERT INTO tlg_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
                    "cod_fsistema, log_id, log_data, log_msg, log_linha_arquivo) SELECT '%1', "
                    "lpad(upper(to_hex(n)), 4, '0'), CASE WHEN n % 2 = 0 THEN "
                    "lpad(upper(to_hex(n)), 4, '0') ELSE 'Unidade ' || n END, 'TARQUELO01', "
                    "nextval('seq_flog'), DATE '2020-02-29', 'rejeitado', n FROM "
                    "generate_series(1, %2) n")
                    .arg(kContribuinteLog)
                    .arg(linhas));
}

QString Contagem(TConexaoServidor& c, const char* tabela) {
    TClientDataSet ds;
    c.AbrirSQL(QStringLiteral("SELECT count(*) FROM %1 WHERE cod_fcontribuinte = '%2'")
                   .arg(QLatin1String(tabela), kContribuinteLog),
               ds);
    return ds.Fields(0)->AsString();
}

double Reprocessador(TConexaoServidor& c) {
    TEspelhamentoLogLedravon espelho(&c, kContribuinteLog);
    TClientDataSet lista;
    c.AbrirSQL(espelho.SQLLogsExistentes(tfsExcetoXML), lista);
    TLogIntegracao log(&c);
    log.SetDataset(&lista);
    QElapsedTimer t;
    t.start();
    log.reprocessarlog(kContribuinteLog, kContribuinteLog, kDataLog, true, false);
    return t.elapsed() / 1000.0;
}

double LacoDireto(TConexaoServidor& c) {
    TEspelhamentoLogLedravon espelho(&c, kContribuinteLog);
    TClientDataSet lista;
    c.AbrirSQL(espelho.SQLLogsExistentes(tfsExcetoXML), lista);
    QElapsedTimer t;
    t.start();
    TClientDataSet dados;
    c.AbrirSQL(espelho.MontaSQLLogReprocesso(&lista, kDataLog), dados);
    TNegocioPtr<TClasseNegocio> o = RegistroClassesLog::Criar(101, &c);
    o->SetFlgControlaTransacao(true);
    for (dados.First(); !dados.Eof(); dados.Next()) {
        o->DataSetToAtributo(&dados);
        o->Setlog_linha_arquivo(0);
        try {
            o->IncluirReprocessamento();
            o->ExcluirLog();
        } catch (const EVorstalException& e) {
            o->Setlog_msg(e.Message);
            o->AlterarLog();
        }
    }
    return t.elapsed() / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int linhas = argc > 2 ? std::max(2, atoi(argv[2])) : 20000;
    try {
        TBancoBench banco;
        TConexaoServidorDBO c;
        banco.Conectar(c);
        RegistrarClassesImportacoes();
        Executar(c, QStringLiteral("INSERT INTO tab_fcontribuinte (cod_fcontribuinte, "
                                   "nom_contribuinte, cnpj_licenca) VALUES ('%1', 'Bench', '%1') "
                                   "ON CONFLICT DO NOTHING")
                        .arg(kContribuinteLog));
        TEspelhamentoLogLedravon(&c, kContribuinteLog).CriarLogTodas();
        std::printf("log_reprocess: %d mirror rows of one group, half still failing\n", linhas);
        std::vector<double> razoes;
        for (int r = 0; r < rodadas; ++r) {
            double tLog = 0;
            double tLaco = 0;
            for (int vez = 0; vez < 2; ++vez) {
                Preparar(c, linhas);
                const bool reprocessador = (vez == 0) == (r % 2 == 0);
                if (reprocessador)
                    tLog = Reprocessador(c);
                else
                    tLaco = LacoDireto(c);
                const QString guardadas = Contagem(c, "tab_funidade");
                const QString restantes = Contagem(c, "tlg_funidade");
                if (guardadas.toInt() != linhas / 2 || restantes.toInt() != linhas - linhas / 2) {
                    std::printf("unexpected outcome: %s stored, %s left\n",
                                guardadas.toUtf8().constData(), restantes.toUtf8().constData());
                    return 2;
                }
            }
            razoes.push_back(tLog / tLaco);
            std::printf("round %d: reprocessing %.2f s, direct loop %.2f s, ratio %.3f\n", r + 1,
                        tLog, tLaco, tLog / tLaco);
        }
        std::vector<double> ordenadas = razoes;
        std::sort(ordenadas.begin(), ordenadas.end());
        const double mediana = ordenadas[ordenadas.size() / 2];
        std::printf("ratio median %.3f (min %.3f, max %.3f), limit 2.0\n", mediana,
                    ordenadas.front(), ordenadas.back());
        return mediana <= 2.0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::printf("log_reprocess failed: %s\n", e.what());
        return 2;
    }
}
