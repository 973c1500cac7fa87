# Build settings of the game that are not literals in its code.
add_library(lumifrax_settings INTERFACE)
add_library(lumifrax::settings ALIAS lumifrax_settings)

# Save-file cipher (docs/save-file.md). A build with other values cannot read the files of this one: they are
# treated as damaged, moved aside and the player starts afresh.
set(LUMIFRAX_SAVE_KEY "Qx7!mZp2#Lw9" CACHE STRING
    "Save-file cipher key: exactly 12 printable ASCII characters")
string(CONCAT LUMIFRAX_SAVE_TABLE_DEFAULT
  "ac844cbbbcab08769b3f19d0b7992b5d3f0f67a70178999ad4cd6becbfd37e1c"
  "84bd8ec1746f4ddb1cc00fa8cfb930d4e1a91e3b5c1f94a66a05ab08797fb8be"
  "da174a26818605e887452c7aa0b2e0efc01827937150fcd25f5e911d1ae4ab24"
  "c0bed4329301b862556fa54bd026b1a2d98d2815d3f398987dd4532d9b9b7158"
  "dec4be62d8ec0d7e0336ba44a1b079e8da0b1f37e05e0e108e1bd6916700e591"
  "5e5d82c215543203ab4c9235a7febdb081bf6f47c8b3508905f7a2cc237ccddd"
  "87949155eff7ecb7a59e053d24015603d6049ace5b8a982e540f3ee71826b444"
  "76f2a34826fd9635cfe4acfa26fef3b9fd30ed03b367ec9cafb1a34f55ede661")
set(LUMIFRAX_SAVE_TABLE "${LUMIFRAX_SAVE_TABLE_DEFAULT}" CACHE STRING
    "Save-file cipher starting table: 256 byte values (repeats allowed) as 512 hex digits")

string(LENGTH "${LUMIFRAX_SAVE_KEY}" _key_length)
if(NOT _key_length EQUAL 12 OR NOT LUMIFRAX_SAVE_KEY MATCHES "^[ -~]+$")
  message(FATAL_ERROR "LUMIFRAX_SAVE_KEY must be exactly 12 printable ASCII characters")
endif()
string(LENGTH "${LUMIFRAX_SAVE_TABLE}" _table_length)
if(NOT _table_length EQUAL 512 OR NOT LUMIFRAX_SAVE_TABLE MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "LUMIFRAX_SAVE_TABLE must be 512 hex digits (256 bytes)")
endif()

# Both go to the code as lists of byte literals, so no character of the key needs quoting.
string(HEX "${LUMIFRAX_SAVE_KEY}" _key_hex)
string(REGEX REPLACE "([0-9a-fA-F][0-9a-fA-F])" "0x\\1," _key_bytes "${_key_hex}")
string(REGEX REPLACE ",$" "" _key_bytes "${_key_bytes}")
string(REGEX REPLACE "([0-9a-fA-F][0-9a-fA-F])" "0x\\1," _table_bytes "${LUMIFRAX_SAVE_TABLE}")
string(REGEX REPLACE ",$" "" _table_bytes "${_table_bytes}")
target_compile_definitions(lumifrax_settings INTERFACE
  LUMIFRAX_SAVE_KEY_BYTES=${_key_bytes}
  LUMIFRAX_SAVE_TABLE_BYTES=${_table_bytes})
