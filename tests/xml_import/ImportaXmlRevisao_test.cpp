// Received NF-e through review: a document review leaves staged says why, in its row (which the
// staging window lists) and in the day's log; the layout version is no reason.

#include "ProgramaBanco.h"
#include "TesteCTeCFe.h"
#include "U_DM_Dados.h"
#include "U_EDoctoFiscal.h"
#include "U_IntegracaoStaging.h"

using namespace TesteCTeCFe;

namespace {

// A supplier with a valid CNPJ and no state registration.
const QString kFornecedorRevisao = QStringLiteral("11444777000161");
const QString kMotivoInfCompl =
    QStringLiteral("Informações Complementares precisam ser vinculadas!");

class ImportaXmlRevisao : public ImportacaoCTeCFe {
  protected:
    static TNFeXml Recebida(int nNF) {
        TNFeXml n;
        n.nNF = nNF;
        TItemXml item;
        item.cProd = QStringLiteral("R-%1").arg(nNF);
        n.Itens = {item};
        n.Emitente = kFornecedorRevisao;
        n.Destinatario = kEstabImp;
        return n;
    }
    static QString Texto(const TNFeXml& n, const QString& Versao, const QString& InfAdic) {
        QString t = TextoNFe(n).remove(QStringLiteral("<IE>111222333444</IE>"));
        t.replace(QStringLiteral("</infNFe>"), InfAdic + QStringLiteral("</infNFe>"));
        if (Versao == QLatin1String("3.10"))
            t.replace(QStringLiteral("versao=\"4.00\""), QStringLiteral("versao=\"3.10\""))
                .replace(QStringLiteral("<natOp>VENDA</natOp>"),
                         QStringLiteral("<natOp>VENDA</natOp><indPag>0</indPag>"));
        return t;
    }
};

TEST_F(ImportaXmlRevisao, DocumentLeftStagedSaysWhyAndTheLayoutIsNoReason) {
    const struct {
        const char* Nome;
        QString Versao;
        QString InfAdic;
        bool Integrada;
    } casos[] = {
        {"4.00", QStringLiteral("4.00"), QString(), true},
        {"4.00 com infCpl", QStringLiteral("4.00"),
         QStringLiteral("<infAdic><infCpl>PEDIDO 12</infCpl></infAdic>"), false},
        {"3.10", QStringLiteral("3.10"), QString(), true},
        {"3.10 com infAdFisco", QStringLiteral("3.10"),
         QStringLiteral("<infAdic><infAdFisco>BASE REDUZIDA</infAdFisco></infAdic>"), false},
    };
    int n = 0;
    for (const auto& c : casos) {
        ++n;
        GravarXml(QStringLiteral("n%1.xml").arg(n), Texto(Recebida(n), c.Versao, c.InfAdic));
    }
    importador_->ImportaPastaXml(Pasta());
    ASSERT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), n);
    // Each item given its product and entry taxation, as the user does in review.
    Executar(QStringLiteral(
                 "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
                 "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%2') ON CONFLICT DO NOTHING;"
                 "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
                 "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'REV', 'REV', "
                 "'UN', 0, '%2') ON CONFLICT DO NOTHING;"
                 "UPDATE tab_edocto_fiscal_item SET cod_fproduto = 'REV', cod_ftipo_ativ_item = 0, "
                 "und_item = 'UN', cod_fcfop = 1403, cod_fcst_icms = '010', "
                 "cod_fnatureza_operacao = 'COMPRA', cod_fcst_ipi = '49', cod_fcst_pis = 50, "
                 "cod_fcst_cofins = 50, des_log_msg = null;"
                 "UPDATE tab_edocto_fiscal SET flg_status_integracao = '2', des_log_msg = null "
                 "WHERE infcomplementar = 'N'")
                 .arg(kContribImp, kLicencaImp));

    TProgramaBanco programa;
    ASSERT_TRUE(programa.AbrirDataModule());
    programa.Logar(kLicencaImp, kContribImp, QStringLiteral("TESTE"));
    TConexaoServidor* dm = DM_Dados->ConexaoServidor();
    auto objeto = TClasseNegocio::Novo<TEDoctoFiscal>(dm);
    objeto->Setcnpj_licenca(kLicencaImp);
    objeto->cod_fcontribuinte = kContribImp;
    TIntegracaoStaging integracao(dm, objeto.get(), TProgressoIntegracao());
    TClientDataSet lista;
    dm->AbrirSQL(objeto->SQLListaCadastro(), lista);
    for (lista.First(); !lista.Eof(); lista.Next())
        if (lista.FieldByName(QStringLiteral("flg_status_integracao"))->AsString() ==
            QLatin1String("2"))
            break;
    ASSERT_FALSE(lista.Eof());
    const qsizetype desde = LogDoDia().size();
    integracao.IntegrarLinha(&lista);

    n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Nome);
        const QString chave = Chave(Recebida(++n));
        EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal"),
                         QStringLiteral("chv_nfe = '%1'").arg(chave)),
                  c.Integrada ? 1 : 0);
        if (c.Integrada)
            continue;
        EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', flg_status_integracao, "
                                       "des_log_msg) from tab_edocto_fiscal where chv_nfe = '%1'")
                            .arg(chave)),
                  QStringLiteral("1|") + kMotivoInfCompl);
        const QString log = LogDoDia().mid(desde).filter(chave).join(QLatin1Char('\n'));
        EXPECT_TRUE(log.contains(QStringLiteral("permanece na bandeja: ") + kMotivoInfCompl))
            << log.toStdString();
    }
}

}  // namespace
