/*
 * Shuffles a fixed 256-byte table once per key character, then XORs the buffer with it, starting
 * over every 256 bytes. Key and table are built in, so changing either makes existing save files
 * unreadable.
 */
#include "state/SaveFileCipher.h"

#include <cstring>

#if !defined(LUMIFRAX_SAVE_KEY_BYTES) || !defined(LUMIFRAX_SAVE_TABLE_BYTES)
#error "the save-file key and table come from cmake/Settings.cmake (link lumifrax::settings)"
#endif

namespace {
const unsigned char kStartingTable[] = {LUMIFRAX_SAVE_TABLE_BYTES};
static_assert(sizeof kStartingTable == 256, "the starting table holds 256 bytes");

const char kKey[] = {LUMIFRAX_SAVE_KEY_BYTES};
static_assert(sizeof kKey == 12, "the save-file key holds 12 characters");
} // namespace

void Swap2Byte(unsigned char& a, unsigned char& b)
{
    unsigned char t = a;
    a = b;
    b = t;
}

void GetCypher(const char* key, size_t keyLength, unsigned char* table)
{
    // Each call starts from a fresh copy, so one key gives one table; deciphering depends on that.
    std::memcpy(table, kStartingTable, 256);
    for (size_t i = 0; i < keyLength; ++i) {
        // The cast keeps characters above 127 from turning into huge unsigned values where char is
        // signed.
        unsigned k = static_cast<unsigned char>(key[i]);
        for (unsigned p = 0; p < 256; ++p) {
            // a stays below 255, so the last slot moves only when its own turn comes.
            unsigned a = (table[p] * k) % 255;
            if (a != p) Swap2Byte(table[p], table[a]);
        }
    }
}

void FuckCode(unsigned char* buffer, size_t length, const char* key, size_t keyLength)
{
    unsigned char table[256];
    GetCypher(key, keyLength, table);
    for (size_t i = 0; i < length; ++i) buffer[i] ^= table[i % 256];
}

const std::string& saveFileKey()
{
    // The length is passed because kKey has no terminating zero.
    static const std::string key(kKey, sizeof kKey);
    return key;
}
