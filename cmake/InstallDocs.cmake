# The manual page (written from packaging/quorvel.6.in and the program's options), the copyright
# file, NEWS as a Debian changelog, the notes on the assets and the software-centre screenshots,
# each compressed where Debian wants it (gzip -9n: no name and no time in the file, so the same
# bytes every time).
find_program(QUORVEL_GZIP gzip REQUIRED)
set(QUORVEL_MAINTAINER "The Quorvel developers <quorvel@example.org>" CACHE STRING "Maintainer of the packages, with an address")
set(docs ${CMAKE_BINARY_DIR}/docs)

add_executable(quorvel_manpage desktop/manpage/main.cpp)
target_link_libraries(quorvel_manpage PRIVATE quorvel_desktop)

set(QUORVEL_MAN_DATADIR ${CMAKE_INSTALL_PREFIX}/${QUORVEL_INSTALL_DATADIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/quorvel.6.in ${docs}/quorvel.6.in @ONLY)
add_custom_command(OUTPUT ${docs}/quorvel.6 ${docs}/quorvel.6.gz
  COMMAND quorvel_manpage ${docs}/quorvel.6.in ${docs}/quorvel.6
  COMMAND ${QUORVEL_GZIP} -9n -k -f ${docs}/quorvel.6
  DEPENDS quorvel_manpage ${docs}/quorvel.6.in
  COMMENT "Writing the manual page" VERBATIM)

add_custom_command(OUTPUT ${docs}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DNEWS=${CMAKE_SOURCE_DIR}/NEWS -DOUTPUT=${docs}/changelog
    -DPACKAGE=quorvel -DVERSION=${PROJECT_VERSION} -DMAINTAINER=${QUORVEL_MAINTAINER}
    -P ${CMAKE_SOURCE_DIR}/cmake/DebianChangelog.cmake
  COMMAND ${QUORVEL_GZIP} -9n -f ${docs}/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/NEWS ${CMAKE_SOURCE_DIR}/cmake/DebianChangelog.cmake
  COMMENT "Writing the changelog from NEWS" VERBATIM)

add_custom_target(quorvel_docs ALL DEPENDS ${docs}/quorvel.6 ${docs}/quorvel.6.gz ${docs}/changelog.gz)

install(FILES ${docs}/quorvel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${docs}/changelog.gz
  DESTINATION ${QUORVEL_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/assets/README.md DESTINATION ${QUORVEL_INSTALL_DOCDIR} RENAME assets.md)
install(FILES ${CMAKE_SOURCE_DIR}/assets/FORMATS.md DESTINATION ${QUORVEL_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/packaging/screenshots DESTINATION ${QUORVEL_INSTALL_DOCDIR})
if(QUORVEL_INSTALL_LICENSE_TEXTS)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${QUORVEL_INSTALL_DOCDIR})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/licenses DESTINATION ${QUORVEL_INSTALL_DOCDIR})
endif()

if(QUORVEL_BUILD_TESTS)
  add_test(NAME Packaging.ChangelogFromNews COMMAND ${CMAKE_COMMAND} -DSCRIPT=${CMAKE_SOURCE_DIR}/cmake/DebianChangelog.cmake
    -DWORK=${CMAKE_BINARY_DIR}/changelog-test -P ${CMAKE_SOURCE_DIR}/tests/packaging/changelog-from-news.cmake)
endif()
