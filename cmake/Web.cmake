# The game for the browser: the same core and engine, compiled by emscripten, with the browser's
# back-ends from web/src. The libraries come from scripts/web-deps.sh (QUORVEL_WEB_DEPS), the
# packed assets from a desktop build (QUORVEL_WEB_ASSETS, its build/assets). The result is a
# static site in <build>/site: scripts/web-build.sh does all of it in one go.
set(QUORVEL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Prefix of the libraries built for the web")
set(QUORVEL_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH "The packed assets of a desktop build")
if(NOT EXISTS "${QUORVEL_WEB_DEPS}/.complete-2")
  message(FATAL_ERROR "The web libraries are missing in ${QUORVEL_WEB_DEPS}: run scripts/web-deps.sh")
endif()
if(NOT EXISTS "${QUORVEL_WEB_ASSETS}/res")
  message(FATAL_ERROR "No packed assets in ${QUORVEL_WEB_ASSETS}: build the desktop target quorvel_assets")
endif()

include(cmake/BuildSettings.cmake)
include(cmake/Encryption.cmake)

set(deps "${QUORVEL_WEB_DEPS}")
add_library(quorvel_web_libraries INTERFACE)
target_include_directories(quorvel_web_libraries SYSTEM INTERFACE ${deps}/include ${deps}/include/SDL2)
target_link_libraries(quorvel_web_libraries INTERFACE
  ${deps}/lib/libSDL2_mixer.a ${deps}/lib/libSDL2_ttf.a ${deps}/lib/libSDL2_image.a ${deps}/lib/libSDL2.a
  ${deps}/lib/libfreetype.a ${deps}/lib/libz.a ${deps}/lib/libcrypto.a)
# libc++ in C++20 mode has no std::result_of, which Boost.Asio 1.74 otherwise reaches for.
target_compile_definitions(quorvel_web_libraries INTERFACE BOOST_ASIO_HAS_STD_INVOKE_RESULT)

# The core throws and catches (the JSON reader, failed connects, failed background tasks).
# WebAssembly's own exceptions: the compiler's older, script-based ones route every call that
# might throw through the page's script, which costs several times the frame.
add_compile_options(-fwasm-exceptions -O2)
add_link_options(-fwasm-exceptions)

# Everything but the desktop's own parts: its window, its choice of render device, and whatever
# speaks to X or uses curl (web/src has the browser's own HTTP client and render device in their
# place).
file(GLOB_RECURSE platform_sources CONFIGURE_DEPENDS platform/*.cpp)
list(FILTER platform_sources EXCLUDE REGEX "/(SdlWindow|WindowRenderDevice)\\.cpp$")
foreach(source ${platform_sources})
  file(STRINGS ${source} desktop_only REGEX "#include <(X11/|curl/|SDL_syswm)")
  if(desktop_only)
    list(REMOVE_ITEM platform_sources ${source})
  endif()
endforeach()
file(GLOB_RECURSE framework_sources CONFIGURE_DEPENDS BaseCode/*.cpp)
file(GLOB_RECURSE game_sources CONFIGURE_DEPENDS Classes/*.cpp)
file(GLOB web_sources CONFIGURE_DEPENDS web/src/*.cpp)

set(QUORVEL_SEAM_DIR ${CMAKE_BINARY_DIR}/seam)
file(CONFIGURE OUTPUT ${QUORVEL_SEAM_DIR}/Engine/FrameworkGlobals.h
  CONTENT "#pragma once\n#include \"${CMAKE_SOURCE_DIR}/Classes/Engine/FrameworkGlobals.h\"\n")

add_library(quorvel_platform STATIC ${platform_sources})
target_include_directories(quorvel_platform PUBLIC platform ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(quorvel_platform PUBLIC quorvel_web_libraries)
add_library(quorvel_framework STATIC ${framework_sources})
target_include_directories(quorvel_framework PUBLIC BaseCode PRIVATE ${QUORVEL_SEAM_DIR})
target_link_libraries(quorvel_framework PUBLIC quorvel_platform)
add_library(quorvel_game STATIC ${game_sources})
target_include_directories(quorvel_game PUBLIC Classes)
target_link_libraries(quorvel_game PUBLIC quorvel_framework)

add_executable(quorvel ${web_sources})
set_target_properties(quorvel PROPERTIES SUFFIX ".js")
target_link_libraries(quorvel PRIVATE -Wl,--start-group quorvel_game quorvel_framework quorvel_platform -Wl,--end-group)
target_link_options(quorvel PRIVATE
  -O2 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sFETCH=1 -sMIN_WEBGL_VERSION=1
  --js-library ${CMAKE_SOURCE_DIR}/web/src/library.js
  --pre-js ${CMAKE_SOURCE_DIR}/web/src/pre.js
  "SHELL:--preload-file ${QUORVEL_WEB_ASSETS}@/assets"
  "SHELL:--exclude-file *.md")
file(GLOB_RECURSE packed_assets CONFIGURE_DEPENDS ${QUORVEL_WEB_ASSETS}/*)
set_property(TARGET quorvel APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/src/pre.js ${CMAKE_SOURCE_DIR}/web/src/library.js ${packed_assets})

include(cmake/WebSite.cmake)

# The benchmarks' yardstick (bench/web): a plain SDL page built the same way, drawing one picture.
add_executable(plain_sdl_page EXCLUDE_FROM_ALL bench/web/PlainPage.cpp)
set_target_properties(plain_sdl_page PROPERTIES OUTPUT_NAME plain SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plain)
target_link_libraries(plain_sdl_page PRIVATE quorvel_web_libraries)
target_link_options(plain_sdl_page PRIVATE
  -O2 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -sMIN_WEBGL_VERSION=1
  --js-library ${CMAKE_SOURCE_DIR}/web/src/library.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/res/Game/Piece/piece1.png@/picture.png")
add_custom_command(TARGET plain_sdl_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/web/plain.html ${CMAKE_BINARY_DIR}/plain/index.html)
