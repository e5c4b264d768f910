/*
 * Gives each document test the same starting data and the means to build documents and look at
 * what was written. SetUp opens a connection, empties the document tables and adds the registered
 * rows, which stay in the database from one test to the next and are therefore inserted only where
 * missing. Documento, Linha and Item work on an object in memory; the test itself decides when to
 * save it. GravarEscritas is called after the preparation, just before the writes of interest, and
 * Escritas then tells their order. All of it shares the connection c_.
 */
#pragma once

// What the tests of the fiscal documents share: taxpayers of two tenants with an establishment
// of the same code, a participant, units, goods products and a service, a document of each kind
// made the way the document window makes it, and a trigger that records every write to the
// document tables in the order the server sees them.

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscal.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_ListaFilhos.h"
#include "U_VorstalException.h"

namespace TesteDocumentos {

// The tenant's licence and its first taxpayer have the same value, so a test that must tell the
// two columns apart should use kContribuinte2, which belongs to the same licence.
inline const QString kLicenca = QStringLiteral("11222333000181");
inline const QString kContribuinte = QStringLiteral("11222333000181");
inline const QString kContribuinte2 = QStringLiteral("11444777000161");
// Serves both as the second tenant's licence and as the code of its one taxpayer.
inline const QString kOutraLicenca = QStringLiteral("99888777000166");
// Registered under all three taxpayers, so a query that forgets the taxpayer finds more than one
// establishment.
inline const QString kEstab = QStringLiteral("11222333000262");
inline const QString kSistema = QStringLiteral("LEDRAVON01");
// What every write into a closed bookkeeping period is refused with.
inline const QString kPeriodoFechado = QStringLiteral(
    "A data informada no documento pertence a um período fechado - Operação não Autorizada!");

// The message of a write's failure: an alert's detail, otherwise its text; empty on success.
template <class F>
QString Falha(F&& Acao) {
    try {
        Acao();
    } catch (const EVorstalAlert& e) {
        // An alert yields one text only: with a detail "X" the result is "X", without the general
        // message before it.
        return e.Message2.isEmpty() ? e.Message : e.Message2;
    } catch (const EVorstalException& e) {
        // Other failures keep both texts: "A" and "B" give "A | B", and "A" alone when there is no
        // second one. Exceptions of other types pass through and fail the test.
        return e.Message + (e.Message2.isEmpty() ? QString() : QStringLiteral(" | ") + e.Message2);
    }
    return QString();
}

// Base fixture of the document tests. A derived fixture calls this SetUp first and this TearDown
// last, because the connection lives between the two.
class Documentos : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
        // The first two taxpayers share a licence and the third is its own, which is why %4 fills
        // both of its columns.
        Executar(
            QStringLiteral("INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                           "cnpj_licenca) VALUES ('%1', 'A', '%2'), ('%3', 'B', '%2'), ('%4', 'C', "
                           "'%4') ON CONFLICT DO NOTHING")
                .arg(kContribuinte, kLicenca, kContribuinte2, kOutraLicenca));
        for (const QString& contribuinte : {kContribuinte, kContribuinte2, kOutraLicenca}) {
            const QString licenca = contribuinte == kOutraLicenca ? kOutraLicenca : kLicenca;
            // The same participant, unit and product codes are repeated for each taxpayer, so rows
            // picked by code alone would be mixed up. PRD1 has a bar code and PRD2 none; SRV1 is
            // told from the goods by activity type 9 instead of 0.
            Executar(
                QStringLiteral(
                    "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento) "
                    "VALUES ('%1', '%2') ON CONFLICT DO NOTHING;"
                    "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
                    "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%3') ON CONFLICT DO NOTHING;"
                    "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                    "nom_participante, cod_fmunicipio, cnpj_licenca) VALUES ('%1', 'P01', "
                    "'Fornecedor', 4106902, '%3') ON CONFLICT DO NOTHING;"
                    "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
                    "cod_barras, und_produto, cod_ftipo_ativ_item, cod_fncm, cod_ftipi, "
                    "cnpj_licenca) VALUES ('%1', 'PRD1', 'Parafuso', '7891234567895', 'UN', 0, "
                    "'77000000', 0, '%3'), ('%1', 'PRD2', 'Porca', null, 'UN', 0, '77000000', 0, "
                    "'%3'), ('%1', 'SRV1', 'Consultoria', null, 'UN', 9, '77000000', 0, '%3') "
                    "ON CONFLICT DO NOTHING")
                    .arg(contribuinte, kEstab, licenca));
        }
    }
    // The cleaning needs the connection, so it comes before the reset.
    void TearDown() override {
        Limpar();
        c_.reset();
    }
    // Rows that hang from a document are deleted before the document itself. The log of writes is
    // created first and emptied last: triggers left by an earlier GravarEscritas record these very
    // deletions, and they would otherwise show up in the next test's Escritas.
    void Limpar() {
        Executar(QStringLiteral(
            "CREATE SCHEMA IF NOT EXISTS teste_docs;"
            "CREATE TABLE IF NOT EXISTS teste_docs.gravacoes (n bigserial, tabela text, "
            "operacao text, licenca text);"
            "DELETE FROM tab_fdocto_fiscal_aj_icms; DELETE FROM tab_fdocto_fiscal_inf_compl;"
            "DELETE FROM tab_fdocto_fiscal_imp; DELETE FROM tab_fdocto_fiscal_proc_ref;"
            "DELETE FROM tab_fdocto_fiscal_item; DELETE FROM tab_fdocto_fiscal;"
            "DELETE FROM tab_fprocesso_ref; DELETE FROM tab_informacao_fiscal;"
            "DELETE FROM tab_fescrita_fiscal; DELETE FROM tab_exercicio_contabil;"
            "DELETE FROM teste_docs.gravacoes"));
    }
    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(*c_, sql); }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    // Returns the first column of the query, whatever else it selects. A null becomes "<nulo>",
    // which keeps it apart from an empty text.
    QStringList Coluna(const QString& sql) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << (ds.Fields(0)->IsNull() ? QStringLiteral("<nulo>") : ds.Fields(0)->AsString());
        return r;
    }

    // Records every write to the document tables from now on.
    void GravarEscritas() {
        // A deleted row has no NEW, so its licence is taken from OLD. The function may return null
        // because the server ignores the result of a row trigger that runs after the write.
        c_->ExecutarSQL(
            QStringLiteral(
                "CREATE OR REPLACE FUNCTION teste_docs.registrar() RETURNS trigger LANGUAGE "
                "plpgsql "
                "AS $$ BEGIN INSERT INTO teste_docs.gravacoes (tabela, operacao, licenca) VALUES "
                "(TG_TABLE_NAME, TG_OP, CASE WHEN TG_OP = 'DELETE' THEN OLD.cnpj_licenca ELSE "
                "NEW.cnpj_licenca END); RETURN NULL; END $$"),
            0);
        c_->CommitTransaction();
        // Dropping the trigger first lets this run again over tables that already have it. It
        // fires for each row: one statement that deletes three items leaves three records.
        for (const char* t : {"tab_fdocto_fiscal", "tab_fdocto_fiscal_item",
                              "tab_fdocto_fiscal_imp", "tab_fdocto_fiscal_proc_ref",
                              "tab_fdocto_fiscal_inf_compl", "tab_fdocto_fiscal_aj_icms"})
            Executar(QStringLiteral("DROP TRIGGER IF EXISTS registrar ON %1;"
                                    "CREATE TRIGGER registrar AFTER INSERT OR UPDATE OR DELETE "
                                    "ON %1 FOR EACH ROW EXECUTE FUNCTION teste_docs.registrar()")
                         .arg(QLatin1String(t)));
    }
    // "table operation" of each recorded write, in order.
    QStringList Escritas() {
        // The serial column keeps the order in which the rows were written, across all the tables.
        return Coluna(QStringLiteral(
            "select concat(tabela, ' ', operacao) from teste_docs.gravacoes order by n"));
    }

    // A regular document of the kind, of the logged tenant, numbered from the sequence, dated
    // 15/03/2024 (period 202403); its lists ready to take rows.
    TNegocioPtr<TDoctoFiscal> Documento(const QString& Tipo,
                                        const QString& Contribuinte = kContribuinte) {
        // Builds the document in memory; apart from drawing its code from the sequence, nothing
        // here saves it. A test changes the fields it cares about before saving.
        auto d = TClasseNegocio::Novo<TDoctoFiscal>(c_.get());
        // The licence follows from the taxpayer, so that a document of the third taxpayer belongs
        // entirely to the other tenant.
        d->Setcnpj_licenca(Contribuinte == kOutraLicenca ? kOutraLicenca : kLicenca);
        d->cod_fcontribuinte = Contribuinte;
        d->cod_festabelecimento = kEstab;
        d->Setflg_docto_fiscal(Tipo);
        d->cod_fparticipante = QStringLiteral("P01");
        d->cod_fsistema = kSistema;
        d->cod_fdocto_fiscal = d->PegarProximoSequencial();
        d->chv_escrita = 202403;
        d->flg_emitente = QStringLiteral("1");
        d->cod_fmodelo = QStringLiteral("55");
        d->cod_fsituacao = QStringLiteral("00");
        d->num_serie = QStringLiteral("1");
        // Derived from the code, so two documents of a test have different numbers: code 7 gives
        // 1007, which enters the access key as 000001007.
        d->num_docto_fiscal = 1000 + d->cod_fdocto_fiscal;
        d->dta_docto_fiscal = TDateTime::FromQDate(QDate(2024, 3, 15));
        d->dta_ent_sai_exec_serv = TDateTime::FromQDate(QDate(2024, 3, 15));
        // Two rows added by Item, at 50.00 each, make up this total.
        d->vlr_docto_fiscal = 100;
        d->vlr_merc_serv = 100;
        d->flg_consumidor_final = QStringLiteral("N");
        d->flg_pagto = QStringLiteral("0");
        // A model-55 access key with its check digit.
        const QString corpo = QStringLiteral("4124031122233300018155001") +
                              QString::number(d->num_docto_fiscal).rightJustified(9, u'0') +
                              QStringLiteral("000000001");
        // The body has 25 fixed digits, the number padded to 9 and 9 more, 43 in all; the modulo
        // 11 digit completes the 44 of an access key. A number longer than nine digits would not
        // be cut and would make the key too long.
        d->chv_nfe = corpo + FuncoesBasicas::Modulo11(corpo);
        // Goods and service items are kept in separate lists, and both are prepared, whichever
        // kind the document is. Item fills the goods list; other rows go in through Linha.
        for (TListaFilhos* l : {d->ListaDoctoFiscalItem(), d->ListaDoctoFiscalItemServico(),
                                d->ListaDoctoImportacao(), d->ListaProcessoReferenciado(),
                                d->ListaInformacaoComplementar(), d->ListaAjustesICMS()})
            l->LimparFilho();
        return d;
    }
    // A new row of the list, filled with the pairs (column, value), posted.
    static void Linha(TListaFilhos* Lista, const QList<std::pair<const char*, QVariant>>& Valores) {
        // The new row is the current one of the control dataset until Post, so the values must be
        // set in between. Columns not named in the pairs keep what the list gave them.
        Lista->IncluirFilho();
        TClientDataSet* ds = Lista->DataSetControle();
        for (const auto& [campo, valor] : Valores)
            ds->FieldByName(QLatin1String(campo))->SetValue(valor);
        ds->Post();
    }
    // A goods item of the product (CFOP 1102, CSTs 000/01/01, 1 unit of 50.00).
    static void Item(TDoctoFiscal& d, qint64 Numero, const QString& Produto) {
        // Numero is the item's key within the document, so each call for the same document needs a
        // different one.
        Linha(d.ListaDoctoFiscalItem(), {{"COD_FDOCTO_FISCAL_ITEM", Numero},
                                         {"COD_FPRODUTO", Produto},
                                         {"COD_FTIPO_ATIV_ITEM", 0},
                                         {"QTD_ITEM", 1.0},
                                         {"UND_ITEM", QStringLiteral("UN")},
                                         {"VLR_ITEM", 50.0},
                                         {"COD_FCST_ICMS", QStringLiteral("000")},
                                         {"COD_FCFOP", 1102},
                                         {"COD_FCST_PIS", 1},
                                         {"COD_FCST_COFINS", 1},
                                         {"COD_FNCM", QStringLiteral("77000000")},
                                         {"COD_FTIPI", 0},
                                         {"COD_FPLANO_CONTAS", 0}});
    }
    // A registered process of the taxpayer; its identifier.
    qint64 Processo(const QString& Contribuinte = kContribuinte) {
        // The identifier is drawn before the insert because the row needs it and the caller gets
        // it back. The licence is fixed, so the taxpayer passed should be one of kLicenca's.
        const qint64 id = Valor(QStringLiteral("select nextval('seq_fprocesso_ref')")).toLongLong();
        Executar(QStringLiteral("INSERT INTO tab_fprocesso_ref (idt_processo_ref, "
                                "cod_fcontribuinte, flg_tipo_processo_ref, num_processo_ref, "
                                "des_processo_ref, flg_ativo, cnpj_licenca) VALUES (%1, '%2', "
                                "'1', '0001234-56', 'Crédito de ICMS', 'S', '%3')")
                     .arg(id)
                     .arg(Contribuinte, kLicenca));
        return id;
    }
    // A registered complementary-information text of the taxpayer (code 7, from 01/01/2024).
    void TextoFiscal() {
        // May be called more than once in a test: a repeated row is skipped. Limpar deletes it, so
        // each test that needs the text has to ask for it.
        Executar(QStringLiteral("INSERT INTO tab_informacao_fiscal (cod_fcontribuinte, "
                                "cod_informacao_fiscal, dta_vigencia_if, des_resumida_if, "
                                "flg_ativo_if, cnpj_licenca) VALUES ('%1', 7, date '2024-01-01', "
                                "'Diferimento', 'S', '%2') ON CONFLICT DO NOTHING")
                     .arg(kContribuinte, kLicenca));
    }
    // Rows of the document's table with the key of `d`.
    QString Contar(const QString& Tabela, const TDoctoFiscal& d) {
        // The count comes back as text, to be compared with "0" or "2". Taxpayer and code together
        // are the key, so the same code under another taxpayer is not counted.
        return Valor(QStringLiteral("select count(*) from %1 where cod_fcontribuinte = '%2' and "
                                    "cod_fdocto_fiscal = %3")
                         .arg(Tabela, d.cod_fcontribuinte)
                         .arg(d.cod_fdocto_fiscal));
    }

    // Owned by the fixture. A derived SetUp may exchange it for a connection to another schema,
    // and the helpers above then use the new one.
    std::unique_ptr<TConexaoServidor> c_;
};

}  // namespace TesteDocumentos
