#pragma once

#include "U_RelDadosContribuinte.h"

// Data class of the users list report. It shares its name with the business class of the same
// table, from which the namespace tells it apart.
namespace U_RelUsuario {

class TUsuario : public TRelDadosContribuinte {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TUsuario(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
};

}  // namespace U_RelUsuario
