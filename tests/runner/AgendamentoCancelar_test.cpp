// Cancelling a schedule from the frame: only waiting or running rows, and the outcome shown
// as it is.

#include "FrameTeste.h"

namespace {

// One text serves both refusals: a row in the wrong status and a list without any row.
const QString kNegado = QStringLiteral(
    "Cancelamento Negado - Para cancelar o processo deve estar com Status de Agendado ou Em "
    "Processamento.");

class AgendamentoCancelar : public FrameTeste {};

}  // namespace

// ------------------------------------------------------------------ cancellation

TEST_F(AgendamentoCancelar, WaitingRowBecomesCancelled) {
    const qint64 id = Agendado(QStringLiteral("00"));
    TF_FrameView* f = Frame();
    f->TB_Cancelar()->click();
    // Textos joins the two parts of a message with a bar, so an empty second part leaves the
    // trailing separator.
    EXPECT_EQ(Textos(),
              QStringList{QStringLiteral("Cancelamento de Agendamento efetuado com Sucesso. | ")});
    EXPECT_EQ(Status(id), QStringLiteral("03"));
    EXPECT_EQ(Contar(QStringLiteral("tab_fagendamento"),
                     QStringLiteral("dta_fin_proc IS NOT NULL AND idn_processamento = %1").arg(id)),
              1);
    // The test does not refresh the frame itself, so the click has to bring the new status into
    // the list.
    EXPECT_EQ(f->CDS_Agendamento()->FieldByName(QStringLiteral("DES_STATUS_PROC"))->AsString(),
              QStringLiteral("03 - Cancelado/Usuário"));
}

TEST_F(AgendamentoCancelar, FinishedRowAndEmptyListAreDenied) {
    TF_FrameView* f = Frame(false);
    // Clicked while the list is still empty. The finished row is added only afterwards and needs
    // Atualizar to be seen.
    f->TB_Cancelar()->click();
    const qint64 id = Agendado(QStringLiteral("99"));
    f->Atualizar();
    f->TB_Cancelar()->click();
    EXPECT_EQ(Textos(),
              (QStringList{kNegado + QStringLiteral(" | "), kNegado + QStringLiteral(" | ")}));
    EXPECT_EQ(msg_->Mensagens().at(1).Tipo, tmpErro);
    EXPECT_EQ(Status(id), QStringLiteral("99"));
}

TEST_F(AgendamentoCancelar, RowFinishedBeforeTheClickIsNotReportedAsCancelled) {
    const qint64 id = Agendado(QStringLiteral("01"));
    // The frame must read the list before the UPDATE below, so that it still shows 01 while the
    // table already holds 99. The outcome then has to come from the database, not from the row on
    // screen.
    TF_FrameView* f = Frame();
    // The runner finishes the row after the list was read.
    SQL(QStringLiteral("UPDATE tab_fagendamento SET flg_status_proc = '99' "
                       "WHERE idn_processamento = %1")
            .arg(id));
    f->TB_Cancelar()->click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "Cancelamento não efetuado: o processamento já foi finalizado. | ")});
    EXPECT_EQ(Status(id), QStringLiteral("99"));
}

TEST_F(AgendamentoCancelar, FailureIsShownInsteadOfSuccess) {
    const qint64 id = Agendado(QStringLiteral("00"));
    // The trigger makes every UPDATE of the table fail, which gives the click a genuine database
    // error.
    SQL(
        QStringLiteral("CREATE FUNCTION teste_runner.recusar() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$BEGIN RAISE EXCEPTION 'cancelamento recusado pelo banco'; END$$;"
                       "CREATE TRIGGER tr_recusar BEFORE UPDATE ON public.tab_fagendamento "
                       "FOR EACH ROW EXECUTE FUNCTION teste_runner.recusar();"));
    TF_FrameView* f = Frame();
    f->TB_Cancelar()->click();
    // Removed before the assertions, because a fatal one would leave the trigger in place for
    // later tests.
    SQL(
        QStringLiteral("DROP TRIGGER tr_recusar ON public.tab_fagendamento; "
                       "DROP FUNCTION teste_runner.recusar();"));
    // Exactly one message: the error must not be followed by the success text.
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_NE(msg_->Mensagens().at(0).Tipo, tmpInformacao);
    EXPECT_TRUE(Textos().at(0).contains(QStringLiteral("cancelamento recusado pelo banco")))
        << Textos().at(0).toStdString();
    EXPECT_EQ(Status(id), QStringLiteral("00"));
}
