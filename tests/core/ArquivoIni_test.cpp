/*
 * Exercises the INI reader and writer on real files in a temporary folder, then the password
 * scrambler by itself. Fixture tests put raw bytes on disk or fill parameter records, call
 * LerArquivoIni or GravarArquivoIni, and compare the raw file or what a second reader gets from
 * it. Two sets of defaults run through the tests: those written into a new file and those taken
 * when a key is absent, and they differ for some keys. Scrambled passwords also depend on a
 * numeric key, taken from an environment variable or from a key file beside the INI, so several
 * tests control both places.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "PastaTemporaria.h"
#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_ChaveCriptografia.h"
#include "U_Criptografia.h"
#include "U_Log.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"
#include "VariavelDeAmbiente.h"

namespace {

// An application folder of its own, no scrambling key in the environment, and
// the INI "teste.ini" in that folder.
class ArquivoIni : public ::testing::Test {
  protected:
    // The name is appended with no separator, so Caminho() has to end in one.
    QString Arquivo() const { return pasta_.Caminho() + QStringLiteral("teste.ini"); }
    // The key file has the base name of the INI, so renaming one here means renaming the other.
    QString ArquivoChave() const { return pasta_.Caminho() + QStringLiteral("teste.chave"); }

    // Tests take a second instance for reading back, so that the values can only come from disk
    // and not from records still held by the writer.
    std::unique_ptr<TArquivoIni> NovoIni() const {
        auto ini = std::make_unique<TArquivoIni>();
        ini->SetCaminhoArquivo(pasta_.Caminho());
        ini->SetNomeArquivo(QStringLiteral("teste.ini"));
        return ini;
    }
    // ASSERT_TRUE needs a function returning void. When it fails it leaves only this helper, and
    // the calling test goes on with the file as it was.
    static void Gravar(const QString& arquivo, const QByteArray& conteudo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
    // A file that can't be opened gives the same empty array as an empty one.
    QByteArray Conteudo() const {
        QFile f(Arquivo());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The value of KEY= in the raw file, for keys whose name is unique in it.
    QByteArray ValorBruto(const QByteArray& secao, const QByteArray& chave) const {
        const QByteArray texto = Conteudo();
        // Searching for the key from the header's own position lets the CRLF that ends the header
        // serve as the line break before the first key. The search does not stop at the next
        // section: a key absent from its section would be found in a later one.
        const qsizetype s = texto.indexOf("[" + secao + "]\r\n");
        const qsizetype k = texto.indexOf("\r\n" + chave + "=", s);
        if (s < 0 || k < 0)
            return "<ausente>";
        // The 3 skips the CRLF before the key and the equals sign after it: for SENHA the value
        // starts 5 + 3 = 8 bytes past k.
        const qsizetype inicio = k + chave.size() + 3;
        return texto.mid(inicio, texto.indexOf("\r\n", inicio) - inicio);
    }

    // Has to stay declared before appDir_, whose initializer asks it for the path. Members are
    // destroyed in reverse order, so the folder also outlives both environment guards.
    PastaTemporaria pasta_;
    VariavelDeAmbiente appDir_{"LEDRAVON_APP_DIR", pasta_.Caminho().toLocal8Bit()};
    VariavelDeAmbiente chave_{"LEDRAVON_CHAVE_INI", QByteArray()};
};

// The exact bytes of a newly created file. Key order, the blank line between sections and the
// empty values all count, because the test compares the whole content. A key added to the writer
// has to be added here at the same place.
const char* const kArquivoNovo =
    "[BD]\r\nTIPOCONECTOR=tcbdDOA\r\nTIPOLOGONDATABASE=ldbTNSNames\r\nTIPOBD=bdPostgreSQL\r\n"
    "IPBANCO=\r\nNOMEBANCO=\r\nUSUARIO=\r\nPORTA=\r\nSENHA=\r\n"
    "\r\n[OPCOES]\r\nNUM_MAX_REG_CAD=100\r\nDEBUGAR=1\r\n"
    "\r\n[PROXY]\r\nHOST=\r\nPORTA=\r\nUSUARIO=\r\nSENHA=\r\nUSUARIO_PROXY=\r\nSENHA_PROXY=\r\n"
    "\r\n[FASTCOMMERCE]\r\nNOMELOJA=\r\nIDLOJA=\r\nURL=\r\nUSUARIO=\r\nSENHA=\r\n"
    "\r\n[CIASHOP]\r\nURL=\r\nIDLOJA=\r\nLJASSOCIACAO=\r\nLJCODIGO=\r\nPORTA=\r\nSENHA=\r\n"
    "\r\n[WSNFE]\r\nURLCONSULTA=\r\nURLDOWNLOAD=\r\nUSUARIO=\r\nSENHA=\r\n"
    "TEMPOENTREPROCESSOS=\r\nNUMEROTENTATIVAS=\r\nTEMPOLIMITETENTATIVA=\r\n"
    "PASTADESTINOXMLNFE=\r\nPASTASCHEMAS=\r\nVISUALIZARFORMCAMPANHA=\r\nFAZERDOWNLOADXML=\r\n"
    "DIASCONSULTA=\r\nLINKCONSULTANFE=\r\nMANIFESTACIENCIAXML=\r\nNFECODESTABELECIMENTO=\r\n"
    "NFESEMMANIFESTO=\r\nNFEMANIFESTADA=\r\nNFEMANIFESTODOWNLOAD=\r\nNFEAGUARDANDOMANIFESTO=\r\n"
    "NFERECUSADA=\r\nNFEMANIFESTOCONFIRMADO=\r\nNFEMANIFESTOCIENTE=\r\n"
    "NFEMANIFESTODESCONHECIMENTO=\r\nNFEMANIFESTONAOREALIZADO=\r\n"
    "\r\n[APPUPDATE]\r\nTEMPOENTREPROCESSOS=\r\n"
    "\r\n[FILTROPERIODOAUTO]\r\nMESPESQUISA=\r\nANOPESQUISA=\r\n"
    "\r\n[PARAMETROPADRAO]\r\nCOD_FESTABELECIMENTO=\r\n"
    "\r\n[IMPORTACAOXML]\r\nPATH=\r\nDATAPADRAO=\r\n"
    "\r\n[TOLERANCIA]\r\nVALOR=\r\n"
    "\r\n[EMAILALERTA]\r\nSERVIDOR=\r\nUSUARIO=\r\nSENHA=\r\n";

}  // namespace

// Reading is what creates the file here; nothing calls the writer directly. DEBUGAR shows the two
// sets of defaults apart: a new file holds 1, while a file without the key reads as 0.
TEST_F(ArquivoIni, MissingFileIsCreatedWithWriterDefaultsAndAnOwnerOnlyKey) {
    auto ini = NovoIni();
    ini->LerArquivoIni();

    EXPECT_EQ(Conteudo(), QByteArray(kArquivoNovo));
    EXPECT_EQ(ini->ParamBD().TipoBanco, QStringLiteral("bdPostgreSQL"));
    EXPECT_EQ(ini->ParamOpcoes().Debugar, QStringLiteral("1"));

    // A second reader sees every key present: empty, not the read defaults.
    auto outro = NovoIni();
    // MESPESQUISA would read as the current month if it were absent, so an empty result proves
    // that a key present without a value is not given its default.
    outro->LerArquivoIni();
    EXPECT_EQ(outro->ParamOpcoes().Debugar, QStringLiteral("1"));
    EXPECT_EQ(outro->ParamFiltroPeriodoAuto().MesPesquisa, QString());
    EXPECT_EQ(outro->ParamFiltroPeriodoAuto().AnoPesquisa, QString());
    EXPECT_EQ(outro->ParamWSNFE().NfeRecusada, QString());
    EXPECT_EQ(outro->ParamWSNFE().TempoEntreProcessos, QString());
    EXPECT_EQ(Conteudo(), QByteArray(kArquivoNovo)) << "reading rewrites nothing";

    // The key file appears along with the new INI, although no password has been stored yet. The
    // mask keeps only the group and other bits, which must all be clear; the owner's bits are not
    // checked.
    const QFileInfo chave(ArquivoChave());
    ASSERT_TRUE(chave.exists());
    EXPECT_EQ(chave.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                     QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
}

TEST_F(ArquivoIni, AbsentKeysTakeReadDefaultsAndNamesIgnoreCase) {
    // The input mixes CRLF with bare LF, changes the case of section and key names, indents a key
    // and puts blanks around a value; the reader has to cope with all of it.
    Gravar(Arquivo(),
           "[wsnfe]\r\nnfeSemManifesto=\r\n  NfeManifestada =  TRUE  \r\n"
           "[Bd]\ntipobd=bdOracle\n");
    auto ini = NovoIni();
    ini->LerArquivoIni();

    // Two digits with a leading zero: March gives "03", not "3".
    const QString mes =
        QStringLiteral("%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0'));
    const QString ano = QString::number(QDate::currentDate().year());
    const struct {
        const char* nome;
        QString lido;
        QString esperado;
    } casos[] = {
        {"NFERECUSADA absent", ini->ParamWSNFE().NfeRecusada, QStringLiteral("FALSE")},
        {"NFESEMMANIFESTO present empty", ini->ParamWSNFE().NfeSemManifesto, QString()},
        {"NFEMANIFESTADA blanks around", ini->ParamWSNFE().NfeManifestada, QStringLiteral("TRUE")},
        {"DIASCONSULTA absent", ini->ParamWSNFE().DiasConsulta, QStringLiteral("0")},
        {"VISUALIZARFORMCAMPANHA absent", ini->ParamWSNFE().VisualizarFormCampanha, QString()},
        {"TIPOBD lower-case name", ini->ParamBD().TipoBanco, QStringLiteral("bdOracle")},
        {"TIPOCONECTOR absent", ini->ParamBD().TipoConector, QStringLiteral("tcbdDOA")},
        {"DEBUGAR absent", ini->ParamOpcoes().Debugar, QStringLiteral("0")},
        {"NUM_MAX_REG_CAD absent", ini->ParamOpcoes().NumMaximoRegCad, QStringLiteral("100")},
        {"MESPESQUISA absent", ini->ParamFiltroPeriodoAuto().MesPesquisa, mes},
        {"ANOPESQUISA absent", ini->ParamFiltroPeriodoAuto().AnoPesquisa, ano},
    };
    // Each row carries its own label, so a failure names the key and the state it was in.
    for (const auto& c : casos)
        EXPECT_EQ(c.lido, c.esperado) << c.nome;
}

TEST_F(ArquivoIni, PasswordsAreStoredScrambledAndReadBack) {
    auto ini = NovoIni();
    TParamBD bd;
    // The ç is one byte in Windows-1252, so three characters become three groups of three digits,
    // the 9 checked below. Scrambling UTF-8 bytes would give 12.
    bd.Senha = QStringLiteral("a1ç");
    ini->SetParamBD(bd);
    TParamProxy proxy;
    proxy.Senha = QStringLiteral("proxy");
    proxy.Senha_Proxy = QStringLiteral("xyz");
    ini->SetParamProxy(proxy);
    TParamFastCommerce fc;
    fc.Senha = QStringLiteral("loja");
    ini->SetParamFastComerce(fc);
    TParamCIASHop cia;
    cia.Senha = QStringLiteral("cia");
    ini->SetParamCIAShop(cia);
    TParamWSNFE ws;
    ws.Senha = QStringLiteral("nfe");
    ini->SetParamWSNFE(ws);
    TParamEmailAlerta email;
    email.Senha = QStringLiteral("12345678");
    ini->SetParamEmailAlerta(email);
    ini->GravarArquivoIni();

    const QByteArray senhaBD = ValorBruto("BD", "SENHA");
    EXPECT_EQ(senhaBD.size(), 9);
    EXPECT_TRUE(Criptografia::FormaCriptografada(QString::fromLatin1(senhaBD)))
        << senhaBD.constData();
    EXPECT_EQ(ValorBruto("PROXY", "SENHA_PROXY").size(), 9);
    // The search is case-sensitive, so the [PROXY] header does not match and only a password left
    // in clear would.
    EXPECT_FALSE(Conteudo().contains("proxy"));
    EXPECT_FALSE(Conteudo().contains("xyz"));
    // Eight characters at three digits each. The password itself is all digits, yet it is still
    // scrambled when written.
    EXPECT_EQ(ValorBruto("EMAILALERTA", "SENHA").size(), 24);

    auto lido = NovoIni();
    lido->LerArquivoIni();
    EXPECT_EQ(lido->ParamBD().Senha, QStringLiteral("a1ç"));
    EXPECT_EQ(lido->ParamProxy().Senha, QStringLiteral("proxy"));
    EXPECT_EQ(lido->ParamProxy().Senha_Proxy, QStringLiteral("xyz"));
    EXPECT_EQ(lido->ParamFastComerce().Senha, QStringLiteral("loja"));
    EXPECT_EQ(lido->ParamCIAShop().Senha, QStringLiteral("cia"));
    EXPECT_EQ(lido->ParamWSNFE().Senha, QStringLiteral("nfe"));
    EXPECT_EQ(lido->ParamEmailAlerta().Senha, QStringLiteral("12345678"));
}

TEST_F(ArquivoIni, OldClearProxyPasswordStillReadsWithoutAKey) {
    // None of these has the scrambled form, which is groups of three digits from 000 to 255: the
    // first has letters, 999 is out of range and 12345 leaves a group incomplete. They come back
    // unchanged for SENHA_PROXY, whereas SENHA in [CIASHOP] refuses 12345 in a later test.
    const struct {
        QByteArray gravado;
        QString esperado;
    } casos[] = {
        {"minhaSenha", QStringLiteral("minhaSenha")},
        {"999", QStringLiteral("999")},  // 999 is no byte code: clear text
        {"12345", QStringLiteral("12345")},
        {"", QString()},
    };
    for (const auto& c : casos) {
        Gravar(Arquivo(), "[PROXY]\r\nSENHA_PROXY=" + c.gravado + "\r\n[BD]\r\nSENHA=\r\n");
        auto ini = NovoIni();
        ini->LerArquivoIni();
        EXPECT_EQ(ini->ParamProxy().Senha_Proxy, c.esperado) << c.gravado.constData();
    }
    EXPECT_FALSE(QFile::exists(ArquivoChave())) << "reading made a key it did not need";
}

TEST_F(ArquivoIni, ScrambledPasswordWithoutKeyNamesSectionAndKeyAndMakesNoKey) {
    // 097098099 is well formed, so it can't be taken for clear text and a key is needed. [BD]
    // stands before the failing section and has a different user, which lets the last check show
    // that a failed read changes no record, not even one from a section that was readable.
    Gravar(Arquivo(), "[BD]\r\nUSUARIO=u\r\n[FASTCOMMERCE]\r\nSENHA=097098099\r\n");
    auto ini = NovoIni();
    TParamBD antes;
    antes.Usuario = QStringLiteral("anterior");
    ini->SetParamBD(antes);
    try {
        ini->LerArquivoIni();
        FAIL() << "no error without a key";
    } catch (const EVorstalError& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("[SENHA] da seção [FASTCOMMERCE]")))
            << e.what();
        EXPECT_TRUE(e.Message.contains(QStringLiteral("LEDRAVON_CHAVE_INI"))) << e.what();
    }
    // A key made up at this point could not unscramble a value written with another one.
    EXPECT_FALSE(QFile::exists(ArquivoChave()));
    EXPECT_EQ(ini->ParamBD().Usuario, QStringLiteral("anterior")) << "records left as they were";
}

TEST_F(ArquivoIni, UnreadableScrambledValueNamesSectionAndKey) {
    // With a valid key in place, the errors below can only come from the values.
    Gravar(ArquivoChave(), "4242\r\n");
    // In turn: an incomplete group, letters only, a letter inside a group, a group above 255, and
    // a blank inside a group, where " 98" would pass a lenient number conversion.
    for (const char* valor : {"12345", "abc", "12a456", "300", "097 98"}) {
        Gravar(Arquivo(), QByteArray("[CIASHOP]\r\nSENHA=") + valor + "\r\n");
        auto ini = NovoIni();
        try {
            ini->LerArquivoIni();
            ADD_FAILURE() << "accepted " << valor;
        } catch (const EVorstalError& e) {
            EXPECT_TRUE(e.Message.contains(QStringLiteral("[SENHA] da seção [CIASHOP]")))
                << e.what();
        }
    }
}

TEST_F(ArquivoIni, KeyComesFromKeyFileOrEnvironment) {
    Gravar(ArquivoChave(), "4242\r\n");
    auto ini = NovoIni();
    TParamBD bd;
    bd.Senha = QStringLiteral("segredo");
    ini->SetParamBD(bd);
    ini->GravarArquivoIni();
    // Equality with a direct call using 4242 proves that the number in the file is the key itself
    // and that its line end is ignored.
    EXPECT_EQ(QString::fromLatin1(ValorBruto("BD", "SENHA")),
              Criptografia::Criptografar(QStringLiteral("segredo"), 4242));

    // The environment variable wins over the key file and creates nothing.
    QFile::remove(ArquivoChave());
    {
        // The record still holds the password in clear, so writing again scrambles it with the new
        // key. The guard lives only in this block.
        VariavelDeAmbiente chave("LEDRAVON_CHAVE_INI", "12345");
        ini->GravarArquivoIni();
        EXPECT_EQ(QString::fromLatin1(ValorBruto("BD", "SENHA")),
                  Criptografia::Criptografar(QStringLiteral("segredo"), 12345));
        auto lido = NovoIni();
        lido->LerArquivoIni();
        EXPECT_EQ(lido->ParamBD().Senha, QStringLiteral("segredo"));
        EXPECT_FALSE(QFile::exists(ArquivoChave()));
    }
    // No number, one above the 16-bit maximum of 65535, and one below zero. The INI still holds a
    // scrambled password from the block above, so reading can't do without the key.
    for (const QByteArray& ruim : {QByteArray("abc"), QByteArray("65536"), QByteArray("-1")}) {
        VariavelDeAmbiente chave("LEDRAVON_CHAVE_INI", ruim);
        EXPECT_THROW(NovoIni()->LerArquivoIni(), EVorstalError) << ruim.constData();
    }
    Gravar(ArquivoChave(), "chave\r\n");
    EXPECT_THROW(NovoIni()->LerArquivoIni(), EVorstalError);
}

TEST_F(ArquivoIni, WritingKeepsUnknownKeysAndPlacesNewOnesInTheirSection) {
    // Usuario and senha are spelled unlike the writer's own names, to show that they are matched
    // without regard to case and not added a second time.
    Gravar(
        Arquivo(),
        "; configura\xE7\xE3o antiga\r\n[BD]\r\nUsuario=velho\r\nCHAVEDESCONHECIDA=x\r\nsenha=\r\n"
        "\r\n[OUTRA]\r\nA=1\r\n");
    auto ini = NovoIni();
    ini->LerArquivoIni();
    TParamBD bd = ini->ParamBD();
    EXPECT_EQ(bd.Usuario, QStringLiteral("velho"));
    bd.Usuario = QStringLiteral("novo");
    ini->SetParamBD(bd);
    ini->GravarArquivoIni();

    // Only the value after Usuario= changes; the comment, the spelling of names and the unknown
    // key stay. Missing [BD] keys follow the last existing one, before the blank line, in the
    // writer's order and without USUARIO and SENHA, which are already there. Missing sections go
    // after [OUTRA].
    const QByteArray esperadoInicio =
        "; configura\xE7\xE3o antiga\r\n[BD]\r\nUsuario=novo\r\nCHAVEDESCONHECIDA=x\r\nsenha=\r\n"
        "TIPOCONECTOR=tcbdDOA\r\nTIPOLOGONDATABASE=ldbTNSNames\r\nTIPOBD=bdPostgreSQL\r\n"
        "IPBANCO=\r\nNOMEBANCO=\r\nPORTA=\r\n\r\n[OUTRA]\r\nA=1\r\n\r\n[OPCOES]\r\n";
    EXPECT_EQ(Conteudo().left(esperadoInicio.size()), esperadoInicio);
    EXPECT_TRUE(Conteudo().endsWith("\r\n[EMAILALERTA]\r\nSERVIDOR=\r\nUSUARIO=\r\nSENHA=\r\n"));
}

TEST_F(ArquivoIni, TextIsWindows1252WithCrLf) {
    auto ini = NovoIni();
    TParamWSNFE ws;
    // The dash is the telling character: Windows-1252 has it at 0x96, while Latin-1 has only a
    // control code there. The accented letters are the same in both.
    ws.PastaSchemas = QStringLiteral("C:\\Usuários\\Ação – 1");
    ini->SetParamWSNFE(ws);
    ini->GravarArquivoIni();

    // A hex escape in C++ swallows every hex digit that follows it, so a letter from a to f or a
    // digit right after one would change the byte. Here r, another escape, o and a blank end them.
    EXPECT_EQ(ValorBruto("WSNFE", "PASTASCHEMAS"),
              QByteArray("C:\\Usu\xE1rios\\A\xE7\xE3o \x96 1"));
    const QByteArray bytes = Conteudo();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n') {
            // Testing i first keeps at(i - 1) from going below zero when the file starts with LF.
            ASSERT_TRUE(i > 0 && bytes.at(i - 1) == '\r') << "bare LF at byte " << i;
        }
    }
    auto lido = NovoIni();
    lido->LerArquivoIni();
    EXPECT_EQ(lido->ParamWSNFE().PastaSchemas, ws.PastaSchemas);
}

TEST_F(ArquivoIni, LineBreakInAValueIsRefusedAndTheFileKept) {
    auto ini = NovoIni();
    // Creates the file, so that there is content to compare after the refused write.
    ini->LerArquivoIni();
    const QByteArray antes = Conteudo();
    TParamTolerancia t;
    // Written as it stands, this value would end its line and open a second [BD] section with a
    // password of its own.
    t.Valor = QStringLiteral("1\r\n[BD]\r\nSENHA=x");
    ini->SetParamTolerancia(t);
    EXPECT_THROW(ini->GravarArquivoIni(), EVorstalError);
    EXPECT_EQ(Conteudo(), antes);
}

TEST_F(ArquivoIni, MissingNameOrFolderIsLoggedAndRaised) {
    const struct {
        QString caminho;
        QString nome;
        QString mensagem;
    } casos[] = {
        {pasta_.Caminho(), QString(),
         QStringLiteral("O atributo [NomeArquivo] é de preenchimento Obrigatório")},
        {QString(), QStringLiteral("teste.ini"),
         QStringLiteral("O atributo [CaminhoArquivo] é de preenchimento Obrigatório")},
    };
    // Each case runs once reading and once writing, hence the two log entries expected below. The
    // count is exact, so the log must not already hold the same message from elsewhere.
    for (const auto& c : casos) {
        for (const bool ler : {true, false}) {
            TArquivoIni ini;
            ini.SetCaminhoArquivo(c.caminho);
            ini.SetNomeArquivo(c.nome);
            try {
                ler ? ini.LerArquivoIni() : ini.GravarArquivoIni();
                ADD_FAILURE() << "no error for " << c.mensagem.toStdString();
            } catch (const EVorstalError& e) {
                EXPECT_EQ(e.Message, c.mensagem);
            }
        }
        QFile log(TLog::PastaDoDia() + Aplicacao::NomeExecutavel() + QStringLiteral(".log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // The prefix and the line end are part of the search, so the message has to be a complete
        // error line and not a piece of a longer one.
        EXPECT_EQ(Win1252::Decodificar(log.readAll())
                      .count(QStringLiteral("[ERRO]: ") + c.mensagem + QStringLiteral("\r\n")),
                  2);
    }
    EXPECT_FALSE(QFile::exists(Arquivo()));
}

// Needs no folder or environment, hence TEST without the fixture: the key is passed as an
// argument. Each byte is written as its decimal code padded to three digits, so "a", code 97,
// gives 097.
TEST(ArquivoIniCriptografia, ScramblerIsReversibleThreeDigitsPerCharacter) {
    EXPECT_EQ(Criptografia::CryptToChar("abc"), QStringLiteral("097098099"));
    EXPECT_EQ(Criptografia::CharToCrypt(QStringLiteral("097098099")), QByteArray("abc"));

    QByteArray todos;
    // Starts at 1 to leave out the zero byte and skips the five codes Windows-1252 does not
    // assign, which leaves 250 characters and 750 digits.
    for (int b = 1; b < 256; ++b) {
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)  // no character
            todos += static_cast<char>(b);
    }
    const QString texto = Win1252::Decodificar(todos);
    // Both ends of the 16-bit range are included, and key 0 has to be reversible too.
    for (const quint16 chave : {quint16(0), quint16(1), quint16(4242), quint16(65535)}) {
        const QString cifrado = Criptografia::Criptografar(texto, chave);
        EXPECT_EQ(cifrado.size(), texto.size() * 3);
        EXPECT_TRUE(Criptografia::FormaCriptografada(cifrado));
        EXPECT_EQ(Criptografia::Descriptografar(cifrado, chave), texto) << chave;
    }
    EXPECT_NE(Criptografia::Criptografar(QStringLiteral("senha"), 1),
              Criptografia::Criptografar(QStringLiteral("senha"), 2));
    // The key must have an effect: the result may not be the plain decimal codes.
    EXPECT_NE(Criptografia::Criptografar(QStringLiteral("senha"), 4242),
              Criptografia::CryptToChar("senha"));
    EXPECT_EQ(Criptografia::Criptografar(QString(), 4242), QString());
    // Five digits leave the second group one short, which raises instead of returning a partial
    // text.
    EXPECT_THROW(Criptografia::Descriptografar(QStringLiteral("09709"), 4242), EVorstalError);
}
