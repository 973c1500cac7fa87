#pragma once

#include <cstddef>
#include <cstdint>

/// A one-byte XOR mask drawn when the holder is made, so progress numbers never sit in memory as they are.
class CEncrypt {
public:
    /// Draws the mask from the game's random generator.
    CEncrypt();

    /// Masks n bytes in place.
    void Encode(unsigned char* bytes, size_t n) const;
    /// Unmasks n bytes in place (the same XOR as Encode).
    void Decode(unsigned char* bytes, size_t n) const;

private:
    unsigned char mask_;
};
