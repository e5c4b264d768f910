// The fixing entry of the fiscal document window, run through the registry the inconsistency
// viewer calls: the document opened in alteration with its inconsistent goods items marked, one
// window reused, closed after saving; an invalid filter does nothing; and the viewer's
// "Alterar Documento" reaching it through the area's own registration.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include "TesteDoctoFiscalJanela.h"
#include "U_ComboVorstal.h"
#include "U_InconsistenciaFiscal.h"
#include "U_JanelasDocumentos.h"
#include "U_RegistroAcertoInconsistencia.h"
#include "U_ViewInconsistenciaFiscal.h"

using namespace TesteItensJanela;

namespace {

class DoctoFiscalAcertaInconsistencia : public TesteDoctoFiscalJanela {
  protected:
    void TearDown() override {
        RegistroAcertoInconsistencia::Remover(tdDoctoFiscal);
        TesteDoctoFiscalJanela::TearDown();
    }
    static TFiltroInconsistenciaFiscal Filtro(const TDoctoFiscal* d) {
        TFiltroInconsistenciaFiscal f;
        f.Origem = tdDoctoFiscal;
        f.CodFcontribuinte = d->cod_fcontribuinte;
        f.CodFestabelecimento = d->cod_festabelecimento;
        f.FlgDoctoFiscal = d->flg_docto_fiscal();
        f.CodFParticipante = d->cod_fparticipante;
        f.CodFsistema = d->cod_fsistema;
        f.ChvEscrita = d->chv_escrita;
        f.CodFDoctoFiscal = d->cod_fdocto_fiscal;
        return f;
    }
    // The viewer's dataset naming the items (and one the document does not hold).
    void Itens(TClientDataSet& ds, const QString& Numeros) {
        Conexao().AbrirSQL(
            QStringLiteral("select n as CodFDoctoFiscalItem from unnest(array[%1]) n").arg(Numeros),
            ds);
    }
    // Item number -> status picture of the goods rows of the window.
    static QMap<qint64, qint64> Imagens(TF_CadDoctoFiscal* f) {
        QMap<qint64, qint64> m;
        TClientDataSet* ds = f->Documento()->ListaDoctoFiscalItem()->DataSetControle();
        for (ds->First(); !ds->Eof(); ds->Next())
            m.insert(ds->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL_ITEM"))->AsInteger(),
                     ds->FieldByName(QStringLiteral("FLG_IMG_STATUS_MANUTENCAO"))->AsInteger());
        return m;
    }
};

TEST_F(DoctoFiscalAcertaInconsistencia, OpensTheDocumentWithItsBadItemsMarkedInOneReusedWindow) {
    RegistrarJanelasDocumentos();
    const TDoctoFiscal* d =
        DocumentoGuardado(QStringLiteral("2"), QStringLiteral("LEDRAVON01"), {10, 20, 30});
    const TDoctoFiscal* outro =
        DocumentoGuardado(QStringLiteral("3"), QStringLiteral("LEDRAVON01"), {5, 6});
    TClientDataSet itens;
    Itens(itens, QStringLiteral("2, 9"));

    ASSERT_TRUE(RegistroAcertoInconsistencia::Acertar(nullptr, Filtro(d), &itens));
    TF_CadDoctoFiscal* f = TF_CadDoctoFiscal::JanelaAcertoInconsistencia();
    ASSERT_NE(f, nullptr);
    janelas_.push_back(f);
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_EQ(CampoDocto(f, "COD_FDOCTO_FISCAL")->AsInteger(), d->cod_fdocto_fiscal);
    EXPECT_EQ(Imagens(f), (QMap<qint64, qint64>{{1, 3}, {2, 4}, {3, 3}}));
    EXPECT_FALSE(f->CB_PeriodoAuto()->isChecked());

    // The next call reuses the window on the other document.
    Itens(itens, QStringLiteral("1"));
    ASSERT_TRUE(RegistroAcertoInconsistencia::Acertar(nullptr, Filtro(outro), &itens));
    EXPECT_EQ(TF_CadDoctoFiscal::JanelaAcertoInconsistencia(), f);
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_EQ(CampoDocto(f, "COD_FDOCTO_FISCAL")->AsInteger(), outro->cod_fdocto_fiscal);
    EXPECT_EQ(Imagens(f), (QMap<qint64, qint64>{{1, 4}, {2, 3}}));

    f->BB_Gravar()->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(TF_CadDoctoFiscal::JanelaAcertoInconsistencia(), nullptr);
    // Saved as an altered row.
    EXPECT_EQ(Valor(QStringLiteral("select flg_status_reg from tab_fdocto_fiscal where "
                                   "cod_fdocto_fiscal = %1")
                        .arg(outro->cod_fdocto_fiscal)),
              QStringLiteral("2"));
}

TEST_F(DoctoFiscalAcertaInconsistencia, AlterarDocumentoOfTheViewerOpensTheListedInvoice) {
    RegistrarJanelasDocumentos();
    DocumentoGuardado(QStringLiteral("2"), QStringLiteral("LEDRAVON01"), {5, 6});
    const TDoctoFiscal* d =
        DocumentoGuardado(QStringLiteral("2"), QStringLiteral("LEDRAVON01"), {10, 20, 30});
    // Its second item's accounting value (ICMS base) falls short of its value, and so the
    // header total differs from the items' accounting value.
    TesteBanco::Executar(
        QStringLiteral("update tab_fdocto_fiscal_item set vlr_base_calc_icms = vlr_item - "
                       "case when cod_fdocto_fiscal_item = 2 then 1 else 0 end, "
                       "vlr_icms_isentos = 0, vlr_icms_outros = 0, vlr_icms_st = 0, vlr_fcpst = "
                       "0, vlr_fcpstret = 0, vlr_ipi = 0 where cod_fdocto_fiscal = %1")
            .arg(d->cod_fdocto_fiscal));

    auto* v = new TF_ViewConsistenciaFiscal();
    janelas_.push_back(v);
    v->show();
    v->CB_Diferencas->setCurrentIndex(paValorContabil);
    for (int i = 0; i < v->CG_DoctoFiltroItens.size(); ++i)
        v->CG_DoctoFiltroItens.at(i)->setChecked(i == tdDoctoFiscal);
    v->CB_Estabelecimento->SetValue(TesteItensJanela::kEstab);
    v->DTE_DataInicial->setDate(QDate(2024, 3, 1));
    v->edtTolerancia->setText(QStringLiteral("0,00"));
    v->BB_Pesquisa->click();
    TClientDataSet* cab = v->ObjetoNegocio()->CDS_Cabecalho();
    ASSERT_TRUE(cab->Active()) << UltimaMensagemDocto().toStdString();
    ASSERT_TRUE(cab->Locate(QStringLiteral("COD_FDOCTO_FISCAL"), d->cod_fdocto_fiscal));
    v->BB_EditarDocto->click();

    TF_CadDoctoFiscal* f = TF_CadDoctoFiscal::JanelaAcertoInconsistencia();
    ASSERT_NE(f, nullptr) << UltimaMensagemDocto().toStdString();
    janelas_.push_back(f);
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_EQ(CampoDocto(f, "COD_FDOCTO_FISCAL")->AsInteger(), d->cod_fdocto_fiscal);
    EXPECT_EQ(Imagens(f), (QMap<qint64, qint64>{{1, 3}, {2, 4}, {3, 3}}));
}

TEST_F(DoctoFiscalAcertaInconsistencia, AnInvalidFilterOpensNothing) {
    const TDoctoFiscal* d =
        DocumentoGuardado(QStringLiteral("2"), QStringLiteral("LEDRAVON01"), {10});
    TClientDataSet itens;
    Itens(itens, QStringLiteral("1"));
    TFiltroInconsistenciaFiscal filtro = Filtro(d);
    filtro.CodFDoctoFiscal = 0;
    TF_CadDoctoFiscal::AcertaInconsistencia(nullptr, filtro, &itens);
    EXPECT_EQ(TF_CadDoctoFiscal::JanelaAcertoInconsistencia(), nullptr);
}

}  // namespace
