// efd_verificar on the ICMS ledgers of a small EFD ICMS/IPI written by hand: E110 and E210
// against their own arithmetic and their adjustments (E111, E220) by the use the code's fourth
// character gives, an entry whose VL_OPR counts the ST and IPI charged but not credited, and
// values that cannot be read. Each planted fault gives its finding at its line; the sound file
// and the variations the guide allows give none.

#include <gtest/gtest.h>

#include "ArquivoVerificarTeste.h"

namespace VerificarApuracaoTeste {

using VerificarRegrasTeste::EsperarFalta;
using VerificarRegrasTeste::EsperarSemFaltas;
using VerificarRegrasTeste::FaltaNaLinha;
using VerificarRegrasTeste::Linha;
using VerificarRegrasTeste::Trocar;

const QString kE110 = QStringLiteral("|E110|");

// `corpo` with `linhas` before its line number `linha` (after the line before it).
QStringList Inserir(QStringList corpo, int linha, const QStringList& linhas) {
    for (qsizetype i = 0; i < linhas.size(); ++i)
        corpo.insert(linha - 1 + i, linhas[i]);
    return corpo;
}
const QString kE210 = QStringLiteral("|E210|");

// The sound file with adjustments of every use in E111 (own operations, third character 0) and
// E220 (ST, third character 1). E110: 36,00 + 300,00 + 2,00 - (198,00 + 5,00 + 1,00) = 134,00
// apurado, 4,00 deducted, 130,00 to collect, 3,00 of special debits, paid by its E116. E210:
// 11,00 of debits, 5,00 of credits, 6,00 owed, 0,50 deducted, 5,50 to collect, 0,25 of special
// debits, paid by its E250.
QStringList Apuracao() {
    QStringList corpo = VerificarRegrasTeste::IcmsIpi();
    const int e110 = Linha(corpo, kE110);
    corpo[e110 - 1] =
        QStringLiteral("|E110|36,00|0|300,00|2,00|198,00|0|5,00|1,00|0|134,00|4,00|130,00|0|3,00|");
    return Inserir(
        corpo, e110 + 1,
        {QStringLiteral("|E111|SP000001|OUTROS DEBITOS|300,00|"),
         QStringLiteral("|E111|SP010001||2,00|"), QStringLiteral("|E111|SP020001||5,00|"),
         QStringLiteral("|E111|SP030001||1,00|"), QStringLiteral("|E111|SP040001||4,00|"),
         QStringLiteral("|E111|SP050001||3,00|"),
         QStringLiteral("|E116|000|133,00|10022023|046-2|||||012023|"),
         QStringLiteral("|E200|SP|01012023|31012023|"),
         QStringLiteral("|E210|1|0|0|0|5,00|0|0|11,00|0|6,00|0,50|5,50|0|0,25|"),
         QStringLiteral("|E220|SP100001||10,00|"), QStringLiteral("|E220|SP110001||1,00|"),
         QStringLiteral("|E220|SP120001||2,00|"), QStringLiteral("|E220|SP130001||3,00|"),
         QStringLiteral("|E220|SP140001||0,50|"), QStringLiteral("|E220|SP150001||0,25|"),
         QStringLiteral("|E250|999|5,75|10022023|063-2|||||012023|")});
}

// The file with a received NF-e (number 124) whose ST (15,00) and IPI (10,00) the taxpayer does
// not credit: its item carries neither, its C190's VL_OPR counts both.
QStringList ComEntradaSemCredito() {
    const QStringList corpo = Apuracao();
    return Inserir(corpo, Linha(corpo, QStringLiteral("|C990|")),
                   {QStringLiteral("|C100|0|1|F01|55|00|1|124|"
                                   "35230144556677000186550010000001241000001245|10012023|12012023|"
                                   "125,00|0|0|0|100,00|9|0|0|0|0|0|0|0|0|0|0|0|0|"),
                    QStringLiteral("|C170|1|P1||1|UN|100,00|0|0|060|1403||0|0|0|0|0|0|||||||98|0|"
                                   "0|||0|98|0|0|||0||0|"),
                    QStringLiteral("|C190|060|1403|0|125,00|0|0|0|0|0|0||")});
}

// The E110 of Apuracao with `de` replaced by `para`.
QStringList E110(const QString& de, const QString& para) {
    return Trocar(Apuracao(), kE110, de, para);
}

// The received NF-e of ComEntradaSemCredito with a document adjustment of 1,00 deducted
// (C195, C197 of third character 6, fourth 0), E110 deducting it with the E111's 4,00.
QStringList ComDeducaoDeDocumento() {
    QStringList corpo =
        Trocar(ComEntradaSemCredito(), kE110, QStringLiteral("|134,00|4,00|130,00|"),
               QStringLiteral("|134,00|5,00|129,00|"));
    return Inserir(
        corpo, Linha(corpo, QStringLiteral("|C190|060|1403|")) + 1,
        {QStringLiteral("|C195|O1||"), QStringLiteral("|C197|SP60000001||P1|0|0|1,00|0|")});
}

// The NF-e of ComEntradaSemCredito with one C197 of each effect: own operations a debit of 7,00
// (third character 5), a credit of 2,00 (2), a deduction of 1,00 (6) and a special debit of
// 0,50 (7); ST of SP a debit of 3,00 and a credit of 1,00; one of the DIFAL ledger (fourth
// character 2) in neither. E110 and E210 carry each in its field: E110 36,00 + 7,00 + 300,00 +
// 2,00 - (198,00 + 2,00 + 5,00 + 1,00) = 139,00 apurado, 5,00 deducted, 134,00 to collect,
// 3,50 special; E210 11,00 + 3,00 - (5,00 + 1,00) = 8,00 owed, 7,50 to collect.
QStringList ComAjustesDeDocumento() {
    QStringList corpo = Trocar(
        ComEntradaSemCredito(), kE110,
        QStringLiteral("|36,00|0|300,00|2,00|198,00|0|5,00|1,00|0|134,00|4,00|130,00|0|3,00|"),
        QStringLiteral("|36,00|7,00|300,00|2,00|198,00|2,00|5,00|1,00|0|139,00|5,00|134,00|0|"
                       "3,50|"));
    corpo = Trocar(corpo, kE210, QStringLiteral("|1|0|0|0|5,00|0|0|11,00|0|6,00|0,50|5,50|0|"),
                   QStringLiteral("|1|0|0|0|5,00|1,00|0|11,00|3,00|8,00|0,50|7,50|0|"));
    return Inserir(
        corpo, Linha(corpo, QStringLiteral("|C190|060|1403|")) + 1,
        {QStringLiteral("|C195|O1||"), QStringLiteral("|C197|SP50000001||P1|0|0|7,00|0|"),
         QStringLiteral("|C197|SP20000001||P1|0|0|2,00|0|"),
         QStringLiteral("|C197|SP60000001||P1|0|0|1,00|0|"),
         QStringLiteral("|C197|SP70000001||P1|0|0|0,50|0|"),
         QStringLiteral("|C197|SP31000001||P1|0|0|3,00|0|"),
         QStringLiteral("|C197|SP01000001||P1|0|0|1,00|0|"),
         QStringLiteral("|C197|SP32000001||P1|0|0|9,00|0|")});
}

// The file of Apuracao with own exits whose ST is retained (CST 030, no own ICMS): 12,00 to a
// buyer of SP (F01), 3,00 to one of RJ (F02, municipality 3304557) and a late exit (COD_SIT 01)
// of 2,00 to SP. SP's E210 retains 12,00 (owing 18,00, 17,50 to collect) and takes the late ST
// among its special debits (0,25 + 2,00); RJ's E200/E210 retains 3,00.
QStringList ComSaidasComSt() {
    QStringList corpo = Trocar(
        Apuracao(), kE210, QStringLiteral("|1|0|0|0|5,00|0|0|11,00|0|6,00|0,50|5,50|0|0,25|"),
        QStringLiteral("|1|0|0|0|5,00|0|12,00|11,00|0|18,00|0,50|17,50|0|2,25|"));
    corpo = Inserir(corpo, Linha(corpo, QStringLiteral("|0190|")),
                    {QStringLiteral("|0150|F02|CLIENTE RJ LTDA|1058|33444555000166|||3304557||"
                                    "RUA D|40||CENTRO|")});
    const auto saida = [](const char* part, const char* sit, const char* num, const char* cfop,
                          const char* st, const char* valor) {
        const QString numero = QLatin1String(num);
        const QString chave = QStringLiteral("3523011122233300018155001000000") + numero +
                              QStringLiteral("100000") + numero + QLatin1Char('5');
        return QStringList{
            QStringLiteral("|C100|1|0|%1|55|%2|1|%3|%4|16012023|16012023|%5|0|0|0|%6|9|0|0|0|0|"
                           "0|%7|%8|0|0|0|0|0|")
                .arg(QLatin1String(part), QLatin1String(sit), QLatin1String(num), chave,
                     QLatin1String(valor), QStringLiteral("100,00"), QStringLiteral("100,00"),
                     QLatin1String(st)),
            QStringLiteral("|C190|030|%1|0|%2|0|0|100,00|%3|0|0||")
                .arg(QLatin1String(cfop), QLatin1String(valor), QLatin1String(st))};
    };
    corpo = Inserir(corpo, Linha(corpo, QStringLiteral("|C990|")),
                    saida("F01", "00", "202", "5403", "12,00", "112,00") +
                        saida("F02", "00", "204", "6403", "3,00", "103,00") +
                        saida("F01", "01", "206", "5403", "2,00", "102,00"));
    return Inserir(corpo, Linha(corpo, QStringLiteral("|E500|")),
                   {QStringLiteral("|E200|RJ|01012023|31012023|"),
                    QStringLiteral("|E210|1|0|0|0|0|0|3,00|0|0|3,00|0|3,00|0|0|"),
                    QStringLiteral("|E250|999|3,00|10022023|100-2|||||012023|")});
}

TEST(EfdVerificarApuracao, CadaFaltaNaLinhaDoSeuRegistro) {
    // The case of the report: a credit reversal written among the other credits.
    const QStringList estornoComoCredito =
        E110(QStringLiteral("|0|300,00|2,00|198,00|0|5,00|1,00|0|134,00|4,00|130,00|"),
             QStringLiteral("|0|300,00|0|198,00|0|7,00|1,00|0|130,00|4,00|126,00|"));
    const struct {
        const char* caso;
        QStringList corpo;
        QString registro;  // the line of the finding: the first starting with it
        QString falta;
    } casos[] = {
        // An adjustment summed under another use, the rest of the ledger consistent with it.
        {"outros débitos a menos",
         E110(QStringLiteral("|0|300,00|2,00|198,00|0|5,00|1,00|0|134,00|4,00|130,00|"),
              QStringLiteral("|0|299,00|2,00|198,00|0|5,00|1,00|0|133,00|4,00|129,00|")),
         kE110,
         QStringLiteral("registro E110: VL_TOT_AJ_DEBITOS 299,00, os E111 de outros débitos "
                        "(quarto caractere 0) somam 300,00")},
        {"estorno de crédito como outro crédito: o estorno", estornoComoCredito, kE110,
         QStringLiteral("registro E110: VL_ESTORNOS_CRED 0,00, os E111 de estornos de créditos "
                        "(quarto caractere 1) somam 2,00")},
        {"estorno de crédito como outro crédito: os créditos", estornoComoCredito, kE110,
         QStringLiteral("registro E110: VL_TOT_AJ_CREDITOS 7,00, os E111 de outros créditos "
                        "(quarto caractere 2) somam 5,00")},
        {"outros créditos com a dedução",
         E110(QStringLiteral("|0|5,00|1,00|0|134,00|4,00|130,00|"),
              QStringLiteral("|0|9,00|1,00|0|130,00|0|130,00|")),
         kE110,
         QStringLiteral("registro E110: VL_TOT_AJ_CREDITOS 9,00, os E111 de outros créditos "
                        "(quarto caractere 2) somam 5,00")},
        {"dedução escrita como zero",
         E110(QStringLiteral("|134,00|4,00|130,00|"), QStringLiteral("|134,00|0|134,00|")), kE110,
         QStringLiteral("registro E110: VL_TOT_DED 0,00, os E111 de deduções (quarto caractere "
                        "4) somam 4,00")},
        {"saldo apurado fora da fórmula",
         E110(QStringLiteral("|134,00|4,00|"), QStringLiteral("|135,00|4,00|")), kE110,
         QStringLiteral("registro E110: VL_SLD_APURADO 135,00, pela fórmula (02+03+04+05) - "
                        "(06+07+08+09+10) é 134,00")},
        {"ICMS a recolher fora da fórmula",
         E110(QStringLiteral("|4,00|130,00|"), QStringLiteral("|4,00|131,00|")), kE110,
         QStringLiteral("registro E110: VL_ICMS_RECOLHER 131,00, pela fórmula (02+03+04+05) - "
                        "(06+07+08+09+10) - 12 é 130,00")},
        {"outros débitos ST sem o estorno de crédito",
         Trocar(Apuracao(), kE210, QStringLiteral("|0|11,00|0|6,00|0,50|5,50|"),
                QStringLiteral("|0|10,00|0|5,00|0,50|4,50|")),
         kE210,
         QStringLiteral("registro E210: VL_OUT_DEB_ST 10,00, os E220 de outros débitos e "
                        "estornos de créditos (quarto caractere 0 e 1) somam 11,00")},
        // The document adjustments left out of the ledger that should carry them.
        {"débito de documento fora do E110",
         Trocar(ComAjustesDeDocumento(), kE110, QStringLiteral("|36,00|7,00|300,00|"),
                QStringLiteral("|36,00|0|300,00|")),
         kE110,
         QStringLiteral("registro E110: VL_AJ_DEBITOS 0,00, os ajustes de documento (C197, C597, "
                        "C857, C897, D197, D737) de débito (terceiro caractere 3, 4 ou 5, quarto 0 "
                        "ou 3 a 8), fora os de documentos extemporâneos, somam 7,00")},
        {"crédito de documento fora do E110",
         Trocar(ComAjustesDeDocumento(), kE110, QStringLiteral("|198,00|2,00|"),
                QStringLiteral("|198,00|0|")),
         kE110,
         QStringLiteral("registro E110: VL_AJ_CREDITOS 0,00, os ajustes de documento (C197, C597, "
                        "C857, C897, D197, D737) de crédito (terceiro caractere 0, 1 ou 2, quarto "
                        "0 ou 3 a 8) somam 2,00")},
        {"débito especial de documento fora do E110",
         Trocar(ComAjustesDeDocumento(), kE110, QStringLiteral("|0|3,50|"),
                QStringLiteral("|0|3,00|")),
         kE110,
         QStringLiteral("registro E110: DEB_ESP 3,00, os E111 de débitos especiais (quarto "
                        "caractere 5) com os ajustes de documento de terceiro caractere 7 somam "
                        "3,50")},
        {"débito ST de documento fora do E210",
         Trocar(ComAjustesDeDocumento(), kE210, QStringLiteral("|11,00|3,00|8,00|0,50|7,50|"),
                QStringLiteral("|11,00|0|5,00|0,50|4,50|")),
         kE210,
         QStringLiteral("registro E210: VL_AJ_DEBITOS_ST 0,00, os ajustes de documento (C197, "
                        "C597, C857, C897, D197, D737) de débito (terceiro caractere 3, 4 ou 5, "
                        "quarto 1 de SP), fora os de documentos extemporâneos, somam 3,00")},
        // Only own ICMS in E111, only ICMS-ST in E220.
        {"código de DIFAL no E111",
         Inserir(Apuracao(), Linha(Apuracao(), QStringLiteral("|E111|SP050001|")) + 1,
                 {QStringLiteral("|E111|SP220001||7,00|")}),
         QStringLiteral("|E111|SP220001|"),
         QStringLiteral("registro E111: COD_AJ_APUR SP220001: o terceiro caractere \"2\" não é "
                        "de ICMS próprio (\"0\"), o único que o registro admite")},
        {"código de ICMS próprio no E220",
         Inserir(Apuracao(), Linha(Apuracao(), QStringLiteral("|E220|SP150001|")) + 1,
                 {QStringLiteral("|E220|SP020009||1,00|")}),
         QStringLiteral("|E220|SP020009|"),
         QStringLiteral("registro E220: COD_AJ_APUR SP020009: o terceiro caractere \"0\" não é "
                        "de ICMS ST (\"1\"), o único que o registro admite")},
        {"saldo credor ST a transportar",
         Trocar(Apuracao(), kE210, QStringLiteral("|5,50|0|0,25|"),
                QStringLiteral("|5,50|1,00|0,25|")),
         kE210,
         QStringLiteral("registro E210: VL_SLD_CRED_ST_TRANSPORTAR 1,00, pela fórmula "
                        "(03+04+05+06+07+12) - (08+09+10) é 0,00")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const TResultadoFerramenta r = VerificarRegrasTeste::Verificar("II", caso.corpo);
        EsperarFalta(r, FaltaNaLinha(caso.corpo, caso.registro, caso.falta));
    }
}

// A value that cannot be read is one finding, on its own line: the sums it belongs to are not
// compared with it as 0.
TEST(EfdVerificarApuracao, ValorIlegivelUmaFaltaSo) {
    const struct {
        const char* caso;
        QString registro;
        QString de, para;
        QString falta;
    } casos[] = {
        {"ajuste da apuração", QStringLiteral("|E111|SP000001|"), QStringLiteral("|300,00|"),
         QStringLiteral("|3OO,00|"),
         QStringLiteral("registro E111: campo 4 VL_AJ_APUR \"3OO,00\": número inválido")},
        {"ajuste da apuração ST", QStringLiteral("|E220|SP110001|"), QStringLiteral("|1,00|"),
         QStringLiteral("|1.00|"),
         QStringLiteral("registro E220: campo 4 VL_AJ_APUR \"1.00\": ponto no lugar da vírgula "
                        "decimal")},
        {"saldo da apuração", kE110, QStringLiteral("|134,00|"), QStringLiteral("|134,0x|"),
         QStringLiteral("registro E110: campo 11 VL_SLD_APURADO \"134,0x\": número inválido")},
        {"valor do item", QStringLiteral("|C170|"), QStringLiteral("|UN|1100,00|"),
         QStringLiteral("|UN|1.100,00|"),
         QStringLiteral("registro C170: campo 7 VL_ITEM \"1.100,00\": separador de milhar")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QStringList corpo = Trocar(Apuracao(), caso.registro, caso.de, caso.para);
        const TResultadoFerramenta r = VerificarRegrasTeste::Verificar("II", corpo);
        EXPECT_EQ(r.codigo, 1) << r.erros.toStdString();
        EXPECT_EQ(r.erros.trimmed().toStdString(),
                  FaltaNaLinha(corpo, caso.registro, caso.falta).toStdString());
    }
}

TEST(EfdVerificarApuracao, ArquivoSadioSemFaltas) {
    const struct {
        const char* caso;
        QStringList corpo;
    } casos[] = {
        {"apuração com ajustes de cada utilização", Apuracao()},
        {"NF-e recebida com ST e IPI não creditados", ComEntradaSemCredito()},
        // A code whose fourth character is no use went to the other credits by its kind.
        {"código sem utilização",
         Inserir(E110(QStringLiteral("|0|5,00|1,00|0|134,00|4,00|130,00|"),
                      QStringLiteral("|0|15,00|1,00|0|124,00|4,00|120,00|")),
                 Linha(Apuracao(), QStringLiteral("|E111|SP050001|")) + 1,
                 {QStringLiteral("|E111|SP0X0001||10,00|")})},
        // A document adjustment may add to the deductions.
        {"dedução também de documento", ComDeducaoDeDocumento()},
        {"ajustes de documento de cada efeito", ComAjustesDeDocumento()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const TResultadoFerramenta r = VerificarRegrasTeste::Verificar("II", caso.corpo);
        EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
        EXPECT_TRUE(r.erros.isEmpty()) << r.erros.toStdString();
    }
}

// E210 VL_RETENCAO_ST is the ST of the file's exits to the E200's state (the buyer's), late exits
// left out: theirs is a special debit (DEB_ESP_ST).
TEST(EfdVerificarApuracao, RetencaoStDasSaidasDoEstado) {
    // Each state's E210 by its leading fields, which no case changes.
    const QString e210Sp = QStringLiteral("|E210|1|0|0|0|5,00|0|");
    const QString e210Rj = QStringLiteral("|E210|1|0|0|0|0|0|");
    const struct {
        const char* caso;
        QStringList corpo;
        QString registro;  // empty: no finding
        QStringList faltas;
    } casos[] = {
        {"saídas de SP e RJ, uma extemporânea", ComSaidasComSt(), {}, {}},
        {"ST do RJ na apuração de SP",
         Trocar(Trocar(ComSaidasComSt(), e210Sp, QStringLiteral("|12,00|11,00|0|18,00|0,50|17,50|"),
                       QStringLiteral("|15,00|11,00|0|21,00|0,50|20,50|")),
                e210Rj, QStringLiteral("|3,00|0|0|3,00|0|3,00|"), QStringLiteral("|0|0|0|0|0|0|")),
         e210Sp,
         {QStringLiteral("registro E210: VL_RETENCAO_ST 15,00, o ICMS ST das saídas para SP (C190 "
                         "e C590 de CFOP 5 e 6, C791), fora as extemporâneas, soma 12,00")}},
        {"ST da saída extemporânea retido no período",
         Trocar(ComSaidasComSt(), e210Sp, QStringLiteral("|12,00|11,00|0|18,00|0,50|17,50|0|2,25|"),
                QStringLiteral("|14,00|11,00|0|20,00|0,50|19,50|0|0,25|")),
         e210Sp,
         {QStringLiteral("registro E210: VL_RETENCAO_ST 14,00, o ICMS ST das saídas para SP (C190 "
                         "e C590 de CFOP 5 e 6, C791), fora as extemporâneas, soma 12,00"),
          QStringLiteral("registro E210: DEB_ESP_ST 0,25, os E220 de débitos especiais (quarto "
                         "caractere 5), os ajustes de documento de terceiro caractere 7 e o ICMS "
                         "ST das saídas extemporâneas (COD_SIT 01, 07) para SP somam 2,25")}},
        {"retenção do RJ deixada fora",
         Trocar(ComSaidasComSt(), e210Rj, QStringLiteral("|3,00|0|0|3,00|0|3,00|0|0|"),
                QStringLiteral("|0|0|0|0|0|0|0|0|")),
         e210Rj,
         {QStringLiteral("registro E210: VL_RETENCAO_ST 0,00, o ICMS ST das saídas para RJ (C190 "
                         "e C590 de CFOP 5 e 6, C791), fora as extemporâneas, soma 3,00")}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const TResultadoFerramenta r = VerificarRegrasTeste::Verificar("II", caso.corpo);
        if (caso.registro.isEmpty()) {
            EsperarSemFaltas(r);
            continue;
        }
        for (const QString& f : caso.faltas)
            EsperarFalta(r, FaltaNaLinha(caso.corpo, caso.registro, f));
    }
}

}  // namespace VerificarApuracaoTeste
