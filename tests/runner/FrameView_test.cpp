// The schedule frame, shown headless over the data module's connection: progress, filter and
// refresh.

#include "FrameTeste.h"

namespace {

class FrameView : public FrameTeste {};

}  // namespace

// ------------------------------------------------------------------ progress, filter, refresh

TEST_F(FrameView, ProgressFollowsTheLastPhaseExceptWhileWaiting) {
    // One schedule for each state: waiting (00), under way (01) and failed (02). The offsets in
    // seconds keep their times apart.
    const qint64 espera = Agendado(QStringLiteral("00"), -3);
    const qint64 andamento = Agendado(QStringLiteral("01"), -2);
    const qint64 fim = Agendado(QStringLiteral("02"), -1);
    // The waiting schedule gets a half-done phase on purpose. Its 5 of 10 must not show: the table
    // below expects empty bars and no text for it.
    Fase(espera, 1, QStringLiteral("Fase um"), 10, 5);
    Fase(andamento, 1, QStringLiteral("Fase um"), 10, 10);
    Fase(andamento, 2, QStringLiteral("Fase dois"), 50, 20);
    Fase(fim, 1, QStringLiteral("Fase um"), 10, 10);
    Fase(fim, 999, QStringLiteral("Falhou"), 0, 0);
    // Each marker appears twice, and arg replaces every occurrence of the lowest one, so both rows
    // get the same taxpayer and schedule. They give the count of 2 expected for the schedule under
    // way.
    SQL(QStringLiteral("INSERT INTO tab_fagendamento_ncm_inv (cod_fcontribuinte, "
                       "idn_processamento, cod_fncm_parcial, flg_tipo) VALUES ('%1', %2, '8471', "
                       "'R'), ('%1', %2, '2203', 'R')")
            .arg(ContribuinteA())
            .arg(andamento));
    // Created after the inserts, since Frame loads the data at once. Its default hides processed
    // schedules, which leaves all three of these visible.
    TF_FrameView* f = Frame();

    struct Caso {
        qint64 id;
        int totalMax, totalValor, parcialMax, parcialValor;
        const char* ponto;
        int ncms;
    };
    // The total bar runs to 16 and shows the number of the last phase, here 2, while the partial
    // bar shows that phase's 20 of 50. Closing phase 999 fills the total bar to 16 instead of
    // giving 999, and its 0 of 0 leaves the partial bar at 0 of 100.
    const Caso casos[] = {
        {espera, 100, 0, 100, 0, "", 0},
        {andamento, 16, 2, 50, 20, "{2 - Fase dois - 20 / 50 }", 2},
        {fim, 16, 16, 100, 0, "{999 - Falhou - 0 / 0 }", 0},
    };
    for (const Caso& c : casos) {
        // Only the current row moves here, with no refresh, so the bars, the label and the NCM
        // rows have to follow the row change itself.
        Ir(c.id);
        EXPECT_EQ(f->PS_ProgressoTotal()->maximum(), c.totalMax) << c.id;
        EXPECT_EQ(f->PS_ProgressoTotal()->value(), c.totalValor) << c.id;
        EXPECT_EQ(f->PS_ProgressoParcial()->maximum(), c.parcialMax) << c.id;
        EXPECT_EQ(f->PS_ProgressoParcial()->value(), c.parcialValor) << c.id;
        EXPECT_EQ(f->L_ResultPontoProcessamento()->text(), QString::fromUtf8(c.ponto));
        EXPECT_EQ(f->CDS_AgendamentoNCM()->RecordCount(), c.ncms) << c.id;
    }
}

TEST_F(FrameView, HidingProcessedKeepsLogFailedAndCancelled) {
    for (const char* s : {"99", "98", "02", "03"})
        Agendado(QString::fromLatin1(s));
    TF_FrameView* f = Frame();
    // Walks the whole dataset and so leaves it at the end. The list is sorted so that the
    // comparison doesn't depend on the order of the rows.
    auto statuses = [f] {
        QStringList l;
        TClientDataSet* ds = f->CDS_Agendamento();
        for (ds->First(); !ds->Eof(); ds->Next())
            l << ds->FieldByName(QStringLiteral("FLG_STATUS_PROC"))->AsString();
        l.sort();
        return l;
    };
    EXPECT_EQ(statuses(), (QStringList{"02", "03", "98"}));
    // The box starts checked, so this click unchecks it and brings status 99 back; the next click
    // hides it again.
    f->CB_Filtro()->click();
    EXPECT_EQ(statuses(), (QStringList{"02", "03", "98", "99"}));
    f->CB_Filtro()->click();
    EXPECT_EQ(statuses(), (QStringList{"02", "03", "98"}));
    // The refresh keeps the filter of the box.
    f->Atualizar();
    EXPECT_EQ(statuses(), (QStringList{"02", "03", "98"}));
}

TEST_F(FrameView, RefreshReturnsToTheClickedSchedule) {
    const qint64 antigo = Agendado(QStringLiteral("00"), -10);
    const qint64 novo = Agendado(QStringLiteral("00"), -5);
    TF_FrameView* f = Frame();
    EXPECT_EQ(f->T_Atualizar()->interval(), 10000);
    EXPECT_TRUE(f->T_Atualizar()->isActive());
    // The row five seconds back is current, not the one ten seconds back: the newest schedule
    // comes first.
    EXPECT_EQ(Atual(), novo);

    // Without a click the refresh stays on the first row. The refreshes are the test's own:
    // the timer's timeout, sent when the test wants it.
    f->T_Atualizar()->stop();
    // QTimer's timeout is a private signal that can't be emitted from outside the class, so it is
    // invoked by name. In the same thread the connected refresh has run by the time the call
    // returns.
    const auto atualizar = [f] { QMetaObject::invokeMethod(f->T_Atualizar(), "timeout"); };
    // The newer row takes first place. Had the refresh gone back to novo, the current row would
    // now be the second one.
    const qint64 maisNovo = Agendado(QStringLiteral("00"), -1);
    atualizar();
    ASSERT_EQ(f->CDS_Agendamento()->RecordCount(), 3);
    EXPECT_EQ(Atual(), maisNovo);
    EXPECT_EQ(f->IDProcessoSelecionado(), 0);

    // A click on the old schedule: the next refreshes come back to it.
    TDBGridVorstal* grid = f->DBG_View();
    const int coluna = grid->Modelo()->ColunaDoCampo(QStringLiteral("IDN_PROCESSAMENTO"));
    // Rows count from 0. With offsets of -1, -5 and -10 seconds, newest first, the oldest schedule
    // is row 2.
    const QModelIndex celula = grid->Modelo()->index(2, coluna);
    // Item views take mouse events on their viewport, and visualRect gives coordinates of that
    // viewport.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(celula).center());
    EXPECT_EQ(f->IDProcessoSelecionado(), antigo);
    // A fourth, newer row pushes the clicked one from row 2 to row 3, so the check below tells a
    // return by schedule from a return by row position.
    Agendado(QStringLiteral("00"), 0);
    atualizar();
    ASSERT_EQ(f->CDS_Agendamento()->RecordCount(), 4);
    EXPECT_EQ(Atual(), antigo);
}

TEST_F(FrameView, TitleClickSortsAscendingThenDescending) {
    // The offsets make the insertion order differ from both the ascending and the descending order
    // by time, so no expected list can match by accident.
    const qint64 primeiro = Agendado(QStringLiteral("00"), -1);
    const qint64 segundo = Agendado(QStringLiteral("00"), -9);
    const qint64 terceiro = Agendado(QStringLiteral("00"), -5);
    TF_FrameView* f = Frame();
    auto ordem = [f] {
        QList<qint64> l;
        TClientDataSet* ds = f->CDS_Agendamento();
        for (ds->First(); !ds->Eof(); ds->Next())
            l << ds->FieldByName(QStringLiteral("IDN_PROCESSAMENTO"))->AsInteger();
        return l;
    };
    EXPECT_EQ(ordem(), (QList<qint64>{primeiro, terceiro, segundo}));
    const int coluna = f->DBG_View()->Modelo()->ColunaDoCampo(QStringLiteral("DTA_AGENDAMENTO"));
    // Calls the handler with the column instead of clicking the header. The first call sorts
    // ascending, although the list starts newest first; the second turns it back to descending.
    f->DBG_ViewTitleClick(coluna);
    EXPECT_EQ(ordem(), (QList<qint64>{segundo, terceiro, primeiro}));
    f->DBG_ViewTitleClick(coluna);
    EXPECT_EQ(ordem(), (QList<qint64>{primeiro, terceiro, segundo}));
}
