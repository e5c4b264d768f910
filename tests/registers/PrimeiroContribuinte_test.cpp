// The first taxpayer of an installation, saved in its register window before any taxpayer is
// logged: its head office comes with it, and the program says it restarts, starts itself again
// with the same arguments and ends.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_CadContribuinte.h"
#include "U_Principal.h"
#include "U_Reinicio.h"

using namespace TesteRegistros;

namespace {

// Drives the taxpayer window by its buttons, then looks at the tables, the messages shown and the
// program start that was requested. The fixture replaces the starter with a function that records
// the command in iniciados_ and answers iniciarResulta_, so no second process runs. SetUp empties
// the logged taxpayer and opens the main window before SalvarPrimeiro does the save. The tests
// differ in what they make fail beforehand: nothing, the starter, or the head office insert.
const QString kNovo = QStringLiteral("11444777000161");
const QString kReinicio = QStringLiteral(
    "Durante o processo de Implantação do Módulo Fiscal, após o cadastro do primeiro "
    "contribuinte o sistema é reiniciado. Ao abrir novamente, entre com o mesmo acesso e escolha "
    "o contribuinte.");

class PrimeiroContribuinte : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        Limpar();
        TesteJanelaTabela::SetUp();
        // The save has to find no taxpayer in the login, since that is the situation under test.
        DM_Dados->DadosLogin.cod_contribuinte.clear();
        iniciados_.clear();
        Reinicio::DefinirIniciador([this](const QString& Programa, const QStringList& Args) {
            iniciados_ << (QStringList{Programa} + Args).join(QLatin1Char(' '));
            return iniciarResulta_;
        });
        principal_ = new TF_Principal();
        janelas_.push_back(principal_.data());
        principal_->show();
    }
    void TearDown() override {
        // The starter holds a pointer to this fixture, so it is removed before the fixture is
        // destroyed.
        Reinicio::DefinirIniciador({});
        TesteJanelaTabela::TearDown();
        Limpar();
    }
    // Histories go before their tables and the establishment before the taxpayer it belongs to, so
    // no row is deleted while another still refers to it. The trigger is dropped here in case the
    // failing test left it; its function stays, and CREATE OR REPLACE copes with that.
    static void Limpar() {
        TesteBanco::Executar(
            QStringLiteral("DROP TRIGGER IF EXISTS tg_falha ON tab_festabelecimento;"
                           "DELETE FROM tab_festabelecimento_historico WHERE cod_fcontribuinte = "
                           "'%1';DELETE FROM tab_festabelecimento WHERE cod_fcontribuinte = '%1';"
                           "DELETE FROM tab_fcontribuinte_historico WHERE cod_fcontribuinte = "
                           "'%1';DELETE FROM tab_fcontribuinte WHERE cod_fcontribuinte = '%1'")
                .arg(kNovo));
    }
    void SalvarPrimeiro() {
        auto* f = Abrir<TF_CadContribuinte>();
        f->BB_Incluir()->click();
        // A failing ASSERT leaves just this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_EQ(f->TipoOperacao(), toInclusao);
        TClientDataSet* ds = f->CDS_Dados();
        ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->SetAsString(kNovo);
        ds->FieldByName(QStringLiteral("NOM_CONTRIBUINTE"))
            ->SetAsString(QStringLiteral("Primeira"));
        ds->FieldByName(QStringLiteral("COD_FMUNICIPIO"))->SetAsInteger(3550308);
        ds->FieldByName(QStringLiteral("COD_FUF"))->SetAsString(QStringLiteral("SP"));
        f->BB_Gravar()->click();
        // Back in browse mode the save is finished. This also holds when the head office was
        // refused.
        EXPECT_EQ(f->TipoOperacao(), toBrowser);
    }
    QString Val(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql.arg(kNovo)); }
    QStringList Textos() const {
        QStringList r;
        for (const auto& m : msg_->Mensagens())
            r << m.Texto;
        return r;
    }
    // Ending the program may delete the window; a QPointer then turns null instead of dangling,
    // which is why the tests accept null or hidden.
    QPointer<TF_Principal> principal_;
    QStringList iniciados_;
    bool iniciarResulta_ = true;
};

TEST_F(PrimeiroContribuinte, SavingItCreatesTheHeadOfficeAndEndsTheProgram) {
    SalvarPrimeiro();
    EXPECT_EQ(Val(QStringLiteral("select concat(nom_contribuinte, '|', cnpj_licenca, '|', (select "
                                 "count(*) from tab_fcontribuinte_historico h where "
                                 "h.cod_fcontribuinte = c.cod_fcontribuinte and cod_historico = "
                                 "1)) from tab_fcontribuinte c where cod_fcontribuinte = '%1'")),
              QStringLiteral("Primeira|%1|1").arg(kLicenca));
    // The head office takes the taxpayer's own code. concat writes null as nothing, so the empty
    // place after 0000000000 stands for a fax that is null or empty.
    EXPECT_EQ(Val(QStringLiteral("select concat(cod_festabelecimento, '|', end_fone, '|', "
                                 "end_fax, '|', cod_fsistema, '|', flg_perfil, '|', (select "
                                 "count(*) from tab_festabelecimento_historico h where "
                                 "h.cod_festabelecimento = e.cod_festabelecimento and "
                                 "cod_historico = 1)) from tab_festabelecimento e where "
                                 "cod_fcontribuinte = '%1'")),
              QStringLiteral("%1|0000000000||LEDRAVON01|A|1").arg(kNovo));
    EXPECT_EQ(Textos().last(), kReinicio);
    // The first argument is the program's own name, so mid(1) drops it and the full path takes its
    // place.
    EXPECT_EQ(iniciados_, QStringList{(QStringList{QCoreApplication::applicationFilePath()} +
                                       QCoreApplication::arguments().mid(1))
                                          .join(QLatin1Char(' '))});
    EXPECT_TRUE(principal_.isNull() || !principal_->isVisible());
}

TEST_F(PrimeiroContribuinte, ARestartThatCannotStartSaysSoAndStillEnds) {
    // Must be set before the save, because the starter is called during it.
    iniciarResulta_ = false;
    SalvarPrimeiro();
    const auto& m = msg_->Mensagens();
    // Guards the index size - 2 below.
    ASSERT_GE(m.size(), 2);
    EXPECT_EQ(m[m.size() - 2].Texto, kReinicio);
    EXPECT_EQ(m.last().Texto, QStringLiteral("Não foi possível iniciar o sistema novamente."));
    EXPECT_TRUE(principal_.isNull() || !principal_->isVisible());
}

TEST_F(PrimeiroContribuinte, AFailingHeadOfficeIsShownBeforeTheRestartAndTheTaxpayerStays) {
    // The trigger refuses the establishment alone. The taxpayer's row surviving shows that the two
    // writes don't stand or fall together.
    TesteBanco::Executar(QStringLiteral(
        "CREATE OR REPLACE FUNCTION fn_falha() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
        "'matriz recusada pelo teste'; END $$ LANGUAGE plpgsql;"
        "CREATE TRIGGER tg_falha BEFORE INSERT ON tab_festabelecimento FOR EACH ROW EXECUTE "
        "FUNCTION fn_falha()"));
    SalvarPrimeiro();
    EXPECT_EQ(Val(QStringLiteral("select count(*) from tab_fcontribuinte where cod_fcontribuinte "
                                 "= '%1'")),
              QStringLiteral("1"));
    EXPECT_EQ(Val(QStringLiteral("select count(*) from tab_festabelecimento where "
                                 "cod_fcontribuinte = '%1'")),
              QStringLiteral("0"));
    const auto& m = msg_->Mensagens();
    ASSERT_GE(m.size(), 2);
    const auto& alerta = m[m.size() - 2];
    EXPECT_EQ(alerta.Tipo, tmpAlerta);
    EXPECT_TRUE(alerta.Detalhe.contains(QStringLiteral("matriz recusada pelo teste")))
        << alerta.Detalhe.toStdString();
    EXPECT_EQ(m.last().Texto, kReinicio);
    // The failure doesn't cancel the restart: it is requested once, after the alert.
    EXPECT_EQ(iniciados_.size(), 1);
}

}  // namespace
