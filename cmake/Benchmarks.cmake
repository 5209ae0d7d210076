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
