#pragma once

// What the period windows' suites share: the logged program on the PIS/COFINS apuration fixture
// (February 2024 movements, earlier credit-control rows, January closed in both books), the
// modal dialog that opens next driven from the event loop, and the texts of the messages shown.

#include <QApplication>
#include <QTimer>
#include <functional>

#include "PeriodoEscritaTeste.h"
#include "TesteApuracaoContribuicoes.h"
#include "TesteTabelas.h"

namespace TesteJanelaEscrita {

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

// A period row of the fixture's taxpayer and establishment.
inline void Periodo(const QString& Livro, const QDate& Inicio, const QString& Status) {
    auto c = BancoEsquemaTeste::NovaConexao();
    PeriodoEscritaTeste::InserirLinha(*c, kContrib, kContrib, kContrib, Livro, Inicio, Status);
}

}  // namespace TesteJanelaEscrita

// The logged program over the fixture with January of both books closed.
class TesteJanelaContribuicoes : public TesteJanelaTabela {
  protected:
    static void SetUpTestSuite() { TesteApuracaoContribuicoes::CarregarContribuicoes(); }
    void SetUp() override {
        TesteApuracaoContribuicoes::Limpar();
        TesteApuracaoContribuicoes::InserirFevereiro();
        TesteJanelaEscrita::Periodo(QStringLiteral("C"), QDate(2024, 1, 1), QStringLiteral("F"));
        TesteJanelaEscrita::Periodo(QStringLiteral("F"), QDate(2024, 1, 1), QStringLiteral("F"));
        TesteJanelaTabela::SetUp();
    }
    QStringList Textos() const {
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto;
        return t;
    }
};

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "U_ComboVorstal.h"
#include "U_ControleEscritaContribuicoes.h"
#include "U_ProcEscritaContribuicoes.h"

// The control panel opened on 2024 and the fixture's establishment.
class TesteProcEscrita : public TesteJanelaContribuicoes {
  protected:
    void SetUp() override {
        TesteJanelaContribuicoes::SetUp();
        janela_.reset(TF_ProcessamentoPadrao::Criar<TF_ProcEscritaContribuicoes>());
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->show();
        janela_->sedExercicio->setValue(2024);
        janela_->CB_Estabelecimento->SetValue(TesteJanelaEscrita::kContrib);
    }
    void TearDown() override {
        janela_.reset();
        TesteJanelaContribuicoes::TearDown();
    }
    TClientDataSet* Grade() const { return janela_->Escrita()->DataSetEscrita(); }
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
    QString Contar(const QString& tabela, const QString& inicio) {
        return BancoEsquemaTeste::Valor(
            Conexao(), QStringLiteral("select count(*) from %1 where dta_ini_escrita = date '%2'")
                           .arg(tabela, inicio));
    }

    std::unique_ptr<TF_ProcEscritaContribuicoes> janela_;
};
