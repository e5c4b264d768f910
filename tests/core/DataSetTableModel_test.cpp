/*
 * Exercises the table model that stands between a TClientDataSet and a QTableView. Edits, cursor
 * moves and whole reloads are driven from one side and checked on the other: typed text must be
 * parsed and posted to the dataset, and dataset changes must come back as rows, formatted text and
 * the right Qt signals. Most cases share a three-row dataset and run under a checker that turns
 * complaints of Qt's own model tester into failures. The checker is created before the data is
 * attached, so the first load is watched as well. Grid rows count from 0 and RecNo from 1, so row
 * 2 is record 3.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "U_ClientDataSet.h"
#include "U_ControlesDesativados.h"
#include "U_DataSetTableModel.h"
#include "U_DataSource.h"

namespace {

// Qt's model checker, its complaints collected as test failures.
class VerificadorModelo {
  public:
    explicit VerificadorModelo(QAbstractItemModel* m) {
        falhas_.clear();
        // Checkers may be nested: the second saves Tratar as its previous handler, and destruction
        // in reverse order puts the handlers back one by one. The list of complaints is shared, so
        // either checker reports what both models caused.
        anterior_ = qInstallMessageHandler(&VerificadorModelo::Tratar);
        tester_ = std::make_unique<QAbstractItemModelTester>(
            m, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~VerificadorModelo() {
        // The tester goes before the old handler returns, so no complaint of its own can slip past
        // the list.
        tester_.reset();
        qInstallMessageHandler(anterior_);
        EXPECT_TRUE(falhas_.isEmpty()) << falhas_.join(u'\n').toStdString();
    }

  private:
    static void Tratar(QtMsgType tipo, const QMessageLogContext& ctx, const QString& msg) {
        // While the checker lives, messages of other categories and debug output are dropped, not
        // passed on to the previous handler.
        if (tipo != QtDebugMsg && ctx.category && QByteArray(ctx.category) == "qt.modeltest")
            falhas_ << msg;
    }
    // Static because Qt's message handler is a plain function pointer and carries no object to
    // store the complaints in.
    static inline QStringList falhas_;
    QtMessageHandler anterior_ = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

// COD, DESCRICAO (required, "Descrição"), VALOR ("#,##0.00"), DATA, OCULTO (hidden); 3 rows.
std::unique_ptr<TClientDataSet> NovoDataSet() {
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("COD"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("DESCRICAO"), ftString, 30, true);
    ds->FieldDefs().Add(QStringLiteral("VALOR"), ftFloat);
    ds->FieldDefs().Add(QStringLiteral("DATA"), ftDate);
    ds->FieldDefs().Add(QStringLiteral("OCULTO"), ftString, 5);
    ds->CreateDataSet();
    // Labels, formats and visibility belong to the field objects, which are fetched after
    // CreateDataSet has built them from the definitions.
    ds->FieldByName(QStringLiteral("COD"))->SetDisplayLabel(QStringLiteral("Código"));
    ds->FieldByName(QStringLiteral("DESCRICAO"))->SetDisplayLabel(QStringLiteral("Descrição"));
    ds->FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
    ds->FieldByName(QStringLiteral("OCULTO"))->SetVisible(false);
    // The values are picked for their edge cases: one needs a thousands separator, one is below 1,
    // one is negative, and the last row has a null date.
    const struct {
        int cod;
        const char* desc;
        double valor;
        QDate data;
    } linhas[] = {{1, "Um", 1234.5, QDate(2024, 3, 5)},
                  {2, "Dois", 0.25, QDate(2024, 12, 31)},
                  {3, "Tres", -7, QDate()}};
    for (const auto& l : linhas) {
        ds->Append();
        ds->Fields(0)->SetAsInteger(l.cod);
        ds->Fields(1)->SetAsString(QString::fromLatin1(l.desc));
        ds->Fields(2)->SetAsFloat(l.valor);
        ds->Fields(3)->SetAsDate(l.data);
        ds->Post();
    }
    // Puts the cursor on record 1, so that each test starts from a known place.
    ds->First();
    return ds;
}

QString Texto(const QAbstractItemModel& m, int linha, int coluna) {
    return m.data(m.index(linha, coluna)).toString();
}

// Opens the cell's editor as a double click would, types the text and presses Enter.
void Digitar(QTableView& view, const QModelIndex& idx, const QString& texto) {
    view.setCurrentIndex(idx);
    view.edit(idx);
    auto* ed = qobject_cast<QLineEdit*>(view.indexWidget(idx));
    // This ASSERT leaves just the helper, not the calling test. The caller goes on and fails at
    // its own checks.
    ASSERT_NE(ed, nullptr);
    // Selecting everything makes the typed text replace the old content instead of being added to
    // it.
    ed->selectAll();
    QTest::keyClicks(ed, texto);
    QTest::keyClick(ed, Qt::Key_Return);
    // The delegate commits through a queued call and deletes the editor later.
    QCoreApplication::processEvents();
    // processEvents does not carry out deleteLater requests made at this level, so they are sent
    // explicitly. Without this the old editor would outlive the edit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

TEST(DataSetTableModel, GradeMostraRotulosEFormatosBrasileiros) {
    auto ds = NovoDataSet();
    TDataSetTableModel model;
    // Declared after the model, so it is destroyed first and the tester never watches a dead
    // model.
    VerificadorModelo verificador(&model);
    model.SetDataSet(ds.get());
    QTableView view;
    view.setModel(&model);
    view.show();

    ASSERT_EQ(model.columnCount(), 4) << "o campo oculto não vira coluna";
    ASSERT_EQ(model.rowCount(), 3);
    const QStringList cabecalhos{QStringLiteral("Código"), QStringLiteral("Descrição"),
                                 QStringLiteral("VALOR"), QStringLiteral("DATA")};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), cabecalhos[c]);
    // The format is written with a comma and a point but shown the Brazilian way: 1234.5 under
    // #,##0.00 becomes 1.234,50.
    EXPECT_EQ(Texto(model, 0, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(Texto(model, 1, 2), QStringLiteral("0,25"));
    EXPECT_EQ(Texto(model, 2, 2), QStringLiteral("-7,00"));
    EXPECT_EQ(Texto(model, 0, 3), QStringLiteral("05/03/2024"));
    // A null date shows as an empty string, not as some default date.
    EXPECT_EQ(Texto(model, 2, 3), QString());
    // The editor gets the number without grouping or padding, 1234,5, which is the form a user can
    // type back. ValorRole gives the bare number for code that must not parse text.
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).toString(), QStringLiteral("1234,5"));
    EXPECT_EQ(model.data(model.index(0, 2), TDataSetTableModel::ValorRole).toDouble(), 1234.5);

    // Presentation changes reach the grid.
    ds->FieldByName(QStringLiteral("OCULTO"))->SetVisible(true);
    EXPECT_EQ(model.columnCount(), 5);
    ds->FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QString());
    // With no format the display falls back to the same plain text as the edit role.
    EXPECT_EQ(Texto(model, 0, 2), QStringLiteral("1234,5"));
}

TEST(DataSetTableModel, DigitarNaCelulaGravaNoDataSet) {
    auto ds = NovoDataSet();
    TDataSetTableModel model;
    VerificadorModelo verificador(&model);
    model.SetDataSet(ds.get());
    QTableView view;
    view.setModel(&model);
    model.VincularSelecao(view.selectionModel());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    // One Enter does the whole round: the cursor goes to record 2, the value is written and the
    // row is posted, which is why the state is back to dsBrowse.
    Digitar(view, model.index(1, 1), QStringLiteral("Novo texto"));
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
              QStringLiteral("Novo texto"));

    // The comma is read as the decimal sign, so 2,5 is stored as 2.5 and then shown as 2,50 by the
    // field's format.
    Digitar(view, model.index(2, 2), QStringLiteral("2,5"));
    EXPECT_EQ(ds->RecNo(), 3);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("VALOR"))->AsFloat(), 2.5);
    EXPECT_EQ(Texto(model, 2, 2), QStringLiteral("2,50"));

    // Typed dates are read day first: 01/02/2025 is the first of February.
    Digitar(view, model.index(0, 3), QStringLiteral("01/02/2025"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DATA"))->AsDate(), QDate(2025, 2, 1));
}

TEST(DataSetTableModel, ValorOuPostRecusadoDeixaALinhaComoEstavaEAvisa) {
    auto ds = NovoDataSet();
    TDataSetTableModel model;
    VerificadorModelo verificador(&model);
    model.SetDataSet(ds.get());
    QSignalSpy erros(&model, &TDataSetTableModel::ErroEdicao);

    // Two kinds of refusal: a required field left empty and a text that is no number. Both return
    // false and report through ErroEdicao instead of throwing to the view.
    EXPECT_FALSE(model.setData(model.index(0, 1), QString()));
    EXPECT_FALSE(model.setData(model.index(1, 2), QStringLiteral("abc")));
    ASSERT_EQ(erros.count(), 2);
    // The message names the field by its display label. VALOR was given none, so its field name
    // appears in the next one.
    EXPECT_EQ(erros[0][0].toString(), QStringLiteral("Campo 'Descrição' deve ser informado"));
    EXPECT_EQ(erros[1][0].toString(),
              QStringLiteral("'abc' não é um número válido para o campo 'VALOR'"));
    // The refused edit is undone completely: the dataset is not left in edit state and both cells
    // show their old text.
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(Texto(model, 0, 1), QStringLiteral("Um"));
    EXPECT_EQ(Texto(model, 1, 2), QStringLiteral("0,25"));

    // A row already being inserted keeps its state and its other values.
    ds->Append();
    ds->FieldByName(QStringLiteral("COD"))->SetAsInteger(4);
    // setData also tries to post the new row, which fails for want of DESCRICAO. Just the value of
    // this call is taken back: VALOR is null again, while COD keeps its 4 and the insertion stays
    // open.
    EXPECT_FALSE(model.setData(model.index(3, 2), QStringLiteral("9")));  // DESCRICAO missing
    EXPECT_EQ(ds->State(), dsInsert);
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("VALOR"))->IsNull());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD"))->AsInteger(), 4);
    // Once the required text arrives the same post succeeds, so the row is stored and the count
    // goes from 3 to 4.
    EXPECT_TRUE(model.setData(model.index(3, 1), QStringLiteral("Quatro")));
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->RecordCount(), 4);
}

TEST(DataSetTableModel, CursorEGradeSeguemUmAOutro) {
    auto ds = NovoDataSet();
    TDataSetTableModel model;
    VerificadorModelo verificador(&model);
    model.SetDataSet(ds.get());
    QTableView view;
    view.setModel(&model);
    model.VincularSelecao(view.selectionModel());
    view.show();

    // Both directions are tried: moving the record selects grid row 2, and then choosing grid row
    // 0 takes the dataset to record 1.
    ds->SetRecNo(3);
    EXPECT_EQ(view.currentIndex().row(), 2);
    view.setCurrentIndex(model.index(0, 1));
    EXPECT_EQ(ds->RecNo(), 1);

    // The row being inserted shows in the grid until it is cancelled or posted in its place.
    ds->SetIndexFieldNames(QStringLiteral("DESCRICAO"));  // Dois, Tres, Um
    // The unposted row takes the last place, row 3, whatever the index order, and Cancel takes it
    // out again.
    ds->Append();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(view.currentIndex().row(), 3);
    ds->Cancel();
    EXPECT_EQ(model.rowCount(), 3);
    ds->Append();
    ds->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("Cinco"));
    EXPECT_EQ(Texto(model, 3, 1), QStringLiteral("Cinco"));
    // Posting moves the row to its sorted place: Cinco comes before Dois, so it goes from row 3 to
    // row 0 and the selection goes with it.
    ds->Post();
    EXPECT_EQ(Texto(model, 0, 1), QStringLiteral("Cinco"));
    EXPECT_EQ(view.currentIndex().row(), 0);
    // The order is now Cinco, Dois, Tres, Um. Deleting the last one, Um, leaves the cursor on the
    // new last row, Tres at row 2.
    ds->Last();
    ds->Delete();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_EQ(Texto(model, 2, 1), QStringLiteral("Tres"));
}

TEST(DataSetTableModel, EdicaoQueMudaAOrdemOuSaiDoFiltroMoveOuTiraALinha) {
    auto ds = NovoDataSet();
    TDataSetTableModel model;
    VerificadorModelo verificador(&model);
    model.SetDataSet(ds.get());
    // The spies are created after the first load, so they count just what the edits cause.
    QSignalSpy movidas(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy removidas(&model, &QAbstractItemModel::rowsRemoved);

    ds->SetIndexFieldNames(QStringLiteral("DESCRICAO"));  // Dois, Tres, Um
    ds->First();
    // Dois becomes Zero and the order changes to Tres, Um, Zero. The model must announce one move
    // from row 0 to row 2, not a removal and an insertion, and the current row follows.
    EXPECT_TRUE(model.setData(model.index(0, 1), QStringLiteral("Zero")));
    EXPECT_EQ(movidas.count(), 1);
    EXPECT_EQ(Texto(model, 2, 1), QStringLiteral("Zero"));
    EXPECT_EQ(model.LinhaAtual(), 2);

    ds->SetOnFilterRecord(
        [](TClientDataSet& d) { return d.FieldByName(QStringLiteral("VALOR"))->AsFloat() >= 0; });
    // Tres has -7 and falls out of the filter, leaving Um with 1234.5 and Zero with 0.25.
    ds->SetFiltered(true);
    EXPECT_EQ(model.rowCount(), 2);  // Um, Zero
    // The edit is accepted, so setData returns true, yet -1 no longer passes the filter and the
    // edited row itself leaves the grid.
    EXPECT_TRUE(model.setData(model.index(0, 2), QStringLiteral("-1")));
    EXPECT_EQ(removidas.count(), 1);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(Texto(model, 0, 1), QStringLiteral("Zero"));

    // A disabled source shows nothing until it is enabled again.
    model.DataSource()->SetEnabled(false);
    EXPECT_EQ(model.rowCount(), 0);
    model.DataSource()->SetEnabled(true);
    EXPECT_EQ(model.rowCount(), 1);
}

TEST(DataSetTableModel, GradeDoMestreMudaAsLinhasDaGradeDoDetalhe) {
    TClientDataSet mestre;
    mestre.FieldDefs().Add(QStringLiteral("IDX"), ftInteger);
    mestre.FieldDefs().Add(QStringLiteral("NOME"), ftString, 10);
    mestre.CreateDataSet();
    TClientDataSet detalhe;
    detalhe.FieldDefs().Add(QStringLiteral("IDXMestre"), ftInteger);
    detalhe.FieldDefs().Add(QStringLiteral("ITEM"), ftString, 10);
    detalhe.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
        mestre.Append();
        mestre.Fields(0)->SetAsInteger(i);
        mestre.Fields(1)->SetAsString(QStringLiteral("M%1").arg(i));
        mestre.Post();
        // Master i gets i detail rows, so the number of rows in the detail grid tells which master
        // is current.
        for (int j = 1; j <= i; ++j) {
            detalhe.Append();
            detalhe.Fields(0)->SetAsInteger(i);
            detalhe.Fields(1)->SetAsString(QStringLiteral("I%1.%2").arg(i).arg(j));
            detalhe.Post();
        }
    }
    TDataSource fonteMestre;
    fonteMestre.SetDataSet(&mestre);
    TDataSource fonteDetalhe;
    fonteDetalhe.SetDataSet(&detalhe);
    // The index field of the detail is paired with the master field: IDXMestre must equal IDX. The
    // link is made after the rows are loaded, so the loops above set the key by hand without a
    // master narrowing the detail.
    detalhe.SetIndexFieldNames(QStringLiteral("IDXMestre"));
    detalhe.SetMasterFields(QStringLiteral("IDX"));
    detalhe.SetMasterSource(&fonteMestre);

    TDataSetTableModel modelMestre;
    TDataSetTableModel modelDetalhe;
    VerificadorModelo v1(&modelMestre);
    VerificadorModelo v2(&modelDetalhe);
    modelMestre.SetDataSource(&fonteMestre);
    modelDetalhe.SetDataSource(&fonteDetalhe);
    QTableView gradeMestre;
    QTableView gradeDetalhe;
    gradeMestre.setModel(&modelMestre);
    gradeDetalhe.setModel(&modelDetalhe);
    modelMestre.VincularSelecao(gradeMestre.selectionModel());
    modelDetalhe.VincularSelecao(gradeDetalhe.selectionModel());
    gradeMestre.show();
    gradeDetalhe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gradeMestre));

    mestre.First();
    EXPECT_EQ(modelDetalhe.rowCount(), 1);
    const QRect celula = gradeMestre.visualRect(modelMestre.index(2, 1));
    // A real click on the third row tests the full chain: view selection, master cursor, the link
    // between the datasets and the detail's model. Record 3 brings three rows, the last being
    // I3.3.
    QTest::mouseClick(gradeMestre.viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(mestre.RecNo(), 3);
    ASSERT_EQ(modelDetalhe.rowCount(), 3);
    EXPECT_EQ(Texto(modelDetalhe, 2, 1), QStringLiteral("I3.3"));

    // The same chain without the mouse: the second master has two items, so the detail must shrink
    // from three rows to two.
    gradeMestre.setCurrentIndex(modelMestre.index(1, 0));
    EXPECT_EQ(modelDetalhe.rowCount(), 2);
    EXPECT_EQ(Texto(modelDetalhe, 0, 1), QStringLiteral("I2.1"));

    // A row appended in the detail grid belongs to the master's current row.
    detalhe.Append();
    detalhe.FieldByName(QStringLiteral("ITEM"))->SetAsString(QStringLiteral("novo"));
    detalhe.Post();
    EXPECT_EQ(modelDetalhe.rowCount(), 3);
    EXPECT_EQ(Texto(modelDetalhe, 2, 0), QStringLiteral("2"));
}

TEST(DataSetTableModel, MilEdicoesEntreDisableEEnableControlsFazemUmReset) {
    auto ds = NovoDataSet();
    TDataSetTableModel model;
    VerificadorModelo verificador(&model);
    model.SetDataSet(ds.get());
    QTableView view;
    view.setModel(&model);
    view.show();
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy alteracoes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy insercoes(&model, &QAbstractItemModel::rowsInserted);

    ds->DisableControls();
    // With two calls to DisableControls, the first EnableControls must stay silent and the second
    // one brings the reset.
    ds->DisableControls();  // they nest
    for (int i = 0; i < 1000; ++i) {
        // Odd steps append and even steps edit the current row: 500 new rows on top of 3 give 503.
        // DESCRICAO is filled for new rows because the post would be refused without it.
        if (i % 2) {
            ds->Append();
            ds->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("L%1").arg(i));
        } else {
            ds->Edit();
        }
        ds->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(i);
        ds->Post();
    }
    ds->EnableControls();
    EXPECT_EQ(resets.count(), 0);
    ds->EnableControls();
    EXPECT_EQ(resets.count(), 1);
    // A single reset stands for everything that happened, with no leftover row or cell signals
    // that would describe rows the view has already read again.
    EXPECT_EQ(alteracoes.count(), 0);
    EXPECT_EQ(insercoes.count(), 0);
    EXPECT_EQ(model.rowCount(), 503);
    // The last step, 999, is odd and so an append, which puts its value in the last row, 502.
    EXPECT_EQ(Texto(model, 502, 2), QStringLiteral("999,00"));
}

TEST(DataSetTableModel, EntregaDasLinhasEsvaziaAOrigemECloneEhIndependente) {
    auto origem = NovoDataSet();
    TClientDataSet destino;
    TDataSetTableModel modelOrigem;
    TDataSetTableModel modelDestino;
    VerificadorModelo v1(&modelOrigem);
    VerificadorModelo v2(&modelDestino);
    modelOrigem.SetDataSet(origem.get());
    modelDestino.SetDataSet(&destino);
    // Keeps the address of a stored cell, not its value, so that the handover can be told apart
    // from a copy.
    const QVariant* celula = &origem->ValorVisao(0, 1);

    // The source gives up its fields as well as its rows and ends inactive with a field count of
    // 0. Both models must notice, one emptying and the other filling.
    destino.AssumirDados(*origem);
    EXPECT_FALSE(origem->Active());
    EXPECT_TRUE(origem->IsEmpty());
    EXPECT_EQ(origem->FieldCount(), 0);
    EXPECT_EQ(modelOrigem.rowCount(), 0);
    ASSERT_EQ(destino.RecordCount(), 3);
    ASSERT_EQ(destino.FieldCount(), 5);
    EXPECT_EQ(&destino.ValorVisao(0, 1), celula) << "as linhas mudam de dono sem cópia";
    EXPECT_EQ(destino.FieldByName(QStringLiteral("DESCRICAO"))->DisplayLabel(),
              QStringLiteral("Descrição"));
    // The fields changed hands too, so they must point to their new dataset and no longer to the
    // source.
    EXPECT_EQ(destino.FieldByName(QStringLiteral("DESCRICAO"))->DataSet(), &destino);
    EXPECT_EQ(modelDestino.rowCount(), 3);
    EXPECT_EQ(Texto(modelDestino, 0, 2), QStringLiteral("1.234,50"));

    TClientDataSet clone;
    // Unlike the handover, this copies: the clone takes rows and formats, and the edit and the
    // deletion below must leave destino with its three rows and its first text.
    clone.CopiarDados(destino);
    ASSERT_EQ(clone.RecordCount(), 3);
    EXPECT_EQ(clone.FieldByName(QStringLiteral("VALOR"))->DisplayFormat(),
              QStringLiteral("#,##0.00"));
    clone.First();
    clone.Edit();
    clone.FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("Mudou"));
    clone.Post();
    clone.Last();
    clone.Delete();
    destino.First();
    EXPECT_EQ(destino.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Um"));
    EXPECT_EQ(destino.RecordCount(), 3);
    EXPECT_EQ(clone.RecordCount(), 2);
}

// A model that keeps its columns: a whole change with the same shown columns (rows read anew,
// fewer or more, captions changed) moves rows and announces cells and captions, and the view
// keeps its column widths; other columns shown still reset the model.
TEST(DataSetTableModel, KeptColumnsSurviveAWholeChangeOfTheRows) {
    auto ds = NovoDataSet();
    TDataSetTableModel model;
    model.SetManterColunas(true);
    VerificadorModelo verificador(&model);
    model.SetDataSet(ds.get());
    QTableView view;
    view.setModel(&model);
    view.show();
    // An odd width set by hand serves as a witness: if the view had to rebuild its columns, it
    // would not survive.
    view.setColumnWidth(1, 177);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy remocoes(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy insercoes(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy titulos(&model, &QAbstractItemModel::headerDataChanged);

    const auto recarregar = [&](int linhas) {
        // The guard freezes the dataset until the lambda ends, so emptying and refilling reach the
        // model as one change. Without it the model would see every single step.
        const TControlesDesativados congelar(*ds);
        ds->EmptyDataSet();
        for (int i = 1; i <= linhas; ++i) {
            ds->Append();
            ds->FieldByName(QStringLiteral("COD"))->SetAsInteger(i);
            ds->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("N%1").arg(i));
            ds->Post();
        }
    };
    recarregar(2);
    EXPECT_EQ(resets.count(), 0);
    // Going from three rows to two must show as one removal of the surplus row. The rows that stay
    // are updated in place.
    EXPECT_EQ(remocoes.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(Texto(model, 1, 1), QStringLiteral("N2"));
    ds->FieldByName(QStringLiteral("DESCRICAO"))->SetDisplayLabel(QStringLiteral("Nome"));
    recarregar(5);
    EXPECT_EQ(resets.count(), 0);
    // Growing from two rows to five is announced as one insertion, not as three.
    EXPECT_EQ(insercoes.count(), 1);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(Texto(model, 4, 1), QStringLiteral("N5"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    // A lower bound: the test asks that the captions were announced again, not exactly how often.
    EXPECT_GE(titulos.count(), 2);
    EXPECT_EQ(view.columnWidth(1), 177);

    {
        // The block ends the freeze before the checks. This time the set of shown columns differs,
        // four becoming five, so keeping them is impossible and the one reset of this test is due.
        const TControlesDesativados congelar(*ds);
        ds->FieldByName(QStringLiteral("OCULTO"))->SetVisible(true);
    }
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.columnCount(), 5);
}
