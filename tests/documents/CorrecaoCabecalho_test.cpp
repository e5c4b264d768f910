// The header correction's list and its correction of one document: which differences select a
// document, services totalled from their service items, a goods exit found under its own period
// key, and a closed month refused with the combined message.

#include "PeriodoEscritaTeste.h"
#include "TesteMovimento.h"
#include "U_CorrigeCapa.h"

using namespace TesteDocumentos;

namespace {

// Holds a corrector set up for March 2024 and the steps its tests combine: store a document, make
// header and items disagree through direct updates, read the list, and run the correction over it.
class CorrecaoCabecalho : public Documentos {
  protected:
    // The base runs first because the corrector is created on the connection it provides.
    void SetUp() override {
        Documentos::SetUp();
        corretor_ = TClasseNegocio::Novo<TCorrigeNota>(c_.get());
        corretor_->Setcnpj_licenca(kLicenca);
        corretor_->TipoDocto = 0;
        corretor_->cod_fcontribuinte = kContribuinte;
        corretor_->cod_festabelecimento = kEstab;
        // The month key is year times 100 plus month, here 202403. The key and the date range are
        // set separately because a document filed under another month's key can still be listed by
        // its exit date.
        corretor_->ChaveEscrita = TCorrigeNota::ChaveDoMes(2024, 3);
        corretor_->DataInicial = QDate(2024, 3, 1);
        corretor_->DataFinal = QDate(2024, 3, 31);
    }
    void TearDown() override {
        // The corrector works on the fixture's connection, so it is released before the base tears
        // down.
        corretor_.reset();
        Documentos::TearDown();
    }
    // The codes of the listed documents.
    QStringList Lista() {
        TClientDataSet ds;
        c_->AbrirSQL(corretor_->SQLListaCadastro(), ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName(QStringLiteral("nota"))->AsString();
        return r;
    }
    // Corrects every listed document, as the window's run does; the first failure's message.
    QString CorrigirLista() {
        TClientDataSet ds;
        // The list is opened once, before the first correction, and the loop walks that result.
        c_->AbrirSQL(corretor_->SQLListaCadastro(), ds);
        try {
            for (ds.First(); !ds.Eof(); ds.Next()) {
                // Loading the row comes first, since the correction takes no argument and works on
                // the document the corrector currently holds.
                corretor_->CarregarLinha(ds);
                corretor_->CorrigeCabecalho();
            }
        } catch (const EVorstalException& e) {
            // The first failure ends the run, leaving later rows untried; an empty string means
            // the whole list went through.
            return e.Message;
        }
        return QString();
    }
    // Writes straight to the table, so the header can be made to differ from its items after
    // storing. The assignment is SQL text and may set several columns, separated by commas.
    void Cabecalho(qint64 Codigo, const QString& Atribuicao) {
        Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET %1 WHERE cod_fdocto_fiscal = %2")
                     .arg(Atribuicao)
                     .arg(Codigo));
    }
    // Gives the same values to every item of the document; with a single item, they are also the
    // item total.
    void Itens(qint64 Codigo, const QString& Atribuicao) {
        Executar(QStringLiteral("UPDATE tab_fdocto_fiscal_item SET %1 WHERE cod_fdocto_fiscal = %2")
                     .arg(Atribuicao)
                     .arg(Codigo));
    }
    // A goods document of the kind with one item, stored with its own totals.
    qint64 Mercadorias(const QString& Tipo, const QDate& Emissao, const QDate& EntSai,
                       qint64 Chave) {
        // Issue date, exit date and period key are independent here, which lets a test file a
        // March exit under February.
        auto d = Documento(Tipo);
        d->dta_docto_fiscal = TDateTime::FromQDate(Emissao);
        d->dta_ent_sai_exec_serv = TDateTime::FromQDate(EntSai);
        d->chv_escrita = Chave;
        Item(*d, 1, QStringLiteral("PRD1"));
        EXPECT_EQ(Falha([&] { d->Incluir(); }), QString());
        return d->cod_fdocto_fiscal;
    }
    void Fechar(const QDate& Mes) {
        // Both books receive a row for the month, and the tests count on this to have the
        // correction refused.
        for (const char* livro : {"F", "C"})
            PeriodoEscritaTeste::InserirLinha(*c_, kLicenca, kContribuinte, kEstab,
                                              QLatin1String(livro), Mes, QStringLiteral("F"));
    }

    TNegocioPtr<TCorrigeNota> corretor_;
};

TEST_F(CorrecaoCabecalho, ListHoldsOnlyTaxDifferencesBeyondTheirThresholds) {
    using namespace TesteMovimento;
    // A difference of 0.01 in ICMS, PIS or COFINS is enough, even when the header is the lower
    // side (3 against 3.01). The ICMS base tolerates 1000 against 999.99 but not 999.98.
    // Differences in document total or discount do not select a document, nor does a null header
    // ICMS against items of 5.
    const struct {
        qint64 Codigo;
        const char* Cabecalho;
        const char* Itens;
        bool Listado;
    } casos[] = {
        {11, "vlr_icms = 100", "vlr_icms = 99.99", true},
        {12, "vlr_base_calc_icms = 1000", "vlr_base_calc_icms = 999.99", false},
        {13, "vlr_base_calc_icms = 1000", "vlr_base_calc_icms = 999.98", true},
        {14, "vlr_base_calc_icms_st = 10.01", "vlr_base_calc_icms_st = 10", false},
        {15, "vlr_icms_st = 10.02", "vlr_icms_st = 10", true},
        {16, "vlr_pis = 1.01", "vlr_pis = 1", true},
        {17, "vlr_cofins = 3", "vlr_cofins = 3.01", true},
        {18, "vlr_docto_fiscal = 999, vlr_desconto = 5", "vlr_desconto = 1", false},
        {19, "vlr_icms = null", "vlr_icms = 5", false},
    };
    QStringList esperado;
    for (const auto& caso : casos) {
        Executar(SQLNota(caso.Codigo, QStringLiteral("2"), 10) + QLatin1Char(';') +
                 SQLItemNota(caso.Codigo, QStringLiteral("2"), 1, 10, 0, 1102));
        // Both sides are overwritten after the inserts, so each row's named columns hold exactly
        // the values being compared.
        Cabecalho(caso.Codigo, QLatin1String(caso.Cabecalho));
        Itens(caso.Codigo, QLatin1String(caso.Itens));
        if (caso.Listado)
            esperado << QString::number(caso.Codigo);
    }
    // Without an entry/exit date a document is never listed.
    Executar(SQLNota(20, QStringLiteral("2"), 10) + QLatin1Char(';') +
             SQLItemNota(20, QStringLiteral("2"), 1, 10, 0, 1102));
    Cabecalho(20, QStringLiteral("vlr_icms = 50, dta_ent_sai_exec_serv = null"));
    // The comparison covers order too: the codes must come back ascending, as the cases were
    // added.
    EXPECT_EQ(Lista(), esperado);
    EXPECT_EQ(TCorrigeNota::ChaveDoMes(2024, 3), 202403);
}

TEST_F(CorrecaoCabecalho, ServiceAndGoodsExitFiledUnderItsIssueMonthAreCorrected) {
    // A service invoice whose header PIS differs from its service items.
    auto s = Documento(QStringLiteral("1"));
    // The item is consistent in itself: 1.65% of 100.00 is 1.65, the value the header must receive
    // in place of the 9 written below.
    Linha(s->ListaDoctoFiscalItemServico(), {{"COD_FDOCTO_FISCAL_ITEM", 1},
                                             {"FLG_DOCTO_FISCAL", QStringLiteral("1")},
                                             {"COD_FPRODUTO", QStringLiteral("SRV1")},
                                             {"COD_FTIPO_ATIV_ITEM", 9},
                                             {"VLR_ITEM", 100.0},
                                             {"VLR_BASE_CALC_PIS", 100.0},
                                             {"ALQ_PIS", 1.65},
                                             {"VLR_PIS", 1.65},
                                             {"COD_FCST_PIS", 1},
                                             {"COD_FCST_COFINS", 1}});
    ASSERT_EQ(Falha([&] { s->Incluir(); }), QString());
    Cabecalho(s->cod_fdocto_fiscal, QStringLiteral("vlr_pis = 9"));
    // A goods exit issued in February, left in March: filed under 202402, listed in March.
    const qint64 saida =
        Mercadorias(QStringLiteral("3"), QDate(2024, 2, 28), QDate(2024, 3, 2), 202402);
    // The goods item carries no ICMS, so this 7 must fall to zero; the later check accepts zero or
    // null.
    Cabecalho(saida, QStringLiteral("vlr_icms = 7"));
    EXPECT_EQ(Lista(),
              (QStringList{QString::number(s->cod_fdocto_fiscal), QString::number(saida)}));

    EXPECT_EQ(CorrigirLista(), QString());
    EXPECT_EQ(
        Valor(QStringLiteral("select vlr_pis::text from tab_fdocto_fiscal where cod_fdocto_fiscal "
                             "= %1")
                  .arg(s->cod_fdocto_fiscal)),
        QStringLiteral("1.65"));
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(vlr_icms, 0)::numeric(17, 2)::text from "
                                   "tab_fdocto_fiscal where "
                                   "cod_fdocto_fiscal = %1")
                        .arg(saida)),
              QStringLiteral("0.00"));
    // Correcting removes the very differences that selected the documents, so a second listing
    // finds none.
    EXPECT_TRUE(Lista().isEmpty());
}

TEST_F(CorrecaoCabecalho, ClosedPeriodStopsWithTheCombinedMessage) {
    // Both documents leave on 2 March and are therefore listed. In the first case only February is
    // closed, so the refusal must follow the period key 202402 and not the exit date.
    const struct {
        const char* Caso;
        QDate Emissao;
        qint64 Chave;
        QDate Fechado;
    } casos[] = {
        {"goods exit filed under a closed issue month", QDate(2024, 2, 28), 202402,
         QDate(2024, 2, 1)},
        {"document of a closed month", QDate(2024, 3, 2), 202403, QDate(2024, 3, 1)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        // Clears the previous case's data, since the list is later expected to hold just this
        // case's document.
        Limpar();
        const qint64 d =
            Mercadorias(QStringLiteral("3"), caso.Emissao, QDate(2024, 3, 2), caso.Chave);
        Cabecalho(d, QStringLiteral("vlr_icms = 7"));
        // The month is closed after the document is stored and altered, so that the correction is
        // the step that meets the closed period.
        Fechar(caso.Fechado);
        const QString msg = CorrigirLista();
        EXPECT_TRUE(msg.startsWith(QStringLiteral("Ocorreu um erro na correção da nota - ")))
            << msg.toStdString();
        EXPECT_TRUE(msg.contains(kPeriodoFechado)) << msg.toStdString();
        // Still being listed shows that the refused correction left the header difference in
        // place.
        EXPECT_EQ(Lista(), QStringList{QString::number(d)});
        corretor_->DestroiObjeto();
    }
}

TEST_F(CorrecaoCabecalho, OtherDocumentsGoThroughTheRegisteredCorrector) {
    corretor_->TipoDocto = 1;
    // This must run before the registration below: with no corrector registered for kind 1,
    // creating one throws.
    EXPECT_THROW(corretor_->CriaObjeto(), EVorstalException);
    struct TCorretorTeste : TCorretorCabecalho {
        // Points to the test's own list, so what was seen can be read without access to the
        // corrector, which its creator hands over.
        QStringList* Vistos;
        explicit TCorretorTeste(QStringList* v) : Vistos(v) {}
        void CorrigirCabecalho(const TCorrigeNota& n) override {
            *Vistos
                << QStringLiteral("%1/%2/%3").arg(n.FlgDocto).arg(n.Nota).arg(n.ChaveDocumento());
        }
    };
    QStringList vistos;
    int criados = 0;
    // The factory captures local variables by reference, so it must not stay registered once the
    // test returns; the empty registration near the end replaces it.
    TCorrigeNota::RegistrarCorretor(1, [&](TConexaoServidor*) {
        ++criados;
        return std::make_unique<TCorretorTeste>(&vistos);
    });
    using namespace TesteMovimento;
    Executar(SQLTabelasECF());
    Executar(SQLDoctoEx(31, 20, {QStringLiteral("1")}) + QStringLiteral(";") +
             SQLDoctoEx(32, 20, {QStringLiteral("1")}));
    Executar(
        QStringLiteral("UPDATE tab_fdocto_ex SET dta_ent_sai_aquis_serv = date '2024-03-10', "
                       "vlr_icms = 9"));
    // Header ICMS of 9 against 1 in the items puts both documents on the list.
    Executar(QStringLiteral("UPDATE tab_fdocto_ex_item SET vlr_icms = 1"));
    EXPECT_EQ(CorrigirLista(), QString());
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("0/31/202403"), QStringLiteral("0/32/202403")}));
    // Two documents were corrected but the factory ran once, so one corrector serves the whole
    // run.
    EXPECT_EQ(criados, 1);
    TCorrigeNota::RegistrarCorretor(1, {});
    Executar(SQLTabelasECF());
}

}  // namespace
