// ICMS adjustment rows are found by the rate they were stored with: a rate changed in the list
// updates its own row, and a row zeroed and deleted goes, however its rate was changed first.

#include "TesteDocumentos.h"

using namespace TesteDocumentos;

namespace {

class DoctoFiscalAjuste : public Documentos {};

TEST_F(DoctoFiscalAjuste, RowsAreUpdatedAndDeletedByTheirStoredRate) {
    auto d = Documento(QStringLiteral("2"));
    Item(*d, 1, QStringLiteral("PRD1"));
    for (double aliquota : {4.0, 7.0})
        Linha(d->ListaAjustesICMS(), {{"COD_FPRODUTO", QStringLiteral("PRD1")},
                                      {"COD_FTIPO_ATIV_ITEM", 0},
                                      {"COD_AJUSTE_ICMS", QStringLiteral("SP020001")},
                                      {"ALQ_ICMS", aliquota},
                                      {"VLR_ICMS", aliquota}});
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    const QString consulta = QStringLiteral(
        "select concat_ws('|', alq_icms, vlr_icms) from tab_fdocto_fiscal_aj_icms order by 1");
    ASSERT_EQ(Coluna(consulta),
              (QStringList{QStringLiteral("4.0000|4.00"), QStringLiteral("7.0000|7.00")}));

    d->ListaDoctoFiscalItem()->LerFilhos();
    TListaFilhos* ajustes = d->ListaAjustesICMS();
    ajustes->LerFilhos();
    TClientDataSet* ds = ajustes->DataSetControle();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const double aliquota = ds->FieldByName(QStringLiteral("ALQ_ICMS"))->AsFloat();
        ajustes->AlterarFilho();
        ds->FieldByName(QStringLiteral("ALQ_ICMS"))->SetAsFloat(aliquota == 4.0 ? 5.0 : 0.0);
        ds->Post();
        if (aliquota == 7.0)
            ajustes->ExcluirFilho();
    }
    ASSERT_EQ(Falha([&] { d->Alterar(); }), QString());
    EXPECT_EQ(Coluna(consulta), QStringList{QStringLiteral("5.0000|4.00")});
}

}  // namespace
