// The checks before a document is written or deleted: closed periods, the header's mandatory
// fields, the period key of a new document, the NF-e access key, the totals against the items
// (strict tolerance on services, none on goods) and the extemporaneous date.

#include <functional>

#include "PeriodoEscritaTeste.h"
#include "TesteDocumentos.h"
#include "U_FuncoesBasicas.h"

using namespace TesteDocumentos;

namespace {

// Runs TDoctoFiscal::EfetuarPreValidacao on documents built in memory and compares the message it
// raises with the exact text expected, an empty string meaning the document passes. Tests take a
// document from Entrada or Documento, spoil one or more of its fields and hand it to Validar,
// which sets the operation and turns the exception into a string. Refusals that depend on the
// bookkeeping period need rows in the database, which Fechar inserts. Several tests validate the
// same object again after further changes, so a step there relies on the state left by the steps
// before it.
class DoctoFiscalValidacao : public Documentos {
  protected:
    // The refusal's message (EVorstalError, checked to be in log_msg too), "base: " + the
    // message of another exception of the family, or empty when the document passes.
    static QString Validar(TDoctoFiscal& d, TTipoOperacao Operacao) {
        d.SetTipoOperacao(Operacao);
        // Emptied before the call because a document may be validated several times: a message
        // left by an earlier refusal would otherwise spoil the log_msg checks below.
        d.Setlog_msg(QString());
        try {
            d.EfetuarPreValidacao();
        } catch (const EVorstalError& e) {
            EXPECT_EQ(d.log_msg(), e.Message);
            return e.Message;
        } catch (const EVorstalException& e) {
            // This path must leave log_msg untouched, and the prefix keeps such an exception from
            // passing for a refusal with the same text.
            EXPECT_EQ(d.log_msg(), QString());
            return QStringLiteral("base: ") + e.Message;
        }
        return QString();
    }
    // A goods entry with one item, whose header totals agree.
    TNegocioPtr<TDoctoFiscal> Entrada() {
        auto d = Documento(QStringLiteral("2"));
        Item(*d, 1, QStringLiteral("PRD1"));
        return d;
    }
    // The row is dated the first day of the month in 2024, so the default closes March for one
    // book: "F" or "C" in these tests.
    void Fechar(const QString& Livro, int Mes = 3) {
        PeriodoEscritaTeste::InserirLinha(*c_, kLicenca, kContribuinte, kEstab, Livro,
                                          QDate(2024, Mes, 1), QStringLiteral("F"));
    }
};

// One row of the table: Preparar spoils a valid goods entry, and Esperado is what Validar must
// then return, empty when the document still passes.
struct CasoValidacao {
    const char* Nome;
    std::function<void(TDoctoFiscal&)> Preparar;
    TTipoOperacao Operacao;
    QString Esperado;
};

TEST_F(DoctoFiscalValidacao, OpenPeriodCases) {
    const TDateTime vazia;
    // Day comes first, then month: data(30, 4) is 30 April 2024.
    const auto data = [](int d, int m) { return TDateTime::FromQDate(QDate(2024, m, d)); };
    const QList<CasoValidacao> casos = {
        {"exclusao sem pagamento, participante e datas",
         [&](TDoctoFiscal& d) {
             // A deletion passes with payment, participant and both dates missing, though the same
             // gaps in payment or entry date refuse a write in the cases below.
             d.flg_pagto.clear();
             d.cod_fparticipante.clear();
             d.dta_docto_fiscal = vazia;
             d.dta_ent_sai_exec_serv = vazia;
         },
         toExclusao, QString()},
        {"documento valido", [](TDoctoFiscal&) {}, toInclusao, QString()},
        {"sem pagamento", [](TDoctoFiscal& d) { d.flg_pagto.clear(); }, toAlteracao,
         QStringLiteral("O Indicador de tipo de pagamento é de preenchimento Obrigatório!!")},
        {"entrada sem data de entrada", [&](TDoctoFiscal& d) { d.dta_ent_sai_exec_serv = vazia; },
         toInclusao, QStringLiteral("Data do Entrada/Saida Obrigatória!")},
        {"sem numero", [](TDoctoFiscal& d) { d.num_docto_fiscal = 0; }, toInclusao,
         QStringLiteral("Número de Documento é Obrigatório!")},
        {"tipo invalido", [](TDoctoFiscal& d) { d.Setflg_docto_fiscal(QStringLiteral("4")); },
         toInclusao, QStringLiteral("base: Tipo de Indicador Emitente Inválido.")},
        {"chave vazia", [](TDoctoFiscal& d) { d.chv_nfe.clear(); }, toInclusao,
         QStringLiteral("Chave de Acesso da NFe é Obrigatória!")},
        {"chave com digito errado",
         [](TDoctoFiscal& d) {
             // Moves the last digit on by one, 9 wrapping to 0, so the key keeps its length and
             // its first 43 characters and just the check digit is wrong.
             d.chv_nfe =
                 d.chv_nfe.left(43) + QString::number((d.chv_nfe.right(1).toInt() + 1) % 10);
         },
         toInclusao, QStringLiteral("Chave de Acesso da NFe - Inválida!")},
        {"chave de 43 caracteres", [](TDoctoFiscal& d) { d.chv_nfe = d.chv_nfe.left(43); },
         toInclusao, QStringLiteral("Chave de Acesso da NFe - Inválida!")},
        {"modelo 01 sem chave",
         [](TDoctoFiscal& d) {
             // The key is as empty as in "chave vazia", so the different result comes from the
             // model alone.
             d.cod_fmodelo = QStringLiteral("01");
             d.chv_nfe.clear();
         },
         toInclusao, QString()},
        {"extemporaneo no mes anterior",
         [&](TDoctoFiscal& d) {
             // 30 April lies before May, the month of the entry date, so the date is accepted.
             d.dta_ent_sai_exec_serv = data(10, 5);
             d.flg_docto_extemporaneo = QStringLiteral("S");
             d.dta_docto_extemporaneo = data(30, 4);
         },
         toAlteracao, QString()},
        {"extemporaneo no proprio mes",
         [&](TDoctoFiscal& d) {
             // 1 May is earlier than the entry of 10 May but in the same month, and is refused:
             // the limit is the start of the month, not the entry's day.
             d.dta_ent_sai_exec_serv = data(10, 5);
             d.flg_docto_extemporaneo = QStringLiteral("S");
             d.dta_docto_extemporaneo = data(1, 5);
         },
         toAlteracao,
         QStringLiteral(
             "Data extemporânea deve ser menor que o período de apuração do lançamento!")},
        {"extemporaneo sem data",
         [&](TDoctoFiscal& d) { d.flg_docto_extemporaneo = QStringLiteral("S"); }, toAlteracao,
         QStringLiteral("Data extemporânea Nula ou Inválida!")},
    };
    for (const CasoValidacao& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // A new document for each case, so what one Preparar clears cannot cause the refusal seen
        // in the next.
        auto d = Entrada();
        caso.Preparar(*d);
        EXPECT_EQ(Validar(*d, caso.Operacao), caso.Esperado);
    }
}

TEST_F(DoctoFiscalValidacao, ServiceDocumentGetsItsPeriodKeyAndSkipsTheAccessKey) {
    auto d = Documento(QStringLiteral("1"));
    Linha(d->ListaDoctoFiscalItemServico(), {{"COD_FDOCTO_FISCAL_ITEM", 1}, {"VLR_ITEM", 100.0}});
    d->chv_escrita = 0;
    d->chv_nfe.clear();
    // An issue date in February would give 202402; the 202403 expected below shows that the key of
    // a service document is not taken from it.
    d->dta_docto_fiscal = TDateTime::FromQDate(QDate(2024, 2, 28));
    EXPECT_EQ(Validar(*d, toInclusao), QString());
    EXPECT_EQ(d->chv_escrita, 202403);

    // An alteration and an imported document keep their key.
    d->chv_escrita = 202402;
    EXPECT_EQ(Validar(*d, toAlteracao), QString());
    // With the flag on, even toInclusao, the operation that filled the key above, must leave
    // 202402 alone.
    d->SetFlgIntegracao(true);
    EXPECT_EQ(Validar(*d, toInclusao), QString());
    EXPECT_EQ(d->chv_escrita, 202402);
}

TEST_F(DoctoFiscalValidacao, ItemsAndTotalsAreLeftToTheSourceOfAnImportedDocument) {
    auto d = Documento(QStringLiteral("2"));
    // The document has no item yet: refused when keyed in the program, accepted below once flagged
    // as imported.
    EXPECT_EQ(Validar(*d, toInclusao),
              QStringLiteral("É necessário incluir pelo menos um item de Nota Fiscal"));
    d->SetFlgIntegracao(true);
    EXPECT_EQ(Validar(*d, toInclusao), QString());
    // Mandatory fields, the access key and the extemporaneous date still bind.
    d->chv_nfe = d->chv_nfe.left(43);
    EXPECT_EQ(Validar(*d, toInclusao), QStringLiteral("Chave de Acesso da NFe - Inválida!"));
    // An empty key under model 01 passes, which takes the access key out of the way and leaves the
    // missing situation as the refusal reported.
    d->chv_nfe.clear();
    d->cod_fmodelo = QStringLiteral("01");
    d->cod_fsituacao.clear();
    EXPECT_EQ(Validar(*d, toInclusao), QStringLiteral("Código de Situação Obrigatório!"));
}

TEST_F(DoctoFiscalValidacao, ClosedPeriodRefusesByOperationAndBook) {
    Fechar(QStringLiteral("F"));
    auto d = Entrada();
    for (TTipoOperacao op : {toInclusao, toAlteracao, toExclusao})
        EXPECT_EQ(Validar(*d, op), kPeriodoFechado) << op;
    // The contributions book alone closed: an alteration is still refused.
    Executar(QStringLiteral("DELETE FROM tab_fescrita_fiscal"));
    Fechar(QStringLiteral("C"));
    EXPECT_EQ(Validar(*d, toAlteracao), kPeriodoFechado);
    // A goods exit is placed by its issue date.
    d->Setflg_docto_fiscal(QStringLiteral("3"));
    // The "C" row for March is still there; the document passes because its issue date now falls
    // in April, which has no closed row.
    d->dta_docto_fiscal = TDateTime::FromQDate(QDate(2024, 4, 2));
    d->chv_escrita = 202404;
    EXPECT_EQ(Validar(*d, toInclusao), QString());
}

}  // namespace
