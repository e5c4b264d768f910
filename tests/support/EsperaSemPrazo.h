#pragma once

#include <limits>

// The time-out of a wait for something the test knows will come (QTest::qWaitFor): none that a
// run reaches. A wait that never ends is a hang, which the suite's ctest TIMEOUT reports; a
// shorter limit would fail a sound run on a busy machine.
inline constexpr int kSemPrazo = std::numeric_limits<int>::max();
