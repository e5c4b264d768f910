#pragma once

#include <QHash>
#include <QString>
#include <array>

#include "U_TiposBasicos.h"

// What the checks of a staged document ask of its child lists, for a document whose lists were
// not read: the rows each list would hold once read, whether one of them carries a log message,
// and the item columns the header totals sum. A list read from the database holds no row
// marked for deletion, so every row counts.
struct TResumoListasEDocto {
    // The child lists of a staged document.
    enum TLista {
        lsItens,         // every item of the document (the goods list)
        lsItensServico,  // the items of activity 9 (the services list)
        lsImportacoes,
        lsProcessos,
        lsInformacoes,  // complementary information linked to a register entry
        lsAjustes,
        lsChavesCTe,
        lsQuantidade
    };

    std::array<int, lsQuantidade> Linhas{};
    std::array<bool, lsQuantidade> ComLog{};
    // Sums of the goods list's columns (every item) and of the services list's (activity 9),
    // keyed by the column names of kColunasSomadasItens / kColunasSomadasServicos.
    QHash<QString, Currency> SomasItens;
    QHash<QString, Currency> SomasServicos;
};

// The item columns the goods and the services totals sum.
inline constexpr std::array<const char*, 12> kColunasSomadasItens = {
    "VLR_ITEM",           "VLR_PIS",   "VLR_COFINS",          "VLR_IPI",
    "VLR_BASE_CALC_ICMS", "VLR_ICMS",  "VLR_DESCONTO",        "VLR_BASE_CALC_ICMS_ST",
    "VLR_ICMS_ST",        "VLR_FRETE", "VLR_OUTRAS_DESPESAS", "VLR_ICMS_ST_DIF"};
inline constexpr std::array<const char*, 10> kColunasSomadasServicos = {"VLR_ITEM",
                                                                        "VLR_BASE_CALC_PIS",
                                                                        "VLR_BASE_CALC_COFINS",
                                                                        "VLR_PIS",
                                                                        "VLR_COFINS",
                                                                        "VLR_DESCONTO",
                                                                        "VLR_BASE_CALC_ICMS",
                                                                        "VLR_ICMS",
                                                                        "VLR_BASE_CALC_ICMS_ST",
                                                                        "VLR_ICMS_ST"};
