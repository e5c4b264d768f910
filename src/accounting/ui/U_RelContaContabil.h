#pragma once

#include "U_RelDadosContribuinte.h"

// Data class of the chart-of-accounts report. It shares its name with the business class of
// the same table, from which the namespace tells it apart.
namespace U_RelContaContabil {

class TContaContabil : public TRelDadosContribuinte {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TContaContabil(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);
};

}  // namespace U_RelContaContabil
