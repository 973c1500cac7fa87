# The child process of the maps kill test: copies the maps in a loop until it is killed.
add_executable(maps_install_loop ${CMAKE_CURRENT_SOURCE_DIR}/helpers/maps_install_loop.cpp)
target_include_directories(maps_install_loop PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/helpers)
target_link_libraries(maps_install_loop PRIVATE lumifrax_game)
add_dependencies(lumifrax_tests maps_install_loop)
target_compile_definitions(lumifrax_tests PRIVATE LUMIFRAX_MAPS_INSTALL_LOOP="$<TARGET_FILE:maps_install_loop>")
