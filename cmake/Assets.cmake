# The build places the shipped assets beside the executable, packing every PNG picture with
# quorvel_packer and the build's key on the way (see Encryption.cmake). The game reads packed and
# plain pictures alike, so turning packing off only changes what lies on disk.
include(${CMAKE_CURRENT_LIST_DIR}/Encryption.cmake)
option(QUORVEL_PACK_PICTURES "Encrypt the PNG pictures of assets/ into build/assets" ON)

# Switching packing on or off changes this file, which remakes every picture.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/PicturePacking.txt
  CONTENT "pack pictures: @QUORVEL_PACK_PICTURES@\n" @ONLY)

file(GLOB_RECURSE QUORVEL_ASSET_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets
  ${CMAKE_SOURCE_DIR}/assets/*)
set(QUORVEL_ASSET_OUTPUTS "")
foreach(rel ${QUORVEL_ASSET_FILES})
  set(src ${CMAKE_SOURCE_DIR}/assets/${rel})
  set(dst ${CMAKE_BINARY_DIR}/assets/${rel})
  string(TOLOWER "${rel}" lower)
  if(lower MATCHES "\\.png$" AND QUORVEL_PACK_PICTURES)
    add_custom_command(OUTPUT ${dst}
      COMMAND quorvel_packer ${src} ${dst}
      DEPENDS ${src} quorvel_packer ${CMAKE_BINARY_DIR}/generated/PicturePacking.txt
      COMMENT "Packing assets/${rel}" VERBATIM)
  elseif(lower MATCHES "\\.png$")
    add_custom_command(OUTPUT ${dst}
      COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst}
      DEPENDS ${src} ${CMAKE_BINARY_DIR}/generated/PicturePacking.txt VERBATIM)
  else()
    add_custom_command(OUTPUT ${dst}
      COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst}
      DEPENDS ${src} VERBATIM)
  endif()
  list(APPEND QUORVEL_ASSET_OUTPUTS ${dst})
endforeach()

add_custom_target(quorvel_assets ALL DEPENDS ${QUORVEL_ASSET_OUTPUTS} COMMENT "Placing assets")
# Tests run the packer themselves, so it is ready whenever the assets are.
add_dependencies(quorvel_assets quorvel_packer)
add_dependencies(quorvel quorvel_assets)
