#pragma once

#include "U_RelDadosContribuinte.h"

// Data class of the unit-of-measure list report. It shares its name with the business class of the
// same table, from which the namespace tells it apart.
namespace U_RelUndMedida {

class TUndMedida : public TRelDadosContribuinte {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TUndMedida(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
};

}  // namespace U_RelUndMedida
