// The fixing entry of the fiscal document window, run through the registry the inconsistency
// viewer calls: the document opened in alteration with its inconsistent goods items marked, one
// window reused, closed after saving; an invalid filter does nothing.

#include <gtest/gtest.h>

#include "TesteDoctoFiscalJanela.h"
#include "U_JanelasDocumentos.h"
#include "U_RegistroAcertoInconsistencia.h"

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
