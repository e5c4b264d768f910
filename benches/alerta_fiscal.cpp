// Cost of the tax-classification tool (the ERP's products and taxation codes read, the XML
// loaded and walked, the list of updates built and the script written) against loading the same
// XML with QDomDocument and writing the same number of script lines, in the same run.
// Runs on a private cluster of its own in the temporary folder.
//
//   alerta_fiscal [N]   (default 50000 products; exit code 1 when the tool takes over 3x)
#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_ProcessaAlertaFiscal.h"

namespace {

qint64 Barra(int i) {
    return 7890000000000LL + i;
}

void PrepararBanco(PGconn* pq, int n) {
    Bench::Exigir(pq,
                  "CREATE TABLE produt2 (pr_codint NUMERIC(8), pr_cbarra VARCHAR(14), "
                  "lj_associacao NUMERIC(4));"
                  "CREATE TABLE tributac (lj_associacao NUMERIC(4), tr_codig NUMERIC(4), "
                  "tr_tipo CHAR(1), aliquota NUMERIC(5,2), tr_descri VARCHAR(30));"
                  "INSERT INTO tributac VALUES (1, 1, 'T', 18, 'T18'), (1, 2, 'T', 12, 'T12'), "
                  "(1, 3, 'F', 18, 'F18'), (1, 4, 'R', 18, 'R18'), (1, 5, 'I', 0, 'I0');");
    const QByteArray sql = QStringLiteral(
                               "INSERT INTO produt2 SELECT g, CAST(%1 + g AS VARCHAR), 1 "
                               "FROM generate_series(1, %2) g; ANALYZE produt2;")
                               .arg(Barra(0))
                               .arg(n)
                               .toUtf8();
    Bench::Exigir(pq, sql.constData());
}

void GravarXml(const QString& caminho, int n) {
    static const char* const csts[] = {"000", "060", "020", "040"};
    static const char* const aliquotas[] = {"18.00", "18", "12.00", "0"};
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Alerta>\n  <Tributacoes>\n";
    for (int i = 1; i <= n; ++i) {
        xml += "    <Produto>\n      <CodigoInterno>" + QByteArray::number(Barra(i)) +
               "</CodigoInterno>\n      <IcmsCstSaida>" + csts[i % 4] +
               "</IcmsCstSaida>\n      <IcmsSaida>" + aliquotas[i % 4] +
               "</IcmsSaida>\n    </Produto>\n";
    }
    xml += "  </Tributacoes>\n</Alerta>\n";
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size())
        throw EVorstalError(QStringLiteral("Não foi possível gravar o XML do bench."));
}

// The yardstick: the XML into a DOM, and as many lines written as the script has.
void Base(const QString& xml, const QString& script, int linhas) {
    QFile f(xml);
    f.open(QIODevice::ReadOnly);
    QDomDocument documento;
    if (!documento.setContent(&f))
        std::exit(2);
    QByteArray texto;
    for (int i = 1; i <= linhas; ++i)
        texto += "update produt set tr_codig = " + QByteArray::number(i % 5) +
                 " where lj_associacao = 1 and pr_codint = " + QByteArray::number(i) + ";\r\n";
    QSaveFile s(script);
    s.open(QIODevice::WriteOnly);
    s.write(texto);
    s.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 50000;
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PrepararBanco(pq, n);
        PQfinish(pq);
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        QTemporaryDir pasta;
        const QString xml = pasta.filePath(QStringLiteral("alerta.xml"));
        const QString script = pasta.filePath(QStringLiteral("script.txt"));
        GravarXml(xml, n);

        qint64 linhas = 0;
        const Bench::TComparacao c = Bench::Comparar(
            5, [&] { Base(xml, script, n); },
            [&] {
                TProcessaAlertaFiscal processo(&conexao);
                processo.Processar(QStringLiteral("1"), xml);
                processo.GravarScript(script);
                linhas = processo.CDS_UpdateProdut()->RecordCount();
            });
        std::printf("alerta_fiscal: %d produtos no XML e em produt2, %lld linhas de script\n", n,
                    linhas);
        std::printf("  DOM + linhas %.1f ms, ferramenta %.1f ms (medianas de %d rodadas)\n", c.Base,
                    c.Nosso, c.Rodadas);
        std::printf("  razão %.2f (rodadas de %.2f a %.2f; limite 3,00)\n", c.Razao, c.Minima,
                    c.Maxima);
        if (linhas != n) {
            std::fprintf(stderr, "a ferramenta gerou %lld linhas em vez de %d\n", linhas, n);
            return 2;
        }
        return c.Razao > 3.0 ? 1 : 0;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s\n%s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        return 2;
    }
}
