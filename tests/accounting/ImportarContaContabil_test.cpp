// The chart-of-accounts file import window, offscreen and logged in, pauses off: a clean file,
// a year that already has accounts, a quote in a description, a line with too many values and
// pending integration logs.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <memory>

#include "TesteArquivoPlano.h"
#include "U_ProcImportarContaContabil.h"
#include "U_RegistroJanelas.h"

using namespace TesteRegistros;

namespace {

// Importar returns the texts of one run and the tests compare the whole list, so an extra message
// fails a test just as a wrong one does.
const QString kSucesso = QStringLiteral("Processo de Importação finalizado com sucesso.");
const QString kCancelado = QStringLiteral(
    "Processo de Importação Cancelado ! Já existe plano de contas para este período !");

// Each test gets its own window. Importar writes the file, fills in the form, clicks the process
// button and returns the messages; the tests then read the accounts and the log table to see what
// the run left behind.
class ImportarContaContabil : public TesteArquivoPlano::Fixture {
  protected:
    void SetUp() override {
        TesteArquivoPlano::Fixture::SetUp();
        janela_.reset(TF_ProcessamentoPadrao::Criar<TF_ProcImportarContaContabil>());
        // janela_ owns the window. Were Qt to delete it on close as well, the reset in TearDown
        // would free it a second time.
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->PausaLinha = 0;
        janela_->PausaGravacao = 0;
        janela_->show();
    }
    void TearDown() override {
        // The window goes first, while everything the base SetUp prepared still exists; the base
        // TearDown comes after it.
        janela_.reset();
        TesteArquivoPlano::Fixture::TearDown();
    }
    // Imports a file of these lines into the year; the messages shown.
    QStringList Importar(const QStringList& Linhas, int Ano,
                         const QString& Nome = QStringLiteral("plano.txt")) {
        caminho_ = tmp_.Caminho() + Nome;
        // Linhas counts only when no file of that name is there. If an earlier call in the same
        // test left one, that file is imported again and the new lines are ignored.
        if (!QFileInfo::exists(caminho_)) {
            EXPECT_TRUE(TesteArquivoPlano::Gravar(caminho_, Linhas));
        }
        janela_->RG_TipoImportacaoClick(1);
        janela_->E_Exercicio->setValue(Ano);
        janela_->E_Caminho->setText(caminho_);
        // Cleared after the form is filled in, so the returned list holds the messages of this run
        // alone.
        msg_->Limpar();
        // The messages are read as soon as click() returns, so the run has to be over by then. On
        // a disabled button click() does nothing and the list comes back empty.
        janela_->BB_Processar->click();
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto;
        return t;
    }
    // Counts the whole table, with no filter by year or taxpayer, so a zero also needs the table
    // to be empty when the test starts.
    int Logs() { return Valor(QStringLiteral("select count(*) from tlg_conta_contabil")).toInt(); }

    std::unique_ptr<TF_ProcImportarContaContabil> janela_;
    QString caminho_;
};

TEST_F(ImportarContaContabil, TheHelpPanelFileBuildsTheChartAndASecondRunIsCancelled) {
    EXPECT_EQ(Importar(TesteArquivoPlano::LinhasExemplo(), 2024), QStringList{kSucesso});
    // Each account is one text, its fields joined by "|" and the licence last. The fifth field is
    // the parent's number, empty at the top: 1110100001 and 1110100002 are both at level 5 and
    // both name 1110100000.
    const QString t = QLatin1Char('|') + kLicenca;
    EXPECT_EQ(
        Contas(2024),
        (QStringList{QStringLiteral("1000000000|00001|1|ATIVO||01") + t,
                     QStringLiteral("1100000000|00002|2|ATIVO CIRCULANTE|1000000000|01") + t,
                     QStringLiteral("1110000000|00003|3|DISPONIVEL|1100000000|01") + t,
                     QStringLiteral("1110100000|00004|4|CAIXA|1110000000|01") + t,
                     QStringLiteral("1110100001|00005|5|CAIXA GERAL|1110100000|01") + t,
                     QStringLiteral("1110100002|00006|5|FUNDO FIXO DE CAIXA|1110100000|01") + t}));
    EXPECT_EQ(Logs(), 0);

    // The year has accounts now: nothing is read, one message, the buttons come back.
    EXPECT_EQ(Importar({}, 2024), QStringList{kCancelado});
    EXPECT_EQ(Contas(2024).size(), 6);
    EXPECT_EQ(Logs(), 0);
    EXPECT_TRUE(janela_->BB_Processar->isEnabled());
    EXPECT_TRUE(janela_->BB_Sair->isEnabled());
    EXPECT_EQ(janela_->ImportarContaContabil, nullptr);
}

// The quote would close the SQL literal early if the description went into the statement as it is.
TEST_F(ImportarContaContabil, AQuoteInADescriptionIsStoredIntact) {
    EXPECT_EQ(Importar({QStringLiteral("1000000000;00001;1;CAIXA D'AGUA;")}, 2025),
              QStringList{kSucesso});
    EXPECT_EQ(Contas(2025),
              QStringList{QStringLiteral("1000000000|00001|1|CAIXA D'AGUA||01|") + kLicenca});
}

TEST_F(ImportarContaContabil, ARefusedLineGoesToTheLogWithItsLineNumber) {
    // An account needs its description.
    EXPECT_EQ(Importar({TesteArquivoPlano::LinhasExemplo()[0], QString(),
                        QStringLiteral("1100000000;00002;2;;")},
                       2024),
              QStringList{QStringLiteral("Processo de Importação finalizado com Logs.")});
    EXPECT_EQ(Contas(2024).size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select concat(log_linha_arquivo, '|', des_num_conta_contabil, "
                                   "'|', cod_exercicio_contabil, '|', log_msg) from "
                                   "tlg_conta_contabil")),
              QStringLiteral("3|1100000000|2024|A Descrição da Conta Contábil é de "
                             "preenchimento obrigatório !"));
    // Importar chose type 1 before the click; after a run that ends with logs the window reads 0.
    EXPECT_EQ(janela_->TipoImportacao(), 0);
}

// The third line has 11 semicolons and so 12 values. Unlike a refused account, which is logged,
// this ends the run with an error.
TEST_F(ImportarContaContabil, ALineOfTwelveValuesStopsTheRunNamingItsPhysicalLine) {
    const QStringList linhas{TesteArquivoPlano::LinhasExemplo()[0], QString(),
                             QStringLiteral("1100000000;00002;2;A;;;;;;;;X")};
    const QStringList msgs = Importar(linhas, 2024);
    EXPECT_TRUE(msgs.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Linha 3: O Arquivo de Integração não Corresponde "
                                             "ao Layout desta Versão de Software.")))
        << msgs.join(QLatin1Char('\n')).toStdString();
    // The file is renamed from plano.txt to plano.txt_Erro, which frees the old name.
    EXPECT_FALSE(QFileInfo::exists(caminho_));
    EXPECT_TRUE(QFileInfo::exists(caminho_ + QStringLiteral("_Erro")));
    // The line before it was stored already.
    EXPECT_EQ(Contas(2024).size(), 1);
    EXPECT_TRUE(janela_->BB_Processar->isEnabled());
    EXPECT_TRUE(janela_->BB_Sair->isEnabled());
}

TEST_F(ImportarContaContabil, TheFileAndReportWindowsAreRegisteredByClassName) {
    // Windows are looked up by text, so renaming a class compiles and shows up only here.
    for (const char* nome :
         {"TF_ProcImportarContaContabil", "TF_ExportContaContabil", "TF_ViewPlanoContasDiario"})
        EXPECT_TRUE(RegistroJanelas::Registrada(QString::fromLatin1(nome))) << nome;
}

TEST_F(ImportarContaContabil, PendingLogsRefuseTheRun) {
    Executar(
        QStringLiteral("INSERT INTO tlg_conta_contabil (cod_fcontribuinte, cod_conta_contabil, "
                       "cod_exercicio_contabil, des_conta_contabil, des_num_conta_contabil, "
                       "des_num_reduzido, cod_conta_contabil_pai, cod_nat_cc, cod_fsistema, "
                       "cnpj_licenca, log_id, log_data, log_msg) VALUES ('%1', 60, 2024, 'Banco', "
                       "'1102007', '00060', 0, '03', 'TARQUELO01', '%2', nextval('seq_flog'), "
                       "DATE '2024-02-29', 'rejeitado')")
            .arg(kContribuinte, kLicenca));
    EXPECT_EQ(Importar(TesteArquivoPlano::LinhasExemplo(), 2024),
              QStringList{QStringLiteral(
                  "Existem Logs não processados !\r\n >> Importação não permitida ! <<")});
    EXPECT_TRUE(Contas(2024).isEmpty());
    // The button stays disabled here, unlike after the run cancelled because the year already has
    // accounts.
    EXPECT_FALSE(janela_->BB_Processar->isEnabled());
}

}  // namespace
