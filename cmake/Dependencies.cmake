# Every outside library, gathered behind one interface target.
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
# Debian's SDL2_image ships a broken version file: ask for no version.
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(jsoncpp REQUIRED CONFIG)
find_package(tinyxml2 REQUIRED CONFIG)
find_package(ZLIB REQUIRED)

# Chipmunk2D ships neither a CMake nor a pkg-config file.
find_path(CHIPMUNK_INCLUDE_DIR chipmunk/chipmunk.h REQUIRED)
find_library(CHIPMUNK_LIBRARY NAMES chipmunk REQUIRED)

# libETC1 lives in an android/ subfolder of the library directory.
find_path(ETC1_INCLUDE_DIR ETC1/etc1.h PATH_SUFFIXES android REQUIRED)
find_library(ETC1_LIBRARY NAMES ETC1 PATH_SUFFIXES android REQUIRED)
get_filename_component(ETC1_LIBRARY_DIR ${ETC1_LIBRARY} DIRECTORY)

find_path(MINIZIP_INCLUDE_DIR minizip/unzip.h REQUIRED)
find_library(MINIZIP_LIBRARY NAMES minizip REQUIRED)

add_library(lumifrax_deps INTERFACE)
add_library(lumifrax::deps ALIAS lumifrax_deps)
target_include_directories(lumifrax_deps SYSTEM INTERFACE ${CHIPMUNK_INCLUDE_DIR} ${ETC1_INCLUDE_DIR} ${MINIZIP_INCLUDE_DIR})
target_link_libraries(lumifrax_deps INTERFACE
  SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf
  JsonCpp::JsonCpp tinyxml2::tinyxml2 ZLIB::ZLIB
  ${CHIPMUNK_LIBRARY} ${ETC1_LIBRARY} ${MINIZIP_LIBRARY} m)
target_link_options(lumifrax_deps INTERFACE "-Wl,-rpath,${ETC1_LIBRARY_DIR}")
