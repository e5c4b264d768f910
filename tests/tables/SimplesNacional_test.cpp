// Simples Nacional annexes and bands: the factor checks on include only, the typed total of
// annex types "5" and "6", deleting one validity of an annex code; offscreen, the CNAE
// questions and the band editor of a type "5" annex.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_CNAE.h"
#include "U_CadCNAE.h"
#include "U_CadSimplesNacionalFaixa.h"
#include "U_ClientDataSet.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_Field.h"
#include "U_ListaFilhos.h"
#include "U_SimplesNacional.h"
#include "U_SimplesNacionalFaixa.h"
#include "U_VorstalException.h"

namespace {

using BancoEsquemaTeste::Valor;

// Saves annexes and bands through their business classes and reads the result back with plain SQL,
// then drives the windows offscreen. An annex is keyed by its code and validity date, and these
// two dates give the same code two separate validities. A band is created with its annex as parent
// and takes its key from it, so the annex must be filled in first. Both fixtures run the same
// cleanup before and after each test, which keeps the reserved codes free.
const QDate kD1(2018, 1, 1);
const QDate kD2(2024, 1, 1);

// Codes from 9000 up are reserved for these tests. Bands are deleted before annexes and annexes
// before their types, an order that also holds where foreign keys link the tables.
const QString kLimpar = QStringLiteral(
    "delete from tab_simples_nacional_faixa where cod_simples_nacional >= 9000;"
    "delete from tab_simples_nacional where cod_simples_nacional >= 9000;"
    "delete from tab_tipo_anexo_sn where cod_tipo_anexo_sn in ('5', '6');"
    "delete from tab_cnae where cod_cnae = '9999999'");

// The text of a refusal: the detail when the write wrapped it.
QString Texto(const EVorstalException& e) {
    return e.Message2.isEmpty() ? e.Message : e.Message2;
}

class SimplesNacional : public ::testing::Test {
  protected:
    // Cleaning comes first because a run that was cut short may have left rows behind, and the
    // insert of types 5 and 6 would then collide with them.
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Executar(kLimpar);
        Executar(QStringLiteral(
            "insert into tab_tipo_anexo_sn values ('5', 'Anexo V', '1'), ('6', 'Anexo VI', '1')"));
    }
    // The cleanup uses the connection, so it has to run before the connection is released.
    void TearDown() override {
        Executar(kLimpar);
        c_.reset();
    }
    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(*c_, sql); }
    // Builds the annex in memory; nothing is stored until the caller runs Incluir. The initial and
    // final factors are left unset, which is what the type "5" check refuses.
    TNegocioPtr<TSimplesNacional> Anexo(qint64 codigo, const QDate& vigencia, const QString& tipo) {
        auto a = TClasseNegocio::Novo<TSimplesNacional>(c_.get());
        a->cod_simples_nacional = codigo;
        a->dta_vigencia = TDateTime::FromQDate(vigencia);
        a->cod_tipo_anexo_sn = tipo;
        a->alq_majorada = 1.5;
        return a;
    }
    // The annex is passed as parent and the band's own code and date are not set here. The tax
    // shares are left out as well, so the total is the one rate the validation can find.
    TNegocioPtr<TSimplesNacionalFaixa> Faixa(TSimplesNacional* anexo, double total) {
        auto f = TClasseNegocio::Novo<TSimplesNacionalFaixa>(c_.get(), anexo);
        f->vlr_ini_faixa = 0;
        f->vlr_fim_faixa = 180000;
        f->alq_total = total;
        return f;
    }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(SimplesNacional, FactorsOfAnnexFiveAreCheckedOnIncludeOnly) {
    auto a = Anexo(9001, kD1, QStringLiteral("5"));
    try {
        a->Incluir();
        FAIL() << "refused expected";
    } catch (const EVorstalException& e) {
        EXPECT_EQ(Texto(e),
                  QStringLiteral("Para o ANEXO 5 os fatores Inicial e Final são obrigatórios!"));
    }
    // A refused include must leave nothing behind, not even a partial row.
    EXPECT_EQ(Valor(*c_, QStringLiteral("select count(*) from tab_simples_nacional where "
                                        "cod_simples_nacional = 9001")),
              QStringLiteral("0"));
    // Incluir refuses an annex 5 with zero factors, so the row is planted by SQL. It gives Alterar
    // a stored row with the very values that the include rejected.
    Executar(
        QStringLiteral("insert into tab_simples_nacional (cod_simples_nacional, "
                       "dta_vigencia, cod_tipo_anexo_sn, vlr_ini_fator, vlr_fim_fator) "
                       "values (9001, date '2018-01-01', '5', 0, 0)"));
    a->alq_majorada = 2.25;
    EXPECT_NO_THROW(a->Alterar());
    // The changed rate proves that the update reached the table. A number read on its own comes
    // back from Valor with a decimal comma, while the concat queries below are turned into text by
    // the server and show a point.
    EXPECT_EQ(Valor(*c_, QStringLiteral("select alq_majorada::float8 from tab_simples_nacional "
                                        "where cod_simples_nacional = 9001")),
              QStringLiteral("2,25"));

    // Type "6" takes no factors: 0.1 and 0.3 are given, the include goes through without
    // complaint, and zeros are stored.
    auto seis = Anexo(9002, kD1, QStringLiteral("6"));
    seis->vlr_ini_fator = 0.1;
    seis->vlr_fim_fator = 0.3;
    seis->Incluir();
    EXPECT_EQ(Valor(*c_, QStringLiteral("select concat(vlr_ini_fator::float8, '|', "
                                        "vlr_fim_fator::float8) from tab_simples_nacional where "
                                        "cod_simples_nacional = 9002")),
              QStringLiteral("0|0"));
}

TEST_F(SimplesNacional, ABandNeedsATotalEvenWithoutShares) {
    auto a = Anexo(9003, kD1, QStringLiteral("6"));
    a->Incluir();
    try {
        // The shares are unset and the total is 0, so nothing adds up to a rate and the band is
        // refused. With 4.5 as the total, the same band is accepted below.
        Faixa(a.get(), 0)->Incluir();
        FAIL() << "refused expected";
    } catch (const EVorstalException& e) {
        EXPECT_EQ(Texto(e), QStringLiteral("A Soma das Aliquotas não pode ser Zero !"));
    }
    Faixa(a.get(), 4.5)->Incluir();
    // The date was never set on the band, so 01/01/2018 shows that it was taken from the parent
    // annex.
    EXPECT_EQ(Valor(*c_, QStringLiteral("select concat(to_char(dta_vigencia, 'DD/MM/YYYY'), '|', "
                                        "vlr_ini_faixa::float8, '|', alq_total::float8) from "
                                        "tab_simples_nacional_faixa where cod_simples_nacional = "
                                        "9003")),
              QStringLiteral("01/01/2018|0|4.5"));
}

TEST_F(SimplesNacional, DeletingOneValidityKeepsTheBandsOfTheOther) {
    auto d1 = Anexo(9004, kD1, QStringLiteral("6"));
    auto d2 = Anexo(9004, kD2, QStringLiteral("6"));
    // Each validity gets one band, so code 9004 has two bands in total. A list or a delete that
    // filtered by code alone would touch both.
    for (TSimplesNacional* a : {d1.get(), d2.get()}) {
        a->Incluir();
        Faixa(a, 4.5)->Incluir();
    }
    TListaFilhos* lista = d2->ListaSimplesNacionalFaixa();
    lista->LerFilhos();
    EXPECT_EQ(lista->DataSetControle()->RecordCount(), 1) << "only the bands of its validity";
    // Deleting the 2018 annex must take its own band along. The remaining years are joined into
    // one text, so a leftover band would show up as a second year beside 2024.
    d1->Excluir();
    EXPECT_EQ(Valor(*c_, QStringLiteral("select string_agg(to_char(dta_vigencia, 'YYYY'), ',') "
                                        "from tab_simples_nacional_faixa where "
                                        "cod_simples_nacional = 9004")),
              QStringLiteral("2024"));
    EXPECT_EQ(Valor(*c_, QStringLiteral("select count(*) from tab_simples_nacional where "
                                        "cod_simples_nacional = 9004")),
              QStringLiteral("1"));
}

// There is no connection member here, so the cleanup goes through TesteBanco. It runs before the
// data module opens and again after the windows and the module are closed, when no form still
// works on the rows.
class SimplesNacionalJanelas : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(kLimpar);
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(kLimpar);
    }
};

TEST_F(SimplesNacionalJanelas, TickingAQuestionTicksTheRegistrationAndClearingItKeepsIt) {
    auto* f = Abrir<TF_CadCNAE>();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    // The questions stay disabled until the box that says the activity depends on them is ticked,
    // so a click at this point would do nothing.
    EXPECT_FALSE(f->CB_ForneceMaterial->isEnabled());
    f->CB_DependeQuestoes->click();
    ASSERT_TRUE(f->CB_ForneceMaterial->isEnabled());
    f->CB_ForneceMaterial->click();
    EXPECT_TRUE(f->CB_InscricaoObrigatoria->isChecked());
    // The second click clears the question. The link works in one direction: ticking sets the
    // registration box, clearing leaves it set.
    f->CB_ForneceMaterial->click();
    EXPECT_FALSE(f->CB_ForneceMaterial->isChecked());
    EXPECT_TRUE(f->CB_InscricaoObrigatoria->isChecked());
    // The flag is checked in the dataset and in the business object as well as on screen, since a
    // box changed by code could look right without its value reaching either of them.
    TClientDataSet* ds = f->CDS_Dados();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FLG_INSCRICAOOBRIGATORIA"))->AsString(),
              QStringLiteral("S"));
    EXPECT_EQ(qobject_cast<TCNAE*>(f->ObjetoNegocioFormulario())->flg_inscricaoobrigatoria,
              QStringLiteral("S"));
    f->CB_DependeQuestoes->click();
    EXPECT_FALSE(f->CB_ForneceMaterial->isEnabled());
}

TEST_F(SimplesNacionalJanelas, TheBandEditorOfAnnexFiveTypesOnlyTheTotal) {
    // The annex is never saved. The editor needs just its key and type in memory, and these must
    // be set before the child row is created.
    auto anexo = TClasseNegocio::Novo<TSimplesNacional>(&Conexao());
    anexo->cod_simples_nacional = 9005;
    anexo->dta_vigencia = TDateTime::FromQDate(kD2);
    anexo->cod_tipo_anexo_sn = QStringLiteral("5");
    TListaFilhos* lista = anexo->ListaSimplesNacionalFaixa();
    // The new band row must exist in the list's dataset before the editor is bound to it.
    lista->IncluirFilho();
    auto* ed =
        TF_CadastroFilhoPadrao::Criar<TF_CadSimplesNacionalFaixa>(nullptr, &Conexao(), anexo.get());
    // Operation, list and dataset are all handed over before show, so the form opens on the new
    // row with its fields already in the right state.
    ed->SetTipoOperacao(toInclusao);
    ed->SetListaFilhos(lista);
    ed->SetDataSetFilho(lista->DataSetControle());
    ed->show();
    for (TDBEditVorstal* e : {ed->E_IRPJ, ed->E_CSLL, ed->E_COFINS, ed->E_PISPASEP, ed->E_CPP,
                              ed->E_ICMS, ed->E_ISS, ed->E_IPI})
        EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
    EXPECT_TRUE(ed->E_Aliquota->isEnabled());
    EXPECT_FALSE(ed->E_Codigo->isEnabled());
    // The code was not typed: it came from the annex, which is why its field is disabled.
    EXPECT_EQ(
        lista->DataSetControle()->FieldByName(QStringLiteral("COD_SIMPLES_NACIONAL"))->AsInteger(),
        9005);
    // The editor was not opened through Abrir, so TearDown does not know it. It is deleted here,
    // while the annex and the list it points to are still alive.
    ed->reject();
    delete ed;
}

}  // namespace
