// Text between the game's UTF-8 and Java's UTF-16: every character survives, broken input becomes U+FFFD.
#include <gtest/gtest.h>

#include "services/TextEncoding.h"

namespace {

TEST(TextEncoding, WellFormedTextSurvivesBothWays)
{
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"KEY1001 ok", u"KEY1001 ok"},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"宠物寻宝", u"宠物寻宝"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"}, // U+1F600, a surrogate pair in UTF-16
        {"a\xF4\x8F\xBF\xBF" "b", u"a\xDBFF\xDFFF" "b"}, // U+10FFFF
        {std::string("nul\0in", 6), std::u16string(u"nul\0in", 6)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextEncoding::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(TextEncoding::utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(TextEncoding, MalformedUtf8BecomesReplacementCharacters)
{
    const struct {
        const char* utf8;
        std::u16string utf16;
    } cases[] = {
        {"\x80", u"\uFFFD"},                         // a lone continuation byte
        {"\xC0\x80", u"\uFFFD\uFFFD"},               // the modified-UTF-8 zero: overlong
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},     // overlong three-byte form
        {"\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"}, // encoded surrogates (CESU-8)
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        {"\xFF" "a", u"\uFFFDa"},
        {"\xE5\xAE" "a", u"\uFFFDa"},                // cut short, the next character kept
        {"x\xF0\x9F\x98", u"x\uFFFD"},               // cut off at the end
    };
    for (const auto& c : cases) EXPECT_EQ(TextEncoding::utf8ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
}

TEST(TextEncoding, LoneSurrogatesBecomeReplacementCharacters)
{
    EXPECT_EQ(TextEncoding::utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD");
    EXPECT_EQ(TextEncoding::utf16ToUtf8(u"a\xDE00" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(TextEncoding::utf16ToUtf8(u"\xD83D\xD83D\xDE00"), "\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

} // namespace
