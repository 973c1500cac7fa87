#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Whether the bytes start with the KTX 1 identifier.
bool looksLikeKtx(const uint8_t* data, size_t size);
/// Decodes the first picture of a KTX container holding ETC1 data into straight RGBA; false when the container
/// is damaged or holds another format.
bool decodeKtxEtc1(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba);

} // namespace engine
