#pragma once

#include <QString>

// The test run's database. ctest's fixture starts one throwaway cluster and
// builds a template database from db/; each test executable makes its own
// copy of it on first use and drops it when it ends, and each test suite gets
// a fresh copy (OuvinteBancoPorSuite.h).
namespace TesteBanco {

// Socket folder of the test cluster.
QString PastaSocket();
// The program's login role in the test cluster.
QString Usuario();
// Name of this executable's database copy (created on first call).
QString NomeBanco();
// Serial number of the current copy (made when there is none): what a fixture that
// prepares the database once (a schema of its own) compares to know it must again.
int NumeroCopia();
// libpq connection string to this executable's copy, with the program's
// session settings.
QString ConnInfo();
// Runs SQL (several statements allowed) on this executable's copy; a failure
// raises EVorstalDBError with the server's message.
void Executar(const QString& sql);
// Drops this executable's copy, if one was made, ending the connections to it;
// the next call of NomeBanco() makes a fresh one.
void Descartar();

}  // namespace TesteBanco
