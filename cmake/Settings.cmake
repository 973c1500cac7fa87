# Build settings of the game that are not literals in its code.
add_library(lumifrax_settings INTERFACE)
add_library(lumifrax::settings ALIAS lumifrax_settings)
