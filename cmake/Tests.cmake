# Every folder below tests/ that holds .cpp files becomes one GoogleTest executable,
# named after its path (tests/BaseCode/BaseMessage -> test_BaseCode_BaseMessage).
# tests/support holds shared fixtures and is linked into every test.
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE QUORVEL_SUPPORT_SOURCES CONFIGURE_DEPENDS tests/support/*.cpp)
add_library(quorvel_test_support STATIC ${QUORVEL_SUPPORT_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_include_directories(quorvel_test_support PUBLIC tests/support)
target_link_libraries(quorvel_test_support PUBLIC quorvel_core GTest::gtest GTest::gmock)
target_compile_definitions(quorvel_test_support PUBLIC
  QUORVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QUORVEL_BINARY_DIR="${CMAKE_BINARY_DIR}")

file(GLOB_RECURSE QUORVEL_TEST_SOURCES CONFIGURE_DEPENDS tests/*.cpp)
set(QUORVEL_TEST_DIRS "")
foreach(src ${QUORVEL_TEST_SOURCES})
  get_filename_component(dir ${src} DIRECTORY)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
  if(NOT rel MATCHES "^support")
    list(APPEND QUORVEL_TEST_DIRS ${rel})
  endif()
endforeach()
list(REMOVE_DUPLICATES QUORVEL_TEST_DIRS)

foreach(rel ${QUORVEL_TEST_DIRS})
  string(REPLACE "/" "_" name "test_${rel}")
  file(GLOB srcs CONFIGURE_DEPENDS tests/${rel}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE quorvel_test_support GTest::gtest_main)
  if(rel MATCHES "^(desktop|e2e)")
    target_link_libraries(${name} PRIVATE quorvel_desktop)
    add_dependencies(${name} quorvel)
  endif()
  add_dependencies(${name} quorvel_assets)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endforeach()

# The layers hold: a framework source that includes a game header, or a platform source that
# includes the core, does not compile. Each probe is built like its layer's own sources.
function(quorvel_layer_probe name source library missing)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(${name} PRIVATE ${library})
  if(ARGN)
    target_include_directories(${name} PRIVATE ${ARGN})
  endif()
  add_test(NAME Layers.${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${name})
  set_tests_properties(Layers.${name} PROPERTIES RESOURCE_LOCK build_tree
    PASS_REGULAR_EXPRESSION "${missing}[^\n]*(No such file|not found)")
endfunction()
quorvel_layer_probe(FrameworkCannotIncludeTheGame cmake/probes/FrameworkIncludesGame.cpp
  quorvel_framework "GameClient\\.h" ${QUORVEL_SEAM_DIR})
quorvel_layer_probe(PlatformCannotIncludeTheCore cmake/probes/PlatformIncludesCore.cpp
  quorvel_platform "Utils/Utils\\.h")

# The reliability scripts run the program many times over, several runs at a time; each is one
# test, given the program.
file(GLOB QUORVEL_RELIABILITY_SCRIPTS CONFIGURE_DEPENDS tests/reliability/*.sh)
foreach(script ${QUORVEL_RELIABILITY_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME reliability.${name} COMMAND ${script} $<TARGET_FILE:quorvel>)
  set_tests_properties(reliability.${name} PROPERTIES PROCESSORS 4)
endforeach()
