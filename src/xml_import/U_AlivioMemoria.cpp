#include "U_AlivioMemoria.h"

#include <QCoreApplication>

#include "U_FuncoesBasicas.h"

namespace AlivioMemoria {

namespace {

int gRodadas = 0;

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
