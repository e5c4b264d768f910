#pragma once

#include "U_RelDadosContribuinte.h"

// Data class of the accounting-parameter list report: the header row of the printed headers. It
// shares its name with the business class of the same table, from which the namespace tells it
// apart.
namespace U_RelParametroContabil {

class TParametroContabil : public TRelDadosContribuinte {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TParametroContabil(TConexaoServidor* ConexaoServidor,
                                            QObject* parent = nullptr);
};

}  // namespace U_RelParametroContabil
