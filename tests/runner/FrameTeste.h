// The schedule frame's test fixture: the data module logged in as taxpayer A, a frame on it
// and the message box scripted.

#pragma once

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

// The data module logged in as taxpayer A against this executable's database, a frame on it,
// the message box scripted.
class FrameTeste : public ::testing::Test {
  protected:
    // The order matters: the data module opens the schema that Preparar has set up, and the login
    // needs the open module. A failed ASSERT_TRUE leaves SetUp at once, and googletest then skips
    // the test body but still runs TearDown.
    void SetUp() override {
        Preparar();
        programa_ = std::make_unique<TProgramaBanco>();
        ASSERT_TRUE(programa_->AbrirDataModule(Esquema()));
        programa_->Logar(LicencaA(), ContribuinteA(), QString::number(Usuario()));
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
    }

    // Releases in the reverse of the order of creation, so the frame goes while the data module it
    // reads from still exists.
    void TearDown() override {
        frame_.reset();
        msg_.reset();
        programa_.reset();
    }

    // Builds a new frame and loads it. The filter box is set before Atualizar, so that load
    // already runs with the wanted filter. The fixture keeps ownership: the returned pointer is
    // valid until the next call or TearDown.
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

    // The values are pasted into the SQL text, so des must hold no apostrophe and no marker such
    // as %5, which the later arg calls would replace.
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

    // ASSERT_TRUE leaves only this helper; after a failed Locate the calling test goes on, already
    // marked as failed.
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

}  // namespace
