// A new installation driven through its windows alone, on this executable's fresh database: the
// first taxpayer (the program starts itself again), its head office completed, a unit, an
// accountant, a supplier, two products, an entry and an exit invoice, the opening balance, the
// month's ICMS/IPI computation, the ICMS to pay, and the EFD ICMS/IPI file the job runner writes
// for the request. The test reads results only: every row is written by a window's action.

#include <gtest/gtest.h>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "../tables/TesteTabelas.h"
#include "CaminhosTeste.h"
#include "EditorFilhoTeste.h"
#include "PastaTemporaria.h"
#include "ProgramaBanco.h"
#include "TelaVnc.h"
#include "TesteBanco.h"
#include "U_Aplicacao.h"
#include "U_CadContabilista.h"
#include "U_CadContribuinte.h"
#include "U_CadDoctoFiscal.h"
#include "U_CadDoctoFiscalItem.h"
#include "U_CadEstabelecimento.h"
#include "U_CadFiscalSaldoAbertura.h"
#include "U_CadIcmsRecolhimento.h"
#include "U_CadParticipante.h"
#include "U_CadProduto.h"
#include "U_CadUndMedida.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DBEditMascaraVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_ExportSPEDPisCofins.h"
#include "U_Field.h"
#include "U_FocoCampo.h"
#include "U_FrameBase.h"
#include "U_FuncoesBasicas.h"
#include "U_JanelasPrograma.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemRoteirizada.h"
#include "U_MenuPrincipal.h"
#include "U_MenuPrincipalTabela.h"
#include "U_Principal.h"
#include "U_ProcEscritaFiscal.h"
#include "U_Reinicio.h"
#include "U_RelatorioImpressao.h"
#include "U_RelatorioPreparado.h"
#include "U_RelatorioPreview.h"
#include "U_ViewLivroEntradaSaida.h"

namespace {

const QString kLicenca = QStringLiteral("45997418000153");
const QString kContribuinte = QStringLiteral("45997418000153");
const QString kUsuario = QStringLiteral("1");
const QString kFornecedor = QStringLiteral("11222333000181");
const QString kContador = QStringLiteral("52998224725");
// A model-55 access key of the issuer for the number, with its check digit.
QString ChaveNfe(const QString& Emitente, qint64 Numero, const QDate& Data) {
    const QString corpo = QStringLiteral("35") + Data.toString(QStringLiteral("yyMM")) + Emitente +
                          QStringLiteral("55001") +
                          QString::number(Numero).rightJustified(9, u'0') +
                          QStringLiteral("100000001");
    return corpo + FuncoesBasicas::Modulo11(corpo);
}

class JornadaNovoUsuario : public ::testing::Test {
  protected:
    void SetUp() override {
        RegistrarJanelasPrograma();
        ASSERT_TRUE(programa_.AbrirDataModule());
        // The tenant and its administrator, with no taxpayer yet (as after the first login).
        programa_.Logar(kLicenca, QString(), kUsuario);
        mensagens_ = std::make_unique<TMensagemRoteirizada>(trmOk);
        Reinicio::DefinirIniciador([this](const QString&, const QStringList&) {
            ++reinicios_;
            return true;
        });
        AbrirPrincipal();
    }
    void TearDown() override {
        delete principal_.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Reinicio::DefinirIniciador({});
        mensagens_.reset();
    }

    void AbrirPrincipal() {
        principal_ = new TF_Principal();
        principal_->showMaximized();
        QApplication::processEvents();
    }
    // The window the menu item opens inside the main window.
    template <class T>
    T* Menu(const char* Item) {
        const TItemMenu* item = ItemMenuPrincipal(QString::fromLatin1(Item));
        EXPECT_NE(item, nullptr) << Item;
        if (item == nullptr)
            return nullptr;
        auto* janela = qobject_cast<T*>(principal_->AbrirItem(*item));
        EXPECT_NE(janela, nullptr) << Item << " " << Ultima();
        QApplication::processEvents();
        return janela;
    }
    // Closes the window by its "Fechar" and checks that its frame went with it.
    void Fechar(QWidget* Janela, QPushButton* Botao) {
        QPointer<QWidget> guarda(Janela);
        Botao->click();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(guarda.isNull()) << Janela->objectName().toStdString();
        EXPECT_TRUE(principal_->MdiArea()->subWindowList().isEmpty()) << "a frame was left";
    }
    using TCampos = QList<std::pair<const char*, QVariant>>;
    // Opens the register window of the menu item and includes one row per list of columns (and
    // what `Mais` does on the window), each saved; then closes the window.
    template <class T>
    void Cadastrar(const char* Item, const QList<TCampos>& Linhas,
                   const std::function<void(T*)>& Mais = {}) {
        auto* f = Menu<T>(Item);
        ASSERT_NE(f, nullptr);
        for (const TCampos& linha : Linhas) {
            f->BB_Incluir()->click();
            ASSERT_EQ(f->TipoOperacao(), toInclusao) << Item << " " << Ultima();
            for (const auto& [campo, valor] : linha)
                Definir(f->CDS_Dados(), campo, valor);
            if (Mais)
                Mais(f);
            f->BB_Gravar()->click();
            ASSERT_EQ(f->TipoOperacao(), toBrowser) << Item << " " << Ultima();
        }
        Fechar(f, f->BB_Fechar());
    }
    // Types part of a description into a lookup, presses Enter and chooses the option of the
    // key from the list the search opened.
    static void Pesquisar(TComboValores* Combo, const QString& Texto, const QString& Chave) {
        Combo->setFocus();
        Combo->lineEdit()->clear();
        QTest::keyClicks(Combo, Texto);
        QTest::keyClick(Combo, Qt::Key_Return);
        QApplication::processEvents();
        const int linha = Combo->Values().indexOf(Chave);
        ASSERT_GE(linha, 0) << Texto.toStdString() << ": "
                            << Combo->Items().join(QLatin1Char('|')).toStdString();
        if (Combo->ListaAberta()) {
            QAbstractItemView* lista = Combo->view();
            lista->setCurrentIndex(lista->model()->index(linha, 0));
            QTest::keyClick(lista, Qt::Key_Return);
        } else {
            Combo->setCurrentIndex(linha);
            emit Combo->activated(linha);
        }
        QApplication::processEvents();
        EXPECT_EQ(Combo->Value(), Chave) << Texto.toStdString();
    }
    // Runs `Acao` on the next modal dialog of class T, once the event loop shows it.
    template <class T>
    static bool NoDialogo(const std::function<void(T*)>& Acao, const std::function<void()>& Abrir) {
        return EditorFilhoTeste::NoEditor<T>(Acao, Abrir);
    }
    static void Definir(TClientDataSet* Ds, const char* Campo, const QVariant& Valor) {
        Ds->FieldByName(QString::fromLatin1(Campo))->SetValue(Valor);
    }
    std::string Ultima() const {
        if (mensagens_->Mensagens().isEmpty())
            return std::string();
        const auto& m = mensagens_->Mensagens().last();
        return (m.Texto + QLatin1Char('|') + m.Detalhe).toStdString();
    }
    QString Valor(const QString& sql) {
        TClientDataSet ds;
        DM_Dados->ConexaoServidor()->AbrirSQL(sql, ds);
        return ds.IsEmpty() ? QString() : ds.Fields(0)->AsString();
    }

    // Keys an invoice of the kind ("2" entry, "3" exit) with one goods item.
    struct TItem {
        QString Produto;
        double Valor;
        qint64 Cfop;
        QString CstIpi;
        double Ipi;
    };
    // With `Enganos`, the mistakes a new user makes are made and mended on the way, each
    // refused where it is made and nothing of it stored: a value typed with a letter O for a
    // zero and confirmed by Alt+C, Escape on the item with changes (answered no: all kept), the
    // item confirmed without its ICMS situation, a negative freight saved. The invoice stored is
    // the one keyed without them.
    void Nota(const char* Item, const QString& Tipo, qint64 Numero, const QString& Emitente,
              const TItem& It, bool Enganos = false) {
        auto* f = Menu<TF_CadDoctoFiscal>(Item);
        ASSERT_NE(f, nullptr);
        // The list opens on the current month.
        EXPECT_EQ(f->CB_MesPeriodoAutomatico()->currentIndex() + 1, hoje_.month());
        EXPECT_EQ(f->S_AnoPeriodoAutomatico()->value(), hoje_.year());
        f->BB_Incluir()->click();
        ASSERT_EQ(f->TipoOperacao(), toInclusao) << Ultima();
        TClientDataSet* ds = f->CDS_Dados();
        Definir(ds, "COD_FESTABELECIMENTO", kContribuinte);
        Definir(ds, "COD_FPARTICIPANTE", kFornecedor);
        Definir(ds, "FLG_EMITENTE", Tipo == QLatin1String("3") ? "0" : "1");
        Definir(ds, "COD_FMODELO", "55");
        Definir(ds, "NUM_SERIE", "1");
        Definir(ds, "NUM_DOCTO_FISCAL", Numero);
        Definir(ds, "CHV_NFE", ChaveNfe(Emitente, Numero, hoje_));
        Definir(ds, "FLG_PAGTO", "0");
        Definir(ds, "DTA_DOCTO_FISCAL", hoje_);
        Definir(ds, "DTA_ENT_SAI_EXEC_SERV", hoje_);
        const bool visto = NoDialogo<TF_CadDoctoFiscalItem>(
            [&](TF_CadDoctoFiscalItem* ed) {
                // The item editor fits the 1366x768 screen.
                const QRect tela = ed->screen()->availableGeometry();
                EXPECT_LE(ed->frameGeometry().width(), tela.width());
                EXPECT_LE(ed->frameGeometry().height(), tela.height());
                TClientDataSet* i = ed->DataSetFilho();
                const QList<std::pair<const char*, QVariant>> colunas = {
                    {"COD_FPRODUTO", It.Produto},
                    {"COD_FTIPO_ATIV_ITEM", 0},
                    {"QTD_ITEM", 10.0},
                    {"UND_ITEM", QStringLiteral("UN")},
                    {"VLR_ITEM", It.Valor},
                    {"COD_FCST_ICMS", QStringLiteral("000")},
                    {"COD_FCFOP", It.Cfop},
                    {"VLR_BASE_CALC_ICMS", It.Valor},
                    {"ALQ_ICMS", 18.0},
                    {"VLR_ICMS", It.Valor * 0.18},
                    {"COD_FCST_IPI", It.CstIpi},
                    {"COD_FENQUADRAMENTO", QStringLiteral("999")},
                    {"VLR_BASE_CALC_IPI", It.Ipi > 0 ? It.Valor : 0.0},
                    {"ALQ_IPI", It.Ipi > 0 ? 10.0 : 0.0},
                    {"VLR_IPI", It.Ipi},
                    {"COD_FCST_PIS", 1},
                    {"COD_FCST_COFINS", 1},
                    {"COD_FNCM", QStringLiteral("77000000")},
                    {"COD_FTIPI", 0},
                    {"COD_FPLANO_CONTAS", 0}};
                if (Enganos) {
                    // The dialog takes the keyboard, as it does on a desktop.
                    ed->raise();
                    ed->activateWindow();
                    ASSERT_TRUE(
                        QTest::qWaitFor([&] { return QApplication::activeWindow() == ed; }, 10000));
                    // A letter O for a zero, confirmed by the mnemonic: refused, kept on screen.
                    TDBEditVorstal* valor = ed->E_ValorUnitario;
                    FocoCampo::Focar(valor);
                    valor->selectAll();
                    QTest::keyClicks(valor, QStringLiteral("1O00,00"));
                    mensagens_->Limpar();
                    // As the keyboard delivers it: to the control that has the focus.
                    QTest::keyClick(valor, Qt::Key_C, Qt::AltModifier);
                    EXPECT_TRUE(QTest::qWaitFor(
                        [&] {
                            return !ed->BB_Confirmar()->isDown() &&
                                   !mensagens_->Mensagens().isEmpty();
                        },
                        10000));
                    EXPECT_TRUE(ed->isVisible());
                    EXPECT_TRUE(valor->hasFocus());
                    QStringList ditas;
                    for (const auto& m : mensagens_->Mensagens())
                        ditas << m.Texto;
                    EXPECT_EQ(ditas.size(), 1) << ditas.join(QLatin1Char('|')).toStdString();
                    EXPECT_TRUE(
                        ditas.value(0).contains(QStringLiteral("'1O00,00' não é um número válido")))
                        << ditas.join(QLatin1Char('|')).toStdString();
                    // Mended by typing the value again.
                    valor->selectAll();
                    QTest::keyClicks(valor, QString::number(It.Valor, 'f', 2).replace(u'.', u','));
                    EXPECT_FALSE(valor->TextoPendente());
                    EXPECT_DOUBLE_EQ(i->FieldByName(QStringLiteral("VLR_ITEM"))->AsFloat(),
                                     It.Valor);
                }
                for (const auto& [campo, valor] : colunas)
                    if (!Enganos || QLatin1String(campo) != QLatin1String("COD_FCST_ICMS"))
                        Definir(i, campo, valor);
                if (Enganos) {
                    // Escape with the item typed: asked, answered no, everything kept.
                    mensagens_->Limpar();
                    QTest::keyClick(ed, Qt::Key_Escape);
                    QApplication::processEvents();
                    EXPECT_TRUE(ed->isVisible());
                    EXPECT_TRUE(QString::fromStdString(Ultima()).startsWith(
                        QStringLiteral("Descartar os dados digitados")))
                        << Ultima();
                    EXPECT_DOUBLE_EQ(i->FieldByName(QStringLiteral("VLR_ITEM"))->AsFloat(),
                                     It.Valor);
                    // Without its ICMS situation: refused naming it, then given.
                    mensagens_->Limpar();
                    ed->BB_Confirmar()->click();
                    QApplication::processEvents();
                    EXPECT_TRUE(ed->isVisible());
                    EXPECT_TRUE(QString::fromStdString(Ultima()).startsWith(
                        QStringLiteral("Código da Situação Tributária do ICMS - Obrigatório(a)!")))
                        << Ultima();
                    EXPECT_TRUE(ed->CB_CSTICMS->hasFocus() ||
                                ed->CB_CSTICMS->isAncestorOf(QApplication::focusWidget()));
                    Definir(i, "COD_FCST_ICMS", QStringLiteral("000"));
                }
                ed->BB_Confirmar()->click();
                EXPECT_FALSE(ed->isVisible()) << "item refused: " << Ultima();
            },
            [&] { f->FM_DoctoFiscalitem->TB_Incluir()->click(); });
        ASSERT_TRUE(visto);
        if (Enganos) {
            // A negative freight: refused naming the field, nothing stored; then none.
            Definir(ds, "VLR_FRETE", -50.0);
            mensagens_->Limpar();
            f->BB_Gravar()->click();
            EXPECT_EQ(f->TipoOperacao(), toInclusao);
            EXPECT_TRUE(QString::fromStdString(Ultima()).contains(
                QStringLiteral("Valor do Frete não pode ser negativo (-50,00)")))
                << Ultima();
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_fiscal where "
                                           "num_docto_fiscal = %1")
                                .arg(Numero)),
                      QStringLiteral("0"));
            Definir(ds, "VLR_FRETE", 0.0);
        }
        f->BB_Gravar()->click();
        ASSERT_EQ(f->TipoOperacao(), toBrowser) << Ultima();
        // The saved invoice is in the list the window shows.
        EXPECT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("NUM_DOCTO_FISCAL"), Numero));
        Fechar(f, f->BB_Fechar());
    }

    TProgramaBanco programa_{ProgramaBanco::SemLimiteLista};
    std::unique_ptr<TMensagemRoteirizada> mensagens_;
    QPointer<TF_Principal> principal_;
    int reinicios_ = 0;
    const QDate hoje_ = QDate::currentDate();

    // What every invoice of a journey needs: the unit, the accountant and the supplier, keyed
    // through their windows (the supplier's municipality found by its accented name).
    void CadastrarUnidadeContadorFornecedor() {
        Cadastrar<TF_CadUndMedida>("MI_Unidades",
                                   {{{"COD_FUNIDADE", "UN"}, {"DES_UNIDADE", "Unidade"}}});
        Cadastrar<TF_CadContabilista>("MI_Contadores",
                                      {{{"COD_FCONTABILISTA", kContador},
                                        {"NOM_CONTABILISTA", "Carla Contadora"},
                                        {"NUM_CRC_CONTABILISTA", "1SP123456"},
                                        {"DES_EMAIL_CONTABILISTA", "carla@escritorio.com.br"},
                                        {"NUM_FONE_CONTABILISTA", "1133334444"},
                                        {"COD_FCEP", "01310100"},
                                        {"END_LOG_CONTABILISTA", "Avenida Paulista"},
                                        {"END_NUM_CONTABILISTA", "2000"},
                                        {"END_BAIRRO_CONTABILISTA", "Bela Vista"}}},
                                      [](TF_CadContabilista* f) {
                                          Pesquisar(f->LC_COD_FMUNICIPIO,
                                                    QStringLiteral("sao paulo"),
                                                    QStringLiteral("3550308"));
                                          f->BB_HojeInicial->click();
                                      });
        Cadastrar<TF_CadParticipante>("MI_Participantes",
                                      {{{"COD_FPARTICIPANTE", kFornecedor},
                                        {"NOM_PARTICIPANTE", "Fornecedor Paulista Ltda"},
                                        {"NUM_IE_PARTICIPANTE", "110042490114"},
                                        {"END_LOGR_PARTICIPANTE", "Rua Augusta"},
                                        {"END_NUM_PARTICIPANTE", "10"},
                                        {"END_BAIRRO_PARTICIPANTE", "Consolação"}}},
                                      [](TF_CadParticipante* f) {
                                          Pesquisar(f->LC_COD_FMUNICIPIO,
                                                    QStringLiteral("SÃO PAULO"),
                                                    QStringLiteral("3550308"));
                                      });
    }

    // The opening balance of the month before, keyed for the establishment found by the name
    // given, then the month's ICMS/IPI computation through the ledger panel; Conferir looks at
    // the panel before it closes.
    void ApurarMes(const QString& Estabelecimento,
                   const std::function<void(TF_ProcEscritaFiscal*)>& Conferir = {}) {
        const QDate inicio(hoje_.year(), hoje_.month(), 1);
        {
            auto* f = Menu<TF_CadFiscalSaldoAbertura>("MI_FiscalSaldoAbertura");
            ASSERT_NE(f, nullptr);
            f->BB_Incluir()->click();
            ASSERT_EQ(f->TipoOperacao(), toInclusao) << Ultima();
            Pesquisar(f->C_Estabelecimento, Estabelecimento, kContribuinte);
            const QString anterior = inicio.addMonths(-1).toString(QStringLiteral("dd/MM/yyyy"));
            const int i = f->C_PeriodoAberto->Values().indexOf(anterior);
            ASSERT_GE(i, 0);
            f->C_PeriodoAberto->setCurrentIndex(i);
            emit f->C_PeriodoAberto->activated(i);
            f->BB_Gravar()->click();
            ASSERT_EQ(f->TipoOperacao(), toBrowser) << Ultima();
            Fechar(f, f->BB_Fechar());
        }
        {
            auto* f = Menu<TF_ProcEscritaFiscal>("MI_ControleEscritaFiscal");
            ASSERT_NE(f, nullptr);
            f->sedExercicio->setValue(hoje_.year());
            f->CB_Estabelecimento->SetValue(kContribuinte);
            emit f->CB_Estabelecimento->activated(f->CB_Estabelecimento->currentIndex());
            QApplication::processEvents();
            ASSERT_EQ(f->DataSetEscrita()->RecordCount(), 12);
            f->DataSetEscrita()->SetRecNo(hoje_.month());
            f->DS_DadosDataChange();
            mensagens_->Limpar();
            f->MI_ApuracaoFechada->trigger();
            EXPECT_EQ(QString::fromStdString(Ultima()).section(QLatin1Char('|'), 0, 0),
                      QStringLiteral("Apuração efetuada com Sucesso!"));
            if (Conferir)
                Conferir(f);
            Fechar(f, f->btbSair);
        }
    }

    // The month's ICMS to pay, code 000 of the obligations to collect, due on the 20th after.
    void DeclararIcmsRecolher(double Valor) {
        const QDate inicio(hoje_.year(), hoje_.month(), 1);
        {
            auto* f = Menu<TF_CadIcmsRecolhimento>("MI_ObrRecIcms");
            ASSERT_NE(f, nullptr);
            f->BB_Incluir()->click();
            ASSERT_EQ(f->TipoOperacao(), toInclusao) << Ultima();
            TClientDataSet* ds = f->CDS_Dados();
            Definir(ds, "COD_FESTABELECIMENTO", kContribuinte);
            f->EstabelecimentoEscolhido();
            Definir(ds, "FLG_IND_OPER", "0");
            Definir(ds, "COD_FUF", "SP");
            Pesquisar(f->LC_ObrigRec, QStringLiteral("icms a recolher"), QStringLiteral("000"));
            Definir(ds, "VLR_ICMS_RECOLHIMENTO", Valor);
            Definir(ds, "DTA_VENCTO", inicio.addMonths(1).addDays(19));
            Definir(ds, "COD_RECEITA", "046-2");
            f->BB_Gravar()->click();
            ASSERT_EQ(f->TipoOperacao(), toBrowser) << Ultima();
            Fechar(f, f->BB_Fechar());
        }
    }
};

TEST_F(JornadaNovoUsuario, FromAnEmptyDatabaseToTheMonthsEfdThroughTheWindows) {
    // 1. The first taxpayer: the program says it restarts and starts itself again.
    {
        auto* f = Menu<TF_CadContribuinte>("MI_Contribuintes");
        ASSERT_NE(f, nullptr);
        f->BB_Incluir()->click();
        ASSERT_EQ(f->TipoOperacao(), toInclusao);
        TClientDataSet* ds = f->CDS_Dados();
        f->E_COD_FCONTRIBUINTE->setFocus();
        f->E_COD_FCONTRIBUINTE->setCursorPosition(0);
        QTest::keyClicks(f->E_COD_FCONTRIBUINTE, kContribuinte);
        Definir(ds, "NOM_CONTRIBUINTE", "Comercial Jornada Ltda");
        // "SAO PAULO" finds "São Paulo".
        Pesquisar(f->LC_COD_FMUNICIPIO, QStringLiteral("SAO PAULO"), QStringLiteral("3550308"));
        Definir(ds, "COD_FUF", "SP");
        f->BB_Gravar()->click();
        QApplication::processEvents();
        ASSERT_EQ(reinicios_, 1) << Ultima();
        EXPECT_TRUE(principal_.isNull() || !principal_->isVisible());
    }
    // The program started again: the same tenant logs in and chooses the taxpayer.
    delete principal_.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    programa_.Logar(kLicenca, kContribuinte, kUsuario);
    AbrirPrincipal();

    // 2. The head office, created with the taxpayer, completed in its own window.
    {
        auto* f = Menu<TF_CadEstabelecimento>("MI_Estabelecimentos");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->CDS_Dados()->RecordCount(), 1);
        // A second "Incluir" of the same CNPJ says which establishment exists.
        f->BB_Incluir()->click();
        Definir(f->CDS_Dados(), "COD_FESTABELECIMENTO", kContribuinte);
        Definir(f->CDS_Dados(), "NOM_ESTABELECIMENTO", "Outra");
        Definir(f->CDS_Dados(), "NOM_FANTASIA", "Outra");
        f->BB_Gravar()->click();
        EXPECT_EQ(f->TipoOperacao(), toInclusao);
        EXPECT_TRUE(QString::fromStdString(Ultima()).contains(QStringLiteral("já está cadastrado")))
            << Ultima();
        mensagens_->Roteirizar({trmConfirmar});
        f->BB_Fechar()->click();
        ASSERT_EQ(f->TipoOperacao(), toBrowser);

        f->BB_Alterar()->click();
        ASSERT_EQ(f->TipoOperacao(), toAlteracao) << Ultima();
        EXPECT_TRUE(f->E_NUM_IE_ESTABELECIMENTO->isEnabled());
        TClientDataSet* ds = f->CDS_Dados();
        Definir(ds, "NUM_IE_ESTABELECIMENTO", "110042490114");
        Definir(ds, "END_LOGR_ESTABELECIMENTO", "Avenida Paulista");
        Definir(ds, "END_NUM_ESTABELECIMENTO", "1000");
        Definir(ds, "END_BAIRRO_ESTABELECIMENTO", "Bela Vista");
        Definir(ds, "END_CEP", "01310100");
        Definir(ds, "END_FONE", "1132145678");
        Definir(ds, "END_FAX", "");
        Definir(ds, "END_CONTATO", "Ana");
        f->BB_Gravar()->click();
        ASSERT_EQ(f->TipoOperacao(), toBrowser) << Ultima();
        Fechar(f, f->BB_Fechar());
    }

    // 3. A unit, the accountant, the supplier and two products.
    CadastrarUnidadeContadorFornecedor();
    Cadastrar<TF_CadProduto>("MI_Produtos", {{{"COD_FPRODUTO", "P1"},
                                              {"DES_PRODUTO", "Parafuso sextavado"},
                                              {"UND_PRODUTO", "UN"},
                                              {"COD_FTIPO_ATIV_ITEM", 0},
                                              {"ALQ_ICMS", 18.0}},
                                             {{"COD_FPRODUTO", "P2"},
                                              {"DES_PRODUTO", "Porca sextavada"},
                                              {"UND_PRODUTO", "UN"},
                                              {"COD_FTIPO_ATIV_ITEM", 0},
                                              {"ALQ_ICMS", 18.0}}});

    // 4. The entry (1.000,00 of goods, IPI 100,00) and the exit (1.700,00) of the month.
    Nota("MI_NFOperacaoEntrada", QStringLiteral("2"), 501, kFornecedor,
         {QStringLiteral("P1"), 1000.0, 1102, QStringLiteral("49"), 100.0});
    Nota("MI_NFOperacaoSaida", QStringLiteral("3"), 1, kContribuinte,
         {QStringLiteral("P2"), 1700.0, 5102, QStringLiteral("53"), 0.0});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_fiscal")), QStringLiteral("2"));

    // 5. The opening balance of the month before, then the month's computation.
    ASSERT_NO_FATAL_FAILURE(ApurarMes(QStringLiteral("Jornada"), [](TF_ProcEscritaFiscal* f) {
        EXPECT_EQ(f->ValorResumo(QStringLiteral("ICMS"), QStringLiteral("Vlr. ICMS Recolher")),
                  QStringLiteral("126,00"));
    }));

    // 6. The ICMS to pay, code 000 of the obligations to collect.
    ASSERT_NO_FATAL_FAILURE(DeclararIcmsRecolher(126.0));

    // 7. The EFD ICMS/IPI request of the month, worked by the job runner.
    PastaTemporaria saida;
    {
        auto* f = Menu<TF_ExportSPEDPisCofins>("MI_SPEDPisCofins");
        ASSERT_NE(f, nullptr);
        f->CB_TipoProcessamentoSped->setCurrentIndex(1);
        emit f->CB_TipoProcessamentoSped->activated(1);
        f->SE_AnoApuracao->setValue(hoje_.year());
        f->CB_MesApuracao->setCurrentIndex(hoje_.month() - 1);
        emit f->CB_MesApuracao->activated(hoje_.month() - 1);
        Pesquisar(f->CB_Estabelecimento, QStringLiteral("jornada"), kContribuinte);
        Pesquisar(f->LC_NOM_CONTABILIDADE, QStringLiteral("carla"), kContador);
        f->E_Caminho->setText(saida.Caminho());
        mensagens_->Limpar();
        f->btbCargaTexto->click();
        EXPECT_EQ(QString::fromStdString(Ultima()).section(QLatin1Char('|'), 0, 0),
                  QStringLiteral("Processo de Geração de Arquivo Agendada com Sucesso."))
            << Ultima();
        Fechar(f, f->btbSair);
    }
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from tab_agendamento_sped")),
              QStringLiteral("1"));
    // The job runner reads the program's settings beside it.
    const QString pasta = programa_.Pasta().Caminho();
    ProgramaBanco::GravarIni(pasta, QStringLiteral("ledravon.ini"), [](TArquivoIni& ini) {
        TParamBD p = ini.ParamBD();
        p.TipoBanco = QStringLiteral("bdPostgreSQL");
        p.Senha.clear();
        ini.SetParamBD(p);
    });
    DM_Dados->ConexaoServidor()->CommitTransaction();
    {
        QProcess runner;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LEDRAVON_APP_DIR"), pasta);
        runner.setProcessEnvironment(env);
        runner.start(CaminhosTeste::Caminho("LEDRAVOND_EXE"), {QStringLiteral("--once")});
        ASSERT_TRUE(runner.waitForFinished(180000));
        ASSERT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().toStdString();
    }
    EXPECT_EQ(Valor(QStringLiteral("select concat(flg_status_processamento, ' ', "
                                   "des_status_processamento) from tab_agendamento_sped")),
              QStringLiteral("2 Arquivo gerado com sucesso."));

    // 8. The file: the two invoices, the computed E110 and the E116 of 126,00.
    const QString zip = saida.Caminho() + QStringLiteral("efd.zip");
    {
        QFile z(zip);
        ASSERT_TRUE(z.open(QIODevice::WriteOnly));
        z.write(
            QByteArray::fromHex(Valor(QStringLiteral("select encode(txt_arquivo_sped, 'hex') from "
                                                     "tab_agendamento_sped"))
                                    .toLatin1()));
    }
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-d"),
                                          saida.Caminho() + QStringLiteral("efd"), zip});
    ASSERT_TRUE(unzip.waitForFinished());
    const QStringList extraidos =
        QDir(saida.Caminho() + QStringLiteral("efd")).entryList(QDir::Files);
    ASSERT_EQ(extraidos.size(), 1);
    const QString arquivo = saida.Caminho() + QStringLiteral("efd/") + extraidos.first();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas =
        QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|C100\\|"))).size(), 2);
    const QStringList e110 = linhas.filter(QRegularExpression(QStringLiteral("^\\|E110\\|")));
    ASSERT_EQ(e110.size(), 1);
    // Debits 306,00, credits 180,00, balance and ICMS to pay 126,00.
    EXPECT_EQ(e110.first(), QStringLiteral("|E110|306,00|0,00|0,00|0,00|180,00|0,00|0,00|0,00|0,00|"
                                           "126,00|0,00|126,00|0,00|0,00|"));
    const QStringList e116 = linhas.filter(QRegularExpression(QStringLiteral("^\\|E116\\|")));
    ASSERT_EQ(e116.size(), 1);
    EXPECT_TRUE(e116.first().startsWith(QStringLiteral("|E116|000|126,00|")))
        << e116.first().toStdString();

    QProcess verificar;
    verificar.start(CaminhosTeste::Caminho("EFD_VERIFICAR"),
                    {QStringLiteral("--tipo"), QStringLiteral("II"), arquivo});
    ASSERT_TRUE(verificar.waitForFinished(60000));
    EXPECT_EQ(verificar.exitCode(), 0) << verificar.readAllStandardOutput().toStdString()
                                       << verificar.readAllStandardError().toStdString();
}

// An industrial taxpayer keyed through the windows: the head office created with it is
// industrial, its activity stays open in the establishment window, its industrial classification
// is keyed there while the activity is industrial, and the month's EFD ICMS/IPI carries the
// classification (0002) and the IPI ledger (E500, E510 by CFOP and CST, E520 with the IPI to
// pay); the file verifier asks for 0002 in the file of an industrial establishment. A suite of
// its own, on a database of its own.
class JornadaNovoUsuarioIndustrial : public JornadaNovoUsuario {
  protected:
    // Chooses the option of the key in a fixed-list combo, as a click in its list does.
    static void Escolher(TComboValores* Combo, const QString& Chave) {
        const int i = Combo->Values().indexOf(Chave);
        ASSERT_GE(i, 0) << Combo->Items().join(QLatin1Char('|')).toStdString();
        Combo->setCurrentIndex(i);
        emit Combo->activated(i);
        QApplication::processEvents();
    }
    // The EFD ICMS/IPI file of the month: requested in its window, written by the job runner,
    // unzipped into `Saida` and passed by the file verifier. Its lines.
    QStringList EfdIcmsIpi(const PastaTemporaria& Saida) {
        auto* f = Menu<TF_ExportSPEDPisCofins>("MI_SPEDPisCofins");
        EXPECT_NE(f, nullptr);
        if (f == nullptr)
            return {};
        f->CB_TipoProcessamentoSped->setCurrentIndex(1);
        emit f->CB_TipoProcessamentoSped->activated(1);
        f->SE_AnoApuracao->setValue(hoje_.year());
        f->CB_MesApuracao->setCurrentIndex(hoje_.month() - 1);
        emit f->CB_MesApuracao->activated(hoje_.month() - 1);
        Pesquisar(f->CB_Estabelecimento, QStringLiteral("industria"), kContribuinte);
        Pesquisar(f->LC_NOM_CONTABILIDADE, QStringLiteral("carla"), kContador);
        f->E_Caminho->setText(Saida.Caminho());
        mensagens_->Limpar();
        f->btbCargaTexto->click();
        EXPECT_EQ(QString::fromStdString(Ultima()).section(QLatin1Char('|'), 0, 0),
                  QStringLiteral("Processo de Geração de Arquivo Agendada com Sucesso."))
            << Ultima();
        Fechar(f, f->btbSair);
        const QString pasta = programa_.Pasta().Caminho();
        ProgramaBanco::GravarIni(pasta, QStringLiteral("ledravon.ini"), [](TArquivoIni& ini) {
            TParamBD p = ini.ParamBD();
            p.TipoBanco = QStringLiteral("bdPostgreSQL");
            p.Senha.clear();
            ini.SetParamBD(p);
        });
        DM_Dados->ConexaoServidor()->CommitTransaction();
        QProcess runner;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LEDRAVON_APP_DIR"), pasta);
        runner.setProcessEnvironment(env);
        runner.start(CaminhosTeste::Caminho("LEDRAVOND_EXE"), {QStringLiteral("--once")});
        EXPECT_TRUE(runner.waitForFinished(180000));
        EXPECT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select concat(flg_status_processamento, ' ', "
                                       "des_status_processamento) from tab_agendamento_sped")),
                  QStringLiteral("2 Arquivo gerado com sucesso."));
        const QString zip = Saida.Caminho() + QStringLiteral("efd.zip");
        {
            QFile z(zip);
            EXPECT_TRUE(z.open(QIODevice::WriteOnly));
            z.write(QByteArray::fromHex(
                Valor(QStringLiteral("select encode(txt_arquivo_sped, 'hex') from "
                                     "tab_agendamento_sped"))
                    .toLatin1()));
        }
        const QString destino = Saida.Caminho() + QStringLiteral("efd");
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"),
                    {QStringLiteral("-o"), QStringLiteral("-d"), destino, zip});
        EXPECT_TRUE(unzip.waitForFinished());
        const QStringList extraidos = QDir(destino).entryList(QDir::Files);
        EXPECT_EQ(extraidos.size(), 1);
        if (extraidos.isEmpty())
            return {};
        const QString arquivo = destino + QLatin1Char('/') + extraidos.first();
        QProcess verificar;
        verificar.start(CaminhosTeste::Caminho("EFD_VERIFICAR"),
                        {QStringLiteral("--tipo"), QStringLiteral("II"), arquivo});
        EXPECT_TRUE(verificar.waitForFinished(60000));
        EXPECT_EQ(verificar.exitCode(), 0) << verificar.readAllStandardOutput().toStdString()
                                           << verificar.readAllStandardError().toStdString();
        QFile efd(arquivo);
        EXPECT_TRUE(efd.open(QIODevice::ReadOnly));
        return QString::fromLatin1(efd.readAll())
            .split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    }
};

TEST_F(JornadaNovoUsuarioIndustrial, TheIndustrialTaxpayersEfdCarriesItsIpiLedger) {
    // 1. The first taxpayer, industrial.
    {
        auto* f = Menu<TF_CadContribuinte>("MI_Contribuintes");
        ASSERT_NE(f, nullptr);
        f->BB_Incluir()->click();
        ASSERT_EQ(f->TipoOperacao(), toInclusao);
        f->E_COD_FCONTRIBUINTE->setFocus();
        f->E_COD_FCONTRIBUINTE->setCursorPosition(0);
        QTest::keyClicks(f->E_COD_FCONTRIBUINTE, kContribuinte);
        Definir(f->CDS_Dados(), "NOM_CONTRIBUINTE", "Industria Jornada Ltda");
        Pesquisar(f->LC_COD_FMUNICIPIO, QStringLiteral("sao paulo"), QStringLiteral("3550308"));
        Escolher(f->DBC_FLG_IND_ATIV, QStringLiteral("0"));
        EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("FLG_IND_ATIV"))->AsString(),
                  QStringLiteral("0"));
        f->BB_Gravar()->click();
        QApplication::processEvents();
        ASSERT_EQ(reinicios_, 1) << Ultima();
    }
    delete principal_.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    programa_.Logar(kLicenca, kContribuinte, kUsuario);
    AbrirPrincipal();

    // 2. The head office is industrial. Its activity changes in its window as the other data
    // does: "Outros" saved, then industrial again with the rest of its data.
    {
        auto* f = Menu<TF_CadEstabelecimento>("MI_Estabelecimentos");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->CDS_Dados()->RecordCount(), 1);
        EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("FLG_IND_ATIVIDADE"))->AsString(),
                  QStringLiteral("0"));
        for (const char* atividade : {"1", "0"}) {
            f->BB_Alterar()->click();
            ASSERT_EQ(f->TipoOperacao(), toAlteracao) << Ultima();
            ASSERT_TRUE(f->DBC_FLG_IND_ATIVIDADE->isEnabled());
            Escolher(f->DBC_FLG_IND_ATIVIDADE, QLatin1String(atividade));
            // The industrial classification (table 4.5.5) is keyed where the activity is
            // industrial only.
            const bool industrial = QLatin1String(atividade) == QLatin1String("0");
            EXPECT_EQ(f->DBC_COD_CLAS_ESTAB_IND->isEnabled(), industrial);
            EXPECT_TRUE(f->DBC_COD_CLAS_ESTAB_IND->Values().contains(QStringLiteral("09")));
            if (industrial)
                Escolher(f->DBC_COD_CLAS_ESTAB_IND, QStringLiteral("00"));
            TClientDataSet* ds = f->CDS_Dados();
            Definir(ds, "NUM_IE_ESTABELECIMENTO", "110042490114");
            Definir(ds, "END_LOGR_ESTABELECIMENTO", "Avenida Paulista");
            Definir(ds, "END_NUM_ESTABELECIMENTO", "1000");
            Definir(ds, "END_BAIRRO_ESTABELECIMENTO", "Bela Vista");
            Definir(ds, "END_CEP", "01310100");
            Definir(ds, "END_FONE", "1132145678");
            Definir(ds, "END_CONTATO", "Ana");
            f->BB_Gravar()->click();
            ASSERT_EQ(f->TipoOperacao(), toBrowser) << Ultima();
            EXPECT_EQ(Valor(QStringLiteral(
                          "select concat(e.flg_ind_atividade, h.flg_ind_atividade) from "
                          "tab_festabelecimento e join tab_festabelecimento_historico h using "
                          "(cod_fcontribuinte, cod_festabelecimento)")),
                      QString::fromLatin1(atividade).repeated(2));
            EXPECT_EQ(Valor(QStringLiteral("select coalesce(cod_clas_estab_ind, '-') from "
                                           "tab_festabelecimento")),
                      industrial ? QStringLiteral("00") : QStringLiteral("-"));
            EXPECT_FALSE(f->DBC_COD_CLAS_ESTAB_IND->isEnabled());
        }
        Fechar(f, f->BB_Fechar());
    }

    // 3. What the invoices need.
    CadastrarUnidadeContadorFornecedor();
    Cadastrar<TF_CadProduto>("MI_Produtos", {{{"COD_FPRODUTO", "P1"},
                                              {"DES_PRODUTO", "Parafuso sextavado"},
                                              {"UND_PRODUTO", "UN"},
                                              {"COD_FTIPO_ATIV_ITEM", 0},
                                              {"ALQ_ICMS", 18.0}}});

    // 4. Raw material in with IPI credit 100,00; goods out with IPI 170,00; each keyed with a
    // new user's mistakes made and mended on the way, reaching the same file.
    Nota("MI_NFOperacaoEntrada", QStringLiteral("2"), 701, kFornecedor,
         {QStringLiteral("P1"), 1000.0, 1101, QStringLiteral("00"), 100.0}, true);
    Nota("MI_NFOperacaoSaida", QStringLiteral("3"), 1, kContribuinte,
         {QStringLiteral("P1"), 1700.0, 5101, QStringLiteral("50"), 170.0}, true);

    // 5. The opening balance of the month before and the month's computation.
    ASSERT_NO_FATAL_FAILURE(ApurarMes(QStringLiteral("Industria")));
    // The ICMS to pay (306,00 - 180,00), declared as the file asks.
    ASSERT_NO_FATAL_FAILURE(DeclararIcmsRecolher(126.0));

    // 6. The file declares the industrial activity and the IPI ledger of the month.
    PastaTemporaria saida;
    const QStringList linhas = EfdIcmsIpi(saida);
    ASSERT_FALSE(linhas.isEmpty());
    const auto registros = [&linhas](const char* Registro) {
        return linhas.filter(
            QRegularExpression(QStringLiteral("^\\|%1\\|").arg(QLatin1String(Registro))));
    };
    ASSERT_EQ(registros("0000").size(), 1);
    EXPECT_TRUE(registros("0000").first().endsWith(QStringLiteral("|0|")))
        << registros("0000").first().toStdString();
    // The classification keyed, right after the block's opening, counted in 0990 and 9900.
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas.at(1), QStringLiteral("|0001|0|"));
    EXPECT_EQ(linhas.at(2), QStringLiteral("|0002|00|"));
    EXPECT_EQ(registros("0002").size(), 1);
    EXPECT_EQ(registros("9900").filter(QStringLiteral("|9900|0002|")),
              QStringList{QStringLiteral("|9900|0002|1|")});
    const int bloco0 = int(std::count_if(linhas.cbegin(), linhas.cend(), [](const QString& l) {
        return l.startsWith(QStringLiteral("|0"));
    }));
    EXPECT_EQ(registros("0990"), QStringList{QStringLiteral("|0990|%1|").arg(bloco0)});

    // The same file without its 0002 (and with its counts made good): the verifier asks for it
    // at the 0000 line, and for nothing else.
    {
        QStringList sem0002;
        const auto menos = [](const QString& l, int a) {
            QStringList c = l.split(QLatin1Char('|'));
            c[c.size() - 2] = QString::number(c.at(c.size() - 2).toInt() - a);
            return c.join(QLatin1Char('|'));
        };
        for (const QString& l : linhas) {
            if (l.startsWith(QStringLiteral("|0002|")) ||
                l.startsWith(QStringLiteral("|9900|0002|")))
                continue;
            if (l.startsWith(QStringLiteral("|0990|")) || l.startsWith(QStringLiteral("|9990|")) ||
                l.startsWith(QStringLiteral("|9900|9900|")))
                sem0002 << menos(l, 1);
            else if (l.startsWith(QStringLiteral("|9999|")))
                sem0002 << menos(l, 2);
            else
                sem0002 << l;
        }
        const QString caminho = saida.Caminho() + QStringLiteral("sem0002.txt");
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sem0002.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        f.close();
        QProcess verificar;
        verificar.start(CaminhosTeste::Caminho("EFD_VERIFICAR"),
                        {QStringLiteral("--tipo"), QStringLiteral("II"), caminho});
        ASSERT_TRUE(verificar.waitForFinished(60000));
        EXPECT_EQ(verificar.exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(verificar.readAllStandardError()).trimmed(),
                  QStringLiteral("linha 1: registro 0000: IND_ATIV 0 (industrial ou equiparado) "
                                 "pede o registro 0002 com a classificação do estabelecimento "
                                 "industrial (tabela 4.5.5), que o arquivo não tem"));
    }
    EXPECT_EQ(registros("E500").size(), 1);
    const QStringList e510 = registros("E510");
    EXPECT_EQ(e510.size(), 2) << e510.join(QLatin1Char('\n')).toStdString();
    const QStringList e520 = registros("E520");
    ASSERT_EQ(e520.size(), 1);
    // No balance before, debits 170,00, credits 100,00: 70,00 to pay.
    EXPECT_EQ(e520.first(), QStringLiteral("|E520|0,00|170,00|100,00|0,00|0,00|0,00|70,00|"));
}

// Counts the times the watched widgets are shown or hidden; past a hundred the window is
// closed, so that widgets showing and hiding without end fail the test instead of hanging it.
class TContaVisibilidade : public QObject {
  public:
    explicit TContaVisibilidade(QDialog* Janela) : janela_(Janela) {}
    int Trocas = 0;
    void Vigiar(QWidget* w) { w->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && ++Trocas == 100 &&
            !janela_.isNull())
            janela_->reject();
        return QObject::eventFilter(o, e);
    }

  private:
    QPointer<QDialog> janela_;
};

// The entry book of a month, from its window to the real preview and on to a PDF, with the main
// window at 1024x768 and maximised on the 1366x768 screen, with no window manager. A taxpayer of
// its own (another tenant), with no documents: the book of an empty month still has its pages.
TEST_F(JornadaNovoUsuario, EntryBookPreviewShowsItsFirstPageAndPrintsToPdf) {
    const QString licenca = QStringLiteral("27865757000102");
    const QString contribuinte = QStringLiteral("27865757000102");
    ASSERT_TRUE(
        TesteTabelas::CopiarPasta(CaminhosTeste::PastaFonte() + QStringLiteral("/Relatorios"),
                                  Aplicacao::Pasta() + QStringLiteral("Relatorios")));
    programa_.Logar(licenca, QString(), kUsuario);
    {
        auto* f = Menu<TF_CadContribuinte>("MI_Contribuintes");
        ASSERT_NE(f, nullptr);
        f->BB_Incluir()->click();
        ASSERT_EQ(f->TipoOperacao(), toInclusao);
        f->E_COD_FCONTRIBUINTE->setFocus();
        f->E_COD_FCONTRIBUINTE->setCursorPosition(0);
        QTest::keyClicks(f->E_COD_FCONTRIBUINTE, contribuinte);
        Definir(f->CDS_Dados(), "NOM_CONTRIBUINTE", "Livros de Entrada Ltda");
        Pesquisar(f->LC_COD_FMUNICIPIO, QStringLiteral("SAO PAULO"), QStringLiteral("3550308"));
        Definir(f->CDS_Dados(), "COD_FUF", "SP");
        f->BB_Gravar()->click();
        QApplication::processEvents();
        ASSERT_EQ(reinicios_, 1) << Ultima();
    }
    delete principal_.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    programa_.Logar(licenca, contribuinte, kUsuario);

    for (const QSize& tamanho : {QSize(1024, 768), QSize()}) {
        SCOPED_TRACE(tamanho.isValid() ? "1024x768" : "maximised");
        principal_ = new TF_Principal();
        if (tamanho.isValid()) {
            principal_->resize(tamanho);
            principal_->show();
        } else {
            principal_->showMaximized();
        }
        QApplication::processEvents();
        auto* f = Menu<TF_ViewLivroEntradaSaida>("MI_LivroRegistroEntradasSaidas");
        ASSERT_NE(f, nullptr);
        f->sedExercicio->setValue(hoje_.year());
        f->CB_Estabelecimento->SetValue(contribuinte);
        emit f->CB_Estabelecimento->activated(f->CB_Estabelecimento->currentIndex());
        QApplication::processEvents();
        ASSERT_EQ(f->DataSetEscrita()->RecordCount(), 12) << Ultima();
        f->DataSetEscrita()->SetRecNo(hoje_.month());
        f->DS_DadosDataChange();

        // The real preview, modal: its first page once the event loop settled, the scroll bars
        // no longer coming and going, and its pages printed to a PDF.
        PastaTemporaria pasta;
        const QString pdf = pasta.Caminho() + QStringLiteral("livro.pdf");
        bool visto = false;
        int paginas = 0, atual = 0, trocas = -1;
        bool cabe = false;
        QTimer sonda;
        sonda.setInterval(20);
        QObject::connect(&sonda, &QTimer::timeout, [&] {
            auto* p = qobject_cast<TF_RelatorioPreview*>(QApplication::activeModalWidget());
            if (p == nullptr || !p->isVisible() || visto)
                return;
            visto = true;
            TContaVisibilidade conta(p);
            for (QScrollBar* b : p->Preview()->findChildren<QScrollBar*>())
                conta.Vigiar(b);
            for (int i = 0; i < 50 && p->isVisible(); ++i)
                QApplication::processEvents();
            trocas = conta.Trocas;
            if (!p->isVisible())
                return;
            cabe = p->screen()->availableGeometry().contains(p->frameGeometry());
            paginas = p->Preview()->pageCount();
            atual = p->Preview()->currentPage();
            QPrinter impressora(QPrinter::HighResolution);
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(pdf);
            ImpressaoRelatorio::Imprimir(p->Relatorio(), impressora);
            p->accept();
        });
        QTimer vigia;
        vigia.setSingleShot(true);
        QObject::connect(&vigia, &QTimer::timeout, [] {
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                w->reject();
        });
        sonda.start();
        vigia.start(60000);
        f->MI_LivroRegistroEntradas->trigger();
        ASSERT_TRUE(visto) << Ultima();
        EXPECT_TRUE(cabe) << "the preview is larger than the screen";
        EXPECT_GE(paginas, 1);
        EXPECT_EQ(atual, 1);
        EXPECT_LT(trocas, 4) << "the preview's scroll bars keep coming and going";
        QFile arquivo(pdf);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_TRUE(arquivo.read(5).startsWith("%PDF-"));
        Fechar(f, f->btbSair);
        delete principal_.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

namespace {

// The share of the rectangle's pixels on the screen that show the widget as it paints itself.
double Mostrado(QWidget* w) {
    const QImage proprio = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    const QImage tela = QGuiApplication::primaryScreen()
                            ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    if (tela.size() != proprio.size() || tela.isNull())
        return 0;
    qint64 iguais = 0;
    for (int y = 0; y < tela.height(); ++y)
        for (int x = 0; x < tela.width(); ++x)
            iguais += tela.pixel(x, y) == proprio.pixel(x, y) ? 1 : 0;
    return double(iguais) / double(tela.width() * tela.height());
}

// A click as the screen's server delivers it: through the window under the pointer, so that the
// application's own handling of presses inside and outside a popup list runs.
void Clicar(QWidget* W, const QPoint& P) {
    QWindow* janela = W->window()->windowHandle();
    const QPoint local = W->mapTo(W->window(), P);
    QTest::mouseMove(janela, local);
    QTest::mousePress(janela, Qt::LeftButton, {}, local);
    QTest::mouseRelease(janela, Qt::LeftButton, {}, local);
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QTest::qWait(5);
    }
}

// The main menu's list, opened by a click on its title, is on the screen as it paints itself.
void ListaDesenhada(QMenuBar* Barra, QAction* Titulo) {
    QMenu* m = Titulo->menu();
    Clicar(Barra, Barra->actionGeometry(Titulo).center());
    ASSERT_TRUE(m->isVisible()) << Titulo->text().toStdString();
    EXPECT_GT(Mostrado(m), 0.9) << Titulo->text().toStdString();
}

}  // namespace

// On a platform that composes the windows on its screen, as a desktop does: after the file
// request's window is chosen in its menu and closed, and a report preview closes, every main
// menu draws its list on the screen, the first time and again after its list closed, by Escape
// or by a click beside it (closing a list once gave its surface back, and the list opened
// again took the keyboard with nothing drawn).
TEST_F(JornadaNovoUsuarioIndustrial, MainMenusDrawTheirListsAfterWindowsClose) {
    const QSize tela(1366, 768);
    if (!TelaVnc::Ativa(tela)) {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        QString saida;
        EXPECT_EQ(TelaVnc::Rodar(tela,
                                 QString::fromLatin1(t->test_suite_name()) + QLatin1Char('.') +
                                     QString::fromLatin1(t->name()),
                                 saida),
                  0)
            << saida.toStdString();
        return;
    }
    QMenuBar* barra = principal_->menuBar();
    // The file request chosen in its menu, as after a login with a taxpayer.
    QAction* sped = principal_->MM_Principal()->Acao(QStringLiteral("MI_SPEDPisCofins"));
    ASSERT_NE(sped, nullptr);
    sped->setEnabled(true);
    QMenu* geracao = principal_->MM_Principal()->Menu(QStringLiteral("Processamento1"));
    ASSERT_NE(geracao, nullptr);
    ASSERT_NO_FATAL_FAILURE(ListaDesenhada(barra, geracao->menuAction()));
    Clicar(geracao, geracao->actionGeometry(sped).center());
    EXPECT_FALSE(geracao->isVisible());
    QMdiSubWindow* sub = principal_->MdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    auto* f = sub->findChild<TF_ExportSPEDPisCofins*>();
    ASSERT_NE(f, nullptr);
    Clicar(f->btbSair, f->btbSair->rect().center());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(principal_->MdiArea()->subWindowList().isEmpty());

    // The real preview, modal, closed by its button as soon as it shows.
    QTimer sonda;
    sonda.setInterval(20);
    bool visto = false;
    QObject::connect(&sonda, &QTimer::timeout, [&visto] {
        auto* p = qobject_cast<TF_RelatorioPreview*>(QApplication::activeModalWidget());
        if (p == nullptr || visto)
            return;
        visto = true;
        for (QToolButton* b : p->findChildren<QToolButton*>())
            if (b->text() == QLatin1String("&Fechar"))
                Clicar(b, b->rect().center());
    });
    sonda.start();
    TRelatorioPreparado relatorio;
    relatorio.Titulo = QStringLiteral("Livro");
    relatorio.Paginas.resize(1);
    TF_RelatorioPreview::MostrarJanela(relatorio, TDadosPreview{});
    sonda.stop();
    ASSERT_TRUE(visto);
    QApplication::processEvents();

    int menus = 0;
    for (QAction* a : barra->actions()) {
        QMenu* m = a->menu();
        if (m == nullptr || !a->isVisible())
            continue;
        ++menus;
        ASSERT_NO_FATAL_FAILURE(ListaDesenhada(barra, a));
        QTest::keyClick(m->windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(m->isVisible()) << a->text().toStdString();
        QTest::keyClick(principal_->windowHandle(), Qt::Key_Escape);
        ASSERT_NO_FATAL_FAILURE(ListaDesenhada(barra, a));
        Clicar(principal_->MdiArea(), principal_->MdiArea()->rect().bottomRight() - QPoint(9, 9));
        EXPECT_FALSE(m->isVisible()) << a->text().toStdString();
        ASSERT_NO_FATAL_FAILURE(ListaDesenhada(barra, a));
        QTest::keyClick(m->windowHandle(), Qt::Key_Escape);
        QTest::keyClick(principal_->windowHandle(), Qt::Key_Escape);
    }
    EXPECT_GE(menus, 5);
}
