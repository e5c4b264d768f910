// A file whose header (and trailer) hold no record of its layout is refused by each import as an
// empty file is: the run fails naming the file and the file is put aside, never a success that
// stored nothing.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "PastaTemporaria.h"
#include "TesteArquivoNFS.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_ImportaExportaFiscal.h"
#include "U_ImportaExportaMunicipio.h"
#include "U_ImportaExportaNFServico.h"
#include "VariavelDeAmbiente.h"

namespace {

class ImportacaoSemRegistros : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        conector_.SetConexaoServidor(c_.get());
        TesteArquivoNFS::Preparar(*c_);
    }
    void TearDown() override { TesteArquivoNFS::Limpar(*c_); }

    std::unique_ptr<TConexaoServidor> c_;
    TZQConector conector_;
    PastaTemporaria pasta_;
    PastaTemporaria logs_;
    VariavelDeAmbiente app_{"LEDRAVON_APP_DIR", logs_.Caminho().toLocal8Bit()};
};

TEST_F(ImportacaoSemRegistros, CabecalhoSemRegistroRecusadoComoArquivoVazio) {
    const QString k = TesteArquivoNFS::Contribuinte();
    const QString zq00 = QStringLiteral("ZQ00|%1|01022023|28022023|TARQUELO01").arg(k);
    const std::function<void(const QString&)> erp = [&](const QString& Arquivo) {
        TImportaExportaFiscal imp(c_.get());
        imp.SetNomeArquivo(Arquivo);
        imp.SetZQConector(&conector_);
        imp.Setcnpj_licenca(k);
        imp.SetDataFimMesCompetencia(TDateTime::FromQDate(QDate(2023, 2, 28)));
        imp.ImportarArquivo();
    };
    const std::function<void(const QString&)> nfse = [&](const QString& Arquivo) {
        TImportaExportaNFServico imp(c_.get());
        imp.SetTipoModeloIntegracaoNFS(tminV002);
        imp.CriarObjetos(k);
        imp.SetContribuinte(k);
        imp.SetNomeArquivo(Arquivo);
        imp.SetZQConector(&conector_);
        imp.Setcnpj_licenca(k);
        imp.SetTipoArquivo(taTXT);
        imp.ImportarArquivo();
    };
    const std::function<void(const QString&)> municipios = [&](const QString& Arquivo) {
        TImportaExportaMunicipio imp(c_.get());
        imp.SetNomeArquivo(Arquivo);
        imp.SetZQConector(&conector_);
        imp.ImportarArquivo();
        imp.GravarPendentes();
    };
    const struct {
        const char* Caso;
        QStringList Linhas;
        const std::function<void(const QString&)>& Importar;
    } casos[] = {
        {"ERP header", {zq00}, erp},
        {"ERP header and trailer", {zq00, QStringLiteral("ZQ99|2")}, erp},
        {"ERP header, blank lines and trailer",
         {zq00, QString(), QStringLiteral("   "), QStringLiteral("ZQ99|2")},
         erp},
        {"NFS-e header and trailer", TesteArquivoNFS::Arquivo({}), nfse},
        {"NFS-e header", TesteArquivoNFS::Arquivo({}).mid(0, 1), nfse},
        {"municipality header",
         {QStringLiteral("COD_IBGE|MUNICIPIO|DATA_VIGENCIA|COD_GIA")},
         municipios},
    };
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        const QString nome = QStringLiteral("sem_registros_%1.txt").arg(++n);
        const QString caminho = pasta_.Caminho() + nome;
        ASSERT_TRUE(TesteArquivoNFS::Gravar(caminho, caso.Linhas));
        QString mensagem;
        try {
            caso.Importar(caminho);
        } catch (const std::exception& e) {
            mensagem = MensagemExcecao(e);
        }
        EXPECT_EQ(mensagem, QStringLiteral("[TImportaExportaBase] ") +
                                TImportaExportaBase::MensagemArquivoSemRegistros(nome));
        EXPECT_TRUE(QFile::exists(caminho + QStringLiteral("_Erro")));
    }
    EXPECT_EQ(
        BancoEsquemaTeste::Valor(*c_, QStringLiteral("SELECT count(*) FROM tab_fdocto_fiscal WHERE "
                                                     "cod_fcontribuinte = '%1'")
                                          .arg(k))
            .toInt(),
        0);
}

}  // namespace
