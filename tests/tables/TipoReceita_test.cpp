// The five revenue-type tables: their checks, their lookups, and a new row's registration date
// in their windows.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_CadTipoReceitaCSLL.h"
#include "U_CadTipoReceitaINSS.h"
#include "U_CadTipoReceitaIPI.h"
#include "U_CadTipoReceitaIRPJ.h"
#include "U_CadTipoReceitaSimples.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_TipoReceitaCSLL.h"
#include "U_TipoReceitaINSS.h"
#include "U_TipoReceitaIPI.h"
#include "U_TipoReceitaIRPJ.h"
#include "U_TipoReceitaSimples.h"
#include "U_VorstalException.h"

namespace {

// Runs the same checks over five revenue-type classes, so each tax is described by data instead of
// its own test. An entry holds the meta-object used to create the class, the tax name that appears
// in its messages, and the static functions that build its two lookup queries. The first test
// validates an object in memory and then fills its table to run the lookups. The second opens the
// five windows under a workstation date that differs from São Paulo's and starts a new row in
// each.
struct Familia {
    const QMetaObject* Classe;
    const char* Imposto;
    QString (*Pesquisa)(const QString&);
    QString (*Chave)(const QString&);
};

// The tax name has to match the messages exactly, as it is inserted into the expected texts.
const Familia kFamilias[] = {
    {&TTipoReceitaIRPJ::staticMetaObject, "IRPJ", &TTipoReceitaIRPJ::SQLComboTipoReceita_IRPJ,
     &TTipoReceitaIRPJ::SQLComboTipoReceita_IRPJchave},
    {&TTipoReceitaIPI::staticMetaObject, "IPI", &TTipoReceitaIPI::SQLComboTipoReceita_IPI,
     &TTipoReceitaIPI::SQLComboTipoReceita_IPIchave},
    {&TTipoReceitaINSS::staticMetaObject, "INSS", &TTipoReceitaINSS::SQLComboTipoReceita_INSS,
     &TTipoReceitaINSS::SQLComboTipoReceita_INSSchave},
    {&TTipoReceitaCSLL::staticMetaObject, "CSLL", &TTipoReceitaCSLL::SQLComboTipoReceita_CSLL,
     &TTipoReceitaCSLL::SQLComboTipoReceita_CSLLchave},
    {&TTipoReceitaSIMPLES::staticMetaObject, "SIMPLES",
     &TTipoReceitaSIMPLES::SQLComboTipoReceita_SIMPLES,
     &TTipoReceitaSIMPLES::SQLComboTipoReceita_SIMPLESchave},
};

class TipoReceita : public ::testing::Test {
  protected:
    void SetUp() override { c_ = BancoEsquemaTeste::NovaConexao(); }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(TipoReceita, ChecksAndLookupsOfEveryTax) {
    for (const Familia& f : kFamilias) {
        const QString imposto = QString::fromLatin1(f.Imposto);
        SCOPED_TRACE(f.Imposto);
        // The class is known only at run time, so the object is created from its meta-object and
        // then used through the common base. The smart pointer keeps ownership; tipo is just a
        // view of it.
        auto o = TClasseNegocio::CriarPtr(f.Classe, c_.get());
        auto* tipo = qobject_cast<TTipoReceita*>(o.get());
        ASSERT_NE(tipo, nullptr);
        // Returns the text of the alert, or an empty text when the validation passes, so a check
        // that stopped refusing shows up as a failed comparison.
        const auto mensagem = [tipo]() -> QString {
            try {
                tipo->EfetuarPreValidacao();
            } catch (const EVorstalAlert& e) {
                return e.Message;
            }
            return QString();
        };
        // A code of blanks is refused before the description is looked at.
        tipo->SetCodigo(QStringLiteral("   "));
        EXPECT_EQ(mensagem(),
                  QStringLiteral("O código de Tipo de Receita do %1 é obrigatório!").arg(imposto));
        // With a valid code the next check is reached, and the description is still empty.
        tipo->SetCodigo(QStringLiteral("2089"));
        EXPECT_EQ(
            mensagem(),
            QStringLiteral("A descrição do Tipo de Receita do %1 é obrigatória!").arg(imposto));

        // Table and column names come from the object itself, so the same script serves each
        // class.
        const QString tabela = tipo->PegarNomeTabelaSQL();
        const QString cod = tipo->Familia().CampoCodigo;
        const QString des = tipo->Familia().CampoDescricao;
        // The table is emptied first so that the lookups return just these three rows. They are
        // inserted out of code order, to show that the lookup sorts them.
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral("DELETE FROM %1; INSERT INTO %1 (%2, %3) VALUES "
                                "('5993', 'Lucro presumido'), ('2089', 'D''Ávila estimativa'),"
                                "('0220', 'Mensal')")
                     .arg(tabela, cod, des));
        // An empty search text applies no filter and lists all three codes in ascending order.
        EXPECT_EQ(
            TesteTabelas::Coluna(*c_, f.Pesquisa(QString())),
            (QStringList{QStringLiteral("0220"), QStringLiteral("2089"), QStringLiteral("5993")}));
        // Covers case and quoting together: the lower-case search finds "D'Ávila", and its
        // apostrophe must not end the SQL literal.
        EXPECT_EQ(TesteTabelas::Coluna(*c_, f.Pesquisa(QStringLiteral("d'ávila")),
                                       QStringLiteral("DESC_COMBO")),
                  QStringList{QStringLiteral("2089 - D'Ávila estimativa")});
        // Blanks around the key are ignored, while the leading zero of 0220 is kept because the
        // code is text.
        EXPECT_EQ(TesteTabelas::Coluna(*c_, f.Chave(QStringLiteral(" 0220 "))),
                  QStringList{QStringLiteral("0220")});
        BancoEsquemaTeste::Executar(*c_, QStringLiteral("DELETE FROM %1").arg(tabela));
    }
}

class TipoReceitaJanelas : public TesteJanelaTabela {};

TEST_F(TipoReceitaJanelas, ANewRowIsDatedInSaoPauloAndCannotBeEdited) {
    // The workstation is given another date than São Paulo's before the windows exist.
    TesteTabelas::FusoHorario fuso(TesteTabelas::FusoComOutraData());
    // Computed from UTC, so the changed TZ does not affect it. This is the date the server's
    // sessions work with.
    const QDate hoje = TesteTabelas::DataSaoPaulo();
    // All five windows stay open together and belong to the fixture, which deletes them in
    // TearDown.
    TF_CadTipoReceita* janelas[] = {Abrir<TF_CadTipoReceitaIRPJ>(), Abrir<TF_CadTipoReceitaCSLL>(),
                                    Abrir<TF_CadTipoReceitaINSS>(), Abrir<TF_CadTipoReceitaIPI>(),
                                    Abrir<TF_CadTipoReceitaSIMPLES>()};
    for (TF_CadTipoReceita* f : janelas) {
        SCOPED_TRACE(f->Janela().Nome.toStdString());
        EXPECT_TRUE(f->CB_PeriodoAuto()->isChecked());
        f->BB_Incluir()->click();
        ASSERT_EQ(f->TipoOperacao(), toInclusao);
        // The workstation's own date is different at this moment, so a window that used the local
        // clock would fail here.
        EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("DTA_INCLUSAO"))->AsDate(), hoje);
        EXPECT_FALSE(f->DTE_Data->isEnabled());
    }
}

}  // namespace
