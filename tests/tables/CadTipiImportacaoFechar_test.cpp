// The NCM/TIPI window closed while its import runs, and the integration button after the other
// operations end.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "CaminhosTeste.h"
#include "TesteTabelas.h"
#include "U_CadTIPI.h"
#include "U_DBDateTimeEditVorstal.h"

namespace {

// Runs the NCM/TIPI window against a table in a schema of its own, so an import here can't touch
// the table the other tests use. One test closes the window from a timer while the import is
// running and then checks the table, the messages and the file of rejected lines. The other checks
// that the integration button comes back after an operation is cancelled or saved.
const QString kEsquema = QStringLiteral("teste_tipi_fechar");

class CadTipiImportacaoFechar : public TesteJanelaTabela {
  protected:
    // The table is built from the program's own script and seeded before the login. The connection
    // is then pointed at this schema and reopened, so the window's unqualified table names find
    // it. The schema remains after a test and is dropped by the next SetUp.
    void SetUp() override {
        QFile ddl(CaminhosTeste::PastaFonte() + QStringLiteral("/db/tables/080_tipi.sql"));
        ASSERT_TRUE(ddl.open(QIODevice::ReadOnly));
        TesteBanco::Executar(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1; "
                                            "SET search_path = %1; ")
                                 .arg(kEsquema) +
                             QString::fromUtf8(ddl.readAll()) +
                             QStringLiteral("; insert into tab_ftipi (cod_fncm, cod_ftipi, "
                                            "des_ncm, flg_ativo) values ('01012100', 0, "
                                            "'CAVALOS', 'S')"));
        TesteJanelaTabela::SetUp();
        Conexao().SetEsquemaPrioritario(kEsquema);
        Conexao().FecharConexao();
        Conexao().AbrirConexao();
    }
    QString Valor(const QString& sql) {
        return TesteTabelas::Coluna(Conexao(), sql, QStringLiteral("V")).join(QLatin1Char(','));
    }
};

TEST_F(CadTipiImportacaoFechar, ClosingCancelsTheImportAndWaitsForItsRejects) {
    // 3,000 lines, every hundredth with a seven-digit NCM.
    const QByteArray cabecalho = "COD_FNCM;COD_FTIPI;DES_NCM;FLG_ATIVO\r\n";
    QList<QByteArray> linhas;
    for (int i = 1; i <= 3000; ++i)
        linhas << (i % 100 == 0 ? QByteArray::number(1000000 + i)
                                : QByteArray::number(20000000 + i)) +
                      ";0;PRODUTO " + QByteArray::number(i) + ";S\r\n";
    const QString caminho = pasta_.Caminho() + QStringLiteral("ncm.csv");
    {
        // The block closes the file, so all its lines are on disk before the import opens it.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cabecalho + linhas.join());
    }
    // Imported descriptions begin with "PRODUTO", which sorts after the seeded "CAVALOS", so a
    // single imported row left behind would change both the count and the maximum.
    const QString antes =
        Valor(QStringLiteral("select concat_ws('|', count(*), max(des_ncm), "
                             "max(dta_integracao)) as v from tab_ftipi"));

    // Becomes null when the window is destroyed, which lets the timer and the final check ask
    // whether it still exists.
    QPointer<TF_CadTIPI> f = Abrir<TF_CadTIPI>();
    f->BB_Integracao->click();
    f->E_Caminho->setText(caminho);
    f->DTE_DataIntegracao->SetData(QDate(2024, 3, 1));
    f->CB_DesativarNCM->setChecked(true);

    // Closed once the import is half-way, confirming the question; a second close while the
    // import winds down asks nothing more.
    int parada = 0;
    // With interval 0 it fires whenever the import lets pending events run, which is how the close
    // gets in between two lines.
    QTimer fechar;
    fechar.setInterval(0);
    QObject::connect(&fechar, &QTimer::timeout, [&] {
        if (f && f->ProcAtual >= 1500 && parada == 0) {
            // Set before closing, because the question may let the timer fire again; the value is
            // then no longer 0 and the window isn't closed a third time.
            parada = f->ProcAtual;
            f->close();
            f->close();
            fechar.stop();
        }
    });
    msg_->Roteirizar({trmConfirmar});
    fechar.start();
    f->BB_Importar->click();
    // Runs the deletion that closing only posted. No event loop is active here to do it, so
    // without this the pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_GE(parada, 1500);
    EXPECT_TRUE(f.isNull()) << "the window closed after the import stopped";
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_EQ(msg_->Mensagens().constFirst().Texto,
              QStringLiteral("Há uma importação em andamento. Deseja cancelá-la e fechar a "
                             "janela?"));
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', count(*), max(des_ncm), "
                                   "max(dta_integracao)) as v from tab_ftipi")),
              antes);
    // The lines rejected before the import stopped, whole and in order.
    QByteArray esperado = cabecalho;
    for (int i = 1; i < parada; ++i)
        if (i % 100 == 0)
            esperado += linhas.at(i - 1);
    QFile rejeitados(pasta_.Caminho() + QStringLiteral("ncm_REJEITADOS.csv"));
    ASSERT_TRUE(rejeitados.open(QIODevice::ReadOnly));
    EXPECT_EQ(rejeitados.readAll(), esperado);
}

TEST_F(CadTipiImportacaoFechar, IntegrationIsOfferedAgainWhenBrowsing) {
    TF_CadTIPI* f = Abrir<TF_CadTIPI>();
    // Alterar needs a current record, so the seeded one is selected first.
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_FNCM"), QStringLiteral("01012100")));
    struct Caso {
        const char* nome;
        QPushButton* botao;
    };
    for (const Caso& c : {Caso{"incluir", f->BB_Incluir()}, Caso{"alterar", f->BB_Alterar()}}) {
        SCOPED_TRACE(c.nome);
        c.botao->click();
        ASSERT_NE(f->TipoOperacao(), toBrowser);
        EXPECT_FALSE(f->BB_Integracao->isEnabled());
        f->BB_Fechar()->click();  // cancels the operation
        ASSERT_EQ(f->TipoOperacao(), toBrowser);
        EXPECT_TRUE(f->BB_Integracao->isEnabled());
    }
    // And after a save.
    f->BB_Alterar()->click();
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_TRUE(f->BB_Integracao->isEnabled());
}

}  // namespace
