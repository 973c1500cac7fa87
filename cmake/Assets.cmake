# The content is made by the generators in tools/, into the build tree, the same bytes every run.
find_program(LUMIFRAX_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
file(GLOB_RECURSE ASSET_GENERATORS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.py ${CMAKE_SOURCE_DIR}/tools/*.json ${CMAKE_SOURCE_DIR}/tools/*.txt)
set(LUMIFRAX_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
add_custom_command(
  OUTPUT ${LUMIFRAX_ASSETS_DIR}/.generated
  COMMAND ${LUMIFRAX_PYTHON} ${CMAKE_SOURCE_DIR}/tools/make_assets.py ${LUMIFRAX_ASSETS_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${LUMIFRAX_ASSETS_DIR}/.generated
  DEPENDS ${ASSET_GENERATORS}
  COMMENT "Generating the game's content"
  VERBATIM)
add_custom_target(assets ALL DEPENDS ${LUMIFRAX_ASSETS_DIR}/.generated)
add_dependencies(lumifrax assets)
