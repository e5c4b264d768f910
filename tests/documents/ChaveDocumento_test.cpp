// Storing a row that belongs to a document (an item, a complement) makes the server check that
// the document exists, by the document's whole key. That lookup must be one descent of an index
// holding the whole key, never a walk of the participant's documents filtered row by row: the
// walk grows with every document the participant ever sent.

#include "TesteDocumentos.h"

using namespace TesteDocumentos;

namespace {

class ChaveDocumento : public Documentos {
  protected:
    void TearDown() override {
        Executar(
            QStringLiteral("DELETE FROM tab_fdocto_fiscal WHERE cod_fparticipante LIKE 'CHV%';"
                           "DELETE FROM tab_fparticipante WHERE cod_fparticipante LIKE 'CHV%'"));
        Documentos::TearDown();
    }
};

TEST_F(ChaveDocumento, TheDocumentOfAStoredRowIsFoundByItsWholeKeyInOneDescent) {
    // A month's shape: many participants with a document or two each, one supplier with many.
    Executar(
        QStringLiteral("INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                       "nom_participante, cod_fmunicipio, cnpj_licenca) SELECT '%1', 'CHV' || g, "
                       "'Fornecedor', 4106902, '%2' FROM generate_series(1, 201) g;"
                       "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                       "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                       "chv_escrita, dta_docto_fiscal, dta_ent_sai_exec_serv, cnpj_licenca) SELECT "
                       "'%1', '%3', g, (2 + g % 2)::text, 'CHV' || CASE WHEN g <= 100 THEN 1 ELSE "
                       "2 + g % 200 END, 'TARQUELO01', 202611, date '2026-11-01' + g % 30, "
                       "date '2026-11-01' + g % 30, '%2' FROM generate_series(1, 400) g;"
                       "ANALYZE tab_fdocto_fiscal")
            .arg(kContribuinte, kLicenca, kEstab));
    // The server keeps one plan for the check, the generic one; it is asked for the same way.
    c_->ExecutarSQL(
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION teste_docs.plano_documento_pela_chave() RETURNS text "
            "LANGUAGE plpgsql AS $$ DECLARE linha text; plano text := ''; "
            "anterior text := current_setting('plan_cache_mode'); BEGIN "
            "IF EXISTS (SELECT 1 FROM pg_prepared_statements WHERE name = 'teste_chave') THEN "
            "DEALLOCATE teste_chave; END IF; "
            "PERFORM set_config('plan_cache_mode', 'force_generic_plan', true); "
            "PREPARE teste_chave (varchar, varchar, varchar, varchar, varchar, numeric, numeric) "
            "AS SELECT 1 FROM ONLY tab_fdocto_fiscal x WHERE cod_fcontribuinte = $1 AND "
            "cod_festabelecimento = $2 AND flg_docto_fiscal = $3 AND cod_fparticipante = $4 AND "
            "cod_fsistema = $5 AND chv_escrita = $6 AND cod_fdocto_fiscal = $7 "
            "FOR KEY SHARE OF x; "
            "FOR linha IN EXECUTE 'EXPLAIN EXECUTE teste_chave(''a'', ''b'', ''2'', ''CHV1'', "
            "''S'', 1, 1)' LOOP plano := plano || linha || chr(10); END LOOP; "
            "DEALLOCATE teste_chave; "
            "PERFORM set_config('plan_cache_mode', anterior, true); "
            "RETURN plano; END $$"),
        0);
    c_->CommitTransaction();
    const QString plano = Valor(QStringLiteral("select teste_docs.plano_documento_pela_chave()"));
    EXPECT_TRUE(plano.contains(QLatin1String("Index Scan"))) << qPrintable(plano);
    EXPECT_FALSE(plano.contains(QLatin1String("Filter"))) << qPrintable(plano);
}

}  // namespace
