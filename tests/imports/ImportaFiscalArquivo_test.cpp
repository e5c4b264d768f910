// The ERP integration file importer driven without a window over files of headers and trailers
// only: the header's period, the bookkeeping key it gives, the progress it reports and the lines
// that stop the import.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "PastaTemporaria.h"
#include "U_ErroServidor.h"
#include "U_ImportaExportaFiscal.h"
#include "U_LayoutBase.h"
#include "U_TiposFiscais.h"
#include "VariavelDeAmbiente.h"

namespace {

// Writes small files to a temporary folder, runs TImportaExportaFiscal over them and checks what
// remains after a failed import: the error text, the period key, the progress text and the file's
// new name. Importar joins the steps: Gravar writes movto.txt, the importer is pointed at it, and
// an exception comes back as text, with an empty result meaning success. Arquivos then lists the
// folder to show the renaming. The last test calls CredencialArquivo instead, which reads the
// header alone.
class ImportaFiscalArquivo : public ::testing::Test {
  protected:
    // Returns the bare name because the importer takes folder and name apart. The file is flushed
    // and closed when f is destroyed, before anyone reads it.
    QString Gravar(const QByteArray& conteudo) {
        QFile f(pasta_.Caminho() + QStringLiteral("movto.txt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return QStringLiteral("movto.txt");
    }
    // Imports the file; the error's message, or empty.
    QString Importar(TImportaExportaFiscal& imp, const QByteArray& conteudo) {
        imp.SetCaminhoArquivo(pasta_.Caminho());
        imp.SetNomeArquivo(Gravar(conteudo));
        // The importer writes its progress through these pointers, so the strings live in the
        // fixture and outlast the importer, a local of each test.
        imp.PontoProcessamento = &ponto_;
        imp.PercProcessamento = &perc_;
        try {
            imp.ImportarArquivo();
        } catch (const std::exception& e) {
            return MensagemExcecao(e);
        }
        return QString();
    }
    QStringList Arquivos() const { return QDir(pasta_.Caminho()).entryList(QDir::Files); }

    PastaTemporaria pasta_;
    PastaTemporaria logs_;
    // Declared after logs_ because its initializer uses that folder. A folder apart from pasta_
    // keeps other output out of the listing that Arquivos compares.
    VariavelDeAmbiente app_{"LEDRAVON_APP_DIR", logs_.Caminho().toLocal8Bit()};
    QString ponto_;
    QString perc_;
};

// The header and trailer alone hold no record: the file is refused as an empty one is, after
// the header has given its key and the trailer its step text.
TEST_F(ImportaFiscalArquivo, TheHeaderGivesTheBookkeepingKeyAndTheTrailerOnlyTheStepText) {
    TImportaExportaFiscal imp(nullptr);
    EXPECT_EQ(imp.LinhasPorLote(), 1000);
    EXPECT_EQ(Importar(imp, "ZQ00|11222333000181|01022020|29022020|TARQUELO01\r\nZQ99|1\r\n"),
              QStringLiteral("[TImportaExportaBase] ") +
                  TImportaExportaBase::MensagemArquivoSemRegistros(QStringLiteral("movto.txt")));
    // The key is year times 100 plus month: 01022020 gives 2020 * 100 + 2 = 202002.
    EXPECT_EQ(imp.ChaveEscrita(), 202002);
    EXPECT_EQ(ponto_, QStringLiteral("Importação"));
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("movto.txt_Erro")});
    TClientDataSet* cabecalho = imp.Layout(int(tpfZQ00))->DataSetLayOut();
    EXPECT_EQ(cabecalho->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString(),
              QStringLiteral("11222333000181"));
}

TEST_F(ImportaFiscalArquivo, ALineThatCannotBeReadStopsTheImportAndMarksTheFile) {
    // The second case has equal month numbers, 02 and 02, so it fails only if the year is compared
    // too. The last has a good header, so its error comes from the second line.
    const struct {
        const char* Caso;
        QByteArray Conteudo;
        const char* Mensagem;
    } casos[] = {
        {"period over two months", "ZQ00|11222333000181|15012020|15022020|TARQUELO01\n",
         "O período informado no ZQ00 dever estar dentro do mesmo mês de Escrituração"},
        {"same month of another year", "ZQ00|11222333000181|01022020|28022021|TARQUELO01\n",
         "O período informado no ZQ00 dever estar dentro do mesmo mês de Escrituração"},
        {"header without dates", "ZQ00|11222333000181|||TARQUELO01\n", ""},
        {"unknown record", "ZQ00|11222333000181|01022020|29022020|TARQUELO01\nZQ12|1\n",
         "[TTipoProcessamentoFiscal] O tipo Informado não existe."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        // Removes the previous case's movto.txt_Erro, which would otherwise still be listed and
        // could satisfy the check on its own.
        for (const QString& a : Arquivos())
            QFile::remove(pasta_.Caminho() + a);
        TImportaExportaFiscal imp(nullptr);
        const QString erro = Importar(imp, caso.Conteudo);
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_TRUE(erro.contains(QString::fromUtf8(caso.Mensagem))) << erro.toStdString();
        EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("movto.txt_Erro")});
    }
}

TEST_F(ImportaFiscalArquivo, TheHeaderIsReadWithoutImporting) {
    TImportaExportaFiscal imp(nullptr);
    THeader_ZQ00 h;
    imp.CredencialArquivo(
        pasta_.Caminho() + Gravar("ZQ00|11222333000181|01022020|29022020|TARQUELO01\nZQ12\n"), h);
    EXPECT_EQ(h.REG, QStringLiteral("ZQ00"));
    EXPECT_EQ(h.COD_FCONTRIBUINTE, QStringLiteral("11222333000181"));
    EXPECT_EQ(h.DTA_INI_COMP_ARQ, QStringLiteral("01/02/2020"));
    EXPECT_EQ(h.DTA_FIM_COMP_ARQ, QStringLiteral("29/02/2020"));
    EXPECT_EQ(h.COD_FSISTEMA, QStringLiteral("TARQUELO01"));
    // The same ZQ12 record stops an import, yet here it is not reached, and the key keeps its
    // initial 0.
    EXPECT_EQ(imp.ChaveEscrita(), 0);
    // The same h is passed again, so the empty fields show that each read clears what the last one
    // left, even when the file does not exist.
    imp.CredencialArquivo(pasta_.Caminho() + Gravar("\n"), h);
    EXPECT_TRUE(h.COD_FCONTRIBUINTE.isEmpty());
    imp.CredencialArquivo(pasta_.Caminho() + QStringLiteral("nao_existe.txt"), h);
    EXPECT_TRUE(h.REG.isEmpty());
}

}  // namespace
