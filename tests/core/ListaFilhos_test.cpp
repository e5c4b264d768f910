/*
 * Exercises a child list against a real database: an order class owns a TListaFilhos of items, and
 * the tests edit the list's control dataset, write through the order and compare the stored rows.
 * Edits go through IncluirFilho, AlterarFilho or ExcluirFilho, which set status fields on the row;
 * Incluir or Alterar on the order then stores the rows by those statuses. The order's key must be
 * set before anything is read, because the item query takes it from the parent. The tests share
 * one connection and one schema, so the tables are emptied before each test.
 */
#include <gtest/gtest.h>

#include "BancoEsquemaTeste.h"
#include "ConexaoServidorTeste.h"
#include "U_ClasseNegocioFilho.h"
#include "U_ListaFilhos.h"
#include "U_VorstalException.h"

namespace {

// Dropping the schema first lets the script run again after a run that ended early. Only AZUL and
// VERDE exist as colours, so an item with another non-null colour breaks FK_FPEDIDO_ITEM_1.
// Neither foreign key cascades, so items have to be deleted before their order.
const char* const kEsquemaFilhos = R"SQL(
DROP SCHEMA IF EXISTS teste_filhos CASCADE;
CREATE SCHEMA teste_filhos;
SET search_path = teste_filhos;
CREATE TABLE tab_fcor (
    cod_fcor VARCHAR(5) NOT NULL,
    CONSTRAINT PK_FCOR PRIMARY KEY (cod_fcor));
CREATE TABLE tab_fpedido (
    cod_fpedido NUMERIC(10) NOT NULL,
    des_fpedido VARCHAR(60),
    CONSTRAINT PK_FPEDIDO PRIMARY KEY (cod_fpedido));
CREATE TABLE tab_fpedido_item (
    cod_fpedido NUMERIC(10) NOT NULL,
    num_item    NUMERIC(5)  NOT NULL,
    cod_fcor    VARCHAR(5),
    des_item    VARCHAR(60),
    CONSTRAINT PK_FPEDIDO_ITEM PRIMARY KEY (cod_fpedido, num_item),
    CONSTRAINT FK_FPEDIDO_ITEM_0 FOREIGN KEY (cod_fpedido) REFERENCES tab_fpedido (cod_fpedido),
    CONSTRAINT FK_FPEDIDO_ITEM_1 FOREIGN KEY (cod_fcor) REFERENCES tab_fcor (cod_fcor));
INSERT INTO tab_fcor VALUES ('AZUL'), ('VERDE');
)SQL";

}  // namespace

// An order item: a child keyed by its order.
class TItemPedidoTeste : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fpedido MEMBER cod_fpedido)
    Q_PROPERTY(qint64 num_item MEMBER num_item)
    Q_PROPERTY(QString cod_fcor MEMBER cod_fcor)
    Q_PROPERTY(QString des_item MEMBER des_item)
  public:
    // Q_INVOKABLE makes the constructor callable through staticMetaObject, which is what the list
    // receives in place of the class itself.
    Q_INVOKABLE TItemPedidoTeste(TConexaoServidor* c, TClasseNegocio* pai,
                                 QObject* parent = nullptr)
        : TClasseNegocioFilho(c, pai, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fpedido_item"); }
    QString SQLListarFilhos() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* pai) override;

    qint64 cod_fpedido = 0;
    qint64 num_item = 0;
    QString cod_fcor;
    QString des_item;
};

// An order owning its items.
class TPedidoTeste : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fpedido MEMBER cod_fpedido)
    Q_PROPERTY(QString des_fpedido MEMBER des_fpedido)
  public:
    Q_INVOKABLE explicit TPedidoTeste(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fpedido"); }
    void CriarObjetosFilhos() override {
        // The null second argument means the list has no master; the master and detail tests pass
        // another list there.
        Itens = new TListaFilhos(FConexaoServidor, nullptr, &TItemPedidoTeste::staticMetaObject,
                                 this, this);
    }
    void DestruirObjetosFilhos() override {
        delete Itens;
        Itens = nullptr;
    }
    // Carries the parent's operation over to the items. The tests call Incluir, Alterar or Excluir
    // on the order, and the items follow through this choice: deletion for toExclusao, storing by
    // row status for the rest.
    void ProcessarFilhos() override {
        if (FTipoOperacao == toExclusao)
            Itens->ExcluirFilhos();
        else
            Itens->GravarFilhos();
    }

    qint64 cod_fpedido = 0;
    QString des_fpedido;
    TListaFilhos* Itens = nullptr;
};

// Reads the parent's key at the moment of the call, so a key set later gives another result.
// Without a TPedidoTeste parent the key is 0, which still makes a valid query with the same
// columns. The order by num_item decides the row order, and with it the IDX numbers the tests
// expect.
QString TItemPedidoTeste::SQLListarFilhos() {
    const auto* pedido = qobject_cast<TPedidoTeste*>(FObjetoNegocioPai);
    return QStringLiteral(
               "select cod_fpedido, num_item, cod_fcor, des_item from tab_fpedido_item "
               "where cod_fpedido = ") +
           QString::number(pedido ? pedido->cod_fpedido : 0) + QStringLiteral(" order by num_item");
}

// NovoItem leaves COD_FPEDIDO unset, so a new item gets its order's key here. The parent must be a
// TPedidoTeste, as the result of the cast is used directly.
void TItemPedidoTeste::AcertarChaveObjetoFilho(TClasseNegocio* pai) {
    cod_fpedido = qobject_cast<TPedidoTeste*>(pai)->cod_fpedido;
}

class ListaFilhos : public ::testing::Test {
  protected:
    // The schema is created before the connection is opened on it.
    static void SetUpTestSuite() {
        TesteBanco::Executar(QString::fromUtf8(kEsquemaFilhos));
        conexao_ = BancoEsquemaTeste::NovaConexao(QStringLiteral("teste_filhos"));
    }
    static void TearDownTestSuite() {
        // The connection is released first: a transaction still open on it would hold locks that
        // the DROP has to wait for.
        conexao_.reset();
        TesteBanco::Executar(QStringLiteral("DROP SCHEMA IF EXISTS teste_filhos CASCADE"));
    }
    void SetUp() override {
        // Items go before orders, because the foreign key refuses to delete an order that still
        // has items.
        Sql(QStringLiteral("delete from tab_fpedido_item; delete from tab_fpedido"));
    }
    void TearDown() override {
        // A test that stops halfway can leave a transaction open, and the next test would inherit
        // it through the shared connection.
        if (conexao_->InTransaction())
            conexao_->RollBackTransaction();
    }

    static void Sql(const QString& sql) { BancoEsquemaTeste::Executar(*conexao_, sql); }
    static QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*conexao_, sql); }
    // The stored items as "num:description,..." ("" when there is none).
    static QString Itens() {
        // The coalesce keeps an item without description in the result, as "3:". Without it the
        // concatenation would be null and string_agg would skip the item.
        const QString v = Valor(QStringLiteral(
            "select string_agg(num_item || ':' || coalesce(des_item, ''), ',' order by num_item) "
            "from tab_fpedido_item"));
        // string_agg over no rows gives null, which arrives here as the text "<nulo>".
        return v == QLatin1String("<nulo>") ? QString() : v;
    }
    // An order with items 1..n stored, its list read.
    static TNegocioPtr<TPedidoTeste> PedidoGravado(int n) {
        Sql(QStringLiteral("insert into tab_fpedido values (7, 'Pedido')"));
        // Both %1 marks take the same number, so i = 2 stores item 2 with the description "item
        // 2".
        for (int i = 1; i <= n; ++i)
            Sql(QStringLiteral("insert into tab_fpedido_item values (7, %1, 'AZUL', 'item %1')")
                    .arg(i));
        auto p = TClasseNegocio::Novo<TPedidoTeste>(conexao_.get());
        // The key comes before both reads: Ler needs it to find the order, and LerFilhos puts it
        // in the item query.
        p->cod_fpedido = 7;
        p->Ler();
        p->SetFlgControlaTransacao(true);
        p->Itens->LerFilhos();
        return p;
    }
    // Adds a row as a user would: IncluirFilho opens it, the fields are filled and Post keeps it.
    // The cursor stays on the new row, so a following AlterarFilho or ExcluirFilho acts on it.
    // When the list is full, IncluirFilho throws and no field is touched.
    static void NovoItem(TListaFilhos* lista, qint64 num, const QString& cor,
                         const QString& descricao) {
        lista->IncluirFilho();
        TClientDataSet* ds = lista->DataSetControle();
        ds->FieldByName(QStringLiteral("NUM_ITEM"))->SetAsInteger(num);
        ds->FieldByName(QStringLiteral("COD_FCOR"))->SetAsString(cor);
        ds->FieldByName(QStringLiteral("DES_ITEM"))->SetAsString(descricao);
        ds->Post();
    }
    // Joins the three status fields into one text. The tests show "LS3" for a row read, "IN0" for
    // a new one, "AN1" for a new one altered, "ES2" for a read one marked for deletion and "LS4"
    // for an inconsistency. The middle letter is S on rows read from the table and N on rows added
    // to the list.
    static QString Status(TClientDataSet* ds) {
        return ds->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"))->AsString() +
               ds->FieldByName(QStringLiteral("FLG_STATUS_PERSISTENTE"))->AsString() +
               ds->FieldByName(QStringLiteral("FLG_IMG_STATUS_MANUTENCAO"))->AsString();
    }

    TPastaAplicacaoTeste pasta_;
    static std::unique_ptr<TConexaoServidor> conexao_;
};
std::unique_ptr<TConexaoServidor> ListaFilhos::conexao_;

TEST_F(ListaFilhos, ControlDatasetHasStatusFieldsThenTheChildQueryColumns) {
    // The stored order is not loaded into p, whose key stays 0, so the columns have to come from a
    // query that matches no row.
    Sql(QStringLiteral("insert into tab_fpedido values (7, 'Pedido')"));
    auto p = TClasseNegocio::Novo<TPedidoTeste>(conexao_.get());
    TClientDataSet* ds = p->Itens->DataSetControle();
    QStringList nomes;
    for (int i = 0; i < ds->FieldCount(); ++i)
        nomes << ds->Fields(i)->FieldName().toUpper();
    EXPECT_EQ(nomes.join(QLatin1Char(',')),
              QStringLiteral("IDX,FLG_IMG_STATUS_MANUTENCAO,FLG_STATUS_MANUTENCAO,"
                             "FLG_STATUS_PERSISTENTE,COD_FPEDIDO,NUM_ITEM,COD_FCOR,DES_ITEM"));
    // The size comes from the column, VARCHAR(60).
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DES_ITEM"))->Size(), 60);
    EXPECT_TRUE(ds->IsEmpty());
}

TEST_F(ListaFilhos, ParentAndChildrenStoreInOneTransactionAndABrokenForeignKeyLeavesNothing) {
    auto p = TClasseNegocio::Novo<TPedidoTeste>(conexao_.get());
    p->cod_fpedido = 7;
    p->des_fpedido = QStringLiteral("Pedido");
    p->SetFlgControlaTransacao(true);
    NovoItem(p->Itens, 1, QStringLiteral("AZUL"), QStringLiteral("primeiro"));
    NovoItem(p->Itens, 2, QStringLiteral("ROXO"), QStringLiteral("cor inexistente"));

    // Item 1 is valid and item 2 breaks the colour foreign key. Finding no order and no item
    // afterwards shows that the rows written before the failure were rolled back with it.
    EXPECT_THROW(p->Incluir(), EVorstalDBError);
    EXPECT_FALSE(conexao_->InTransaction());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fpedido")), QStringLiteral("0"));
    EXPECT_EQ(Itens(), QString());

    // The statuses stay as they were: the corrected list is written whole.
    TClientDataSet* ds = p->Itens->DataSetControle();
    ds->Last();
    EXPECT_EQ(Status(ds), QStringLiteral("IN0"));
    // The row has never been stored, so altering it must still lead to an insert. Only the colour
    // changes, which is why the old description is expected below.
    p->Itens->AlterarFilho();
    ds->FieldByName(QStringLiteral("COD_FCOR"))->SetAsString(QStringLiteral("VERDE"));
    ds->Post();
    p->Incluir();
    EXPECT_FALSE(conexao_->InTransaction());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fpedido")), QStringLiteral("1"));
    EXPECT_EQ(Itens(), QStringLiteral("1:primeiro,2:cor inexistente"));
}

TEST_F(ListaFilhos, MaximumCountsRowsNotMarkedForDeletionAndRefusesBeforeAppending) {
    auto p = PedidoGravado(3);
    p->Itens->SetNumMaxItens(3);
    TClientDataSet* ds = p->Itens->DataSetControle();
    // RecNo counts from 1, so this is item 2. Marking it leaves 3 rows in the dataset but only 2
    // that count towards the maximum.
    ds->SetRecNo(2);
    p->Itens->ExcluirFilho();
    EXPECT_EQ(Status(ds), QStringLiteral("ES2"));
    EXPECT_EQ(ds->RecordCount(), 3);

    // This fits, as 2 unmarked rows become 3. The next IncluirFilho would make 4 and is refused,
    // although the dataset already holds 4 rows with the marked one.
    NovoItem(p->Itens, 4, QStringLiteral("AZUL"), QStringLiteral("quarto"));
    try {
        p->Itens->IncluirFilho();
        FAIL() << "o quinto item foi aceito";
    } catch (const EVorstalAlert& e) {
        EXPECT_EQ(e.Message, QStringLiteral("O Número Máximo de Itens permitido é (3)!"));
        EXPECT_TRUE(e.Message2.isEmpty());
    }
    // Browse state and an unchanged row count show that the refusal came before a row was opened.
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(p->Itens->TotalItens(), 3);

    // The marked row is deleted and the new one inserted by the parent's write.
    p->Alterar();
    EXPECT_EQ(Itens(), QStringLiteral("1:item 1,3:item 3,4:quarto"));
}

TEST_F(ListaFilhos, NewRowAlteredBeforeSavingIsInsertedAndRemovingItDropsItAtOnce) {
    auto p = PedidoGravado(1);
    TClientDataSet* ds = p->Itens->DataSetControle();
    NovoItem(p->Itens, 2, QStringLiteral("AZUL"), QStringLiteral("novo"));
    p->Itens->AlterarFilho();
    ds->FieldByName(QStringLiteral("DES_ITEM"))->SetAsString(QStringLiteral("novo alterado"));
    ds->Post();
    // A says the row was altered, N that it was added here. The write has to go by the N, since an
    // update would find no row for item 2.
    EXPECT_EQ(Status(ds), QStringLiteral("AN1"));

    NovoItem(p->Itens, 3, QStringLiteral("AZUL"), QStringLiteral("desistido"));
    // A row that was never stored needs no deletion in the table, so it leaves the dataset at
    // once, taking 3 rows to 2, instead of staying as "ES2".
    p->Itens->ExcluirFilho();
    EXPECT_EQ(ds->RecordCount(), 2);

    // Item 1 was read from the table, so the same Alterar has to update this row and insert the
    // other.
    ds->First();
    p->Itens->AlterarFilho();
    ds->FieldByName(QStringLiteral("DES_ITEM"))->SetAsString(QStringLiteral("lido alterado"));
    ds->Post();

    p->Alterar();
    EXPECT_EQ(Itens(), QStringLiteral("1:lido alterado,2:novo alterado"));
    // Writing does not refresh the statuses: the row is stored by now and still reads "AN1".
    ds->Last();
    EXPECT_EQ(Status(ds), QStringLiteral("AN1"));
}

TEST_F(ListaFilhos, DeletingTheParentDeletesEveryStoredChildOfAListNeverRead) {
    // Only the stored rows are wanted; the returned object is dropped, and a new one that has read
    // nothing does the deletion.
    PedidoGravado(3);
    auto p = TClasseNegocio::Novo<TPedidoTeste>(conexao_.get());
    p->cod_fpedido = 7;
    p->SetFlgControlaTransacao(true);
    ASSERT_TRUE(p->Itens->DataSetControle()->IsEmpty());
    // The dataset is empty, so the items to delete must be found in the table. They also have to
    // go first, or the foreign key would refuse to delete the order.
    p->Excluir();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fpedido")), QStringLiteral("0"));
    EXPECT_EQ(Itens(), QString());
}

TEST_F(ListaFilhos, MinimumWithOnlyRowsMarkedForDeletionRefusesTheWholeWrite) {
    auto p = PedidoGravado(2);
    p->Itens->SetNumMinItens(1);
    p->des_fpedido = QStringLiteral("Renomeado");
    TClientDataSet* ds = p->Itens->DataSetControle();
    // Rows read from the table stay in the dataset when marked, so Next moves on to the following
    // row. The loop ends with 2 rows, both marked, which count as 0 against a minimum of 1.
    for (ds->First(); !ds->Eof(); ds->Next())
        p->Itens->ExcluirFilho();
    try {
        p->Alterar();
        FAIL() << "a gravação sem itens foi aceita";
    } catch (const EVorstalAlert& e) {
        EXPECT_EQ(e.Message, QStringLiteral("O Número Mínimo de Itens é (1)!"));
    }
    // The new description of the order must be missing too: the refusal covers the parent and not
    // only its items.
    EXPECT_EQ(Itens(), QStringLiteral("1:item 1,2:item 2"));
    EXPECT_EQ(Valor(QStringLiteral("select des_fpedido from tab_fpedido")),
              QStringLiteral("Pedido"));
}

TEST_F(ListaFilhos, ReadRowsCarryTheirStatusesAndMarkingAnInconsistencyKeepsThem) {
    auto p = PedidoGravado(2);
    TClientDataSet* ds = p->Itens->DataSetControle();
    ds->First();
    EXPECT_EQ(Status(ds), QStringLiteral("LS3"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("IDX"))->AsInteger(), 1);
    ds->Next();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("IDX"))->AsInteger(), 2);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DES_ITEM"))->AsString(), QStringLiteral("item 2"));
    // Acts on the current row, item 2, and changes only the image field, from 3 to 4.
    p->Itens->MarcarInconsistencia();
    EXPECT_EQ(Status(ds), QStringLiteral("LS4"));
    p->Itens->LimparFilho();
    EXPECT_TRUE(ds->IsEmpty());
}

TEST_F(ListaFilhos, ListWithAMasterShowsTheRowsOfTheMastersCurrentRow) {
    auto p = PedidoGravado(2);
    // Declared after p, so it is destroyed first, while its master list still exists.
    TListaFilhos detalhe(conexao_.get(), p->Itens, &TItemPedidoTeste::staticMetaObject, p.get());
    TClientDataSet* mestre = p->Itens->DataSetControle();
    TClientDataSet* ds = detalhe.DataSetControle();
    EXPECT_EQ(ds->Fields(0)->FieldName(), QStringLiteral("IDXMestre"));

    mestre->First();
    NovoItem(&detalhe, 10, QStringLiteral("AZUL"), QStringLiteral("do primeiro"));
    mestre->Next();
    NovoItem(&detalhe, 20, QStringLiteral("AZUL"), QStringLiteral("do segundo"));
    NovoItem(&detalhe, 21, QStringLiteral("AZUL"), QStringLiteral("do segundo"));
    // Three rows were added in all, but only the two under the master's second row show. IDX
    // starts again for each master row, so the last one has 2 and not 3.
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("IDX"))->AsInteger(), 2);

    mestre->First();
    ASSERT_EQ(ds->RecordCount(), 1);
    ds->First();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NUM_ITEM"))->AsInteger(), 10);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("IDXMestre"))->AsInteger(), 1);
}

TEST_F(ListaFilhos, ReadingAgainReplacesTheRowsKeepsEmptyTextsNullAndFollowsTheMaster) {
    auto p = PedidoGravado(2);
    // An empty description is stored as '' and not as null, yet the field is expected to read as
    // null below.
    Sql(QStringLiteral("insert into tab_fpedido_item values (7, 3, null, '')"));
    TClientDataSet* ds = p->Itens->DataSetControle();
    p->Itens->LerFilhos();
    // The second read must replace the first: 3 rows, not 6, with the cursor back on the first.
    p->Itens->LerFilhos();
    ASSERT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(ds->RecNo(), 1);
    ds->Last();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("IDX"))->AsInteger(), 3);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NUM_ITEM"))->AsInteger(), 3);
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("COD_FCOR"))->IsNull());
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("DES_ITEM"))->IsNull());
    EXPECT_EQ(Status(ds), QStringLiteral("LS3"));
    EXPECT_FALSE(ds->Modified());
    // The cells read hold their values as the fields store what is written to them.
    ds->First();
    // The types are compared apart from the values, because QVariant can find two numbers of
    // different types equal.
    for (int i = 0; i < ds->FieldCount(); ++i) {
        const TField* f = ds->Fields(i);
        const QVariant escrito = f->Converter(f->Value());
        EXPECT_EQ(f->Value().metaType(), escrito.metaType()) << f->FieldName().toStdString();
        EXPECT_EQ(f->Value(), escrito) << f->FieldName().toStdString();
    }

    // A list with a master reads its rows under the master's current row.
    TListaFilhos detalhe(conexao_.get(), p->Itens, &TItemPedidoTeste::staticMetaObject, p.get());
    TClientDataSet* filhos = detalhe.DataSetControle();
    ds->First();
    ds->Next();
    // The query knows only the order, so the same three items come back; the master's current row,
    // 2, gives them their IDXMestre.
    detalhe.LerFilhos();
    ASSERT_EQ(filhos->RecordCount(), 3);
    EXPECT_EQ(filhos->FieldByName(QStringLiteral("IDXMestre"))->AsInteger(), 2);
    EXPECT_EQ(filhos->FieldByName(QStringLiteral("DES_ITEM"))->AsString(),
              QStringLiteral("item 1"));
    // Moving the master hides the rows without dropping them: none under row 1, all three again
    // under row 2.
    ds->First();
    EXPECT_EQ(filhos->RecordCount(), 0);
    ds->Next();
    EXPECT_EQ(filhos->RecordCount(), 3);
    // The rows read stay editable as any other.
    filhos->Edit();
    filhos->FieldByName(QStringLiteral("DES_ITEM"))->SetAsString(QStringLiteral("outro"));
    filhos->Post();
    EXPECT_EQ(filhos->FieldByName(QStringLiteral("DES_ITEM"))->AsString(), QStringLiteral("outro"));
}

#include "ListaFilhos_test.moc"
