// Every sound the game plays and every text key the game asks for exists in the generated content.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/FileUtils.h"
#include "services/LanguageUtil.h"
#include "services/SoundManager.h"

namespace {

// Checks the generated sounds and language files against what the code asks for. Text keys come
// from two sources: literals found by scanning the game's source, and a hand-kept list of keys put
// together at run time, which no scan can find. Their union must exist in each language. Further
// tests compare the printf conversions of each text with the arguments its callers pass, and the
// key sets of the languages with each other.
const char* const kLanguageFiles[] = {"lang/cn.txt", "lang/en.txt", "lang/hk.txt"};

LanguageUtil::Table readLanguage(const char* file)
{
    LanguageUtil::Table table;
    LanguageUtil::processLangFile(engine::FileUtils::getInstance()->getStringFromFile(file), table);
    return table;
}

// Keys the screens build from parts or name in their texts, every expansion they can ask for.
std::set<std::string> builtKeys()
{
    // A key the code builds from parts or takes from a variable has to be added here by hand, or
    // nothing checks that it is translated.
    std::set<std::string> keys = {
        "props_rainbow", "props_fireball", "props_tank", "diamond",
        "hunt_ntf_title", "hunt_ntf_content", "hunt_started", "hunt_done", "gain_nothing", "lijihuodei", "anicard",
        "pet_can_upgrade", "pet_is_full_level", "pet_can_unlock", "upgrade_query", "upgrade_query_card_not_enough",
        "unlock_query", "card_price", "upgrade_fail_card_not_enough", "unlock_fail_card_not_enough", "upgrade_done",
        "unlock_done", "weiqun", "datou", "xiaotou", "StageTypeStr", "StageGetStars", "StageSaveAnimals",
        "StageKillGhost", "stage_locked", "power_already_full", "power_added", "noProps", "game_lost_desc",
        "tut_pet_1", "tut_unlock", "tut_pet_2", "tut_pet_4", "tut_pet_5", "shooter_curr_level",
        "shooter_next_level", "shootLine_cur_level", "shootLine_next_level",
    };
    // Five pets with six endings give 30 keys, from p1_nm to p5_lv4.
    for (int pet = 1; pet <= 5; ++pet)
        for (const char* part : {"_nm", "_sk", "_sk_ds", "_lv2", "_lv3", "_lv4"})
            keys.insert("p" + std::to_string(pet) + part);
    // Three characters, three levels and two lines give 18 keys, such as datou_2_0.
    for (const char* who : {"weiqun", "datou", "xiaotou"})
        for (int level = 1; level <= 3; ++level)
            for (int line = 0; line <= 1; ++line)
                keys.insert(std::string(who) + "_" + std::to_string(level) + "_" + std::to_string(line));
    // Level 0 counts too, so each of the two upgrades has seven texts.
    for (int level = 0; level <= 6; ++level) {
        keys.insert("shooter_level_" + std::to_string(level));
        keys.insert("shootLine_level_" + std::to_string(level));
    }
    return keys;
}

// Literal keys in the game's code: getLocalizedCStr("...") and getLocalizedString("...").
std::set<std::string> keysInCode()
{
    std::set<std::string> keys;
    // Reads the source tree from a path fixed when the test is built, so that tree must still be
    // there when it runs.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LUMIFRAX_SOURCE_DIR "/Classes")) {
        std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string source = text.str();
        for (const char* name : {"getLocalizedCStr(", "getLocalizedString("}) {
            // The search resumes one character further on, so several calls on one line are all
            // found.
            for (size_t at = source.find(name); at != std::string::npos; at = source.find(name, at + 1)) {
                // Blanks and line breaks are skipped, so a key wrapped onto the next line still
                // counts.
                size_t open = source.find_first_not_of(" \t\n", at + std::strlen(name));
                // Declarations and calls with a variable have no quote here and are passed over;
                // such keys belong in builtKeys.
                if (open == std::string::npos || source[open] != '"') continue;
                size_t close = source.find('"', open + 1);
                size_t after = close == std::string::npos ? close : source.find_first_not_of(" \t\n", close + 1);
                // The literal must be the whole argument. In getLocalizedString("p" + id) a plus
                // follows the quote, so the fragment p is not taken for a key.
                if (after != std::string::npos && source[after] == ')')
                    keys.insert(source.substr(open + 1, close - open - 1));
            }
        }
    }
    return keys;
}

// The printf conversions of a text, as their letters in order ("%s%d" gives "sd"); "%%" is no conversion.
std::string conversions(const std::string& text)
{
    std::string letters;
    // The bound leaves out a percent sign at the very end, which has no letter to go with it.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        size_t j = i + 1;
        while (j < text.size() && std::string("0123456789.-+ #l").find(text[j]) != std::string::npos) ++j;
        // Flags, width, precision and l are already skipped, so both %02d and %ld give d.
        if (j < text.size() && text[j] != '%') letters += text[j];
        // Jumps past the conversion. For two percent signs in a row this skips the second one,
        // which would otherwise begin a conversion of its own: "%%d" gives nothing.
        i = j;
    }
    return letters;
}

TEST(ContentAudit, EverySoundIdHasItsFile)
{
    SoundManager sound(nullptr, engine::AudioEngine::getInstance());
    auto* files = engine::FileUtils::getInstance();
    // The exact counts come first because the loops below would pass on an empty or shortened
    // table.
    EXPECT_EQ(sound.musicFiles().size(), 2u);
    EXPECT_EQ(sound.effectFiles().size(), 63u);
    for (const auto& entry : sound.musicFiles()) EXPECT_TRUE(files->isFileExist(entry.second)) << entry.second;
    for (const auto& entry : sound.effectFiles()) EXPECT_TRUE(files->isFileExist(entry.second)) << entry.second;
}

TEST(ContentAudit, EverySoundDecodesAndPlays)
{
    auto* audio = engine::AudioEngine::getInstance();
    audio->init(false);
    SoundManager sound(nullptr, audio);
    for (const auto& entry : sound.effectFiles()) {
        // A handle of 0 means the effect did not start, which is how a file that exists but cannot
        // be decoded is noticed.
        unsigned handle = audio->playEffect(entry.second);
        EXPECT_NE(handle, 0u) << entry.second;
        // Stopped at once, so the effects do not pile up and use up the voices for later ones.
        audio->stopEffect(handle);
    }
    for (const auto& entry : sound.musicFiles()) {
        audio->playBackgroundMusic(entry.second, true);
        EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << entry.second;
    }
    audio->end();
}

TEST(ContentAudit, EveryTextKeyIsInEveryLanguage)
{
    std::set<std::string> keys = builtKeys();
    for (const std::string& key : keysInCode()) keys.insert(key);
    for (const char* file : kLanguageFiles) {
        LanguageUtil::Table table = readLanguage(file);
        for (const std::string& key : keys) {
            auto found = table.find(key);
            // An assertion, because the next line dereferences the iterator; an empty text only
            // fails the check and the loop goes on.
            ASSERT_NE(found, table.end()) << file << " lacks " << key;
            EXPECT_FALSE(found->second.empty()) << file << ": " << key;
        }
    }
}

// The order of the letters matters as well as their number: arguments are passed by position, so a
// translation that turns dss into sds would read a number as a string pointer.
TEST(ContentAudit, FormatTextsTakeExactlyTheirArguments)
{
    // What the callers hand to each format, in order; every other text must hold no conversion at all.
    const std::map<std::string, std::string> formats = {
        {"hunt_ntf_content", "s"}, {"lijihuodei", "dss"},        {"anicard", "sd"},
        {"upgrade_query", "dss"},  {"unlock_query", "sds"},      {"card_price", "sd"},
        {"power_added", "d"},      {"game_lost_desc", "d"},      {"shooter_curr_level", "d"},
        {"shooter_next_level", "d"}, {"shootLine_cur_level", "d"}, {"shootLine_next_level", "d"},
        {"shop_diamonds_amount", "d"}, {"mall_price", "d"},
        {"vip_diamonds", "d"}, {"vip_shots", "d"}, {"vip_power", "d"}, {"vip_price", "d"},
        {"vip_got_rainbow", "d"}, {"vip_got_fireball", "d"}, {"vip_got_diamonds", "d"}, {"wingift_got_diamonds", "d"},
        {"pet_level", "d"},
    };
    for (const char* file : kLanguageFiles) {
        for (const auto& entry : readLanguage(file)) {
            auto format = formats.find(entry.first);
            // A text not listed above is expected to have no conversions, so a new format text
            // must be entered in the table.
            std::string expected = format == formats.end() ? "" : format->second;
            EXPECT_EQ(conversions(entry.second), expected) << file << ": " << entry.first << "=" << entry.second;
            if (format == formats.end()) {
                // Stricter than the letters: "50%" and "50%%" both yield no conversion, but an
                // unlisted text is not a format, so any percent sign in it is refused.
                EXPECT_EQ(entry.second.find('%'), std::string::npos) << file << ": " << entry.first;
            }
        }
    }
}

TEST(ContentAudit, LanguagesHoldTheSameKeys)
{
    LanguageUtil::Table cn = readLanguage("lang/cn.txt");
    for (const char* file : {"lang/en.txt", "lang/hk.txt"}) {
        LanguageUtil::Table other = readLanguage(file);
        // Equal sizes together with every cn key being present mean the key sets are the same; the
        // size check is what catches an extra key in the other language.
        ASSERT_EQ(other.size(), cn.size()) << file;
        for (const auto& entry : cn) EXPECT_EQ(other.count(entry.first), 1u) << file << " lacks " << entry.first;
    }
}

} // namespace
