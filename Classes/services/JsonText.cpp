#include "services/JsonText.h"

#include <exception>
#include <memory>

bool JsonText::parse(const std::string& text, Json::Value& out, std::string& error)
{
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["collectComments"] = false;
    try {
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        return reader->parse(text.data(), text.data() + text.size(), &out, &error);
    } catch (const std::exception& e) {
        // Nesting past the reader's limit throws.
        error = e.what();
        return false;
    }
}
