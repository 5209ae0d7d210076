# The Debian package: `cpack -G DEB` in the build folder. Its dependencies are found from the
# libraries the installed program links (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "the Quorvel developers")
set(CPACK_PACKAGE_CONTACT "The Quorvel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-connecting puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Tap two equal pictures and they vanish when a path with at most two turns
through empty cells joins them. Clear the board before the time runs out.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
