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
