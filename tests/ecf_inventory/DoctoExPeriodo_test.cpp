// The bookkeeping period of an other document: it is filed under the month of its document
// date, which must be open as must a received entry date's month; and an imported document of a
// month whose fiscal book is closed keeps its ICMS when its PIS/COFINS are totalled again.

#include "TesteDoctoEx.h"

using namespace TesteDoctoEx;

namespace {

class DoctoExPeriodo : public OutrosDocumentos {};

TEST_F(DoctoExPeriodo, TheDocumentDateAndAReceivedEntryDateMustBothBeOpen) {
    // January is closed in both books, F for the fiscal one and C for the contributions. Closing
    // just one would leave the other open for writing, as the test of the imported document shows.
    Fechar(QStringLiteral("F"), 1);
    Fechar(QStringLiteral("C"), 1);
    struct Caso {
        const char* Nome;
        const char* Tipo;
        TDateTime Data;
        TDateTime Entrada;
        bool Gravado;
    };
    // The first case has an entry date in an open month, so its refusal can only come from the
    // document date in January. The second shows the same with no entry date at all, which an
    // empty TDateTime stands for. The last two are dated in February and are stored.
    const Caso casos[] = {
        {"energia de janeiro com entrada em fevereiro", "3", DiaEx(20, 1), DiaEx(5, 2), false},
        {"F100 de janeiro sem entrada", "0", DiaEx(20, 1), TDateTime(), false},
        {"F100 de fevereiro sem entrada", "0", DiaEx(10, 2), TDateTime(), true},
        {"energia de fevereiro com entrada em marco", "3", DiaEx(10, 2), DiaEx(3, 3), true},
    };
    for (const Caso& caso : casos) {
        // Adds the case's name to each failure inside the loop, which would otherwise not tell
        // which of the four rows failed.
        SCOPED_TRACE(caso.Nome);
        auto d = Documento(QLatin1String(caso.Tipo));
        d->dta_docto_ex = caso.Data;
        d->dta_ent_sai_aquis_serv = caso.Entrada;
        d->vlr_servico = 100;
        const QString falha = FalhaEx([&] { d->Incluir(); });
        if (!caso.Gravado) {
            // The message is searched for the closed-period text instead of compared whole. The
            // row count then proves that the refusal came without leaving part of the document
            // behind.
            EXPECT_TRUE(falha.contains(kPeriodoFechadoEx)) << falha.toStdString();
            EXPECT_EQ(LinhasDocumento(d->cod_fdocto_ex), 0);
            continue;
        }
        EXPECT_EQ(falha, QString());
        // Filed under the document's month, with the document date as entry date.
        EXPECT_EQ(
            Valor(QStringLiteral("select concat(chv_escrita, ' ', to_char(dta_ent_sai_aquis_serv, "
                                 "'YYYY-MM-DD')) "
                                 "from tab_fdocto_ex where cod_fdocto_ex = %1")
                      .arg(d->cod_fdocto_ex)),
            QStringLiteral("202402 ") + caso.Data.ToQDate().toString(Qt::ISODate));
    }

    // Deleting a document of the closed month is refused too.
    Fechar(QStringLiteral("F"), 2);
    // February can be closed only now, after the loop, because two of its cases have to be stored
    // in that month.
    Fechar(QStringLiteral("C"), 2);
    auto d = Documento(QStringLiteral("0"));
    d->dta_docto_ex = DiaEx(10, 2);
    // This object is new and was never stored, so the number and the period of a document from the
    // loop are given to it by hand. Without them Excluir would not point at an existing row.
    d->cod_fdocto_ex =
        Valor(QStringLiteral("select min(cod_fdocto_ex) from tab_fdocto_ex")).toLongLong();
    d->chv_escrita = 202402;
    EXPECT_TRUE(FalhaEx([&] { d->Excluir(); }).contains(kPeriodoFechadoEx));
}

TEST_F(DoctoExPeriodo, AClosedFiscalBookKeepsTheIcmsOfAnImportedDocument) {
    // Both inserts below start with this same key, which is what links the item to its document.
    // The rows are written directly to the tables, without the checks of Incluir.
    const QString chave = QStringLiteral("'%1', '%2', 77, '0', 'P01', 'TARQUELO01', 202402")
                              .arg(kContribuinteEx, kEstabEx);
    // The document has ICMS 50 while its only item has 0. The difference is deliberate: if the
    // ICMS were totalled again from the items it would become 0, so a 50 at the end proves it was
    // kept.
    Executar(QStringLiteral(
                 "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
                 "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                 "flg_ind_oper, dta_docto_ex, dta_ent_sai_aquis_serv, vlr_docto_ex, vlr_servico, "
                 "vlr_icms, vlr_base_calc_icms, vlr_pis, vlr_cofins, flg_status_reg, "
                 "cnpj_licenca) VALUES (%1, '0', date '2024-02-10', date '2024-02-10', 100, 100, "
                 "50, 100, 1.65, 7.6, 0, '%2');"
                 "INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
                 "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                 "cod_fdocto_ex_item, cod_fproduto, cod_ftipo_ativ_item, flg_orig_cred, "
                 "vlr_item, vlr_icms, cod_fcst_pis, vlr_pis, cod_fcst_cofins, vlr_cofins, "
                 "cnpj_licenca) VALUES (%1, 1, 'PRD1', 0, '0', 100, 0, 50, 1.65, 50, 7.6, '%2')")
                 .arg(chave, kLicencaEx));
    // Only the fiscal book is closed and the contributions stay open, which is the mix the two
    // flags checked after reading must show.
    Fechar(QStringLiteral("F"), 2);

    auto d = TClasseNegocio::Novo<TDoctoEx>(c_.get());
    d->Setcnpj_licenca(kLicencaEx);
    d->cod_fcontribuinte = kContribuinteEx;
    d->cod_festabelecimento = kEstabEx;
    d->cod_fparticipante = QStringLiteral("P01");
    d->cod_fsistema = QStringLiteral("TARQUELO01");
    d->Setflg_docto_ex(QStringLiteral("0"));
    d->chv_escrita = 202402;
    d->cod_fdocto_ex = 77;
    // Reading needs the complete key, so each field of it is set above with the values of the
    // inserted row. The item, adjustment and CT-e lists are then read one by one.
    d->Ler();
    EXPECT_FALSE(d->flgEscreveFiscal());
    EXPECT_TRUE(d->flgEscreveContrib());
    d->ListaITEM()->LerFilhos();
    d->ListaAjustesICMS()->LerFilhos();
    d->ListaNotasCTe()->LerFilhos();
    // The item row has to be put in alteration before its field is changed, and posted afterwards,
    // so that Alterar takes the new PIS into the total.
    d->ListaITEM()->AlterarFilho();
    d->ListaITEM()->DataSetControle()->FieldByName(QStringLiteral("VLR_PIS"))->SetValue(2.0);
    d->ListaITEM()->DataSetControle()->Post();
    ASSERT_EQ(FalhaEx([&] { d->Alterar(); }), QString());
    // PIS follows the item from 1.65 to 2.00 and COFINS is totalled to the same 7.60. ICMS 50.00
    // and its base 100.00 stay as imported, because the fiscal book is closed.
    EXPECT_EQ(Valor(QStringLiteral("select concat(vlr_pis, ' ', vlr_cofins, ' ', vlr_icms, ' ', "
                                   "vlr_base_calc_icms) from tab_fdocto_ex where cod_fdocto_ex = "
                                   "77")),
              QStringLiteral("2.00 7.60 50.00 100.00"));
    EXPECT_EQ(
        Valor(QStringLiteral("select vlr_pis::text from tab_fdocto_ex_item where cod_fdocto_ex = "
                             "77")),
        QStringLiteral("2.00"));
}

}  // namespace
