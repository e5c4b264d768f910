// The chart-of-accounts file export window, offscreen and logged in: the lines written, a ";"
// inside a description, the round trip through the import, a failed run and a folder typed
// without its final separator.

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "TesteArquivoPlano.h"
#include "U_DM_Dados.h"
#include "U_ExportContaContabil.h"
#include "U_ImportarContaContabil.h"
#include "U_LookupComboVorstal.h"

using namespace TesteRegistros;

namespace {

// Exports a chart of accounts that was itself imported: SetUp writes the sample lines to a file,
// reads them into 2024 through the import class and opens the export window. Exportar makes the
// choices in the window, clicks the button and returns the messages, and Arquivo names the file to
// read back. The import comes first because the window exports what the tables hold. The sample
// file stays in the same temporary folder, so the listings of that folder count it.
class ExportarContaContabil : public TesteArquivoPlano::Fixture {
  protected:
    void SetUp() override {
        TesteArquivoPlano::Fixture::SetUp();
        ASSERT_TRUE(TesteArquivoPlano::Gravar(tmp_.Caminho() + QStringLiteral("exemplo.txt"),
                                              TesteArquivoPlano::LinhasExemplo()));
        Importar(tmp_.Caminho() + QStringLiteral("exemplo.txt"), 2024);
        janela_.reset(TF_ProcessamentoPadrao::Criar<TF_ExportContaContabil>());
        // The unique_ptr owns the window; if closing also deleted it, reset() would delete it a
        // second time.
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->show();
    }
    void TearDown() override {
        // The window goes before the base TearDown, so it is destroyed while what the fixture set
        // up is still in place.
        janela_.reset();
        TesteArquivoPlano::Fixture::TearDown();
    }
    void Importar(const QString& Caminho, int Ano) {
        TImportarContaContabil imp(&Conexao());
        imp.PausaLinha = 0;
        imp.PausaGravacao = 0;
        // Taxpayer, year, licence, connection and file name must all be set before
        // ImportarArquivo; Gravar comes last and stores what was read.
        imp.cod_fcontribuinte = kContribuinte;
        imp.cod_exercicio_contabil = Ano;
        imp.Setcnpj_licenca(kLicenca);
        imp.SetZQConector(DM_Dados->ZQC_Dados());
        imp.SetNomeArquivo(Caminho);
        imp.ImportarArquivo();
        imp.Gravar();
    }
    // Exports the year into the folder as typed; the messages shown.
    QStringList Exportar(const QString& Pasta, int Ano = 2024) {
        janela_->CB_Estabelecimento->SetValue(kContribuinte);
        janela_->CB_Exercicio->SetValue(QString::number(Ano));
        janela_->E_Caminho->setText(Pasta);
        // Setting the text from code does not move the focus, so the exit handler is called by
        // hand; it adds the final separator to the folder.
        janela_->E_CaminhoExit();
        // Cleared just before the click, so the returned list holds only the messages of this
        // export.
        msg_->Limpar();
        janela_->btbCargaTexto->click();
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto;
        return t;
    }
    QString Arquivo(int Ano = 2024) const {
        // Caminho() is joined directly to the name, so it is expected to end with a separator.
        return tmp_.Caminho() +
               QStringLiteral("PlanoContaContabil_%1_%2.csv").arg(Ano).arg(kContribuinte);
    }

    std::unique_ptr<TF_ExportContaContabil> janela_;
};

const QString kExportado = QStringLiteral("Processo Executado com Sucesso.");

TEST_F(ExportarContaContabil, WritesTheMaskedLinesInOrderAndReadsBackIntoAnEmptyYear) {
    // The folder is typed without its final separator: the file still lands inside it.
    const QString pasta = QDir::cleanPath(tmp_.Caminho());
    EXPECT_EQ(Exportar(pasta), QStringList{kExportado});
    EXPECT_EQ(janela_->E_Caminho->text(), pasta + QLatin1Char('/'));
    // Numbers are filled with zeros up to the full mask, and the third field is the depth:
    // 1.1.0.00.00000 has two groups in use and is 2, 1.1.1.01.00001 has five and is 5. The last
    // line ends in CRLF too.
    EXPECT_EQ(TesteArquivoPlano::Ler(Arquivo()),
              QByteArray("1.0.0.00.00000;00001;1;ATIVO;CC01\r\n"
                         "1.1.0.00.00000;00002;2;ATIVO CIRCULANTE;CC01\r\n"
                         "1.1.1.00.00000;00003;3;DISPONIVEL;CC01\r\n"
                         "1.1.1.01.00000;00004;4;CAIXA;CC01\r\n"
                         "1.1.1.01.00001;00005;5;CAIXA GERAL;CC01\r\n"
                         "1.1.1.01.00002;00006;5;FUNDO FIXO DE CAIXA;CC01\r\n"));

    Importar(Arquivo(), 2025);
    EXPECT_EQ(Contas(2025), Contas(2024));
    // Without the count, two empty charts would also compare equal.
    EXPECT_EQ(Contas(2025).size(), 6);
}

TEST_F(ExportarContaContabil, ASemicolonInADescriptionIsWrittenAsABlank) {
    // chr(59) makes the ";" inside the database, which keeps it out of the statement text, where
    // ";" separates statements.
    Executar(
        QStringLiteral("UPDATE tab_conta_contabil SET des_conta_contabil = "
                       "concat('CAIXA', chr(59), 'GERAL') WHERE des_num_reduzido = '00005'"));
    EXPECT_EQ(Exportar(tmp_.Caminho()), QStringList{kExportado});
    // The line breaks on both sides make this match a whole line: an unreplaced ";" would give it
    // six fields instead of five.
    EXPECT_TRUE(TesteArquivoPlano::Ler(Arquivo()).contains(
        "\r\n1.1.1.01.00001;00005;5;CAIXA GERAL;CC01\r\n"));
}

TEST_F(ExportarContaContabil, MissingChoicesAreRefusedBeforeAnythingIsWritten) {
    struct TCaso {
        QString Estabelecimento, Ano, Mensagem;
    };
    // "0" counts as no taxpayer, the same as an empty choice. The third case has a taxpayer, so
    // only the missing year can stop it.
    for (const TCaso& c :
         {TCaso{QString(), QStringLiteral("2024"), QStringLiteral("Selecione um estabelecimento.")},
          TCaso{QStringLiteral("0"), QStringLiteral("2024"),
                QStringLiteral("Selecione um estabelecimento.")},
          TCaso{kContribuinte, QString(), QStringLiteral("Selecione o exercício.")}}) {
        janela_->CB_Estabelecimento->SetValue(c.Estabelecimento);
        janela_->CB_Exercicio->SetValue(c.Ano);
        // The folder is valid in each case, so the refusal cannot come from it.
        janela_->E_Caminho->setText(tmp_.Caminho());
        msg_->Limpar();
        janela_->btbCargaTexto->click();
        // ASSERT stops the test here, since first() on an empty list is not allowed.
        ASSERT_EQ(msg_->Mensagens().size(), 1);
        EXPECT_EQ(msg_->Mensagens().first().Texto, c.Mensagem);
    }
    EXPECT_EQ(QDir(tmp_.Caminho()).entryList(QDir::Files),
              QStringList{QStringLiteral("exemplo.txt")});
}

TEST_F(ExportarContaContabil, AFailedExportLeavesTheEarlierFileAsItWas) {
    // A file under the very name the export uses plays the earlier export, so any early overwrite
    // would show.
    ASSERT_TRUE(TesteArquivoPlano::Gravar(Arquivo(), {QStringLiteral("anterior")}));
    const QByteArray antes = TesteArquivoPlano::Ler(Arquivo());
    // With the table renamed the export's query fails. The name is put back before the results are
    // checked, because the cleanup and the other tests need the table.
    Executar(QStringLiteral("ALTER TABLE tab_conta_contabil RENAME TO tab_conta_contabil_fora"));
    const QStringList msgs = Exportar(tmp_.Caminho());
    Executar(QStringLiteral("ALTER TABLE tab_conta_contabil_fora RENAME TO tab_conta_contabil"));
    EXPECT_EQ(msgs, QStringList{
                        QStringLiteral("Ocorreu um Problema Durante o Processamento do Arquivo.")});
    EXPECT_EQ(TesteArquivoPlano::Ler(Arquivo()), antes);
    // The two files are exemplo.txt from SetUp and the earlier export.
    EXPECT_EQ(QDir(tmp_.Caminho()).entryList(QDir::Files).size(), 2);  // no temporary left
}

}  // namespace
