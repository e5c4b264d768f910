// The ERP integration file imported into the test database: register lines are stored under the
// file's taxpayer and the tenant, with their defaults, and importing the same file again updates
// the stored rows instead of adding rows.

#include <gtest/gtest.h>

#include <QFile>

#include "BancoEsquemaTeste.h"
#include "PastaTemporaria.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ImportaExportaFiscal.h"
#include "VariavelDeAmbiente.h"

namespace {

// Both constants hold the same digits, and the file text in the test repeats them by hand. A
// change here has to reach those lines too, or the imported rows would carry a taxpayer other than
// the one the query asks for.
const QString kContribuinteArq = QStringLiteral("41222333000181");
const QString kLicencaArq = QStringLiteral("41222333000181");

class ImportaFiscalGravacao : public ::testing::Test {
  protected:
    // Limpar() runs before the test so that units left by an interrupted run cannot be counted. It
    // does not delete the taxpayer, so that row may already exist and the insert has to tolerate
    // the conflict.
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral("INSERT INTO tab_fcontribuinte (cod_fcontribuinte, "
                                "nom_contribuinte, cnpj_licenca) VALUES ('%1', 'A', '%2') "
                                "ON CONFLICT DO NOTHING")
                     .arg(kContribuinteArq, kLicencaArq));
        conector_.SetConexaoServidor(c_.get());
    }
    // Limpar() works through c_, so the connection can be released only after it.
    void TearDown() override {
        Limpar();
        c_.reset();
    }
    void Limpar() {
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral("DELETE FROM tab_funidade WHERE cod_fcontribuinte = '%1'")
                     .arg(kContribuinteArq));
    }
    void Importar(const QByteArray& conteudo) {
        QFile f(pasta_.Caminho() + QStringLiteral("movto.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        // Closing flushes the text to disk before the importer is given the folder and name to
        // read.
        f.close();
        TImportaExportaFiscal imp(c_.get());
        imp.SetCaminhoArquivo(pasta_.Caminho());
        imp.SetNomeArquivo(QStringLiteral("movto.txt"));
        imp.SetZQConector(&conector_);
        imp.Setcnpj_licenca(kLicencaArq);
        imp.SetDataFimMesCompetencia(TDateTime::FromQDate(QDate(2020, 2, 29)));
        imp.ImportarArquivo();
    }
    QString Valor(const QString& sql) {
        return BancoEsquemaTeste::Valor(*c_, sql.arg(kContribuinteArq));
    }

    std::unique_ptr<TConexaoServidor> c_;
    TZQConector conector_;
    PastaTemporaria pasta_;
    PastaTemporaria logs_;
    // The initializer calls logs_.Caminho(), so this member has to stay declared after logs_.
    VariavelDeAmbiente app_{"LEDRAVON_APP_DIR", logs_.Caminho().toLocal8Bit()};
};

TEST_F(ImportaFiscalGravacao, RegistersAreStoredOnceWhateverTheTimesTheFileIsImported) {
    // The KG line ends at its description, so the system code expected for it, TARQUELO01, comes
    // from a default and not from the line.
    const QByteArray arquivo =
        "ZQ00|41222333000181|01022020|29022020|TARQUELO01\n"
        "ZQ01|41222333000181|UN|Unidade|TARQUELO01\n"
        "ZQ01|41222333000181|KG|Quilograma\n"
        "ZQ99|4\n";
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_NO_THROW(Importar(arquivo));
        EXPECT_EQ(Valor(QStringLiteral("select string_agg(cod_funidade || ':' || cod_fsistema || "
                                       "':' || cnpj_licenca, ',' order by cod_funidade) from "
                                       "tab_funidade where cod_fcontribuinte = '%1'")),
                  QStringLiteral("KG:TARQUELO01:%1,UN:TARQUELO01:%1").arg(kLicencaArq));
    }
}

}  // namespace
