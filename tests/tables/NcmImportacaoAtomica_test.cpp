// An NCM/TIPI import is all or nothing: a process killed while it reads the file or while it
// writes leaves tab_ftipi as it was, and running the import again gives what one uninterrupted
// run gives.

#include <gtest/gtest.h>

#include <signal.h>

#include <QFile>
#include <QProcess>
#include <QThread>

#include "BancoEsquemaTeste.h"
#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "TesteBanco.h"
#include "U_TIPI.h"

namespace {

using BancoEsquemaTeste::Valor;

const QString kEsquema = QStringLiteral("teste_ncm_atomica");
const QString kData = QStringLiteral("01/03/2024");

// Every column of every row.
const QString kTabelaSQL = QStringLiteral(
    "select count(*) || ':' || md5(coalesce(string_agg(t::text, ';' order by cod_fncm, "
    "cod_ftipi), '')) from tab_ftipi t");

QByteArray Ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

class NcmImportacaoAtomica : public ::testing::Test {
  protected:
    void SetUp() override {
        Recriar();
        arquivo_ = pasta_.Caminho() + QStringLiteral("ncm.csv");
        rejeitados_ = pasta_.Caminho() + QStringLiteral("ncm_REJEITADOS.csv");
        // Half the lines update rows of the table, half insert new ones; every 250th line is
        // bad: a seven-digit NCM (rejected on reading) or a date the server refuses.
        QByteArray bytes =
            "COD_FNCM;COD_FTIPI;DES_NCM;COD_UNIDADE;ALQ_IPI;DTA_VIGENCIA;"
            "DTA_VALIDADE;FLG_ATIVO\r\n";
        for (int i = 500; i < 2500; ++i) {
            const QByteArray n = QByteArray::number(i);
            if (i % 500 == 0)
                bytes += "3" + n.rightJustified(5, '0') + ";0;CURTO;UN;0;01/01/2024;;S\r\n";
            else if (i % 250 == 0)
                bytes += "3" + n.rightJustified(7, '0') + ";0;DATA RUIM;UN;0;31/02/2024;;S\r\n";
            else
                bytes += "3" + n.rightJustified(7, '0') + ";0;NOVA " + n + ";KG;" + n.right(1) +
                         ",5;01/01/2024;;\r\n";
        }
        QFile f(arquivo_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void TearDown() override { con_.reset(); }

    // The table as the import finds it: 1,000 rows, half of them missing from the file.
    void Recriar() {
        con_.reset();
        QFile ddl(CaminhosTeste::PastaFonte() + QStringLiteral("/db/tables/080_tipi.sql"));
        ASSERT_TRUE(ddl.open(QIODevice::ReadOnly));
        TesteBanco::Executar(
            QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1; "
                           "SET search_path = %1; ")
                .arg(kEsquema) +
            QString::fromUtf8(ddl.readAll()) +
            QStringLiteral("; insert into tab_ftipi (cod_fncm, cod_ftipi, des_ncm, alq_ipi, "
                           "dta_vigencia, flg_ativo) select '3' || lpad(i::text, 7, '0'), 0, "
                           "'ANTIGA ' || i, null, date '2020-01-01', 'S' from "
                           "generate_series(0, 999) i"));
        con_ = BancoEsquemaTeste::NovaConexao(kEsquema);
    }
    QString V(const QString& sql) { return Valor(*con_, sql); }

    // Starts the import in its own process.
    void Iniciar(QProcess& p, bool pausar) {
        p.start(CaminhosTeste::Caminho("LEDRAVON_NCM_IMPORTAR"),
                {TesteBanco::PastaSocket(), TesteBanco::NomeBanco(), TesteBanco::Usuario(),
                 kEsquema, arquivo_, kData, pausar ? QStringLiteral("1") : QStringLiteral("0")});
        ASSERT_TRUE(p.waitForStarted());
    }
    // Waits until `sql` answers true (a wait without end is the ctest timeout's), asked on a
    // session of its own: inside the transaction that holds the lock the server's activity
    // view would not change.
    bool Aguardar(const QString& sql) {
        const std::unique_ptr<TConexaoServidor> vigia = BancoEsquemaTeste::NovaConexao(kEsquema);
        for (;;) {
            const bool sim =
                Valor(*vigia, QStringLiteral("select case when (%1) then 'S' end").arg(sql)) ==
                QLatin1String("S");
            // The activity view is read once per transaction: each look ends its own.
            if (vigia->InTransaction())
                vigia->RollBackTransaction();
            if (sim)
                return true;
            QThread::msleep(20);
        }
    }

    PastaTemporaria pasta_;
    std::unique_ptr<TConexaoServidor> con_;
    QString arquivo_;
    QString rejeitados_;
};

TEST_F(NcmImportacaoAtomica, KilledImportLeavesTheTableAndARerunMatchesOneRun) {
    // One uninterrupted run: the rows and rejects every other way must end with.
    QString referencia;
    QByteArray rejeitadosReferencia;
    {
        auto tipi = TClasseNegocio::Novo<TTIPI>(con_.get());
        int total = 0;
        int atual = 0;
        const TImpotacaoNCM r = tipi->ImportaTIPI(arquivo_, kData, true, total, atual);
        EXPECT_EQ(r.NumInseridos, 1500u - 6u);
        EXPECT_EQ(r.NumAlterados, 500u - 2u);
        EXPECT_EQ(r.NumRejeitados, 8u);
        EXPECT_EQ(r.NumDesativados, 502u);
        referencia = V(kTabelaSQL);
        rejeitadosReferencia = Ler(rejeitados_);
        ASSERT_TRUE(rejeitadosReferencia.contains("31/02/2024"));
        QFile::remove(rejeitados_);
    }

    // Only the test's own session (besides the one asking) is left.
    const QString semOutros = QStringLiteral(
        "select count(*) <= 1 from pg_stat_activity where datname = current_database() and "
        "pid <> pg_backend_pid() and backend_type = 'client backend'");
    struct Caso {
        const char* nome;
        bool lendo;  // killed while reading the file; else while writing
    };
    for (const Caso& c : {Caso{"lendo o arquivo", true}, Caso{"gravando as linhas", false}}) {
        SCOPED_TRACE(c.nome);
        Recriar();
        const QString antes = V(kTabelaSQL);
        QProcess p;
        if (c.lendo) {
            Iniciar(p, true);
            ASSERT_TRUE(p.waitForReadyRead(30000)) << p.readAllStandardError().toStdString();
            ASSERT_EQ(p.readAllStandardOutput(), QByteArray("metade\n"));
        } else {
            // The ERP's table held: the import waits on it after writing tab_ftipi.
            con_->ExecutarSQL(QStringLiteral("LOCK TABLE tab_fncm IN SHARE MODE"), 0);
            Iniciar(p, false);
            ASSERT_TRUE(Aguardar(QStringLiteral(
                "select count(*) > 0 from pg_stat_activity where datname = current_database() "
                "and wait_event_type = 'Lock' and query like '%tab_fncm%'")));
        }
        ::kill(pid_t(p.processId()), SIGKILL);
        ASSERT_TRUE(p.waitForFinished(30000));
        if (!c.lendo) {
            // The killed import's session ends once it gets the lock and finds no client.
            con_->RollBackTransaction();
            ASSERT_TRUE(Aguardar(semOutros));
        }
        EXPECT_EQ(V(kTabelaSQL), antes);
        EXPECT_FALSE(QFile::exists(rejeitados_));

        Iniciar(p, false);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.readAllStandardOutput(), QByteArray("1494 498 8 502\n"));
        EXPECT_EQ(V(kTabelaSQL), referencia);
        EXPECT_EQ(Ler(rejeitados_), rejeitadosReferencia);
        QFile::remove(rejeitados_);
    }
}

}  // namespace
