/*
 * Checks the log files, the exception classes and the alert mail, with a scratch application
 * folder so that nothing touches a real one. Log lines are written through TClasseBasica or a TLog
 * and read back as raw bytes, which makes encoding and line ends part of the check. The exception
 * tests look at class relations and message texts, and the mail tests stay on paths that send
 * nothing.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <typeinfo>

#include "ProgramaBanco.h"
#include "U_Aplicacao.h"
#include "U_ClasseBasica.h"
#include "U_EmailAlerta.h"
#include "U_Log.h"
#include "U_VorstalException.h"

namespace {

// The application folder is a scratch folder of the test's own.
class Log : public ::testing::Test {
  protected:
    // Ends with a slash, so callers append the file name directly.
    QString PastaDoDia() const {
        return pasta_.Caminho() + QStringLiteral("Log/") +
               QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('/');
    }
    // A missing file gives "<sem arquivo>" and an empty one gives no bytes, so the tests can tell
    // a file that was created but not written from one that is not there.
    static QByteArray Ler(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }

    TPastaAplicacaoTeste pasta_;
};

}  // namespace

TEST_F(Log, FirstLineOfTheDayCreatesItsFolderAndOnlyForcedLinesAreWritten) {
    const QString arquivo = PastaDoDia() + Aplicacao::NomeExecutavel() + QStringLiteral(".log");
    ASSERT_FALSE(QDir(pasta_.Caminho() + QStringLiteral("Log")).exists());

    TClasseBasica base;
    // The last argument is the force flag. Even without it the day's folder and an empty file are
    // created; only the line is left out.
    base.GravarLog(tlAlerta, QStringLiteral("x"), false);
    EXPECT_TRUE(QDir(PastaDoDia()).exists());
    EXPECT_EQ(Ler(arquivo), QByteArray()) << "an unforced line writes nothing";

    base.GravarLog(tlAlerta, QStringLiteral("x"), true);
    // The form with the message alone writes as ERRO and needs no flag.
    base.GravarLog(QStringLiteral("falhou"));
    base.GravarLog(tlMensagem, QStringLiteral("aviso"), true);
    // Escaped because a dot in the version would match any character in the pattern.
    const QString versao = QRegularExpression::escape(Aplicacao::Versao());
    const QRegularExpression esperado(
        QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\]\\[%1\\]\\[ALERTA\\]: x\\r\\n"
                       "\\[\\d\\d:\\d\\d:\\d\\d\\]\\[%1\\]\\[ERRO\\]: falhou\\r\\n"
                       "\\[\\d\\d:\\d\\d:\\d\\d\\]\\[%1\\]\\[MENSAGEM\\]: aviso\\r\\n$")
            .arg(versao));
    const QString texto = QString::fromLatin1(Ler(arquivo));
    EXPECT_TRUE(esperado.match(texto).hasMatch()) << texto.toStdString();
    EXPECT_FALSE(Aplicacao::Versao().isEmpty());
}

TEST_F(Log, UntimedLineIsTheMessageAloneInWindows1252WithCrLf) {
    TClasseBasica base;
    // The true forces the line and the false leaves out the time, version and kind. Each accented
    // letter takes one byte in Windows-1252, ç as E7 and ã as E3, and the line break inside the
    // message also becomes CR LF.
    base.GravarLog(tlErro, QStringLiteral("ação\nsegunda linha"), true, false,
                   QStringLiteral("Sem.log"));
    EXPECT_EQ(Ler(PastaDoDia() + QStringLiteral("Sem.log")),
              QByteArray("a\xE7\xE3o\r\nsegunda linha\r\n"));
}

// A log object writes each line it is given: the first through the file its constructor opened,
// which a new file is created owner-only by, the later ones opening it again.
TEST_F(Log, OneLogWritesEveryLineAndCreatesItsFileForTheOwnerAlone) {
    TLog log(QStringLiteral("Dois.log"), QString());
    const QString arquivo = PastaDoDia() + QStringLiteral("Dois.log");
    // Empty rather than "<sem arquivo>": the constructor alone has created the file.
    EXPECT_EQ(Ler(arquivo), QByteArray());
    log.GravarLog(tlErro, QStringLiteral("um"), true, false);
    log.GravarLog(tlErro, QStringLiteral("oculta"), false, false);
    log.GravarLog(tlErro, QStringLiteral("dois"), true, false);
    EXPECT_EQ(Ler(arquivo), QByteArray("um\r\ndois\r\n"));
    // Qt reports the current user's rights beside the owner's. They are masked out, so what is
    // left to compare is owner, group and others.
    EXPECT_EQ(QFile::permissions(arquivo) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner));
}

TEST_F(Log, NamedFileGoesToTheGivenFolderAndAMissingFolderRaises) {
    const QString outra = pasta_.Caminho() + QStringLiteral("outra");
    ASSERT_TRUE(QDir().mkpath(outra));
    TClasseBasica base;
    // The folder is given without a final slash, and the file must still land inside it.
    base.GravarLog(tlErro, QStringLiteral("importação"), true, "ErrosIntegracao.log", outra);
    EXPECT_TRUE(Ler(outra + QStringLiteral("/ErrosIntegracao.log"))
                    .endsWith("[ERRO]: importa\xE7\xE3o\r\n"));
    // The day's folder is created even when the line goes to another one.
    EXPECT_TRUE(QDir(PastaDoDia()).exists());

    // An empty folder means the day's folder.
    base.GravarLog(tlAlerta, QStringLiteral("dia"), true, QStringLiteral("Dia.log"), QString());
    EXPECT_TRUE(Ler(PastaDoDia() + QStringLiteral("Dia.log")).endsWith("[ALERTA]: dia\r\n"));

    // A folder named by the caller is not created when missing, unlike the day's folder; the call
    // raises instead.
    EXPECT_THROW(base.GravarLog(tlErro, QStringLiteral("x"), true, "a.log",
                                pasta_.Caminho() + QStringLiteral("nao/existe")),
                 EVorstalError);
}

TEST_F(Log, EveryKindIsCaughtAsEVorstalException) {
    const std::vector<std::function<void()>> lancadores = {
        [] { throw EVorstalDBError(QStringLiteral("m"), QStringLiteral("d")); },
        [] { throw EVorstalError(QStringLiteral("m"), QStringLiteral("d")); },
        [] { throw EVorstalErrorIntegration(QStringLiteral("m"), QStringLiteral("d")); },
        [] { throw EVorstalKeyViolationIntegration(QStringLiteral("m"), QStringLiteral("d")); },
        [] { throw EVorstalDBAlert(QStringLiteral("m"), QStringLiteral("d")); },
        [] { throw EVorstalAlert(QStringLiteral("m"), QStringLiteral("d")); },
        [] { throw EVorstalDBInformation(QStringLiteral("m"), QStringLiteral("d")); },
        [] { throw EVorstalInformation(QStringLiteral("m"), QStringLiteral("d")); },
    };
    // Keeping these pointers is fine after each exception is gone, since type_info objects last as
    // long as the program.
    std::vector<const std::type_info*> tipos;
    for (const auto& lancar : lancadores) {
        try {
            lancar();
            ADD_FAILURE() << "nothing thrown";
        } catch (EVorstalException& e) {
            EXPECT_EQ(e.Message, QStringLiteral("m"));
            EXPECT_EQ(e.Message2, QStringLiteral("d"));
            // typeid on the reference gives the class actually thrown, and each one is compared
            // with all those caught before it.
            for (const std::type_info* t : tipos)
                EXPECT_NE(*t, typeid(e)) << "two kinds share a class";
            tipos.push_back(&typeid(e));
        }
    }
    EXPECT_EQ(tipos.size(), 8u);

    // A handler for one kind does not take another.
    EXPECT_THROW(
        {
            try {
                // The inner handler must let this pass: if EVorstalAlert derived from
                // EVorstalDBAlert, it would be caught there and the outer check would fail.
                throw EVorstalAlert(QStringLiteral("a"));
            } catch (EVorstalDBAlert&) {
            }
        },
        EVorstalAlert);
}

TEST_F(Log, OneArgumentFormLeavesMessage2Empty) {
    try {
        throw EVorstalDBAlert(QStringLiteral("Chave duplicada: ação"));
    } catch (const std::exception& e) {
        // Caught as std::exception, so a general handler gets the text from what() and can still
        // reach Message2 through the cast.
        const auto* v = dynamic_cast<const EVorstalException*>(&e);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Message, QStringLiteral("Chave duplicada: ação"));
        EXPECT_TRUE(v->Message2.isEmpty());
        EXPECT_STREQ(e.what(), "Chave duplicada: ação");
    }
}

// The list is split at semicolons, and each piece is trimmed and kept only if it has an at sign.
// The second case splits into five pieces, of which a blank, "b" and an empty one fall away,
// leaving two addresses.
TEST_F(Log, AlertMailSkipsEntriesWithoutAtSign) {
    const struct {
        const char* lista;
        QStringList esperado;
    } casos[] = {
        {"operador;suporte@exemplo.com.br", {QStringLiteral("suporte@exemplo.com.br")}},
        {" a@exemplo.com ; ; b ;c@exemplo.com;",
         {QStringLiteral("a@exemplo.com"), QStringLiteral("c@exemplo.com")}},
        {"", {}},
        {"sem arroba", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EmailAlerta::FiltrarDestinatarios(QString::fromUtf8(c.lista)), c.esperado)
            << c.lista;

    // No entry to send to: nothing is sent, no server is contacted.
    EmailAlerta::TServidorEmail servidor{QStringLiteral("servidor.invalid"),
                                         QStringLiteral("alerta@exemplo.com"),
                                         QStringLiteral("senha")};
    // Neither name has an at sign, so the filtered list is empty. The .invalid domain is reserved
    // and does not resolve, so a connection attempt could not succeed.
    EXPECT_NO_THROW(EmailAlerta::Enviar(servidor, QStringLiteral("Assunto"),
                                        QStringLiteral("operador;gerente"),
                                        {QStringLiteral("corpo")}));
}

TEST_F(Log, AlertMailWithoutServerSettingsRaisesNamingTheSection) {
    TClasseBasica base;
    try {
        // The recipient is a full address, so the call does not end early for want of one and gets
        // as far as the missing settings.
        base.EnviarEmail(QStringLiteral("Assunto"), QStringLiteral("a@exemplo.com"),
                         {QStringLiteral("corpo")});
        FAIL() << "sent without a server";
    } catch (const EVorstalError& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("[EMAILALERTA]"))) << e.what();
    }
}
