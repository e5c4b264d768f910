// The queries over the integration-log mirrors and the pre-log tables of one taxpayer.

#include <gtest/gtest.h>

#include "BancoEsquemaTeste.h"
#include "TesteBanco.h"
#include "U_ClientDataSet.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_VorstalException.h"

namespace {

// SetUp rebuilds this schema and TearDown drops it. The same name goes to NovaConexao, so the
// set-up SQL and the object under test meet in the same tables.
const QString kEsquema = QStringLiteral("teste_espelho_consultas");
// The same day as the '01/03/2024' of the inserted rows, because dates as text are day first here.
// '01/04/2024' is therefore 1 April, a different import date.
const QDate kMarco(2024, 3, 1);

// Gives each test a fresh schema with the product, unit, system and pre-log tables, plus a
// TEspelhamentoLogLedravon bound to taxpayer "T". The tests insert rows for "T" and for a second
// taxpayer "U", ask the object for SQL text, run that text through the helpers below and compare
// the rows. The "U" rows are there to show that a query or a clean-up stays within its own
// taxpayer.
class EspelhamentoLogConsultas : public ::testing::Test {
  protected:
    void SetUp() override {
        // The drop comes first so that a schema left by an interrupted run does not make the
        // create fail. Only Ledravon is registered in tab_fsistema, which the origin names below
        // depend on.
        TesteBanco::Executar(
            QStringLiteral(
                "drop schema if exists %1 cascade; create schema %1; set search_path = %1;"
                "create table tab_fproduto (cod_fcontribuinte varchar(14) not null, "
                "cod_fproduto varchar(60) not null, cod_fsistema varchar(10));"
                "create table tab_funidade (cod_fcontribuinte varchar(14) not null, "
                "cod_funidade varchar(6) not null, cod_fsistema varchar(10));"
                "create table tab_fsistema (cod_fsistema varchar(10), nom_fsistema varchar(60));"
                "insert into tab_fsistema values ('LEDRAVON01', 'Ledravon');"
                "create table tab_flog_instrucao (cod_fcontribuinte varchar(14), "
                "dta_fim_mes_apur date, cod_fsistema varchar(10), reg_log varchar(4), "
                "des_sql varchar(4000), des_campos varchar(400), des_tabela varchar(30), "
                "des_alias varchar(10));"
                "create table tab_flog_dados (cod_fcontribuinte varchar(14), dta_fim_mes_apur "
                "date, cod_fsistema varchar(10), reg_log varchar(4), des_log varchar(2000), "
                "des_valores varchar(400), num_flog numeric(10))")
                .arg(kEsquema));
        c_ = BancoEsquemaTeste::NovaConexao(kEsquema);
        esp_ = std::make_unique<TEspelhamentoLogLedravon>(c_.get(), QStringLiteral("T"));
        // Needs the tab_ tables created above. The tests insert into tlg_fproduto and
        // tlg_funidade, which the script does not create, only after this call.
        esp_->CriarLogTodas();
    }
    void TearDown() override {
        // The object goes before the connection because it was built on the raw pointer from c_.
        // The schema is dropped last, through TesteBanco, when c_ no longer exists.
        esp_.reset();
        c_.reset();
        TesteBanco::Executar(QStringLiteral("drop schema if exists %1 cascade").arg(kEsquema));
    }

    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(*c_, sql); }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    // Every row, its fields joined by "|".
    QStringList Linhas(const QString& sql) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        QStringList r;
        // Fields are joined in the order the query returns them, so an expected line also fixes
        // the column order. No rows gives an empty list, while one row with a single null field
        // gives a list holding one empty text.
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList campos;
            for (int i = 0; i < ds.FieldCount(); ++i)
                campos << ds.Fields(i)->AsString();
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    }
    // Reads one column by name, so these checks do not depend on where the column stands in the
    // query.
    QStringList Coluna(const QString& sql, const QString& campo) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName(campo)->AsString();
        return r;
    }
    // Adds one mirrored product row. The log id also makes the product code, as %3 appears twice:
    // id 2 gives 'P2' and 2. The date brings its own quotes, so that a null pointer becomes an SQL
    // null and not the text 'null'.
    void Produto(const char* contribuinte, const char* sistema, int logId, const char* data) {
        Executar(
            QStringLiteral("insert into tlg_fproduto (cod_fcontribuinte, cod_fproduto, "
                           "cod_fsistema, log_id, log_data) values ('%1', 'P%3', '%2', %3, %4)")
                .arg(QLatin1String(contribuinte), QLatin1String(sistema))
                .arg(logId)
                .arg(data ? QStringLiteral("'%1'").arg(QLatin1String(data))
                          : QStringLiteral("null")));
    }

    // Declared before esp_, so that destruction in reverse order also ends the object before its
    // connection.
    std::unique_ptr<TConexaoServidor> c_;
    std::unique_ptr<TEspelhamentoLogLedravon> esp_;
};

TEST_F(EspelhamentoLogConsultas, GroupsOfTheTaxpayerByOrigin) {
    Produto("T", "LEDRAVON01", 1, "01/03/2024");
    Produto("T", "LEDRAVON01", 2, "01/03/2024");
    Produto("U", "LEDRAVON01", 3, "01/03/2024");
    // The seventh field is the number of rows in the group: 2, since the "U" row is not counted.
    // The name Ledravon comes from tab_fsistema, and 401 is also what SQLExistemLogs returns
    // below.
    const QString grupo =
        QStringLiteral("1|T|Ledravon|T|LEDRAVON01|01/03/2024|2|401|Produtos|tlg_fproduto");
    EXPECT_EQ(Linhas(esp_->SQLLogsExistentes(tfsExcetoXML)), QStringList{grupo});
    EXPECT_EQ(Linhas(esp_->SQLLogsExistentes(tfsSomenteXML)), QStringList());
    EXPECT_EQ(Valor(esp_->SQLExistemLogs(tfsExcetoXML)), QStringLiteral("401"));
    EXPECT_EQ(Valor(esp_->SQLExistemLogs(tfsSomenteXML)), QStringLiteral("<nulo>"));

    // A row of the XML imports: its own group, under "Somente Volmerik" only.
    Produto("T", "VOLMERIK  ", 4, "01/03/2024");
    // VOLMERIK has no row in tab_fsistema, so the fixed text for an unknown origin takes the place
    // of the name. The two blanks that pad the code to ten characters are kept in the result.
    EXPECT_EQ(Linhas(esp_->SQLLogsExistentes(tfsSomenteXML)),
              QStringList{QStringLiteral("1|T|SISTEMA ORIGEM DESCONHECIDO.|T|VOLMERIK  |"
                                         "01/03/2024|1|401|Produtos|tlg_fproduto")});
    EXPECT_EQ(Linhas(esp_->SQLLogsExistentes(tfsExcetoXML)), QStringList{grupo});

    Executar("delete from tlg_fproduto");
    // With no rows at all the query still returns one row, whose field is null and reads as empty
    // text. A caller has to test the value, not whether a row came back.
    EXPECT_EQ(Linhas(esp_->SQLExistemLogs(tfsExcetoXML)), QStringList{QString()});
}

// Rows 1 and 2 go: one has the given date and the other has no date, which is cleared along with
// it. Row 3 stays for its date, row 4 for its system and row 5 for its taxpayer.
TEST_F(EspelhamentoLogConsultas, ClearingAnImportKeepsOtherDatesSystemsAndTaxpayers) {
    Produto("T", "LEDRAVON01", 1, "01/03/2024");
    Produto("T", "LEDRAVON01", 2, nullptr);
    Produto("T", "LEDRAVON01", 3, "01/04/2024");
    Produto("T", "VOLMERIK  ", 4, "01/03/2024");
    Produto("U", "LEDRAVON01", 5, "01/03/2024");
    // A row in a second mirror shows that one call clears more than the product table.
    Executar(
        "insert into tlg_funidade (cod_fcontribuinte, cod_funidade, cod_fsistema, log_id, "
        "log_data) values ('T', 'UN', 'LEDRAVON01', 1, '01/03/2024')");
    esp_->LimparLogTodas(QStringLiteral("LEDRAVON01"), kMarco);
    // The clean-up must end any transaction it opens, or later work on this connection would join
    // it.
    EXPECT_FALSE(c_->InTransaction());
    EXPECT_EQ(Valor("select string_agg(log_id::text, ',' order by log_id) from tlg_fproduto"),
              QStringLiteral("3,4,5"));
    EXPECT_EQ(Valor("select count(*) from tlg_funidade"), QStringLiteral("0"));
}

TEST_F(EspelhamentoLogConsultas, DetailAndReprocessReadTheGroupsRows) {
    Produto("T", "LEDRAVON01", 1, "01/03/2024");
    Produto("T", "LEDRAVON01", 2, "01/03/2024");
    Produto("T", "LEDRAVON01", 5, nullptr);
    Produto("U", "LEDRAVON01", 6, "01/03/2024");
    const QString log = QStringLiteral("LOG_ID");
    // The table name is accepted in either case. A valid date picks the rows of that day, while
    // the null QDate passed next picks only the rows without a date, here row 5.
    EXPECT_EQ(Coluna(esp_->SQLDetalheLog(QStringLiteral("TLG_FPRODUTO"), kMarco), log),
              (QStringList{"1", "2"}));
    EXPECT_EQ(Coluna(esp_->SQLDetalheLog(QStringLiteral("tlg_fproduto"), QDate()), log),
              QStringList{"5"});

    TClientDataSet grupos;
    c_->AbrirSQL(esp_->SQLLogsExistentes(tfsExcetoXML), grupos);
    // MontaSQLLogReprocesso reads the current row of the group list, so the cursor has to stand on
    // the right group first. An empty QVariant finds the group whose date is null.
    ASSERT_TRUE(grupos.Locate(QStringLiteral("LOG_DATA"), QVariant()));
    EXPECT_EQ(Coluna(esp_->MontaSQLLogReprocesso(&grupos, QDate()), log), QStringList{"5"});
    ASSERT_TRUE(grupos.Locate(QStringLiteral("LOG_DATA"), kMarco));
    EXPECT_EQ(Coluna(esp_->MontaSQLLogReprocesso(&grupos, kMarco), log), (QStringList{"1", "2"}));

    // The table name becomes part of the SQL text, so a name that is not one of the mirrors is
    // refused while the text is being built.
    EXPECT_THROW(esp_->SQLDetalheLog(QStringLiteral("tab_usuario"), kMarco), EVorstalError);
}

TEST_F(EspelhamentoLogConsultas, PreLogQueriesQuoteValuesAndRefuseASecondStatement) {
    // The first instruction already has a where clause and the second has none, so the value
    // condition must fit both. The value ' D''Água ' holds a quote and has blanks around it.
    Executar(
        "insert into tab_fproduto values ('T', 'D''Água', 'LEDRAVON01'), ('T', 'P1', "
        "'LEDRAVON01');"
        "insert into tab_flog_instrucao values "
        "('T', '31/03/2024', 'LEDRAVON01', '0401', 'select cod_fproduto from tab_fproduto where "
        "cod_fcontribuinte = ''T''', 'cod_fproduto', 'tab_fproduto', 'p'),"
        "('T', '31/03/2024', 'LEDRAVON01', '0801', 'select cod_fproduto from tab_fproduto', "
        "'cod_fproduto', 'tab_fproduto', 'p'),"
        "('U', '31/03/2024', 'LEDRAVON01', '0401', 'select 1', 'x', 'x', 'x');"
        "insert into tab_flog_dados values "
        "('T', '31/03/2024', 'LEDRAVON01', '0401', 'rejeitado', ' D''Água ', 1),"
        "('T', '31/03/2024', 'LEDRAVON01', '0801', 'rejeitado', 'P1', 2),"
        "('U', '31/03/2024', 'LEDRAVON01', '0401', 'rejeitado', 'x', 3)");
    const QDate fim(2024, 3, 31);
    TClientDataSet lista;
    c_->AbrirSQL(esp_->MontaSQLListaLogs(QStringLiteral("T"), fim), lista);
    // Only the two instructions of "T" are listed. The steps below rely on this count when they
    // move from the first row to the second.
    ASSERT_EQ(lista.RecordCount(), 2);
    lista.First();
    // Finding D'Água takes both doubling the quote and ignoring the outer blanks of the stored
    // value. The period end is returned as a second column.
    EXPECT_EQ(Linhas(esp_->MontaSQLLog(&lista)), QStringList{QStringLiteral("D'Água|31/03/2024")});
    lista.Next();
    EXPECT_EQ(lista.FieldByName(QStringLiteral("LOG_REG"))->AsString(), QStringLiteral("0801"));
    EXPECT_EQ(Linhas(esp_->MontaSQLLog(&lista)), QStringList{QStringLiteral("P1|31/03/2024")});

    struct Caso {
        const char* campo;
        const char* valor;
    };
    // In turn: a second statement after a select, a field list that closes the expression around
    // it, and a single statement that is not a select although it returns rows.
    const Caso recusados[] = {
        {"DES_SQL", "select cod_fproduto from tab_fproduto; delete from tab_fproduto"},
        {"DES_CAMPOS", "cod_fproduto) = '') x; delete from tab_fproduto; select (1"},
        {"DES_SQL", "delete from tab_fproduto returning cod_fproduto"},
    };
    for (const Caso& k : recusados) {
        SCOPED_TRACE(k.valor);
        TClientDataSet copia;
        // Each case alters one field of a fresh copy, so a refusal can only come from that field
        // and the original list stays as it was.
        copia.CopiarDados(lista);
        copia.First();
        copia.Edit();
        copia.FieldByName(QLatin1String(k.campo))->SetAsString(QString::fromUtf8(k.valor));
        copia.Post();
        EXPECT_THROW(esp_->MontaSQLLog(&copia), EVorstalError);
    }

    // The instruction goes once no data row of its taxpayer and period is left.
    esp_->LimpaPreLogsDados(1);
    esp_->LimpaPreLogsInstrucao(fim);
    // Data row 1 was the only one for 0401, yet that instruction stays, because row 2 has the same
    // taxpayer and period. Once row 2 goes, both instructions of "T" go, and that of "U" is held
    // by row 3.
    EXPECT_EQ(Valor("select count(*) from tab_flog_instrucao"), QStringLiteral("3"));
    esp_->LimpaPreLogsDados(2);
    esp_->LimpaPreLogsInstrucao(fim);
    EXPECT_EQ(Valor("select string_agg(cod_fcontribuinte, ',') from tab_flog_instrucao"),
              QStringLiteral("U"));
    EXPECT_EQ(Valor("select count(*) from tab_flog_dados"), QStringLiteral("1"));
}

TEST_F(EspelhamentoLogConsultas, ATaxpayerIsRequiredAndTheOriginFilterConverts) {
    try {
        TEspelhamentoLogLedravon sem(c_.get(), QString());
        // Without this line the test would pass silently if the constructor accepted the empty
        // code. The try block is used because both message texts are checked.
        ADD_FAILURE() << "an empty taxpayer must be refused";
    } catch (const EVorstalError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Atenção."));
        EXPECT_EQ(
            e.Message2,
            QStringLiteral("Não foi indicado o codigo do contribuinte na criação do Objeto."));
    }
    EXPECT_EQ(TEspelhamentoLogLedravon::StringToFiltroSistema(QStringLiteral("0")), tfsExcetoXML);
    // Only "0" and 0 are seen to give tfsExcetoXML. Values outside the list, such as "x" and 7,
    // give tfsSomenteXML and raise no error.
    EXPECT_EQ(TEspelhamentoLogLedravon::StringToFiltroSistema(QStringLiteral("x")), tfsSomenteXML);
    EXPECT_EQ(TEspelhamentoLogLedravon::IntegerToFiltroSistema(0), tfsExcetoXML);
    EXPECT_EQ(TEspelhamentoLogLedravon::IntegerToFiltroSistema(7), tfsSomenteXML);
    // The old entry shows that the list is emptied before it is filled, so calling again does not
    // pile up items.
    QStringList descricoes{QStringLiteral("velha")}, codigos;
    TEspelhamentoLogLedravon::MontarComboFiltroSistema(descricoes, codigos);
    EXPECT_EQ(descricoes, (QStringList{"Exceto Volmerik", "Somente Volmerik"}));
    EXPECT_EQ(codigos, (QStringList{"0", "1"}));
    TClientDataSet ds;
    TEspelhamentoLogLedravon::MontarDataSetFiltroSistema(&ds);
    ds.Last();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CHAVE_COMBO"))->AsString() +
                  ds.FieldByName(QStringLiteral("DESC_COMBO"))->AsString(),
              QStringLiteral("1Somente Volmerik"));
    // A missing dataset raises EVorstalAlert, not the EVorstalError used by the other refusals
    // here.
    EXPECT_THROW(TEspelhamentoLogLedravon::MontarDataSetFiltroSistema(nullptr), EVorstalAlert);
}

}  // namespace
