#pragma once

#include <array>
#include <cstddef>
#include <cstring>

#include "U_TiposBasicos.h"

// The item columns the goods and the services totals sum.
inline constexpr std::array<const char*, 14> kColunasSomadasItens = {
    "VLR_ITEM",           "VLR_PIS",       "VLR_COFINS",          "VLR_IPI",
    "VLR_BASE_CALC_ICMS", "VLR_ICMS",      "VLR_DESCONTO",        "VLR_BASE_CALC_ICMS_ST",
    "VLR_ICMS_ST",        "VLR_FRETE",     "VLR_OUTRAS_DESPESAS", "VLR_ICMS_ST_DIF",
    "VLR_FCPST",          "VLR_ABATIMENTO"};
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

// One list's sums as a summary holds them: the values in the order of the columns' names.
struct TSomasResumo {
    const char* const* Colunas = nullptr;
    const Currency* Valores = nullptr;
    std::size_t Quantas = 0;

    // The column's sum; zero for a column not summed.
    Currency Valor(const char* Coluna) const {
        for (std::size_t i = 0; i < Quantas; ++i)
            if (std::strcmp(Colunas[i], Coluna) == 0)
                return Valores[i];
        return Currency();
    }
};

// What the checks of a staged document ask of its child lists, for a document whose lists were
// not read: the rows each list would hold once read, whether one of them carries a log message,
// and the item columns the header totals sum. A list read from the database holds no row
// marked for deletion, so every row counts.
//
// A run keeps one summary per staged document of the taxpayer: the sums are held in place, in
// the order of kColunasSomadasItens / kColunasSomadasServicos, with no allocation of their own.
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
    // Sums of the goods list's columns (every item) and of the services list's (activity 9).
    std::array<Currency, kColunasSomadasItens.size()> SomasItens{};
    std::array<Currency, kColunasSomadasServicos.size()> SomasServicos{};

    TSomasResumo Itens() const {
        return {kColunasSomadasItens.data(), SomasItens.data(), SomasItens.size()};
    }
    TSomasResumo Servicos() const {
        return {kColunasSomadasServicos.data(), SomasServicos.data(), SomasServicos.size()};
    }
};
