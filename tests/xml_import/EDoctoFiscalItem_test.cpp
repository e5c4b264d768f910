// Staged items: the validation log of a row that is always stored, and the registers an item
// completes outside the XML import (unit, product, GTIN, supplier-product credential).

#include "TesteEDocto.h"
#include "U_EDoctoFiscalItem.h"
#include "U_eDoctoFiscalItemServico.h"

using namespace TesteEDocto;

namespace {

class EDoctoFiscalItem : public Staging {
  protected:
    // A goods item of the document, numbered, naming a new product P1 from the supplier's XML
    // codes (NCM 0101.21.00, unit "PC").
    TNegocioPtr<TEDoctoFiscalItem> ItemNovo(TEDoctoFiscal& d, qint64 Numero, const QString& Gtin) {
        auto i = TClasseNegocio::Novo<TEDoctoFiscalItem>(c_.get(), &d);
        i->cod_edocto_fiscal_item = Numero;
        i->cod_fproduto_novo = QStringLiteral("P1");
        i->des_ixprod = QStringLiteral("Parafuso sextavado");
        i->cod_iucom = QStringLiteral("PC");
        i->qtd_emb_ean = 1;
        i->cod_icean = Gtin;
        i->cod_icprod = QStringLiteral("F-001");
        i->cod_fncm = QStringLiteral("01012100");
        i->cod_ftipi = 0;
        i->qtd_item = 2;
        i->vlr_item = 10;
        i->cod_fcfop = 1102;
        i->cod_fcst_pis = 50;
        i->cod_fcst_cofins = 50;
        return i;
    }
    QString LogDoItem(qint64 Numero) {
        return Valor(QStringLiteral("select des_log_msg from tab_edocto_fiscal_item where "
                                    "cod_edocto_fiscal_item = %1")
                         .arg(Numero));
    }
};

// Outside the XML import a new product is registered from the XML codes, the item takes its
// code, and the credential is made once per combination; a GTIN of zeros or an empty one makes
// no GTIN row.
TEST_F(EDoctoFiscalItem, NovoProdutoCompletaCadastrosUmaVez) {
    const QString produtoP1 =
        QStringLiteral("cod_fcontribuinte = '%1' and cod_fproduto = 'P1'").arg(kContribuinte);
    for (const QString& gtin : {QStringLiteral("00000000000000"), QString()}) {
        SCOPED_TRACE(gtin.toStdString());
        Limpar();
        auto d = Documento(QStringLiteral("2"), false);
        auto i = ItemNovo(*d, 1, gtin);
        i->Incluir();
        EXPECT_EQ(LogDoItem(1), QStringLiteral("<nulo>"));
        EXPECT_EQ(Valor(QStringLiteral("select concat(cod_fproduto, '|', cod_fproduto_novo) "
                                       "from tab_edocto_fiscal_item")),
                  QStringLiteral("P1|"));
        EXPECT_EQ(Valor(QStringLiteral("select concat(des_produto, '|', cod_fgenero, '|', "
                                       "und_produto) from tab_fproduto where ") +
                        produtoP1),
                  QStringLiteral("PARAFUSO SEXTAVADO|01|PC"));
        EXPECT_EQ(Contar(QStringLiteral("tab_funidade"),
                         QStringLiteral("cod_funidade = 'PC' and des_unidade = 'PC - Integração'")),
                  1);
        EXPECT_EQ(Contar(QStringLiteral("tab_fgtin"), produtoP1), 0);
        EXPECT_EQ(Contar(QStringLiteral("tab_fcredencial_produto"), produtoP1), 1);

        // The same supplier product in another item: everything exists already.
        auto outro = ItemNovo(*d, 2, gtin);
        outro->Incluir();
        EXPECT_EQ(LogDoItem(2), QStringLiteral("<nulo>"));
        EXPECT_EQ(Contar(QStringLiteral("tab_fproduto"), produtoP1), 1);
        EXPECT_EQ(Contar(QStringLiteral("tab_fcredencial_produto"), produtoP1), 1);
    }
}

// A valid GTIN is registered under the product once.
TEST_F(EDoctoFiscalItem, GtinValidoRegistradoUmaVez) {
    auto d = Documento(QStringLiteral("2"), false);
    for (qint64 n : {1, 2}) {
        auto i = ItemNovo(*d, n, QStringLiteral("7891234567895"));
        i->Incluir();
        EXPECT_EQ(LogDoItem(n), QStringLiteral("<nulo>"));
    }
    EXPECT_EQ(Valor(QStringLiteral("select concat(count(*), '|', max(und_gtin)) from tab_fgtin "
                                   "where cod_fproduto = 'P1' and cod_gtin = '7891234567895'")),
              QStringLiteral("1|PC"));
}

// The XML import (header in integration mode) stores the item with its message and creates no
// register.
TEST_F(EDoctoFiscalItem, ImportacaoSemProdutoSoRegistraLog) {
    auto d = Documento(QStringLiteral("2"));
    auto i = ItemNovo(*d, 1, QStringLiteral("7891234567895"));
    i->cod_fproduto_novo.clear();
    i->Incluir();
    EXPECT_EQ(LogDoItem(1), QStringLiteral("Produto não Informado  - Obrigatório(a)!!"));
    EXPECT_EQ(Contar(QStringLiteral("tab_funidade"), QStringLiteral("cod_funidade = 'PC'")), 0);
    EXPECT_EQ(Contar(QStringLiteral("tab_fgtin"),
                     QStringLiteral("cod_fcontribuinte = '%1'").arg(kContribuinte)),
              0);
    EXPECT_EQ(Contar(QStringLiteral("tab_fcredencial_produto"),
                     QStringLiteral("cod_fcontribuinte = '%1'").arg(kContribuinte)),
              0);

    // A new product named during the import waits for the review too.
    auto novo = ItemNovo(*d, 2, QStringLiteral("7891234567895"));
    novo->Incluir();
    EXPECT_EQ(Valor(QStringLiteral("select concat(cod_fproduto, '|', cod_fproduto_novo) from "
                                   "tab_edocto_fiscal_item where cod_edocto_fiscal_item = 2")),
              QStringLiteral("|P1"));
    EXPECT_EQ(Contar(QStringLiteral("tab_fproduto"), QStringLiteral("cod_fproduto = 'P1'")), 0);
}

// Two failures in one save: the later message goes in front, its full stops turned into blanks.
TEST_F(EDoctoFiscalItem, DuasFalhasCombinadasNoLog) {
    struct Caso {
        const char* Nome;
        QString Ncm;
        QString Descricao;
        QString Esperado;
    };
    const Caso casos[] = {
        {"NCM sem dígitos", QStringLiteral("AB000000"), QStringLiteral("Arruela"),
         QStringLiteral("'AB' não é um valor inteiro válido: Qtde do Item - Obrigatório(a)!!")},
        {"produto recusado", QStringLiteral("01012100"), QString(),
         QStringLiteral("Ocorreu um erro na Validação dos dados : Qtde do Item - "
                        "Obrigatório(a)!!")}};
    qint64 n = 0;
    auto d = Documento(QStringLiteral("2"), false);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        auto i = ItemNovo(*d, ++n, QString());
        i->cod_fproduto = QStringLiteral("PX");
        i->qtd_item = 0;
        i->cod_fncm = caso.Ncm;
        i->des_ixprod = caso.Descricao;
        i->Incluir();
        EXPECT_EQ(LogDoItem(n), caso.Esperado);
        EXPECT_EQ(Contar(QStringLiteral("tab_fproduto"), QStringLiteral("cod_fproduto = 'P1'")), 0);
    }
}

// A service item is filed under NCM 77000000, EX 0, whatever it came with; its CST checks log.
TEST_F(EDoctoFiscalItem, ServicoSemNcmPropria) {
    auto d = Documento(QStringLiteral("6"));
    auto s = TClasseNegocio::Novo<TeDoctoFiscalItemServico>(c_.get(), d.get());
    s->AcertarChaveObjetoFilho(d.get());
    s->cod_edocto_fiscal_item = 1;
    s->cod_fproduto = QStringLiteral("SRV1");
    s->cod_ftipo_ativ_item = 9;
    s->cod_fncm = QStringLiteral("01012100");
    s->cod_ftipi = 3;
    s->vlr_item = 80;
    s->cod_fcst_pis = 50;
    s->cod_fcst_cofins = 50;
    s->cod_fnat_bc_cred = QStringLiteral("14");
    s->flg_nat_frete = QStringLiteral("0");
    s->cod_fcst_ipi = QStringLiteral("0");
    s->Incluir();
    EXPECT_EQ(Valor(QStringLiteral("select concat(cod_fncm, '|', cod_ftipi, '|', des_log_msg) "
                                   "from tab_edocto_fiscal_item")),
              QStringLiteral("77000000|0|Código da Situação Tributária do IPI- Obrigatório(a)!!"));
}

// A CT-e item whose credit-base nature is "Nenhum" is logged, on deletion too.
TEST_F(EDoctoFiscalItem, NaturezaDoCTeConferidaTambemNaExclusao) {
    auto d = Documento(QStringLiteral("6"));
    auto i = TClasseNegocio::Novo<TEDoctoFiscalItem>(c_.get(), d.get());
    i->cod_edocto_fiscal_item = 1;
    i->cod_fproduto = QStringLiteral("PRD1");
    i->cod_fnat_bc_cred = QStringLiteral("Nenhum");
    i->SetTipoOperacao(toExclusao);
    i->des_log_msg = QStringLiteral("Anterior.");
    i->EfetuarPreValidacao();
    EXPECT_EQ(i->des_log_msg,
              QStringLiteral("Natureza de Base de Cálculo de Crédito Incorreta!: Anterior."));
}

}  // namespace
