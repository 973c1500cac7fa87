# The child process of the settings crash test: saves the store in a loop until it is killed.
add_executable(settings_save_loop ${CMAKE_CURRENT_SOURCE_DIR}/helpers/settings_save_loop.cpp)
target_include_directories(settings_save_loop PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/helpers)
target_link_libraries(settings_save_loop PRIVATE lumifrax_game)
add_dependencies(lumifrax_tests settings_save_loop)
target_compile_definitions(lumifrax_tests PRIVATE LUMIFRAX_SETTINGS_SAVE_LOOP="$<TARGET_FILE:settings_save_loop>")
