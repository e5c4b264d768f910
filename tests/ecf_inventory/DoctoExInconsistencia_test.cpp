// The inconsistency viewer's fixing entry for other documents: the window kept for that use
// opens on the document in alteration with the listed items marked, is reused by the next call
// and closes when saved; an invalid filter does nothing.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

#include "TesteDoctoExJanela.h"
#include "U_CadDoctoEx.h"
#include "U_JanelasEcfInventario.h"
#include "U_RegistroAcertoInconsistencia.h"

using namespace TesteDoctoExJanela;

namespace {

// Ties each test to the one window that JanelaAcerto() keeps between calls. NotaGravada stores a
// document, Filtro turns its key into the request given to RegistroAcertoInconsistencia::Acertar,
// and Marcas reads back from the window which items were marked.
class DoctoExInconsistencia : public TesteDoctoExJanelaBase {
  protected:
    void TearDown() override {
        // A test that stops at a failed assertion leaves the kept window alive, and the next test
        // would then find it already open. It goes before the base is torn down; after a
        // successful save the pointer is null and the delete does nothing.
        delete TF_CadDoctoEx::JanelaAcerto();
        TesteDoctoExJanelaBase::TearDown();
    }
    // A stored consumer note with items 1 to 3.
    TDoctoEx* NotaGravada() {
        TDoctoEx* d = Documento(QStringLiteral("1"));
        d->cod_fmodelo = QStringLiteral("02");
        // Three items of 10.00 add up to the 30 given to vlr_docto_ex below. The two must change
        // together, because a consumer note whose items differ from its total is refused by
        // Incluir.
        for (qint64 n = 1; n <= 3; ++n) {
            d->ListaITEM()->IncluirFilho();
            TClientDataSet* ds = d->ListaITEM()->DataSetControle();
            const QList<std::pair<const char*, QVariant>> valores = {
                {"COD_FDOCTO_EX_ITEM", n},
                {"COD_FPRODUTO", QStringLiteral("PRD1")},
                {"COD_FTIPO_ATIV_ITEM", 0},
                {"VLR_ITEM", 10.0},
                {"UND_ITEM", QStringLiteral("UN")},
                {"FLG_ORIG_CRED", QStringLiteral("0")},
                {"COD_FCST_PIS", 50},
                {"COD_FCST_COFINS", 50},
                {"QTD_ITEM", 1.0},
                {"COD_FCST_ICMS", QStringLiteral("000")}};
            // FindField returns null for a column the dataset lacks, so such a column is skipped
            // instead of ending the test.
            for (const auto& [campo, valor] : valores)
                if (TField* f = ds->FindField(QLatin1String(campo)))
                    f->SetValue(valor);
            ds->Post();
        }
        d->vlr_docto_ex = 30;
        d->Incluir();
        return d;
    }
    // Copies the document's key field by field, so the request finds exactly the stored row. Call
    // it after Incluir, when the key that Acertar has to look up exists in the database.
    static TFiltroInconsistenciaFiscal Filtro(const TDoctoEx& d) {
        TFiltroInconsistenciaFiscal f;
        f.Origem = tdDoctoEX;
        f.CodFcontribuinte = d.cod_fcontribuinte;
        f.CodFestabelecimento = d.cod_festabelecimento;
        f.FlgDoctoFiscal = d.flg_docto_ex();
        f.CodFParticipante = d.cod_fparticipante;
        f.CodFsistema = d.cod_fsistema;
        f.ChvEscrita = d.chv_escrita;
        f.CodFDoctoFiscal = d.cod_fdocto_ex;
        return f;
    }
    // The image of each item row (4 marks an inconsistency), by item number.
    static QString Marcas(TF_CadDoctoEx* f) {
        TClientDataSet* ds = f->FM_ITEM->DS_Dados()->DataSet();
        QStringList marcas;
        // The walk leaves the dataset's cursor at the end. Sorting the pairs afterwards makes the
        // result independent of the order of the rows in the window; it sorts as text, which is
        // enough for one-digit item numbers.
        for (ds->First(); !ds->Eof(); ds->Next())
            marcas << QStringLiteral("%1:%2")
                          .arg(ds->FieldByName(QStringLiteral("COD_FDOCTO_EX_ITEM"))->AsInteger())
                          .arg(ds->FieldByName(QStringLiteral("FLG_IMG_STATUS_MANUTENCAO"))
                                   ->AsInteger());
        marcas.sort();
        return marcas.join(QLatin1Char(' '));
    }
};

TEST_F(DoctoExInconsistencia, OpensTheDocumentWithItsInconsistentItemsMarked) {
    RegistrarJanelasEcfInventario();
    ASSERT_TRUE(RegistroAcertoInconsistencia::Registrado(tdDoctoEX));
    TDoctoEx* d = NotaGravada();
    // The list of inconsistent items needs just this column. Its value 3 is matched with
    // COD_FDOCTO_EX_ITEM, so of items 1 to 3 only the last one is to be marked.
    TClientDataSet itens;
    itens.FieldDefs().Add(QStringLiteral("CodFDoctoFiscalItem"), ftInteger);
    itens.CreateDataSet();
    itens.Append();
    itens.FieldByName(QStringLiteral("CodFDoctoFiscalItem"))->SetAsInteger(3);
    itens.Post();

    // An invalid filter opens nothing.
    TFiltroInconsistenciaFiscal invalido = Filtro(*d);
    invalido.CodFDoctoFiscal = 0;
    // The result is true although nothing opens, so true alone doesn't tell that there is a
    // window; the null pointer on the next line does.
    EXPECT_TRUE(RegistroAcertoInconsistencia::Acertar(nullptr, invalido, &itens));
    EXPECT_EQ(TF_CadDoctoEx::JanelaAcerto(), nullptr);

    ASSERT_TRUE(RegistroAcertoInconsistencia::Acertar(nullptr, Filtro(*d), &itens));
    // QPointer turns null when the window is destroyed. The check after saving relies on this, as
    // a plain pointer would keep its old address.
    QPointer<TF_CadDoctoEx> f = TF_CadDoctoEx::JanelaAcerto();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("COD_FDOCTO_EX"))->AsInteger(),
              d->cod_fdocto_ex);
    EXPECT_FALSE(f->CB_PeriodoAuto()->isChecked());
    // Items 1 and 2 keep image 3 and only item 3, the listed one, gets image 4.
    EXPECT_EQ(Marcas(f), QStringLiteral("1:3 2:3 3:4"));
    // The caller's list comes back with its row, so the same dataset can serve the second call.
    EXPECT_EQ(itens.RecordCount(), 1);

    // The next call reuses the window.
    ASSERT_TRUE(RegistroAcertoInconsistencia::Acertar(nullptr, Filtro(*d), &itens));
    EXPECT_EQ(TF_CadDoctoEx::JanelaAcerto(), f.data());
    EXPECT_EQ(f->TipoOperacao(), toAlteracao);
    // One record shows that the second call loaded the document in place of the first load and did
    // not add it again.
    EXPECT_EQ(f->CDS_Dados()->RecordCount(), 1);

    // Saving closes it and forgets it.
    f->BB_Gravar()->click();
    EXPECT_TRUE(UltimaMensagem().startsWith(QStringLiteral("Operação Efetuada com Sucesso.")))
        << UltimaMensagem().toStdString();
    // The window's deletion is only queued by the click. No event loop runs here, so the queued
    // deletion is delivered by hand; without this the two null checks below would still see the
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(TF_CadDoctoEx::JanelaAcerto(), nullptr);
}

}  // namespace
