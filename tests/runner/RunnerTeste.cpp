/*
 * Gives the runner tests a database of known content, helpers to queue and read rows, and a way to
 * run the real ledravond executable on it. Preparar must come first: it creates the teste_runner
 * schema when the database copy is new and resets the rows the tests start from. Agendar and
 * InserirMovimento then add data, a runner works it, and Status, Fases and Contar read the outcome
 * through fresh connections, so they see only what was committed. TExecutor owns an application
 * folder, and the processes it starts take their ini from there and leave their log there.
 */
#include "RunnerTeste.h"

#include <QDir>
#include <QFile>

#include "BancoEsquemaTeste.h"
#include "CaminhosTeste.h"
#include "PeriodoEscritaTeste.h"
#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_Log.h"
#include "U_Win1252.h"

namespace RunnerTeste {

namespace {

// The tables of later subsystems, with the columns the listing and the purge use.
const char* const kEsquema = R"SQL(
DROP SCHEMA IF EXISTS teste_runner CASCADE;
CREATE SCHEMA teste_runner;
SET search_path = teste_runner, public, oracle;
CREATE TABLE tab_fsistema (cod_fsistema VARCHAR(10) PRIMARY KEY, nom_fsistema VARCHAR(50));
CREATE TABLE tab_fecf (
    cod_fcontribuinte VARCHAR(14), cod_festabelecimento VARCHAR(14), cod_fecf INTEGER,
    cod_fmodelo VARCHAR(2), num_fab_ecf VARCHAR(20), modelo_ecf VARCHAR(20),
    PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, cod_fecf));
CREATE TABLE tab_fdocto_fiscal (
    cod_fcontribuinte VARCHAR(14), cod_festabelecimento VARCHAR(14),
    cod_fparticipante VARCHAR(14), cod_fsistema VARCHAR(10), flg_docto_fiscal VARCHAR(1),
    cod_fdocto_fiscal NUMERIC(12), chv_escrita VARCHAR(20), dta_docto_fiscal DATE,
    dta_ent_sai_exec_serv DATE, flg_status_reg NUMERIC(1),
    CONSTRAINT pk_fdocto_fiscal PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        cod_fparticipante, cod_fsistema, flg_docto_fiscal, cod_fdocto_fiscal, chv_escrita));
CREATE TABLE tab_fdocto_fiscal_item (
    cod_fcontribuinte VARCHAR(14), cod_festabelecimento VARCHAR(14),
    cod_fparticipante VARCHAR(14), cod_fsistema VARCHAR(10), flg_docto_fiscal VARCHAR(1),
    cod_fdocto_fiscal NUMERIC(12), chv_escrita VARCHAR(20), num_item NUMERIC(5),
    flg_status_reg NUMERIC(1),
    PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, cod_fparticipante, cod_fsistema,
        flg_docto_fiscal, cod_fdocto_fiscal, chv_escrita, num_item),
    FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento, cod_fparticipante, cod_fsistema,
        flg_docto_fiscal, cod_fdocto_fiscal, chv_escrita) REFERENCES tab_fdocto_fiscal);
CREATE TABLE tab_fdocto_fiscal_imp (LIKE tab_fdocto_fiscal_item INCLUDING ALL);
ALTER TABLE tab_fdocto_fiscal_imp ADD FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento,
    cod_fparticipante, cod_fsistema, flg_docto_fiscal, cod_fdocto_fiscal, chv_escrita)
    REFERENCES tab_fdocto_fiscal;
CREATE TABLE tab_fdocto_ex (
    cod_fcontribuinte VARCHAR(14), cod_festabelecimento VARCHAR(14),
    cod_fparticipante VARCHAR(14), cod_fsistema VARCHAR(10), flg_docto_ex VARCHAR(2),
    cod_fdocto_ex NUMERIC(12), chv_escrita VARCHAR(20), dta_docto_ex DATE,
    flg_status_reg NUMERIC(1),
    PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, cod_fparticipante, cod_fsistema,
        flg_docto_ex, cod_fdocto_ex, chv_escrita));
CREATE TABLE tab_fdocto_ex_item (
    cod_fcontribuinte VARCHAR(14), cod_festabelecimento VARCHAR(14),
    cod_fparticipante VARCHAR(14), cod_fsistema VARCHAR(10), flg_docto_ex VARCHAR(2),
    cod_fdocto_ex NUMERIC(12), chv_escrita VARCHAR(20), num_item NUMERIC(5),
    flg_status_reg NUMERIC(1),
    PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, cod_fparticipante, cod_fsistema,
        flg_docto_ex, cod_fdocto_ex, chv_escrita, num_item),
    FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento, cod_fparticipante, cod_fsistema,
        flg_docto_ex, cod_fdocto_ex, chv_escrita) REFERENCES tab_fdocto_ex);
CREATE TABLE tab_fmovto_ecf (
    cod_fcontribuinte VARCHAR(14), cod_festabelecimento VARCHAR(14), num_fmovto_ecf NUMERIC(12),
    num_ecf NUMERIC(3), dta_movto_ecf DATE, cod_fsistema VARCHAR(10), flg_status_reg NUMERIC(1),
    PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, num_fmovto_ecf));
CREATE TABLE tab_freducaoz_old (
    cod_fcontribuinte VARCHAR(14), cod_festabelecimento VARCHAR(14), num_ecf NUMERIC(3),
    dta_reducaoz DATE, cod_fsistema VARCHAR(10), flg_status_reg NUMERIC(1),
    PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, num_ecf, dta_reducaoz));
CREATE TABLE tab_finventario (
    cod_fcontribuinte VARCHAR(14), cod_festabelecimento VARCHAR(14), cod_fproduto VARCHAR(60),
    cod_ftipo_ativ_item NUMERIC(2), dt_inv DATE, mot_inv VARCHAR(2), ind_prop VARCHAR(1),
    cod_fsistema VARCHAR(10), flg_status_reg NUMERIC(1),
    PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, cod_fproduto, cod_ftipo_ativ_item,
        dt_inv, mot_inv, ind_prop));
CREATE TABLE tab_finventario_complemento (
    cod_fcontribuinte VARCHAR(14), cod_festabelecimento VARCHAR(14), cod_fproduto VARCHAR(60),
    cod_ftipo_ativ_item NUMERIC(2), dt_inv DATE, mot_inv VARCHAR(2), ind_prop VARCHAR(1),
    cod_fcst_icms VARCHAR(3),
    FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento, cod_fproduto, cod_ftipo_ativ_item,
        dt_inv, mot_inv, ind_prop) REFERENCES tab_finventario);
CREATE TABLE tlg_fdocto_fiscal (LIKE tab_fdocto_fiscal);
CREATE TABLE tlg_fdocto_fiscal_item (LIKE tab_fdocto_fiscal_item);
CREATE TABLE tlg_fdocto_fiscal_imp (LIKE tab_fdocto_fiscal_imp);
CREATE TABLE tlg_fdocto_ex (LIKE tab_fdocto_ex);
CREATE TABLE tlg_fdocto_ex_item (LIKE tab_fdocto_ex_item);
CREATE TABLE tlg_fmovto_ecf (LIKE tab_fmovto_ecf);
CREATE TABLE tlg_freducaoz_old (LIKE tab_freducaoz_old);
CREATE TABLE tlg_finventario (LIKE tab_finventario);
CREATE TABLE tab_tcarga (cod_fcontribuinte VARCHAR(14), valor VARCHAR(20));
)SQL";

// Every table that kEsquema creates, emptied by Preparar in a single TRUNCATE. PostgreSQL refuses
// to truncate a table that a foreign key points to unless the referencing table is in the same
// command, so documents, items and import rows must stay together here. A table added to kEsquema
// belongs in this list too, or its rows pass from one test to the next.
const char* const kTabelasFixas =
    "tab_fdocto_fiscal_item, tab_fdocto_fiscal_imp, tab_fdocto_fiscal, tab_fdocto_ex_item, "
    "tab_fdocto_ex, tab_fmovto_ecf, tab_freducaoz_old, tab_finventario_complemento, "
    "tab_finventario, tlg_fdocto_fiscal, tlg_fdocto_fiscal_item, tlg_fdocto_fiscal_imp, "
    "tlg_fdocto_ex, tlg_fdocto_ex_item, tlg_fmovto_ecf, tlg_freducaoz_old, tlg_finventario, "
    "tab_tcarga, tab_fsistema, tab_fecf";

// The database copy the schema was created in.
int g_esquema = 0;

// The SQL texts below place the result without quotes of their own, so what comes back must be a
// complete literal.
QString Q(const QString& s) {
    return TConexaoServidor::Texto(s);
}

// An invalid date, such as the default QDate(), becomes NULL; 10 March 2024 becomes DATE
// '2024-03-10'.
QString D(const QDate& d) {
    return d.isValid() ? QStringLiteral("DATE '%1'").arg(d.toString(Qt::ISODate))
                       : QStringLiteral("NULL");
}

// One fiscal document of taxpayer/establishment, with `itens` items (item 1 altered when
// asked), import rows (the first altered when asked), and the same rows in the mirror when
// asked.
QString SqlDocumento(const QString& contribuinte, const QString& estabelecimento,
                     const QString& sistema, const QString& flg, int num, const QDate& data,
                     const QDate& entrada = QDate(), int status = 0, int itens = 1,
                     bool itemAlterado = false, int imps = 0, bool impAlterado = false,
                     bool espelho = false) {
    // The seven key columns, shared by the document and its child rows so that the foreign keys
    // match. %5 stands twice: document 1 gets the number 1 and the chv_escrita 'C1'.
    const QString chave = QStringLiteral("%1, %2, 'P1', %3, %4, %5, 'C%5'")
                              .arg(Q(contribuinte), Q(estabelecimento), Q(sistema), Q(flg))
                              .arg(num);
    QString s;
    // The tlg_ tables are created LIKE their tab_ ones, so the same INSERT texts fit both once the
    // prefix is changed.
    QStringList prefixos{QStringLiteral("tab")};
    if (espelho)
        prefixos << QStringLiteral("tlg");
    for (const QString& p : prefixos) {
        // The document goes before its items and import rows, which refer to it by foreign key in
        // the tab_ tables.
        s += QStringLiteral("INSERT INTO %1_fdocto_fiscal VALUES (%2, %3, %4, %5);")
                 .arg(p, chave, D(data), D(entrada))
                 .arg(status);
        // Only item 1 can be marked: with two items and itemAlterado the flg_status_reg values are
        // 2 and 0. The document keeps its own status, so a test can have an altered item under an
        // unaltered document.
        for (int i = 1; i <= itens; ++i)
            s += QStringLiteral("INSERT INTO %1_fdocto_fiscal_item VALUES (%2, %3, %4);")
                     .arg(p, chave)
                     .arg(i)
                     .arg(i == 1 && itemAlterado ? 2 : 0);
        // The import table has the columns of the item table, so i is num_item here as well. With
        // the default of 0 no import row is written.
        for (int i = 1; i <= imps; ++i)
            s += QStringLiteral("INSERT INTO %1_fdocto_fiscal_imp VALUES (%2, %3, %4);")
                     .arg(p, chave)
                     .arg(i)
                     .arg(i == 1 && impAlterado ? 2 : 0);
    }
    // Only text is returned, so the caller can join many documents and send them in one call.
    // Document 1 of InserirMovimento, with two items, one import row and the mirror, makes eight
    // INSERTs.
    return s;
}

}  // namespace

// The same name is written out in kEsquema, in SQL() and in a LOCK TABLE of the safety tests; all
// of them must change together.
QString Esquema() {
    return QStringLiteral("teste_runner");
}

// Brings the database to the same starting point before each test. It does not touch
// tab_agendamento_sped, which the tests that use it must clear themselves.
void Preparar() {
    // The schema is created once per database copy. A new copy number means a database without
    // these tables, so the script runs again; its DROP IF EXISTS makes that work on either kind.
    if (g_esquema != TesteBanco::NumeroCopia()) {
        TesteBanco::Executar(QString::fromUtf8(kEsquema));
        // Noted only after the script has run, so a script that throws is tried again by the next
        // test.
        g_esquema = TesteBanco::NumeroCopia();
    }
    // The tables under DELETE are not made by kEsquema and outlive its DROP. Rows that carry
    // another table's key go first: phases before schedule rows, establishments before taxpayers.
    SQL(QStringLiteral("TRUNCATE ") + QString::fromUtf8(kTabelasFixas) +
        QStringLiteral("; DELETE FROM tab_ffase_proc; DELETE FROM tab_fagendamento_ncm_inv; "
                       "DELETE FROM tab_fagendamento; DELETE FROM tab_fescrita_fiscal; "
                       "DELETE FROM tab_usuario; DELETE FROM tab_festabelecimento; "
                       "DELETE FROM tab_fcontribuinte;"));
    // Taxpayer A has two establishments, the head office under the taxpayer's own code and a
    // branch; B has one. User 7 exists under both licences, so a query that forgets the licence
    // finds two. The system code 'VOLMERIK  ' fills its ten characters with two blanks, which
    // count when VARCHAR values are compared. Only ECF unit 1 is registered, although
    // InserirMovimento also adds a movement of unit 2.
    SQL(QStringLiteral(
            "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
            "VALUES (%1, 'Contribuinte A', %2), (%3, 'Contribuinte B', %4);"
            "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
            "nom_estabelecimento, cnpj_licenca) VALUES (%1, %1, 'Matriz A', %2), "
            "(%1, %5, 'Filial A2', %2), (%3, %3, 'Matriz B', %4);"
            "INSERT INTO tab_usuario (cnpj_licenca, cod_usuario, nom_usuario, lgn_usuario, "
            "snh_usuario) VALUES (%2, 7, 'Usuário Sete', 'usuario7', 'X'), "
            "(%4, 7, 'Usuário B', 'usuariob', 'X');"
            "INSERT INTO tab_fsistema VALUES ('VOLMERIK  ', 'Captura de XML'), "
            "('TARQUELO01', 'ERP Tarquelo');"
            "INSERT INTO tab_fecf VALUES (%1, %1, 1, '2D', 'FAB0001', 'MODELO X');")
            .arg(Q(ContribuinteA()), Q(LicencaA()), Q(ContribuinteB()), Q(LicencaB()),
                 Q(EstabelecimentoA2())));
}

// The search path goes in front of each text, so a call does not depend on what an earlier one
// left set. Tables of teste_runner are found before those of public.
void SQL(const QString& sql) {
    TesteBanco::Executar(QStringLiteral("SET search_path = teste_runner, public, oracle; ") + sql);
}

// Opens a connection for each call, so work that another session has not committed stays unseen.
// No row, a null and an empty text all come back empty, and a caller can't tell them apart.
QString Valor(const QString& sql) {
    auto c = Conexao();
    const QString v = BancoEsquemaTeste::Valor(*c, sql);
    return v == QLatin1String("<nenhuma>") || v == QLatin1String("<nulo>") ? QString() : v;
}

// Text that is no number gives 0, and so does an empty result; a wait for 0 therefore also ends
// when the query finds no row.
qint64 Inteiro(const QString& sql) {
    return Valor(sql).toLongLong();
}

// A new connection each time, owned by the caller. A thread that runs an executor makes its own
// instead of sharing one.
std::unique_ptr<TConexaoServidor> Conexao() {
    return BancoEsquemaTeste::NovaConexao(Esquema());
}

// The name is appended without quotes, so it must not contain blanks. It appears as
// application_name in pg_stat_activity, where the tests tell the runner's sessions from their own.
QString ConnInfo(const QString& aplicacao) {
    return TesteBanco::ConnInfo() + QStringLiteral(" application_name=") + aplicacao;
}

// Queues one row and returns its number. segundos moves the scheduled time from now: -9 puts it
// nine seconds in the past, a positive value in the future. Any taxpayer other than B is entered
// under licence A.
qint64 Agendar(const QString& contribuinte, const QString& tipo, const QDate& inicio,
               const QDate& fim, const QString& abrangencia, const QString& status, int segundos) {
    // The number is drawn before the INSERT so that it can be returned; a sequence does not hand
    // it out again even if the INSERT fails.
    const qint64 id = Inteiro(QStringLiteral("SELECT nextval('seq_fagendamento')"));
    SQL(QStringLiteral("INSERT INTO tab_fagendamento (cod_fcontribuinte, idn_processamento, "
                       "cod_usuario, dta_agendamento, flg_tipo_agendamento, "
                       "flg_tipo_processamento, dta_per_ini_param, dta_per_fin_param, "
                       "par_abrangencia, flg_status_proc, cnpj_licenca) VALUES (%1, %2, %3, "
                       "localtimestamp(0) + interval '%4 seconds', '0', %5, %6, %7, %8, %9, %10)")
            .arg(Q(contribuinte))
            .arg(id)
            .arg(Usuario())
            .arg(segundos)
            .arg(Q(tipo), D(inicio), D(fim), Q(abrangencia), Q(status),
                 Q(contribuinte == ContribuinteB() ? LicencaB() : LicencaA())));
    return id;
}

// Empty when there is no such row, so a comparison with a status code fails instead of matching by
// chance.
QString Status(qint64 id) {
    return Valor(
        QStringLiteral("SELECT flg_status_proc FROM tab_fagendamento WHERE idn_processamento = %1")
            .arg(id));
}

// Gives one "number:text" entry per phase, ordered by number, such as "1:Carga de teste". The
// closing entry has number 999 and so comes after the working phases.
QStringList Fases(qint64 id) {
    auto c = Conexao();
    TClientDataSet ds;
    c->AbrirSQL(QStringLiteral("SELECT num_ffase_proc, des_fase FROM tab_ffase_proc "
                               "WHERE idn_processamento = %1 ORDER BY num_ffase_proc")
                    .arg(id),
                ds);
    QStringList l;
    for (ds.First(); !ds.Eof(); ds.Next())
        l << ds.Fields(0)->AsString() + QLatin1Char(':') + ds.Fields(1)->AsString();
    return l;
}

// Adds March 2024 data in which some rows fall under a purge and others differ from them in one
// respect, so that a condition missing from the purge shows as a lost row. The keys are fixed: a
// second call without Preparar between them fails on the primary keys.
void InserirMovimento() {
    const QString a = ContribuinteA();
    const QString a2 = EstabelecimentoA2();
    const QString b = ContribuinteB();
    const QString xml = SistemaXML();
    const QString erp = SistemaERP();
    const QString saida = QStringLiteral("3");
    const QString entrada = QStringLiteral("2");
    const QDate mar(2024, 3, 10);
    QString s;
    // 1, 2 go; the others stay: 3 entry dated in March but entered in April, 4 altered, 5 with
    // an altered item, 6 another system, 7 April, 8 another taxpayer, 9 with an altered import
    // row, 10 the system code written otherwise.
    s += SqlDocumento(a, a, xml, saida, 1, mar, QDate(), 0, 2, false, 1, false, true);
    // Dated in February but entered on 2 March, so it goes: for an entry the entry date decides.
    // Document 3 is the reverse case, dated in March and entered in April.
    s += SqlDocumento(a, a2, xml, entrada, 2, QDate(2024, 2, 28), QDate(2024, 3, 2));
    s += SqlDocumento(a, a, xml, entrada, 3, QDate(2024, 3, 15), QDate(2024, 4, 2));
    // The document itself carries status 2 while both items have 0; in document 5 it is the other
    // way round, with only item 1 at 2.
    s += SqlDocumento(a, a, xml, saida, 4, mar, QDate(), 2, 2);
    s += SqlDocumento(a, a, xml, saida, 5, mar, QDate(), 0, 2, true);
    s += SqlDocumento(a, a, erp, saida, 6, mar);
    s += SqlDocumento(a, a, xml, saida, 7, QDate(2024, 4, 10));
    // Also written to the mirror, so the tlg_ tables hold a row of another taxpayer that has to
    // stay.
    s += SqlDocumento(b, b, xml, saida, 8, mar, QDate(), 0, 1, false, 0, false, true);
    s += SqlDocumento(a, a, xml, saida, 9, mar, QDate(), 0, 1, false, 1, true);
    // Differs from SistemaXML() in case alone, which is enough for an SQL comparison to treat it
    // as another system.
    s += SqlDocumento(a, a, QStringLiteral("Volmerik  "), saida, 10, mar);
    // Other documents: 1 goes, 2 (taxpayer B) stays.
    s += QStringLiteral(
             "INSERT INTO tab_fdocto_ex VALUES (%1, %1, 'P1', %2, '01', 1, 'C1', DATE "
             "'2024-03-05', 0), (%3, %3, 'P1', %2, '01', 2, 'C2', DATE '2024-03-05', 0);"
             "INSERT INTO tab_fdocto_ex_item VALUES (%1, %1, 'P1', %2, '01', 1, 'C1', 1, 0), "
             "(%3, %3, 'P1', %2, '01', 2, 'C2', 1, 0);"
             "INSERT INTO tlg_fdocto_ex VALUES (%1, %1, 'P1', %2, '01', 1, 'C1', DATE "
             "'2024-03-05', 0);")
             .arg(Q(a), Q(xml), Q(b));
    // ECF movements: 1 (unit 1) and 2 (unit 2) go; 3 April, 4 taxpayer B, 5 altered stay.
    s += QStringLiteral(
             "INSERT INTO tab_fmovto_ecf VALUES (%1, %1, 1, 1, DATE '2024-03-05', %2, 0), "
             "(%1, %1, 2, 2, DATE '2024-03-06', %2, 0), (%1, %1, 3, 1, DATE '2024-04-05', %2, 0),"
             "(%3, %3, 4, 1, DATE '2024-03-05', %2, 0), (%1, %1, 5, 1, DATE '2024-03-07', %2, 2);"
             "INSERT INTO tlg_fmovto_ecf VALUES (%1, %1, 1, 1, DATE '2024-03-05', %2, 0), "
             "(%3, %3, 4, 1, DATE '2024-03-05', %2, 0);"
             "INSERT INTO tab_freducaoz_old VALUES (%1, %1, 1, DATE '2024-03-05', %2, 0), "
             "(%1, %1, 2, DATE '2024-03-06', %2, 0), (%3, %3, 1, DATE '2024-03-05', %2, 0);"
             "INSERT INTO tab_finventario VALUES (%1, %1, 'PROD1', 0, DATE '2024-03-31', '01', "
             "'0', %2, 0), (%1, %1, 'PROD2', 0, DATE '2024-03-31', '01', '0', %2, 2);"
             "INSERT INTO tab_finventario_complemento VALUES (%1, %1, 'PROD1', 0, DATE "
             "'2024-03-31', '01', '0', '000'), (%1, %1, 'PROD2', 0, DATE '2024-03-31', '01', "
             "'0', '000');"
             "INSERT INTO tlg_finventario VALUES (%1, %1, 'PROD1', 0, DATE '2024-03-31', '01', "
             "'0', %2, 0);")
             .arg(Q(a), Q(xml), Q(b));
    // Sent as one text, in which parents stand before children, as the foreign keys need.
    SQL(s);
}

// The condition is placed as it is after WHERE, so text values in it need their own quotes.
// Without one the whole table is counted, over both taxpayers.
qint64 Contar(const QString& tabela, const QString& condicao) {
    return Inteiro(QStringLiteral("SELECT count(*) FROM ") + tabela +
                   (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao));
}

// Writes two rows for the month, one for each book letter, both with "F" as the last value. The
// taxpayer's code is also given as the establishment, so only the head office is covered and
// branch A2 is not.
void FecharMes(const QString& licenca, const QString& contribuinte, const QDate& inicio) {
    auto c = Conexao();
    for (const char* livro : {"F", "C"})
        PeriodoEscritaTeste::InserirLinha(*c, licenca, contribuinte, contribuinte,
                                          QString::fromLatin1(livro), inicio, QStringLiteral("F"));
}

// ------------------------------------------------------------------ runner executable

TExecutor::TExecutor() {
    // The ini is written when the object is made, so the folder is ready before any process starts
    // and each TExecutor has its own.
    ProgramaBanco::GravarIni(pasta_.Caminho(), QStringLiteral("ledravon.ini"),
                             [](TArquivoIni& ini) {
                                 TParamBD p = ini.ParamBD();
                                 p.TipoBanco = QStringLiteral("bdPostgreSQL");
                                 p.Senha.clear();
                                 // The edits above were made to p, so they reach the ini only
                                 // through this call.
                                 ini.SetParamBD(p);
                             });
}

// The extras come last. For UmaVez the line is --esquema teste_runner --intervalo 1 --once.
QStringList TExecutor::Argumentos(const QStringList& extras) const {
    return QStringList{QStringLiteral("--esquema"), Esquema(), QStringLiteral("--intervalo"),
                       QStringLiteral("1")} +
           extras;
}

// Returns without waiting for the end, which lets a test watch, kill or double a runner. The
// caller must keep the pointer: destroying a QProcess kills a process that still runs.
std::unique_ptr<QProcess> TExecutor::Iniciar(const QStringList& extras) const {
    auto p = std::make_unique<QProcess>();
    // Starts from the test program's environment as it is now, because setProcessEnvironment
    // replaces the whole set. A TMPDIR set by a test before the call thus reaches the runner.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LEDRAVON_APP_DIR"), pasta_.Caminho());
    p->setProcessEnvironment(env);
    p->setProgram(CaminhosTeste::Caminho("LEDRAVOND_EXE"));
    p->setArguments(Argumentos(extras));
    p->start();
    p->waitForStarted();
    return p;
}

// Runs one pass and waits for it. The result is the runner's exit code, or -1 when it ran past the
// limit or crashed, so a test that expects 0 fails in both cases.
int TExecutor::UmaVez(int msLimite) const {
    auto p = Iniciar({QStringLiteral("--once")});
    if (!p->waitForFinished(msLimite)) {
        p->kill();
        // Waits for the killed process to be gone before returning.
        p->waitForFinished();
        return -1;
    }
    // After a crash exitCode() means nothing, so it is read only for a normal exit.
    return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
}

// Reads the log of the current day, for instance Log/20240310/ledravond.log in this object's
// folder. Without such a file the text is empty, and a run that passes midnight is found only in
// part.
QString TExecutor::Log() const {
    QFile f(pasta_.Caminho() + QStringLiteral("Log/") +
            QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
            QStringLiteral("/ledravond.log"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // The log is in Windows-1252; read as UTF-8, accented words such as "temporária" would not
    // match the texts the tests look for.
    return Win1252::Decodificar(f.readAll());
}

}  // namespace RunnerTeste
