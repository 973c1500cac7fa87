#pragma once

#include <string>

#include <json/json.h>

/// Small JSON files of the desktop shell in the writable folder: read whole, written whole (temporary file, then
/// rename, so a crash leaves the old or the new file).
class JsonFile {
public:
    /// How a read went.
    enum Read { missing, damaged, loaded };

    /// Reads and parses a file (comments allowed); `error` says what was wrong when damaged.
    static Read read(const std::string& path, Json::Value& out, std::string& error);
    /// Writes the value, indented, ended by a newline; false when it could not be written.
    static bool write(const std::string& path, const Json::Value& value);
};
