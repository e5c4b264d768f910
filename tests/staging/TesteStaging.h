#pragma once

// What the tests of the integration of staged documents share: the staged-document fixture of
// the XML import with the program opened and logged in as its taxpayer, valid staged NF-e and
// CT-e stored and committed, and an integration run over the logged connection that records
// what it shows.

#include <QStringList>
#include <memory>

#include "ProgramaBanco.h"
#include "TesteEDocto.h"
#include "U_DM_Dados.h"
#include "U_IntegracaoStaging.h"

namespace TesteStaging {

using namespace TesteEDocto;

class IntegracaoBase : public Staging {
  protected:
    void SetUp() override {
        Staging::SetUp();
        LimparDocumentos();
        programa_ = std::make_unique<TProgramaBanco>();
        ASSERT_TRUE(programa_->AbrirDataModule());
        programa_->Logar(kLicenca, kContribuinte, QStringLiteral("TESTE"));
        dm_ = DM_Dados->ConexaoServidor();
        objeto_ = TClasseNegocio::Novo<TEDoctoFiscal>(dm_);
        objeto_->Setcnpj_licenca(kLicenca);
        objeto_->cod_fcontribuinte = kContribuinte;
        TProgressoIntegracao p;
        p.Status = [this](const QString& t) { status_ << t; };
        p.RecarregarLista = [this] { ++recargas_; };
        integracao_ = std::make_unique<TIntegracaoStaging>(dm_, objeto_.get(), p);
    }
    void TearDown() override {
        integracao_.reset();
        objeto_.reset();
        programa_.reset();
        LimparDocumentos();
        Staging::TearDown();
    }
    void LimparDocumentos() {
        Executar(QStringLiteral(
            "DELETE FROM tab_fdocto_fiscal_item; DELETE FROM tab_fdocto_fiscal_aj_icms;"
            "DELETE FROM tab_fdocto_fiscal_inf_compl; DELETE FROM tab_fdocto_fiscal;"
            "DELETE FROM tab_fdocto_ex_cte_nfe; DELETE FROM tab_fdocto_ex_item; "
            "DELETE FROM tab_fdocto_ex_aj_icms; "
            "DELETE FROM tab_fdocto_ex"));
    }

    // Stores the staged document and commits it; with `Valido` it is marked valid (status "2"
    // and no message), as the review leaves it.
    void Gravar(TEDoctoFiscal& d, bool Valido = true) {
        d.Incluir();
        c_->CommitTransaction();
        if (Valido)
            Executar(QStringLiteral("update tab_edocto_fiscal set flg_status_integracao = '2', "
                                    "des_log_msg = null where cod_edocto_fiscal = %1")
                         .arg(d.cod_edocto_fiscal));
    }
    // A goods NF-e with one item of PRD1 worth `Valor`, totals in step.
    TNegocioPtr<TEDoctoFiscal> NFe(double Valor = 100.0) {
        auto d = Documento(QStringLiteral("2"));
        d->vlr_merc_serv = Valor;
        d->vlr_docto_fiscal = Valor;
        Item(*d, 1,
             {{"VLR_ITEM", Valor},
              {"COD_ICPROD", QStringLiteral("A1")},
              {"COD_FCFOP_DIF", 5102},
              {"COD_FCST_ICMS_DIF", QStringLiteral("000")}});
        return d;
    }
    // A CT-e with two service items (60 + 40) and the key of one NF-e it carries.
    TNegocioPtr<TEDoctoFiscal> CTe() {
        auto d = Documento(QStringLiteral("6"));
        d->vlr_merc_serv = 100.0;
        d->vlr_docto_fiscal = 100.0;
        for (int n = 1; n <= 2; ++n)
            Linha(d->ListaEDoctoFiscalItemServico(), {{"COD_EDOCTO_FISCAL_ITEM", n},
                                                      {"FLG_DOCTO_FISCAL", QStringLiteral("6")},
                                                      {"COD_FPRODUTO", QStringLiteral("SRV1")},
                                                      {"COD_FTIPO_ATIV_ITEM", 9},
                                                      {"QTD_ITEM", 1.0},
                                                      {"VLR_ITEM", n == 1 ? 60.0 : 40.0},
                                                      {"COD_FCFOP", 1353},
                                                      {"COD_FCST_PIS", 50},
                                                      {"COD_FCST_COFINS", 50},
                                                      {"COD_FNAT_BC_CRED", QStringLiteral("14")},
                                                      {"FLG_ORIG_CRED", QStringLiteral("0")},
                                                      {"FLG_NAT_FRETE", QStringLiteral("0")}});
        Linha(d->ListaCteNFe(), {{"CHV_NFE", NFe()->chv_nfe}, {"NUM_DOCTO_EX", 77}});
        return d;
    }
    // The staged row of the document as the list shows it, integrated through the run.
    bool Integrar(const TEDoctoFiscal& d) {
        TClientDataSet lista;
        dm_->AbrirSQL(objeto_->SQLListaCadastro(), lista);
        EXPECT_TRUE(lista.Locate(QStringLiteral("cod_edocto_fiscal"), d.cod_edocto_fiscal));
        return integracao_->IntegrarLinha(&lista);
    }

    std::unique_ptr<TProgramaBanco> programa_;
    TConexaoServidor* dm_ = nullptr;
    TNegocioPtr<TEDoctoFiscal> objeto_;
    std::unique_ptr<TIntegracaoStaging> integracao_;
    QStringList status_;
    int recargas_ = 0;
};

}  // namespace TesteStaging
