// The writer's session ended by the server while the file is written and a held cursor of the
// records is open: the file is written again from its first line on the new session, byte for
// byte as an undisturbed run writes it; a second loss, or the loss of a caller's transaction,
// ends the run with the lost connection's message and leaves the earlier file as it was.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "PastaTemporaria.h"
#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_ExportaSPED.h"
#include "U_LeitorLotesSPED.h"
#include "U_SessaoPq.h"

namespace {

const QString kQuedaContrib = QStringLiteral("71444444000191");
const QByteArray kQuedaAnterior = "arquivo anterior\n";

class EscritaEfdQueda : public TesteEscritaEfd {
  protected:
    // An inventory of 2,500 positions: its record query is read in several batches.
    static void SetUpTestSuite() {
        TesteBanco::Executar(EscritaEfdTeste::InventarioEmLotes(kQuedaContrib));
    }

    void SetUp() override { Entrar(kQuedaContrib); }

    std::unique_ptr<TExportaSPED> Driver() {
        auto d = std::make_unique<TExportaSPED>(c_);
        d->SetCaminhoArquivo(pasta_.Caminho());
        d->SetNomeArquivo(QStringLiteral("efd.txt"));
        d->TipoProcessamentoSPED = tpsIcmsIpi;
        d->DataInicial = QDate(2023, 1, 1);
        d->DataFinal = QDate(2023, 1, 31);
        d->CodContribuinte = kQuedaContrib;
        d->CodEstabelecimento = kQuedaContrib;
        d->CodContabilista = QStringLiteral("12345678901");
        d->Versao = QStringLiteral("017");
        d->DtaInventario = QDate(2022, 12, 31);
        d->MotivoInventario = QStringLiteral("01");
        return d;
    }

    QString Alvo() const { return pasta_.Caminho() + QStringLiteral("efd.txt"); }

    QString Valor(const QString& sql) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        return ds.Fields(0)->AsString();
    }

    PastaTemporaria pasta_;
};

}  // namespace

TEST_F(EscritaEfdQueda, SessaoDerrubadaComCursorAbertoRefazOArquivoUmaVez) {
    Driver()->ExportarArquivo();
    const QByteArray inteiro = EscritaEfdTeste::LerArquivo(Alvo());
    ASSERT_GT(inteiro.count("|H010|"), 2500);

    const struct {
        const char* nome;
        int quedas;  // one per pass at most: the first line written with a cursor open
        bool transacao;
        QString mensagem;  // empty: the run ends with the whole file
    } casos[] = {
        {"uma queda", 1, false, QString()},
        {"queda nas duas passagens", 2, false, TLeitorLotesSPED::MensagemSessaoPerdida()},
        {"transação do chamador", 1, true,
         QStringLiteral("A conexão com o servidor caiu com uma transação em andamento")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        {
            QFile f(Alvo());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(kQuedaAnterior);
        }
        if (caso.transacao)
            c_->StartTransaction();
        auto d = Driver();
        int quedas = 0;
        int passagens = 0;
        qint64 vista = -1;
        // After each new line (not while a statement waits): the writer's session is ended from
        // another one, the first time a line goes out while a cursor of the records is open.
        d->Cancelar = [&] {
            const qint64 n = d->LinhasGravadas();
            if (n == vista || n == 0)
                return false;
            if (n < vista || vista < 0)
                ++passagens;
            vista = n;
            if (quedas < caso.quedas && quedas < passagens &&
                Valor(QStringLiteral("select count(*) from pg_cursors")) != QLatin1String("0")) {
                const QString pid = Valor(QStringLiteral("select pg_backend_pid()"));
                TSessaoPq outra(TesteBanco::ConnInfo());
                outra.Valor(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid));
                ++quedas;
            }
            return false;
        };
        QString mensagem;
        try {
            d->ExportarArquivo();
        } catch (const std::exception& e) {
            mensagem = MensagemExcecao(e);
        }
        if (caso.transacao)
            c_->RollBackTransaction();
        EXPECT_EQ(quedas, caso.quedas);
        EXPECT_EQ(QDir(pasta_.Caminho()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("efd.txt")});
        if (caso.mensagem.isEmpty()) {
            EXPECT_EQ(mensagem, QString());
            EXPECT_EQ(passagens, 2);
            EXPECT_TRUE(EscritaEfdTeste::LerArquivo(Alvo()) == inteiro);
        } else {
            EXPECT_TRUE(mensagem.contains(caso.mensagem)) << mensagem.toStdString();
            EXPECT_EQ(passagens, caso.quedas);
            EXPECT_EQ(EscritaEfdTeste::LerArquivo(Alvo()), kQuedaAnterior);
        }
    }
    // The connection goes on serving the next file.
    Driver()->ExportarArquivo();
    EXPECT_TRUE(EscritaEfdTeste::LerArquivo(Alvo()) == inteiro);
}
