// The header correction's window offscreen, logged in: "&Verificar" waits for a month and an
// establishment, "&Processar" asks first and then rewrites the listed headers one by one, a
// failure stops the run keeping the documents already corrected, and "&Cancelar" is heard
// between documents.

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "PeriodoEscritaTeste.h"
#include "ProgramaBanco.h"
#include "TesteDocumentos.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_JanelasDocumentos.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemRoteirizada.h"
#include "U_ProcCorrecaoCabecalho.h"
#include "U_RegistroJanelas.h"

using namespace TesteDocumentos;

namespace {

class CorrecaoCabecalhoJanela : public Documentos {
  protected:
    void SetUp() override {
        Documentos::SetUp();
        ASSERT_TRUE(programa_.AbrirDataModule());
        programa_.Logar(kLicenca, kContribuinte, QStringLiteral("1"));
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
    }
    void TearDown() override {
        delete janela_;
        msg_.reset();
        programa_.FecharDataModule();
        Documentos::TearDown();
    }
    TF_ProcCorrecaoCabecalho* Janela() {
        janela_ = TF_ProcessamentoPadrao::Criar<TF_ProcCorrecaoCabecalho>(nullptr);
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->show();
        return janela_;
    }
    // March 2024 of the test's establishment, then "&Verificar".
    void Verificar(TF_ProcCorrecaoCabecalho* f) {
        f->SPE_Ano->setValue(2024);
        f->CB_Mes->SetValue(QStringLiteral("03"));
        f->CB_Estabelecimento->AddItemValue(kEstab, kEstab);
        f->CB_Estabelecimento->SetValue(kEstab);
        ASSERT_TRUE(f->btnVerificar->isEnabled());
        f->btnVerificar->click();
    }
    // A goods exit of one item whose header ICMS (7,00) differs from its item's (none).
    qint64 Divergente(const QDate& Emissao, qint64 Chave) {
        auto d = Documento(QStringLiteral("3"));
        d->dta_docto_fiscal = TDateTime::FromQDate(Emissao);
        d->dta_ent_sai_exec_serv = TDateTime::FromQDate(QDate(2024, 3, 2));
        d->chv_escrita = Chave;
        Item(*d, 1, QStringLiteral("PRD1"));
        EXPECT_EQ(Falha([&] { d->Incluir(); }), QString());
        Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET vlr_icms = 7 WHERE "
                                "cod_fdocto_fiscal = %1")
                     .arg(d->cod_fdocto_fiscal));
        return d->cod_fdocto_fiscal;
    }
    QString Icms(qint64 Codigo) {
        return Valor(QStringLiteral("select coalesce(vlr_icms, 0)::numeric(17, 2)::text from "
                                    "tab_fdocto_fiscal where "
                                    "cod_fdocto_fiscal = %1")
                         .arg(Codigo));
    }
    QStringList Textos() const {
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto;
        return t;
    }

    TProgramaBanco programa_{ProgramaBanco::SemLimiteLista};
    std::unique_ptr<TMensagemRoteirizada> msg_;
    QPointer<TF_ProcCorrecaoCabecalho> janela_;
};

TEST_F(CorrecaoCabecalhoJanela, ProcessingAnsweredYesRewritesTheHeadersAndEmptiesTheList) {
    const qint64 d = Divergente(QDate(2024, 3, 2), 202403);
    auto* f = Janela();
    EXPECT_FALSE(f->btnVerificar->isEnabled());
    EXPECT_FALSE(f->btnProcessar->isEnabled());
    EXPECT_FALSE(f->btnCancelarProcesso->isEnabled());
    EXPECT_FALSE(f->RB_DemaisDocumentos->isEnabled());
    Verificar(f);
    ASSERT_EQ(f->CDS_Dados()->RecordCount(), 1);
    EXPECT_EQ(f->GB_Status->title(), QStringLiteral("1 Notas"));
    EXPECT_TRUE(f->btnProcessar->isEnabled());

    // Declined: nothing happens.
    msg_->Roteirizar({trmCancelar});
    f->btnProcessar->click();
    EXPECT_EQ(Textos(), QStringList{TF_ProcCorrecaoCabecalho::kConfirmacao});
    EXPECT_EQ(Icms(d), QStringLiteral("7.00"));

    msg_->Roteirizar({trmConfirmar});
    f->btnProcessar->click();
    EXPECT_EQ(Icms(d), QStringLiteral("0.00"));
    EXPECT_TRUE(f->CDS_Dados()->IsEmpty());
    EXPECT_EQ(f->L_PontoProc->text(), QStringLiteral("Processamento Concluído"));
    EXPECT_TRUE(f->btnProcessar->isEnabled());
    EXPECT_FALSE(f->btnCancelarProcesso->isEnabled());
    EXPECT_EQ(Textos().size(), 2);
}

TEST_F(CorrecaoCabecalhoJanela, AFailureStopsTheRunAndKeepsTheDocumentsCorrectedBefore) {
    const qint64 ok = Divergente(QDate(2024, 3, 2), 202403);
    const qint64 fechado = Divergente(QDate(2024, 2, 28), 202402);
    for (const char* livro : {"F", "C"})
        PeriodoEscritaTeste::InserirLinha(*c_, kLicenca, kContribuinte, kEstab,
                                          QLatin1String(livro), QDate(2024, 2, 1),
                                          QStringLiteral("F"));
    auto* f = Janela();
    Verificar(f);
    ASSERT_EQ(f->CDS_Dados()->RecordCount(), 2);
    msg_->Roteirizar({trmConfirmar});
    f->btnProcessar->click();
    EXPECT_EQ(Icms(ok), QStringLiteral("0.00"));
    EXPECT_EQ(Icms(fechado), QStringLiteral("7.00"));
    ASSERT_EQ(msg_->Mensagens().size(), 2);
    EXPECT_TRUE(msg_->Mensagens().at(1).Texto.startsWith(
        QStringLiteral("Ocorreu um erro na correção da nota - ")))
        << msg_->Mensagens().at(1).Texto.toStdString();
    EXPECT_TRUE(msg_->Mensagens().at(1).Texto.contains(QStringLiteral("período fechado")));
    EXPECT_TRUE(f->btnProcessar->isEnabled());
    EXPECT_TRUE(f->btnVerificar->isEnabled());
    EXPECT_FALSE(f->btnCancelarProcesso->isEnabled());
    EXPECT_FALSE(f->CDS_Dados()->ControlsDisabled());
}

TEST_F(CorrecaoCabecalhoJanela, CancelIsHeardBeforeTheNextDocument) {
    const qint64 primeiro = Divergente(QDate(2024, 3, 2), 202403);
    const qint64 segundo = Divergente(QDate(2024, 3, 3), 202403);
    auto* f = Janela();
    Verificar(f);
    ASSERT_EQ(f->CDS_Dados()->RecordCount(), 2);
    msg_->Roteirizar({trmConfirmar});
    // Pressed while the first document is being corrected.
    QTimer::singleShot(0, f->btnCancelarProcesso, &QPushButton::click);
    f->btnProcessar->click();
    EXPECT_EQ(Icms(primeiro), QStringLiteral("0.00"));
    EXPECT_EQ(Icms(segundo), QStringLiteral("7.00"));
    EXPECT_EQ(f->CDS_Dados()->RecordCount(), 1);
    // The next run processes what is left.
    msg_->Roteirizar({trmConfirmar});
    f->btnProcessar->click();
    EXPECT_EQ(Icms(segundo), QStringLiteral("0.00"));
    EXPECT_TRUE(f->CDS_Dados()->IsEmpty());
}

TEST_F(CorrecaoCabecalhoJanela, MenuItemOpensTheWindow) {
    RegistrarJanelasDocumentos();
    std::unique_ptr<QWidget> w(
        RegistroJanelas::Criar(QStringLiteral("TF_ProcCorrecaoCabecalho"), nullptr));
    ASSERT_NE(qobject_cast<TF_ProcCorrecaoCabecalho*>(w.get()), nullptr);
    EXPECT_EQ(static_cast<TF_ProcCorrecaoCabecalho*>(w.get())->TituloFormulario(),
              QStringLiteral("Processa Correção de Cabeçalho de Notas"));
}

}  // namespace
