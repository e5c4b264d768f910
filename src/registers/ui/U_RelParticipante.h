#pragma once

#include "U_RelDadosContribuinte.h"

// Data class of the participant list report. It shares its name with the business class of the
// same table, from which the namespace tells it apart.
namespace U_RelParticipante {

class TParticipante : public TRelDadosContribuinte {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TParticipante(TConexaoServidor* ConexaoServidor,
                                       QObject* parent = nullptr);
};

}  // namespace U_RelParticipante
