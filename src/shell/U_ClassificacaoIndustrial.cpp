/*
 * Holds the fixed list of industrial classification codes and offers it as a span, as a validity
 * test and as a data set, leaving the search and the filling to TiposFiscaisGenerico.
 */
#include "U_ClassificacaoIndustrial.h"

#include <array>

#include "U_TiposFiscaisGenerico.h"

namespace ClassificacaoIndustrial {

namespace {

// The size is written out, so an eleventh row does not compile until it is raised.
constexpr std::array<TItemTipoFiscal, 10> kItens = {{
    {"tciTransformacao", "00", "00 - Industrial - Transformação"},
    {"tciBeneficiamento", "01", "01 - Industrial - Beneficiamento"},
    {"tciMontagem", "02", "02 - Industrial - Montagem"},
    {"tciAcondicionamento", "03", "03 - Industrial - Acondicionamento ou Reacondicionamento"},
    {"tciRenovacao", "04", "04 - Industrial - Renovação ou Recondicionamento"},
    {"tciEquiparadoOpcao", "05", "05 - Equiparado a industrial - Por opção"},
    {"tciEquiparadoImportacao", "06", "06 - Equiparado a industrial - Importação Direta"},
    {"tciEquiparadoLei", "07", "07 - Equiparado a industrial - Por lei específica"},
    {"tciEquiparadoGeral", "08", "08 - Equiparado a industrial - Em geral"},
    {"tciOutros", "09", "09 - Outros"},
}};

}  // namespace

// The span points into a static table, so it stays valid for the whole run.
std::span<const TItemTipoFiscal> Itens() {
    return kItens;
}

bool Valida(const QString& Codigo) {
    // Procurar gives a position, and position 0 is a valid code ("00"), hence the comparison with
    // >= 0.
    return TiposFiscaisGenerico::Procurar(kItens, Codigo) >= 0;
}

void MontarDataSet(TClientDataSet* DataSet) {
    TiposFiscaisGenerico::MontarDataSet(kItens, DataSet, 2, 100,
                                        TiposFiscaisGenerico::MensagemDataSetNaoInformado());
}

}  // namespace ClassificacaoIndustrial
