#pragma once

#include <json/value.h>

#include <string>

namespace engine {

/// Reads an Apple XML property list into a JSON value: dict → object, array → array, string/date/data → string,
/// integer → int, real → double, true/false → bool. Null (with a log line naming the file) when the text is not
/// a property list.
Json::Value readPlist(const std::string& text, const std::string& fileName);

} // namespace engine
