/*
 * Reads all three language files on the first look-up and answers from the table of the current
 * language. Each file's text goes through processLangFile into the table with the same index, so
 * switching language later only changes which table is read. The number form of getLocalizedString
 * builds on the plain look-up and works on a copy.
 */
#include "services/LanguageUtil.h"

#include <cassert>

#include "engine/base/base.h"
#include "engine/core/FileUtils.h"

namespace {
// The order must match the GameLangType values, which index tables_ as this list does.
const char* const kFiles[] = {"lang/cn.txt", "lang/en.txt", "lang/hk.txt"};
} // namespace

LanguageUtil* LanguageUtil::getInstance()
{
    static LanguageUtil* instance = new LanguageUtil();
    return instance;
}

void LanguageUtil::setLanguage(GameLangType language)
{
    assert(language >= lang_cn && language <= lang_hk);
    // With asserts compiled out, a value out of range is ignored, which keeps the index into
    // tables_ within its three entries.
    if (language >= lang_cn && language <= lang_hk) language_ = language;
}

void LanguageUtil::loadAll()
{
    // Set whatever the reads give, so a missing file is logged once and not tried again at every
    // look-up.
    loaded_ = true;
    auto* files = engine::FileUtils::getInstance();
    for (int i = 0; i < 3; ++i) {
        std::string text = files->getStringFromFile(kFiles[i]);
        if (text.empty()) engine::log("LanguageUtil: %s is missing or empty", kFiles[i]);
        processLangFile(text, tables_[i]);
    }
}

const char* LanguageUtil::getLocalizedCStr(const std::string& key)
{
    if (!loaded_) loadAll();
    // A missing key stays in the table with an empty text, so the pointer handed out lives on.
    return tables_[language_][key].c_str();
}

std::string LanguageUtil::getLocalizedString(const std::string& key) { return getLocalizedCStr(key); }

std::string LanguageUtil::getLocalizedString(const std::string& key, int number)
{
    std::string text = getLocalizedCStr(key);
    size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}

void LanguageUtil::processLangFile(const std::string& text, Table& table)
{
    // A UTF-8 byte order mark is skipped, or it would become part of the first key.
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        // Only the first "=" separates: "a=b=c" gives key "a" and text "b=c", while "a=" is
        // skipped.
        if (eq == std::string::npos || eq + 1 == line.size()) continue;
        std::string value = line.substr(eq + 1);
        for (size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 1))
            value.replace(at, 2, "\n");
        table[line.substr(0, eq)] = std::move(value);
    }
}
