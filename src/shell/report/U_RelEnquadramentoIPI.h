#pragma once

#include "U_RelDadosContribuinte.h"

// Data class of the IPI legal-framing list report. It shares its name with the business class of
// the same table, from which the namespace tells it apart.
namespace U_RelEnquadramentoIPI {

class TEnquadramentoIPI : public TRelDadosContribuinte {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TEnquadramentoIPI(TConexaoServidor* ConexaoServidor,
                                           QObject* parent = nullptr);
};

}  // namespace U_RelEnquadramentoIPI
