#pragma once

#include <cstdint>
#include <initializer_list>

#include "U_TiposFiscaisTabela.h"

// A set of values of one fiscal enumeration (up to 64 values), as the EFD
// record queries take it to select several operation or document kinds.
template <typename E>
class TConjuntoTipoFiscal {
  public:
    constexpr TConjuntoTipoFiscal() = default;
    constexpr TConjuntoTipoFiscal(std::initializer_list<E> Valores) {
        for (E Valor : Valores) {
            insert(Valor);
        }
    }

    constexpr bool contains(E Valor) const { return (Bits & Bit(Valor)) != 0; }
    constexpr bool isEmpty() const { return Bits == 0; }
    constexpr TConjuntoTipoFiscal& insert(E Valor) {
        Bits |= Bit(Valor);
        return *this;
    }
    constexpr TConjuntoTipoFiscal& remove(E Valor) {
        Bits &= ~Bit(Valor);
        return *this;
    }

    friend constexpr bool operator==(TConjuntoTipoFiscal, TConjuntoTipoFiscal) = default;

  private:
    static constexpr std::uint64_t Bit(E Valor) {
        return std::uint64_t{1} << static_cast<unsigned>(Valor);
    }

    std::uint64_t Bits = 0;
};
