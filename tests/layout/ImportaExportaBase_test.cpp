#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <functional>
#include <map>
#include <vector>

#include "PastaTemporaria.h"
#include "U_ImportaExportaBase.h"
#include "U_LayoutBase.h"
#include "U_VorstalException.h"
#include "VariavelDeAmbiente.h"

namespace {

// An importer that records the lines it is given and fails a line as often as told.
class TImportadorTeste : public TImportaExportaBase {
  public:
    TImportadorTeste() : TImportaExportaBase(nullptr) {}
    std::vector<std::pair<qint64, QString>> Lidas;
    std::map<qint64, int> Falhas;  // line -> failures left
    QString Falha = QStringLiteral("linha recusada");
    qint64 Confirmadas = -1;  // what LinhasConfirmadas answers
    bool Finalizou = false;

  protected:
    void ProcessarLinha(const QString& Linha, qint64 NumLinha) override {
        Lidas.emplace_back(NumLinha, Linha);
        auto it = Falhas.find(NumLinha);
        if (it != Falhas.end() && it->second > 0) {
            --it->second;
            throw EVorstalDBError(Falha);
        }
    }
    void FinalizarImportacao() override { Finalizou = true; }
    qint64 LinhasConfirmadas() const override { return Confirmadas; }
};

// A writer of the lines it holds; it can raise after a number of lines.
class TEscritorTeste : public TImportaExportaBase {
  public:
    TEscritorTeste() : TImportaExportaBase(nullptr) {}
    QStringList Linhas;
    int FalharApos = -1;

  protected:
    void GerarConteudo() override {
        for (int i = 0; i < Linhas.size(); ++i) {
            if (i == FalharApos)
                throw EVorstalError(QStringLiteral("escritor interrompido"));
            EscreverLinha(Linhas[i]);
        }
    }
};

class ImportaExportaBase : public ::testing::Test {
  protected:
    QString Gravar(const QByteArray& bytes, const QString& nome = QStringLiteral("movto.txt")) {
        QFile f(pasta_.Caminho() + nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return nome;
    }
    QByteArray Ler(const QString& nome) {
        QFile f(pasta_.Caminho() + nome);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        return f.readAll();
    }
    QStringList Arquivos() const {
        return QDir(pasta_.Caminho()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    PastaTemporaria pasta_;
    PastaTemporaria logs_;
    VariavelDeAmbiente app_{"LEDRAVON_APP_DIR", logs_.Caminho().toLocal8Bit()};
};

TEST_F(ImportaExportaBase, LinhasLidas) {
    TImportadorTeste imp;
    imp.SetCaminhoArquivo(pasta_.Caminho());
    imp.SetNomeArquivo(Gravar("a\r\n   \nc\xE7\rd|\xE7"));
    imp.ImportarArquivo();
    ASSERT_EQ(imp.Lidas.size(), 2u);
    EXPECT_EQ(imp.Lidas[0], std::make_pair(qint64(1), QStringLiteral("a")));
    // A CR alone belongs to the line; the last line needs no line end.
    EXPECT_EQ(imp.Lidas[1], std::make_pair(qint64(3), QStringLiteral("cç\rd|ç")));
    EXPECT_TRUE(imp.Finalizou);
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("movto.txt")});

    // A file of blanks only is refused before any line, and put aside.
    for (const QByteArray& bytes : {QByteArray(), QByteArray(" \r\n\t\n")}) {
        TImportadorTeste vazio;
        vazio.SetCaminhoArquivo(pasta_.Caminho());
        vazio.SetNomeArquivo(Gravar(bytes, QStringLiteral("vazio.txt")));
        try {
            vazio.ImportarArquivo();
            ADD_FAILURE() << "um arquivo vazio foi importado";
        } catch (const EVorstalError& e) {
            EXPECT_EQ(e.Message, QStringLiteral("[TImportaExportaBase] O arquivo \"vazio.txt\" "
                                                "está vazio: não há o que importar."));
        }
        EXPECT_TRUE(vazio.Lidas.empty());
        EXPECT_FALSE(vazio.Finalizou);
        EXPECT_TRUE(QFile::remove(pasta_.Caminho() + QStringLiteral("vazio.txt_Erro")));
    }
}

// An import the loss of the connection ends says what stayed stored and that the file must be
// imported again, and leaves the file under its name; another failure puts the file aside.
TEST_F(ImportaExportaBase, ConexaoPerdidaDizOQueFicouGravado) {
    const QString inicio = QStringLiteral(
        "[TImportaExportaBase] Linha 2: A conexão com o servidor caiu e a importação foi "
        "interrompida: ");
    const QString fim = QStringLiteral(". Importe o arquivo novamente.");
    const struct {
        qint64 Confirmadas;
        const char* Gravado;
    } casos[] = {
        {-1, "ficou gravado só o que foi confirmado antes da queda"},
        {0, "nenhuma linha do arquivo foi gravada"},
        {1, "ficou gravada 1 linha, confirmada antes da queda; as seguintes não foram gravadas"},
        {5000,
         "ficaram gravadas as 5000 linhas confirmadas antes da queda; as seguintes não foram "
         "gravadas"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Confirmadas);
        TImportadorTeste imp;
        imp.SetCaminhoArquivo(pasta_.Caminho());
        imp.SetNomeArquivo(Gravar("a\r\nb\r\nc\r\n"));
        imp.Falhas[2] = 2;
        imp.Falha = TLayoutBase::MensagemGrupoPerdido();
        imp.Confirmadas = caso.Confirmadas;
        try {
            imp.ImportarArquivo();
            ADD_FAILURE() << "a importação seguiu";
        } catch (const EVorstalError& e) {
            EXPECT_EQ(e.Message, inicio + QString::fromUtf8(caso.Gravado) + fim);
            EXPECT_TRUE(e.Message2.contains(TLayoutBase::MensagemGrupoPerdido()))
                << e.Message2.toStdString();
        }
        EXPECT_FALSE(imp.Finalizou);
        EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("movto.txt")});
    }
    EXPECT_EQ(TImportaExportaBase::MensagemConexaoPerdida(3, QStringLiteral("NFS-e"),
                                                          QStringLiteral("NFS-e")),
              QStringLiteral("A conexão com o servidor caiu e a importação foi interrompida: "
                             "ficaram gravadas as 3 NFS-e confirmadas antes da queda; as "
                             "seguintes não foram gravadas. Importe o arquivo novamente."));
    EXPECT_FALSE(TImportaExportaBase::FalhaDeConexao(EVorstalDBError(QStringLiteral("recusa"))));
}

// A file that is valid UTF-8 with accented characters is read as UTF-8 (its byte order mark
// dropped), and the day log says so; bytes that are no UTF-8 stay Windows-1252.
TEST_F(ImportaExportaBase, ArquivoUtf8) {
    const struct {
        QByteArray Bytes;
        QString Linha;
        bool Utf8;
    } casos[] = {
        {"a\xC3\xA7\xC3\xA3o|\xE2\x82\xAC\r\n", QStringLiteral("ação|€"), true},
        {"\xEF\xBB\xBF"
         "a\xC3\xA7\xC3\xA3o\n",
         QStringLiteral("ação"), true},
        {"a\xC3\xA7\xE3o\n", QStringLiteral("aÃ§ão"), false},
        {"acao|1\n", QStringLiteral("acao|1"), false},
    };
    // The notes of the day log so far.
    const auto notas = [this] {
        qsizetype n = 0;
        QDirIterator it(logs_.Caminho(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                n += QString::fromLatin1(f.readAll()).count(QStringLiteral("foi lido como UTF-8"));
        }
        return n;
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Linha.toStdString());
        const qsizetype antes = notas();
        TImportadorTeste imp;
        imp.SetCaminhoArquivo(pasta_.Caminho());
        imp.SetNomeArquivo(Gravar(caso.Bytes));
        imp.ImportarArquivo();
        ASSERT_EQ(imp.Lidas.size(), 1u);
        EXPECT_EQ(imp.Lidas[0].second, caso.Linha);
        EXPECT_EQ(notas() - antes, caso.Utf8 ? 1 : 0);
    }
}

// A line that fails once is retried and the import goes on; a second failure puts the file
// aside and raises.
TEST_F(ImportaExportaBase, FalhasDeLinha) {
    for (int falhas : {1, 2}) {
        TImportadorTeste imp;
        imp.Falhas[2] = falhas;
        imp.SetCaminhoArquivo(pasta_.Caminho());
        imp.SetNomeArquivo(Gravar("um\ndois\ntres\n"));
        if (falhas == 1) {
            imp.ImportarArquivo();
            EXPECT_EQ(imp.Lidas.size(), 4u);
            EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("movto.txt")});
            continue;
        }
        try {
            imp.ImportarArquivo();
            FAIL() << "a importação terminou";
        } catch (const EVorstalError& e) {
            EXPECT_EQ(e.Message, QStringLiteral("[TImportaExportaBase] Linha 2: linha recusada"));
            EXPECT_TRUE(e.Message2.endsWith(QStringLiteral("movto.txt")));
        }
        EXPECT_EQ(imp.Lidas.size(), 3u);
        EXPECT_FALSE(imp.Finalizou);
        EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("movto.txt_Erro")});
    }
}

TEST_F(ImportaExportaBase, ArquivoInexistente) {
    TImportadorTeste imp;
    imp.SetCaminhoArquivo(pasta_.Caminho());
    imp.SetNomeArquivo(QStringLiteral("nao_existe.txt"));
    try {
        imp.ImportarArquivo();
        FAIL();
    } catch (const EVorstalAlert& e) {
        EXPECT_EQ(
            e.Message,
            QStringLiteral("[TImportaExportaBase] O arquivo especificado não foi encontrado."));
    }
    EXPECT_TRUE(Arquivos().isEmpty());
}

TEST_F(ImportaExportaBase, Exportacao) {
    TEscritorTeste esc;
    esc.SetCaminhoArquivo(pasta_.Caminho());
    esc.SetNomeArquivo(QStringLiteral("saida.txt"));
    esc.Linhas = {QStringLiteral("Ação|中|€"), QStringLiteral("fim")};
    esc.ExportarArquivo();
    const QByteArray bytes = Ler(QStringLiteral("saida.txt"));
    EXPECT_EQ(bytes, QByteArray("A\xE7\xE3o|?|\x80\nfim\n"));
    EXPECT_FALSE(bytes.contains('\r'));

    // A writer that fails leaves the earlier file as it was, and nothing beside it.
    esc.Linhas = {QStringLiteral("nova"), QStringLiteral("nunca")};
    esc.FalharApos = 1;
    EXPECT_THROW(esc.ExportarArquivo(), EVorstalError);
    EXPECT_EQ(Ler(QStringLiteral("saida.txt")), bytes);
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("saida.txt")});
}

// The bytes Windows-1252 leaves undefined come back as they were read.
TEST_F(ImportaExportaBase, BytesIndefinidosIdaEVolta) {
    const QByteArray original("\x81\x8D\x8F\x90\x9D|\x80\x9F\xFF");
    TImportadorTeste imp;
    imp.SetCaminhoArquivo(pasta_.Caminho());
    imp.SetNomeArquivo(Gravar(original + '\n'));
    imp.ImportarArquivo();
    ASSERT_EQ(imp.Lidas.size(), 1u);
    TEscritorTeste esc;
    esc.SetCaminhoArquivo(pasta_.Caminho());
    esc.SetNomeArquivo(QStringLiteral("volta.txt"));
    esc.Linhas = {imp.Lidas[0].second};
    esc.ExportarArquivo();
    EXPECT_EQ(Ler(QStringLiteral("volta.txt")), original + '\n');
}

}  // namespace
