// A document's header amounts are never below zero, and its discount and abatement never take
// more than the goods they reduce: the refusal names the field and the value, points at its
// column and stores nothing.

#include "TesteDocumentos.h"
#include "U_CampoRecusado.h"

using namespace TesteDocumentos;

namespace {

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class CabecalhoSemNegativos : public Documentos {};

TEST_F(CabecalhoSemNegativos, RefusedNamingFieldAndValueNothingStored) {
    const struct {
        const char* nome;
        // A lambda without captures converts to this plain pointer, so a row can alter only the
        // document passed to it.
        void (*preparar)(TDoctoFiscal&);
        const char* campo;     // the column named, nullptr when the document is stored
        const char* mensagem;  // part of the refusal
    } casos[] = {
        {"frete negativo", [](TDoctoFiscal& d) { d.vlr_frete = -10; }, "VLR_FRETE",
         "Valor do Frete não pode ser negativo (-10,00)"},
        {"seguro negativo", [](TDoctoFiscal& d) { d.vlr_seguro = -0.01; }, "VLR_SEGURO",
         "Valor do Seguro não pode ser negativo (-0,01)"},
        {"abatimento negativo", [](TDoctoFiscal& d) { d.vlr_abatimento = -5; }, "VLR_ABATIMENTO",
         "Valor do Abatimento não pode ser negativo (-5,00)"},
        {"outras despesas negativas", [](TDoctoFiscal& d) { d.vlr_outras_despesas = -1; },
         "VLR_OUTRAS_DESPESAS", "Valor de Outras Despesas não pode ser negativo (-1,00)"},
        {"desconto acima das mercadorias", [](TDoctoFiscal& d) { d.vlr_desconto = 50.01; },
         "VLR_DESCONTO", "Desconto (50,01) não pode ser maior que o Valor das Mercadorias"},
        {"abatimento acima das mercadorias (VL_DOC -50,00)",
         [](TDoctoFiscal& d) { d.vlr_abatimento = 100; }, "VLR_ABATIMENTO",
         "Abatimento (100,00) somado ao Desconto (0,00) não pode ser maior que o Valor das "
         "Mercadorias/Serviços (50,00)"},
        {"desconto e abatimento juntos acima",
         [](TDoctoFiscal& d) {
             // Each amount alone fits within the goods value of 50, but 30 + 25 = 55 does not. The
             // refusal is expected on the abatement, not the discount.
             d.vlr_desconto = 30;
             d.vlr_abatimento = 25;
         },
         "VLR_ABATIMENTO", "Abatimento (25,00) somado ao Desconto (30,00)"},
        {"desconto e abatimento no limite",
         [](TDoctoFiscal& d) {
             // 30 + 20 = 50 equals the goods value, which is still accepted: the limit is
             // inclusive.
             d.vlr_desconto = 30;
             d.vlr_abatimento = 20;
         },
         nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto d = Documento(QStringLiteral("2"));
        Item(*d, 1, QStringLiteral("PRD1"));
        // This is the ceiling for the reductions, so the row with a discount of 50.01 passes it by
        // one cent. It is set before the row's change is applied.
        d->vlr_merc_serv = 50;
        d->vlr_docto_fiscal = 50;
        c.preparar(*d);
        // Counted before the attempt, so the check below does not depend on how many documents
        // already exist.
        const QString antes = Valor(QStringLiteral("select count(*) from tab_fdocto_fiscal"));
        try {
            d->Incluir();
            // Reached only when storing raised nothing, which is right just for the row without a
            // column.
            EXPECT_EQ(c.campo, nullptr) << "stored";
        } catch (const EVorstalException& e) {
            // A row meant to be stored has no column or text to compare, so the test ends here
            // with the refusal's message.
            ASSERT_NE(c.campo, nullptr) << e.Message.toStdString();
            EXPECT_EQ(CampoDaRecusa(e), QString::fromLatin1(c.campo));
            EXPECT_TRUE(e.Message.contains(QString::fromUtf8(c.mensagem)))
                << e.Message.toStdString();
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_fiscal")), antes);
        }
    }
}

}  // namespace
