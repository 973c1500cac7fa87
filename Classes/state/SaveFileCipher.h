#pragma once

#include <cstddef>
#include <string>

// The save file's cipher: a XOR stream over a 256-byte table shuffled by the key. Applying it twice restores the data.

/// Exchanges two bytes in place.
void Swap2Byte(unsigned char& a, unsigned char& b);

/// Fills table (256 bytes) with the built-in starting table shuffled by the key.
void GetCypher(const char* key, size_t keyLength, unsigned char* table);

/// Enciphers or deciphers buffer in place with the table of key.
void FuckCode(unsigned char* buffer, size_t length, const char* key, size_t keyLength);

/// The key the game reads and writes its settings file with (a build setting).
const std::string& saveFileKey();
