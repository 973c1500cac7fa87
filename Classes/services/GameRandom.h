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

} // namespace GameRandom
