#pragma once

// EFD ICMS/IPI files written for the import suites, and the taxpayer they belong to.

#include <QFile>
#include <QString>
#include <QStringList>

#include "TesteEscritaEfd.h"
#include "U_DocumentosFiscais.h"

namespace ArquivoSpedTeste {

// A taxpayer whose own establishment carries its CNPJ.
inline QString Contribuinte(const QString& cnpj) {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Contribuinte', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%1', '%1');")
        .arg(cnpj);
}

inline QString Cabecalho(const QString& cnpj) {
    return QStringLiteral("|0000|017|0|01032024|31032024|EMPRESA TESTE|%1||SP||3550308|||A|1|")
        .arg(cnpj);
}

// An invoice item: net value = valor - desconto; PIS/COFINS at 1,65/7,60 unless cstPis is "0".
inline QString C170(int num, const QString& item, const QString& valor, const QString& desconto,
                    const QString& cstIcms, const QString& base, const QString& cstPis,
                    const QString& conta) {
    const bool pis = cstPis != QLatin1String("0");
    return QStringList{QString(),
                       QStringLiteral("C170"),
                       QString::number(num),
                       item,
                       QString(),
                       QStringLiteral("1"),
                       QStringLiteral("UN"),
                       valor,
                       desconto,
                       QStringLiteral("0"),
                       cstIcms,
                       QStringLiteral("1102"),
                       QString(),
                       base,
                       QStringLiteral("18,00"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QString(),
                       QString(),
                       QString(),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       cstPis,
                       pis ? valor : QStringLiteral("0"),
                       pis ? QStringLiteral("1,65") : QStringLiteral("0"),
                       QString(),
                       QString(),
                       pis ? QStringLiteral("1,00") : QStringLiteral("0"),
                       cstPis,
                       pis ? valor : QStringLiteral("0"),
                       pis ? QStringLiteral("7,60") : QStringLiteral("0"),
                       QString(),
                       QString(),
                       pis ? QStringLiteral("4,00") : QStringLiteral("0"),
                       conta,
                       QString()}
        .join(QLatin1Char('|'));
}

inline QString C100(const char* operacao, const char* emitente, const QString& participante,
                    int numero, const QString& valor) {
    const QString corpo =
        QStringLiteral("352403") + QString::number(numero).rightJustified(37, QLatin1Char('0'));
    return QStringLiteral(
               "|C100|%1|%2|%3|55|00|1|%4|%5|10032024|12032024|%6|0|0|0|%6|9|0|0|"
               "0|%6|0|0|0|0|0|0|0|0|")
        .arg(QLatin1String(operacao), QLatin1String(emitente), participante)
        .arg(numero)
        .arg(corpo + TDocumentosFiscais::Modulo11(corpo), valor);
}

// Three participants (a company, an individual with CPF only, a foreigner), two units, four
// products (P4's NCM is not in the TIPI table), three invoices of which only the entry issued
// by a third party (the individual, number 300) is taken, with three items, and one
// coupon-printer day: one reduction with two totalizers and two coupons of three and two items.
inline QStringList Completo(const QString& cnpj) {
    return {
        QStringLiteral("|0990|99|"),  // before the header: read past
        Cabecalho(cnpj),
        QStringLiteral("|0001|0|"),
        QStringLiteral(
            "|0150|F01|FORNECEDOR LTDA|1058|44556677000186|||3550308||RUA A|10||CENTRO|"),
        QStringLiteral("|0150|P02|JOAO DA SILVA|1058||12345678909||3550308||RUA B|20||CENTRO|"),
        QStringLiteral("|0150|X03|ACME INC|2496||||||||||"),
        QStringLiteral("|0190|UN|UNIDADE|"),
        QStringLiteral("|0190|KG|QUILOGRAMA|"),
        QStringLiteral("|0200|P1|PARAFUSO|||UN|00|01012100||01||18,00|"),
        QStringLiteral("|0200|P2|ARAME|||KG|00|01012900||01||18,00|"),
        QStringLiteral("|0200|P3|PREGO|||UN|00|01013000||01||18,00|"),
        QStringLiteral("|0200|P4|ITEM SEM TIPI|||UN|00|99999999||99||18,00|"),
        QStringLiteral("|0990|12|"),
        QStringLiteral("|C001|0|"),
        C100("1", "0", QStringLiteral("F01"), 100, QStringLiteral("100,00")),
        C170(1, QStringLiteral("P1"), QStringLiteral("100,00"), QStringLiteral("0"),
             QStringLiteral("000"), QStringLiteral("100,00"), QStringLiteral("50"), QString()),
        C100("0", "0", QStringLiteral("F01"), 200, QStringLiteral("100,00")),
        C170(1, QStringLiteral("P1"), QStringLiteral("100,00"), QStringLiteral("0"),
             QStringLiteral("000"), QStringLiteral("100,00"), QStringLiteral("50"), QString()),
        C100("0", "1", QStringLiteral("P02"), 300, QStringLiteral("290,00")),
        C170(1, QStringLiteral("P1"), QStringLiteral("100,00"), QStringLiteral("10,00"),
             QStringLiteral("000"), QStringLiteral("90,00"), QStringLiteral("50"),
             QStringLiteral("1.1.01.001")),
        C170(2, QStringLiteral("P2"), QStringLiteral("50,00"), QStringLiteral("0"),
             QStringLiteral("060"), QStringLiteral("0"), QStringLiteral("50"), QString()),
        C170(3, QStringLiteral("P4"), QStringLiteral("150,00"), QStringLiteral("0"),
             QStringLiteral("040"), QStringLiteral("0"), QStringLiteral("0"), QString()),
        QStringLiteral("|C400|2D|MODELO X|FAB123456|1|"),
        QStringLiteral("|C405|15032024|1|10|500|10000,00|60,00|"),
        QStringLiteral("|C420|T1800|50,00|||"),
        QStringLiteral("|C420|F1|10,00|||"),
        QStringLiteral("|C460|2D|00|501|15032024|40,00|0|0|||"),
        QStringLiteral("|C470|P1|2|0|UN|20,00|000|5102|18,00|0|0|"),
        QStringLiteral("|C470|P2|1|0|KG|10,00|060|5405|0|0|0|"),
        QStringLiteral("|C470|P3|1|0|UN|10,00|040|5102|0|0|0|"),
        QStringLiteral("|C460|2D|00|502|15032024|20,00|0|0|||"),
        QStringLiteral("|C470|P1|1|0|UN|10,00|000|5102|18,00|0|0|"),
        QStringLiteral("|C470|P3|1|0|UN|10,00|000|5102|18,00|0|0|"),
        QStringLiteral("|C990|24|"),
        QStringLiteral("|9999|40|"),
    };
}

// Writes the lines (plain ASCII, CR LF) into the file.
inline void Gravar(const QString& caminho, const QStringList& linhas) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
}

}  // namespace ArquivoSpedTeste
