// The ECF document window offscreen: saving a new reduction, numbering and deleting coupons, and
// the coupon-item editor's key, tax calculators and PIS situation.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

#include "BancoEsquemaTeste.h"
#include "TesteBanco.h"
#include "TesteDoctoECF.h"
#include "TesteTabelas.h"
#include "U_CST_PIS.h"
#include "U_CadDoctoECF.h"
#include "U_CadMovtoECF.h"
#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_ECF.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemRoteirizada.h"
#include "U_ReducaoZ.h"

namespace {

using TesteDoctoECF::kContribuinte;
using TesteDoctoECF::kEstabelecimento;

// The first test searches for this whole sentence in the last message shown, so it must match the
// window's wording letter for letter, accents included.
const QString kMsgCRO = QStringLiteral(
    "O valor do CRO (Posição do Contador de Reinício de Operação) deve ser maior que 0 (zero).");

// Tests drive the window through its buttons and datasets, then compare what it shows with what
// the database holds. Campo, Cupons and Itens read the window's side, Valor reads the stored side,
// and UltimaMensagem tells why a save was refused.
class CadDoctoECFJanela : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // The cleaning runs first in the joined script, so rows left by an interrupted run are
        // gone before the register rows go in.
        TesteBanco::Executar(TesteDoctoECF::SQLLimparECF() + QLatin1Char(';') +
                             TesteDoctoECF::SQLCadastrosECF());
        TesteJanelaTabela::SetUp();
    }
    // Reverse order of SetUp: the base fixture is taken down first, and the ECF rows are deleted
    // after it.
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(TesteDoctoECF::SQLLimparECF());
    }
    static TField* Campo(TF_CadDoctoECF* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    }
    // This is the window's own dataset, not a copy. Its current row is the coupon the window
    // stands on, so moving the cursor here moves it for the window too.
    static TClientDataSet* Cupons(TF_CadDoctoECF* f) {
        return f->ReducaoZ()->ListaDoctoECFCupom()->DataSetControle();
    }
    static TClientDataSet* Itens(TF_CadDoctoECF* f) {
        return f->ReducaoZ()->ListaDoctoECFCupomItens()->DataSetControle();
    }
    // A new reduction of ECF 1 on 10/03/2024 with initial COO 120.
    static void NovaReducao(TF_CadDoctoECF* f) {
        // The list shows the reductions of every month.
        f->CB_PeriodoAuto()->setChecked(false);
        // Clicking the button runs the window's own insertion. A failed ASSERT below leaves only
        // this helper, not the calling test, and it needs the helper to return void.
        f->BB_Incluir()->click();
        ASSERT_EQ(f->TipoOperacao(), toInclusao);
        // NUM_CRO, NUM_CRZ and NUM_COO_FIN are left out on purpose for the caller to fill: the
        // first test depends on the save being refused without them.
        Campo(f, "COD_FESTABELECIMENTO")->SetAsString(kEstabelecimento);
        Campo(f, "NUM_ECF")->SetAsInteger(1);
        Campo(f, "DTA_REDUCAOZ")->SetAsDate(TesteDoctoECF::kDiaReducao);
        Campo(f, "NUM_COO_INI")->SetAsInteger(120);
    }
    // One item of the product under the selected coupon, as the item editor leaves it.
    static void NovoItem(TF_CadDoctoECF* f, const char* produto, double valor) {
        TReducaoZ* r = f->ReducaoZ();
        TListaFilhos* itens = r->ListaDoctoECFCupomItens();
        TClientDataSet* ds = itens->DataSetControle();
        // Opens the row that definir fills and Post closes. Every field must be set between the
        // two.
        itens->IncluirFilho();
        const auto definir = [ds](const char* campo, const QVariant& v) {
            ds->FieldByName(QString::fromLatin1(campo))->SetValue(v);
        };
        definir("COD_FCONTRIBUINTE", kContribuinte);
        definir("COD_FESTABELECIMENTO", kEstabelecimento);
        definir("NUM_ECF", 1);
        definir("DTA_MOVTO_ECF", TesteDoctoECF::kDiaReducao);
        // The coupon number is what ties an item to its coupon. With num_coo_sel at 122 the item
        // gets "122", so the wanted coupon must be selected before this helper is called.
        definir("NR_SEQ_OPER", QString::number(r->num_coo_sel));
        // Items of one coupon share contributor, establishment, ECF, date and coupon number; this
        // sequence tells them apart.
        definir("NUM_FMOVTO_ECF", itens->ObjetoFilho()->PegarProximoSequencial());
        definir("COD_FPRODUTO", QString::fromLatin1(produto));
        definir("COD_FTIPO_ATIV_ITEM", 0);
        definir("COD_FBARRAS", QStringLiteral("7890001"));
        definir("VLR_ITEM", valor);
        ds->Post();
    }
    // Text and detail are joined so that a search finds a phrase in either. With no message shown
    // it returns an empty string, because last() must not be called on an empty list.
    QString UltimaMensagem() const {
        if (msg_->Mensagens().isEmpty())
            return QString();
        return msg_->Mensagens().last().Texto + QLatin1Char('|') + msg_->Mensagens().last().Detalhe;
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }
};

// One window goes through a refused save and then an accepted one, so the refusal must keep both
// the insertion mode and the values already entered.
TEST_F(CadDoctoECFJanela, ANewReductionIsSavedOnlyWithItsCountersAndAsKeyedIn) {
    auto* f = Abrir<TF_CadDoctoECF>();
    NovaReducao(f);
    // NovaReducao sets neither the contributor nor the system code, so both values here were
    // filled in by the window. The null NUM_CRO is the precondition for the refusal below.
    EXPECT_EQ(Campo(f, "COD_FCONTRIBUINTE")->AsString(), kContribuinte);
    EXPECT_EQ(Campo(f, "COD_FSISTEMA")->AsString(), QStringLiteral("LEDRAVON01"));
    EXPECT_TRUE(Campo(f, "NUM_CRO")->IsNull());
    // The unit keyed "001" shows for the number 1 and is chosen as 1.
    f->lccECF->SetarValorPadrao(TECF::SQLComboECF(kContribuinte, kEstabelecimento, QString()));
    f->lccECF->MostrarCampo();
    EXPECT_TRUE(f->lccECF->currentText().startsWith(QStringLiteral("001")))
        << f->lccECF->currentText().toStdString();
    EXPECT_EQ(f->lccECF->Value(), QStringLiteral("1"));
    // With NUM_CRO still null the save has to stop before writing: the window stays in insertion,
    // the message appears and the table keeps zero rows.
    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_TRUE(UltimaMensagem().contains(kMsgCRO)) << UltimaMensagem().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_freducaoz_old")), QStringLiteral("0"));

    Campo(f, "NUM_CRO")->SetAsInteger(3);
    Campo(f, "NUM_CRZ")->SetAsInteger(41);
    Campo(f, "NUM_COO_FIN")->SetAsInteger(140);
    f->BB_Gravar()->click();
    // The last message is printed on failure, so a refused save says which rule stopped it.
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // One string checks eight columns at once. concat_ws skips nulls, so a null column would
    // shorten the result and fail the comparison. The last three values were not entered by the
    // test.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', num_ecf, num_cro, num_crz, num_coo_ini, "
                                   "num_coo_fin, cod_fsistema, flg_status_reg, cnpj_licenca) "
                                   "from tab_freducaoz_old")),
              QStringLiteral("1|3|41|120|140|LEDRAVON01|1|%1").arg(TesteDoctoECF::kLicenca));
}

// The coupons pass through three states here: numbered in a new reduction, saved through their
// items, then reopened and deleted while stored and unsaved items are mixed.
TEST_F(CadDoctoECFJanela, CouponsAreNumberedAfterTheInitialCooAndDeletingOneTakesAllItsItems) {
    auto* f = Abrir<TF_CadDoctoECF>();
    NovaReducao(f);
    Campo(f, "NUM_CRO")->SetAsInteger(3);
    Campo(f, "NUM_CRZ")->SetAsInteger(41);
    Campo(f, "NUM_COO_FIN")->SetAsInteger(140);
    // NovaReducao set the initial COO to 120, so the first coupon gets 120 + 1 = 121.
    f->FM_Cupom->TB_Incluir()->click();
    ASSERT_EQ(Cupons(f)->RecordCount(), 1);
    EXPECT_EQ(Cupons(f)->FieldByName(QStringLiteral("NR_SEQ_OPER"))->AsString(),
              QStringLiteral("121"));
    // The second number continues from coupon 121 instead of starting again from the initial COO,
    // which would repeat 121.
    f->FM_Cupom->TB_Incluir()->click();
    ASSERT_EQ(Cupons(f)->RecordCount(), 2);
    EXPECT_EQ(Cupons(f)->FieldByName(QStringLiteral("NR_SEQ_OPER"))->AsString(),
              QStringLiteral("122"));
    // The new coupon is the selected one: its items go under it.
    EXPECT_EQ(f->ReducaoZ()->num_coo_sel, 122);
    NovoItem(f, "P1", 10);
    NovoItem(f, "P2", 15);
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // Both items carry 122, and 10 + 15 gives 25.00. Coupon 121 received no item, so it has no row
    // in this table and the lowest number found is 122.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', count(*), min(nr_seq_oper), "
                                   "sum(vlr_item), min(cnpj_licenca)) from tab_fmovto_ecf")),
              QStringLiteral("2|122|25.00|%1").arg(TesteDoctoECF::kLicenca));
    // The selected coupon's row shows what was saved under it.
    EXPECT_EQ(Cupons(f)->FieldByName(QStringLiteral("NUM_ITENS"))->AsInteger(), 2);
    EXPECT_DOUBLE_EQ(Cupons(f)->FieldByName(QStringLiteral("VLR_ITEM"))->AsFloat(), 25.0);

    // Reopened: one stored coupon with its two items, a third item added and not yet saved.
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    // Two coupons were added but one comes back, because only 122 had items stored under it.
    ASSERT_EQ(Cupons(f)->RecordCount(), 1);
    ASSERT_EQ(Itens(f)->RecordCount(), 2);
    NovoItem(f, "P3", 5);
    // The answer is queued before the click, since the deletion asks its question while the click
    // is still running. Cancelling must leave all three items in place.
    msg_->Roteirizar({trmCancelar});
    f->FM_Cupom->TB_Excluir()->click();
    EXPECT_EQ(Itens(f)->RecordCount(), 3);
    msg_->Roteirizar({trmConfirmar});
    f->FM_Cupom->TB_Excluir()->click();
    EXPECT_EQ(msg_->Mensagens().last().Texto,
              QStringLiteral("Confirma a exclusão do Cupom selecionado?"));
    // The stored items wait, marked, for the save; the new one is gone.
    ASSERT_EQ(Itens(f)->RecordCount(), 2);
    // The two rows left are the stored items. "E" marks them for deletion, while the unsaved P3
    // had nothing in the database to delete and left the list at once.
    for (Itens(f)->First(); !Itens(f)->Eof(); Itens(f)->Next())
        EXPECT_EQ(Itens(f)->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"))->AsString(),
                  QStringLiteral("E"));
    // Only this save carries out the marked deletions. It removes the items and keeps the
    // reduction itself, hence the counts 0 and 1.
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fmovto_ecf")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_freducaoz_old")), QStringLiteral("1"));
}

// The item editor on a reduction's item list, shown without its modal loop.
class CadDoctoECFJanelaItem : public CadDoctoECFJanela {
  protected:
    // Builds the reduction in memory with just the fields the editor reads from it, adds one open
    // row to its item list and shows the editor over that row. No document window and no saved
    // reduction are involved. Call it once per test, since the fixture holds a single editor and
    // reduction.
    TF_CadMovtoECF* AbrirEditor() {
        reducao_ = TClasseNegocio::Novo<TReducaoZ>(&Conexao());
        reducao_->cod_fcontribuinte = kContribuinte;
        reducao_->cod_festabelecimento = kEstabelecimento;
        reducao_->num_ecf = 1;
        reducao_->dta_reducaoz = TesteDoctoECF::kDiaReducao;
        reducao_->mapa_id = 41;
        reducao_->cod_fsistema = QStringLiteral("LEDRAVON01");
        // The selected coupon must be set before the editor is shown, because the new row takes
        // its NR_SEQ_OPER from it.
        reducao_->num_coo_sel = 121;
        TListaFilhos* itens = reducao_->ListaDoctoECFCupomItens();
        itens->LimparFilho();
        itens->IncluirFilho();
        // The editor gets a plain pointer, so the fixture keeps ownership and must hold the
        // reduction for as long as the editor lives.
        editor_.reset(
            TF_CadastroFilhoPadrao::Criar<TF_CadMovtoECF>(nullptr, &Conexao(), reducao_.get()));
        editor_->SetTipoOperacao(toInclusao);
        editor_->SetDataSetFilho(itens->DataSetControle());
        editor_->SetListaFilhos(itens);
        editor_->show();
        return editor_.get();
    }
    void TearDown() override {
        // The editor goes before the reduction it points to, and both go before the base fixture
        // is taken down.
        editor_.reset();
        reducao_.reset();
        CadDoctoECFJanela::TearDown();
    }
    // Hides the Campo of the parent fixture: in these tests the name reads the item row in the
    // editor, not the reduction's header.
    static TField* Campo(TF_CadMovtoECF* e, const char* nome) {
        return e->DataSetFilho()->FieldByName(QString::fromLatin1(nome));
    }

    // Declared before editor_, so that it is destroyed after it even without the explicit resets.
    TNegocioPtr<TReducaoZ> reducao_;
    std::unique_ptr<TF_CadMovtoECF> editor_;
};

TEST_F(CadDoctoECFJanelaItem, ANewItemTakesTheReductionsKeyAndTheSelectedCoupon) {
    TF_CadMovtoECF* e = AbrirEditor();
    // AbrirEditor sets none of these fields on the row; they all have to come from the reduction.
    // The sequence has no fixed value, so it is only required to be positive.
    EXPECT_EQ(Campo(e, "COD_FESTABELECIMENTO")->AsString(), kEstabelecimento);
    EXPECT_EQ(Campo(e, "NUM_ECF")->AsInteger(), 1);
    EXPECT_EQ(Campo(e, "DTA_MOVTO_ECF")->AsDate(), TesteDoctoECF::kDiaReducao);
    EXPECT_EQ(Campo(e, "NR_SEQ_OPER")->AsString(), QStringLiteral("121"));
    EXPECT_EQ(Campo(e, "COD_FSISTEMA")->AsString(), QStringLiteral("LEDRAVON01"));
    EXPECT_GT(Campo(e, "NUM_FMOVTO_ECF")->AsInteger(), 0);
    EXPECT_EQ(e->edtRDZ->text(), QStringLiteral("41"));
}

TEST_F(CadDoctoECFJanelaItem, TheTaxCalculatorsCompleteBaseRateAndValue) {
    TF_CadMovtoECF* e = AbrirEditor();
    Campo(e, "VLR_ITEM")->SetAsFloat(100);
    Campo(e, "VLR_ICMS_NT_NI")->SetAsFloat(10);
    Campo(e, "VLR_ICMS_ISENTO")->SetAsFloat(5);
    Campo(e, "ALQ_ICMS")->SetAsFloat(18);
    // The handler is called directly in place of a real focus change. The base is the item less
    // its untaxed and exempt parts, 100 - 10 - 5 = 85, and 18 % of 85 is 15.30.
    e->EditorDeixado(e->E_BaseCalcIcms);
    EXPECT_DOUBLE_EQ(Campo(e, "VLR_BC_ICMS")->AsFloat(), 85.0);
    EXPECT_DOUBLE_EQ(Campo(e, "VLR_ICMS")->AsFloat(), 15.30);

    // PIS on entering its base: the item's value at 1,65 %; a rate left at 0 clears the value.
    Campo(e, "ALQ_PIS")->SetAsFloat(1.65);
    // This is the entering handler, unlike the ICMS step. The PIS base takes the full 100, without
    // deducting the 10 and 5, and 1.65 % of it is 1.65.
    e->EditorEntrou(e->E_BaseCalcPis);
    EXPECT_DOUBLE_EQ(Campo(e, "VLR_BC_PIS")->AsFloat(), 100.0);
    EXPECT_DOUBLE_EQ(Campo(e, "VLR_PIS")->AsFloat(), 1.65);
    Campo(e, "ALQ_PIS")->SetAsFloat(0);
    e->EditorDeixado(e->E_AliqPis);
    EXPECT_DOUBLE_EQ(Campo(e, "VLR_PIS")->AsFloat(), 0.0);
    // A value typed with no rate gives the rate.
    Campo(e, "VLR_COFINS")->SetAsFloat(7.6);
    // The missing base is filled with the item's 100 first, and then 7.6 / 100 gives a rate of 7.6
    // %. The zero rate does not clear the value here, because the editor being left is the value's
    // own.
    e->EditorDeixado(e->E_ValorCofins);
    EXPECT_DOUBLE_EQ(Campo(e, "VLR_BC_COFINS")->AsFloat(), 100.0);
    EXPECT_DOUBLE_EQ(Campo(e, "ALQ_COFINS")->AsFloat(), 7.6);
}

// The same editor passes through three situations in a row, so each one must also undo what the
// previous one closed or opened.
TEST_F(CadDoctoECFJanelaItem, APisSituationDrivesTheRateEditorsAndTheCofinsSituation) {
    TF_CadMovtoECF* e = AbrirEditor();
    Campo(e, "VLR_ITEM")->SetAsFloat(100);
    // Rate and value start above zero so that the per-unit case has something to clear.
    Campo(e, "ALQ_PIS")->SetAsFloat(1.65);
    Campo(e, "VLR_PIS")->SetAsFloat(1.65);
    struct Caso {
        int cst;
        bool porQuantidade;
        bool natureza;
    };
    // 3: rate per unit; 4: single-phase, with revenue nature; 1: the plain rate.
    for (const Caso& c : {Caso{3, true, false}, Caso{4, false, true}, Caso{1, false, false}}) {
        const QString cst = QString::number(c.cst);
        // The combo is loaded with the situation, the field is set and the close-up handler is
        // called, which together stand for a user picking it from the list.
        e->lcc_CodSitTribPis->SetarValorPadrao(TCST_PIS::SQLComboCSTPisPorTipoDoctoFiscal(
            QStringLiteral("3"), QStringLiteral("0"), cst, kContribuinte));
        Campo(e, "COD_FCST_PIS")->SetAsInteger(c.cst);
        e->lcc_CodSitTribPisCloseUp();
        EXPECT_EQ(e->E_AliqPis->isEnabled(), !c.porQuantidade) << c.cst;
        EXPECT_EQ(e->E_ValorPis->isEnabled(), !c.porQuantidade) << c.cst;
        EXPECT_EQ(e->E_Nat_Rec->isEnabled(), c.natureza) << c.cst;
        EXPECT_EQ(Campo(e, "COD_FCST_COFINS")->AsInteger(), c.cst);
        if (c.porQuantidade) {
            EXPECT_DOUBLE_EQ(Campo(e, "ALQ_PIS")->AsFloat(), 0.0);
            EXPECT_DOUBLE_EQ(Campo(e, "VLR_PIS")->AsFloat(), 0.0);
        }
    }
}

}  // namespace
