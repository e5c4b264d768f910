#include "OuvinteBancoPorSuite.h"

#include "TesteBanco.h"

void TOuvinteBancoPorSuite::OnTestSuiteStart(const ::testing::TestSuite&) {
    TesteBanco::Descartar();
}
