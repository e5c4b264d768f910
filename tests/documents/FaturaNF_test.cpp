// Invoices with instalments: the checks before a write, the instalments written and deleted
// with the invoice, the closed period, and the statements that link notes to an invoice and
// list the notes that may be linked.

#include "PeriodoEscritaTeste.h"
#include "TesteDocumentos.h"
#include "U_FaturaNF.h"
#include "U_FaturaNFParcela.h"

using namespace TesteDocumentos;

namespace {

// Drives TFaturaNF against real tables: an invoice is built in memory, given instalments, written,
// read back and deleted, and the rows left behind are compared as joined text. Notes are inserted
// directly by SQL, then linked and listed through the statements that TFaturaNF builds as strings
// and the fixture runs. The period key, year times 100 plus month, ties these rows together: an
// invoice dated December 2015 is stored under 201512, and an object that reads it back must be
// given that key before Ler. The text below is searched for inside the refusal, not compared
// whole.
const QString kPeriodoFechadoFatura = QStringLiteral(
    "A data informada no documento pertence a um período fechado - Operação não Autorizada!");

class FaturaNF : public Documentos {
  protected:
    void SetUp() override {
        // The cleaning uses helpers inherited from the base, so it runs after the base's SetUp
        // and, in TearDown, before the base's own.
        Documentos::SetUp();
        LimparFaturas();
    }
    void TearDown() override {
        LimparFaturas();
        Documentos::TearDown();
    }
    // Tests count whole tables and list notes without filtering out leftovers, so all four tables
    // must start empty. A closed-period row left behind would also make later writes in that month
    // fail. Instalments are deleted before the invoices they belong to.
    void LimparFaturas() {
        Executar(
            QStringLiteral("DELETE FROM tab_fatura_nf_parcela; DELETE FROM tab_fatura_nf; "
                           "DELETE FROM tab_fdocto_fiscal; DELETE FROM tab_fescrita_fiscal"));
    }
    // An invoice of P01 at the establishment, dated 15/12/2015, of title type "00".
    TNegocioPtr<TFaturaNF> Fatura(const QString& Numero = QStringLiteral("DP-001")) {
        auto f = TClasseNegocio::Novo<TFaturaNF>(c_.get());
        f->SetFlgControlaTransacao(true);
        f->Setcnpj_licenca(kLicenca);
        f->cod_fcontribuinte = kContribuinte;
        f->cod_festabelecimento = kEstab;
        f->cod_fparticipante = QStringLiteral("P01");
        f->cod_fatura_nf = Numero;
        f->flg_ind_emitente = QStringLiteral("0");
        f->flg_ind_titulo = QStringLiteral("00");
        f->cod_fsistema = kSistema;
        // Incluir derives the period key 201512 from this date. The key itself is not set here, so
        // a test that reads a stored invoice assigns chv_escrita first.
        f->dta_escrita_fiscal = TDateTime::FromQDate(QDate(2015, 12, 15));
        f->ListaParcelas()->LimparFilho();
        return f;
    }
    // Adds the instalment to the invoice's list in memory; it reaches its table when the invoice
    // is written. The invoice's own identifying columns are not given here.
    static void Parcela(TFaturaNF& f, int Numero, const QDate& Vencimento, double Valor) {
        Linha(f.ListaParcelas(), {{"NUM_PARCELA", Numero},
                                  {"DTA_VENCIMENTO", Vencimento},
                                  {"VLR_PARCELA", Valor},
                                  {"FLG_STATUS_REG", 1}});
    }
    // A note of P01 at the establishment, numbered `Codigo`, entered on `Data`.
    void Nota(qint64 Codigo, const QDate& Data, const QString& Modelo = QStringLiteral("01"),
              const QString& Pagto = QStringLiteral("1"), double Valor = 100) {
        // Written straight to the table, so none of the document's own checks apply. The code also
        // serves as the document number, and `Data` as both issue and entry date; 2015-12-01 gives
        // the key 201512. The system code is written out and must stay equal to kSistema, which
        // Vincular passes when it looks for the note.
        Executar(QStringLiteral(
                     "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                     "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fmodelo, "
                     "flg_pagto, num_docto_fiscal, dta_docto_fiscal, dta_ent_sai_exec_serv, "
                     "vlr_docto_fiscal, vlr_merc_serv, cod_fsistema, chv_escrita, cnpj_licenca) "
                     "VALUES ('%1', '%2', %3, '2', 'P01', '%4', '%5', %3, date '%6', date '%6', "
                     "%7, %7, 'LEDRAVON01', %8, '%9')")
                     .arg(kContribuinte, kEstab)
                     .arg(Codigo)
                     .arg(Modelo, Pagto, Data.toString(Qt::ISODate))
                     .arg(Valor)
                     .arg(Data.year() * 100 + Data.month())
                     .arg(kLicenca));
    }
    // "code:flag" of each note the statement lists, by code.
    QStringList Notas(const QString& sql) {
        // The statement under test becomes a subquery, so it must be a single select that exposes
        // both columns used here. Sorting outside it makes the result independent of its own
        // order.
        return Coluna(QStringLiteral("select concat(cod_fdocto_fiscal, ':', flg_nota_vinculada) "
                                     "from (%1) n order by cod_fdocto_fiscal")
                          .arg(sql));
    }
    QString Vinculo(qint64 Codigo) {
        // concat_ws skips nulls, so without coalesce an unlinked note would give an empty string
        // instead of "-|-|-", and a partly cleared one would not show which column remained. The
        // key is cast to text so that it can share a coalesce with '-'.
        return Valor(QStringLiteral("select concat_ws('|', coalesce(cod_fatura_nf, '-'), "
                                    "coalesce(cod_sistema_fatura, '-'), "
                                    "coalesce(chv_escrita_fatura::text, '-')) from "
                                    "tab_fdocto_fiscal where cod_fdocto_fiscal = %1")
                         .arg(Codigo));
    }
    void Vincular(qint64 Codigo, const QDate& Data, const QString& Fatura, bool Sim = true) {
        // SQLVincularFatura just returns the statement; it is run and committed here. The
        // invoice's system and key come first, then the note's system, key and number. `Data` must
        // be the date given to Nota, since the note's key is worked out from it: a note of March
        // 2015 has 201503 while the invoice stays at 201512.
        c_->ExecutarSQL(TFaturaNF::SQLVincularFatura(
            kContribuinte, kEstab, QStringLiteral("P01"), Fatura, kSistema,
            QStringLiteral("201512"), kSistema, QString::number(Data.year() * 100 + Data.month()),
            QString::number(Codigo), Sim));
        c_->CommitTransaction();
    }
    QString Lista(bool ParaVinculo, const QDate& Ini, const QDate& Fim,
                  const QString& Fatura = QStringLiteral("DP-001")) {
        // Leaves out the last argument, the filter on linked or free notes, which the last test
        // passes itself.
        return TFaturaNF::SQLVinculoNF_X_Fatura(kContribuinte, kEstab, QStringLiteral("P01"),
                                                Fatura, kSistema, QStringLiteral("201512"), Ini,
                                                Fim, c_.get(), ParaVinculo);
    }
};

TEST_F(FaturaNF, ChecksBeforeWritingInTheirOrder) {
    struct Caso {
        const char* Titulo;
        const char* Descricao;
        QDate Data;
        QString Esperado;
    };
    const QDate dezembro(2015, 12, 15);
    const QString semDescricao =
        QStringLiteral("Para títulos do tipo (99) o campo de descrição passa a ser Obrigatório.");
    const QString semData = QStringLiteral("A data de esrituração é de preenchimento Obrigatório!");
    // The order shows in the second case, which lacks both description and date yet reports the
    // description. That case also shows that spaces do not count as a description. The empty title
    // in the fifth case makes the loop leave out the invoice number.
    const Caso casos[] = {
        {"99", "", dezembro, semDescricao},
        {"99", "  ", QDate(), semDescricao},
        {"00", "", QDate(), semData},
        {"99", "Boleto", dezembro, QString()},
        {"", "", dezembro, QStringLiteral("O Número do Documento é de preenchimento Obrigatório.")},
        {"03", "", dezembro, QString()}};
    int n = 0;
    for (const Caso& caso : casos) {
        // Numbers follow the position in the table, counted from 1: the fourth and sixth cases are
        // the ones accepted, so T4 and T6 are the rows expected at the end.
        auto f = Fatura(caso.Titulo[0] != '\0' ? QStringLiteral("T%1").arg(n + 1) : QString());
        ++n;
        f->flg_ind_titulo = QLatin1String(caso.Titulo);
        f->des_fatura_nf = QLatin1String(caso.Descricao);
        // An invalid QDate stands for the missing bookkeeping date.
        f->dta_escrita_fiscal = TDateTime::FromQDate(caso.Data);
        // The cases with an empty expected message really store their invoice, which the query
        // after the loop relies on.
        EXPECT_EQ(Falha([&] { f->Incluir(); }), caso.Esperado) << caso.Titulo << n;
    }
    // The stored invoices carry the period key of their bookkeeping date and the tenant.
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', cod_fatura_nf, chv_escrita, "
                                    "cnpj_licenca) from tab_fatura_nf order by 1")),
              QStringList({QStringLiteral("T4|201512|%1").arg(kLicenca),
                           QStringLiteral("T6|201512|%1").arg(kLicenca)}));
}

TEST_F(FaturaNF, InstalmentsAreWrittenWithTheInvoiceAndDeletedBeforeIt) {
    auto f = Fatura();
    // The instalments give no invoice number, participant, system, period key or tenant; the query
    // below finds those columns filled, so the write must supply them from the invoice.
    Parcela(*f, 1, QDate(2016, 1, 10), 100);
    Parcela(*f, 2, QDate(2016, 2, 10), 100.01);
    ASSERT_EQ(Falha([&] { f->Incluir(); }), QString());
    EXPECT_EQ(
        Coluna(QStringLiteral(
            "select concat_ws('|', cod_fatura_nf, cod_fparticipante, cod_fsistema, "
            "chv_escrita, num_parcela, dta_vencimento, vlr_parcela, cnpj_licenca) from "
            "tab_fatura_nf_parcela order by num_parcela")),
        QStringList(
            {QStringLiteral("DP-001|P01|LEDRAVON01|201512|1|2016-01-10|100.00|%1").arg(kLicenca),
             QStringLiteral("DP-001|P01|LEDRAVON01|201512|2|2016-02-10|100.01|%1").arg(kLicenca)}));
    // A linked note keeps its link when the invoice goes.
    Nota(1, QDate(2015, 12, 1));
    Vincular(1, QDate(2015, 12, 1), QStringLiteral("DP-001"));
    // A second object with the same identity reads the stored rows, so the deletion works on what
    // the database holds and not on what the first object kept in memory.
    auto lida = Fatura();
    lida->chv_escrita = 201512;
    lida->Ler();
    // Ler is followed by a separate load of the instalments. The count of 2 confirms that they are
    // there before Excluir, so the zero found afterwards is a real deletion.
    lida->ListaParcelas()->LerFilhos();
    EXPECT_EQ(lida->ListaParcelas()->DataSetControle()->RecordCount(), 2);
    ASSERT_EQ(Falha([&] { lida->Excluir(); }), QString());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fatura_nf_parcela")),
              QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fatura_nf")), QStringLiteral("0"));
    // The note still names the deleted invoice: Excluir removes the invoice and its instalments
    // but does not unlink notes.
    EXPECT_EQ(Vinculo(1), QStringLiteral("DP-001|LEDRAVON01|201512"));
}

TEST_F(FaturaNF, AClosedPeriodRefusesSavingAndDeleting) {
    auto f = Fatura();
    Parcela(*f, 1, QDate(2016, 1, 10), 50);
    // Must come before the period is closed, or there would be no stored invoice to try to alter
    // and delete.
    ASSERT_EQ(Falha([&] { f->Incluir(); }), QString());
    PeriodoEscritaTeste::InserirLinha(*c_, kLicenca, kContribuinte, kEstab, QStringLiteral("F"),
                                      QDate(2015, 12, 1), QStringLiteral("F"));
    // Read after the closing, so that the object sees the period as closed, as flgEscreveFiscal
    // then confirms.
    auto lida = Fatura();
    lida->chv_escrita = 201512;
    lida->Ler();
    EXPECT_FALSE(lida->flgEscreveFiscal());
    lida->ListaParcelas()->LerFilhos();
    lida->des_fatura_nf = QStringLiteral("mudada");
    const QString alterar = Falha([&] { lida->Alterar(); });
    const QString excluir = Falha([&] { lida->Excluir(); });
    // Never read from the database: its refusal has to come from the December 2015 date that
    // Fatura gives it.
    auto nova = Fatura(QStringLiteral("DP-002"));
    const QString incluir = Falha([&] { nova->Incluir(); });
    for (const QString& falha : {alterar, excluir, incluir})
        EXPECT_TRUE(falha.contains(kPeriodoFechadoFatura)) << falha.toStdString();
    // One row proves that DP-001 was not deleted and DP-002 not stored. Its description is null
    // and skipped by concat_ws, giving "DP-001|1" with the one instalment; had the alteration gone
    // through, it would read "DP-001|mudada|1".
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', cod_fatura_nf, des_fatura_nf, "
                                    "(select count(*) from tab_fatura_nf_parcela)) from "
                                    "tab_fatura_nf")),
              QStringList{QStringLiteral("DP-001|1")});
}

TEST_F(FaturaNF, LinkingSetsAndUnlinkingClearsTheNoteColumns) {
    Nota(7, QDate(2015, 12, 3));
    Nota(8, QDate(2015, 12, 3));
    // The apostrophe must be escaped in the statement's text, or the SQL would break; the name has
    // to come back unchanged.
    Vincular(7, QDate(2015, 12, 3), QStringLiteral("O'Brien 1"));
    EXPECT_EQ(Vinculo(7), QStringLiteral("O'Brien 1|LEDRAVON01|201512"));
    // Note 8 has the same participant, date and period key as note 7, so the note's number is what
    // keeps the update from reaching it.
    EXPECT_EQ(Vinculo(8), QStringLiteral("-|-|-"));
    Vincular(7, QDate(2015, 12, 3), QStringLiteral("O'Brien 1"), false);
    EXPECT_EQ(Vinculo(7), QStringLiteral("-|-|-"));
    // Keys and the note's number must be integers.
    for (const QString& ruim : {QStringLiteral("201512 or 1=1"), QStringLiteral("abc")}) {
        // The bad value stands in for the invoice's key here and for the note's number in the next
        // call, once linking and once unlinking. Both throw while the text is being built, and
        // nothing is executed.
        EXPECT_THROW(
            TFaturaNF::SQLVincularFatura(kContribuinte, kEstab, QStringLiteral("P01"),
                                         QStringLiteral("X"), kSistema, ruim, kSistema,
                                         QStringLiteral("201512"), QStringLiteral("7"), true),
            EVorstalError);
        EXPECT_THROW(
            TFaturaNF::SQLVincularFatura(kContribuinte, kEstab, QStringLiteral("P01"),
                                         QStringLiteral("X"), kSistema, QStringLiteral("201512"),
                                         kSistema, QStringLiteral("201512"), ruim, false),
            EVorstalError);
    }
}

TEST_F(FaturaNF, OnlyFreeOrOwnModel01TermNotesInTheWindowMayBeLinked) {
    // Both ends belong to the window: notes 1 and 2 sit exactly on them and are listed, while 3
    // and 4, one day outside, are not.
    const QDate ini(2014, 12, 2), fim(2015, 6, 20);
    Nota(1, ini);                                                           // first day
    Nota(2, fim);                                                           // last day
    Nota(3, ini.addDays(-1));                                               // before the window
    Nota(4, fim.addDays(1));                                                // after it
    Nota(5, QDate(2015, 3, 1), QStringLiteral("55"));                       // NF-e
    Nota(6, QDate(2015, 3, 1), QStringLiteral("01"), QStringLiteral("0"));  // cash payment
    Nota(7, QDate(2015, 3, 1));                                             // linked here
    Nota(8, QDate(2015, 3, 1));  // linked to another invoice
    Vincular(7, QDate(2015, 3, 1), QStringLiteral("DP-001"));
    Vincular(8, QDate(2015, 3, 1), QStringLiteral("DP-999"));
    // Notes 5 and 6 fall inside the window but fail on model and on payment, and 8 belongs to
    // another invoice. Note 7 stays in the list, marked S, because its link is to this same
    // invoice.
    EXPECT_EQ(Notas(Lista(true, ini, fim)),
              QStringList({QStringLiteral("1:N"), QStringLiteral("2:N"), QStringLiteral("7:S")}));
    // The notes of the invoice, whatever their dates.
    EXPECT_EQ(Notas(Lista(false, QDate(), QDate())), QStringList{QStringLiteral("7:S")});
    // The last argument narrows the list of linkable notes: 0 keeps those already linked to this
    // invoice, 1 the free ones and 2 both, which here matches the list obtained without it.
    const auto filtrada = [&](int tipo) {
        return Notas(TFaturaNF::SQLVinculoNF_X_Fatura(
            kContribuinte, kEstab, QStringLiteral("P01"), QStringLiteral("DP-001"), kSistema,
            QStringLiteral("201512"), ini, fim, c_.get(), true, tipo));
    };
    EXPECT_EQ(filtrada(0), QStringList{QStringLiteral("7:S")});
    EXPECT_EQ(filtrada(1), QStringList({QStringLiteral("1:N"), QStringLiteral("2:N")}));
    EXPECT_EQ(filtrada(2),
              QStringList({QStringLiteral("1:N"), QStringLiteral("2:N"), QStringLiteral("7:S")}));
}

}  // namespace
