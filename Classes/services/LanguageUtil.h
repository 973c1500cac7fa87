#pragma once

#include <map>
#include <string>

/// The languages the game has texts for; each is one file under "lang/".
enum GameLangType {
    lang_cn = 0, ///< "lang/cn.txt", simplified Chinese (the one the game uses)
    lang_en = 1, ///< "lang/en.txt", English
    lang_hk = 2, ///< "lang/hk.txt", traditional Chinese
};

/// Display texts by key, read from the plain-text language files.
class LanguageUtil {
public:
    /// A language's table: key → text.
    using Table = std::map<std::string, std::string>;

    /// The game's texts, made on first use and never destroyed.
    static LanguageUtil* getInstance();

    /// Texts read from the assets on first use (the game uses getInstance; tests make their own).
    LanguageUtil() = default;
    LanguageUtil(const LanguageUtil&) = delete;
    LanguageUtil& operator=(const LanguageUtil&) = delete;

    /// Chooses the language later look-ups answer from.
    void setLanguage(GameLangType language);
    /// The language look-ups answer from.
    GameLangType getLanguage() const { return language_; }

    /// The text of key in the current language; a missing key is added with an empty text, which is returned.
    /// The pointer stays valid for the life of this object.
    const char* getLocalizedCStr(const std::string& key);
    /// The same text as a string.
    std::string getLocalizedString(const std::string& key);
    /// The text of key with its first "%d" replaced by the number (no other escapes are read).
    std::string getLocalizedString(const std::string& key, int number);

    /// Parses one language file's text into table: "key=text" lines, "#" comments, "\n" escapes.
    static void processLangFile(const std::string& text, Table& table);

private:
    void loadAll();

    GameLangType language_ = lang_cn;
    bool loaded_ = false;
    Table tables_[3];
};
