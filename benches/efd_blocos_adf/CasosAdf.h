#pragma once

// The cases of the bench over the record queries of blocks A, D and F. Each file of the
// bench defines its cases and registers them with a static TCasoAdf; main runs them in
// name order on one bench cluster (or only those named on the command line).

#include <functional>
#include <vector>

class TBancoBench;
class TConexaoServidor;

struct TCasoAdf {
    // Fills its own data (under a taxpayer of its own), measures and prints its figures;
    // true when every figure is within its limit.
    using TRodar = std::function<bool(TBancoBench&, TConexaoServidor&)>;

    TCasoAdf(const char* Nome, TRodar Rodar);

    const char* Nome;
    TRodar Rodar;

    static std::vector<const TCasoAdf*>& Lista();
};
