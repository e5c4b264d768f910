// Bad input against the ERP, ECF day and NFS-e file imports: an empty file, binary bytes, a bad
// number on line 7, a null byte in a field and a file saved in UTF-8. Each is refused naming the
// line (and the field), keeping only what the import's own rule keeps, or read as UTF-8.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QStringEncoder>
#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "PastaTemporaria.h"
#include "TesteArquivoNFP.h"
#include "TesteArquivoNFS.h"
#include "TesteImportaNFP.h"
#include "TesteIntegracaoFiscal.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_ImportaExportaFiscal.h"
#include "U_ImportaExportaNFServico.h"
#include "U_ImportaNFP.h"
#include "VariavelDeAmbiente.h"

namespace {

// The bytes of a binary file: a picture's first bytes, control characters and no line of text.
const char kBytesBinarios[] =
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1f\xf3\xff"
    "a\0\0\0\x01sRGB\0\xae\xce\x1c\xe9\n";
// The length is passed because the bytes hold nulls: built from the pointer alone, the array would
// end at the first one. The minus one drops the literal's own terminator. The literal is split
// before the "a" so that the letter isn't read as another digit of the \xff escape.
const QByteArray kBinario(kBytesBinarios, sizeof(kBytesBinarios) - 1);

// The last line gets its CRLF too. A null character in a line passes through as a byte 0, which
// the null byte cases depend on. encode() hands back a lazy object, and the QByteArray return type
// makes it encode while cp and the joined text still exist.
QByteArray Cp1252(const QStringList& Linhas) {
    QStringEncoder cp("windows-1252");
    return cp.encode(Linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}
// Same line layout as Cp1252, so the two kinds of file differ only in how characters above ASCII
// are written.
QByteArray Utf8(const QStringList& Linhas) {
    return (Linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// One case: the file's bytes, the start of the refusal after the driver's prefix (empty: the
// import runs to its end) and the rows the import's rule keeps of the lines before the refusal.
struct TEntradaRuim {
    const char* Caso;
    QByteArray Conteudo;
    // Compared as a prefix, so a case may stop early and leave the rest of the message open.
    QString Recusa;
    // Read by the ERP test alone; the other two work out their expected rows from whether Recusa
    // is empty.
    int Mantidas = 0;
};

// Shared by the three import tests: Gravar writes a case's file and remembers its path, Falha
// turns the import's exception into text, and Conferir judges that text along with the _Erro file
// or the log. Conferir looks at caminho_, so Gravar has to run before it in each case.
class ImportacaoEntradasRuins : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        conector_.SetConexaoServidor(c_.get());
    }
    // The _Erro file of the previous case is removed as well, since the cases reuse one name and
    // Conferir would otherwise accept a stale one. The QFile closes on return, which puts the
    // bytes on disk before the import opens the path.
    void Gravar(const QString& Nome, const QByteArray& Conteudo) {
        caminho_ = pasta_.Caminho() + Nome;
        QFile::remove(caminho_);
        QFile::remove(caminho_ + QStringLiteral("_Erro"));
        QFile f(caminho_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Conteudo);
    }
    // The message the call raises; empty when it runs to its end.
    static QString Falha(const std::function<void()>& Chamada) {
        // Only std::exception and its descendants become a message; anything else leaves the
        // helper and fails the test.
        try {
            Chamada();
        } catch (const std::exception& e) {
            return MensagemExcecao(e);
        }
        return QString();
    }
    void Conferir(const TEntradaRuim& Caso, const QString& Mensagem) {
        if (Caso.Recusa.isEmpty()) {
            EXPECT_EQ(Mensagem, QString());
            // An accepted file must also leave a mention of UTF-8 in the log, which shows that the
            // import noticed the encoding.
            EXPECT_TRUE(DiaLogCom(QStringLiteral("UTF-8")));
            return;
        }
        EXPECT_TRUE(Mensagem.startsWith(QStringLiteral("[TImportaExportaBase] ") + Caso.Recusa))
            << Mensagem.toStdString();
        // A refusal has to leave a file with the _Erro suffix beside the path that was imported.
        EXPECT_TRUE(QFile::exists(caminho_ + QStringLiteral("_Erro")));
    }
    // Searches every file under the log folder at any depth, so the test needs no knowledge of the
    // log's file names. The text is compared as UTF-8 bytes.
    bool DiaLogCom(const QString& Texto) {
        QDirIterator it(logs_.Caminho(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(Texto.toUtf8()))
                return true;
        }
        return false;
    }
    QString Valor(const QString& Sql) { return BancoEsquemaTeste::Valor(*c_, Sql); }

    // Declared ahead of conector_, which is given its raw pointer: members are destroyed in
    // reverse order, so the connector goes first.
    std::unique_ptr<TConexaoServidor> c_;
    TZQConector conector_;
    PastaTemporaria pasta_;
    PastaTemporaria logs_;
    // Has to stay below logs_, because members are initialised in declaration order and this
    // initialiser reads the folder's path.
    VariavelDeAmbiente app_{"LEDRAVON_APP_DIR", logs_.Caminho().toLocal8Bit()};
    QString caminho_;
};

// ERP file: the lines before the refused one stay stored (five units), as the import keeps them.
TEST_F(ImportacaoEntradasRuins, ArquivoErp) {
    const QString k = TesteArquivoNFS::Cnpj(QStringLiteral("834445550001"));
    const auto limpar = [&] {
        // Units are deleted ahead of the taxpayer they refer to.
        for (const char* t : {"tab_funidade", "tab_fcontribuinte"})
            BancoEsquemaTeste::Executar(
                *c_, QStringLiteral("DELETE FROM %1 WHERE cod_fcontribuinte = '%2'")
                         .arg(QLatin1String(t), k));
    };
    // Run before the insert as well as at the end, so rows left by an interrupted run don't get in
    // the way.
    limpar();
    // The same number serves as taxpayer code and licence, so the taxpayer belongs to the licence
    // the importer is given below.
    BancoEsquemaTeste::Executar(*c_, QStringLiteral("INSERT INTO tab_fcontribuinte "
                                                    "(cod_fcontribuinte, nom_contribuinte, "
                                                    "cnpj_licenca) VALUES ('%1', 'ERP', '%1')")
                                         .arg(k));
    const auto unidade = [&](int n, const QString& Descricao) {
        return TesteIntegracaoFiscal::Linha(QStringLiteral("ZQ01"),
                                            {{"COD_FCONTRIBUINTE", k},
                                             {"COD_FUNIDADE", QStringLiteral("U%1").arg(n)},
                                             {"DES_UNIDADE", Descricao}});
    };
    const auto arquivo = [&](const QString& Linha7) {
        QStringList l{QStringLiteral("ZQ00|%1|01022020|29022020|TARQUELO01").arg(k)};
        for (int n = 2; n <= 6; ++n)
            l << unidade(n, QStringLiteral("Unidade %1").arg(n));
        return l << Linha7 << QStringLiteral("ZQ99|7");
    };
    // The bad number has a letter O in place of a zero, '1O0,00'. The empty and binary files fail
    // before any unit is read, so they keep the default of 0 rows.
    const TEntradaRuim casos[] = {
        {"empty", QByteArray(), QStringLiteral("O arquivo \"movto.txt\" está vazio")},
        {"binary", kBinario,
         QStringLiteral("Linha 1: O arquivo não é um arquivo de integração fiscal")},
        {"bad number",
         Cp1252(arquivo(QStringLiteral("ZQ50|%1|%1|0|P1|29022020|UN|1|1|1O0,00|100,00").arg(k))),
         QStringLiteral("Linha 7: '1O0,00' não é um número válido para o campo 'VL_UND'"), 5},
        {"null byte", Cp1252(arquivo(unidade(7, QStringLiteral("Uni") + QChar(0) + "dade"))),
         QStringLiteral("Linha 7: O campo 'DES_UNIDADE' contém o caractere de controle 0x00"), 5},
        {"utf-8", Utf8(arquivo(unidade(7, QStringLiteral("Métrica ação")))), QString(), 5},
    };
    for (const TEntradaRuim& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        // This import stores as it reads, so the units of the previous case must go or they would
        // be counted again. The taxpayer row stays.
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral("DELETE FROM tab_funidade WHERE cod_fcontribuinte = '%1'").arg(k));
        Gravar(QStringLiteral("movto.txt"), caso.Conteudo);
        TImportaExportaFiscal imp(c_.get());
        imp.SetNomeArquivo(caminho_);
        imp.SetZQConector(&conector_);
        imp.Setcnpj_licenca(k);
        imp.SetDataFimMesCompetencia(TDateTime::FromQDate(QDate(2020, 2, 29)));
        Conferir(caso, Falha([&] { imp.ImportarArquivo(); }));
        // U7 is left out of the count so that the accepted file also gives 5; its own U7 is
        // checked by description below.
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM tab_funidade WHERE "
                                       "cod_fcontribuinte = '%1' AND cod_funidade <> 'U7'")
                            .arg(k))
                      .toInt(),
                  caso.Mantidas);
        if (caso.Recusa.isEmpty()) {
            // Comparing the text proves the decoding: read as windows-1252, the two UTF-8 bytes of
            // "é" would be stored as "Ã©".
            EXPECT_EQ(Valor(QStringLiteral("SELECT des_unidade FROM tab_funidade WHERE "
                                           "cod_fcontribuinte = '%1' AND cod_funidade = 'U7'")
                                .arg(k)),
                      QStringLiteral("Métrica ação"));
        }
    }
    limpar();
}

// ECF day file: read whole before anything is stored, so a refusal stores nothing.
TEST_F(ImportacaoEntradasRuins, DiaDoEcf) {
    TesteImportaNFP::Preparar(*c_);
    const QString k = TesteArquivoNFP::ArqContribuinte();
    // Line 7 is the totalizer FS1, line 10 the first coupon.
    const auto dia = [](const std::function<void(QStringList&)>& Mudar) {
        QStringList l = TesteArquivoNFP::Dia();
        Mudar(l);
        return l;
    };
    const TEntradaRuim casos[] = {
        {"empty", QByteArray("\r\n  \r\n"), QStringLiteral("O arquivo \"movto.F3F\" está vazio")},
        {"binary", kBinario,
         QStringLiteral("O arquivo não é um arquivo do movimento do ECF: não tem nenhum registro")},
        {"bad number", Cp1252(dia([](QStringList& l) { l[6].replace(67, 1, QLatin1Char('O')); })),
         QStringLiteral("Linha 7: Campo 'TOTALIZADOR': '00000000O4000' não é um número válido.")},
        {"null byte", Cp1252(dia([](QStringList& l) { l[6][54] = QChar(0); })),
         QStringLiteral("Linha 7: O campo '")},
        {"utf-8", Utf8(dia([](QStringList& l) {
             l[9] = TesteArquivoNFP::E14(QStringLiteral("000341"), QStringLiteral("JOSÉ DA AÇÃO"),
                                         QStringLiteral("12345678909"));
         })),
         QString()},
    };
    // Nothing is deleted between cases, so the accepted file has to come last; its rows would
    // break the zero expected after a refusal.
    for (const TEntradaRuim& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        Gravar(QStringLiteral("movto.F3F"), caso.Conteudo);
        TImportaNFP imp(c_.get());
        imp.SetDataImp(QDate(2015, 3, 15));
        imp.SetContribuinte(k);
        imp.CarregarEstabelecimentos();
        imp.SetNomeArquivo(caminho_);
        imp.SetZQConector(&conector_);
        imp.Setcnpj_licenca(TesteImportaNFP::Licenca());
        const QString falha = Falha([&] { imp.ImportarArquivo(); });
        Conferir(caso, falha);
        if (falha.isEmpty()) {
            // ImportarArquivo only reads here; the rows reach the database through Gravar, which
            // is called only when the reading succeeded.
            EXPECT_TRUE(imp.Gravar());
        }
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM tab_fmovto_ecf WHERE "
                                       "cod_fcontribuinte = '%1'")
                            .arg(k))
                      .toInt(),
                  caso.Recusa.isEmpty() ? 3 : 0);
        if (caso.Recusa.isEmpty()) {
            // Two of the three stored rows must carry the accented name.
            EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM tab_fmovto_ecf WHERE "
                                           "cod_fcontribuinte = '%1' AND nom_participante = "
                                           "'JOSÉ DA AÇÃO'")
                                .arg(k))
                          .toInt(),
                      2);
        }
    }
    TesteImportaNFP::Limpar(*c_);
}

// NFS-e file: read whole before anything is stored, so a refusal stores nothing.
TEST_F(ImportacaoEntradasRuins, ArquivoNfse) {
    TesteArquivoNFS::Preparar(*c_);
    const QString k = TesteArquivoNFS::Contribuinte();
    // The header on line 1, six NFS-e on lines 2 to 7; the last one as given.
    const auto arquivo = [&](const std::function<void(TesteArquivoNFS::TNFS&)>& Mudar) {
        QList<TesteArquivoNFS::TNFS> notas;
        for (int i = 1; i <= 6; ++i) {
            TesteArquivoNFS::TNFS n;
            n.Numero = 40 + i;
            n.Prestador = k;
            n.Tomador = TesteArquivoNFS::Terceiro(40 + i);
            if (i == 6)
                Mudar(n);
            notas << n;
        }
        return TesteArquivoNFS::Arquivo(notas);
    };
    const TEntradaRuim casos[] = {
        {"empty", QByteArray(), QStringLiteral("O arquivo \"nfse.txt\" está vazio")},
        {"binary", kBinario, QStringLiteral("O arquivo não é um arquivo de NFS-e da prefeitura")},
        {"bad number",
         Cp1252(arquivo([](TesteArquivoNFS::TNFS& n) { n.Valor = "0000000001O0000"; })),
         QStringLiteral(
             "Linha 7: '0000000001O0000' não é um número válido para o campo 'VLR_ITEM'")},
        {"null byte", Cp1252(arquivo([](TesteArquivoNFS::TNFS& n) {
             // The null is appended as a QChar because a QString keeps its own length; inside a
             // plain literal it would end the text.
             n.Descricao = QStringLiteral("SERVICOS") + QChar(0) + "PRESTADOS";
         })),
         QStringLiteral("Linha 7: O campo 'DES_COMPLEMENTAR' contém o caractere de controle 0x00")},
        {"utf-8", Utf8(arquivo([](TesteArquivoNFS::TNFS& n) {
             n.Descricao = QStringLiteral("MANUTENÇÃO ELÉTRICA");
         })),
         QString()},
    };
    // As with the ECF day, the rows aren't cleared between cases, so the accepted file must stay
    // last.
    for (const TEntradaRuim& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        Gravar(QStringLiteral("nfse.txt"), caso.Conteudo);
        TImportaExportaNFServico imp(c_.get());
        imp.SetTipoModeloIntegracaoNFS(tminV002);
        imp.CriarObjetos(k);
        imp.SetContribuinte(k);
        imp.SetNomeArquivo(caminho_);
        imp.SetZQConector(&conector_);
        imp.Setcnpj_licenca(k);
        imp.SetTipoArquivo(taTXT);
        const QString falha = Falha([&] { imp.ImportarArquivo(); });
        Conferir(caso, falha);
        if (falha.isEmpty()) {
            // A failed store is reported by the return value, with its reason in MensagemFalha,
            // whereas a refused file raises an exception.
            EXPECT_TRUE(imp.Gravar()) << imp.MensagemFalha().toStdString();
        }
        // Only the sixth note has this description, hence 1; trim ignores any padding around the
        // stored text.
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM tab_fdocto_fiscal_item WHERE "
                                       "cod_fcontribuinte = '%1' AND trim(des_complementar) = "
                                       "'MANUTENÇÃO ELÉTRICA'")
                            .arg(k))
                      .toInt(),
                  caso.Recusa.isEmpty() ? 1 : 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM tab_fdocto_fiscal WHERE "
                                       "cod_fcontribuinte = '%1'")
                            .arg(k))
                      .toInt(),
                  caso.Recusa.isEmpty() ? 6 : 0);
    }
    TesteArquivoNFS::Limpar(*c_);
}

}  // namespace
