// The child editors of an other document offscreen, opened by a child grid over the document's
// lists: the item number and rates a new item takes, the PIS/COFINS calculators, the editors a
// kind and a bookkeeping period leave open, and what a new adjustment or CT-e key row shows.

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QPushButton>

#include "TesteDoctoExJanela.h"
#include "U_CadDoctoExAjIcms.h"
#include "U_CadDoctoExItem.h"
#include "U_DBEditVorstal.h"
#include "U_DoctoExAjICMS.h"
#include "U_DoctoExItem.h"
#include "U_FNotasCTe.h"
#include "U_NotasCTe.h"
#include "U_VorstalException.h"

using namespace TesteDoctoExJanela;

namespace {

// Documents are built in memory or stored with Incluir, and their child lists are edited through a
// grid that opens the real editor. NoNovoItem covers the insertion path; a test that needs
// alteration or another list prepares its own grid.
class CadDoctoExItemJanela : public TesteDoctoExJanelaBase {
  protected:
    // A posted item row of PRD1 with that number and value.
    static void ItemDex(TListaFilhos* Lista, qint64 Numero, double ValorItem = 50) {
        // Adds the row straight to the list, without the editor, so the number is the caller's
        // choice and no automatic numbering takes part.
        Lista->IncluirFilho();
        TClientDataSet* ds = Lista->DataSetControle();
        const QList<std::pair<const char*, QVariant>> valores = {
            {"COD_FDOCTO_EX_ITEM", Numero},
            {"COD_FPRODUTO", QStringLiteral("PRD1")},
            {"COD_FTIPO_ATIV_ITEM", 0},
            {"QTD_ITEM", 1.0},
            {"UND_ITEM", QStringLiteral("UN")},
            {"VLR_ITEM", ValorItem},
            {"FLG_ORIG_CRED", QStringLiteral("0")},
            {"COD_FCST_PIS", 50},
            {"COD_FCST_COFINS", 50},
            {"COD_FCST_ICMS", QStringLiteral("000")},
            {"FLG_NAT_FRETE", QStringLiteral("0")}};
        // Columns the dataset lacks are skipped, because FindField gives null for an unknown name.
        for (const auto& [campo, valor] : valores)
            if (TField* f = ds->FindField(QLatin1String(campo)))
                f->SetValue(valor);
        ds->Post();
    }
    // Moves the list's current row, which is the one ExcluirFilho acts on. The result must be
    // checked first, or another row would be deleted.
    static bool PosicionarDex(TListaFilhos* Lista, qint64 Numero) {
        return Lista->DataSetControle()->Locate(QStringLiteral("COD_FDOCTO_EX_ITEM"), Numero);
    }
    // What the item editor shows for a new row over the document's item list.
    template <class T = TF_CadDoctoExItem>
    bool NoNovoItem(TDoctoEx* d, const std::function<void(T*)>& Acao) {
        // The frame is local and the click lambda refers to it, so the whole visit to the editor
        // has to end before this function returns. Acao runs with the editor open, and the result
        // tells whether that happened.
        TF_FrameBase frame;
        Preparar(frame, d, d->ListaITEM(), &TDoctoExItem::staticMetaObject, &T::staticMetaObject);
        return NoEditor<T>(Acao, [&] { frame.TB_IncluirClick(); });
    }
    qint64 NumeroNovo(TDoctoEx* d) {
        // Starts at -1, which matches no expected number, so an editor that did not open cannot
        // pass for a valid answer.
        qint64 numero = -1;
        EXPECT_TRUE(
            NoNovoItem(d, std::function<void(TF_CadDoctoExItem*)>([&](TF_CadDoctoExItem* f) {
                           numero = CampoEditor(f, "COD_FDOCTO_EX_ITEM")->AsInteger();
                       })));
        return numero;
    }
    // A consumer note (several items allowed) with its header complete for saving.
    TDoctoEx* NotaConsumidor() {
        TDoctoEx* d = Documento(QStringLiteral("1"));
        d->cod_fmodelo = QStringLiteral("02");
        d->num_serie = QStringLiteral("1");
        return d;
    }
    // Turns a failure of the document's operations into its message, so that a test can compare it
    // with an empty string and show the reason. Exceptions of other types pass through and fail
    // the test.
    static QString Falha(const std::function<void()>& Acao) {
        try {
            Acao();
        } catch (const EVorstalException& e) {
            return e.Message;
        }
        return QString();
    }
    // Sends the focus-out event itself instead of moving the focus, which would depend on an
    // active window. sendEvent delivers it at once, so the calculations are done when this
    // returns.
    static void Sair(QWidget* Editor) {
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(Editor, &saida);
    }
};

// Three lists are tried: empty, with a stored item marked for deletion, and with a gap left by a
// removed new item. The last one is also saved, to show that the numbers do not collide in the
// database.
TEST_F(CadDoctoExItemJanela, NewItemsAreNumberedAfterTheHighestNumberInTheList) {
    // The first item of a new document.
    EXPECT_EQ(NumeroNovo(NotaConsumidor()), 1);

    // Two stored items, one of them marked for deletion: its number is still taken.
    TDoctoEx* d = NotaConsumidor();
    ItemDex(d->ListaITEM(), 1);
    ItemDex(d->ListaITEM(), 2);
    // Equals the two items at their default value of 50, which keeps the header's total in step
    // with its rows.
    d->vlr_docto_ex = 100;
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    // Reads the rows back as stored ones. Deleting one of them then marks it instead of dropping
    // it, which is the case under test.
    d->ListaITEM()->LerFilhos();
    ASSERT_TRUE(PosicionarDex(d->ListaITEM(), 2));
    d->ListaITEM()->ExcluirFilho();
    // The marked item 2 still counts as the highest number, so the next is 2 + 1 = 3 and not 2
    // again.
    EXPECT_EQ(NumeroNovo(d), 3);

    // Stored 1, new 2 and 3, the new 2 removed before saving: no number repeats and the document
    // saves.
    TDoctoEx* e = NotaConsumidor();
    ItemDex(e->ListaITEM(), 1);
    e->vlr_docto_ex = 50;
    ASSERT_EQ(Falha([&] { e->Incluir(); }), QString());
    e->ListaITEM()->LerFilhos();
    // Added after the reload, so 2 and 3 are new rows that the database does not know yet, beside
    // the stored 1.
    ItemDex(e->ListaITEM(), 2);
    ItemDex(e->ListaITEM(), 3);
    ASSERT_TRUE(PosicionarDex(e->ListaITEM(), 2));
    e->ListaITEM()->ExcluirFilho();
    // Items 1 and 3 remain. Counting rows would give 2 + 1 = 3, a number already in use, while the
    // highest number plus one gives 4.
    EXPECT_EQ(NumeroNovo(e), 4);
    // NumeroNovo only reports the number, so the row itself is added here before saving.
    ItemDex(e->ListaITEM(), 4);
    // Three items of 50 are left: 1, 3 and 4.
    e->vlr_docto_ex = 150;
    EXPECT_EQ(Falha([&] { e->Alterar(); }), QString());
    // The rows are aggregated in number order, and the gap at 2 shows that saving does not
    // renumber the items.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(cod_fdocto_ex_item::text, ',' order by "
                                   "cod_fdocto_ex_item) from tab_fdocto_ex_item where "
                                   "cod_fdocto_ex = %1")
                        .arg(e->cod_fdocto_ex)),
              QStringLiteral("1,3,4"));
}

TEST_F(CadDoctoExItemJanela, ANewItemTakesTheTaxpayersRatesAtTheDocumentDate) {
    struct Caso {
        const char* Tipo;
        const char* Emitente;
        QDate Data;
        double Pis;
        double Cofins;
    };
    // The first two cases share type and date and differ only in the issuer, which alone switches
    // between sale and entry rates. The other two change the date: entry rates go from 1.65 and
    // 7.6 in March to 1.1 and 5.1 in July, and the day before 2024 yields zero.
    const Caso casos[] = {
        {"1", "0", QDate(2024, 3, 15), 0.65, 3.0},  // own-issue consumer note: sale rates
        {"1", "1", QDate(2024, 3, 15), 1.65, 7.6},  // bought: entry rates
        {"2", "1", QDate(2024, 7, 1), 1.1, 5.1},    // entry rates in force in July
        {"6", "1", QDate(2023, 12, 31), 0, 0},      // no rate row yet
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.Tipo) + "/" + c.Emitente);
        TDoctoEx* d = Documento(QString::fromLatin1(c.Tipo), c.Data);
        // The issuer is set before the editor opens, because the rates are chosen when the new row
        // is created.
        d->flg_emitente = QString::fromLatin1(c.Emitente);
        EXPECT_TRUE(NoNovoItem(
            d, std::function<void(TF_CadDoctoExItem*)>([&](TF_CadDoctoExItem* f) {
                EXPECT_DOUBLE_EQ(CampoEditor(f, "ALQ_PIS")->AsFloat(), c.Pis);
                EXPECT_DOUBLE_EQ(CampoEditor(f, "ALQ_COFINS")->AsFloat(), c.Cofins);
                // These two fields link the item to its document and to the document's bookkeeping
                // period.
                EXPECT_EQ(CampoEditor(f, "COD_FDOCTO_EX")->AsInteger(), d->cod_fdocto_ex);
                EXPECT_EQ(CampoEditor(f, "CHV_ESCRITA")->AsInteger(), d->chv_escrita);
            })));
    }
}

TEST_F(CadDoctoExItemJanela, LeavingABaseOrValueCompletesTheTax) {
    TDoctoEx* d = Documento(QStringLiteral("3"));
    EXPECT_TRUE(NoNovoItem(d, std::function<void(TF_CadDoctoExItem*)>([&](TF_CadDoctoExItem* f) {
                               // An empty base is the item less its discount; the rate gives the
                               // value.
                               CampoEditor(f, "VLR_ITEM")->SetAsFloat(100);
                               CampoEditor(f, "VLR_DESCONTO")->SetAsFloat(10);
                               CampoEditor(f, "VLR_BASE_CALC_COFINS")->SetAsFloat(0);
                               CampoEditor(f, "ALQ_COFINS")->SetAsFloat(7.6);
                               // A base of 0 counts as empty, so it becomes 100 - 10 = 90, and 7.6
                               // % of 90 is 6.84. The rate was given, so it is the value that gets
                               // calculated.
                               Sair(f->E_ValCOFINS);
                               EXPECT_DOUBLE_EQ(CampoEditor(f, "VLR_BASE_CALC_COFINS")->AsFloat(),
                                                90);
                               EXPECT_DOUBLE_EQ(CampoEditor(f, "VLR_COFINS")->AsFloat(), 6.84);
                               // A typed value without a rate gives the rate.
                               CampoEditor(f, "VLR_BASE_CALC_PIS")->SetAsFloat(200);
                               CampoEditor(f, "ALQ_PIS")->SetAsFloat(0);
                               CampoEditor(f, "VLR_PIS")->SetAsFloat(3.3);
                               // A base already filled is kept: 200 stays instead of becoming the
                               // 90 used for COFINS. With the rate at 0 the calculation runs
                               // backwards, 3.3 / 200 = 1.65 %, and the typed value does not
                               // change.
                               Sair(f->E_BasePIS);
                               EXPECT_DOUBLE_EQ(CampoEditor(f, "ALQ_PIS")->AsFloat(), 1.65);
                               EXPECT_DOUBLE_EQ(CampoEditor(f, "VLR_PIS")->AsFloat(), 3.3);
                               // The PIS situation carries the COFINS one.
                               CampoEditor(f, "COD_FCST_PIS")->SetAsInteger(50);
                               // The close-up handler is called directly, as if 50 had just been
                               // picked in the list; setting the field above does not stand for
                               // that choice by itself.
                               f->CB_CSTPISCloseUp();
                               EXPECT_EQ(CampoEditor(f, "COD_FCST_COFINS")->AsInteger(), 50);
                               EXPECT_TRUE(f->CB_OperPrest->isEnabled());
                           })));
    // Outside F100 the CFOP is open; in F100 it stays closed.
    EXPECT_TRUE(NoNovoItem(Documento(QStringLiteral("0")),
                           std::function<void(TF_CadDoctoExItem*)>([](TF_CadDoctoExItem* f) {
                               // The product stays open in the same editor, which shows that this
                               // kind closes the CFOP by itself and not the whole form.
                               EXPECT_FALSE(f->CB_OperPrest->isEnabled());
                               EXPECT_TRUE(f->CB_Produto->isEnabled());
                           })));
}

// Choosing a product takes its activity type, description, ICMS rate and unit; only a consumer
// note takes its NCM too.
TEST_F(CadDoctoExItemJanela, AChosenProductFillsTheItem) {
    // Both kinds choose the same product, so the NCM is the only expected difference between the
    // two passes.
    for (const auto& [tipo, ncm] : {std::pair{"1", "77000000"}, std::pair{"2", ""}}) {
        SCOPED_TRACE(tipo);
        EXPECT_TRUE(NoNovoItem(
            Documento(QString::fromLatin1(tipo)),
            std::function<void(TF_CadDoctoExItem*)>([&](TF_CadDoctoExItem* f) {
                // A failed ASSERT leaves only this lambda, which is enough to skip the checks
                // below: they make sense only once the product has been chosen.
                ASSERT_TRUE(
                    EscolherDex(f->CB_Produto, QStringLiteral("PRD1"), QStringLiteral("Parafuso")));
                EXPECT_EQ(CampoEditor(f, "COD_FPRODUTO")->AsString(), QStringLiteral("PRD1"));
                EXPECT_EQ(CampoEditor(f, "DES_PRODUTO")->AsString(), QStringLiteral("Parafuso"));
                EXPECT_EQ(CampoEditor(f, "UND_ITEM")->AsString(), QStringLiteral("CX"));
                EXPECT_DOUBLE_EQ(CampoEditor(f, "ALQ_ICMS")->AsFloat(), 18);
                EXPECT_EQ(CampoEditor(f, "COD_FNCM")->AsString(), QLatin1String(ncm));
            })));
    }
}

// In an alteration of a period no longer active only the fields the kind does not use stay
// open, with the PIS/COFINS ones while the contributions book may be written.
TEST_F(CadDoctoExItemJanela, APeriodNoLongerActiveLeavesOpenWhatItsBooksAllow) {
    struct Caso {
        const char* Tipo;
        bool Contribuicoes;
        bool Fiscal;
        bool Confirmar;
        QStringList Abertos;
        QStringList Fechados;
    };
    // These are the object names of the PIS and COFINS editors, four for each tax. They are kept
    // together because the two taxes open and close as one group in all the cases.
    const QStringList pisCofins = {QStringLiteral("CB_CSTPIS"),    QStringLiteral("E_BasePIS"),
                                   QStringLiteral("E_PIS"),        QStringLiteral("E_ValPIS"),
                                   QStringLiteral("CB_CSTCOFINS"), QStringLiteral("E_BaseCOFINS"),
                                   QStringLiteral("E_COFINS"),     QStringLiteral("E_ValCOFINS")};
    // Kind 3 may write only contributions, so PIS and COFINS open while the ICMS situation stays
    // closed. Kind 0 may write only the fiscal book, and the two groups swap. Kind 1 may write
    // neither: the description is still open, but the confirm button is not.
    const Caso casos[] = {
        {"3",
         true,
         false,
         true,
         pisCofins +
             QStringList{QStringLiteral("E_Des_Complementar"), QStringLiteral("E_ValorDesc")},
         {QStringLiteral("CB_Produto"), QStringLiteral("E_ValorProd"), QStringLiteral("CB_CSTICMS"),
          QStringLiteral("LC_COD_FCCONTABIL")}},
        {"0",
         false,
         true,
         true,
         {QStringLiteral("CB_CSTICMS"), QStringLiteral("E_ValICMS"), QStringLiteral("E_Qtde")},
         pisCofins + QStringList{QStringLiteral("CB_Produto"), QStringLiteral("E_Des_Complementar"),
                                 QStringLiteral("CB_OperPrest")}},
        {"1",
         false,
         false,
         false,
         {QStringLiteral("E_Des_Complementar")},
         pisCofins + QStringList{QStringLiteral("E_Qtde")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Tipo);
        TDoctoEx* d = Documento(QString::fromLatin1(c.Tipo));
        // Alteration works on an existing row, so the list needs one before the grid is clicked.
        ItemDex(d->ListaITEM(), 1);
        // The three flags are set after the document is built and before the editor opens, since
        // the editor's state is checked as soon as it appears.
        d->setProperty("flgEscritaAtiva", false);
        d->setProperty("flgEscreveContrib", c.Contribuicoes);
        d->setProperty("flgEscreveFiscal", c.Fiscal);
        // The grid is prepared here because NoNovoItem clicks the insert button, and this test
        // needs the alter one.
        TF_FrameBase frame;
        Preparar(frame, d, d->ListaITEM(), &TDoctoExItem::staticMetaObject,
                 &TF_CadDoctoExItem::staticMetaObject);
        EXPECT_TRUE(NoEditor<TF_CadDoctoExItem>(
            [&](TF_CadDoctoExItem* f) {
                EXPECT_EQ(f->BB_Confirmar()->isEnabled(), c.Confirmar);
                // findChild gives null for a name it does not find, so each string in the lists
                // must be the exact object name of a widget in the editor.
                for (const QString& nome : c.Abertos)
                    EXPECT_TRUE(f->findChild<QWidget*>(nome)->isEnabled()) << nome.toStdString();
                for (const QString& nome : c.Fechados)
                    EXPECT_FALSE(f->findChild<QWidget*>(nome)->isEnabled()) << nome.toStdString();
                // The item number is closed in all three cases, whatever the books allow.
                EXPECT_FALSE(f->E_Item->isEnabled());
            },
            [&] { frame.TB_AlterarClick(); }));
    }
}

// The account lookup offers the logged tenant's accounts of the accounting year in force at the
// document date; before the first year it offers none.
TEST_F(CadDoctoExItemJanela, TheAccountLookupListsTheYearOfTheDocumentDate) {
    // Two accounting years start on the first of January of 2024 and 2025, with one account each
    // for this tenant. Account 12 belongs to 2024 as well but carries another licence, so it must
    // not show up. Its description also begins with "Caixa", which makes a missing licence filter
    // visible.
    TesteBanco::Executar(
        QStringLiteral(
            "INSERT INTO tab_exercicio_contabil (cod_fcontribuinte, cod_exercicio_contabil, "
            "dta_vigencia, msk_conta_contabil, msk_centro_custo, cnpj_licenca) VALUES "
            "('%1', 2024, date '2024-01-01', '9.9.99.999', '99.99', '%2'), "
            "('%1', 2025, date '2025-01-01', '9.99.9999', null, '%2');"
            "INSERT INTO tab_conta_contabil (cod_fcontribuinte, cod_conta_contabil, "
            "cod_exercicio_contabil, des_conta_contabil, des_num_conta_contabil, "
            "des_num_reduzido, cnpj_licenca) VALUES "
            "('%1', 10, 2024, 'Caixa Geral', '1102005', '00010', '%2'), "
            "('%1', 11, 2025, 'Banco Conta Movimento', '1020001', '00011', '%2'), "
            "('%1', 12, 2024, 'Caixa de outro cliente', '1102006', '00012', 'OUTRA')")
            .arg(kContribuinteDex, kLicencaDex));
    // The year in force is the latest one that has started by the document date. February 2025
    // therefore gives only the 2025 account, although 2024 had started too, and the last day of
    // 2023 comes before both.
    const std::pair<QDate, QStringList> casos[] = {
        {QDate(2024, 3, 15), {QStringLiteral("Caixa Geral")}},
        {QDate(2025, 2, 1), {QStringLiteral("Banco Conta Movimento")}},
        {QDate(2023, 12, 31), {}},
    };
    for (const auto& [data, esperadas] : casos) {
        SCOPED_TRACE(data.toString(Qt::ISODate).toStdString());
        EXPECT_TRUE(NoNovoItem(Documento(QStringLiteral("2"), data),
                               std::function<void(TF_CadDoctoExItem*)>([&](TF_CadDoctoExItem* f) {
                                   TLookupComboVorstal* c = f->LC_COD_FCCONTABIL;
                                   c->setFocus();
                                   // The percent sign is the SQL wildcard. Searching for it alone
                                   // leaves the lookup's own conditions on tenant and year as the
                                   // only limits on the result.
                                   QTest::keyClicks(c, QStringLiteral("%"));
                                   QTest::keyClick(c, Qt::Key_Return);
                                   QStringList contas;
                                   // Only entries with a " - " separator are accounts; other lines
                                   // of the list are ignored. section(…, 1, 1) takes the second
                                   // part, so "A - B - C" gives "B", the description being
                                   // compared.
                                   for (const QString& item : c->Items())
                                       if (item.contains(QLatin1String(" - ")))
                                           contas << item.section(QStringLiteral(" - "), 1, 1);
                                   EXPECT_EQ(contas, esperadas);
                                   // Closes the list before the editor itself is closed.
                                   c->hidePopup();
                               })));
    }
}

// One document feeds two different child editors, each with its own grid, row class and editor
// class. Both must copy what identifies the document into the new row without the user entering
// it.
TEST_F(CadDoctoExItemJanela, NewAdjustmentAndKeyRowsTakeTheDocumentsData) {
    TDoctoEx* d = Documento(QStringLiteral("6"));
    TF_FrameBase ajustes;
    Preparar(ajustes, d, d->ListaAjustesICMS(), &TDoctoExAjICMS::staticMetaObject,
             &TF_CadDoctoExAjIcms::staticMetaObject);
    EXPECT_TRUE(NoEditor<TF_CadDoctoExAjIcms>(
        [&](TF_CadDoctoExAjIcms* f) {
            EXPECT_EQ(CampoEditor(f, "COD_FDOCTO_EX")->AsInteger(), d->cod_fdocto_ex);
            EXPECT_EQ(CampoEditor(f, "FLG_DOCTO_EX")->AsString(), QStringLiteral("6"));
            // The test does not set the adjustment's start date. It has to arrive with the chosen
            // code, which is why it is read only after the choice.
            ASSERT_TRUE(
                EscolherDex(f->CB_Ajuste, QStringLiteral("SP02"), QStringLiteral("Diferencial")));
            EXPECT_EQ(CampoEditor(f, "dta_vigencia_ajuste")->AsDate(), QDate(2024, 1, 1));
        },
        [&] { ajustes.TB_IncluirClick(); }));

    // A second grid is needed because each one is prepared for a single list and editor.
    TF_FrameBase chaves;
    Preparar(chaves, d, d->ListaNotasCTe(), &TNotasCTe::staticMetaObject,
             &TF_FNotasCTe::staticMetaObject);
    EXPECT_TRUE(NoEditor<TF_FNotasCTe>(
        [&](TF_FNotasCTe* f) {
            // Establishment and participant are read from the lookups themselves, so this checks
            // what the user sees. The establishment is also closed, as it has to remain the
            // document's.
            EXPECT_EQ(f->E_Estabelecimento->Value(), kFilialDex);
            EXPECT_EQ(f->cb_Participante->Value(), QStringLiteral("P01"));
            EXPECT_FALSE(f->E_Estabelecimento->isEnabled());
            // Here the document's code goes into COD_FDOCTO_CTE, not COD_FDOCTO_EX as in the
            // adjustment row. The NF-e key is the one field checked that starts empty, for the
            // user to enter.
            EXPECT_EQ(CampoEditor(f, "COD_FDOCTO_CTE")->AsInteger(), d->cod_fdocto_ex);
            EXPECT_EQ(CampoEditor(f, "NUM_DOCTO_EX")->AsInteger(), d->num_docto_ex);
            EXPECT_TRUE(CampoEditor(f, "CHV_NFE")->AsString().isEmpty());
        },
        [&] { chaves.TB_IncluirClick(); }));
}

}  // namespace
