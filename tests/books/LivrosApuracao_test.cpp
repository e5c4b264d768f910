// The ICMS and IPI ledger books printed from the control panel, read back from their PDF: the
// month's bounds and ledger figures, the CFOP lines of entries and exits, a month not computed
// printed with an empty ledger section, and a missing template that shows nothing and leaves one
// alert line in the day log.

#include <QAction>
#include <QFile>
#include <QRegularExpression>

#include "TesteLivrosImpressos.h"
#include "U_Aplicacao.h"
#include "U_DM_Dados.h"
#include "U_Log.h"
#include "U_ProcEscritaFiscal.h"
#include "U_Win1252.h"

class LivrosApuracao : public TesteLivrosImpressos<TF_ProcEscritaFiscal> {
  protected:
    // The book printed by the action for the grid's month, as pdftotext reads it; empty when
    // nothing was shown.
    QString Imprimir(int mes, QAction* acao) {
        return Impresso(mes, [acao] { acao->trigger(); });
    }
    void Apurar(int mes) {
        Linha(mes);
        janela_->MI_ApuracaoFechada->trigger();
        ASSERT_EQ(Ultima(), QStringLiteral("Apuração efetuada com Sucesso!"));
    }

    // The day log's lines naming the ICMS book's template.
    static int LinhasModeloICMS() {
        QFile f(TLog::PastaDoDia() + Aplicacao::NomeExecutavel() + QStringLiteral(".log"));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return int(Win1252::Decodificar(f.readAll())
                       .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                       .filter(QStringLiteral("Rel_ApuracaoImposto.fr3"))
                       .size());
    }
};

TEST_F(LivrosApuracao, LivroICMSDoMesApuradoESemApuracao) {
    Apurar(2);
    const QString texto = Imprimir(2, janela_->MI_ApuracaoImpostoICMS);
    for (const char* trecho : {"REGISTRO DE APURAÇÃO DO ICMS", "01/02/2024", "29/02/2024", "Matriz",
                               "11.222.333/0001-81"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n"
                                                               << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Imposto a recolher\\s+136,05"))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("Por saídas/prestações com débito do imposto\\s+361,20"))))
        << texto.toStdString();

    // March is not computed: its bounds print, its ledger lines have no figures.
    const QString marco = Imprimir(3, janela_->MI_ApuracaoImpostoICMS);
    EXPECT_TRUE(marco.contains(QStringLiteral("01/03/2024"))) << marco.toStdString();
    EXPECT_TRUE(marco.contains(QStringLiteral("31/03/2024"))) << marco.toStdString();
    EXPECT_TRUE(marco.contains(QRegularExpression(QStringLiteral("Imposto a recolher *\\n"))))
        << marco.toStdString();
}

TEST_F(LivrosApuracao, LivroIPIComCFOPsEApuracao) {
    // The login window writes the taxpayer's name into the login record.
    DM_Dados->DadosLogin.nom_contribuinte = QStringLiteral("Contribuinte A");
    Apurar(2);
    const QString texto = Imprimir(2, janela_->MI_LivroApuracaoIPI);
    for (const char* trecho : {"REGISTRO DE APURAÇÃO DO IPI", "02/2024", "Contribuinte A",
                               "ENTRADAS", "SAÍDAS", "72,77"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n"
                                                               << texto.toStdString();
    // One line per CFOP of the month's entries and exits.
    TClientDataSet cfops;
    Conexao().AbrirSQL(
        QStringLiteral("select distinct i.cod_fcfop from tab_fdocto_fiscal_item i where "
                       "i.cod_fcontribuinte = '11222333000181'"),
        cfops);
    ASSERT_GT(cfops.RecordCount(), 0);
    for (cfops.First(); !cfops.Eof(); cfops.Next()) {
        const QString cfop = cfops.Fields(0)->AsString();
        EXPECT_TRUE(texto.contains(
            QRegularExpression(QStringLiteral("\\n\\s*") + cfop + QStringLiteral("\\s"))))
            << cfop.toStdString() << "\n"
            << texto.toStdString();
    }
}

TEST_F(LivrosApuracao, ModeloAusenteNaoMostraNadaEAvisaNoLog) {
    const QString modelo =
        Aplicacao::Pasta() + QStringLiteral("Relatorios/Ledravon/Rel_ApuracaoImposto.fr3");
    ASSERT_TRUE(QFile::rename(modelo, modelo + QStringLiteral(".fora")));
    const int antes = LinhasModeloICMS();
    const QString texto = Imprimir(2, janela_->MI_ApuracaoImpostoICMS);
    QFile::rename(modelo + QStringLiteral(".fora"), modelo);
    EXPECT_TRUE(texto.isEmpty());
    EXPECT_FALSE(preparado_.has_value());
    EXPECT_TRUE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(LinhasModeloICMS(), antes + 1);
}
