// The register list and the standard search, the captions, the access-key check across the
// tenant's taxpayers, the process list, and the period a read document belongs to.

#include "PeriodoEscritaTeste.h"
#include "TesteDocumentos.h"
#include "U_DoctoFiscalItem.h"

using namespace TesteDocumentos;

namespace {

// Gravado puts complete documents in the tables, and the tests then ask a second, unsaved document
// for its SQL or its answers. What they compare has therefore been through the database and is not
// the state left in the object that was saved.
class DoctoFiscalListas : public Documentos {
  protected:
    // Kinds 0 and 1 take a service row and the others a goods item, so that Incluir accepts the
    // document.
    TNegocioPtr<TDoctoFiscal> Gravado(const QString& Tipo,
                                      const QString& Contribuinte = kContribuinte) {
        auto d = Documento(Tipo, Contribuinte);
        if (Tipo == QLatin1String("0") || Tipo == QLatin1String("1"))
            Linha(d->ListaDoctoFiscalItemServico(), {{"COD_FDOCTO_FISCAL_ITEM", 1},
                                                     {"FLG_DOCTO_FISCAL", Tipo},
                                                     {"COD_FPRODUTO", QStringLiteral("SRV1")},
                                                     {"COD_FTIPO_ATIV_ITEM", 9},
                                                     {"VLR_ITEM", 10.0},
                                                     {"COD_FCST_PIS", 1},
                                                     {"COD_FCST_COFINS", 1}});
        else
            Item(*d, 1, QStringLiteral("PRD1"));
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void. A refused document is reported, but the test goes on.
        EXPECT_EQ(Falha([&] { d->Incluir(); }), QString());
        return d;
    }
    // The SQL is wrapped as a subquery, so it must be a single select without a closing semicolon.
    // Repeated kinds are kept: a list with one row too many shows up as a repeated entry.
    QStringList Tipos(const QString& sql) {
        return Coluna(QStringLiteral("select flg_docto_fiscal from (") + sql +
                      QStringLiteral(") l order by 1"));
    }
};

TEST_F(DoctoFiscalListas, RegisterListKeepsToTheKindAsked) {
    for (const char* tipo : {"1", "2", "3"})
        Gravado(QLatin1String(tipo));
    // This second document of kind 2 belongs to another taxpayer. If the list did not keep to one
    // taxpayer, the first comparison would get "2" twice.
    Gravado(QStringLiteral("2"), kContribuinte2);
    auto d = Documento(QStringLiteral("2"));
    d->TipoDoDocumento = QStringLiteral("2");
    EXPECT_EQ(Tipos(d->SQLListaCadastro()), QStringList{QStringLiteral("2")});
    // A blank kind lifts the filter by kind but not the one by taxpayer, so three rows are
    // expected and not four.
    d->TipoDoDocumento = QStringLiteral(" ");
    // The inner parentheses are needed: without them the macro would take the commas inside the
    // braces as separators between its arguments.
    EXPECT_EQ(Tipos(d->SQLListaCadastro()),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST_F(DoctoFiscalListas, KindAndIssuerDescriptionsKeepTheirAccents) {
    Gravado(QStringLiteral("3"));
    auto d = Documento(QStringLiteral("3"));
    d->TipoDoDocumento = QStringLiteral("3");
    EXPECT_EQ(
        Coluna(QStringLiteral("select des_docto_fiscal || ' / ' || des_flg_emitente from (") +
               d->SQLListaCadastro() + QStringLiteral(") l")),
        QStringList{QStringLiteral("3. NF de Saída de Mercadorias / 1. Emissão de Terceiros")});
}

TEST_F(DoctoFiscalListas, StandardSearchGivesARowPerItemWithTheParticipantsState) {
    auto d = Documento(QStringLiteral("2"));
    Item(*d, 1, QStringLiteral("PRD1"));
    Item(*d, 2, QStringLiteral("PRD2"));
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    // A document stored without items (an earlier import).
    Executar(QStringLiteral("INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, "
                            "cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, "
                            "cod_fsistema, chv_escrita, cod_fdocto_fiscal, dta_docto_fiscal, "
                            "cnpj_licenca) VALUES ('%1', '%2', '3', 'P01', '%3', 202403, 999999, "
                            "date '2024-03-01', '%4')")
                 .arg(kContribuinte, kEstab, kSistema, kLicenca));
    // The missing item number is turned into '-', but the missing product name is left null and
    // concat_ws skips it. That is why the last expected row has four parts and the others five.
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', cod_fdocto_fiscal, "
                                    "coalesce(cod_fdocto_fiscal_item::text, '-'), des_produto, "
                                    "uf_participante, mun_participante) from (") +
                     d->SQLPesquisaPadrao() + QStringLiteral(") p order by 1")),
              (QStringList{QStringLiteral("%1|1|Parafuso|PR|Curitiba").arg(d->cod_fdocto_fiscal),
                           QStringLiteral("%1|2|Porca|PR|Curitiba").arg(d->cod_fdocto_fiscal),
                           QStringLiteral("999999|-|PR|Curitiba")}));
}

// The same name may have one caption on the document and another on the item, as vlr_item does.
// Letter case does not matter in the lookup, and a name known to neither comes back in capitals
// behind an underscore: Nada_Disso gives _NADA_DISSO.
TEST_F(DoctoFiscalListas, CaptionsTakeTheFirstMatchAndFallBackToTheItem) {
    const struct {
        const char* nome;
        const char* documento;
        const char* item;
    } casos[] = {
        {"VLR_BASE_CALC_ICMS_ST", "Valor BC. ICMS ST", "Vlr.BC.ICMS.ST"},
        {"vlr_item", "Valor Produto", "Vlr Item"},
        {"DES_PRODUTO", "Descrição do Produto", "Descrição do Produto"},
        {"Nada_Disso", "_NADA_DISSO", "_NADA_DISSO"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(TDoctoFiscal::DescricaoCampo(QLatin1String(caso.nome)),
                  QString::fromUtf8(caso.documento));
        EXPECT_EQ(TDoctoFiscalItem::DescricaoCampo(QLatin1String(caso.nome)),
                  QString::fromUtf8(caso.item));
    }
}

TEST_F(DoctoFiscalListas, AccessKeyIsFoundAcrossTheTenantsTaxpayersOnly) {
    // The bodies below have 43 digits; the modulo 11 check digit completes the 44 of an access
    // key.
    const auto comDigito = [](const QString& corpo) {
        return corpo + FuncoesBasicas::Modulo11(corpo);
    };
    const QString chave = comDigito(QStringLiteral("4124031144477700016155001000001234100001234"));
    const QString outra = comDigito(QStringLiteral("4124039988877700016655001000001234100001234"));
    auto deOutro = Documento(QStringLiteral("2"), kContribuinte2);
    deOutro->chv_nfe = chave;
    Item(*deOutro, 1, QStringLiteral("PRD1"));
    ASSERT_EQ(Falha([&] { deOutro->Incluir(); }), QString());
    auto deOutraLicenca = Documento(QStringLiteral("2"), kOutraLicenca);
    deOutraLicenca->chv_nfe = outra;
    Item(*deOutraLicenca, 1, QStringLiteral("PRD1"));
    ASSERT_EQ(Falha([&] { deOutraLicenca->Incluir(); }), QString());

    auto d = Documento(QStringLiteral("2"));
    // The key was stored by kContribuinte2 and is asked for here through another document, so the
    // search must reach beyond the asking document's own taxpayer.
    EXPECT_TRUE(d->NFeIDExiste(chave, kEstab));
    // The key exists, but not for this establishment, so the answer depends on the pair and not on
    // the key alone.
    EXPECT_FALSE(d->NFeIDExiste(chave, QStringLiteral("11222333000343")));
    EXPECT_FALSE(d->NFeIDExiste(outra, kEstab));
    // The quotes must be taken as part of the value. If they ended the literal, the condition
    // '1'='1' would hold for the rows read and the answer would turn true.
    EXPECT_FALSE(d->NFeIDExiste(chave, QStringLiteral("x' or '1'='1")));
}

// The number drawn for a document holding a key asks for that key too: the answer serves the
// next question for the same key and establishment only, and never outlives a write.
TEST_F(DoctoFiscalListas, AKeyAskedWithTheNumberDrawnIsAnsweredOnceAndNotAfterAWrite) {
    const QString outroEstab = QStringLiteral("11222333000343");
    auto d = Documento(QStringLiteral("2"));
    Item(*d, 1, QStringLiteral("PRD1"));
    const QString chave = d->chv_nfe;
    d->cod_fdocto_fiscal = d->PegarProximoSequencial();
    EXPECT_FALSE(d->NFeIDExiste(chave, kEstab));
    // This draw leaves a "not there" answer waiting. Incluir then stores the key, so the waiting
    // answer must be dropped, or the question after it would still get false.
    d->cod_fdocto_fiscal = d->PegarProximoSequencial();
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    EXPECT_TRUE(d->NFeIDExiste(chave, kEstab));

    auto outro = Documento(QStringLiteral("2"));
    outro->chv_nfe = chave;
    outro->cod_fdocto_fiscal = outro->PegarProximoSequencial();
    EXPECT_GT(outro->cod_fdocto_fiscal, d->cod_fdocto_fiscal);
    // The draw just made found the key for kEstab. Asking for another establishment first checks
    // that this true answer is not handed to a different question.
    EXPECT_FALSE(outro->NFeIDExiste(chave, outroEstab));
    EXPECT_TRUE(outro->NFeIDExiste(chave, kEstab));
    outro->cod_fdocto_fiscal = outro->PegarProximoSequencial();
    EXPECT_TRUE(outro->NFeIDExiste(chave, kEstab));
}

// The number drawn ahead, with other reads, asks for the key the document held when the load
// was built: its answer serves that key only; a document whose key changed meanwhile asks
// again, and a load that never ran leaves the draw to PegarProximoSequencial.
TEST_F(DoctoFiscalListas, ANumberDrawnAheadAnswersTheKeyItWasBuiltFor) {
    auto d = Documento(QStringLiteral("2"));
    Item(*d, 1, QStringLiteral("PRD1"));
    // This key is stored with d, so a load built for it answers true. Each pass also relies on
    // Documento giving a new document a key that is not stored yet.
    const QString booked = d->chv_nfe;
    d->cod_fdocto_fiscal = d->PegarProximoSequencial();
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());

    for (const bool sameKey : {true, false}) {
        auto a = Documento(QStringLiteral("2"));
        const QString fresh = a->chv_nfe;
        a->chv_nfe = booked;
        // The load must be built while the document holds the booked key. The key is changed back
        // only after the load has run, which leaves an answer for a key the document no longer
        // has.
        std::vector<TCargaSQL> cargas{a->CargaProximoSequencial()};
        c_->CarregarSQLs(cargas);
        if (!sameKey)
            a->chv_nfe = fresh;
        const qint64 drawn = a->ProximoSequencialAdiantado();
        EXPECT_GT(drawn, d->cod_fdocto_fiscal);
        // In the second pass the load's answer is true for the booked key, while the fresh key is
        // not stored. Reusing the answer would give true where false is expected.
        EXPECT_EQ(a->NFeIDExiste(a->chv_nfe, kEstab), sameKey) << sameKey;
        // Taken once: the next number is a draw of its own.
        EXPECT_GT(a->ProximoSequencialAdiantado(), drawn);
    }
    auto semCarga = Documento(QStringLiteral("2"));
    // The load is built but never handed to CarregarSQLs. The check on its SQL at the end shows
    // that there really was a load to run, so the number came from the fallback.
    const TCargaSQL naoEnviada = semCarga->CargaProximoSequencial();
    EXPECT_GT(semCarga->ProximoSequencialAdiantado(), d->cod_fdocto_fiscal);
    EXPECT_FALSE(naoEnviada.SQL.isEmpty());
}

TEST_F(DoctoFiscalListas, AProcessDeletedFromItsRegisterLeavesTheList) {
    auto d = Documento(QStringLiteral("2"));
    Item(*d, 1, QStringLiteral("PRD1"));
    const qint64 processo = Processo();
    Linha(d->ListaProcessoReferenciado(), {{"IDT_PROCESSO_REF", processo}});
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    // Only the process id was put in the row, so the description compared below has to come from
    // this read.
    d->ListaProcessoReferenciado()->LerFilhos();
    EXPECT_EQ(d->ListaProcessoReferenciado()->DataSetControle()->RecordCount(), 1);
    EXPECT_EQ(d->ListaProcessoReferenciado()
                  ->DataSetControle()
                  ->FieldByName(QStringLiteral("DES_PROCREF"))
                  ->AsString(),
              QStringLiteral("0001234-56 [Judicial] Crédito de ICMS"));
    // The process is deleted directly in its table, behind the document's back. The list in memory
    // learns of it only through the next LerFilhos.
    Executar(
        QStringLiteral("DELETE FROM tab_fprocesso_ref WHERE idt_processo_ref = %1").arg(processo));
    d->ListaProcessoReferenciado()->LerFilhos();
    EXPECT_EQ(d->ListaProcessoReferenciado()->DataSetControle()->RecordCount(), 0);
}

// The two dates fall on either side of a month's end. Kind 3 goes by the document date, 28
// February, which is closed, so it is not active. Kind 2 goes by the entry date, 1 March, and is
// active.
TEST_F(DoctoFiscalListas, ReadDocumentTakesThePeriodOfItsKindsDate) {
    for (const auto& [tipo, ativa] : {std::pair{"3", false}, std::pair{"2", true}}) {
        auto d = Documento(QLatin1String(tipo));
        d->dta_docto_fiscal = TDateTime::FromQDate(QDate(2024, 2, 28));
        d->dta_ent_sai_exec_serv = TDateTime::FromQDate(QDate(2024, 3, 1));
        Item(*d, 1, QStringLiteral("PRD1"));
        // Removes the February row left by the pass before, so each document is stored with no
        // period closed and the row can be inserted again.
        Executar(QStringLiteral("DELETE FROM tab_fescrita_fiscal"));
        ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
        // February closed in the fiscal book once the document is stored; March open.
        PeriodoEscritaTeste::InserirLinha(*c_, kLicenca, kContribuinte, kEstab, QStringLiteral("F"),
                                          QDate(2024, 2, 1), QStringLiteral("F"));
        auto l = TClasseNegocio::Novo<TDoctoFiscal>(c_.get());
        l->Setcnpj_licenca(kLicenca);
        TFiltroInconsistenciaFiscal filtro;
        filtro.CodFcontribuinte = kContribuinte;
        filtro.CodFestabelecimento = kEstab;
        filtro.FlgDoctoFiscal = QLatin1String(tipo);
        filtro.CodFParticipante = QStringLiteral("P01");
        filtro.CodFsistema = kSistema;
        filtro.ChvEscrita = d->chv_escrita;
        filtro.CodFDoctoFiscal = d->cod_fdocto_fiscal;
        l->CarregarFiltroInconsistencia(filtro);
        // The number is not part of the filter, so finding it equal proves that the document was
        // read and not merely given its key.
        EXPECT_EQ(l->num_docto_fiscal, d->num_docto_fiscal);
        EXPECT_EQ(l->flgEscritaAtiva(), ativa) << tipo;
    }
}

}  // namespace
