// The checks an other document passes when it is stored: totals against the items by kind,
// the entry date of a freight document, the extemporaneous date, the item checks of a
// consumer note, the emitter stored as third party and the items' codes an F100 clears.

#include <functional>

#include "TesteDoctoEx.h"
#include "U_DoctoExItem.h"

using namespace TesteDoctoEx;

namespace {

class DoctoExValidacao : public OutrosDocumentos {};

// One row of the table test. Preparar receives the document from Documento, still unsaved, and
// changes only what the case is about, so a refusal can be traced to that change.
struct CasoDoctoEx {
    const char* Nome;
    const char* Tipo;
    std::function<void(TDoctoEx&)> Preparar;
    QString Esperado;  // a part of the refusal's message; empty when the document is stored
};

TEST_F(DoctoExValidacao, DocumentsAreStoredOrRefusedWithNothingWritten) {
    // Each case starts from a document of 100.00 with one item of 100.00. The first one changes
    // nothing and is stored; in the second a single cent, 100.01 against 100.00, is enough for a
    // refusal, so the totals have no tolerance.
    const QList<CasoDoctoEx> casos = {
        {"F100 igual aos itens", "0", [](TDoctoEx&) {}, QString()},
        {"F100 com um centavo a mais", "0", [](TDoctoEx& d) { d.vlr_docto_ex = 100.01; },
         QStringLiteral("O Valor Total dos Itens (100,00) difere do Total do Documento (100,01)!")},
        {"consumidor: itens menos descontos, PIS ignorado", "1",
         [](TDoctoEx& d) {
             // The item is worth 100.00 less 10.00 of discount, so the document must say 90. The
             // PIS of 99 matches no item and is still accepted, since it isn't compared for this
             // kind.
             TClientDataSet* ds = d.ListaITEM()->DataSetControle();
             ds->Edit();
             ds->FieldByName(QStringLiteral("VLR_DESCONTO"))->SetValue(10.0);
             ds->Post();
             d.vlr_docto_ex = 90;
             d.vlr_pis = 99;
         },
         QString()},
        {"consumidor sem descontar", "1",
         [](TDoctoEx& d) {
             // The same discount, but the document keeps its 100.00. The items now total 90.00,
             // and the message has to show both amounts.
             TClientDataSet* ds = d.ListaITEM()->DataSetControle();
             ds->Edit();
             ds->FieldByName(QStringLiteral("VLR_DESCONTO"))->SetValue(10.0);
             ds->Post();
         },
         QStringLiteral("O Valor Total dos Itens (90,00) difere do Total do Documento (100,00)!")},
        {"frete com entrada antes do documento", "6",
         [](TDoctoEx& d) { d.dta_ent_sai_aquis_serv = DiaEx(14, 3); },
         QStringLiteral("A \"Data Entrada\" deve maior ou igual \"Data Docto\"!")},
        {"frete com entrada posterior", "6",
         [](TDoctoEx& d) { d.dta_ent_sai_aquis_serv = DiaEx(20, 3); }, QString()},
        {"extemporaneo do primeiro dia do mes", "0",
         [](TDoctoEx& d) {
             // The document is dated after 14 March, as the freight case above shows by refusing
             // an entry on that day. So 1 March is earlier than the document and is refused all
             // the same: being in the same month is enough to fail.
             d.flg_docto_extemporaneo = QStringLiteral("S");
             d.dta_docto_extemporaneo = DiaEx(1, 3);
         },
         QStringLiteral("\"Data Extemporânea\" deve ser menor que a \"Data do Docto\"!")},
        {"extemporaneo do mes anterior", "0",
         [](TDoctoEx& d) {
             // The last days of February pass, which puts the limit at the start of the document's
             // month and not at its date.
             d.flg_docto_extemporaneo = QStringLiteral("S");
             d.dta_docto_extemporaneo = DiaEx(28, 2);
         },
         QString()},
        {"extemporaneo sem data", "3",
         [](TDoctoEx& d) {
             // The flag is 'S' but the date stays empty. The date is demanded only with the flag
             // set; the other cases leave both alone and never meet this check.
             d.vlr_servico = 100;
             d.flg_docto_extemporaneo = QStringLiteral("S");
         },
         QStringLiteral("A \"Data Extemporânea\" deve ser informada!")},
        {"energia sem descricao", "3", [](TDoctoEx& d) { d.des_docto_ex.clear(); },
         QStringLiteral("A \"Descrição do Documento\" deve ser informada!")},
        {"valor zero com item", "2", [](TDoctoEx& d) { d.vlr_docto_ex = 0; },
         QStringLiteral("0 \"Valor do Docto\" deve ser maior que zero!")},
    };
    for (const CasoDoctoEx& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // A new document for each case keeps the changes of one Preparar from reaching the next.
        auto d = Documento(QLatin1String(caso.Tipo));
        caso.Preparar(*d);
        const QString falha = FalhaEx([&] { d->Incluir(); });
        // An empty Esperado means the document must be stored together with its item. Otherwise
        // the refusal must contain the given text and leave no row of the document in the
        // database.
        if (caso.Esperado.isEmpty()) {
            EXPECT_EQ(falha, QString());
            EXPECT_EQ(Linhas(QStringLiteral("tab_fdocto_ex_item"), d->cod_fdocto_ex), 1);
        } else {
            EXPECT_TRUE(falha.contains(caso.Esperado)) << falha.toStdString();
            EXPECT_EQ(LinhasDocumento(d->cod_fdocto_ex), 0);
        }
    }
}

TEST_F(DoctoExValidacao, ConsumerItemWithoutUnitIsRefusedBeforeItsValue) {
    auto d = Documento(QStringLiteral("1"));
    TClientDataSet* ds = d->ListaITEM()->DataSetControle();
    // Documento already supplies a valid item, so the row is edited rather than added. It must be
    // posted before Incluir, which checks the items in the list.
    ds->Edit();
    ds->FieldByName(QStringLiteral("UND_ITEM"))->SetValue(QString());
    ds->Post();
    const QString falha = FalhaEx([&] { d->Incluir(); });
    EXPECT_TRUE(falha.contains(QStringLiteral("A \"Unidade do Item\" deve ser informada!")))
        << falha.toStdString();
    EXPECT_EQ(LinhasDocumento(d->cod_fdocto_ex), 0);

    // The item alone, as an import writes it: the unit comes before the value.
    auto item = TDoctoExItem::Create(c_.get(), nullptr);
    // Created without a parent, the item has no document to take the kind from. It is set to '1'
    // here because the unit is required by the checks of a consumer note.
    item->flg_docto_ex = QStringLiteral("1");
    item->cod_fproduto = QStringLiteral("PRD1");
    // No unit and no value were given, so the message returned tells which check runs first. It is
    // compared whole, unlike the one from the document above, where the text only has to be
    // contained.
    EXPECT_EQ(FalhaEx([&] { item->EfetuarPreValidacao(); }),
              QStringLiteral("A \"Unidade do Item\" deve ser informada!"));
}

TEST_F(DoctoExValidacao, StoredAsThirdPartyWithTheCodesAnF100Clears) {
    auto d = Documento(QStringLiteral("0"));
    d->flg_emitente = QStringLiteral("0");
    TClientDataSet* ds = d->ListaITEM()->DataSetControle();
    ds->Edit();
    // None of these three codes may survive in an F100: the first two are to be stored as null and
    // the NCM is to be replaced by 77000000.
    ds->FieldByName(QStringLiteral("COD_FCFOP"))->SetValue(1102);
    ds->FieldByName(QStringLiteral("COD_FTIPI"))->SetValue(3);
    ds->FieldByName(QStringLiteral("COD_FNCM"))->SetValue(QStringLiteral("22030000"));
    ds->Post();
    ASSERT_EQ(FalhaEx([&] { d->Incluir(); }), QString());
    // The emitter given was '0' and the stored one is '1', so the value set by the caller is
    // overridden on storing.
    EXPECT_EQ(Valor(QStringLiteral("select concat(flg_emitente, '/', chv_escrita) from "
                                   "tab_fdocto_ex where cod_fdocto_ex = %1")
                        .arg(d->cod_fdocto_ex)),
              QStringLiteral("1/202403"));
    // In PostgreSQL concat turns a null into an empty string. The coalesce calls write 'nulo'
    // instead, so that a cleared code can't be mistaken for one stored as empty text.
    EXPECT_EQ(Valor(QStringLiteral("select concat(cod_fncm, '/', coalesce(cod_fcfop::text, "
                                   "'nulo'), '/', coalesce(cod_ftipi::text, 'nulo')) from "
                                   "tab_fdocto_ex_item where cod_fdocto_ex = %1")
                        .arg(d->cod_fdocto_ex)),
              QStringLiteral("77000000/nulo/nulo"));
}

TEST_F(DoctoExValidacao, AListWithOnlyDeletedRowsTotalsZeroAndAnEmptyListIsRefused) {
    auto d = Documento(QStringLiteral("0"));
    TClientDataSet* ds = d->ListaITEM()->DataSetControle();
    ds->Edit();
    // The mark 'E' flags the row as deleted but leaves it in the dataset. The totals have to skip
    // it by this mark, so its 100.00 must give zero even though the list still has a row.
    ds->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"))->SetValue(QStringLiteral("E"));
    ds->Post();
    d->TotalizarItensServicos();
    EXPECT_EQ(d->TValorItem(), Currency());
    EXPECT_EQ(d->vlr_servico, 0.0);

    // Unlike the mark, this takes the rows out of the list. Incluir then refuses for lack of an
    // item, before anything of the document is written.
    d->ListaITEM()->LimparFilho();
    const QString falha = FalhaEx([&] { d->Incluir(); });
    EXPECT_TRUE(falha.contains(
        QStringLiteral("É necessário incluir pelo menos um item no Documento Fiscal")))
        << falha.toStdString();
    EXPECT_EQ(LinhasDocumento(d->cod_fdocto_ex), 0);
}

}  // namespace
