#pragma once

#include "U_VorstalException.h"

// A row the business rules refused: Message is the general notice ("Ocorreu um erro na
// Validação dos dados."), Message2 the reasons, one a line. Caught as an alert anywhere; a
// window may show a single reason on the front of its message.
class EVorstalValidationAlert : public EVorstalAlert {
  public:
    using EVorstalAlert::EVorstalAlert;
};
