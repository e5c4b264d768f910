// The accounting-entry export window, driven offscreen with the data module logged in: its
// refusals, the check's messages and the file it writes into the folder typed.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "PastaTemporaria.h"
#include "TesteIntegracaoContabil.h"
#include "TesteTabelas.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_ExportIntegracaoContabil.h"
#include "U_LookupComboVorstal.h"

using TesteRegistros::kContribuinte;

namespace {

// Exercises the entry export through its window: the fixture loads the sample entries, picks the
// taxpayer and the year and types a temporary folder, and Exportar sets the dates and clicks the
// button. Results are judged by the messages collected in msg_ and by the bytes of the file in the
// folder. The runs of one test share the folder and the database, so a later run meets the file
// and the changed rows left by an earlier one.
const QString kArquivo = QStringLiteral("IntegracaoContabil_2024_11222333000181.txt");

class ExportIntegracaoContabilJanela : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteJanelaTabela::SetUp();
        // The base SetUp has to run first, because Conexao() is used here; the entries are loaded
        // before the window is created and its choices are set.
        TesteIntegracaoContabil::Carregar(Conexao());
        f_ = TF_ProcessamentoPadrao::Criar<TF_ExportIntegracaoContabil>(nullptr);
        janelas_.push_back(f_);
        f_->show();
        f_->CB_Estabelecimento->SetValue(kContribuinte);
        f_->CB_Exercicio->SetValue(QStringLiteral("2024"));
        // The folder as typed, without its final separator.
        f_->E_Caminho->setText(QDir::cleanPath(pasta_.Caminho()));
    }
    void TearDown() override {
        // The rows are removed before the base TearDown, while the connection they need is still
        // there.
        TesteIntegracaoContabil::Limpar(Conexao());
        TesteJanelaTabela::TearDown();
    }
    // Runs the export for the dates; the messages it showed, "text|detail" each.
    QStringList Exportar(const QDate& Inicio, const QDate& Fim) {
        // Messages pile up in msg_ over the runs, so the count before the click marks where those
        // of this run begin.
        const qsizetype antes = msg_->Mensagens().size();
        f_->E_DataInicial->SetData(Inicio);
        f_->E_DataFinal->SetData(Fim);
        f_->BB_CargaTexto->click();
        // The button must be usable again after each run, a refused or failed one included.
        EXPECT_TRUE(f_->BB_CargaTexto->isEnabled());
        QStringList t;
        for (qsizetype i = antes; i < msg_->Mensagens().size(); ++i)
            t << msg_->Mensagens()[i].Texto + QLatin1Char('|') + msg_->Mensagens()[i].Detalhe;
        return t;
    }
    QByteArray Arquivo() {
        QFile a(QDir(pasta_.Caminho()).filePath(kArquivo));
        // The marker text sets a file that is missing or cannot be opened apart from one that is
        // empty.
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray("<sem arquivo>");
    }
    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(Conexao(), sql); }

    TF_ExportIntegracaoContabil* f_ = nullptr;
    PastaTemporaria pasta_;
};

TEST_F(ExportIntegracaoContabilJanela, DatesOutsideOneMonthOrInvertedAreRefused) {
    struct Caso {
        QDate Inicio;
        QDate Fim;
        const char* Mensagem;
    };
    // January 20 to February 10 crosses a month; January 2023 to January 2024 has the same month
    // number, so the year must be compared too. January 20 to 10 passes the month rule and fails
    // on order, and a null first date has its own message.
    const Caso casos[] = {
        {QDate(2024, 1, 20), QDate(2024, 2, 10),
         "Intervalo de datas fora do padrão.|Digite o intervalo de dias dentro do mesmo mês e "
         "ano."},
        {QDate(2023, 1, 1), QDate(2024, 1, 31),
         "Intervalo de datas fora do padrão.|Digite o intervalo de dias dentro do mesmo mês e "
         "ano."},
        {QDate(2024, 1, 20), QDate(2024, 1, 10),
         "Data inválida.|A data inicial deve ser anterior à data final."},
        {QDate(), QDate(2024, 1, 10), "Data inválida.|Digite a data inicial."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Mensagem);
        // Comparing the whole list also proves that a refusal shows one message and no second one
        // after it.
        EXPECT_EQ(Exportar(c.Inicio, c.Fim), QStringList{QString::fromUtf8(c.Mensagem)});
    }
    EXPECT_TRUE(QDir(pasta_.Caminho()).isEmpty());
}

TEST_F(ExportIntegracaoContabilJanela, TheFileGoesIntoTheFolderAndFailedRunsLeaveItAsItWas) {
    ASSERT_EQ(Exportar(QDate(2024, 1, 1), QDate(2024, 1, 31)),
              QStringList{QStringLiteral("Processo Executado com Sucesso.|")});
    const QByteArray arquivo = Arquivo();
    // The expected text is turned into Latin-1 before the comparison, so the export must write one
    // byte per character and not UTF-8.
    EXPECT_EQ(arquivo,
              TesteIntegracaoContabil::LerArquivo(QStringLiteral("sintetico.txt")).toLatin1());

    // An entry text without its credit account: the check names the CFOP and tax key.
    Executar(
        QStringLiteral("UPDATE tab_parametro_cfop SET cod_cta_cred_icms = NULL "
                       "WHERE cod_fcfop = 5102"));
    QStringList m = Exportar(QDate(2024, 1, 1), QDate(2024, 1, 31));
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(
        m[0].startsWith(QStringLiteral("Foram encontradas inconsistências na integração. |")));
    EXPECT_TRUE(m[0].contains(QStringLiteral("CFOP 5102 - ICMS"))) << m[0].toStdString();
    // The file of the first run must survive byte for byte, so a run that stops at the check may
    // not truncate it.
    EXPECT_EQ(Arquivo(), arquivo);

    // A merged value of 10,000,000,000.00 does not fit the file: the error names the accounts
    // of the first such entry, the sale's.
    Executar(
        QStringLiteral("UPDATE tab_parametro_cfop SET cod_cta_cred_icms = 3 "
                       "WHERE cod_fcfop = 5102;"
                       "UPDATE tab_fdocto_fiscal_item SET vlr_item = 9999999999.75 "
                       "WHERE cod_fdocto_fiscal = 1"));
    m = Exportar(QDate(2024, 1, 1), QDate(2024, 1, 31));
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("1102005")) &&
                m[0].contains(QStringLiteral("3101001")))
        << m[0].toStdString();
    EXPECT_EQ(Arquivo(), arquivo);
    // The single name in the folder shows that neither failed run left a partial file beside the
    // good one.
    EXPECT_EQ(QDir(pasta_.Caminho()).entryList(QDir::Files), QStringList{kArquivo});
}

}  // namespace
