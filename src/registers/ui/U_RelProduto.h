#pragma once

#include "U_RelDadosContribuinte.h"

// Data class of the product list report. It shares its name with the business class of the
// same table, from which the namespace tells it apart.
namespace U_RelProduto {

class TProduto : public TRelDadosContribuinte {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TProduto(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
};

}  // namespace U_RelProduto
