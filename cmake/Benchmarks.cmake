# Each bench/*.cpp is one Google Benchmark executable; they are built, not run by the tests.
# bench/support holds what they share; TempDir comes from the tests' support folder.
find_package(benchmark REQUIRED)
file(GLOB QUORVEL_BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
foreach(src ${QUORVEL_BENCH_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(bench_${name} ${src})
  target_include_directories(bench_${name} PRIVATE bench/support tests/support)
  target_link_libraries(bench_${name} PRIVATE quorvel_core SDL2::SDL2 benchmark::benchmark_main)
endforeach()

# The plain SDL program the windowed benchmarks set beside the game, and the probe that tells
# when a program first shows a picture (bench/plain).
add_executable(bench_plain_sdl_window bench/plain/plain_sdl_window.cpp)
target_include_directories(bench_plain_sdl_window PRIVATE bench/support)
target_link_libraries(bench_plain_sdl_window PRIVATE SDL2::SDL2)
add_library(bench_first_present_probe MODULE bench/plain/first_present_probe.cpp)
target_include_directories(bench_first_present_probe PRIVATE $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(bench_first_present_probe PRIVATE ${CMAKE_DL_LIBS})
set_target_properties(bench_first_present_probe PROPERTIES PREFIX "")
