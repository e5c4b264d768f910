// A database upgraded from before the item value meant the goods' gross value holds the same
// rows as one where the same files were imported after: the own and received NF-e (booked and
// staged), the EFD ICMS/IPI file and the ERP file, this one's documents as the file gave them
// (an ERP whose items come net of their discount included).

#include <QFile>

#include "CaminhosTeste.h"
#include "TesteValoresPorOrigem.h"

using namespace TesteValoresPorOrigem;

namespace {

// The EFD ICMS/IPI file's supplier and the ERP file's.
const QString kParticipanteEfd = QStringLiteral("44556677000186");
const QString kParticipanteErp = QStringLiteral("51987654000191");

class MigracaoValorItemBruto : public ValoresPorOrigem {
  protected:
    // Every stored item: source, participant, document, item and value; the staged ones after.
    QStringList Itens() {
        return Coluna(QStringLiteral(
                   "select concat_ws('|', cod_fsistema, cod_fparticipante, cod_fdocto_fiscal, "
                   "cod_fdocto_fiscal_item, vlr_item) from tab_fdocto_fiscal_item order by "
                   "cod_fsistema, cod_fparticipante, cod_fdocto_fiscal, cod_fdocto_fiscal_item")) +
               Coluna(QStringLiteral(
                   "select concat_ws('|', 'staged', cod_edocto_fiscal, cod_edocto_fiscal_item, "
                   "vlr_item) from tab_edocto_fiscal_item order by cod_edocto_fiscal, "
                   "cod_edocto_fiscal_item"));
    }
    void Aplicar(const char* arquivo) {
        QFile f(CaminhosTeste::PastaFonte() + QStringLiteral("/db/") + QLatin1String(arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
        c_->ExecutarScript(QString::fromUtf8(f.readAll()));
    }
};

TEST_F(MigracaoValorItemBruto, ArquivosImportadosAntesEDepoisDaAtualizacao) {
    ImportarCasos(false);
    ImportarCasos(true, false);
    ImportarArquivoEfd();
    // An ERP whose items come net of their discount: goods 200, items 90 + 90, discount
    // 10 + 10, document 180.
    using V = QMap<QString, QString>;
    const V chave = {{"COD_FESTABELECIMENTO", kEstabImp},
                     {"COD_FDOCTO_FISCAL", "90"},
                     {"FLG_DOCTO_FISCAL", "2"},
                     {"COD_FPARTICIPANTE", kParticipanteErp},
                     {"CHV_ESCRITA", "202403"}};
    V doc = chave;
    doc.insert({{"FLG_EMITENTE", "1"},
                {"COD_FMODELO", "01"},
                {"COD_FSITUACAO", "00"},
                {"NUM_SERIE", "1"},
                {"NUM_DOCTO_FISCAL", "90"},
                {"DTA_DOCTO_FISCAL", "10032024"},
                {"DTA_ENT_SAI_EXEC_SERV", "12032024"},
                {"VLR_DOCTO_FISCAL", "180,00"},
                {"FLG_PAGTO", "0"},
                {"VLR_DESCONTO", "20,00"},
                {"VLR_MERC_SERV", "200,00"},
                {"FLG_FRETE", "9"},
                {"FLG_DOCTO_EXTEMPORANEO", "N"}});
    QStringList liquido = {RegistroErp(QStringLiteral("ZQ05"), doc)};
    for (const char* numero : {"1", "2"}) {
        V item = chave;
        item.insert({{"COD_FDOCTO_FISCAL_ITEM", numero},
                     {"COD_FPRODUTO", "PRD1"},
                     {"QTD_ITEM", "1,00"},
                     {"UND_ITEM", "UN"},
                     {"VLR_ITEM", "90,00"},
                     {"VLR_DESCONTO", "10,00"},
                     {"COD_FCST_ICMS", "000"},
                     {"COD_FCFOP", "1102"},
                     {"COD_FCST_PIS", "50"},
                     {"COD_FCST_COFINS", "50"},
                     {"COD_FTIPO_ATIV_ITEM", "0"},
                     {"COD_FNCM", "73181500"}});
        liquido << RegistroErp(QStringLiteral("ZQ06"), item);
    }
    ImportarArquivoErp(liquido);
    if (HasFatalFailure())
        return;
    const QStringList depois = Itens();
    ASSERT_TRUE(depois.contains(QStringLiteral("TARQUELO01|%1|90|1|90.00").arg(kParticipanteErp)))
        << depois.join('\n').toStdString();

    // The rows as the imports stored them before: the NF-e's items net of their discount with
    // their freight, the EFD file's net of their discount, the ERP file's as it gave them.
    Executar(
        QStringLiteral(
            "update tab_fdocto_fiscal_item set vlr_item = vlr_item - coalesce(vlr_desconto, 0) + "
            "coalesce(vlr_frete, 0) where cod_fsistema = 'VOLMERIK  ';"
            "update tab_edocto_fiscal_item set vlr_item = vlr_item - coalesce(vlr_desconto, 0) + "
            "coalesce(vlr_frete, 0);"
            "update tab_fdocto_fiscal_item set vlr_item = vlr_item - coalesce(vlr_desconto, 0) "
            "where cod_fsistema = 'TARQUELO01' and cod_fparticipante = '%1'")
            .arg(kParticipanteEfd));
    ASSERT_NE(Itens(), depois);
    if (c_->InTransaction())
        c_->CommitTransaction();
    for (const char* arquivo :
         {"documents/765_valor_item_erp_antes_da_conversao.sql",
          "documents/770_valor_item_bruto.sql", "documents/772_valor_item_erp_restaurado.sql",
          "xml_import/771_valor_item_bruto_staged.sql"})
        Aplicar(arquivo);
    EXPECT_EQ(Itens(), depois);
}

}  // namespace
