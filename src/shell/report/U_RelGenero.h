#pragma once

#include "U_RelDadosContribuinte.h"

// Data class of the item-genre list report. It shares its name with the business class of the same
// table, from which the namespace tells it apart.
namespace U_RelGenero {

class TGenero : public TRelDadosContribuinte {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TGenero(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
};

}  // namespace U_RelGenero
