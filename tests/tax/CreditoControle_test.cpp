// Credit balances carried between periods: the control row's derived values, the debit and
// credit-back that inserting and deleting a use make on it (in the use's own transaction), the
// refusals of an insert and of a delete, and the register list.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteCredito.h"
#include "U_CCreditoControle.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_CreditoUtilizado.h"
#include "U_Field.h"
#include "U_VorstalException.h"

using namespace TesteCredito;

namespace {

class CreditoControle : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        BancoEsquemaTeste::Executar(*c_,
                                    SQLLimparCredito() + QLatin1Char(';') + SQLCadastrosCredito());
    }
    void TearDown() override { BancoEsquemaTeste::Executar(*c_, SQLLimparCredito()); }

    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    // Final balance, used earlier and available of control row `Numero`, as stored.
    QString Saldos(qint64 Numero) {
        return Valor(QStringLiteral("select concat(vlr_sld_cred_fim, '/', vlr_cred_desc_pa_ant, "
                                    "'/', vlr_sd_cred_disp_efd) from tab_fccredito_controle "
                                    "where num_ccredito_controle = %1")
                         .arg(Numero));
    }
    static QString Mensagem(const std::function<void()>& escrita) {
        try {
            escrita();
        } catch (const EVorstalException& e) {
            return e.Message + QLatin1Char('|') + e.Message2;
        }
        return QString();
    }
    void IncluirControle(qint64 Numero) {
        auto o = Controle(c_.get(), Numero);
        o->Incluir();
    }
    // A use of `Valor` of control row `Numero` by the period of March 2024.
    TNegocioPtr<TCreditoUtilizado> Uso(qint64 Numero, qint64 NumeroControle, double ValorUso) {
        auto u = TClasseNegocio::Novo<TCreditoUtilizado>(c_.get());
        u->Setcnpj_licenca(kLicenca);
        u->cod_fcontribuinte = kContribuinte;
        u->num_credito_utilizado = Numero;
        u->dta_ini_escrita = QDate(2024, 3, 1);
        u->dta_fim_escrita = QDate(2024, 3, 31);
        u->flg_tipo_contrib = QStringLiteral("1");
        u->flg_ind_origem_reg = QStringLiteral("I");
        u->cod_ftipo_credito = 101;
        u->flg_ind_cred_ori = QStringLiteral("01");
        u->vlr_cred_apu = 100;
        u->vlr_cred_desc_efd = ValorUso;
        u->num_ccredito_controle_ref = NumeroControle;
        u->dta_ini_escrita_ref = kIniCredito;
        u->dta_fim_escrita_ref = kFimCredito;
        return u;
    }

    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(CreditoControle, UseDebitsTheControlRowAndDeletingItGivesTheAmountBack) {
    IncluirControle(1);
    EXPECT_EQ(Saldos(1), QStringLiteral("70.00/30.00/70.00"));

    Uso(1, 1, 20)->Incluir();
    EXPECT_EQ(Saldos(1), QStringLiteral("50.00/50.00/50.00"));
    EXPECT_EQ(Valor(QStringLiteral("select vlr_cred_desc_efd::text from tab_fcredito_utilizado")),
              QStringLiteral("20.00"));

    // A use read back from the table (its amount known only from the row) is deleted.
    auto lido = TClasseNegocio::Novo<TCreditoUtilizado>(c_.get());
    lido->Setcnpj_licenca(kLicenca);
    lido->cod_fcontribuinte = kContribuinte;
    lido->num_credito_utilizado = 1;
    lido->dta_ini_escrita = QDate(2024, 3, 1);
    lido->dta_fim_escrita = QDate(2024, 3, 31);
    lido->flg_tipo_contrib = QStringLiteral("1");
    lido->Ler();
    lido->Excluir();
    EXPECT_EQ(Saldos(1), QStringLiteral("70.00/30.00/70.00"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fcredito_utilizado")),
              QStringLiteral("0"));
}

TEST_F(CreditoControle, RefusedOrFailedUseLeavesTheControlRowAsItWas) {
    IncluirControle(1);
    EXPECT_TRUE(
        Mensagem([&] {
            Uso(1, 1, 0)->Incluir();
        }).contains(QStringLiteral("O valor do crédito lançado deve ser maior que 0.00 (zero).")));
    EXPECT_EQ(Saldos(1), QStringLiteral("70.00/30.00/70.00"));

    Uso(1, 1, 20)->Incluir();
    // Same number again: the debit ran before the insert failed and is undone with it.
    EXPECT_FALSE(Mensagem([&] { Uso(1, 1, 5)->Incluir(); }).isEmpty());
    EXPECT_EQ(Saldos(1), QStringLiteral("50.00/50.00/50.00"));
    EXPECT_FALSE(c_->InTransaction());
}

TEST_F(CreditoControle, SmallUsesLeaveAnExactZeroBalance) {
    auto o = Controle(c_.get(), 7);
    o->vlr_cred_apu = 0.30;
    o->vlr_cred_desc_pa_ant = 0;
    o->Incluir();
    Uso(1, 7, 0.10)->Incluir();
    Uso(2, 7, 0.20)->Incluir();
    EXPECT_EQ(Saldos(7), QStringLiteral("0.00/0.30/0.00"));
}

TEST_F(CreditoControle, DeletionIsRefusedForUsedOrAutomaticRowsButNotByKeyAlone) {
    const QString recusa = QStringLiteral(
        "Controle de Créditos Automáticos ou Informados com Créditos Utilizados em Apurações "
        "não podem ser Excluidos.");
    IncluirControle(1);
    Uso(1, 1, 20)->Incluir();
    auto usado = Controle(c_.get(), 1);
    usado->Ler();
    EXPECT_TRUE(Mensagem([&] { usado->Excluir(); }).contains(recusa));

    auto automatico = Controle(c_.get(), 2);
    automatico->flg_ind_origem_reg = QStringLiteral("A");
    automatico->vlr_cred_desc_pa_ant = 0;
    automatico->Incluir();
    EXPECT_TRUE(Mensagem([&] { automatico->Excluir(); }).contains(recusa));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fccredito_controle")),
              QStringLiteral("2"));

    // The apuration clearing its period deletes automatic rows through an object holding
    // only the key.
    auto chave = TClasseNegocio::Novo<TCCreditoControle>(c_.get());
    chave->Setcnpj_licenca(kLicenca);
    chave->cod_fcontribuinte = kContribuinte;
    chave->num_ccredito_controle = 2;
    chave->dta_ini_escrita = kIniCredito;
    chave->dta_fim_escrita = kFimCredito;
    chave->flg_tipo_contrib = QStringLiteral("1");
    chave->Excluir();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fccredito_controle where "
                                   "num_ccredito_controle = 2")),
              QStringLiteral("0"));
}

TEST_F(CreditoControle, InsertChecksComeInOrder) {
    struct Caso {
        std::function<void(TCCreditoControle&)> ajuste;
        const char* mensagem;
    };
    const Caso casos[] = {
        {[](TCCreditoControle& o) {
             o.dta_ini_escrita = QDate(1899, 12, 30);
             o.dta_fim_escrita = QDate();
         },
         "A data de início da esrituração é de preenchimento Obrigatório!"},
        {[](TCCreditoControle& o) { o.dta_fim_escrita = QDate(1899, 12, 30); },
         "A data do final da esrituração é de preenchimento Obrigatório!"},
        {[](TCCreditoControle& o) {
             o.num_ccredito_controle = 0;
             o.flg_tipo_contrib = QStringLiteral(" ");
         },
         "Nº Controle de Crédito Obrigatório."},
        {[](TCCreditoControle& o) { o.flg_tipo_contrib = QStringLiteral(" "); },
         "Tipo Contribuição Obrigatório."},
        {[](TCCreditoControle& o) { o.flg_ind_cred_ori = QString(); },
         "Origem Crédito Obrigatória."},
        {[](TCCreditoControle& o) { o.cod_ftipo_credito = 0; }, "Tipo Crédito Obrigatório."},
        {[](TCCreditoControle& o) { o.vlr_cred_apu = 0; },
         "O Valor do Crédito Apurado é Obrigatório."},
        {[](TCCreditoControle& o) { o.vlr_cred_ext_apu = -150; },
         "O Valor Total do Crédito Apurado deve ser Maior Que ZERO."},
        {[](TCCreditoControle& o) { o.vlr_cred_per_pa_ant = 80; },
         "O Valor Saldo do Crédito Disponível deve ser Maior ou Igual Que ZERO."},
        {[](TCCreditoControle& o) { o.vlr_cred_out = 70.01; },
         "O Valor do Saldo do Crédito Final deve ser Maior ou Igual Que ZERO."},
    };
    for (const Caso& caso : casos) {
        auto o = Controle(c_.get(), 9);
        caso.ajuste(*o);
        EXPECT_TRUE(Mensagem([&] { o->Incluir(); }).contains(QString::fromUtf8(caso.mensagem)))
            << caso.mensagem << " / " << Mensagem([&] { o->Incluir(); }).toStdString();
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fccredito_controle")),
              QStringLiteral("0"));
}

TEST_F(CreditoControle, BalanceAdjustmentNeedsTheWholeKey) {
    const auto chave = [this] {
        auto o = Controle(c_.get(), 1);
        return o;
    };
    const QString obrigatorio = QStringLiteral("O atributo \"%1\" é de Preenchimento Obrigatório.");
    const std::pair<std::function<void(TCCreditoControle&)>, QString> casos[] = {
        {[](TCCreditoControle& o) { o.cod_fcontribuinte.clear(); }, "cod_fcontribuinte"},
        {[](TCCreditoControle& o) { o.dta_ini_escrita = QDate(1899, 12, 30); }, "dta_ini_escrita"},
        {[](TCCreditoControle& o) { o.dta_fim_escrita = QDate(); }, "dta_fim_escrita"},
        {[](TCCreditoControle& o) { o.flg_tipo_contrib.clear(); }, "flg_tipo_contrib"},
        {[](TCCreditoControle& o) { o.num_ccredito_controle = 0; }, "num_ccredito_controle"},
    };
    for (const auto& [ajuste, atributo] : casos) {
        auto o = chave();
        ajuste(*o);
        EXPECT_EQ(Mensagem([&] { o->AjustarSaldoCredito(tasDebito, 1); }),
                  obrigatorio.arg(atributo) + QLatin1Char('|'));
    }
}

TEST_F(CreditoControle, ListPutsRowsWithBalanceFirstWithTheirDescriptions) {
    // Row 1: February, balance 70; row 2: January, used in full; row 3: January COFINS.
    auto fev = Controle(c_.get(), 1);
    fev->dta_ini_escrita = QDate(2024, 2, 1);
    fev->dta_fim_escrita = QDate(2024, 2, 29);
    fev->Incluir();
    auto zerado = Controle(c_.get(), 2);
    zerado->vlr_cred_desc_pa_ant = 100;
    zerado->Incluir();
    auto cofins = Controle(c_.get(), 3);
    cofins->flg_tipo_contrib = QStringLiteral("2");
    cofins->flg_ind_origem_reg = QStringLiteral("A");
    cofins->Incluir();
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("INSERT INTO tab_fccredito_controle (cod_fcontribuinte, "
                            "num_ccredito_controle, dta_ini_escrita, dta_fim_escrita, "
                            "flg_tipo_contrib, vlr_sld_cred_fim, cnpj_licenca) VALUES ('%1', 4, "
                            "date '2023-12-01', date '2023-12-31', '1', 9, '99888777000166')")
                 .arg(kContribuinte));

    auto lista = Controle(c_.get(), 0);
    TClientDataSet ds;
    c_->AbrirSQL(lista->SQLListaCadastro(), ds);
    QStringList ordem;
    for (ds.First(); !ds.Eof(); ds.Next())
        ordem << ds.FieldByName(QStringLiteral("NUM_CCREDITO_CONTROLE"))->AsString();
    EXPECT_EQ(ordem.join(QLatin1Char(',')), QStringLiteral("3,1,2"));

    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DES_TIPO_CONTRIB"))->AsString(),
              QStringLiteral("2 - COFINS"));
    ds.Next();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DES_TIPO_CONTRIB"))->AsString(),
              QStringLiteral("1 - PIS"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DES_IND_ORIGEM_REG"))->AsString(),
              QStringLiteral("Informado"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DES_IND_CRED_ORI"))->AsString(),
              QStringLiteral("01 - Operações Próprias"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DES_TIPO_CREDITO"))->AsString(),
              QStringLiteral("101 - Alíquota Básica - Mercado Interno"));
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DES_IND_ORIGEM_REG"))->AsString(),
              QStringLiteral("Automático"));
    EXPECT_EQ(lista->RetornarDescCampo(QStringLiteral("nom_participante")),
              QStringLiteral("Particpante"));
}

}  // namespace
