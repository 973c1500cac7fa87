#pragma once

#include <string>

#include <json/json.h>

#include "state/JsonConfigObserver.h"

/// The settings store: one JSON object in memory, kept enciphered in the writable folder as "settings.json".
class JsonConfigMan {
public:
    /// The game's store, made on first use and never destroyed.
    static JsonConfigMan* getInstance();

    /// A store of its own (the game uses getInstance; tests and tools make their own).
    JsonConfigMan();
    JsonConfigMan(const JsonConfigMan&) = delete;
    JsonConfigMan& operator=(const JsonConfigMan&) = delete;

    /// Loads the document from the writable folder and tells the observer how it went; only the first call acts.
    void init(JsonConfigObserver* observer);

    /// The member as a bool; the observer's default when it is missing, null or not convertible.
    bool getBoolForKey(const std::string& key);
    /// The member as an int; the observer's default when it is missing, null or not convertible.
    int getIntForKey(const std::string& key);
    /// The member as a float (read as a double and narrowed); the observer's default otherwise.
    float getFloatForKey(const std::string& key);
    /// The member as a double; the observer's default when it is missing, null or not convertible.
    double getDoubleForKey(const std::string& key);
    /// The member as a string; the observer's default when it is missing, null or not convertible.
    std::string getStringForKey(const std::string& key);

    /// Stores the value unless the member already holds it; saves at once or marks dirty; true when it changed.
    bool setBoolForKey(const std::string& key, bool value, bool saveNow);
    /// Stores the value unless the member already holds it; saves at once or marks dirty; true when it changed.
    bool setIntForKey(const std::string& key, int value, bool saveNow);
    /// Stores the value (compared after widening to double); saves at once or marks dirty; true when it changed.
    bool setFloatForKey(const std::string& key, float value, bool saveNow);
    /// Stores the value unless the member already holds it; saves at once or marks dirty; true when it changed.
    bool setDoubleForKey(const std::string& key, double value, bool saveNow);
    /// Stores the value unless the member already holds it; saves at once or marks dirty; true when it changed.
    bool setStringForKey(const std::string& key, const std::string& value, bool saveNow);

    /// Writes the document now and clears dirty; false (still dirty) when the file could not be written.
    bool save();
    /// Saves when dirty; whether it saved.
    bool saveIfDirty();
    /// Whether the document changed since the last save.
    bool isDirty() const { return dirty_; }

    /// The document as compact JSON text, one line ended by a newline, enciphered with the save-file key.
    static std::string encodeDocument(const Json::Value& document);
    /// Deciphers and parses file bytes (comments allowed); false unless they hold a JSON object.
    static bool decodeDocument(const std::string& bytes, Json::Value& document);

private:
    template <class T>
    T read(const std::string& key, T (Json::Value::*as)() const, T (JsonConfigObserver::*fallback)(const std::string&));
    template <class T, class Same> bool write(const std::string& key, const T& value, Same holds, bool saveNow);
    void recoverInterruptedSave();
    JsonConfigObserver::InitResult load();
    void moveDamagedAside();

    bool dirty_ = false;
    JsonConfigObserver* observer_ = nullptr;
    std::string folder_;
    std::string settingsPath_;
    std::string tempPath_;
    Json::Value document_;
};
