#pragma once

#include <cstddef>
#include <span>

// The code tables behind the fiscal enumerations. Each enumeration is written
// once, as a list of (identifier, code, description) in declaration order;
// LEDRAVON_TIPO_FISCAL turns such a list into the enum itself and into its
// table, so the value of an identifier is its row in the table.

// One row: the identifier's name, the code stored in columns and files, and
// the text shown to people. Code or description may be absent (nullptr).
struct TItemTipoFiscal {
    const char* Identificador;
    const char* Codigo;
    const char* Descricao;
};

// The table of an enumeration, specialised by LEDRAVON_TIPO_FISCAL.
template <typename E>
struct TTabelaTipoFiscal;

#define LEDRAVON_TIPO_FISCAL_VALOR(Id, Codigo, Descricao) Id,
#define LEDRAVON_TIPO_FISCAL_ITEM(Id, Codigo, Descricao) TItemTipoFiscal{#Id, Codigo, Descricao},

// Declares the enum Tipo with the identifiers of Lista and its table.
#define LEDRAVON_TIPO_FISCAL(Tipo, Lista)                                              \
    enum Tipo : int { Lista(LEDRAVON_TIPO_FISCAL_VALOR) };                             \
    template <>                                                                        \
    struct TTabelaTipoFiscal<Tipo> {                                                   \
        static constexpr const char* Nome = #Tipo;                                     \
        static constexpr TItemTipoFiscal Itens[] = {Lista(LEDRAVON_TIPO_FISCAL_ITEM)}; \
    };

// The rows of an enumeration's table.
template <typename E>
constexpr std::span<const TItemTipoFiscal> ItensTipoFiscal() {
    return TTabelaTipoFiscal<E>::Itens;
}
