// The language-file format and the look-ups over the generated files.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "services/LanguageUtil.h"

namespace {

// One row of the format table. The expected table is compared whole, so an extra entry fails a row
// just as a missing one does.
struct ParseCase {
    const char* name;
    std::string file;
    LanguageUtil::Table expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
class LanguageFileParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LanguageFileParse, GivesTheTable)
{
    LanguageUtil::Table table;
    LanguageUtil::processLangFile(GetParam().file, table);
    EXPECT_EQ(table, GetParam().expected);
}

// In the rows "\\n" is a backslash and an n, which the parser turns into a newline, while "\n"
// ends a line. An empty value drops the entry ("a=" is absent), but an empty key is kept.
INSTANTIATE_TEST_SUITE_P(
    LanguageUtil, LanguageFileParse,
    ::testing::Values(
        ParseCase{"EscapedNewline", "a=b\\nc", {{"a", "b\nc"}}},
        ParseCase{"EveryEscapeReplaced", "k=\\n1\\n\\n2\\n", {{"k", "\n1\n\n2\n"}}},
        ParseCase{"EndsRightAfterEquals", "a=\nb=2\n", {{"b", "2"}}},
        ParseCase{"StartsWithEquals", "=x\n", {{"", "x"}}},
        ParseCase{"NoEquals", "plain line\nk=v", {{"k", "v"}}},
        ParseCase{"FirstEqualsSplits", "a=b=c\nd==\n", {{"a", "b=c"}, {"d", "="}}},
        ParseCase{"CommentsAndBlankLines", "# k=v\n\n#\nk=w\n\n", {{"k", "w"}}},
        ParseCase{"OnlyAFirstHashComments", " #k=v\n", {{" #k", "v"}}},
        ParseCase{"NotTrimmed", "k = v \r\n", {{"k ", " v \r"}}},
        ParseCase{"LaterLineWins", "k=1\nk=2\n", {{"k", "2"}}},
        ParseCase{"ByteOrderMarkRemoved", "\xEF\xBB\xBFk=v\n", {{"k", "v"}}},
        ParseCase{"MarkOnlyAtTheStart", "k=v\n\xEF\xBB\xBFj=w", {{"k", "v"}, {"\xEF\xBB\xBFj", "w"}}},
        ParseCase{"Utf8Text", "p1_nm=炸弹猴\n", {{"p1_nm", "炸弹猴"}}},
        ParseCase{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(LanguageUtil, MissingKeyGivesTheSameEmptyTextAgain)
{
    LanguageUtil texts;
    const char* first = texts.getLocalizedCStr("no_such_key");
    EXPECT_STREQ(first, "");
    // Compares the two addresses, not the characters: a repeated miss must hand back the same
    // pointer.
    EXPECT_EQ(texts.getLocalizedCStr("no_such_key"), first);
    EXPECT_EQ(texts.getLocalizedString("no_such_key"), "");
}

TEST(LanguageUtil, AnswersInTheChosenLanguage)
{
    LanguageUtil texts;
    // A new object starts in Chinese without any setLanguage call.
    EXPECT_EQ(texts.getLanguage(), lang_cn);
    EXPECT_EQ(texts.getLocalizedString("diamond"), "钻石");
    texts.setLanguage(lang_en);
    EXPECT_EQ(texts.getLocalizedString("diamond"), "Diamonds");
    texts.setLanguage(lang_hk);
    EXPECT_EQ(texts.getLocalizedString("diamond"), "鑽石");
    // Shows that the newline escape is also replaced in text from the generated files.
    EXPECT_EQ(texts.getLocalizedString("tut_pet_1").find('\n') != std::string::npos, true);
}

TEST(LanguageUtil, PointersOutliveLaterLookups)
{
    LanguageUtil texts;
    const char* name = texts.getLocalizedCStr("p1_nm");
    // Two hundred different misses give any storage behind the look-ups a reason to grow; the
    // pointer taken before them must still be readable afterwards.
    for (int i = 0; i < 200; ++i) texts.getLocalizedCStr("missing_" + std::to_string(i));
    EXPECT_STREQ(name, "炸弹猴");
}

} // namespace
