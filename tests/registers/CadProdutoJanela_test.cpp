// The products' register window with its GTIN editor and last movements, driven offscreen with
// the data module logged in.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "BancoEsquemaTeste.h"
#include "EditorFilhoTeste.h"
#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_CadGTIN.h"
#include "U_CadProduto.h"
#include "U_ClientDataSet.h"
#include "U_DBGridVorstal.h"
#include "U_DescricaoCampoMovimento.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_GTIN.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_Produto.h"
#include "U_TipoAtvItem.h"

using namespace TesteRegistros;

namespace {

// Checks the products' window together with the GTIN rows that hang on a product and the movements
// found for it. SetUp clears products, GTINs and documents and makes sure that the units,
// establishments and participant they refer to exist; Limpar runs again after the window is torn
// down. ProdutoComGTIN stores the product PRD through the business class, and the tests then open
// the window on it or insert another one. Escolher and NoEditor imitate the user's part: picking
// an option in a lookup and working in the modal GTIN editor.
class CadProdutoJanela : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        Limpar();
        // Limpar leaves the units, establishments and participant in place, so these inserts must
        // tolerate rows of an earlier test, hence ON CONFLICT DO NOTHING. The arg call binds to
        // the literal alone and leaves the text of SQLContribuintes() as it is.
        TesteBanco::Executar(
            SQLContribuintes() +
            QStringLiteral(";INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, "
                           "des_unidade, cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%2'), "
                           "('%1', 'CX', 'Caixa', '%2') ON CONFLICT DO NOTHING;"
                           "INSERT INTO tab_festabelecimento (cod_fcontribuinte, "
                           "cod_festabelecimento) VALUES ('%1', '%1'), ('%1', '11222333000262') "
                           "ON CONFLICT DO NOTHING;"
                           "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante) "
                           "VALUES ('%1', 'P01') ON CONFLICT DO NOTHING")
                .arg(kContribuinte, kLicenca));
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        Limpar();
    }
    static void Limpar() {
        // Dependent rows go first: items before documents, GTINs before products. Documents and
        // items are narrowed to the codes used here, while the GTIN and product tables are emptied
        // whole.
        TesteBanco::Executar(
            QStringLiteral("DELETE FROM tab_fdocto_fiscal_item WHERE cod_fproduto = 'PRD';"
                           "DELETE FROM tab_fdocto_fiscal WHERE cod_fparticipante = 'P01';"
                           "DELETE FROM tab_fgtin; DELETE FROM tab_fproduto"));
    }
    // A product of the logged taxpayer with two GTIN codes.
    void ProdutoComGTIN() {
        auto p = TClasseNegocio::Novo<TProduto>(&Conexao());
        p->cod_fcontribuinte = kContribuinte;
        p->Setcnpj_licenca(kLicenca);
        p->cod_fproduto = QStringLiteral("PRD");
        p->des_produto = QStringLiteral("Parafuso");
        p->und_produto = QStringLiteral("UN");
        p->emb_produto = 6;
        p->cod_fsistema = QStringLiteral("LEDRAVON01");
        // The GTINs are child rows in the list's own dataset. Each pass adds a row, fills it and
        // posts it before the next one is added, and Incluir then stores the product with both.
        TClientDataSet* g = p->ListaEAN()->DataSetControle();
        for (const char* codigo : {"7891000315507", "17891000315504"}) {
            p->ListaEAN()->IncluirFilho();
            g->FieldByName(QStringLiteral("COD_GTIN"))->SetAsString(QString::fromLatin1(codigo));
            g->FieldByName(QStringLiteral("UND_GTIN"))->SetAsString(QStringLiteral("UN"));
            g->FieldByName(QStringLiteral("EMB_GTIN"))->SetAsFloat(1);
            g->Post();
        }
        ASSERT_EQ(Incluir(*p), QString());
    }
    // Chooses the option of the value in a lookup, as the user does.
    static void Escolher(TLookupComboVorstal* c, const QString& sql, const QString& valor) {
        // The options are loaded from the SQL first. Qt emits activated only for a user's choice,
        // not for setCurrentIndex, so the signal is emitted by hand once the value matches.
        // Without a match the test fails and the combo stays on its last option.
        c->SetarValorPadrao(sql);
        for (int i = 0; i < c->count(); ++i) {
            c->setCurrentIndex(i);
            if (c->Value() == valor) {
                emit c->activated(i);
                return;
            }
        }
        FAIL() << "no option " << valor.toStdString();
    }
    // Runs `acao` on the GTIN editor once it is shown modally (EditorFilhoTeste).
    static bool NoEditor(const std::function<void(TF_CadGTIN*)>& acao,
                         const std::function<void()>& abrir) {
        // The click in `abrir` does not return while the modal editor is open, so the steps to
        // take in it have to be handed over beforehand.
        return EditorFilhoTeste::NoEditor<TF_CadGTIN>(acao, abrir);
    }
    QString UltimaMensagem() const {
        if (msg_->Mensagens().isEmpty())
            return QString();
        return msg_->Mensagens().last().Texto + QLatin1Char('|') + msg_->Mensagens().last().Detalhe;
    }
};

TEST_F(CadProdutoJanela, ItemTypeNineOpensServiceTypeAndAnnexAndClosesTheNcm) {
    auto* f = Abrir<TF_CadProduto>();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_FALSE(f->LC_COD_FTP_SERVICO->isEnabled());
    EXPECT_FALSE(f->LC_COD_TIPO_ANEXO_SN->isEnabled());
    Escolher(f->LC_COD_FTIPO_ATIV_ITEM, TTipoAtvItem::SQLComboTipoAtvItem(9), QStringLiteral("9"));
    EXPECT_TRUE(f->LC_COD_FTP_SERVICO->isEnabled());
    EXPECT_TRUE(f->LC_COD_TIPO_ANEXO_SN->isEnabled());
    EXPECT_FALSE(f->LC_COD_FNCM->isEnabled());
    // Gives the service type a value, so that going back to type 0 has something to clear: closing
    // the control must also null the field.
    f->CDS_Dados()->FieldByName(QStringLiteral("COD_FTP_SERVICO"))->SetAsInteger(107);
    Escolher(f->LC_COD_FTIPO_ATIV_ITEM, TTipoAtvItem::SQLComboTipoAtvItem(0), QStringLiteral("0"));
    EXPECT_FALSE(f->LC_COD_FTP_SERVICO->isEnabled());
    EXPECT_FALSE(f->LC_COD_TIPO_ANEXO_SN->isEnabled());
    EXPECT_TRUE(f->CDS_Dados()->FieldByName(QStringLiteral("COD_FTP_SERVICO"))->IsNull());
}

TEST_F(CadProdutoJanela, ANewProductStartsWithoutTheGtinsOfTheLastOneAndKeepsItsOwn) {
    ProdutoComGTIN();
    auto* f = Abrir<TF_CadProduto>();
    ASSERT_EQ(f->CDS_Dados()->RecordCount(), 1);
    // Editing first fills the GTIN frame with the two codes of PRD; closing and inserting then
    // shows that a new record does not inherit them.
    f->BB_Alterar()->click();
    ASSERT_EQ(f->FM_GTIN->ListaFilhos()->DataSetControle()->RecordCount(), 2);
    EXPECT_EQ(
        f->FM_GTIN->DBG_Filho()->DataSet()->FieldByName(QStringLiteral("EMB_GTIN"))->DisplayLabel(),
        QStringLiteral("Qtd. por Embalagem"));
    f->BB_Fechar()->click();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    TClientDataSet* ds = f->CDS_Dados();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("EMB_PRODUTO"))->AsFloat(), 1.0);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_FSISTEMA"))->AsString(),
              QStringLiteral("LEDRAVON01"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FLG_STATUS_REG"))->AsInteger(), 1);
    EXPECT_EQ(f->FM_GTIN->ListaFilhos()->DataSetControle()->RecordCount(), 0);
    EXPECT_FALSE(f->PC_Dados()->isTabVisible(f->PC_Dados()->indexOf(f->TS_Movimentos)));

    // Filled in before the GTIN editor opens, because the editor's new row is expected to carry
    // the product code already.
    ds->FieldByName(QStringLiteral("COD_FPRODUTO"))->SetAsString(QStringLiteral("NOVO"));
    ds->FieldByName(QStringLiteral("DES_PRODUTO"))->SetAsString(QStringLiteral("Porca"));
    ds->FieldByName(QStringLiteral("UND_PRODUTO"))->SetAsString(QStringLiteral("UN"));
    ds->FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))->SetAsInteger(0);
    const bool visto = NoEditor(
        [&](TF_CadGTIN* ed) {
            TClientDataSet* g = ed->DataSetFilho();
            EXPECT_EQ(g->FieldByName(QStringLiteral("COD_FPRODUTO"))->AsString(),
                      QStringLiteral("NOVO"));
            g->FieldByName(QStringLiteral("COD_GTIN"))
                ->SetAsString(QStringLiteral("7896543210987"));
            g->FieldByName(QStringLiteral("UND_GTIN"))->SetAsString(QStringLiteral("CX"));
            g->FieldByName(QStringLiteral("EMB_GTIN"))->SetAsFloat(12);
            ed->BB_Confirmar()->click();
            // An editor that Confirmar left open is closed here, or its modal loop would go on and
            // the click that opened it would never return.
            if (ed->isVisible())
                ed->BB_Fechar()->click();
        },
        [&] { f->FM_GTIN->TB_Incluir()->click(); });
    // The expectations inside the callback mean nothing unless it really ran.
    ASSERT_TRUE(visto);
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // The test enters no NCM, and no item type or licence in the GTIN editor, yet all three are
    // expected in the stored rows. The float8 cast prints the quantity as 12 without trailing
    // zeros. string_agg would join a second GTIN with a comma, so the match also proves that there
    // is just one.
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  Conexao(),
                  QStringLiteral("select string_agg(concat_ws('|', p.cod_fncm, "
                                 "g.cod_gtin, g.und_gtin, g.emb_gtin::float8, "
                                 "g.cod_ftipo_ativ_item, g.cnpj_licenca), ',') from tab_fproduto p "
                                 "join tab_fgtin g using (cod_fcontribuinte, "
                                 "cod_fproduto) where p.cod_fproduto = 'NOVO'")),
              QStringLiteral("77000000|7896543210987|CX|12|0|%1").arg(kLicenca));
    // The product's own GTINs are still there and the lookup by text lists one row per code.
    EXPECT_EQ(TesteTabelas::Coluna(
                  Conexao(), TProduto::SQLComboProduto(QStringLiteral("paraf"), kContribuinte))
                  .size(),
              2);
}

TEST_F(CadProdutoJanela, ConsultarWithoutEstablishmentSearchesTheTaxpayersOwn) {
    ProdutoComGTIN();
    // The documents below are written by another session, which must see the product.
    Conexao().CommitTransaction();
    const QDate hoje = QDate::currentDate();
    // The two documents differ only in number, date and the month taken from it. Just number 1 is
    // expected below, so the search period used when none is entered reaches back at least 100
    // days but not 400.
    for (const auto& [codigo, dias] : {std::pair{1, 100}, std::pair{2, 400}}) {
        const QDate data = hoje.addDays(-dias);
        // The first arg call fills %1 and %2, the second fills %3: document 1 dated 2024-05-10
        // ends in "202405, 1". The same seven values open both inserts, which ties the item to its
        // document.
        const QString chave = QStringLiteral("'%1', '%1', '2', 'P01', 'LEDRAVON01', %2, %3")
                                  .arg(kContribuinte, data.toString(QStringLiteral("yyyyMM")))
                                  .arg(codigo);
        TesteBanco::Executar(
            QStringLiteral("insert into tab_fdocto_fiscal (cod_fcontribuinte, "
                           "cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, "
                           "cod_fsistema, chv_escrita, cod_fdocto_fiscal, dta_ent_sai_exec_serv, "
                           "cod_fmodelo) values (%1, date '%2', '55');"
                           "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, "
                           "cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, "
                           "cod_fsistema, chv_escrita, cod_fdocto_fiscal, "
                           "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
                           "vlr_item) values (%1, 1, 'PRD', 0, 10)")
                .arg(chave, data.toString(Qt::ISODate)));
    }
    // The documents area's captions, when it gives them.
    DescricaoCampoMovimento::Registrar(
        [](const QString& Campo) { return QStringLiteral("Doc ") + Campo.toUpper(); });
    auto* f = Abrir<TF_CadProduto>();
    // -1 means that no establishment is chosen; the documents above were stored with the
    // taxpayer's own code as establishment.
    EXPECT_EQ(f->CB_Estabelecimento->currentIndex(), -1);
    f->BB_Alterar()->click();
    ASSERT_TRUE(f->PC_Dados()->isTabVisible(f->PC_Dados()->indexOf(f->TS_Movimentos)));
    f->BB_Consultar->click();
    QStringList entradas;
    for (f->CDS_Entradas->First(); !f->CDS_Entradas->Eof(); f->CDS_Entradas->Next())
        entradas << f->CDS_Entradas->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL"))->AsString();
    EXPECT_EQ(entradas, QStringList{QStringLiteral("1")});
    EXPECT_EQ(f->CDS_Entradas->FieldByName(QStringLiteral("COD_FPRODUTO"))->DisplayLabel(),
              QStringLiteral("Doc COD_FPRODUTO"));
    // The registration outlasts the window, so an empty function replaces the "Doc " captions
    // before other tests run.
    DescricaoCampoMovimento::Registrar({});
    // Active() tells an empty result from a query that was never opened.
    EXPECT_TRUE(f->CDS_Saidas->Active());
    EXPECT_EQ(f->CDS_Saidas->RecordCount(), 0);
}

}  // namespace
