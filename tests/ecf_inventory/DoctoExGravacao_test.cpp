// A freight document stored with its item, ICMS adjustment and CT-e keys in one transaction,
// deleted with them, found by its access key within its establishment and tenant; an unknown
// source system named by the key translation; and the header correction of other documents.

#include "TesteDoctoEx.h"
#include "U_CorrigeCapa.h"
#include "U_RegistroOutrosDocumentos.h"

using namespace TesteDoctoEx;

namespace {

const QString kChaveCTe = QStringLiteral("41240331222333000181570010000012341000012345");

// Adds to the fixture of other documents a freight document that fills the child lists, and a
// count over the four tables such a document occupies.
class DoctoExGravacao : public OutrosDocumentos {
  protected:
    // A freight document with its item, one adjustment of PRD1 and the given NF-e keys.
    TNegocioPtr<TDoctoEx> Frete(const QStringList& Chaves) {
        // The document is built in memory only. Each test decides when to store it, so the same
        // helper serves the refused case and the accepted one.
        auto d = Documento(QStringLiteral("6"));
        d->chv_nfe = kChaveCTe;
        d->vlr_servico = 100;
        Linha(d->ListaAjustesICMS(), {{"COD_FPRODUTO", QStringLiteral("PRD1")},
                                      {"COD_FTIPO_ATIV_ITEM", 0},
                                      {"COD_AJUSTE_ICMS", QStringLiteral("SP020001")},
                                      {"COD_OBSERVACAO_FISCAL", QStringLiteral("OBS1")},
                                      {"VLR_ICMS", 3.0}});
        for (const QString& chave : Chaves)
            Linha(d->ListaNotasCTe(), {{"CHV_NFE", chave}});
        return d;
    }
    // Packs four row counts into one number, a decimal digit for each table: 1112 is one header,
    // one item, one adjustment and two keys. It can be read this way only while each count stays
    // below ten; 0 means that all four tables are empty for the code.
    int Tabelas(qint64 Codigo) {
        return Linhas(QStringLiteral("tab_fdocto_ex"), Codigo) * 1000 +
               Linhas(QStringLiteral("tab_fdocto_ex_item"), Codigo) * 100 +
               Linhas(QStringLiteral("tab_fdocto_ex_aj_icms"), Codigo) * 10 +
               Linhas(QStringLiteral("tab_fdocto_ex_cte_nfe"), Codigo);
    }
};

// Follows a document through refusal, storing, search, reading and deletion, and counts its rows
// in all four tables after each write.
TEST_F(DoctoExGravacao, AFreightDocumentIsStoredAndDeletedWithItsLists) {
    const QString nfe1 = QStringLiteral("41240311222333000181550010000000011000000011");
    const QString nfe2 = QStringLiteral("41240311222333000181550010000000021000000029");

    // A key without its NF-e refuses the whole document.
    auto recusado = Frete({nfe1, QString()});
    const QString falha = FalhaEx([&] { recusado->Incluir(); });
    EXPECT_TRUE(falha.contains(QStringLiteral("Chave da NFe relacioada ao CTe - Obrigatório(a)!!")))
        << falha.toStdString();
    // The first key was valid, yet neither it nor the header, item or adjustment may remain: the
    // refusal undoes the document as a whole.
    EXPECT_EQ(Tabelas(recusado->cod_fdocto_ex), 0);

    auto d = Frete({nfe1, nfe2});
    ASSERT_EQ(FalhaEx([&] { d->Incluir(); }), QString());
    EXPECT_EQ(Tabelas(d->cod_fdocto_ex), 1112);
    // The key was given only its CHV_NFE. Number, period and tenant are expected from the header,
    // which shows that the document passes them to its rows when it is stored.
    EXPECT_EQ(Valor(QStringLiteral("select concat(num_docto_ex, ' ', chv_escrita, ' ', "
                                   "cnpj_licenca) from tab_fdocto_ex_cte_nfe where chv_nfe = '%1'")
                        .arg(nfe2)),
              QStringLiteral("%1 202403 %2").arg(d->num_docto_ex).arg(kLicencaEx));

    // Found by its access key within its taxpayer, establishment and tenant only.
    EXPECT_TRUE(d->NFeIDExiste(kChaveCTe));
    // This key is stored too, but as one related to the freight document and not as the document's
    // own access key, so the search must miss it.
    EXPECT_FALSE(d->NFeIDExiste(nfe1));
    // The search takes its scope from the fields of the object that makes it. This one first has
    // the right tenant with another establishment, then the right establishment with another
    // tenant, so each condition is tested by itself.
    auto outro = TClasseNegocio::Novo<TDoctoEx>(c_.get());
    outro->cod_fcontribuinte = kContribuinteEx;
    outro->cod_festabelecimento = kEstabEx2;
    outro->Setcnpj_licenca(kLicencaEx);
    EXPECT_FALSE(outro->NFeIDExiste(kChaveCTe));
    outro->cod_festabelecimento = kEstabEx;
    outro->Setcnpj_licenca(kOutraLicencaEx);
    EXPECT_FALSE(outro->NFeIDExiste(kChaveCTe));

    // Read back as the window opens it, then deleted with everything it owns.
    auto lido = TClasseNegocio::Novo<TDoctoEx>(c_.get());
    lido->Setcnpj_licenca(kLicencaEx);
    lido->cod_fcontribuinte = kContribuinteEx;
    lido->cod_festabelecimento = kEstabEx;
    lido->cod_fparticipante = QStringLiteral("P01");
    lido->cod_fsistema = TDoctoEx::kSistemaProprio;
    lido->Setflg_docto_ex(QStringLiteral("6"));
    lido->chv_escrita = 202403;
    lido->cod_fdocto_ex = d->cod_fdocto_ex;
    lido->Ler();
    EXPECT_EQ(lido->num_docto_ex, d->num_docto_ex);
    // Ler brings only the header; each child list is read by its own call before its rows can be
    // counted.
    lido->ListaNotasCTe()->LerFilhos();
    EXPECT_EQ(lido->ListaNotasCTe()->DataSetControle()->RecordCount(), 2);
    lido->ListaAjustesICMS()->LerFilhos();
    EXPECT_EQ(lido->ListaAjustesICMS()->DataSetControle()->RecordCount(), 1);
    // The item list was never read into this object, and still its row must be gone, so deletion
    // does not depend on which lists were loaded.
    ASSERT_EQ(FalhaEx([&] { lido->Excluir(); }), QString());
    EXPECT_EQ(Tabelas(d->cod_fdocto_ex), 0);
}

// The refusal has to name the source system, and the document must leave no rows behind.
TEST_F(DoctoExGravacao, AnUnknownSourceSystemIsNamedByTheKeyTranslation) {
    auto d = Documento(QStringLiteral("0"));
    d->cod_fsistema = QStringLiteral("NENHUM0001");
    const QString falha = FalhaEx([&] { d->Incluir(); });
    EXPECT_TRUE(falha.contains(QStringLiteral("SISTEMA"))) << falha.toStdString();
    EXPECT_EQ(LinhasDocumento(d->cod_fdocto_ex), 0);
}

TEST_F(DoctoExGravacao, TheHeaderCorrectionRewritesTheHeaderFromTheItems) {
    // The correction for document type 1 is registered by this call, so it comes before the check
    // and before the corrector is used.
    RegistrarClassesOutrosDocumentos();
    ASSERT_TRUE(TCorrigeNota::CorretorRegistrado(1));
    auto d = Documento(QStringLiteral("0"));
    ASSERT_EQ(FalhaEx([&] { d->Incluir(); }), QString());
    // Written directly to the table, so the header disagrees with its items: 9.99 against the 1.65
    // they add up to.
    Executar(QStringLiteral("UPDATE tab_fdocto_ex SET vlr_pis = 9.99 WHERE cod_fdocto_ex = %1")
                 .arg(d->cod_fdocto_ex));

    auto corretor = TClasseNegocio::Novo<TCorrigeNota>(c_.get());
    corretor->Setcnpj_licenca(kLicencaEx);
    corretor->TipoDocto = 1;
    corretor->cod_fcontribuinte = kContribuinteEx;
    corretor->cod_festabelecimento = kEstabEx;
    // The period key and the two dates describe the same month, March 2024, the one the document
    // is booked in.
    corretor->ChaveEscrita = TCorrigeNota::ChaveDoMes(2024, 3);
    corretor->DataInicial = QDate(2024, 3, 1);
    corretor->DataFinal = QDate(2024, 3, 31);
    TClientDataSet lista;
    // The query lists documents that need correction, so it returns this one now and must return
    // none once the header has been rewritten.
    c_->AbrirSQL(corretor->SQLListaCadastro(), lista);
    ASSERT_EQ(lista.RecordCount(), 1);
    lista.First();
    // Loads the corrector from the current row of the list, hence the First() before it.
    corretor->CarregarLinha(lista);
    ASSERT_EQ(FalhaEx([&] { corretor->CorrigeCabecalho(); }), QString());
    EXPECT_EQ(
        Valor(QStringLiteral("select vlr_pis::text from tab_fdocto_ex where cod_fdocto_ex = %1")
                  .arg(d->cod_fdocto_ex)),
        QStringLiteral("1.65"));
    TClientDataSet depois;
    c_->AbrirSQL(corretor->SQLListaCadastro(), depois);
    EXPECT_EQ(depois.RecordCount(), 0);
}

}  // namespace
