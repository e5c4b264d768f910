// The EFD archive's two heavy steps against their physical limits, in one run:
//  - download: a 50 MB archive read through the request's download query and saved as the
//    window saves it, against one binary PQexecParams read of the same bytea plus one file
//    write (limit 1.5x);
//  - zip: the runner's archive of a 200 MB text, against zlib's compress2 of the same bytes at
//    the same level (limit 1.5x).
// Five rounds after a warm-up, both in turn; medians with the spread.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   sped_download   (exit code 1 when a median ratio passes its limit)

#include <zlib.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "BancoBench.h"
#include "U_AgendamentoSped.h"
#include "U_ConexaoServidorDBO.h"
#include "U_ZipArquivo.h"

namespace {

// Matches the CNPJ written out in the SQL literals below, so both have to change together;
// otherwise the download object would look for a taxpayer the inserted row does not have.
const QString kContribDownload = QStringLiteral("11111111000191");
constexpr int kRodadasDownload = 5;
constexpr double kLimiteDownload = 1.5;
// 52,428,800 bytes: a multiple of 4, which the random fill depends on, and small enough for the
// int length PQexecParams takes.
constexpr qsizetype kArquivoZip = 50 * 1024 * 1024;
constexpr qsizetype kTextoEfd = 200 * 1024 * 1024;

// Text shaped like an EFD file: '|'-separated records with numbers and repeated codes.
QByteArray TextoEfd(qsizetype Tamanho) {
    QByteArray t;
    // The loop tests the size before appending, so the last record can run past Tamanho. A record
    // stays under 100 bytes, so the extra 200 avoids a reallocation at the end.
    t.reserve(Tamanho + 200);
    // A fixed seed gives the same text in every run, which keeps compression times comparable
    // between runs.
    QRandomGenerator g(42);
    while (t.size() < Tamanho) {
        t += "|C170|";
        t += QByteArray::number(g.bounded(1, 999));
        t += "|P";
        t += QByteArray::number(g.bounded(1, 20000));
        t += "|PRODUTO DE TESTE|";
        // The upper bound is exclusive, so the drawn number is 1 to 99999 and the value 0.01 to
        // 999.99; 12345 becomes "123.45".
        t += QByteArray::number(g.bounded(1, 100000) / 100.0, 'f', 2);
        t += "|UN|5102|000|18,00|\r\n";
    }
    // Cuts to the exact size, which may leave the last record incomplete. That does no harm here
    // because the text is only compressed, not parsed.
    t.truncate(Tamanho);
    return t;
}

// Shared by both download sides, so the cost of the file write weighs on each alike. QSaveFile
// writes to a temporary file and puts it in place at commit, so each round replaces the previous
// round's file.
void Gravar(const QString& Caminho, const QByteArray& Dados) {
    QSaveFile f(Caminho);
    // The tests run left to right: open, write, commit. A short write counts as a failure and
    // prevents the commit.
    if (!f.open(QIODevice::WriteOnly) || f.write(Dados) != Dados.size() || !f.commit()) {
        std::fprintf(stderr, "write %s failed\n", qPrintable(Caminho));
        std::exit(2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        TBancoBench banco;
        TConexaoServidorDBO con;
        banco.Conectar(con);
        // A plain libpq session beside the one in con. It prepares the data and serves the
        // baseline read, and is closed by hand once the download comparison is over.
        PGconn* pq = banco.SessaoPq();
        // The archive: incompressible bytes, as a zip's are.
        QByteArray arquivo(kArquivoZip, Qt::Uninitialized);
        QRandomGenerator g(7);
        // Fills four bytes per step. The buffer starts uninitialized, so a size that is not a
        // multiple of 4 would leave up to three bytes at the end unset.
        for (qsizetype i = 0; i + 4 <= arquivo.size(); i += 4) {
            const quint32 v = g.generate();
            std::memcpy(arquivo.data() + i, &v, 4);
        }
        // The user, taxpayer and establishment go in first, since the schedule row inserted next
        // names all three.
        Bench::Exigir(pq,
                      "insert into tab_usuario (cnpj_licenca, cod_usuario, nom_usuario, "
                      "lgn_usuario, snh_usuario) values ('11111111000191', 1, 'Administrador', "
                      "'adm', 'X');"
                      "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                      "cnpj_licenca) values ('11111111000191', 'Alvo', '11111111000191');"
                      "insert into tab_festabelecimento (cod_fcontribuinte, "
                      "cod_festabelecimento, nom_estabelecimento, cnpj_licenca) values "
                      "('11111111000191', '11111111000191', 'Matriz', '11111111000191')");
        {
            const QByteArray sql =
                "insert into tab_agendamento_sped (cod_fcontribuinte, cod_festabelecimento, "
                "cod_fcontabilista, flg_tipo_arq_sped, num_versao_arq_sped, "
                "flg_tipo_escrituracao, perfil_contribuinte, flg_status_processamento, "
                "des_arquivo, dta_agendamento, dta_inicio_escrita, "
                "dta_final_escrita, cod_usuario, cnpj_licenca, txt_arquivo_sped) values "
                "('11111111000191', '11111111000191', 'C1', 'PC', '006', '0', '0', '2', "
                "'ARQUIVO.TXT', localtimestamp, date '2024-01-01', "
                "date '2024-01-31', 1, '11111111000191', $1)";
            // The archive travels as the single parameter $1 in binary format (1), so it needs no
            // escaping. Its length comes from tamanhos, as the bytes may include zeros.
            const char* valores[] = {arquivo.constData()};
            const int tamanhos[] = {int(arquivo.size())};
            const int formatos[] = {1};
            PGresult* r =
                PQexecParams(pq, sql.constData(), 1, nullptr, valores, tamanhos, formatos, 0);
            if (PQresultStatus(r) != PGRES_COMMAND_OK) {
                std::fprintf(stderr, "insert: %s\n", PQresultErrorMessage(r));
                return 2;
            }
            PQclear(r);
        }
        // The insert does not set id_agendamento_sped; both sides expect its row under id 1, the
        // first in a new cluster. An insert into this table ahead of it would break that.
        const QString chave = QStringLiteral("1");
        auto pedido = TClasseNegocio::Novo<TAgendamentoSped>(&con);
        pedido->cod_fcontribuinte = kContribDownload;
        pedido->Setcnpj_licenca(kContribDownload);
        pedido->Setcod_usuario(1);
        QTemporaryDir pasta;
        const QString destino = pasta.path() + QStringLiteral("/ARQUIVO.TXT.zip");

        // Baseline: one read and one write. The final argument 1 asks for a binary result, so the
        // bytea arrives as raw bytes rather than as text to decode.
        const auto bruto = [&] {
            const char* sql =
                "select txt_arquivo_sped from tab_agendamento_sped where id_agendamento_sped = 1";
            PGresult* r = PQexecParams(pq, sql, 0, nullptr, nullptr, nullptr, nullptr, 1);
            if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1) {
                std::fprintf(stderr, "read: %s\n", PQresultErrorMessage(r));
                std::exit(2);
            }
            // fromRawData copies nothing: dados points into the result r, so the file must be
            // written before PQclear releases that memory.
            const QByteArray dados =
                QByteArray::fromRawData(PQgetvalue(r, 0, 0), PQgetlength(r, 0, 0));
            Gravar(destino, dados);
            PQclear(r);
        };
        // Measured side. An absent result or one of another length ends the run with code 2, so a
        // failed download is not timed as a fast one.
        const auto baixar = [&] {
            const std::optional<QByteArray> dados = pedido->LerArquivoSped(chave);
            if (!dados || dados->size() != arquivo.size()) {
                std::fprintf(stderr, "download: wrong archive\n");
                std::exit(2);
            }
            Gravar(destino, *dados);
        };
        const Bench::TComparacao d = Bench::Comparar(kRodadasDownload, bruto, baixar);
        const bool okDownload = Bench::Relatar("sped_download 50 MB", "binary PQexecParams + write",
                                               "download", d, kLimiteDownload);
        PQfinish(pq);
        // Releases the 50 MB before the larger zip buffers are allocated. The lambda baixar refers
        // to this array for its size check, so it must not be called after this point.
        arquivo = QByteArray();

        const QByteArray texto = TextoEfd(kTextoEfd);
        // compressBound gives the worst-case output size, so compress2 cannot run out of room. The
        // buffer is allocated once, outside the timed code.
        QByteArray saida(qsizetype(compressBound(uLong(texto.size()))), Qt::Uninitialized);
        const auto compressao = [&] {
            // compress2 reads the capacity from this variable and writes the compressed size back
            // into it, so it has to be set again on every call.
            uLongf tamanho = uLongf(saida.size());
            if (compress2(reinterpret_cast<Bytef*>(saida.data()), &tamanho,
                          reinterpret_cast<const Bytef*>(texto.constData()), uLong(texto.size()),
                          6) != Z_OK) {
                std::fprintf(stderr, "compress2 failed\n");
                std::exit(2);
            }
        };
        const auto zip = [&] {
            const QByteArray z = ZipArquivo::ZiparUmArquivo(texto, QStringLiteral("ARQUIVO.TXT"));
            if (z.isEmpty())
                std::exit(2);
        };
        const Bench::TComparacao z = Bench::Comparar(kRodadasDownload, compressao, zip);
        const bool okZip = Bench::Relatar("sped_download zip 200 MB", "compress2 level 6", "zip", z,
                                          kLimiteDownload);
        // Both comparisons have already run and been reported here, so a download over its limit
        // does not hide the zip figures.
        return okDownload && okZip ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sped_download: %s\n", e.what());
        return 2;
    }
}
