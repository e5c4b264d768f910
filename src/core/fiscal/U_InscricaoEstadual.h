#pragma once

#include <QString>

// Check of a state registration (inscrição estadual) by the rule each state publishes: length,
// fixed prefix, weights and one or two check digits. Each state has its own function in a table
// keyed by the UF abbreviation.
class TInscricaoEstadual {
  public:
    // True when `Inscricao` (digits only; SP's rural producer begins with "P") is a valid
    // registration of the state `UF` ("SP", "MG", ...). An unknown UF, an empty registration or
    // any other character answers false.
    static bool Valida(const QString& Inscricao, const QString& UF);
};
