# The Debian package: `cpack -G DEB` in a build configured with QUORVEL_DEBIAN_LAYOUT=ON (the
# README says how a release is built). Its library dependencies are found from the libraries the
# installed program links (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "the Quorvel developers")
set(CPACK_PACKAGE_CONTACT "${QUORVEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Tap two equal pictures and they vanish when a path with at most two
turns through empty cells joins them. Clear the board before the time runs out.
Classic mode and a level mode in which the pieces shift after every match,
hints, re-deals, shuffle and undo, and a relaxed mode without the clock.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game opens web addresses (store pages, links) with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
if(QUORVEL_SYSTEM_FONTS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${QUORVEL_SYSTEM_FONT_PACKAGES}")
endif()
# The package's files lie below the prefix the build was configured for (the font links are
# relative to it).
set(CPACK_PACKAGING_PREFIX_OF_DEB "${CMAKE_INSTALL_PREFIX}")

# The source release: `cpack --config CPackSourceConfig.cmake` writes quorvel-<version>.tar.xz
# holding the files git tracks (cmake/SourcePackage.cmake leaves the others out when it runs).
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME quorvel-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/\\\\.git$" "/build[^/]*/" "~$" "\\\\.swp$")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/PackageOptions.cmake)
include(CPack)
