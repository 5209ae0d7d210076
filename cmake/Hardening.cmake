# The hardening a distribution builds its programs with, on by default: a stack protector,
# fortified libc calls (they need optimisation, so not in Debug builds), position-independent
# executables, full RELRO with immediate binding, stack-clash and control-flow protection. `hardening-check build/quorvel` shows it.
option(QUORVEL_HARDENING "Build with the distribution's hardening flags" ON)
# The folders of the source and of the build stay out of the program (__FILE__, debug
# information), so two builds of one commit in different folders give the same bytes.
option(QUORVEL_REPRODUCIBLE_PATHS "Map the source and build folders to . in what the compiler writes" ON)

if(QUORVEL_HARDENING)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES C CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong)
  # Where the compiler has them: probes that step over the guard page, and the processor's
  # control-flow protection (x86).
  include(CheckCXXCompilerFlag)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "QUORVEL_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
      add_compile_options(${flag})
    endif()
  endforeach()
  # The sanitizers check these calls themselves and do not mix with the fortified forms.
  if(NOT QUORVEL_SANITIZE)
    set(optimised "$<NOT:$<CONFIG:Debug>>")
    add_compile_options("$<${optimised}:-U_FORTIFY_SOURCE>" "$<${optimised}:-D_FORTIFY_SOURCE=2>")
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

if(QUORVEL_REPRODUCIBLE_PATHS)
  # The later map wins, so a build folder inside the source folder maps by its own name.
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
endif()
