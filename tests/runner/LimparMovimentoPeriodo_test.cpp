// The purge window, headless over the data module's connection: the schedule row it queues, the
// refusals before queuing, the check-box and date rules, and the runner working the queued row.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ProgramaBanco.h"
#include "RunnerTeste.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_FrameView.h"
#include "U_LimparMovimentoPeriodo.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemRoteirizada.h"

using namespace RunnerTeste;

namespace {

const QString kSucesso = QStringLiteral("Agendamento efetuado com Sucesso.");

// Adds the quotes without escaping, so it suits only text that has no apostrophe.
QString Q(const QString& s) {
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// One ERP document with two items, one import row and its mirror copy.
QString DocumentoERP(const QString& estabelecimento, int num, const QString& data) {
    // The two-value arg fills %1 and %2 and leaves %3 for the second call, which fills both
    // places: number 21 gives 21 as the code and 'C21' as the text.
    const QString chave = QStringLiteral("%1, %2, 'P1', 'TARQUELO01', '3', %3, 'C%3'")
                              .arg(Q(ContribuinteA()), Q(estabelecimento))
                              .arg(num);
    QString s;
    // Each statement is written once and run for both prefixes, so the copy has the same keys as
    // the original. Every statement ends in a semicolon because the caller joins several of these
    // texts into one SQL call.
    for (const char* p : {"tab", "tlg"}) {
        s += QStringLiteral("INSERT INTO %1_fdocto_fiscal VALUES (%2, DATE '%3', NULL, 0);")
                 .arg(QString::fromLatin1(p), chave, data);
        for (int i = 1; i <= 2; ++i)
            s += QStringLiteral("INSERT INTO %1_fdocto_fiscal_item VALUES (%2, %3, 0);")
                     .arg(QString::fromLatin1(p), chave)
                     .arg(i);
        s += QStringLiteral("INSERT INTO %1_fdocto_fiscal_imp VALUES (%2, 1, 0);")
                 .arg(QString::fromLatin1(p), chave);
    }
    return s;
}

class LimparMovimentoPeriodo : public ::testing::Test {
  protected:
    // The tables are altered and filled before the data module opens and the window is created, so
    // the window's lists find the columns and rows they read. Of the three added documents, only
    // 21 fits establishment A and March: 22 belongs to A2 and 23 is from April.
    void SetUp() override {
        Preparar();
        InserirMovimento();
        // The establishment list joins the municipality; the ECF list reads the unit's dates
        // and tenant.
        SQL(QStringLiteral("ALTER TABLE tab_fecf ADD COLUMN IF NOT EXISTS dta_registro DATE, "
                           "ADD COLUMN IF NOT EXISTS dta_inativacao DATE, "
                           "ADD COLUMN IF NOT EXISTS flg_ativo VARCHAR(1), "
                           "ADD COLUMN IF NOT EXISTS cnpj_licenca VARCHAR(14);"
                           "UPDATE tab_fecf SET cnpj_licenca = cod_fcontribuinte;"
                           "UPDATE tab_festabelecimento SET cod_fmunicipio = "
                           "(SELECT min(cod_fmunicipio) FROM tab_fmunicipio);") +
            DocumentoERP(ContribuinteA(), 21, QStringLiteral("2024-03-20")) +
            DocumentoERP(EstabelecimentoA2(), 22, QStringLiteral("2024-03-20")) +
            DocumentoERP(ContribuinteA(), 23, QStringLiteral("2024-04-20")));
        programa_ = std::make_unique<TProgramaBanco>();
        ASSERT_TRUE(programa_->AbrirDataModule(Esquema()));
        programa_->Logar(LicencaA(), ContribuinteA(), QString::number(Usuario()));
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
        janela_.reset(TF_ProcessamentoPadrao::Criar<TF_LimparMovimentoPeriodo>());
        // The unique_ptr owns the window. If closing it also deleted it, the pointer would be left
        // dangling and reset would delete it a second time.
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->resize(1200, 800);
        janela_->show();
        // Drops anything shown while the window was being built, so a test counts only the
        // messages of its own actions.
        msg_->Limpar();
    }

    // The window goes first, while the data module it works over is still there.
    void TearDown() override {
        janela_.reset();
        msg_.reset();
        programa_.reset();
    }

    // March 2024, TARQUELO01, establishment A, documents only.
    void FiltroMarco() {
        janela_->DE_DataInicial->SetData(QDate(2024, 3, 1));
        janela_->CB_Sistema->SetValue(SistemaERP());
        janela_->CB_Estabelecimento->SetValue(ContribuinteA());
        janela_->CK_MovimentosECF->click();
    }

    QStringList Textos() const {
        QStringList l;
        for (const auto& m : msg_->Mensagens())
            l << m.Texto;
        return l;
    }

    static qint64 Agendamentos() { return Contar(QStringLiteral("tab_fagendamento")); }

    // F11 is pressed and not released until Ctrl+3 has been sent, so the window sees 3 arrive
    // while F11 is down. Each full call flips the hidden switch, so a second one restores the
    // first state.
    void ApertarTeclasOcultas() {
        QTest::keyPress(janela_.get(), Qt::Key_F11, Qt::ControlModifier);
        QTest::keyClick(janela_.get(), Qt::Key_3, Qt::ControlModifier);
        QTest::keyRelease(janela_.get(), Qt::Key_F11, Qt::ControlModifier);
    }

    std::unique_ptr<TProgramaBanco> programa_;
    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::unique_ptr<TF_LimparMovimentoPeriodo> janela_;
};

}  // namespace

TEST_F(LimparMovimentoPeriodo, StartsAsDescribed) {
    auto& j = *janela_;
    EXPECT_EQ(j.windowTitle(), QStringLiteral(".:. Módulo de Exclusão Movimentos Fiscais .:. "));
    EXPECT_TRUE(j.CK_DocumentosFiscais->isChecked());
    EXPECT_TRUE(j.CK_MovimentosECF->isChecked());
    EXPECT_TRUE(j.CK_TodosECF->isChecked());
    EXPECT_FALSE(j.CK_TodosEstabelecimentos->isChecked());
    EXPECT_TRUE(j.CK_TodosEstabelecimentos->isHidden());
    EXPECT_FALSE(j.CK_Inventario->isChecked());
    EXPECT_FALSE(j.CK_ExcluirAlterados->isChecked());
    EXPECT_FALSE(j.cbcCB_ECF_Sped->isEnabled());
    // The frame inside this window doesn't refresh on its own: its timer is stopped, and its
    // interval is 20 seconds instead of the 10 of a frame standing alone.
    EXPECT_FALSE(j.F_FrameAgendamento->T_Atualizar()->isActive());
    EXPECT_EQ(j.F_FrameAgendamento->T_Atualizar()->interval(), 20000);
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(j.DE_DataInicial->Data().day(), 1);
    EXPECT_EQ(j.DE_DataFinal->Data(),
              QDate(j.DE_DataInicial->Data().year(), j.DE_DataInicial->Data().month(),
                    j.DE_DataInicial->Data().daysInMonth()));
    // The default month depends on the day of the run. The first of the current month is at most
    // 30 days back, so the limit of 32 holds on any day.
    EXPECT_LE(qAbs(j.DE_DataInicial->Data().daysTo(hoje)), 32);
    EXPECT_TRUE(j.CB_Sistema->Values().contains(SistemaERP()));
    EXPECT_EQ(j.CB_Estabelecimento->Values(), (QStringList{ContribuinteA(), EstabelecimentoA2()}));
}

TEST_F(LimparMovimentoPeriodo, QueuesThePurgeAndTheRunnerDeletesOnlyItsDocuments) {
    // Counted before the purge and compared at the end, to show that documents of other systems
    // are untouched.
    const qint64 outrosSistemas =
        Contar(QStringLiteral("tab_fdocto_fiscal"), QStringLiteral("cod_fsistema <> 'TARQUELO01'"));
    FiltroMarco();
    // FiltroMarco never sets the end date; it comes from the start date.
    EXPECT_EQ(janela_->DE_DataFinal->Data(), QDate(2024, 3, 31));
    janela_->BB_Executar->click();

    ASSERT_EQ(Textos(), QStringList{kSucesso});
    ASSERT_EQ(Agendamentos(), 1);
    // concat_ws skips null columns, so a null in any of them would shorten the text and fail the
    // comparison.
    const QString linha = Valor(QStringLiteral(
        "SELECT concat_ws('|', flg_tipo_processamento, flg_status_proc, par_abrangencia, "
        "flg_tipo_agendamento, cod_usuario, dta_per_ini_param, dta_per_fin_param) "
        "FROM tab_fagendamento"));
    // The scope text has fixed positions: kind (3 characters), establishment (14), ECF unit (3),
    // the flag for altered rows (1) and system (10). Here that is DFI, establishment A, 000 for no
    // single unit, N and TARQUELO01.
    EXPECT_EQ(linha, QStringLiteral("0|00|DFI") + ContribuinteA() +
                         QStringLiteral("000NTARQUELO01|0|7|2024-03-01|2024-03-31"));
    const qint64 id = Inteiro(QStringLiteral("SELECT idn_processamento FROM tab_fagendamento"));
    // With the timer stopped, the row can be here only because queuing refreshed the frame.
    EXPECT_EQ(janela_->F_FrameAgendamento->CDS_Agendamento()->RecordCount(), 1);

    TExecutor executor;
    ASSERT_EQ(executor.UmaVez(), 0) << executor.Log().toStdString();
    EXPECT_EQ(Status(id), QStringLiteral("99"));
    // Each document has two item rows, so without DISTINCT the item tables would give 22 and 23
    // twice.
    const auto restantes = [](const QString& tabela) {
        return Valor(QStringLiteral("SELECT string_agg(DISTINCT CAST(cod_fdocto_fiscal AS "
                                    "VARCHAR), ',') FROM %1 WHERE cod_fsistema = 'TARQUELO01'")
                         .arg(tabela));
    };
    // Document 21 must be gone from all six tables, the copies included. 22 stays because of its
    // establishment and 23 because of its month.
    for (const char* t : {"tab_fdocto_fiscal", "tab_fdocto_fiscal_item", "tab_fdocto_fiscal_imp",
                          "tlg_fdocto_fiscal", "tlg_fdocto_fiscal_item", "tlg_fdocto_fiscal_imp"})
        EXPECT_EQ(restantes(QString::fromLatin1(t)), QStringLiteral("22,23")) << t;
    EXPECT_EQ(
        Contar(QStringLiteral("tab_fdocto_fiscal"), QStringLiteral("cod_fsistema <> 'TARQUELO01'")),
        outrosSistemas);
}

TEST_F(LimparMovimentoPeriodo, RefusesBeforeQueuing) {
    // The same row twice, while the first still waits.
    FiltroMarco();
    janela_->BB_Executar->click();
    ASSERT_EQ(Agendamentos(), 1);
    // Clears the success message, so that the single text checked below is the refusal of the
    // second click.
    msg_->Limpar();
    janela_->BB_Executar->click();
    EXPECT_EQ(Agendamentos(), 1);
    // A fatal check, because the next line indexes the list.
    ASSERT_EQ(Textos().size(), 1);
    EXPECT_TRUE(Textos()[0].startsWith(QStringLiteral("Agendamento NEGADO!")))
        << Textos()[0].toStdString();

    // A start date in a closed month.
    SQL(QStringLiteral("DELETE FROM tab_fagendamento"));
    // The waiting row was deleted first; otherwise the refusal of a repeated schedule could hide
    // that of the closed month. The filter is still the one set at the top.
    FecharMes(LicencaA(), ContribuinteA(), QDate(2024, 3, 1));
    msg_->Limpar();
    janela_->BB_Executar->click();
    EXPECT_EQ(Agendamentos(), 0);
    ASSERT_EQ(Textos().size(), 1);
    EXPECT_TRUE(Textos()[0].contains(QStringLiteral("FECHADO"))) << Textos()[0].toStdString();
}

TEST_F(LimparMovimentoPeriodo, IncompleteFilterQueuesNothing) {
    struct Caso {
        const char* nome;
        // Runs after FiltroMarco and spoils one part of a filter that is otherwise complete, so
        // the message can come only from that part.
        std::function<void(TF_LimparMovimentoPeriodo&)> ajuste;
        QString mensagem;
    };
    const std::vector<Caso> casos = {
        {"sem estabelecimento",
         [](TF_LimparMovimentoPeriodo& j) { j.CB_Estabelecimento->SetItemIndex(-1); },
         QStringLiteral("Informe o Estabelecimento.")},
        {"sem caixa ECF",
         [](TF_LimparMovimentoPeriodo& j) {
             // FiltroMarco has unchecked the ECF box, so this click checks it again. Unchecking
             // the box for all units then enables the unit list.
             j.CK_MovimentosECF->click();
             j.CK_TodosECF->click();
             ASSERT_TRUE(j.cbcCB_ECF_Sped->isEnabled());
             // Unit 001 is on offer but not selected: the refusal is about the missing choice, not
             // about an empty list. A failed ASSERT here leaves only the lambda.
             ASSERT_EQ(j.cbcCB_ECF_Sped->Values(), QStringList{QStringLiteral("001")});
         },
         QStringLiteral("Informe o Caixa ECF.")},
        {"sem sistema", [](TF_LimparMovimentoPeriodo& j) { j.CB_Sistema->SetItemIndex(-1); },
         QStringLiteral("Informe o Sistema de Origem.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, because FiltroMarco toggles a box and the previous case left
        // its field empty. The new window is built before reset destroys the old one.
        janela_.reset(TF_ProcessamentoPadrao::Criar<TF_LimparMovimentoPeriodo>());
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        FiltroMarco();
        c.ajuste(*janela_);
        msg_->Limpar();
        janela_->BB_Executar->click();
        // No case deletes rows, so a schedule queued by an earlier case would show up here too.
        EXPECT_EQ(Agendamentos(), 0);
        ASSERT_EQ(msg_->Mensagens().size(), 1);
        EXPECT_EQ(msg_->Mensagens()[0].Texto, c.mensagem);
        EXPECT_EQ(msg_->Mensagens()[0].Tipo, tmpAlerta);
    }
}

TEST_F(LimparMovimentoPeriodo, ScopeFollowsTheBoxes) {
    auto& j = *janela_;
    FiltroMarco();
    // Both document boxes unchecked: inventory.
    j.CK_DocumentosFiscais->click();
    // FiltroMarco left the fiscal documents as the only checked kind. Unchecking it leaves no kind
    // selected, and the window checks the inventory in its place.
    EXPECT_TRUE(j.CK_Inventario->isChecked());
    EXPECT_EQ(j.MontarAbrangencia(),
              QStringLiteral("INV") + ContribuinteA() + QStringLiteral("000NTARQUELO01"));
    // Inventory unchecks both again; both documents give XXX.
    j.CK_DocumentosFiscais->click();
    EXPECT_FALSE(j.CK_Inventario->isChecked());
    j.CK_MovimentosECF->click();
    // Switches the flag in the scope from N to S; the other parts of the text keep their places.
    j.CK_ExcluirAlterados->click();
    EXPECT_EQ(j.MontarAbrangencia(),
              QStringLiteral("XXX") + ContribuinteA() + QStringLiteral("000STARQUELO01"));
    j.CK_Inventario->click();
    EXPECT_TRUE(j.CK_Inventario->isChecked());
    EXPECT_FALSE(j.CK_DocumentosFiscais->isChecked());
    EXPECT_FALSE(j.CK_MovimentosECF->isChecked());
    // Checks both document kinds again, so the purge queued further down has kind XXX.
    j.CK_DocumentosFiscais->click();
    j.CK_MovimentosECF->click();

    // The hidden switch shows "Todos os Estabelecimentos" in place of "Inventário".
    ApertarTeclasOcultas();
    EXPECT_FALSE(j.CK_TodosEstabelecimentos->isHidden());
    EXPECT_TRUE(j.CK_Inventario->isHidden());
    // Unchecked on purpose before the next click, so it shows that choosing all establishments
    // checks this box again and locks it together with the unit list.
    j.CK_TodosECF->click();
    EXPECT_TRUE(j.cbcCB_ECF_Sped->isEnabled());
    j.CK_TodosEstabelecimentos->click();
    EXPECT_FALSE(j.CB_Estabelecimento->isEnabled());
    EXPECT_TRUE(j.CK_TodosECF->isChecked());
    EXPECT_FALSE(j.CK_TodosECF->isEnabled());
    EXPECT_FALSE(j.cbcCB_ECF_Sped->isEnabled());
    const QString escopo = j.MontarAbrangencia();
    // Position 3 with length 17 covers the establishment (14) and the unit (3). All zeros there
    // mean no restriction on either.
    EXPECT_EQ(escopo.mid(3, 17), QString(17, QLatin1Char('0')));
    j.BB_Executar->click();
    EXPECT_EQ(Valor(QStringLiteral("SELECT par_abrangencia FROM tab_fagendamento")),
              QStringLiteral("XXX00000000000000000STARQUELO01"));

    // Hidden again, the box no longer widens the purge.
    ApertarTeclasOcultas();
    EXPECT_TRUE(j.CK_TodosEstabelecimentos->isHidden());
    // Hiding the box must also uncheck it: a hidden box still checked would go on putting zeros in
    // place of the establishment.
    EXPECT_FALSE(j.CK_TodosEstabelecimentos->isChecked());
    EXPECT_FALSE(j.CK_Inventario->isHidden());
    EXPECT_TRUE(j.CB_Estabelecimento->isEnabled());
}

TEST_F(LimparMovimentoPeriodo, DatesFollowEachOther) {
    auto& j = *janela_;
    j.DE_DataInicial->SetData(QDate(2024, 2, 15));
    // 2024 is a leap year, so the month ends on the 29th. The start keeps its day and need not be
    // the first of the month.
    EXPECT_EQ(j.DE_DataFinal->Data(), QDate(2024, 2, 29));
    j.DE_DataFinal->SetData(QDate(2024, 2, 10));
    // Called directly in place of a real loss of focus. The end, 10 February, is now before the
    // start, 15 February.
    j.DE_DataFinalExit();
    EXPECT_EQ(j.DE_DataInicial->Data(), QDate(2024, 2, 10));
    // The start moves back to the 10th, and that change in turn sets the end to the last day of
    // the month, so the 10th typed as the end doesn't remain.
    EXPECT_EQ(j.DE_DataFinal->Data(), QDate(2024, 2, 29));
    j.DE_DataFinal->SetData(QDate());
    // With an empty end date, leaving the start field copies the start date, the 10th, and not the
    // end of the month.
    j.DE_DataInicialExit();
    EXPECT_EQ(j.DE_DataFinal->Data(), QDate(2024, 2, 10));
}
