#include "services/JsonText.h"

#include <exception>
#include <memory>
#include <string>

namespace {
bool parseText(const std::string& text, bool whole, Json::Value& out, std::string& error)
{
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["collectComments"] = false;
    builder["failIfExtra"] = whole;
    try {
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        return reader->parse(text.data(), text.data() + text.size(), &out, &error);
    } catch (const std::exception& e) {
        // Nesting past the reader's limit throws.
        error = e.what();
        return false;
    }
}
} // namespace

bool JsonText::parse(const std::string& text, Json::Value& out, std::string& error)
{
    return parseText(text, false, out, error);
}

bool JsonText::parseWhole(const std::string& text, Json::Value& out, std::string& error)
{
    return parseText(text, true, out, error);
}

const Json::Value& JsonText::member(const Json::Value& object, const char* key)
{
    // Indexing anything but an object or null throws in jsoncpp; a lookup by find never adds the member.
    if (!object.isObject()) return Json::Value::nullSingleton();
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : Json::Value::nullSingleton();
}

std::string JsonText::textOf(const Json::Value& value)
{
    // The library would print numbers as text; the game's files were written for one that gives nothing.
    if (value.isString()) return value.asString();
    if (value.isBool()) return value.asBool() ? "true" : "false";
    return {};
}
