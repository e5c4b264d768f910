// The NCM file reader splits a record's bytes and decodes only the values it is asked for: each
// value must be the one the decoded record's split gives, in either encoding, and the file's
// lines are counted as the text-file line count counts them.

#include <gtest/gtest.h>

#include <QFile>

#include "PastaTemporaria.h"
#include "U_FuncoesBasicas.h"
#include "U_TIPIArquivoCSV.h"

namespace {

// Each record is read from a file of its own, so the encoding is the one the file implies.
QStringList ValoresPorBytes(const TArquivoCSVTIPI& arquivo, const QByteArray& registro) {
    std::vector<TArquivoCSVTIPI::TTrecho> trechos;
    arquivo.DividirBytes(registro, trechos);
    QStringList valores;
    for (const TArquivoCSVTIPI::TTrecho& t : trechos)
        valores << arquivo.Valor(registro, t);
    return valores;
}

TEST(NcmLeituraBytes, ValuesMatchTheSplitOfTheDecodedRecord) {
    const QByteArray casos[] = {
        "",
        ";",
        "a;b;c",
        "a;b;c;",
        "a;;c;;",
        "\"a;b\";c",
        "\"a\"\"b\";\"\"",
        "\"aberta;sem fim",
        "x\"y;\"z",
        "\"a\"b\";c\"",
        "\"abc\"\"",
        "\";\";\"",
        "\"a\nb\";c",
        "caf\xc3\xa9;\"a\xc3\xa7\xc3\xa3o;x\";fim",
        "\xef\xbb\xbf\"bom\";1",
        "caf\xe9;\"a\xe7\xe3o;x\";\x80\x81\x9f",
        "\"a\"\"\"",
        "\"\";\"x\"\"\"y\";z",
        "\"a\"x\"b\";c;\"",
        "a;\"b\"\"",
    };
    for (const QByteArray& registro : casos) {
        // The same bytes as the only record of a UTF-8 file (when valid) and of a
        // Windows-1252 one (a leading byte past ASCII that is not UTF-8 forces it).
        for (const QByteArray& arquivoBytes : {registro, QByteArray("\xff\r\n") + registro}) {
            TArquivoCSVTIPI arquivo(arquivoBytes);
            TArquivoCSVTIPI::TRegistro r;
            if (arquivoBytes.startsWith('\xff'))
                arquivo.Ler(r);
            if (!arquivo.Ler(r))
                r = TArquivoCSVTIPI::TRegistro();
            EXPECT_EQ(ValoresPorBytes(arquivo, r.Conteudo),
                      TArquivoCSVTIPI::Dividir(arquivo.Decodificar(r.Conteudo)))
                << registro.toHex().constData() << (arquivo.Utf8() ? " utf-8" : " windows-1252");
        }
    }
}

TEST(NcmLeituraBytes, RecordsEndAtLineBreaksOutsideQuotedValues) {
    struct Caso {
        QByteArray Arquivo;
        QList<QByteArray> Registros;
    };
    const Caso casos[] = {
        {"a;\"x\ny\";b\r\nc", {"a;\"x\ny\";b", "c"}},
        {"\"x\"\"\r\"\";\"\n\"\r\nz", {"\"x\"\"\r\"\";\"", "\"", "z"}},
        {"a\"x\ny\"\rz", {"a\"x", "y\"", "z"}},
        {"\"a\"x\"\ny\"", {"\"a\"x\"", "y\""}},
        {"a;\"x\nb", {"a;\"x", "b"}},
        {"\"a\"\"b\nc", {"\"a\"\"b", "c"}},
        {"\n\r\n;\"\"\n", {"", "", ";\"\""}},
    };
    for (const Caso& c : casos) {
        TArquivoCSVTIPI arquivo(c.Arquivo);
        TArquivoCSVTIPI::TRegistro r;
        QList<QByteArray> registros;
        while (arquivo.Ler(r))
            registros << QByteArray(r.Conteudo.constData(), r.Conteudo.size());
        EXPECT_EQ(registros, c.Registros) << c.Arquivo.toHex().constData();
    }
}

TEST(NcmLeituraBytes, CountsLinesAsTheTextFileCount) {
    PastaTemporaria pasta;
    const QString caminho = pasta.Caminho() + QStringLiteral("linhas.txt");
    const QByteArray casos[] = {"",     "a",          "a\n",      "a\r\n",    "a\rb",
                                "\n\n", "\r\n\r\n",   "a\r\r\nb", "\n\r",     "a\nb\r",
                                "\r",   "x;\"y\nz\"", "\r\n",     "a\r\nb\nc"};
    for (const QByteArray& bytes : casos) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_EQ(TArquivoCSVTIPI(bytes).ContarLinhas(),
                  FuncoesBasicas::ContarLinhasArquivoTexto(caminho))
            << bytes.toHex().constData();
    }
}

}  // namespace
