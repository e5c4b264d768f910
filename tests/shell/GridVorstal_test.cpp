// The own grid (check columns, keys) and the data-aware editors, on real widgets (headless).

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include "U_ClientDataSet.h"
#include "U_ControlesDesativados.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DataSetTableModel.h"
#include "U_LabelVorstal.h"
#include "U_MensagemRoteirizada.h"

namespace {

// Joins a three-row in-memory dataset, a data source and a shown window holding the grid, so that
// keys and clicks travel the same path as a user's. The tests act on the widgets and then look at
// the dataset's field values, state and cursor, or change the dataset and look at the widgets. The
// editors of a later test share the same data source and window.
class GridVorstal : public ::testing::Test {
  protected:
    void SetUp() override {
        ds.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("FLAG"), ftString, 1);
        ds.FieldDefs().Add(QStringLiteral("NOME"), ftString, 20);
        ds.FieldDefs().Add(QStringLiteral("DATA"), ftDate);
        ds.FieldDefs().Add(QStringLiteral("OBS"), ftMemo);
        // The field definitions must be complete before this call, which creates the dataset from
        // them. OBS gets no value in the rows below and so starts out null.
        ds.CreateDataSet();
        for (int i = 1; i <= 3; ++i) {
            ds.Append();
            F("ID")->SetAsInteger(i);
            F("FLAG")->SetAsString(QStringLiteral("F"));
            F("NOME")->SetAsString(QStringLiteral("nome %1").arg(i));
            F("DATA")->SetAsDate(QDate(2024, 1, i));
            ds.Post();
        }
        ds.First();
        fonte.SetDataSet(&ds);
        auto* layout = new QVBoxLayout(&janela);
        grid = new TDBGridVorstal(&janela);
        layout->addWidget(grid);
        grid->SetDataSource(&fonte);
        // Columns are looked up by field, so the grid needs its data source first.
        grid->ColunaDoCampo(QStringLiteral("FLAG"))->SetColumnType(tcCheck);
        janela.resize(600, 400);
        janela.show();
        // Keyboard focus belongs to the active window, so it is activated before the grid takes
        // the focus.
        QApplication::setActiveWindow(&janela);
        grid->setFocus();
    }

    TField* F(const char* nome) const { return ds.FieldByName(QString::fromLatin1(nome)); }
    // The column comes from the field name, so the tests do not depend on column order. Rows count
    // from 0 here, while RecNo counts from 1.
    QModelIndex Celula(int linha, const char* campo) const {
        return grid->Modelo()->index(linha,
                                     grid->Modelo()->ColunaDoCampo(QString::fromLatin1(campo)));
    }
    void Clicar(const QModelIndex& i) {
        // visualRect gives viewport coordinates, so the click is sent to the viewport and not to
        // the grid itself.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(i).center());
    }

    // The window is declared after the dataset and the source, so it is destroyed first, taking
    // the grid and editors with it while both still exist.
    TClientDataSet ds;
    TDataSource fonte;
    QWidget janela;
    TDBGridVorstal* grid = nullptr;
};

}  // namespace

TEST_F(GridVorstal, CheckColumnToggles) {
    struct Caso {
        const char* checked;
        const char* unchecked;
        const char* antes;
        const char* depois;
        bool clique;  // a click instead of Space
    };
    // The old text is looked up among the checked texts, ignoring case and the blanks around each
    // item, and the first text of the opposite list is written. With "S ; T" and " N ; F", "s"
    // counts as checked and becomes "N". A text in neither list, such as "X" or an empty one,
    // counts as unchecked and so becomes the first checked text.
    const Caso casos[] = {
        {"T", "F", "t", "F", false},  {"S;T", "N", "T", "N", false},
        {"S;T", "N", "X", "S", true}, {"S ; T", " N ; F", "s", "N", true},
        {"T", "F", "F", "T", false},  {"T", "F", "", "T", true},
    };
    TCheckColumn* coluna = grid->ColunaDoCampo(QStringLiteral("FLAG"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.checked) + " / " + c.unchecked + " on '" + c.antes + "'");
        coluna->SetValueChecked(QString::fromLatin1(c.checked));
        coluna->SetValueUnchecked(QString::fromLatin1(c.unchecked));
        // Record 2 is grid row 1, the cell used below.
        ds.SetRecNo(2);
        ds.Edit();
        F("FLAG")->SetAsString(QString::fromLatin1(c.antes));
        ds.Post();
        const QModelIndex celula = Celula(1, "FLAG");
        if (c.clique) {
            Clicar(celula);
        } else {
            grid->setCurrentIndex(celula);
            QTest::keyClick(grid, Qt::Key_Space);
        }
        EXPECT_EQ(F("FLAG")->AsString(), QString::fromLatin1(c.depois));
        // The toggle posts the row itself, leaving no edit open, and the cursor stays on the
        // record.
        EXPECT_EQ(ds.State(), dsBrowse);
        EXPECT_EQ(ds.RecNo(), 2);
    }
    // Drawn checked only on the exact text: a lower-case "t" shows unchecked.
    coluna->SetValueChecked(QStringLiteral("T"));
    ds.Edit();
    F("FLAG")->SetAsString(QStringLiteral("t"));
    ds.Post();
    // Drawing is stricter than toggling: in the first case above, the same "t" was taken as
    // checked.
    EXPECT_FALSE(grid->CelulaMarcada(Celula(1, "FLAG")));
    ds.Edit();
    F("FLAG")->SetAsString(QStringLiteral("T"));
    ds.Post();
    EXPECT_TRUE(grid->CelulaMarcada(Celula(1, "FLAG")));
    // Painting check and image columns (a value outside ValuesList draws no picture).
    grid->ColunaDoCampo(QStringLiteral("ID"))->SetColumnType(tcImage);
    // The position in this list selects the picture: "1" stands first and gets the first image,
    // while 2 and 3 are not listed.
    grid->ColunaDoCampo(QStringLiteral("ID"))->ValuesList() = QStringList{QStringLiteral("1")};
    QPixmap vermelho(8, 8);
    vermelho.fill(Qt::red);
    grid->SetImageList({vermelho});
    const QImage imagem = grid->viewport()->grab().toImage();
    const QRect um = grid->visualRect(Celula(0, "ID"));
    const QRect dois = grid->visualRect(Celula(1, "ID"));
    // The point 7 right and 3 down from the cell's corner falls on the picture in the row of ID 1
    // and on plain background in the row of ID 2.
    EXPECT_EQ(imagem.pixelColor(um.left() + 7, um.top() + 3), QColor(Qt::red));
    EXPECT_EQ(imagem.pixelColor(dois.left() + 7, dois.top() + 3), QColor(Qt::white));
}

// The lock can sit at four levels, and any one of them must stop both Space and the click without
// leaving the dataset in edit state.
TEST_F(GridVorstal, ReadOnlyColumnNeverChanges) {
    struct Caso {
        const char* nome;
        std::function<void(bool)> somenteLeitura;
    };
    const Caso casos[] = {
        {"column", [&](bool v) { grid->ColunaDoCampo(QStringLiteral("FLAG"))->SetReadOnly(v); }},
        {"grid", [&](bool v) { grid->SetReadOnly(v); }},
        {"field", [&](bool v) { F("FLAG")->SetReadOnly(v); }},
        {"dataset", [&](bool v) { ds.SetReadOnly(v); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.somenteLeitura(true);
        const QModelIndex celula = Celula(0, "FLAG");
        grid->setCurrentIndex(celula);
        QTest::keyClick(grid, Qt::Key_Space);
        Clicar(celula);
        EXPECT_EQ(F("FLAG")->AsString(), QStringLiteral("F"));
        EXPECT_EQ(ds.State(), dsBrowse);
        // Lifted again so that the next case is held back by its own lock alone.
        c.somenteLeitura(false);
    }
}

TEST_F(GridVorstal, KeysDownAndReturn) {
    // Down on the last row adds no row, and drops an empty pending one.
    grid->setCurrentIndex(Celula(2, "NOME"));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    ds.Append();
    // The pending row already shows in the grid before it is posted, which is what lets the next
    // step stand on it.
    EXPECT_EQ(grid->Modelo()->rowCount(), 4);
    grid->setCurrentIndex(Celula(3, "NOME"));
    // Nothing was typed in the new row, so Down cancels it instead of posting, and the grid is
    // back to three rows.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(grid->Modelo()->rowCount(), 3);
    // Down elsewhere moves as usual.
    grid->setCurrentIndex(Celula(0, "NOME"));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(ds.RecNo(), 2);

    // Return moves to the next column, from the last back to the first.
    const int ultima = grid->Modelo()->columnCount() - 1;
    grid->SetSelectedIndex(ultima);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->SelectedIndex(), 0);
    // The keypad key has its own key code, so it is tested apart from Return. From column 0 it
    // moves to column 1, which is FLAG.
    QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    EXPECT_EQ(grid->SelectedField()->FieldName(), QStringLiteral("FLAG"));

    // Title clicks are announced.
    int titulo = -1;
    QObject::connect(grid, &TDBGridVorstal::TitleClick, [&](int c) { titulo = c; });
    // The header signal is emitted directly, so this checks that the section number is passed on,
    // not the mouse handling.
    emit grid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(titulo, 2);
}

// All editors share one data source, so a change of record, a post or a cancel reaches them
// together. The steps build on each other: the cursor stays on record 2 and each block leaves the
// row as the next one expects it.
TEST_F(GridVorstal, EditorsHandTheirValueToTheFieldBeforePost) {
    auto* edit = new TDBEditVorstal(&janela);
    auto* data = new TDBDateTimeEditVorstal(&janela);
    auto* memo = new TDBMemoVorstal(&janela);
    auto* marca = new TDBCheckBoxVorstal(&janela);
    auto* rotulo = new TLabelVorstal(&janela);
    for (QWidget* w : std::initializer_list<QWidget*>{edit, data, memo, marca, rotulo}) {
        janela.layout()->addWidget(w);
        w->show();
    }
    edit->SetDataSource(&fonte);
    edit->SetDataField(QStringLiteral("NOME"));
    data->SetDataSource(&fonte);
    data->SetDataField(QStringLiteral("DATA"));
    memo->SetDataSource(&fonte);
    memo->SetDataField(QStringLiteral("OBS"));
    marca->SetDataSource(&fonte);
    marca->SetDataField(QStringLiteral("FLAG"));
    // The check box takes the same kind of list as the grid column: several texts may mean
    // checked, and the first is the one written.
    marca->SetValueChecked(QStringLiteral("S;T"));
    marca->SetValueUnchecked(QStringLiteral("F"));
    rotulo->SetDataSource(&fonte);
    rotulo->SetDataField(QStringLiteral("ID"));
    for (QWidget* w : std::initializer_list<QWidget*>{edit, data, memo, marca, rotulo})
        EXPECT_FALSE(w->property("DataField").toString().isEmpty());

    // Each follows the cursor.
    ds.SetRecNo(2);
    EXPECT_EQ(edit->text(), QStringLiteral("nome 2"));
    EXPECT_EQ(data->text(), QStringLiteral("02/01/2024"));
    EXPECT_EQ(rotulo->text(), QStringLiteral("2"));
    EXPECT_FALSE(marca->isChecked());

    // Typing puts the dataset in edit state; posting without leaving the editor keeps the text.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("novo"));
    EXPECT_EQ(ds.State(), dsEdit);
    // The focus is still in the editor, so the text cannot have been handed over by leaving it. An
    // editor that waited for that would lose "novo" here.
    ds.Post();
    EXPECT_EQ(F("NOME")->AsString(), QStringLiteral("novo"));

    // Clearing the date stores null; typing a date stores it.
    data->setFocus();
    data->selectAll();
    QTest::keyClick(data, Qt::Key_Delete);
    ds.Post();
    EXPECT_TRUE(F("DATA")->IsNull());
    // Clearing may leave the cursor elsewhere, and digits fill the date from the cursor on. From
    // position 0, "29022024" reads as 29/02/2024, a valid day because 2024 is a leap year.
    data->setCursorPosition(0);
    QTest::keyClicks(data, QStringLiteral("29022024"));
    ds.Post();
    EXPECT_EQ(F("DATA")->AsDate(), QDate(2024, 2, 29));
    data->Limpar();
    ds.Post();
    EXPECT_TRUE(F("DATA")->IsNull());

    // A text that is no date leaves the field as it was before the typing (also when a valid
    // date passed on the way); Enter says why and leaves the text on screen to be mended, and
    // cancelling the row shows the field's value again.
    {
        // Collects the messages raised in this block so that they can be counted.
        TMensagemRoteirizada caixa;
        data->SetData(QDate(2024, 5, 6));
        ds.Post();
        data->setFocus();
        data->setCursorPosition(0);
        // Typing over the day turns 06/05/2024 into 31/05/2024, which is a valid date and reaches
        // the field at once.
        QTest::keyClicks(data, QStringLiteral("31"));
        EXPECT_EQ(F("DATA")->AsDate(), QDate(2024, 5, 31));
        // The text becomes 31/02/2024, which is no date. The field returns to 6 May, the value
        // before the typing began, and not to the 31 May it held for a moment.
        QTest::keyClicks(data, QStringLiteral("022024"));
        EXPECT_EQ(F("DATA")->AsDate(), QDate(2024, 5, 6));
        QTest::keyClick(data, Qt::Key_Return);
        ASSERT_EQ(caixa.Mensagens().size(), 1);
        EXPECT_EQ(caixa.Mensagens()[0].Tipo, tmpErro);
        EXPECT_EQ(data->text(), QStringLiteral("31/02/2024"));
        // True while the text on screen has not been accepted into the field, and false again once
        // the cancel restores the field's date.
        EXPECT_TRUE(data->TextoPendente());
        EXPECT_EQ(F("DATA")->AsDate(), QDate(2024, 5, 6));
        ds.Cancel();
        EXPECT_EQ(data->text(), QStringLiteral("06/05/2024"));
        EXPECT_FALSE(data->TextoPendente());
    }

    // Memo: Enter is a new line; lines are stored with CR LF.
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("um"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("dois"));
    ds.Post();
    // The widget separates lines with LF alone, so the break is converted on its way to the field
    // and back.
    EXPECT_EQ(F("OBS")->AsString(), QStringLiteral("um\r\ndois"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("um\ndois"));

    // Check box: the first text of each list is written; any text of ValueChecked checks it.
    marca->click();
    EXPECT_EQ(ds.State(), dsEdit);
    EXPECT_EQ(F("FLAG")->AsString(), QStringLiteral("S"));
    marca->click();
    EXPECT_EQ(F("FLAG")->AsString(), QStringLiteral("F"));
    // Here the state shown ignores case and accepts any text of the list, unlike the grid, which
    // draws "t" as unchecked.
    F("FLAG")->SetAsString(QStringLiteral("t"));
    EXPECT_TRUE(marca->isChecked());
    // Posted so that the cancel below undoes only the typed name and not this change as well.
    ds.Post();

    // Cancelling shows the stored values again.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("descartado"));
    ds.Cancel();
    EXPECT_EQ(edit->text(), QStringLiteral("novo"));
}

TEST_F(GridVorstal, ColumnsFollowTheFieldsWidthAndAlignment) {
    // Read as the reference for ID, whose display width is not set and which therefore keeps the
    // header's default size.
    const int padrao = grid->horizontalHeader()->defaultSectionSize();
    auto largura = [this](const char* campo) {
        return grid->columnWidth(grid->Modelo()->ColunaDoCampo(QString::fromLatin1(campo)));
    };
    auto alinhamento = [this](const char* campo) {
        // The model's alignment also holds a vertical part, which the mask removes so that only
        // the horizontal one is compared.
        return Celula(0, campo).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    F("NOME")->SetDisplayWidth(30);
    F("NOME")->SetAlignment(Qt::AlignHCenter);
    // The width is given in characters and LarguraCaracteres turns it into pixels, so the test
    // does not depend on the font.
    EXPECT_EQ(largura("NOME"), grid->LarguraCaracteres(30));
    EXPECT_GT(grid->LarguraCaracteres(30), grid->LarguraCaracteres(10));
    EXPECT_EQ(largura("ID"), padrao);
    EXPECT_EQ(alinhamento("NOME"), Qt::AlignHCenter);
    EXPECT_EQ(alinhamento("ID"), Qt::AlignRight);
    EXPECT_EQ(alinhamento("DATA"), Qt::AlignLeft);

    // A list that keeps its columns keeps a column the user widened when its rows are read
    // again, and takes a width the field is given later.
    grid->Modelo()->SetManterColunas(true);
    grid->setColumnWidth(grid->Modelo()->ColunaDoCampo(QStringLiteral("NOME")), 400);
    {
        // Holds back the controls until the end of the block, when the grid reads the rows again.
        // The checks stand after the closing brace because the grid is only then up to date, with
        // two rows left of three.
        const TControlesDesativados congelar(ds);
        ds.First();
        ds.Delete();
    }
    EXPECT_EQ(grid->Modelo()->rowCount(), 2);
    EXPECT_EQ(largura("NOME"), 400);
    // A width set on the field later wins over the one set by hand, so the column leaves 400 for
    // the width of 12 characters.
    F("NOME")->SetDisplayWidth(12);
    EXPECT_EQ(largura("NOME"), grid->LarguraCaracteres(12));
}
