// The INI as other programs leave it: byte order marks, UTF-16 and UTF-32, a CR alone as line
// end. A value Windows-1252 cannot hold is refused, and a file that could not be read is never
// written over, not even by the settings window.

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <functional>

#include "ProgramaTeste.h"
#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_ChaveCriptografia.h"
#include "U_Configuracao.h"
#include "U_Criptografia.h"
#include "U_DM_Dados.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

using namespace ProgramaTeste;

namespace {

// The same number goes into the environment variable and into Criptografar, so a password
// scrambled by the test can be recovered by the INI reader.
constexpr quint16 kChave = 4321;

// Opened without text translation, so marks and line ends come back byte for byte. A file that
// cannot be opened gives an empty array, the same as an empty file.
QByteArray Ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file, without translating line ends. The bytes are flushed when the local
// QFile is destroyed on return, so a following read sees them all. A failed ASSERT here leaves
// this function but does not stop the calling test.
void Gravar(const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Each call builds a new object on the program's INI path with nothing read yet. Values seen after
// LerArquivoIni on it therefore come from the disk, not from an earlier object's memory.
std::unique_ptr<TArquivoIni> Ini() {
    auto ini = std::make_unique<TArquivoIni>();
    ini->SetCaminhoArquivo(Aplicacao::Pasta());
    ini->SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
    return ini;
}

// The encoder writes no byte order mark unless asked. With the flag, UTF-8 output starts with EF
// BB BF and UTF-16 LE output with FF FE, ahead of the text.
QByteArray Codificar(QStringConverter::Encoding codificacao, const QString& texto) {
    QStringEncoder codificador(codificacao, QStringConverter::Flag::WriteBom);
    return codificador.encode(texto);
}

// The same settings go through every encoding in the table. Each round replaces the INI, reads it
// with a new object, saves it through the program and reads it again, so both directions are
// checked from the same expected values.
TEST(ArquivoIniCodificacao, EveryEncodingWithItsMarkAndEveryLineEndReadsTheConnection) {
    TPrograma programa;
    VariavelDeAmbiente chave("LEDRAVON_CHAVE_INI", QString::number(kChave));
    const QString senha = QStringLiteral("sênha€1");
    // The password is the one value stored scrambled, yet it is expected back in plain text. The
    // accents in the database name are what a wrongly detected encoding would spoil, since plain
    // ASCII reads alike in UTF-8 and Windows-1252.
    const QString linhas[] = {
        QStringLiteral("[BD]"),
        QStringLiteral("IPBANCO=servidor.exemplo"),
        QStringLiteral("NOMEBANCO=cotação"),
        QStringLiteral("PORTA=5433"),
        QStringLiteral("SENHA=") + Criptografia::Criptografar(senha, kChave),
        QStringLiteral("[OPCOES]"),
        QStringLiteral("NUM_MAX_REG_CAD=25"),
    };
    // Ends each line, the last included, with the given terminator, so the content is identical
    // between cases.
    auto texto = [&](const char* fim) {
        QString t;
        for (const QString& l : linhas)
            t += l + QLatin1String(fim);
        return t;
    };
    // Order of detection matters for these inputs: the UTF-32 LE mark FF FE 00 00 begins with the
    // UTF-16 LE mark FF FE, so the longer one has to be tried first. The Windows-1252 case has no
    // mark at all and must be recognised without one.
    const struct {
        const char* nome;
        QByteArray bytes;
    } casos[] = {
        {"UTF-8 com BOM", Codificar(QStringConverter::Utf8, texto("\r\n"))},
        {"UTF-16 LE", Codificar(QStringConverter::Utf16LE, texto("\r\n"))},
        {"UTF-16 BE", Codificar(QStringConverter::Utf16BE, texto("\n"))},
        {"UTF-32 LE", Codificar(QStringConverter::Utf32LE, texto("\r\n"))},
        {"UTF-32 BE", Codificar(QStringConverter::Utf32BE, texto("\r"))},
        {"Windows-1252, só CR", Win1252::Codificar(texto("\r"))},
        {"UTF-8 com BOM, só CR", Codificar(QStringConverter::Utf8, texto("\r"))},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Gravar(programa.ArquivoIni(), caso.bytes);
        auto ini = Ini();
        ASSERT_NO_THROW(ini->LerArquivoIni());
        EXPECT_EQ(ini->ParamBD().IPBanco, QStringLiteral("servidor.exemplo"));
        EXPECT_EQ(ini->ParamBD().NomeBanco, QStringLiteral("cotação"));
        EXPECT_EQ(ini->ParamBD().Porta, QStringLiteral("5433"));
        EXPECT_EQ(ini->ParamBD().Senha, senha);
        EXPECT_EQ(ini->ParamOpcoes().NumMaximoRegCad, QStringLiteral("25"));

        // Written back in the program's own form, it reads the same.
        ini->GravarArquivoIni();
        // These three bytes are the UTF-8 mark. Two of the inputs start with it, so this shows
        // that saving does not carry the input's mark over.
        EXPECT_FALSE(Ler(programa.ArquivoIni()).startsWith("\xEF\xBB\xBF"));
        auto relido = Ini();
        relido->LerArquivoIni();
        EXPECT_EQ(relido->ParamBD().NomeBanco, QStringLiteral("cotação"));
        EXPECT_EQ(relido->ParamBD().Senha, senha);
    }
}

// The refusal has to come before the file is touched: each case expects an exception naming key
// and section, and then the INI byte for byte as it was.
TEST(ArquivoIniCodificacao, AValueWindows1252CannotHoldIsRefusedNamingItsKey) {
    TPrograma programa;
    VariavelDeAmbiente chave("LEDRAVON_CHAVE_INI", QString::number(kChave));
    auto ini = Ini();
    ini->LerArquivoIni();
    // Taken after a first read, so anything that read may do to the file is not counted as a
    // change made by the refused save.
    const QByteArray antes = Ler(programa.ArquivoIni());

    const struct {
        const char* secao;
        const char* chave;
        std::function<void(TArquivoIni&)> definir;
    } casos[] = {
        {"BD", "SENHA",
         [](TArquivoIni& i) {
             // The whole parameter set is copied, changed and set back, so the other connection
             // values stay as read and the password alone can cause the refusal.
             TParamBD bd = i.ParamBD();
             bd.Senha = QStringLiteral("пароль");
             i.SetParamBD(bd);
         }},
        {"TOLERANCIA", "VALOR",
         [](TArquivoIni& i) {
             TParamTolerancia t;
             // Beyond the 16-bit range, so QString holds this character as a surrogate pair: the
             // check has to cope with two units for one character.
             t.Valor = QStringLiteral("0,5 \U0001F600");
             i.SetParamTolerancia(t);
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.chave);
        // A new object for each case, so the value refused in one cannot cause the refusal in the
        // next.
        auto outro = Ini();
        outro->LerArquivoIni();
        caso.definir(*outro);
        try {
            outro->GravarArquivoIni();
            // Reached if the save did not throw. It records the failure and lets the byte
            // comparison after the catch run as well.
            ADD_FAILURE() << "accepted";
        } catch (const EVorstalError& e) {
            EXPECT_TRUE(
                e.Message.contains(QStringLiteral("[%1] da seção [%2]")
                                       .arg(QLatin1String(caso.chave), QLatin1String(caso.secao))))
                << e.Message.toStdString();
        }
        EXPECT_EQ(Ler(programa.ArquivoIni()), antes);
    }
}

// Goes through three states of one INI: saved normally, unreadable because its key file is gone,
// and readable again once the key is back. While it is unreadable, no route to saving may change
// its bytes.
TEST(ArquivoIniCodificacao, AnUnreadableIniIsNeverWrittenOverBySettingsWindow) {
    TPrograma programa;
    // No key number is supplied here, so the key lives in its own file. Otherwise removing that
    // file below would not make the INI unreadable.
    VariavelDeAmbiente semChave("LEDRAVON_CHAVE_INI", QString());
    {
        auto ini = Ini();
        ini->LerArquivoIni();
        TParamBD bd = BancoInexistente();
        bd.Senha = QStringLiteral("segredo");
        ini->SetParamBD(bd);
        TParamTolerancia t;
        t.Valor = QStringLiteral("0,05");
        ini->SetParamTolerancia(t);
        ini->GravarArquivoIni();
    }
    // Without its scrambling key the file cannot be read.
    const QString arquivoChave = ChaveCriptografia::ArquivoChave(programa.ArquivoIni());
    // Kept before the file is removed, because the last part of the test needs these exact bytes
    // back. Another key would not recover the saved password.
    const QByteArray chave = Ler(arquivoChave);
    ASSERT_TRUE(QFile::remove(arquivoChave));
    const QByteArray antes = Ler(programa.ArquivoIni());

    TRespostas respostas;
    // Constructing the data module already reads the INI, as the error checked below shows, so the
    // key file has to be gone before this line.
    TDM_Dados dm;
    EXPECT_FALSE(dm.ConexaoOk);
    ASSERT_FALSE(dm.ArquivoIni()->ErroLeitura().isEmpty());
    TF_Configuracao w;
    w.show();
    ASSERT_FALSE(respostas.Mensagens().isEmpty()) << "the window opens with the reading error";
    EXPECT_EQ(respostas.Mensagens().first().Texto, TF_Configuracao::MensagemIniNaoLido());
    EXPECT_TRUE(respostas.Mensagens().first().Detalhe.contains(QStringLiteral("[SENHA]")))
        << respostas.Mensagens().first().Detalhe.toStdString();
    respostas.Limpar();

    // The button, the connection test and a direct call to GravarArquivoIni are tried in turn. The
    // first two refuse without throwing, the last throws, and the bytes are compared once after
    // all three.
    w.BB_Gravar()->click();
    EXPECT_EQ(respostas.Textos(), QStringList{TF_Configuracao::MensagemIniNaoLido()});
    EXPECT_FALSE(w.BB_TesteConexaoClick());
    EXPECT_THROW(dm.ArquivoIni()->GravarArquivoIni(), EVorstalError);
    EXPECT_EQ(Ler(programa.ArquivoIni()), antes);

    // The key back: "Gravar" first reads the file and shows its values, then saves them.
    Gravar(arquivoChave, chave);
    respostas.Limpar();
    w.BB_Gravar()->click();
    EXPECT_EQ(respostas.Mensagens().value(0).Tipo, tmpInformacao);
    // The first click must not write: the window was filled without the file's values, and saving
    // them now would replace settings that have just become readable.
    EXPECT_EQ(Ler(programa.ArquivoIni()), antes);
    EXPECT_EQ(w.E_IPServidor()->text(), BancoInexistente().IPBanco);
    // Cleared because the next check compares the complete list of texts, and the message of the
    // first click would still be in it.
    respostas.Limpar();
    w.BB_Gravar()->click();
    EXPECT_EQ(respostas.Textos(), QStringList{QStringLiteral("Gravação Efetuada Com Sucesso.")});
    // Read from the disk by an object that never saw the window. It proves that the password and
    // the tolerance survived the failed reading and the later save.
    auto relido = Ini();
    relido->LerArquivoIni();
    EXPECT_EQ(relido->ParamBD().Senha, QStringLiteral("segredo"));
    EXPECT_EQ(relido->ParamTolerancia().Valor, QStringLiteral("0,05"));
}

}  // namespace
