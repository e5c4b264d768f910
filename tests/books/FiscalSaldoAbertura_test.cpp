// The opening balance of an establishment over the apuration fixture: the stored period row and
// ledger rows, the refusals, the credit the next month's computation takes, the proposed month,
// the month lookup named by the program and the bulk-import insert.

#include "PeriodoEscritaTeste.h"
#include "TesteApuracaoIcms.h"
#include "U_ControleEscritaFiscal.h"
#include "U_FiscalSaldoAbertura.h"
#include "U_ListaFilhos.h"

using namespace TesteApuracaoIcms;

// Exercises the balance class without its window: the tests build objects, save or delete them and
// read the tables back as text through Sql. Saldo supplies a complete balance, and Erro turns a
// refusal into its message, so an empty string stands for success. ApurarFevereiro hands the
// stored balance to the period class, which shows that the rows written here feed the next month's
// computation. SetUp gives each test its own connection and empties the tables, so no test depends
// on the rows of another.
class FiscalSaldoAbertura : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CarregarFixture(); }
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        // The fixture's January ledgers give way to the opening balance.
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral("delete from tab_fescrita_fiscal; delete from tab_ficms_apur; "
                                "delete from tab_ficms_st_apur; delete from tab_ficms_difal_apur; "
                                "delete from tab_fipi_apur"));
    }

    // A new balance of the month starting at Inicio, with the given ICMS credit and one
    // ICMS-ST row per state of StUFs (10.00 each); an IPI credit of 30.00.
    TNegocioPtr<TFiscalSaldoAbertura> Saldo(const QDate& Inicio, double Icms,
                                            const QStringList& StUFs) {
        auto s = TClasseNegocio::Novo<TFiscalSaldoAbertura>(c_.get());
        s->Setcnpj_licenca(kApContrib);
        s->cod_fcontribuinte = kApContrib;
        s->cod_festabelecimento = kApContrib;
        // The number comes from the sequence, so two balances built in one test do not share it
        // and a refusal cannot be put down to a repeated number.
        s->num_fescrita_fiscal = s->PegarProximoSequencial();
        s->flg_livro_fiscal = QStringLiteral("F");
        s->dta_ini_escrita = TDateTime::FromQDate(Inicio);
        // One month forward and one day back gives the month's last day: 2024-01-01 becomes
        // 2024-02-01, then 2024-01-31. This holds only when Inicio is the first of a month; from
        // January 31 it would give February 28 in 2024.
        s->dta_fim_escrita = TDateTime::FromQDate(Inicio.addMonths(1).addDays(-1));
        s->flg_status_escrita = QStringLiteral("I");
        s->dta_status_escrita = TDateTime::FromQDateTime(QDateTime::currentDateTime());
        s->flg_status_envio = QStringLiteral("0");
        s->Setcod_usuario(1);
        s->flg_ocorrencia_escrita = QStringLiteral("V");
        // Adds one posted row to a child list. The state is set only when given, since just the
        // ICMS-ST rows are kept per state.
        const auto linha = [](TListaFilhos* Lista, const QString& Campo, double Valor,
                              const QString& UF = QString()) {
            Lista->IncluirFilho();
            TClientDataSet* ds = Lista->DataSetControle();
            ds->FieldByName(Campo)->SetAsFloat(Valor);
            if (!UF.isEmpty())
                ds->FieldByName(QStringLiteral("COD_FUF"))->SetAsString(UF);
            ds->Post();
        };
        linha(s->ListaFiscalSaldoAberturaICMS(), QStringLiteral("VLR_SLD_CREDOR_TRANSPORTAR"),
              Icms);
        // An empty StUFs leaves the ICMS-ST list without rows, while the ICMS and IPI lists still
        // get one row each.
        for (const QString& uf : StUFs)
            linha(s->ListaFiscalSaldoAberturaICMSST(),
                  QStringLiteral("VLR_SLD_CRED_ST_TRANSPORTAR"), 10, uf);
        linha(s->ListaFiscalSaldoAberturaIPI(), QStringLiteral("VLR_SC_IPI"), 30);
        return s;
    }
    QString Sql(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    template <class F>
    static QString Erro(F&& f) {
        // Only the program's own exception becomes text. Another type escapes and fails the test,
        // so an unexpected error is not mistaken for a refusal.
        try {
            f();
        } catch (const EVorstalException& e) {
            return e.Message;
        }
        return QString();
    }
    // Computes February through the period class, as the control panel does.
    QString ApurarFevereiro() {
        auto e = TClasseNegocio::Novo<TControleEscritaFiscal>(c_.get());
        e->Setcnpj_licenca(kApContrib);
        e->cod_fcontribuinte = kApContrib;
        e->cod_festabelecimento = kApContrib;
        e->flg_livro_fiscal = QStringLiteral("F");
        e->cod_escriturario = 1;
        e->Setcod_usuario(1);
        // The exercise must start in January, because the month is picked below by its position in
        // the data set.
        e->dta_ini_exercicio = TDate::FromQDate(QDate(2024, 1, 1));
        e->dta_fim_exercicio = TDate::FromQDate(QDate(2024, 12, 31));
        e->MontarDataSetEscrita();
        TClientDataSet* ds = e->DataSetEscrita();
        // Row 1 is January, the month of the opening balance, and row 2 is February. The row's
        // values are then copied into the object, which tells the computation which month to work
        // on.
        ds->SetRecNo(2);
        e->DataSetToAtributoFixo(ds);
        e->SetFlgControlaTransacao(true);
        return Erro([&] { e->EfetuarApuracaoEscrita(); });
    }

    // The month texts of a typed search within the 36 months ending March 2020.
    QStringList Meses(const QString& Valor) {
        // The rows are collected in the order the query returns them, so comparing the lists also
        // checks that the newest month comes first.
        TClientDataSet ds;
        c_->AbrirSQL(TFiscalSaldoAbertura::SQLComboPeriodoSaldoAbertura(Valor, c_.get(), 36,
                                                                        QDate(2020, 3, 15)),
                     ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName(QStringLiteral("DESC_COMBO"))->AsString();
        return r;
    }

    // The business objects get this connection as a raw pointer, so it must outlive them. As a
    // fixture member it does: the objects are locals of the test body and are destroyed first.
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(FiscalSaldoAbertura, GravaRecusaELevaOCreditoAoMesSeguinte) {
    const QDate hoje = c_->PegarDataServidorBD();
    // Without stored periods the proposed month is the first day of the current month by the
    // server's date.
    EXPECT_EQ(TFiscalSaldoAbertura::PegarDataAberturaSaldo(kApContrib, kApContrib, c_.get()),
              QDate(hoje.year(), hoje.month(), 1));

    // The two states give two ICMS-ST rows, which lets the check below tell one row per state from
    // a single total.
    auto s = Saldo(QDate(2024, 1, 1), 100, {QStringLiteral("MG"), QStringLiteral("RJ")});
    s->Incluir();
    EXPECT_EQ(Sql(QStringLiteral("select string_agg(concat_ws('|', flg_status_escrita, "
                                 "flg_livro_fiscal, flg_ocorrencia_escrita, dta_ini_escrita, "
                                 "cnpj_licenca), ',') from tab_fescrita_fiscal")),
              QStringLiteral("I|F|V|2024-01-01|11222333000181"));
    // The columns added together must be stored as zero and not as null: one null would make the
    // whole sum null, concat_ws would drop it and the text would lose its 0.00.
    EXPECT_EQ(Sql(QStringLiteral(
                  "select concat_ws('|', vlr_sld_credor_transportar, vlr_tot_debitos + "
                  "vlr_aj_debitos + vlr_tot_aj_debitos + vlr_estornos_cred + vlr_tot_creditos + "
                  "vlr_aj_creditos + vlr_tot_aj_creditos + vlr_estornos_deb + vlr_sld_credor_ant "
                  "+ vlr_sld_apurado + vlr_tot_ded + vlr_icms_recolher + vlr_deb_esp, "
                  "cnpj_licenca, dta_fim_escrita) from tab_ficms_apur")),
              QStringLiteral("100.00|0.00|11222333000181|2024-01-31"));
    // The order inside string_agg fixes MG before RJ; without it the database may return the rows
    // in either order.
    EXPECT_EQ(Sql(QStringLiteral("select string_agg(concat_ws('|', cod_fuf, flg_ind_mov_st, "
                                 "vlr_sld_cred_st_transportar, vlr_icms_recol_st, cnpj_licenca), "
                                 "',' order by cod_fuf) from tab_ficms_st_apur")),
              QStringLiteral("MG|0|10.00|0.00|11222333000181,RJ|0|10.00|0.00|11222333000181"));
    EXPECT_EQ(Sql(QStringLiteral("select concat_ws('|', flg_ind_apur, vlr_sc_ipi, vlr_sd_ipi) "
                                 "from tab_fipi_apur")),
              QStringLiteral("0|30.00|0.00"));

    // The register lists the tenant's balances only.
    TClientDataSet lista;
    c_->AbrirSQL(s->SQLListaCadastro(), lista);
    ASSERT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(lista.FieldByName(QStringLiteral("DES_STATUS_ESCRITA"))->AsString(),
              QStringLiteral("A - Saldo Abertura"));
    EXPECT_EQ(lista.FieldByName(QStringLiteral("DES_LIVRO_FISCAL"))->AsString(),
              QStringLiteral("F - Fiscal"));
    // The same taxpayer under another licence must get an empty list, although the balance saved
    // above is still in the table.
    auto alheio = TClasseNegocio::Novo<TFiscalSaldoAbertura>(c_.get());
    alheio->Setcnpj_licenca(PeriodoEscritaTeste::OutraLicenca());
    alheio->cod_fcontribuinte = kApContrib;
    c_->AbrirSQL(alheio->SQLListaCadastro(), lista);
    EXPECT_TRUE(lista.IsEmpty());

    // The lists hold their maximum; a second balance, even of another month, is refused.
    EXPECT_EQ(Erro([&] { s->ListaFiscalSaldoAberturaICMS()->IncluirFilho(); }),
              QStringLiteral("O Número Máximo de Itens permitido é (1)!"));
    // December 2023 has no period row of its own, so the refusal comes from the establishment
    // already having a balance and not from a clash of months.
    auto outro = Saldo(QDate(2023, 12, 1), 5, {});
    EXPECT_EQ(Erro([&] { outro->Incluir(); }),
              QStringLiteral(
                  "Já existe uma abertura de saldo para este estabelecimento - operação negada!"));
    // The refused balance carried an ICMS row of 5.00; the count of 1 shows that it left nothing
    // behind.
    EXPECT_EQ(Sql(QStringLiteral("select count(*) from tab_ficms_apur")), QStringLiteral("1"));

    // February takes the credits as its previous balances.
    ASSERT_EQ(ApurarFevereiro(), QString());
    // The comparison is on text, so the digits must match as returned: 100 here, but 100.00 for
    // the opening row above.
    EXPECT_EQ(Sql(QStringLiteral("select vlr_sld_credor_ant from tab_ficms_apur where "
                                 "dta_ini_escrita = date '2024-02-01'")),
              QStringLiteral("100"));
    EXPECT_EQ(Sql(QStringLiteral("select vlr_sd_ant_ipi from tab_fipi_apur where "
                                 "dta_ini_escrita = date '2024-02-01'")),
              QStringLiteral("30"));
    const QString negado = QStringLiteral(
        "Existem escritas apuradas ou fechadas para este estabelecimento, todas as escritas "
        "devem estar abertas para efetuar esta operação!");
    // The same object that was inserted is switched to change mode. It could be saved again but
    // for February, which has just been computed and now blocks the change.
    s->SetTipoOperacao(toAlteracao);
    EXPECT_EQ(Erro([&] { s->Alterar(); }), negado);
    // A month closed out of order blocks it as well.
    BancoEsquemaTeste::Executar(*c_, QStringLiteral("update tab_fescrita_fiscal set "
                                                    "flg_status_escrita = 'G' where "
                                                    "flg_status_escrita = 'X'"));
    // The delete reports the refusal as its detail.
    try {
        // Reaching the next line means that the delete went through, so the failure is recorded
        // there. The refusal is read from Message2, and the main message is only printed when the
        // comparison fails.
        s->Excluir();
        ADD_FAILURE() << "excluído";
    } catch (const EVorstalException& e) {
        EXPECT_EQ(e.Message2, negado) << e.Message.toStdString();
    }
    // The refused delete must leave January's ledger row in place, not only report an error.
    EXPECT_EQ(Sql(QStringLiteral("select count(*) from tab_ficms_apur where dta_ini_escrita = "
                                 "date '2024-01-01'")),
              QStringLiteral("1"));
}

TEST_F(FiscalSaldoAbertura, MesesDaAberturaComNomesDoPrograma) {
    // Under this locale the server would name the months in English, so the Portuguese names
    // expected below can only come from the program.
    c_->ExecutarSQL(QStringLiteral("set lc_time to 'C'"), 0);
    TClientDataSet ds;
    c_->AbrirSQL(TFiscalSaldoAbertura::SQLComboPeriodoSaldoAbertura(QString(), c_.get(), 36,
                                                                    QDate(2020, 3, 15)),
                 ds);
    // The 36 months count the base month itself: 3 of 2020, 12 each of 2019 and 2018, and 9 of
    // 2017, which makes April 2017 the last row. The day of the base date, the 15th, plays no
    // part.
    ASSERT_EQ(ds.RecordCount(), 36);
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DESC_COMBO"))->AsString(),
              QStringLiteral("2020/Março"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CHAVE_COMBO"))->AsDate(), QDate(2020, 3, 1));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DTA_FIM"))->AsDate(), QDate(2020, 3, 31));
    ds.Last();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DESC_COMBO"))->AsString(),
              QStringLiteral("2017/Abril"));

    // A name typed in lower case matches each March in the range, and 2017's is missing because
    // the range starts in April. A percent sign works as a wildcard after the year and the slash.
    // A quote must be searched as plain text: it finds nothing and must not break the statement.
    const struct {
        QString valor;
        QStringList esperado;
    } casos[] = {
        {QStringLiteral("março"),
         {QStringLiteral("2020/Março"), QStringLiteral("2019/Março"),
          QStringLiteral("2018/Março")}},
        {QStringLiteral("2018/d%"), {QStringLiteral("2018/Dezembro")}},
        {QStringLiteral("x'y"), {}},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(Meses(caso.valor), caso.esperado) << caso.valor.toStdString();

    // The key is read as day, month and year, so 01/02/2019 means February 1 and not January 2.
    // The end date of the 28th confirms the month.
    c_->AbrirSQL(TFiscalSaldoAbertura::SQLComboPeriodoSaldoAberturaChave(
                     QStringLiteral("01/02/2019"), c_.get()),
                 ds);
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DESC_COMBO"))->AsString(),
              QStringLiteral("2019/Fevereiro"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DTA_FIM"))->AsDate(), QDate(2019, 2, 28));

    // Only reopened and history rows: the month before the earliest.
    PeriodoEscritaTeste::InserirLinha(*c_, kApContrib, kApContrib, kApContrib, QStringLiteral("F"),
                                      QDate(2024, 3, 1), QStringLiteral("R"));
    PeriodoEscritaTeste::InserirLinha(*c_, kApContrib, kApContrib, kApContrib, QStringLiteral("F"),
                                      QDate(2024, 2, 1), QStringLiteral("F"), QStringLiteral("H"));
    // The earliest row starts on 2024-02-01, so one month back gives 2024-01-01. The current date,
    // used when the table is empty, no longer matters.
    EXPECT_EQ(TFiscalSaldoAbertura::PegarDataAberturaSaldo(kApContrib, kApContrib, c_.get()),
              QDate(2024, 1, 1));
}

TEST_F(FiscalSaldoAbertura, InclusaoDeImportacaoCitaOsValores) {
    // Only the licence is set on the object; the other values of the insert come from the data
    // set's current row.
    auto s = TClasseNegocio::Novo<TFiscalSaldoAbertura>(c_.get());
    s->Setcnpj_licenca(kApContrib);
    TClientDataSet ds;
    for (const char* campo :
         {"cod_fcontribuinte", "cod_festabelecimento", "flg_livro_fiscal", "flg_status_escrita",
          "flg_status_envio", "num_recibo_envio", "flg_ocorrencia_escrita"})
        ds.FieldDefs().Add(QLatin1String(campo), ftString, 14);
    // Fields are defined before CreateDataSet, which builds the data set from these definitions.
    // Numbers and dates get their own types, so the insert has to write each kind in its own form.
    ds.FieldDefs().Add(QStringLiteral("num_fescrita_fiscal"), ftLargeint);
    ds.FieldDefs().Add(QStringLiteral("cod_usuario"), ftLargeint);
    for (const char* campo : {"dta_ini_escrita", "dta_fim_escrita", "dta_status_escrita"})
        ds.FieldDefs().Add(QLatin1String(campo), ftDate);
    ds.CreateDataSet();
    ds.Append();
    // The text fits the 14 characters of the field. Its quote has to be doubled in the generated
    // statement; otherwise the literal would end after 11 and the rest would be read as SQL.
    const QString contribuinte = QStringLiteral("11'; drop --");
    ds.FieldByName(QStringLiteral("cod_fcontribuinte"))->SetAsString(contribuinte);
    ds.FieldByName(QStringLiteral("cod_festabelecimento"))->SetAsString(kApContrib);
    ds.FieldByName(QStringLiteral("flg_livro_fiscal"))->SetAsString(QStringLiteral("F"));
    ds.FieldByName(QStringLiteral("flg_status_escrita"))->SetAsString(QStringLiteral("I"));
    ds.FieldByName(QStringLiteral("flg_status_envio"))->SetAsString(QStringLiteral("0"));
    ds.FieldByName(QStringLiteral("flg_ocorrencia_escrita"))->SetAsString(QStringLiteral("V"));
    ds.FieldByName(QStringLiteral("num_fescrita_fiscal"))
        ->SetAsLargeInt(s->PegarProximoSequencial());
    ds.FieldByName(QStringLiteral("cod_usuario"))->SetAsLargeInt(1);
    for (const char* campo : {"dta_ini_escrita", "dta_fim_escrita", "dta_status_escrita"})
        ds.FieldByName(QLatin1String(campo))->SetAsDate(QDate(2024, 1, 1));
    // num_recibo_envio is defined but never given a value, so the generated insert also has to
    // cope with an empty column.
    ds.Post();
    // The method only returns the statement. The test runs it and commits it itself, unlike the
    // other tests, which save through Incluir.
    c_->ExecutarSQL(s->MontarSQLInclusaoIntegracao(&ds), 0);
    c_->CommitTransaction();
    // The data set has no licence column, so the licence found in the row was taken from the
    // object. The taxpayer must come back character for character, with its single quote.
    EXPECT_EQ(Sql(QStringLiteral("select concat_ws('|', cod_fcontribuinte, cnpj_licenca) from "
                                 "tab_fescrita_fiscal")),
              contribuinte + QStringLiteral("|11222333000181"));
}

TEST_F(FiscalSaldoAbertura, ExclusaoLevaAsLinhasDoMes) {
    auto s = Saldo(QDate(2024, 1, 1), 100, {QStringLiteral("MG")});
    s->Incluir();
    // As the register window deletes: a fresh object with the listed row's columns.
    TClientDataSet lista;
    c_->AbrirSQL(s->SQLListaCadastro(), lista);
    auto e = TClasseNegocio::Novo<TFiscalSaldoAbertura>(c_.get());
    e->Setcnpj_licenca(kApContrib);
    // The copy uses the list's current row, which is the only one here. No ledger rows are added
    // to the new object's lists, so the delete has to find them in the tables from the columns
    // copied here.
    e->DataSetToAtributo(&lista);
    e->Excluir();
    // The balance had a period row and one row each of ICMS, ICMS-ST and IPI, so the four zeros
    // show that each of these tables was emptied.
    EXPECT_EQ(
        Sql(QStringLiteral("select concat_ws('|', (select count(*) from tab_fescrita_fiscal), "
                           "(select count(*) from tab_ficms_apur), (select count(*) from "
                           "tab_ficms_st_apur), (select count(*) from tab_fipi_apur))")),
        QStringLiteral("0|0|0|0"));
}
