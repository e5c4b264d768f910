#pragma once

#include "U_RelDadosContribuinte.h"

// Data class of the taxpayer list report. It shares its name with the business class of the
// same table, from which the namespace tells it apart.
namespace U_RelContribuinte {

class TContribuinte : public TRelDadosContribuinte {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TContribuinte(TConexaoServidor* ConexaoServidor,
                                       QObject* parent = nullptr);
};

}  // namespace U_RelContribuinte
