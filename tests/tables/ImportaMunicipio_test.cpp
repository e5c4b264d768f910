// The municipality file import: the driver and its layout on a municipality table of the test's
// own schema, fed with real IBGE names read from the seeded table.

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "TesteBanco.h"
#include "TesteTabelas.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_ImportaExportaMunicipio.h"
#include "U_VorstalException.h"

namespace {

using BancoEsquemaTeste::Valor;

const QString kEsquema = QStringLiteral("teste_municipio");

// "code|name" of the first n municipalities of the seed, by code (names with accents and
// apostrophes among them).
QStringList Municipios(int n) {
    auto c = BancoEsquemaTeste::NovaConexao();
    return TesteTabelas::Coluna(
        *c,
        QStringLiteral("select concat(cod_fmunicipio, '|', des_municipio) as v from "
                       "public.tab_fmunicipio order by cod_fmunicipio limit %1")
            .arg(n),
        QStringLiteral("V"));
}

class ImportaMunicipio : public ::testing::Test {
  protected:
    void SetUp() override {
        QFile ddl(CaminhosTeste::PastaFonte() + QStringLiteral("/db/tables/050_municipio.sql"));
        ASSERT_TRUE(ddl.open(QIODevice::ReadOnly));
        TesteBanco::Executar(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1; "
                                            "SET search_path = %1; ")
                                 .arg(kEsquema) +
                             QString::fromUtf8(ddl.readAll()));
        con_ = BancoEsquemaTeste::NovaConexao(kEsquema);
        outra_ = BancoEsquemaTeste::NovaConexao(kEsquema);
        conector_.SetConexaoServidor(con_.get());
        arquivo_ = pasta_.Caminho() + QStringLiteral("municipios.txt");
    }

    // Writes the lines, CR LF ended, in Windows-1252.
    void Gravar(const QStringList& linhas) {
        QStringEncoder cp1252("windows-1252");
        QFile f(arquivo_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp1252.encode(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    std::unique_ptr<TImportaExportaMunicipio> Driver() {
        auto d = std::make_unique<TImportaExportaMunicipio>(con_.get());
        d->SetNomeArquivo(arquivo_);
        d->SetZQConector(&conector_);
        return d;
    }
    // The message the import stops with; empty when it completes.
    static QString Importar(TImportaExportaMunicipio& d) {
        try {
            d.ImportarArquivo();
        } catch (const std::exception& e) {
            return MensagemExcecao(e);
        }
        return QString();
    }
    // Rows committed, as another session sees them.
    int Contagem() {
        return Valor(*outra_, QStringLiteral("select count(*) from tab_fmunicipio")).toInt();
    }

    PastaTemporaria pasta_;
    std::unique_ptr<TConexaoServidor> con_;
    std::unique_ptr<TConexaoServidor> outra_;
    TZQConector conector_;
    QString arquivo_;
};

const QString kCabecalho = QStringLiteral("CODIGO|MUNICIPIO|DATA|GIA");

TEST_F(ImportaMunicipio, FileOfHundredTwentyLinesStoresEveryRowAsWritten) {
    const QStringList municipios = Municipios(120);
    ASSERT_EQ(municipios.size(), 120);
    ASSERT_TRUE(municipios.join(QString()).contains(QLatin1Char('\'')));
    QStringList linhas{kCabecalho, QString()};  // a blank second line is skipped
    for (int i = 0; i < municipios.size(); ++i) {
        const QString base = municipios[i] + QStringLiteral("|01011990");
        switch (i % 4) {
            case 0:
                linhas << base + QStringLiteral("|1234");
                break;
            case 1:
                linhas << base + QStringLiteral("|1234|");
                break;
            case 2:
                linhas << base + QStringLiteral("|1234||");
                break;
            default:
                linhas << base;
                break;  // no GIA code
        }
    }
    Gravar(linhas);
    auto d = Driver();
    ASSERT_EQ(Importar(*d), QString());
    // Two batches of 50 committed while reading; the last 20 wait for the end.
    EXPECT_EQ(Contagem(), 100);
    d->GravarPendentes();
    EXPECT_EQ(Contagem(), 120);
    d.reset();
    EXPECT_EQ(TesteTabelas::Coluna(*outra_,
                                   QStringLiteral("select concat(cod_fmunicipio, '|', "
                                                  "des_municipio) as v from tab_fmunicipio "
                                                  "order by cod_fmunicipio"),
                                   QStringLiteral("V")),
              municipios);
    EXPECT_EQ(Valor(*outra_, QStringLiteral("select concat(count(*), ' ', "
                                            "to_char(min(dta_municipio), 'DD/MM/YYYY'), ' ', "
                                            "to_char(max(dta_municipio), 'DD/MM/YYYY')) from "
                                            "tab_fmunicipio")),
              QStringLiteral("120 01/01/1990 01/01/1990"));
}

// A header with no municipality after it is refused as an empty file is, and put aside.
TEST_F(ImportaMunicipio, HeaderOnlyFileIsRefusedAsAnEmptyFile) {
    Gravar({kCabecalho});
    auto d = Driver();
    EXPECT_EQ(Importar(*d), QStringLiteral("[TImportaExportaBase] ") +
                                TImportaExportaBase::MensagemArquivoSemRegistros(
                                    QStringLiteral("municipios.txt")));
    d->GravarPendentes();
    d.reset();
    EXPECT_EQ(Contagem(), 0);
    EXPECT_TRUE(QFile::exists(arquivo_ + QStringLiteral("_Erro")));
}

TEST_F(ImportaMunicipio, FailingLineKeepsCommittedBatchesAndUndoesItsOwnBatch) {
    const QStringList municipios = Municipios(52);
    QStringList linhas{kCabecalho};
    for (int i = 0; i < 51; ++i)
        linhas << municipios[i] + QStringLiteral("|01011990|1|");
    // Line 53: five values. Line 52, of the same batch, goes with it.
    linhas << municipios[51] + QStringLiteral("|01011990|1|9");
    Gravar(linhas);
    auto d = Driver();
    EXPECT_EQ(Importar(*d),
              QStringLiteral("[TImportaExportaBase] Linha 53: O Arquivo de Integração não "
                             "Corresponde ao Layout desta Versão de Software."));
    EXPECT_EQ(Contagem(), 50);
    d.reset();
    EXPECT_EQ(Contagem(), 50);
}

// Lines that stop the import on physical line 3 (line 2 blank), each with its message's end;
// the file is put aside as <name>_Erro and nothing is stored.
TEST_F(ImportaMunicipio, BadLineStopsTheImportNamingItsLine) {
    struct Caso {
        QString linha;
        QString fim;
    };
    const Caso casos[] = {
        {QStringLiteral("9900001|Cinco Valores|01011990|1|9"),
         QStringLiteral("Linha 3: O Arquivo de Integração não Corresponde ao Layout desta "
                        "Versão de Software.")},
        {QStringLiteral("1);--|Injetado|01011990|1"),
         QStringLiteral("Código do município inválido: 1);--.")},
        {QStringLiteral("9900001); delete from tab_fmunicipio; --|X|01011990"),
         QStringLiteral("Código do município inválido: 9900001); delete from tab_fmunicipio; "
                        "--.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha.toStdString());
        QFile::remove(arquivo_ + QStringLiteral("_Erro"));
        Gravar({kCabecalho, QString(), c.linha, QStringLiteral("9900002|Depois|01011990|1")});
        auto d = Driver();
        const QString msg = Importar(*d);
        EXPECT_TRUE(msg.startsWith(QStringLiteral("[TImportaExportaBase] "))) << msg.toStdString();
        EXPECT_TRUE(msg.endsWith(c.fim)) << msg.toStdString();
        d.reset();
        EXPECT_FALSE(QFile::exists(arquivo_));
        EXPECT_TRUE(QFile::exists(arquivo_ + QStringLiteral("_Erro")));
        EXPECT_EQ(Contagem(), 0);
    }
}

// Bad input: an empty file, binary bytes, a bad code or a null byte on line 7, a code the server
// refuses and a file saved in UTF-8. A refused line undoes its whole batch of 50 (the five good
// lines before it here) and the message names it; the UTF-8 names are stored as written.
class ImportacaoEntradasRuinsMunicipio : public ImportaMunicipio {};

TEST_F(ImportacaoEntradasRuinsMunicipio, EachRefusedNamingItsLineAndUndoingItsBatch) {
    const QStringList municipios = Municipios(1);
    ASSERT_EQ(municipios.size(), 1);
    const auto arquivo = [](const QString& Linha7) {
        QStringList l{kCabecalho};
        for (int i = 2; i <= 6; ++i)
            l << QStringLiteral("99000%1|Município %1|01011990|1").arg(i, 2, 10, QLatin1Char('0'));
        return l << Linha7 << QStringLiteral("9900008|Depois|01011990|1");
    };
    const auto cp1252 = [](const QStringList& Linhas) {
        QStringEncoder cp("windows-1252");
        return QByteArray(cp.encode(Linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    };
    const struct {
        const char* Caso;
        QByteArray Conteudo;
        QString Recusa;
    } casos[] = {
        {"empty", QByteArray(), QStringLiteral("O arquivo \"municipios.txt\" está vazio")},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\n", 17),
         QStringLiteral("Linha 2: O campo 'COD_FMUNICIPIO' contém o caractere de controle 0x1A")},
        {"bad code", cp1252(arquivo(QStringLiteral("99O0007|Sete|01011990|1"))),
         QStringLiteral("Linha 7: Código do município inválido: 99O0007.")},
        {"null byte",
         cp1252(arquivo(QStringLiteral("9900007|Se") + QChar(0) + QStringLiteral("te|01011990|1"))),
         QStringLiteral("Linha 7: O campo 'DES_MUNICIPIO' contém o caractere de controle 0x00")},
        {"code already stored", cp1252(arquivo(municipios[0] + QStringLiteral("|01011990|1"))),
         QStringLiteral("Linha 7: ")},
        {"utf-8",
         arquivo(QStringLiteral("9900007|Ñandú d'Água|01011990|1"))
             .join(QStringLiteral("\r\n"))
             .toUtf8(),
         QString()},
    };
    // The seeded municipality the server refuses as a repeated code.
    TesteBanco::Executar(QStringLiteral("INSERT INTO %1.tab_fmunicipio (cod_fmunicipio, "
                                        "des_municipio) VALUES (%2, 'Semeado')")
                             .arg(kEsquema, municipios[0].section(QLatin1Char('|'), 0, 0)));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        TesteBanco::Executar(QStringLiteral("DELETE FROM %1.tab_fmunicipio WHERE cod_fmunicipio "
                                            "BETWEEN 9900000 AND 9999999")
                                 .arg(kEsquema));
        QFile::remove(arquivo_ + QStringLiteral("_Erro"));
        QFile f(arquivo_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(caso.Conteudo);
        f.close();
        auto d = Driver();
        QString msg = Importar(*d);
        if (msg.isEmpty()) {
            try {
                d->GravarPendentes();
            } catch (const std::exception& e) {
                msg = MensagemExcecao(e);
            }
        }
        d.reset();
        const int novos = Valor(*outra_, QStringLiteral("select count(*) from tab_fmunicipio "
                                                        "where cod_fmunicipio >= 9900000"))
                              .toInt();
        if (caso.Recusa.isEmpty()) {
            EXPECT_EQ(msg, QString());
            EXPECT_EQ(novos, 7);
            EXPECT_EQ(Valor(*outra_, QStringLiteral("select des_municipio from tab_fmunicipio "
                                                    "where cod_fmunicipio = 9900007")),
                      QStringLiteral("Ñandú d'Água"));
            continue;
        }
        EXPECT_TRUE(msg.contains(caso.Recusa)) << msg.toStdString();
        EXPECT_EQ(novos, 0);
    }
}

}  // namespace
