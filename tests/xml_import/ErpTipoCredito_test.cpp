// The ERP integration file of March 2024 with an entry invoice of three items, typed 101 and 201
// by the file and one without a type, a service taken typed 101, and an exit invoice of two CFOPs
// (1.500,00 under 5101 and 200,00 under 5102, with IPI and ST on top): the credits of the EFD
// Contribuições file by the items' own types, 199 for the untyped one, and the exit's revenue
// shared between its CFOPs in 1900.

#include <QRegularExpression>

#include "TesteArquivoErp.h"
#include "TesteEntradaXml.h"
#include "U_ApuraEFDContribuicoes.h"
#include "U_ExportaSPED.h"

namespace {

using namespace TesteEntradaXml;
using TesteArquivoErp::LinhaErp;

const QDate kIni(2024, 3, 1);
const QDate kFim(2024, 3, 31);
const QString kParceiro = QStringLiteral("51987654000191");

class ErpTipoCredito : public EntradaXml {
  protected:
    void SetUp() override {
        EntradaXml::SetUp();
        if (HasFatalFailure())
            return;
        // The regime this test sets is given back to the suites after it.
        regime_ = Valor(QStringLiteral("select concat(flg_inc_trib, '|', flg_reg_cum) from "
                                       "tab_fcontribuinte where cod_fcontribuinte = '%1'")
                            .arg(kContribImp));
        Executar(QStringLiteral(
                     "UPDATE tab_fcontribuinte SET nom_contribuinte = 'CONTRIBUINTE T', cod_fuf "
                     "= 'SP', cod_fmunicipio = 3550308, flg_nat_pj = '00', flg_inc_trib = '1', "
                     "flg_apro_cred = '1', flg_tipo_cont = '1', flg_ind_ativ = '0', flg_reg_cum "
                     "= '1' WHERE cod_fcontribuinte = '%1';"
                     "UPDATE tab_festabelecimento SET nom_estabelecimento = 'ESTABELECIMENTO E', "
                     "cod_fuf = 'SP', cod_fmunicipio = 3550308 WHERE cod_fcontribuinte = '%1';"
                     "DELETE FROM tab_fcontabilista WHERE cod_fcontribuinte = '%1';"
                     "INSERT INTO tab_fcontabilista (cod_fcontribuinte, cod_fcontabilista, "
                     "nom_contabilista, num_crc_contabilista, cod_fmunicipio, cnpj_licenca) "
                     "VALUES ('%1', '12345678901', 'CONTADOR', 'SP123', 3550308, '%2')")
                     .arg(kContribImp, kLicencaImp));
        ImportarArquivo();
    }
    void TearDown() override {
        const QStringList regime = regime_.split(QLatin1Char('|'));
        Executar(QStringLiteral("UPDATE tab_fcontribuinte SET flg_inc_trib = nullif('%2', ''), "
                                "flg_reg_cum = nullif('%3', '') WHERE cod_fcontribuinte = '%1'")
                     .arg(kContribImp, regime.value(0), regime.value(1)));
        for (const char* t :
             {"tab_fccredito_apur_det", "tab_fccredito_apur", "tab_fccontrib_apur_det",
              "tab_fccontrib_apur", "tab_fccredito_controle", "tab_fcredito_utilizado"})
            Executar(QStringLiteral("DELETE FROM %1 WHERE cod_fcontribuinte = '%2'")
                         .arg(QLatin1String(t), kContribImp));
        EntradaXml::TearDown();
    }

    static QString Registro(const QString& Registro, QMap<QString, QString> Valores) {
        Valores.insert(QStringLiteral("COD_FCONTRIBUINTE"), kContribImp);
        return LinhaErp(Registro, Valores);
    }

    // The entry invoice 10 (items typed 101 and 201 and one untyped, CST 50 at 1,65 % and
    // 7,6 %) and the exit invoice 20 (CST 01).
    void ImportarArquivo() {
        using V = QMap<QString, QString>;
        QStringList linhas = {
            QStringLiteral("ZQ00|%1|01032024|31032024|TARQUELO01").arg(kContribImp),
            Registro(QStringLiteral("ZQ01"), {{"COD_FUNIDADE", "UN"}, {"DES_UNIDADE", "Unidade"}}),
            Registro(QStringLiteral("ZQ03"), {{"COD_FPARTICIPANTE", kParceiro},
                                              {"NOM_PARTICIPANTE", "Parceiro ERP"},
                                              {"COD_FPAIS", "1058"},
                                              {"COD_FMUNICIPIO", "3550308"}}),
            Registro(QStringLiteral("ZQ04"), {{"COD_FTIPO_ATIV_ITEM", "0"},
                                              {"COD_FPRODUTO", "PRD1"},
                                              {"DES_PRODUTO", "Parafuso"},
                                              {"COD_FNCM", "73181500"},
                                              {"UND_PRODUTO", "UN"}}),
            Registro(QStringLiteral("ZQ04"), {{"COD_FTIPO_ATIV_ITEM", "9"},
                                              {"COD_FPRODUTO", "SRV1"},
                                              {"DES_PRODUTO", "Manutencao"},
                                              {"UND_PRODUTO", "UN"}}),
        };
        const auto chave = [](int Numero, const char* Tipo) {
            return V{{"COD_FESTABELECIMENTO", kEstabImp},
                     {"COD_FDOCTO_FISCAL", QString::number(Numero)},
                     {"FLG_DOCTO_FISCAL", QLatin1String(Tipo)},
                     {"COD_FPARTICIPANTE", kParceiro},
                     {"CHV_ESCRITA", "202403"}};
        };
        const auto documento = [&](int Numero, const char* Tipo, const char* Emitente,
                                   const char* Valor, const char* Mercadorias, const char* Ipi,
                                   const char* St) {
            V d = chave(Numero, Tipo);
            d.insert({{"FLG_EMITENTE", QLatin1String(Emitente)},
                      {"COD_FMODELO", "01"},
                      {"COD_FSITUACAO", "00"},
                      {"NUM_SERIE", "1"},
                      {"NUM_DOCTO_FISCAL", QString::number(Numero)},
                      {"DTA_DOCTO_FISCAL", "10032024"},
                      {"DTA_ENT_SAI_EXEC_SERV", "12032024"},
                      {"VLR_DOCTO_FISCAL", QLatin1String(Valor)},
                      {"FLG_PAGTO", "0"},
                      {"VLR_MERC_SERV", QLatin1String(Mercadorias)},
                      {"FLG_FRETE", "9"},
                      {"VLR_IPI", QLatin1String(Ipi)},
                      {"VLR_ICMS_ST", QLatin1String(St)},
                      {"FLG_DOCTO_EXTEMPORANEO", "N"}});
            linhas << Registro(QStringLiteral("ZQ05"), d);
        };
        const auto item = [&](int Numero, const char* Tipo, int Item, const char* Cfop,
                              const char* Valor, const char* Cst, const char* TipoCredito,
                              const char* Pis, const char* Cofins, const char* Ipi,
                              const char* St) {
            const bool servico = *Tipo == '0';
            V i = chave(Numero, Tipo);
            i.insert({{"COD_FDOCTO_FISCAL_ITEM", QString::number(Item)},
                      {"COD_FPRODUTO", servico ? "SRV1" : "PRD1"},
                      {"QTD_ITEM", "1,00"},
                      {"UND_ITEM", "UN"},
                      {"VLR_ITEM", QLatin1String(Valor)},
                      {"COD_FCST_ICMS", "000"},
                      {"COD_FCFOP", QLatin1String(Cfop)},
                      {"VLR_IPI", QLatin1String(Ipi)},
                      {"VLR_ICMS_ST", QLatin1String(St)},
                      {"COD_FCST_PIS", QLatin1String(Cst)},
                      {"VLR_BASE_CALC_PIS", QLatin1String(Valor)},
                      {"ALQ_PIS", "1,65"},
                      {"VLR_PIS", QLatin1String(Pis)},
                      {"COD_FCST_COFINS", QLatin1String(Cst)},
                      {"VLR_BASE_CALC_COFINS", QLatin1String(Valor)},
                      {"ALQ_COFINS", "7,60"},
                      {"VLR_COFINS", QLatin1String(Cofins)},
                      {"COD_FTIPO_ATIV_ITEM", servico ? "9" : "0"},
                      {"COD_FNCM", "73181500"}});
            if (*TipoCredito != '\0')
                i.insert(QStringLiteral("COD_FTIPO_CREDITO"), QLatin1String(TipoCredito));
            linhas << Registro(QStringLiteral("ZQ06"), i);
        };
        documento(10, "2", "1", "1700,00", "1700,00", "0,00", "0,00");
        item(10, "2", 1, "1102", "1000,00", "50", "101", "16,50", "76,00", "0,00", "0,00");
        item(10, "2", 2, "1102", "500,00", "50", "201", "8,25", "38,00", "0,00", "0,00");
        item(10, "2", 3, "1102", "200,00", "50", "", "3,30", "15,20", "0,00", "0,00");
        documento(20, "3", "0", "1870,00", "1700,00", "150,00", "20,00");
        item(20, "3", 1, "5101", "1500,00", "01", "", "24,75", "114,00", "150,00", "0,00");
        item(20, "3", 2, "5102", "200,00", "01", "", "3,30", "15,20", "0,00", "20,00");
        documento(30, "0", "1", "300,00", "300,00", "0,00", "0,00");
        item(30, "0", 1, "1933", "300,00", "50", "101", "4,95", "22,80", "0,00", "0,00");
        TesteArquivoErp::ImportarErp(c_.get(), Pasta(), kLicencaImp, kContribImp, linhas, kFim);
    }

    QString regime_;

    // The month's EFD Contribuições file; its lines.
    QStringList Escrever(const QString& Nome) {
        TExportaSPED d(c_.get());
        d.SetCaminhoArquivo(Pasta());
        d.SetNomeArquivo(Nome);
        d.TipoProcessamentoSPED = tpsPisCofins;
        d.DataInicial = kIni;
        d.DataFinal = kFim;
        d.CodContribuinte = kContribImp;
        d.CodContabilista = QStringLiteral("12345678901");
        d.Perfil = QStringLiteral("A");
        try {
            d.ExportarArquivo();
        } catch (const std::exception& e) {
            ADD_FAILURE() << MensagemExcecao(e).toStdString();
            return {};
        }
        QFile f(Pasta() + Nome);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Nome.toStdString();
        return QString::fromLatin1(f.readAll())
            .split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    }
};

// The fields given (by their number less one, REG being field 01) of the file's lines of the
// records given, in file order.
QStringList Campos(const QStringList& Linhas, const QStringList& Registros,
                   const QList<int>& Posicoes) {
    QStringList r;
    for (const QString& l : Linhas) {
        const QStringList f = l.split(QLatin1Char('|'));
        if (f.size() < 2 || !Registros.contains(f[1]))
            continue;
        QStringList v{f[1]};
        for (int p : Posicoes)
            v << f.value(p + 1);
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

TEST_F(ErpTipoCredito, CreditosPeloTipoDoItemE1900PelaReceitaDeCadaCfop) {
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(
        Coluna(QStringLiteral("select concat(cod_fdocto_fiscal_item, ':', "
                              "coalesce(cod_ftipo_credito::text, '-')) from "
                              "tab_fdocto_fiscal_item where cod_fdocto_fiscal = 10 order "
                              "by 1")),
        QStringList({QStringLiteral("1:101"), QStringLiteral("2:201"), QStringLiteral("3:-")}));

    // Non-cumulative: each credit under its type (101: the goods of 1.000,00 and the service of
    // 300,00), followed by its detail; M100 and M105 fields
    // 02 and 04 (COD_CRED or NAT_BC_CRED, and the base), then M100 and M500 VL_CRED.
    {
        TApuraEFDContribuicoes apuracao(kContribImp, kIni, kFim, c_.get());
        apuracao.Processar();
    }
    const QStringList naoCumulativo = Escrever(QStringLiteral("nao_cumulativo.txt"));
    for (const char* r : {"M100", "M500"}) {
        SCOPED_TRACE(r);
        const QString credito = QLatin1String(r);
        const QString detalhe = credito.left(3) + QLatin1Char('5');
        const auto l = [](const QString& Reg, const char* Resto) {
            return Reg + QLatin1Char('|') + QLatin1String(Resto);
        };
        EXPECT_EQ(Campos(naoCumulativo, {credito, detalhe}, {1, 3}),
                  QStringList({l(credito, "101|1300,00"), l(detalhe, "01|1300,00"),
                               l(credito, "199|200,00"), l(detalhe, "01|200,00"),
                               l(credito, "201|500,00"), l(detalhe, "01|500,00")}));
    }
    EXPECT_EQ(Campos(naoCumulativo, {QStringLiteral("M100"), QStringLiteral("M500")}, {1, 7}),
              QStringList({QStringLiteral("M100|101|21,45"), QStringLiteral("M100|199|3,30"),
                           QStringLiteral("M100|201|8,25"), QStringLiteral("M500|101|98,80"),
                           QStringLiteral("M500|199|15,20"), QStringLiteral("M500|201|38,00")}));

    // Cumulative by cash: the exit's 1900 lines (CFOP, VL_TOT_REC, QUANT_DOC) add up to its
    // items' revenue, 1.700,00 of a document of 1.870,00.
    Executar(QStringLiteral("UPDATE tab_fcontribuinte SET flg_inc_trib = '2' WHERE "
                            "cod_fcontribuinte = '%1'")
                 .arg(kContribImp));
    const QStringList cumulativo = Escrever(QStringLiteral("cumulativo.txt"));
    EXPECT_EQ(
        Campos(cumulativo, {QStringLiteral("1900")}, {10, 6, 7}),
        QStringList({QStringLiteral("1900|5101|1500,00|1"), QStringLiteral("1900|5102|200,00|1")}));
}

}  // namespace
