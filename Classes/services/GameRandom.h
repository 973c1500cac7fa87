#pragma once

#include <cstdlib>

/// The game's draws from the C library's 48-bit generator, seeded once at launch.
namespace GameRandom {

/// An integer pick in [0, n): a draw modulo n (0 when n is not positive).
inline int pick(int n) { return n > 0 ? static_cast<int>(lrand48() % n) : 0; }

/// A draw of the generator (0 to 2^31 - 1) as a real in [0, 1): times 2^-31, in double, since a float would round
/// the largest draws up to 1.
inline double unitOf(long draw) { return static_cast<double>(draw) / 2147483648.0; }

/// A uniform real in [0, 1).
inline double unit() { return unitOf(lrand48()); }

/// Draws of the same 48-bit generator from a state of its own, so that a part of the game whose number of draws
/// depends on physics (the bucket area) never shifts the draws of the field.
class Stream {
public:
    /// A stream started from the launch generator's current state, mixed with a salt; the launch generator
    /// does not advance.
    static Stream fromGlobalState(unsigned short salt)
    {
        unsigned short peek[3] = {0, 0, 0};
        unsigned short* current = seed48(peek);
        unsigned short saved[3] = {current[0], current[1], current[2]};
        seed48(saved);
        return Stream(saved[0] ^ salt, saved[1], saved[2] ^ static_cast<unsigned short>(salt * 40503u));
    }
    Stream(unsigned short a, unsigned short b, unsigned short c) : state_{a, b, c} {}

    /// An integer pick in [0, n), as pick().
    int pick(int n) { return n > 0 ? static_cast<int>(nrand48(state_) % n) : 0; }
    /// A uniform real in [0, 1), as unit().
    float unit() { return static_cast<float>(static_cast<double>(nrand48(state_)) / 2147483648.0); }

private:
    unsigned short state_[3];
};

} // namespace GameRandom
