// efd_verificar on a document's header (C100) against its records, on the small EFD ICMS/IPI of
// January 2023 (an entry with one item, an own exit with its analytic record only): the header
// equals its C190 and C170 exactly, and its freight, insurance and other expenses are what its
// value holds beyond the goods and taxes, less the discount (on an entry, never more).

#include <gtest/gtest.h>

#include "ArquivoVerificarTeste.h"

namespace VerificarRegrasTeste {

TEST(EfdVerificarCapaDocumento, CadaTotalDoCabecalhoConfereComOsSeusRegistros) {
    const QString entrada = QStringLiteral("|C100|0|");
    const QString saida = QStringLiteral("|C100|1|0|F01|");
    // The exit's freight of 50,00 counted in its value and its C190, as the items carry it.
    const QStringList saidaComFrete =
        Trocar(Trocar(IcmsIpi(), saida, QStringLiteral("|200,00|0|0|0|200,00|9|0|"),
                      QStringLiteral("|250,00|0|0|0|200,00|9|50,00|")),
               QStringLiteral("|C190|000|5102|"), QStringLiteral("|18,00|200,00|"),
               QStringLiteral("|18,00|250,00|"));
    // The exit with ST 9,00 and FCP-ST 5,00: C190 VL_ICMS_ST carries both, C191 details the
    // fund, and the value holds the goods and the 14,00.
    QStringList saidaComFcpSt =
        Trocar(Trocar(Trocar(IcmsIpi(), saida, QStringLiteral("|200,00|0|0|0|200,00|9|"),
                             QStringLiteral("|214,00|0|0|0|200,00|9|")),
                      saida, QStringLiteral("|200,00|36,00|0|0|"),
                      QStringLiteral("|200,00|36,00|70,00|14,00|")),
               QStringLiteral("|C190|000|5102|"), QStringLiteral("|18,00|200,00|200,00|36,00|0|0|"),
               QStringLiteral("|18,00|214,00|200,00|36,00|70,00|14,00|"));
    for (qsizetype i = 0; i < saidaComFcpSt.size(); ++i)
        if (saidaComFcpSt[i].startsWith(QLatin1String("|C190|000|5102|"))) {
            saidaComFcpSt.insert(i + 1, QStringLiteral("|C191|0|5,00|0|"));
            break;
        }
    const struct {
        const char* caso;
        QStringList corpo;
        QString registro;  // the line of the finding: the first starting with it
        QString falta;     // empty: no finding
    } casos[] = {
        {"frete contado no valor e no C190", saidaComFrete, {}, {}},
        {"FCP-ST contado no VL_ICMS_ST do C190 e no C191", saidaComFcpSt, {}, {}},
        {"ICMS um centavo acima dos C190",
         Trocar(IcmsIpi(), saida, QStringLiteral("|200,00|36,00|"),
                QStringLiteral("|200,00|36,01|")),
         saida,
         QStringLiteral("registro C100: VL_ICMS 36,01, a soma de VL_ICMS dos seus C190 é 36,00")},
        {"frete do item fora do VL_FRT",
         Trocar(saidaComFrete, saida, QStringLiteral("|9|50,00|"), QStringLiteral("|9|0|")), saida,
         QStringLiteral("registro C100: VL_FRT 0,00 + VL_SEG 0,00 + VL_OUT_DA 0,00 somam 0,00; o "
                        "VL_DOC 250,00 tem 50,00 além de VL_MERC - VL_DESC + VL_ICMS_ST + "
                        "VL_IPI dos seus C190")},
        {"seguro que o valor não conta na saída",
         Trocar(IcmsIpi(), saida, QStringLiteral("|9|0|0|0|"), QStringLiteral("|9|0|5,00|0|")),
         saida,
         QStringLiteral("registro C100: VL_FRT 0,00 + VL_SEG 5,00 + VL_OUT_DA 0,00 somam 5,00; o "
                        "VL_DOC 200,00 tem 0,00 além de VL_MERC - VL_DESC + VL_ICMS_ST + "
                        "VL_IPI dos seus C190")},
        {"outras despesas que o valor não conta na entrada",
         Trocar(IcmsIpi(), entrada, QStringLiteral("|9|0|0|0|"), QStringLiteral("|9|0|0|7,00|")),
         entrada,
         QStringLiteral("registro C100: VL_FRT 0,00 + VL_SEG 0,00 + VL_OUT_DA 7,00 somam 7,00; o "
                        "VL_DOC 1100,00 tem 0,00 além de VL_MERC - VL_DESC + VL_ICMS_ST + "
                        "VL_IPI dos seus C190")},
        {"base do ICMS fora dos C190",
         Trocar(IcmsIpi(), saida, QStringLiteral("|200,00|36,00|"),
                QStringLiteral("|180,00|36,00|")),
         saida,
         QStringLiteral(
             "registro C100: VL_BC_ICMS 180,00, a soma de VL_BC_ICMS dos seus C190 é 200,00")},
        // The guide ties VL_MERC to the items of models other than the NF-e (55).
        {"mercadorias fora dos itens de uma nota modelo 01",
         Trocar(Trocar(IcmsIpi(), entrada, QStringLiteral("|0|0|0|1100,00|9|"),
                       QStringLiteral("|0|0|0|1110,00|9|")),
                entrada, QStringLiteral("|55|00|1|123|") + kChaveEntrada,
                QStringLiteral("|01|00|1|123|")),
         entrada,
         QStringLiteral("registro C100: VL_MERC 1110,00, a soma de VL_ITEM dos seus C170 é "
                        "1100,00")},
        {"mercadorias fora dos itens de uma NF-e",
         Trocar(IcmsIpi(), entrada, QStringLiteral("|0|0|0|1100,00|9|"),
                QStringLiteral("|0|0|0|1110,00|9|")),
         entrada,
         QStringLiteral("registro C100: VL_FRT 0,00 + VL_SEG 0,00 + VL_OUT_DA 0,00 somam 0,00; o "
                        "VL_DOC 1100,00 tem -10,00 além de VL_MERC - VL_DESC + VL_ICMS_ST + "
                        "VL_IPI dos seus C190")},
        {"desconto fora dos itens",
         Trocar(IcmsIpi(), entrada, QStringLiteral("|0|0|0|1100,00|9|"),
                QStringLiteral("|0|10,00|0|1110,00|9|")),
         entrada,
         QStringLiteral("registro C100: VL_DESC 10,00, a soma de VL_DESC dos seus C170 é 0,00")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const TResultadoFerramenta r = Verificar("II", caso.corpo);
        if (caso.falta.isEmpty()) {
            EsperarSemFaltas(r);
            continue;
        }
        EsperarFalta(r, FaltaNaLinha(caso.corpo, caso.registro, caso.falta));
    }
}

}  // namespace VerificarRegrasTeste
