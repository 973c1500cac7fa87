#pragma once

#include <string>

#include <json/json.h>

/// Parsing of JSON text the game reads (level files, the save file, saved pets, tool input) and the reads of its
/// members, which never throw.
class JsonText {
public:
    /// Parses a whole document, comments allowed (and dropped); false with the reader's reason, never throws.
    static bool parse(const std::string& text, Json::Value& out, std::string& error);
    /// As parse, but text after the document (other than white space) is an error too: for input a person typed.
    static bool parseWhole(const std::string& text, Json::Value& out, std::string& error);
    /// The member of an object, or null when the value is no object or lacks it.
    static const Json::Value& member(const Json::Value& object, const char* key);
    /// A value read as text: a string is itself, a boolean its name, anything else (numbers too) the empty text.
    static std::string textOf(const Json::Value& value);
};
