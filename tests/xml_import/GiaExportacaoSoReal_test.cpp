// The ERP integration file's documents: one without an export registration is stored without
// one (the layout's old default "0" no longer), one with a real registration keeps it, and the
// GIA writes a CR31 for the real one only; both are marked as the ERP load's. An item credit type
// outside the official table is refused naming line, field and value. An upgraded database holds
// what a fresh import holds.

#include "TesteArquivoErp.h"
#include "TesteEntradaXml.h"
#include "U_BlocoGIA.h"

namespace {

using namespace TesteEntradaXml;
using TesteArquivoErp::LinhaErp;

const QString kParceiroGia = QStringLiteral("51987654000191");

class GiaExportacaoSoReal : public EntradaXml {
  protected:
    static QString Registro(const QString& Registro, QMap<QString, QString> Valores) {
        Valores.insert(QStringLiteral("COD_FCONTRIBUINTE"), kContribImp);
        return LinhaErp(Registro, Valores);
    }

    // Exits 10 (no registration) and 11 (registration 240012345001) of one item each typed 101,
    // and exit 12 with items typed by the case table; the file's lines of those items, in
    // order.
    QList<int> ImportarArquivo(const QStringList& TiposRecusados) {
        using V = QMap<QString, QString>;
        QStringList linhas = {
            QStringLiteral("ZQ00|%1|01032024|31032024|TARQUELO01").arg(kContribImp),
            Registro(QStringLiteral("ZQ01"), {{"COD_FUNIDADE", "UN"}, {"DES_UNIDADE", "Unidade"}}),
            Registro(QStringLiteral("ZQ03"), {{"COD_FPARTICIPANTE", kParceiroGia},
                                              {"NOM_PARTICIPANTE", "Cliente ERP"},
                                              {"COD_FPAIS", "1058"},
                                              {"COD_FMUNICIPIO", "3550308"}}),
            Registro(QStringLiteral("ZQ04"), {{"COD_FTIPO_ATIV_ITEM", "0"},
                                              {"COD_FPRODUTO", "PRD1"},
                                              {"DES_PRODUTO", "Parafuso"},
                                              {"COD_FNCM", "73181500"},
                                              {"UND_PRODUTO", "UN"}}),
        };
        const auto chave = [](int Numero) {
            return V{{"COD_FESTABELECIMENTO", kEstabImp},
                     {"COD_FDOCTO_FISCAL", QString::number(Numero)},
                     {"FLG_DOCTO_FISCAL", "3"},
                     {"COD_FPARTICIPANTE", kParceiroGia},
                     {"CHV_ESCRITA", "202403"}};
        };
        QList<int> recusadas;
        for (int numero : {10, 11, 12}) {
            V d = chave(numero);
            d.insert({{"FLG_EMITENTE", "0"},
                      {"COD_FMODELO", "01"},
                      {"COD_FSITUACAO", "00"},
                      {"NUM_SERIE", "1"},
                      {"NUM_DOCTO_FISCAL", QString::number(numero)},
                      {"DTA_DOCTO_FISCAL", "10032024"},
                      {"DTA_ENT_SAI_EXEC_SERV", "12032024"},
                      {"VLR_DOCTO_FISCAL", "100,00"},
                      {"FLG_PAGTO", "0"},
                      {"VLR_MERC_SERV", "100,00"},
                      {"FLG_FRETE", "9"},
                      {"FLG_DOCTO_EXTEMPORANEO", "N"}});
            if (numero == 11)
                d.insert(QStringLiteral("REG_EXPORTACAO"), QStringLiteral("240012345001"));
            linhas << Registro(QStringLiteral("ZQ05"), d);
            const QStringList tipos =
                numero == 12 ? TiposRecusados : QStringList{QStringLiteral("101")};
            int item = 0;
            for (const QString& tipo : tipos) {
                V i = chave(numero);
                i.insert({{"COD_FDOCTO_FISCAL_ITEM", QString::number(++item)},
                          {"COD_FPRODUTO", "PRD1"},
                          {"QTD_ITEM", "1,00"},
                          {"UND_ITEM", "UN"},
                          {"VLR_ITEM", "100,00"},
                          {"COD_FCST_ICMS", "000"},
                          {"COD_FCFOP", numero == 10 ? "5102" : "7102"},
                          {"COD_FCST_PIS", "01"},
                          {"COD_FCST_COFINS", "01"},
                          {"COD_FTIPO_ATIV_ITEM", "0"},
                          {"COD_FNCM", "73181500"},
                          {"COD_FTIPO_CREDITO", tipo}});
                linhas << Registro(QStringLiteral("ZQ06"), i);
                if (numero == 12)
                    recusadas << int(linhas.size());
            }
        }
        TesteArquivoErp::ImportarErp(c_.get(), Pasta(), kLicencaImp, kContribImp, linhas,
                                     QDate(2024, 3, 31));
        return recusadas;
    }

    QStringList Documentos() {
        return Coluna(
            QStringLiteral(
                "select concat_ws('|', num_docto_fiscal, coalesce(reg_exportacao, '<vazio>'), "
                "flg_carga_erp) from tab_fdocto_fiscal where cod_fcontribuinte = '%1' order by 1")
                .arg(kContribImp));
    }
    QStringList Cr31() {
        return Coluna(TBlocoGIA::SQLRegistroCR31(kContribImp, kEstabImp, QDate(2024, 3, 1),
                                                 QDate(2024, 3, 31), bdPostgreSQL));
    }
};

TEST_F(GiaExportacaoSoReal, RegistroVazioFicaVazioECr31SoDoReal) {
    const QStringList tipos{QStringLiteral("999"), QStringLiteral("-1"), QStringLiteral("-101"),
                            QStringLiteral("201")};
    const QList<int> linhas = ImportarArquivo(tipos);
    const QStringList esperado{"10|<vazio>|S", "11|240012345001|S", "12|<vazio>|S"};
    EXPECT_EQ(Documentos(), esperado);
    EXPECT_EQ(Cr31(), QStringList{QStringLiteral("31")});
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(trim(re), ',') from (%1) r")
                        .arg(TBlocoGIA::SQLRegistroCR31(kContribImp, kEstabImp, QDate(2024, 3, 1),
                                                        QDate(2024, 3, 31), bdPostgreSQL))),
              QStringLiteral("240012345001"));

    // Only the official type of document 12 is stored; the others are refused by their line.
    EXPECT_EQ(Coluna(QStringLiteral("select i.cod_ftipo_credito::text from tab_fdocto_fiscal_item "
                                    "i where i.cod_fcontribuinte = '%1' and i.cod_fdocto_fiscal "
                                    "= 12")
                         .arg(kContribImp)),
              QStringList{QStringLiteral("201")});
    QStringList recusas;
    for (int i = 0; i < 3; ++i)
        recusas << QStringLiteral(
                       "Linha %1: o valor '%2' do campo COD_FTIPO_CREDITO não é um "
                       "tipo de crédito da tabela oficial.")
                       .arg(linhas[i])
                       .arg(tipos[i]);
    EXPECT_EQ(Coluna(QStringLiteral("select log_msg from tlg_fdocto_fiscal_item where "
                                    "cod_fcontribuinte = '%1' order by log_linha_arquivo")
                         .arg(kContribImp)),
              recusas);

    // Loaded before, every document held a registration ("0" by default) and no origin mark;
    // the upgrade gives what a load gives today.
    Executar(QStringLiteral("update tab_fdocto_fiscal set flg_carga_erp = null, reg_exportacao "
                            "= coalesce(reg_exportacao, '0') where cod_fcontribuinte = '%1'")
                 .arg(kContribImp));
    ASSERT_NE(Documentos(), esperado);
    EXPECT_EQ(Cr31(), QStringList{QStringLiteral("31")});
    Aplicar("documents/977_documento_origem_erp.sql");
    EXPECT_EQ(Documentos(), esperado);
}

}  // namespace
