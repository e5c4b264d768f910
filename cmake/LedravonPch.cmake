# Precompiled headers: one per dependency level, built once by a small target of
# its own and reused (REUSE_FROM) by every target of that level.
#
#   core     business libraries (Qt Core, Sql, Gui): core, shell, report, tables, imports...
#   widgets  window libraries (Qt Widgets): the core headers and the widget headers they use
#   testes   test executables: GoogleTest and the widget headers
#   benches  benchmark programs: the core headers, at the benchmarks' optimization
#
# A reused header must be compiled with the flags of its users (optimization,
# -fPIC for libraries, -fPIE for executables), so each level's builder is a
# target of the same kind as its users.

set(LEDRAVON_PCH_CORE
    <QString> <QStringList> <QByteArray> <QVariant> <QDate> <QDateTime> <QObject> <QList>
    <QHash> <QMap> <QFile> <QDir> <QRegularExpression> <QMetaObject> <QMetaProperty>
    <memory> <vector> <functional> <exception>)
set(LEDRAVON_PCH_WIDGETS
    ${LEDRAVON_PCH_CORE}
    <QWidget> <QApplication> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QToolButton>
    <QCheckBox> <QComboBox> <QGroupBox> <QTabWidget> <QVBoxLayout> <QHBoxLayout> <QFormLayout>
    <QKeyEvent> <QPainter> <QPixmap>)
# QtTest stays out: its headers test macros whose values differ per test folder
# (QT_TESTCASE_BUILDDIR, QT_TESTCASE_SOURCEDIR), which would make the header unusable.
set(LEDRAVON_PCH_TESTES ${LEDRAVON_PCH_WIDGETS} <gtest/gtest.h>)

# Each way of cutting compile time can be switched off, to measure what it saves
# against the same code built without it:
#   LEDRAVON_PCH_NIVEL      OFF: each target compiles a small header of its own
#   LEDRAVON_TESTES_O1      OFF: test code at the build type's optimization
#   LEDRAVON_BENCHES_O1     OFF: benchmarks at the build type's optimization
#   LEDRAVON_UNITY          (LedravonLibrary.cmake) OFF: no unity batches
#   LEDRAVON_INFO_DEPURACAO OFF: no debug information (CI only runs the tests)
option(LEDRAVON_PCH_NIVEL "One precompiled header per dependency level, shared by its targets" ON)
option(LEDRAVON_TESTES_O1 "Compile the test code at -O1" ON)
option(LEDRAVON_BENCHES_O1 "Compile the benchmarks at -O1 (but in Release builds)" ON)
option(LEDRAVON_INFO_DEPURACAO "Debug information (-g) in builds that ask for it" ON)
if(NOT LEDRAVON_INFO_DEPURACAO)
  # Comes after the build type's flags on every command line, so it overrides their -g.
  add_compile_options(-g0)
endif()

# Optimization of the test code: it runs once per test run, so compiling it fast
# matters more than running it fast. The libraries under test keep their own.
set(LEDRAVON_TESTES_OTIMIZACAO)
if(LEDRAVON_TESTES_O1)
  set(LEDRAVON_TESTES_OTIMIZACAO -O1)
endif()

# Optimization of the benchmarks: CI only builds them. Their figures come from a
# Release build, which keeps the build type's optimization.
set(LEDRAVON_BENCHES_OTIMIZACAO)
if(LEDRAVON_BENCHES_O1 AND NOT CMAKE_BUILD_TYPE STREQUAL "Release")
  set(LEDRAVON_BENCHES_OTIMIZACAO -O1)
endif()

set(_ledravon_pch_fonte ${CMAKE_SOURCE_DIR}/cmake/LedravonPch.cpp)

if(NOT LEDRAVON_PCH_NIVEL)
  # Each target compiles its own small header: libraries the basic Qt types,
  # tests GoogleTest and a few of them.
  function(ledravon_usar_pch target nivel)
    if(nivel STREQUAL "testes")
      target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <QString> <QVariant> <QDate>
                                <QDateTime> <QObject> <memory> <vector>)
    else()
      target_precompile_headers(${target} PRIVATE <QString> <QStringList> <QVariant> <QDate>
                                <QDateTime> <QObject> <QList> <QHash> <memory> <vector>)
    endif()
  endfunction()
  return()
endif()

add_library(ledravon_pch_core OBJECT ${_ledravon_pch_fonte})
target_link_libraries(ledravon_pch_core PRIVATE Qt6::Core)
target_precompile_headers(ledravon_pch_core PRIVATE ${LEDRAVON_PCH_CORE})

add_library(ledravon_pch_widgets OBJECT ${_ledravon_pch_fonte})
target_link_libraries(ledravon_pch_widgets PRIVATE Qt6::Widgets)
target_precompile_headers(ledravon_pch_widgets PRIVATE ${LEDRAVON_PCH_WIDGETS})

# The test executables' header is built by an executable, so that it gets their code
# model whatever the platform gives executables.
add_executable(ledravon_pch_testes ${_ledravon_pch_fonte})
target_link_libraries(ledravon_pch_testes PRIVATE Qt6::Widgets GTest::gtest)
target_compile_options(ledravon_pch_testes PRIVATE ${LEDRAVON_TESTES_OTIMIZACAO})
target_precompile_headers(ledravon_pch_testes PRIVATE ${LEDRAVON_PCH_TESTES})

# The benchmarks' header: an executable too, with the core headers only, since
# every benchmark links the core library but not all of them use widgets.
add_executable(ledravon_pch_benches ${_ledravon_pch_fonte})
target_link_libraries(ledravon_pch_benches PRIVATE Qt6::Core)
target_compile_options(ledravon_pch_benches PRIVATE ${LEDRAVON_BENCHES_OTIMIZACAO})
target_precompile_headers(ledravon_pch_benches PRIVATE ${LEDRAVON_PCH_CORE})

set_target_properties(ledravon_pch_core ledravon_pch_widgets ledravon_pch_testes
                      ledravon_pch_benches PROPERTIES AUTOMOC OFF)

# ledravon_usar_pch(<target> <core|widgets|testes|benches>)
function(ledravon_usar_pch target nivel)
  target_precompile_headers(${target} REUSE_FROM ledravon_pch_${nivel})
endfunction()
