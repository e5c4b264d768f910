// The inconsistency search over real rows of the three kinds of movement: the total check and
// its tolerance, the rows every check leaves out, the account check with its items, the ECF
// movement's columns, a quote in the taxpayer, and the account filling through the server's
// procedures (given recording bodies here).

#include <QDate>

#include "TesteMovimento.h"
#include "U_ConexaoServidorDBX.h"
#include "U_DataSource.h"
#include "U_InconsistenciaFiscal.h"

using namespace TesteDocumentos;
using namespace TesteMovimento;

namespace {

// The searched period, all of March 2024. The account filling hands its two ends to the procedures
// as text, 01/03/2024 and 31/03/2024.
const QDate kInicio(2024, 3, 1);
const QDate kFim(2024, 3, 31);

// Fixture of the search tests. The header dataset and the item dataset both belong to busca_, and
// the items follow the current header row, so a test first places the header with Posicionar and
// then reads Itens or builds the inconsistent-item set.
class InconsistenciaFiscal : public Documentos {
  protected:
    // The base goes first because it opens the connection Executar needs and clears the tables.
    // The ECF tables and the establishment's city are prepared on that connection, before c_ is
    // exchanged for one on the ECF schema.
    void SetUp() override {
        Documentos::SetUp();
        Executar(SQLTabelasECF());
        Executar(QStringLiteral("UPDATE tab_festabelecimento SET cod_fmunicipio = 4106902"));
        // The search reads the ECF tables of the test's schema.
        c_ = BancoEsquemaTeste::NovaConexao(kEsquemaECF);
        // The source has to exist before the search, whose constructor takes its pointer, but it
        // gets its dataset only afterwards, since that dataset belongs to the search.
        fonte_ = std::make_unique<TDataSource>();
        busca_ = std::make_unique<TInconsistenciaFiscal>(c_.get(), fonte_.get());
        busca_->Licenca = kLicenca;
        fonte_->SetDataSet(busca_->CDS_Cabecalho());
    }
    void TearDown() override {
        // The search goes before the source it was given, and both before the base closes c_. The
        // ECF tables are reset while that connection is still open.
        busca_.reset();
        fonte_.reset();
        Executar(SQLTabelasECF());
        Documentos::TearDown();
    }
    // Runs one check over the fixed establishment and period. Unless told otherwise it covers the
    // three kinds of movement for the main taxpayer.
    void Pesquisar(TProcessoInconsistencia Processo, double Tolerancia,
                   const TDoctoFiltro& Filtro = TDoctoFiltro::Todos(),
                   const QString& Contribuinte = kContribuinte) {
        busca_->PesquisaInconsistencia(Processo, Contribuinte, kEstab, kInicio, kFim, Filtro,
                                       Tolerancia);
    }
    // "origin:document" of each header row, sorted (the dataset keeps the key's order).
    QStringList Cabecalhos() {
        QStringList r;
        TClientDataSet* ds = busca_->CDS_Cabecalho();
        // The walk leaves the cursor past the last header row, so a test that wants a header field
        // or the items afterwards must call Posicionar again.
        for (ds->First(); !ds->Eof(); ds->Next())
            r << QStringLiteral("%1:%2").arg(
                ds->FieldByName(QStringLiteral("COD_ORIGEM"))->AsString(),
                ds->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL"))->AsString());
        // This is a text sort, not a numeric one: "0:14" would come before "0:4", and expected
        // lists have to be written in that order.
        r.sort();
        return r;
    }
    // The values of a column over the items of the current header row.
    QStringList Itens(const char* Campo) {
        // Reads whatever the current header row selects, in the dataset's own order, without
        // sorting.
        QStringList r;
        TClientDataSet* ds = busca_->CDS_Itens();
        for (ds->First(); !ds->Eof(); ds->Next())
            r << ds->FieldByName(QLatin1String(Campo))->AsString();
        return r;
    }
    // Stops with the cursor on the wanted row, which is what makes CDS_Itens show that document's
    // items. On false the cursor is at the end, so callers assert the result before reading
    // anything.
    bool Posicionar(const QString& Cabecalho) {
        TClientDataSet* ds = busca_->CDS_Cabecalho();
        for (ds->First(); !ds->Eof(); ds->Next())
            if (QStringLiteral("%1:%2").arg(
                    ds->FieldByName(QStringLiteral("COD_ORIGEM"))->AsString(),
                    ds->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL"))->AsString()) == Cabecalho)
                return true;
        return false;
    }

    // Declared before busca_ so that, members being destroyed in reverse order, the search still
    // goes first if TearDown has not released them.
    std::unique_ptr<TDataSource> fonte_;
    std::unique_ptr<TInconsistenciaFiscal> busca_;
};

TEST_F(InconsistenciaFiscal, TotalDifferenceMustExceedTheTolerance) {
    // 1.000,00 against items of 495,00 each (their accounting value), whose ICMS base is
    // 490,00.
    Executar(SQLNota(1, QStringLiteral("2"), 1000) + QLatin1Char(';') +
             SQLItemNota(1, QStringLiteral("2"), 1, 495, 490, 1102) + QLatin1Char(';') +
             SQLItemNota(1, QStringLiteral("2"), 2, 495, 490, 1102));
    // The same difference on a cancelled document, and one made only by items outside every
    // check (CFOP 5929 and a code starting with 0).
    Executar(SQLNota(2, QStringLiteral("2"), 1000, QStringLiteral("02")) + QLatin1Char(';') +
             SQLItemNota(2, QStringLiteral("2"), 1, 990, 990, 1102));
    // Without the exclusions the items would add up to 100 + 50 + 70 = 220 against a total of 100.
    // With them the sum is 100 and the document agrees.
    Executar(SQLNota(3, QStringLiteral("3"), 100) + QLatin1Char(';') +
             SQLItemNota(3, QStringLiteral("3"), 1, 100, 100, 5102) + QLatin1Char(';') +
             SQLItemNota(3, QStringLiteral("3"), 2, 50, 50, 5929) + QLatin1Char(';') +
             SQLItemNota(3, QStringLiteral("3"), 3, 70, 70, 929));

    // Document 1 differs by 1000 - (495 + 495) = 10, more than 5. Document 2 differs by the same
    // 10 but its situation is 02, and document 3 differs by 0.
    Pesquisar(paDiferencaNota, 5);
    EXPECT_EQ(Cabecalhos(), QStringList{QStringLiteral("0:1")});
    ASSERT_TRUE(Posicionar(QStringLiteral("0:1")));
    TClientDataSet* cab = busca_->CDS_Cabecalho();
    // The header carries two sums: TOTAL_ITENS adds the accounting values, 495 + 495, and
    // VALOR_CONTABIL adds the ICMS bases, 490 + 490. The total check uses the first.
    EXPECT_DOUBLE_EQ(cab->FieldByName(QStringLiteral("TOTAL_ITENS"))->AsFloat(), 990);
    EXPECT_DOUBLE_EQ(cab->FieldByName(QStringLiteral("VALOR_CONTABIL"))->AsFloat(), 980);
    // The origin is hidden from the grid yet stays in the dataset, because Cabecalhos and
    // Posicionar tell documents of different kinds apart by it.
    EXPECT_FALSE(cab->FieldByName(QStringLiteral("COD_ORIGEM"))->Visible());
    EXPECT_EQ(Itens("COD_FDOCTO_FISCAL_ITEM"),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Both items' ICMS columns differ from their accounting value.
    busca_->Gera_CDS_Inconsistencia();
    // The set is built from the document the header stands on, here document 1, with one row for
    // each item whose values disagree (495 against 490, twice).
    TClientDataSet* inc = busca_->CDS_Itens_Inconsistencia();
    ASSERT_EQ(inc->RecordCount(), 2);
    inc->First();
    EXPECT_EQ(inc->FieldByName(QStringLiteral("CodFDoctoFiscal"))->AsInteger(), 1);
    // The period key is year and month in one number: 15/03/2024 gives 2024 * 100 + 3 = 202403.
    EXPECT_EQ(inc->FieldByName(QStringLiteral("ChvEscrita"))->AsInteger(), 202403);
    EXPECT_EQ(inc->FieldByName(QStringLiteral("FlgDoctoFiscal"))->AsString(), QStringLiteral("2"));
    EXPECT_EQ(inc->FieldByName(QStringLiteral("DtaDoctoFiscal"))->AsDate(), QDate(2024, 3, 15));
    // An invoice has no receipt number, and the column then reads 0 rather than empty.
    EXPECT_EQ(inc->FieldByName(QStringLiteral("NroCupom"))->AsString(), QStringLiteral("0"));

    // 10,00 is not greater than 10,00.
    Pesquisar(paDiferencaNota, 10);
    EXPECT_TRUE(Cabecalhos().isEmpty());
    // No check ever lists the cancelled document or shows the excluded items.
    Pesquisar(paValorContabil, -1);
    EXPECT_FALSE(Cabecalhos().contains(QStringLiteral("0:2")));
    Pesquisar(paDiferencaNota, -1);
    // Document 3, whose difference is 0, stays out even at -1. The account check behaves
    // differently: there -1 also brings in documents with nothing missing.
    EXPECT_EQ(Cabecalhos(), QStringList{QStringLiteral("0:1")});
    // Cabecalhos has just run to the end of the header, so the row must be found again before its
    // items are read.
    ASSERT_TRUE(Posicionar(QStringLiteral("0:1")));
    for (const QString& cfop : Itens("COD_FCFOP"))
        EXPECT_EQ(cfop, QStringLiteral("1102"));
}

TEST_F(InconsistenciaFiscal, TotalCheckReadsEachKindsAccountingValue) {
    // The total is the items' accounting value, of their amounts, whatever the kind: a service
    // invoice of 100,00 whose item is 100,00 (its ICMS base 90,00) agrees; a goods invoice of
    // 100,00 whose item is 90,00 (its ICMS base 80,00) does not.
    Executar(SQLNota(11, QStringLiteral("1"), 100) + QLatin1Char(';') +
             SQLItemNota(11, QStringLiteral("1"), 1, 100, 90, 5933));
    // The ICMS bases are set apart from the amounts to show which one is summed: by its base,
    // document 11 would give 100 - 90 = 10 and be listed too.
    Executar(SQLNota(14, QStringLiteral("2"), 100) + QLatin1Char(';') +
             SQLItemNota(14, QStringLiteral("2"), 1, 90, 80, 1102));
    // A goods invoice that agrees once its CFOP 999 item is left out.
    Executar(SQLNota(13, QStringLiteral("3"), 50) + QLatin1Char(';') +
             SQLItemNota(13, QStringLiteral("3"), 1, 50, 50, 5102) + QLatin1Char(';') +
             SQLItemNota(13, QStringLiteral("3"), 2, 30, 30, 999));

    Pesquisar(paDiferencaNota, 5, {tdDoctoFiscal});
    // Document 14 gives 100 - 90 = 10, above 5. Document 11 gives 0, and so does 13; with its CFOP
    // 999 item, 13 would reach 80 and differ by 30.
    EXPECT_EQ(Cabecalhos(), QStringList{QStringLiteral("0:14")});
    // With other kinds beside them the invoices are the same; without them, none.
    Pesquisar(paDiferencaNota, 5, {tdDoctoFiscal, tdDoctoEX});
    EXPECT_EQ(Cabecalhos(), QStringList{QStringLiteral("0:14")});
    // The filter names a kind of which no document was inserted, so the invoice that differs must
    // not leak in from its own branch.
    Pesquisar(paDiferencaNota, 5, {tdDoctoEX});
    EXPECT_TRUE(Cabecalhos().isEmpty());
    // The accounting check compares each item's accounting value with its ICMS columns (a
    // service item's: its PIS base).
    Pesquisar(paValorContabil, -1, {tdDoctoFiscal});
    // Document 14 has 90 against 80 and document 13 has 50 against 50. Document 11 would also
    // differ if its service item were held against its ICMS base of 90.
    EXPECT_EQ(Cabecalhos(), QStringList{QStringLiteral("0:14")});
}

// Three documents cover the cases: 4 lacks the account on its second item only, 5 has all its
// accounts, and 6, of another kind, lacks it on the first of two items.
TEST_F(InconsistenciaFiscal, AccountCheckListsOnlyTheItemsWithoutAccount) {
    Executar(SQLNota(4, QStringLiteral("2"), 30) + QLatin1Char(';') +
             SQLItemNota(4, QStringLiteral("2"), 1, 10, 10, 1102) + QLatin1Char(';') +
             SQLItemNota(4, QStringLiteral("2"), 2, 10, 10, 1102, QStringLiteral("null")) +
             QLatin1Char(';') + SQLItemNota(4, QStringLiteral("2"), 3, 10, 10, 1102));
    Executar(SQLNota(5, QStringLiteral("2"), 10) + QLatin1Char(';') +
             SQLItemNota(5, QStringLiteral("2"), 1, 10, 10, 1102));
    // Each entry of the list is the account of one item, so item 1 has none and item 2 has account
    // 3.
    Executar(SQLDoctoEx(6, 20, {QStringLiteral("null"), QStringLiteral("3")}));

    Pesquisar(paContaContabil, 0);
    // Here the tolerance is held against the number of items without account: documents 4 and 6
    // have 1, above 0, while document 5 has 0.
    EXPECT_EQ(Cabecalhos(), (QStringList{QStringLiteral("0:4"), QStringLiteral("1:6")}));
    ASSERT_TRUE(Posicionar(QStringLiteral("0:4")));
    EXPECT_EQ(busca_->CDS_Cabecalho()->FieldByName(QStringLiteral("TOTALCONTANULA"))->AsInteger(),
              1);
    // Unlike the total check, which shows all the items it added up, this one leaves out items 1
    // and 3, which have their account.
    EXPECT_EQ(Itens("COD_FDOCTO_FISCAL_ITEM"), QStringList{QStringLiteral("2")});
    // Its inconsistent-item set compares values only: here they agree.
    busca_->Gera_CDS_Inconsistencia();
    EXPECT_EQ(busca_->CDS_Itens_Inconsistencia()->RecordCount(), 0);
    ASSERT_TRUE(Posicionar(QStringLiteral("1:6")));
    EXPECT_EQ(busca_->CDS_Cabecalho()->FieldByName(QStringLiteral("ORIGEM"))->AsString(),
              QStringLiteral("Docto. Ex"));
    EXPECT_EQ(Itens("COD_FDOCTO_FISCAL_ITEM"), QStringList{QStringLiteral("1")});
    // A negative tolerance lists every document of the movement.
    Pesquisar(paContaContabil, -1, {tdDoctoFiscal});
    // Document 5 has no item missing its account, and 0 is above -1, so it joins document 4.
    // Document 6 is left out by the filter, not by the tolerance.
    EXPECT_EQ(Cabecalhos(), (QStringList{QStringLiteral("0:4"), QStringLiteral("0:5")}));
}

TEST_F(InconsistenciaFiscal, ECFMovementIsIdentifiedByTheReduction) {
    // Four movements under one reduction: 901 is ordinary, 902 has its whole quantity of 2
    // cancelled, 903 has a receipt number that is not numeric, and 904 has one beyond the
    // reduction's range. The text in 903 must be passed over without failing the search.
    Executar(SQLReducaoZ() + QLatin1Char(';') + SQLMovtoECF(901, QStringLiteral("150"), 1, 0, 30) +
             QLatin1Char(';') + SQLMovtoECF(902, QStringLiteral("151"), 2, 2, 40) +
             QLatin1Char(';') + SQLMovtoECF(903, QStringLiteral("CANC-9"), 1, 0, 10) +
             QLatin1Char(';') + SQLMovtoECF(904, QStringLiteral("350"), 1, 0, 10));
    // The three kinds together: the branches agree on every column's type.
    Pesquisar(paContaContabil, 0);
    // The movements give a single header row, whose document code is the reduction's 41. The
    // movement's own number appears one level down, as the item code.
    EXPECT_EQ(Cabecalhos(), QStringList{QStringLiteral("2:41")});
    ASSERT_TRUE(Posicionar(QStringLiteral("2:41")));
    TClientDataSet* cab = busca_->CDS_Cabecalho();
    // An ECF row has no participant or invoice kind of its own, so the branch fills in 0 and 7 to
    // keep the columns it shares with the invoices.
    EXPECT_EQ(cab->FieldByName(QStringLiteral("COD_FPARTICIPANTE"))->AsString(),
              QStringLiteral("0"));
    EXPECT_EQ(cab->FieldByName(QStringLiteral("FLG_DOCTO_FISCAL"))->AsString(),
              QStringLiteral("7"));
    // This column is not a year and month for ECF rows: it reads 3 here, where an invoice of the
    // period reads 202403.
    EXPECT_EQ(cab->FieldByName(QStringLiteral("CHV_ESCRITA"))->AsInteger(), 3);
    EXPECT_DOUBLE_EQ(cab->FieldByName(QStringLiteral("VLR_DOCTO_FISCAL"))->AsFloat(), 75);
    // Only the movement inside the COO range and not wholly cancelled.
    EXPECT_EQ(Itens("NRO_CUPOM"), QStringList{QStringLiteral("150")});
    EXPECT_EQ(Itens("COD_FDOCTO_FISCAL_ITEM"), QStringList{QStringLiteral("901")});
}

TEST_F(InconsistenciaFiscal, QuoteInTheTaxpayerIsJustText) {
    // The quote has to pass through the branches of the three kinds. Placed bare between quotes it
    // would end the literal early and the statement would fail, instead of finding nothing.
    Pesquisar(paDiferencaNota, 0, TDoctoFiltro::Todos(), QStringLiteral("11'22"));
    EXPECT_TRUE(busca_->CDS_Cabecalho()->IsEmpty());
    EXPECT_TRUE(busca_->CDS_Itens()->IsEmpty());
}

TEST_F(InconsistenciaFiscal, OtherTenantsDocumentsAreNotSearched) {
    Executar(SQLNota(8, QStringLiteral("2"), 1000, QStringLiteral("00"),
                     QStringLiteral("2024-03-15"), kOutraLicenca) +
             QLatin1Char(';') + SQLItemNota(8, QStringLiteral("2"), 1, 10, 10, 1102));
    // The amounts, 1000 against 10, differ by 990, so it is the document's licence that keeps it
    // out, not the check.
    Pesquisar(paDiferencaNota, -1);
    EXPECT_TRUE(Cabecalhos().isEmpty());
}

// The account filling: each procedure records its call in the test's table.
class PreencheContaSPED : public InconsistenciaFiscal {
  protected:
    // All eight procedures are defined again for each test, which also undoes the failing body
    // that a test may have put in one of them.
    void SetUp() override {
        InconsistenciaFiscal::SetUp();
        // The serial column gives the order of the calls. Deleting the rows does not restart it,
        // which is harmless because Chamadas only sorts by it.
        Executar(
            QStringLiteral("CREATE TABLE IF NOT EXISTS teste_docs.chamadas (n bigserial, "
                           "proc text, contribuinte text, inicio text, fim text);"
                           "DELETE FROM teste_docs.chamadas"));
        for (const char* p : kProcedimentos)
            Procedimento(
                QLatin1String(p),
                QStringLiteral(
                    "INSERT INTO teste_docs.chamadas (proc, contribuinte, "
                    "inicio, fim) VALUES ('%1', p_cod_fcontribuinte, p_dta_inicial, p_dta_final)")
                    .arg(QLatin1String(p)));
        // PreencheContaSPED takes just the flag as argument. Taxpayer, period and kinds come from
        // these members, and each test sets DoctoFiltro itself.
        busca_->CodContribuinte = kContribuinte;
        busca_->DtaInicial = kInicio;
        busca_->DtaFinal = kFim;
    }
    // The three varchar parameters must stay as they are: PostgreSQL would take another list of
    // types as a second procedure beside the first. Corpo comes without its last semicolon, which
    // the template adds.
    void Procedimento(const QString& Nome, const QString& Corpo) {
        c_->ExecutarSQL(
            QStringLiteral("CREATE OR REPLACE PROCEDURE pkg_sped_icms.%1(p_cod_fcontribuinte "
                           "varchar, p_dta_inicial varchar, p_dta_final varchar) "
                           "LANGUAGE plpgsql AS $$ BEGIN %2; END $$")
                .arg(Nome, Corpo));
        // Committed so that other connections see the procedure too, as the test with its own
        // driver connection needs.
        c_->CommitTransaction();
    }
    QStringList Chamadas() {
        // The dates are compared as the text the procedure received, so their format is checked as
        // well. concat_ws skips nulls: a null argument would show as a missing word.
        return Coluna(
            QStringLiteral("select concat_ws(' ', proc, contribuinte, inicio, fim) from "
                           "teste_docs.chamadas order by n"));
    }
    // In pairs, first the one that fills all accounts, then the one for null accounts. The first
    // pair serves the three kinds at once, the others one kind each.
    static constexpr const char* kProcedimentos[] = {
        "proc_integra_conta_contabil", "proc_null_conta_contabil",
        "proc_int_cta_cont_dcto_fisc", "proc_null_cta_cont_dcto_fisc",
        "proc_int_cta_cont_docto_ex",  "proc_null_cta_cont_docto_ex",
        "proc_int_cta_cont_movto_ecf", "proc_null_cta_cont_movto_ecf"};
};

TEST_F(PreencheContaSPED, CallsTheProceduresOfTheChosenKinds) {
    const QString args = QStringLiteral(" 11222333000181 01/03/2024 31/03/2024");
    // With all kinds chosen one general procedure runs; with some, one for each kind; with none,
    // nothing. The order is fixed: {tdDoctoECF, tdDoctoFiscal} still calls the invoices' procedure
    // first.
    const struct {
        TDoctoFiltro Filtro;
        bool SomenteNulas;
        QStringList Esperado;
    } casos[] = {
        {TDoctoFiltro::Todos(), false, {QStringLiteral("proc_integra_conta_contabil") + args}},
        {TDoctoFiltro::Todos(), true, {QStringLiteral("proc_null_conta_contabil") + args}},
        {{tdDoctoFiscal, tdDoctoEX},
         true,
         {QStringLiteral("proc_null_cta_cont_dcto_fisc") + args,
          QStringLiteral("proc_null_cta_cont_docto_ex") + args}},
        {{tdDoctoECF, tdDoctoFiscal},
         false,
         {QStringLiteral("proc_int_cta_cont_dcto_fisc") + args,
          QStringLiteral("proc_int_cta_cont_movto_ecf") + args}},
        {{}, false, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Esperado.join(QLatin1Char('|')).toStdString());
        // Emptied in each round, so that the comparison sees the calls of this case alone.
        Executar(QStringLiteral("DELETE FROM teste_docs.chamadas"));
        busca_->DoctoFiltro = caso.Filtro;
        busca_->PreencheContaSPED(caso.SomenteNulas);
        // The filling must close its own transaction, even when the filter is empty and nothing
        // was called.
        EXPECT_FALSE(c_->InTransaction());
        EXPECT_EQ(Chamadas(), caso.Esperado);
    }
}

TEST_F(PreencheContaSPED, AFailingProcedureIsReportedAndEarlierCallsStay) {
    // The second of the two procedures to run is the one that fails, so that there is an earlier
    // call whose fate can be checked.
    Procedimento(QStringLiteral("proc_int_cta_cont_docto_ex"),
                 QStringLiteral("RAISE EXCEPTION 'sem parâmetro contábil'"));
    // Taking one kind out of the full set must leave a partial filter. If it still counted as
    // complete, the general procedure would run and the failing one would never be reached.
    busca_->DoctoFiltro = {tdDoctoFiscal, tdDoctoEX, tdDoctoECF};
    busca_->DoctoFiltro.Excluir(tdDoctoECF);
    try {
        busca_->PreencheContaSPED(false);
        FAIL() << "no error";
    } catch (const EVorstalException& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Erro ao preencher Contas SPED."));
    }
    // The failure must not leave a transaction open: PostgreSQL refuses further commands in a
    // failed one, and Chamadas reads through this same connection.
    EXPECT_FALSE(c_->InTransaction());
    // The invoices' row survives because each call is committed by itself. A single transaction
    // around both would have taken it back with the error.
    EXPECT_EQ(Chamadas(), QStringList{QStringLiteral(
                              "proc_int_cta_cont_dcto_fisc 11222333000181 01/03/2024 31/03/2024")});
}

TEST_F(PreencheContaSPED, TheDriverPathFillsTheAccountsToo) {
    // A second connection of another class, set up by parameters instead of by the test helper,
    // must reach the same procedures.
    TConexaoServidorDBX dbx;
    TParamBD p = dbx.ParamBD();
    p.TipoLogonDataBase = QStringLiteral("ldbStringConnection");
    p.TipoBanco = QStringLiteral("bdPostgreSQL");
    p.IPBanco = TesteBanco::PastaSocket();
    p.NomeBanco = TesteBanco::NomeBanco();
    p.Usuario = TesteBanco::Usuario();
    p.Porta.clear();
    dbx.SetParamBD(p);
    dbx.TipoLogonDataBase = ldbStringConnection;
    dbx.AbrirConexao();
    // The filling works without a data source, which serves the header and item datasets of the
    // search.
    TInconsistenciaFiscal busca(&dbx, nullptr);
    busca.CodContribuinte = QStringLiteral("11'22");
    busca.DtaInicial = kInicio;
    busca.DtaFinal = kFim;
    busca.DoctoFiltro = {tdDoctoECF};
    busca.PreencheContaSPED(true);
    // The row is read through c_ although dbx wrote it, so it shows only if the filling committed.
    // The quote arrives unchanged and undoubled.
    EXPECT_EQ(
        Chamadas(),
        QStringList{QStringLiteral("proc_null_cta_cont_movto_ecf 11'22 01/03/2024 31/03/2024")});
}

// The viewer reaches the windows of the later areas through the entries they register.
TEST(RegistroAcertoInconsistencia, RunsTheEntryOfTheRowsKindOnly) {
    TClientDataSet itens;
    QStringList chamadas;
    RegistroAcertoInconsistencia::Registrar(
        tdDoctoEX, [&](QObject*, const TFiltroInconsistenciaFiscal& f, TClientDataSet* ds) {
            // Notes the document code and whether the dataset passed on is the very one given to
            // Acertar: "31/1" means code 31 and the same object.
            chamadas << QStringLiteral("%1/%2").arg(f.CodFDoctoFiscal).arg(ds == &itens);
        });
    TFiltroInconsistenciaFiscal filtro;
    filtro.Origem = tdDoctoEX;
    filtro.CodFDoctoFiscal = 31;
    EXPECT_TRUE(RegistroAcertoInconsistencia::Acertar(nullptr, filtro, &itens));
    filtro.Origem = tdDoctoECF;
    // No entry exists for this kind, so the answer is false and the one registered for tdDoctoEX
    // is not called in its place.
    EXPECT_FALSE(RegistroAcertoInconsistencia::Acertar(nullptr, filtro, &itens));
    // The registry outlives the test while the entry refers to its local variables, so it has to
    // be removed before they go.
    RegistroAcertoInconsistencia::Remover(tdDoctoEX);
    filtro.Origem = tdDoctoEX;
    EXPECT_FALSE(RegistroAcertoInconsistencia::Acertar(nullptr, filtro, &itens));
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("31/1")});
}

}  // namespace
