// The register books print a document's identification on its first line only, and every
// line's own values (its accounting value too); the date text and the number tell one document
// from the next. A template without the date object prints every line whole.

#include <gtest/gtest.h>

#include <QDate>

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_ModeloRelatorio.h"
#include "U_RelViewLivroRegistrosEntSai.h"

namespace {

QByteArray Modelo(bool ComData) {
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relatorio formato="1" titulo="Livro Registro de Entradas">
  <Banda tipo="Dados" dataset="RDS_Entradas" altura="5">)";
    xml +=
        ComData
            ? R"(<Texto nome="mDtEnt" x="0" y="0" largura="20" altura="4">[RDS_Entradas."DTA"]</Texto>)"
            : R"(<Texto nome="mData" x="0" y="0" largura="20" altura="4">[RDS_Entradas."DTA"]</Texto>)";
    xml += R"(
    <Texto nome="mSer" x="22" y="0" largura="8" altura="4">[RDS_Entradas."SERIE"]</Texto>
    <Texto nome="mNumero" x="32" y="0" largura="20" altura="4">[RDS_Entradas."NUMERO"]</Texto>
    <Texto nome="mValContabil" x="54" y="0" largura="25" altura="4">[RDS_Entradas."CONTABIL"|#,##0.00]</Texto>
    <Texto nome="mCFOP" x="80" y="0" largura="12" altura="4">[RDS_Entradas."CFOP"]</Texto>
  </Banda>
</Relatorio>)";
    return xml;
}

void Linhas(TClientDataSet& ds) {
    ds.FieldDefs().Add(QStringLiteral("DTA"), ftString, 10);
    ds.FieldDefs().Add(QStringLiteral("SERIE"), ftString, 3);
    ds.FieldDefs().Add(QStringLiteral("NUMERO"), ftString, 9);
    ds.FieldDefs().Add(QStringLiteral("CONTABIL"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("CFOP"), ftString, 4);
    ds.CreateDataSet();
    const struct {
        const char* dta;
        const char* num;
        double valor;
        const char* cfop;
    } linhas[] = {{"05/02/2024", "123", 1000.0, "1102"},
                  {"05/02/2024", "123", 1000.0, "1403"},
                  {"06/02/2024", "123", 500.0, "1102"}};
    for (const auto& l : linhas) {
        ds.Append();
        ds.FieldByName(QStringLiteral("DTA"))->SetAsString(QString::fromLatin1(l.dta));
        ds.FieldByName(QStringLiteral("SERIE"))->SetAsString(QStringLiteral("1"));
        ds.FieldByName(QStringLiteral("NUMERO"))->SetAsString(QString::fromLatin1(l.num));
        ds.FieldByName(QStringLiteral("CONTABIL"))->SetAsFloat(l.valor);
        ds.FieldByName(QStringLiteral("CFOP"))->SetAsString(QString::fromLatin1(l.cfop));
        ds.Post();
    }
}

// The texts of each printed line, joined by "|".
QStringList Impressas(bool ComData) {
    TClientDataSet ds;
    Linhas(ds);
    TF_RelViewLivroRegistrosEntSai view;
    view.RPT_RegistrosEntSai.DefinirModelo(
        TModeloRelatorio::CarregarXml(Modelo(ComData), QStringLiteral("teste"), QString()));
    view.VincularDataSet(QStringLiteral("RDS_Entradas"), &ds);
    const TRelatorioPreparado r = view.Diagramar();
    QStringList linhas;
    for (const TPaginaRelatorio& p : r.Paginas)
        for (const TBandaRelatorio& b : p.Bandas) {
            QStringList textos;
            for (int i = b.Inicio; i < b.Fim; ++i)
                textos << p.Itens[std::size_t(i)].Texto;
            linhas << textos.join(QLatin1Char('|'));
        }
    return linhas;
}

}  // namespace

TEST(LivroRegistroSupressao, IdentificacaoNaPrimeiraLinhaValoresEmTodas) {
    const struct {
        bool comData;
        QStringList esperado;
    } casos[] = {
        {true,
         {QStringLiteral("05/02/2024|1|123|1.000,00|1102"), QStringLiteral("1.000,00|1403"),
          QStringLiteral("06/02/2024|1|123|500,00|1102")}},
        {false,
         {QStringLiteral("05/02/2024|1|123|1.000,00|1102"),
          QStringLiteral("05/02/2024|1|123|1.000,00|1403"),
          QStringLiteral("06/02/2024|1|123|500,00|1102")}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Impressas(c.comData), c.esperado) << "mDtEnt: " << c.comData;
}
