// The ECF document window opened by the inconsistency viewer: on the reduction its filter names,
// in alteration, with the listed coupon and item marked, one window for every call.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "TesteBanco.h"
#include "TesteDoctoECF.h"
#include "TesteTabelas.h"
#include "U_CadDoctoECF.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_JanelasEcfInventario.h"
#include "U_ListaFilhos.h"
#include "U_ReducaoZ.h"
#include "U_RegistroAcertoInconsistencia.h"
#include "U_RegistroJanelas.h"

namespace {

using TesteDoctoECF::kContribuinte;
using TesteDoctoECF::kEstabelecimento;

// The fixture stores one day of ECF documents and builds in memory the list of items the viewer
// would hand over. The tests then open the window through its static entry or through the
// registry, and look at it through JanelaInconsistencia.
class DoctoECFInconsistencia : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(TesteDoctoECF::SQLLimparECF() + QLatin1Char(';') +
                             TesteDoctoECF::SQLCadastrosECF() + QLatin1Char(';') +
                             TesteDoctoECF::SQLDiaGuardado());
        TesteJanelaTabela::SetUp();
        // The first test looks up the window and its correction entry, which are registered here.
        // The call is repeated for each test in the same process, so registration has to bear
        // being run again.
        RegistrarJanelasEcfInventario();
        // The viewer's dataset of inconsistent items: coupon 121 and its second item.
        for (const char* campo :
             {"CodFcontribuinte", "CodFestabelecimento", "FlgDoctoFiscal", "NroCupom"})
            itens_.FieldDefs().Add(QString::fromLatin1(campo), ftString, 20);
        itens_.FieldDefs().Add(QStringLiteral("CodFDoctoFiscalItem"), ftInteger);
        // The columns have to be defined before the dataset is created, and the dataset has to
        // exist before a row can be appended.
        itens_.CreateDataSet();
        itens_.Append();
        itens_.FieldByName(QStringLiteral("CodFcontribuinte"))->SetAsString(kContribuinte);
        itens_.FieldByName(QStringLiteral("CodFestabelecimento"))->SetAsString(kEstabelecimento);
        itens_.FieldByName(QStringLiteral("FlgDoctoFiscal"))->SetAsString(QStringLiteral("1"));
        itens_.FieldByName(QStringLiteral("NroCupom"))->SetAsString(QStringLiteral("121"));
        itens_.FieldByName(QStringLiteral("CodFDoctoFiscalItem"))
            ->SetAsInteger(TesteDoctoECF::kItemCupom121);
        itens_.Post();
    }
    void TearDown() override {
        // The window is reached through a static pointer and not owned by the test. It is deleted
        // before the base tear-down and before its rows are removed, so the next test starts with
        // none.
        if (TF_CadDoctoECF* f = TF_CadDoctoECF::JanelaInconsistencia())
            delete f;
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(TesteDoctoECF::SQLLimparECF());
    }
    // The status picture of each row, by the column's value ("121:4,122:3"); the walk selects
    // no coupon.
    static QString Imagens(TClientDataSet* ds, const char* coluna) {
        // One text per row, sorted at the end, so the result does not depend on the order in which
        // the dataset returns its rows.
        QStringList l;
        // Controls stay disconnected during the walk; otherwise passing over the coupons could
        // change the selected one, and with it the list of items about to be checked.
        ds->DisableControls();
        for (ds->First(); !ds->Eof(); ds->Next())
            l << ds->FieldByName(QString::fromLatin1(coluna))->AsString() + QLatin1Char(':') +
                     ds->FieldByName(QStringLiteral("FLG_IMG_STATUS_MANUTENCAO"))->AsString();
        ds->EnableControls();
        l.sort();
        return l.join(QLatin1Char(','));
    }

    // The codes, numbers and kind a filter holds.
    static QString Conteudo(const TFiltroInconsistenciaFiscal& f) {
        // Joins eight members with bars. An empty code still keeps its place between two bars, so
        // a value moved from one member to another changes the text.
        return QStringList{QString::number(int(f.Origem)),
                           f.CodFcontribuinte,
                           f.CodFestabelecimento,
                           f.FlgDoctoFiscal,
                           f.CodFParticipante,
                           f.CodFsistema,
                           QString::number(f.ChvEscrita),
                           QString::number(f.CodFDoctoFiscal)}
            .join(QLatin1Char('|'));
    }

    // The window receives the address of this dataset. As a member of the fixture it outlives the
    // window, which TearDown deletes first.
    TClientDataSet itens_;
};

// Goes from an invalid filter with no window, to a valid one that opens it, and back to an invalid
// one with the window open, which must change nothing.
TEST_F(DoctoECFInconsistencia, OpensTheNamedReductionWithTheListedCouponAndItemMarked) {
    EXPECT_TRUE(RegistroJanelas::Registrada(QStringLiteral("TF_CadDoctoECF")));
    ASSERT_TRUE(RegistroAcertoInconsistencia::Registrado(tdDoctoECF));
    // A filter that is not valid opens nothing.
    TFiltroInconsistenciaFiscal invalido = TesteDoctoECF::FiltroDiaGuardado();
    // A document code of zero is enough to make the filter invalid, with its other members still
    // filled in.
    invalido.CodFDoctoFiscal = 0;
    TF_CadDoctoECF::AcertaInconsistencia(nullptr, invalido, &itens_);
    EXPECT_EQ(TF_CadDoctoECF::JanelaInconsistencia(), nullptr);

    // Here the window is opened through the registry, which has to reach the same window that the
    // static calls use.
    ASSERT_TRUE(RegistroAcertoInconsistencia::Acertar(nullptr, TesteDoctoECF::FiltroDiaGuardado(),
                                                      &itens_));
    TF_CadDoctoECF* f = TF_CadDoctoECF::JanelaInconsistencia();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->TipoOperacao(), toAlteracao);
    // The window is limited to one record, so browsing cannot lead away from the reduction the
    // filter names.
    EXPECT_EQ(f->NumMaximoRegistros(), 1);
    ASSERT_EQ(f->CDS_Dados()->RecordCount(), 1);
    EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("NUM_CRZ"))->AsInteger(), 40);
    EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("DTA_REDUCAOZ"))->AsDate(),
              TesteDoctoECF::kDiaReducao);
    TReducaoZ* r = f->ReducaoZ();
    // Picture 4 marks what the viewer listed and picture 3 the rest: coupon 121 has 4 and coupon
    // 122 has 3.
    EXPECT_EQ(Imagens(r->ListaDoctoECFCupom()->DataSetControle(), "NR_SEQ_OPER"),
              QStringLiteral("121:4,122:3"));
    // The listed coupon is also the selected one, so the item list holds its items: 9001 is
    // unmarked and 9002, the listed one, is marked.
    EXPECT_EQ(r->num_coo_sel, 121);
    EXPECT_EQ(Imagens(r->ListaDoctoECFCupomItens()->DataSetControle(), "NUM_FMOVTO_ECF"),
              QStringLiteral("9001:3,9002:4"));

    // An invalid filter leaves the open window as it is.
    TF_CadDoctoECF::AcertaInconsistencia(nullptr, invalido, &itens_);
    EXPECT_EQ(TF_CadDoctoECF::JanelaInconsistencia(), f);
    EXPECT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_EQ(f->CDS_Dados()->RecordCount(), 1);
    EXPECT_EQ(Imagens(r->ListaDoctoECFCupom()->DataSetControle(), "NR_SEQ_OPER"),
              QStringLiteral("121:4,122:3"));
}

// Covers the life of the single window: a second call moves the marks inside it, and closing makes
// the static pointer forget it before the object itself is destroyed.
TEST_F(DoctoECFInconsistencia, ASecondCallReusesTheWindowAndClosingForgetsIt) {
    TFiltroInconsistenciaFiscal filtro = TesteDoctoECF::FiltroDiaGuardado();
    TF_CadDoctoECF::AcertaInconsistencia(nullptr, filtro, &itens_);
    // QPointer becomes null when the window is destroyed, which is what allows the last check to
    // be made without touching a deleted object.
    QPointer<TF_CadDoctoECF> primeira = TF_CadDoctoECF::JanelaInconsistencia();
    ASSERT_FALSE(primeira.isNull());
    // The next item is in coupon 122, which is not the one opened first.
    itens_.First();
    itens_.Edit();
    // Only the coupon number changes; the item code still belongs to coupon 121. For that reason
    // only the coupon marks are compared afterwards.
    itens_.FieldByName(QStringLiteral("NroCupom"))->SetAsString(QStringLiteral("122"));
    itens_.Post();
    // The first call cleared the filter, so it is filled again; with the cleared one the second
    // call would be refused and the marks would stay on 121.
    filtro = TesteDoctoECF::FiltroDiaGuardado();
    TF_CadDoctoECF::AcertaInconsistencia(nullptr, filtro, &itens_);
    EXPECT_EQ(TF_CadDoctoECF::JanelaInconsistencia(), primeira.data());
    EXPECT_EQ(primeira->CDS_Dados()->RecordCount(), 1);
    // The marks are replaced, not added to: 121 goes back from 4 to 3 while 122 goes from 3 to 4.
    EXPECT_EQ(Imagens(primeira->ReducaoZ()->ListaDoctoECFCupom()->DataSetControle(), "NR_SEQ_OPER"),
              QStringLiteral("121:3,122:4"));

    primeira->close();
    EXPECT_EQ(TF_CadDoctoECF::JanelaInconsistencia(), nullptr);
    // Closing only schedules the deletion, which Qt carries out from the event loop. As no loop is
    // running here, the pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(primeira.isNull());
}

// The viewer's filter has done its work once the reduction is open; a refused one stays.
TEST_F(DoctoECFInconsistencia, TheCallersFilterIsClearedOnceTheReductionIsOpen) {
    TFiltroInconsistenciaFiscal invalido = TesteDoctoECF::FiltroDiaGuardado();
    invalido.CodFDoctoFiscal = 0;
    // The content is taken before the call, since the filter is passed by reference and the call
    // can change it.
    const QString recusado = Conteudo(invalido);
    TF_CadDoctoECF::AcertaInconsistencia(nullptr, invalido, &itens_);
    EXPECT_EQ(TF_CadDoctoECF::JanelaInconsistencia(), nullptr);
    EXPECT_EQ(Conteudo(invalido), recusado);

    // Through the entry the viewer runs, on the viewer's own filter.
    TFiltroInconsistenciaFiscal filtro = TesteDoctoECF::FiltroDiaGuardado();
    ASSERT_TRUE(RegistroAcertoInconsistencia::Acertar(nullptr, filtro, &itens_));
    TF_CadDoctoECF* f = TF_CadDoctoECF::JanelaInconsistencia();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("NUM_CRZ"))->AsInteger(), 40);
    // Compared with a newly built filter, so all eight members must be back at their initial
    // values, not just the document code that makes it invalid.
    EXPECT_EQ(Conteudo(filtro), Conteudo(TFiltroInconsistenciaFiscal()));
    EXPECT_FALSE(filtro.FiltroValido());
    // A cleared filter opens nothing more: the window stays on its reduction.
    TF_CadDoctoECF::AcertaInconsistencia(nullptr, filtro, &itens_);
    EXPECT_EQ(TF_CadDoctoECF::JanelaInconsistencia(), f);
    EXPECT_EQ(f->CDS_Dados()->RecordCount(), 1);
}

}  // namespace
