/*
 * Parses the XML, steps inside an outer plist element if there is one, and converts the element
 * found there, with convert calling itself for the children of a dict or array. A failure at any
 * depth travels back up as false and makes the whole result null, so callers never get a half-read
 * list.
 */
#include "engine/textures/PlistReader.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int MAX_DEPTH = 64;

bool convert(const tinyxml2::XMLElement* e, Json::Value& out, int depth)
{
    // The root is at depth 0, so values down to depth 64 are read; the limit keeps deeply nested
    // input from exhausting the stack.
    if (depth > MAX_DEPTH) return false;
    const char* name = e->Name();
    // GetText gives null for an empty element, which then reads as an empty string, or as 0 for a
    // number.
    const char* text = e->GetText() ? e->GetText() : "";
    if (std::strcmp(name, "dict") == 0) {
        out = Json::Value(Json::objectValue);
        for (const tinyxml2::XMLElement* key = e->FirstChildElement(); key; key = key->NextSiblingElement()) {
            if (std::strcmp(key->Name(), "key") != 0) return false;
            const tinyxml2::XMLElement* value = key->NextSiblingElement();
            if (!value) return false;
            Json::Value v;
            if (!convert(value, v, depth + 1)) return false;
            out[key->GetText() ? key->GetText() : ""] = v;
            // Steps onto the value so that the loop's own advance lands on the next key. A
            // repeated key takes the later value.
            key = value;
        }
        return true;
    }
    if (std::strcmp(name, "array") == 0) {
        out = Json::Value(Json::arrayValue);
        for (const tinyxml2::XMLElement* item = e->FirstChildElement(); item; item = item->NextSiblingElement()) {
            Json::Value v;
            if (!convert(item, v, depth + 1)) return false;
            out.append(v);
        }
        return true;
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
        out = text;
        return true;
    }
    if (std::strcmp(name, "integer") == 0) {
        // strtoll turns text that starts with no number into 0 and clamps values beyond 64 bits to
        // the nearest limit.
        out = Json::Int64(std::strtoll(text, nullptr, 10));
        return true;
    }
    if (std::strcmp(name, "real") == 0) {
        double v = std::strtod(text, nullptr);
        // nan and inf parse, but no reader of ours has a use for them.
        out = std::isfinite(v) ? v : 0.0;
        return true;
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out = name[0] == 't';
        return true;
    }
    return false;
}
} // namespace

Json::Value readPlist(const std::string& text, const std::string& fileName)
{
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        log("damaged property list %s", fileName.c_str());
        return Json::Value();
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    Json::Value out;
    if (!root || !convert(root, out, 0)) {
        log("damaged property list %s", fileName.c_str());
        return Json::Value();
    }
    return out;
}

} // namespace engine
