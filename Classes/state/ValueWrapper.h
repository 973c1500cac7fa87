#pragma once

#include <cstring>
#include <type_traits>

#include "state/CEncrypt.h"

/// A 4-byte number kept masked in memory; reads unmask a copy. Made holding 0.
template <typename T>
class ValueWrapper {
    static_assert(sizeof(T) == 4 && std::is_trivially_copyable_v<T>, "a masked value is 4 plain bytes");

public:
    ValueWrapper() { *this = T(0); }
    ValueWrapper(const ValueWrapper& other) { *this = static_cast<T>(other); }
    ValueWrapper& operator=(const ValueWrapper& other) { return *this = static_cast<T>(other); }

    /// Stores value masked.
    ValueWrapper& operator=(T value)
    {
        std::memcpy(bytes_, &value, sizeof(T));
        mask_.Encode(bytes_, sizeof(T));
        return *this;
    }
    /// The value, unmasked.
    operator T() const
    {
        unsigned char copy[sizeof(T)];
        std::memcpy(copy, bytes_, sizeof(T));
        mask_.Decode(copy, sizeof(T));
        T value;
        std::memcpy(&value, copy, sizeof(T));
        return value;
    }

private:
    CEncrypt mask_;
    unsigned char bytes_[sizeof(T)];
};
