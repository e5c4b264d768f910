// The month grid of both books, the partial-period chooser and the protocol dialog, offscreen.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "TesteJanelaEscrita.h"
#include "U_ComboVorstal.h"
#include "U_ControleEscritaContribuicoes.h"
#include "U_ControleEscritaFiscal.h"
#include "U_PeriodoApuracao.h"
#include "U_ProtocoloEnvio.h"

using namespace TesteJanelaEscrita;

// Checks the month grid built by the control class of each book and the two dialogs that ask for a
// part of a month or for a receipt. Grade sets the key and year on a control object, has it build
// its data set and flattens the rows to text, so the tests compare plain strings. The
// partial-period dialog is driven directly; the protocol dialog opens inside
// InformarProtocoloEnvio, so its script is queued with NoProximoDialogo before that call.
class PeriodoDialogos : public TesteJanelaContribuicoes {
  protected:
    // The grid of a year of the book, one "month|status|number|first|last|name" per row.
    QStringList Grade(TControleEscrita& e, int Ano) {
        // The key and the year's limits are set before MontarDataSetEscrita builds the grid from
        // them. Every call sets them again, so one object can serve several years, as the
        // contributions book does below with 2030 and 2024.
        e.Setcnpj_licenca(kContrib);
        e.cod_fcontribuinte = kContrib;
        e.cod_festabelecimento = kContrib;
        e.cod_escriturario = 1;
        e.dta_ini_exercicio = TDate::FromQDate(QDate(Ano, 1, 1));
        e.dta_fim_exercicio = TDate::FromQDate(QDate(Ano, 12, 31));
        e.MontarDataSetEscrita();
        QStringList l;
        TClientDataSet* ds = e.DataSetEscrita();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // Reads the row the cursor is on at the time of the call, so it follows the loop's
            // Next().
            auto t = [ds](const char* c) { return ds->FieldByName(QLatin1String(c))->AsString(); };
            l << QStringList{t("mes_escrita"),
                             t("des_status_escrita"),
                             t("num_fescrita_fiscal"),
                             ds->FieldByName(QStringLiteral("dta_ini_escrita"))
                                 ->AsDate()
                                 .toString(QStringLiteral("dd/MM")),
                             ds->FieldByName(QStringLiteral("dta_fim_escrita"))
                                 ->AsDate()
                                 .toString(QStringLiteral("dd/MM")),
                             t("mes_extenso")}
                     .join(QLatin1Char('|'));
        }
        return l;
    }
};

TEST_F(PeriodoDialogos, GradeDeDozeMesesEMovimentoDeCadaLivro) {
    // The server's month names in English: the grid's names do not come from it.
    auto c = BancoEsquemaTeste::NovaConexao();
    // SET lc_time changes only this database session. The control objects must therefore work on
    // this same connection, or the check on the month names would prove nothing.
    BancoEsquemaTeste::Executar(*c, QStringLiteral("SET lc_time TO 'C'"));
    auto fiscal = TClasseNegocio::Novo<TControleEscritaFiscal>(c.get());
    fiscal->flg_livro_fiscal = QStringLiteral("F");
    const QStringList meses = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                               "Maio",     "Junho",     "Julho",    "Agosto",
                               "Setembro", "Outubro",   "Novembro", "Dezembro"};
    QStringList esperado;
    for (int m = 1; m <= 12; ++m) {
        const QDate ini(2030, m, 1);
        // For m = 2 this gives "02|Sem Movimentos|0|01/02|28/02|Fevereiro": the month is padded to
        // two digits, and the last day is the first of the next month less one day. The number is
        // 0 in a month without a period row.
        esperado << QStringLiteral("%1|Sem Movimentos|0|%2|%3|%4")
                        .arg(m, 2, 10, QLatin1Char('0'))
                        .arg(ini.toString(QStringLiteral("dd/MM")),
                             ini.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM")),
                             meses.at(m - 1));
    }
    // The second Grade call is only evaluated when the comparison fails, to print the rows found.
    EXPECT_EQ(Grade(*fiscal, 2030), esperado) << Grade(*fiscal, 2030).join('\n').toStdString();

    // May: only an ECF item (fiscal book); June: only a Z reduction (contributions book).
    BancoEsquemaTeste::Executar(
        *c, QStringLiteral(
                "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
                "dta_movto_ecf, num_fmovto_ecf, cnpj_licenca) VALUES ('11222333000181', "
                "'11222333000181', 1, date '2030-05-07', 1, '11222333000181');"
                "INSERT INTO tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, "
                "num_ecf, dta_reducaoz, cnpj_licenca) VALUES ('11222333000181', "
                "'11222333000181', 1, date '2030-06-03', '11222333000181')"));
    // Grade runs again because the rows were inserted after the first data set was built; index 4
    // is May and index 5 is June.
    const QStringList f = Grade(*fiscal, 2030);
    EXPECT_TRUE(f.at(4).startsWith(QStringLiteral("05|Com Movimentos|0|01/05|31/05")))
        << f.at(4).toStdString();
    EXPECT_TRUE(f.at(5).startsWith(QStringLiteral("06|Sem Movimentos"))) << f.at(5).toStdString();
    auto contrib = TClasseNegocio::Novo<TControleEscritaContribuicoes>(c.get());
    contrib->flg_livro_fiscal = QStringLiteral("C");
    const QStringList cc = Grade(*contrib, 2030);
    // The result is the reverse of the fiscal book's: the same two inserts leave May without
    // movement here and give it to June.
    EXPECT_TRUE(cc.at(4).startsWith(QStringLiteral("05|Sem Movimentos"))) << cc.at(4).toStdString();
    EXPECT_TRUE(cc.at(5).startsWith(QStringLiteral("06|Com Movimentos"))) << cc.at(5).toStdString();

    // January 2024 closed, February with documents.
    const QStringList g = Grade(*contrib, 2024);
    // The text after the status is left open for the closed January, while February must still
    // show the number 0.
    EXPECT_TRUE(g.at(0).startsWith(QStringLiteral("01|Fechada|"))) << g.at(0).toStdString();
    EXPECT_TRUE(g.at(1).startsWith(QStringLiteral("02|Com Movimentos|0"))) << g.at(1).toStdString();
}

TEST_F(PeriodoDialogos, EscolhaDePeriodoParcial) {
    // Only the month of the date counts: the 10th still offers days 1 to 29, as 2024 is a leap
    // year, with day 29 at index 28.
    TF_PeriodoApuracao d(nullptr, QDate(2024, 2, 10));
    EXPECT_EQ(d.lblMesAno->text(), QStringLiteral("Fevereiro / 2024"));
    ASSERT_EQ(d.cmbPeriodoInicial->count(), 29);
    EXPECT_EQ(d.cmbPeriodoFinal->itemText(28), QStringLiteral("29"));
    EXPECT_EQ(d.cmbPeriodoInicial->currentText(), QStringLiteral("1"));
    EXPECT_EQ(d.cmbPeriodoFinal->currentText(), QStringLiteral("29"));
    d.show();
    // The days have to be compared as numbers. As text, "20" sorts before "5", so this pair would
    // be accepted and the valid 5 to 20 below refused.
    d.cmbPeriodoInicial->setCurrentText(QStringLiteral("20"));
    d.cmbPeriodoFinal->setCurrentText(QStringLiteral("5"));
    d.btnConfirmar->click();
    EXPECT_EQ(Textos(),
              QStringList{QStringLiteral("Período inicial deve ser antecessor ao período final.")});
    EXPECT_TRUE(d.isVisible());
    // A refused confirmation keeps the dialog open and publishes no period, even though both
    // combos hold a choice.
    EXPECT_TRUE(d.PeriodoInicial().isEmpty());
    d.cmbPeriodoInicial->setCurrentText(QStringLiteral("5"));
    d.cmbPeriodoFinal->setCurrentText(QStringLiteral("20"));
    d.btnConfirmar->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.PeriodoInicial(), QStringLiteral("5"));
    EXPECT_EQ(d.PeriodoFinal(), QStringLiteral("20"));

    TF_PeriodoApuracao cancelado(nullptr, QDate(2023, 4, 30));
    EXPECT_EQ(cancelado.cmbPeriodoFinal->count(), 30);
    cancelado.show();
    cancelado.btnCancelar->click();
    // Both texts stay empty after a cancel, which lets a caller tell it from a confirmed period.
    EXPECT_TRUE(cancelado.PeriodoInicial().isEmpty() && cancelado.PeriodoFinal().isEmpty());
}

TEST_F(PeriodoDialogos, ProtocoloSoComQuarentaEUmCaracteres) {
    // Twenty times two characters plus one makes the 41 that the dialog requires.
    const QString recibo = QStringLiteral("AB").repeated(20) + QStringLiteral("C");
    QString tipo = QStringLiteral("0");
    QString informado;
    // Starts false, so the test also fails if the script below never runs.
    bool desabilitadoCom40 = false;
    QString titulo;
    // The script runs during InformarProtocoloEnvio and captures by reference, so what it sees in
    // the dialog is copied to locals that are checked after the call.
    NoProximoDialogo<TF_ProtocoloEnvio>([&](TF_ProtocoloEnvio* d) {
        titulo = d->L_TituloForm->text();
        d->cbxTipoEscrituracao->SetValue(QStringLiteral("1"));
        d->edtProtocolo->setText(recibo.left(40).toLower());
        desabilitadoCom40 = !d->BB_Gravar->isEnabled();
        d->edtProtocolo->setText(recibo);
        d->BB_Gravar->click();
    });
    InformarProtocoloEnvio(tipo, informado);
    EXPECT_EQ(titulo, QStringLiteral(".: Protocolo de Envio :."));
    EXPECT_TRUE(desabilitadoCom40);
    EXPECT_EQ(tipo, QStringLiteral("1"));
    EXPECT_EQ(informado, recibo);

    // Closed: kind "2" and no receipt, whatever was typed.
    bool presetado = false;
    // Relies on the first call having left the receipt in informado: the dialog opens with it
    // filled in, and its 41 characters enable saving without any typing.
    NoProximoDialogo<TF_ProtocoloEnvio>([&](TF_ProtocoloEnvio* d) {
        presetado = d->edtProtocolo->text() == recibo && d->BB_Gravar->isEnabled();
        d->BB_Fechar->click();
    });
    InformarProtocoloEnvio(tipo, informado);
    EXPECT_TRUE(presetado);
    // Closing overwrites both arguments, so the "1" and the receipt from the first call do not
    // survive.
    EXPECT_EQ(tipo, QStringLiteral("2"));
    EXPECT_TRUE(informado.isEmpty());
}
