#pragma once

#include <QString>

class TConexaoServidor;

namespace ProcessoServidor {

// The server process serving the connection's session (what `select pg_backend_pid()`
// answers), after the connection check every query makes, so a session replaced since answers
// another. The direct path answers without a round trip; another path asks the server.
QString DaSessao(TConexaoServidor& Conexao);

}  // namespace ProcessoServidor
