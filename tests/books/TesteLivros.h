#pragma once

// What the books' window suites share: the logged program on the ICMS/IPI apuration fixture
// (February 2024 documents, January's ledger rows) with January closed, a window of the period
// list opened on 2024 and the fixture's establishment, and the modal dialog that opens next.

#include <QApplication>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "PeriodoEscritaTeste.h"
#include "TesteApuracaoIcms.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ControleEscritaFiscal.h"
#include "U_EscritasFiscais.h"
#include "U_Field.h"

namespace TesteLivros {

inline const QString kContrib = QStringLiteral("11222333000181");

// Runs `acao` on the next modal dialog of class T as soon as the event loop shows it.
template <class T>
void NoProximoDialogo(std::function<void(T*)> acao) {
    auto tentar = std::make_shared<std::function<void()>>();
    *tentar = [acao, tentar] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            acao(d);
            return;
        }
        QTimer::singleShot(10, *tentar);
    };
    QTimer::singleShot(0, *tentar);
}

}  // namespace TesteLivros

template <class J>
class TesteJanelaLivros : public TesteJanelaTabela {
  protected:
    static void SetUpTestSuite() { TesteApuracaoIcms::CarregarFixture(); }
    void SetUp() override {
        // Every test starts from January closed and nothing computed after it.
        TesteApuracaoIcms::ExecutarSQL(QStringLiteral(
            "delete from tab_fescrita_fiscal; delete from tab_ficms_apur where dta_ini_escrita > "
            "date '2024-01-31'; delete from tab_ficms_st_apur where dta_ini_escrita > date "
            "'2024-01-31'; delete from tab_ficms_difal_apur where dta_ini_escrita > date "
            "'2024-01-31'; delete from tab_fipi_apur where dta_ini_escrita > date '2024-01-31'"));
        Periodo(QDate(2024, 1, 1), QStringLiteral("F"));
        TesteJanelaTabela::SetUp();
        janela_.reset(TF_ProcessamentoPadrao::Criar<J>());
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->show();
        janela_->sedExercicio->setValue(2024);
        janela_->CB_Estabelecimento->SetValue(TesteLivros::kContrib);
    }
    void TearDown() override {
        janela_.reset();
        TesteJanelaTabela::TearDown();
    }
    static void Periodo(const QDate& Inicio, const QString& Status) {
        auto c = BancoEsquemaTeste::NovaConexao();
        PeriodoEscritaTeste::InserirLinha(*c, TesteLivros::kContrib, TesteLivros::kContrib,
                                          TesteLivros::kContrib, QStringLiteral("F"), Inicio,
                                          Status);
    }
    TClientDataSet* Grade() const { return janela_->DataSetEscrita(); }
    // Puts the grid on the month (1 to 12).
    void Linha(int mes) {
        Grade()->SetRecNo(mes);
        janela_->DS_DadosDataChange();
    }
    QString Coluna(int mes, const char* campo) {
        const int atual = Grade()->RecNo();
        Grade()->SetRecNo(mes);
        const QString v = Grade()->FieldByName(QLatin1String(campo))->AsString();
        Grade()->SetRecNo(atual);
        return v;
    }
    QString Ultima() const {
        return msg_->Mensagens().isEmpty() ? QString() : msg_->Mensagens().last().Texto;
    }
    QString Sql(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }

    std::unique_ptr<J> janela_;
};
