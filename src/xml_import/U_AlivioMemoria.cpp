#include "U_AlivioMemoria.h"

#include <QCoreApplication>
#include <atomic>

#include "U_FuncoesBasicas.h"

namespace AlivioMemoria {

namespace {

// Runs of several importers begin and end on their own threads.
std::atomic<int> gRodadas{0};

}  // namespace

TRodada::TRodada() {
    ++gRodadas;
}

TRodada::~TRodada() {
    if (--gRodadas == 0)
        FuncoesBasicas::TrimAppMemorySize();
}

void Aliviar() {
    if (gRodadas == 0)
        FuncoesBasicas::TrimAppMemorySize();
    else if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

}  // namespace AlivioMemoria
