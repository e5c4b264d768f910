#pragma once

#include "U_RelDadosContribuinte.h"

// Data class of the source-system list report. It shares its name with the business class of the
// same table, from which the namespace tells it apart.
namespace U_RelSistema {

class TSistema : public TRelDadosContribuinte {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TSistema(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
};

}  // namespace U_RelSistema
