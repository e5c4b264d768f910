// The child rows of a staged document: stored with their messages whatever the checks find, each
// list by its own logging rule, and the question whether any message blocks the integration.

#include "TesteEDocto.h"
#include "U_eDoctoFiscalAjICMS.h"
#include "U_eDoctoFiscalImp.h"
#include "U_exCTeNFe.h"

using namespace TesteEDocto;

namespace {

class EDoctoFiscalFilhos : public Staging {
  protected:
    QStringList Logs(const QString& Tabela) {
        TClientDataSet ds;
        c_->AbrirSQL(
            QStringLiteral("select coalesce(des_log_msg, '') from %1 order by 1").arg(Tabela), ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.Fields(0)->AsString();
        return r;
    }
};

const QString kSemNumeroDI =
    QStringLiteral("O Número do Documento de importação deve ser ser informado!");
const QString kSemDrawback =
    QStringLiteral("O Número do Ato Concessório do Regime Drawback deve ser informado!");

// Rows without declaration number are numbered, so two of them in one document are both stored.
TEST_F(EDoctoFiscalFilhos, ImportacoesSemNumeroGravadas) {
    auto d = Documento(QStringLiteral("2"));
    Item(*d, 1, {{"VLR_ITEM", 10.0}});
    for (int i = 0; i < 2; ++i)
        Linha(d->ListaEDoctoImportacao(), {{"FLG_DOC_IMP", QStringLiteral("0")}});
    d->Incluir();
    EXPECT_EQ(Logs(QStringLiteral("tab_edocto_fiscal_imp")),
              (QStringList{kSemNumeroDI, kSemNumeroDI}));
    d->ListaEDoctoImportacao()->LerFilhos();
    EXPECT_EQ(d->ListaEDoctoImportacao()->DataSetControle()->RecordCount(), 2);
}

// A save that fills the drawback act clears the message it had (the log is replaced).
TEST_F(EDoctoFiscalFilhos, DrawbackPreenchidoLimpaLog) {
    auto d = Documento(QStringLiteral("2"));
    auto imp = TClasseNegocio::Novo<TeDoctoFiscalImp>(c_.get(), d.get());
    imp->flg_doc_imp = QStringLiteral("0");
    imp->num_doc_imp = QStringLiteral("DI-123");
    imp->Incluir();
    EXPECT_EQ(Logs(QStringLiteral("tab_edocto_fiscal_imp")), QStringList{kSemDrawback});
    imp->num_acdraw = QStringLiteral("AC-9");
    imp->Alterar();
    EXPECT_EQ(Logs(QStringLiteral("tab_edocto_fiscal_imp")), QStringList{QString()});
    EXPECT_EQ(Contar(QStringLiteral("tab_edocto_fiscal_imp")), 1);
}

// An unlinked adjustment code is logged, except while the XML import saves without replicating.
TEST_F(EDoctoFiscalFilhos, AjusteNaoVinculado) {
    struct Caso {
        bool Integracao;
        bool Replicando;
        QString Log;
    };
    const QString naoVinculado = QStringLiteral("Código de Ajuste de ICMS precisa ser vinculado");
    const Caso casos[] = {
        {false, false, naoVinculado}, {true, false, QString()}, {true, true, naoVinculado}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.Integracao << caso.Replicando);
        Limpar();
        auto d = Documento(QStringLiteral("2"), caso.Integracao);
        auto aj = TClasseNegocio::Novo<TeDoctoFiscalAjICMS>(c_.get(), d.get());
        aj->Replicando = caso.Replicando;
        aj->cod_fproduto = QStringLiteral("PRD1");
        aj->cod_ajuste_icms = QStringLiteral("0");
        aj->cod_observacao_fiscal = QStringLiteral("12");
        aj->Incluir();
        EXPECT_EQ(Logs(QStringLiteral("tab_edocto_fiscal_aj_icms")), QStringList{caso.Log});
    }
}

// A CT-e key row without key is stored; its log is not cleared, so each save adds its message.
TEST_F(EDoctoFiscalFilhos, ChaveDoCTeSemChaveAcumulaLog) {
    auto d = Documento(QStringLiteral("6"));
    auto cte = TClasseNegocio::Novo<TexCTeNFe>(c_.get(), d.get());
    cte->Incluir();
    cte->Alterar();
    const QString falta = QStringLiteral("Chave da NFe relacioada ao CTe - Obrigatório(a)!!");
    EXPECT_EQ(Logs(QStringLiteral("tab_edocto_ex_cte_nfe")),
              QStringList{falta + QStringLiteral(": ") + falta});
    EXPECT_EQ(Valor(QStringLiteral("select concat(cod_edocto_cte, '|', num_docto_ex, '|', "
                                   "flg_docto_ex, '|', cnpj_licenca) from tab_edocto_ex_cte_nfe")),
              QStringLiteral("%1|%2|6|%3")
                  .arg(d->cod_edocto_fiscal)
                  .arg(d->num_docto_fiscal)
                  .arg(kLicenca));
}

// What blocks the integration: a child row's message, a header message other than the window's
// summary, and, for an NF-e only, complementary information still to be linked.
TEST_F(EDoctoFiscalFilhos, ExistemLogs) {
    auto nfe = Documento(QStringLiteral("2"));
    nfe->InfComplementar = QStringLiteral("S");
    EXPECT_TRUE(nfe->ExistemLogs());
    EXPECT_EQ(nfe->des_log_msg,
              QStringLiteral("Informações Complementares precisam ser vinculadas!"));

    auto cte = Documento(QStringLiteral("6"));
    cte->InfComplementar = QStringLiteral("S");
    EXPECT_FALSE(cte->ExistemLogs());
    EXPECT_TRUE(cte->des_log_msg.isEmpty());

    cte->des_log_msg = QStringLiteral(
        "Existem ocorrencias de logs nas informações agregadas do Documento Fiscal "
        "(Itens/Complementos).");
    EXPECT_FALSE(cte->ExistemLogs());
    cte->des_log_msg = QStringLiteral("Chave de Acesso da NFe - Inválida!");
    EXPECT_TRUE(cte->ExistemLogs());

    auto comItem = Documento(QStringLiteral("2"));
    Item(*comItem, 1, {{"DES_LOG_MSG", QStringLiteral("Qtde do Item - Obrigatório(a)!!")}});
    EXPECT_TRUE(comItem->ExistemLogs());
    auto comChave = Documento(QStringLiteral("6"));
    Linha(comChave->ListaCteNFe(), {{"DES_LOG_MSG", QStringLiteral("x")}});
    EXPECT_TRUE(comChave->ExistemLogs());
}

// The status from the stored rows: "1" when the header or any child row has a message.
TEST_F(EDoctoFiscalFilhos, ValidaStatusPelasLinhasGravadas) {
    auto d = Documento(QStringLiteral("2"));
    Item(*d, 1, {{"VLR_ITEM", 10.0}});
    d->Incluir();
    EXPECT_EQ(d->ValidaStatus(), QStringLiteral("2"));
    Linha(d->ListaEProcessoReferenciado(), {{"IDT_PROCESSO_REF", 0}});
    auto outro = Documento(QStringLiteral("2"));
    d->ListaEDoctoFiscalItem()->LimparFilho();
    d->ListaEDoctoFiscalItem()->LerFilhos();
    d->Alterar();
    EXPECT_EQ(Logs(QStringLiteral("tab_edocto_fiscal_proc_ref")),
              QStringList{QStringLiteral("O Processo Referenciado deve ser informado!")});
    EXPECT_EQ(d->ValidaStatus(), QStringLiteral("1"));
    EXPECT_EQ(outro->ValidaStatus(), QStringLiteral("2"));
}

// The items read back carry their product's description, looked up by the product's whole key
// (code and activity type), null when no product has that key, in a field as wide as the
// product's column.
TEST_F(EDoctoFiscalFilhos, ItensLidosComADescricaoDoProduto) {
    auto d = Documento(QStringLiteral("2"));
    Item(*d, 1, {{"VLR_ITEM", 10.0}});
    Item(*d, 2, {{"COD_FPRODUTO", QStringLiteral("SRV1")}});
    Item(*d, 3, {{"COD_FPRODUTO", QStringLiteral("SEMCADASTRO")}});
    Item(*d, 4, {{"COD_FPRODUTO", QStringLiteral("SRV1")}, {"COD_FTIPO_ATIV_ITEM", 9}});
    d->Incluir();
    TListaFilhos* itens = d->ListaEDoctoFiscalItem();
    itens->LimparFilho();
    itens->LerFilhos();
    TClientDataSet* ds = itens->DataSetControle();
    const TField* descricao = ds->FieldByName(QStringLiteral("DES_PRODUTO"));
    QStringList lidas;
    for (ds->First(); !ds->Eof(); ds->Next())
        lidas << QStringLiteral("%1:%2").arg(
            ds->FieldByName(QStringLiteral("COD_EDOCTO_FISCAL_ITEM"))->AsString(),
            descricao->IsNull() ? QStringLiteral("<nulo>") : descricao->AsString());
    EXPECT_EQ(lidas, (QStringList{QStringLiteral("1:Parafuso"), QStringLiteral("2:<nulo>"),
                                  QStringLiteral("3:<nulo>"), QStringLiteral("4:Frete")}));
    EXPECT_EQ(QString::number(descricao->Size()),
              Valor(QStringLiteral("select coalesce(character_maximum_length, 0) from "
                                   "information_schema.columns where table_name = "
                                   "'tab_fproduto' and column_name = 'des_produto'")));
}

}  // namespace
