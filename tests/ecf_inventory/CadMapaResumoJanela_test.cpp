// The summary map windows offscreen: the emergency page (day lists, search, difference filter,
// marks and generation, a failing day kept as it was), the coupon items saved with a map, and
// the rate-line editor's arithmetic under each rounding.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "BancoEsquemaTeste.h"
#include "TesteBanco.h"
#include "TesteMapaEmergencial.h"
#include "TesteTabelas.h"
#include "U_CadMapaResumo.h"
#include "U_CadMapaResumoALQ.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_ListaFilhos.h"
#include "U_MR_CAB.h"
#include "U_MapaResumo.h"
#include "U_MensagemRoteirizada.h"

namespace {

using namespace TesteMapaEmergencial;

// The texts are compared whole against the list of messages shown, so a change of wording, accent
// or punctuation on the page fails the tests.
const QString kMsgSemMovimento =
    QStringLiteral("É Necessário Informar ao menos um movimento para geração do Mapa Emergencial!");
const QString kMsgSucessoMapa = QStringLiteral("Geração de Mapa Emergencial efetuada com sucesso!");

// Database rows surround the window's life: the scenario is written before the base fixture sets
// up and the maps are cleared after it tears down. The helpers split the work: Valor reads what
// was stored, Textos and Detalhes read what the user was told, and Gerar, Escolher and PaginaMarco
// bring the page to a known state.
class CadMapaResumoJanela : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // Clearing goes first in the same batch, because the tests count all of tab_mr_cab and a
        // map left by an interrupted run would change the counts.
        TesteBanco::Executar(SQLLimparMapas() + QLatin1Char(';') + SQLCenario());
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(SQLLimparMapas());
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }
    // Serves as failure output when saving a map does not return to browsing: the detail of each
    // message is added to its text.
    QString Detalhes() const {
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto + QLatin1Char('|') + m.Detalhe;
        return t.join(QLatin1Char('\n'));
    }
    // The list grows until msg_->Limpar() is called. A test that compares the whole list clears it
    // first, while one that does not looks only at the last entry.
    QStringList Textos() const {
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto;
        return t;
    }
    // Maps of unit 1 generated beforehand for the days given.
    void Gerar(const QDate& de, const QDate& ate) {
        TMapaResumo g(&Conexao());
        g.Licenca = kLicenca;
        // An ASSERT in a helper leaves only the helper. The calling test goes on, so a failed
        // generation is followed by failures in the checks that depend on it.
        ASSERT_TRUE(g.GravarMapaResumoNovo(kContribuinte, kEstabelecimento, de, ate, 1));
    }
    static void Escolher(TComboValores* c, const QString& valor) {
        // The search is by stored value, not by the text shown. An absent value gives -1, and the
        // assertion then returns before setCurrentIndex(-1) could leave the combo with no choice.
        const int i = c->Values().indexOf(valor);
        ASSERT_GE(i, 0) << valor.toStdString();
        c->setCurrentIndex(i);
    }
    // The emergency page of unit 1 in March 2024, searched.
    TF_CadMapaResumo* PaginaMarco() {
        auto* f = Abrir<TF_CadMapaResumo>();
        f->BB_GerarMapaEmergencial->click();
        Escolher(f->CB_Estabelecimento, kEstabelecimento);
        Escolher(f->CB_ECF, QStringLiteral("001"));
        Escolher(f->CB_Mes, QStringLiteral("3"));
        f->SE_Ano->setValue(2024);
        // The day combos depend on month and year, so the period is refreshed after both are set
        // and before the search. The first and last day are left as this call chooses them.
        f->AtualizaPeriodo();
        f->BB_PesquisaMapaEmerg->click();
        return f;
    }
    // Returns the two-digit days in the dataset's own order, so 01/03/2024 gives "01". The walk
    // moves the current row and ends past the last one; a caller that needs a current row must
    // position it again.
    static QStringList Dias(TClientDataSet* ds) {
        QStringList d;
        for (ds->First(); !ds->Eof(); ds->Next())
            d << ds->FieldByName(QStringLiteral("DATA"))
                     ->AsDateTime()
                     .date()
                     .toString(QStringLiteral("dd"));
        return d;
    }
};

// One window is taken through the whole page: missing parameters, the day list with and without
// the difference filter, generation refused with nothing marked, then one day generated. Each
// stage relies on the state left by the one before, so the steps cannot be reordered freely.
TEST_F(CadMapaResumoJanela, EmergencyPageListsDaysAndNeedsAMarkedOne) {
    auto* f = Abrir<TF_CadMapaResumo>();
    EXPECT_TRUE(f->BB_GerarMapaEmergencial->isEnabled());
    f->BB_GerarMapaEmergencial->click();
    ASSERT_TRUE(f->EmergenciaVisivel());
    EXPECT_FALSE(f->BB_GerarMapaEmergencial->isEnabled());
    EXPECT_TRUE(
        f->L_TituloForm()->text().endsWith(QStringLiteral("(Geração de Mapa Emergencial)")));

    // The search parameters, in their order.
    EXPECT_TRUE(f->BB_PesquisaMapaEmerg->isEnabled());
    EXPECT_TRUE(f->TS_MapaEmergencial->isEnabled());
    Escolher(f->CB_Estabelecimento, kEstabelecimento);
    EXPECT_TRUE(f->BB_PesquisaMapaEmerg->isEnabled());
    f->BB_PesquisaMapaEmerg->click();
    // Month and ECF are both missing here and the month is the one reported. QStringList::value
    // gives an empty string for index -1, so if no message came the check fails without reading
    // outside the list.
    EXPECT_EQ(Textos().value(Textos().size() - 1), QStringLiteral("Mês não informado!"));
    // February of a leap year.
    Escolher(f->CB_Mes, QStringLiteral("2"));
    // 2024 is divisible by 4, so February has 29 days: the combos must hold indexes 0 to 28, with
    // "29" at the last.
    f->SE_Ano->setValue(2024);
    f->AtualizaPeriodo();
    for (TComboValores* c : {f->CB_DiaInicial, f->CB_DiaFinal}) {
        ASSERT_EQ(c->count(), 29);
        EXPECT_EQ(c->itemText(0), QStringLiteral("01"));
        EXPECT_EQ(c->itemText(28), QStringLiteral("29"));
    }
    EXPECT_EQ(f->CB_DiaInicial->Text(), QStringLiteral("01"));
    EXPECT_EQ(f->CB_DiaFinal->Text(), QStringLiteral("29"));
    f->BB_PesquisaMapaEmerg->click();
    // With establishment and month filled in, the same click now reaches the check of the ECF,
    // which is still empty.
    EXPECT_EQ(Textos().value(Textos().size() - 1), QStringLiteral("ECF não informado!"));

    // March: 02/03 already has its map, so only 01/03 differs.
    Gerar(kDia2, kDia2);
    // Drops the two refusals collected above; otherwise the check that the March search raises no
    // message would fail on them.
    msg_->Limpar();
    // Closing here leaves only the emergency page: the window goes on in use and its button is
    // enabled again.
    f->BB_FecharClick();
    EXPECT_FALSE(f->EmergenciaVisivel());
    EXPECT_TRUE(f->BB_GerarMapaEmergencial->isEnabled());
    f = PaginaMarco();
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
    // Taken from the window returned by the second opening, and used through the later searches
    // and filter changes, so the page has to keep the same dataset object.
    TClientDataSet* ds = f->cds_MapaEmergencial();
    EXPECT_EQ(Dias(ds), QStringList{QStringLiteral("01")});
    // The filter starts switched on, showing only days whose map differs from the items. This
    // click turns it off and 02/03 appears too, although its map is up to date.
    f->chkExibirDiferenca->click();
    EXPECT_EQ(Dias(ds), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));

    f->tbtDesmarcarTodos->click();
    f->BB_GerarMapa->click();
    EXPECT_EQ(Textos(), QStringList{kMsgSemMovimento});
    // The single map is the one generated beforehand for 02/03, so the refused click wrote
    // nothing.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_mr_cab")), QStringLiteral("1"));

    // One marked day generates; the list is searched again.
    msg_->Limpar();
    f->chkExibirDiferenca->click();
    ASSERT_EQ(Dias(ds), QStringList{QStringLiteral("01")});
    f->tbtMarcarTodos->click();
    f->BB_GerarMapa->click();
    EXPECT_EQ(Textos(), QStringList{kMsgSucessoMapa});
    // Both days are read in one string: 01/03 has gained a map of 175.00 and 02/03 still has its
    // 80.00.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(to_char(dta_movimento, 'DD') || ':' || "
                                   "vlr_tot_liq, ',' order by dta_movimento) from tab_mr_cab")),
              QStringLiteral("01:175.00,02:80.00"));
    // 01/03 keeps its difference: the list sums the items before cancellations.
    EXPECT_EQ(Dias(ds), QStringList{QStringLiteral("01")});
}

TEST_F(CadMapaResumoJanela, AFailingDayIsReportedAloneAndKeepsItsMaps) {
    Gerar(kDia2, kDia2);
    // The map's number is kept along with its total, so a map deleted and written again under a
    // new number is noticed even when the total is equal.
    const QString antes = Valor(
        QStringLiteral("select string_agg(num_id || ':' || vlr_tot_liq, ',') from tab_mr_cab"));
    // Added only after 02/03 has its map, so the day has a stored result to lose when its new
    // generation fails. The last argument, "I", is what the error message must quote.
    TesteBanco::Executar(
        SQLItemSat(7, 1, kDia2, QStringLiteral("12"), 9.00, 0, 0, QStringLiteral("I")));
    auto* f = PaginaMarco();
    // Turns the difference filter off before marking, so the good day and the failing day are both
    // listed and go through the same generation.
    f->chkExibirDiferenca->click();
    f->tbtMarcarTodos->click();
    msg_->Limpar();
    f->BB_GerarMapa->click();
    const QStringList textos = Textos();
    // One message means that no success text accompanies the failure. It is an assertion because
    // first() may not be called on an empty list.
    ASSERT_EQ(textos.size(), 1) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.first().contains(QStringLiteral("02/03/2024")))
        << textos.first().toStdString();
    EXPECT_TRUE(textos.first().contains(QStringLiteral("\"I\""))) << textos.first().toStdString();
    // 02/03 as it was; 01/03 has its new map.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(num_id || ':' || vlr_tot_liq, ',') from "
                                   "tab_mr_cab where dta_movimento = date '2024-03-02'")),
              antes);
    // The refusal of one day must not undo the other: 01/03 had no map before the click and has
    // exactly one after it.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_mr_cab where dta_movimento = "
                                   "date '2024-03-01'")),
              QStringLiteral("1"));
}

// The emergency button is checked on entering and leaving insertion and on entering alteration;
// then one coupon item is replaced and the result is read from the table, not from the window's
// datasets.
TEST_F(CadMapaResumoJanela, EditingDisablesTheEmergencyButtonAndSavesTheCouponItems) {
    Gerar(kDia1, kDia1);
    auto* f = Abrir<TF_CadMapaResumo>();
    f->CB_PeriodoAuto()->setChecked(false);
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_FALSE(f->BB_GerarMapaEmergencial->isEnabled());
    // The handler that left the emergency page in the first test here gives up the insertion. The
    // window stays open and returns to browsing, ready for the alteration below.
    f->BB_FecharClick();
    ASSERT_EQ(f->TipoOperacao(), toBrowser);
    EXPECT_TRUE(f->BB_GerarMapaEmergencial->isEnabled());

    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_FALSE(f->BB_GerarMapaEmergencial->isEnabled());
    TMRCAB* mapa = f->MapaResumo();
    // The item list follows the selected coupon. The new item must therefore carry the same
    // number, 10, in NR_SEQ_OPER.
    ASSERT_EQ(mapa->num_coo_sel, 10);
    TListaFilhos* itens = mapa->ListaDoctoECFCupomItens();
    TClientDataSet* ds = itens->DataSetControle();
    ASSERT_EQ(ds->RecordCount(), 2);
    // The item of 100.00 goes, one of 12.34 comes.
    for (ds->First(); !ds->Eof(); ds->Next())
        if (ds->FieldByName(QStringLiteral("NUM_FMOVTO_ECF"))->AsInteger() == 1)
            break;
    // Deletion acts on the row the dataset stands on, which is why the loop stops at item 1 and
    // nothing may move the cursor in between.
    f->FM_ItensCupom->TB_ExcluirClick();
    itens->IncluirFilho();
    // Values go straight into the open row, without the item window, so the columns that tie the
    // item to its coupon have to be given here as well.
    const auto definir = [ds](const char* campo, const QVariant& v) {
        ds->FieldByName(QString::fromLatin1(campo))->SetValue(v);
    };
    definir("COD_FCONTRIBUINTE", kContribuinte);
    definir("COD_FESTABELECIMENTO", kEstabelecimento);
    definir("NUM_ECF", 1);
    definir("DTA_MOVTO_ECF", kDia1);
    definir("NR_SEQ_OPER", QStringLiteral("10"));
    definir("NUM_FMOVTO_ECF", 50);
    definir("COD_FPRODUTO", QStringLiteral("P1"));
    definir("COD_FTIPO_ATIV_ITEM", 0);
    definir("COD_FBARRAS", QStringLiteral("7890001"));
    definir("VLR_ITEM", 12.34);
    // Posted before saving, so that the row is complete in the list when the map is written.
    ds->Post();
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << Detalhes().toStdString();
    // Item 1 is gone, item 2 keeps its 50.00 and item 50 has been added with 12.34, which shows
    // that deletion and insertion reached the table in the same save.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(num_fmovto_ecf || ':' || vlr_item, ',' "
                                   "order by num_fmovto_ecf) from tab_fmovto_ecf where "
                                   "nr_seq_oper = '10'")),
              QStringLiteral("2:50.00,50:12.34"));
}

// The rate-line editor under the map's rounding.
class CadMapaResumoALQ : public TesteJanelaTabela {};

// Each case builds its own map, line and editor, puts three values in the line and runs one exit
// handler. The handler run decides the direction: from base to tax, or from tax to base.
TEST_F(CadMapaResumoALQ, TaxAndBaseFollowEachOtherUnderTheMapsRounding) {
    struct Caso {
        const char* nome;
        int arredondamento;
        double base, aliquota, tributo;
        bool saiDoTributo;
        double baseEsperada, tributoEsperado;
    };
    // At 12.37 percent, 10.00 gives 1.237, which mode 0 cuts to 1.23 and mode 1 rounds to 1.24. In
    // the other direction, 18.00 / 0.18 gives 100.00 and replaces the 55.55 typed before. A zero
    // rate clears the 9.99 of tax and leaves the base alone.
    const Caso casos[] = {
        {"truncated 100.00 at 17.5", 0, 100.00, 17.5, 0, false, 100.00, 17.50},
        {"truncated 33.33 at 7 cuts 2.3331", 0, 33.33, 7, 0, false, 33.33, 2.33},
        {"truncated 10.00 at 12.37", 0, 10.00, 12.37, 0, false, 10.00, 1.23},
        {"NBR5891 10.00 at 12.37", 1, 10.00, 12.37, 0, false, 10.00, 1.24},
        {"no rate, no tax", 0, 50.00, 0, 9.99, false, 50.00, 0},
        {"tax 18.00 at 18 sets the base", 0, 55.55, 18, 18.00, true, 100.00, 18.00},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        auto mapa = TClasseNegocio::Novo<TMRCAB>(&Conexao());
        // The rounding belongs to the map, not to the line, so it is set before the editor is
        // created with that map.
        mapa->flg_tp_arredondamento = k.arredondamento;
        TListaFilhos* lista = mapa->ListaMRDET();
        lista->IncluirFilho();
        // The editor receives bare pointers to the map and its list. It is deleted at the end of
        // each turn, before the map's owning pointer goes out of scope.
        auto* ed =
            TF_CadastroFilhoPadrao::Criar<TF_CadMapaResumoALQ>(nullptr, &Conexao(), mapa.get());
        ed->SetTipoOperacao(toInclusao);
        ed->SetListaFilhos(lista);
        ed->SetDataSetFilho(lista->DataSetControle());
        ed->show();
        TClientDataSet* ds = lista->DataSetControle();
        // The new line already carries its kind of tax and of taxation before any value is typed.
        EXPECT_EQ(ds->FieldByName(QStringLiteral("FLG_TP_IMPOSTO"))->AsString(),
                  QStringLiteral("ICMS"));
        EXPECT_EQ(ds->FieldByName(QStringLiteral("FLG_TP_TRIBUTACAO"))->AsString(),
                  QStringLiteral("T"));
        ds->FieldByName(QStringLiteral("VLR_BASE_CALC"))->SetAsFloat(k.base);
        ds->FieldByName(QStringLiteral("ALQ_TRIBUTACAO"))->SetAsFloat(k.aliquota);
        ds->FieldByName(QStringLiteral("VLR_TRIBUTACAO"))->SetAsFloat(k.tributo);
        // The handlers are called directly because writing to the dataset moves no focus, so no
        // exit event would come from the fields.
        if (k.saiDoTributo)
            ed->E_VlrTributacaoExit();
        else
            ed->E_BaseCalcExit();
        EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("VLR_BASE_CALC"))->AsFloat(),
                         k.baseEsperada);
        EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("VLR_TRIBUTACAO"))->AsFloat(),
                         k.tributoEsperado);
        ed->reject();
        delete ed;
    }
}

}  // namespace
