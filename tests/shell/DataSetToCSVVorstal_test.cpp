// CSV exporter: bytes written for each kind of value, separator rules, both ways of writing, and
// failures that leave no file behind.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <stdexcept>

#include "PastaTemporaria.h"
#include "U_ClientDataSet.h"
#include "U_DataSetToCSVVorstal.h"

namespace {

// A missing file gives a marker text instead of an empty array, so it cannot be mistaken for an
// empty file in a comparison.
QByteArray Ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

// Hidden entries are listed too, so a working file left behind by the exporter would be noticed.
QStringList Arquivos(const QString& pasta) {
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Fields A (integer) and B (text) with the given rows.
void DoisCampos(TClientDataSet& ds, const QList<QPair<qint64, QString>>& linhas) {
    // The field definitions must be complete before CreateDataSet, which builds the fields from
    // them. With an empty list of rows the dataset is still open and has its two fields.
    ds.FieldDefs().Add(QStringLiteral("A"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("B"), ftString, 40);
    ds.CreateDataSet();
    for (const auto& [a, b] : linhas) {
        ds.Append();
        ds.FieldByName(QStringLiteral("A"))->SetAsInteger(a);
        ds.FieldByName(QStringLiteral("B"))->SetAsString(b);
        ds.Post();
    }
}

// One export and its expected bytes. The dataset is built by a function because each case gets a
// new one, some with fields of their own.
struct CasoCsv {
    const char* nome;
    std::function<void(TClientDataSet&)> montar;
    QString separador;
    bool emMemoria;  // ExportarStringBuilder instead of Exportar
    QByteArray esperado;
};

}  // namespace

TEST(DataSetToCSVVorstal, WritesTheExpectedBytes) {
    const QList<CasoCsv> casos = {
        {"separator, CR and LF inside a value become blanks",
         [](TClientDataSet& ds) {
             // The value contains the separator, a CR and an LF, any of which would break the line
             // into wrong columns or rows if it were written as it is.
             DoisCampos(ds, {{1, QStringLiteral("x;y\r\nz")}});
         },
         QStringLiteral(";"), false, QByteArray::fromHex("413B423B0D0A313B78207920207A3B0D0A")},
        {"Windows-1252, also for the characters Latin-1 lacks",
         [](TClientDataSet& ds) {
             ds.FieldDefs().Add(QStringLiteral("C"), ftString, 20);
             ds.CreateDataSet();
             ds.Append();
             // The euro sign exists in Windows-1252 but not in Latin-1, so a plain Latin-1
             // conversion would lose it.
             ds.FieldByName(QStringLiteral("C"))->SetAsString(QStringLiteral("Ação €"));
             ds.Post();
         },
         QStringLiteral(";"), false, QByteArray::fromHex("433B0D0A41E7E36F20803B0D0A")},
        {"a separator given as two characters keeps the first",
         [](TClientDataSet& ds) {
             // Of "|;" only "|" counts: it is blanked inside the value, while the ";" stays,
             // giving "a b;c". It also follows the last field of every line.
             DoisCampos(ds, {{1, QStringLiteral("a|b;c")}});
         },
         QStringLiteral("|;"), false, QByteArray("A|B|\r\n1|a b;c|\r\n")},
        {"in memory: the same lines and one more empty line",
         [](TClientDataSet& ds) {
             // The same row as in the first case, so the extra line end is the one difference
             // between the two ways of writing.
             DoisCampos(ds, {{1, QStringLiteral("x;y\r\nz")}});
         },
         QStringLiteral(";"), true, QByteArray::fromHex("413B423B0D0A313B78207920207A3B0D0A0D0A")},
        {"fields but no rows: the header line only", [](TClientDataSet& ds) { DoisCampos(ds, {}); },
         QStringLiteral(";"), false, QByteArray("A;B;\r\n")},
        {"hidden fields too, under their captions; nulls empty; rows in order",
         [](TClientDataSet& ds) {
             // The second row has a null text, which comes out as nothing between two separators:
             // "2;;".
             DoisCampos(ds, {{1, QStringLiteral("um")}, {2, QString()}});
             // Hiding the field must not drop it from the file, and its caption replaces the field
             // name in the header.
             ds.FieldByName(QStringLiteral("B"))->SetVisible(false);
             ds.FieldByName(QStringLiteral("B"))->SetDisplayLabel(QStringLiteral("Descrição"));
         },
         QStringLiteral(";"), false, QByteArray("A;Descri\xE7\xE3o;\r\n1;um;\r\n2;;\r\n")},
        {"numbers and dates in the Brazilian form",
         [](TClientDataSet& ds) {
             ds.FieldDefs().Add(QStringLiteral("D"), ftDate);
             ds.FieldDefs().Add(QStringLiteral("V"), ftFloat);
             ds.CreateDataSet();
             ds.Append();
             ds.FieldByName(QStringLiteral("D"))->SetAsDate(QDate(2024, 3, 5));
             // The decimal point becomes a comma and no thousands mark is added: 1234.5 is written
             // as 1234,5.
             ds.FieldByName(QStringLiteral("V"))->SetAsFloat(1234.5);
             ds.Post();
         },
         QStringLiteral(";"), false, QByteArray("D;V;\r\n05/03/2024;1234,5;\r\n")},
    };
    for (const CasoCsv& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new folder and dataset per case keep the folder listing below free of files from
        // earlier cases.
        PastaTemporaria pasta;
        TClientDataSet ds;
        caso.montar(ds);
        TDataSetToCSVVorstal csv;
        csv.SetDataSet(&ds);
        csv.SetCaractereSeparador(caso.separador);
        csv.SetPathDestino(pasta.Caminho() + QStringLiteral("lista.csv"));
        caso.emMemoria ? csv.ExportarStringBuilder() : csv.Exportar();
        // Compared as spaced hex, so that a difference in line ends or accented letters is
        // readable in the failure text.
        EXPECT_EQ(Ler(csv.PathDestino()).toHex(' '), caso.esperado.toHex(' '));
        EXPECT_EQ(Arquivos(pasta.Caminho()), QStringList{QStringLiteral("lista.csv")});
        // The export walks the caller's own dataset and leaves it at the end, without returning to
        // the row it was on.
        EXPECT_TRUE(ds.Eof());
    }
}

TEST(DataSetToCSVVorstal, DefaultsAndDatasetWithoutFields) {
    TDataSetToCSVVorstal csv;
    EXPECT_EQ(csv.CaractereSeparador(), QStringLiteral(";"));

    PastaTemporaria pasta;
    csv.SetPathDestino(pasta.Caminho() + QStringLiteral("vazio.csv"));
    csv.Exportar();  // no dataset: no file
    EXPECT_FALSE(QFile::exists(csv.PathDestino()));
    TClientDataSet semCampos;
    // A dataset that was never given fields is treated like no dataset at all: Exportar writes no
    // file.
    csv.SetDataSet(&semCampos);
    csv.Exportar();
    EXPECT_FALSE(QFile::exists(csv.PathDestino()));
    // The in-memory way does create a file here. With no header and no rows, what remains is the
    // extra line end it adds to every export.
    csv.ExportarStringBuilder();  // the one empty line
    EXPECT_EQ(Ler(csv.PathDestino()), QByteArray("\r\n"));
}

TEST(DataSetToCSVVorstal, FailuresRaiseAndLeaveNoFile) {
    PastaTemporaria pasta;
    TClientDataSet ds;
    DoisCampos(ds, {{1, QStringLiteral("um")}});
    TDataSetToCSVVorstal csv;
    csv.SetDataSet(&ds);

    for (const bool emMemoria : {false, true}) {
        SCOPED_TRACE(emMemoria ? "ExportarStringBuilder" : "Exportar");
        // Captures by reference, so each call uses the path and separator set just before it.
        const auto exportar = [&] { emMemoria ? csv.ExportarStringBuilder() : csv.Exportar(); };

        csv.SetPathDestino(QString());
        // The exception is caught by hand because its text is checked as well, which EXPECT_THROW
        // cannot do.
        try {
            exportar();
            ADD_FAILURE() << "an empty path was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "O Atributo PathDestino é de preenchimento Obrigatório");
        }

        // The path is valid this time, so the missing separator is the sole reason to fail.
        csv.SetPathDestino(pasta.Caminho() + QStringLiteral("sem_separador.csv"));
        csv.SetCaractereSeparador(QString());
        try {
            exportar();
            ADD_FAILURE() << "an empty separator was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "O Atributo CaractereSeparador é de preenchimento Obrigatório");
        }
        // The separator is put back, or the next export would fail for lack of it and not because
        // of its folder. The second round needs it too.
        csv.SetCaractereSeparador(QStringLiteral(";"));

        // The exporter does not create missing folders; it raises an error.
        csv.SetPathDestino(pasta.Caminho() + QStringLiteral("nao_existe/lista.csv"));
        EXPECT_THROW(exportar(), std::runtime_error);

        // Runs after the three failures of each round, so neither a partial file nor a new folder
        // may have appeared.
        EXPECT_EQ(Arquivos(pasta.Caminho()), QStringList());
    }
}
