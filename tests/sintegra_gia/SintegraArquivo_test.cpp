// The SINTEGRA file of the fixture's establishment written through the driver: the records of
// the period, their order, the totals of record 90, the ISO-8859-1 bytes, and the runs that
// must leave no file.

#include "TesteBanco.h"
#include "TesteSintegra.h"

using namespace TesteSintegraDados;

namespace {

QStringList Tipos(const QStringList& Linhas) {
    QStringList t;
    for (const QString& l : Linhas)
        t << l.left(2);
    return t;
}

}  // namespace

class SintegraArquivo : public TesteSintegra {};

TEST_F(SintegraArquivo, MesSoComDuasCanceladasProprias) {
    const QStringList l = Exportar(QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_EQ(Texto(Tipos(l)), Texto(QStringList{"10", "11", "50", "50", "90"}))
        << l.join('\n').toStdString();
    for (const QString& s : l)
        EXPECT_EQ(s.size(), 126) << s.toStdString();
    for (const QString& s : DoTipo(l, QStringLiteral("50"))) {
        EXPECT_EQ(Campo(s, 3, 16), QString(14, u'0'));
        EXPECT_EQ(Campo(s, 17, 30), QString(14, u' '));
        EXPECT_EQ(Campo(s, 39, 40), QStringLiteral("  "));
        EXPECT_EQ(Campo(s, 52, 55), QStringLiteral("0000"));
        EXPECT_EQ(Campo(s, 56, 56), QStringLiteral("P"));
        EXPECT_EQ(Campo(s, 126, 126), QStringLiteral("S"));
    }
    EXPECT_EQ(Campo(l[2], 31, 38), QStringLiteral("20240403"));
    EXPECT_EQ(Campo(l[3], 46, 51), QStringLiteral("000101"));
    const QString r90 = l.last();
    EXPECT_EQ(Campo(r90, 31, 90), QStringLiteral("5000000002540000000060000000007400000000"
                                                 "75000000009900000005"));
    EXPECT_EQ(Campo(r90, 126, 126), QStringLiteral("1"));

    // Record 10: the period, the codes and the establishment's own fax (not its accountant's);
    // record 11 without contact, with the establishment's phone.
    const QString r10 = l[0];
    EXPECT_EQ(Campo(r10, 3, 16), kContribuinte);
    EXPECT_EQ(Campo(r10, 66, 97), QStringLiteral("São Paulo").leftJustified(30) + "SP");
    EXPECT_EQ(Campo(r10, 98, 107), QStringLiteral("1132145678"));
    EXPECT_EQ(Campo(r10, 108, 126), QStringLiteral("2024040120240430331"));
    EXPECT_EQ(Campo(l[1], 87, 126), QStringLiteral("S/C").leftJustified(28) + "011987654321");
}

TEST_F(SintegraArquivo, CanceladaForaDoPrazoDenegadaOuInutilizadaSemValores) {
    // One of April's two cancelled NF-e cancelled late, denied or voided: a record 50 of zero
    // values with its own letter, as the cancelled one.
    const auto situacao = [](const char* Situacao) {
        TesteBanco::Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET cod_fsituacao = '%1' "
                                            "WHERE cod_fdocto_fiscal = 7")
                                 .arg(QLatin1String(Situacao)));
    };
    const struct {
        const char* Situacao;
        const char* Letra;
    } casos[] = {{"03", "X"}, {"04", "2"}, {"05", "4"}};
    for (const auto& c : casos) {
        situacao(c.Situacao);
        const QStringList l =
            DoTipo(Exportar(QDate(2024, 4, 1), QDate(2024, 4, 30)), QStringLiteral("50"));
        ASSERT_EQ(l.size(), 2) << c.Situacao;
        QStringList letras;
        for (const QString& s : l) {
            letras << Campo(s, 126, 126);
            EXPECT_EQ(Campo(s, 57, 125).count(u'0'), 69) << c.Situacao << s.toStdString();
        }
        QStringList esperadas{QLatin1String(c.Letra), QStringLiteral("S")};
        letras.sort();
        esperadas.sort();
        EXPECT_EQ(letras, esperadas) << c.Situacao;
    }
    situacao("02");
}

TEST_F(SintegraArquivo, LatinUmSemCaracteresDe0x80a0x9F) {
    const QStringList l = Exportar(QDate(2024, 4, 1), QDate(2024, 4, 30));
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(Campo(l[0], 31, 65), QStringLiteral("Comercial \"Aurora\" - Matriz Paulist"));
    for (char b : bytes_)
        EXPECT_FALSE(uchar(b) >= 0x80 && uchar(b) <= 0x9F) << int(uchar(b));
    // "São Paulo" in ISO-8859-1: one byte for the ã.
    EXPECT_TRUE(bytes_.contains(QByteArray("S\xE3o Paulo")));
}

TEST_F(SintegraArquivo, DesfazimentoEscreve5) {
    const QStringList l =
        Exportar(QDate(2024, 4, 1), QDate(2024, 4, 30), kContribuinte, tfDesfazimento);
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(Campo(l[0], 126, 126), QStringLiteral("5"));
    EXPECT_EQ(TBlocoSintegra::StringToTipoFinalidade(QStringLiteral("5")), tfDesfazimento);
    EXPECT_EQ(TBlocoSintegra::TipoFinalidadeToDescricao(tfDesfazimento),
              QStringLiteral("5 - Desfazimento"));
    EXPECT_THROW(TBlocoSintegra::StringToTipoFinalidade(QStringLiteral("4")), EVorstalAlert);
}

TEST_F(SintegraArquivo, DocumentosItensInventarioEProdutos) {
    const QStringList l = Exportar(QDate(2024, 1, 1), QDate(2024, 1, 31));
    for (const QString& s : l)
        EXPECT_EQ(s.size(), 126) << s.toStdString();
    // Number 1234567 is written 234567; the complementary document (situation 06) is a normal
    // one of its date.
    const QStringList r50 = DoTipo(l, QStringLiteral("50"));
    ASSERT_EQ(r50.size(), 4) << r50.join('\n').toStdString();
    EXPECT_EQ(Campo(r50[0], 46, 51), QStringLiteral("234567"));
    EXPECT_EQ(Campo(r50[0], 122, 125), QStringLiteral("0700"));
    // The total of the rate: the goods' gross value less the item's discount (50,00 - 1,00).
    EXPECT_EQ(Campo(r50[0], 57, 69), QStringLiteral("0000000004900"));
    EXPECT_EQ(Campo(r50[1], 122, 125), QStringLiteral("1800"));
    EXPECT_EQ(Campo(r50[1], 57, 69), QStringLiteral("0000000011500"));
    EXPECT_EQ(Campo(r50[1], 39, 40), QStringLiteral("RJ"));
    EXPECT_EQ(Campo(r50[2], 46, 69), QStringLiteral("0000165102P0000000000100"));
    EXPECT_EQ(Campo(r50[2], 126, 126), QStringLiteral("N"));
    // The third-party entry: exempt participant, its state, blank series, its entry date.
    EXPECT_EQ(Campo(r50[3], 17, 45), QStringLiteral("ISENTO        20240112SP55   "));
    EXPECT_EQ(Campo(r50[3], 46, 56), QStringLiteral("0000151102T"));

    // Items numbered per document: 1, 2, 3, then the next document from 1.
    const QStringList r54 = DoTipo(l, QStringLiteral("54"));
    ASSERT_EQ(r54.size(), 5);
    QStringList numeros;
    for (const QString& s : r54)
        numeros << Campo(s, 22, 27) + ":" + Campo(s, 35, 37);
    EXPECT_EQ(Texto(numeros), Texto(QStringList{"000016:001", "234567:001", "234567:002",
                                                "234567:003", "000015:001"}));
    EXPECT_EQ(Campo(r54[1], 52, 62), QStringLiteral("00000001500"));
    // The goods value without the IPI, which has its own field.
    EXPECT_EQ(Campo(r54[1], 63, 74), QStringLiteral("000000010000"));

    // Inventory of the last day, moved products only; products of documents and coupons.
    const QStringList r74 = DoTipo(l, QStringLiteral("74"));
    ASSERT_EQ(r74.size(), 1);
    EXPECT_EQ(Campo(r74[0], 3, 50),
              QStringLiteral("20240131P001          00000000015000000000015000"));
    EXPECT_EQ(Campo(r74[0], 51, 51), QStringLiteral("1"));
    QStringList produtos;
    for (const QString& s : DoTipo(l, QStringLiteral("75")))
        produtos << Campo(s, 19, 32).trimmed();
    EXPECT_EQ(Texto(produtos), Texto(QStringList{"P001", "P002", "P003", "P004"}));

    const QString r90 = l.last();
    EXPECT_EQ(Campo(r90, 33, 40), QStringLiteral("00000004"));
    EXPECT_EQ(Campo(r90, 43, 50), QStringLiteral("00000005"));
    EXPECT_EQ(Campo(r90, 53, 60), QStringLiteral("00000011"));
    EXPECT_EQ(Campo(r90, 63, 70), QStringLiteral("00000001"));
    EXPECT_EQ(Campo(r90, 73, 80), QStringLiteral("00000004"));
    EXPECT_EQ(Campo(r90, 83, 90), QString::number(l.size()).rightJustified(8, u'0'));
}

TEST_F(SintegraArquivo, SemEcfESemInventario) {
    const QStringList l =
        Exportar(QDate(2024, 1, 1), QDate(2024, 1, 31), kContribuinte, tfNormal, false, false);
    EXPECT_TRUE(DoTipo(l, QStringLiteral("60")).isEmpty());
    EXPECT_TRUE(DoTipo(l, QStringLiteral("74")).isEmpty());
    QStringList produtos;
    for (const QString& s : DoTipo(l, QStringLiteral("75")))
        produtos << Campo(s, 19, 32).trimmed();
    EXPECT_EQ(Texto(produtos), Texto(QStringList{"P001", "P002"}));
    EXPECT_EQ(Campo(l.last(), 51, 80), QStringLiteral("600000000074000000007500000002"));
}

TEST_F(SintegraArquivo, SemContabilistaTemFaxZerado) {
    const QStringList l = Exportar(QDate(2024, 1, 1), QDate(2024, 1, 31), kSemContabilista);
    ASSERT_EQ(Texto(Tipos(l)), Texto(QStringList{"10", "11", "90"}));
    EXPECT_EQ(Campo(l[0], 98, 107), QStringLiteral("0000000000"));
}

TEST_F(SintegraArquivo, SemMunicipioFalhaSemDeixarArquivo) {
    // An older file of the same name stays as it was.
    const QString caminho = pasta_.Caminho() + QStringLiteral("sintegra.txt");
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo\n");
    }
    try {
        Exportar(QDate(2024, 1, 1), QDate(2024, 1, 31), kSemMunicipio);
        FAIL() << "sem erro";
    } catch (const EVorstalError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Registro 10 não gerado: o município 9900000 do "
                                            "estabelecimento 47111222000351 não está cadastrado."));
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("antigo\n"));
    EXPECT_EQ(Texto(QDir(pasta_.Caminho()).entryList(QDir::Files)), "sintegra.txt");

    try {
        Exportar(QDate(2024, 1, 1), QDate(2024, 1, 31), QStringLiteral("47111222000999"));
        FAIL() << "sem erro";
    } catch (const EVorstalError& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("47111222000999 não está cadastrado")))
            << e.Message.toStdString();
    }
}

// A document's freight, insurance and other expenses are its records 54 of items 991, 992 and
// 999, so that its records 54 add up to its records 50: kept in the header only (March) or
// carried by the items (January, with a discount and IPI). March's discount of 20,00 is the
// header's alone: its record 54 takes it as the item's share, as record 50's value does.
TEST_F(SintegraArquivo, Sintegra54Completo) {
    TesteBanco::Executar(QStringLiteral(
        "UPDATE tab_fdocto_fiscal SET vlr_frete = 10, vlr_seguro = 5, vlr_outras_despesas = 3,"
        " vlr_desconto = 20 WHERE cod_fcontribuinte = '47111222000190' AND cod_fdocto_fiscal = 5;"
        "UPDATE tab_fdocto_fiscal SET vlr_frete = 12, vlr_seguro = 2"
        " WHERE cod_fcontribuinte = '47111222000190' AND cod_fdocto_fiscal = 1;"
        "UPDATE tab_fdocto_fiscal_item SET vlr_frete = (CASE cod_fdocto_fiscal_item WHEN 1 THEN 7"
        " ELSE 5 END), vlr_outras_despesas = (CASE cod_fdocto_fiscal_item WHEN 3 THEN 4 END)"
        " WHERE cod_fcontribuinte = '47111222000190' AND cod_fdocto_fiscal = 1"
        " AND cod_fdocto_fiscal_item IN (1, 3)"));
    const struct {
        QDate Inicio;
        const char* Numero;
        QStringList Acessorios;  // item:value of the records 991, 992, 999
        qint64 Desconto;         // the records' discounts, in cents
    } casos[] = {
        {QDate(2024, 3, 1),
         "000021",
         {"991:000000001000", "992:000000000500", "999:000000000300"},
         2000},
        {QDate(2024, 1, 1),
         "234567",
         {"991:000000001200", "992:000000000200", "999:000000000400"},
         100},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Numero);
        const QStringList l = Exportar(c.Inicio, c.Inicio.addMonths(1).addDays(-1));
        qint64 soma50 = 0;
        for (const QString& s : DoTipo(l, QStringLiteral("50")))
            if (Campo(s, 46, 51) == QLatin1String(c.Numero))
                soma50 += Campo(s, 57, 69).toLongLong();
        qint64 soma54 = 0, desconto = 0;
        QStringList acessorios;
        for (const QString& s : DoTipo(l, QStringLiteral("54"))) {
            if (Campo(s, 22, 27) != QLatin1String(c.Numero))
                continue;
            EXPECT_EQ(s.size(), 126) << s.toStdString();
            soma54 += Campo(s, 63, 74).toLongLong() - Campo(s, 75, 86).toLongLong() +
                      Campo(s, 111, 122).toLongLong();
            desconto += Campo(s, 75, 86).toLongLong();
            if (Campo(s, 35, 37).startsWith(u'9'))
                acessorios << Campo(s, 35, 37) + ":" + Campo(s, 63, 74);
        }
        EXPECT_EQ(Texto(acessorios), Texto(c.Acessorios));
        EXPECT_GT(soma50, 0);
        EXPECT_EQ(soma54, soma50);
        EXPECT_EQ(desconto, c.Desconto);
        // The register of record 90 counts them.
        EXPECT_EQ(Campo(l.last(), 43, 50).toInt(), DoTipo(l, QStringLiteral("54")).size());
    }
}
