// The source-system window and the DIFAL/FCP factor window, driven offscreen with the data module
// logged in.

#include <gtest/gtest.h>

#include <QPushButton>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_CadPercDifAl.h"
#include "U_CadSistema.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"

using namespace TesteRegistros;

namespace {

// Checks two small register windows against rows whose owner is known. SetUp puts three factor
// rows in place before the base class starts: SP and RJ under the logged licence, MG under another
// one, which must never show up in the window. The tests compare visible columns and rows as
// string lists built by Visiveis and Linhas, then insert through the window and read the stored
// row back with SQL. The factor rows and the system TESTE01 are deleted both before and after each
// test, so an insertion does not collide with an earlier run.
class CadSistemaDifalJanelas : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // Rows of the two taxpayers of the logged tenant and one of another tenant.
        TesteBanco::Executar(
            SQLContribuintes() +
            QStringLiteral(
                ";DELETE FROM tab_perc_difal;"
                "DELETE FROM tab_fsistema WHERE cod_fsistema = 'TESTE01';"
                "INSERT INTO tab_perc_difal (cod_fcontribuinte, uf_destino_difal, dta_vigencia, "
                "fator_difal, fator_fd_pobreza, lj_associacao, cnpj_licenca) VALUES "
                "('%1', 'SP', DATE '2020-01-01', 10, 2, 0, '%3'),"
                "('%2', 'RJ', DATE '2020-01-01', 11, 1, 0, '%3'),"
                "('%4', 'MG', DATE '2020-01-01', 12, 0, 0, '%5')")
                .arg(kContribuinte, kContribuinte2, kLicenca, kContribuinteOutro, kOutraLicenca));
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(
            QStringLiteral("DELETE FROM tab_perc_difal;"
                           "DELETE FROM tab_fsistema WHERE cod_fsistema = 'TESTE01'"));
    }
    static QStringList Visiveis(TClientDataSet* ds) {
        QStringList r;
        // Keeps the dataset's field order, so comparing the result checks the order of the columns
        // as well as their visibility.
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields(i)->Visible())
                r << ds->Fields(i)->FieldName().toUpper();
        return r;
    }
    static QStringList Linhas(TClientDataSet* ds, const QStringList& campos) {
        QStringList r;
        // Walks the whole dataset and leaves its cursor at the end, so a caller that needs a
        // certain row has to locate it afterwards. Each row becomes one string such as "code|SP".
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QStringList valores;
            for (const QString& c : campos)
                valores << ds->FieldByName(c)->AsString();
            r << valores.join(QLatin1Char('|'));
        }
        // Sorted so that the order in which the query returns rows does not matter; expected lists
        // must therefore be written in sorted order.
        r.sort();
        return r;
    }
    QString UltimaMensagem() const {
        if (msg_->Mensagens().isEmpty())
            return QString();
        return msg_->Mensagens().last().Texto + QLatin1Char('|') + msg_->Mensagens().last().Detalhe;
    }
};

TEST_F(CadSistemaDifalJanelas, TheSystemWindowListsCodeAndNameAndNeedsAName) {
    auto* f = Abrir<TF_CadSistema>();
    EXPECT_EQ(Visiveis(f->CDS_Dados()),
              (QStringList{QStringLiteral("COD_FSISTEMA"), QStringLiteral("NOM_FSISTEMA")}));
    EXPECT_TRUE(
        f->CDS_Dados()->Locate(QStringLiteral("COD_FSISTEMA"), QStringLiteral("LEDRAVON01")));
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("FLG_STATUS_REG"))->AsInteger(), 1);
    f->CDS_Dados()
        ->FieldByName(QStringLiteral("COD_FSISTEMA"))
        ->SetAsString(QStringLiteral("TESTE01"));
    // Only the code is filled in, so this save must be refused. The window has to stay in
    // insertion, because the same row is completed with a name and saved below.
    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_TRUE(UltimaMensagem().contains(QStringLiteral("O nome do sistema é obrigatório!")))
        << UltimaMensagem().toStdString();
    f->CDS_Dados()
        ->FieldByName(QStringLiteral("NOM_FSISTEMA"))
        ->SetAsString(QStringLiteral("Teste"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    EXPECT_EQ(BancoEsquemaTeste::Valor(Conexao(),
                                       QStringLiteral("select concat_ws('|', nom_fsistema, "
                                                      "flg_status_reg) from tab_fsistema where "
                                                      "cod_fsistema = 'TESTE01'")),
              QStringLiteral("Teste|1"));
}

TEST_F(CadSistemaDifalJanelas, TheFactorWindowKeepsToTheLoggedTenant) {
    auto* f = Abrir<TF_CadPercDifAl>();
    TClientDataSet* ds = f->CDS_Dados();
    EXPECT_EQ(Visiveis(ds),
              (QStringList{QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("UF_DESTINO_DIFAL"),
                           QStringLiteral("DTA_VIGENCIA"), QStringLiteral("FATOR_DIFAL"),
                           QStringLiteral("FATOR_FD_POBREZA")}));
    // MG is missing because it belongs to the other licence, while both taxpayers of the logged
    // one appear.
    EXPECT_EQ(Linhas(ds, {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("UF_DESTINO_DIFAL")}),
              (QStringList{kContribuinte + QStringLiteral("|SP"),
                           kContribuinte2 + QStringLiteral("|RJ")}));

    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString(), kContribuinte);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("LJ_ASSOCIACAO"))->AsInteger(), 0);
    // The zero must be a real value: an empty field could also read as 0 in the check above.
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("LJ_ASSOCIACAO"))->IsNull());
    EXPECT_TRUE(f->E_DTA_VIGENCIA->isEnabled());
    f->E_DTA_VIGENCIA->SetData(QDate(2021, 1, 1));
    ds->FieldByName(QStringLiteral("UF_DESTINO_DIFAL"))->SetAsString(QStringLiteral("BA"));
    ds->FieldByName(QStringLiteral("FATOR_DIFAL"))->SetAsFloat(4);
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // The licence and the poverty fund factor were not entered, yet they must be stored. concat_ws
    // skips nulls, so a null factor would shorten the string instead of giving 0.0000.
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  Conexao(), QStringLiteral("select concat_ws('|', cod_fcontribuinte, "
                                            "cnpj_licenca, lj_associacao, fator_fd_pobreza) from "
                                            "tab_perc_difal where uf_destino_difal = 'BA'")),
              QStringLiteral("%1|%2|0|0.0000").arg(kContribuinte, kLicenca));

    // Saving and reloading may leave the cursor on another row, so the row to edit is located
    // explicitly.
    ASSERT_TRUE(ds->Locate(QStringLiteral("UF_DESTINO_DIFAL"), QStringLiteral("RJ")));
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    // The date was open while inserting but is closed when editing; the factor itself can still be
    // changed.
    EXPECT_FALSE(f->E_DTA_VIGENCIA->isEnabled());
    EXPECT_TRUE(f->E_FATOR_DIFAL->isEnabled());
}

}  // namespace
