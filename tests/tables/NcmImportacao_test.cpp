// The CSV import and export of the NCM/TIPI table, on tables of the test's own schema.

#include <gtest/gtest.h>

#include <QFile>

#include "BancoEsquemaTeste.h"
#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "TesteBanco.h"
#include "TesteTabelas.h"
#include "U_TIPI.h"
#include "U_VorstalException.h"

namespace {

using BancoEsquemaTeste::Valor;

// Drives the NCM/TIPI CSV import, export and combo queries against PostgreSQL and checks the
// outcome with plain SQL. For each test the fixture rebuilds the tables, opens a connection and
// makes the business object on it. A typical test seeds rows, writes a CSV to the temporary
// folder, imports it, then compares the returned counters, the message, the rejects file and the
// stored rows. The rejects file lies beside the input and is named after it, so arquivo_ and
// rejeitados_ must keep matching names.
const QString kEsquema = QStringLiteral("teste_ncm");

// Column order matters to the literals below, whose values stand in this order; the rejects file
// is expected to begin with this line too.
const QByteArray kCabecalho =
    "COD_FNCM;COD_FTIPI;DES_NCM;COD_UNIDADE;ALQ_IPI;DTA_VIGENCIA;DTA_VALIDADE;FLG_ATIVO\r\n";
// Rejected for its seven digits. The \xCD byte is Í in Windows-1252 and is not valid UTF-8 before
// a G, so finding it unchanged in the rejects file shows that the line was copied as bytes. A hex
// escape swallows all the hex digits that follow it, so the next letter must not be A to F.
const QByteArray kSeteDigitos = "1234567;0;SETE D\xCDGITOS;UN;0;01/01/2024;;S\r\n";
// Eight digits, but written with dots: the import does not strip them, it rejects the line.
const QByteArray kComPontos = "0101.21.00;0;COM PONTOS;UN;0;01/01/2024;;S\r\n";
// Four new rows (one ending ";;", one with a decimal comma, one EX row) and two bad NCMs, in
// Windows-1252.
const QByteArray kArquivo =
    kCabecalho + "99000001;0;PRODUTO DE TESTE UM;UN;0;13/02/2024;31/12/2030;S\r\n" + kSeteDigitos +
    "99000002;0;PRODUTO COM VALIDADE ABERTA;KG;5;01/01/2024;;\r\n"
    "99000003;0;PRODU\xC7\xC3O COM AL\xCDQUOTA FRACION\xC1RIA E UMA "
    "DESCRI\xC7\xC3O QUE PASSA DE SESSENTA E CINCO;MILHEIRO;1,50;"
    "01/01/2024;;N\r\n" +
    kComPontos + "99000001;1;EX DO PRODUTO UM;UN;2;01/01/2024;;S\r\n";

// WriteOnly truncates, so a second call replaces the earlier content. The file is flushed and
// closed when f goes out of scope, before the import opens it. A failed ASSERT leaves only this
// function, not the calling test.
void Gravar(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The marker text keeps a missing file apart from an empty one in a failed comparison.
QByteArray Ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

// The NCM tables, empty, in a schema of the test's own first on the search path.
class NcmImportacao : public ::testing::Test {
  protected:
    void SetUp() override {
        QFile ddl(CaminhosTeste::PastaFonte() + QStringLiteral("/db/tables/080_tipi.sql"));
        ASSERT_TRUE(ddl.open(QIODevice::ReadOnly));
        // The table script is sent in the same call as SET search_path, so the names it leaves
        // unqualified are created in the test's schema. arg() is applied to the literal alone,
        // before the script is appended, so a percent sign in the script is never taken for a
        // placeholder. Dropping the schema here rather than in TearDown also clears what an
        // interrupted run left, and keeps the last test's tables for inspection.
        TesteBanco::Executar(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1; "
                                            "SET search_path = %1; ")
                                 .arg(kEsquema) +
                             QString::fromUtf8(ddl.readAll()));
        con_ = BancoEsquemaTeste::NovaConexao(kEsquema);
        tipi_ = TClasseNegocio::Novo<TTIPI>(con_.get());
        arquivo_ = pasta_.Caminho() + QStringLiteral("ncm.csv");
        rejeitados_ = pasta_.Caminho() + QStringLiteral("ncm_REJEITADOS.csv");
    }
    void TearDown() override {
        // The business object was given the connection as a raw pointer, so it goes first.
        tipi_.reset();
        con_.reset();
    }

    // total_ and atual_ are written by the import and can be read after it returns. The date is
    // day-first text: it becomes dta_integracao of the rows stored and, with desativar, sets the
    // closing date of the rows the file missed.
    TImpotacaoNCM Importar(const QString& data, bool desativar = false) {
        return tipi_->ImportaTIPI(arquivo_, data, desativar, total_, atual_);
    }
    QString V(const QString& sql) { return Valor(*con_, sql); }
    void SQL(const QString& sql) { BancoEsquemaTeste::Executar(*con_, sql); }

    PastaTemporaria pasta_;
    std::unique_ptr<TConexaoServidor> con_;
    TNegocioPtr<TTIPI> tipi_;
    QString arquivo_;
    QString rejeitados_;
    int total_ = 0;
    int atual_ = 0;
};

// Runs the same file twice: the first pass must insert its four good rows, the second must find
// them by code and EX and update them.
TEST_F(NcmImportacao, ImportsValidLinesAndCopiesRejectedOnesAsRead) {
    Gravar(arquivo_, kArquivo);
    const TImpotacaoNCM r = Importar(QStringLiteral("01/03/2024"));
    // The two rejected lines alone turn the heading into "com erros"; their number is not in the
    // message, so it is checked apart.
    EXPECT_EQ(TTIPI::MensagemImportacao(r),
              QStringLiteral("Arquivo importado com erros.\r\nVerifique o arquivo de LOG.\r\n\r\n"
                             "4 Registros Inseridos.\r\n0 Registros Alterados.\r\n"
                             "0 NCMs Desativados."));
    EXPECT_EQ(r.NumRejeitados, 2u);
    // Header first, then the rejected lines in file order, byte for byte.
    EXPECT_EQ(Ler(rejeitados_), kCabecalho + kSeteDigitos + kComPontos);
    // The header counts as a line: 1 + 4 good + 2 bad = 7, and the progress ends at the total.
    EXPECT_EQ(total_, 7);
    EXPECT_EQ(atual_, 7);

    // concat_ws leaves nulls out without a trace, hence the coalesce. The empty DTA_VALIDADE is
    // stored as null and the empty FLG_ATIVO as S.
    EXPECT_EQ(V(QStringLiteral("select concat_ws('|', flg_ativo, coalesce(dta_validade::text, "
                               "'nulo'), alq_ipi) from tab_ftipi where cod_fncm = '99000002'")),
              QStringLiteral("S|nulo|5.0000"));
    // The decimal comma is understood: 1,50 is stored as 1.5000. An explicit N is kept, unlike the
    // empty flag above.
    EXPECT_EQ(V(QStringLiteral("select concat_ws('|', alq_ipi, flg_ativo, cod_unidade) from "
                               "tab_ftipi where cod_fncm = '99000003'")),
              QStringLiteral("1.5000|N|MILHEIRO"));
    // The first two dates come from the line, read day-first; dta_integracao is the date handed to
    // the import.
    EXPECT_EQ(V(QStringLiteral("select concat_ws('|', dta_vigencia, dta_validade, "
                               "dta_integracao) from tab_ftipi where cod_fncm = '99000001' and "
                               "cod_ftipi = 0")),
              QStringLiteral("2024-02-13|2030-12-31|2024-03-01"));
    // 79 characters, so tab_ftipi must hold it whole while tab_fncm holds only its start.
    const QString descricao = QStringLiteral(
        "PRODUÇÃO COM ALÍQUOTA FRACIONÁRIA E UMA DESCRIÇÃO QUE PASSA DE SESSENTA E CINCO");
    EXPECT_EQ(V(QStringLiteral("select des_ncm from tab_ftipi where cod_fncm = '99000003'")),
              descricao);
    // The ERP's table: the EX-0 rows, descriptions cut to 65 characters.
    EXPECT_EQ(V(QStringLiteral("select string_agg(cod_fncm, ',' order by cod_fncm) from "
                               "tab_fncm")),
              QStringLiteral("99000001,99000002,99000003"));
    // The cut falls after "SE" of SESSENTA. It counts characters, not bytes: an accented letter is
    // one of the 65, though UTF-8 needs two bytes for it. dta_ncm takes the line's DTA_VIGENCIA,
    // not the import date.
    EXPECT_EQ(V(QStringLiteral("select concat_ws('|', des_ncm, und_ncm, dta_ncm) from tab_fncm "
                               "where cod_fncm = '99000003'")),
              descricao.left(65) + QStringLiteral("|MILHEIRO|2024-01-01"));

    // Again: every row updated, none inserted.
    const TImpotacaoNCM de_novo = Importar(QStringLiteral("02/03/2024"));
    EXPECT_EQ(de_novo.NumInseridos, 0u);
    EXPECT_EQ(de_novo.NumAlterados, 4u);
    EXPECT_EQ(de_novo.NumRejeitados, 2u);
    // All four rows carry the new date, so an update restamps a row even when its other values are
    // the same.
    EXPECT_EQ(V(QStringLiteral("select count(*) from tab_ftipi where dta_integracao = "
                               "date '2024-03-02'")),
              QStringLiteral("4"));
}

// Four rows cover the cases: open validity, ended before the import, ending after it, and present
// in the file. The first and third are closed on the day before the import date: 01/03/2024 gives
// 2024-02-29, a leap day.
TEST_F(NcmImportacao, DeactivationClosesOnlyRowsStillValidThatTheFileMissed) {
    SQL(QStringLiteral(
        "insert into tab_ftipi (cod_fncm, cod_ftipi, des_ncm, dta_vigencia, dta_validade, "
        "flg_ativo) values ('11111111', 0, 'FORA DO ARQUIVO', '01/01/2020', null, 'S'), "
        "('22222222', 0, 'ENCERRADO ANTES', '01/01/2020', '31/12/2022', 'S'), "
        "('33333333', 0, 'VALIDADE FUTURA', '01/01/2020', '31/12/2099', 'S'), "
        "('99000002', 0, 'NO ARQUIVO', '01/01/2020', '31/12/2020', 'S')"));
    Gravar(arquivo_, kArquivo);
    const TImpotacaoNCM r = Importar(QStringLiteral("01/03/2024"), true);
    EXPECT_EQ(r.NumInseridos, 3u);
    // 99000002 was already stored, so one of the file's four good rows is a change and three are
    // new.
    EXPECT_EQ(r.NumAlterados, 1u);
    EXPECT_EQ(r.NumDesativados, 2u);
    // Ending on this count also shows that no failure line was added after it.
    EXPECT_TRUE(TTIPI::MensagemImportacao(r).endsWith(QStringLiteral("\r\n2 NCMs Desativados.")));
    // flg_ativo stays S on the closed rows: deactivation works through dta_validade and
    // dta_integracao. 22222222 shows one field fewer because its null dta_integracao is dropped by
    // concat_ws, which proves it was not touched. 99000002 loses its old 2020-12-31, since the
    // file's empty DTA_VALIDADE overwrites it with null.
    EXPECT_EQ(V(QStringLiteral("select string_agg(concat_ws('|', cod_fncm, cod_ftipi, "
                               "coalesce(dta_validade::text, '-'), dta_integracao, flg_ativo), "
                               "' ' order by cod_fncm, cod_ftipi) from tab_ftipi")),
              QStringLiteral("11111111|0|2024-02-29|2024-03-01|S "
                             "22222222|0|2022-12-31|S "
                             "33333333|0|2024-02-29|2024-03-01|S "
                             "99000001|0|2030-12-31|2024-03-01|S "
                             "99000001|1|-|2024-03-01|S "
                             "99000002|0|-|2024-03-01|S "
                             "99000003|0|-|2024-03-01|N"));
}

// Cases run one after another on the same tables, each with codes of its own, so no case changes
// the counts of the next.
TEST_F(NcmImportacao, HeaderNamesAreMatchedExactly) {
    struct Caso {
        const char* arquivo;
        quint32 inseridos;
        quint32 rejeitados;
    };
    const Caso casos[] = {
        // Unknown names, pieces of known names and empty names are skipped.
        {"NCM;COD_FNCM;ATIVO;;COD_FTIPI;DES_NCM;FLG_ATIVO;DTA_INTEGRACAO;\r\n"
         "x;44444444;y;;0;COM COLUNAS A MAIS;;01/01/2000;\r\n",
         1, 0},
        // Lower-case names are not known: no NCM, every line rejected.
        {"cod_fncm;cod_ftipi;des_ncm\r\n44444445;0;MINUSCULAS\r\n44444446;0;OUTRA\r\n", 0, 2},
        // A line with fewer values than the header has names is rejected.
        {"COD_FNCM;COD_FTIPI;DES_NCM;COD_UNIDADE\r\n44444447;0;CURTA\r\n\r\n", 0, 2},
    };
    for (const Caso& c : casos) {
        Gravar(arquivo_, QByteArray(c.arquivo));
        const TImpotacaoNCM r = Importar(QStringLiteral("01/03/2024"));
        EXPECT_EQ(r.NumInseridos, c.inseridos) << c.arquivo;
        EXPECT_EQ(r.NumRejeitados, c.rejeitados) << c.arquivo;
        // The rejects file must exist exactly when something was rejected. The case without
        // rejects comes first, so no file of an earlier case can be there.
        EXPECT_EQ(QFile::exists(rejeitados_), c.rejeitados > 0) << c.arquivo;
    }
    // The value 01/01/2000 under DTA_INTEGRACAO is ignored in favour of the import date, and the y
    // under ATIVO does not reach flg_ativo, which falls back to S.
    EXPECT_EQ(V(QStringLiteral("select concat_ws('|', des_ncm, flg_ativo, dta_integracao) from "
                               "tab_ftipi where cod_fncm = '44444444'")),
              QStringLiteral("COM COLUNAS A MAIS|S|2024-03-01"));
}

TEST_F(NcmImportacao, MissingFileRaisesAndWritesNothing) {
    const QString faltando = pasta_.Caminho() + QStringLiteral("faltando.csv");
    try {
        // Deactivation is asked for as well, so the error has to come before any work on the
        // tables.
        tipi_->ImportaTIPI(faltando, QStringLiteral("01/03/2024"), true, total_, atual_);
        // Reached only when no exception came; FAIL returns from the test, so the checks below are
        // skipped.
        FAIL() << "no error";
    } catch (const EVorstalError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Arquivo não encontrado: ") + faltando);
    }
    EXPECT_FALSE(QFile::exists(pasta_.Caminho() + QStringLiteral("faltando_REJEITADOS.csv")));
    EXPECT_EQ(V(QStringLiteral("select count(*) from tab_fncm")), QStringLiteral("0"));
    // 31 February does not exist, and the date is refused with an alert. arquivo_ has not been
    // written in this test either.
    EXPECT_THROW(Importar(QStringLiteral("31/02/2024")), EVorstalAlert);
}

TEST_F(NcmImportacao, FailedRefreshAndDeactivationAreReportedAndUndone) {
    // Two constraints make the later steps fail while the import itself succeeds. The unit FALHA
    // is accepted by tab_ftipi but not by tab_fncm. Importing on 01/01/2000 would close 55555555
    // on 1999-12-31, a day before the limit; a null dta_validade passes the check, so both rows
    // can be stored.
    SQL(QStringLiteral(
        "alter table tab_fncm add constraint ck_teste_und check (und_ncm <> 'FALHA'); "
        "alter table tab_ftipi add constraint ck_teste_val check (dta_validade >= "
        "date '2000-01-01'); "
        "insert into tab_ftipi (cod_fncm, cod_ftipi, des_ncm, flg_ativo) values ('55555555', 0, "
        "'SEM INTEGRACAO', 'S')"));
    Gravar(arquivo_, kCabecalho + "66666666;0;UNIDADE RECUSADA;FALHA;0;01/01/2000;;\r\n");
    const TImpotacaoNCM r = Importar(QStringLiteral("01/01/2000"), true);
    // The inserted row is still counted: the two failures add a line each and change the heading,
    // but do not take back the import.
    EXPECT_EQ(TTIPI::MensagemImportacao(r),
              QStringLiteral("Arquivo importado com erros.\r\nVerifique o arquivo de LOG.\r\n\r\n"
                             "1 Registros Inseridos.\r\n0 Registros Alterados.\r\n"
                             "0 NCMs Desativados.\r\nFalha ao atualizar a tabela NCM.\r\n"
                             "Falha ao desativar NCMs."));
    // Nor is 55555555 there, an EX-0 row with nothing wrong in it: the refresh is undone as a
    // whole.
    EXPECT_EQ(V(QStringLiteral("select count(*) from tab_fncm")), QStringLiteral("0"));
    // Both columns are still null, so the failed closing left neither of its dates behind.
    EXPECT_EQ(V(QStringLiteral("select concat(coalesce(dta_validade::text, '-'), '|', "
                               "coalesce(dta_integracao::text, '-')) from tab_ftipi where "
                               "cod_fncm = '55555555'")),
              QStringLiteral("-|-"));
    // A failure after the lines were read is no rejected line, so there is no rejects file.
    EXPECT_FALSE(QFile::exists(rejeitados_));
}

// The ERP's table follows every EX-0 row of the table, not only the file's: a code stored with
// blanks around it is keyed trimmed, and of the rows that share a trimmed code the first in the
// table's order wins; rows that differ are brought in line and the others left as they are.
TEST_F(NcmImportacao, NcmTableFollowsEveryExZeroRowWithBlankedCodesTrimmed) {
    // Three rows share the trimmed code 1234567. 66666666 agrees in text and unit but has a date
    // where its source row has none, and 88888888 has no source row at all.
    SQL(QStringLiteral(
        "insert into tab_ftipi (cod_fncm, cod_ftipi, des_ncm, cod_unidade) values "
        "('1234567', 0, 'SEM BRANCO', 'UN'), (' 1234567', 0, 'BRANCO ANTES', 'KG'), "
        "('1234567 ', 0, 'BRANCO DEPOIS', 'UN'), ('7654321 ', 0, 'SO COM BRANCO', 'UN'), "
        "('55555555', 0, 'COMUM', 'UN'), ('55555555', 1, 'EX UM', 'UN'), "
        "('66666666', 0, 'IGUAL', 'UN'); "
        "insert into tab_fncm (cod_fncm, des_ncm, und_ncm) values ('1234567', 'VELHA', 'UN'), "
        "('55555555', 'VELHA', 'UN'), ('66666666', 'IGUAL', 'UN'), ('88888888', 'AVULSA', "
        "'UN'); "
        "update tab_fncm set dta_ncm = date '2020-01-01' where cod_fncm = '66666666'"));
    Gravar(arquivo_, kCabecalho + "99000001;0;NOVO;UN;0;01/01/2024;;S\r\n");
    const TImpotacaoNCM r = Importar(QStringLiteral("01/03/2024"));
    EXPECT_FALSE(r.FalhaAtualizacaoNCM);
    // The brackets would expose a blank left around a code, and collation C fixes the order
    // whatever the database's locale. The row with the leading blank sorts first and wins,
    // bringing KG with it. 66666666 loses its date because its source has none; 88888888 stays,
    // since the refresh deletes nothing.
    EXPECT_EQ(V(QStringLiteral("select string_agg(concat_ws('|', '[' || cod_fncm || ']', des_ncm, "
                               "und_ncm, coalesce(dta_ncm::text, '-')), ';' order by cod_fncm "
                               "collate \"C\") from tab_fncm")),
              QStringLiteral("[1234567]|BRANCO ANTES|KG|-;[55555555]|COMUM|UN|-;"
                             "[66666666]|IGUAL|UN|-;[7654321]|SO COM BRANCO|UN|-;"
                             "[88888888]|AVULSA|UN|-;[99000001]|NOVO|UN|2024-01-01"));
}

// New rows of a usual file go straight into the table, rows it already has through the staging
// table, and a file whose EX is written otherwise (" 1") or repeats a key goes wholly through the
// staging table: each way stores the same rows and counts the same.
TEST_F(NcmImportacao, NewAndExistingRowsStoreTheSameWhicheverWayTheyGo) {
    // Casting whole rows to text compares every column of both tables, so a difference between the
    // two ways cannot hide in a column not listed.
    const QString tabelas = QStringLiteral(
        "select string_agg(t::text, ';' order by cod_fncm, cod_ftipi) || '/' || (select "
        "string_agg(f::text, ';' order by cod_fncm) from tab_fncm f) from tab_ftipi t");
    // Starts each call from the same two old rows and returns "inserted altered rejected "
    // followed by the contents of both tables. One string comparison thus covers counters and
    // data.
    const auto importar = [&](const QByteArray& linhas) {
        SQL(QStringLiteral(
            "delete from tab_ftipi; delete from tab_fncm; insert into tab_ftipi (cod_fncm, "
            "cod_ftipi, des_ncm, flg_ativo) values ('98000001', 0, 'ANTIGA', 'S'), ('98000001', "
            "1, 'EX ANTIGA', 'N')"));
        Gravar(arquivo_, kCabecalho + linhas);
        const TImpotacaoNCM r = Importar(QStringLiteral("01/03/2024"));
        return QStringLiteral("%1 %2 %3 ")
                   .arg(r.NumInseridos)
                   .arg(r.NumAlterados)
                   .arg(r.NumRejeitados) +
               V(tabelas);
    };
    // Four lines: EX 0 and EX 1 of a code already stored, then of a new one. The arguments change
    // only how the EX is written, so the stored rows must not depend on them.
    const auto arquivo = [](const QByteArray& ex0, const QByteArray& ex1) {
        return "98000001;" + ex0 + ";ATUAL;KG;1,5;01/01/2024;;\r\n98000001;" + ex1 +
               ";EX ATUAL;KG;2;01/01/2024;31/12/2030;N\r\n98000002;" + ex0 +
               ";NOVA;UN;0;02/01/2024;;\r\n98000002;" + ex1 + ";EX NOVA;UN;10;02/01/2024;;S\r\n";
    };
    // The reference for the comparisons below. The empty field in the expected row is the null
    // dta_validade.
    const QString direto = importar(arquivo("0", "1"));
    EXPECT_TRUE(
        direto.startsWith(QStringLiteral("2 2 0 (98000001,0,ATUAL,KG,1.5000,2024-01-01,,"
                                         "2024-03-01,S)")))
        << direto.toStdString();
    // " 0" and " 1" must be stored as plain 0 and 1, or the row texts would differ.
    EXPECT_EQ(importar(arquivo(" 0", " 1")), direto);
    // A key met twice ("1" and "01"): the later line wins, counted as a change.
    EXPECT_EQ(importar(arquivo("0", "1") + "98000002;01;EX REPETIDA;UN;10;02/01/2024;;S\r\n"),
              QString(direto)
                  .replace(QStringLiteral("2 2 0"), QStringLiteral("2 3 0"))
                  .replace(QStringLiteral("EX NOVA"), QStringLiteral("EX REPETIDA")));
    // A new line the server refuses, past the others: rejected alone, the rest stored the same.
    EXPECT_EQ(importar(arquivo("0", "1") + "98000003;0;RUIM;UN;abc;02/01/2024;;S\r\n"),
              QString(direto).replace(QStringLiteral("2 2 0"), QStringLiteral("2 2 1")));
}

TEST_F(NcmImportacao, ExportedSeedTableImportsBackWithoutRejects) {
    // The description holds what a plain split would break on: a line break, a semicolon (chr 59)
    // and an omega (chr 937), which Windows-1252 lacks. select * relies on both tables having
    // their columns in the same order.
    SQL(
        QStringLiteral("insert into tab_ftipi select * from public.tab_ftipi; "
                       "update tab_ftipi set des_ncm = concat('LINHA UM', chr(13), chr(10), "
                       "'LINHA DOIS', chr(59), ' COM ', chr(937)) where cod_fncm = '01012100'"));
    // Row count and digest in one string, "count:md5". dta_integracao is left out because the
    // import restamps it; the description has its own check further down.
    const QString antes = V(QStringLiteral(
        "select count(*) || ':' || md5(string_agg(concat_ws('|', cod_fncm, cod_ftipi, "
        "cod_unidade, alq_ipi, dta_vigencia, dta_validade, flg_ativo), ';' order by cod_fncm, "
        "cod_ftipi)) from tab_ftipi"));
    // Stale rejects of an earlier import do not survive an import without rejects.
    Gravar(rejeitados_, kCabecalho + kComPontos);

    tipi_->ExportaTIPI(arquivo_);
    QFile f(arquivo_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Texts Windows-1252 cannot hold: the file is UTF-8, with its byte-order mark.
    EXPECT_EQ(f.readLine(), QByteArray("\xEF\xBB\xBF"
                                       "COD_FNCM;COD_FTIPI;DES_NCM;COD_UNIDADE;ALQ_IPI;"
                                       "DTA_VIGENCIA;DTA_VALIDADE;DTA_INTEGRACAO;FLG_ATIVO;\r\n"));
    // Closed before the import opens the same path.
    f.close();
    const TImpotacaoNCM r = Importar(QStringLiteral("01/03/2024"));
    EXPECT_EQ(r.NumRejeitados, 0u);
    EXPECT_EQ(r.NumInseridos, 0u);
    // Every exported row must come back as a change, so the count before the colon is the expected
    // number.
    EXPECT_EQ(QString::number(r.NumAlterados), antes.section(QLatin1Char(':'), 0, 0));
    EXPECT_TRUE(TTIPI::MensagemImportacao(r).startsWith(
        QStringLiteral("Arquivo importado sem erros.\r\n\r\n0 Registros Inseridos.")));
    EXPECT_FALSE(QFile::exists(rejeitados_));
    EXPECT_EQ(V(QStringLiteral(
                  "select count(*) || ':' || md5(string_agg(concat_ws('|', cod_fncm, cod_ftipi, "
                  "cod_unidade, alq_ipi, dta_vigencia, dta_validade, flg_ativo), ';' order by "
                  "cod_fncm, cod_ftipi)) from tab_ftipi")),
              antes);
    // Line break, semicolon and omega all survived, so the value was read back as one field of one
    // record.
    EXPECT_EQ(V(QStringLiteral("select des_ncm from tab_ftipi where cod_fncm = '01012100'")),
              QStringLiteral("LINHA UM\r\nLINHA DOIS; COM Ω"));
    // One row per EX-0 row, which holds as long as no two of them share a trimmed code.
    EXPECT_EQ(V(QStringLiteral("select count(*) from tab_fncm")),
              V(QStringLiteral("select count(*) from tab_ftipi where cod_ftipi = 0")));
}

using NcmLookups = NcmImportacao;

TEST_F(NcmLookups, ListOnlyNcmsWithTheirOwnRowAndCutLongTexts) {
    // 87654321 has only an EX 1 row. With no EX-0 row of its own to supply the main description,
    // it must stay out of the list.
    SQL(
        QStringLiteral("insert into tab_ftipi (cod_fncm, cod_ftipi, des_ncm) values "
                       "('12345678', 0, repeat('a', 200)), ('12345678', 1, 'ex um'), "
                       "('87654321', 1, 'sem ex zero'), ('11112222', 0, 'outro produto'), "
                       "('11112222', 2, 'especial')"));
    auto coluna = [this](const QString& sql, const char* campo) {
        return TesteTabelas::Coluna(*con_, sql, QLatin1String(campo));
    };
    const QString todos = TTIPI::SQLComboNCM(QStringLiteral("%"));
    EXPECT_EQ(coluna(todos, "COD_FNCM_EX"),
              QStringList({"11112222.00", "11112222.02", "12345678.00", "12345678.01"}));
    EXPECT_EQ(coluna(todos, "COD_FGENERO"), QStringList({"11", "11", "12", "12"}));
    // The EX-0 description comes first, then the text of the EX row itself.
    EXPECT_EQ(coluna(todos, "DESC_COMPLETA").at(1),
              QStringLiteral("11112222.02 - outro produto especial"));
    // Code and separator take 14 characters, so with the 200 letters the text would have 214. It
    // is cut to 153 and three dots are added: 156.
    const QString longo = coluna(todos, "DESC_COMBO").at(2);
    EXPECT_EQ(longo.size(), 156);
    EXPECT_TRUE(longo.startsWith(QStringLiteral("12345678.00 - aaa")));
    EXPECT_TRUE(longo.endsWith(QStringLiteral("aaa..."))) << longo.toStdString();

    // ESPECIAL finds "especial", so the text filter ignores case.
    EXPECT_EQ(
        coluna(TTIPI::SQLComboNCM(QStringLiteral("11"), QStringLiteral("ESPECIAL")), "COD_FNCM_EX"),
        QStringList({"11112222.02"}));
    // The integer picks the EX: 1 leaves 12345678.01, and 87654321 is missing here too although
    // its text contains "ex".
    EXPECT_EQ(coluna(TTIPI::SQLComboNCM(1, QString(), QStringLiteral("ex")), "COD_FNCM_EX"),
              QStringList({"12345678.01"}));
    EXPECT_EQ(coluna(TTIPI::SQLComboNCM(2, QString(), QString()), "CHAVE_COMBO"),
              QStringList({"11112222"}));
    // The qint64 cast chooses the overload that takes a code. It lists each row with its own text
    // and without the EX suffix.
    EXPECT_EQ(coluna(TTIPI::SQLComboNCM(qint64(11112222)), "DESC_COMBO"),
              QStringList({"11112222 - especial", "11112222 - outro produto"}));
    // The quotes belong to the value searched for, so nothing matches; if they ended the SQL
    // literal, the condition would hold for every row.
    EXPECT_EQ(coluna(TTIPI::SQLComboNCM(QStringLiteral("x' or '1'='1")), "CHAVE_COMBO"),
              QStringList());
}

}  // namespace
