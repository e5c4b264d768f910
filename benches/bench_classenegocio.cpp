// Cost of the persistence base on top of the server: N inserts of one reused business object
// (Incluir) against the same N insert texts run directly through ExecutarSQL, each inside one
// transaction that is rolled back; and, as the yardstick of the physical limit, the same rows
// written by COPY (CopiarLinhas). Median of three rounds after a warm-up, with the spread of the
// rounds' ratios. Runs on a private cluster of its own in the temporary folder.
//
//   bench_classenegocio [N]   (default 50000; exit code 1 when Incluir takes over 1.5x
//                              ExecutarSQL)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

#include "BancoBench.h"
#include "U_Aplicacao.h"
#include "U_BancoPrivado.h"
#include "U_ClasseNegocio.h"
#include "U_ConexaoServidorDBO.h"
#include "U_VorstalException.h"

// Each property is named after a column of tab_fitem_bench, so renaming one means changing the
// CREATE TABLE text and the column list in main too. The other three columns, cnpj_licenca,
// cod_usuario and flg_status_reg, are filled through setters that come from the base.
class TItemBench : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_item MEMBER cod_item)
    Q_PROPERTY(QString des_item MEMBER des_item)
    Q_PROPERTY(double vlr_item MEMBER vlr_item)
    Q_PROPERTY(TDateTime dta_item MEMBER dta_item)
    Q_PROPERTY(qint64 qtd_item MEMBER qtd_item)
  public:
    Q_INVOKABLE explicit TItemBench(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fitem_bench"); }

    // Overwrites every field declared here, so one object can serve row after row with nothing
    // left from the last one. The row depends on i alone: i = 10 gives vlr_item 12.5 and qtd_item
    // 3. flg_status_reg is not touched.
    void Preencher(qint64 i) {
        cod_item = i;
        // The apostrophe makes the value need escaping whenever it is written as an SQL literal.
        des_item = QStringLiteral("Item d'teste %1").arg(i);
        vlr_item = double(i) * 1.25;
        dta_item = TDateTime::FromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));
        qtd_item = i % 7;
        Setcnpj_licenca(QStringLiteral("12345678000199"));
        Setcod_usuario(1);
    }

    qint64 cod_item = 0;
    QString des_item;
    double vlr_item = 0;
    TDateTime dta_item;
    qint64 qtd_item = 0;
};

namespace {

// The clock starts after the transaction is opened and is read before the rollback. The rollback
// also empties the table again, without which the next round would repeat primary keys 1 to n.
double MedirExecutarSQL(TConexaoServidor& c, const QStringList& textos) {
    c.StartTransaction();
    QElapsedTimer t;
    t.start();
    for (const QString& s : textos)
        c.ExecutarSQL(s, 0);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    c.RollBackTransaction();
    return ms;
}

// Preencher runs inside the timed loop, so filling the object counts here, while MedirExecutarSQL
// receives texts that are already built.
double MedirIncluir(TConexaoServidor& c, TItemBench& item, int n) {
    c.StartTransaction();
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= n; ++i) {
        item.Preencher(i);
        item.Incluir();
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    c.RollBackTransaction();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    // The process id in the name keeps two simultaneous runs in separate folders.
    const QString pasta = QDir::tempPath() + QStringLiteral("/ledravon-bench-") +
                          QString::number(QCoreApplication::applicationPid());
    int rc = 0;
    try {
        BancoPrivado::TConfig config;
        config.PastaCluster = pasta;
        config.Banco = QStringLiteral("bench");
        config.Papel = BancoPrivado::PapelPadrao();
        config.PastaMigracoes = BancoPrivado::PastaMigracoesPadrao(Aplicacao::Pasta());
        config.ParaTestes = true;
        BancoPrivado::Preparar(config);
        {
            // The connection lives in an inner block so that it is destroyed before the cluster
            // folder is removed, also when an exception leaves the block.
            TConexaoServidorDBO conexao;
            TParamBD p;
            // This is the path of a socket folder inside the cluster's folder, not a network
            // address.
            p.IPBanco = pasta + QStringLiteral("/socket");
            p.NomeBanco = config.Banco;
            p.Usuario = config.Papel;
            conexao.SetParamBD(p);
            conexao.TipoLogonDataBase = ldbStringConnection;
            conexao.SetTipoBD(bdPostgreSQL);
            conexao.AbrirConexao();
            conexao.ExecutarSQL(QStringLiteral(
                "CREATE TABLE tab_fitem_bench (cod_item NUMERIC(12) NOT NULL, des_item "
                "VARCHAR(60), vlr_item NUMERIC(15,4), dta_item TIMESTAMP(0), qtd_item INTEGER, "
                "cnpj_licenca VARCHAR(14), cod_usuario NUMERIC(10), flg_status_reg NUMERIC(1), "
                "CONSTRAINT PK_FITEM_BENCH PRIMARY KEY (cod_item))"));

            // Declared after the connection it points to, so it is destroyed first.
            auto item = TClasseNegocio::Novo<TItemBench>(&conexao);
            item->CarregarEstruturaTabela();
            QStringList textos;
            textos.reserve(n);
            for (int i = 1; i <= n; ++i) {
                item->Preencher(i);
                // Preencher leaves the operation type and the status flag alone, so both are set
                // by hand before the text is built directly, without Incluir.
                item->SetTipoOperacao(toInclusao);
                item->Setflg_status_reg(1);
                textos << item->MontarSQLInclusao();
            }

            // The order must match the values of each row built below.
            const QStringList colunas = {
                QStringLiteral("cod_item"),    QStringLiteral("des_item"),
                QStringLiteral("vlr_item"),    QStringLiteral("dta_item"),
                QStringLiteral("qtd_item"),    QStringLiteral("cnpj_licenca"),
                QStringLiteral("cod_usuario"), QStringLiteral("flg_status_reg")};
            QList<QVariantList> linhas;
            linhas.reserve(n);
            for (int i = 1; i <= n; ++i) {
                item->Preencher(i);
                // The last three values repeat the licence and user set by Preencher and the
                // status flag 1 used for the insert texts; change them together.
                linhas << QVariantList{item->cod_item,
                                       item->des_item,
                                       item->vlr_item,
                                       item->dta_item.ToQDateTime(),
                                       item->qtd_item,
                                       QStringLiteral("12345678000199"),
                                       1,
                                       1};
            }
            auto copiar = [&] {
                conexao.CopiarLinhas(QStringLiteral("tab_fitem_bench"), colunas, linhas);
                conexao.RollBackTransaction();
            };
            // The returned milliseconds are dropped in both lambdas, so Comparar can only time
            // whole calls, with transaction start and rollback included.
            auto direto = [&] { MedirExecutarSQL(conexao, textos); };
            auto incluir = [&] { MedirIncluir(conexao, *item, n); };
            const QByteArray oque = QByteArray::number(n) + " inserts";
            const bool ok = Bench::Relatar(oque.constData(), "ExecutarSQL", "Incluir",
                                           Bench::Comparar(3, direto, incluir), 1.5);
            // The physical limit: how far one row at a time stands from a bulk write.
            const Bench::TComparacao copia = Bench::Comparar(3, copiar, incluir);
            // The ratios are inverted to read as speeds, which swaps the ends of the range: ratios
            // of 4 to 5 print as 0.200-0.250.
            std::printf(
                "%s: COPY %.1f ms, Incluir %.1f ms, Incluir at %.3fx the speed of COPY "
                "(%.3f-%.3f over %d rounds)\n",
                oque.constData(), copia.Base, copia.Nosso, 1.0 / copia.Razao, 1.0 / copia.Maxima,
                1.0 / copia.Minima, copia.Rodadas);
            // Only the comparison with ExecutarSQL decides the exit code; the COPY figure is just
            // printed.
            rc = ok ? 0 : 1;
        }
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        // Code 2 tells a run that failed from one that finished over the limit, which gives 1.
        rc = 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 2;
    }
    // Reached after success and after a caught failure alike; an exception during removal leaves
    // the exit code as it was.
    try {
        BancoPrivado::Remover(pasta);
    } catch (const std::exception&) {
    }
    return rc;
}

#include "bench_classenegocio.moc"
