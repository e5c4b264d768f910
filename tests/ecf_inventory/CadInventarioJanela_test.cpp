// The inventory register window offscreen: what a new position starts with and what the window
// remembers, the complement tab and its minimum, a complement row keyed in its editor, the key
// groups and the unit value.

#include <gtest/gtest.h>

#include <QDialog>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "BancoEsquemaTeste.h"
#include "EditorFilhoTeste.h"
#include "TesteBanco.h"
#include "TesteInventario.h"
#include "TesteTabelas.h"
#include "U_CadInventario.h"
#include "U_CadInventarioComplemento.h"
#include "U_ClientDataSet.h"
#include "U_DBRadioGroupVorstal.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_Inventario.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemRoteirizada.h"

using namespace TesteInventario;

namespace {

// The registrations the window needs are put in the database around each test. The tests set
// dataset fields and then call the window's own handlers, such as DataDeixada or
// CalcularValorUnitario, since a value written to a field does not count as leaving an editor.
class CadInventarioJanela : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // The cleaning comes before the registrations in the same batch, so rows left by an
        // interrupted run cannot collide with them. Both run before the base set-up.
        TesteBanco::Executar(SQLLimpar() + QLatin1Char(';') + SQLCadastros());
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        // The base is taken down first, so the rows are deleted only after its own clean-up has
        // run.
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(SQLLimpar());
    }
    static TField* Campo(TF_CadInventario* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    }
    // The position's key and values, as the user types them.
    static void Preencher(TF_CadInventario* f, const QString& produto) {
        Campo(f, "COD_FPRODUTO")->SetAsString(produto);
        Campo(f, "COD_FTIPO_ATIV_ITEM")->SetAsInteger(0);
        Campo(f, "UND_INV")->SetAsString(QStringLiteral("UN"));
        Campo(f, "DT_INV")->SetAsDate(QDate(2015, 12, 31));
        // The handler runs once the date is in the field, because it remembers that date for the
        // next position.
        f->DataDeixada();
        Campo(f, "QTD_INV")->SetAsFloat(4);
        Campo(f, "VL_ITEM")->SetAsFloat(10);
        // Quantity and value must both be in place before this call: 10 / 4 gives a unit value of
        // 2.5.
        f->CalcularValorUnitario();
    }
    bool AbaComplementoVisivel(TF_CadInventario* f) {
        // The page stays in the tab widget and is only hidden, so it is looked up by its index and
        // asked for its visibility.
        return f->PC_Dados()->isTabVisible(f->PC_Dados()->indexOf(f->TS_Complemento));
    }
    QString UltimaMensagem() const {
        // last() must not be called on an empty list, so no message gives an empty text. Otherwise
        // text and detail are joined, and a search finds a phrase in either.
        if (msg_->Mensagens().isEmpty())
            return QString();
        return msg_->Mensagens().last().Texto + QLatin1Char('|') + msg_->Mensagens().last().Detalhe;
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }
};

TEST_F(CadInventarioJanela, ANewPositionStartsWithTheDefaultsAndWhatWasTypedBefore) {
    auto* f = Abrir<TF_CadInventario>();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(Campo(f, "MOT_INV")->AsString(), QStringLiteral("01"));
    EXPECT_EQ(Campo(f, "IND_PROP")->AsString(), QStringLiteral("0"));
    EXPECT_EQ(Campo(f, "QTD_UND_INV")->AsFloat(), 1.0);
    EXPECT_EQ(Campo(f, "COD_FSISTEMA")->AsString(), QStringLiteral("LEDRAVON01"));
    EXPECT_EQ(Campo(f, "FLG_STATUS_REG")->AsInteger(), 1);
    EXPECT_EQ(Campo(f, "COD_FCONTRIBUINTE")->AsString(), kContribuinte);
    // No establishment chosen yet: the taxpayer's own.
    EXPECT_EQ(Campo(f, "COD_FESTABELECIMENTO")->AsString(), kContribuinte);
    EXPECT_TRUE(f->RG_MotivoInventario->isEnabled());
    EXPECT_FALSE(f->cb_Participante->isEnabled());
    EXPECT_FALSE(f->LC_Sistema->isEnabled());
    EXPECT_FALSE(AbaComplementoVisivel(f));

    // The user chooses the branch, types the account and the position.
    f->E_Estabelecimento->SetarValorPadrao(
        TEstabelecimento::SQLComboEstabelecimentoChave(kContribuinte, kEstabelecimento));
    f->E_Estabelecimento->setCurrentIndex(f->E_Estabelecimento->Values().indexOf(kEstabelecimento));
    // The field is written along with the combo, and the handler is then called by hand, so that
    // the branch is both in the record and remembered for the next position.
    Campo(f, "COD_FESTABELECIMENTO")->SetAsString(kEstabelecimento);
    f->EstabelecimentoEscolhido();
    Campo(f, "COD_CTA")->SetAsString(QStringLiteral("1.1.04"));
    f->ContaDeixada();
    Preencher(f, QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(Campo(f, "VL_UND")->AsFloat(), 2.5);
    // A quantity of zero has no unit value, and the calculation must answer 0 instead of dividing
    // by it.
    Campo(f, "QTD_INV")->SetAsFloat(0);
    f->CalcularValorUnitario();
    EXPECT_DOUBLE_EQ(Campo(f, "VL_UND")->AsFloat(), 0.0);
    // The quantity goes back to 4 so that the position is saved with the unit value 2.5 that the
    // query expects.
    Campo(f, "QTD_INV")->SetAsFloat(4);
    f->CalcularValorUnitario();
    // Ownership by a third party opens the participant.
    f->RG_PropriedadePosse->Escolher(QStringLiteral("1"));
    EXPECT_TRUE(f->cb_Participante->isEnabled());
    f->RG_PropriedadePosse->Escolher(QStringLiteral("0"));
    EXPECT_FALSE(f->cb_Participante->isEnabled());
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // The unit value is stored with six decimals, hence 2.500000. The licence number was not typed
    // by the test, so it has to be filled in on the way to the database.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', cod_festabelecimento, vl_und, cod_cta, "
                                   "cod_fsistema, flg_status_reg, cnpj_licenca) from "
                                   "tab_finventario")),
              QStringLiteral("%1|2.500000|1.1.04|LEDRAVON01|1|%2").arg(kEstabelecimento, kLicenca));

    f->BB_Incluir()->click();
    // The date, account and branch come from the position just saved, and none of them is typed
    // again.
    EXPECT_EQ(Campo(f, "DT_INV")->AsDate(), QDate(2015, 12, 31));
    EXPECT_EQ(Campo(f, "COD_CTA")->AsString(), QStringLiteral("1.1.04"));
    EXPECT_EQ(Campo(f, "COD_FESTABELECIMENTO")->AsString(), kEstabelecimento);
    // An empty date remembers the server's date but stays empty.
    Campo(f, "DT_INV")->Clear();
    f->DataDeixada();
    // The server's date replaces the remembered 31/12/2015, while the field itself stays null so
    // that the user can see it is missing.
    EXPECT_EQ(f->UltimaDataDigitada(), Conexao().PegarDataServidorBD());
    EXPECT_TRUE(Campo(f, "DT_INV")->IsNull());
}

TEST_F(CadInventarioJanela, AReasonOtherThanEndOfPeriodNeedsAComplementRow) {
    auto* f = Abrir<TF_CadInventario>();
    f->BB_Incluir()->click();
    Campo(f, "COD_FESTABELECIMENTO")->SetAsString(kEstabelecimento);
    Preencher(f, QStringLiteral("P2"));
    // The reason is still the default "01", so refreshing the tab must leave it hidden. Only the
    // choice of "03" below brings it up.
    f->AtualizarAbaComplemento();
    EXPECT_FALSE(AbaComplementoVisivel(f));
    f->RG_MotivoInventario->Escolher(QStringLiteral("03"));
    EXPECT_TRUE(AbaComplementoVisivel(f));
    f->BB_Gravar()->click();
    // The refused save keeps the window in insertion, so the same position can be completed below
    // and saved again.
    EXPECT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_TRUE(UltimaMensagem().contains(QStringLiteral("O Número Mínimo de Itens é (1)!")))
        << UltimaMensagem().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_finventario")), QStringLiteral("0"));

    // One complement row, as the complement editor leaves it.
    auto* inventario = qobject_cast<TInventario*>(f->ObjetoNegocioFormulario());
    ASSERT_NE(inventario, nullptr);
    TListaFilhos* lista = inventario->ListaComplemento();
    TClientDataSet* linhas = lista->DataSetControle();
    // Only the tax fields are filled in here. The key columns are left out on purpose in this row,
    // and the query below shows that they are taken from the position.
    lista->IncluirFilho();
    linhas->FieldByName(QStringLiteral("FLG_ORIG_CRED"))->SetAsString(QStringLiteral("0"));
    linhas->FieldByName(QStringLiteral("COD_FCST_ICMS"))->SetAsString(QStringLiteral("090"));
    linhas->FieldByName(QStringLiteral("VAL_BC_ICMS"))->SetAsFloat(10);
    // Post ends the editing of the row, so it belongs to the list when the group rule and the save
    // look at it.
    linhas->Post();
    // Reason and ownership are part of the key that the complement shares with its position. Once
    // a row exists, both groups are closed, since changing them would separate the two.
    f->AplicarRegraGrupos();
    EXPECT_FALSE(f->RG_MotivoInventario->isEnabled());
    EXPECT_FALSE(f->RG_PropriedadePosse->isEnabled());
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // The join uses all seven key columns, so a complement stored with a single different one
    // would drop out and the result would be empty.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', c.mot_inv, c.cod_fproduto, "
                                   "c.cod_fcst_icms, c.dt_inv, c.cnpj_licenca) from "
                                   "tab_finventario_complemento c join tab_finventario i using "
                                   "(cod_fcontribuinte, cod_festabelecimento, cod_fproduto, "
                                   "cod_ftipo_ativ_item, dt_inv, mot_inv, ind_prop)")),
              QStringLiteral("03|P2|090|2015-12-31|%1").arg(kLicenca));
    // Altering a stored position leaves its key groups closed.
    f->BB_Alterar()->click();
    EXPECT_FALSE(f->RG_MotivoInventario->isEnabled());
}

}  // namespace

namespace {

// A complement row keyed in its editor takes the position's key, with establishment, product
// and date locked, loses its tax situation when the origin changes, and is stored with the
// position.
TEST_F(CadInventarioJanela, ComplementoDigitadoNoEditorGravaComAPosicao) {
    auto* f = Abrir<TF_CadInventario>();
    f->BB_Incluir()->click();
    Campo(f, "COD_FESTABELECIMENTO")->SetAsString(kEstabelecimento);
    Preencher(f, QStringLiteral("P2"));
    // The reason is chosen before the editor is opened: it brings up the tab and is also the "03"
    // expected in the new row's key.
    f->RG_MotivoInventario->Escolher(QStringLiteral("03"));
    ASSERT_TRUE(AbaComplementoVisivel(f));
    // What the editor shows is copied into these variables and checked after it has closed, so a
    // failed check does not interrupt the work inside it.
    QString chave, cstAposOrigem;
    bool travados = false, aceito = false;
    EXPECT_TRUE(EditorFilhoTeste::NoEditor<TF_CadInventarioComplemento>(
        [&](TF_CadInventarioComplemento* ed) {
            TClientDataSet* c = ed->DataSetFilho();
            chave = QStringList({c->FieldByName(QStringLiteral("COD_FESTABELECIMENTO"))->AsString(),
                                 c->FieldByName(QStringLiteral("COD_FPRODUTO"))->AsString(),
                                 c->FieldByName(QStringLiteral("MOT_INV"))->AsString()})
                        .join(QLatin1Char('|'));
            travados = !ed->E_Estabelecimento->isEnabled() && !ed->E_Produto->isEnabled() &&
                       !ed->E_DataEntradaSaida->isEnabled();
            // The tax situation is filled before the origin changes, otherwise finding it empty
            // afterwards would prove nothing.
            c->FieldByName(QStringLiteral("COD_FCST_ICMS"))->SetAsString(QStringLiteral("090"));
            c->FieldByName(QStringLiteral("FLG_ORIG_CRED"))->SetAsString(QStringLiteral("0"));
            ed->OrigemAlterada();
            cstAposOrigem = c->FieldByName(QStringLiteral("COD_FCST_ICMS"))->AsString();
            // The change of origin has emptied the tax situation, so it is entered again for the
            // row to be stored with 090.
            c->FieldByName(QStringLiteral("COD_FCST_ICMS"))->SetAsString(QStringLiteral("090"));
            c->FieldByName(QStringLiteral("VAL_BC_ICMS"))->SetAsFloat(10);
            c->FieldByName(QStringLiteral("VAL_ICMS"))->SetAsFloat(1.8);
            ed->BB_Confirmar()->click();
            // The dialog result tells a confirmed row from one that was refused or cancelled.
            aceito = ed->result() == QDialog::Accepted;
        },
        [f] { f->FM_ComplementoInventario->TB_Incluir()->click(); }));
    EXPECT_EQ(chave, QStringLiteral("%1|P2|03").arg(kEstabelecimento));
    EXPECT_TRUE(travados);
    EXPECT_EQ(cstAposOrigem, QString());
    // Fatal, because without an accepted row the save below would be refused for lack of a
    // complement and hide the real cause.
    ASSERT_TRUE(aceito) << UltimaMensagem().toStdString();
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // The values typed as 10 and 1.8 come back with the two decimals of their columns.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', cod_fproduto, flg_orig_cred, "
                                   "cod_fcst_icms, val_bc_icms, val_icms) from "
                                   "tab_finventario_complemento")),
              QStringLiteral("P2|0|090|10.00|1.80"));
}

}  // namespace
