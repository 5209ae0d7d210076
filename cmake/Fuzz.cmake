# Fuzz targets: each fuzz/<name>.cpp is one libFuzzer executable fuzz_<name>. libFuzzer needs
# clang, so they live in a build of their own, configured with clang and QUORVEL_FUZZ=ON;
# tools/fuzz makes that build and runs one target. The normal build (QUORVEL_FUZZ_SMOKE) builds
# it as a sub-build and registers a short run of every target with CTest.
option(QUORVEL_FUZZ "Build the fuzz targets (clang, with address and undefined-behaviour sanitizers)" OFF)
file(GLOB QUORVEL_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)

if(QUORVEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUORVEL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  if(QUORVEL_SANITIZE)
    message(FATAL_ERROR "QUORVEL_FUZZ chooses its own sanitizers; leave QUORVEL_SANITIZE empty")
  endif()
  # Every library is instrumented for coverage and checked; only the targets link libFuzzer's main.
  # Built as Debug, so assertions hold, at -O1 with line tables only: fast enough to fuzz, quick
  # to compile, and every report still names file and line.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer -O1 -gline-tables-only -fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/fuzz/ubsan-ignorelist.txt)
  add_link_options(-fsanitize=address,undefined)

  file(GLOB QUORVEL_FUZZ_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/support/*.cpp)
  add_library(quorvel_fuzz_support STATIC ${QUORVEL_FUZZ_SUPPORT} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(quorvel_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/fuzz/support)
  target_link_libraries(quorvel_fuzz_support PUBLIC quorvel_core)
  target_compile_definitions(quorvel_fuzz_support PRIVATE QUORVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

  add_custom_target(quorvel_fuzz)
  foreach(src ${QUORVEL_FUZZ_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${src})
    target_link_libraries(fuzz_${name} PRIVATE quorvel_fuzz_support)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(quorvel_fuzz fuzz_${name})
  endforeach()
  return()
endif()

find_program(QUORVEL_CLANGXX NAMES clang++ clang++-14)
find_program(QUORVEL_CLANG NAMES clang clang-14)
set(QUORVEL_FUZZ_SMOKE_DEFAULT OFF)
if(QUORVEL_BUILD_TESTS AND QUORVEL_CLANGXX AND QUORVEL_CLANG AND QUORVEL_FUZZ_SOURCES)
  set(QUORVEL_FUZZ_SMOKE_DEFAULT ON)
endif()
option(QUORVEL_FUZZ_SMOKE "Build the fuzz targets beside the tests and run each briefly in CTest"
  ${QUORVEL_FUZZ_SMOKE_DEFAULT})
set(QUORVEL_FUZZ_SMOKE_SECONDS 3 CACHE STRING "Seconds each fuzz target runs in CTest")

if(QUORVEL_FUZZ_SMOKE)
  include(ExternalProject)
  include(ProcessorCount)
  # The sub-build runs its own make, which cannot share the outer build's job slots: ./test builds
  # it first and alone, with the jobs QUORVEL_JOBS allows.
  if(DEFINED ENV{QUORVEL_JOBS} AND "$ENV{QUORVEL_JOBS}" MATCHES "^[1-9][0-9]*$")
    set(QUORVEL_FUZZ_JOBS $ENV{QUORVEL_JOBS})
  else()
    ProcessorCount(QUORVEL_FUZZ_JOBS)
    if(QUORVEL_FUZZ_JOBS EQUAL 0 OR QUORVEL_FUZZ_JOBS GREATER 8)
      set(QUORVEL_FUZZ_JOBS 8)
    endif()
  endif()
  set(QUORVEL_FUZZ_BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz)
  ExternalProject_Add(quorvel_fuzz_build
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${QUORVEL_FUZZ_BINARY_DIR}
    CMAKE_ARGS -DCMAKE_C_COMPILER=${QUORVEL_CLANG} -DCMAKE_CXX_COMPILER=${QUORVEL_CLANGXX}
      -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_FUZZ=ON
      -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCHMARKS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${QUORVEL_FUZZ_BINARY_DIR} --target quorvel_fuzz --parallel ${QUORVEL_FUZZ_JOBS}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD OFF)

  enable_testing()
  foreach(src ${QUORVEL_FUZZ_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_test(NAME fuzz_${name} COMMAND ${CMAKE_SOURCE_DIR}/tools/fuzz ${name} ${QUORVEL_FUZZ_SMOKE_SECONDS})
    set_tests_properties(fuzz_${name} PROPERTIES
      ENVIRONMENT "QUORVEL_FUZZ_BUILD=${QUORVEL_FUZZ_BINARY_DIR};QUORVEL_FUZZ_NO_BUILD=1"
      LABELS fuzz TIMEOUT 300)
  endforeach()
endif()
