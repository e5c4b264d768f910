// Messages that tell a new user what to do, seen through the windows: the refusal of a month
// whose month before is open names the open months and the way on in both ledgers, a refused
// establishment shows its single reason on the front of the message box, and the product window
// asks before it discards what was typed.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "EditorFilhoTeste.h"
#include "PeriodoEscritaTeste.h"
#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "U_CadEstabelecimento.h"
#include "U_CadProduto.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscritaContribuicoes.h"
#include "U_ControleEscritaFiscal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_Estabelecimento.h"
#include "U_FalhaValidacao.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_JanelasPrograma.h"
#include "U_MensagemRoteirizada.h"
#include "U_MenuPrincipalTabela.h"
#include "U_Principal.h"
#include "U_ProcEscritaContribuicoes.h"
#include "U_ProcEscritaFiscal.h"

namespace {

const QString kLicenca = QStringLiteral("45997418000153");
const QString kContribuinte = QStringLiteral("45997418000153");

class MensagensOrientam : public ::testing::Test {
  protected:
    void SetUp() override {
        RegistrarJanelasPrograma();
        ASSERT_TRUE(programa_.AbrirDataModule());
        TesteBanco::Executar(QStringLiteral("insert into tab_fcontribuinte (cod_fcontribuinte, "
                                            "nom_contribuinte, cnpj_licenca) values ('%1', "
                                            "'Orienta Ltda', '%2') on conflict do nothing")
                                 .arg(kContribuinte, kLicenca));
        if (Valor(QStringLiteral("select count(*) from tab_festabelecimento")) ==
            QLatin1String("0")) {
            // The head office with its history row, as the taxpayer's window leaves it.
            auto e = TClasseNegocio::Novo<TEstabelecimento>(DM_Dados->ConexaoServidor());
            e->SetFlgControlaTransacao(true);
            e->Setcnpj_licenca(kLicenca);
            e->cod_fcontribuinte = kContribuinte;
            e->cod_festabelecimento = kContribuinte;
            e->nom_estabelecimento = QStringLiteral("Matriz Orienta");
            e->nom_fantasia = QStringLiteral("Matriz Orienta");
            e->cod_fuf = QStringLiteral("SP");
            e->cod_fmunicipio = 3550308;
            e->flg_ind_atividade = QStringLiteral("1");
            e->flg_perfil = QStringLiteral("A");
            e->cod_fsistema = QStringLiteral("LEDRAVON01");
            e->end_fone = QStringLiteral("1133334444");
            e->Incluir();
        }
        programa_.Logar(kLicenca, kContribuinte, QStringLiteral("1"));
        principal_ = new TF_Principal();
        principal_->showMaximized();
        QApplication::processEvents();
    }
    void TearDown() override {
        mensagens_.reset();
        delete principal_.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // What a case stored goes; the suite's database is its own.
        TConexaoServidor* c = DM_Dados->ConexaoServidor();
        for (const char* t : {"tab_fescrita_fiscal", "tab_fproduto", "tab_funidade"})
            c->ExecutarSQL(QStringLiteral("delete from ") + QLatin1String(t));
        if (c->InTransaction())
            c->CommitTransaction();
    }

    template <class T>
    T* Menu(const char* Item) {
        const TItemMenu* item = ItemMenuPrincipal(QString::fromLatin1(Item));
        EXPECT_NE(item, nullptr) << Item;
        auto* janela = item != nullptr ? qobject_cast<T*>(principal_->AbrirItem(*item)) : nullptr;
        EXPECT_NE(janela, nullptr) << Item;
        QApplication::processEvents();
        return janela;
    }
    static QString Valor(const QString& Sql) {
        TClientDataSet ds;
        DM_Dados->ConexaoServidor()->AbrirSQL(Sql, ds);
        return ds.IsEmpty() ? QString() : ds.Fields(0)->AsString();
    }
    QString Ultima() const {
        return mensagens_->Mensagens().isEmpty() ? QString() : mensagens_->Mensagens().last().Texto;
    }
    // Computes March 2024 in the ledger's panel: the message it gives.
    template <class T>
    QString ApurarMarco(const char* Item) {
        auto* f = Menu<T>(Item);
        if (f == nullptr)
            return QString();
        f->sedExercicio->setValue(2024);
        f->CB_Estabelecimento->SetValue(kContribuinte);
        emit f->CB_Estabelecimento->activated(f->CB_Estabelecimento->currentIndex());
        QApplication::processEvents();
        TClientDataSet* grade = f->Escrita()->DataSetEscrita();
        EXPECT_EQ(grade->RecordCount(), 12);
        grade->SetRecNo(3);
        f->DS_DadosDataChange();
        mensagens_->Limpar();
        f->MI_ApuracaoFechada->trigger();
        const QString texto = Ultima();
        f->btbSair->click();
        QApplication::processEvents();
        return texto;
    }

    TProgramaBanco programa_{ProgramaBanco::SemLimiteLista};
    std::unique_ptr<TMensagemRoteirizada> mensagens_ = std::make_unique<TMensagemRoteirizada>();
    QPointer<TF_Principal> principal_;
};

const QString kRecusa =
    QStringLiteral("Apuração negada. A Escrituração Anterior se encontra Aberta!");

TEST_F(MensagensOrientam, AnOpenEarlierMonthIsNamedWithTheWayOnInBothLedgers) {
    // A new ICMS/IPI book: the opening balance or the months before.
    EXPECT_EQ(ApurarMarco<TF_ProcEscritaFiscal>("MI_ControleEscritaFiscal"),
              kRecusa + QStringLiteral(
                            "\r\nOs meses de 01/2024 a 02/2024 estão abertos. Se a escrituração "
                            "começa em 03/2024, informe os saldos de 02/2024 em \"EFD Fiscal > "
                            "Implantação dos Saldos de Abertura\"; senão, apure antes, um a um, os "
                            "meses de 01/2024 a 02/2024."));
    // With the balances of January in, only February is left to compute.
    {
        auto c = DM_Dados->ConexaoServidor();
        PeriodoEscritaTeste::InserirLinha(*c, kLicenca, kContribuinte, kContribuinte,
                                          QStringLiteral("F"), QDate(2024, 1, 1),
                                          QStringLiteral("I"));
        if (c->InTransaction())
            c->CommitTransaction();
    }
    EXPECT_EQ(ApurarMarco<TF_ProcEscritaFiscal>("MI_ControleEscritaFiscal"),
              kRecusa + QStringLiteral("\r\nO mês 02/2024 está aberto. Apure antes o mês 02/2024 "
                                       "em \"EFD Fiscal > Controle de Escrituração ICMS/IPI\"."));
    // PIS/COFINS: the months to compute, the earliest first.
    EXPECT_EQ(ApurarMarco<TF_ProcEscritaContribuicoes>("MI_ControleEscritaContribuicoes"),
              kRecusa + QStringLiteral(
                            "\r\nOs meses de 01/2024 a 02/2024 estão abertos. Apure antes, um a "
                            "um, os meses de 01/2024 a 02/2024 em \"EFD Contribuições > "
                            "Controle de Escrituração PIS/COFINS\"."));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fescrita_fiscal where "
                                   "dta_ini_escrita = date '2024-03-01'")),
              QStringLiteral("0"));
}

TEST_F(MensagensOrientam, ASingleReasonIsOnTheFrontOfTheMessageBox) {
    auto* f = Menu<TF_CadEstabelecimento>("MI_Estabelecimentos");
    ASSERT_NE(f, nullptr);
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    TClientDataSet* ds = f->CDS_Dados();
    ds->FieldByName(QStringLiteral("COD_FESTABELECIMENTO"))->SetAsString(kContribuinte);
    ds->FieldByName(QStringLiteral("NOM_ESTABELECIMENTO"))->SetAsString(QStringLiteral("Outra"));
    ds->FieldByName(QStringLiteral("NOM_FANTASIA"))->SetAsString(QStringLiteral("Outra"));
    ds->FieldByName(QStringLiteral("FLG_IND_ATIVIDADE"))->SetAsString(QStringLiteral("1"));
    // The real message box: the reason on the page it opens on.
    mensagens_.reset();
    QString frente;
    const bool visto = EditorFilhoTeste::NoEditor<TMensagemPadrao>(
        [&](TMensagemPadrao* m) {
            EXPECT_EQ(m->pc_mensagem()->currentIndex(), 0);
            frente = m->M_Mensagem1()->toPlainText();
            m->BB_Confirmar()->click();
        },
        [&] { f->BB_Gravar()->click(); });
    ASSERT_TRUE(visto);
    EXPECT_EQ(frente, QStringLiteral("Ocorreu um erro na Validação dos dados.\nO estabelecimento "
                                     "%1 - Matriz Orienta já está cadastrado. Para completar ou "
                                     "alterar os seus dados, escolha-o na lista e clique em "
                                     "Alterar.")
                          .arg(kContribuinte));
    EXPECT_EQ(f->TipoOperacao(), toInclusao);
    mensagens_ = std::make_unique<TMensagemRoteirizada>(trmConfirmar);
    f->BB_Fechar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser);

    // Several reasons stay under "Detalhes", one a line, behind the notice alone.
    const QString aviso = QStringLiteral("Ocorreu um erro na Validação dos dados.");
    const struct {
        QString Motivos;
        QString Frente;
    } casos[] = {
        {QStringLiteral("\r\nInforme o nome.\r\n"), aviso + QStringLiteral("\r\nInforme o nome.")},
        {QStringLiteral("Informe o nome.\r\nInforme a UF."), aviso},
    };
    for (const auto& c : casos) {
        const FuncoesVisuais::TMensagemExcecao m = FuncoesVisuais::TraduzirExcecao(
            std::make_exception_ptr(EVorstalValidationAlert(aviso, c.Motivos)));
        EXPECT_EQ(m.Tipo, tmpAlerta);
        EXPECT_EQ(m.Msg1, c.Frente) << c.Motivos.toStdString();
        EXPECT_EQ(m.Msg2, c.Motivos);
    }
}

TEST_F(MensagensOrientam, TheProductWindowAsksBeforeDiscardingWhatWasTyped) {
    TesteBanco::Executar(
        QStringLiteral("insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
                       "cnpj_licenca) values ('%1', 'UN', 'Unidade', '%2') on conflict do "
                       "nothing; insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, "
                       "des_produto, und_produto, cod_ftipo_ativ_item, cod_fncm, cod_ftipi, "
                       "flg_status_reg, cod_fsistema, emb_produto, cnpj_licenca) select '%1', "
                       "'P1', 'Parafuso', 'UN', 0, min(cod_fncm), 0, 1, 'LEDRAVON01', 1, '%2' "
                       "from tab_ftipi where cod_ftipi = 0")
            .arg(kContribuinte, kLicenca));
    auto* f = Menu<TF_CadProduto>("MI_Produtos");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->CDS_Dados()->RecordCount(), 1);
    // Nothing typed: "Cancelar" leaves without asking, after "Incluir" as after "Alterar".
    for (QPushButton* operacao : {f->BB_Incluir(), f->BB_Alterar()}) {
        operacao->click();
        ASSERT_NE(f->TipoOperacao(), toBrowser) << Ultima().toStdString();
        f->BB_Fechar()->click();
        EXPECT_TRUE(mensagens_->Mensagens().isEmpty()) << Ultima().toStdString();
        EXPECT_EQ(f->TipoOperacao(), toBrowser);
    }

    f->BB_Incluir()->click();
    QTest::keyClicks(f->E_COD_FPRODUTO, QStringLiteral("P9"));
    QTest::keyClicks(f->E_DES_PRODUTO, QStringLiteral("Arruela lisa"));
    f->E_COD_FPRODUTO->setFocus();
    QApplication::processEvents();
    // Declining keeps what was typed.
    mensagens_->Roteirizar({trmCancelar});
    f->BB_Fechar()->click();
    ASSERT_EQ(mensagens_->Mensagens().size(), 1);
    EXPECT_EQ(mensagens_->Mensagens().first().Tipo, tmpConfirmacao);
    EXPECT_EQ(Ultima(), QStringLiteral("Descartar os dados digitados do produto?"));
    EXPECT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("DES_PRODUTO"))->AsString(),
              QStringLiteral("Arruela lisa"));
    // Confirming discards it.
    mensagens_->Roteirizar({trmConfirmar});
    f->BB_Fechar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fproduto")), QStringLiteral("1"));

    // A change typed asks the same.
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    f->E_DES_PRODUTO->clear();
    QTest::keyClicks(f->E_DES_PRODUTO, QStringLiteral("Parafuso sextavado"));
    f->E_COD_FPRODUTO->setFocus();
    QApplication::processEvents();
    mensagens_->Limpar();
    mensagens_->Roteirizar({trmCancelar});
    f->BB_Fechar()->click();
    EXPECT_EQ(Ultima(), QStringLiteral("Descartar os dados digitados do produto?"));
    EXPECT_EQ(f->TipoOperacao(), toAlteracao);
}

}  // namespace
