// Group bands and sums: a header before each group, a footer after it with the group's sum, and
// the whole sum in the summary; a group band over a field its dataset lacks stops the print.

#include <gtest/gtest.h>

#include <tuple>

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_ModeloRelatorio.h"
#include "U_Relatorio.h"
#include "U_VorstalException.h"

namespace {

// Puts the same field name into the group header and footer, so both bands break on the same
// condition, and a wrong name makes both invalid at once.
TModeloRelatorio Modelo(const char* condicao) {
    // Each raw string stops right after the opening quote of condicao and the next begins with its
    // closing quote. Within the template no closing parenthesis may stand directly before a quote,
    // since that would end the string early.
    const QByteArray xml = QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<Relatorio formato="1">
  <Banda tipo="CabecalhoGrupo" dataset="RDS_X" condicao=")") +
                           condicao + R"(" altura="5">
    <Texto x="0" y="0" largura="50" altura="4">UF [RDS_X."UF"]</Texto>
  </Banda>
  <Banda tipo="Dados" dataset="RDS_X" altura="5">
    <Texto x="0" y="0" largura="50" altura="4">[RDS_X."UF"] [RDS_X."VLR"|#,##0.00]</Texto>
  </Banda>
  <Banda tipo="RodapeGrupo" dataset="RDS_X" condicao=")" +
                           condicao + R"(" altura="5">
    <Texto x="0" y="0" largura="50" altura="4">Total [RDS_X."UF"] [SOMA(RDS_X."VLR")|#,##0.00]</Texto>
  </Banda>
  <Banda tipo="Sumario" altura="5">
    <Texto x="0" y="0" largura="50" altura="4">Geral [SOMA(RDS_X."VLR")|#,##0.00]</Texto>
  </Banda>
</Relatorio>)";
    return TModeloRelatorio::CarregarXml(xml, QStringLiteral("grupos"), QString());
}

}  // namespace

TEST(RelatorioGrupos, CabecalhoRodapeESomas) {
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("UF"), ftString, 2);
    ds.FieldDefs().Add(QStringLiteral("VLR"), ftFloat);
    ds.CreateDataSet();
    // Only the first element names std::pair; it fixes the type for the bare brace lists after it.
    // The two MG rows are adjacent and so form one group.
    for (const auto& [uf, v] : {std::pair{"MG", 1.10}, {"MG", 2.20}, {"RJ", 0.05}}) {
        ds.Append();
        ds.FieldByName(QStringLiteral("UF"))->SetAsString(QString::fromLatin1(uf));
        ds.FieldByName(QStringLiteral("VLR"))->SetAsFloat(v);
        ds.Post();
    }
    TRelatorio r;
    r.DefinirModelo(Modelo("UF"));
    r.VincularDataSet(QStringLiteral("RDS_X"), &ds);
    QStringList textos;
    // Paginas is a data member, so binding the loop to it keeps the temporary report alive until
    // the loop ends.
    for (const TPaginaRelatorio& p : r.Preparar().Paginas)
        for (const TItemRelatorio& i : p.Itens)
            textos << i.Texto;
    // Group sums start again at each group: 1.10 + 2.20 = 3.30 for MG, then 0.05 for RJ, while the
    // summary keeps the total of 3.35. The MG footer still shows MG although the next row is
    // already RJ.
    EXPECT_EQ(textos, QStringList({"UF MG", "MG 1,10", "MG 2,20", "Total MG 3,30", "UF RJ",
                                   "RJ 0,05", "Total RJ 0,05", "Geral 3,35"}));

    TRelatorio sem;
    sem.DefinirModelo(Modelo("NAO_EXISTE"));
    sem.VincularDataSet(QStringLiteral("RDS_X"), &ds);
    // The dataset is the same valid one, so only the condition can fail. Loading the model and
    // binding stay outside the check: the error must come from preparing.
    EXPECT_THROW(sem.Preparar(), EVorstalError);
}

// A detail band prints under each master row the detail rows of that row alone; the master's
// footer sums the details printed in its group; a hook hides a named band or changes its height.
TEST(RelatorioGrupos, DetalhePorLinhaDoMestreEBandaOcultaPeloGancho) {
    // In ligacao the detail's field stands left and the master's right: DOC belongs to RDS_D, NUM
    // to RDS_M. The footer groups by UF without any matching header band.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relatorio formato="1">
  <Banda tipo="Dados" dataset="RDS_M" nome="Mestre" altura="5">
    <Texto x="0" y="0" largura="50" altura="4">Nota [RDS_M."NUM"]</Texto>
  </Banda>
  <Banda tipo="Dados" dataset="RDS_D" nome="Detalhe" mestre="RDS_M" ligacao="DOC=NUM" altura="5">
    <Texto x="0" y="0" largura="50" altura="4">[RDS_D."PROD"] [RDS_D."VLR"|#,##0.00]</Texto>
  </Banda>
  <Banda tipo="RodapeGrupo" dataset="RDS_M" condicao="UF" altura="5">
    <Texto x="0" y="0" largura="50" altura="4">Itens [SOMA(RDS_D."VLR")|#,##0.00]</Texto>
  </Banda>
</Relatorio>)";
    TClientDataSet m;
    m.FieldDefs().Add(QStringLiteral("NUM"), ftInteger);
    m.FieldDefs().Add(QStringLiteral("UF"), ftString, 2);
    m.CreateDataSet();
    TClientDataSet d;
    d.FieldDefs().Add(QStringLiteral("DOC"), ftInteger);
    d.FieldDefs().Add(QStringLiteral("PROD"), ftString, 10);
    d.FieldDefs().Add(QStringLiteral("VLR"), ftFloat);
    d.CreateDataSet();
    // Both master rows share UF MG, so they form one group and the footer prints once, after the
    // second.
    for (int n : {501, 502}) {
        m.Append();
        m.FieldByName(QStringLiteral("NUM"))->SetAsInteger(n);
        m.FieldByName(QStringLiteral("UF"))->SetAsString(QStringLiteral("MG"));
        m.Post();
    }
    // The rows of document 501 lie on both sides of the one for 502, so a detail band that stopped
    // at the first non-matching row would lose Mesa.
    for (const auto& [doc, prod, v] :
         {std::tuple{501, "Cadeira", 1.0}, {502, "Lousa", 2.0}, {501, "Mesa", 4.0}}) {
        d.Append();
        d.FieldByName(QStringLiteral("DOC"))->SetAsInteger(doc);
        d.FieldByName(QStringLiteral("PROD"))->SetAsString(QString::fromLatin1(prod));
        d.FieldByName(QStringLiteral("VLR"))->SetAsFloat(v);
        d.Post();
    }
    TRelatorio r;
    r.DefinirModelo(TModeloRelatorio::CarregarXml(xml, QStringLiteral("detalhe"), QString()));
    r.VincularDataSet(QStringLiteral("RDS_M"), &m);
    r.VincularDataSet(QStringLiteral("RDS_D"), &d);
    // Prepares afresh on every call and holds the report by reference, so hooks set later take
    // effect in later calls.
    const auto textos = [&r] {
        QStringList t;
        for (const TPaginaRelatorio& p : r.Preparar().Paginas)
            for (const TItemRelatorio& i : p.Itens)
                t << i.Texto;
        return t;
    };
    // The footer adds the details of both masters: 1 + 4 + 2 = 7.
    EXPECT_EQ(textos(), QStringList({"Nota 501", "Cadeira 1,00", "Mesa 4,00", "Nota 502",
                                     "Lousa 2,00", "Itens 7,00"}));

    // Captured by reference in the hook, so changing it later shows the band again without setting
    // a new hook.
    bool mostrar = false;
    std::vector<double> alturas;
    r.OnBeforePrint = [&](TBandaImpressa& b) {
        if (b.Nome == QLatin1String("Detalhe"))
            b.Visivel = mostrar;
        else if (b.Nome == QLatin1String("Mestre"))
            b.Altura = 9;
    };
    r.OnAfterPrint = [&](TBandaImpressa& b) {
        if (b.Nome == QLatin1String("Mestre"))
            alturas.push_back(b.Altura);
    };
    // A hidden band adds nothing to the sums: the footer falls from 7,00 to 0,00 although the
    // detail rows still exist.
    EXPECT_EQ(textos(), QStringList({"Nota 501", "Nota 502", "Itens 0,00"}));
    const TRelatorioPreparado p = r.Preparar();
    // Guards the two index accesses below. With the details hidden, the first two printed bands
    // are the two master rows.
    ASSERT_GE(p.Paginas.front().Bandas.size(), 2u);
    EXPECT_DOUBLE_EQ(p.Paginas.front().Bandas[0].Altura, 9);
    // The distance between the tops proves that layout follows the hook's height; with the
    // template's height it would be 5.
    EXPECT_DOUBLE_EQ(p.Paginas.front().Bandas[1].Topo - p.Paginas.front().Bandas[0].Topo, 9);
    EXPECT_FALSE(alturas.empty());
    mostrar = true;
    EXPECT_EQ(textos().size(), 6);

    // A link to a field the detail lacks stops the print.
    TRelatorio falha;
    // Works on a copy, so the link is the only difference from the template that printed correctly
    // above.
    QByteArray ruim = xml;
    ruim.replace("DOC=NUM", "NAO=NUM");
    falha.DefinirModelo(TModeloRelatorio::CarregarXml(ruim, QStringLiteral("ruim"), QString()));
    falha.VincularDataSet(QStringLiteral("RDS_M"), &m);
    falha.VincularDataSet(QStringLiteral("RDS_D"), &d);
    EXPECT_THROW(falha.Preparar(), EVorstalError);
}
