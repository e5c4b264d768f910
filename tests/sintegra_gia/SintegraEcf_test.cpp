// The ECF records of the SINTEGRA file: per Z reduction its 60M line, the day's 60A totals of
// its ECF (with the cancelled total when no cancelled coupon row carries it) and the 60I coupon
// items, and their share of record 90's total.

#include "TesteSintegra.h"

using namespace TesteSintegraDados;

namespace {

const QString kSerie = QStringLiteral("BE0123456789").leftJustified(20);

}  // namespace

class SintegraEcf : public TesteSintegra {};

TEST_F(SintegraEcf, ReducoesDeJaneiro) {
    const QStringList l = Exportar(QDate(2024, 1, 1), QDate(2024, 1, 31));
    const QStringList r60 = DoTipo(l, QStringLiteral("60"));
    QStringList resumo;
    for (const QString& s : r60)
        resumo << Campo(s, 1, 3) + ":" + Campo(s, 4, 11);
    EXPECT_EQ(Texto(resumo),
              Texto(QStringList{"60M:20240115", "60A:20240115", "60A:20240115", "60A:20240115",
                                "60A:20240115", "60I:20240115", "60I:20240115", "60I:20240115",
                                "60I:20240115", "60M:20240120", "60A:20240120"}))
        << r60.join('\n').toStdString();
    ASSERT_EQ(r60.size(), 11);

    // 60M: serial, ECF number, model, counters and totals.
    EXPECT_EQ(Campo(r60[0], 12, 89), kSerie + QStringLiteral("0012D") +
                                         QStringLiteral("001001001010000310002") +
                                         QStringLiteral("00000000000065000000000015000000"));
    // 60A: rates 18 and 7, the letter F, then the reduction's cancelled total.
    QStringList a;
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(Campo(r60[i], 12, 31), kSerie);
        a << Campo(r60[i], 32, 47);
    }
    EXPECT_EQ(Texto(a), Texto(QStringList{"1800000000003000", "0700000000002000",
                                          "F   000000001500", "CANC000000000500"}));
    // 60I: numbered per coupon; the ICMS base filled for the items taxed at a rate.
    QStringList i60;
    for (int i = 5; i <= 8; ++i)
        i60 << Campo(r60[i], 32, 56).trimmed() + "|" + Campo(r60[i], 57, 110);
    EXPECT_EQ(Texto(i60),
              Texto(QStringList{
                  "2D000101001P001|000000000200000000000015000000000030001800000000000540",
                  "2D000101002P002|000000000100000000000020000000000020000700000000000140",
                  "2D000102001P003|00000000030000000000000333000000000000F   000000000000",
                  "2D000102002P004|00000000010000000000000500000000000000F   000000000000",
              }));
    // A reduction with a cancelled total and no coupon: its own date and serial.
    EXPECT_EQ(Campo(r60[10], 1, 47),
              QStringLiteral("60A20240120") + kSerie + QStringLiteral("CANC000000000300"));

    // Record 90 counts 1 + 4 + 4 and 1 + 1 lines of record 60; P004, sold with its cancelled
    // quantity never filled, is a product of the period.
    EXPECT_EQ(Campo(l.last(), 51, 60), QStringLiteral("6000000011"));
    bool p004 = false;
    for (const QString& s : DoTipo(l, QStringLiteral("75")))
        p004 = p004 || Campo(s, 19, 32).trimmed() == QStringLiteral("P004");
    EXPECT_TRUE(p004);
}

// A coupon cancelled in any of the forms the imports store (flagged, or cancelled by the next
// operation, whose own row carries the cancelled value) is neither an item of 60I nor part of
// its rate's 60A total; the day's cancelled total stays the reduction's.
TEST_F(SintegraEcf, CuponsCanceladosForaDosTotaisEItens) {
    TesteBanco::Executar(QStringLiteral(
        "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
        "dta_movto_ecf, nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, "
        "qtd_item, vlr_item, qtd_cancelado, qtd_item_canc, alq_icms, vlr_icms, flg_ind_trib, "
        "vlr_cancelado, flg_cupom_cancelado, cnpj_licenca) VALUES "
        "('47111222000190', '47111222000190', 1, DATE '2024-01-15', '103', 9000011, 'P001', 0, "
        "1, 40.00, 0, 0, 18, 7.20, 'T', 0, 'S', '47111222000190'), "
        "('47111222000190', '47111222000190', 1, DATE '2024-01-15', '104', 9000012, 'P002', 0, "
        "1, 10.00, 0, 0, 7, 0.70, 'T', 0, 'N', '47111222000190'), "
        "('47111222000190', '47111222000190', 1, DATE '2024-01-15', '105', 9000013, 'P002', 0, "
        "1, 10.00, 0, 0, 7, 0.70, 'T', 10.00, 'N', '47111222000190')"));
    const QStringList r60 =
        DoTipo(Exportar(QDate(2024, 1, 1), QDate(2024, 1, 31)), QStringLiteral("60"));
    QStringList a;
    QStringList itens;
    for (const QString& s : r60) {
        if (Campo(s, 3, 3) == QLatin1String("A") && Campo(s, 4, 11) == QLatin1String("20240115"))
            a << Campo(s, 32, 47);
        if (Campo(s, 3, 3) == QLatin1String("I"))
            itens << Campo(s, 32, 56).trimmed();
    }
    EXPECT_EQ(Texto(a), Texto(QStringList{"1800000000003000", "0700000000002000",
                                          "F   000000001500", "CANC000000000500"}));
    EXPECT_EQ(Texto(itens), Texto(QStringList{"2D000101001P001", "2D000101002P002",
                                              "2D000102001P003", "2D000102002P004"}));
}
