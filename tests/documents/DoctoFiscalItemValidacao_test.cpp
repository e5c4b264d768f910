// The checks of goods items, service items and import declarations, with the product found by
// its bar code in integration mode and the service item's normalisation.

#include "TesteDocumentos.h"
#include "U_DoctoFiscalImp.h"
#include "U_DoctoFiscalItem.h"
#include "U_DoctoFiscalItemServico.h"

using namespace TesteDocumentos;

namespace {

// Cases start from an item that passes for kind 2 in situation 00 and then change or clear a
// field, so an expected message can be tied to that change.
class DoctoFiscalItemValidacao : public Documentos {
  protected:
    // A checked goods item of a document of the kind and situation.
    TNegocioPtr<TDoctoFiscalItem> ItemAvulso(const QString& Tipo, const QString& Situacao) {
        // The item below is handed a raw pointer to this document, so the document is kept in a
        // member that outlives the call. The next call replaces it, so an item from an earlier
        // call should be gone by then; the loops here declare the item inside the body for that
        // reason.
        doc_ = Documento(Tipo);
        doc_->cod_fsituacao = Situacao;
        auto i = TDoctoFiscalItem::Create(c_.get(), doc_.get());
        // No line here sets the taxpayer, participant or document number by hand: they come from
        // the document, and MissingKeyAndCodesAreNamed relies on them being filled before it
        // clears one.
        i->AcertarChaveObjetoFilho(doc_.get());
        i->cod_fdocto_fiscal_item = 1;
        i->cod_fproduto = QStringLiteral("PRD1");
        i->qtd_item = 1;
        i->cod_fcfop = 1102;
        i->cod_fcst_pis = 1;
        i->cod_fcst_cofins = 1;
        i->cod_fcst_icms = QStringLiteral("000");
        return i;
    }
    TNegocioPtr<TDoctoFiscal> doc_;
};

// The item type is judged against the document kind: 0 passes on kind 2 but is refused on kind 0,
// as 9 is on kind 2 and 10 on kind 3. Situation 02 lifts the demand for product and quantity. With
// the same empty fields in situation 00, the message names the product and not the quantity, so
// the product is reported first.
TEST_F(DoctoFiscalItemValidacao, GoodsItemChecksFollowTheDocumentSituationAndKind) {
    const struct {
        const char* tipo;
        const char* situacao;
        const char* produto;
        double quantidade;
        qint64 tipoItem;
        const char* mensagem;
    } casos[] = {
        {"2", "00", "PRD1", 1, 0, ""},
        {"2", "00", "PRD1", 1, 9, "Código Tipo do Item - Inválido(a)!"},
        {"3", "00", "PRD1", 1, 10, "Código Tipo do Item - Inválido(a)!"},
        {"0", "00", "PRD1", 1, 0, "Código Tipo do Item - Inválido(a)!"},
        {"2", "02", "", 0, 0, ""},
        {"2", "00", "", 0, 0, "Código do Produto ou Serviço - Obrigatório(a)!"},
        {"2", "00", "PRD1", 0, 0, "Qtde do Item - Obrigatório(a)!"},
    };
    for (const auto& caso : casos) {
        auto i = ItemAvulso(QLatin1String(caso.tipo), QLatin1String(caso.situacao));
        i->cod_fproduto = QLatin1String(caso.produto);
        i->qtd_item = caso.quantidade;
        i->cod_ftipo_ativ_item = caso.tipoItem;
        const QString esperado = QString::fromUtf8(caso.mensagem);
        // Falha yields an empty text when the check passes. A null QString and an empty one
        // compare equal, so the "" rows need no branch of their own.
        EXPECT_EQ(Falha([&] { i->EfetuarPreValidacao(); }), esperado)
            << caso.tipo << " " << caso.situacao << " " << caso.tipoItem;
        // The object keeps the same text it raised, and keeps none after a check that passes.
        EXPECT_EQ(i->log_msg(), esperado) << caso.tipo << " " << caso.situacao;
    }
}

TEST_F(DoctoFiscalItemValidacao, MissingKeyAndCodesAreNamed) {
    const struct {
        // A lambda without captures converts to a plain function pointer, which lets the table
        // hold the change itself. A new row must therefore reach everything through its parameter.
        void (*limpar)(TDoctoFiscalItem&);
        const char* mensagem;
    } casos[] = {
        {[](TDoctoFiscalItem& i) { i.cod_fcontribuinte.clear(); },
         "Código do Contribuinte (CNPJ) - Obrigatório(a)!"},
        {[](TDoctoFiscalItem& i) { i.cod_fdocto_fiscal = 0; },
         "Número do Documento Fiscal - Obrigatório(a)!"},
        {[](TDoctoFiscalItem& i) { i.cod_fparticipante.clear(); },
         "Código de Participante: Cliente/Fornecedor - Obrigatório(a)!"},
        {[](TDoctoFiscalItem& i) { i.cod_fdocto_fiscal_item = 0; },
         "Número do Item do Documento Fiscal - Obrigatório(a)!"},
        {[](TDoctoFiscalItem& i) { i.cod_fcfop = 0; },
         "Código Fiscal de Operação e Prestação - Obrigatório(a)!"},
        {[](TDoctoFiscalItem& i) { i.cod_fcst_cofins = 0; },
         "Código da Situação Tributária do COFINS - Obrigatório(a)!"},
    };
    for (const auto& caso : casos) {
        // A new item for each row means only one field is missing at a time. Situation 00 matters,
        // because 02 lets some empty fields through.
        auto i = ItemAvulso(QStringLiteral("2"), QStringLiteral("00"));
        caso.limpar(*i);
        EXPECT_EQ(Falha([&] { i->EfetuarPreValidacao(); }), QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(i->log_msg(), QString::fromUtf8(caso.mensagem));
    }
}

TEST_F(DoctoFiscalItemValidacao, IntegrationFindsTheProductByAThirteenDigitBarCodeOnly) {
    // Both codes are registered, the twelve-digit one for PRD2. Were it absent, its staying
    // unchanged below would prove only that nothing was found, not that its length rules it out.
    Executar(QStringLiteral("INSERT INTO tab_fgtin (cod_fcontribuinte, cod_fproduto, cod_gtin, "
                            "und_gtin, emb_gtin, cod_ftipo_ativ_item) VALUES ('%1', 'PRD1', "
                            "'7891234567895', 'UN', 1, 0), ('%1', 'PRD2', '789123456789', 'UN', "
                            "1, 0) ON CONFLICT DO NOTHING")
                 .arg(kContribuinte));
    for (const auto& [codigo, esperado] :
         {std::pair{"7891234567895", "PRD1"}, std::pair{"789123456789", "789123456789"}}) {
        auto i = ItemAvulso(QStringLiteral("2"), QStringLiteral("00"));
        i->SetFlgIntegracao(true);
        i->cod_fproduto = QLatin1String(codigo);
        EXPECT_EQ(Falha([&] { i->EfetuarPreValidacao(); }), QString());
        // The check rewrites the field: thirteen digits become PRD1, while 789123456789 stays as
        // given and still passes as a product code.
        EXPECT_EQ(i->cod_fproduto, QLatin1String(esperado));
    }
}

// The first half checks a loose service item whose value was never set. The second stores one
// through its document and reads the row back, since the changed codes are looked for in the
// table.
TEST_F(DoctoFiscalItemValidacao, ServiceItemNeedsAValueAndIsFiledWithoutNcmOrCfop) {
    auto d = Documento(QStringLiteral("0"));
    auto s = TClasseNegocio::Novo<TDoctoFiscalItemServico>(c_.get(), d.get());
    s->AcertarChaveObjetoFilho(d.get());
    s->cod_fdocto_fiscal_item = 1;
    s->cod_ftipo_ativ_item = 9;
    s->cod_fproduto = QStringLiteral("SRV1");
    s->cod_fcst_pis = 1;
    s->cod_fcst_cofins = 1;
    s->cod_fncm = QStringLiteral("01012100");
    s->cod_fcfop = 1933;
    s->cod_ftipi = 1;
    EXPECT_EQ(Falha([&] { s->EfetuarPreValidacao(); }),
              QStringLiteral("Valor do Item - Obrigatório(a)!!"));

    // A value of -1.0 is accepted, so the rule refuses a missing value and not a negative one. The
    // NCM and CFOP are filled in to show them being replaced on the way to the table.
    Linha(d->ListaDoctoFiscalItemServico(), {{"COD_FDOCTO_FISCAL_ITEM", 1},
                                             {"FLG_DOCTO_FISCAL", QStringLiteral("0")},
                                             {"COD_FPRODUTO", QStringLiteral("SRV1")},
                                             {"COD_FTIPO_ATIV_ITEM", 9},
                                             {"VLR_ITEM", -1.0},
                                             {"COD_FCST_PIS", 1},
                                             {"COD_FCST_COFINS", 1},
                                             {"COD_FNCM", QStringLiteral("01012100")},
                                             {"COD_FCFOP", 1933}});
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    // concat_ws leaves out nulls, so four parts in the result also prove that the CFOP and the
    // last code are stored as 0 and not as null.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', vlr_item, cod_fncm, cod_fcfop, "
                                   "cod_ftipi) from tab_fdocto_fiscal_item")),
              QStringLiteral("-1.00|77000000|0|0"));
}

// One cent below zero is the smallest amount that must be refused, and zero itself passes. Each
// refused row has one negative amount, so the message must name the right tax.
TEST_F(DoctoFiscalItemValidacao, ImportDeclarationAmountsMayNotBeNegative) {
    const struct {
        double pis;
        double cofins;
        const char* mensagem;
    } casos[] = {{0, 0, ""},
                 {-0.01, 0, "O Valor do PIS deve ser maior ou igual a Zero!"},
                 {0, -0.01, "O Valor do COFINS deve ser maior ou igual a Zero!"}};
    for (const auto& caso : casos) {
        // No parent document is given: these checks need only the declaration's own fields.
        auto imp = TClasseNegocio::Novo<TDoctoFiscalImp>(c_.get(), nullptr);
        imp->flg_doc_imp = QStringLiteral("0");
        imp->num_doc_imp = QStringLiteral("123");
        imp->vlr_pis_imp = caso.pis;
        imp->vlr_cofins_imp = caso.cofins;
        EXPECT_EQ(Falha([&] { imp->EfetuarPreValidacao(); }), QString::fromUtf8(caso.mensagem));
    }
}

}  // namespace
