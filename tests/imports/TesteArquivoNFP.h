/*
 * Builds the text of an ECF day file in memory and writes it to disk. The functions named after a
 * record type each hand Linha a list of positions and values, Dia gathers their lines in file
 * order, and Gravar turns that list into a file. Numbers arrive as text already zero-filled to
 * their width, since nothing here formats them. The rows stored by TesteImportaNFP::Preparar use
 * the same taxpayer, establishment, bar codes and counters, so the two have to change together.
 */
#pragma once

// Lines of the ECF day file written at their fixed positions, and the day the import tests use:
// one unit, its establishment, one Z reduction with its totalizers, two coupons of different
// buyers and three items, the items after both coupons (so that only their coupon numbers pair
// them).

#include <QFile>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

namespace TesteArquivoNFP {

// The record type, then each value at its 1-based position; blanks between.
inline QString Linha(const QString& Registro,
                     std::initializer_list<std::pair<int, QString>> Campos) {
    QString l = Registro;
    for (const auto& [inicio, valor] : Campos) {
        // Last position the value takes: the 20 characters given at 4 in E01 end at 23, so the
        // three-character line is first padded to 23. The line grows only as far as its furthest
        // field.
        const int fim = inicio - 1 + int(valor.size());
        if (l.size() < fim)
            l = l.leftJustified(fim, u' ');
        // As many characters are replaced as the value has, so the length stays the same and
        // fields may be listed in any order; where two overlap, the later one wins.
        l.replace(inicio - 1, valor.size(), valor);
    }
    return l;
}

inline QString ArqContribuinte() {
    return QStringLiteral("45111222000190");
}
inline QString ArqEstabelecimento() {
    return QStringLiteral("45111222000271");
}

inline QString E01(const QString& NumECF = QStringLiteral("001")) {
    return Linha(QStringLiteral("E01"), {{4, QStringLiteral("BE091010100011200345")},
                                         {52, QStringLiteral("MP-4000 TH FI")},
                                         {96, NumECF},
                                         {99, ArqEstabelecimento()}});
}
// The grand total at 253 is in cents: 000000000000500000 stands for 5.000,00.
inline QString E02() {
    return Linha(QStringLiteral("E02"), {{45, ArqEstabelecimento()},
                                         {59, QStringLiteral("111222333444")},
                                         {73, QStringLiteral("LOJA DO ARQUIVO")},
                                         {113, QStringLiteral("RUA DO ARQUIVO")},
                                         {233, QStringLiteral("20150301")},
                                         {253, QStringLiteral("000000000000500000")}});
}
// The counter 000120 at 47 is the one the E13 lines repeat to belong to this reduction. The gross
// at 87 is in cents, 30000 for 300,00, and equals the three items of Dia: 100,00 + 125,00 + 75,00.
inline QString E12() {
    return Linha(QStringLiteral("E12"), {{47, QStringLiteral("000120")},
                                         {53, QStringLiteral("000350")},
                                         {59, QStringLiteral("000002")},
                                         {65, QStringLiteral("20150315")},
                                         {87, QStringLiteral("00000000030000")}});
}
// The fields touch: Crz must have six characters to fill 47 to 52, and Tipo is padded to fill 53
// to 59, so Can-T leaves two blanks before the value. Padding does not cut, so Valor would
// overwrite the tail of a longer Tipo.
inline QString E13(const QString& Crz, const QString& Tipo, const QString& Valor) {
    return Linha(QStringLiteral("E13"), {{47, Crz}, {53, Tipo.leftJustified(7)}, {60, Valor}});
}
inline QString E14(const QString& Coo, const QString& Nome, const QString& Documento) {
    return Linha(QStringLiteral("E14"), {{53, Coo},
                                         {59, QStringLiteral("20150315")},
                                         {138, Nome.leftJustified(40)},
                                         {178, Documento.leftJustified(14)}});
}
// Coo at 47 pairs the item with the E14 that carries the same number at 53. Quantidade, Unidade
// and Valor are not padded here, so they must come with 7, 3 and 14 characters.
inline QString E15(const QString& Coo, const QString& CodBarra, const QString& Quantidade,
                   const QString& Unidade, const QString& Valor,
                   const QString& Totalizador = QString()) {
    return Linha(QStringLiteral("E15"), {{47, Coo},
                                         {62, CodBarra.leftJustified(14)},
                                         {176, Quantidade},
                                         {183, Unidade},
                                         {194, QStringLiteral("00000000")},
                                         {202, QStringLiteral("00000000")},
                                         {210, Valor},
                                         {224, Totalizador.leftJustified(7)},
                                         {232, QStringLiteral("0000000")},
                                         {239, QStringLiteral("0000000000000")}});
}

// The day 15/03/2015 of ECF 001: gross 300,00, grand total 5.000,00, the 18% totalizer
// 200,00 (and one of another reduction that must not count), cancellations 15,00, and the
// totalizers that are not used (FS, IS, N).
inline QStringList Dia(const QString& CodBarraTerceiro = QStringLiteral("7891000300307")) {
    // The second bar code has a leading zero that the registered product P2 lacks, and the first
    // unit is in lower case. Passing an unregistered CodBarraTerceiro gives a day whose last item
    // matches no stored product.
    return {
        E01(),
        E02(),
        E12(),
        E13(QStringLiteral("000120"), QStringLiteral("01T1800"), QStringLiteral("0000000020000")),
        E13(QStringLiteral("000119"), QStringLiteral("02T1200"), QStringLiteral("0000000099999")),
        E13(QStringLiteral("000120"), QStringLiteral("Can-T"), QStringLiteral("0000000001500")),
        E13(QStringLiteral("000120"), QStringLiteral("FS1"), QStringLiteral("0000000004000")),
        E13(QStringLiteral("000120"), QStringLiteral("IS1"), QStringLiteral("0000000003000")),
        E13(QStringLiteral("000120"), QStringLiteral("N1"), QStringLiteral("0000000001000")),
        E14(QStringLiteral("000341"), QStringLiteral("MARIA DA SILVA"),
            QStringLiteral("12345678909")),
        E14(QStringLiteral("000342"), QStringLiteral("JOSE DE SOUZA"),
            QStringLiteral("98765432100")),
        E15(QStringLiteral("000341"), QStringLiteral("7891000100103"), QStringLiteral("0001000"),
            QStringLiteral("un "), QStringLiteral("00000000010000"), QStringLiteral("01T1800")),
        E15(QStringLiteral("000341"), QStringLiteral("07891000200200"), QStringLiteral("0002500"),
            QStringLiteral("KG "), QStringLiteral("00000000012500"), QStringLiteral("F1")),
        E15(QStringLiteral("000342"), CodBarraTerceiro, QStringLiteral("0001000"),
            QStringLiteral("UN "), QStringLiteral("00000000007500"), QStringLiteral("01S0500"))};
}

inline bool Gravar(const QString& Caminho, const QStringList& Linhas) {
    QFile f(Caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Latin-1 gives one byte per character, which keeps byte offsets equal to the field positions.
    // The last line is ended too.
    f.write(Linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    return true;
}

}  // namespace TesteArquivoNFP
