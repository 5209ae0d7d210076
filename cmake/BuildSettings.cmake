# Values fixed per build, turned into one generated header.
set(QUORVEL_SERVER_HOST "127.0.0.1" CACHE STRING "Game server address")
set(QUORVEL_SERVER_PORT "56000" CACHE STRING "Game server port")
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in
  ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
