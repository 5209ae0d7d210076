# The assets the build placed in build/assets, without the documents about them (those go to the
# documents' folder). With QUORVEL_SYSTEM_FONTS the bundled fonts, which are copies of files of
# Debian's font packages, become relative links to those files, and the package depends on them.
set(QUORVEL_FONT_FOLDER res/Font)
set(QUORVEL_SYSTEM_FONT_FILES
  "Roboto-Regular.ttf=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"
  "Roboto-Bold.ttf=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"
  "LiberationSans-Regular.ttf=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
  CACHE STRING "With QUORVEL_SYSTEM_FONTS: each bundled font and the distribution's file it links to")
set(QUORVEL_SYSTEM_FONT_PACKAGES "fonts-roboto-unhinted, fonts-liberation2"
  CACHE STRING "With QUORVEL_SYSTEM_FONTS: the packages that hold those files")

set(data_excludes PATTERN README.md EXCLUDE PATTERN FORMATS.md EXCLUDE PATTERN licenses EXCLUDE)
if(QUORVEL_SYSTEM_FONTS)
  foreach(entry ${QUORVEL_SYSTEM_FONT_FILES})
    string(REGEX REPLACE "=.*" "" name "${entry}")
    list(APPEND data_excludes PATTERN ${name} EXCLUDE)
  endforeach()
endif()
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${QUORVEL_INSTALL_DATADIR} ${data_excludes})

if(QUORVEL_SYSTEM_FONTS)
  set(font_folder ${CMAKE_INSTALL_PREFIX}/${QUORVEL_INSTALL_DATADIR}/${QUORVEL_FONT_FOLDER})
  set(links ${CMAKE_BINARY_DIR}/font-links)
  file(REMOVE_RECURSE ${links})
  file(MAKE_DIRECTORY ${links})
  foreach(entry ${QUORVEL_SYSTEM_FONT_FILES})
    string(REGEX REPLACE "=.*" "" name "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" target "${entry}")
    file(RELATIVE_PATH relative ${font_folder} ${target})
    file(CREATE_LINK ${relative} ${links}/${name} SYMBOLIC)
    install(FILES ${links}/${name} DESTINATION ${QUORVEL_INSTALL_DATADIR}/${QUORVEL_FONT_FOLDER})
  endforeach()
endif()

# The desktop entry is named after the AppStream component it launches.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.vantor.quorvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.vantor.quorvel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Whatever icon sizes the assets hold go to the hicolor theme.
file(GLOB QUORVEL_ICON_SIZES LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/assets/icons/hicolor/*)
foreach(size_dir ${QUORVEL_ICON_SIZES})
  get_filename_component(size ${size_dir} NAME)
  file(GLOB icons ${size_dir}/apps/quorvel.*)
  if(icons)
    install(FILES ${icons} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
  endif()
endforeach()
