// The EFD processing variants, the layout base's two-step creation and the auxiliary
// record-SQL builders with the SQL pieces every builder composes from.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <chrono>
#include <thread>

#include "BancoEsquemaTeste.h"
#include "U_BlocoSPED.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LayOutSPED.h"
#include "U_SQLSPED.h"
#include "U_VorstalException.h"

namespace {

// A record whose field list depends on the variant, as record 0000 does.
class TLayoutVarianteTeste : public TLayOutSPED {
  public:
    using TLayOutSPED::TLayOutSPED;

  protected:
    // Calls the base definition first, then adds fields 1 to 3. Only field 2 differs: TIPO_ESCRIT
    // for tpsPisCofins and COD_FIN for any other variant. The variant and the version must be
    // known by the time this runs, so both are handed to Criar; a virtual call made inside a base
    // constructor would not reach this override.
    void DefinirCampos() override {
        TLayOutSPED::DefinirCampos();
        AdicionarCampo(1, QStringLiteral("REG"), QStringLiteral("Registro"), tclString, 4, 0, 0, 0,
                       QString(), true, QString(), opDireita, false);
        if (TipoProcessamentoSPED() == tpsPisCofins)
            AdicionarCampo(2, QStringLiteral("TIPO_ESCRIT"), QStringLiteral("Escrituração"),
                           tclString, 1, 0, 0, 0, QString(), true, QString(), opDireita, false);
        else
            AdicionarCampo(2, QStringLiteral("COD_FIN"), QStringLiteral("Finalidade"), tclString, 1,
                           0, 0, 0, QString(), true, QString(), opDireita, false);
        AdicionarCampo(3, QStringLiteral("COD_VER"), QStringLiteral("Versão"), tclString, 3, 0, 0,
                       0, VersaoLayout(), true, QString(), opDireita, false);
    }
};

// Gathers NOME from the first row to Eof in the dataset's own order, so comparing the result
// checks both the names and their sequence. It moves the cursor of the dataset the layout hands
// out and leaves it at the end.
QStringList NomesCampos(TLayOutSPED& l) {
    QStringList nomes;
    TClientDataSet* d = l.DataSetDefinicoes();
    for (d->First(); !d->Eof(); d->Next())
        nomes << d->FieldByName(QStringLiteral("NOME"))->AsString();
    return nomes;
}

// Reads the first column by position, so a query may select more columns without changing the
// result. A null becomes "<nulo>", which keeps it apart from an empty text, and a query with no
// rows gives an empty list.
QStringList Coluna(TConexaoServidor& c, const QString& sql) {
    TClientDataSet ds;
    c.AbrirSQL(sql, ds);
    QStringList v;
    for (ds.First(); !ds.Eof(); ds.Next())
        v << (ds.Fields(0)->IsNull() ? QStringLiteral("<nulo>") : ds.Fields(0)->AsString());
    return v;
}

}  // namespace

TEST(EfdBase, CodigosDasVariantesIdaEVolta) {
    // The position in this list is the numeric value of the variant: PC must be 0, II 1, and so on
    // to BL at 9. A variant inserted in the middle of the enum would shift the later ones and fail
    // here.
    const QStringList codigos = {QStringLiteral("PC"), QStringLiteral("II"), QStringLiteral("IF"),
                                 QStringLiteral("LL"), QStringLiteral("CB"), QStringLiteral("FE"),
                                 QStringLiteral("SE"), QStringLiteral("CT"), QStringLiteral("FC"),
                                 QStringLiteral("BL")};
    for (int i = 0; i < codigos.size(); ++i) {
        const auto tipo = TLayOutSPED::StringToTipoProcessamentoSPED(codigos[i]);
        EXPECT_EQ(static_cast<int>(tipo), i) << codigos[i].toStdString();
        EXPECT_EQ(TLayOutSPED::TipoProcessamentoSPEDToString(tipo), codigos[i]);
    }
    EXPECT_EQ(TLayOutSPED::TipoProcessamentoSPEDToDescricao(tpsContimatic),
              QStringLiteral("INTEGRAÇÃO FISCAL"));
    // The match is exact: lower case, a leading space and a null string are each refused, so no
    // trimming or case folding comes before the lookup.
    for (const QString& ruim : {QStringLiteral("pc"), QStringLiteral(" PC"), QString()}) {
        try {
            TLayOutSPED::StringToTipoProcessamentoSPED(ruim);
            ADD_FAILURE() << "aceitou " << ruim.toStdString();
        } catch (const EVorstalAlert& e) {
            EXPECT_EQ(e.Message,
                      QStringLiteral("[TLayOutSPED] Tipo de Processamento SPED Inexistente."));
        }
    }
}

TEST(EfdBase, ComboOfereceSomenteContribuicoes) {
    // Both lists start with leftovers, of different lengths, so the single entries expected below
    // show that the content is replaced and not appended to. Description 0 belongs to code 0.
    QStringList combo = {QStringLiteral("antigo")};
    QStringList valores = {QStringLiteral("XX"), QStringLiteral("YY")};
    TLayOutSPED::MontarComboTipoProcessamento(combo, valores);
    EXPECT_EQ(combo, QStringList{QStringLiteral("SPED EFD CONTRIBUICOES")});
    EXPECT_EQ(valores, QStringList{QStringLiteral("PC")});
}

TEST(EfdBase, CampoDoLayoutDependeDaVarianteDadaNaCriacao) {
    // Both layouts are alive together with different variants and versions, so a field list shared
    // between instances would show in one of the comparisons below.
    auto pc = TLayoutBase::Criar<TLayoutVarianteTeste>(tpsPisCofins, QStringLiteral("006"));
    auto ii = TLayoutBase::Criar<TLayoutVarianteTeste>(tpsIcmsIpi, QStringLiteral("017"));
    EXPECT_EQ(NomesCampos(*pc), (QStringList{QStringLiteral("REG"), QStringLiteral("TIPO_ESCRIT"),
                                             QStringLiteral("COD_VER")}));
    EXPECT_EQ(NomesCampos(*ii), (QStringList{QStringLiteral("REG"), QStringLiteral("COD_FIN"),
                                             QStringLiteral("COD_VER")}));
    EXPECT_EQ(ii->VersaoLayout(), QStringLiteral("017"));
}

TEST(EfdBase, CaseWhenTraduzCodigoENuloNoServidor) {
    auto c = BancoEsquemaTeste::NovaConexao();
    // The rows come from a values list, so no stored data matters. II gets its own description,
    // while null and the unknown XX both fall to the contributions one.
    const QString sql = QStringLiteral("select ") +
                        TLayOutSPED::TipoProcessamentoSpedToCaseWhen(QStringLiteral("t.cod"),
                                                                     QStringLiteral("DESCR")) +
                        QStringLiteral(
                            " from (values (1, 'II'), (2, null), (3, 'XX')) t(n, cod) "
                            "order by t.n");
    EXPECT_EQ(Coluna(*c, sql), (QStringList{QStringLiteral("SPED EFD ICMS/IPI"),
                                            QStringLiteral("SPED EFD CONTRIBUICOES"),
                                            QStringLiteral("SPED EFD CONTRIBUICOES")}));
}

TEST(EfdBase, AuxiliaresNoServidor) {
    auto c = BancoEsquemaTeste::NovaConexao();
    // The flag reads the opposite way from the method's name: a query with no rows gives "1", one
    // with rows gives "0".
    EXPECT_EQ(TBlocoSPED::IndicaMovimento(c.get(), TBlocoSPED::SQLRegistroSemMovimento()),
              QStringLiteral("1"));
    EXPECT_EQ(TBlocoSPED::IndicaMovimento(c.get(), QStringLiteral("select 1 as a")),
              QStringLiteral("0"));
    const QString tres = QStringLiteral("select * from (values (1), (2), (3)) v(n)");
    EXPECT_EQ(BancoEsquemaTeste::Valor(*c, TBlocoSPED::SQLCount(tres)), QStringLiteral("3"));
    // A query that fails passes its error on and leaves the connection usable.
    EXPECT_THROW(
        TBlocoSPED::IndicaMovimento(c.get(), QStringLiteral("select * from tab_inexistente")),
        EVorstalException);
    // PostgreSQL refuses further statements in a transaction once one has failed, until it is
    // rolled back, so this has to come before the connection is used again.
    c->RollBackTransaction();
    EXPECT_EQ(TBlocoSPED::IndicaMovimento(c.get(), tres), QStringLiteral("0"));
    for (const QString& bloco : {QStringLiteral("A111"), QStringLiteral("1809")})
        EXPECT_EQ(TBlocoSPED::SQLRegistroProcRef(
                      QStringLiteral("1"), QStringLiteral("2"), bloco, tpsPisCofins,
                      QDate(2024, 1, 1), QDate(2024, 1, 31), QStringLiteral("006"), bdPostgreSQL),
                  QStringLiteral("select * from dual where 1 = 2"));
}

TEST(EfdBase, VersaoValidaNoInicioDoPeriodo) {
    auto c = BancoEsquemaTeste::NovaConexao();
    // The official versions every database holds: the newest valid at the period's start
    // comes first, also where an older version's end is left open.
    const struct {
        QDate ini;
        TTipoProcessamentoSPED tipo;
        const char* versao;
    } oficiais[] = {
        {QDate(2009, 1, 1), tpsIcmsIpi, "002"},   {QDate(2012, 7, 1), tpsIcmsIpi, "006"},
        {QDate(2015, 3, 1), tpsIcmsIpi, "009"},   {QDate(2023, 12, 1), tpsIcmsIpi, "017"},
        {QDate(2026, 1, 1), tpsIcmsIpi, "020"},   {QDate(2031, 5, 1), tpsIcmsIpi, "020"},
        {QDate(2011, 4, 1), tpsPisCofins, "002"}, {QDate(2018, 6, 1), tpsPisCofins, "004"},
        {QDate(2024, 1, 1), tpsPisCofins, "006"}};
    for (const auto& o : oficiais) {
        // The end passed is the month's last day: 2012-07-01 plus one month is 2012-08-01, less
        // one day is 2012-07-31.
        const QStringList v =
            Coluna(*c, TBlocoSPED::SQLRegistroVersaoLayout(o.ini, o.ini.addMonths(1).addDays(-1),
                                                           bdPostgreSQL, o.tipo));
        // Stops the test on an empty result, because first() must not be called on an empty list.
        ASSERT_FALSE(v.isEmpty()) << o.versao;
        EXPECT_EQ(v.first().toStdString(), o.versao) << o.ini.toString(Qt::ISODate).toStdString();
    }
    // A table of its own, inside a transaction rolled back at the end.
    c->StartTransaction();
    // The delete comes first so that the official rows cannot answer. For a period starting
    // 2024-01-01, 016 ended the day before, 017 starts on that day and 018 one day later, still
    // inside January. Only 017 may come back, which shows that the start date decides and not an
    // overlap with the period. The PC row checks the filter by variant.
    for (const char* s :
         {"delete from tab_fversao",
          "insert into tab_fversao values ('II', '016', 16, 'v16', '2023-01-01', '2023-12-31')",
          "insert into tab_fversao values ('II', '017', 17, 'v17', '2024-01-01', null)",
          "insert into tab_fversao values ('II', '018', 18, 'v18', '2024-01-02', null)",
          "insert into tab_fversao values ('PC', '006', 6, 'v6', '2020-01-01', null)"})
        c->ExecutarSQL(QString::fromLatin1(s), 0);
    const QDate ini(2024, 1, 1), fim(2024, 1, 31);
    // The table holds only II and PC rows, and this variant gets the same answer as tpsIcmsIpi: it
    // reads the II versions.
    EXPECT_EQ(
        Coluna(*c, TBlocoSPED::SQLRegistroVersaoLayout(ini, fim, bdPostgreSQL, tpsContimatic)),
        QStringList{QStringLiteral("017")});
    EXPECT_EQ(Coluna(*c, TBlocoSPED::SQLRegistroVersaoLayout(ini, fim, bdPostgreSQL, tpsIcmsIpi)),
              QStringList{QStringLiteral("017")});
    EXPECT_EQ(Coluna(*c, TBlocoSPED::SQLRegistroVersaoLayout(ini, fim, bdPostgreSQL, tpsPisCofins)),
              QStringList{QStringLiteral("006")});
    // Undoes the delete and the inserts, so the official versions are there again for whatever
    // reads the table next.
    c->RollBackTransaction();
}

TEST(EfdBase, OutroBancoMudaSomenteAsDatas) {
    const QDate ini(2024, 1, 1), fim(2024, 1, 31);
    // Takes the SQL Server text by value because it rewrites it: both period dates in that
    // dialect's form become the PostgreSQL form, and then the texts must be equal to the last
    // character. Anything else that differed by database would fail.
    auto mesmoTexto = [&](const QString& pg, QString ms) {
        for (const QDate& d : {ini, fim})
            ms.replace(TDialetoSQL::DataToSQL(bdMSSQL, d), TDialetoSQL::DataToSQL(bdPostgreSQL, d));
        EXPECT_EQ(pg, ms);
    };
    mesmoTexto(TBlocoSPED::SQLRegistroVersaoLayout(ini, fim, bdPostgreSQL, tpsIcmsIpi),
               TBlocoSPED::SQLRegistroVersaoLayout(ini, fim, bdMSSQL, tpsIcmsIpi));
    mesmoTexto(SQLSPED::PeriodoDoctoFiscal(QStringLiteral("dfc"), ini, fim, bdPostgreSQL),
               SQLSPED::PeriodoDoctoFiscal(QStringLiteral("dfc"), ini, fim, bdMSSQL));
    // The block 0 builders that read the period's movement, in each variant.
    const QDate inv(2023, 12, 31);
    const QString c = QStringLiteral("11111111000191"), v = QStringLiteral("017");
    // The inventory date is a third literal besides the period's two, so it is replaced first and
    // the rest is left to mesmoTexto.
    auto mesmoTextoInv = [&](const QString& pg, QString ms) {
        ms.replace(TDialetoSQL::DataToSQL(bdMSSQL, inv), TDialetoSQL::DataToSQL(bdPostgreSQL, inv));
        mesmoTexto(pg, ms);
    };
    for (auto tipo : {tpsPisCofins, tpsIcmsIpi, tpsContimatic}) {
        mesmoTexto(TBlocoSPED::SQLRegistro0150(c, c, ini, fim, v, bdPostgreSQL, tipo),
                   TBlocoSPED::SQLRegistro0150(c, c, ini, fim, v, bdMSSQL, tipo));
        mesmoTextoInv(TBlocoSPED::SQLRegistro0190(c, c, ini, fim, inv, QStringLiteral("01"), v,
                                                  bdPostgreSQL, tipo, true),
                      TBlocoSPED::SQLRegistro0190(c, c, ini, fim, inv, QStringLiteral("01"), v,
                                                  bdMSSQL, tipo, true));
        mesmoTextoInv(TBlocoSPED::SQLRegistro0200(c, c, ini, fim, inv, QStringLiteral("01"), v,
                                                  bdPostgreSQL, tipo, true, true),
                      TBlocoSPED::SQLRegistro0200(c, c, ini, fim, inv, QStringLiteral("01"), v,
                                                  bdMSSQL, tipo, true, true));
        mesmoTexto(TBlocoSPED::SQLRegistro0450(c, c, ini, fim, v, bdPostgreSQL, tipo),
                   TBlocoSPED::SQLRegistro0450(c, c, ini, fim, v, bdMSSQL, tipo));
        mesmoTexto(TBlocoSPED::SQLRegistro0460(c, c, ini, fim, v, bdPostgreSQL, tipo),
                   TBlocoSPED::SQLRegistro0460(c, c, ini, fim, v, bdMSSQL, tipo));
    }
    // Backs up the comparisons above: if the builder ignored the database, both texts would be
    // equal from the start and replacing the dates would prove nothing.
    EXPECT_NE(TBlocoSPED::SQLRegistroVersaoLayout(ini, fim, bdMSSQL, tpsIcmsIpi),
              TBlocoSPED::SQLRegistroVersaoLayout(ini, fim, bdPostgreSQL, tpsIcmsIpi));
}

TEST(EfdBase, ChaveNumericaRecusadaAntesDoSQL) {
    EXPECT_EQ(SQLSPED::Numero(QStringLiteral(" 42 "), QStringLiteral("chave")),
              QStringLiteral("42"));
    EXPECT_EQ(SQLSPED::Numero(QStringLiteral("-7"), QStringLiteral("chave")), QStringLiteral("-7"));
    // Only whole numbers pass; an empty text, a decimal point and quotes are refused as well. Keys
    // are joined into the SQL text, so the check has to happen before that text exists.
    for (const QString& ruim : {QStringLiteral("1 or 1=1"), QStringLiteral("1;drop table x"),
                                QStringLiteral(""), QStringLiteral("1.5"), QStringLiteral("'1'")})
        EXPECT_THROW(SQLSPED::Numero(ruim, QStringLiteral("chave")), EVorstalAlert)
            << ruim.toStdString();
    EXPECT_THROW(
        TBlocoSPED::SQLRegistroProcessoReferenciado(QStringLiteral("1"), QStringLiteral("1 or 1=1"),
                                                    QStringLiteral("C111"), bdPostgreSQL),
        EVorstalAlert);
}

TEST(EfdBase, PecasDeTextoNoServidor) {
    auto c = BancoEsquemaTeste::NovaConexao();
    // Quotes doubled; an empty set matches nothing; the item code pads the activity type.
    EXPECT_EQ(Coluna(*c, QStringLiteral("select ") + SQLSPED::Texto(QStringLiteral("P'1"))),
              QStringList{QStringLiteral("P'1")});
    EXPECT_EQ(SQLSPED::Texto(QString()), QStringLiteral("null"));
    // PostgreSQL does not accept "in ()" with nothing between the parentheses, so an empty list
    // has to become something valid that matches no value.
    EXPECT_EQ(Coluna(*c, QStringLiteral("select 1 where 'a' in ") + SQLSPED::ListaIn({})),
              QStringList());
    EXPECT_EQ(Coluna(*c, QStringLiteral("select 1 where 'b''' in ") +
                             SQLSPED::ListaIn({QStringLiteral("a"), QStringLiteral("b'")})),
              QStringList{QStringLiteral("1")});
    // CodItem joins the type, padded to two digits, with the product code: 1 and X9 give 01X9, 7
    // and Y give 07Y. NatBcCred is a second column that Coluna does not read; here it only has to
    // run beside the first.
    EXPECT_EQ(
        Coluna(*c, QStringLiteral("select ") + SQLSPED::CodItem(QStringLiteral("t")) +
                       QStringLiteral(", ") + SQLSPED::NatBcCred(QStringLiteral("t")) +
                       QStringLiteral(" from (values (1, 'X9', '00'), (7, 'Y', '13')) "
                                      "t(cod_ftipo_ativ_item, cod_fproduto, cod_fnat_bc_cred)")),
        (QStringList{QStringLiteral("01X9"), QStringLiteral("07Y")}));
    // Both 00 and null come back as null, and 13 passes unchanged.
    EXPECT_EQ(
        Coluna(*c, QStringLiteral("select ") + SQLSPED::NatBcCred(QStringLiteral("t")) +
                       QStringLiteral(" from (values (1, '00'), (2, null), (3, '13')) "
                                      "t(n, cod_fnat_bc_cred) order by n")),
        (QStringList{QStringLiteral("<nulo>"), QStringLiteral("<nulo>"), QStringLiteral("13")}));
}

TEST(EfdBase, ProgressoEscreveNosAlvosEDeixaOLacoRodar) {
    TBlocoSPED bloco(nullptr);
    // Without targets the steps only let the loop run.
    EXPECT_NO_THROW(bloco.AtualizarPontoProcessamento(QStringLiteral("Bloco 0 - 000")));
    QString ponto;
    int perc = -1;
    // The block writes through these pointers, so both variables must live until the last step.
    bloco.PontoProcessamento = &ponto;
    bloco.PercProcessamento = &perc;
    // The loop runs at most every kMilissegundosEntreEventos: a step right after another only
    // writes its targets.
    const auto esperar = [] {
        std::this_thread::sleep_for(
            std::chrono::milliseconds(TBlocoSPED::kMilissegundosEntreEventos + 5));
    };
    // A queued call runs only when the event loop processes it, so this counter tells whether a
    // step let the loop run.
    int rodadas = 0;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { ++rodadas; }, Qt::QueuedConnection);
    // The step made without targets may have run the loop a moment ago; after this wait the next
    // one is free to run it again.
    esperar();
    bloco.AtualizarPontoProcessamento(QStringLiteral("Bloco 0 - 150"));
    EXPECT_EQ(ponto, QStringLiteral("Bloco 0 - 150"));
    EXPECT_EQ(rodadas, 1);
    QElapsedTimer desde;
    desde.start();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { ++rodadas; }, Qt::QueuedConnection);
    // Comes straight after the previous step: the text is written at once, while the queued call
    // stays pending and rodadas stays at 1.
    bloco.AtualizarPontoProcessamento(QStringLiteral("Bloco 0 - 190"));
    EXPECT_EQ(ponto, QStringLiteral("Bloco 0 - 190"));
    // (Unless the machine held the test back past the interval.)
    if (desde.elapsed() < TBlocoSPED::kMilissegundosEntreEventos) {
        EXPECT_EQ(rodadas, 1);
    }
    // Past the interval, the percentage step delivers the pending call and takes rodadas to 2, so
    // both kinds of step let the loop run.
    esperar();
    bloco.AtualizarPercentualProcessamento(40);
    EXPECT_EQ(perc, 40);
    EXPECT_EQ(rodadas, 2);
    bloco.NumLinhasProcessadas = 7;
    bloco.Processar();
    EXPECT_EQ(bloco.NumLinhasProcessadas, 0);
}
