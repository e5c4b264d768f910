/*
 * Runs the real import window inside a test, on a live database connection and with its message
 * boxes answered by a script. SetUp opens the data module, borrows its connection, clears the
 * taxpayer's rows, logs in and only then creates the window; TearDown undoes this in the order the
 * objects depend on each other. Tests act on janela_ and check the outcome through Linhas, Valor
 * and Textos.
 */
#pragma once

// The movement import window on the data module's connection, logged in as one taxpayer whose
// own rows (stored, mirrored and scheduled) are removed before and after, with the message box
// scripted.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "ProgramaBanco.h"
#include "TesteIntegracaoFiscal.h"
#include "U_DM_Dados.h"
#include "U_MensagemRoteirizada.h"
#include "U_ProcImportaFiscal.h"
#include "U_RegistroClassesLog.h"
#include "U_RegistroDocumentos.h"
#include "U_RegistroImportacoes.h"

namespace TesteJanelaImportacao {

class Janela : public ::testing::Test {
  protected:
    explicit Janela(QString Contribuinte) : contribuinte_(std::move(Contribuinte)) {}

    void SetUp() override {
        RegistrarClassesDocumentos();
        RegistrarClassesImportacoes();
        programa_ = std::make_unique<TProgramaBanco>();
        // A failure here ends SetUp with c_ still null; GoogleTest calls TearDown all the same,
        // which is why that checks the pointer.
        ASSERT_TRUE(programa_->AbrirDataModule());
        c_ = DM_Dados->ConexaoServidor();
        TEspelhamentoLogLedravon(c_, contribuinte_).CriarLogTodas();
        c_->CommitTransaction();
        tabelas_ = TesteIntegracaoFiscal::TabelasRegistros(c_);
        Limpar();
        SQL(QStringLiteral("INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                           "cnpj_licenca) VALUES ('%1', 'A', '%1') ON CONFLICT DO NOTHING")
                .arg(contribuinte_));
        // The taxpayer's code serves as the licence too, as in the row just inserted.
        programa_->Logar(contribuinte_, contribuinte_, QStringLiteral("2"));
        // Has to exist before the window, so that a box raised while it opens is answered instead
        // of waiting for a user.
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
        janela_.reset(TF_ProcessamentoPadrao::Criar<TF_ProcImportaFiscal>());
        // janela_ owns the window; if Qt also deleted it on close, the later reset would delete it
        // twice.
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->resize(1200, 800);
        janela_->show();
        // Done after the window is shown, so that messages from its opening do not mix with the
        // test's own.
        msg_->Limpar();
    }
    void TearDown() override {
        // The window goes first, while the scripted box and the connection still exist. The rows
        // are removed next, and programa_ goes last because c_ comes from the data module it
        // opened.
        janela_.reset();
        msg_.reset();
        if (c_ != nullptr)
            Limpar();
        programa_.reset();
    }

    void SQL(const QString& s) {
        c_->ExecutarSQL(s);
        c_->CommitTransaction();
    }
    QString Valor(const QString& s) {
        TClientDataSet ds;
        c_->AbrirSQL(s, ds);
        return ds.Fields(0)->AsString();
    }
    int Linhas(const QString& Tabela, const QString& Condicao = QStringLiteral("1 = 1")) {
        // Condicao is joined by AND without parentheses, so one that contains OR must bring its
        // own to stay within the taxpayer. The three values are filled in one pass, so a percent
        // sign in Condicao is left alone.
        return Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE cod_fcontribuinte = '%2' AND %3")
                         .arg(Tabela, contribuinte_, Condicao))
            .toInt();
    }
    // The taxpayer's rows out of the schedule, every storing table and their mirrors.
    void Limpar() {
        QStringList sql{QStringLiteral("tab_fagendamento_ncm_inv"),
                        QStringLiteral("tab_fagendamento"), QStringLiteral("tab_fescrita_fiscal"),
                        QStringLiteral("tab_fproduto_servico")};
        // tabelas_ is in record order; walking it backwards removes dependent rows before the ones
        // they refer to.
        for (auto it = tabelas_.crbegin(); it != tabelas_.crend(); ++it)
            sql << TEspelhamentoLog::NomeTabelaLog(*it);
        for (const char* t :
             {"tab_fdocto_fiscal_imp", "tab_fdocto_fiscal_item", "tab_fdocto_fiscal",
              "tab_fdocto_ex_item", "tab_fdocto_ex", "tab_festabelecimento_historico"})
            sql << QString::fromLatin1(t);
        for (auto it = tabelas_.crbegin(); it != tabelas_.crend(); ++it)
            sql << *it;
        for (const QString& t : sql) {
            try {
                c_->ExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE cod_fcontribuinte = '%2'")
                                    .arg(t, contribuinte_));
                c_->CommitTransaction();
            } catch (const std::exception&) {
                // Clears the failed transaction so that the next table's delete can run.
                c_->RollBackTransaction();
            }
        }
    }
    QStringList Textos() const {
        QStringList l;
        for (const auto& m : msg_->Mensagens())
            l << m.Texto;
        return l;
    }

    QString contribuinte_;
    std::unique_ptr<TProgramaBanco> programa_;
    // Borrowed from DM_Dados, never deleted here.
    TConexaoServidor* c_ = nullptr;
    QStringList tabelas_;
    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::unique_ptr<TF_ProcImportaFiscal> janela_;
};

}  // namespace TesteJanelaImportacao
