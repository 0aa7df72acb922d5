# Source collection for the layered targets: a folder is one layer, so every source of a
# library folder (not of its subfolders that are targets of their own) joins its target. The
# windows live in the GUI folders (ui, plot, dialogs, app) alone.
# Compile time. A test run builds the program twice (GCC, then clang with the sanitizers), so
# what each translation unit costs counts twice:
# - the GUI library's sources spend a third of their time in Qt Widgets' headers, which are
#   precompiled once (tremor_precompile(<target> <sets...>), sets below); the other libraries
#   spend theirs optimising, where a precompiled header saves nothing and costs its own build;
# - the layer libraries, the GUI target and the test programs are unity builds: a few of their
#   sources are compiled as one translation unit, so their shared headers (Qt's, GoogleTest's
#   templates) are processed once per batch (a quarter to a third of the time of the files
#   compiled one by one).
#   The batches are small, so that a failed compile still names a short list of files: 8 sources
#   in the libraries, 16 in the test programs, whose sources are little code under much the same
#   headers (GoogleTest's, Qt's), so that the headers weigh most (on two cores the test programs
#   build in a quarter less time than in batches of 8). A file's own helpers have names of their
#   own (an anonymous namespace is shared within a batch).
option(TREMOR_UNITY_BUILD "Compile the sources of each target in batches" ON)
set(TREMOR_TEST_SHARDS 0 CACHE STRING "Run each test program as this many test entries of one process each (0: one entry per test)")
option(TREMOR_PRECOMPILED_HEADERS "Precompile the headers most sources include" ON)

set(TREMOR_PCH_STD <algorithm> <cmath> <cstdint> <functional> <limits> <memory> <optional> <string> <utility> <vector>)
set(TREMOR_PCH_QT_CORE <QByteArray> <QDir> <QFile> <QFileInfo> <QString> <QStringList> <QTemporaryDir>)
set(TREMOR_PCH_QT_WIDGETS <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QLabel> <QLineEdit>
  <QMenu> <QMessageBox> <QPainter> <QPushButton> <QWidget>)

# tremor_precompile(<target> <set names...>): precompile the named header sets for <target>
# (STD, QT_CORE, QT_WIDGETS).
function(tremor_precompile target)
  if(NOT TREMOR_PRECOMPILED_HEADERS)
    return()
  endif()
  set(_headers)
  foreach(_set IN LISTS ARGN)
    list(APPEND _headers ${TREMOR_PCH_${_set}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${_headers})
endfunction()

# tremor_unity(<target> <batch size>)
function(tremor_unity target batch)
  if(TREMOR_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()

# tremor_add_layer(<target> <dir> LINKS <libs...>)
# A static library of the sources of <dir>; an INTERFACE library while the folder
# has no source yet, so that the targets above it can already name it.
function(tremor_add_layer target dir)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(_cpp ${_src})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(_cpp)
    add_library(${target} STATIC ${_src})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
    tremor_unity(${target} 8)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# tremor_add_test_program(<name> <dir> LINKS <libs...> [ALONE <suites...>])
# One GoogleTest program per source folder, from every tests/<dir>/*.cpp. OWN_MAIN: the
# folder has its own main (the GUI tests need a QApplication). ALONE: test suites that run in
# a process of their own when the tests run in shards (see tremor_add_test_shards).
function(tremor_add_test_program name dir)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "LINKS;ALONE" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    TREMOR_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    TREMOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The tests' own code needs no optimisation (the code under test keeps its own level), so it
  # is compiled unoptimised in every build. With GCC its test objects then cost a seventh less
  # to compile and the tests run about as fast. With clang under the sanitizers they cost two
  # fifths less (on two cores the sanitized build ends two minutes sooner), while the tests run
  # a third longer there (20 s more on two cores); the sanitizers find at least as much in
  # unoptimised code.
  target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0>)
  tremor_unity(${name} 16)
  # Windows offscreen. In a sanitized build the first fault ends the process (neither sanitizer
  # is built to recover) with the stack that led to it, and a leak fails it at its end. A
  # function's locals are kept apart after it returns, so that a callback that outlives the
  # locals it captured by reference (a test's counter in a handler the main window calls as it
  # goes) is a fault, not a write into whatever the stack holds then.
  set(_env "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1;UBSAN_OPTIONS=print_stacktrace=1")
  if(TREMOR_TEST_SHARDS GREATER 0)
    tremor_add_test_shards(${name} "${_env}" "${ARG_ALONE}")
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${_env}")
  endif()
endfunction()

# tremor_add_test_shards(<program> <environment> <suites run alone>)
# The program as TREMOR_TEST_SHARDS test entries, each running one GoogleTest shard (every
# TREMOR_TEST_SHARDS-th test) in one process, and one entry "<suite>.All" per suite that must
# run in a process of its own. A test process costs more to start than most tests take to run,
# above all under the sanitizers, so the test command runs the tests this way; a build for
# development keeps one entry per test (TREMOR_TEST_SHARDS 0), which ctest -R can pick out.
function(tremor_add_test_shards name env alone)
  set(_shard_env ${env})
  if(alone)
    list(TRANSFORM alone APPEND ".*" OUTPUT_VARIABLE _patterns)
    list(JOIN _patterns ":" _filter)
    list(APPEND _shard_env "GTEST_FILTER=-${_filter}")
    foreach(_suite IN LISTS alone)
      add_test(NAME ${_suite}.All COMMAND ${name} --gtest_brief=1 --gtest_filter=${_suite}.*)
      set_tests_properties(${_suite}.All PROPERTIES ENVIRONMENT "${env}")
    endforeach()
  endif()
  # The tests of a shard run in an order of their own, not the order of the source (always the
  # same one: the seed is fixed), so that a test that counts on what an earlier one left fails
  # here rather than only when someone runs it alone.
  math(EXPR _last "${TREMOR_TEST_SHARDS} - 1")
  foreach(_i RANGE ${_last})
    add_test(NAME ${name}.shard${_i} COMMAND ${name} --gtest_brief=1 --gtest_shuffle --gtest_random_seed=1)
    set_tests_properties(${name}.shard${_i} PROPERTIES ENVIRONMENT
      "${_shard_env};GTEST_TOTAL_SHARDS=${TREMOR_TEST_SHARDS};GTEST_SHARD_INDEX=${_i}")
  endforeach()
endfunction()
