# Source collection for the layered targets: a folder is one layer, so every source of a
# library folder (not of its subfolders that are targets of their own) joins its target. The
# windows live in the GUI folders (ui, plot, dialogs, app) alone.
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
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# tremor_add_test_program(<name> <dir> LINKS <libs...>)
# One GoogleTest program per source folder, from every tests/<dir>/*.cpp. OWN_MAIN: the
# folder has its own main (the GUI tests need a QApplication).
function(tremor_add_test_program name dir)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "LINKS" ${ARGN})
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
  # The tests' own code needs no more than -O1 (the code under test keeps its -O2); it
  # compiles about a third faster. Debug builds (the sanitized one) stay unoptimised.
  target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1>)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1")
endfunction()
