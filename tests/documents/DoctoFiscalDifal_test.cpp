// The automatic DIFAL adjustment rows: one per side's code, product and rate with the items'
// sums, every earlier row replaced, and a side without a state refused before any row changes.

#include "TesteDocumentos.h"

using namespace TesteDocumentos;

namespace {

class DoctoFiscalDifal : public Documentos {
  protected:
    void SetUp() override {
        Documentos::SetUp();
        // Establishment in SP; the participant's municipality (4106902) is in PR.
        Executar(QStringLiteral("UPDATE tab_festabelecimento SET cod_fuf = 'SP', cnpj_licenca = "
                                "'%1' WHERE cod_festabelecimento = '%2';"
                                "UPDATE tab_fparticipante SET cod_fmunicipio = 4106902")
                     .arg(kLicenca, kEstab));
    }
    // A goods item with its DIFAL of both sides (origin rate/value, destination rate/value).
    static void ItemDifal(TDoctoFiscal& d, qint64 Numero, const QString& Produto, int Cfop,
                          double Base, double AlqOrigem, double VlrOrigem, double AlqDestino,
                          double VlrDestino) {
        Item(d, Numero, Produto);
        TClientDataSet* ds = d.ListaDoctoFiscalItem()->DataSetControle();
        ds->Edit();
        const QList<std::pair<const char*, QVariant>> valores = {
            {"COD_FCONTRIBUINTE", d.cod_fcontribuinte},
            {"COD_FESTABELECIMENTO", d.cod_festabelecimento},
            {"COD_FPARTICIPANTE", d.cod_fparticipante},
            {"FLG_DOCTO_FISCAL", d.flg_docto_fiscal()},
            {"COD_FSISTEMA", d.cod_fsistema},
            {"CHV_ESCRITA", d.chv_escrita},
            {"COD_FDOCTO_FISCAL", d.cod_fdocto_fiscal},
            {"COD_FCFOP", Cfop},
            {"VLR_BASE_CALC_ICMS_DIF", Base},
            {"ALQ_RECOLHIMENTO_DIFAL", AlqOrigem},
            {"VLR_DIFAL", VlrOrigem},
            {"ALQ_RECOLHIMENTO_DIFAL_DEST", AlqDestino},
            {"VLR_DIFAL_DEST", VlrDestino}};
        for (const auto& [campo, valor] : valores)
            ds->FieldByName(QLatin1String(campo))->SetValue(valor);
        ds->Post();
    }
    // "code|product|rate|base|value" of the rows not marked deleted, sorted.
    static QStringList Ajustes(TDoctoFiscal& d) {
        TClientDataSet* ds = d.ListaAjustesICMS()->DataSetControle();
        QStringList r;
        for (ds->First(); !ds->Eof(); ds->Next())
            if (ds->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"))->AsString() !=
                QLatin1String("E"))
                r << QStringList{ds->FieldByName(QStringLiteral("COD_AJUSTE_ICMS"))->AsString(),
                                 ds->FieldByName(QStringLiteral("COD_FPRODUTO"))->AsString(),
                                 ds->FieldByName(QStringLiteral("ALQ_ICMS"))->AsString(),
                                 ds->FieldByName(QStringLiteral("VLR_BASE_CALC_ICMS"))->AsString(),
                                 ds->FieldByName(QStringLiteral("VLR_ICMS"))->AsString()}
                         .join(QLatin1Char('|'));
        r.sort();
        return r;
    }
    QStringList Gravados() {
        QStringList r = Coluna(QStringLiteral(
            "select concat_ws('|', cod_ajuste_icms, cod_fproduto, alq_icms::float8, "
            "vlr_base_calc_icms::float8, vlr_icms::float8) from tab_fdocto_fiscal_aj_icms"));
        r.sort();
        return r;
    }
};

TEST_F(DoctoFiscalDifal, RowsSumTheItemsPerCodeProductAndRate) {
    auto d = Documento(QStringLiteral("3"));
    ItemDifal(*d, 1, QStringLiteral("PRD1"), 6108, 50, 4, 2, 0, 0);
    ItemDifal(*d, 2, QStringLiteral("PRD1"), 6108, 60, 4, 3, 0, 0);
    ItemDifal(*d, 3, QStringLiteral("PRD2"), 6108, 25, 4, 1, 0, 0);
    ItemDifal(*d, 4, QStringLiteral("PRD2"), 6551, 10, 7, 0.5, 3, 0.3);
    ItemDifal(*d, 5, QStringLiteral("PRD1"), 6108, 0, 4, 0, 0, 0);  // no base: no row
    d->Atualizar_Ajustes_ICMS_Automaticamente();
    EXPECT_EQ(Ajustes(*d), (QStringList{QStringLiteral("PR239999|PRD2|3|10|0,3"),
                                        QStringLiteral("SP209999|PRD1|4|110|5"),
                                        QStringLiteral("SP209999|PRD2|4|25|1"),
                                        QStringLiteral("SP239999|PRD2|7|10|0,5")}));

    // One product and code at two rates gives two rows.
    auto e = Documento(QStringLiteral("3"));
    ItemDifal(*e, 1, QStringLiteral("PRD1"), 6108, 50, 4, 2, 0, 0);
    ItemDifal(*e, 2, QStringLiteral("PRD1"), 6108, 50, 7, 3.5, 0, 0);
    e->Atualizar_Ajustes_ICMS_Automaticamente();
    EXPECT_EQ(Ajustes(*e), (QStringList{QStringLiteral("SP209999|PRD1|4|50|2"),
                                        QStringLiteral("SP209999|PRD1|7|50|3,5")}));
}

TEST_F(DoctoFiscalDifal, StoredRowsAreReplacedAtEveryRebuild) {
    auto d = Documento(QStringLiteral("3"));
    ItemDifal(*d, 1, QStringLiteral("PRD1"), 6108, 50, 4, 2, 0, 0);
    Linha(d->ListaAjustesICMS(), {{"COD_FPRODUTO", QStringLiteral("PRD1")},
                                  {"COD_FTIPO_ATIV_ITEM", 0},
                                  {"COD_AJUSTE_ICMS", QStringLiteral("SP020001")},
                                  {"ALQ_ICMS", 4.0},
                                  {"VLR_BASE_CALC_ICMS", 50.0},
                                  {"VLR_ICMS", 9.0}});
    d->Atualizar_Ajustes_ICMS_Automaticamente();
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    EXPECT_EQ(Gravados(), QStringList{QStringLiteral("SP209999|PRD1|4|50|2")});

    Executar(QStringLiteral(
        "INSERT INTO tab_fdocto_fiscal_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, alq_icms, vlr_base_calc_icms, "
        "vlr_icms, cnpj_licenca) select cod_fcontribuinte, cod_festabelecimento, "
        "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
        "'PRD2', 0, 'SP020001', 12, 80, 9.6, cnpj_licenca from tab_fdocto_fiscal"));
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        d->ListaDoctoFiscalItem()->LerFilhos();
        d->ListaAjustesICMS()->LerFilhos();
        d->Atualizar_Ajustes_ICMS_Automaticamente();
        ASSERT_EQ(Falha([&] { d->Alterar(); }), QString());
        EXPECT_EQ(Gravados(), QStringList{QStringLiteral("SP209999|PRD1|4|50|2")});
    }
}

TEST_F(DoctoFiscalDifal, ParticipantWithoutStateRefusesTheRebuild) {
    Executar(
        QStringLiteral("INSERT INTO tab_fmunicipio (cod_fmunicipio, des_municipio) VALUES "
                       "(9912345, 'Sem UF') ON CONFLICT DO NOTHING;"
                       "UPDATE tab_fparticipante SET cod_fmunicipio = 9912345"));
    auto d = Documento(QStringLiteral("3"));
    ItemDifal(*d, 1, QStringLiteral("PRD1"), 6108, 50, 4, 2, 3, 1.5);
    Linha(d->ListaAjustesICMS(), {{"COD_FPRODUTO", QStringLiteral("PRD1")},
                                  {"COD_FTIPO_ATIV_ITEM", 0},
                                  {"COD_AJUSTE_ICMS", QStringLiteral("SP020001")},
                                  {"ALQ_ICMS", 4.0},
                                  {"VLR_BASE_CALC_ICMS", 50.0},
                                  {"VLR_ICMS", 9.0}});
    const QStringList antes = Ajustes(*d);
    const QString falha = Falha([&] { d->Atualizar_Ajustes_ICMS_Automaticamente(); });
    EXPECT_TRUE(falha.contains(QStringLiteral("9912345"))) << qPrintable(falha);
    EXPECT_EQ(Ajustes(*d), antes);

    // A CFOP without a second digit cannot give the code's use.
    Executar(QStringLiteral("UPDATE tab_fparticipante SET cod_fmunicipio = 4106902"));
    auto e = Documento(QStringLiteral("3"));
    ItemDifal(*e, 1, QStringLiteral("PRD1"), 0, 50, 4, 2, 0, 0);
    EXPECT_FALSE(Falha([&] { e->Atualizar_Ajustes_ICMS_Automaticamente(); }).isEmpty());
}

}  // namespace
