// The NF-e table script generator: nothing on disk without the SQL debugging switch; with it one
// script per group table (the destination-state ICMS group has none) in SQL/ of the current
// folder, also when the XML import window is shown.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "PastaTemporaria.h"
#include "ProgramaBanco.h"
#include "TesteLayoutsNfe.h"
#include "TesteXml.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_LayOutNfeBase.h"
#include "U_MensagemRoteirizada.h"
#include "U_ProcImportacaoXmlNfe.h"
#include "U_ScriptSQLNFe.h"
#include "U_Win1252.h"
#include "VariavelDeAmbiente.h"

using namespace TesteLayoutsNfe;

namespace {

const QString kContribuinte = QStringLiteral("41555666000193");

QString Ler(const QString& Caminho) {
    QFile f(Caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Caminho.toStdString();
    return Win1252::Decodificar(f.readAll());
}

// The column names of a script's CREATE TABLE.
QStringList ColunasCriadas(const QString& Script) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^CREATE TABLE \\w+\\((.*?) \\);")).match(Script);
    EXPECT_TRUE(m.hasMatch()) << Script.left(200).toStdString();
    QStringList r;
    for (const QString& c : m.captured(1).split(u','))
        r << c.trimmed().section(u' ', 0, 0);
    return r;
}

// The scripts of the group tables in SQL/ of the folder, checked against the catalogue.
void ConferirScripts(const QString& Pasta) {
    const QDir sql(Pasta + QStringLiteral("SQL"));
    ASSERT_TRUE(sql.exists());
    const QStringList arquivos = sql.entryList({QStringLiteral("TAB_NFE*.sql")}, QDir::Files);
    EXPECT_EQ(arquivos.size(), 49) << arquivos.join(u' ').toStdString();
    QSet<QString> esperados;
    for (const TGrupo& g : kGrupos)
        if (qstrcmp(g.Classe, "TLayOutNFENICMSInterConsFinal") != 0)
            esperados << QString::fromLatin1(g.Tabela) + QStringLiteral(".SQL");
    QSet<QString> escritos;
    for (const QString& a : arquivos)
        escritos << a.toUpper();
    EXPECT_EQ(escritos, esperados);
    EXPECT_FALSE(escritos.contains(QStringLiteral("TAB_NFENICMSINTERCONSFINAL.SQL")));

    // The file keeps the unit's case, the statement names the table in capitals.
    EXPECT_TRUE(arquivos.contains(QStringLiteral("TAB_NFENICMSPart.sql")));
    EXPECT_TRUE(Ler(sql.filePath(QStringLiteral("TAB_NFENICMSPart.sql")))
                    .startsWith(QStringLiteral("CREATE TABLE TAB_NFENICMSPART( ")));

    // Group A whole: its two columns and their comments, each statement ended by "; ".
    EXPECT_EQ(Ler(sql.filePath(QStringLiteral("TAB_NFEA.sql"))),
              QStringLiteral("CREATE TABLE TAB_NFEA(  ID_REGA NUMERIC, ID_NFE VARCHAR (47) ); "
                             "COMMENT ON COLUMN TAB_NFEA.ID_REGA IS 'Identificador do Registro "
                             "Chave Primária'; COMMENT ON COLUMN TAB_NFEA.ID_NFE IS "
                             "'(infNFe)-Identificador da TAG a ser assinada'; \r\n"));

    const QStringList w = ColunasCriadas(Ler(sql.filePath(QStringLiteral("TAB_NFEW.sql"))));
    EXPECT_TRUE(w.contains(QStringLiteral("VLR_DESC")));
    EXPECT_TRUE(Ler(sql.filePath(QStringLiteral("TAB_NFEW.sql")))
                    .contains(QStringLiteral("COMMENT ON COLUMN TAB_NFEW.VLR_DESC IS")));
    const QStringList b = ColunasCriadas(Ler(sql.filePath(QStringLiteral("TAB_NFEB.sql"))));
    EXPECT_EQ(b.size(), 18);
    EXPECT_EQ(b.indexOf(QStringLiteral("COD_MUNICIPIO")),
              b.indexOf(QStringLiteral("FLG_TIPO_OPERACAO")) + 1);
    // The columns as built: none of a version.
    EXPECT_FALSE(b.contains(QStringLiteral("COD_NUMERICO")));

    const QStringList chavesN = {"ID_REGN", "ID_REGH", "ID_REGA", "ID_REGM"};
    for (const char* t : {"101", "102", "103", "201", "202", "203", "300", "400", "500", "900"})
        EXPECT_EQ(ColunasCriadas(Ler(
                      sql.filePath(QStringLiteral("TAB_NFENICMSSN%1.sql").arg(QLatin1String(t))))),
                  chavesN)
            << t;
    EXPECT_EQ(ColunasCriadas(Ler(sql.filePath(QStringLiteral("TAB_NFENICMSST.sql")))), chavesN);
}

}  // namespace

TEST(ScriptNfe, SemAChaveNadaEEscrito) {
    VariavelDeAmbiente chave("LEDRAVON_DEBUG_SQL", QByteArray());
    PastaTemporaria pasta;
    pasta.TornarAtual();
    TProcessamentoScript script(nullptr);
    EXPECT_EQ(script.LayOuts().size(), 49u);
    script.Processar();
    EXPECT_TRUE(QDir(pasta.Caminho()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(ScriptNfe, ComAChaveUmScriptPorTabela) {
    VariavelDeAmbiente chave("LEDRAVON_DEBUG_SQL", "1");
    PastaTemporaria pasta;
    pasta.TornarAtual();
    TProcessamentoScript script(nullptr);
    script.Processar();
    ConferirScripts(pasta.Caminho());
    // A second run writes the same files again.
    QFile::remove(pasta.Caminho() + QStringLiteral("SQL/TAB_NFEA.sql"));
    TProcessamentoScript(nullptr).Processar();
    ConferirScripts(pasta.Caminho());
}

// The program on the test database, logged in for a taxpayer, as the XML import window needs.
class ProgramaLogado {
  public:
    ProgramaLogado() {
        EXPECT_TRUE(programa_.AbrirDataModule());
        TConexaoServidor* c = DM_Dados->ConexaoServidor();
        c->ExecutarSQL(QStringLiteral("INSERT INTO tab_fcontribuinte (cod_fcontribuinte, "
                                      "nom_contribuinte, cnpj_licenca) VALUES ('%1', 'T', '%1') "
                                      "ON CONFLICT DO NOTHING")
                           .arg(kContribuinte));
        c->CommitTransaction();
        TEspelhamentoLogLedravon(c, kContribuinte).CriarLogTodas();
        c->CommitTransaction();
        programa_.Logar(kContribuinte, kContribuinte, QStringLiteral("2"));
    }
    std::unique_ptr<TF_ImportaXmlNfe> AbrirJanela() {
        std::unique_ptr<TF_ImportaXmlNfe> janela(TF_ProcessamentoPadrao::Criar<TF_ImportaXmlNfe>());
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->show();
        return janela;
    }

  private:
    TProgramaBanco programa_;
};

TEST(ScriptNfe, JanelaDeImportacaoEscreveOsScripts) {
    VariavelDeAmbiente chave("LEDRAVON_DEBUG_SQL", "1");
    ProgramaLogado programa;
    PastaTemporaria pasta;
    pasta.TornarAtual();
    TMensagemRoteirizada msg(trmOk);
    EXPECT_FALSE(QDir(pasta.Caminho() + QStringLiteral("SQL")).exists());
    const auto janela = programa.AbrirJanela();
    ConferirScripts(pasta.Caminho());
    EXPECT_TRUE(msg.Mensagens().isEmpty());
}

TEST(ScriptNfe, JanelaMostraAFalhaDaPastaEAbre) {
    VariavelDeAmbiente chave("LEDRAVON_DEBUG_SQL", "1");
    ProgramaLogado programa;
    PastaTemporaria pasta;
    pasta.TornarAtual();
    // A file named SQL: the folder cannot be made.
    QFile arquivo(pasta.Caminho() + QStringLiteral("SQL"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    TMensagemRoteirizada msg(trmOk);
    const auto janela = programa.AbrirJanela();
    EXPECT_TRUE(janela->isVisible());
    ASSERT_EQ(msg.Mensagens().size(), 1);
    EXPECT_TRUE(msg.Mensagens().first().Texto.contains(QStringLiteral("SQL")))
        << msg.Mensagens().first().Texto.toStdString();
    EXPECT_FALSE(janela->DT_PadraoXML->text().isEmpty());
}
