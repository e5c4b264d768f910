#pragma once

#include "U_ExecutorAgendamento.h"

// The runner's purge job ("0"): reads the scope of the row, refuses a range that reaches a
// month the period guard keeps closed for the taxpayer (nothing is deleted), then runs the purge
// statements, one phase per table, in the runner's work transaction.
class TTarefaLimpezaMovimento : public TTarefaAgendamento {
  public:
    void Executar(TContextoAgendamento& Contexto) override;
};
