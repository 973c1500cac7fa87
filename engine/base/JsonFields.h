#pragma once

#include <json/json.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

// Typed reads of JSON members with defaults, shared by the layout and armature file readers: content files are
// written by hand or by tools, so a wrong type falls back to the default instead of throwing.
namespace engine::jsonfields {

/// The member of an object, or null when the value is no object or lacks it.
inline const Json::Value& member(const Json::Value& object, const char* key)
{
    if (!object.isObject()) return Json::Value::nullSingleton();
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : Json::Value::nullSingleton();
}

/// A number member that fits a float (finite), or the default.
inline float number(const Json::Value& object, const char* key, float fallback)
{
    const Json::Value& v = member(object, key);
    if (!v.isNumeric()) return fallback;
    double d = v.asDouble();
    return std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : fallback;
}

/// An integer member (truncated, clamped to the int range), or the default.
inline int integer(const Json::Value& object, const char* key, int fallback)
{
    const Json::Value& v = member(object, key);
    if (!v.isNumeric()) return fallback;
    double d = v.asDouble();
    if (!(d == d)) return fallback;
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

/// A boolean member (numbers count as non-zero), or the default.
inline bool boolean(const Json::Value& object, const char* key, bool fallback)
{
    const Json::Value& v = member(object, key);
    if (v.isBool()) return v.asBool();
    if (v.isNumeric()) return v.asDouble() != 0;
    return fallback;
}

/// A string member, or the default.
inline std::string text(const Json::Value& object, const char* key, const std::string& fallback = std::string())
{
    const Json::Value& v = member(object, key);
    return v.isString() ? v.asString() : fallback;
}

/// A value as a byte clamped to 0..255, or the default when it is no number.
inline unsigned char toByte(const Json::Value& v, unsigned char fallback)
{
    if (!v.isNumeric()) return fallback;
    double d = v.asDouble();
    if (!(d == d)) return fallback;
    return static_cast<unsigned char>(d <= 0 ? 0 : d >= 255 ? 255 : d + 0.5);
}

/// A byte member clamped to 0..255, or the default.
inline unsigned char byte(const Json::Value& object, const char* key, unsigned char fallback)
{
    return toByte(member(object, key), fallback);
}

/// Parses a whole document; false with a one-line reason when it is not JSON.
inline bool parse(const std::string& text, Json::Value& out, std::string& error)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = 200;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &out, &error)) {
            for (char& c : error)
                if (c == '\n') c = ' ';
            return false;
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

} // namespace engine::jsonfields
