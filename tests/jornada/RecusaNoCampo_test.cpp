// A register's refusal puts the keyboard in the field it names, on the page that holds it, as the
// document windows do: a row of each register (participants, products, establishments, ICMS
// adjustment codes, manual ICMS adjustments, accountants) kept with one value wrong, saved by its
// button while the keyboard is on the button and another page is on show.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "U_CadastroPadrao.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_FocoCampo.h"
#include "U_JanelasPrograma.h"
#include "U_MensagemRoteirizada.h"
#include "U_MenuPrincipalTabela.h"
#include "U_Principal.h"

namespace {

const QString kContribuinte = QStringLiteral("11222333000181");

class RecusaNoCampo : public ::testing::Test {
  protected:
    void SetUp() override {
        RegistrarJanelasPrograma();
        ASSERT_TRUE(programa_.AbrirDataModule());
        TesteBanco::Executar(QStringLiteral("insert into tab_fcontribuinte (cod_fcontribuinte, "
                                            "nom_contribuinte, cnpj_licenca) values ('%1', "
                                            "'Recusa Ltda', '%1') on conflict do nothing")
                                 .arg(kContribuinte));
        programa_.Logar(kContribuinte, kContribuinte, QStringLiteral("1"));
        principal_ = new TF_Principal();
        principal_->showMaximized();
        principal_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal_));
    }
    void TearDown() override {
        delete principal_.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TF_CadastroPadrao* Abrir(const char* Item) {
        const TItemMenu* item = ItemMenuPrincipal(QString::fromLatin1(Item));
        EXPECT_NE(item, nullptr) << Item;
        auto* janela = item != nullptr
                           ? qobject_cast<TF_CadastroPadrao*>(principal_->AbrirItem(*item))
                           : nullptr;
        EXPECT_NE(janela, nullptr) << Item;
        QApplication::processEvents();
        return janela;
    }

    TProgramaBanco programa_{ProgramaBanco::SemLimiteLista};
    TMensagemRoteirizada mensagens_{trmOk};
    QPointer<TF_Principal> principal_;
};

TEST_F(RecusaNoCampo, ARegistersRefusalPutsTheKeyboardInTheFieldItNames) {
    using TValores = QList<std::pair<const char*, QVariant>>;
    const struct {
        const char* item;
        TValores valores;
        const char* mensagem;
        const char* coluna;
    } casos[] = {
        {"MI_Participantes",
         {{"COD_FPARTICIPANTE", QStringLiteral("12345678901")},
          {"NOM_PARTICIPANTE", QStringLiteral("Fornecedor")}},
         "CPF do participante inválido!",
         "COD_FPARTICIPANTE"},
        {"MI_Participantes",
         {{"COD_FPARTICIPANTE", QStringLiteral("11444777000161")},
          {"NOM_PARTICIPANTE", QStringLiteral("Fornecedor")}},
         "O código do município é de preenchimento obrigatório!",
         "COD_FMUNICIPIO"},
        {"MI_Produtos",
         {{"COD_FPRODUTO", QStringLiteral("P1")}, {"COD_FTIPO_ATIV_ITEM", 0}},
         "A descrição do produto é obrigatória!",
         "DES_PRODUTO"},
        {"MI_Estabelecimentos",
         {{"COD_FESTABELECIMENTO", QStringLiteral("11222333000262")},
          {"FLG_IND_ATIVIDADE", QStringLiteral("1")},
          {"NOM_ESTABELECIMENTO", QStringLiteral("Filial")}},
         "O nome de Fantasia é obrigatório!",
         "NOM_FANTASIA"},
        {"MI_Estabelecimentos",
         {{"COD_FESTABELECIMENTO", QStringLiteral("11222333000262")},
          {"FLG_IND_ATIVIDADE", QStringLiteral("1")},
          {"NOM_ESTABELECIMENTO", QStringLiteral("Filial")},
          {"NOM_FANTASIA", QStringLiteral("Filial")},
          {"COD_FMUNICIPIO", 3550308},
          {"END_FONE", QStringLiteral("11333")}},
         "O Campo Fone deve ter 10 ou 11 dígitos",
         "END_FONE"},
        {"MI_AjusteICMS",
         {{"COD_AJUSTE_ICMS", QStringLiteral("SP000099")},
          {"DES_AJUSTE_ICMS", QStringLiteral("Outros débitos")},
          {"DTA_VIGENCIA", QVariant()}},
         "A data de vigencia do Ajuste é de preenchimento obrigatório.",
         "DTA_VIGENCIA"},
        {"MI_AJ_Manual_ICMS",
         {{"COD_FESTABELECIMENTO", kContribuinte},
          {"DTA_AJUSTE", QDate(2024, 3, 31)},
          {"COD_AJUSTE_ICMS", QStringLiteral("sp100099")},
          {"VLR_AJUSTE", 10.0}},
         "Campo \"Cód. Ajuste\": \"sp100099\" não é um código de ajuste válido",
         "COD_AJUSTE_ICMS"},
        {"MI_Contadores",
         {{"NOM_CONTABILISTA", QStringLiteral("Carla")},
          {"NUM_CRC_CONTABILISTA", QStringLiteral("1SP123456")}},
         "Data início da Atividade do Contabilista é obrigatória!",
         "DAT_INI_CONTABILISTA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.item) + " " + c.coluna);
        TF_CadastroPadrao* f = Abrir(c.item);
        ASSERT_NE(f, nullptr);
        f->BB_Incluir()->click();
        QApplication::processEvents();
        for (const auto& [campo, valor] : c.valores)
            f->CDS_Dados()->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
        QWidget* controle = FocoCampo::ControleDoCampo(f, QString::fromLatin1(c.coluna));
        ASSERT_NE(controle, nullptr);
        // Another page on show, where the window has one, and the keyboard on the button.
        QTabWidget* paginas = f->PC_Dados();
        for (int i = 0; i < paginas->count(); ++i)
            if (paginas->isTabVisible(i) && !paginas->widget(i)->isAncestorOf(controle))
                paginas->setCurrentIndex(i);
        f->BB_Gravar()->setFocus();
        mensagens_.Limpar();
        f->BB_Gravar()->click();
        QApplication::processEvents();
        ASSERT_FALSE(mensagens_.Mensagens().isEmpty());
        // On the front of the box, or under the validation's heading.
        const auto& m = mensagens_.Mensagens().last();
        EXPECT_TRUE(m.Texto.startsWith(QString::fromUtf8(c.mensagem)) ||
                    m.Detalhe.contains(QString::fromUtf8(c.mensagem)))
            << (m.Texto + QLatin1Char('|') + m.Detalhe).toStdString();
        EXPECT_EQ(f->TipoOperacao(), toInclusao);
        EXPECT_TRUE(paginas->currentWidget()->isAncestorOf(controle));
        const QWidget* foco = QApplication::focusWidget();
        EXPECT_TRUE(foco == controle || (foco != nullptr && controle->isAncestorOf(foco)))
            << (foco != nullptr ? foco->objectName().toStdString() : std::string("nenhum"));
        mensagens_.Roteirizar({trmConfirmar});
        delete f;
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
