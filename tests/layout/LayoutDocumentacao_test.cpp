#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "LayoutTeste.h"
#include "PastaTemporaria.h"
#include "U_LayoutLoteSQL.h"
#include "VariavelDeAmbiente.h"

namespace {

void CamposDoc(TLayoutTeste& l) {
    l.Campo(1, QStringLiteral("COD"), tclString, 4);
    l.Campo(2, QStringLiteral("QTD"), tclInteger, 3);
    l.Campo(3, QStringLiteral("VLR"), tclCurrency, 8, 2, QStringLiteral("0.50"));
}

// The documentation: the definitions as a table of 50-character columns, then the rows
// loaded, each value cut or completed to its field's size.
TEST(LayoutDocumentacao, DefinicoesELinhasCarregadas) {
    PastaTemporaria pasta;
    VariavelDeAmbiente app("LEDRAVON_APP_DIR", pasta.Caminho().toLocal8Bit());
    auto l = TLayoutTeste::Novo(CamposDoc, QStringLiteral("|"));
    l->ImportarLinhaToDateSetInterno(QStringLiteral("ABCDEF|12|3,25"), 1);
    l->ImportarLinhaToDateSetInterno(QStringLiteral("X|7|"), 2);
    const QStringList linhas = l->GerarDocumentacao().split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 1 + 3 + 1 + 2 + 1) << linhas.join(u'\n').toStdString();
    // Header and one row per definition, in IDX order, every column 50 wide.
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("IDX") + QString(47, u'-')))
        << linhas[0].toStdString();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(linhas[i].size() % 50, 0) << i;
    EXPECT_TRUE(
        linhas[1].startsWith(QStringLiteral("1") + QString(49, u' ') + QStringLiteral("COD")));
    EXPECT_TRUE(linhas[3].contains(QStringLiteral("VLR")));
    EXPECT_TRUE(linhas[3].contains(QStringLiteral("CUR")));
    // The rows: the separator drawn over each field's width, values cut to it.
    EXPECT_EQ(linhas[4], QStringLiteral("|---|--|-------"));
    EXPECT_EQ(linhas[5], QStringLiteral("ABCD12 3,25    "));
    EXPECT_EQ(linhas[6], QStringLiteral("X   7          "));
    EXPECT_EQ(linhas[7], QString());
}

// The table script of a layout class goes to SQL/TAB_<name>.sql only while SQL debugging is on.
TEST(LayoutDocumentacao, ScriptDaClasseSoComDepuracao) {
    PastaTemporaria pasta;
    VariavelDeAmbiente app("LEDRAVON_APP_DIR", pasta.Caminho().toLocal8Bit());
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(pasta.Caminho()));
    auto l = TLayoutTeste::Novo(CamposDoc, QStringLiteral("|"));
    {
        VariavelDeAmbiente depuracao("LEDRAVON_DEBUG_SQL", "0");
        l->SalvarScriptSQLClasseLayOut();
        EXPECT_FALSE(QDir(pasta.Caminho() + QStringLiteral("SQL")).exists());
    }
    {
        VariavelDeAmbiente depuracao("LEDRAVON_DEBUG_SQL", "1");
        l->SalvarScriptSQLClasseLayOut();
    }
    QDir::setCurrent(antes);
    EXPECT_EQ(l->NomeClasse(), QStringLiteral("TAB_Base"));
    QFile f(pasta.Caminho() + QStringLiteral("SQL/TAB_Base.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray script = f.readAll();
    EXPECT_TRUE(
        script.startsWith("CREATE TABLE TAB_BASE(  COD VARCHAR (4), QTD NUMERIC (3), VLR "
                          "NUMERIC (8,2) );"))
        << script.toStdString();
    EXPECT_TRUE(script.contains("COMMENT ON COLUMN TAB_Base.VLR IS 'Campo VLR';"))
        << script.toStdString();
}

// Rows of another dataset copied by column name, whatever the case and order; a column the
// source lacks takes its default; only the current row when asked.
TEST(LayoutDocumentacao, ImportarDataSetPorNome) {
    TClientDataSet origem;
    origem.FieldDefs().Add(QStringLiteral("qtd"), ftLargeint);
    origem.FieldDefs().Add(QStringLiteral("sobra"), ftString, 5);
    origem.FieldDefs().Add(QStringLiteral("Cod"), ftString, 10);
    origem.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
        origem.Append();
        origem.FieldByName(QStringLiteral("qtd"))->SetAsInteger(i * 10);
        origem.FieldByName(QStringLiteral("sobra"))->SetAsString(QStringLiteral("x"));
        origem.FieldByName(QStringLiteral("cod"))->SetAsString(QStringLiteral("C%1").arg(i));
        origem.Post();
    }
    auto l = TLayoutTeste::Novo(CamposDoc, QStringLiteral("|"));
    l->ImportarDataSet(&origem, false);
    TClientDataSet* ds = l->DataSetLayOut();
    ASSERT_EQ(ds->RecordCount(), 3);
    ds->First();
    EXPECT_EQ(TextoLinha(*ds), QStringLiteral("C1;10;0,5"));
    ds->Last();
    EXPECT_EQ(TextoLinha(*ds), QStringLiteral("C3;30;0,5"));

    origem.First();
    origem.Next();
    l->DataSetLayOut()->EmptyDataSet();
    l->ImportarDataSet(&origem, true);
    ASSERT_EQ(ds->RecordCount(), 1);
    ds->First();
    EXPECT_EQ(TextoLinha(*ds), QStringLiteral("C2;20;0,5"));
    l->ImportarDataSet(nullptr, false);
    EXPECT_EQ(ds->RecordCount(), 1);
}

// Rows moved over give the rows copied over: the same conversions (a longer text cut, a memo
// into a text field, a float into a currency, an integer into a large one), nulls, defaults of
// the columns the source lacks; the cursor on the last row, the source's moved cells left null.
TEST(LayoutDocumentacao, AssumirDataSetComoImportarDataSet) {
    const auto campos = [](TLayoutTeste& l) {
        CamposDoc(l);
        l.Campo(4, QStringLiteral("DTA"), tclDate, 8);
        l.Campo(5, QStringLiteral("OBS"), tclString, 6);
        l.Campo(6, QStringLiteral("TAXA"), tclCurrency, 8, 2);
        l.Campo(7, QStringLiteral("TIPO"), tclString, 2, 0, QStringLiteral("XY"));
        l.Campo(8, QStringLiteral("NOME"), tclString, 20);
    };
    TClientDataSet origem;
    origem.FieldDefs().Add(QStringLiteral("cod"), ftString, 10);
    origem.FieldDefs().Add(QStringLiteral("QTD"), ftInteger);
    origem.FieldDefs().Add(QStringLiteral("DTA"), ftDate);
    origem.FieldDefs().Add(QStringLiteral("OBS"), ftMemo);
    origem.FieldDefs().Add(QStringLiteral("TAXA"), ftFloat);
    origem.FieldDefs().Add(QStringLiteral("NOME"), ftString, 5);
    origem.CreateDataSet();
    const struct {
        const char* cod;
        QVariant qtd;
        QDate data;
        const char* obs;
        QVariant taxa;
        const char* nome;
    } linhas[] = {
        {"ABCDEFG", qint64(7), QDate(2024, 3, 1), "curta", 1.255, "Ana"},
        {"", QVariant(), QDate(), "bem mais longa", QVariant(), ""},
        {"Z", qint64(-3), QDate(2024, 12, 31), "", 0.0, "Bruno"},
    };
    for (const auto& c : linhas) {
        origem.Append();
        origem.FieldByName(QStringLiteral("COD"))->SetAsString(QString::fromUtf8(c.cod));
        origem.FieldByName(QStringLiteral("QTD"))->SetValue(c.qtd);
        if (c.data.isValid())
            origem.FieldByName(QStringLiteral("DTA"))->SetAsDate(c.data);
        origem.FieldByName(QStringLiteral("OBS"))->SetAsString(QString::fromUtf8(c.obs));
        origem.FieldByName(QStringLiteral("TAXA"))->SetValue(c.taxa);
        origem.FieldByName(QStringLiteral("NOME"))->SetAsString(QString::fromUtf8(c.nome));
        origem.Post();
    }
    auto copia = TLayoutTeste::Novo(campos, QStringLiteral("|"));
    copia->ImportarDataSet(&origem, false);
    auto movida = TLayoutTeste::Novo(campos, QStringLiteral("|"));
    movida->AssumirDataSet(origem);
    TClientDataSet* a = copia->DataSetLayOut();
    TClientDataSet* b = movida->DataSetLayOut();
    ASSERT_EQ(b->RecordCount(), 3);
    EXPECT_EQ(b->RecNo(), 3);
    for (a->First(), b->First(); !a->Eof(); a->Next(), b->Next()) {
        EXPECT_EQ(TextoLinha(*b).toStdString(), TextoLinha(*a).toStdString());
        EXPECT_EQ(movida->Exportarlinha(b).toStdString(), copia->Exportarlinha(a).toStdString());
    }
    b->First();
    EXPECT_EQ(TextoLinha(*b), QStringLiteral("ABCD;7;0,5;01/03/2024;curta;1,255;XY;Ana"));
    // A second load appends; the source's cells that needed no conversion went over (a text cut
    // to its field's size is converted, so the source keeps it).
    origem.First();
    EXPECT_TRUE(origem.FieldByName(QStringLiteral("NOME"))->IsNull());
    EXPECT_EQ(origem.FieldByName(QStringLiteral("COD"))->AsString(), QStringLiteral("ABCDEFG"));
    TClientDataSet vazia;
    vazia.FieldDefs().Add(QStringLiteral("COD"), ftString, 4);
    vazia.CreateDataSet();
    movida->AssumirDataSet(vazia);
    EXPECT_EQ(b->RecordCount(), 3);
}

// Inserts of many lines as one script: runs into the same table and columns joined into one
// insert, everything else kept as it stands and in its place.
TEST(LayoutDocumentacao, InsercoesJuntadas) {
    const struct {
        QStringList instrucoes;
        const char* script;
    } casos[] = {
        {{"insert into t (a, b) values (1, 'x')", "INSERT INTO t (a, b) VALUES(2, 'y');"},
         "insert into t (a, b) values (1, 'x');\nINSERT INTO t (a, b) VALUES (2, 'y')"},
        {{"insert into t (a, b) values (1, 'x')", "insert into t (a, b) values (2, 'y;(z')",
          "insert into t (a, b) values (to_date('01/02/2024', 'DD/MM/YYYY'), 'it''s')"},
         "insert into t (a, b) values (1, 'x'),(2, 'y;(z'),(to_date('01/02/2024', "
         "'DD/MM/YYYY'), 'it''s')"},
        {{"insert into t (a) values (1)", "update u set a = 1;", "insert into t (a) values (2)",
          "insert into v (a) values (3)", "  ", "insert into v (a) values (4) returning a",
          "insert into v (a) values (E'\\')')", "insert into v (a) values (5) -- fim\n"},
         "insert into t (a) values (1);\nupdate u set a = 1;\ninsert into t (a) values "
         "(2);\ninsert into v (a) values (3);\ninsert into v (a) values (4) returning "
         "a;\ninsert into v (a) values (E'\\')');\ninsert into v (a) values (5) -- fim\n"},
        {{"insert into t select 1", "insert into t (a) values (1), (2)"},
         "insert into t select 1;\ninsert into t (a) values (1), (2)"},
    };
    for (std::size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(LayoutLoteSQL::Juntar(casos[i].instrucoes).toStdString(), casos[i].script) << i;
}

}  // namespace
