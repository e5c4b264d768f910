#include <gtest/gtest.h>

#include <QDate>

#include "U_ClientDataSet.h"

namespace {

// COD (integer), NOME (text), VALOR (float), DATA (date), UF (text): one row per line of the
// table; a null cell is an invalid QVariant.
struct Linha {
    qint64 Cod;
    QVariant Nome;
    QVariant Valor;
    QVariant Data;
    const char* Uf;
};

std::unique_ptr<TClientDataSet> DataSetCom(const std::vector<Linha>& linhas) {
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("COD"), ftInteger, 0, true);
    ds->FieldDefs().Add(QStringLiteral("NOME"), ftString, 20);
    ds->FieldDefs().Add(QStringLiteral("VALOR"), ftFloat);
    ds->FieldDefs().Add(QStringLiteral("DATA"), ftDate);
    ds->FieldDefs().Add(QStringLiteral("UF"), ftString, 2);
    ds->CreateDataSet();
    for (const Linha& l : linhas) {
        ds->Append();
        ds->FieldByName(QStringLiteral("COD"))->SetAsInteger(l.Cod);
        ds->FieldByName(QStringLiteral("NOME"))->SetValue(l.Nome);
        ds->FieldByName(QStringLiteral("VALOR"))->SetValue(l.Valor);
        ds->FieldByName(QStringLiteral("DATA"))->SetValue(l.Data);
        ds->FieldByName(QStringLiteral("UF"))->SetAsString(QString::fromLatin1(l.Uf));
        ds->Post();
    }
    return ds;
}

QList<qint64> Codigos(TClientDataSet& ds) {
    QList<qint64> r;
    for (ds.First(); !ds.Eof(); ds.Next())
        r << ds.FieldByName(QStringLiteral("COD"))->AsInteger();
    return r;
}

const std::vector<Linha> kLinhas = {
    {1, QStringLiteral("Bruno"), 10.5, QDate(2024, 3, 1), "SP"},
    {2, QStringLiteral("ana"), -2.0, QDate(2023, 12, 31), "RJ"},
    {3, QStringLiteral("Ávila"), 100.0, QVariant(), "SP"},
    {4, QVariant(), 10.5, QDate(2024, 3, 1), "SP"},
    {5, QStringLiteral("Carla"), QVariant(), QDate(2025, 1, 15), "RJ"},
    {6, QStringLiteral("Zé"), 7.25, QDate(2024, 3, 2), "SP"},
};

}  // namespace

TEST(ClientDataSetOrdem, DescendenteEmTextoNumeroEDataComNulosNoFim) {
    struct Caso {
        const char* Campo;
        QList<qint64> Ascendente;
        QList<qint64> Descendente;
    };
    // Texts in Portuguese order ("Ávila" with the A's, case ignored); equal keys keep the order
    // the rows were added in, in both directions.
    const Caso casos[] = {
        {"NOME", {4, 2, 3, 1, 5, 6}, {6, 5, 1, 3, 2, 4}},
        {"VALOR", {5, 2, 6, 1, 4, 3}, {3, 1, 4, 6, 2, 5}},
        {"DATA", {3, 2, 1, 4, 6, 5}, {5, 6, 1, 4, 2, 3}},
        {"UF;NOME", {2, 5, 4, 3, 1, 6}, {6, 1, 3, 4, 5, 2}},
    };
    for (const Caso& c : casos) {
        auto ds = DataSetCom(kLinhas);
        const QString campo = QString::fromLatin1(c.Campo);
        ds->SetIndexFieldNames(campo, true);
        EXPECT_TRUE(ds->IndexDescendente());
        EXPECT_EQ(ds->IndexFieldNames(), campo);
        EXPECT_EQ(Codigos(*ds), c.Descendente) << c.Campo;
        ds->SetIndexFieldNames(campo);
        EXPECT_FALSE(ds->IndexDescendente());
        EXPECT_EQ(Codigos(*ds), c.Ascendente) << c.Campo;
    }
}

TEST(ClientDataSetOrdem, DescendenteMantemFiltroCursorEAsLinhasEscondidas) {
    auto ds = DataSetCom(kLinhas);
    ds->SetOnFilterRecord(
        [](TClientDataSet& d) { return d.FieldByName(QStringLiteral("UF"))->AsString() == "SP"; });
    ds->SetFiltered(true);
    ds->Locate(QStringLiteral("COD"), 3);
    ds->SetIndexFieldNames(QStringLiteral("DATA"), true);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD"))->AsInteger(), 3) << "o cursor fica na linha";
    EXPECT_TRUE(ds->Filtered());
    EXPECT_EQ(Codigos(*ds), (QList<qint64>{6, 1, 4, 3}));

    // A new or edited row takes its place in the descending order; hidden rows stay hidden.
    ds->Append();
    ds->FieldByName(QStringLiteral("COD"))->SetAsInteger(7);
    ds->FieldByName(QStringLiteral("DATA"))->SetAsDate(QDate(2030, 1, 1));
    ds->FieldByName(QStringLiteral("UF"))->SetAsString(QStringLiteral("SP"));
    ds->Post();
    EXPECT_EQ(ds->RecNo(), 1);
    ds->Locate(QStringLiteral("COD"), 6);
    ds->Edit();
    ds->FieldByName(QStringLiteral("DATA"))->SetAsDate(QDate(2000, 1, 1));
    ds->Post();
    EXPECT_EQ(Codigos(*ds), (QList<qint64>{7, 1, 4, 6, 3}));

    // Nothing was lost behind the filter, and the order holds for every row.
    ds->SetFiltered(false);
    EXPECT_EQ(ds->RecordCount(), 7);
    EXPECT_EQ(Codigos(*ds), (QList<qint64>{7, 5, 1, 4, 2, 6, 3}));
}
