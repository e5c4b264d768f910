// Every foreign key the schema declares is known to the error translation, under the entity it
// really references, so no user meets the server's own text; deleting a state still referenced
// shows the translated message.

#include <gtest/gtest.h>

#include <QPushButton>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_CadUf.h"
#include "U_TraducaoErroFK.h"

namespace {

// The referenced entity a translation names, as written in the table name: "CST de ICMS" stands
// for TAB_FCST_ICMS, "UF" for TAB_FUF, "TAB_FMUNICIPIO" for itself.
bool NomeiaATabela(QString referencia, const QString& tabela) {
    referencia = referencia.toUpper().replace(QStringLiteral(" DE "), QStringLiteral(" "));
    referencia.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString t = tabela.toUpper();
    return referencia == t || QStringLiteral("TAB_") + referencia == t ||
           QStringLiteral("TAB_F") + referencia == t;
}

TEST(TraducaoErroFKCatalogo, EveryForeignKeyOfTheSchemaIsTranslated) {
    auto c = BancoEsquemaTeste::NovaConexao();
    TClientDataSet ds;
    c->AbrirSQL(QStringLiteral("select con.conname as restricao, t.relname as tabela, "
                               "r.relname as referenciada "
                               "from pg_constraint con "
                               "join pg_class t on t.oid = con.conrelid "
                               "join pg_class r on r.oid = con.confrelid "
                               "join pg_namespace n on n.oid = t.relnamespace "
                               "where con.contype = 'f' and n.nspname = 'public' "
                               "order by t.relname, con.conname"),
                ds);
    ASSERT_GE(ds.RecordCount(), 30);
    const QString fimInclusao = QStringLiteral(" não foi encontrado na tabela ");
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString restricao = ds.FieldByName(QStringLiteral("RESTRICAO"))->AsString();
        const QString tabela = ds.FieldByName(QStringLiteral("TABELA"))->AsString();
        const QString referenciada = ds.FieldByName(QStringLiteral("REFERENCIADA"))->AsString();
        SCOPED_TRACE((restricao + QStringLiteral(" on ") + tabela).toStdString());
        // The server's texts, as a failed insert and a failed delete give them.
        const QString inclusao = QStringLiteral(
                                     "insert or update on table \"%1\" violates foreign key "
                                     "constraint \"%2\"")
                                     .arg(tabela, restricao);
        const QString exclusao = QStringLiteral(
                                     "update or delete on table \"%1\" violates foreign key "
                                     "constraint \"%2\" on table \"%3\"")
                                     .arg(referenciada, restricao, tabela);

        const QString textoInclusao = TTraducaoErroFK::Traduzir(trInclusao, inclusao, tabela);
        ASSERT_NE(textoInclusao, inclusao) << "not translated";
        const qsizetype fim = textoInclusao.indexOf(fimInclusao);
        ASSERT_GE(fim, 0) << textoInclusao.toStdString();
        QString referencia = textoInclusao.mid(fim + fimInclusao.size());
        if (referencia.startsWith(QStringLiteral("de ")))
            referencia = referencia.mid(3);
        if (referencia.endsWith(QLatin1Char('.')))
            referencia.chop(1);
        EXPECT_TRUE(NomeiaATabela(referencia, referenciada))
            << textoInclusao.toStdString() << " does not name " << referenciada.toStdString();

        // A delete names no table: the search through every list finds this same key.
        const QString textoExclusao = TTraducaoErroFK::Traduzir(trExclusao, exclusao, QString());
        EXPECT_NE(textoExclusao, exclusao) << "not translated";
        EXPECT_EQ(textoExclusao, TTraducaoErroFK::Traduzir(trExclusao, exclusao, tabela));
    }
}

class TraducaoErroFKCatalogoJanela : public TesteJanelaTabela {};

TEST_F(TraducaoErroFKCatalogoJanela, DeletingAStateStillReferencedShowsTheTranslation) {
    TF_CadUf* f = Abrir<TF_CadUf>();
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_FUF"), QStringLiteral("SP")));
    f->BB_Excluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toExclusao);
    msg_->Roteirizar({trmConfirmar});
    f->BB_Gravar()->click();
    EXPECT_EQ(
        BancoEsquemaTeste::Valor(Conexao(), QStringLiteral("select count(*) from tab_fuf where "
                                                           "cod_fuf = 'SP'")),
        QStringLiteral("1"));
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    const auto& m = msg_->Mensagens().last();
    EXPECT_EQ(m.Texto, QStringLiteral("Erro de Integridade."));
    EXPECT_EQ(m.Detalhe, QStringLiteral("Código da UF de origem Constante na tabela ALQICMS."));
    EXPECT_EQ(f->TipoOperacao(), toExclusao);
}

}  // namespace
