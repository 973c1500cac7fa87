#pragma once

#include <string>

/// Conversions between the game's UTF-8 text and the UTF-16 text of the Java side.
class TextEncoding {
public:
    /// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
    static std::string utf16ToUtf8(const std::u16string& text);
    /// UTF-8 to UTF-16; each malformed sequence (bad lead or continuation byte, overlong form, surrogate code
    /// point, value above U+10FFFF, cut-off end) becomes one U+FFFD.
    static std::u16string utf8ToUtf16(const std::string& text);
};
