// The schedule frame, shown headless over the data module's connection: progress, filter,
// refresh and cancellation.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ProgramaBanco.h"
#include "RunnerTeste.h"
#include "TesteBanco.h"
#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSetTableModel.h"
#include "U_FrameView.h"
#include "U_MensagemRoteirizada.h"

using namespace RunnerTeste;

namespace {

const QString kNegado = QStringLiteral(
    "Cancelamento Negado - Para cancelar o processo deve estar com Status de Agendado ou Em "
    "Processamento.");

// The data module logged in as taxpayer A against this executable's database, a frame on it,
// the message box scripted.
class FrameTeste : public ::testing::Test {
  protected:
    void SetUp() override {
        Preparar();
        programa_ = std::make_unique<TProgramaBanco>();
        ASSERT_TRUE(programa_->AbrirDataModule(Esquema()));
        programa_->Logar(LicencaA(), ContribuinteA(), QString::number(Usuario()));
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
    }

    void TearDown() override {
        frame_.reset();
        msg_.reset();
        programa_.reset();
    }

    TF_FrameView* Frame(bool ocultarProcessados = true) {
        frame_ = std::make_unique<TF_FrameView>();
        frame_->CB_Filtro()->setChecked(ocultarProcessados);
        frame_->resize(1000, 700);
        frame_->show();
        frame_->Atualizar();
        return frame_.get();
    }

    static qint64 Agendado(const QString& status, int segundos = 0) {
        return Agendar(ContribuinteA(), QStringLiteral("0"), QDate(2024, 3, 1), QDate(2024, 3, 31),
                       QStringLiteral("XXX00000000000000000NVOLMERIK  "), status, segundos);
    }

    static void Fase(qint64 id, int num, const QString& des, int total, int feitos) {
        SQL(QStringLiteral("INSERT INTO tab_ffase_proc (cod_fcontribuinte, idn_processamento, "
                           "num_ffase_proc, des_fase, qtd_reg_fase, qtd_reg_fase_ok) VALUES "
                           "('%1', %2, %3, '%4', %5, %6)")
                .arg(ContribuinteA())
                .arg(id)
                .arg(num)
                .arg(des)
                .arg(total)
                .arg(feitos));
    }

    qint64 Atual() const {
        return frame_->CDS_Agendamento()
            ->FieldByName(QStringLiteral("IDN_PROCESSAMENTO"))
            ->AsInteger();
    }

    void Ir(qint64 id) {
        ASSERT_TRUE(
            frame_->CDS_Agendamento()->Locate(QStringLiteral("IDN_PROCESSAMENTO"), QVariant(id)));
    }

    QStringList Textos() const {
        QStringList l;
        for (const auto& m : msg_->Mensagens())
            l << m.Texto + QStringLiteral(" | ") + m.Detalhe;
        return l;
    }

    std::unique_ptr<TProgramaBanco> programa_;
    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::unique_ptr<TF_FrameView> frame_;
};

class FrameView : public FrameTeste {};
class AgendamentoCancelar : public FrameTeste {};

}  // namespace

// ------------------------------------------------------------------ progress, filter, refresh

TEST_F(FrameView, ProgressFollowsTheLastPhaseExceptWhileWaiting) {
    const qint64 espera = Agendado(QStringLiteral("00"), -3);
    const qint64 andamento = Agendado(QStringLiteral("01"), -2);
    const qint64 fim = Agendado(QStringLiteral("02"), -1);
    Fase(espera, 1, QStringLiteral("Fase um"), 10, 5);
    Fase(andamento, 1, QStringLiteral("Fase um"), 10, 10);
    Fase(andamento, 2, QStringLiteral("Fase dois"), 50, 20);
    Fase(fim, 1, QStringLiteral("Fase um"), 10, 10);
    Fase(fim, 999, QStringLiteral("Falhou"), 0, 0);
    SQL(QStringLiteral("INSERT INTO tab_fagendamento_ncm_inv (cod_fcontribuinte, "
                       "idn_processamento, cod_fncm_parcial, flg_tipo) VALUES ('%1', %2, '8471', "
                       "'R'), ('%1', %2, '2203', 'R')")
            .arg(ContribuinteA())
            .arg(andamento));
    TF_FrameView* f = Frame();

    struct Caso {
        qint64 id;
        int totalMax, totalValor, parcialMax, parcialValor;
        const char* ponto;
        int ncms;
    };
    const Caso casos[] = {
        {espera, 100, 0, 100, 0, "", 0},
        {andamento, 16, 2, 50, 20, "{2 - Fase dois - 20 / 50 }", 2},
        {fim, 16, 16, 100, 0, "{999 - Falhou - 0 / 0 }", 0},
    };
    for (const Caso& c : casos) {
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
    auto statuses = [f] {
        QStringList l;
        TClientDataSet* ds = f->CDS_Agendamento();
        for (ds->First(); !ds->Eof(); ds->Next())
            l << ds->FieldByName(QStringLiteral("FLG_STATUS_PROC"))->AsString();
        l.sort();
        return l;
    };
    EXPECT_EQ(statuses(), (QStringList{"02", "03", "98"}));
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
    EXPECT_EQ(Atual(), novo);

    // Without a click the refresh stays on the first row.
    f->T_Atualizar()->setInterval(30);
    const qint64 maisNovo = Agendado(QStringLiteral("00"), -1);
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->CDS_Agendamento()->RecordCount() == 3; }, 5000));
    EXPECT_EQ(Atual(), maisNovo);
    EXPECT_EQ(f->IDProcessoSelecionado(), 0);

    // A click on the old schedule: the next refreshes come back to it.
    TDBGridVorstal* grid = f->DBG_View();
    const int coluna = grid->Modelo()->ColunaDoCampo(QStringLiteral("IDN_PROCESSAMENTO"));
    const QModelIndex celula = grid->Modelo()->index(2, coluna);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(celula).center());
    EXPECT_EQ(f->IDProcessoSelecionado(), antigo);
    Agendado(QStringLiteral("00"), 0);
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->CDS_Agendamento()->RecordCount() == 4; }, 5000));
    EXPECT_EQ(Atual(), antigo);
}

TEST_F(FrameView, TitleClickSortsAscendingThenDescending) {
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
    f->DBG_ViewTitleClick(coluna);
    EXPECT_EQ(ordem(), (QList<qint64>{segundo, terceiro, primeiro}));
    f->DBG_ViewTitleClick(coluna);
    EXPECT_EQ(ordem(), (QList<qint64>{primeiro, terceiro, segundo}));
}

// ------------------------------------------------------------------ cancellation

TEST_F(AgendamentoCancelar, WaitingRowBecomesCancelled) {
    const qint64 id = Agendado(QStringLiteral("00"));
    TF_FrameView* f = Frame();
    f->TB_Cancelar()->click();
    EXPECT_EQ(Textos(),
              QStringList{QStringLiteral("Cancelamento de Agendamento efetuado com Sucesso. | ")});
    EXPECT_EQ(Status(id), QStringLiteral("03"));
    EXPECT_EQ(Contar(QStringLiteral("tab_fagendamento"),
                     QStringLiteral("dta_fin_proc IS NOT NULL AND idn_processamento = %1").arg(id)),
              1);
    EXPECT_EQ(f->CDS_Agendamento()->FieldByName(QStringLiteral("DES_STATUS_PROC"))->AsString(),
              QStringLiteral("03 - Cancelado/Usuário"));
}

TEST_F(AgendamentoCancelar, FinishedRowAndEmptyListAreDenied) {
    TF_FrameView* f = Frame(false);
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
    SQL(
        QStringLiteral("CREATE FUNCTION teste_runner.recusar() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$BEGIN RAISE EXCEPTION 'cancelamento recusado pelo banco'; END$$;"
                       "CREATE TRIGGER tr_recusar BEFORE UPDATE ON public.tab_fagendamento "
                       "FOR EACH ROW EXECUTE FUNCTION teste_runner.recusar();"));
    TF_FrameView* f = Frame();
    f->TB_Cancelar()->click();
    SQL(
        QStringLiteral("DROP TRIGGER tr_recusar ON public.tab_fagendamento; "
                       "DROP FUNCTION teste_runner.recusar();"));
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_NE(msg_->Mensagens().at(0).Tipo, tmpInformacao);
    EXPECT_TRUE(Textos().at(0).contains(QStringLiteral("cancelamento recusado pelo banco")))
        << Textos().at(0).toStdString();
    EXPECT_EQ(Status(id), QStringLiteral("00"));
}
