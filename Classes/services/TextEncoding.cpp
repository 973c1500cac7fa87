/*
 * Converts text by way of single code points: a decoding step reads one character from the source
 * form and an append step writes it in the other. Malformed input is replaced by U+FFFD while
 * decoding, so the append helpers are given only valid code points and do no checks of their own.
 * Conversion never fails or stops early.
 */
#include "services/TextEncoding.h"

namespace {
const char32_t REPLACEMENT = 0xFFFD;

// The lead byte carries the length and top bits, each later byte six more: U+20AC becomes E2 82
// AC.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The 20 bits left are split in halves: U+1F600 leaves 0xF600, giving D83D and DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
// Decodes one character at text[i] and moves i past it; a malformed sequence yields one U+FFFD and i moves past
// its longest well-formed start only, so the next byte is read afresh (the usual "maximal subpart" rule).
char32_t decodeUtf8(const std::string& text, size_t& i)
{
    auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    // The allowed range of the second byte rules out overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return REPLACEMENT;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size()) return REPLACEMENT;
        unsigned char b = byte(i);
        // Checked before i moves, so in E2 41 the E2 yields U+FFFD and 41 is then read as "A".
        if (b < (k == 0 ? low : 0x80) || b > (k == 0 ? high : 0xBF)) return REPLACEMENT;
        c = (c << 6) | (b & 0x3F);
        ++i;
    }
    return c;
}
} // namespace

std::string TextEncoding::utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // Reverses the split in appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which
            // is U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            c = REPLACEMENT;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::u16string TextEncoding::utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    // Enough for the whole result, since no character takes more UTF-16 units than UTF-8 bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) appendUtf16(out, decodeUtf8(text, i));
    return out;
}
