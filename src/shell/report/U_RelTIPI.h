#pragma once

#include "U_RelDadosContribuinte.h"

// Data class of the NCM/TIPI list report. It shares its name with the business class of the same
// table, from which the namespace tells it apart.
namespace U_RelTIPI {

class TTIPI : public TRelDadosContribuinte {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TTIPI(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
};

}  // namespace U_RelTIPI
