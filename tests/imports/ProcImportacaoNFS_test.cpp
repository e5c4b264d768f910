// The NFS-e import window, offscreen on the data module's connection and logged in as the file's
// taxpayer, with the message box scripted: the page it opens on, the refusals before any line is
// read (no path, a missing file, a version without a layout, pending rejected records), a file
// without a header, and an unreadable line.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>

#include "PastaTemporaria.h"
#include "ProgramaBanco.h"
#include "TesteArquivoNFS.h"
#include "U_ClientDataSet.h"
#include "U_DM_Dados.h"
#include "U_MensagemRoteirizada.h"
#include "U_ProcImportacaoNFS.h"
#include "U_RegistroImportacoes.h"
#include "U_VorstalException.h"

using TesteArquivoNFS::TNFS;

namespace {

// The two sentences are parted by a lone carriage return, unlike the CRLF in the refusal for
// pending logs. The text is compared exactly, so the difference counts.
const QString kSemLayout = QStringLiteral(
    "Arquivo sem definição de layout não pode ser importado.\rProcesso de Importação Cancelado!");

}  // namespace

// Logs in as the file's taxpayer and runs the NFS-e window with its messages recorded. Processar
// writes the lines to a file and passes the path to Executar, which does the run; a test may call
// Executar itself with a path of its own. Results are read back through Textos and Documentos.
// Some failures come as exceptions instead of messages, so tests have to look for both.
class ProcImportacaoNFS : public ::testing::Test {
  protected:
    void SetUp() override {
        RegistrarClassesImportacoes();
        programa_ = std::make_unique<TProgramaBanco>();
        ASSERT_TRUE(programa_->AbrirDataModule());
        c_ = DM_Dados->ConexaoServidor();
        TesteArquivoNFS::Preparar(*c_);
        const QString k = TesteArquivoNFS::Contribuinte();
        programa_->Logar(k, k, QStringLiteral("2"));
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
        janela_.reset(TF_ProcessamentoPadrao::Criar<TF_ProcImportacaoNFS>());
        // Leaves deletion to the unique_ptr, which would otherwise free a window that had already
        // deleted itself on closing.
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->resize(1200, 800);
        janela_->show();
        msg_->Limpar();
    }
    void TearDown() override {
        janela_.reset();
        msg_.reset();
        if (c_ != nullptr) {
            // The pending rows that a test commits would block the next import of this taxpayer,
            // so they are removed here, after the window is gone and before the data module is
            // closed.
            c_->ExecutarSQL(QStringLiteral("DELETE FROM tlg_funidade WHERE cod_fcontribuinte = "
                                           "'%1'")
                                .arg(TesteArquivoNFS::Contribuinte()));
            c_->CommitTransaction();
            TesteArquivoNFS::Limpar(*c_);
        }
        programa_.reset();
    }
    // Runs the window on a file of these lines (none: an empty path).
    void Processar(const QStringList& Linhas) {
        QString caminho;
        if (!Linhas.isEmpty()) {
            caminho = pasta_.Caminho() + QStringLiteral("nfse.txt");
            ASSERT_TRUE(TesteArquivoNFS::Gravar(caminho, Linhas));
        }
        Executar(caminho);
    }
    // Separate from Processar so that a path without a file behind it can be tried.
    void Executar(const QString& Caminho) {
        janela_->RG_TipoImportacaoClick(1);
        janela_->E_Caminho->setText(Caminho);
        msg_->Limpar();
        ASSERT_TRUE(janela_->btnProcessar->isEnabled());
        // The handler is called directly, so an exception goes straight up to the test's try block
        // and not through Qt's signal dispatch. A direct call also ignores whether the button is
        // enabled, hence the check above.
        janela_->btnProcessarClick();
    }
    QStringList Textos() const {
        QStringList l;
        for (const auto& m : msg_->Mensagens())
            l << m.Texto;
        return l;
    }
    int Documentos() {
        return BancoEsquemaTeste::Valor(
                   *c_, QStringLiteral("SELECT count(*) FROM tab_fdocto_fiscal WHERE "
                                       "cod_fcontribuinte = '%1'")
                            .arg(TesteArquivoNFS::Contribuinte()))
            .toInt();
    }
    // The provider is the logged-in taxpayer, whose documents are the ones Documentos counts. The
    // number also picks the taker.
    TNFS Nota(int Numero) const {
        TNFS n;
        n.Numero = Numero;
        n.Prestador = TesteArquivoNFS::Contribuinte();
        n.Tomador = TesteArquivoNFS::Terceiro(Numero);
        return n;
    }

    std::unique_ptr<TProgramaBanco> programa_;
    TConexaoServidor* c_ = nullptr;
    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::unique_ptr<TF_ProcImportacaoNFS> janela_;
    PastaTemporaria pasta_;
};

TEST_F(ProcImportacaoNFS, RecusasAntesDeLerOArquivo) {
    // The window opens on the log page, with nothing to run.
    EXPECT_EQ(janela_->PC_NFP->currentWidget(), janela_->TS_LOG);
    // The button becomes usable once type 1 is chosen, which Executar does at the start of every
    // run.
    EXPECT_FALSE(janela_->btnProcessar->isEnabled());

    Processar({});
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Selecione um arquivo para a importação!")});

    // A missing file raises EVorstalAlert, while an empty path ends in a plain message.
    // ADD_FAILURE catches the case where nothing is thrown.
    try {
        Executar(pasta_.Caminho() + QStringLiteral("ausente.txt"));
        ADD_FAILURE() << "um arquivo ausente foi aceito";
    } catch (const EVorstalAlert& e) {
        EXPECT_EQ(
            e.Message,
            QStringLiteral("[TF_ProcImportacaoNFS] O arquivo especificado não foi encontrado."));
    }
    for (const char* versao : {"007", "004", "A B"}) {
        QStringList arquivo = TesteArquivoNFS::Arquivo({Nota(1)});
        // The header is rebuilt as "1", three characters of version and the rest: "1007 2023",
        // "1004 2023" and "1A B 2023". The last one shows that a version that is no number gets
        // the same refusal.
        arquivo[0] = QStringLiteral("1") + QString::fromLatin1(versao) + QStringLiteral(" 2023");
        Processar(arquivo);
        EXPECT_EQ(Textos(), QStringList{kSemLayout}) << versao;
    }
    // Checked once after all the runs, so no refused file may have left a document.
    EXPECT_EQ(Documentos(), 0);
}

TEST_F(ProcImportacaoNFS, ArquivoSemCabecalhoEhLidoNaVersao001) {
    QStringList arquivo = TesteArquivoNFS::Arquivo({Nota(1), Nota(2)}, 1);
    // Drops the header, so the file begins with its first note. Both notes must still be stored,
    // where an unknown version in the header would have been refused.
    arquivo.removeFirst();
    Processar(arquivo);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Processo de Importação finalizado.")});
    EXPECT_EQ(Documentos(), 2);
    EXPECT_TRUE(janela_->btnProcessar->isEnabled());
    EXPECT_TRUE(janela_->btbSair->isEnabled());
}

TEST_F(ProcImportacaoNFS, LogsPendentesDoArquivoERPRecusamOsDoXMLNao) {
    const QString k = TesteArquivoNFS::Contribuinte();
    // Deletes before it inserts, so one pending row exists at a time and the two calls differ in
    // the system alone. The commit ends the transaction, so a later rollback can't bring back the
    // former row.
    const auto logDe = [this, &k](const char* Sistema) {
        c_->ExecutarSQL(
            QStringLiteral("DELETE FROM tlg_funidade WHERE cod_fcontribuinte = '%1'").arg(k));
        c_->ExecutarSQL(
            QStringLiteral("INSERT INTO tlg_funidade (cod_fcontribuinte, cod_funidade, "
                           "des_unidade, cod_fsistema, log_id, log_data, log_msg, cnpj_licenca) "
                           "VALUES ('%1', 'UN', 'UNIDADE', '%2', 1, current_date, 'recusado', "
                           "'%1')")
                .arg(k, QString::fromLatin1(Sistema)));
        c_->CommitTransaction();
    };
    logDe("TARQUELO01");
    Processar(TesteArquivoNFS::Arquivo({Nota(1)}));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Existem Logs não processados!\r\n >> "
                                                   "Importação não permitida! <<")});
    EXPECT_EQ(janela_->PC_NFP->currentWidget(), janela_->TS_LOG);
    EXPECT_EQ(Documentos(), 0);

    // The code is padded to ten characters, the length of TARQUELO01. With this system the row is
    // still pending, but the same note is now stored.
    logDe("VOLMERIK  ");
    Processar(TesteArquivoNFS::Arquivo({Nota(1)}));
    EXPECT_EQ(Documentos(), 1);
}

TEST_F(ProcImportacaoNFS, LinhaIlegivelTerminaComOErroDoLeitor) {
    TNFS ruim = Nota(2);
    // Fourteen characters, as in a date followed by a time, but with AB where the month belongs:
    // 2023, AB, 15, then 14:30:22.
    ruim.Emissao = QStringLiteral("2023AB15143022");
    try {
        Processar(TesteArquivoNFS::Arquivo({Nota(1), ruim}));
        ADD_FAILURE() << "a linha ilegível foi aceita";
    } catch (const EVorstalException& e) {
        // The error has to name the field, so that the user can tell which value of the line was
        // unreadable.
        EXPECT_TRUE(e.Message.contains(QStringLiteral("DTA_DOCTO_FISCAL")))
            << e.Message.toStdString();
    }
    // Note 1 is readable and comes first, yet it is not stored either: the bad line voids the
    // whole file.
    EXPECT_EQ(Documentos(), 0);
    // The exception has left the handler by now, so buttons and cursor must have been restored on
    // the way out as well, not just at a normal end.
    EXPECT_TRUE(janela_->btnProcessar->isEnabled());
    EXPECT_TRUE(janela_->btbSair->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
