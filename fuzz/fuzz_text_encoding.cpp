// The UTF-8 and UTF-16 converters on any bytes: no crash, what comes out converts back unchanged, and well-formed
// input survives the round trip.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string utf8(reinterpret_cast<const char*>(data), size);
    std::u16string wide = TextEncoding::utf8ToUtf16(utf8);
    std::string back = TextEncoding::utf16ToUtf8(wide);
    if (TextEncoding::utf8ToUtf16(back) != wide) std::abort();
    if (wide.find(u'\uFFFD') == std::u16string::npos && back != utf8) std::abort();

    // The same bytes read as UTF-16 units.
    std::u16string units;
    for (size_t i = 0; i + 1 < size; i += 2) units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    std::string narrow = TextEncoding::utf16ToUtf8(units);
    std::u16string again = TextEncoding::utf8ToUtf16(narrow);
    if (TextEncoding::utf16ToUtf8(again) != narrow) std::abort();
    if (again.size() != units.size()) std::abort(); // one unit in, one unit out, lone surrogates included
    return 0;
}
