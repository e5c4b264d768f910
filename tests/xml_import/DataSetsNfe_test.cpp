// The NF-e group datasets filled from a read document: one row per group occurrence, the ICMS
// row by CSOSN or CST, PIS and COFINS by whether the CST is given, transport with its first
// volume, seal and trailer, one billing row per duplicate; a document without identifier adds
// nothing.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "CaminhosTeste.h"
#include "TesteXml.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_ImportaXmlNfe.h"
#include "U_LayOutsNfe.h"
#include "U_NotaFiscal.h"
#include "U_VorstalException.h"

namespace {

QString Fixture(const QString& Sem = QString()) {
    QFile f(CaminhosTeste::PastaFonte() + QStringLiteral("/tests/xml_import/dados/nfe_grupos.xml"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString texto = QString::fromUtf8(f.readAll());
    if (!Sem.isEmpty())
        texto.remove(QRegularExpression(QStringLiteral("<%1>.*</%1>").arg(Sem),
                                        QRegularExpression::InvertedGreedinessOption));
    return texto;
}

// An importer holding the document read from the text.
std::unique_ptr<TImportaXmlNfe> Importador(const QString& Texto) {
    auto nota = std::make_unique<TNotaFiscal>();
    EXPECT_TRUE(nota->LerXml(Texto));
    EXPECT_FALSE(nota->ErroEstrutura);
    auto imp = std::make_unique<TImportaXmlNfe>(nullptr);
    imp->SetNotaFiscal(std::move(nota));
    return imp;
}

int Linhas(const TLayoutBase* l) {
    return l->DataSetLayOut()->RecordCount();
}

// The column of row Linha (from 1).
QString Valor(const TLayoutBase* l, int Linha, const char* Coluna) {
    TClientDataSet& ds = *l->DataSetLayOut();
    ds.SetRecNo(Linha);
    return ds.FieldByName(QString::fromLatin1(Coluna))->AsString();
}

// Rows per group dataset of the document, in one text for whole comparisons.
QString Contagem(const TNotaFiscal& n) {
    const TCabNfe& c = *n.CabNFe;
    const TItensNfe& i = *n.ItensNfe;
    const TImpostoNfe& t = *i.imp;
    const TIcmsNfe& m = *t.Icms;
    const std::pair<const char*, const TLayoutBase*> grupos[] = {{"A", c.InfNfe.get()},
                                                                 {"B", c.Ide.get()},
                                                                 {"C", c.Emit.get()},
                                                                 {"D", c.Avulsa.get()},
                                                                 {"E", c.Dest.get()},
                                                                 {"F", c.Retirada.get()},
                                                                 {"G", c.Entrega.get()},
                                                                 {"I", i.Det.get()},
                                                                 {"J", i.VeicProd.get()},
                                                                 {"K", i.Med.get()},
                                                                 {"L", i.Arma.get()},
                                                                 {"L1", i.Comb.get()},
                                                                 {"00", m.Icms00.get()},
                                                                 {"10", m.Icms10.get()},
                                                                 {"20", m.Icms20.get()},
                                                                 {"30", m.Icms30.get()},
                                                                 {"40", m.Icms40.get()},
                                                                 {"41", m.Icms41.get()},
                                                                 {"50", m.Icms50.get()},
                                                                 {"51", m.Icms51.get()},
                                                                 {"60", m.Icms60.get()},
                                                                 {"70", m.Icms70.get()},
                                                                 {"90", m.Icms90.get()},
                                                                 {"ST", m.IcmsST.get()},
                                                                 {"Part", m.IcmsSNPart.get()},
                                                                 {"101", m.IcmsSN101.get()},
                                                                 {"102", m.IcmsSN102.get()},
                                                                 {"103", m.IcmsSN103.get()},
                                                                 {"201", m.IcmsSN201.get()},
                                                                 {"202", m.IcmsSN202.get()},
                                                                 {"203", m.IcmsSN203.get()},
                                                                 {"300", m.IcmsSN300.get()},
                                                                 {"400", m.IcmsSN400.get()},
                                                                 {"500", m.IcmsSN500.get()},
                                                                 {"900", m.IcmsSN900.get()},
                                                                 {"O", t.Ipi.get()},
                                                                 {"P", t.II.get()},
                                                                 {"Q", t.Pis.get()},
                                                                 {"R", t.PisST.get()},
                                                                 {"S", t.Cofins.get()},
                                                                 {"T", t.CofinsST.get()},
                                                                 {"U", t.Issqn.get()},
                                                                 {"UFDest", t.ICMSUFDest.get()},
                                                                 {"W", n.Total.get()},
                                                                 {"X", n.Transp.get()},
                                                                 {"Y", n.Cobr.get()},
                                                                 {"Z", n.InfAdic.get()},
                                                                 {"ZA", n.exporta.get()}};
    QStringList r;
    for (const auto& [nome, l] : grupos)
        if (Linhas(l) > 0)
            r << QStringLiteral("%1=%2").arg(QLatin1String(nome)).arg(Linhas(l));
    return r.join(u' ');
}

const QString kDocumento = QStringLiteral(
    "A=1 B=1 C=1 D=1 E=1 F=1 G=1 I=2 J=2 K=1 L=2 L1=2 00=1 202=1 P=2 Q=1 R=1 S=2 UFDest=2 W=1 X=1 "
    "Y=3");

}  // namespace

TEST(DataSetsNfe, DocumentoDeDoisItens) {
    const auto imp = Importador(Fixture());
    imp->MontarDataSetXml();
    const TNotaFiscal& n = *imp->NotaFiscal();
    EXPECT_EQ(Contagem(n), kDocumento);

    // Header: the "v2.0" columns are written, numbers as their text, the buyer's CPF.
    EXPECT_EQ(Valor(n.CabNFe->InfNfe.get(), 1, "ID_NFE"),
              QStringLiteral("35120511222333000181550010000000201000000209"));
    EXPECT_EQ(Valor(n.CabNFe->Ide.get(), 1, "COD_NUMERICO"), QStringLiteral("20"));
    EXPECT_EQ(Valor(n.CabNFe->Ide.get(), 1, "NUM_DOCTO_FISCAL"), QStringLiteral("20"));
    EXPECT_EQ(n.CabNFe->Ide->DataSetLayOut()->FieldByName(QStringLiteral("DTA_EMISSAO"))->AsDate(),
              QDate(2012, 5, 14));
    EXPECT_EQ(Valor(n.CabNFe->Emit.get(), 1, "NUM_CNPJ"), QStringLiteral("11222333000181"));
    EXPECT_EQ(Valor(n.CabNFe->Emit.get(), 1, "NUM_TELEFONE"), QStringLiteral("1133334444"));
    EXPECT_EQ(Valor(n.CabNFe->Dest.get(), 1, "NUM_CPF"), QStringLiteral("12345678909"));
    EXPECT_EQ(Valor(n.CabNFe->Dest.get(), 1, "NUM_CNPJ"), QString());

    // Items: units in capitals; the second item has no vehicle nor fuel, its rows are empty.
    const TItensNfe& i = *n.ItensNfe;
    EXPECT_EQ(Valor(i.Det.get(), 2, "COD_UNIDCOM"), QStringLiteral("PC"));
    EXPECT_EQ(Valor(i.Det.get(), 2, "VLR_DESCONTO"), QStringLiteral("10"));
    EXPECT_EQ(Valor(i.VeicProd.get(), 1, "DES_CHASSI"), QStringLiteral("9C2KC1670AR000001"));
    EXPECT_EQ(Valor(i.VeicProd.get(), 1, "FLG_TIPO_OPERACAO"), QStringLiteral("1"));
    EXPECT_EQ(Valor(i.VeicProd.get(), 2, "DES_CHASSI"), QString());
    EXPECT_EQ(Valor(i.VeicProd.get(), 2, "FLG_TIPO_OPERACAO"), QStringLiteral("0"));
    // One row per medicine batch and per weapon; a weapon type that is not a number is 0.
    EXPECT_EQ(Valor(i.Med.get(), 1, "NUM_LOTE"), QStringLiteral("LT01"));
    EXPECT_EQ(i.Med->DataSetLayOut()->FieldByName(QStringLiteral("DTA_VALIDADE"))->AsDate(),
              QDate(2014, 1, 10));
    EXPECT_EQ(Valor(i.Arma.get(), 1, "FLG_TIPO_ARMA"), QStringLiteral("1"));
    EXPECT_EQ(Valor(i.Arma.get(), 2, "FLG_TIPO_ARMA"), QStringLiteral("0"));
    EXPECT_EQ(Valor(i.Arma.get(), 2, "DES_DESCRICAO"), QStringLiteral("OUTRA"));
    EXPECT_EQ(Valor(i.Comb.get(), 1, "COD_PRODUTO_ANP"), QStringLiteral("210203001"));
    EXPECT_EQ(Valor(i.Comb.get(), 1, "COD_CODIF"), QStringLiteral("123456789"));
    // The state of consumption is not a number: 0 in its integer column, the row is kept.
    EXPECT_EQ(Valor(i.Comb.get(), 1, "COD_UF_CONSUMO"), QStringLiteral("0"));
    EXPECT_EQ(Valor(i.Comb.get(), 2, "COD_PRODUTO_ANP"), QStringLiteral("0"));
    EXPECT_EQ(Valor(i.Comb.get(), 2, "VLR_CIDE"), QStringLiteral("0"));

    // ICMS: the CST item (which the reading gives the CSOSN "0") in ICMS00 with its values.
    const TIcmsNfe& m = *i.imp->Icms;
    EXPECT_EQ(Valor(m.Icms00.get(), 1, "NUM_ORIGEM"), QStringLiteral("1"));
    EXPECT_EQ(Valor(m.Icms00.get(), 1, "COD_CST"), QStringLiteral("00"));
    EXPECT_EQ(Valor(m.Icms00.get(), 1, "FLG_MOD_BASE_CALCULO"), QStringLiteral("3"));
    EXPECT_EQ(Valor(m.Icms00.get(), 1, "VLR_ICMS"), QStringLiteral("52,2"));

    // Totals, with the mixed-case discount column.
    EXPECT_EQ(Valor(n.Total.get(), 1, "VLR_Desc"), QStringLiteral("10"));
    EXPECT_EQ(Valor(n.Total.get(), 1, "VLR_NOTA_FISCAL"), QStringLiteral("9308"));

    // Transport: the carrier, the vehicle, the first trailer, volume and seal.
    const struct {
        const char* Coluna;
        const char* Valor;
    } transporte[] = {{"FLG_MODALIDADE_FRETE", "1"},
                      {"NUM_CNPJ", "55666777000122"},
                      {"NUM_INSCR_ESTADUAL", "555666777888"},
                      {"COD_UF_TRANSP", "SP"},
                      {"NUM_PLACA_VEIULO", "ABC1234"},
                      {"COD_UF_VEICULO", "SP"},
                      {"NUM_PLACA_REBOQUE", "XYZ9876"},
                      {"COD_UF_REBOQUE", "MG"},
                      {"COD_RNTC_REBOQUE", "87654321"},
                      {"VLR_QUANTIDADE_VOLUME", "3"},
                      {"DES_ESPECIE", "CAIXA"},
                      {"VLR_PESO_BRUTO", "150,75"},
                      {"NUM_LACRE", "L001"}};
    for (const auto& c : transporte)
        EXPECT_EQ(Valor(n.Transp.get(), 1, c.Coluna), QString::fromLatin1(c.Valor)) << c.Coluna;

    // Billing: every duplicate row repeats the invoice.
    for (int d = 1; d <= 3; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(Valor(n.Cobr.get(), d, "NUM_FATURA"), QStringLiteral("FAT20"));
        EXPECT_EQ(Valor(n.Cobr.get(), d, "VLR_FATURA"), QStringLiteral("9308"));
        EXPECT_EQ(Valor(n.Cobr.get(), d, "VLR_DESCONTO"), QStringLiteral("8"));
        EXPECT_EQ(Valor(n.Cobr.get(), d, "VLR_LIQUIDO"), QStringLiteral("9300"));
        EXPECT_EQ(Valor(n.Cobr.get(), d, "NUM_DUPLICATA"), QStringLiteral("20-%1").arg(d));
        EXPECT_EQ(Valor(n.Cobr.get(), d, "VLR_DUPLICATA"), QStringLiteral("3100"));
    }
    EXPECT_EQ(n.Cobr->DataSetLayOut()->FieldByName(QStringLiteral("DTA_VENCIMENTO"))->AsDate(),
              QDate(2012, 8, 14));

    // A second call appends the document again.
    imp->MontarDataSetXml();
    EXPECT_EQ(Linhas(n.CabNFe->InfNfe.get()), 2);
    EXPECT_EQ(Linhas(n.Cobr.get()), 6);
}

TEST(DataSetsNfe, CsosnSemGrupoNaoDaLinhaDeIcms) {
    const auto imp = Importador(Fixture());
    imp->NotaFiscal()->NFE->Det.Items(0)->Imposto->ICMS->CSOSN = QStringLiteral("999");
    imp->MontarDataSetXml();
    EXPECT_EQ(Contagem(*imp->NotaFiscal()), QString(kDocumento).remove(QStringLiteral(" 202=1")));
}

TEST(DataSetsNfe, TransporteSemVolumeNemReboque) {
    const auto imp =
        Importador(Fixture(QStringLiteral("vol"))
                       .remove(QRegularExpression(QStringLiteral("<reboque>.*</reboque>"))));
    imp->MontarDataSetXml();
    const TLayoutBase* x = imp->NotaFiscal()->Transp.get();
    ASSERT_EQ(Linhas(x), 1);
    EXPECT_EQ(Valor(x, 1, "NUM_PLACA_VEIULO"), QStringLiteral("ABC1234"));
    for (const char* c : {"NUM_PLACA_REBOQUE", "VLR_QUANTIDADE_VOLUME", "DES_ESPECIE", "NUM_LACRE"})
        EXPECT_EQ(Valor(x, 1, c), QString()) << c;
}

TEST(DataSetsNfe, SemIdentificadorNadaEAcrescentado) {
    const QString mensagem =
        QStringLiteral("TImportaXmlNfe: Nome do Arquivo Xml em branco, favor preencher.");
    // A fresh document and one whose datasets already hold a row.
    for (const bool montado : {false, true}) {
        SCOPED_TRACE(montado);
        const auto imp = Importador(Fixture());
        if (montado)
            imp->MontarDataSetXml();
        const QString antes = montado ? Contagem(*imp->NotaFiscal()) : QString();
        imp->NotaFiscal()->NFE->infNFe->ID.clear();
        try {
            imp->MontarDataSetXml();
            ADD_FAILURE() << "no exception";
        } catch (const EVorstalException& e) {
            EXPECT_EQ(e.Message, mensagem);
            EXPECT_EQ(e.Message2, QString());
        }
        if (montado)
            EXPECT_EQ(Contagem(*imp->NotaFiscal()), antes);
        else
            EXPECT_EQ(imp->NotaFiscal()->CabNFe, nullptr);
    }
    // Without any document.
    TImportaXmlNfe vazio(nullptr);
    EXPECT_THROW(vazio.MontarDataSetXml(), EVorstalException);
}
