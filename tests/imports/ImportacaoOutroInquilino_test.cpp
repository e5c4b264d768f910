// The import classes themselves keep a tenant's rows apart, whatever window (or none) calls
// them: logged in as one tenant and handed a taxpayer of another, each refuses naming that
// taxpayer and stores nothing.

#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "PastaTemporaria.h"
#include "TesteArquivoNFP.h"
#include "TesteArquivoNFS.h"
#include "TesteIntegracaoFiscal.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_ImportaExportaFiscal.h"
#include "U_ImportaExportaNFServico.h"
#include "U_ImportaNFP.h"
#include "VariavelDeAmbiente.h"

namespace {

// The logged tenant (its own taxpayer) and a taxpayer of another tenant; both head offices.
QString Logado() {
    // Fixed numbers let Limpar find the rows of an earlier run.
    return TesteArquivoNFS::Cnpj(QStringLiteral("831112220001"));
}
QString DeOutro() {
    return TesteArquivoNFS::Cnpj(QStringLiteral("839998880001"));
}

// Each test logs in with Logado's licence, brings in DeOutro through the file or the importer's
// taxpayer, and then checks the message with EsperarRecusa and the tables with Gravadas. Both
// taxpayers are registered beforehand, so a refusal can't be put down to an unknown taxpayer.
class ImportacaoOutroInquilino : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        conector_.SetConexaoServidor(c_.get());
        // Cleaning first removes what an interrupted run left, which could collide with the
        // inserts below.
        Limpar();
        // Each taxpayer is inserted with its own number as licence, and that is what makes them
        // two tenants.
        for (const QString& k : {Logado(), DeOutro()})
            BancoEsquemaTeste::Executar(
                *c_, QStringLiteral("INSERT INTO tab_fcontribuinte (cod_fcontribuinte, "
                                    "nom_contribuinte, cnpj_licenca) VALUES ('%1', 'INQUILINO', "
                                    "'%1')")
                         .arg(k));
    }
    void TearDown() override {
        // Rows are deleted before the reset, since Limpar works through this connection.
        Limpar();
        c_.reset();
    }
    void Limpar() {
        // Runs from the detail to what it hangs on: items before documents, and the taxpayer after
        // everything else.
        for (const char* t :
             {"tab_fmovto_ecf", "tab_freducaoz_old", "tab_fecf", "tab_fproduto_servico",
              "tab_fdocto_fiscal_item", "tab_fdocto_fiscal", "tab_fparticipante", "tab_funidade",
              "tab_festabelecimento", "tab_fcontribuinte"}) {
            // Each table has its own transaction, so a delete that fails doesn't undo the earlier
            // ones. The rollback ends the failed transaction and lets the next table go on.
            try {
                c_->ExecutarSQL(
                    QStringLiteral("DELETE FROM %1 WHERE cod_fcontribuinte IN ('%2', '%3')")
                        .arg(QLatin1String(t), Logado(), DeOutro()));
                c_->CommitTransaction();
            } catch (const std::exception&) {
                c_->RollBackTransaction();
            }
        }
    }
    // Rows of the taxpayer over the tables the imports store into.
    int Gravadas(const QString& Contribuinte) {
        // Adds five counts in one query; a single arg() fills each %1. The taxpayer's own row,
        // inserted by SetUp, isn't part of the sum, so 0 means the import stored nothing in these
        // tables.
        return BancoEsquemaTeste::Valor(
                   *c_, QStringLiteral(
                            "SELECT (SELECT count(*) FROM tab_funidade WHERE cod_fcontribuinte = "
                            "'%1') + (SELECT count(*) FROM tab_fparticipante WHERE "
                            "cod_fcontribuinte = '%1') + (SELECT count(*) FROM tab_fdocto_fiscal "
                            "WHERE cod_fcontribuinte = '%1') + (SELECT count(*) FROM tab_fecf "
                            "WHERE cod_fcontribuinte = '%1') + (SELECT count(*) FROM "
                            "tab_festabelecimento WHERE cod_fcontribuinte = '%1')")
                            .arg(Contribuinte))
            .toInt();
    }
    static void EsperarRecusa(const QString& Mensagem, const QString& Contribuinte) {
        // The expected text comes from the importer's own function, so a change of wording doesn't
        // break the tests. It is searched for anywhere in the message, because a line number or
        // prefix may come before it.
        EXPECT_TRUE(
            Mensagem.contains(TImportaExportaBase::MensagemContribuinteForaDaLicenca(Contribuinte)))
            << Mensagem.toStdString();
    }
    QString Caminho(const QString& Nome) const { return pasta_.Caminho() + Nome; }

    std::unique_ptr<TConexaoServidor> c_;
    TZQConector conector_;
    PastaTemporaria pasta_;
    PastaTemporaria logs_;
    VariavelDeAmbiente app_{"LEDRAVON_APP_DIR", logs_.Caminho().toLocal8Bit()};
};

TEST_F(ImportacaoOutroInquilino, ErpFileOfAnotherTenantsTaxpayer) {
    using TesteIntegracaoFiscal::Linha;
    QFile f(Caminho(QStringLiteral("movto.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((QStringList{QStringLiteral("ZQ00|%1|01022020|29022020|TARQUELO01").arg(DeOutro()),
                         Linha(QStringLiteral("ZQ01"), {{"COD_FCONTRIBUINTE", DeOutro()},
                                                        {"COD_FUNIDADE", "UN"},
                                                        {"DES_UNIDADE", "Unidade"}})}
                 .join(QStringLiteral("\r\n")) +
             QStringLiteral("\r\n"))
                .toLatin1());
    // Closed by hand because f stays in scope: buffered bytes might not yet be on disk when the
    // import opens the path.
    f.close();
    TImportaExportaFiscal imp(c_.get());
    imp.SetNomeArquivo(Caminho(QStringLiteral("movto.txt")));
    imp.SetZQConector(&conector_);
    // The licence is the logged tenant's while the file names the other taxpayer; this mismatch is
    // what must be refused.
    imp.Setcnpj_licenca(Logado());
    imp.SetDataFimMesCompetencia(TDateTime::FromQDate(QDate(2020, 2, 29)));
    QString erro;
    try {
        imp.ImportarArquivo();
    } catch (const std::exception& e) {
        erro = MensagemExcecao(e);
    }
    EsperarRecusa(erro, DeOutro());
    EXPECT_TRUE(erro.contains(QStringLiteral("Linha 1: "))) << erro.toStdString();
    EXPECT_EQ(Gravadas(DeOutro()), 0);
}

TEST_F(ImportacaoOutroInquilino, EcfDayOfAnotherTenantsTaxpayer) {
    const QString arquivo = Caminho(QStringLiteral("movto.F3F"));
    // The taxpayer varies but the licence is always Logado's, so importador(DeOutro()) is the
    // mismatch and importador(Logado()) the valid pair.
    const auto importador = [&](const QString& Contribuinte) {
        auto imp = std::make_unique<TImportaNFP>(c_.get());
        imp->SetDataImp(QDate(2015, 3, 15));
        imp->SetContribuinte(Contribuinte);
        imp->SetNomeArquivo(arquivo);
        imp->SetZQConector(&conector_);
        imp->Setcnpj_licenca(Logado());
        return imp;
    };
    ASSERT_TRUE(TesteArquivoNFP::Gravar(arquivo, TesteArquivoNFP::Dia()));
    auto imp = importador(DeOutro());
    QString erro;
    try {
        imp->ImportarArquivo();
    } catch (const std::exception& e) {
        erro = MensagemExcecao(e);
    }
    EsperarRecusa(erro, DeOutro());

    // A day read for the logged taxpayer is not stored under another one either.
    ASSERT_TRUE(TesteArquivoNFP::Gravar(arquivo, TesteArquivoNFP::Dia()));
    imp = importador(Logado());
    ASSERT_NO_THROW(imp->ImportarArquivo());
    // The taxpayer is switched between reading and storing, so the check made while reading isn't
    // enough: Gravar has to check again, and it answers with false.
    imp->SetContribuinte(DeOutro());
    EXPECT_FALSE(imp->Gravar());
    EXPECT_EQ(Gravadas(DeOutro()), 0);
    // The day that was read must not fall back to the taxpayer it was read for either.
    EXPECT_EQ(Gravadas(Logado()), 0);
}

TEST_F(ImportacaoOutroInquilino, NfseOfAnotherTenantsTaxpayer) {
    const QString arquivo = Caminho(QStringLiteral("nfse.txt"));
    // Joins the two ways of failing, an exception while reading or false from Gravar, into one
    // false result with the reason in Falha. The licence and CriarObjetos stay with Logado; only
    // the importer's taxpayer changes.
    const auto importar = [&](const QString& Contribuinte, QString& Falha) {
        TImportaExportaNFServico imp(c_.get());
        imp.SetTipoModeloIntegracaoNFS(tminV002);
        imp.CriarObjetos(Logado());
        imp.SetContribuinte(Contribuinte);
        imp.SetNomeArquivo(arquivo);
        imp.SetZQConector(&conector_);
        imp.Setcnpj_licenca(Logado());
        imp.SetTipoArquivo(taTXT);
        try {
            imp.ImportarArquivo();
        } catch (const std::exception& e) {
            Falha = MensagemExcecao(e);
            return false;
        }
        const bool gravou = imp.Gravar();
        Falha = imp.MensagemFalha();
        return gravou;
    };
    TesteArquivoNFS::TNFS prestada;
    prestada.Numero = 21;
    prestada.Prestador = Logado();
    prestada.Tomador = TesteArquivoNFS::Terceiro(31);
    // Neither side is the logged taxpayer's: the taker, another tenant's taxpayer, would be.
    TesteArquivoNFS::TNFS alheia;
    alheia.Numero = 22;
    alheia.Prestador = TesteArquivoNFS::Terceiro(32);
    alheia.Tomador = DeOutro();
    const QStringList linhas = TesteArquivoNFS::Arquivo({prestada, alheia});

    QString falha;
    ASSERT_TRUE(TesteArquivoNFS::Gravar(arquivo, linhas));
    // Here the importer's own taxpayer is the foreign one, whatever the notes say.
    EXPECT_FALSE(importar(DeOutro(), falha));
    EsperarRecusa(falha, DeOutro());

    ASSERT_TRUE(TesteArquivoNFS::Gravar(arquivo, linhas));
    // Now the importer's taxpayer is right and the foreign one comes from the file, as the taker
    // of the second note.
    EXPECT_FALSE(importar(Logado(), falha));
    EsperarRecusa(falha, DeOutro());
    EXPECT_TRUE(falha.startsWith(QStringLiteral("Linha 3: "))) << falha.toStdString();
    EXPECT_EQ(Gravadas(DeOutro()), 0);
    EXPECT_EQ(Gravadas(Logado()), 0);
}

}  // namespace
