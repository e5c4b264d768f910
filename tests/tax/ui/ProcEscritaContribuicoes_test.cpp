// The EFD Contribuições control panel offscreen over the apuration fixture: computing February
// whole and in part, its summaries and progress, reopening, the order rules and the engine's
// refusal reaching the user, the protocol of the file sent and the disabled buttons without an
// establishment.

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "TesteJanelaEscrita.h"
#include "U_PainelStatus.h"
#include "U_PeriodoApuracao.h"
#include "U_ProtocoloEnvio.h"

using namespace TesteJanelaEscrita;

// Works the control panel as a user would and checks the outcome in the grid, the summaries, the
// messages and the database. Linha chooses the month first, since the menu actions and buttons act
// on the grid's current row; Coluna then reads that month's columns back. A script for a modal
// dialog is queued before the click that opens it, and the message log is cleared before a later
// step expects an exact list.
class ProcEscritaContribuicoes : public TesteProcEscrita {};

TEST_F(ProcEscritaContribuicoes, ApuraResumeReabreEApuraParte) {
    Linha(2);
    // Before any apuration the summary gives an empty text, not "0,00"; the reopening below must
    // return to that same state.
    EXPECT_EQ(janela_->ValorResumo(QStringLiteral("PIS"), QStringLiteral("Total à Recolher")),
              QString());
    janela_->MI_ApuracaoFechada->trigger();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Apuração efetuada com Sucesso!")});
    EXPECT_EQ(Coluna(2, "des_status_escrita"), QStringLiteral("Apurada"));
    // The grid shows the new status with the cursor still on February; row numbers start at 1, so
    // they match the months.
    EXPECT_EQ(Grade()->RecNo(), 2);
    const QString pis = QStringLiteral("PIS");
    EXPECT_EQ(janela_->ValorResumo(pis, QStringLiteral("Total à Recolher")),
              QStringLiteral("0,00"));
    EXPECT_EQ(janela_->ValorResumo(pis, QStringLiteral("Utilização Crédito Anterior")),
              QStringLiteral("96,18"));
    EXPECT_EQ(janela_->ValorResumo(pis, QStringLiteral("Crédito à Transportar")),
              QStringLiteral("133,82"));
    EXPECT_EQ(janela_->ValorResumo(pis, QStringLiteral("Competência")),
              QStringLiteral("Fevereiro"));
    // COFINS has an amount due while PIS has none, which shows that the two summaries are kept
    // apart.
    EXPECT_EQ(janela_->ValorResumo(QStringLiteral("COFINS"), QStringLiteral("Total à Recolher")),
              QStringLiteral("43,04"));

    // The last step stays on show for the pause, whose timeout clears the panel's two fields.
    EXPECT_EQ(janela_->L_PontoProc->text(), QStringLiteral("(Gerando Dados de Deduções F700...)"));
    EXPECT_EQ(janela_->PS_Processamento->value(), 90);
    QTimer* pausa = janela_->TM_PausaFinal;
    ASSERT_TRUE(pausa->isActive());
    EXPECT_TRUE(pausa->isSingleShot());
    EXPECT_EQ(pausa->interval(), 5000);
    // The timer is stopped so that it cannot fire on its own later; invoking the signal by name
    // then runs the connected slots at once, without the wait of 5000 ms.
    pausa->stop();
    QMetaObject::invokeMethod(pausa, "timeout");
    EXPECT_EQ(janela_->L_PontoProc->text(), QStringLiteral("()"));
    EXPECT_EQ(janela_->PS_Processamento->value(), 0);

    janela_->btbAbrir->click();
    EXPECT_EQ(Coluna(2, "des_status_escrita"), QStringLiteral("Reaberta"));
    EXPECT_EQ(janela_->ValorResumo(pis, QStringLiteral("Total à Recolher")), QString());
    // Reopening also removes the computed rows of the period, not only its status.
    EXPECT_EQ(Contar(QStringLiteral("tab_fccontrib_apur"), QStringLiteral("2024-02-01")),
              QStringLiteral("0"));

    // Without this the success message of the first apuration would still be in the list compared
    // below.
    msg_->Limpar();
    // Queued before the trigger, because the dialog opens inside that call and the test regains
    // control only when it is over.
    NoProximoDialogo<TF_PeriodoApuracao>([](TF_PeriodoApuracao* d) {
        d->cmbPeriodoInicial->setCurrentText(QStringLiteral("5"));
        d->cmbPeriodoFinal->setCurrentText(QStringLiteral("20"));
        d->btnConfirmar->click();
    });
    janela_->MI_ApuracaoParcial->trigger();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Apuração efetuada com Sucesso!")});
    EXPECT_EQ(Coluna(2, "periodo_apurado"), QStringLiteral("05/02/2024 à 20/02/2024"));
    // The computed rows are stored under the first day of the part, 5 February, and not under the
    // first of the month.
    EXPECT_EQ(Contar(QStringLiteral("tab_fccontrib_apur"), QStringLiteral("2024-02-05")),
              QStringLiteral("2"));
}

TEST_F(ProcEscritaContribuicoes, MovimentoDeReducaoZESemEstabelecimento) {
    TesteBanco::Executar(QStringLiteral(
        "INSERT INTO tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
        "dta_reducaoz, cnpj_licenca) VALUES ('11222333000181', '11222333000181', 1, "
        "date '2024-03-12', '11222333000181')"));
    // The reduction went straight to the database, so the grid has to be loaded again to show it.
    // April, with nothing inserted, is the contrast.
    janela_->CarregarEscrituracoes();
    EXPECT_EQ(Coluna(3, "des_status_escrita"), QStringLiteral("Com Movimentos"));
    EXPECT_EQ(Coluna(4, "des_status_escrita"), QStringLiteral("Sem Movimentos"));
    Linha(2);
    // The buttons are seen enabled first, so that finding them disabled below can be put down to
    // the establishment.
    EXPECT_TRUE(janela_->btbAbrir->isEnabled());
    EXPECT_TRUE(janela_->btbApurar->isEnabled());

    janela_->CB_Estabelecimento->SetValue(QStringLiteral("0"));
    EXPECT_EQ(janela_->CB_Estabelecimento->Text(), QStringLiteral("Nenhum"));
    // The casts give the braced list one element type, which the range for needs in order to
    // deduce it.
    for (QWidget* b :
         {static_cast<QWidget*>(janela_->btbAbrir), static_cast<QWidget*>(janela_->btbApurar),
          static_cast<QWidget*>(janela_->btbFechar), static_cast<QWidget*>(janela_->btbimprimir),
          static_cast<QWidget*>(janela_->btbAlterar)})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(ProcEscritaContribuicoes, FechadaRecusaApuracaoEReaberturaDeCreditoUsadoEProtocolo) {
    Linha(2);
    // February has to be computed before it is closed; the computed rows are counted again after
    // the refusal below to show that they were kept.
    janela_->MI_ApuracaoFechada->trigger();
    janela_->btbFechar->click();
    EXPECT_EQ(Coluna(2, "des_status_escrita"), QStringLiteral("Fechada"));
    EXPECT_TRUE(janela_->btbAlterar->isEnabled());

    msg_->Limpar();
    janela_->MI_ApuracaoFechada->trigger();
    EXPECT_EQ(Textos(),
              QStringList{QStringLiteral("Apuração Negada. Escrituração se encontra Fechada!")});
    EXPECT_EQ(Contar(QStringLiteral("tab_fccontrib_apur"), QStringLiteral("2024-02-01")),
              QStringLiteral("2"));

    // January's credits were used by the closed February.
    msg_->Limpar();
    Linha(1);
    janela_->btbAbrir->click();
    // An ASSERT, because first() on an empty list would be undefined.
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_EQ(msg_->Mensagens().first().Tipo, tmpErro);
    EXPECT_TRUE(Ultima().contains(QStringLiteral("02/2024"))) << Ultima().toStdString();
    EXPECT_EQ(Coluna(1, "des_status_escrita"), QStringLiteral("Fechada"));
    // The four rows of credit used by February are still there, so the refused reopening changed
    // nothing on that side.
    EXPECT_EQ(BancoEsquemaTeste::Valor(Conexao(),
                                       QStringLiteral("select count(*) from tab_fcredito_utilizado "
                                                      "where dta_ini_escrita = date '2024-02-01'")),
              QStringLiteral("4"));

    // The receipt: 40 characters cannot be saved; 41 are, the status stays.
    Linha(2);
    // Four times ten characters plus one gives 41; left(40) below is the same receipt one
    // character short.
    const QString recibo = QStringLiteral("0123456789").repeated(4) + QStringLiteral("X");
    msg_->Limpar();
    bool desabilitado = false;
    NoProximoDialogo<TF_ProtocoloEnvio>([&](TF_ProtocoloEnvio* d) {
        d->cbxTipoEscrituracao->SetValue(QStringLiteral("1"));
        d->edtProtocolo->setText(recibo.left(40));
        desabilitado = !d->BB_Gravar->isEnabled();
        d->BB_Fechar->click();
    });
    janela_->btbAlterar->click();
    EXPECT_TRUE(desabilitado);
    // Closing the dialog is no error: no message appears and the receipt column stays empty.
    EXPECT_TRUE(Textos().isEmpty());
    EXPECT_EQ(Coluna(2, "num_recibo_envio"), QString());

    NoProximoDialogo<TF_ProtocoloEnvio>([&](TF_ProtocoloEnvio* d) {
        d->cbxTipoEscrituracao->SetValue(QStringLiteral("1"));
        d->edtProtocolo->setText(recibo);
        d->BB_Gravar->click();
    });
    janela_->btbAlterar->click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Protocolo gravado com Sucesso!")});
    EXPECT_EQ(Coluna(2, "num_recibo_envio"), recibo);
    // The kind "1" chosen in the dialog is shown in the grid as "Retificadora".
    EXPECT_EQ(Coluna(2, "des_escrituracao"), QStringLiteral("Retificadora"));
    EXPECT_EQ(Coluna(2, "des_status_escrita"), QStringLiteral("Fechada"));
}

TEST_F(ProcEscritaContribuicoes, ErroDaApuracaoMostradoEStatusMantido) {
    // A sale without revenue nature: the apuration refuses the month.
    TesteApuracaoContribuicoes::TItem semNatureza;
    // The item is given a value, rates, Cst and Ncm but no revenue nature, which is what the error
    // message below must name.
    semNatureza.Valor = 500;
    semNatureza.AlqPis = semNatureza.AlqCofins = 0;
    semNatureza.Cst = 4;
    semNatureza.Ncm = QStringLiteral("73181500");
    TesteApuracaoContribuicoes::Inserir({semNatureza});
    Linha(2);
    janela_->MI_ApuracaoFechada->trigger();
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_EQ(msg_->Mensagens().first().Tipo, tmpErro);
    EXPECT_TRUE(Ultima().contains(QStringLiteral("Natureza de Receita"))) << Ultima().toStdString();
    // The failed apuration leaves February as it was before, and the status title is back to its
    // empty form.
    EXPECT_EQ(Coluna(2, "des_status_escrita"), QStringLiteral("Com Movimentos"));
    EXPECT_EQ(janela_->G_Status->title(), QStringLiteral("Status ()"));
    // The buttons stay off until the grid's row changes.
    EXPECT_FALSE(janela_->btbApurar->isEnabled());
    Linha(3);
    EXPECT_TRUE(janela_->btbApurar->isEnabled());
}
