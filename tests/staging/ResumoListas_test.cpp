// The re-validation of every staged document answers from one summary of the child lists
// instead of reading them: the log question, the totals and the stored row must come out as
// they do from the lists read, and the valid documents are integrated in the list's order.

#include <functional>

#include "TesteStaging.h"
#include "U_EDoctoFiscalResumido.h"

using namespace TesteStaging;

namespace {

// Compared letter for letter with the message ExistemLogs leaves in des_log_msg, so a change of
// wording in the program must be made here too, and in the row spelled out in the last test.
const QString kMsgInfCompl = QStringLiteral("Informações Complementares precisam ser vinculadas!");

// Register entries of this suite's own keys.
const int kInformacao = 9107;
// It can share its number with kInformacao because the two are keys of different tables.
const int kProcesso = 9107;

// Each document is first staged in the database, then answered by new objects that carry only its
// key. What the preparing object still holds in memory therefore cannot influence the answers.
class ResumoListas : public IntegracaoBase {
  protected:
    void SetUp() override {
        IntegracaoBase::SetUp();
        // Rows left by an interrupted run would still be there with the same keys, so they are
        // deleted before the inserts.
        LimparCadastros();
        // Each arg() fills every occurrence of the lowest marker left, so %1 (taxpayer) and %3
        // (license) serve both inserts, while %2 and %4 take the two keys. The arg() calls must
        // keep this order.
        Executar(QStringLiteral("insert into tab_informacao_fiscal (cod_fcontribuinte, "
                                "cod_informacao_fiscal, dta_vigencia_if, des_resumida_if, "
                                "cnpj_licenca) values ('%1', %2, date '2024-01-01', 'Inf', '%3');"
                                "insert into tab_fprocesso_ref (idt_processo_ref, "
                                "cod_fcontribuinte, num_processo_ref, cnpj_licenca) values (%4, "
                                "'%1', 'P1', '%3')")
                     .arg(kContribuinte)
                     .arg(kInformacao)
                     .arg(kLicenca)
                     .arg(kProcesso));
    }
    void TearDown() override {
        // The register rows go first, while the base fixture and its connection are still up.
        LimparCadastros();
        IntegracaoBase::TearDown();
    }
    // Deletes by taxpayer and this suite's own key, leaving other register entries alone. With
    // nothing to delete it does nothing, which lets SetUp call it too.
    void LimparCadastros() {
        Executar(QStringLiteral("delete from tab_informacao_fiscal where cod_fcontribuinte = "
                                "'%1' and cod_informacao_fiscal = %2; delete from "
                                "tab_fprocesso_ref where cod_fcontribuinte = '%1' and "
                                "idt_processo_ref = %3")
                     .arg(kContribuinte)
                     .arg(kInformacao)
                     .arg(kProcesso));
    }

    // A child row of the stored document d, its key columns copied from the header.
    void Filho(const char* Tabela, qint64 Documento, const QString& Colunas,
               const QString& Valores) {
        // One string serves as both the insert's column list and the select's, so the key columns
        // cannot get out of step.
        const QString chave = QStringLiteral(
            "cod_fcontribuinte, cod_festabelecimento, cod_fsistema, cod_fparticipante, "
            "flg_docto_fiscal, chv_escrita, cod_edocto_fiscal, cnpj_licenca");
        // Colunas and Valores are spliced in as SQL text and must pair up in order. Valores must
        // hold no %n marker, since the last arg() would fill it instead of %5. If the document is
        // not stored, the select yields no row and nothing is inserted, without an error.
        Executar(QStringLiteral("insert into %1 (%2, %3) select %2, %4 from tab_edocto_fiscal "
                                "where cod_edocto_fiscal = %5")
                     .arg(QLatin1String(Tabela), chave, Colunas, Valores)
                     .arg(Documento));
    }
    // Writes the message on the child rows only; the header keeps its own. The default condition
    // marks every row the document has in that table.
    void Log(const char* Tabela, qint64 Documento, const QString& Condicao = "true") {
        Executar(QStringLiteral("update %1 set des_log_msg = 'Ocorrência' where "
                                "cod_edocto_fiscal = %2 and %3")
                     .arg(QLatin1String(Tabela))
                     .arg(Documento)
                     .arg(Condicao));
    }

    // The document's object with its key, as the re-validation sets it from the list row.
    template <class T = TEDoctoFiscal>
    TNegocioPtr<T> Objeto(const TEDoctoFiscal& d) {
        // Created on c_, the connection on which Revalidar opens its transaction, so that the
        // update can be rolled back there.
        auto o = TClasseNegocio::Novo<T>(c_.get());
        o->Setcnpj_licenca(kLicenca);
        o->cod_fcontribuinte = d.cod_fcontribuinte;
        o->cod_festabelecimento = d.cod_festabelecimento;
        o->cod_fsistema = d.cod_fsistema;
        o->cod_fparticipante = d.cod_fparticipante;
        o->Setflg_docto_fiscal(d.flg_docto_fiscal());
        o->chv_escrita = d.chv_escrita;
        o->cod_edocto_fiscal = d.cod_edocto_fiscal;
        // The caller handles the transaction: Revalidar rolls the update back, which a commit by
        // the object itself would defeat.
        o->SetFlgControlaTransacao(false);
        return o;
    }
    // The order is part of the contract: Comparar matches position i here with Linhas[i] of the
    // summary. A list added or moved here must have the same place there.
    static QList<TListaFilhos*> Listas(TEDoctoFiscal& d) {
        return {d.ListaEDoctoFiscalItem(),        d.ListaEDoctoFiscalItemServico(),
                d.ListaEDoctoImportacao(),        d.ListaEProcessoReferenciado(),
                d.ListaEInformacaoComplementar(), d.ListaEAjustesICMS()};
    }
    // LerResumos takes no document, only taxpayer and license, so its result covers the whole
    // staged list and the document's own entry is picked out by key.
    TResumoListasEDocto Resumo(const TEDoctoFiscal& d) {
        const auto resumos = TEDoctoFiscalResumido::LerResumos(*c_, kContribuinte, kLicenca);
        TClientDataSet lista;
        c_->AbrirSQL(objeto_->SQLListaCadastro(), lista);
        // Chave builds the key from the list's current row, so the cursor must be on the document
        // first.
        EXPECT_TRUE(lista.Locate(QStringLiteral("cod_edocto_fiscal"), d.cod_edocto_fiscal));
        const QString chave = TEDoctoFiscalResumido::Chave(lista);
        EXPECT_TRUE(resumos.contains(chave));
        // One summary for each listed document, no more and no fewer. A document without child
        // rows must have its entry too, as the NF-e without items shows.
        EXPECT_EQ(resumos.size(), lista.RecordCount());
        return resumos.value(chave);
    }
    // The status and message the re-validation gives, then the update; the stored header (or
    // the update's refusal), undone afterwards.
    QString Revalidar(TEDoctoFiscal& o, bool ExistemLogs) {
        if (ExistemLogs) {
            // A specific reason already set, such as the one about complementary information, is
            // kept; the general text only fills an empty message.
            if (o.des_log_msg.isEmpty())
                o.des_log_msg = QStringLiteral("Existem ocorrencias");
            o.flg_status_integracao = QStringLiteral("1");
        } else {
            o.des_log_msg.clear();
            o.flg_status_integracao = QStringLiteral("2");
        }
        // The rollback below puts the stored row back, so the second of the two calls in Comparar
        // starts from the same data as the first, whichever is evaluated first.
        c_->StartTransaction();
        QString gravado = Falha([&] { o.Alterar(); });
        // Only an update without failure is read back, before the rollback. After a failed
        // statement PostgreSQL refuses further queries in the transaction. The whole row goes to
        // JSON, so a difference in a single column shows up in the comparison.
        if (gravado.isEmpty())
            gravado = Valor(QStringLiteral("select row_to_json(x)::text from tab_edocto_fiscal x "
                                           "where cod_edocto_fiscal = %1")
                                .arg(o.cod_edocto_fiscal));
        c_->RollBackTransaction();
        return gravado;
    }

    // The same document answered both ways: from its lists read and from the summary.
    void Comparar(const TEDoctoFiscal& d, bool Esperado, const QString& Mensagem = QString()) {
        SCOPED_TRACE(d.cod_edocto_fiscal);
        auto lido = Objeto(d);
        lido->LerComListas(Listas(*lido));
        const bool existeLido = lido->ExistemLogs();

        // Taken before either update runs, so both answers rest on the same stored rows.
        const TResumoListasEDocto resumo = Resumo(d);
        auto resumido = Objeto<TEDoctoFiscalResumido>(d);
        // With no lists named, only the header is read; what concerns the children must come from
        // the summary.
        resumido->LerComListas({});
        const bool existeResumo = resumido->ExistemLogs(resumo);

        // The answer from the lists is pinned to the case's expectation as well; otherwise two
        // equally wrong answers would pass.
        EXPECT_EQ(existeLido, Esperado);
        EXPECT_EQ(existeResumo, existeLido);
        EXPECT_EQ(resumido->des_log_msg, lido->des_log_msg);
        // A null message, which {} gives in the case table, means the text is not pinned; it must
        // still be the same on both sides.
        if (!Mensagem.isNull()) {
            EXPECT_EQ(resumido->des_log_msg, Mensagem);
        }
        const QList<TListaFilhos*> listas = Listas(*lido);
        for (int i = 0; i < listas.size(); ++i)
            EXPECT_EQ(resumo.Linhas[std::size_t(i)], listas[i]->DataSetControle()->RecordCount())
                << "lista " << i;
        // Zero is expected for the CT-e cases too, although their fixture puts one NF-e key in
        // ListaCteNFe.
        EXPECT_EQ(resumo.Linhas[TResumoListasEDocto::lsChavesCTe], 0);

        // The update: the same row stored, or the same refusal.
        resumido->UsarResumoListas(&resumo);
        // Two refusals count as equal only if their texts match, because Revalidar returns the
        // refusal in place of the row.
        EXPECT_EQ(Revalidar(*resumido, existeResumo), Revalidar(*lido, existeLido));
        // The item list is still empty after the update, so the equal result was not obtained by
        // reading the items after all.
        EXPECT_TRUE(resumido->ListaEDoctoFiscalItem()->DataSetControle()->IsEmpty());
    }
};

// Besides the plain cases, some put a message on a row that the document's lists leave out. There
// the expected answer is false: the summary must filter rows as the lists do, or it would hold
// back a document for a message its lists never show.
TEST_F(ResumoListas, RespondeComoAsListasLidas) {
    struct TCaso {
        const char* Nome;
        std::function<TNegocioPtr<TEDoctoFiscal>()> Preparar;
        bool Existe;
        QString Mensagem;
    };
    const std::vector<TCaso> casos = {
        {"NF-e sem ocorrência",
         [&] {
             auto d = NFe();
             Gravar(*d);
             return d;
         },
         false,
         {}},
        {"log num item",
         [&] {
             auto d = NFe();
             Gravar(*d);
             Log("tab_edocto_fiscal_item", d->cod_edocto_fiscal);
             return d;
         },
         true,
         {}},
        {"log na informação complementar",
         [&] {
             auto d = NFe();
             Gravar(*d);
             Filho("tab_edocto_fiscal_inf_compl", d->cod_edocto_fiscal,
                   "num_seq_linha, cod_informacao_fiscal, dta_vigencia_if, des_log_msg",
                   QStringLiteral("1, %1, date '2024-01-01', 'Sem texto'").arg(kInformacao));
             return d;
         },
         true,
         {}},
        {"log numa informação sem cadastro (fora da lista)",
         [&] {
             // SetUp registers information 9107 only. Without a register entry for 9999 the list
             // omits the row, so neither its message nor its line may count in the summary.
             auto d = NFe();
             Gravar(*d);
             Filho("tab_edocto_fiscal_inf_compl", d->cod_edocto_fiscal,
                   "num_seq_linha, cod_informacao_fiscal, dta_vigencia_if, des_log_msg",
                   "1, 9999, date '2024-01-01', 'Sem texto'");
             return d;
         },
         false,
         {}},
        {"informação complementar a vincular",
         [&] {
             auto d = NFe();
             d->InfComplementar = QStringLiteral("S");
             Gravar(*d);
             return d;
         },
         true, kMsgInfCompl},
        {"informação vinculada",
         [&] {
             auto d = NFe();
             d->InfComplementar = QStringLiteral("S");
             Gravar(*d);
             Filho("tab_edocto_fiscal_inf_compl", d->cod_edocto_fiscal,
                   "num_seq_linha, cod_informacao_fiscal, dta_vigencia_if",
                   QStringLiteral("1, %1, date '2024-01-01'").arg(kInformacao));
             return d;
         },
         false,
         {}},
        {"log na declaração de importação",
         [&] {
             auto d = NFe();
             Gravar(*d);
             Filho("tab_edocto_fiscal_imp", d->cod_edocto_fiscal, "num_seq_linha, des_log_msg",
                   "1, 'Sem número'");
             return d;
         },
         true,
         {}},
        {"log num processo referenciado",
         [&] {
             auto d = NFe();
             Gravar(*d);
             Filho("tab_edocto_fiscal_proc_ref", d->cod_edocto_fiscal,
                   "idt_processo_ref, des_log_msg", QStringLiteral("%1, 'x'").arg(kProcesso));
             return d;
         },
         true,
         {}},
        {"mensagem da capa",
         [&] {
             auto d = NFe();
             Gravar(*d);
             Executar(QStringLiteral("update tab_edocto_fiscal set des_log_msg = 'Revisar' "
                                     "where cod_edocto_fiscal = %1")
                          .arg(d->cod_edocto_fiscal));
             return d;
         },
         true, QStringLiteral("Revisar")},
        {"resumo de ocorrências na capa",
         [&] {
             // This text only sums up messages of the children. No child has one here, so it must
             // not block the document, unlike the header's own "Revisar" in the case before.
             auto d = NFe();
             Gravar(*d);
             Executar(QStringLiteral("update tab_edocto_fiscal set des_log_msg = 'Existem "
                                     "ocorrencias de logs' where cod_edocto_fiscal = %1")
                          .arg(d->cod_edocto_fiscal));
             return d;
         },
         false,
         {}},
        {"totais da capa diferentes dos itens",
         [&] {
             // The item is worth 80.00 and the header says 95.00. That is no log, so the answer
             // stays false; the case is there for the update, whose stored row or refusal must be
             // the same both ways.
             auto d = NFe(80.0);
             d->vlr_merc_serv = 95.0;
             Gravar(*d);
             return d;
         },
         false,
         {}},
        {"NF-e sem itens",
         [&] {
             auto d = NFe();
             Gravar(*d);
             Executar(QStringLiteral("delete from tab_edocto_fiscal_item where "
                                     "cod_edocto_fiscal = %1")
                          .arg(d->cod_edocto_fiscal));
             return d;
         },
         false,
         {}},
        {"CT-e sem ocorrência",
         [&] {
             auto d = CTe();
             Gravar(*d);
             return d;
         },
         false,
         {}},
        {"log num item de serviço do CT-e",
         [&] {
             auto d = CTe();
             Gravar(*d);
             Log("tab_edocto_fiscal_item", d->cod_edocto_fiscal, "cod_edocto_fiscal_item = 2");
             return d;
         },
         true,
         {}},
        {"log num item de mercadoria do CT-e (fora das listas do CT-e)",
         [&] {
             // Turned into goods (kind 0, PRD1), item 1 is in neither item list of a CT-e, so its
             // message does not count.
             auto d = CTe();
             Gravar(*d);
             Executar(QStringLiteral("update tab_edocto_fiscal_item set cod_ftipo_ativ_item = "
                                     "0, cod_fproduto = 'PRD1', des_log_msg = 'x' where "
                                     "cod_edocto_fiscal = %1 and cod_edocto_fiscal_item = 1")
                          .arg(d->cod_edocto_fiscal));
             return d;
         },
         false,
         {}},
        {"CT-e com informação a vincular (só a NF-e pede)",
         [&] {
             auto d = CTe();
             d->InfComplementar = QStringLiteral("S");
             Gravar(*d);
             return d;
         },
         false,
         {}},
        {"log num ajuste de ICMS do CT-e",
         [&] {
             auto d = CTe();
             Gravar(*d);
             Filho("tab_edocto_fiscal_aj_icms", d->cod_edocto_fiscal,
                   "cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, des_log_msg",
                   "'SRV1', 9, 'SP000001', 'x'");
             return d;
         },
         true,
         {}},
        {"log num ajuste de produto sem cadastro (fora da lista)",
         [&] {
             auto d = CTe();
             Gravar(*d);
             Filho("tab_edocto_fiscal_aj_icms", d->cod_edocto_fiscal,
                   "cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, des_log_msg",
                   "'NAOHA', 9, 'SP000001', 'x'");
             return d;
         },
         false,
         {}},
    };
    // Nothing is cleaned between cases, so earlier documents stay staged and the summary has to
    // keep more and more of them apart.
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        auto d = caso.Preparar();
        Comparar(*d, caso.Existe, caso.Mensagem);
    }
}

// A row marked for deletion blocks nothing: the question the review windows ask of the lists in
// memory.
TEST_F(ResumoListas, ItemMarcadoParaExclusaoNaoBloqueia) {
    auto d = NFe();
    Gravar(*d);
    Log("tab_edocto_fiscal_item", d->cod_edocto_fiscal);
    auto o = Objeto(*d);
    o->LerComListas(Listas(*o));
    // Shows that the item's message does block before the row is marked; without this the final
    // check could pass for another reason.
    ASSERT_TRUE(o->ExistemLogs());
    o->ListaEDoctoFiscalItem()->DataSetControle()->First();
    // Nothing is saved afterwards: the stored item still has its message, and the answer changes
    // through the list in memory alone.
    o->ListaEDoctoFiscalItem()->ExcluirFilho();
    EXPECT_FALSE(o->ExistemLogs());
}

// The valid documents are integrated in the list's order (establishment, supplier, latest date
// first), the invalid ones stay with their status and its reason, and every status is set
// first.
TEST_F(ResumoListas, IntegraAsValidasNaOrdemDaLista) {
    QList<qint64> numeros;
    // Stored as days 10, 14, 12 and expected as 14, 12, 10, that is numeros 1, 2, 0. Neither the
    // order of storing nor its reverse would give this result.
    for (int dia : {10, 14, 12}) {
        auto d = NFe(100.0 + dia);
        d->dta_docto_fiscal = TDateTime::FromQDate(QDate(2024, 3, dia));
        // Stored without the valid mark, so it is the validation that has to give these documents
        // their status.
        Gravar(*d, false);
        numeros << d->num_docto_fiscal;
    }
    auto invalida = NFe();
    // Marked valid on storing, so the validation must also take the status back from "2" to "1".
    Gravar(*invalida);
    Log("tab_edocto_fiscal_item", invalida->cod_edocto_fiscal);
    auto semInformacao = NFe();
    semInformacao->InfComplementar = QStringLiteral("S");
    Gravar(*semInformacao);

    integracao_->ValidarNotas();

    // A document held back by its logs is not a failure of the run.
    EXPECT_TRUE(integracao_->Falhas().isEmpty()) << integracao_->Falhas().join('\n').toStdString();
    // Sorting by the key given on integration shows the order in which the documents were booked.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(num_docto_fiscal::text, ',' order by "
                                   "cod_fdocto_fiscal) from tab_fdocto_fiscal")),
              QStringLiteral("%1,%2,%3").arg(numeros[1]).arg(numeros[2]).arg(numeros[0]));
    // Only the two invalid documents are expected here, so the three integrated ones must have
    // left the staging table.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat(cod_edocto_fiscal, ':', "
                                   "flg_status_integracao, ':', flg_status_reg, ':', "
                                   "des_log_msg), ',' order by cod_edocto_fiscal) from "
                                   "tab_edocto_fiscal")),
              // Each invalid document keeps the reason review gives it.
              QStringLiteral("%1:1:2:Existem ocorrencias de logs nas informações agregadas do "
                             "Documento Fiscal (Itens/Complementos).,%2:1:2:Informações "
                             "Complementares precisam ser vinculadas!")
                  .arg(invalida->cod_edocto_fiscal)
                  .arg(semInformacao->cod_edocto_fiscal));
}

}  // namespace
