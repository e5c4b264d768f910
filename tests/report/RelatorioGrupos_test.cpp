// Group bands and sums: a header before each group, a footer after it with the group's sum, and
// the whole sum in the summary; a group band over a field its dataset lacks stops the print.

#include <gtest/gtest.h>

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_ModeloRelatorio.h"
#include "U_Relatorio.h"
#include "U_VorstalException.h"

namespace {

TModeloRelatorio Modelo(const char* condicao) {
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
    for (const TPaginaRelatorio& p : r.Preparar().Paginas)
        for (const TItemRelatorio& i : p.Itens)
            textos << i.Texto;
    EXPECT_EQ(textos, QStringList({"UF MG", "MG 1,10", "MG 2,20", "Total MG 3,30", "UF RJ",
                                   "RJ 0,05", "Total RJ 0,05", "Geral 3,35"}));

    TRelatorio sem;
    sem.DefinirModelo(Modelo("NAO_EXISTE"));
    sem.VincularDataSet(QStringLiteral("RDS_X"), &ds);
    EXPECT_THROW(sem.Preparar(), EVorstalError);
}
