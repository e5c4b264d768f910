// The invoice register window offscreen: a new invoice's defaults and bookkeeping key, the
// instalments entered through the frame with the totals and the key lock, the last due date
// after an instalment is deleted, and the link dialog writing each tick at once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "BancoEsquemaTeste.h"
#include "PeriodoEscritaTeste.h"
#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_CadFaturaNF.h"
#include "U_CadFaturaNFParcela.h"
#include "U_ClientDataSet.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DataSetTableModel.h"
#include "U_FaturaNF.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_InterfaceVinculoFaturaNF.h"
#include "U_JanelasDocumentos.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_MenuPrincipalTabela.h"
#include "U_RegistroJanelas.h"

using TesteRegistros::kContribuinte;
using TesteRegistros::kLicenca;

namespace {

// Drives the invoice window, its instalment frame and the link dialog against a real database,
// then reads the stored rows back by SQL. The fixture seeds a taxpayer, two establishments and
// participant P01, and empties the invoice, instalment, note and bookkeeping tables before and
// after each test. Tests that need a stored invoice write it with FaturaGuardada, and notes with
// Nota, before the window opens; AbrirParaAlteracao then finds the row and puts the window in
// change mode. Unsaved state is read from the window's dataset, saved state from queries of the
// tables.
const QString kEstab = QStringLiteral("11222333000262");

class CadFaturaNFJanela : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // The cleaning comes first in the batch, so rows left by an interrupted run cannot reach
        // the test. SQLLimpar does not touch establishments or participants, so those inserts must
        // tolerate rows that already exist. The first establishment has the taxpayer's own code,
        // which the new-invoice test expects as the default.
        TesteBanco::Executar(
            SQLLimpar() + QLatin1Char(';') + TesteRegistros::SQLContribuintes() +
            QStringLiteral(";INSERT INTO tab_festabelecimento (cod_fcontribuinte, "
                           "cod_festabelecimento, nom_estabelecimento, cnpj_licenca) "
                           "VALUES ('%1', '%1', 'Matriz', '%2'), ('%1', '%3', 'Filial', "
                           "'%2') ON CONFLICT DO NOTHING;"
                           "INSERT INTO tab_fparticipante (cod_fcontribuinte, "
                           "cod_fparticipante, nom_participante, cod_fmunicipio, "
                           "cnpj_licenca) VALUES ('%1', 'P01', 'Fornecedor', 4106902, "
                           "'%2') ON CONFLICT DO NOTHING")
                .arg(kContribuinte, kLicenca, kEstab));
        TesteJanelaTabela::SetUp();
    }
    // Undoes SetUp in reverse order: the base class finishes first, then the rows go.
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(SQLLimpar());
    }
    // Instalments are deleted before the invoices whose key they carry. The deletes have no
    // condition, which is what lets the tests select from tab_fatura_nf without a filter and
    // expect a single row.
    static QString SQLLimpar() {
        return QStringLiteral(
            "DELETE FROM tab_fatura_nf_parcela; DELETE FROM tab_fatura_nf; "
            "DELETE FROM tab_fdocto_fiscal; DELETE FROM tab_fescrita_fiscal");
    }
    static TField* Campo(TF_CadFaturaNF* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }
    // Text and detail of the newest message joined by '|', or an empty string when there is none,
    // since last() needs a non-empty list. The asserts print it, so a refused save shows its
    // reason.
    QString UltimaMensagem() const {
        if (msg_->Mensagens().isEmpty())
            return QString();
        return msg_->Mensagens().last().Texto + QLatin1Char('|') + msg_->Mensagens().last().Detalhe;
    }
    // One instalment entered through the frame's "Incluir" and the instalment editor.
    static void IncluirParcela(TF_CadFaturaNF* f, int Numero, const QDate& Vencimento,
                               const QString& Valor) {
        // The click on TB_Incluir below opens the editor modally and returns only after it closes,
        // so the code that fills it has to be queued beforehand. The zero timer fires once the
        // editor's own event loop is running. Captures are by value, so the lambda holds its own
        // copies of the arguments.
        QTimer::singleShot(0, [=] {
            auto* editor = qobject_cast<TF_CadFaturaNFParcela*>(QApplication::activeModalWidget());
            // A fatal assertion here leaves only the lambda; the test that called IncluirParcela
            // continues.
            ASSERT_NE(editor, nullptr);
            editor->E_NumParcela->setText(QString::number(Numero));
            editor->E_DataVencimento->SetData(Vencimento);
            TClientDataSet* ds = editor->DataSetFilho();
            ds->FieldByName(QStringLiteral("NUM_PARCELA"))->SetAsInteger(Numero);
            // The value goes straight to the field as Currency, parsed from text with a decimal
            // comma such as "100,01".
            ds->FieldByName(QStringLiteral("VLR_PARCELA"))
                ->SetAsCurrency(Currency::FromString(Valor));
            editor->BB_Confirmar()->click();
        });
        f->FM_ParcelasFatura->TB_Incluir()->click();
    }
    // The stored invoice of the row, opened for change (the list without its period filter).
    void AbrirParaAlteracao(TF_CadFaturaNF* f, const QString& Numero) {
        // The filter has to be off before the list is loaded, because Locate searches only the
        // rows the list brought in. BB_Alterar then works on the row Locate made current.
        f->CB_PeriodoAuto()->setChecked(false);
        f->CarregarListaRegistros();
        ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_FATURA_NF"), Numero));
        f->BB_Alterar()->click();
        ASSERT_EQ(f->TipoOperacao(), toAlteracao) << UltimaMensagem().toStdString();
    }
    // An invoice of P01 at the branch, dated 15/12/2015, with its instalments "dd/mm/yyyy=value"
    // and the header totals the window keeps.
    void FaturaGuardada(const QString& Numero, const QStringList& Parcelas) {
        // Parcelas must hold at least one entry and be in date order: the first and last entries
        // become the header's first and last due dates without sorting. The totals are computed
        // here, so the window is tested against a header it did not write itself.
        QString parcelas;
        QStringList datas;
        double total = 0;
        int n = 0;
        for (const QString& p : Parcelas) {
            // "10/01/2016=100" gives the date 2016-01-10 and the value 100. The value is pasted
            // into the SQL as written, so cents need a decimal point ("100.01"), unlike the comma
            // that IncluirParcela takes.
            const QStringList partes = p.split(QLatin1Char('='));
            const QString d =
                QDate::fromString(partes.at(0), QStringLiteral("dd/MM/yyyy")).toString(Qt::ISODate);
            datas << d;
            total += partes.at(1).toDouble();
            // Each arg() call fills the lowest markers still open: the three texts take %1 to %3,
            // ++n takes %4 (1 for the first instalment) and the last group %5 to %7. The leading
            // semicolon lets the statement be appended to the header's insert.
            parcelas += QStringLiteral(
                            ";INSERT INTO tab_fatura_nf_parcela (cod_fcontribuinte, "
                            "cod_festabelecimento, cod_fparticipante, cod_fatura_nf, "
                            "cod_fsistema, chv_escrita, num_parcela, dta_vencimento, vlr_parcela, "
                            "flg_status_reg, cnpj_licenca) VALUES ('%1', '%2', 'P01', '%3', "
                            "'LEDRAVON01', 201512, %4, date '%5', %6, 1, '%7')")
                            .arg(kContribuinte, kEstab, Numero)
                            .arg(++n)
                            .arg(d, partes.at(1), kLicenca);
        }
        // The header is inserted ahead of its instalments, in one batch. Both carry the key
        // 201512, which agrees with the fixed date 2015-12-15. For 100, 100 and 100.01 the header
        // gets 3 instalments and a total of 300.01.
        TesteBanco::Executar(
            QStringLiteral(
                "INSERT INTO tab_fatura_nf (cod_fcontribuinte, cod_festabelecimento, "
                "cod_fparticipante, cod_fatura_nf, des_fatura_nf, flg_ind_emitente, "
                "flg_ind_titulo, num_parcelas, vlr_total_parcelas, dta_primeiro_vencimento, "
                "dta_ultimo_vencimento, dta_escrita_fiscal, cod_fsistema, flg_status_reg, "
                "chv_escrita, cnpj_licenca) VALUES ('%1', '%2', 'P01', '%3', 'Duplicatas', '0', "
                "'00', %4, %5, date '%6', date '%7', date '2015-12-15', 'LEDRAVON01', 1, "
                "201512, '%8')")
                .arg(kContribuinte, kEstab, Numero)
                .arg(n)
                .arg(total, 0, 'f', 2)
                .arg(datas.first(), datas.last(), kLicenca) +
            parcelas);
    }
    // A note of P01 at the branch, model "01", term payment unless said otherwise.
    static void Nota(qint64 Codigo, const QDate& Data, const QString& Valor,
                     const QString& Modelo = QStringLiteral("01")) {
        // Codigo serves as both the code and the number of the note, Data as both dates and Valor
        // as both amounts. The period key comes from the date: 2014-12-02 gives 2014 * 100 + 12 =
        // 201412. The invoice columns are left out, so a note starts unlinked.
        TesteBanco::Executar(
            QStringLiteral(
                "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fmodelo, flg_pagto, "
                "num_docto_fiscal, dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
                "vlr_merc_serv, cod_fsistema, chv_escrita, cnpj_licenca) VALUES ('%1', '%2', %3, "
                "'2', 'P01', '%4', '1', %3, date '%5', date '%5', %6, %6, 'LEDRAVON01', %7, '%8')")
                .arg(kContribuinte, kEstab)
                .arg(Codigo)
                .arg(Modelo, Data.toString(Qt::ISODate), Valor)
                .arg(Data.year() * 100 + Data.month())
                .arg(kLicenca));
    }
};

TEST_F(CadFaturaNFJanela, ANewInvoiceTakesItsInstalmentsAndLocksItsKey) {
    auto* f = Abrir<TF_CadFaturaNF>();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(Campo(f, "FLG_IND_EMITENTE")->AsString(), QStringLiteral("0"));
    EXPECT_EQ(Campo(f, "COD_FSISTEMA")->AsString(), QStringLiteral("LEDRAVON01"));
    EXPECT_EQ(Campo(f, "FLG_STATUS_REG")->AsInteger(), 1);
    EXPECT_EQ(Campo(f, "COD_FCONTRIBUINTE")->AsString(), kContribuinte);
    // No establishment yet: the taxpayer's own, which becomes the default.
    EXPECT_EQ(Campo(f, "COD_FESTABELECIMENTO")->AsString(), kContribuinte);
    EXPECT_EQ(f->EstabelecimentoPadrao(), kContribuinte);
    EXPECT_FALSE(f->LBC_Sistema->isEnabled());
    // The link tab stays hidden while the invoice is being inserted; the DP-8 test finds it
    // visible in change mode.
    EXPECT_FALSE(f->PC_Dados()->isTabVisible(f->PC_Dados()->indexOf(f->TS_Vinculo)));
    // isHidden() reads the widget's own flag, so the check does not depend on whether its parent
    // or tab page is showing.
    EXPECT_TRUE(f->G_Parcelamento->isHidden());

    // The bookkeeping key follows every change of the date.
    f->E_DataDocto->SetData(QDate(2015, 11, 30));
    // The key is year * 100 + month: 2015 * 100 + 11 = 201511. The second date proves it is
    // recomputed and not just filled once.
    EXPECT_EQ(Campo(f, "CHV_ESCRITA")->AsInteger(), 201511);
    f->E_DataDocto->SetData(QDate(2015, 12, 15));
    EXPECT_EQ(Campo(f, "CHV_ESCRITA")->AsInteger(), 201512);

    Campo(f, "COD_FESTABELECIMENTO")->SetAsString(kEstab);
    Campo(f, "COD_FPARTICIPANTE")->SetAsString(QStringLiteral("P01"));
    // Establishment and participant are not enough: the instalment group appears only once the
    // invoice number is set too, since instalment rows repeat all three.
    EXPECT_TRUE(f->G_Parcelamento->isHidden());
    Campo(f, "COD_FATURA_NF")->SetAsString(QStringLiteral("DP-7"));
    EXPECT_FALSE(f->G_Parcelamento->isHidden());
    EXPECT_TRUE(f->E_NumDocto->isEnabled());
    EXPECT_TRUE(f->E_DataDocto->isEnabled());

    IncluirParcela(f, 1, QDate(2016, 1, 10), QStringLiteral("100"));
    // The first instalment locks the key.
    EXPECT_FALSE(f->E_NumDocto->isEnabled());
    // Instalment rows repeat these parts of the key, the date through chv_escrita, so editing them
    // now would separate the header from the rows already entered.
    EXPECT_FALSE(f->E_DataDocto->isEnabled());
    EXPECT_FALSE(f->cb_Participante->isEnabled());
    EXPECT_FALSE(f->E_Estabelecimento->isEnabled());
    IncluirParcela(f, 2, QDate(2016, 2, 10), QStringLiteral("100"));
    IncluirParcela(f, 3, QDate(2016, 3, 10), QStringLiteral("100,01"));
    // The header follows the instalments before anything is saved: 100 + 100 + 100.01 = 300.01.
    // The uneven third value would expose a total worked out as count times value.
    EXPECT_EQ(Campo(f, "NUM_PARCELAS")->AsInteger(), 3);
    EXPECT_EQ(Campo(f, "VLR_TOTAL_PARCELAS")->AsCurrency(),
              Currency::FromString(QStringLiteral("300,01")));
    EXPECT_EQ(Campo(f, "DTA_PRIMEIRO_VENCIMENTO")->AsDate(), QDate(2016, 1, 10));
    EXPECT_EQ(Campo(f, "DTA_ULTIMO_VENCIMENTO")->AsDate(), QDate(2016, 3, 10));

    f->BB_Gravar()->click();
    // A return to toBrowser is the sign that the save went through; a refused one leaves the
    // window in its editing state, as the closed-period test shows.
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // concat_ws skips nulls, so a column left null would shorten the text and fail the comparison.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select concat_ws('|', cod_festabelecimento, cod_fatura_nf, chv_escrita, "
                  "num_parcelas, vlr_total_parcelas, dta_primeiro_vencimento, "
                  "dta_ultimo_vencimento, cod_fsistema, cnpj_licenca) from tab_fatura_nf")),
              QStringLiteral("%1|DP-7|201512|3|300.01|2016-01-10|2016-03-10|LEDRAVON01|%2")
                  .arg(kEstab, kLicenca));
    // Ordering inside string_agg keeps the text independent of the order in which rows are stored.
    // Each row must have received the header's period key and the licence.
    EXPECT_EQ(
        Valor(QStringLiteral("select string_agg(concat_ws('|', num_parcela, "
                             "vlr_parcela, chv_escrita, cnpj_licenca), ';' order by "
                             "num_parcela) from tab_fatura_nf_parcela where cod_fatura_nf "
                             "= 'DP-7' and cod_festabelecimento = '%1'")
                  .arg(kEstab)),
        QStringLiteral("1|100.00|201512|%1;2|100.00|201512|%1;3|100.01|201512|%1").arg(kLicenca));
}

TEST_F(CadFaturaNFJanela, DeletingTheLastInstalmentMovesTheLastDueDate) {
    FaturaGuardada(QStringLiteral("DP-8"),
                   {QStringLiteral("10/01/2016=100"), QStringLiteral("10/02/2016=100"),
                    QStringLiteral("10/03/2016=100.01")});
    auto* f = Abrir<TF_CadFaturaNF>();
    AbrirParaAlteracao(f, QStringLiteral("DP-8"));
    EXPECT_EQ(Campo(f, "NUM_PARCELAS")->AsInteger(), 3);
    EXPECT_EQ(Campo(f, "VLR_TOTAL_PARCELAS")->AsCurrency(),
              Currency::FromString(QStringLiteral("300,01")));
    EXPECT_TRUE(f->PC_Dados()->isTabVisible(f->PC_Dados()->indexOf(f->TS_Vinculo)));
    // Linking is allowed here because no closed period was inserted; the DP-9 test sets one up and
    // finds the button disabled.
    EXPECT_TRUE(f->BB_Vincular->isEnabled());
    // An invoice that already has instalments opens with its number locked, without waiting for a
    // new one to be entered.
    EXPECT_FALSE(f->E_NumDocto->isEnabled());
    EXPECT_FALSE(f->LBC_Sistema->isEnabled());

    auto* fatura = qobject_cast<TFaturaNF*>(f->ObjetoNegocioFormulario());
    ASSERT_NE(fatura, nullptr);
    // The business object's list and the frame work on the same records, so Last() puts the cursor
    // on instalment 3 and the frame's delete removes that one: 300.01 - 100.01 = 200.00.
    TClientDataSet* parcelas = fatura->ListaParcelas()->DataSetControle();
    parcelas->Last();
    f->FM_ParcelasFatura->TB_Excluir()->click();
    EXPECT_EQ(Campo(f, "NUM_PARCELAS")->AsInteger(), 2);
    EXPECT_EQ(Campo(f, "VLR_TOTAL_PARCELAS")->AsCurrency(),
              Currency::FromString(QStringLiteral("200")));
    // The row marked for deletion no longer gives the last due date.
    EXPECT_EQ(Campo(f, "DTA_PRIMEIRO_VENCIMENTO")->AsDate(), QDate(2016, 1, 10));
    EXPECT_EQ(Campo(f, "DTA_ULTIMO_VENCIMENTO")->AsDate(), QDate(2016, 2, 10));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // The count over the instalment table shows that saving removed the row itself and did not
    // just lower the header's figures.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', num_parcelas, vlr_total_parcelas, "
                                   "dta_ultimo_vencimento, (select count(*) from "
                                   "tab_fatura_nf_parcela)) from tab_fatura_nf")),
              QStringLiteral("2|200.00|2016-02-10|2"));
}

TEST_F(CadFaturaNFJanela, AnInvoiceOfAClosedPeriodOpensButNeitherLinksNorSaves) {
    FaturaGuardada(QStringLiteral("DP-9"), {QStringLiteral("10/01/2016=100")});
    // The row covers December 2015, the month of the invoice's bookkeeping date. The instalment
    // falls due in January 2016, so the refusal goes by the invoice's date and not by the due
    // date.
    PeriodoEscritaTeste::InserirLinha(Conexao(), kLicenca, kContribuinte, kEstab,
                                      QStringLiteral("F"), QDate(2015, 12, 1), QStringLiteral("F"));
    auto* f = Abrir<TF_CadFaturaNF>();
    AbrirParaAlteracao(f, QStringLiteral("DP-9"));
    EXPECT_FALSE(f->BB_Vincular->isEnabled());
    // The dataset accepts the edit; the refusal comes only at the save, which leaves the window in
    // change mode and the stored description as it was.
    Campo(f, "DES_FATURA_NF")->SetAsString(QStringLiteral("Mudada"));
    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_TRUE(UltimaMensagem().contains(QStringLiteral("período fechado")))
        << UltimaMensagem().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select des_fatura_nf from tab_fatura_nf")),
              QStringLiteral("Duplicatas"));
}

TEST_F(CadFaturaNFJanela, EachTickLinksANoteAtOnce) {
    FaturaGuardada(QStringLiteral("DP-10"),
                   {QStringLiteral("20/06/2015=150"), QStringLiteral("20/07/2015=150")});
    // The first due date, 20/06/2015, sets a range that includes both ends: note 1 at exactly 200
    // days and note 3 on the day itself qualify, while note 2 at 201 days and note 4 one day late
    // do not.
    Nota(1, QDate(2014, 12, 2), QStringLiteral("100"));  // 200 days before the first due date
    Nota(2, QDate(2014, 12, 1), QStringLiteral("70"));   // one day earlier
    Nota(3, QDate(2015, 6, 20), QStringLiteral("200"));  // on the first due date
    Nota(4, QDate(2015, 6, 21), QStringLiteral("30"));   // after it
    // Its date lies inside the range, so only its model, 55 instead of 01, keeps it out.
    Nota(5, QDate(2015, 3, 1), QStringLiteral("40"), QStringLiteral("55"));
    auto* f = Abrir<TF_CadFaturaNF>();
    AbrirParaAlteracao(f, QStringLiteral("DP-10"));
    EXPECT_EQ(f->CDS_NFVinculada()->RecordCount(), 0);

    // The test owns the dialog and uses show(), which returns at once, so no timer is needed here
    // as it is for the instalment editor.
    std::unique_ptr<TF_InterfaceVinculoFaturaNF> d(f->CriarDialogoVinculo());
    ASSERT_NE(d, nullptr);
    d->show();
    EXPECT_EQ(d->L_NumDocto->text(), QStringLiteral("DP-10"));
    EXPECT_EQ(d->L_ValorTotal->text(), QStringLiteral("300,00"));
    EXPECT_EQ(d->L_PrimeiroVencimento->text(), QStringLiteral("20/06/2015"));
    EXPECT_EQ(d->L_UltimoVencimento->text(), QStringLiteral("20/07/2015"));
    // The dialog opens on the linked notes only, hence no rows and a selected value of zero until
    // RB_Todas lists the candidates.
    EXPECT_TRUE(d->RB_Vinculadas->isChecked());
    EXPECT_EQ(d->CDS_Notas()->RecordCount(), 0);
    EXPECT_EQ(d->L_ValorSelecionado->text(), QStringLiteral("0,00"));
    d->RB_Todas->click();
    QStringList codigos;
    TClientDataSet* notas = d->CDS_Notas();
    for (notas->First(); !notas->Eof(); notas->Next())
        codigos << notas->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL"))->AsString();
    // Sorting the codes makes the check independent of the order in which the dialog lists them.
    codigos.sort();
    EXPECT_EQ(codigos, QStringList({QStringLiteral("1"), QStringLiteral("3")}));

    // Ticking note 3 writes its link at once, seen from another connection.
    ASSERT_TRUE(notas->Locate(QStringLiteral("COD_FDOCTO_FISCAL"), 3));
    // RecNo counts from 1 and model rows from 0, so the first record is row 0.
    const int linha = notas->RecNo() - 1;
    // The column is looked up by field name, so rearranging the grid does not break the test.
    const QModelIndex celula = d->DBG_Notas->Modelo()->index(
        linha, d->DBG_Notas->Modelo()->ColunaDoCampo(QStringLiteral("FLG_NOTA_VINCULADA")));
    // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // grid itself.
    QTest::mouseClick(d->DBG_Notas->viewport(), Qt::LeftButton, {},
                      d->DBG_Notas->visualRect(celula).center());
    // Another connection sees only committed data, so finding the link there proves it was written
    // without any save step.
    auto outra = BancoEsquemaTeste::NovaConexao();
    // coalesce keeps a place for each null, which concat_ws would drop; an unlinked note therefore
    // reads "-|-|-".
    const QString vinculo = QStringLiteral(
        "select concat_ws('|', coalesce(cod_fatura_nf, '-'), coalesce(cod_sistema_fatura, '-'), "
        "coalesce(chv_escrita_fatura::text, '-')) from tab_fdocto_fiscal where "
        "cod_fdocto_fiscal = 3");
    EXPECT_EQ(BancoEsquemaTeste::Valor(*outra, vinculo), QStringLiteral("DP-10|LEDRAVON01|201512"));
    EXPECT_EQ(d->L_ValorSelecionado->text(), QStringLiteral("200,00"));
    d->RB_Vinculadas->click();
    EXPECT_EQ(d->CDS_Notas()->RecordCount(), 1);
    d->close();
    d.reset();
    // The window's own list is reloaded by this call, and its count goes from 0 to 1.
    f->ListarNotasVinculadas();
    EXPECT_EQ(f->CDS_NFVinculada()->RecordCount(), 1);

    // Unticking clears the three columns.
    std::unique_ptr<TF_InterfaceVinculoFaturaNF> d2(f->CriarDialogoVinculo());
    d2->show();
    ASSERT_EQ(d2->CDS_Notas()->RecordCount(), 1);
    // The new dialog again starts on the linked notes, so note 3 is its sole record and sits on
    // row 0.
    const QModelIndex c2 = d2->DBG_Notas->Modelo()->index(
        0, d2->DBG_Notas->Modelo()->ColunaDoCampo(QStringLiteral("FLG_NOTA_VINCULADA")));
    QTest::mouseClick(d2->DBG_Notas->viewport(), Qt::LeftButton, {},
                      d2->DBG_Notas->visualRect(c2).center());
    EXPECT_EQ(BancoEsquemaTeste::Valor(*outra, vinculo), QStringLiteral("-|-|-"));
    EXPECT_EQ(d2->L_ValorSelecionado->text(), QStringLiteral("0,00"));
}

TEST_F(CadFaturaNFJanela, TheMenuItemOpensTheRegisterWindow) {
    // The windows are registered first because Criar builds the window from the class the menu
    // item names.
    RegistrarJanelasDocumentos();
    const TItemMenu* item = ItemMenuPrincipal(QStringLiteral("MI_Faturamento"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->CaptionItem(), QStringLiteral("Faturas NF Modelo 01/1A - C140/C141"));
    QWidget* w = RegistroJanelas::Criar(item->ClasseJanela(), nullptr);
    // The window is handed to the fixture's list before any later assertion can end the test
    // early.
    janelas_.push_back(w);
    auto* f = qobject_cast<TF_CadFaturaNF*>(w);
    ASSERT_NE(f, nullptr);
    f->show();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Faturas de Notas Fiscais"));
    EXPECT_EQ(f->TituloFormulario(),
              QStringLiteral("Módulo de Cadastro de Faturas de Notas Fiscais"));
    // Comparing meta-object addresses demands TFaturaNF itself; a derived class would not pass.
    EXPECT_EQ(f->ClasseNegocioFormulario(), &TFaturaNF::staticMetaObject);
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
}

}  // namespace
