#pragma once

#include <cstdlib>

/// The game's draws from the C library's 48-bit generator, seeded once at launch.
namespace GameRandom {

/// An integer pick in [0, n): a draw modulo n (0 when n is not positive).
inline int pick(int n) { return n > 0 ? static_cast<int>(lrand48() % n) : 0; }

/// A uniform real in [0, 1): a draw times 2^-31.
inline float unit() { return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0); }

} // namespace GameRandom
