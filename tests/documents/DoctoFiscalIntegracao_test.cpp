// The insert texts of the integration file: every value quoted or checked so that it lands as
// written (quantities, rates, texts with quotes), a value that is not a number refusing the row
// before anything runs; and the account 0 written as null by the item however it is made.

#include "TesteDocumentos.h"
#include "U_DoctoFiscalItem.h"
#include "U_DoctoFiscalItemServico.h"
#include "U_DoctoFiscalSQL.h"

using namespace TesteDocumentos;

namespace {

using TCampos = QList<std::pair<QString, QString>>;

class DoctoFiscalIntegracao : public Documentos {
  protected:
    // One import row: every field a text, as the file's layouts give them.
    static std::unique_ptr<TClientDataSet> Registro(const TCampos& Campos) {
        auto ds = std::make_unique<TClientDataSet>();
        for (const auto& [nome, valor] : Campos)
            ds->FieldDefs().Add(nome, ftString, 200);
        ds->CreateDataSet();
        ds->Append();
        for (const auto& [nome, valor] : Campos)
            ds->FieldByName(nome)->SetAsString(valor);
        ds->Post();
        return ds;
    }
    // The header row of document 900 of the taxpayer, goods entry, period 202403.
    static TCampos Cabecalho() {
        TCampos c;
        for (const char* n : {"flg_emitente", "num_sub_serie", "chv_nfe", "flg_pagto", "flg_frete",
                              "flg_docto_extemporaneo", "dta_docto_extemporaneo"})
            c << std::pair{QString::fromLatin1(n), QString()};
        for (const char* n :
             {"vlr_docto_fiscal", "vlr_desconto", "vlr_abatimento", "vlr_merc_serv", "vlr_frete",
              "vlr_seguro", "vlr_outras_despesas", "vlr_base_calc_icms", "vlr_icms",
              "vlr_base_calc_icms_st", "vlr_icms_st", "vlr_ipi", "vlr_base_calc_pis", "vlr_pis",
              "vlr_base_calc_cofins", "vlr_cofins", "vlr_pis_st_ret", "vlr_cofins_st_ret",
              "vlr_iss"})
            c << std::pair{QString::fromLatin1(n), QStringLiteral("10.5")};
        c << std::pair{QStringLiteral("cod_fcontribuinte"), kContribuinte}
          << std::pair{QStringLiteral("cod_festabelecimento"), kEstab}
          << std::pair{QStringLiteral("cod_fdocto_fiscal"), QStringLiteral("900")}
          << std::pair{QStringLiteral("flg_docto_fiscal"), QStringLiteral("2")}
          << std::pair{QStringLiteral("cod_fparticipante"), QStringLiteral("P01")}
          << std::pair{QStringLiteral("cod_fmodelo"), QStringLiteral("55")}
          << std::pair{QStringLiteral("cod_fsituacao"), QStringLiteral("00")}
          << std::pair{QStringLiteral("num_serie"), QStringLiteral("1")}
          << std::pair{QStringLiteral("num_docto_fiscal"), QStringLiteral("4321")}
          << std::pair{QStringLiteral("dta_docto_fiscal"), QStringLiteral("15/03/2024")}
          << std::pair{QStringLiteral("dta_ent_sai_exec_serv"), QStringLiteral("16/03/2024")}
          << std::pair{QStringLiteral("flg_status_reg"), QStringLiteral("0")}
          << std::pair{QStringLiteral("cod_fsistema"), kSistema}
          << std::pair{QStringLiteral("chv_escrita"), QStringLiteral("202403")}
          << std::pair{QStringLiteral("cod_fmunicipio_est"), QStringLiteral("4106902")}
          << std::pair{QStringLiteral("cod_fmunicipio_part"), QStringLiteral("3550308")}
          << std::pair{QStringLiteral("reg_exportacao"), QStringLiteral("D'Água")};
        return c;
    }
    // Item row 1 of document 900: the columns of the insert, amounts empty (0).
    static TCampos ItemLinha(const QString& Tipo, const QString& Produto) {
        TCampos c;
        for (const char* n : {"des_complementar",
                              "cod_fnat_bc_cred",
                              "flg_orig_cred",
                              "flg_movto",
                              "cod_fnatureza_operacao",
                              "flg_apur_ipi",
                              "cod_fcst_ipi",
                              "cod_fenquadramento",
                              "cod_fplano_contas",
                              "cod_fcentro_custo",
                              "cod_fnat_rec_pis",
                              "cod_fnat_rec_cofins",
                              "num_item_original",
                              "cod_fcst_icms_dif",
                              "cod_fcfop_dif",
                              "cod_fnatureza_operacao_dif",
                              "flg_apur_ipi_dif",
                              "cod_fcst_ipi_dif",
                              "cod_fenquadramento_dif",
                              "cod_fcst_pis_dif",
                              "cod_fcst_cofins_dif",
                              "cod_cest",
                              "flg_motdesicms",
                              "vlr_desconto",
                              "vlr_base_calc_icms",
                              "alq_icms",
                              "vlr_icms",
                              "vlr_base_calc_icms_st",
                              "alq_icms_st",
                              "vlr_icms_st",
                              "vlr_base_calc_ipi",
                              "alq_ipi",
                              "vlr_ipi",
                              "vlr_base_calc_pis",
                              "alq_pis",
                              "qtd_base_calc_pis",
                              "alq_pis_qtd",
                              "vlr_pis",
                              "vlr_base_calc_cofins",
                              "alq_cofins",
                              "qtd_base_calc_cofins",
                              "alq_cofins_qtd",
                              "vlr_cofins",
                              "vlr_icms_outros",
                              "vlr_icms_isentos",
                              "vlr_base_calc_icms_dif",
                              "alq_icms_dif",
                              "vlr_icms_dif",
                              "vlr_base_calc_icms_st_dif",
                              "alq_icms_st_dif",
                              "vlr_icms_st_dif",
                              "vlr_base_calc_ipi_dif",
                              "alq_ipi_dif",
                              "vlr_ipi_dif",
                              "vlr_base_calc_pis_dif",
                              "alq_pis_dif",
                              "qtd_base_calc_pis_dif",
                              "alq_pis_qtd_dif",
                              "vlr_pis_dif",
                              "vlr_base_calc_cofins_dif",
                              "alq_cofins_dif",
                              "qtd_base_calc_cofins_dif",
                              "alq_cofins_qtd_dif",
                              "vlr_cofins_dif",
                              "vlr_icms_outros_dif",
                              "vlr_icms_isentos_dif",
                              "alq_recolhimento_difal",
                              "vlr_difal",
                              "alq_fundo_pobreza",
                              "vlr_fundo_pobreza",
                              "cod_ftipo_credito",
                              "alq_recolhimento_difal_dest",
                              "vlr_difal_dest",
                              "vlr_frete",
                              "vlr_outras_despesas",
                              "vlr_bcfcp",
                              "alq_fcp",
                              "vlr_fcp",
                              "vlr_bcfcpst",
                              "alq_fcpst",
                              "vlr_fcpst",
                              "vlr_bcfcpstret",
                              "alq_fcpstret",
                              "vlr_fcpstret",
                              "vlr_icmsdeson",
                              "alq_max_cons",
                              "alq_iss",
                              "vlr_base_calc_iss",
                              "vlr_iss"})
            c << std::pair{QString::fromLatin1(n), QString()};
        c << std::pair{QStringLiteral("cod_fcontribuinte"), kContribuinte}
          << std::pair{QStringLiteral("cod_festabelecimento"), kEstab}
          << std::pair{QStringLiteral("cod_fdocto_fiscal"), QStringLiteral("900")}
          << std::pair{QStringLiteral("flg_docto_fiscal"), QStringLiteral("2")}
          << std::pair{QStringLiteral("cod_fdocto_fiscal_item"), QStringLiteral("1")}
          << std::pair{QStringLiteral("cod_fproduto"), Produto}
          << std::pair{QStringLiteral("cod_ftipo_ativ_item"), Tipo}
          << std::pair{QStringLiteral("qtd_item"), QStringLiteral("1.23456")}
          << std::pair{QStringLiteral("und_item"), QStringLiteral("UN")}
          << std::pair{QStringLiteral("vlr_item"), QStringLiteral("50")}
          << std::pair{QStringLiteral("cod_fcst_icms"), QStringLiteral("000")}
          << std::pair{QStringLiteral("cod_fcfop"), QStringLiteral("1102")}
          << std::pair{QStringLiteral("cod_fcst_pis"), QStringLiteral("1")}
          << std::pair{QStringLiteral("cod_fcst_cofins"), QStringLiteral("1")}
          << std::pair{QStringLiteral("flg_status_reg"), QStringLiteral("0")}
          << std::pair{QStringLiteral("cod_fparticipante"), QStringLiteral("P01")}
          << std::pair{QStringLiteral("cod_fsistema"), kSistema}
          << std::pair{QStringLiteral("cod_fncm"), QStringLiteral("77000000")}
          << std::pair{QStringLiteral("cod_ftipi"), QStringLiteral("0")}
          << std::pair{QStringLiteral("chv_escrita"), QStringLiteral("202403")};
        return c;
    }
    static TCampos Com(TCampos c, const QString& Nome, const QString& Valor) {
        for (auto& [n, v] : c)
            if (n == Nome)
                v = Valor;
        return c;
    }
    void Gravar(const QString& sql) {
        c_->ExecutarSQL(sql, 0);
        c_->CommitTransaction();
    }
    QString Cabecalho(TDoctoFiscal& d) {
        auto ds = Registro(Cabecalho());
        return d.MontarSQLInclusaoIntegracao(ds.get());
    }
};

TEST_F(DoctoFiscalIntegracao, InsertTextsStoreTheValuesAsWritten) {
    auto d = Documento(QStringLiteral("2"));
    Gravar(Cabecalho(*d));
    auto item = TDoctoFiscalItem::Create(c_.get(), nullptr);
    item->Setcnpj_licenca(kLicenca);
    auto ds = Registro(ItemLinha(QStringLiteral("0"), QStringLiteral("PRD1")));
    Gravar(item->MontarSQLInclusaoIntegracao(ds.get()));
    auto servico = TClasseNegocio::Novo<TDoctoFiscalItemServico>(c_.get(), nullptr);
    auto dsServico =
        Registro(Com(Com(ItemLinha(QStringLiteral("9"), QStringLiteral("SRV1")),
                         QStringLiteral("cod_fdocto_fiscal_item"), QStringLiteral("2")),
                     QStringLiteral("alq_pis"), QStringLiteral("0.925")));
    Gravar(servico->MontarSQLInclusaoIntegracao(dsServico.get()));

    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', reg_exportacao, vlr_merc_serv, "
                                   "dta_ent_sai_exec_serv, cnpj_licenca) from tab_fdocto_fiscal")),
              QStringLiteral("D'Água|10.50|2024-03-16|") + kLicenca);
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', qtd_item, cod_fcst_icms, alq_pis, "
                                    "coalesce(cod_fplano_contas::text, 'nulo'), cnpj_licenca) "
                                    "from tab_fdocto_fiscal_item order by cod_fdocto_fiscal_item")),
              (QStringList{QStringLiteral("1.23456|000|0.0000|nulo|") + kLicenca,
                           QStringLiteral("1.23456|000|0.9250|nulo")}));
}

TEST_F(DoctoFiscalIntegracao, AValueThatIsNotANumberRefusesTheRowNamingItsColumn) {
    auto d = Documento(QStringLiteral("2"));
    auto item = TDoctoFiscalItem::Create(c_.get(), nullptr);
    const struct {
        TCampos campos;
        bool cabecalho;
        const char* coluna;
    } casos[] = {
        {Com(ItemLinha(QStringLiteral("0"), QStringLiteral("PRD1")), QStringLiteral("cod_fcfop"),
             QStringLiteral("1 or 1=1")),
         false, "COD_FCFOP"},
        {Com(ItemLinha(QStringLiteral("0"), QStringLiteral("PRD1")), QStringLiteral("qtd_item"),
             QStringLiteral("1,5")),
         false, "QTD_ITEM"},
        {Com(Cabecalho(), QStringLiteral("vlr_icms"), QStringLiteral("1); drop table x; --")), true,
         "VLR_ICMS"},
        {Com(Cabecalho(), QStringLiteral("num_docto_fiscal"), QString()), true, "NUM_DOCTO_FISCAL"},
    };
    for (const auto& caso : casos) {
        auto ds = Registro(caso.campos);
        const QString falha = Falha([&] {
            Gravar(caso.cabecalho ? d->MontarSQLInclusaoIntegracao(ds.get())
                                  : item->MontarSQLInclusaoIntegracao(ds.get()));
        });
        EXPECT_TRUE(falha.contains(QLatin1String(caso.coluna))) << qPrintable(falha);
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_fiscal")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fdocto_fiscal_item")),
              QStringLiteral("0"));
}

TEST_F(DoctoFiscalIntegracao, AccountZeroIsNullThroughTheListAndTheOwnConstructor) {
    auto d = Documento(QStringLiteral("2"));
    Item(*d, 1, QStringLiteral("PRD1"));
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    auto avulso = TDoctoFiscalItem::Create(c_.get(), d.get());
    avulso->cod_fdocto_fiscal_item = 2;
    avulso->cod_fproduto = QStringLiteral("PRD2");
    avulso->qtd_item = 2;
    avulso->und_item = QStringLiteral("UN");
    avulso->cod_fcfop = 1102;
    avulso->cod_fcst_pis = 1;
    avulso->cod_fcst_cofins = 1;
    avulso->cod_fcst_icms = QStringLiteral("000");
    avulso->log_cod_fsituacao = QStringLiteral("00");
    ASSERT_EQ(Falha([&] { avulso->Incluir(); }), QString());
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', cod_fdocto_fiscal_item, "
                                    "coalesce(cod_fplano_contas::text, 'nulo'), "
                                    "coalesce(cod_ftipo_credito::text, 'nulo'), "
                                    "coalesce(flg_motdesicms::text, 'nulo'), cnpj_licenca) from "
                                    "tab_fdocto_fiscal_item order by 1")),
              (QStringList{QStringLiteral("1|nulo|nulo|nulo|") + kLicenca,
                           QStringLiteral("2|nulo|nulo|nulo|") + kLicenca}));
}

// Typed numbers of a row (currency and floating fields of the file's layouts) written with the
// column's decimals, rounded half away from zero.
TEST(DoctoFiscalSQLNumero, TypedNumbersAreWrittenWithTheColumnsDecimals) {
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("moeda"), ftCurrency, 0);
    ds.FieldDefs().Add(QStringLiteral("real"), ftFloat, 0);
    ds.CreateDataSet();
    const struct {
        qint64 Moeda;  // four implied decimals
        double Real;
        int Casas;
        const char* DaMoeda;
        const char* DoReal;
    } casos[] = {
        {23450, 7.0, 2, "2.35", "7.00"},
        {-23450, -3.0, 0, "-2", "-3"},
        {-40, -0.0, 2, "0.00", "0.00"},
        {123456, 1.5, 5, "12.34560", "1.50000"},
        {99995, 0.125, 2, "10.00", "0.13"},
        {0, 1e14, 3, "0.000", "100000000000000.000"},
        {-99995, -0.125, 4, "-9.9995", "-0.1250"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.DaMoeda);
        ds.EmptyDataSet();
        ds.Append();
        ds.FieldByName(QStringLiteral("moeda"))->SetAsCurrency(Currency::FromRaw(caso.Moeda));
        ds.FieldByName(QStringLiteral("real"))->SetAsFloat(caso.Real);
        ds.Post();
        EXPECT_EQ(DoctoFiscalSQL::Numero(&ds, QStringLiteral("moeda"), caso.Casas),
                  QString::fromLatin1(caso.DaMoeda));
        EXPECT_EQ(DoctoFiscalSQL::Numero(&ds, QStringLiteral("real"), caso.Casas),
                  QString::fromLatin1(caso.DoReal));
    }
}

// The copy values of items read from rows of different field orders, one after the other: each
// row gives its own values.
TEST_F(DoctoFiscalIntegracao, CopyValuesFollowEachRowsOwnFields) {
    auto item = TDoctoFiscalItem::Create(c_.get(), nullptr);
    item->Setcnpj_licenca(kLicenca);
    TCampos campos = ItemLinha(QStringLiteral("0"), QStringLiteral("PRD1"));
    auto primeiro = Registro(campos);
    std::reverse(campos.begin(), campos.end());
    auto invertido = Registro(Com(campos, QStringLiteral("cod_fproduto"), QStringLiteral("PRD2")));
    const QStringList colunas = item->ColunasInclusaoIntegracao();
    const qsizetype produto = colunas.indexOf(QStringLiteral("cod_fproduto"));
    ASSERT_GE(produto, 0);
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(item->ValoresInclusaoIntegracao(primeiro.get())[produto].toString(),
                  QStringLiteral("PRD1"));
        const QVariantList v = item->ValoresInclusaoIntegracao(invertido.get());
        EXPECT_EQ(v[produto].toString(), QStringLiteral("PRD2"));
        EXPECT_EQ(v, [&] {
            QVariantList e = item->ValoresInclusaoIntegracao(primeiro.get());
            e[produto] = QStringLiteral("PRD2");
            return e;
        }());
    }
}

// An import stores its headers by bulk copy, and stores a refused copy's lines again by their
// inserts: both give the same row (quotes, empty and optional columns, dates), and a bad number
// refuses the copy's row as it refuses the insert.
TEST_F(DoctoFiscalIntegracao, AHeaderRowCopiedIsStoredAsItsInsertStoresIt) {
    struct TCaso {
        const char* Nome;
        TCampos Campos;
    };
    const TCaso casos[] = {
        {"optional columns absent", Cabecalho()},
        {"optional columns given",
         Com(Cabecalho(), QStringLiteral("reg_exportacao"), QString()) +
             TCampos{{QStringLiteral("flg_consumidor_final"), QStringLiteral("S")},
                     {QStringLiteral("vlr_fcp"), QStringLiteral("1.005")},
                     {QStringLiteral("vlr_fcpst"), QString()},
                     {QStringLiteral("vlr_fcpstret"), QStringLiteral("-2")},
                     {QStringLiteral("vlr_icmsdeson"), QStringLiteral("3")}}},
    };
    auto d = Documento(QStringLiteral("2"));
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        BancoEsquemaTeste::Executar(*c_, QStringLiteral("DELETE FROM tab_fdocto_fiscal"));
        auto ds = Registro(caso.Campos);
        Gravar(d->MontarSQLInclusaoIntegracao(ds.get()));
        auto copiado =
            Registro(Com(caso.Campos, QStringLiteral("cod_fdocto_fiscal"), QStringLiteral("901")));
        c_->CopiarLinhas(d->PegarNomeTabelaSQL(), d->ColunasInclusaoIntegracao(),
                         {d->ValoresInclusaoIntegracao(copiado.get())});
        c_->CommitTransaction();
        const QStringList linhas = Coluna(QStringLiteral(
            "select (to_jsonb(t) - 'cod_fdocto_fiscal')::text from tab_fdocto_fiscal t "
            "order by cod_fdocto_fiscal"));
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(linhas[1], linhas[0]);
    }
    auto ruim = Registro(Com(Cabecalho(), QStringLiteral("vlr_icms"), QStringLiteral("1,5")));
    EXPECT_TRUE(Falha([&] {
                    d->ValoresInclusaoIntegracao(ruim.get());
                }).contains(QLatin1String("VLR_ICMS")));
}

}  // namespace

// A row that says nothing of the period stores a document of its own period, by the insert text
// and by the bulk copy alike; only an "S" (any case) makes it late; the column refuses null.
TEST_F(DoctoFiscalIntegracao, OutOfPeriodFlagIsNUnlessTheRowSaysS) {
    const struct {
        const char* valor;
        const char* gravado;
    } casos[] = {{"", "N"}, {" ", "N"}, {"N", "N"}, {"s", "S"}};
    int numero = 900;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.valor);
        auto d = Documento(QStringLiteral("2"));
        auto ds = Registro(Com(Com(Cabecalho(), QStringLiteral("flg_docto_extemporaneo"),
                                   QString::fromLatin1(caso.valor)),
                               QStringLiteral("cod_fdocto_fiscal"), QString::number(++numero)));
        const qsizetype coluna =
            d->ColunasInclusaoIntegracao().indexOf(QStringLiteral("flg_docto_extemporaneo"));
        EXPECT_EQ(d->ValoresInclusaoIntegracao(ds.get()).value(coluna).toString(),
                  QLatin1String(caso.gravado));
        Gravar(d->MontarSQLInclusaoIntegracao(ds.get()));
        EXPECT_EQ(Valor(QStringLiteral("select flg_docto_extemporaneo from tab_fdocto_fiscal "
                                       "where cod_fdocto_fiscal = %1")
                            .arg(numero)),
                  QLatin1String(caso.gravado));
    }
    EXPECT_NE(
        Falha([&] {
            Gravar(QStringLiteral("update tab_fdocto_fiscal set flg_docto_extemporaneo = null"));
        }),
        QString());
}
