// Accounts arriving from outside: a chart file row stored through the integration insert, and a
// logged account group stored again by the log reprocessing.

#include <gtest/gtest.h>

#include <memory>

#include "BancoEsquemaTeste.h"
#include "TestePlanoContas.h"
#include "U_ClientDataSet.h"
#include "U_ContaContabil.h"
#include "U_EspelhamentoLog.h"
#include "U_Field.h"
#include "U_JanelasContabil.h"
#include "U_LogIntegracao.h"
#include "U_RegistroClassesLog.h"

using namespace TesteRegistros;

namespace {

// Both cases send an account into tab_conta_contabil by a way other than its window and compare
// the stored row, read back as one joined text. The first fills an in-memory row, copies it into
// an account object, runs the checks and executes the insert built from object and row. The second
// puts a row into the mirror table tlg_conta_contabil and lets the class registered under 1000
// store it again. Both count on the seeded chart, where account 4 is the parent of the new
// numbers.
class ContaContabilIntegracao : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        // The mirror table has to exist before the next statement deletes from it.
        TEspelhamentoLog(c_.get()).CriarLog(QStringLiteral("tab_conta_contabil"));
        // Leftovers are deleted before the chart is inserted, so that its fixed codes do not
        // collide with rows of an earlier run.
        Executar(SQLContribuintes() + QLatin1Char(';') + TesteContabil::SQLLimparContabil() +
                 QStringLiteral(";DELETE FROM tlg_conta_contabil;") + TestePlanoContas::SQLPlano());
    }
    void TearDown() override {
        Executar(TesteContabil::SQLLimparContabil() +
                 QStringLiteral(";DELETE FROM tlg_conta_contabil"));
    }
    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(*c_, sql); }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ContaContabilIntegracao, AFileRowTakesItsParentsNatureAndTheLayoutsTenant) {
    // The columns of a chart file line: no nature.
    TClientDataSet linha;
    for (const char* campo : {"COD_CONTA_CONTABIL", "COD_EXERCICIO_CONTABIL", "COD_CONTA_REF"})
        linha.FieldDefs().Add(QString::fromLatin1(campo), ftLargeint, 0);
    for (const char* campo :
         {"COD_FCONTRIBUINTE", "DES_CONTA_CONTABIL", "DES_NUM_CONTA_CONTABIL", "DES_NUM_REDUZIDO"})
        linha.FieldDefs().Add(QString::fromLatin1(campo), ftString, 255);
    linha.CreateDataSet();
    linha.Append();
    // The file brings no account code, so the stored row is looked up by its number further down.
    linha.FieldByName(QStringLiteral("COD_CONTA_CONTABIL"))->SetAsLargeInt(0);
    linha.FieldByName(QStringLiteral("COD_EXERCICIO_CONTABIL"))->SetAsLargeInt(2024);
    // A reference of 0 means none and has to be stored as null, which the query shows as -1.
    linha.FieldByName(QStringLiteral("COD_CONTA_REF"))->SetAsLargeInt(0);
    linha.FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->SetAsString(kContribuinte);
    // The apostrophe would end the SQL literal early if the insert did not escape it.
    linha.FieldByName(QStringLiteral("DES_CONTA_CONTABIL"))
        ->SetAsString(QStringLiteral("CAIXA D'AGUA"));
    // Written with separators, stored without them as 1102006; likewise the reduced number 7 is
    // stored as 007.
    linha.FieldByName(QStringLiteral("DES_NUM_CONTA_CONTABIL"))
        ->SetAsString(QStringLiteral("1.1.02.006"));
    linha.FieldByName(QStringLiteral("DES_NUM_REDUZIDO"))->SetAsString(QStringLiteral("7"));
    linha.Post();

    auto conta = TClasseNegocio::Novo<TContaContabil>(c_.get());
    conta->SetFlgIntegracao(true);
    conta->Setcnpj_licenca(kLicenca);
    conta->SetTipoOperacao(toInclusao);
    // The values are copied before the checks run, because the checks complete the object: the row
    // has neither parent nor nature, and the insert takes both from it.
    conta->DataSetToAtributoFixo(&linha);
    conta->EfetuarPreValidacao();
    conta->EfetuarValidacao();
    c_->ExecutarSQL(conta->MontarSQLInclusaoIntegracao(&linha));
    EXPECT_EQ(Valor(QStringLiteral(
                  "select concat(des_conta_contabil, '|', des_num_conta_contabil, '|', "
                  "des_num_reduzido, '|', cod_conta_contabil_pai, '|', cod_nat_cc, '|', "
                  "cnpj_licenca, '|', cod_fsistema, '|', coalesce(cod_conta_ref, -1), '|', "
                  "des_num_conta_contabil_rel) from tab_conta_contabil where "
                  "des_num_conta_contabil = '1102006'")),
              QStringLiteral("CAIXA D'AGUA|1102006|007|4|03|") + kLicenca +
                  QStringLiteral("|LEDRAVON01|-1|1102006"));
}

TEST_F(ContaContabilIntegracao, ALoggedAccountGroupIsStoredAgainAndLeavesTheMirror) {
    // Taken out first, so that the assertion below proves that RegistrarJanelasContabil registers
    // the class and not an earlier test.
    RegistroClassesLog::Remover(1000);
    RegistrarJanelasContabil();
    ASSERT_TRUE(RegistroClassesLog::Registrada(1000));
    // The logged row carries parent 0, although 1102007 belongs under account 4. The 4 expected at
    // the end shows that storing it again works the parent out anew.
    Executar(QStringLiteral(
                 "INSERT INTO tlg_conta_contabil (cod_fcontribuinte, cod_conta_contabil, "
                 "cod_exercicio_contabil, des_conta_contabil, des_num_conta_contabil, "
                 "des_num_reduzido, cod_conta_contabil_pai, cod_nat_cc, cod_fsistema, "
                 "cnpj_licenca, log_id, log_data, log_msg) VALUES ('%1', 60, 2024, 'Banco Sete', "
                 "'1102007', '00060', 0, '03', 'TARQUELO01', '%2', nextval('seq_flog'), "
                 "DATE '2024-02-29', 'rejeitado')")
                 .arg(kContribuinte, kLicenca));
    TLogIntegracao log(c_.get());
    log.Reprocessar(1000, QStringLiteral("select * from tlg_conta_contabil"), true);
    // An empty mirror alone could also mean a lost row, so the account is looked for in the real
    // table as well.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tlg_conta_contabil")),
              QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("select concat(des_conta_contabil, '|', "
                                   "cod_conta_contabil_pai) from tab_conta_contabil where "
                                   "cod_conta_contabil = 60")),
              QStringLiteral("Banco Sete|4"));
}

}  // namespace
