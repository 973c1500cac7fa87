#pragma once

#include <string>

#include <json/json.h>

/// Parsing of JSON text the game reads: level files, the save file, saved pets, tool input.
class JsonText {
public:
    /// Parses a whole document, comments allowed (and dropped); false with the reader's reason, never throws.
    static bool parse(const std::string& text, Json::Value& out, std::string& error);
};
