#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cmath>
#include <cstring>
#include <vector>

#include "CaminhosTeste.h"
#include "LayoutTeste.h"
#include "PastaTemporaria.h"
#include "U_Formatacao.h"
#include "U_ImportaExportaBase.h"
#include "U_LayoutNumeros.h"

namespace {

// "|" separator and marks: FIX "X001"; STR 6; DBL; CUR with 2 decimals; DAT; INT of size 5
// filled with "0" on the left; STR 10; CPO.
void CamposExportacao(TLayoutTeste& l) {
    l.Campo(1, QStringLiteral("REG"), tclValorFixo, 4, 0, QStringLiteral("X001"));
    l.Campo(2, QStringLiteral("NOME"), tclString, 6);
    l.Campo(3, QStringLiteral("FATOR"), tclDouble, 15, 4);
    l.Campo(4, QStringLiteral("VALOR"), tclCurrency, 15, 2);
    l.Campo(5, QStringLiteral("DATA"), tclDate);
    l.Campo(6, QStringLiteral("QTD"), tclInteger, 5, 0, QString(), QStringLiteral("0"), opEsquerda);
    l.Campo(7, QStringLiteral("OBS"), tclString, 10);
    l.Campo(8, QStringLiteral("AUX"), tclCampoDataSet, 10);
}

// The rows an export reads: its own dataset, with the layout's column names.
std::unique_ptr<TClientDataSet> DadosExportacao() {
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("nome"), ftString, 20);
    ds->FieldDefs().Add(QStringLiteral("fator"), ftFloat);
    ds->FieldDefs().Add(QStringLiteral("valor"), ftCurrency);
    ds->FieldDefs().Add(QStringLiteral("data"), ftDate);
    ds->FieldDefs().Add(QStringLiteral("qtd"), ftLargeint);
    ds->FieldDefs().Add(QStringLiteral("obs"), ftString, 20);
    ds->FieldDefs().Add(QStringLiteral("aux"), ftString, 20);
    ds->CreateDataSet();
    return ds;
}

// A writer of every row of a dataset through a layout.
class TEscritorTeste : public TImportaExportaBase {
  public:
    TEscritorTeste(TLayoutBase& layout, TClientDataSet& dados)
        : TImportaExportaBase(nullptr), layout_(layout), dados_(dados) {}

  protected:
    void GerarConteudo() override {
        for (dados_.First(); !dados_.Eof(); dados_.Next())
            EscreverLinha(layout_.Exportarlinha(&dados_));
    }

  private:
    TLayoutBase& layout_;
    TClientDataSet& dados_;
};

QByteArray Ler(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

TEST(LayoutExportacao, BytesDoArquivo) {
    auto l = TLayoutTeste::Novo(CamposExportacao, QStringLiteral("|"), QStringLiteral("|"),
                                QStringLiteral("|"));
    auto ds = DadosExportacao();
    ds->Append();
    ds->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("AB|C"));
    ds->FieldByName(QStringLiteral("fator"))->SetAsFloat(1.5);
    ds->FieldByName(QStringLiteral("valor"))
        ->SetAsCurrency(Currency::FromString(QStringLiteral("1234,5")));
    ds->FieldByName(QStringLiteral("data"))->SetAsDate(QDate(2024, 3, 5));
    ds->FieldByName(QStringLiteral("qtd"))->SetAsInteger(12);
    ds->FieldByName(QStringLiteral("obs"))->SetAsString(QStringLiteral("Ação €"));
    ds->FieldByName(QStringLiteral("aux"))->SetAsString(QStringLiteral("nunca"));
    ds->Post();
    ds->Append();
    ds->FieldByName(QStringLiteral("fator"))->SetAsFloat(0.1 + 0.2);
    ds->FieldByName(QStringLiteral("qtd"))->SetAsInteger(1234567);
    ds->Post();

    PastaTemporaria pasta;
    TEscritorTeste escritor(*l, *ds);
    escritor.SetCaminhoArquivo(pasta.Caminho());
    escritor.SetNomeArquivo(QStringLiteral("saida.txt"));
    escritor.ExportarArquivo();
    EXPECT_EQ(Ler(pasta.Caminho() + QStringLiteral("saida.txt")),
              Ler(CaminhosTeste::PastaFonte() +
                  QStringLiteral("/tests/layout/dados/exportacao_esperada.txt")));

    // With a carriage return as end mark every line ends CR LF.
    l->SetTipoFinalizadorLinha(QStringLiteral("\r"));
    escritor.ExportarArquivo();
    const QByteArray crlf = Ler(pasta.Caminho() + QStringLiteral("saida.txt"));
    EXPECT_TRUE(crlf.startsWith("|X001|AB C|")) << crlf.toStdString();
    EXPECT_EQ(crlf.count("\r\n"), 2);
    EXPECT_TRUE(crlf.endsWith("12345|\r\n")) << crlf.toStdString();
}

// A CUR value rounds half away from zero to its decimals and never writes "-0,00"; a null one is
// empty between "|" and "0,00" in a fixed-width line.
TEST(LayoutExportacao, ValoresMonetarios) {
    const struct {
        const char* valor;  // empty: null
        int decimais;
        const char* separador;
        const char* esperado;
    } casos[] = {
        {"0,125", 2, "|", "0,13"},       {"-0,004", 2, "|", "0,00"}, {"2,675", 2, "|", "2,68"},
        {"-2,675", 2, "|", "-2,68"},     {"1234,5", 0, "|", "1235"}, {"0,5", 4, "|", "0,5000"},
        {"1,23456", 6, "|", "1,234600"}, {"", 2, "|", ""},           {"", 2, "", "0,00"}};
    for (const auto& c : casos) {
        auto l = TLayoutTeste::Novo(
            [&c](TLayoutTeste& t) {
                t.Campo(1, QStringLiteral("VALOR"), tclCurrency, 15, c.decimais);
            },
            QString::fromLatin1(c.separador));
        auto ds = DadosExportacao();
        ds->Append();
        if (*c.valor)
            ds->FieldByName(QStringLiteral("valor"))->SetAsString(QString::fromLatin1(c.valor));
        ds->Post();
        EXPECT_EQ(l->Exportarlinha(ds.get()), QString::fromLatin1(c.esperado)) << c.valor;
    }
    // A float column under a CUR field is rounded on its decimal value: 2.675 is stored as
    // 2.67499999... in binary.
    auto l = TLayoutTeste::Novo(
        [](TLayoutTeste& t) { t.Campo(1, QStringLiteral("FATOR"), tclCurrency, 15, 2); },
        QStringLiteral("|"));
    auto ds = DadosExportacao();
    ds->Append();
    ds->FieldByName(QStringLiteral("fator"))->SetAsFloat(2.675);
    ds->Post();
    EXPECT_EQ(l->Exportarlinha(ds.get()), QStringLiteral("2,68"));
}

// A number completed to its field's decimals gains zeros only: no digit is cut or rounded, and a
// text that is no plain decimal is left alone.
TEST(LayoutExportacao, DecimaisCompletados) {
    const struct {
        const char* valor;
        int decimais;
        const char* esperado;
    } casos[] = {{"150", 2, "150,00"},
                 {"11,4", 2, "11,40"},
                 {"-0,5", 4, "-0,5000"},
                 {"1,6583", 2, "1,6583"},
                 {"7,25", 2, "7,25"},
                 {"3", 0, "3"},
                 {"", 2, ""},
                 {"1E+20", 2, "1E+20"},
                 {"2,25", 6, "2,250000"}};
    for (const auto& c : casos) {
        QString v = QString::fromLatin1(c.valor);
        LayoutNumeros::CompletarDecimais(v, c.decimais);
        EXPECT_EQ(v, QString::fromLatin1(c.esperado)) << c.valor;
    }
}

// Fixed width: values concatenated, filled and cut; a missing column takes its default.
TEST(LayoutExportacao, LarguraFixa) {
    auto l = TLayoutTeste::Novo(
        [](TLayoutTeste& t) {
            t.Campo(1, QStringLiteral("NOME"), tclString, 5, 0, QString(), QStringLiteral(" "));
            t.Campo(2, QStringLiteral("QTD"), tclInteger, 4, 0, QString(), QStringLiteral("0"),
                    opEsquerda);
            t.Campo(3, QStringLiteral("FALTA"), tclString, 3, 0, QStringLiteral("ZZ"),
                    QStringLiteral("*"), opEsquerda);
            t.Campo(4, QStringLiteral("OBS"), tclString, 3, 0, QString(), QStringLiteral("."),
                    opDireita, 0, true);
        },
        QString());
    auto ds = DadosExportacao();
    ds->Append();
    ds->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("ABCDEFG"));
    ds->FieldByName(QStringLiteral("qtd"))->SetAsInteger(7);
    ds->FieldByName(QStringLiteral("obs"))->SetAsString(QStringLiteral("fica de fora"));
    ds->Post();
    EXPECT_EQ(l->Exportarlinha(ds.get()), QStringLiteral("ABCDE0007*ZZ"));
}

// The export writes numbers into one buffer reused from value to value: each text must be the
// one the formatting functions give, whatever the buffer held before.
TEST(LayoutExportacao, NumerosNoBufferIguaisAosDaFormatacao) {
    QRandomGenerator gerador(20240305);
    std::vector<double> valores = {0.0,
                                   -0.0,
                                   1.0,
                                   -1.0,
                                   0.1 + 0.2,
                                   1e15,
                                   999999999999999.0,
                                   1e16,
                                   123456789012345678.0,
                                   1e-4,
                                   0.00012345,
                                   1e-5,
                                   -1.5e-7,
                                   5e-324,
                                   1.7976931348623157e308,
                                   2.675,
                                   1234.5,
                                   100.0,
                                   0.5,
                                   1e21,
                                   std::nan(""),
                                   INFINITY,
                                   -INFINITY};
    for (int i = 0; i < 20000; ++i) {
        quint64 bits = gerador.generate64();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        valores.push_back(d);
        // Decimal values as files carry them: a few integer and decimal digits.
        const double casas = std::pow(10.0, gerador.bounded(7));
        valores.push_back(double(qint64(gerador.generate64() % 100000000000ULL) - 50000000000LL) /
                          casas);
    }
    QString buffer;
    for (double v : valores) {
        LayoutNumeros::EscreverFloat(buffer, v);
        ASSERT_EQ(buffer, FloatToStr(v)) << v;
    }
    for (int i = 0; i < 20000; ++i) {
        const Currency c =
            Currency::FromRaw(qint64(gerador.generate64() % 2000000000000ULL) - 1000000000000LL);
        const int decimais = int(gerador.bounded(7));
        LayoutNumeros::EscreverMoeda(buffer, c, decimais);
        ASSERT_EQ(buffer, LayoutNumeros::FormatarMoeda(c, decimais)) << c.ToString().toStdString();
        LayoutNumeros::EscreverInteiro(buffer, c.Raw());
        ASSERT_EQ(buffer, QString::number(c.Raw()));
    }
    for (const QDate& d : {QDate(2024, 3, 5), QDate(999, 12, 31), QDate(1, 1, 1), QDate()}) {
        LayoutNumeros::EscreverData(buffer, d);
        EXPECT_EQ(buffer, LayoutNumeros::TextoData(d));
    }
    // Dates worked out from the day number, and read back from their text: every day around
    // today's century, then a stride through the four-digit years.
    std::vector<QDate> datas;
    for (QDate d(1899, 12, 1); d <= QDate(2101, 3, 1); d = d.addDays(1))
        datas.push_back(d);
    for (QDate d(1000, 1, 1); d <= QDate(9999, 12, 31); d = d.addDays(97))
        datas.push_back(d);
    datas.push_back(QDate(9999, 12, 31));
    for (const QDate& d : datas) {
        LayoutNumeros::EscreverData(buffer, d);
        ASSERT_EQ(buffer, DateToStr(d)) << d.toJulianDay();
        ASSERT_EQ(LayoutNumeros::LerDataCompleta(buffer), d) << buffer.toStdString();
    }
    // A text the short reader does not take is left to the general reader.
    for (const char* texto : {"29/02/2023", "31/04/2024", "00/01/2024", "01/13/2024", "1/02/2024",
                              "01/02/24", "01-02-2024", "01/02/2024 ", "01/02/0000", "0a/02/2024"})
        EXPECT_FALSE(LayoutNumeros::LerDataCompleta(QString::fromLatin1(texto)).isValid()) << texto;
}

}  // namespace

namespace {

// A hook that marks the name and notes each field it is called for; FormataNaExportacao lets
// through the fields given (every field when none is given).
class TLayoutGancho : public TLayoutTeste {
  public:
    TLayoutGancho(TDefinir definir, QStringList filtro)
        : TLayoutTeste(std::move(definir)), filtro_(std::move(filtro)) {}
    QStringList Chamadas;

  protected:
    void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) override {
        Chamadas << NomeCampo;
        if (NomeCampo == QLatin1String("NOME") && !Valor.endsWith(u'!'))
            Valor += u'!';
    }
    bool FormataNaExportacao(const QString& NomeCampo) const override {
        return filtro_.isEmpty() || filtro_.contains(NomeCampo);
    }

  private:
    QStringList filtro_;
};

}  // namespace

// The fields a hook says it leaves alone skip it, and their line is the one the hook on every
// field writes.
TEST(LayoutExportacao, GanchoSoNosCamposQueFormata) {
    auto linha = [](const QStringList& filtro, QStringList& chamadas) {
        auto l = TLayoutBase::Criar<TLayoutGancho>(CamposExportacao, filtro);
        l->SetTipoSeparadorCampos(QStringLiteral("|"));
        l->SetTipoInicializadorLinha(QStringLiteral("|"));
        l->SetTipoFinalizadorLinha(QStringLiteral("|"));
        auto ds = DadosExportacao();
        ds->Append();
        ds->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("ANA"));
        ds->FieldByName(QStringLiteral("valor"))->SetAsString(QStringLiteral("12,5"));
        ds->FieldByName(QStringLiteral("qtd"))->SetAsInteger(3);
        ds->Post();
        const QString texto = l->Exportarlinha(ds.get());
        chamadas = l->Chamadas;
        return texto;
    };
    QStringList todas;
    QStringList filtradas;
    const QString esperada = linha({}, todas);
    EXPECT_EQ(esperada, QStringLiteral("|X001|ANA!||12,50||00003||"));
    EXPECT_EQ(todas.size(), 16);
    EXPECT_EQ(linha({QStringLiteral("NOME")}, filtradas), esperada);
    EXPECT_EQ(filtradas, (QStringList{QStringLiteral("NOME"), QStringLiteral("NOME")}));
}
