// A staged document written in few round trips: its insert held back and sent with its items'
// (InclusaoComFilhos), its deletion sent with the sweep of its child tables. A failed statement
// reports what it reported when it went alone, leaves nothing of the write behind and the
// session goes on; a session lost in the middle loses the whole write.

#include "TesteEDocto.h"

using namespace TesteEDocto;

namespace {

// A write's failure as the caller sees it: text, detail and whether the session was lost.
struct TFalhaLote {
    QString Mensagem;
    QString Detalhe;
    bool Perdida = false;
    bool operator==(const TFalhaLote&) const = default;
};

template <class F>
TFalhaLote FalhaDoLote(F&& Acao) {
    try {
        Acao();
    } catch (const EVorstalException& e) {
        return {e.Message, e.Message2, TConexaoServidor::ConexaoPerdida(e)};
    }
    return {};
}

class EDoctoFiscalLote : public Staging {
  protected:
    void SetUp() override {
        Staging::SetUp();
        // A check the test's rows break on purpose, and a row that drops its own session.
        TesteBanco::Executar(QStringLiteral(
            "alter table tab_edocto_fiscal_item add constraint ck_teste_lote check "
            "(coalesce(des_complementar, '') <> 'FALHA') not valid; create or replace function "
            "teste_lote_queda() returns trigger language plpgsql as $$ begin if "
            "new.des_complementar = 'QUEDA' then perform pg_terminate_backend(pg_backend_pid()); "
            "perform pg_sleep(5); end if; return new; end $$; create trigger tg_teste_lote_queda "
            "before insert on tab_edocto_fiscal_item for each row execute function "
            "teste_lote_queda()"));
    }
    void TearDown() override {
        TesteBanco::Executar(QStringLiteral(
            "alter table tab_edocto_fiscal_item drop constraint if exists ck_teste_lote; drop "
            "trigger if exists tg_teste_lote_queda on tab_edocto_fiscal_item; drop function if "
            "exists teste_lote_queda(); drop table if exists teste_lote_ref"));
        Staging::TearDown();
    }

    // A document of three items in its own transaction, the middle one marked `Meio` (its
    // complementary text), its insert held back with the items' or not.
    TNegocioPtr<TEDoctoFiscal> TresItens(bool Juntos, const QString& Meio = QString()) {
        auto d = Documento(QStringLiteral("2"), false);
        // One key for every run, so that two runs' messages can be compared.
        d->cod_edocto_fiscal = 900001;
        d->num_docto_fiscal = 900001;
        d->chv_nfe = QStringLiteral("35240345111222000133550010009000011000000017");
        d->SetFlgControlaTransacao(true);
        d->SetInclusaoComFilhos(Juntos);
        for (qint64 n = 1; n <= 3; ++n)
            Item(*d, n,
                 {{"VLR_ITEM", 10.0},
                  {"DES_COMPLEMENTAR", n == 2 && !Meio.isEmpty() ? Meio : QStringLiteral("P")}});
        return d;
    }
    // A sound document is stored whole: the session goes on.
    void GravaInteiro() {
        Limpar();
        auto sao = TresItens(true);
        sao->Incluir();
        EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 1);
        EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_item")), 3);
    }
};

// The header's own failure (a duplicate key) and a middle item's (a check) are reported as
// when the header went alone before its items; nothing is left and the session goes on.
TEST_F(EDoctoFiscalLote, AFailedStatementReportsWhatItReportedAlone) {
    struct Caso {
        const char* Nome;
        QString Meio;
        bool Duplicado;
        QString Nomeado;
    };
    const Caso casos[] = {
        {"header", QString(), true,
         QStringLiteral("Já existe um registro com o código chave especificado.")},
        {"middle item", QStringLiteral("FALHA"), false, QStringLiteral("'FALHA'")}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        TFalhaLote falhas[2];
        for (const bool juntos : {false, true}) {
            Limpar();
            auto d = TresItens(juntos, caso.Meio);
            if (caso.Duplicado) {
                TresItens(false)->Incluir();
                Executar(QStringLiteral("delete from tab_edocto_fiscal_item"));
            }
            falhas[juntos] = FalhaDoLote([&] { d->Incluir(); });
            EXPECT_FALSE(falhas[juntos].Mensagem.isEmpty());
            EXPECT_FALSE(falhas[juntos].Perdida);
            EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_item")), 0);
            EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), caso.Duplicado ? 1 : 0);
            EXPECT_FALSE(d->InclusaoRetida());
        }
        EXPECT_EQ(falhas[1], falhas[0])
            << falhas[1].Mensagem.toStdString() << " | " << falhas[0].Mensagem.toStdString();
        // The statement named is the failing one: the header's key, the middle item's row.
        EXPECT_TRUE(falhas[1].Mensagem.contains(caso.Nomeado)) << falhas[1].Mensagem.toStdString();
        GravaInteiro();
    }
}

// A session dropped while the server stores the middle item loses the header and the items
// with it; the next write reconnects and stores a document whole.
TEST_F(EDoctoFiscalLote, ASessionLostInTheMiddleLeavesNothingAndTheNextWriteGoesOn) {
    auto d = TresItens(true, QStringLiteral("QUEDA"));
    const TFalhaLote falha = FalhaDoLote([&] { d->Incluir(); });
    EXPECT_TRUE(falha.Perdida) << falha.Mensagem.toStdString();
    EXPECT_FALSE(c_->InTransaction());
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_item")), 0);
    GravaInteiro();
}

// The deletion's two statements (the child tables' sweep, the header's delete) go together: a
// row still referenced fails either with the message it gave alone, and the other is undone
// with it; the session goes on and deletes the document once the row is freed.
TEST_F(EDoctoFiscalLote, ADeletionRefusedByEitherStatementUndoesBoth) {
    // The sweep's failure names its statement (a delete inside a "with"); the header delete's
    // gets the system's text for a referenced row.
    const std::pair<const char*, QString> casos[] = {
        {"tab_edocto_fiscal_item",
         QStringLiteral("with e0 as (delete from tab_edocto_fiscal_item")},
        {"tab_edocto_fiscal",
         QStringLiteral("Já existe(m) registro(s) relacionado(s) ao código chave especificado.")}};
    for (const auto& [tabela, detalhe] : casos) {
        SCOPED_TRACE(tabela);
        Limpar();
        auto d = TresItens(true);
        d->Incluir();
        // A row of the test's own table referencing the stored row by its primary key.
        const QString chave = Valor(
            QStringLiteral("select string_agg(a.attname, ', ' order by k.n) from pg_constraint c "
                           "cross join unnest(c.conkey) with ordinality k(att, n) join "
                           "pg_attribute a on a.attrelid = c.conrelid and a.attnum = k.att where "
                           "c.conrelid = '%1'::regclass and c.contype = 'p'")
                .arg(QLatin1String(tabela)));
        TesteBanco::Executar(
            QStringLiteral("drop table if exists teste_lote_ref; create table teste_lote_ref as "
                           "select %1 from %2 limit 1; alter table teste_lote_ref add constraint "
                           "fk_teste_lote_ref foreign key (%1) references %2 (%1)")
                .arg(chave, QLatin1String(tabela)));
        d->ListaEDoctoFiscalItem()->LimparFilho();
        d->ListaEDoctoFiscalItem()->LerFilhos();
        const TFalhaLote falha = FalhaDoLote([&] { d->Excluir(); });
        EXPECT_EQ(falha.Mensagem, QStringLiteral("Erro de Integridade."));
        EXPECT_TRUE(falha.Detalhe.contains(detalhe)) << falha.Detalhe.toStdString();
        EXPECT_FALSE(falha.Perdida);
        EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 1);
        EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_item")), 3);
        TesteBanco::Executar(QStringLiteral("drop table teste_lote_ref"));
        d->Excluir();
        EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 0);
        EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_item")), 0);
    }
}

}  // namespace
