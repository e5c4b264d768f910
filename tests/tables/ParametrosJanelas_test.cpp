// The parameter windows offscreen: a new federal parameter row, the lists kept to the logged
// tenant, the revenue types' period filter and the collection rows numbered by the server.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_CadParamISS.h"
#include "U_CadParamPis.h"
#include "U_CadParamRecolhimento.h"
#include "U_CadTipoReceitaIRPJ.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"

namespace {

// The fixture's tenant and taxpayer, another taxpayer of that tenant and one of another tenant.
const QString kLicenca = QStringLiteral("11222333000181");
// kA has the same digits as kLicenca, so it is kB's rows, stored with kLicenca as their tenant,
// that tell a filter by tenant from a filter by taxpayer.
const QString kA = QStringLiteral("11222333000181");
const QString kB = QStringLiteral("55666777000110");
const QString kOutro = QStringLiteral("99888777000166");

// The seeded rows are the same at the start of each test, because SetUp empties the tables before
// it fills them. No revenue type is seeded, so a test that needs them inserts its own.
class ParametrosJanelas : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // The last column of tab_param_pis is the tenant: kA and kB belong to kLicenca, while
        // kOutro is its own tenant. tab_param_recolhimento gets no row of kA, so a test can add
        // kA's rows without meeting a seeded one. The two ISS rows differ only in the tenant and
        // the last value.
        TesteBanco::Executar(
            QStringLiteral(
                "DELETE FROM tab_param_pis_devolucao; DELETE FROM tab_param_pis_venda;"
                "DELETE FROM tab_param_pis_servico; DELETE FROM tab_param_pis;"
                "DELETE FROM tab_param_recolhimento; DELETE FROM tab_param_iss;"
                "DELETE FROM tab_tipo_receita_irpj;"
                "INSERT INTO tab_param_pis VALUES ('%1', DATE '2021-01-01', 1.65, 100, '%4'),"
                "('%2', DATE '2021-01-01', 0.65, 100, '%4'),"
                "('%3', DATE '2021-01-01', 1.65, 100, '%3');"
                "INSERT INTO tab_param_recolhimento (cod_fcontribuinte, dta_vigencia, "
                "cnpj_licenca) VALUES ('%2', DATE '2021-01-01', '%4'), "
                "('%3', DATE '2021-01-01', '%3');"
                "INSERT INTO tab_param_iss VALUES ('%4', 3550308, 101, DATE '2021-01-01', 2),"
                "('%3', 3550308, 101, DATE '2021-01-01', 5)")
                .arg(kA, kB, kOutro, kLicenca));
        // The rows go in before the base fixture is set up, and TearDown goes the other way round,
        // so they are there for as long as a window can read them.
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(
            QStringLiteral("DELETE FROM tab_param_pis; DELETE FROM tab_param_recolhimento;"
                           "DELETE FROM tab_param_iss; DELETE FROM tab_tipo_receita_irpj"));
    }
    // Gives the field of each row in the dataset's order, so comparing it with a list checks the
    // order and the number of rows too. The walk moves the dataset's own cursor and leaves it at
    // the end: a test that needs a certain row afterwards has to position it again.
    static QStringList Coluna(TClientDataSet* ds, const QString& campo) {
        QStringList r;
        for (ds->First(); !ds->Eof(); ds->Next())
            r << ds->FieldByName(campo)->AsString();
        return r;
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }
    // Goes with the assertions on saving, so that a refused save shows what the window said. The
    // empty case comes first because last() must not be called on an empty list.
    QString UltimaMensagem() const {
        return msg_->Mensagens().isEmpty() ? QString() : msg_->Mensagens().last().Texto;
    }
};

TEST_F(ParametrosJanelas, ANewPisRowBelongsToTheLoggedTaxpayer) {
    auto* f = Abrir<TF_CadParamPis>();
    EXPECT_FALSE(f->CB_PeriodoAuto()->isChecked());
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString(), kA);
    EXPECT_FALSE(f->E_Contribuinte->isEnabled());
    // With the taxpayer filled in and locked, the validity date is expected to have the focus as
    // soon as the insertion begins.
    EXPECT_EQ(f->focusWidget(), f->E_Dta_Vigencia);
    // The member and the object have different names: code that finds the control by its object
    // name has to ask for E_Alq_PIS.
    EXPECT_EQ(f->E_Aliquota->objectName(), QStringLiteral("E_Alq_PIS"));
    // The seeded rows are all of 2021-01-01, so this date gives kA a second row and lets the query
    // below find it by the date alone.
    f->CDS_Dados()->FieldByName(QStringLiteral("DTA_VIGENCIA"))->SetAsDate(QDate(2022, 1, 1));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    EXPECT_FALSE(f->E_Contribuinte->isEnabled());
    // The test fills in no tenant, so the insertion must have done it. Reading the table instead
    // of the dataset shows that the value was really saved.
    EXPECT_EQ(Valor(QStringLiteral("select cnpj_licenca from tab_param_pis where "
                                   "dta_vigencia = DATE '2022-01-01'")),
              kLicenca);
}

TEST_F(ParametrosJanelas, TheListsShowOnlyTheLoggedTenantsRows) {
    auto* pis = Abrir<TF_CadParamPis>();
    // kB's presence shows that the list follows the tenant and not just the logged taxpayer;
    // kOutro's row must be missing.
    EXPECT_EQ(Coluna(pis->CDS_Dados(), QStringLiteral("COD_FCONTRIBUINTE")), (QStringList{kA, kB}));
    auto* rec = Abrir<TF_CadParamRecolhimento>();
    EXPECT_EQ(Coluna(rec->CDS_Dados(), QStringLiteral("COD_FCONTRIBUINTE")), QStringList{kB});
    auto* iss = Abrir<TF_CadParamISS>();
    EXPECT_EQ(Coluna(iss->CDS_Dados(), QStringLiteral("CNPJ_LICENCA")), QStringList{kLicenca});
}

TEST_F(ParametrosJanelas, RevenueTypesOfAnEarlierMonthWaitForTheirMonth) {
    // 5993 is stamped with the server's clock to fall in the month the test runs in, while 2089
    // stays in January 2020.
    TesteBanco::Executar(QStringLiteral(
        "INSERT INTO tab_tipo_receita_irpj VALUES ('2089', 'Estimativa', "
        "TIMESTAMP '2020-01-15 10:00:00'), ('5993', 'Presumido', clock_timestamp())"));
    // The settings propose the current month.
    TArquivoIni* ini = DM_Dados->ArquivoIni();
    TParamFiltroPeriodoAuto periodo = ini->ParamFiltroPeriodoAuto();
    const QDate hoje = TesteTabelas::DataSaoPaulo();
    // The settings hold the month and year as text without a leading zero: January is "1". They
    // are saved before the window is opened, as it is expected to come up with the filter already
    // on.
    periodo.MesPesquisa = QString::number(hoje.month());
    periodo.AnoPesquisa = QString::number(hoje.year());
    ini->SetParamFiltroPeriodoAuto(periodo);
    ini->GravarArquivoIni();
    auto* f = Abrir<TF_CadTipoReceitaIRPJ>();
    EXPECT_TRUE(f->CB_PeriodoAuto()->isChecked());
    EXPECT_EQ(Coluna(f->CDS_Dados(), QStringLiteral("COD_TIPO_RECEITA_IRPJ")),
              QStringList{QStringLiteral("5993")});
    // The month's index counts from zero, so 0 is January, the month of 2089's timestamp. Nothing
    // is clicked afterwards: changing the two controls has to be enough to reload the list.
    f->S_AnoPeriodoAutomatico()->setValue(2020);
    f->CB_MesPeriodoAutomatico()->setCurrentIndex(0);
    EXPECT_EQ(Coluna(f->CDS_Dados(), QStringLiteral("COD_TIPO_RECEITA_IRPJ")),
              QStringList{QStringLiteral("2089")});
}

TEST_F(ParametrosJanelas, CollectionRowsAreNumberedByTheServer) {
    auto* f = Abrir<TF_CadParamRecolhimento>();
    // The lambda has to return void, as the ASSERT macros need. A failed one leaves only the
    // lambda, and the test goes on with its next line.
    const auto incluir = [&](const QDate& vigencia) {
        f->BB_Incluir()->click();
        ASSERT_EQ(f->TipoOperacao(), toInclusao);
        EXPECT_FALSE(f->E_Contribuinte->isEnabled());
        f->CDS_Dados()->FieldByName(QStringLiteral("DTA_VIGENCIA"))->SetAsDate(vigencia);
        f->BB_Gravar()->click();
        ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    };
    incluir(QDate(2022, 1, 1));
    incluir(QDate(2022, 7, 1));
    const QString sqlId = QStringLiteral(
        "select id_param_recolhimento from tab_param_recolhimento where cod_fcontribuinte = '%1' "
        "and dta_vigencia = DATE '%2'");
    const QString id1 = Valor(sqlId.arg(kA, QStringLiteral("2022-01-01")));
    const QString id2 = Valor(sqlId.arg(kA, QStringLiteral("2022-07-01")));
    EXPECT_NE(id1, QStringLiteral("<nulo>"));
    EXPECT_NE(id1, id2);

    // Altering a row keeps its number.
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("DTA_VIGENCIA"), QDate(2022, 1, 1)));
    // Alterar works on the current row, so the search above must first bring the cursor back to
    // 2022-01-01 after the second insertion.
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    f->CDS_Dados()
        ->FieldByName(QStringLiteral("COD_DARF_IRPJ"))
        ->SetAsString(QStringLiteral("2089"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // The same taxpayer and date must still give id1; a row deleted and inserted again under a new
    // number would fail here.
    EXPECT_EQ(Valor(sqlId.arg(kA, QStringLiteral("2022-01-01"))), id1);
    EXPECT_EQ(Valor(QStringLiteral("select cod_darf_irpj from tab_param_recolhimento where "
                                   "id_param_recolhimento = %1")
                        .arg(id1)),
              QStringLiteral("2089"));
}

}  // namespace
