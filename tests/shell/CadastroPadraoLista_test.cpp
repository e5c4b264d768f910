// The list of the standard register window: quick search, period filter, row limit and the
// in-memory order of a title click.

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

#include "TesteCadastro.h"
#include "U_ClientDataSet.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSetTableModel.h"

namespace {

// The fixture of the list tests. It holds the window under test in a guarded pointer, and its
// helpers work on that window the way a user would: type a search, click a title, read what the
// list then holds. The message recorder msg_ and the database helpers come from the base class.
class CadastroPadraoLista : public TesteCadastroBase {
  protected:
    void TearDown() override {
        // A test may already have deleted its window. The QPointer is null by then and deleting
        // null does nothing, so no window is destroyed twice. The window goes before the base
        // class clears up.
        delete janela_.data();
        TesteCadastroBase::TearDown();
    }
    // Only the latest window is remembered, so tests that open windows in a loop delete each one
    // before opening the next. Settings a window has to pick up must be in the ini file before
    // this call.
    TF_CadPaiTeste* Abrir(bool comPeriodo = false) {
        janela_ = AbrirJanela(comPeriodo);
        return janela_;
    }
    // Walks the window's own dataset from first to last and leaves its cursor at the end. The
    // values come in the dataset's current order, so a test about content sorts the result first,
    // while a test about ordering compares it as it is.
    static QStringList Coluna(TF_CadPaiTeste* f, const QString& campo) {
        QStringList r;
        TClientDataSet* ds = f->CDS_Dados();
        for (ds->First(); !ds->Eof(); ds->Next())
            r << ds->FieldByName(campo)->AsString();
        return r;
    }
    // Calls the key handler directly after setting the text, because changing the text alone is
    // not relied on to start the search.
    static void Pesquisar(TF_CadPaiTeste* f, const QString& texto) {
        f->E_CampoPesquisaSimples()->setText(texto);
        f->E_CampoPesquisaSimplesKeyPress();
    }
    // Looks the column up by field name, so the title clicks do not depend on how the columns are
    // arranged.
    static int ColunaDe(TF_CadPaiTeste* f, const QString& campo) {
        return f->ModeloLista()->ColunaDoCampo(campo);
    }
    QPointer<TF_CadPaiTeste> janela_;
};

TEST_F(CadastroPadraoLista, QuickSearchFindsTextsAsTyped) {
    // The doubled quote is SQL escaping and stores d'água mineral. The double backslash is C++
    // escaping and stores A\B with a single one. Rows 6 to 8 differ only around that character, so
    // a backslash that got lost or acted as a wildcard would show.
    SQL(
        QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai, dta_tcadpai) VALUES "
                       "(1, 'VENDA A VISTA', '2024-03-05'), (2, 'Revenda', '2024-02-29'), "
                       "(3, 'COMPRA', '2024-03-31'), (4, 'VEN D', '2023-03-10'), "
                       "(5, 'd''água mineral', '2024-04-01'), (6, 'A\\B', NULL), (7, 'AB', NULL), "
                       "(8, 'AXB', NULL);"));
    TF_CadPaiTeste* f = Abrir();
    // The cases below compare descriptions, so they make sense only if the window opens with the
    // description as its search field.
    ASSERT_EQ(f->NomeCampoPesquisaSimples(), QStringLiteral("DES_TCADPAI"));
    struct Caso {
        const char* texto;
        QStringList esperado;
    };
    // "vEnD" has to ignore case and match inside a word, yet "VEN D" stays out because of its
    // blank. "ÁGUA" needs case folding that covers accented letters. "A\B" must not find AB, which
    // LIKE would match if the backslash were taken as its escape character. "Z\" ends in that
    // character and must simply find nothing, and the empty text lists all eight rows.
    const Caso casos[] = {
        {"vEnD", {QStringLiteral("Revenda"), QStringLiteral("VENDA A VISTA")}},
        {"V%A", {QStringLiteral("VENDA A VISTA")}},
        {"D'Água", {QStringLiteral("d'água mineral")}},
        {"ÁGUA", {QStringLiteral("d'água mineral")}},
        {"A\\B", {QStringLiteral("A\\B")}},
        {"Z\\", {}},
        {"",
         {QStringLiteral("A\\B"), QStringLiteral("AB"), QStringLiteral("AXB"),
          QStringLiteral("COMPRA"), QStringLiteral("d'água mineral"), QStringLiteral("Revenda"),
          QStringLiteral("VEN D"), QStringLiteral("VENDA A VISTA")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Messages are cleared per case, so one that turns up belongs to the text just searched.
        msg_->Limpar();
        Pesquisar(f, QString::fromUtf8(c.texto));
        EXPECT_TRUE(msg_->Mensagens().isEmpty()) << msg_->Mensagens().value(0).Texto.toStdString();
        QStringList achados = Coluna(f, QStringLiteral("DES_TCADPAI"));
        // Both lists are sorted because this test is about which rows are found, not about their
        // order.
        achados.sort();
        QStringList esperado = c.esperado;
        esperado.sort();
        EXPECT_EQ(achados, esperado);
    }

    // A date column is searched as people write dates.
    f->DBG_DadosTitleClick(ColunaDe(f, QStringLiteral("DTA_TCADPAI")));
    // A title click also moves the quick search to the clicked column, which is what the next two
    // searches rely on.
    ASSERT_EQ(f->NomeCampoPesquisaSimples(), QStringLiteral("DTA_TCADPAI"));
    // The match is on the date as day/month/year: 05/03/2024 and 31/03/2024 contain "03/2024",
    // while 10/03/2023 and 29/02/2024 do not. That leaves codes 1 and 3.
    Pesquisar(f, QStringLiteral("03/2024"));
    QStringList marco = Coluna(f, QStringLiteral("COD_TCADPAI"));
    marco.sort();
    EXPECT_EQ(marco, (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    // And a number through its text.
    f->DBG_DadosTitleClick(ColunaDe(f, QStringLiteral("COD_TCADPAI")));
    Pesquisar(f, QStringLiteral("7"));
    EXPECT_EQ(Coluna(f, QStringLiteral("COD_TCADPAI")), QStringList{QStringLiteral("7")});
}

TEST_F(CadastroPadraoLista, PeriodFilterListsTheMonthAndFecharStoresIt) {
    SQL(
        QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai, dta_tcadpai) VALUES "
                       "(1, 'MARCO', '2024-03-05'), (2, 'FEVEREIRO', '2024-02-29'), "
                       "(3, 'MARCO 23', '2023-03-10'), (4, 'FIM MARCO', '2024-03-31');"));
    // The file counts months from 1, so "2" is February, whereas the combo box counts from 0 and
    // has March at index 2. Both keys are written before the window opens because they decide what
    // it lists first.
    EscreverIni(QStringLiteral("FILTROPERIODOAUTO"), QStringLiteral("MESPESQUISA"),
                QStringLiteral("2"));
    EscreverIni(QStringLiteral("FILTROPERIODOAUTO"), QStringLiteral("ANOPESQUISA"),
                QStringLiteral("2024"));
    TF_CadPaiTeste* f = Abrir(true);
    EXPECT_FALSE(f->G_FiltroPeriodo()->isHidden());
    EXPECT_EQ(Coluna(f, QStringLiteral("DES_TCADPAI")), QStringList{QStringLiteral("FEVEREIRO")});

    f->CB_MesPeriodoAutomatico()->setCurrentIndex(2);  // Março
    // Changing the month reloads the list without a further click. MARCO 23 stays out although its
    // month fits, since the year is part of the filter.
    QStringList marco = Coluna(f, QStringLiteral("DES_TCADPAI"));
    marco.sort();
    EXPECT_EQ(marco, (QStringList{QStringLiteral("FIM MARCO"), QStringLiteral("MARCO")}));
    EXPECT_TRUE(
        f->AplicarFiltroPeriodo(QStringLiteral("select 1"))
            .contains(QStringLiteral("to_char(BOM.dta_tcadpai,'MM/YYYY') LIKE '%03/2024%'")));

    // The close box stores nothing.
    f->close();
    // The combo box stood on March when the window closed, yet the file still says February.
    EXPECT_EQ(LerIni(QStringLiteral("FILTROPERIODOAUTO"), QStringLiteral("MESPESQUISA")),
              QStringLiteral("2"));

    TF_CadPaiTeste* g = Abrir(true);
    g->CB_MesPeriodoAutomatico()->setCurrentIndex(2);
    g->BB_Fechar()->click();
    // Index 2 is stored as 3, the month counted from 1.
    EXPECT_EQ(LerIni(QStringLiteral("FILTROPERIODOAUTO"), QStringLiteral("MESPESQUISA")),
              QStringLiteral("3"));
    EXPECT_EQ(LerIni(QStringLiteral("FILTROPERIODOAUTO"), QStringLiteral("ANOPESQUISA")),
              QStringLiteral("2024"));

    // Without the box ticked the query is left alone.
    TF_CadPaiTeste* h = Abrir(false);
    EXPECT_EQ(h->AplicarFiltroPeriodo(QStringLiteral("select 1")), QStringLiteral("select 1"));
    EXPECT_TRUE(h->G_FiltroPeriodo()->isHidden());
}

TEST_F(CadastroPadraoLista, WithoutARememberedMonthThePeriodFilterOpensOnTheCurrentMonth) {
    // A new installation writes the keys empty; a broken value counts as none.
    const QDate hoje = QDate::currentDate();
    // Three unusable pairs: both empty, a month past 12, and a year that is not accepted. In the
    // last pair the month 3 is valid by itself but is dropped too, so month and year fall back
    // together.
    for (const auto& [mes, ano] :
         {std::pair{QString(), QString()}, std::pair{QStringLiteral("13"), QStringLiteral("2024")},
          std::pair{QStringLiteral("3"), QStringLiteral("1999")}}) {
        EscreverIni(QStringLiteral("FILTROPERIODOAUTO"), QStringLiteral("MESPESQUISA"), mes);
        EscreverIni(QStringLiteral("FILTROPERIODOAUTO"), QStringLiteral("ANOPESQUISA"), ano);
        TF_CadPaiTeste* f = Abrir(true);
        // QDate counts months from 1 and the combo box from 0, so March is expected at index 2.
        EXPECT_EQ(f->CB_MesPeriodoAutomatico()->currentIndex(), hoje.month() - 1)
            << mes.toStdString() << "/" << ano.toStdString();
        EXPECT_EQ(f->S_AnoPeriodoAutomatico()->value(), hoje.year())
            << mes.toStdString() << "/" << ano.toStdString();
        delete f;
    }
}

TEST_F(CadastroPadraoLista, RowLimitComesFromTheIniFile) {
    SQL(
        QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai) VALUES "
                       "(1, 'A'), (2, 'B'), (3, 'C');"));
    struct Caso {
        const char* valor;
        int linhas;
    };
    // Three rows are stored. "2" cuts the list to two, an empty value falls back to one row, and
    // "0" means no limit, so all three come.
    for (const Caso& c : {Caso{"2", 2}, Caso{"", 1}, Caso{"0", 3}}) {
        SCOPED_TRACE(c.valor);
        EscreverIni(QStringLiteral("OPCOES"), QStringLiteral("NUM_MAX_REG_CAD"),
                    QString::fromUtf8(c.valor));
        TF_CadPaiTeste* f = Abrir();
        EXPECT_EQ(f->CDS_Dados()->RecordCount(), c.linhas);
        delete f;
    }
}

TEST_F(CadastroPadraoLista, TitleClickSortsInMemoryAndAnotherColumnReloads) {
    SQL(
        QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai) VALUES "
                       "(1, 'BETA'), (2, 'ALFA'), (3, 'GAMA');"));
    TF_CadPaiTeste* f = Abrir();
    const int colDes = ColunaDe(f, QStringLiteral("DES_TCADPAI"));
    // This row is added after the window has loaded, and so acts as a marker: it stays absent
    // while the list is merely sorted in memory and appears once the query runs again.
    SQL(QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai) VALUES (4, 'DELTA');"));

    f->DBG_DadosTitleClick(colDes);
    EXPECT_EQ(
        Coluna(f, QStringLiteral("DES_TCADPAI")),
        (QStringList{QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("GAMA")}));
    // Clicks on the same title alternate: ascending, descending, then ascending again. DELTA is
    // missing each time, so none of these clicks went back to the database.
    f->DBG_DadosTitleClick(colDes);
    EXPECT_EQ(
        Coluna(f, QStringLiteral("DES_TCADPAI")),
        (QStringList{QStringLiteral("GAMA"), QStringLiteral("BETA"), QStringLiteral("ALFA")}));
    f->DBG_DadosTitleClick(colDes);
    EXPECT_EQ(Coluna(f, QStringLiteral("DES_TCADPAI")).first(), QStringLiteral("ALFA"));

    f->DBG_DadosTitleClick(ColunaDe(f, QStringLiteral("COD_TCADPAI")));
    EXPECT_EQ(f->NomeCampoPesquisaSimples(), QStringLiteral("COD_TCADPAI"));
    EXPECT_EQ(f->L_CampoPesquisaSimples()->text(), QStringLiteral("Código: "));
    // Code 4 shows up now, which proves that the click on another column ran the query again.
    EXPECT_EQ(Coluna(f, QStringLiteral("COD_TCADPAI")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("4")}));
}

}  // namespace
