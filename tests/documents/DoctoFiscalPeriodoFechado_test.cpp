// Stored documents of a closed month: an imported header keeps its totals, so they are compared
// with the items (within 0,50 on services, to the cent on goods), and no alteration may move a
// document out of its closed month.

#include "PeriodoEscritaTeste.h"
#include "TesteDocumentos.h"

using namespace TesteDocumentos;

namespace {

// The tests share one order of steps: store the document while its month is open, close the month,
// change the header directly if the case needs it, and read everything into a new object before
// checking. Closing first would get in the way of storing.
class DocumentoGuardado : public Documentos {
  protected:
    // The month is fixed at March 2024, so the tests rely on their documents belonging to it. Each
    // call closes one book only.
    void Fechar(const QString& Livro) {
        PeriodoEscritaTeste::InserirLinha(*c_, kLicenca, kContribuinte, kEstab, Livro,
                                          QDate(2024, 3, 1), QStringLiteral("F"));
    }
    // The update goes straight to the table, because saving through the object would meet the
    // closed month. Atribuicao is placed after SET as it stands, so it may hold several
    // assignments separated by commas.
    void AlterarCabecalho(const TDoctoFiscal& d, const QString& Atribuicao) {
        Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET %1 WHERE cod_fdocto_fiscal = %2")
                     .arg(Atribuicao)
                     .arg(d.cod_fdocto_fiscal));
    }
    // The stored document read again with its items, as a window opens it.
    TNegocioPtr<TDoctoFiscal> Lido(const TDoctoFiscal& d) {
        auto l = TClasseNegocio::Novo<TDoctoFiscal>(c_.get());
        l->Setcnpj_licenca(kLicenca);
        // The key fields must all be set before Ler, which uses them to find the row. The item
        // lists are read separately afterwards; without them there would be no items to compare
        // with the header.
        l->cod_fcontribuinte = d.cod_fcontribuinte;
        l->cod_festabelecimento = d.cod_festabelecimento;
        l->Setflg_docto_fiscal(d.flg_docto_fiscal());
        l->cod_fparticipante = d.cod_fparticipante;
        l->cod_fsistema = d.cod_fsistema;
        l->chv_escrita = d.chv_escrita;
        l->cod_fdocto_fiscal = d.cod_fdocto_fiscal;
        l->Ler();
        l->ListaDoctoFiscalItem()->LerFilhos();
        l->ListaDoctoFiscalItemServico()->LerFilhos();
        return l;
    }
    // Returns the message of a refusal, or an empty text when the check passes. Any other kind of
    // exception goes through and fails the test.
    static QString Validar(TDoctoFiscal& d) {
        try {
            d.EfetuarPreValidacao();
        } catch (const EVorstalError& e) {
            EXPECT_EQ(d.log_msg(), e.Message);
            return e.Message;
        }
        return QString();
    }
};

// An empty subclass gives these tests a suite name of their own while sharing the helpers.
class DoctoFiscalTolerancia : public DocumentoGuardado {};

TEST_F(DoctoFiscalTolerancia, ServiceHeaderMayDifferFromItsItemsByLessThanHalfAReal) {
    auto d = Documento(QStringLiteral("1"));
    // Set before Incluir because the system code is part of the key that Lido copies to find the
    // document.
    d->cod_fsistema = QStringLiteral("TARQUELO01");
    Linha(d->ListaDoctoFiscalItemServico(), {{"COD_FDOCTO_FISCAL_ITEM", 1},
                                             {"FLG_DOCTO_FISCAL", QStringLiteral("1")},
                                             {"COD_FPRODUTO", QStringLiteral("SRV1")},
                                             {"COD_FTIPO_ATIV_ITEM", 9},
                                             {"VLR_ITEM", 1000.0},
                                             {"COD_FCST_PIS", 1},
                                             {"COD_FCST_COFINS", 1}});
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    Fechar(QStringLiteral("F"));
    Fechar(QStringLiteral("C"));
    // The item stays at 1000.00 and only the header moves. A difference of 0.49 passes either way,
    // and one of exactly 0.50 is already refused.
    const struct {
        const char* Capa;
        QString Esperado;
    } casos[] = {
        {"1000.49", QString()},
        {"999.51", QString()},
        {"1000.50", QStringLiteral("O Valor Total dos Itens (1.000,00) difere do Total da Capa da "
                                   "NF (1.000,50)!")},
        {"999.50", QStringLiteral("O Valor Total dos Itens (1.000,00) difere do Total da Capa da "
                                  "NF (999,50)!")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Capa);
        AlterarCabecalho(*d, QStringLiteral("vlr_merc_serv = ") + QLatin1String(caso.Capa));
        auto l = Lido(*d);
        EXPECT_EQ(Validar(*l), caso.Esperado);
    }
}

TEST_F(DoctoFiscalTolerancia, GoodsHeaderMustMatchItsItemsToTheCent) {
    auto d = Documento(QStringLiteral("2"));
    d->cod_fsistema = QStringLiteral("TARQUELO01");
    Item(*d, 1, QStringLiteral("PRD1"));
    // The item is already in the list, so the row is reopened to add the IPI, and Post must come
    // before Incluir for the change to be saved.
    d->ListaDoctoFiscalItem()->DataSetControle()->Edit();
    d->ListaDoctoFiscalItem()
        ->DataSetControle()
        ->FieldByName(QStringLiteral("VLR_IPI"))
        ->SetAsFloat(2.0);
    // An item carrying IPI states its IPI situation.
    d->ListaDoctoFiscalItem()
        ->DataSetControle()
        ->FieldByName(QStringLiteral("COD_FCST_IPI"))
        ->SetAsString(QStringLiteral("00"));
    d->ListaDoctoFiscalItem()->DataSetControle()->Post();
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    Fechar(QStringLiteral("F"));
    Fechar(QStringLiteral("C"));
    // The goods total is the items' gross value, a discount (the header's alone here) no part
    // of it; a difference shows both figures to the cent as compared.
    const struct {
        const char* Capa;
        QString Esperado;
    } casos[] = {
        {"vlr_desconto = 5", QString()},
        {"vlr_desconto = 0, vlr_merc_serv = 50.01",
         QStringLiteral("O Valor Total dos Itens (50,00) difere do Total de Mercadorias da Capa "
                        "da NF (50,01)!")},
        {"vlr_merc_serv = 50, vlr_ipi = 2.01",
         QStringLiteral("A Soma dos Valores de IPI dos Itens (2,00) difere do Valor do IPI da "
                        "Capa da NF (2,01)!")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Capa);
        AlterarCabecalho(*d, QLatin1String(caso.Capa));
        auto l = Lido(*d);
        EXPECT_EQ(Validar(*l), caso.Esperado);
    }
}

class DoctoFiscalPeriodoAlterado : public DocumentoGuardado {};

TEST_F(DoctoFiscalPeriodoAlterado, DocumentOfAClosedMonthCannotBeMovedOut) {
    auto d = Documento(QStringLiteral("2"));
    Item(*d, 1, QStringLiteral("PRD1"));
    ASSERT_EQ(Falha([&] { d->Incluir(); }), QString());
    const QString consulta = QStringLiteral(
        "select concat_ws('|', dta_ent_sai_exec_serv, vlr_merc_serv) from tab_fdocto_fiscal");
    const QString antes = Valor(consulta);
    // Either book alone must hold the document. The rows are deleted in each pass so that the
    // second is not refused because of the book closed in the first.
    for (const char* livro : {"F", "C"}) {
        SCOPED_TRACE(livro);
        Executar(QStringLiteral("DELETE FROM tab_fescrita_fiscal"));
        Fechar(QLatin1String(livro));
        auto l = Lido(*d);
        // April is open, so a check that looked only at the new date would let this through. The
        // refusal has to come from the month the document is stored in.
        l->dta_ent_sai_exec_serv = TDateTime::FromQDate(QDate(2024, 4, 10));
        l->vlr_merc_serv = 1;
        EXPECT_TRUE(Falha([&] { l->Alterar(); }).contains(kPeriodoFechado));
        // The goods value was changed too, so this comparison shows that neither the date nor the
        // amount reached the table.
        EXPECT_EQ(Valor(consulta), antes);
    }
}

}  // namespace
