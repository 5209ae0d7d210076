# Puts the site together in <build>/site: the page, the game's script, WebAssembly and packed
# assets, the manifest with its icons and the service worker. The service worker's cache is
# named after the contents, so a new build replaces what a browser kept on its next start.
set(QUORVEL_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(site_pages ${CMAKE_SOURCE_DIR}/web/site/index.html ${CMAKE_SOURCE_DIR}/web/site/sw.js
  ${CMAKE_SOURCE_DIR}/web/site/manifest.webmanifest
  ${CMAKE_SOURCE_DIR}/web/icons/icon-192.png ${CMAKE_SOURCE_DIR}/web/icons/icon-512.png)
add_custom_command(OUTPUT ${QUORVEL_WEB_SITE}/index.html ${QUORVEL_WEB_SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${CMAKE_SOURCE_DIR} -DSITE=${QUORVEL_WEB_SITE}
    -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/WebSiteWrite.cmake
  DEPENDS quorvel ${site_pages} ${CMAKE_SOURCE_DIR}/cmake/WebSiteWrite.cmake
  COMMENT "Writing the site into ${QUORVEL_WEB_SITE}" VERBATIM)
add_custom_target(quorvel_site ALL DEPENDS ${QUORVEL_WEB_SITE}/index.html)
