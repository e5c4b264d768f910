// The other-documents window offscreen: what a new document starts with, the header fields each
// kind closes, the values that follow the items, saving with its checks and the document
// offered again after a save, and the access-key and extemporaneous-date editors.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

#include "TesteDoctoExJanela.h"
#include "U_CadDoctoEx.h"
#include "U_CadDoctoExItem.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"

using namespace TesteDoctoExJanela;

namespace {

// The helpers write straight into the window's dataset and then raise by hand the signal or event
// a user action would have caused, because a value set on a field does not pass through its
// editor. A test therefore fills fields with CampoDex and calls EscolherTipo or SairDex wherever
// the window has to react.
class CadDoctoExJanela : public TesteDoctoExJanelaBase {
  protected:
    // Reads and writes go to the dataset field and not to the editor's text, so the tests see the
    // value that a save works with.
    static TField* CampoDex(TF_CadDoctoEx* f, const char* Nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(Nome));
    }
    // The user picks the kind in the combo.
    static void EscolherTipo(TF_CadDoctoEx* f, const QString& Tipo) {
        // Values() holds the stored codes in combo order, and a code need not equal its position.
        // A code the combo does not offer gives -1.
        const int i = f->E_IndDoc->Values().indexOf(Tipo);
        // A fatal assertion leaves only this helper. The calling test goes on with the previous
        // kind, so later failures may just be the consequence of this one.
        ASSERT_GE(i, 0);
        f->E_IndDoc->setCurrentIndex(i);
        // Qt raises activated only for a user's choice, not for setCurrentIndex, so it is emitted
        // here. The index is set first so that whatever listens already finds the new kind in the
        // combo.
        emit f->E_IndDoc->activated(i);
    }
    // The focus-out event is sent directly to the editor instead of moving the focus, so it does
    // not depend on the offscreen window being active. sendEvent returns after the event was
    // handled, so the recalculated values can be checked on the next line.
    static void SairDex(QWidget* Editor) {
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(Editor, &saida);
    }
    // The header columns whose editors are closed.
    static QSet<QString> Fechados(TF_CadDoctoEx* f) {
        // A set keeps one entry per column even when several controls share it, and a single
        // closed control is enough to report the column. Names are upper-cased to match the
        // literals in the tests. isEnabled is also false when a parent widget is disabled, so a
        // closed panel closes its columns too.
        QSet<QString> fechados;
        CadastroPadraoSuporte::ParaCadaControleVinculado(f->TS_DadosPrincipais(),
                                                         [&](QWidget* w, const QString& c) {
                                                             if (!w->isEnabled())
                                                                 fechados.insert(c.toUpper());
                                                         });
        return fechados;
    }
    // One item through the item frame and its editor, as the user types it.
    void IncluirItem(TF_CadDoctoEx* f, double ValorItem, double Desconto = 0, double Pis = 0) {
        // The two callables run in the opposite order to how they are written: the click in the
        // second opens the item editor, and the first then fills and confirms it. The amounts are
        // parameters because the header totals are derived from them, and the remaining fields are
        // the same for each item.
        EXPECT_TRUE(NoEditor<TF_CadDoctoExItem>(
            [&](TF_CadDoctoExItem* e) {
                CampoEditor(e, "COD_FPRODUTO")->SetAsString(QStringLiteral("PRD1"));
                CampoEditor(e, "COD_FTIPO_ATIV_ITEM")->SetAsInteger(0);
                CampoEditor(e, "FLG_ORIG_CRED")->SetAsString(QStringLiteral("0"));
                CampoEditor(e, "FLG_NAT_FRETE")->SetAsString(QStringLiteral("0"));
                CampoEditor(e, "QTD_ITEM")->SetAsFloat(1);
                CampoEditor(e, "UND_ITEM")->SetAsString(QStringLiteral("UN"));
                CampoEditor(e, "VLR_ITEM")->SetAsFloat(ValorItem);
                CampoEditor(e, "VLR_DESCONTO")->SetAsFloat(Desconto);
                CampoEditor(e, "COD_FCST_PIS")->SetAsInteger(50);
                CampoEditor(e, "COD_FCST_COFINS")->SetAsInteger(50);
                CampoEditor(e, "VLR_PIS")->SetAsFloat(Pis);
                e->BB_Confirmar()->click();
                // A refused item leaves the editor on screen, so being hidden is the sign of
                // acceptance. The last message is printed to tell why it was refused.
                EXPECT_FALSE(e->isVisible()) << UltimaMensagem().toStdString();
            },
            [&] { f->FM_ITEM->TB_Incluir()->click(); }));
    }
    // A new F100 document from P01 at the branch, dated 15/03/2024.
    TF_CadDoctoEx* NovoF100() {
        // No kind is chosen here, so the helper counts on the window proposing "0" by itself. The
        // document comes back still being inserted and without items, which lets a caller test the
        // save both with and without them.
        auto* f = Abrir<TF_CadDoctoEx>();
        f->BB_Incluir()->click();
        CampoDex(f, "COD_FESTABELECIMENTO")->SetAsString(kFilialDex);
        CampoDex(f, "COD_FPARTICIPANTE")->SetAsString(QStringLiteral("P01"));
        CampoDex(f, "DTA_DOCTO_EX")->SetAsDate(QDate(2024, 3, 15));
        CampoDex(f, "FLG_IND_OPER")->SetAsString(QStringLiteral("0"));
        return f;
    }
};

TEST_F(CadDoctoExJanela, ANewDocumentStartsAsAnF100OfTheServersDate) {
    auto* f = Abrir<TF_CadDoctoEx>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Demais Documentos"));
    f->BB_Incluir()->click();
    // Fatal, because the checks below read the fields of the new record.
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(CampoDex(f, "FLG_DOCTO_EX")->AsString(), QStringLiteral("0"));
    // The expected date is asked from the database server and not from the local clock, as the two
    // may be on different days.
    EXPECT_EQ(CampoDex(f, "DTA_DOCTO_EX")->AsDate(), Conexao().PegarDataServidorBD());
    EXPECT_EQ(CampoDex(f, "FLG_STATUS_REG")->AsInteger(), 1);
    EXPECT_EQ(CampoDex(f, "COD_FSISTEMA")->AsString(), QStringLiteral("LEDRAVON01"));
    EXPECT_EQ(CampoDex(f, "FLG_DOCTO_EXTEMPORANEO")->AsString(), QStringLiteral("N"));
    EXPECT_EQ(CampoDex(f, "COD_FCONTRIBUINTE")->AsString(), kContribuinteDex);
    // The document has its code before any save. The number itself is not fixed, so only its sign
    // is checked.
    EXPECT_GT(CampoDex(f, "COD_FDOCTO_EX")->AsInteger(), 0);
    // What an F100 does not use must be closed in the window, and the next loop checks that the
    // matching fields hold nothing, since the user could not correct a value left behind a closed
    // editor.
    for (QWidget* w : std::initializer_list<QWidget*>{
             f->E_Emitente, f->E_Modelo, f->E_Situa, f->E_Serie, f->E_Documento, f->E_Nfe,
             f->E_DtEntrada, f->E_BaseCalc, f->E_VlrIcms, f->CB_TipoFrete, f->E_CCOntabil})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (const char* c :
         {"FLG_EMITENTE", "COD_FMODELO", "COD_FSITUACAO", "NUM_SERIE", "NUM_DOCTO_EX", "CHV_NFE",
          "DTA_ENT_SAI_AQUIS_SERV", "VLR_ICMS", "FLG_IND_FRET", "COD_FCCONTABIL"})
        EXPECT_TRUE(CampoDex(f, c)->IsNull() || CampoDex(f, c)->AsString().isEmpty()) << c;
    // The comparison includes the order of the codes, which is the order the combo shows.
    EXPECT_EQ(f->E_IndOper->Values(),
              (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(f->L_IndOper->text(), QStringLiteral("Indicador de Operação Representativa"));

    // A consumer note: third-party issue proposed, still open to change.
    EscolherTipo(f, QStringLiteral("1"));
    EXPECT_EQ(CampoDex(f, "FLG_EMITENTE")->AsString(), QStringLiteral("1"));
    EXPECT_TRUE(f->E_Emitente->isEnabled());
    EXPECT_EQ(f->L_VlrServ->text(), QStringLiteral("Vlr Merc."));
    EXPECT_EQ(f->L_IndOper->text(), QStringLiteral("Indicador de Operação"));

    // From telecommunications back to F100: what F100 has no use for is emptied.
    EscolherTipo(f, QStringLiteral("2"));
    // Kind "2" leaves one of the three operation codes, so changing the kind must rebuild the
    // combo's list and not just its selection.
    EXPECT_EQ(f->E_IndOper->Values(), QStringList{QStringLiteral("0")});
    EXPECT_FALSE(f->E_Emitente->isEnabled());
    // These fields are open for kind "2" and are filled so that the switch back has something to
    // empty. Without them the null checks below would pass on fields that had not been touched.
    CampoDex(f, "COD_FMODELO")->SetAsString(QStringLiteral("21"));
    CampoDex(f, "COD_FSITUACAO")->SetAsString(QStringLiteral("00"));
    CampoDex(f, "NUM_SERIE")->SetAsString(QStringLiteral("A"));
    CampoDex(f, "NUM_DOCTO_EX")->SetAsInteger(10);
    CampoDex(f, "DTA_ENT_SAI_AQUIS_SERV")->SetAsDate(QDate(2024, 3, 20));
    EscolherTipo(f, QStringLiteral("0"));
    // Only null passes here, while the check on the new document also took empty text.
    for (const char* c :
         {"COD_FMODELO", "COD_FSITUACAO", "NUM_SERIE", "NUM_DOCTO_EX", "DTA_ENT_SAI_AQUIS_SERV"})
        EXPECT_TRUE(CampoDex(f, c)->IsNull()) << c;
}

// Each kind closes (and empties) the header fields it does not use; the document and service
// values follow the items and stay closed; from kind "2" on the emitter is fixed; only a freight
// document has the municipalities where its service starts and ends.
TEST_F(CadDoctoExJanela, EachKindClosesTheHeaderFieldsItDoesNotUse) {
    // Adjacent literals are joined by the compiler, so each piece except the last has to end in a
    // semicolon or two column names would fuse into one. Empty parts are skipped, so a doubled
    // semicolon adds nothing.
    const auto lista = [](const char* texto) {
        QSet<QString> s;
        for (const QString& c :
             QString::fromLatin1(texto).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            s.insert(c);
        return s;
    };
    // Columns expected closed for each kind in the table. VLR_SERVICO is also in the list of kind
    // "0", which does no harm because the sets are united.
    const QSet<QString> sempre =
        lista("COD_FDOCTO_EX;VLR_DOCTO_EX;VLR_SERVICO;DTA_DOCTO_EXTEMPORANEO");
    const QSet<QString> transporte = lista("COD_FMUNICIPIO_ORIG;COD_FMUNICIPIO_DEST");
    // Each entry lists what its kind closes beyond the common columns. For "2" that is 11 columns,
    // plus 4 common and 2 municipalities, so 17 are expected. For "6" it is 10 plus 4, so 14, with
    // the municipalities open.
    const std::pair<const char*, QSet<QString>> casos[] = {
        {"0", lista("FLG_EMITENTE;COD_FMODELO;COD_FSITUACAO;NUM_SERIE;NUM_SUB_SERIE;NUM_DOCTO_EX;"
                    "CHV_NFE;DTA_ENT_SAI_AQUIS_SERV;VLR_SERVICO;VLR_SERVICO_NT;"
                    "VLR_OUTRAS_DESPESAS;VLR_BASE_CALC_ICMS;VLR_ICMS;VLR_PIS_ST_RET;"
                    "VLR_COFINS_ST_RET;VLR_ISS;FLG_TP_CTE;CHV_CTE_REF;FLG_IND_FRET;COD_FCCONTABIL;"
                    "VLR_DESCONTO_EX;VLR_TERCEIROS_EX;VLR_BASE_CALC_ICMS_ST;VLR_ICMS_ST;"
                    "COD_INFORMACAO_FISCAL")},
        {"1", lista("FLG_IND_OPER;COD_FSITUACAO;CHV_NFE;DTA_ENT_SAI_AQUIS_SERV;DES_DOCTO_EX;"
                    "VLR_SERVICO_NT;VLR_OUTRAS_DESPESAS;VLR_BASE_CALC_ICMS;VLR_ICMS;"
                    "VLR_PIS_ST_RET;VLR_COFINS_ST_RET;VLR_ISS;FLG_TP_CTE;CHV_CTE_REF;FLG_IND_FRET;"
                    "VLR_TERCEIROS_EX;VLR_BASE_CALC_ICMS_ST;VLR_ICMS_ST;COD_INFORMACAO_FISCAL")},
        {"2", lista("FLG_EMITENTE;CHV_NFE;DES_DOCTO_EX;VLR_PIS_ST_RET;VLR_COFINS_ST_RET;VLR_ISS;"
                    "FLG_TP_CTE;CHV_CTE_REF;FLG_IND_FRET;VLR_BASE_CALC_ICMS_ST;VLR_ICMS_ST")},
        {"4", lista("FLG_EMITENTE;CHV_NFE;VLR_PIS_ST_RET;VLR_COFINS_ST_RET;VLR_ISS;FLG_TP_CTE;"
                    "CHV_CTE_REF;FLG_IND_FRET;COD_FCCONTABIL;VLR_DESCONTO_EX;VLR_TERCEIROS_EX")},
        {"6", lista("FLG_EMITENTE;DES_DOCTO_EX;VLR_SERVICO_NT;VLR_OUTRAS_DESPESAS;VLR_PIS_ST_RET;"
                    "VLR_COFINS_ST_RET;VLR_ISS;VLR_TERCEIROS_EX;VLR_BASE_CALC_ICMS_ST;"
                    "VLR_ICMS_ST")},
    };
    // One unsaved document goes through all the listed kinds, so a switch must also reopen what
    // the previous kind had closed: COD_FMODELO is closed under "0" and open again under "1".
    auto* f = Abrir<TF_CadDoctoEx>();
    f->BB_Incluir()->click();
    for (const auto& [tipo, fechados] : casos) {
        SCOPED_TRACE(tipo);
        EscolherTipo(f, QString::fromLatin1(tipo));
        // Equality works in both directions: a field closed by mistake fails as much as one left
        // open. A new bound editor on this tab that starts closed must therefore be added to the
        // lists.
        EXPECT_EQ(Fechados(f),
                  fechados + sempre +
                      (QLatin1String(tipo) == QLatin1String("6") ? QSet<QString>() : transporte));
    }
}

TEST_F(CadDoctoExJanela, AnF100IsSavedWithItsItemAndItsChecksStillApply) {
    TF_CadDoctoEx* f = NovoF100();
    IncluirItem(f, 100);
    // Neither total was typed; both come from the single item of 100.
    EXPECT_DOUBLE_EQ(CampoDex(f, "VLR_DOCTO_EX")->AsFloat(), 100);
    EXPECT_DOUBLE_EQ(CampoDex(f, "VLR_SERVICO")->AsFloat(), 100);
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // The period 202403 is derived from the document date of 15/03/2024. concat_ws skips nulls, so
    // a missing value would shorten the text and fail the comparison.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', count(*), max(vlr_docto_ex), "
                                   "max(chv_escrita)) from tab_fdocto_ex")),
              QStringLiteral("1|100.00|202403"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_ex_item")),
              QStringLiteral("1"));

    // The window shows the items less their discounts, while the document's check compares
    // with the items alone.
    f->BB_Incluir()->click();
    CampoDex(f, "COD_FPARTICIPANTE")->SetAsString(QStringLiteral("P01"));
    CampoDex(f, "FLG_IND_OPER")->SetAsString(QStringLiteral("0"));
    CampoDex(f, "DTA_DOCTO_EX")->SetAsDate(QDate(2024, 3, 15));
    // An item of 100 with a discount of 10 makes the window show 90. The check sets the items' 100
    // against that 90 and refuses the save, so the window stays in insertion.
    IncluirItem(f, 100, 10);
    EXPECT_DOUBLE_EQ(CampoDex(f, "VLR_DOCTO_EX")->AsFloat(), 90);
    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toInclusao);
    // Only the end of the message is compared, so text in front of it does not matter. The amounts
    // are expected with a decimal comma and two places.
    EXPECT_TRUE(UltimaMensagem().endsWith(
        QStringLiteral("O Valor Total dos Itens (100,00) difere do Total do Documento (90,00)!")))
        << UltimaMensagem().toStdString();
    // The one row is the document saved at the start of the test.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_ex")), QStringLiteral("1"));

    // Without items nothing is written and the typed values stay.
    TF_CadDoctoEx* g = NovoF100();
    // The description is open for an F100 and is not filled by NovoF100, so finding it after the
    // refusal shows that a value typed on top of the helper's also survives.
    CampoDex(g, "DES_DOCTO_EX")->SetAsString(QStringLiteral("Aluguel"));
    g->BB_Gravar()->click();
    EXPECT_TRUE(UltimaMensagem().contains(
        QStringLiteral("É necessário incluir pelo menos um item no Documento Fiscal")))
        << UltimaMensagem().toStdString();
    EXPECT_EQ(g->TipoOperacao(), toInclusao);
    EXPECT_EQ(CampoDex(g, "DES_DOCTO_EX")->AsString(), QStringLiteral("Aluguel"));
    EXPECT_EQ(CampoDex(g, "COD_FPARTICIPANTE")->AsString(), QStringLiteral("P01"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_ex")), QStringLiteral("1"));
}

TEST_F(CadDoctoExJanela, AfterAFreightDocumentTheNextOneStartsLikeIt) {
    auto* f = Abrir<TF_CadDoctoEx>();
    f->BB_Incluir()->click();
    // The kind comes before the values because changing it empties the fields the new kind has no
    // use for.
    EscolherTipo(f, QStringLiteral("6"));
    // QVariant lets text, numbers and dates share one list, and SetValue leaves the conversion to
    // each field.
    const QList<std::pair<const char*, QVariant>> valores = {
        {"COD_FESTABELECIMENTO", kFilialDex},
        {"COD_FPARTICIPANTE", QStringLiteral("P01")},
        {"FLG_IND_FRET", QStringLiteral("0")},
        {"FLG_IND_OPER", QStringLiteral("0")},
        {"COD_FMODELO", QStringLiteral("57")},
        {"COD_FSITUACAO", QStringLiteral("00")},
        {"NUM_DOCTO_EX", 77},
        {"DTA_DOCTO_EX", QDate(2024, 3, 15)},
        {"DTA_ENT_SAI_AQUIS_SERV", QDate(2024, 3, 20)},
        {"COD_FMUNICIPIO_ORIG", 3509502},
        {"COD_FMUNICIPIO_DEST", 3550308}};
    for (const auto& [campo, valor] : valores)
        CampoDex(f, campo)->SetValue(valor);
    IncluirItem(f, 80);
    EXPECT_DOUBLE_EQ(CampoDex(f, "VLR_SERVICO")->AsFloat(), 80);
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // Both dates fall in March 2024, so 202403 does not tell which of them gives the period.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', flg_docto_ex, chv_escrita, "
                                   "dta_ent_sai_aquis_serv, cod_fmunicipio_orig, "
                                   "cod_fmunicipio_dest) from tab_fdocto_ex")),
              QStringLiteral("6|202403|2024-03-20|3509502|3550308"));

    f->BB_Incluir()->click();
    // Field and combo are checked separately, because the combo could show one kind while the
    // record holds another.
    EXPECT_EQ(CampoDex(f, "FLG_DOCTO_EX")->AsString(), QStringLiteral("6"));
    EXPECT_EQ(f->E_IndDoc->Value(), QStringLiteral("6"));
    EXPECT_EQ(CampoDex(f, "COD_FESTABELECIMENTO")->AsString(), kFilialDex);
    EXPECT_EQ(CampoDex(f, "COD_FMODELO")->AsString(), QStringLiteral("57"));
    EXPECT_EQ(CampoDex(f, "COD_FSITUACAO")->AsString(), QStringLiteral("00"));
    // The test did not set the emitter: the window fills in "1" for this kind and keeps its editor
    // closed.
    EXPECT_EQ(CampoDex(f, "FLG_EMITENTE")->AsString(), QStringLiteral("1"));
    EXPECT_FALSE(f->E_Emitente->isEnabled());
    EXPECT_EQ(f->FlgConfigTipoDocto(), QStringLiteral("6"));
}

TEST_F(CadDoctoExJanela, HeaderValuesFollowTheItemsAndTheKeyEditorsTakeDigitsOnly) {
    auto* f = Abrir<TF_CadDoctoEx>();
    f->BB_Incluir()->click();
    EscolherTipo(f, QStringLiteral("3"));
    CampoDex(f, "COD_FPARTICIPANTE")->SetAsString(QStringLiteral("P01"));
    // The item carries a PIS of 1.65, which the header takes over further down.
    IncluirItem(f, 100, 0, 1.65);
    CampoDex(f, "VLR_ICMS_ST")->SetAsFloat(5);
    // The total is recalculated when the editor is left. The ICMS ST of 5 is added to the
    // document, 100 + 5 = 105, while the service value stays at the items' 100.
    SairDex(f->E_VlrIcmsST);
    EXPECT_DOUBLE_EQ(CampoDex(f, "VLR_DOCTO_EX")->AsFloat(), 105);
    EXPECT_DOUBLE_EQ(CampoDex(f, "VLR_SERVICO")->AsFloat(), 100);
    EXPECT_FALSE(f->E_VlrServ->isEnabled());
    EXPECT_FALSE(f->E_VlrDoc->isEnabled());
    // PIS left at 0 takes the items' PIS; a typed value stays.
    CampoDex(f, "VLR_PIS")->SetAsFloat(0);
    SairDex(f->E_VlrPIS);
    EXPECT_DOUBLE_EQ(CampoDex(f, "VLR_PIS")->AsFloat(), 1.65);
    // The typed 2 differs from the items' 1.65, so a header that was overwritten would show.
    CampoDex(f, "VLR_PIS")->SetAsFloat(2);
    SairDex(f->E_VlrPIS);
    EXPECT_DOUBLE_EQ(CampoDex(f, "VLR_PIS")->AsFloat(), 2);

    // Letters, typed or pasted, do not reach the access key.
    EscolherTipo(f, QStringLiteral("6"));
    for (TDBEditVorstal* e : {f->E_Nfe, f->E_CHaveRef, f->E_MunOrigem, f->E_MunDestino}) {
        ASSERT_TRUE(e->isEnabled()) << e->objectName().toStdString();
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("35a"));
        EXPECT_EQ(e->text(), QStringLiteral("35")) << e->objectName().toStdString();
        QGuiApplication::clipboard()->setText(QStringLiteral("12ab"));
        e->paste();
        // A paste containing letters is refused as a whole. If only its letters were dropped, the
        // text would have become 3512 or similar.
        EXPECT_EQ(e->text(), QStringLiteral("35")) << e->objectName().toStdString();
    }

    // The extemporaneous date opens with the box and is emptied when the box is cleared.
    EXPECT_FALSE(f->E_dtaExtemporanea->isEnabled());
    // The new document starts as not extemporaneous, so the first click ticks the box and the
    // second clears it.
    f->CH_Extemporaneo->click();
    EXPECT_TRUE(f->E_dtaExtemporanea->isEnabled());
    // A date is stored first so that clearing the box has something to empty.
    CampoDex(f, "DTA_DOCTO_EXTEMPORANEO")->SetAsDate(QDate(2024, 1, 10));
    f->CH_Extemporaneo->click();
    EXPECT_FALSE(f->E_dtaExtemporanea->isEnabled());
    EXPECT_TRUE(CampoDex(f, "DTA_DOCTO_EXTEMPORANEO")->IsNull());
}

}  // namespace
