// The ICMS adjustment-entry window offscreen and its classes: "Nenhum" as no process, the
// documents tab by the chosen code row, the validity row kept and shown again, the documents'
// checks, a document keyed in its editor, and the documents deleted with their entry.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QProcess>
#include <QToolButton>

#include "EditorFilhoTeste.h"
#include "TesteAjustes.h"
#include "TesteTabelas.h"
#include "U_CadComplementoAjusteICMS.h"
#include "U_CadMovAjusteICMS.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ComplementoAjusteICMS.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_FrameBase.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_MovAjusteICMS.h"
#include "U_Produto.h"
#include "U_TipoAjusteICMS.h"

using namespace TesteAjustes;

namespace {

// Each test starts on freshly loaded records: the rows are in the database before the base fixture
// starts, so a window opened by a test finds its taxpayer, codes and products. The helpers act on
// the window's own dataset and widgets, while the stored result is read back by SQL.
class MovAjusteIcms : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // Both scripts go to the database as one string, so the semicolon is needed to part the
        // last statement of the first from the first statement of the second. Cleaning comes
        // first, so rows left by an interrupted run cannot clash with the inserts.
        TesteBanco::Executar(SQLLimpar() + QLatin1Char(';') + SQLCadastros());
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        // Reverse order of SetUp: the base fixture is taken down first and the rows are deleted
        // after it.
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(SQLLimpar());
    }
    // Hands out the field of the dataset the window itself edits, so a value set through it takes
    // the same path as one from a bound control.
    static TField* Campo(TF_CadMovAjusteICMS* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    }
    // The code row of that validity chosen in the code lookup, as the user picks it.
    static void EscolherCodigo(TF_CadMovAjusteICMS* f, const QString& codigo,
                               const QDate& vigencia) {
        // Loads the lookup with the rows of this one code. SP000001 has two rows, one per
        // validity, so the code alone does not say which one is meant and the date has to be
        // searched for.
        f->LC_CodigoAjuste->SetarValorPadrao(
            TTipoAjusteICMS::SQLComboTipoAjusteICMS(codigo, kContribuinte, true, false));
        TClientDataSet* linhas = f->LC_CodigoAjuste->DataSetLookup();
        // The counter starts at 1 because the first dataset row sits at combo index 1, not 0. A
        // match on the second row leaves i at 2, the index selected below.
        int i = 1;
        for (linhas->First(); !linhas->Eof(); linhas->Next(), ++i)
            if (linhas->FieldByName(QStringLiteral("DTA_VIGENCIA"))->AsDateTime().date() ==
                vigencia)
                break;
        // Reaching the end means no row has that validity. A fatal assertion leaves just this
        // helper, not the test that called it, so the calling test goes on with no code chosen.
        ASSERT_FALSE(linhas->Eof());
        // The field first: showing it selects the code's first row, the user's pick comes after.
        Campo(f, "COD_AJUSTE_ICMS")->SetAsString(codigo);
        // The index is set before the window's handler is called, so the handler works on the row
        // of the wanted validity and not on the one that setting the field had selected.
        f->LC_CodigoAjuste->setCurrentIndex(i);
        f->CodigoAjusteEscolhido();
    }
    // Adds one document row to the entry's list; the callers then click BB_Gravar to store it with
    // the entry. Number and amount are the parameters, so documents of the same entry differ by
    // their number.
    static void Documento(TListaFilhos* lista, const QString& numero, double valor) {
        TClientDataSet* linhas = lista->DataSetControle();
        // Opens the new row that the assignments below fill; Post closes it. Without this call
        // they would act on whatever row is current.
        lista->IncluirFilho();
        linhas->FieldByName(QStringLiteral("COD_FPARTICIPANTE"))
            ->SetAsString(QStringLiteral("CLI1"));
        linhas->FieldByName(QStringLiteral("COD_FPRODUTO"))->SetAsString(QStringLiteral("P1"));
        linhas->FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))->SetAsInteger(0);
        linhas->FieldByName(QStringLiteral("COD_FMODELO"))->SetAsString(QStringLiteral("55"));
        linhas->FieldByName(QStringLiteral("NUM_DOCTO_FISCAL"))->SetAsString(numero);
        linhas->FieldByName(QStringLiteral("DTA_DOCTO_FISCAL"))->SetAsDate(QDate(2024, 3, 2));
        linhas->FieldByName(QStringLiteral("VLR_AJUSTE"))->SetAsFloat(valor);
        linhas->Post();
    }
    // Joins text and detail of the last message shown, or gives an empty string when there was
    // none. The tests print it when a save does not return to the list, so the log tells why it
    // was refused.
    QString UltimaMensagem() const {
        return msg_->Mensagens().isEmpty() ? QString()
                                           : msg_->Mensagens().last().Texto + QLatin1Char('|') +
                                                 msg_->Mensagens().last().Detalhe;
    }
    // A count through the psql client, outside the program's connection.
    static QString ContarPsql(const QString& sql) {
        // A separate connection sees committed rows and nothing else, so a count taken here also
        // proves that the program finished its transaction.
        QProcess p;
        // Unaligned, tuples-only output leaves the bare value, such as 3, with no header or row
        // count to strip.
        p.start(QStringLiteral("psql"), {TesteBanco::ConnInfo(), QStringLiteral("-Atc"), sql});
        // The marker returned when psql does not finish within 30 seconds equals no expected
        // count, so the comparison fails instead of passing by accident. A failed query prints
        // nothing on standard output, and the empty string fails it as well.
        if (!p.waitForFinished(30000))
            return QStringLiteral("<psql>");
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
};

}  // namespace

// One window is used throughout and the rows add up from step to step: entries of 10, 11 and 12
// March, with documents 77 and 78 on the first and 80 on the second. The counts at the end depend
// on all the earlier steps, so adding or removing an entry or document means adjusting them.
TEST_F(MovAjusteIcms, EntryKeepsItsValidityRowItsDocumentsAndNoProcess) {
    auto* f = Abrir<TF_CadMovAjusteICMS>();
    // The list opens on the current month; these entries are of March 2024.
    EXPECT_TRUE(f->CB_PeriodoAuto()->isChecked());
    f->CB_PeriodoAuto()->setChecked(false);
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(Campo(f, "COD_FCONTRIBUINTE")->AsString(), kContribuinte);
    // No code is chosen yet, so nothing asks for documents and their tab starts hidden.
    EXPECT_FALSE(f->AbaComplementoVisivel());
    EXPECT_EQ(f->LC_ProcessoRef->currentText(), QStringLiteral("Nenhum"));
    Campo(f, "COD_FESTABELECIMENTO")->SetAsString(kContribuinte);
    Campo(f, "DTA_AJUSTE")->SetAsDate(QDate(2024, 3, 10));
    // The entry itself may be negative, unlike its documents, whose amounts must be above zero.
    Campo(f, "VLR_AJUSTE")->SetAsFloat(-5);

    // The later validity requires documents, the earlier does not.
    EscolherCodigo(f, QStringLiteral("SP000001"), QDate(2024, 1, 1));
    EXPECT_TRUE(f->AbaComplementoVisivel());
    // Same code, other row: the code field does not change, so the tab and the validity date can
    // follow the choice only if the window reads the chosen row. The sequence ends on the 2024
    // row, because the documents below and the stored date checked later rely on it.
    EscolherCodigo(f, QStringLiteral("SP000001"), QDate(2020, 1, 1));
    EXPECT_FALSE(f->AbaComplementoVisivel());
    EXPECT_EQ(Campo(f, "DTA_VIGENCIA_ICMS")->AsDateTime().date(), QDate(2020, 1, 1));
    EscolherCodigo(f, QStringLiteral("SP000001"), QDate(2024, 1, 1));
    EXPECT_EQ(Campo(f, "DTA_VIGENCIA_ICMS")->AsDateTime().date(), QDate(2024, 1, 1));
    // The document list belongs to the business object behind the form, so the rows are added
    // there and saved by the window's own save button.
    auto* entrada = qobject_cast<TMovAjusteICMS*>(f->ObjetoNegocioFormulario());
    ASSERT_NE(entrada, nullptr);
    Documento(entrada->ListaComplementoAjusteICMS(), QStringLiteral("77"), 2);
    Documento(entrada->ListaComplementoAjusteICMS(), QStringLiteral("78"), 3);
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // concat_ws leaves null values out, so the process is selected as an "is null" test, which
    // prints t. Selecting the column itself would drop it from the text and hide which value was
    // missing.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select concat_ws('|', idt_processo_ref is null, "
                                              "dta_vigencia_icms::date, vlr_ajuste, "
                                              "cnpj_licenca) from tab_mov_ajuste_icms")),
              QStringLiteral("t|2024-01-01|-5.00|%1").arg(kLicenca));
    // The explicit order makes the joined text stable. The licence is part of it because Documento
    // does not set it: the program has to fill it on each document.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select string_agg(concat_ws('|', "
                                              "num_docto_fiscal, vlr_ajuste, cnpj_licenca), ';' "
                                              "order by num_docto_fiscal) from "
                                              "tab_complemento_ajuste_icms")),
              QStringLiteral("77|2.00|%1;78|3.00|%1").arg(kLicenca));

    // A second entry: a document added while the later validity was chosen stays when the
    // earlier one hides the tab.
    f->BB_Incluir()->click();
    // A new entry gets a new business object: the one of the first entry is gone.
    entrada = qobject_cast<TMovAjusteICMS*>(f->ObjetoNegocioFormulario());
    ASSERT_NE(entrada, nullptr);
    Campo(f, "COD_FESTABELECIMENTO")->SetAsString(kContribuinte);
    Campo(f, "DTA_AJUSTE")->SetAsDate(QDate(2024, 3, 11));
    // Zero is the other amount that an entry accepts and a document does not.
    Campo(f, "VLR_AJUSTE")->SetAsFloat(0);
    EscolherCodigo(f, QStringLiteral("SP000001"), QDate(2024, 1, 1));
    // Added while the tab is visible; the switch to the 2020 row that follows hides the tab but
    // must not drop the row.
    Documento(entrada->ListaComplementoAjusteICMS(), QStringLiteral("80"), 1);
    EscolherCodigo(f, QStringLiteral("SP000001"), QDate(2020, 1, 1));
    EXPECT_FALSE(f->AbaComplementoVisivel());
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // Documents 77 and 78 of the first entry plus 80 of the second. A count of 2 would mean the
    // hidden document was lost.
    EXPECT_EQ(ContarPsql(QStringLiteral("select count(*) from tab_complemento_ajuste_icms")),
              QStringLiteral("3"));

    // Reopened, each entry shows the code row of its own validity; its key stays locked.
    const struct {
        // The adjustment date tells the entries apart, as taxpayer, establishment and code are the
        // same in both.
        QDate data;
        // False for the second entry although document 80 is stored under it: the chosen validity
        // row decides, not the presence of documents.
        bool aba;
        // The two texts differ by the final word, so a match proves that the right validity was
        // found and not just the right code.
        const char* descricao;
    } casos[] = {{QDate(2024, 3, 10), true, "SP000001 - Outros debitos"},
                 {QDate(2024, 3, 11), false, "SP000001 - Outros debitos antigo"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        // Editing works on the current row of the list, so the entry is located before BB_Alterar
        // is clicked.
        ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("DTA_AJUSTE"), c.data));
        f->BB_Alterar()->click();
        ASSERT_EQ(f->TipoOperacao(), toAlteracao);
        EXPECT_EQ(f->AbaComplementoVisivel(), c.aba);
        EXPECT_EQ(f->LC_CodigoAjuste->currentText(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(f->LC_ProcessoRef->currentText(), QStringLiteral("Nenhum"));
        // Establishment, date and code identify the entry, and its documents carry the same
        // values, so they cannot be changed once it exists.
        EXPECT_FALSE(f->LC_Estabelecimento->isEnabled());
        EXPECT_FALSE(f->DTE_Competencia->isEnabled());
        EXPECT_FALSE(f->LC_CodigoAjuste->isEnabled());
        // Saving without a change returns the window to the list, the state the next Locate starts
        // from, and shows that a reopened entry passes its own checks.
        f->BB_Gravar()->click();
        ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    }

    // An entry stored without its code's validity still shows its code.
    TesteBanco::Executar(
        QStringLiteral(
            "INSERT INTO tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, dta_ajuste, "
            "cod_ajuste_icms, vlr_ajuste, cnpj_licenca) VALUES ('%1', '%1', '2024-03-12', "
            "'SP120001', 1, '%2')")
            .arg(kContribuinte, kLicenca));
    // The row was inserted by SQL, past the window, so the list has to be loaded again before
    // Locate can find it.
    f->CarregarListaRegistros();
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("DTA_AJUSTE"), QDate(2024, 3, 12)));
    f->BB_Alterar()->click();
    EXPECT_EQ(f->LC_CodigoAjuste->currentText(), QStringLiteral("SP120001 - Outros creditos ST"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();

    // Deleting the entry takes its two documents with it.
    auto e = TClasseNegocio::Novo<TMovAjusteICMS>(&Conexao());
    // Set before Excluir, since the counts that follow come from another connection and see the
    // deletion only once it is committed.
    e->SetFlgControlaTransacao(true);
    // Taxpayer, establishment, code and date are enough to name the entry. The test does not touch
    // its document list, so the documents have to go without being listed here.
    e->cod_fcontribuinte = kContribuinte;
    e->cod_festabelecimento = kContribuinte;
    e->cod_ajuste_icms = QStringLiteral("SP000001");
    e->dta_ajuste = TDateTime::FromQDate(QDate(2024, 3, 10));
    e->SetTipoOperacao(toExclusao);
    e->Excluir();
    EXPECT_EQ(ContarPsql(QStringLiteral("select count(*) from tab_complemento_ajuste_icms where "
                                        "dta_ajuste = '2024-03-10'")),
              QStringLiteral("0"));
    // Document 80 belongs to the entry of 11 March and must survive, which shows that the deletion
    // went by the whole key and not by the code alone.
    EXPECT_EQ(ContarPsql(QStringLiteral("select count(*) from tab_complemento_ajuste_icms")),
              QStringLiteral("1"));
    // Three entries were stored, two through the window and one by SQL, and one was deleted.
    EXPECT_EQ(ContarPsql(QStringLiteral("select count(*) from tab_mov_ajuste_icms")),
              QStringLiteral("2"));
}

// Works on the business classes without a window, so the texts compared are the refusals returned
// by the insert itself.
TEST_F(MovAjusteIcms, DocumentChecksAndTheCodesOfferedForEntries) {
    auto e = TClasseNegocio::Novo<TMovAjusteICMS>(&Conexao());
    e->Setcnpj_licenca(kLicenca);
    e->cod_fcontribuinte = kContribuinte;
    e->cod_festabelecimento = kContribuinte;
    e->cod_ajuste_icms = QStringLiteral("SP000001");
    e->dta_ajuste = TDateTime::FromQDate(QDate(2024, 3, 12));
    // An empty string means the insert succeeded; otherwise it holds the refusal. The test stops
    // here on a refusal because the documents need this entry as their parent.
    ASSERT_EQ(TesteRegistros::Incluir(*e), QString());
    // Built with the entry as its parent, from which it takes the code and the licence; the test
    // sets neither on the document.
    TComplementoAjusteICMS d(&Conexao(), e.get());
    EXPECT_EQ(d.cod_ajuste_icms, QStringLiteral("SP000001"));
    EXPECT_EQ(d.cnpj_licenca(), kLicenca);
    d.cod_fparticipante = QStringLiteral("CLI1");
    d.cod_fproduto = QStringLiteral("P1");
    d.num_docto_fiscal = QStringLiteral("90");
    d.dta_docto_fiscal = TDateTime::FromQDate(QDate(2024, 3, 1));
    d.cod_fmodelo = QStringLiteral("55");
    // Both sides of the limit: zero is refused just like a negative amount, and with the same
    // text.
    for (double valor : {0.0, -1.0}) {
        d.vlr_ajuste = valor;
        EXPECT_EQ(TesteRegistros::Incluir(d),
                  QStringLiteral("O Valor do Ajuste do Item é de preenchimento Obrigatório!"));
    }
    // The amount becomes valid in the same step, so the missing model is the one thing changed for
    // the worse and the message can be tied to it.
    d.cod_fmodelo.clear();
    d.vlr_ajuste = 1;
    EXPECT_EQ(TesteRegistros::Incluir(d),
              QStringLiteral("O Modelo do Docto. Fiscal é de preenchimento Obrigatório!"));
    // None of the three refused inserts may leave a row behind.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select count(*) from tab_complemento_ajuste_icms")),
              QStringLiteral("0"));
    // Code and date are missing too, yet the establishment is the one reported, so this also fixes
    // which check answers first.
    auto vazio = TClasseNegocio::Novo<TMovAjusteICMS>(&Conexao());
    vazio->cod_fcontribuinte = kContribuinte;
    EXPECT_EQ(TesteRegistros::Incluir(*vazio),
              QStringLiteral("O campo código do estabelecimento é de preenchimento obrigatório."));

    // Only codes for separate entries, ICMS and ICMS-ST, every validity, this taxpayer's.
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), TTipoAjusteICMS::SQLComboTipoAjusteICMS(
                                                  QString(), kContribuinte, true, false)),
              (QStringList{QStringLiteral("SP000001"), QStringLiteral("SP000001"),
                           QStringLiteral("SP120001")}));
}

TEST_F(MovAjusteIcms, AnEntryTakesOnlyALedgerCodeInTheOfficialForm) {
    // The ledgers read the code by position: any other form would count in none of them.
    const QString contar = QStringLiteral("select count(*) from tab_mov_ajuste_icms");
    // Taken before the attempts and compared after them, so the check holds whatever number of
    // entries is already stored.
    const QString antes = Valor(Conexao(), contar);
    // Each code breaks the form of SP000001, two capitals and six digits, in one way: small
    // letters, a letter among the digits, a leading space, one digit too few, one too many, two
    // too many.
    for (const char* codigo :
         {"sp000001", "SPX00001", " SP000001", "SP00001", "SP0000011", "SP10090001"}) {
        auto e = TClasseNegocio::Novo<TMovAjusteICMS>(&Conexao());
        e->Setcnpj_licenca(kLicenca);
        e->cod_fcontribuinte = kContribuinte;
        e->cod_festabelecimento = kContribuinte;
        e->cod_ajuste_icms = QString::fromLatin1(codigo);
        e->dta_ajuste = TDateTime::FromQDate(QDate(2024, 3, 12));
        const QString recusa = TesteRegistros::Incluir(*e);
        // The refusal must name the field and repeat the code between quotes, which is what makes
        // a leading space visible to the user. The other fields match the entry accepted in the
        // previous test, so the code is the sole reason to refuse.
        EXPECT_TRUE(
            recusa.contains(QStringLiteral("Cód. Ajuste")) &&
            recusa.contains(QLatin1Char('"') + QString::fromLatin1(codigo) + QLatin1Char('"')))
            << codigo << ": " << recusa.toStdString();
    }
    EXPECT_EQ(Valor(Conexao(), contar), antes);
}

// A document keyed in its editor takes the entry's key and the chosen product's activity type
// and is stored with the entry.
TEST_F(MovAjusteIcms, DocumentoDigitadoNoEditorGravaComOLancamento) {
    auto* f = Abrir<TF_CadMovAjusteICMS>();
    f->CB_PeriodoAuto()->setChecked(false);
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    Campo(f, "COD_FESTABELECIMENTO")->SetAsString(kContribuinte);
    Campo(f, "DTA_AJUSTE")->SetAsDate(QDate(2024, 3, 10));
    Campo(f, "VLR_AJUSTE")->SetAsFloat(-5);
    EscolherCodigo(f, QStringLiteral("SP000001"), QDate(2024, 1, 1));
    ASSERT_TRUE(f->AbaComplementoVisivel());
    // Filled while the editor is open and compared after it has closed, so the values are copied
    // out of its dataset.
    QString chave, tipo;
    // Stays false if the editor never opens or refuses the document, and the assertion below then
    // stops the test before the save.
    bool aceito = false;
    // The first function works on the open editor and the second clicks the button that opens it,
    // so they run in the opposite order to how they are written.
    EXPECT_TRUE(EditorFilhoTeste::NoEditor<TF_CadComplementoAjusteICMS>(
        [&](TF_CadComplementoAjusteICMS* ed) {
            TClientDataSet* d = ed->DataSetFilho();
            // Read before any field is filled, so the values can only be those the editor received
            // from the entry being keyed.
            chave = QStringList({d->FieldByName(QStringLiteral("COD_FESTABELECIMENTO"))->AsString(),
                                 d->FieldByName(QStringLiteral("COD_AJUSTE_ICMS"))->AsString(),
                                 d->FieldByName(QStringLiteral("DTA_AJUSTE"))
                                     ->AsDateTime()
                                     .date()
                                     .toString(Qt::ISODate)})
                        .join(QLatin1Char('|'));
            d->FieldByName(QStringLiteral("COD_FPARTICIPANTE"))
                ->SetAsString(QStringLiteral("CLI1"));
            d->FieldByName(QStringLiteral("COD_FPRODUTO"))->SetAsString(QStringLiteral("P1"));
            // The lookup must hold the row of P1 before ProdutoEscolhido runs, because the
            // activity type is expected from the chosen product. Here the test does not set that
            // field, whereas Documento writes it by hand.
            ed->LC_Produto->SetarValorPadrao(
                TProduto::SQLComboProduto(QStringLiteral("P1"), kContribuinte));
            ed->ProdutoEscolhido();
            tipo = d->FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))->AsString();
            d->FieldByName(QStringLiteral("COD_FMODELO"))->SetAsString(QStringLiteral("55"));
            d->FieldByName(QStringLiteral("NUM_DOCTO_FISCAL"))->SetAsString(QStringLiteral("91"));
            d->FieldByName(QStringLiteral("DTA_DOCTO_FISCAL"))->SetAsDate(QDate(2024, 3, 2));
            d->FieldByName(QStringLiteral("VLR_AJUSTE"))->SetAsFloat(5);
            // The result is read right after the click, while the editor still exists.
            ed->BB_Confirmar()->click();
            aceito = ed->result() == QDialog::Accepted;
        },
        [f] { f->FM_Complemento->TB_Incluir()->click(); }));
    EXPECT_EQ(chave, QStringLiteral("%1|SP000001|2024-03-10").arg(kContribuinte));
    EXPECT_EQ(tipo, QStringLiteral("0"));
    ASSERT_TRUE(aceito) << UltimaMensagem().toStdString();
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // The activity type 0 reaches the table too, so the value taken from the product is stored and
    // not just shown.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select concat_ws('|', num_docto_fiscal, "
                                              "cod_fproduto, cod_ftipo_ativ_item, vlr_ajuste) "
                                              "from tab_complemento_ajuste_icms")),
              QStringLiteral("91|P1|0|5.00"));
}
