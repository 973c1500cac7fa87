/*
 * Tests a string class that is built from numbers or text, converts to and from std::string, and
 * adds formatting, prefix and suffix checks and replacement. Appending and replacing change the
 * object itself, while toLower returns a changed copy.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/SmartString.h"

TEST(SmartString, NumbersAndConversions)
{
    EXPECT_EQ(SmartString(42), "42");
    EXPECT_EQ(SmartString(-7L), "-7");
    // Floats are written with two decimals, so 2.0 becomes "2.00" and not "2".
    EXPECT_EQ(SmartString(3.14159f), "3.14");
    EXPECT_EQ(SmartString(2.0f), "2.00");
    // The cast makes the argument a C string pointer; null gives an empty string.
    EXPECT_EQ(SmartString(static_cast<const char*>(nullptr)), "");
    std::string plain = SmartString("abc");
    SmartString back = plain;
    EXPECT_EQ(back, "abc");
}

TEST(SmartString, AppendFormatGrowsPastItsFirstBuffer)
{
    SmartString s("x=");
    s.appendFormat("%d/%s", 5, "five").appendInt(6);
    EXPECT_EQ(s, "x=5/five6");
    std::string longText(300, 'q');
    SmartString big;
    // 302 characters with the brackets; none may be cut off.
    big.appendFormat("[%s]", longText.c_str());
    EXPECT_EQ(big, "[" + longText + "]");
    EXPECT_EQ(SmartString().appendFormat("%s", ""), "");
}

TEST(SmartString, PrefixAndSuffixWithAndWithoutCase)
{
    SmartString s("Bubble_Red.PNG");
    // The flag asks for matching case. An empty prefix matches, and a suffix longer than the
    // string gives false.
    EXPECT_TRUE(s.endWith(".PNG", true));
    EXPECT_FALSE(s.endWith(".png", true));
    EXPECT_TRUE(s.endWith(".png", false));
    EXPECT_TRUE(s.beginWith("bubble", false));
    EXPECT_FALSE(s.beginWith("bubble", true));
    EXPECT_TRUE(s.beginWith("", true));
    EXPECT_FALSE(s.endWith("a much longer suffix than the string", false));
    EXPECT_EQ(s.toLower(), "bubble_red.png");
    EXPECT_EQ(s, "Bubble_Red.PNG");
}

TEST(SmartString, ReplaceAllNeverRescansWhatItInserted)
{
    struct Case {
        const char *text, *from, *to, *expect;
    };
    // "aa" with "a" to "aa" gives four letters because inserted text is not searched again. In
    // "aaa" the first pair is replaced from the left and one "a" is left, giving "ba". An empty
    // search text changes nothing.
    const Case cases[] = {
        {"aa", "a", "aa", "aaaa"}, {"abcabc", "bc", "", "aa"}, {"xyz", "q", "r", "xyz"},
        {"aaa", "aa", "b", "ba"},  {"", "a", "b", ""},         {"abc", "", "z", "abc"},
    };
    for (const Case& c : cases) {
        SmartString s(c.text);
        SmartString result = s.replaceAll(c.from, c.to);
        EXPECT_EQ(result, c.expect) << c.text;
        // The string itself is changed as well as returned.
        EXPECT_EQ(s, c.expect) << c.text;
    }
}
