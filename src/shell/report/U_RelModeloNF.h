#pragma once

#include "U_RelDadosContribuinte.h"

// Data class of the document-model list report. It shares its name with the business class of the
// same table, from which the namespace tells it apart.
namespace U_RelModeloNF {

class TModeloNF : public TRelDadosContribuinte {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TModeloNF(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
};

}  // namespace U_RelModeloNF
