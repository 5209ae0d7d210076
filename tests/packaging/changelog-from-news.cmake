# NEWS becomes a Debian changelog: entries newest first with their days of the week, and a NEWS
# whose newest entry is not the version being built is refused.
#   cmake -DSCRIPT=cmake/DebianChangelog.cmake -DWORK=<empty folder> -P changelog-from-news.cmake
file(WRITE ${WORK}/NEWS "Quorvel 1.1.0 (2028-02-29)
==========================

* Second release: one item
  continued on a second line.

Quorvel 1.0.0 (2026-12-24)
==========================

* First release.
")

function(run version result)
  execute_process(COMMAND ${CMAKE_COMMAND} -DNEWS=${WORK}/NEWS -DOUTPUT=${WORK}/changelog -DPACKAGE=quorvel
      -DVERSION=${version} "-DMAINTAINER=Someone <someone@example.org>" -P ${SCRIPT}
    RESULT_VARIABLE failed ERROR_VARIABLE errors)
  set(${result} "${failed}" PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

run(1.1.0 failed)
if(failed)
  message(FATAL_ERROR "the changelog was not written: ${errors}")
endif()
file(READ ${WORK}/changelog written)
set(expected "quorvel (1.1.0) unstable; urgency=medium

  * Second release: one item
    continued on a second line.

 -- Someone <someone@example.org>  Tue, 29 Feb 2028 00:00:00 +0000

quorvel (1.0.0) unstable; urgency=medium

  * First release.

 -- Someone <someone@example.org>  Thu, 24 Dec 2026 00:00:00 +0000
")
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "the changelog reads\n${written}\ninstead of\n${expected}")
endif()

run(1.2.0 failed)
# CMake wraps its error messages: the words count, not the lines.
string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
if(NOT failed OR NOT errors MATCHES "newest entry is '1\\.1\\.0', not this version 1\\.2\\.0")
  message(FATAL_ERROR "a version without its NEWS entry was not refused: ${errors}")
endif()
