// The lists of the other documents: the register list and the search within the taxpayer and
// tenant with their descriptions, the captions' fall-back to the items, and the CT-e keys and
// adjustments a freight document lists.

#include "TesteDoctoEx.h"
#include "U_DoctoExItem.h"
#include "U_NotasCTe.h"

using namespace TesteDoctoEx;

namespace {

class DoctoExListas : public OutrosDocumentos {
  protected:
    // Runs the query and returns one column as text, row by row. The tests compare the whole list,
    // so a row too many fails them just as a wrong description does; a query without rows gives an
    // empty list.
    QStringList ColunaEx(const QString& sql, const QString& campo) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName(campo)->AsString();
        return r;
    }
};

TEST_F(DoctoExListas, RegisterListAndSearchKeepToTheTenantWithTheirDescriptions) {
    auto d = Documento(QStringLiteral("6"));
    d->vlr_servico = 100;
    // FalhaEx returns the message of a refusal and an empty string when the call succeeds. The
    // assertion stops the test here, since the lists below would have nothing to show without the
    // stored document.
    ASSERT_EQ(FalhaEx([&] { d->Incluir(); }), QString());
    // The same taxpayer's row under another tenant is never listed.
    Executar(QStringLiteral("INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
                            "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, "
                            "chv_escrita, flg_status_reg, cnpj_licenca) VALUES ('%1', '%2', 1, "
                            "'9', 'P01', 'LEDRAVON01', 202403, 7, '%3')")
                 .arg(kContribuinteEx, kEstabEx, kOutraLicencaEx));

    // A list of exactly one element checks two things at once: the kind '6' gets its description,
    // and the row of kind '9' inserted for the other tenant stays out.
    EXPECT_EQ(ColunaEx(d->SQLListaCadastro(), QStringLiteral("des_flg_docto_ex")),
              QStringList{QStringLiteral("NF Frete (D100)")});
    EXPECT_EQ(ColunaEx(d->SQLListaCadastro(), QStringLiteral("des_flg_emitente")),
              QStringList{QStringLiteral("1. Emissão de Terceiros")});
    EXPECT_EQ(ColunaEx(d->SQLListaCadastro(), QStringLiteral("des_status_reg")),
              QStringList{QStringLiteral("1. Inserido")});
    EXPECT_EQ(ColunaEx(d->SQLPesquisaPadrao(), QStringLiteral("des_produto")),
              QStringList{QStringLiteral("Energia")});
    // The search returns the amount as text already formatted with a decimal comma, so the
    // comparison is with 1,65 and not with a number.
    EXPECT_EQ(ColunaEx(d->SQLPesquisaPadrao(), QStringLiteral("vlr_pis_item")),
              QStringList{QStringLiteral("1,65")});
    // The same object now asks for the other tenant. The query follows the licence set at the time
    // of the call, so the first document disappears and the inserted row appears; its kind '9' has
    // no description of its own and falls to the one for invalid documents.
    d->Setcnpj_licenca(kOutraLicencaEx);
    EXPECT_EQ(ColunaEx(d->SQLListaCadastro(), QStringLiteral("des_flg_docto_ex")),
              QStringList{QStringLiteral("Documento Inválido")});

    // Covers a caption of the document, one of its items and a name that neither knows. The
    // unknown outra_coluna comes back in capitals after an underscore, as _OUTRA_COLUNA. The
    // comparison is exact, so the space at the end of the first caption counts.
    const struct {
        const char* Campo;
        const char* Legenda;
    } legendas[] = {{"des_modelo", "Descrição Modelo "},
                    {"VLR_PIS_ITEM", "Vlr PIS Item"},
                    {"vlr_pis", "Valor PIS"},
                    {"outra_coluna", "_OUTRA_COLUNA"}};
    for (const auto& l : legendas)
        EXPECT_EQ(TDoctoEx::DescricaoCampo(QLatin1String(l.Campo)), QString::fromUtf8(l.Legenda))
            << l.Campo;
    // The CT-e keys have no such fall-back: the name that gives "Valor PIS" for the document gives
    // an empty caption here.
    EXPECT_EQ(TNotasCTe::DescricaoCampo(QStringLiteral("vlr_pis")), QString());
}

TEST_F(DoctoExListas, FreightKeysOfAnyKindOrPeriodAndAdjustmentsOfRegisteredProducts) {
    auto d = Documento(QStringLiteral("6"));
    d->vlr_servico = 100;
    // This adjustment names PRD1, a registered product, and is the one expected to remain when the
    // list is read again below.
    Linha(d->ListaAjustesICMS(), {{"COD_FPRODUTO", QStringLiteral("PRD1")},
                                  {"COD_FTIPO_ATIV_ITEM", 0},
                                  {"COD_AJUSTE_ICMS", QStringLiteral("SP020001")},
                                  {"COD_OBSERVACAO_FISCAL", QStringLiteral("OBS1")}});
    Linha(d->ListaNotasCTe(), {{"CHV_NFE", QStringLiteral("1")}});
    ASSERT_EQ(FalhaEx([&] { d->Incluir(); }), QString());
    // A key stored under another kind and period, and an adjustment of a product that is gone.
    Executar(QStringLiteral("INSERT INTO tab_fdocto_ex_cte_nfe (cod_fcontribuinte, "
                            "cod_festabelecimento, cod_fparticipante, cod_fdocto_cte, "
                            "flg_docto_ex, num_docto_ex, chv_nfe, chv_escrita, cnpj_licenca) "
                            "VALUES ('%1', '%2', 'P01', %3, '0', %4, '2', 202301, '%5');"
                            "INSERT INTO tab_fdocto_ex_aj_icms (cod_fcontribuinte, "
                            "cod_festabelecimento, cod_fdocto_ex, flg_docto_ex, "
                            "cod_fparticipante, cod_fsistema, chv_escrita, cod_fproduto, "
                            "cod_ftipo_ativ_item, cod_ajuste_icms, cnpj_licenca) VALUES ('%1', "
                            "'%2', %3, '6', 'P01', 'LEDRAVON01', 202403, 'SUMIU', 0, 'SP020001', "
                            "'%5')")
                 .arg(kContribuinteEx, kEstabEx)
                 .arg(d->cod_fdocto_ex)
                 .arg(d->num_docto_ex)
                 .arg(kLicencaEx));
    // The two rows above were written straight to the tables, so the lists in memory don't hold
    // them until they are read again.
    d->ListaNotasCTe()->LerFilhos();
    d->ListaAjustesICMS()->LerFilhos();
    // Key '1' was stored with the document, of kind '6' in 202403; key '2' has kind '0' and period
    // 202301. Both are listed because they share the participant and the document numbers, so
    // neither kind nor period may narrow this query.
    EXPECT_EQ(d->ListaNotasCTe()->DataSetControle()->RecordCount(), 2);
    // The row for SUMIU is in the table under the document's full key, yet it is left out because
    // no such product is registered. Only the PRD1 adjustment counts.
    EXPECT_EQ(d->ListaAjustesICMS()->DataSetControle()->RecordCount(), 1);
}

}  // namespace
