/*
 * Feeds database error texts to the foreign-key translator and compares the complete returned
 * string. Each row gets its own translator, built with the kind of operation, then given the
 * server message and the table name before the translation is asked for. Rows with a recognised
 * constraint expect a Portuguese sentence, and the remaining rows expect their message back
 * untouched.
 */
#include <gtest/gtest.h>

#include "U_TraducaoErroFK.h"

namespace {

struct CasoTraducao {
    // The kind changes the sentence for one constraint: fk_fdocto_fiscal_item_8 names the
    // referenced table under trInclusao, while under trExclusao the text ends after the table that
    // holds the key.
    TTipoTraducao Tipo;
    const char* Mensagem;
    // An empty name does not prevent a translation, as the fk_bem5 row shows, but a name the
    // translator does not know gives the message back.
    const char* Tabela;
    const char* Esperado;
};

}  // namespace

TEST(TraducaoErroFK, TranslatesKnownConstraintsAndGivesOtherMessagesBack) {
    const CasoTraducao casos[] = {
        // the server folds constraint names to lower case
        {trInclusao,
         "insert or update on table \"tab_fproduto\" violates foreign key constraint "
         "\"fk_fproduto_3\"",
         "tab_fproduto",
         "Código da UNIDADE Constante na tabela PRODUTO não foi encontrado na tabela de UNIDADE"},
        {trExclusao, "violates foreign key constraint \"fk_fgtin_0\" on table \"tab_fgtin\"", "",
         "Código do PRODUTO Constante na tabela GTIN."},
        {trInclusao, "... FK_FDOCTO_EX_ITEM_3 ...", "TAB_FDOCTO_EX_ITEM",
         "Código da NATUREZA DE CREDITO Constante na tabela DOCTO_EX_ITEM não foi encontrado na "
         "tabela de NAT_BC_CRED"},
        {trExclusao, "fk_fdocto_fiscal_item_8", "",
         "Código do CST ICMS Constante na tabela "
         "DOCTO_FISCAL_ITEM."},
        {trInclusao, "fk_fdocto_fiscal_item_8", "",
         "Código do CST de ICMS Constante na tabela "
         "DOCTO_FISCAL_ITEM não foi encontrado na tabela "
         "de CST de ICMS"},
        // the fixed-asset table has its own form, and both spellings of its later keys
        {trInclusao, "fk_bem2", "tab_bem",
         "Código do COD_FESTABELECIMENTO Constante na tabela TAB_BEM não foi encontrado na tabela "
         "TAB_FESTABELECIMENTO."},
        {trExclusao, "fk_bem_5", "",
         "Código do COD_EXERCICIO_CONTABIL Constante na tabela TAB_BEM."},
        {trInclusao, "fk_bem5", "",
         "Código do COD_EXERCICIO_CONTABIL Constante na tabela TAB_BEM "
         "não foi encontrado na tabela TAB_EXERCICIO_CONTABIL."},
        // only the given table's list is searched
        {trInclusao, "violates foreign key constraint \"fk_fgtin_0\"", "tab_fproduto",
         "violates foreign key constraint \"fk_fgtin_0\""},
        {trInclusao, "fk_fproduto_3", "tab_desconhecida", "fk_fproduto_3"},
        {trInclusao, "Já existe um registro com o código chave especificado.", "tab_fproduto",
         "Já existe um registro com o código chave especificado."},
        {trExclusao, "Já existe um registro com o código chave especificado.", "",
         "Já existe um registro com o código chave especificado."},
        {trExclusao, "", "", ""},
    };
    for (const auto& c : casos) {
        TTraducaoErroFK t(c.Tipo);
        t.SetMsgErroBanco(QString::fromUtf8(c.Mensagem));
        t.SetNomeTabela(QString::fromUtf8(c.Tabela));
        // Whole strings are compared, so wording, accents and the final full stop count.
        EXPECT_EQ(t.Traduzir(), QString::fromUtf8(c.Esperado)) << c.Mensagem << " / " << c.Tabela;
    }
}
