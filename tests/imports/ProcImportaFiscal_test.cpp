// The text-file import of the movement import window: the refusals before any line is read
// (another taxpayer, a closed month, pending logs), a clean import, an import whose rejects are
// reprocessed at once, and an import that stops on a line.

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "PastaTemporaria.h"
#include "PeriodoEscritaTeste.h"
#include "TesteJanelaImportacao.h"
#include "U_ClientDataSet.h"
#include "U_FrameLogIntegracao.h"
#include "U_ImportaExportaFiscal.h"
#include "U_Participante.h"

namespace {

using TesteIntegracaoFiscal::Linha;
using VPif = TesteIntegracaoFiscal::TValores;

// The two taxpayer numbers share their first eight digits, 71999888, and differ after them. A
// refusal of kPifOutro therefore shows that more than the common root is compared.
const QString kPifContribuinte = QStringLiteral("71999888000166");
const QString kPifOutro = QStringLiteral("71999888000247");
const QString kPifParticipante = QStringLiteral("61999888000102");
// Follows the reason in each refusal text below. It starts with a line break, so reason and suffix
// are expected as one message of two lines, not as two messages.
const QString kPifNaoPermitida = QStringLiteral("\r\n >> Importação não permitida! <<");
const QString kPifSucesso = QStringLiteral("Processo de Importação finalizado com sucesso.");

// Units and the head office of February 2020; `extras` go before the trailer.
QStringList ArquivoPif(const QStringList& extras = {},
                       const QString& contribuinte = kPifContribuinte) {
    // The record's values come by value, so the taxpayer can be added without touching the
    // caller's map. It is kPifContribuinte even when the header carries another number, so the
    // header alone makes a file foreign.
    const auto reg = [&](const QString& r, VPif v) {
        v.insert(QStringLiteral("COD_FCONTRIBUINTE"), kPifContribuinte);
        return Linha(r, v);
    };
    // The order matters to the tests: header at index 0, units at 1 and 2, head office at 3.
    // Whatever follows has index 4 or more.
    QStringList l{
        QStringLiteral("ZQ00|%1|01022020|29022020|TARQUELO01").arg(contribuinte),
        reg(QStringLiteral("ZQ01"), {{"COD_FUNIDADE", "UN"}, {"DES_UNIDADE", "Unidade"}}),
        reg(QStringLiteral("ZQ01"), {{"COD_FUNIDADE", "KG"}, {"DES_UNIDADE", "Quilograma"}}),
        reg(QStringLiteral("ZQ02"), {{"COD_FESTABELECIMENTO", kPifContribuinte},
                                     {"NOM_ESTABELECIMENTO", "Matriz"},
                                     {"COD_FUF", "SP"},
                                     {"COD_FMUNICIPIO", "3550308"},
                                     {"END_FONE", "1133334444"},
                                     {"END_FAX", "1133334445"},
                                     {"FLG_PERFIL", "B"},
                                     {"NOM_FANTASIA", "Matriz"},
                                     {"FLG_STATUS_REG", "0"}}),
    };
    l << extras;
    // The trailer counts itself, hence the + 1. The size is taken before the trailer is appended:
    // without extras 4 lines give "ZQ99|5", with one extra "ZQ99|6".
    l << QStringLiteral("ZQ99|%1").arg(l.size() + 1);
    return l;
}

// A document whose participant the file does not bring.
QString DocumentoSemParticipante() {
    // Its establishment is the one the ZQ02 record brings, and 10022020 lies within the header's
    // period, 01022020 to 29022020. That keeps the participant as the reason for the reject.
    return Linha(QStringLiteral("ZQ05"), {{"COD_FCONTRIBUINTE", kPifContribuinte},
                                          {"COD_FESTABELECIMENTO", kPifContribuinte},
                                          {"COD_FDOCTO_FISCAL", "1"},
                                          {"FLG_DOCTO_FISCAL", "3"},
                                          {"COD_FPARTICIPANTE", kPifParticipante},
                                          {"COD_FMODELO", "01"},
                                          {"COD_FSITUACAO", "8"},
                                          {"NUM_SERIE", "1"},
                                          {"NUM_DOCTO_FISCAL", "1"},
                                          {"DTA_DOCTO_FISCAL", "10022020"},
                                          {"DTA_ENT_SAI_EXEC_SERV", "10022020"},
                                          {"VLR_DOCTO_FISCAL", "100,00"},
                                          {"CHV_ESCRITA", "202002"}});
}

// Adds to the shared window fixture a text file in a temporary folder and the button press that
// imports it. A test builds lines with ArquivoPif, hands them to Importar and then compares the
// recorded messages, the table counts and the state of the window.
class ProcImportaFiscal : public TesteJanelaImportacao::Janela {
  protected:
    ProcImportaFiscal() : Janela(kPifContribuinte) {}

    void SetUp() override {
        Janela::SetUp();
        // Registered after the base SetUp and removed after the base TearDown, so the class is
        // still known while the base takes its own things down. The fixture object does not hold
        // the registration, so it has to be undone by hand.
        RegistroClassesLog::RegistrarClasse<TParticipante>(301);
    }
    void TearDown() override {
        Janela::TearDown();
        RegistroClassesLog::Remover(301);
    }

    // Writes the file and presses "Processar Arquivo" on the text page.
    void Importar(const QStringList& linhas) {
        // WriteOnly truncates, so a second import in the same test replaces the former file. Every
        // line ends in CRLF, the last one too: a list with one empty string gives a file of just
        // two bytes. toLatin1 writes an accented letter as one byte.
        QFile f(Arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        f.close();
        janela_->SetTipoImportacao(1);
        janela_->E_Caminho->setText(Arquivo());
        // click() does nothing on a disabled button, so this check tells a button that was not
        // ready from an import that gave no message. A failed ASSERT leaves Importar, but the
        // calling test goes on.
        ASSERT_TRUE(janela_->btbCargaTexto->isEnabled());
        // Cleared right before the click, so the texts belong to this run alone, also where a test
        // imports several times.
        msg_->Limpar();
        janela_->btbCargaTexto->click();
        // The import has ended when click() returns, so the tests can look at tables and messages
        // at once. These two checks run for refused and stopped imports as well.
        EXPECT_FALSE(janela_->EmProcessamento());
        EXPECT_TRUE(janela_->btbSair->isEnabled());
    }
    QString Arquivo() const { return pasta_.Caminho() + QStringLiteral("movto.txt"); }
    // The row is a unit, CX, that ArquivoPif does not bring. The system code is the one value that
    // varies, since it decides whether the row blocks the import.
    void LogPendente(const QString& sistema) {
        SQL(QStringLiteral("INSERT INTO tlg_funidade (cod_fcontribuinte, cod_funidade, "
                           "des_unidade, cod_fsistema, log_id, log_data, log_msg) VALUES ('%1', "
                           "'CX', 'Caixa', '%2', nextval('seq_flog'), DATE '2020-01-31', 'x')")
                .arg(contribuinte_, sistema));
    }

    PastaTemporaria pasta_;
};

}  // namespace

TEST_F(ProcImportaFiscal, PendingLogsOfOtherSystemsThanTheXmlCaptureBlockTheImport) {
    LogPendente(QStringLiteral("TARQUELO01"));
    Importar(ArquivoPif());
    EXPECT_EQ(Textos(),
              QStringList{QStringLiteral("Existem Logs não processados!") + kPifNaoPermitida});
    EXPECT_EQ(Linhas(QStringLiteral("tab_funidade")), 0);
    EXPECT_EQ(janela_->FM_FrameLOGIntegracao->CDS_Logs()->RecordCount(), 1);

    // Changes nothing but the system: the same row is still pending, yet the second import goes
    // through. The code is padded with two blanks to ten characters, the length of TARQUELO01.
    SQL(QStringLiteral("UPDATE tlg_funidade SET cod_fsistema = 'VOLMERIK  ' WHERE "
                       "cod_fcontribuinte = '%1'")
            .arg(contribuinte_));
    Importar(ArquivoPif());
    EXPECT_EQ(Textos(), QStringList{kPifSucesso});
    EXPECT_EQ(Linhas(QStringLiteral("tab_funidade")), 2);
}

TEST_F(ProcImportaFiscal, AClosedMonthOrAnotherTaxpayersFileIsRefusedBeforeAnyLine) {
    Importar(ArquivoPif({}, kPifOutro));
    EXPECT_EQ(Textos(),
              QStringList{QStringLiteral("O contribuinte do arquivo (") + kPifOutro +
                          QStringLiteral(") difere do contribuinte logado.") + kPifNaoPermitida});
    // One row for each of the books F and C, dated the first day of the month that the header
    // covers. The commit below keeps them even if a later transaction is rolled back.
    for (const char* livro : {"F", "C"})
        PeriodoEscritaTeste::InserirLinha(*c_, contribuinte_, contribuinte_, contribuinte_,
                                          QString::fromLatin1(livro), QDate(2020, 2, 1),
                                          QStringLiteral("F"));
    c_->CommitTransaction();
    Importar(ArquivoPif());
    EXPECT_EQ(
        Textos(),
        QStringList{QStringLiteral("O período que você tentou importar se encontra FECHADO.") +
                    kPifNaoPermitida});
    // A file without a readable header is refused as no integration file.
    Importar({QStringLiteral("XX")});
    // The closed rows are still in the table here and for the empty file, yet each of the two
    // files gets its own message instead of the one about the month.
    EXPECT_EQ(Textos().size(), 1);
    EXPECT_TRUE(Textos().value(0).startsWith(TImportaExportaFiscal::MensagemSemCabecalho()));
    // An empty file says so.
    Importar({QString()});
    EXPECT_EQ(Textos().size(), 1);
    EXPECT_TRUE(Textos().value(0).startsWith(
        TImportaExportaBase::MensagemArquivoVazio(QStringLiteral("movto.txt"))));
    // Counts can't be negative, so a sum of 0 means that both tables are empty after all four
    // refusals.
    EXPECT_EQ(
        Linhas(QStringLiteral("tab_funidade")) + Linhas(QStringLiteral("tab_festabelecimento")), 0);
}

TEST_F(ProcImportaFiscal, ACleanFileEndsWithSuccess) {
    Importar(ArquivoPif());
    EXPECT_EQ(Textos(), QStringList{kPifSucesso});
    EXPECT_EQ(Linhas(QStringLiteral("tab_funidade")), 2);
    EXPECT_EQ(Linhas(QStringLiteral("tab_festabelecimento")), 1);
    EXPECT_EQ(janela_->TipoImportacao(), 1);
    EXPECT_EQ(janela_->G_Status->title(), QStringLiteral("Status ()"));
}

TEST_F(ProcImportaFiscal, RejectedRowsAreReprocessedOnceAndTheLogsShown) {
    Importar(ArquivoPif({DocumentoSemParticipante()}));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Processo de Importação finalizado com Logs.")});
    // Importar had set the type to 1, so the window itself went to 0 to show the logs. After a
    // clean file it stays at 1.
    EXPECT_EQ(janela_->TipoImportacao(), 0);
    EXPECT_EQ(janela_->PC_Visualizadores->currentWidget(), janela_->TS_FrameLOG);
    // Reprocessed: the row is still there, now with line 0.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(log_linha_arquivo::text, ',') FROM "
                                   "tlg_fdocto_fiscal WHERE cod_fcontribuinte = '%1'")
                        .arg(contribuinte_)),
              QStringLiteral("0"));
    EXPECT_EQ(janela_->FM_FrameLOGIntegracao->CDS_Logs()->RecordCount(), 1);
}

TEST_F(ProcImportaFiscal, AFileStoppingOnALineEndsWithTheErrorAlone) {
    QStringList linhas = ArquivoPif();
    // Index 4 is the trailer's place, so the unknown record comes after the head office and before
    // the trailer. The trailer still says 5 in a file that now has six lines, but the error looked
    // for below is the one about the type.
    linhas.insert(4, QStringLiteral("ZQ77|x"));
    Importar(linhas);
    // Must hold before the next two checks, which would pass on an empty list without proving
    // anything.
    ASSERT_FALSE(Textos().isEmpty());
    EXPECT_FALSE(Textos().contains(kPifSucesso));
    EXPECT_FALSE(Textos().contains(QStringLiteral("Processo de Importação finalizado com Logs.")));
    EXPECT_TRUE(
        Textos().join(QLatin1Char('\n')).contains(QStringLiteral("O tipo Informado não existe")))
        << Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(Arquivo() + QStringLiteral("_Erro")));
    EXPECT_FALSE(janela_->EmProcessamento());
}
