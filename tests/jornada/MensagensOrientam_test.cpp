// Messages that tell a new user what to do, seen through the windows: the refusal of a month
// whose month before is open names the open months and the way on in both ledgers, a refused
// establishment shows its single reason on the front of the message box, the EFD request names
// the missing accounting firm on the front in the window's own words, an item of a computed month
// says why it is read-only and where the month is reopened, and the product window asks before
// it discards what was typed.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <stdexcept>

#include "EditorFilhoTeste.h"
#include "PastaTemporaria.h"
#include "PeriodoEscritaTeste.h"
#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "U_CadDoctoFiscal.h"
#include "U_CadDoctoFiscalItem.h"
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
#include "U_ExportSPEDPisCofins.h"
#include "U_FalhaValidacao.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesVisuais.h"
#include "U_JanelasPrograma.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemFalha.h"
#include "U_MensagemRoteirizada.h"
#include "U_MenuPrincipalTabela.h"
#include "U_Principal.h"
#include "U_ProcEscritaContribuicoes.h"
#include "U_ProcEscritaFiscal.h"

namespace {

// Both constants hold the same CNPJ, and the cases also use it as the code of the head office. In
// the SQL below the placeholders for licence, taxpayer and establishment therefore end up with the
// same text, so a swapped argument would not show in the results.
const QString kLicenca = QStringLiteral("45997418000153");
const QString kContribuinte = QStringLiteral("45997418000153");

// Each case drives the real windows from the main menu over a database with one taxpayer and one
// head office. While mensagens_ is set, it records the messages and gives the scripted answers; a
// case that wants to read the real message box resets it first.
class MensagensOrientam : public ::testing::Test {
  protected:
    // The steps depend on each other: the data module gives the connection, the taxpayer and head
    // office rows are in before the login that names the taxpayer, and the main window is made
    // only once the login is done. A failed ASSERT here ends the setup, and googletest then skips
    // the body of the case but still runs TearDown.
    void SetUp() override {
        RegistrarJanelasPrograma();
        ASSERT_TRUE(programa_.AbrirDataModule());
        // TearDown leaves the taxpayer in place, so from the second case on this insert meets its
        // own row, and the conflict clause turns it into a no-op.
        TesteBanco::Executar(QStringLiteral("insert into tab_fcontribuinte (cod_fcontribuinte, "
                                            "nom_contribuinte, cnpj_licenca) values ('%1', "
                                            "'Orienta Ltda', '%2') on conflict do nothing")
                                 .arg(kContribuinte, kLicenca));
        // TearDown does not clear this table either, so the head office is created once, while the
        // table is empty. Valor gives text, hence the comparison with "0" rather than a number.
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
        // The window has no parent, so the fixture owns it and deletes it in TearDown.
        principal_ = new TF_Principal();
        principal_->showMaximized();
        QApplication::processEvents();
    }
    // The order matters: the windows go before the rows they display. Objects closed with
    // deleteLater would otherwise wait for an event loop that a test body does not run, so their
    // deferred deletes are sent by hand after the main window is gone.
    void TearDown() override {
        mensagens_.reset();
        delete principal_.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // What a case stored goes; the suite's database is its own.
        TConexaoServidor* c = DM_Dados->ConexaoServidor();
        // Rows that refer to others go first: the item names its document, participant, product
        // and unit, the document names its participant, and the product names its unit. The
        // taxpayer and the head office are left out on purpose of this list, and SetUp copes with
        // finding them again.
        for (const char* t :
             {"tab_fescrita_fiscal", "tab_agendamento_sped", "tab_fdocto_fiscal_item",
              "tab_fdocto_fiscal", "tab_fparticipante", "tab_fproduto", "tab_funidade"})
            c->ExecutarSQL(QStringLiteral("delete from ") + QLatin1String(t));
        // The deletes may have left a transaction open; it is committed here so that the next case
        // starts from empty tables.
        if (c->InTransaction())
            c->CommitTransaction();
    }

    // Opens a window by the name of its menu item. An unknown item or a window of another class,
    // for which qobject_cast gives null, is reported and returned as null. EXPECT is used because
    // ASSERT needs a void function, so the caller has to check the pointer before using it.
    template <class T>
    T* Menu(const char* Item) {
        const TItemMenu* item = ItemMenuPrincipal(QString::fromLatin1(Item));
        EXPECT_NE(item, nullptr) << Item;
        auto* janela = item != nullptr ? qobject_cast<T*>(principal_->AbrirItem(*item)) : nullptr;
        EXPECT_NE(janela, nullptr) << Item;
        QApplication::processEvents();
        return janela;
    }
    // First column of the first row as text, or an empty string when the query gives no row. A
    // count always gives a row, so an expected zero is the text "0", not an empty string.
    static QString Valor(const QString& Sql) {
        TClientDataSet ds;
        DM_Dados->ConexaoServidor()->AbrirSQL(Sql, ds);
        return ds.IsEmpty() ? QString() : ds.Fields(0)->AsString();
    }
    // Text of the latest recorded message, empty when there is none. It dereferences mensagens_,
    // so a case that reset it to see the real message box must create it again before calling
    // this.
    QString Ultima() const {
        return mensagens_->Mensagens().isEmpty() ? QString() : mensagens_->Mensagens().last().Texto;
    }
    // Computes March 2024 in the ledger's panel: the message it gives.
    template <class T>
    QString ApurarMarco(const char* Item) {
        // The panel is opened and closed on every call, so each call reads the ledger as the
        // database has it by then. The first test relies on this when it adds January between two
        // calls.
        auto* f = Menu<T>(Item);
        if (f == nullptr)
            return QString();
        f->sedExercicio->setValue(2024);
        f->CB_Estabelecimento->SetValue(kContribuinte);
        // Qt emits activated only for a choice made by the user, not for a value set by code, so
        // the signal is emitted by hand to make the panel load the year of this establishment.
        emit f->CB_Estabelecimento->activated(f->CB_Estabelecimento->currentIndex());
        QApplication::processEvents();
        TClientDataSet* grade = f->Escrita()->DataSetEscrita();
        // The grid has one row for each month of the year, so record 3 is March. With another
        // number of rows the position would no longer stand for the month.
        EXPECT_EQ(grade->RecordCount(), 12);
        grade->SetRecNo(3);
        f->DS_DadosDataChange();
        // Cleared just before the computation, so that Ultima cannot return a message left by
        // loading the panel or by an earlier call. The text is then copied before the window
        // closes, as closing could add a message of its own.
        mensagens_->Limpar();
        f->MI_ApuracaoFechada->trigger();
        const QString texto = Ultima();
        f->btbSair->click();
        QApplication::processEvents();
        return texto;
    }

    // Members are destroyed in reverse order, so the program's database outlives the message
    // recorder declared after it.
    TProgramaBanco programa_{ProgramaBanco::SemLimiteLista};
    std::unique_ptr<TMensagemRoteirizada> mensagens_ = std::make_unique<TMensagemRoteirizada>();
    // A QPointer becomes null when the window is destroyed elsewhere, and deleting null does
    // nothing, so TearDown is correct even when SetUp stopped before creating the window.
    QPointer<TF_Principal> principal_;
};

// First line of the refusal, the same in both ledgers. Each expectation appends a line break and
// the guidance that fits its own state of the months.
const QString kRecusa =
    QStringLiteral("Apuração negada. A Escrituração Anterior se encontra Aberta!");

// The same March is refused three times, and only the guidance changes: first with no month
// stored, then with January stored in the ICMS/IPI ledger, then in the PIS/COFINS ledger.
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
        // The row is stored under ledger "F" only. That narrows the ICMS/IPI message from the
        // range 01/2024 to 02/2024 down to 02/2024 and drops the offer of opening balances, while
        // the PIS/COFINS ledger, stored as "C", must still list both months.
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
    // The query has no filter on the ledger, so it proves that none of the three refusals stored a
    // March row in either book.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fescrita_fiscal where "
                                   "dta_ini_escrita = date '2024-03-01'")),
              QStringLiteral("0"));
}

// The new establishment takes the code of the head office made in SetUp, so the save is refused as
// a duplicate. The first half reads this in the real window; the second half feeds the translation
// directly, to cover the line breaks and the case of several reasons.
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
    // The first function works on the message box while it is open, the second is the click that
    // makes it appear. The text is copied out because the box is read only inside the handler, and
    // the result must be asserted first: without a box, frente would just be empty.
    const bool visto = EditorFilhoTeste::NoEditor<TMensagemPadrao>(
        [&](TMensagemPadrao* m) {
            EXPECT_EQ(m->pc_mensagem()->currentIndex(), 0);
            frente = m->M_Mensagem1()->toPlainText();
            m->BB_Confirmar()->click();
        },
        [&] { f->BB_Gravar()->click(); });
    ASSERT_TRUE(visto);
    // The break is a plain "\n" here because toPlainText gives line breaks that way, while the
    // untouched message in the table below is compared with "\r\n".
    EXPECT_EQ(frente, QStringLiteral("Ocorreu um erro na Validação dos dados.\nO estabelecimento "
                                     "%1 - Matriz Orienta já está cadastrado. Para completar ou "
                                     "alterar os seus dados, escolha-o na lista e clique em "
                                     "Alterar.")
                          .arg(kContribuinte));
    EXPECT_EQ(f->TipoOperacao(), toInclusao);
    // The recorder is back before the window is closed, now with a confirming answer, because
    // leaving an unfinished insertion may ask.
    mensagens_ = std::make_unique<TMensagemRoteirizada>(trmConfirmar);
    f->BB_Fechar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser);

    // Several reasons stay under "Detalhes", one a line, behind the notice alone.
    const QString aviso = QStringLiteral("Ocorreu um erro na Validação dos dados.");
    // Line breaks around a reason do not count as further reasons: "\r\nInforme o nome.\r\n" is
    // one reason and comes trimmed to the front, while two filled lines leave only the notice
    // there. The detail, Msg2, keeps the original text in both cases, outer breaks included.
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

// The request is complete except for the accounting firm, so its absence is the only thing left to
// refuse. The labels are checked first, because the message is only useful if its words are also
// on the screen.
TEST_F(MensagensOrientam, TheEfdRequestNamesTheMissingAccountingFirmInTheWindowsWords) {
    auto* f = Menu<TF_ExportSPEDPisCofins>("MI_SPEDPisCofins");
    ASSERT_NE(f, nullptr);
    QStringList rotulos;
    for (const QLabel* l : f->findChildren<QLabel*>())
        rotulos << l->text();
    ASSERT_TRUE(rotulos.contains(QStringLiteral("Empresa Contábil")))
        << rotulos.join(QLatin1Char('|')).toStdString();
    // An EFD ICMS/IPI of March 2024 of the head office, with no accounting firm chosen.
    f->CB_TipoProcessamentoSped->setCurrentIndex(1);
    // As in the ledger panel, setting an index by code does not emit activated, so both combos get
    // the signal by hand. The month index counts from 0, which makes 2 March.
    emit f->CB_TipoProcessamentoSped->activated(1);
    f->SE_AnoApuracao->setValue(2024);
    f->CB_MesApuracao->setCurrentIndex(2);
    emit f->CB_MesApuracao->activated(2);
    // The entry is added before it is selected, so the choice does not depend on what the combo
    // had loaded.
    f->CB_Estabelecimento->AddItemValue(QStringLiteral("Matriz Orienta"), kContribuinte);
    f->CB_Estabelecimento->SetValue(kContribuinte);
    // The precondition of the case: with a firm already filled in, the expected refusal would not
    // come.
    ASSERT_TRUE(f->LC_NOM_CONTABILIDADE->Value().isEmpty());
    PastaTemporaria saida;
    f->E_Caminho->setText(saida.Caminho());
    // The real message box: the reason, in the window's words, on the page it opens on.
    mensagens_.reset();
    QString frente;
    // Starts at -1 because 0 is the expected page; a value that was never read cannot pass for it.
    int pagina = -1;
    int icone = -1;
    const bool visto = EditorFilhoTeste::NoEditor<TMensagemPadrao>(
        [&](TMensagemPadrao* m) {
            pagina = m->pc_mensagem()->currentIndex();
            frente = m->M_Mensagem1()->toPlainText();
            icone = m->IndiceIcone();
            m->BB_Confirmar()->click();
        },
        [&] { f->btbCargaTexto->click(); });
    // Put back before the window is closed below, so that any message from closing goes to the
    // recorder and not to a real box.
    mensagens_ = std::make_unique<TMensagemRoteirizada>();
    ASSERT_TRUE(visto);
    EXPECT_EQ(pagina, 0);
    EXPECT_EQ(frente, QStringLiteral("Ocorreu um Problema Durante o Processamento do Arquivo SPED "
                                     "EFD.\nA Empresa Contábil é de preenchimento obrigatório !"));
    EXPECT_EQ(icone, 1) << "an alert: the user completes the request";
    // The refusal must come before the request is queued; TearDown empties this table, so any row
    // would be from this case.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_agendamento_sped")),
              QStringLiteral("0"));
    f->btbSair->click();
    QApplication::processEvents();

    // The same rule for any window's failure: a business check's reason follows the window's
    // notice (an error stays an error); a database failure keeps the notice alone.
    const QString aviso = QStringLiteral("Ocorreu um Problema Durante o Processamento do Arquivo.");
    // The window's notice takes the place of the exception's own: the validation alert loses its
    // general sentence and only its reason goes to the front. For an alert with a detail, the
    // front has the message alone and Msg2 joins both with "\n", as in "Informe o ano.\nCampo
    // Ano". A standard exception is treated like a database failure, with its text kept to the
    // detail.
    const struct {
        std::exception_ptr Excecao;
        TTipoMsgPadrao Tipo;
        QString Frente;
        QString Detalhe;
    } casos[] = {
        {std::make_exception_ptr(EVorstalError(QStringLiteral("Sem município."))), tmpErro,
         aviso + QStringLiteral("\r\nSem município."), QStringLiteral("Sem município.")},
        {std::make_exception_ptr(
             EVorstalAlert(QStringLiteral("Informe o ano."), QStringLiteral("Campo Ano"))),
         tmpAlerta, aviso + QStringLiteral("\r\nInforme o ano."),
         QStringLiteral("Informe o ano.\nCampo Ano")},
        {std::make_exception_ptr(
             EVorstalValidationAlert(QStringLiteral("Ocorreu um erro na Validação dos dados."),
                                     QStringLiteral("Informe o nome."))),
         tmpAlerta, aviso + QStringLiteral("\r\nInforme o nome."),
         QStringLiteral("Informe o nome.")},
        {std::make_exception_ptr(EVorstalDBError(QStringLiteral("relation does not exist"))),
         tmpErro, aviso, QStringLiteral("relation does not exist")},
        {std::make_exception_ptr(std::runtime_error("sem memória")), tmpErro, aviso,
         QStringLiteral("sem memória")},
    };
    for (const auto& c : casos) {
        const FuncoesVisuais::TMensagemExcecao m = MensagemFalha::Traduzir(aviso, c.Excecao);
        EXPECT_EQ(m.Tipo, c.Tipo) << c.Frente.toStdString();
        EXPECT_EQ(m.Msg1, c.Frente);
        EXPECT_EQ(m.Msg2, c.Detalhe);
    }
}

// The document and its item are written by SQL and the month is marked computed afterwards, so the
// window meets a finished month without going through a computation.
TEST_F(MensagensOrientam, AnItemOfAComputedMonthSaysWhyItIsReadOnlyAndWhereToReopenIt) {
    // An entry of March 2024 with one item, stored while the month was open.
    const QString fornecedor = QStringLiteral("11222333000181");
    // The inserts follow their references: unit, product, participant, document, item. %1 serves
    // as taxpayer and establishment, %2 as licence and %3 as supplier. The product borrows the
    // lowest cod_fncm that tab_ftipi has with cod_ftipi 0, so that table must be loaded. The key
    // chv_escrita is year times 100 plus month: 2024 * 100 + 3 = 202403, the month of the entry
    // date.
    TesteBanco::Executar(
        QStringLiteral(
            "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
            "cnpj_licenca) values ('%1', 'UN', 'Unidade', '%2') on conflict do nothing; "
            "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
            "und_produto, cod_ftipo_ativ_item, cod_fncm, cod_ftipi, flg_status_reg, "
            "cod_fsistema, emb_produto, cnpj_licenca) select '%1', 'P1', 'Parafuso', 'UN', 0, "
            "min(cod_fncm), 0, 1, 'LEDRAVON01', 1, '%2' from tab_ftipi where cod_ftipi = 0; "
            "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
            "nom_participante, cod_fmunicipio, cod_fpais, cnpj_licenca) values ('%1', '%3', "
            "'Fornecedor Orienta', 3550308, 1058, '%2'); "
            "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "cod_fmodelo, cod_fsituacao, num_serie, num_docto_fiscal, dta_docto_fiscal, "
            "dta_ent_sai_exec_serv, vlr_docto_fiscal, vlr_merc_serv, flg_docto_extemporaneo, "
            "flg_emitente, flg_pagto, cod_fmunicipio_est, cod_fmunicipio_part, cnpj_licenca) "
            "values ('%1', '%1', 1, '2', '%3', 'LEDRAVON01', 202403, '55', '00', '1', 501, "
            "date '2024-03-05', date '2024-03-06', 100, 100, 'N', '1', '0', 3550308, 3550308, "
            "'%2'); "
            "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
            "cod_fdocto_fiscal_item, num_item_original, cod_fproduto, cod_ftipo_ativ_item, "
            "qtd_item, und_item, vlr_item, cod_fcfop, cod_fcst_icms, cod_fcst_pis, "
            "cod_fcst_cofins, cnpj_licenca) values ('%1', '%1', 1, '2', '%3', 'LEDRAVON01', "
            "202403, 1, 1, 'P1', 0, 1, 'UN', 100, 1102, '000', 1, 1, '%2')")
            .arg(kContribuinte, kLicenca, fornecedor));
    // March computed in both ledgers.
    {
        // One row for each ledger, because the expected message names both ledgers and both places
        // to reopen the month.
        auto c = DM_Dados->ConexaoServidor();
        for (const char* livro : {"F", "C"})
            PeriodoEscritaTeste::InserirLinha(*c, kLicenca, kContribuinte, kContribuinte,
                                              QLatin1String(livro), QDate(2024, 3, 1),
                                              QStringLiteral("X"));
        if (c->InTransaction())
            c->CommitTransaction();
    }
    auto* f = Menu<TF_CadDoctoFiscal>("MI_NFOperacaoEntrada");
    ASSERT_NE(f, nullptr);
    f->CB_PeriodoAuto()->setChecked(false);
    f->CarregarListaRegistros();
    // Locate also moves to the document, and the change that follows acts on the current record.
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_FDOCTO_FISCAL"), qint64(1)))
        << Ultima().toStdString();
    f->BB_AlterarClick();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao) << Ultima().toStdString();
    // Each flag starts at the opposite of what is expected, so a handler that read nothing would
    // fail the checks instead of passing them.
    bool visivel = false;
    bool confirmar = true;
    bool aliquota = true;
    QString motivo;
    const bool visto = EditorFilhoTeste::NoEditor<TF_CadDoctoFiscalItem>(
        [&](TF_CadDoctoFiscalItem* ed) {
            // isVisible is true only while the window itself is shown, so the state has to be read
            // here, before the editor is closed.
            visivel = ed->L_SomenteLeitura->isVisible();
            motivo = ed->L_SomenteLeitura->text();
            confirmar = ed->BB_Confirmar()->isEnabled();
            aliquota = ed->E_AliqIpi->isEnabled();
            ed->BB_Fechar()->click();
        },
        [&] { f->FM_DoctoFiscalitem->TB_Alterar()->click(); });
    ASSERT_TRUE(visto) << Ultima().toStdString();
    EXPECT_FALSE(confirmar);
    EXPECT_FALSE(aliquota);
    EXPECT_TRUE(visivel);
    EXPECT_EQ(motivo, QStringLiteral(
                          "O mês 03/2024 está apurado nas escriturações ICMS/IPI e PIS/COFINS: o "
                          "item é somente para consulta. Para alterá-lo, reabra o mês em \"EFD "
                          "Fiscal > Controle de Escrituração ICMS/IPI\" e em \"EFD Contribuições > "
                          "Controle de Escrituração PIS/COFINS\" (botão Reabertura)."));
    // The document is still being changed when its window closes, so an answer is ready in case it
    // asks.
    mensagens_->Roteirizar({trmConfirmar});
    f->BB_Fechar()->click();
}

// Covers the three ways out of the product window: nothing typed, typed and declined, typed and
// confirmed. The question is tried in an insertion and in a change.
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
    // The change below needs a record to work on, and the count of one is what the check after
    // discarding compares with.
    ASSERT_EQ(f->CDS_Dados()->RecordCount(), 1);
    // Nothing typed: "Cancelar" leaves without asking, after "Incluir" as after "Alterar".
    for (QPushButton* operacao : {f->BB_Incluir(), f->BB_Alterar()}) {
        operacao->click();
        ASSERT_NE(f->TipoOperacao(), toBrowser) << Ultima().toStdString();
        f->BB_Fechar()->click();
        // The recorder is new for each case and nothing has asked so far, so an empty list after
        // both rounds shows that neither operation asked.
        EXPECT_TRUE(mensagens_->Mensagens().isEmpty()) << Ultima().toStdString();
        EXPECT_EQ(f->TipoOperacao(), toBrowser);
    }

    f->BB_Incluir()->click();
    // Real key events are used, as a user would type. Moving the focus back to the code field
    // afterwards makes the description lose it, so its edit is finished before the window is asked
    // to close; the dataset is checked for that text below.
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
    // Only the product inserted at the start remains: the discarded P9 never reached the table.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fproduto")), QStringLiteral("1"));

    // A change typed asks the same.
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    f->E_DES_PRODUTO->clear();
    QTest::keyClicks(f->E_DES_PRODUTO, QStringLiteral("Parafuso sextavado"));
    f->E_COD_FPRODUTO->setFocus();
    QApplication::processEvents();
    // Needed because the earlier question has the same text: without clearing, Ultima would still
    // return it and the check would pass even if the change asked nothing.
    mensagens_->Limpar();
    mensagens_->Roteirizar({trmCancelar});
    f->BB_Fechar()->click();
    EXPECT_EQ(Ultima(), QStringLiteral("Descartar os dados digitados do produto?"));
    EXPECT_EQ(f->TipoOperacao(), toAlteracao);
}

}  // namespace
