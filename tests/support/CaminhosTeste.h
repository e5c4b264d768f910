#pragma once

#include <QString>

// Paths a test needs from the build: the source tree, the test cluster and the helper
// programs it starts. The build writes them beside each test executable
// (caminhos-teste.txt) and they are read at run time, so no absolute path is compiled
// into a test and a clone in another folder reuses the compiler cache.
namespace CaminhosTeste {

// The path written under `chave` (LEDRAVON_SOURCE_DIR, LEDRAVOND_EXE...); stops the
// run with a clear message when the file or the key is missing.
QString Caminho(const char* chave);
// The source tree (db/, Relatorios/, test data).
QString PastaFonte();
// Folder of the throwaway cluster of this test run (ExecucaoTestes.h); stops the run with a
// clear message when no cluster was started.
QString PastaCluster();

}  // namespace CaminhosTeste
