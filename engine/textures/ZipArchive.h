#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Whether the bytes start like a zip archive ("P", "K", 3, 4).
bool looksLikeZip(const uint8_t* data, size_t size);
/// The first file of a zip archive held in memory; false when the archive is damaged or empty.
bool unzipFirstFile(const uint8_t* data, size_t size, std::vector<uint8_t>& out);

} // namespace engine
