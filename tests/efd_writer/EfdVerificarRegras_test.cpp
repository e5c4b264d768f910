// efd_verificar's rules beyond the layout, on small files written by hand (an EFD ICMS/IPI of
// January 2023 and an EFD Contribuições of January 2024 with two establishments): the version of
// the period, the fields required by the document's operation, the keys of block 0 given once
// and the sums of documents and ledgers. Each fault planted gives its finding at its line; the
// sound files, and the variations the rules allow, give none.

#include <gtest/gtest.h>

#include "ArquivoVerificarTeste.h"

namespace VerificarRegrasTeste {

// Two establishments, each with the same supplier code.
QStringList Contribuicoes() {
    QStringList corpo{
        QStringLiteral("|0000|006|0|||01012024|31012024|EMPRESA TESTE LTDA|11222333000181|SP|"
                       "3550308||00|1|"),
        QStringLiteral("|0001|0|"),
        QStringLiteral("|0100|JOSE CONTADOR|12345678909|1SP123456||01001000|RUA C|30||CENTRO|||"
                       "contador@teste.com.br|3550308|"),
        QStringLiteral("|0110|1|1|1||"),
    };
    for (const QString& cnpj : {QStringLiteral("11222333000181"), QStringLiteral("11222333000262")})
        corpo << QStringLiteral("|0140||EMPRESA TESTE LTDA|%1|SP||3550308|||").arg(cnpj)
              << QStringLiteral(
                     "|0150|F01|FORNECEDOR LTDA|01058|44556677000186|||3550308||RUA "
                     "B|20||CENTRO|")
              << QStringLiteral("|0190|UN|UNIDADE|")
              << QStringLiteral("|0200|P1|PARAFUSO|||UN|00|73181500||||18,00|");
    corpo << QStringLiteral("|0990|0|");
    for (const char* bloco : {"A", "C", "D", "F", "I", "M", "P"})
        corpo << QLatin1Char('|') + QLatin1String(bloco) + QStringLiteral("001|1|")
              << QLatin1Char('|') + QLatin1String(bloco) + QStringLiteral("990|0|");
    corpo << QStringLiteral("|1001|1|") << QStringLiteral("|1990|0|");
    return corpo;
}

// The entry of IcmsIpi() with its item's ICMS given (C190 and C100 keep 198,00) and a C191
// after its C190 with the FCP given.
QStringList EntradaComFcp(const char* Fcp, const char* IcmsItem = "198,00") {
    QStringList corpo =
        Trocar(IcmsIpi(), QStringLiteral("|C170|"), QStringLiteral("|18,00|198,00|"),
               QStringLiteral("|18,00|%1|").arg(QLatin1String(IcmsItem)));
    for (qsizetype i = 0; i < corpo.size(); ++i)
        if (corpo[i].startsWith(QLatin1String("|C190|000|1102|"))) {
            corpo.insert(i + 1, QStringLiteral("|C191|%1|0|0|").arg(QLatin1String(Fcp)));
            break;
        }
    return corpo;
}

TEST(EfdVerificarRegras, CadaRegraApontadaNaSuaLinha) {
    const QString entrada = QStringLiteral("|C100|0|");
    const QString saida = QStringLiteral("|C100|1|0|F01|");
    const struct {
        const char* caso;
        const char* tipo;
        QStringList corpo;
        QString registro;  // the line of the finding: the first starting with it
        QString falta;     // empty: no finding
    } casos[] = {
        {"EFD ICMS/IPI sadio", "II", IcmsIpi(), {}, {}},
        {"EFD Contribuições sadio", "PC", Contribuicoes(), {}, {}},
        // The version of another period.
        {"COD_VER de 2023 em 2024", "II",
         Trocar(IcmsIpi(), QStringLiteral("|0000|"), QStringLiteral("|01012023|31012023|"),
                QStringLiteral("|01012024|31012024|")),
         QStringLiteral("|0000|"),
         QStringLiteral("registro 0000: COD_VER 017 não é o leiaute do período iniciado em "
                        "01/01/2024 (018)")},
        {"COD_VER de 2020 em 2019", "PC",
         Trocar(Contribuicoes(), QStringLiteral("|0000|"), QStringLiteral("|01012024|31012024|"),
                QStringLiteral("|01012019|31012019|")),
         QStringLiteral("|0000|"),
         QStringLiteral("registro 0000: COD_VER 006 não é o leiaute do período iniciado em "
                        "01/01/2019 (005)")},
        // Required by operation: the entry date of an entry, not of an exit; the unit of an
        // item.
        {"entrada sem DT_E_S", "II",
         Trocar(IcmsIpi(), entrada, QStringLiteral("|10012023|12012023|"),
                QStringLiteral("|10012023||")),
         entrada, QStringLiteral("registro C100: campo 11 DT_E_S obrigatório vazio")},
        {"saída sem DT_E_S",
         "II",
         Trocar(IcmsIpi(), saida, QStringLiteral("|15012023|15012023|"),
                QStringLiteral("|15012023||")),
         {},
         {}},
        {"item sem UNID", "II",
         Trocar(IcmsIpi(), QStringLiteral("|C170|"), QStringLiteral("|10|UN|"),
                QStringLiteral("|10||")),
         QStringLiteral("|C170|"), QStringLiteral("registro C170: campo 6 UNID obrigatório vazio")},
        // A document against its analytic records.
        // The guide only warns of VL_DOC against the C190's VL_OPR (below).
        {"VL_DOC e VL_OPR",
         "II",
         Trocar(IcmsIpi(), QStringLiteral("|C190|000|5102|"), QStringLiteral("|18,00|200,00|"),
                QStringLiteral("|18,00|199,00|")),
         {},
         {}},
        {"VL_ICMS do documento", "II",
         Trocar(IcmsIpi(), saida, QStringLiteral("|200,00|36,00|"),
                QStringLiteral("|200,00|30,00|")),
         saida,
         QStringLiteral("registro C100: VL_ICMS 30,00, a soma de VL_ICMS dos seus C190 é 36,00")},
        // An analytic record against its items: both with the FCP the C191 details.
        {"VL_ICMS dos itens e do C190 com o FCP do C191", "II", EntradaComFcp("18,00"), {}, {}},
        {"VL_ICMS dos itens sem o FCP que o C190 tem", "II", EntradaComFcp("18,00", "180,00"),
         QStringLiteral("|C190|000|1102|"),
         QStringLiteral("registro C190: VL_ICMS 198,00, a soma dos C170 de CST 000, CFOP 1102 e "
                        "alíquota 18,00 é 180,00")},
        {"C191 acima do seu C190", "II", EntradaComFcp("200,00"), QStringLiteral("|C191|"),
         QStringLiteral("registro C191: VL_FCP_OP 200,00, acima do VL_ICMS 198,00 do seu C190")},
        {"VL_ICMS dos itens", "II",
         Trocar(IcmsIpi(), QStringLiteral("|C170|"), QStringLiteral("|18,00|198,00|"),
                QStringLiteral("|18,00|180,00|")),
         QStringLiteral("|C190|000|1102|"),
         QStringLiteral("registro C190: VL_ICMS 198,00, a soma dos C170 de CST 000, CFOP 1102 e "
                        "alíquota 18,00 é 180,00")},
        {"um centavo de arredondamento por item",
         "II",
         Trocar(IcmsIpi(), QStringLiteral("|C170|"), QStringLiteral("|18,00|198,00|"),
                QStringLiteral("|18,00|197,99|")),
         {},
         {}},
        // An entry's VL_OPR also counts the ST and IPI it does not credit, which its items
        // leave out: at least the items, never less.
        {"VL_OPR da entrada acima dos itens",
         "II",
         Trocar(Trocar(IcmsIpi(), entrada, QStringLiteral("|1100,00|0|0|0|1100,00|"),
                       QStringLiteral("|1150,00|0|0|0|1100,00|")),
                QStringLiteral("|C190|000|1102|"), QStringLiteral("|18,00|1100,00|1100,00|"),
                QStringLiteral("|18,00|1150,00|1100,00|")),
         {},
         {}},
        {"VL_OPR da entrada abaixo dos itens", "II",
         Trocar(IcmsIpi(), QStringLiteral("|C170|"), QStringLiteral("|10|UN|1100,00|"),
                QStringLiteral("|10|UN|1200,00|")),
         QStringLiteral("|C190|000|1102|"),
         QStringLiteral("registro C190: VL_OPR 1100,00, menor que a soma de VL_ITEM - VL_DESC + "
                        "VL_ICMS_ST + VL_IPI dos C170 de CST 000, CFOP 1102 e alíquota 18,00 é "
                        "1200,00")},
        {"item sem o seu C190", "II",
         Trocar(IcmsIpi(), QStringLiteral("|C170|"), QStringLiteral("|000|1102|"),
                QStringLiteral("|000|1101|")),
         QStringLiteral("|C170|"),
         QStringLiteral("registro C170: sem C190 de CST 000, CFOP 1101 e alíquota 18,00")},
        // The ICMS ledger against the file's records; a late document is not of the period.
        {"VL_TOT_DEBITOS", "II",
         Trocar(IcmsIpi(), QStringLiteral("|E110|"), QStringLiteral("|E110|36,00|"),
                QStringLiteral("|E110|30,00|")),
         QStringLiteral("|E110|"),
         QStringLiteral("registro E110: VL_TOT_DEBITOS 30,00, o ICMS dos registros de saída do "
                        "período soma 36,00")},
        {"VL_TOT_CREDITOS", "II",
         Trocar(IcmsIpi(), QStringLiteral("|E110|"), QStringLiteral("|198,00|"),
                QStringLiteral("|190,00|")),
         QStringLiteral("|E110|"),
         QStringLiteral("registro E110: VL_TOT_CREDITOS 190,00, o ICMS dos registros de entrada "
                        "do período soma 198,00")},
        {"documento extemporâneo fora da apuração",
         "II",
         Trocar(
             Trocar(Trocar(IcmsIpi(), saida, QStringLiteral("|55|00|"), QStringLiteral("|55|01|")),
                    QStringLiteral("|E110|"), QStringLiteral("|E110|36,00|"),
                    QStringLiteral("|E110|0|")),
             QStringLiteral("|E110|"), QStringLiteral("|162,00|0|"), QStringLiteral("|198,00|0|")),
         {},
         {}},
        // The IPI ledger against its records.
        {"VL_DEB_IPI", "II",
         Trocar(IcmsIpi(), QStringLiteral("|E520|"), QStringLiteral("|0|20,00|"),
                QStringLiteral("|0|2,00|")),
         QStringLiteral("|E520|"),
         QStringLiteral("registro E520: VL_DEB_IPI 2,00, o IPI dos E510 de saída soma 20,00")},
        {"VL_OD_IPI", "II",
         Trocar(IcmsIpi(), QStringLiteral("|E520|"), QStringLiteral("|10,00|5,00|"),
                QStringLiteral("|10,00|0|")),
         QStringLiteral("|E520|"),
         QStringLiteral("registro E520: VL_OD_IPI 0,00, os ajustes a débito dos E530 somam 5,00")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const TResultadoFerramenta r = Verificar(caso.tipo, caso.corpo);
        if (caso.falta.isEmpty()) {
            EsperarSemFaltas(r);
            continue;
        }
        EsperarFalta(r, FaltaNaLinha(caso.corpo, caso.registro, caso.falta));
    }
    // VL_DOC against VL_OPR: a warning on its line, the file sound.
    const QStringList opr =
        Trocar(IcmsIpi(), QStringLiteral("|C190|000|5102|"), QStringLiteral("|18,00|200,00|"),
               QStringLiteral("|18,00|199,00|"));
    const TResultadoFerramenta r = Verificar("II", opr);
    EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_TRUE(r.saida.contains(
        QStringLiteral("aviso: linha %1: registro C100: VL_DOC 200,00, a soma de VL_OPR dos seus "
                       "C190 é 199,00")
            .arg(Linha(opr, saida))))
        << r.saida.toStdString();
}

TEST(EfdVerificarRegras, ChaveRepetidaNoBlocoZero) {
    const struct {
        const char* tipo;
        QStringList corpo;
        const char* registro;
        const char* falta;
    } casos[] = {
        {"II", IcmsIpi(), "0150", "COD_PART \"F01\""},
        {"II", IcmsIpi(), "0190", "UNID \"UN\""},
        {"II", IcmsIpi(), "0200", "COD_ITEM \"P1\""},
        {"II", IcmsIpi(), "0400", "COD_NAT \"N1\""},
        {"II", IcmsIpi(), "0450", "COD_INF \"I1\""},
        {"II", IcmsIpi(), "0460", "COD_OBS \"O1\""},
        // Within one establishment (the same code under two of them is sound).
        {"PC", Contribuicoes(), "0150", "COD_PART \"F01\""},
        {"PC", Contribuicoes(), "0200", "COD_ITEM \"P1\""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + " " + caso.registro);
        const QString inicio = QStringLiteral("|%1|").arg(QLatin1String(caso.registro));
        const QStringList corpo = Repetir(caso.corpo, inicio);
        const TResultadoFerramenta r = Verificar(caso.tipo, corpo);
        const QString falta = QStringLiteral("linha %1: registro %2: %3 repetido: já na linha %4")
                                  .arg(Linha(corpo, inicio, 2))
                                  .arg(QLatin1String(caso.registro), QString::fromUtf8(caso.falta))
                                  .arg(Linha(corpo, inicio));
        EXPECT_EQ(r.codigo, 1) << r.erros.toStdString();
        EXPECT_EQ(r.erros.trimmed().toStdString(), falta.toStdString());
    }
}

// The presumed-profit file of Contribuicoes with the first establishment's exits detailed in
// block C: two NF-e of 900,00, each 1.000,00 of goods less a header-only discount of 100,00, one
// under 5102, the other 600,00 under 5101 and 400,00 under 5102; its 1900 per CFOP carries the
// documents' revenue, the discount shared by the items' values (5101 540,00; 5102 900,00 +
// 360,00).
QStringList ReceitaConsolidada() {
    QStringList corpo = Contribuicoes();
    const auto item = [](int n, const char* valor, const char* cfop) {
        return QStringLiteral(
                   "|C170|%1|P1||1|UN|%2|0|0|000|%3||0|0|0|0|0|0|0||||||01|0|0|||0|"
                   "01|0|0|||0||")
            .arg(n)
            .arg(QLatin1String(valor), QLatin1String(cfop));
    };
    const auto documento = [](const char* numero, const QString& chave) {
        return QStringLiteral(
                   "|C100|1|0|F01|55|00|1|%1|%2|15012024|15012024|900,00|0|100,00|0|"
                   "1000,00|9|0|0|0|0|0|0|0|0|0|0|0|0|")
            .arg(QLatin1String(numero), chave);
    };
    const qsizetype c001 = corpo.indexOf(QStringLiteral("|C001|1|"));
    corpo[c001] = QStringLiteral("|C001|0|");
    const QStringList blocoC{
        QStringLiteral("|C010|11222333000181|2|"),
        documento("300", QStringLiteral("35240111222333000181550010000003001000003007")),
        item(1, "1000,00", "5102"),
        documento("301", QStringLiteral("35240111222333000181550010000003011000003012")),
        item(1, "600,00", "5101"),
        item(2, "400,00", "5102")};
    for (qsizetype i = 0; i < blocoC.size(); ++i)
        corpo.insert(c001 + 1 + i, blocoC[i]);
    const qsizetype b1001 = corpo.indexOf(QStringLiteral("|1001|1|"));
    corpo[b1001] = QStringLiteral("|1001|0|");
    corpo.insert(b1001 + 1, QStringLiteral("|1900|11222333000181|55|1||00|540,00|1|01|01|5101|||"));
    corpo.insert(b1001 + 2,
                 QStringLiteral("|1900|11222333000181|55|1||00|1260,00|2|01|01|5102|||"));
    return corpo;
}

// 1900 against the documents of the file that details them: revenue and count per CNPJ,
// model, series, situation, CSTs and CFOP.
TEST(EfdVerificarRegras, ReceitaConsolidadaPelosDocumentos) {
    const QString r5101 = QStringLiteral("|1900|11222333000181|55|1||00|540,00|");
    const QString r5102 = QStringLiteral("|1900|11222333000181|55|1||00|1260,00|");
    const QString grupo5102 = QStringLiteral(
        "CNPJ 11222333000181, modelo 55, série \"1\", situação 00, CST_PIS 01, "
        "CST_COFINS 01 e CFOP 5102");
    QStringList semLinha5101 = ReceitaConsolidada();
    semLinha5101.removeAt(Linha(semLinha5101, r5101) - 1);
    const struct {
        const char* caso;
        QStringList corpo;
        QString registro;  // empty: no finding
        QString falta;
    } casos[] = {
        {"receita líquida do desconto do cabeçalho", ReceitaConsolidada(), {}, {}},
        // An establishment whose documents the file does not detail (cash basis, F500).
        {"estabelecimento sem documentos no bloco C",
         [] {
             QStringList c = ReceitaConsolidada();
             c.insert(Linha(c, QStringLiteral("|1990|")) - 1,
                      QStringLiteral("|1900|11222333000262|55|1||00|75,00|3|01|01|5102|||"));
             return c;
         }(),
         {},
         {}},
        {"receita bruta, sem o desconto do cabeçalho",
         Trocar(ReceitaConsolidada(), r5102, QStringLiteral("|1260,00|"),
                QStringLiteral("|1400,00|")),
         QStringLiteral("|1900|11222333000181|55|1||00|1400,00|"),
         QStringLiteral("registro 1900: VL_TOT_REC 1400,00, os documentos emitidos do arquivo "
                        "(C100, C170) de ") +
             grupo5102 + QStringLiteral(" somam 1260,00")},
        {"documentos contados uma vez só",
         Trocar(ReceitaConsolidada(), r5102, QStringLiteral("|1260,00|2|"),
                QStringLiteral("|1260,00|1|")),
         r5102,
         QStringLiteral("registro 1900: QUANT_DOC 1, o arquivo tem 2 documentos emitidos de ") +
             grupo5102},
        {"CFOP sem 1900", semLinha5101, QStringLiteral("|C100|1|0|F01|55|00|1|301|"),
         QStringLiteral("registro C100: documento emitido sem o registro 1900 de CNPJ "
                        "11222333000181, modelo 55, série \"1\", situação 00, CST_PIS 01, "
                        "CST_COFINS 01 e CFOP 5101")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const TResultadoFerramenta r = Verificar("PC", caso.corpo);
        if (caso.registro.isEmpty()) {
            EsperarSemFaltas(r);
            continue;
        }
        EXPECT_EQ(r.codigo, 1) << r.erros.toStdString();
        EXPECT_EQ(r.erros.trimmed().toStdString(),
                  FaltaNaLinha(caso.corpo, caso.registro, caso.falta).toStdString());
    }
}

}  // namespace VerificarRegrasTeste
