#pragma once

#include <gtest/gtest.h>

// Gives each test suite a fresh copy of the template database: the code under test commits,
// so a suite's rows would otherwise stay for the suites after it. The copy of the suite before
// is dropped when a suite starts (its connections with it) and the first use in the new suite
// makes a new one; a suite that never touches the database costs nothing.
class TOuvinteBancoPorSuite : public ::testing::EmptyTestEventListener {
  public:
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override;
};
