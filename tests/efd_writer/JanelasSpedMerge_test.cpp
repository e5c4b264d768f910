// The block K merge window offscreen: a whole run ends on the summary page, a stop leaves it
// hidden and writes nothing, an empty path shows the refusal and keeps the stop button.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "PastaTemporaria.h"
#include "ProgramaBanco.h"
#include "U_ClientDataSet.h"
#include "U_DBGridVorstal.h"
#include "U_JanelasEfdEscrita.h"
#include "U_MergeBlocoK.h"
#include "U_MergeSPEDBLOCOK.h"
#include "U_RegistroJanelas.h"

namespace {

const QString kLicenca = QStringLiteral("11222333000181");

void Gravar(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

class JanelasSpedMerge : public ::testing::Test {
  protected:
    void SetUp() override {
        // The window is created as the program creates it: data module on the test database.
        programa_ = std::make_unique<TProgramaBanco>();
        ASSERT_TRUE(programa_->AbrirDataModule());
        programa_->Logar(kLicenca, kLicenca, QStringLiteral("TESTE"));
        Gravar(pasta_.Caminho() + QStringLiteral("sped.txt"),
               "|0000|017|0|01012024|31012024|EMPRESA|11222333000181||SP|1|3550308|||A|1|\r\n"
               "|0001|0|\r\n|0190|UN|UNIDADE|\r\n|0990|3|\r\n|H001|1|\r\n|H990|2|\r\n"
               "|1001|1|\r\n|1990|2|\r\n|9001|0|\r\n|9990|2|\r\n|9999|12|\r\n");
        Gravar(pasta_.Caminho() + QStringLiteral("k.txt"),
               "|0000|017|0|01012024|31012024|EMPRESA|11222333000181||SP|1|3550308|||A|1|\r\n"
               "|0190|KG|QUILO|\r\n|K001|0|\r\n|K100|01012024|31012024|\r\n|K990|3|\r\n");
        RegistrarJanelasEfdEscrita();
        janela_ = qobject_cast<TF_MergeBlocoK*>(
            RegistroJanelas::Criar(QStringLiteral("TF_MergeBlocoK"), nullptr));
        ASSERT_NE(janela_, nullptr);
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->show();
        janela_->E_DiretorioDoArquivoSPED->setText(pasta_.Caminho() + QStringLiteral("sped.txt"));
        janela_->E_DiretorioDoArquivoBlocoK->setText(pasta_.Caminho() + QStringLiteral("k.txt"));
        janela_->E_DiretorioDoArquivoSPEDNovo->setText(Novo());
    }
    void TearDown() override {
        delete janela_;
        programa_.reset();
    }
    QString Novo() const { return pasta_.Caminho() + QStringLiteral("novo.txt"); }
    // Lets the window's one-second status timer run until the label shows a final status (a
    // run that never ends is the ctest timeout's).
    void EsperarStatus(const QString& inicio) {
        while (!janela_->L_Status->text().startsWith(inicio))
            QTest::qWait(50);
    }
    bool Ocioso() const {
        return janela_->BB_Iniciar->isEnabled() && !janela_->BB_Parar->isEnabled() &&
               janela_->AI_Status->isHidden();
    }

    std::unique_ptr<TProgramaBanco> programa_;
    PastaTemporaria pasta_;
    TF_MergeBlocoK* janela_ = nullptr;
};

TEST_F(JanelasSpedMerge, ExecucaoCompletaMostraResumo) {
    EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Merge Bloco K"));
    EXPECT_EQ(janela_->L_TituloForm()->text(),
              QStringLiteral("Módulo de MERGE entre SPED ICMS e Arquivo com Bloco K"));
    EXPECT_TRUE(Ocioso());
    EXPECT_FALSE(janela_->ResumoVisivel());
    EXPECT_TRUE(janela_->L_Status->text().isEmpty());

    QTest::mouseClick(janela_->BB_Iniciar, Qt::LeftButton);
    EsperarStatus(QStringLiteral("99"));
    EXPECT_EQ(janela_->L_Status->text(), QStringLiteral("99 - Fim da Geração do Arquivo SPED. "));
    EXPECT_TRUE(janela_->ResumoVisivel());
    EXPECT_TRUE(Ocioso());
    EXPECT_TRUE(QFile::exists(Novo()));

    // One row per record code in block order: "Bloco", then the three counts.
    TDBGridVorstal* grade = janela_->DBG_Dados;
    const QAbstractItemModel* m = grade->model();
    ASSERT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Bloco"));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Novo Arquivo SPED"));
    QStringList blocos;
    for (int r = 0; r < m->rowCount(); ++r)
        blocos << m->index(r, 0).data().toString();
    EXPECT_EQ(blocos, (QStringList{"0000", "0001", "0190", "0990", "H001", "H990", "K001", "K100",
                                   "K990", "1001", "1990"}));
    EXPECT_EQ(m->index(2, 1).data().toInt(), 1);  // 0190: one of the EFD file
    EXPECT_EQ(m->index(2, 2).data().toInt(), 1);  // one added
    EXPECT_EQ(m->index(2, 3).data().toInt(), 2);
    EXPECT_TRUE(m->index(0, 2).data().toString().isEmpty());  // 0000 of the K file dropped
}

TEST_F(JanelasSpedMerge, ParadaNaoMostraResumoNemGravaArquivo) {
    QTimer::singleShot(0, janela_,
                       [this] { QTest::mouseClick(janela_->BB_Parar, Qt::LeftButton); });
    QTest::mouseClick(janela_->BB_Iniciar, Qt::LeftButton);
    EsperarStatus(QStringLiteral("00"));
    EXPECT_EQ(janela_->L_Status->text(),
              QStringLiteral("00 - Operação Interrompida pelo Usuário. "));
    janela_->TStatusTimer();  // another tick of the timer changes nothing
    EXPECT_FALSE(janela_->ResumoVisivel());
    EXPECT_TRUE(Ocioso());
    EXPECT_FALSE(QFile::exists(Novo()));
}

TEST_F(JanelasSpedMerge, CaminhoVazioMostraErroEMantemParar) {
    janela_->E_DiretorioDoArquivoBlocoK->clear();
    QTest::mouseClick(janela_->BB_Iniciar, Qt::LeftButton);
    EsperarStatus(QStringLiteral("00"));
    EXPECT_EQ(janela_->L_Status->text(),
              QStringLiteral("00 - Erro: Arquivo com Bloco K não Informado."));
    EXPECT_TRUE(janela_->BB_Parar->isEnabled());
    EXPECT_FALSE(janela_->BB_Iniciar->isEnabled());
    EXPECT_FALSE(janela_->ResumoVisivel());
    // "&Parar Processamento" brings the window back to idle.
    QTest::mouseClick(janela_->BB_Parar, Qt::LeftButton);
    EXPECT_TRUE(Ocioso());
}

}  // namespace
