// The lookup combos of the parameter windows: the CFOPs each list editor offers, the active
// service types, the PIS and COFINS revenue codes, the ICMS obligation codes and the ISS service
// type shown by its item number.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_CadParamCSLL.h"
#include "U_CadParamCofins.h"
#include "U_CadParamINSS.h"
#include "U_CadParamIRPJ.h"
#include "U_CadParamPis.h"
#include "U_CadParamRecolhimento.h"
#include "U_ContribuicoesRecolhimento.h"
#include "U_IcmsRecolhimento.h"
#include "U_LookupComboVorstal.h"
#include "U_ParamPis.h"
#include "U_VorstalException.h"

namespace {

// Adds the lookup rows that the combos are checked against before the base fixture is set up, and
// removes them once it is down.
class ParametrosLookups : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // Service type 9901 is marked 'I' to give the service combos a row they must leave out.
        // One already present is accepted, while the two revenue tables get plain inserts and so
        // count on being emptied in TearDown.
        TesteBanco::Executar(QStringLiteral(
            "INSERT INTO tab_ftp_servico VALUES (9901, 'Serviço inativo', '2003-07-31', 'I')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO tab_tipo_receita_pis VALUES ('8109', 'PIS - Faturamento');"
            "INSERT INTO tab_tipo_receita_cofins VALUES ('2172', 'COFINS - Faturamento')"));
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        // Only 9901 leaves the service types, because the others, such as 101, were not put there
        // by this fixture. The collection rows go too, since one of the tests inserts its own.
        TesteBanco::Executar(
            QStringLiteral("DELETE FROM tab_ftp_servico WHERE cod_ftp_servico = 9901;"
                           "DELETE FROM tab_tipo_receita_pis; DELETE FROM tab_tipo_receita_cofins;"
                           "DELETE FROM tab_param_recolhimento"));
    }
    // The codes the combo offers for an empty search (Enter with nothing typed).
    static QStringList Oferecidos(TLookupComboVorstal* combo) {
        combo->lineEdit()->clear();
        QTest::keyClick(combo, Qt::Key_Return);
        // An open popup holds the keyboard and mouse, so it is closed before the next combo is
        // tried.
        if (combo->ListaAberta())
            combo->hidePopup();
        QStringList codigos;
        // The codes come from the combo's lookup dataset, whose CHAVE_COMBO column has the bare
        // code without the description shown to the user.
        TClientDataSet* ds = combo->DataSetLookup();
        for (ds->First(); !ds->Eof(); ds->Next())
            codigos << ds->FieldByName(QStringLiteral("CHAVE_COMBO"))->AsString();
        return codigos;
    }
};

TEST_F(ParametrosLookups, EachListEditorOffersItsOwnCodes) {
    // One line for each tax, with the editors in the order returns, sales, services. The loop
    // below picks its expectations by that position, so a new line has to keep the order.
    const QMetaObject* const editores[][3] = {
        {&TF_CadParamPisDevolucao::staticMetaObject, &TF_CadParamPisvenda::staticMetaObject,
         &TF_CadParamPisServico::staticMetaObject},
        {&TF_CadParamCofinsDevolucao::staticMetaObject, &TF_CadParamCofinsVenda::staticMetaObject,
         &TF_CadParamCofinsServico::staticMetaObject},
        {&TF_CadParamIRPJDevolucao::staticMetaObject, &TF_CadParamIRPJVenda::staticMetaObject,
         &TF_CadParamIRPJServico::staticMetaObject},
        {&TF_CadParamCSLLDevolucao::staticMetaObject, &TF_CadParamCSLLVenda::staticMetaObject,
         &TF_CadParamCSLLServico::staticMetaObject},
        {&TF_CadParamINSSDevolucao::staticMetaObject, &TF_CadParamINSSVenda::staticMetaObject,
         &TF_CadParamINSSServico::staticMetaObject},
    };
    // One PIS object serves as parent for the editors of all five taxes. They only borrow its
    // pointer, so it is declared outside the loops to outlive each of them.
    auto pai = TClasseNegocio::Novo<TParamPis>(&Conexao());
    for (const auto& familia : editores) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(familia[i]->className());
            // The editor is built from its class's meta-object and gets no parent widget, which
            // leaves the unique_ptr as its owner.
            std::unique_ptr<TF_CadastroFilhoPadrao> editor(
                TF_CadastroFilhoPadrao::Criar(familia[i], nullptr, &Conexao(), pai.get()));
            // The cast is not checked at run time: a class added to the table above must derive
            // from TF_CadParamFederalItem.
            auto* combo = static_cast<TF_CadParamFederalItem*>(editor.get())->LC_Codigo;
            EXPECT_EQ(combo->objectName(),
                      i == 2 ? QStringLiteral("LC_Servico") : QStringLiteral("LCB_CFOP"));
            const QStringList codigos = Oferecidos(combo);
            // Without this, an empty list would pass the loop over the first digits unnoticed.
            ASSERT_FALSE(codigos.isEmpty());
            if (i == 2) {
                EXPECT_TRUE(codigos.contains(QStringLiteral("101")));
                EXPECT_FALSE(codigos.contains(QStringLiteral("9901")));
                continue;
            }
            // A CFOP's first digit gives the direction: 1, 2 and 3 are entries, 5, 6 and 7 are
            // exits. Goods returned by a customer come in and sales go out, so 5102 may be offered
            // for sales but not for returns.
            const QString primeiros = i == 0 ? QStringLiteral("123") : QStringLiteral("567");
            for (const QString& c : codigos)
                EXPECT_TRUE(primeiros.contains(c.at(0))) << c.toStdString();
        }
    }
}

TEST_F(ParametrosLookups, TheCollectionCombosOfferTheirOwnTablesCodes) {
    TesteBanco::Executar(QStringLiteral(
        "INSERT INTO tab_param_recolhimento (cod_fcontribuinte, dta_vigencia, cod_darf_icms, "
        "cod_darf_iss, cnpj_licenca) VALUES ('11222333000181', DATE '2022-01-01', '003', 101, "
        "'11222333000181')"));
    auto* f = Abrir<TF_CadParamRecolhimento>();
    // Alterar needs a current row, so the test stops here if the list does not show the row just
    // inserted.
    ASSERT_FALSE(f->CDS_Dados()->IsEmpty());
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_EQ(Oferecidos(f->LCC_CodReceitaPis), QStringList{QStringLiteral("8109")});
    EXPECT_EQ(Oferecidos(f->LCC_CodReceitaCofins), QStringList{QStringLiteral("2172")});

    // The stored ISS service type is shown by its item number and kept as the integer code.
    f->LC_Servico->RecarregarListaEdicao();
    // 101 is shown as item 1.01, its last two digits being the part after the point. The two
    // leading blanks belong to the text, so a trimmed one would fail.
    EXPECT_TRUE(f->LC_Servico->currentText().startsWith(QStringLiteral("  1.01 - ")))
        << f->LC_Servico->currentText().toStdString();
    // The combo gives its value as text, while the field behind it stays an integer.
    EXPECT_EQ(f->LC_Servico->Value(), QStringLiteral("101"));
    EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("COD_DARF_ISS"))->AsInteger(), 101);

    // The ICMS combo (the seeded codes of the obligations to collect): the stored code, and the
    // typed search by description, accents and case aside.
    f->E_CodObrigRec->RecarregarListaEdicao();
    // This code is a text whose leading zeros count: "3" would be another value.
    EXPECT_EQ(f->E_CodObrigRec->Value(), QStringLiteral("003"));
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), SQLComboIcmsObrigRec(QStringLiteral("antecip"))),
              (QStringList{QStringLiteral("003"), QStringLiteral("004"), QStringLiteral("005")}));
    // The term is typed without its cedilla and tilde. The codes are compared in order, so the
    // query's sorting is checked as well.
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), SQLComboIcmsObrigRec(QStringLiteral("SUBSTITUICAO"))),
              (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("999")}));
    // An empty search narrows nothing and brings all nine seeded codes; a change to the seed has
    // to be followed here.
    const QStringList todos = TesteTabelas::Coluna(Conexao(), SQLComboIcmsObrigRec(QString()));
    EXPECT_EQ(todos.size(), 9);
    EXPECT_TRUE(todos.contains(QStringLiteral("000")) && todos.contains(QStringLiteral("999")));
    // The search by key ignores the blanks around the code but still needs the whole code.
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), SQLComboIcmsObrigRecChave(QStringLiteral(" 000 "))),
              QStringList{QStringLiteral("000")});
    // The quote must stay inside its literal, so the query runs and finds nothing instead of
    // failing on its syntax.
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), SQLComboIcmsObrigRec(QStringLiteral("o'x"))),
              QStringList());

    // A text that matches no kind must raise the exception and not fall back to some default kind.
    EXPECT_THROW(
        TContribuicoesRecolhimento::StringToTipoRecolhimentoContribuicoes(QStringLiteral("X")),
        EVorstalException);
}

}  // namespace
