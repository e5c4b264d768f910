// The PIS/COFINS ledgers of a period: a credit row takes its detail rows with it when deleted,
// the load's column-list-free insert lands each value in its column, the children query finds
// the detail of a rate, the contribution list shows only computed or closed periods, and no
// ledger accepts an integration insert.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "PeriodoEscritaTeste.h"
#include "TesteRegistros.h"
#include "U_CContribApurDet.h"
#include "U_CCreditoApur.h"
#include "U_CCreditoApurDet.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_ListaFilhos.h"
#include "U_VorstalException.h"
#include "U_ccontribapur.h"

namespace {

// Writes ledger rows by plain SQL and then drives the ledger classes over them, so reading,
// listing and deleting are checked against rows those classes did not insert. CreditoComDetalhe()
// stores a credit header with its details, and Credito() builds an object holding just the
// matching key, from which LerFilhos() and Excluir() work. The contribution list also needs rows
// in the period table, since it depends on the status of the period. The tables are emptied before
// and after each test, so none relies on another's rows.
const QString kLicencaLedger = TesteRegistros::kLicenca;
const QString kContribuinteLedger = TesteRegistros::kContribuinte;
// Both dates are part of the key and must match the literals 2024-05-01 and 2024-05-31 in the SQL
// below, or the objects would not find the inserted rows.
const QDate kIniLedger(2024, 5, 1);
const QDate kFimLedger(2024, 5, 31);

class LedgerContribuicoes : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        // Limpar() ends without a semicolon, so one is added before the contributor SQL. Cleaning
        // first also removes rows left by a run that was interrupted before TearDown.
        BancoEsquemaTeste::Executar(
            *c_, Limpar() + QLatin1Char(';') + TesteRegistros::SQLContribuintes());
    }
    // The connection is still open here because the fixture, and c_ with it, is destroyed only
    // after TearDown.
    void TearDown() override { BancoEsquemaTeste::Executar(*c_, Limpar()); }
    // Details are deleted before their headers, so the order holds whether or not the database
    // cascades. The contributors are left in place.
    static QString Limpar() {
        return QStringLiteral(
            "DELETE FROM tab_fccredito_apur_det; DELETE FROM tab_fccredito_apur; DELETE FROM "
            "tab_fccontrib_apur_det; DELETE FROM tab_fccontrib_apur; DELETE FROM "
            "tab_fescrita_fiscal");
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }

    // A PIS credit header of May 2024 at rate 1.65 with two detail rows (CST 50 and 53), the
    // detail inserted as the load does: no column list, the tenant selected last.
    void CreditoComDetalhe() {
        // Each detail insert gives 18 values by position, so a column added or moved in the middle
        // of the table shifts them. The details repeat the header's key, including type 101,
        // origin '0' and rate 1.65; a difference in one of these would detach them from the
        // header.
        BancoEsquemaTeste::Executar(
            *c_,
            QStringLiteral(
                "INSERT INTO tab_fccredito_apur (cod_fcontribuinte, dta_ini_escrita, "
                "dta_fim_escrita, flg_tipo_contrib, flg_ind_origem_reg, cod_ftipo_credito, "
                "flg_ind_cred_ori, alq_contrib, vlr_bc_cred, vlr_cred, cnpj_licenca) VALUES "
                "('%1', date '2024-05-01', date '2024-05-31', '1', 'A', 101, '0', 1.65, 1000, "
                "16.50, '%2');"
                "INSERT INTO tab_fccredito_apur_det SELECT '%1', date '2024-05-01', "
                "date '2024-05-31', '1', 'A', 4, 50, 1000.10, 200.20, 800.30, 600.40, 12.345, "
                "6.789, 'Bens', '0', 101, 1.65, '%2';"
                "INSERT INTO tab_fccredito_apur_det SELECT '%1', date '2024-05-01', "
                "date '2024-05-31', '1', 'A', 4, 53, 10, 0, 10, 10, 0, 0, null, '0', 101, 1.65, "
                "'%2'")
                .arg(kContribuinteLedger, kLicencaLedger));
    }
    // Fills the key and the tenant but no amounts, as deleting and reading children need no more.
    // The rate is a parameter so that a test can ask for a credit that differs in nothing else.
    TNegocioPtr<TCCreditoApur> Credito(double Aliquota = 1.65) {
        auto o = TClasseNegocio::Novo<TCCreditoApur>(c_.get());
        o->Setcnpj_licenca(kLicencaLedger);
        o->cod_fcontribuinte = kContribuinteLedger;
        o->dta_ini_escrita = kIniLedger;
        o->dta_fim_escrita = kFimLedger;
        o->flg_tipo_contrib = QStringLiteral("1");
        o->flg_ind_origem_reg = QStringLiteral("A");
        o->cod_ftipo_credito = 101;
        o->flg_ind_cred_ori = QStringLiteral("0");
        o->alq_contrib = Aliquota;
        return o;
    }

    std::unique_ptr<TConexaoServidor> c_;
};

// The amounts and quantities all differ, so two swapped columns would change the text. Only the
// CST 50 row is read: concat_ws skips nulls, and the null description of the CST 53 row would drop
// out of the joined text. The rate comes back as 1.6500 because its column keeps four decimals.
TEST_F(LedgerContribuicoes, LoadInsertLandsEachValueInItsColumn) {
    CreditoComDetalhe();
    EXPECT_EQ(Valor(QStringLiteral(
                  "select concat_ws('|', cod_fcontribuinte, dta_ini_escrita, dta_fim_escrita, "
                  "flg_tipo_contrib, flg_ind_origem_reg, cod_fnat_bc_cred, cod_fcst_contrib, "
                  "vlr_bc_contrib_tot, vlr_bc_contrib_cum, vlr_bc_contrib_nc, vlr_bc_contrib, "
                  "qtd_bc_contrib_tot, qtd_bc_contrib, des_cred, flg_ind_cred_ori, "
                  "cod_ftipo_credito, alq_contrib, cnpj_licenca) from tab_fccredito_apur_det "
                  "where cod_fcst_contrib = 50")),
              QStringLiteral("%1|2024-05-01|2024-05-31|1|A|4|50|1000.10|200.20|800.30|600.40|"
                             "12.345|6.789|Bens|0|101|1.6500|%2")
                  .arg(kContribuinteLedger, kLicencaLedger));
}

TEST_F(LedgerContribuicoes, CreditChildrenAreFoundByRateAndGoWithTheirHeader) {
    CreditoComDetalhe();
    // The header is not read first; the key set by Credito() is enough to find both details.
    auto lido = Credito();
    lido->ListaDetalhe()->LerFilhos();
    EXPECT_EQ(lido->ListaDetalhe()->DataSetControle()->RecordCount(), 2);
    // 1.6501 differs from the stored rate only in the fourth decimal, so finding nothing shows
    // that the rate is compared at that precision and not rounded to 1.65.
    auto outraTaxa = Credito(1.6501);
    outraTaxa->ListaDetalhe()->LerFilhos();
    EXPECT_EQ(outraTaxa->ListaDetalhe()->DataSetControle()->RecordCount(), 0);

    // An object never read, holding only the key, deletes the header and both details.
    Credito()->Excluir();
    // The two counts are added, so 0 requires both tables to be empty: a surviving header would
    // give 1, and details left without it 2.
    EXPECT_EQ(Valor(QStringLiteral("select (select count(*) from tab_fccredito_apur) + (select "
                                   "count(*) from tab_fccredito_apur_det)")),
              QStringLiteral("0"));
}

TEST_F(LedgerContribuicoes, ContributionListShowsOnlyComputedOrClosedPeriods) {
    // Both months get a header with an amount, so an empty list for June cannot come from missing
    // data. Only May gets a detail row, which the deletion at the end needs.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("INSERT INTO tab_fccontrib_apur (cod_fcontribuinte, dta_ini_escrita, "
                            "dta_fim_escrita, flg_tipo_contrib, vlr_tot_cont_rec, cnpj_licenca) "
                            "VALUES ('%1', date '2024-05-01', date '2024-05-31', '1', 123.45, "
                            "'%2'), ('%1', date '2024-06-01', date '2024-06-30', '1', 9, '%2');"
                            "INSERT INTO tab_fccontrib_apur_det (cod_fcontribuinte, "
                            "dta_ini_escrita, dta_fim_escrita, flg_tipo_contrib, "
                            "cod_fnat_cont_rec, alq_contrib, cnpj_licenca) VALUES ('%1', "
                            "date '2024-05-01', date '2024-05-31', '1', 1, 1.65, '%2')")
                 .arg(kContribuinteLedger, kLicencaLedger));
    PeriodoEscritaTeste::InserirLinha(*c_, kLicencaLedger, kContribuinteLedger, kContribuinteLedger,
                                      QStringLiteral("C"), kIniLedger, QStringLiteral("F"));
    // June differs from May in its status, G instead of F, and this is what keeps it out of the
    // list.
    PeriodoEscritaTeste::InserirLinha(*c_, kLicencaLedger, kContribuinteLedger, kContribuinteLedger,
                                      QStringLiteral("C"), QDate(2024, 6, 1), QStringLiteral("G"));
    // Runs the list query for one month and returns the amount of its first row, or an empty
    // string when no row is listed. The end date is derived from the start: 2024-06-01 plus a
    // month is 2024-07-01, less a day 2024-06-30.
    const auto linhas = [this](const QDate& ini) {
        auto o = TClasseNegocio::Novo<Tccontribapur>(c_.get());
        o->Setcnpj_licenca(kLicencaLedger);
        o->cod_fcontribuinte = kContribuinteLedger;
        o->dta_ini_escrita = ini;
        o->dta_fim_escrita = ini.addMonths(1).addDays(-1);
        o->flg_tipo_contrib = QStringLiteral("1");
        TClientDataSet ds;
        c_->AbrirSQL(o->SQLListaCadastro(), ds);
        return ds.IsEmpty() ? QString()
                            : ds.FieldByName(QStringLiteral("VLR_TOT_CONT_REC"))->AsString();
    };
    // AsString writes the decimal separator as a comma, so the stored 123.45 is compared as
    // "123,45".
    EXPECT_EQ(linhas(kIniLedger), QStringLiteral("123,45"));
    EXPECT_EQ(linhas(QDate(2024, 6, 1)), QString());

    // Deleting a contribution row takes its detail rows.
    auto o = TClasseNegocio::Novo<Tccontribapur>(c_.get());
    // Only the key is set, with May's dates, so the deletion must find both the header and its
    // detail from these fields.
    o->Setcnpj_licenca(kLicencaLedger);
    o->cod_fcontribuinte = kContribuinteLedger;
    o->dta_ini_escrita = kIniLedger;
    o->dta_fim_escrita = kFimLedger;
    o->flg_tipo_contrib = QStringLiteral("1");
    o->Excluir();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fccontrib_apur_det")),
              QStringLiteral("0"));
    // The remaining row is June's, which shows that the deletion kept to the key and did not empty
    // the table.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fccontrib_apur")),
              QStringLiteral("1"));
}

TEST_F(LedgerContribuicoes, LedgersRefuseIntegrationInserts) {
    // Each case pairs a call with the class name expected in its message. A null argument is
    // enough, because the refusal is expected whatever is passed; the second object does not even
    // have its key set.
    const std::pair<std::function<void()>, const char*> casos[] = {
        {[this] { Credito()->MontarSQLInclusaoIntegracao(nullptr); }, "TCCreditoApur"},
        {[this] {
             TClasseNegocio::Novo<Tccontribapur>(c_.get())->MontarSQLInclusaoIntegracao(nullptr);
         },
         "Tccontribapur"},
    };
    for (const auto& [chamada, classe] : casos) {
        // Declared inside the loop so that it starts empty for each case: if a call throws
        // nothing, the comparison fails instead of seeing the previous message.
        QString mensagem;
        try {
            chamada();
        } catch (const EVorstalException& e) {
            // Only EVorstalException is caught; another exception type escapes the loop and fails
            // the test.
            mensagem = e.Message;
        }
        EXPECT_EQ(mensagem,
                  QStringLiteral("Método %1.MontarSQLInclusaoIntegracao, não implementado.")
                      .arg(QString::fromLatin1(classe)));
    }
}

}  // namespace
