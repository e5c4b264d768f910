// The ECF day-file import window, offscreen on the data module's connection and logged in as the
// file's taxpayer, with the message box scripted: the refusals before any line is read, the end
// messages of a clean run, of a run with rejected records and of a day already imported.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>

#include "PastaTemporaria.h"
#include "PeriodoEscritaTeste.h"
#include "ProgramaBanco.h"
#include "TesteArquivoNFP.h"
#include "TesteImportaNFP.h"
#include "U_ClientDataSet.h"
#include "U_DM_Dados.h"
#include "U_FrameLogIntegracao.h"
#include "U_MensagemRoteirizada.h"
#include "U_ProcImportacaoNFP.h"
#include "U_RegistroImportacoes.h"

namespace {

const QString kNfpSucesso = QStringLiteral("Processo de Importação finalizado com sucesso.");
const QString kNfpComLogs = QStringLiteral("Processo de Importação finalizado com Logs.");
// Expected as the second message when a day is imported again. Like the other texts it is compared
// in full, so capitals, accents and dots must match the window's.
const QString kNfpConexao = QStringLiteral(
    "Não Foi Possivel Estabelecer Conexão com o Servidor. Aguarde ... Nova Tentativa...");
const QString kNfpNaoPermitida = QStringLiteral("\r\n >> Importação não permitida! <<");

}  // namespace

// Opens the program's data module, logs in as the file's taxpayer and drives a real window whose
// messages are recorded and answered with OK. Processar does one run; Textos and Linhas then show
// what the user was told and what reached the tables. Abrir is kept apart from SetUp so that a
// derived fixture can ask for other base data.
class ProcImportacaoNFP : public ::testing::Test {
  protected:
    void SetUp() override { Abrir(false); }
    void Abrir(bool SemEstabelecimento) {
        RegistrarClassesImportacoes();
        programa_ = std::make_unique<TProgramaBanco>();
        // If the data module does not open, this leaves Abrir with c_ still null, and TearDown
        // tests for that before it cleans up.
        ASSERT_TRUE(programa_->AbrirDataModule());
        c_ = DM_Dados->ConexaoServidor();
        TesteImportaNFP::Preparar(*c_, SemEstabelecimento);
        LimparPeriodos();
        const QString k = TesteArquivoNFP::ArqContribuinte();
        programa_->Logar(k, k, QStringLiteral("2"));
        // In place before the window is created, so that a message raised while it opens is
        // answered too. Whatever came up by then is dropped by the Limpar at the end.
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
        janela_.reset(TF_ProcessamentoPadrao::Criar<TF_ProcImportacaoNFP>());
        // The unique_ptr owns the window. If closing deleted it as well, reset() would delete it a
        // second time.
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->resize(1200, 800);
        janela_->show();
        msg_->Limpar();
    }
    void TearDown() override {
        // The window goes first, while the message script and the connection still exist.
        // programa_ goes last, because c_ is a borrowed pointer into the data module it opened and
        // is needed for the cleanup.
        janela_.reset();
        msg_.reset();
        if (c_ != nullptr) {
            TesteImportaNFP::Limpar(*c_);
            LimparPeriodos();
        }
        programa_.reset();
    }
    // Runs before and after each test: the closed months are committed, so rows left behind would
    // make a later import of this taxpayer be refused.
    void LimparPeriodos() {
        c_->ExecutarSQL(QStringLiteral("DELETE FROM tab_fescrita_fiscal WHERE cod_fcontribuinte "
                                       "= '%1'")
                            .arg(TesteArquivoNFP::ArqContribuinte()));
        c_->CommitTransaction();
    }
    // Runs the window on a file of these lines (none: an empty path) named Nome.
    void Processar(const QStringList& Linhas, const QString& Nome = QStringLiteral("movto.F3F")) {
        QString caminho;
        if (!Linhas.isEmpty()) {
            caminho = pasta_.Caminho() + Nome;
            ASSERT_TRUE(TesteArquivoNFP::Gravar(caminho, Linhas));
        }
        // Chosen anew for each run, since a run that ends with logs leaves the window at type 0.
        janela_->RG_TipoImportacaoClick(1);
        janela_->E_Caminho->setText(caminho);
        msg_->Limpar();
        // A click on a disabled button is ignored, which would look like a run without messages.
        ASSERT_TRUE(janela_->btnProcessar->isEnabled());
        janela_->btnProcessar->click();
    }
    QStringList Textos() const {
        QStringList l;
        // Keeps the order of appearance. Tests compare the whole list, so an extra message fails
        // them just as a missing one does.
        for (const auto& m : msg_->Mensagens())
            l << m.Texto;
        return l;
    }
    int Linhas(const QString& Tabela) {
        TClientDataSet ds;
        c_->AbrirSQL(QStringLiteral("SELECT count(*) FROM %1 WHERE cod_fcontribuinte = '%2'")
                         .arg(Tabela, TesteArquivoNFP::ArqContribuinte()),
                     ds);
        return int(ds.Fields(0)->AsInteger());
    }

    std::unique_ptr<TProgramaBanco> programa_;
    TConexaoServidor* c_ = nullptr;
    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::unique_ptr<TF_ProcImportacaoNFP> janela_;
    PastaTemporaria pasta_;
};

TEST_F(ProcImportacaoNFP, SemArquivoOuComDiaInvalidoNadaEhLido) {
    Processar({});
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Selecione um arquivo para a importação!")});
    // The lines are those of a good day, and the name alone differs from the default movto.F3F, so
    // the refusal can come from nothing but the name.
    Processar(TesteArquivoNFP::Dia(), QStringLiteral("movto.X3F"));
    // ASSERT and not EXPECT, because front() on an empty list is not allowed.
    ASSERT_EQ(Textos().size(), 1);
    EXPECT_TRUE(Textos().front().contains(QStringLiteral("\"movto.X3F\"")))
        << Textos().front().toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("tab_fmovto_ecf")), 0);
}

TEST_F(ProcImportacaoNFP, MesFechadoEhRecusadoEDeixaOProcessarDesabilitado) {
    // Both books get a row for March 2015 under the file's own establishment; the commit makes
    // them independent of any later rollback.
    for (const char* livro : {"F", "C"})
        PeriodoEscritaTeste::InserirLinha(
            *c_, TesteArquivoNFP::ArqContribuinte(), TesteArquivoNFP::ArqContribuinte(),
            TesteArquivoNFP::ArqEstabelecimento(), QString::fromLatin1(livro), QDate(2015, 3, 1),
            QStringLiteral("F"));
    c_->CommitTransaction();
    Processar(TesteArquivoNFP::Dia());
    EXPECT_EQ(
        Textos(),
        QStringList{QStringLiteral("O período que você tentou importar se encontra FECHADO.") +
                    kNfpNaoPermitida});
    EXPECT_FALSE(janela_->btnProcessar->isEnabled());
    // One row is there without any import, and a stored day brings the count to 2, as the last
    // test shows. So 1 means that nothing was added.
    EXPECT_EQ(Linhas(QStringLiteral("tab_freducaoz_old")), 1);
}

TEST_F(ProcImportacaoNFP, DiaLimpoTerminaComSucesso) {
    Processar(TesteArquivoNFP::Dia());
    EXPECT_EQ(Textos(), QStringList{kNfpSucesso});
    EXPECT_EQ(Linhas(QStringLiteral("tab_fmovto_ecf")), 3);
    EXPECT_TRUE(janela_->btnProcessar->isEnabled());
    EXPECT_TRUE(janela_->btbSair->isEnabled());
    // Qt keeps override cursors on a stack, so null means that each one set during the run was
    // also restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A day whose establishment is not registered: the file's few data of it are refused, and so
// are the reduction and items that need it. The logs are shown, and they refuse the next run.
class ProcImportacaoNFPSemEstabelecimento : public ProcImportacaoNFP {
  protected:
    // Replaces the base SetUp without calling it, so everything is opened once, with the flag on.
    // TearDown is inherited unchanged.
    void SetUp() override { Abrir(true); }
};

TEST_F(ProcImportacaoNFPSemEstabelecimento, RecusasTerminamComLogsEBloqueiamAProximaExecucao) {
    Processar(TesteArquivoNFP::Dia());
    EXPECT_EQ(Textos(), QStringList{kNfpComLogs});
    EXPECT_EQ(janela_->PC_NFP->currentWidget(), janela_->TS_LOG);
    EXPECT_EQ(janela_->TipoImportacao(), 0);
    EXPECT_TRUE(janela_->FM_FrameLOGIntegracao->CDS_Logs()->Active());
    EXPECT_EQ(Linhas(QStringLiteral("tlg_festabelecimento")), 1);
    // The same three movement rows that a clean day puts in tab_fmovto_ecf end up here as rejects.
    EXPECT_EQ(Linhas(QStringLiteral("tlg_fmovto_ecf")), 3);
    EXPECT_EQ(Linhas(QStringLiteral("tab_festabelecimento")), 0);

    Processar(TesteArquivoNFP::Dia());
    EXPECT_EQ(Textos(),
              QStringList{QStringLiteral("Existem Logs não processados!") + kNfpNaoPermitida});
    EXPECT_FALSE(janela_->btnProcessar->isEnabled());
    // Still 3 and not 6: the second run was refused before it could reject the same rows again.
    EXPECT_EQ(Linhas(QStringLiteral("tlg_fmovto_ecf")), 3);
}

// The same file twice: the second run is cancelled after reading, and stores nothing.
class ImportaNFPSegundaExecucao : public ProcImportacaoNFP {};

TEST_F(ImportaNFPSegundaExecucao, MesmoDiaEhCanceladoSemGravar) {
    Processar(TesteArquivoNFP::Dia());
    // The second run proves something only if the first one stored the day, so the test stops here
    // otherwise.
    ASSERT_EQ(Textos(), QStringList{kNfpSucesso});
    Processar(TesteArquivoNFP::Dia());
    // The parentheses around the list are needed: the preprocessor does not see braces as
    // grouping, and the comma between the two texts would split the macro's arguments.
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Processo de Importação Cancelado! Já existe "
                                                    "Redução Z para este período!"),
                                     kNfpConexao}));
    // A second storing would give 6 movements and 3 reductions.
    EXPECT_EQ(Linhas(QStringLiteral("tab_fmovto_ecf")), 3);
    EXPECT_EQ(Linhas(QStringLiteral("tab_freducaoz_old")), 2);
    EXPECT_EQ(janela_->L_PontoProc->text(), QStringLiteral("Processamento Cancelado"));
}
