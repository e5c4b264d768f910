// The municipality window, driven offscreen with the data module logged in: its import page and
// the screen set-up of its own operation state.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTabWidget>
#include <QtTest/QTest>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_CadMunicipio.h"
#include "U_DBDateTimeEditVorstal.h"

namespace {

// Codes outside every state's range, so they never meet the seeded ones.
const QString kApagar =
    QStringLiteral("delete from tab_fmunicipio where cod_fmunicipio between 9900000 and 9999999");

// Writes import files into a temporary folder, feeds them to the municipality window and checks
// the messages shown, the rows stored and which buttons are enabled. New municipalities take codes
// from 9900001 up, and the whole range is deleted around each test, so counting that range tells
// how many lines an import stored. Gravar rewrites the same path each time, so a window that
// already holds the path can import new content.
class CadMunicipioJanela : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(kApagar);
        TesteJanelaTabela::SetUp();
        arquivo_ = pasta_.Caminho() + QStringLiteral("municipios.txt");
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(kApagar);
    }
    // Header and n new municipalities, then the given lines, in Windows-1252.
    void Gravar(int novos, const QStringList& depois = QStringList()) {
        QStringList linhas{QStringLiteral("CODIGO|NOME|DATA|GIA")};
        for (int i = 1; i <= novos; ++i)
            linhas << QStringLiteral("%1|Município Ñovo d'Água %2|01011990|1|")
                          .arg(9900000 + i)
                          .arg(i);
        linhas << depois;
        // In this encoding each accented letter is one byte, so reading the file as UTF-8 would
        // spoil the names.
        QStringEncoder cp1252("windows-1252");
        QFile f(arquivo_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp1252.encode(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    // The seeded municipalities lie outside this range and are not counted.
    int Novos() {
        return BancoEsquemaTeste::Valor(
                   Conexao(), QStringLiteral("select count(*) from tab_fmunicipio where "
                                             "cod_fmunicipio between 9900000 and 9999999"))
            .toInt();
    }
    // All messages in order, so comparing with a one-item list also proves that no second message
    // was shown.
    QStringList Textos() const {
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto;
        return t;
    }
    TF_CadMunicipio* AbrirImportacao() {
        auto* f = Abrir<TF_CadMunicipio>();
        f->BB_ImportarArquivo->click();
        return f;
    }

    QString arquivo_;
};

TEST_F(CadMunicipioJanela, ImportPageDisablesTheOperationsAndFollowsThePath) {
    auto* f = Abrir<TF_CadMunicipio>();
    EXPECT_TRUE(f->BB_ImportarArquivo->isEnabled());
    f->BB_ImportarArquivo->click();
    EXPECT_EQ(f->ModoImportacao(), toImportar1);
    EXPECT_EQ(f->PC_Principal()->currentWidget(), f->TS_Importacao);
    for (QPushButton* b :
         {f->BB_Incluir(), f->BB_Alterar(), f->BB_Excluir(), f->BB_Imprimir(), f->BB_Pesquisar(),
          f->BB_Gravar(), f->BB_Fechar(), f->BB_ImportarArquivo, f->BB_Importar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f->BB_Voltar->isEnabled());

    // The file has to exist before its path is typed, because the import button follows each
    // change of the text.
    Gravar(1);
    // With the extra "x" the path names no file; removing that one character makes it valid, and
    // the button must react at once.
    QTest::keyClicks(f->E_Caminho, arquivo_ + QStringLiteral("x"));
    EXPECT_FALSE(f->BB_Importar->isEnabled());
    QTest::keyClick(f->E_Caminho, Qt::Key_Backspace);
    EXPECT_TRUE(f->BB_Importar->isEnabled());
    f->E_Caminho->setText(pasta_.Caminho());  // a folder is no file
    EXPECT_FALSE(f->BB_Importar->isEnabled());

    f->BB_Voltar->click();
    EXPECT_EQ(f->PC_Principal()->currentWidget(), f->TS_Lista());
    for (QPushButton* b : {f->BB_Incluir(), f->BB_Alterar(), f->BB_Excluir(), f->BB_Imprimir(),
                           f->BB_Pesquisar(), f->BB_ImportarArquivo})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f->BB_Gravar()->isEnabled());
}

TEST_F(CadMunicipioJanela, ImportReportsSuccessOnlyWhenEveryRowIsStored) {
    auto* f = AbrirImportacao();
    // More lines than one batch holds, so the import has to write several batches and also the
    // incomplete one at the end.
    Gravar(120);
    f->E_Caminho->setText(arquivo_);
    f->BB_Importar->click();
    EXPECT_EQ(Textos(),
              QStringList{QStringLiteral("Processo de Importação finalizado com sucesso.")});
    EXPECT_EQ(Novos(), 120);
    EXPECT_EQ(BancoEsquemaTeste::Valor(Conexao(),
                                       QStringLiteral("select des_municipio from tab_fmunicipio "
                                                      "where cod_fmunicipio = 9900007")),
              QStringLiteral("Município Ñovo d'Água 7"));
    // No override cursor may remain after the import, whether it succeeded or, as checked further
    // down, failed.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f->BB_Voltar->isEnabled());
    EXPECT_TRUE(f->BB_Importar->isEnabled());

    // The last 20 lines repeat stored codes: they fail in the last batch, written after the
    // file was read, and the import does not claim success.
    msg_->Limpar();
    // The second file uses codes 9900001 to 9900060 again, so the rows of the first import must
    // go, or its new lines would fail as repeated too.
    TesteBanco::Executar(kApagar);
    QStringList repetidos;
    for (const char* c :
         {"3550308", "3304557", "5300108", "3106200", "4106902", "2927408", "2304400",
          "1302603", "4314902", "2611606", "5208707", "1501402", "3518800", "2111300",
          "3509502", "2704302", "3301702", "2408102", "2211001", "3547809"})
        repetidos << QString::fromLatin1(c) + QStringLiteral("|Repetido|01011990|1");
    Gravar(60, repetidos);
    f->BB_Importar->click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Erro ao importar arquivo.")});
    // The file has 80 lines. The first 50 are all new and are stored; the last batch holds 10 new
    // and 20 repeated lines and is lost as a whole, so 50 rows remain and not 60.
    EXPECT_EQ(Novos(), 50);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f->BB_Voltar->isEnabled());
}

TEST_F(CadMunicipioJanela, IncludeTakesTheServersDateAndWithdrawsTheImport) {
    auto* f = Abrir<TF_CadMunicipio>();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("DTA_MUNICIPIO"))->AsDate(),
              Conexao().PegarDataServidorBD());
    EXPECT_FALSE(f->DTE_Data->isEnabled());
    EXPECT_FALSE(f->BB_ImportarArquivo->isEnabled());
    // During an inclusion this button cancels the operation and leaves the window open, so the
    // window can still be examined.
    f->BB_Fechar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_TRUE(f->BB_ImportarArquivo->isEnabled());
}

}  // namespace
