// How the NCM/TIPI import reads its file (line ends, encodings, quoted values, a file without
// data) and how the export writes values the import must get back whole.

#include <gtest/gtest.h>

#include <QFile>

#include "BancoEsquemaTeste.h"
#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "TesteBanco.h"
#include "U_TIPI.h"
#include "U_VorstalException.h"

namespace {

using BancoEsquemaTeste::Valor;

// Drives TTIPI's import and export through real files and a tab_ftipi of the test's own. Each test
// writes or exports ncm.csv in a temporary folder, imports it, and then compares the counters, the
// stored rows and the file of rejected lines. Rows are compared as one text that the server builds
// in key order, so a single string equality covers the whole table. SetUp rebuilds the schema, so
// no test sees another's rows.
const QString kEsquema = QStringLiteral("teste_ncm_arquivo");

// concat_ws skips nulls, so the coalesce holds the place of a missing end date: without it
// "2024-01-01|-|S" would read "2024-01-01|S". Rows are joined by " / " in key order.
const QString kLinhasSQL = QStringLiteral(
    "select string_agg(concat_ws('|', cod_fncm, cod_ftipi, des_ncm, cod_unidade, alq_ipi, "
    "dta_vigencia, coalesce(dta_validade::text, '-'), flg_ativo), ' / ' order by cod_fncm, "
    "cod_ftipi) from tab_ftipi");

// Every column but the integration date, and the count, of the whole table.
const QString kTabelaSQL = QStringLiteral(
    "select count(*) || ':' || md5(string_agg(concat_ws('|', cod_fncm, cod_ftipi, des_ncm, "
    "cod_unidade, alq_ipi, dta_vigencia, dta_validade, flg_ativo), ';' order by cod_fncm, "
    "cod_ftipi)) from tab_ftipi");

// Opening with WriteOnly truncates, so a shorter case leaves no tail of the previous one. The file
// is closed on return, before the import opens it.
void Gravar(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The marker text keeps a missing file distinct from an empty one in comparisons.
QByteArray Ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

class NcmArquivo : public ::testing::Test {
  protected:
    // The search_path set ahead of the script makes its unqualified names land in the test's
    // schema. The connection is opened only after the tables exist.
    void SetUp() override {
        QFile ddl(CaminhosTeste::PastaFonte() + QStringLiteral("/db/tables/080_tipi.sql"));
        ASSERT_TRUE(ddl.open(QIODevice::ReadOnly));
        TesteBanco::Executar(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1; "
                                            "SET search_path = %1; ")
                                 .arg(kEsquema) +
                             QString::fromUtf8(ddl.readAll()));
        con_ = BancoEsquemaTeste::NovaConexao(kEsquema);
        tipi_ = TClasseNegocio::Novo<TTIPI>(con_.get());
        arquivo_ = pasta_.Caminho() + QStringLiteral("ncm.csv");
        rejeitados_ = pasta_.Caminho() + QStringLiteral("ncm_REJEITADOS.csv");
    }
    // tipi_ was built on the raw pointer of con_, so it must go before the connection does.
    void TearDown() override {
        tipi_.reset();
        con_.reset();
    }
    TImpotacaoNCM Importar(bool desativar = false) {
        return tipi_->ImportaTIPI(arquivo_, QStringLiteral("01/03/2024"), desativar, total_,
                                  atual_);
    }
    QString V(const QString& sql) { return Valor(*con_, sql); }
    void SQL(const QString& sql) { BancoEsquemaTeste::Executar(*con_, sql); }

    PastaTemporaria pasta_;
    std::unique_ptr<TConexaoServidor> con_;
    TNegocioPtr<TTIPI> tipi_;
    QString arquivo_;
    QString rejeitados_;
    int total_ = 0;
    int atual_ = 0;
};

// Five mixes of line end, encoding and BOM must give identical rows. Along the way "1,5" is stored
// as 1.5000, an empty end date as null and an empty FLG_ATIVO as S, and the doubled quotes become
// single ones.
TEST_F(NcmArquivo, LineEndsAndEncodingsStoreTheSameRows) {
    // The same lines in the file's encoding: accents, a quoted value holding the separator and
    // a quote, and a seven-digit NCM that is rejected as read.
    const QString linhas[] = {
        QStringLiteral("COD_FNCM;COD_FTIPI;DES_NCM;COD_UNIDADE;ALQ_IPI;DTA_VIGENCIA;"
                       "DTA_VALIDADE;FLG_ATIVO"),
        QStringLiteral("99000001;0;AÇÚCAR DE CANA;KG;0;01/01/2024;31/12/2030;S"),
        QStringLiteral("1234567;0;SETE DÍGITOS;UN;0;01/01/2024;;S"),
        QStringLiteral("99000002;0;\"FEIJÃO; ARROZ \"\"TIPO 1\"\"\";KG;1,5;01/01/2024;;"),
    };
    const QString esperado = QStringLiteral(
        "99000001|0|AÇÚCAR DE CANA|KG|0.0000|2024-01-01|2030-12-31|S / "
        "99000002|0|FEIJÃO; ARROZ \"TIPO 1\"|KG|1.5000|2024-01-01|-|S");
    struct Caso {
        const char* nome;
        const char* fim;
        bool utf8;
        bool bom;
    };
    const Caso casos[] = {
        {"CR LF, Windows-1252", "\r\n", false, false},
        {"CR, Windows-1252", "\r", false, false},
        {"LF, UTF-8", "\n", true, false},
        {"CR LF, UTF-8 com BOM", "\r\n", true, true},
        {"CR, UTF-8 com BOM", "\r", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this, the second case would find both keys already stored and could not count
        // two inserts.
        SQL(QStringLiteral("delete from tab_ftipi"));
        QByteArray bytes = c.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        QByteArray rejeitada;
        for (const QString& l : linhas) {
            // Latin-1 stands in for Windows-1252: the accented letters used here have the same
            // byte in both.
            const QByteArray linha = (c.utf8 ? l.toUtf8() : l.toLatin1()) + QByteArray(c.fim);
            bytes += linha;
            if (l.startsWith(QLatin1String("1234567")))
                rejeitada = linha;
        }
        Gravar(arquivo_, bytes);
        const TImpotacaoNCM r = Importar();
        EXPECT_EQ(r.NumInseridos, 2u);
        EXPECT_EQ(r.NumRejeitados, 1u);
        // Four lines: the header and three data lines, the rejected one included.
        EXPECT_EQ(total_, 4);
        EXPECT_EQ(V(kLinhasSQL), esperado);
        // Offset just past the first line end, so the slice compared below holds the header with
        // its BOM, if any. The rejects file must repeat those bytes and then the bad line byte for
        // byte, in the encoding and line end of the input.
        const qsizetype cabecalho = bytes.indexOf(c.fim) + qsizetype(qstrlen(c.fim));
        EXPECT_EQ(Ler(rejeitados_), bytes.left(cabecalho) + rejeitada);
    }
}

// Covers an empty file, a header with no line end, and headers followed only by blank lines. The
// import runs with desativar on, the setting under which a file without rows could otherwise
// retire the stored one.
TEST_F(NcmArquivo, FileWithoutDataIsReportedAndChangesNothing) {
    SQL(
        QStringLiteral("insert into tab_ftipi (cod_fncm, cod_ftipi, des_ncm, flg_ativo) values "
                       "('11111111', 0, 'JA CADASTRADO', 'S')"));
    const QByteArray cabecalho = "COD_FNCM;COD_FTIPI;DES_NCM";
    const QByteArray casos[] = {"", cabecalho, cabecalho + "\r\n", cabecalho + "\r\r\r",
                                "\xEF\xBB\xBF" + cabecalho + "\n\n"};
    for (const QByteArray& bytes : casos) {
        SCOPED_TRACE(bytes.toStdString());
        Gravar(arquivo_, bytes);
        try {
            Importar(true);
            ADD_FAILURE() << "imported";
        } catch (const EVorstalAlert& e) {
            EXPECT_EQ(e.Message,
                      QStringLiteral("O arquivo não contém registros para importar: ") + arquivo_);
        }
        // concat_ws drops nulls, so a bare "1" says three things: one row is left, it has no end
        // date and it has no integration date.
        EXPECT_EQ(V(QStringLiteral("select concat_ws('|', count(*), max(dta_validade), "
                                   "max(dta_integracao)) from tab_ftipi")),
                  QStringLiteral("1"));
        EXPECT_FALSE(QFile::exists(rejeitados_));
    }
}

// The altered description holds CR LF, quotes, a lone LF and semicolons, one of them as its last
// character: chr(13), chr(10) and chr(59) are CR, LF and ";".
TEST_F(NcmArquivo, ExportedSeedTableImportsBackUnchanged) {
    SQL(QStringLiteral(
        "insert into tab_ftipi select * from public.tab_ftipi; "
        "update tab_ftipi set des_ncm = concat('LINHA UM', chr(13), chr(10), 'LINHA \"DOIS\"', "
        "chr(59), ' TRÊS', chr(10), chr(59)) where cod_fncm = '01012100'"));
    // Makes sure the round trip exercises quoting on many real rows and not just on the altered
    // one.
    ASSERT_GT(V(QStringLiteral("select count(*) from tab_ftipi where des_ncm like '%;%'")).toInt(),
              1000);
    const QString antes = V(kTabelaSQL);

    tipi_->ExportaTIPI(arquivo_);
    // With the table emptied, what the import stores can come only from the file, and each row
    // counts as an insert.
    SQL(QStringLiteral("delete from tab_ftipi"));
    const TImpotacaoNCM r = Importar();
    EXPECT_EQ(r.NumRejeitados, 0u);
    // The part of kTabelaSQL's result before the colon is the row count; the rest is the hash.
    EXPECT_EQ(QString::number(r.NumInseridos), antes.section(QLatin1Char(':'), 0, 0));
    EXPECT_EQ(V(kTabelaSQL), antes);
    // The hash shows only that something differs; this shows the text itself, and also proves that
    // the update above did reach a row.
    EXPECT_EQ(V(QStringLiteral("select des_ncm from tab_ftipi where cod_fncm = '01012100' and "
                               "cod_ftipi = 0")),
              QStringLiteral("LINHA UM\r\nLINHA \"DOIS\"; TRÊS\n;"));
}

}  // namespace
