#pragma once

#include "U_RelDadosContribuinte.h"

// Data class of the accounting-year list report. It shares its name with the business class of
// the same table, from which the namespace tells it apart.
namespace U_RelExercicioContabil {

class TExercicioContabil : public TRelDadosContribuinte {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TExercicioContabil(TConexaoServidor* ConexaoServidor,
                                            QObject* parent = nullptr);
};

}  // namespace U_RelExercicioContabil
