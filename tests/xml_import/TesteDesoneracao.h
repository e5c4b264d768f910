#pragma once

// NF-e with an item whose ICMS is relieved (CST 40, vICMSDeson 18,00 for a sale to the
// free-trade zone), its deduction from the total stated or not.

#include <QRegularExpression>

#include "TesteValoresPorOrigem.h"

namespace TesteValoresPorOrigem {

// One document of the table: its items' relief and how the NF-e states its deduction.
struct TCasoDesoneracao {
    const char* Caso;
    int Itens;               // of 100,00 each; the first one relieved of 18,00
    const char* Indicador;   // indDeduzDeson: "1", "0" or nullptr (element absent)
    double vNF, Abatimento;  // the document's value and its VL_ABAT_NT
};

inline const TCasoDesoneracao kCasosDesoneracao[] = {
    {"dois itens, um desonerado e deduzido", 2, "1", 182, 18},
    {"desonerado sem indicador, vNF deduzido", 1, nullptr, 82, 18},
    {"desonerado sem dedução", 1, "0", 100, 0},
};

// The NF-e of the case, of number nNF issued on `emissao`: its items of CST 40, the first
// relieved (motDesICMS 7, free-trade zone); issued by E, or by the supplier S to E.
inline QString TextoDesonerado(int nNF, const TCasoDesoneracao& c, const QDate& emissao,
                               bool recebida) {
    TNFeXml n;
    n.nNF = nNF;
    n.Emissao = emissao;
    n.Emitente = recebida ? kFornecedorEnt : kEstabImp;
    n.Destinatario = recebida ? kEstabImp : QStringLiteral("11444777000161");
    for (int i = 0; i < c.Itens; ++i) {
        TItemXml item;
        item.cProd = recebida ? QStringLiteral("ABC") : QStringLiteral("VP-1");
        item.ICMS = i == 0 ? QStringLiteral(
                                 "<ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>18.00"
                                 "</vICMSDeson><motDesICMS>7</motDesICMS>%1</ICMS40>")
                                 .arg(c.Indicador == nullptr
                                          ? QString()
                                          : QStringLiteral("<indDeduzDeson>%1</indDeduzDeson>")
                                                .arg(QLatin1String(c.Indicador)))
                           : QStringLiteral("<ICMS40><orig>0</orig><CST>40</CST></ICMS40>");
        n.Itens << item;
    }
    QString texto = TextoNFe(n);
    texto.replace(QStringLiteral("<vICMSDeson>0.00</vICMSDeson>"),
                  QStringLiteral("<vICMSDeson>18.00</vICMSDeson>"));
    texto.replace(QRegularExpression(QStringLiteral("<vNF>[^<]*</vNF>")),
                  QStringLiteral("<vNF>%1</vNF>").arg(Dec(c.vNF)));
    return texto;
}

}  // namespace TesteValoresPorOrigem
