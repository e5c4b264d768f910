// Texts decoded into shared blocks read and behave as QString::fromUtf8's.

#include <gtest/gtest.h>

#include "U_ConexaoBlocoTextos.h"

TEST(BlocoTextos, DecodesAsFromUtf8AndCuts) {
    // Ten thousand letters stand far above the other cases, which are a few dozen bytes at most.
    const QByteArray longo(10000, 'a');
    const QByteArray casos[] = {
        "simples",
        "ação é ü",
        "\xF0\x9F\x98\x80 fora do plano básico",
        "\xEF\xBB\xBF"
        "marca de ordem no início",
        "inválido \xC3 no meio",
        "sobrelongo \xC0\xAF",
        "substituto \xED\xA0\x80",
        "truncado \xE2\x82",
        "acima do limite \xF4\x90\x80\x80",
        longo,
        "exatamente oito!",
    };
    TBlocoTextos bloco;
    QList<QString> guardados;
    for (const QByteArray& c : casos) {
        SCOPED_TRACE(c.left(40).toStdString());
        // A last argument of 0 leaves the text whole; the 5 used further down keeps five UTF-16
        // units, so "simples" gives "simpl".
        const QString t = bloco.Texto(c.constData(), c.size(), 0);
        EXPECT_EQ(t, QString::fromUtf8(c));
        // Read through constData() because the terminator lies one position past the text's own
        // range.
        EXPECT_EQ(t.constData()[t.size()], QChar(u'\0'));
        EXPECT_EQ(bloco.Texto(c.constData(), c.size(), 5), QString::fromUtf8(c).left(5));
        // Kept beyond the loop, so the writes below can show whether a neighbour changes.
        guardados << t;
    }
    // Each text is its own: a change copies it; the others, the block's neighbours, stay.
    guardados[0].append(QStringLiteral(" mudado"));
    guardados[1][0] = QLatin1Char('A');
    EXPECT_EQ(guardados[0], QStringLiteral("simples mudado"));
    EXPECT_EQ(guardados[1], QStringLiteral("Ação é ü"));
    EXPECT_EQ(guardados[2], QString::fromUtf8(casos[2]));
    EXPECT_EQ(bloco.Texto("", 0, 0), QString());
}
