# The build places the shipped assets beside the executable.
add_custom_target(quorvel_assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets
  COMMENT "Copying assets")
add_dependencies(quorvel quorvel_assets)
