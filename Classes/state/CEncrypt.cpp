#include "state/CEncrypt.h"

#include <cstdlib>

// floor(r / 2^31 * 256) of a 31-bit draw is its top eight bits.
CEncrypt::CEncrypt() : mask_(static_cast<unsigned char>(lrand48() >> 23)) {}

void CEncrypt::Encode(unsigned char* bytes, size_t n) const
{
    for (size_t i = 0; i < n; ++i) bytes[i] ^= mask_;
}

void CEncrypt::Decode(unsigned char* bytes, size_t n) const { Encode(bytes, n); }
