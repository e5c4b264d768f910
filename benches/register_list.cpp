// Cost of the standard register window's list: opening a window over 100,000 rows (no row
// limit) and showing its first page, against the bare libpq fetch of the rows it lists (the
// list query in the window's order, every value touched once), in the same run: median of
// several rounds after a warm-up, with the spread of the rounds' ratios. Runs on a private
// cluster of its own in the temporary folder, headless.
//
//   register_list [N]   (default 100000; exit code 1 when the window takes over 2x)
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "BancoBench.h"
#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_BancoPrivado.h"
#include "U_CadastroPadrao.h"
#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_VorstalException.h"

// Prepares a throwaway database, then times two ways of getting the same rows: a real register
// window built on the two small classes here, and a plain query through libpq. The business class
// supplies the list's SQL, and main takes the yardstick's query from that same method, so the two
// sides cannot drift apart. Order matters in main: environment variables, cluster, settings file,
// data module, table, commit, and only then the timing. Exit code 2 stands for a run that failed,
// as opposed to one that was too slow.
class TRegistroBench : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_reg MEMBER cod_reg)
    Q_PROPERTY(QString des_reg MEMBER des_reg)
    Q_PROPERTY(double vlr_reg MEMBER vlr_reg)
    Q_PROPERTY(TDate dta_reg MEMBER dta_reg)
  public:
    // The form below receives only this class's staticMetaObject, and QMetaObject::newInstance
    // finds a constructor only when it is marked Q_INVOKABLE.
    Q_INVOKABLE explicit TRegistroBench(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_freg_bench"); }
    // There is no ORDER BY here: main passes the text through OrdenarPelaPrimeiraColuna for the
    // yardstick, so moving des_reg from the first place can change the order being measured.
    QString SQLListaCadastro() override {
        return QStringLiteral("select des_reg, cod_reg, vlr_reg, dta_reg from tab_freg_bench");
    }
    qint64 cod_reg = 0;
    QString des_reg;
    double vlr_reg = 0;
    TDate dta_reg;
};

class TF_RegistroBench : public TF_CadastroPadrao {
    Q_OBJECT
  public:
    using TF_CadastroPadrao::TF_CadastroPadrao;
    // The base configuration runs first, so the class and the title set here have the last word.
    void ConfigurarFormulario() override {
        TF_CadastroPadrao::ConfigurarFormulario();
        FClasseObjeto = &TRegistroBench::staticMetaObject;
        FTituloFormulario = QStringLiteral("Registros");
    }
    void ParametrizarListaObjetosFilhos() override {}
};

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is being built, so this has to come before
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The process id in the name keeps runs started at the same time out of each other's cluster
    // and settings.
    const QString pasta = QDir::tempPath() + QStringLiteral("/ledravon-bench-lista-") +
                          QString::number(qint64(::getpid()));
    QDir().mkpath(pasta + QStringLiteral("/app"));
    qputenv("LEDRAVON_APP_DIR", (pasta + QStringLiteral("/app")).toLocal8Bit());
    QApplication app(argc, argv);
    // An argument that is not a number becomes 0, and generate_series(1, 0) then leaves the table
    // empty.
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    int rc = 0;
    try {
        BancoPrivado::TConfig config;
        config.PastaCluster = pasta + QStringLiteral("/cluster");
        config.Banco = QStringLiteral("bench");
        config.Papel = BancoPrivado::PapelPadrao();
        config.PastaMigracoes = BancoPrivado::PastaMigracoesPadrao(
            QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/'));
        config.ParaTestes = true;
        BancoPrivado::Preparar(config);
        {
            TArquivoIni ini;
            ini.SetCaminhoArquivo(Aplicacao::Pasta());
            ini.SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
            ini.LerArquivoIni();
            TParamBD p = ini.ParamBD();
            p.TipoConector = QStringLiteral("tcbdDOA");
            p.TipoLogonDataBase = QStringLiteral("ldbStringConnection");
            // The server is reached through its socket folder, the same one ConnInfo gets further
            // down, so both sides talk to one server.
            p.IPBanco = config.PastaCluster + QStringLiteral("/socket");
            p.NomeBanco = config.Banco;
            p.Usuario = config.Papel;
            ini.SetParamBD(p);
            TParamOpcoes o = ini.ParamOpcoes();
            // "0" lifts the row limit; with a limit below n the RecordCount check in the timed
            // window would throw.
            o.NumMaximoRegCad = QStringLiteral("0");
            ini.SetParamOpcoes(o);
            ini.GravarArquivoIni();
        }
        {
            // The inner scope destroys the data module before the cluster is removed at the end,
            // also when an exception leaves it.
            TDM_Dados dm;
            if (!dm.ConexaoOk)
                throw EVorstalError(QStringLiteral("Sem conexão com o banco do teste."));
            TConexaoServidor* c = dm.ConexaoServidor();
            c->ExecutarSQL(QStringLiteral(
                "CREATE TABLE tab_freg_bench (cod_reg NUMERIC(12) NOT NULL, des_reg "
                "VARCHAR(60), vlr_reg NUMERIC(15,4), dta_reg DATE, cnpj_licenca VARCHAR(14), "
                "flg_status_reg NUMERIC(1), CONSTRAINT PK_FREG_BENCH PRIMARY KEY (cod_reg))"));
            // Row 4, for example, is 'Registro 4', 5.0000, 2024-01-05; dates start over every 365
            // rows. The two columns not named stay null, and the list does not select them.
            c->ExecutarSQL(
                QStringLiteral("INSERT INTO tab_freg_bench (cod_reg, des_reg, vlr_reg, dta_reg) "
                               "SELECT i, concat('Registro ', i), i * 1.25, "
                               "date '2024-01-01' + (i % 365) FROM generate_series(1, %1) i")
                    .arg(n));
            // The yardstick reads through a connection of its own, which would not see the table
            // or its rows before this commit.
            c->CommitTransaction();

            PGconn* pq =
                PQconnectdb(BancoPrivado::ConnInfo(config.PastaCluster + QStringLiteral("/socket"),
                                                   config.Banco, config.Papel)
                                .toUtf8()
                                .constData());
            TRegistroBench obj(c);
            const QByteArray consulta =
                c->OrdenarPelaPrimeiraColuna(obj.SQLListaCadastro()).toUtf8();
            qint64 soma = 0;
            const Bench::TComparacao cmp = Bench::Comparar(
                5,
                [&] {
                    PGresult* r = PQexec(pq, consulta.constData());
                    // PQgetvalue gives an empty string for an SQL null, so its first byte can be
                    // read for every value.
                    for (int l = 0; l < PQntuples(r); ++l)
                        for (int k = 0; k < PQnfields(r); ++k)
                            soma += PQgetvalue(r, l, k)[0];
                    PQclear(r);
                },
                [&] {
                    auto* f = TF_CadastroPadrao::Criar<TF_RegistroBench>();
                    f->resize(1000, 700);
                    f->show();
                    // Handles the pending show and paint events inside the timed call; without it
                    // the first page might not be drawn yet.
                    QCoreApplication::processEvents();
                    if (f->CDS_Dados()->RecordCount() != n)
                        throw EVorstalError(QStringLiteral("A lista não trouxe todas as linhas."));
                    // Closing the window belongs to the timed call too, and each round starts with
                    // a new one.
                    delete f;
                });
            PQfinish(pq);
            const QByteArray oque = QByteArray::number(n) + " rows";
            rc = Bench::Relatar(oque.constData(), "bare libpq fetch", "register window", cmp, 2.0)
                     ? 0
                     : 1;
        }
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        rc = 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 2;
    }
    // Runs after success and failure alike. It has its own try so that trouble while cleaning up
    // does not replace the exit code already decided.
    try {
        BancoPrivado::Remover(pasta + QStringLiteral("/cluster"));
        QDir(pasta).removeRecursively();
    } catch (const std::exception&) {
    }
    return rc;
}

#include "register_list.moc"
