// The SINTEGRA record layouts on their own: every line is 126 characters whatever the values,
// and the value rules (dates, amounts, series, rates, contact) give the positions the file
// wants. Also run under LANG=C: nothing follows the machine's locale.

#include <gtest/gtest.h>

#include <QMap>
#include <functional>
#include <memory>

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LayOutSintegra.h"

namespace {

using TValores = QMap<QString, QString>;

// The line of a layout for one row whose columns, all texts, are named after its fields (the
// named ones take the given values, the others stay empty). The CR is checked and taken off.
template <class T>
QString Linha(const TValores& Valores, TTipoProcessamentoSintegra Versao = tpsAteConvVersaoAtual) {
    auto layout = TLayoutBase::Criar<T>(Versao);
    layout->SetTipoSeparadorCampos(QString());
    layout->SetTipoFinalizadorLinha(QStringLiteral("\r"));
    TClientDataSet ds;
    TClientDataSet* dados = layout->DataSetLayOut();
    for (int i = 0; i < dados->FieldCount(); ++i)
        ds.FieldDefs().Add(dados->Fields(i)->FieldName(), ftString, 300);
    if (ds.FieldDefs().Count() == 0)
        ds.FieldDefs().Add(QStringLiteral("QUALQUER"), ftString, 1);
    ds.CreateDataSet();
    ds.Append();
    for (auto it = Valores.cbegin(); it != Valores.cend(); ++it)
        ds.FieldByName(it.key())->SetAsString(it.value());
    ds.Post();
    QString l = layout->Exportarlinha(&ds);
    EXPECT_TRUE(l.endsWith(u'\r')) << l.toStdString();
    l.chop(1);
    return l;
}

// Every field of the layout set to the same text.
template <class T>
QString LinhaTodos(const QString& Valor) {
    auto layout = TLayoutBase::Criar<T>(tpsAteConvVersaoAtual);
    TValores v;
    for (int i = 0; i < layout->DataSetLayOut()->FieldCount(); ++i)
        v.insert(layout->DataSetLayOut()->Fields(i)->FieldName(), Valor);
    return Linha<T>(v);
}

// The line of one numeric value loaded into the layout's own row (amounts kept exact).
template <class T>
QString LinhaNumero(const QString& Campo, double Valor) {
    auto layout = TLayoutBase::Criar<T>(tpsAteConvVersaoAtual);
    layout->SetTipoFinalizadorLinha(QStringLiteral("\r"));
    TClientDataSet ds;
    ds.FieldDefs().Add(Campo, ftFloat);
    ds.CreateDataSet();
    ds.Append();
    ds.Fields(0)->SetAsFloat(Valor);
    ds.Post();
    layout->ImportarDataSet(&ds, false);
    layout->DataSetLayOut()->First();
    QString l = layout->Exportarlinha(layout->DataSetLayOut());
    l.chop(1);
    return l;
}

struct TTipoRegistro {
    const char* Nome;
    std::function<QString(const QString&)> Todos;
};

const TTipoRegistro kTipos[] = {
    {"10", LinhaTodos<TLayOutSintegraS010>},   {"11", LinhaTodos<TLayOutSintegraS011>},
    {"50", LinhaTodos<TLayOutSintegraS050>},   {"54", LinhaTodos<TLayOutSintegraS054>},
    {"60M", LinhaTodos<TLayOutSintegraS060M>}, {"60A", LinhaTodos<TLayOutSintegraS060A>},
    {"60I", LinhaTodos<TLayOutSintegraS060I>}, {"74", LinhaTodos<TLayOutSintegraS074>},
    {"75", LinhaTodos<TLayOutSintegraS075>},   {"90", LinhaTodos<TLayOutSintegraS090>},
};

}  // namespace

TEST(SintegraLayouts, TodoRegistroTem126CaracteresComValoresLongosOuVazios) {
    const QString longo(300, u'W');
    for (const TTipoRegistro& t : kTipos) {
        for (const QString& v : {longo, QString(), QStringLiteral("9/9"), QStringLiteral("7")}) {
            const QString l = t.Todos(v);
            EXPECT_EQ(l.size(), 126)
                << t.Nome << " [" << v.left(5).toStdString() << "] " << l.toStdString();
        }
    }
}

TEST(SintegraLayouts, RegrasDeValor) {
    struct TCaso {
        const char* Nome;
        QString Linha;
        int Pos;  // 1-based
        QString Esperado;
    };
    const TCaso casos[] = {
        // A 40-character name keeps its first 35.
        {"nome longo",
         Linha<TLayOutSintegraS010>({{"NOME", QStringLiteral("ABCDEFGHIJ").repeated(4)}}), 31,
         QStringLiteral("ABCDEFGHIJ").repeated(4).left(35)},
        {"data", Linha<TLayOutSintegraS010>({{"DT_INI", QStringLiteral("01/03/2024")}}), 108,
         QStringLiteral("20240301")},
        {"data ilegível", Linha<TLayOutSintegraS010>({{"DT_INI", QStringLiteral("31/02/2024")}}),
         108, QStringLiteral("00000000")},
        {"data ilegível 60A",
         Linha<TLayOutSintegraS060A>({{"DTA_MOVTO_ECF", QStringLiteral("xx/yy")}}), 4,
         QStringLiteral("00000000")},
        {"série 0", Linha<TLayOutSintegraS050>({{"SER", QStringLiteral("0")}}), 43,
         QStringLiteral("   ")},
        {"série 00", Linha<TLayOutSintegraS050>({{"SER", QStringLiteral("00")}}), 43,
         QStringLiteral("   ")},
        {"série 000", Linha<TLayOutSintegraS054>({{"SER", QStringLiteral("000")}}), 19,
         QStringLiteral("   ")},
        {"série vazia", Linha<TLayOutSintegraS054>({}), 19, QStringLiteral("   ")},
        {"série 1", Linha<TLayOutSintegraS050>({{"SER", QStringLiteral("1")}}), 43,
         QStringLiteral("1  ")},
        {"sem contato", Linha<TLayOutSintegraS011>({}), 87,
         QStringLiteral("S/C") + QString(25, u' ')},
        {"alíquota 7", Linha<TLayOutSintegraS060A>({{"TRIBUTACAO", QStringLiteral("7")}}), 32,
         QStringLiteral("0700")},
        {"alíquota 12", Linha<TLayOutSintegraS060I>({{"TRIBUTACAO", QStringLiteral("12")}}), 95,
         QStringLiteral("1200")},
        {"situação F", Linha<TLayOutSintegraS060A>({{"TRIBUTACAO", QStringLiteral("F")}}), 32,
         QStringLiteral("F   ")},
        {"cancelado", Linha<TLayOutSintegraS060A>({{"TRIBUTACAO", QStringLiteral("CANC")}}), 32,
         QStringLiteral("CANC")},
        {"quantidade 54", LinhaNumero<TLayOutSintegraS054>(QStringLiteral("QTD"), 1.5), 52,
         QStringLiteral("00000001500")},
        {"quantidade 74", LinhaNumero<TLayOutSintegraS074>(QStringLiteral("QTD"), 1.5), 25,
         QStringLiteral("0000000001500")},
        {"alíquota 50", LinhaNumero<TLayOutSintegraS050>(QStringLiteral("ALIQ_ICMS"), 18), 122,
         QStringLiteral("1800")},
        {"alíquota 50 vazia", Linha<TLayOutSintegraS050>({}), 122, QStringLiteral("0000")},
        {"valor 60M", LinhaNumero<TLayOutSintegraS060M>(QStringLiteral("VLR_BRUTO"), 1234.56), 58,
         QStringLiteral("0000000000123456")},
        {"fax vazio", Linha<TLayOutSintegraS010>({}), 98, QStringLiteral("0000000000")},
        {"total 90", Linha<TLayOutSintegraS090>({}), 81, QStringLiteral("9900000000")},
        {"último do 90", Linha<TLayOutSintegraS090>({}), 126, QStringLiteral("1")},
    };
    for (const TCaso& c : casos)
        EXPECT_EQ(c.Linha.mid(c.Pos - 1, c.Esperado.size()), c.Esperado)
            << c.Nome << ": " << c.Linha.toStdString();
}

TEST(SintegraLayouts, EstruturasAntigasNaoTemCamposECodigos) {
    EXPECT_EQ(Linha<TLayOutSintegraS010>({}, tpsAteConvICMS4001), QString());
    EXPECT_EQ(Linha<TLayOutSintegraS090>({}, tpsAteConvICMS14202), QString());
    for (const char* c : {"1", "2", "3"})
        EXPECT_EQ(TLayOutSintegra::TipoProcessamentoSintegraToString(
                      TLayOutSintegra::StringToTipoProcessamentoSintegra(QString::fromLatin1(c))),
                  QString::fromLatin1(c));
    EXPECT_THROW(TLayOutSintegra::StringToTipoProcessamentoSintegra(QStringLiteral("4")),
                 std::exception);
}
