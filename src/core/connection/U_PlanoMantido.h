#pragma once

#include "U_InstrucaoParametrizada.h"

class TConexaoServidor;

// A statement run once per document on a table that is filled and emptied again as it runs (a
// staging table) may look cheaper planned for each document's values than on the plan the
// session keeps for it, so the server plans it anew on every call, at a cost higher than running
// it. Sent around it in the same round trip, Manter has it run on the kept plan and Devolver
// gives the session back the choice it had, within the transaction the statements run in (the
// implicit one of a round trip outside a transaction); the setting never outlives it. Nothing is
// sent on a database other than PostgreSQL.
class TPlanoMantido {
  public:
    static bool Aplicavel(const TConexaoServidor* Conexao);
    static TInstrucaoParametrizada Manter();
    static TInstrucaoParametrizada Devolver();
};
