// The query of a stored filter over a register window's search query: comparisons by column
// type, conjunctions, orderings, and values and column names that must not change the query.

#include <QDate>

#include "PesquisaTeste.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Pesquisa.h"
#include "U_VorstalException.h"

namespace {

// Runs stored filters without a window: `item_` supplies the list query for taxpayer "1" and the
// tenant, and `pesquisa_` adds the criteria and orderings of the filter to it.
class PesquisaConsulta : public PesquisaTesteBase {
  protected:
    void SetUp() override {
        PesquisaTesteBase::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // lines below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        InserirItens();
        TConexaoServidor* c = DM_Dados->ConexaoServidor();
        item_ = TClasseNegocio::Novo<TItemPesq>(c);
        item_->cod_fcontribuinte = QStringLiteral("1");
        item_->Setcnpj_licenca(Licenca());
        pesquisa_ = TClasseNegocio::Novo<TPesquisa>(c);
        pesquisa_->SetObjetoReferencia(item_.get());
    }
    void TearDown() override {
        // `pesquisa_` holds a plain pointer to `item_`, so it is released first.
        pesquisa_.reset();
        item_.reset();
        PesquisaTesteBase::TearDown();
    }
    // Tenant, user 7, window name and number are the same key that SalvarFiltro writes; a change
    // in one needs the same change in the other.
    QString SQLFiltro(qint64 numero) {
        return pesquisa_->RetornarSQLPesquisa(Licenca(), 7, Chamador(), numero);
    }
    // The codes the stored filter lists.
    QStringList Filtrar(qint64 numero) {
        TClientDataSet ds;
        DM_Dados->ConexaoServidor()->AbrirSQL(SQLFiltro(numero), ds);
        return Codigos(&ds);
    }
    // Without an ordering the server may return rows in any sequence, so the tests compare sorted
    // codes. The sort is by text, which would put "10" before "2"; the expected lists must follow
    // that.
    static QStringList Ordenados(QStringList l) {
        l.sort();
        return l;
    }

    TNegocioPtr<TItemPesq> item_;
    TNegocioPtr<TPesquisa> pesquisa_;
};

// Two names over one fixture, so the query tests and the refusal tests can be run and reported as
// separate groups.
class PesquisaSQL : public PesquisaConsulta {};
class PesquisaSegura : public PesquisaConsulta {};

TEST_F(PesquisaSQL, CriteriaCompareEachColumnByItsType) {
    struct Caso {
        const char* nome;
        QList<TCriterioTeste> criterios;
        QStringList esperado;
    };
    // Not a number or a date, so a null or not-null comparison that tried to convert its values
    // would fail.
    const QString nada = QStringLiteral("lixo");
    // Each expected list follows from the rows of InserirItens. Greater than 9 must give
    // quantities 10 and 100, rows 1 and 3; compared as text, "10" would come before "9" and both
    // would be lost. Between b and c keeps "Bola" but not "Casa", which sorts after "c". In the
    // conjunction cases "1" joins with and, "2" with or: "bola" or quantity 9 gives rows 4 and 2.
    const Caso casos[] = {
        {"contenha abc, any case",
         {{"1", "DES_TPESQITEM", "09", QStringLiteral("abc"), {}}},
         {"1", "2", "3"}},
        {"dates between",
         {{"1", "DTA_TPESQITEM", "06", QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024")}},
         {"1", "2"}},
        {"texts between b and c",
         {{"1", "des_tpesqitem", "06", QStringLiteral("b"), QStringLiteral("c")}},
         {"4"}},
        {"null ignores its values", {{"1", "QTD_TPESQITEM", "10", nada, nada}}, {"4"}},
        {"not null", {{"1", "DTA_TPESQITEM", "11", nada, {}}}, {"1", "2", "3", "5"}},
        {"integers by value: greater than 9",
         {{"1", "QTD_TPESQITEM", "02", QStringLiteral("9"), {}}},
         {"1", "3"}},
        {"decimals typed with a comma",
         {{"1", "VLR_TPESQITEM", "05", QStringLiteral("2,00"), {}}},
         {"1", "2"}},
        {"dates by value", {{"1", "DTA_TPESQITEM", "03", QStringLiteral("1/3/2024"), {}}}, {"5"}},
        {"a number through its text",
         {{"1", "QTD_TPESQITEM", "07", QStringLiteral("1"), {}}},
         {"1", "3"}},
        {"a date through dd/mm/yyyy",
         {{"1", "DTA_TPESQITEM", "08", QStringLiteral("03/2024"), {}}},
         {"1", "2"}},
        {"the first conjunction is ignored",
         {{"2", "DES_TPESQITEM", "09", QStringLiteral("abc"), {}},
          {"1", "QTD_TPESQITEM", "02", QStringLiteral("9"), {}}},
         {"1", "3"}},
        {"later criteria join with their own conjunction",
         {{"1", "DES_TPESQITEM", "00", QStringLiteral("bola"), {}},
          {"2", "QTD_TPESQITEM", "00", QStringLiteral("9"), {}}},
         {"2", "4"}},
        {"no criteria: every row of the list", {}, {"1", "2", "3", "4", "5"}},
    };
    qint64 numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new number per case keeps the filters apart, so no case sees the criteria of another.
        SalvarFiltro(++numero, QString::fromUtf8(c.nome), c.criterios);
        EXPECT_EQ(Ordenados(Filtrar(numero)), c.esperado);
    }
    // "estiver entre" on a date column compares with two date literals of the connection.
    const TConexaoServidor* con = DM_Dados->ConexaoServidor();
    // Filter 2 is the second case above, "dates between"; moving the cases changes this number.
    // The typed 01/03/2024 must be read day first, as 1 March.
    const QString sql = SQLFiltro(2);
    EXPECT_TRUE(sql.contains(con->DataToSQL(QDate(2024, 3, 1)))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(con->DataToSQL(QDate(2024, 3, 31)))) << sql.toStdString();
}

TEST_F(PesquisaSQL, OrderingsEnterTheDistinctListAndOrderTheRows) {
    // The counterpart of the next check: with no stored ordering the query has no order by at all.
    SalvarFiltro(1, QStringLiteral("sem ordem"), {{"1", "DES_TPESQITEM", "09", "a", {}}});
    const QString semOrdem = SQLFiltro(1);
    EXPECT_FALSE(semOrdem.contains(QStringLiteral("order by"), Qt::CaseInsensitive))
        << semOrdem.toStdString();

    SalvarFiltro(2, QStringLiteral("por quantidade"), {}, {{"QTD_TPESQITEM", "0"}});
    const QString comOrdem = SQLFiltro(2);
    // PostgreSQL accepts an order by on a DISTINCT query only for expressions in its select list,
    // so the ordering column has to join the two key columns.
    EXPECT_TRUE(comOrdem.contains(
        QStringLiteral("SELECT DISTINCT COD_FCONTRIBUINTE,COD_TPESQITEM,QTD_TPESQITEM"),
        Qt::CaseInsensitive))
        << comOrdem.toStdString();
    // Quantities 2, 9, 10 and 100, then the null of row 4, which PostgreSQL puts last when
    // ascending.
    EXPECT_EQ(Filtrar(2), (QStringList{"5", "2", "1", "3", "4"}));

    SalvarFiltro(3, QStringLiteral("por valor, decrescente"), {}, {{"vlr_tpesqitem", "1"}});
    // Values 10.00, 3.25, 2.00 and 1.50. Descending puts the null of row 3 first, and mid(1) skips
    // it.
    EXPECT_EQ(Filtrar(3).mid(1), (QStringList{"4", "5", "2", "1"}))
        << "descending, the null first as the server orders it";
}

TEST_F(PesquisaSegura, TypedValuesStayValues) {
    // Backslash is the escape character of LIKE. A search for A\B with the backslash left
    // unescaped would look for AB and list row 10 instead of row 9; row 11 would show a backslash
    // treated as a wildcard.
    SQL(QStringLiteral(
        "INSERT INTO tab_tpesqitem (cod_fcontribuinte, cod_tpesqitem, des_tpesqitem, "
        "cnpj_licenca) VALUES ('1', 8, 'd''água mineral', '11222333000181'), "
        "('1', 9, 'A\\B', '11222333000181'), ('1', 10, 'AB', '11222333000181'), "
        "('1', 11, 'AXB', '11222333000181');"));
    struct Caso {
        const char* comparacao;
        QString valor;
        QStringList esperado;
    };
    // Taken as SQL, this would close the text and its parenthesis and add a condition true for
    // each row. Taken as a value it matches no text, so the expected list is empty.
    const QString injecao = QStringLiteral("x') or (1=1");
    const Caso casos[] = {
        {"00", injecao, {}},
        {"09", injecao, {}},
        {"07", injecao, {}},
        {"06", injecao, {}},
        {"09", QStringLiteral("D'Água"), {"8"}},
        {"00", QStringLiteral("D'ÁGUA MINERAL"), {"8"}},
        {"09", QStringLiteral("A\\B"), {"9"}},
        {"08", QStringLiteral("\\B"), {"9"}},
    };
    qint64 numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comparacao + (" " + c.valor.toStdString()));
        SalvarFiltro(++numero, QStringLiteral("filtro"),
                     {{"1", "DES_TPESQITEM", c.comparacao, c.valor, c.valor}});
        // Both values of the criterion are the same, so the between comparison "06" has the quote
        // in each of its limits.
        EXPECT_EQ(Filtrar(numero), c.esperado);
    }
}

TEST_F(PesquisaSegura, ColumnsOutsideTheListAreRefused) {
    // The first two are real columns of the list query, which a filter still may not name. The
    // third begins with a valid column, so a check of the beginning alone would let it pass.
    const char* const campos[] = {"CNPJ_LICENCA", "COD_FCONTRIBUINTE", "des_tpesqitem) or (1=1",
                                  "tab_tpesqitem", ""};
    qint64 numero = 0;
    for (const char* campo : campos) {
        SCOPED_TRACE(campo);
        // Comparison "10" ignores its values, so the column is the only reason left to refuse this
        // criterion.
        SalvarFiltro(++numero, QStringLiteral("critério"), {{"1", campo, "10", {}, {}}});
        try {
            SQLFiltro(numero);
            ADD_FAILURE() << "accepted";
        } catch (const EVorstalAlert& e) {
            EXPECT_EQ(e.Message, QStringLiteral("O Campo de deve ser informado!"));
        }
        // Stored with no criteria, so the exception can come only from the ordering.
        SalvarFiltro(++numero, QStringLiteral("ordem"), {}, {{campo, "0"}});
        EXPECT_THROW(SQLFiltro(numero), EVorstalAlert);
    }
}

TEST_F(PesquisaSegura, AValueOfTheWrongFormIsAClearMessage) {
    struct Caso {
        const char* campo;
        const char* comparacao;
        QString valor;
        const char* rotulo;
    };
    // A day that does not exist, a date in year-first form, a number followed by more text, two
    // decimal commas and a blank text. The label is what RetornarDescCampo gives for the column,
    // so DTA_TPESQITEM must be reported as "Data".
    const Caso casos[] = {
        {"DTA_TPESQITEM", "00", QStringLiteral("31/02/2024"), "Data"},
        {"DTA_TPESQITEM", "06", QStringLiteral("2024-03-01"), "Data"},
        {"QTD_TPESQITEM", "02", QStringLiteral("9 or 1=1"), "Quantidade"},
        {"VLR_TPESQITEM", "00", QStringLiteral("1,2,3"), "Valor"},
        {"DES_TPESQITEM", "00", QStringLiteral("   "), "Descrição"},
    };
    qint64 numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        SalvarFiltro(++numero, QStringLiteral("inválido"),
                     {{"1", c.campo, c.comparacao, c.valor, c.valor}});
        try {
            SQLFiltro(numero);
            ADD_FAILURE() << "accepted";
        } catch (const EVorstalAlert& e) {
            EXPECT_EQ(e.Message, QStringLiteral("Valor inválido para o campo ") +
                                     QString::fromUtf8(c.rotulo) + QLatin1Char('.'));
        }
    }

    // In the window the message is shown and the list stays as it was: nothing ran.
    TF_CadItemPesq* f = AbrirItens();
    const QStringList antes = Codigos(f->CDS_Dados());
    // The five filters above share this description and findText takes the first one in the combo.
    // The message expected below names Data, so that one has to be a date case.
    ASSERT_TRUE(EscolherFiltro(f, QStringLiteral("inválido")));
    // Fatal, because last() must not be called on an empty list.
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Tipo, tmpAlerta);
    EXPECT_EQ(msg_->Mensagens().last().Texto, QStringLiteral("Valor inválido para o campo Data."));
    EXPECT_EQ(Codigos(f->CDS_Dados()), antes);
}

}  // namespace
