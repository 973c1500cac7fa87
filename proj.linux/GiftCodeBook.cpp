/*
 * Redeems a gift code against a JSON file that is read afresh on each call, so nothing of the book
 * stays in memory in between. The entry is checked first, then the used list; the code joins that
 * list and the file is written before granted is returned.
 */
#include "GiftCodeBook.h"

#include "JsonFile.h"
#include "engine/base/base.h"

namespace {
// Checks the three ints before storing one, so a malformed entry leaves grant as it was.
bool readGrant(const Json::Value& entry, GiftCodeBook::Grant& grant)
{
    if (!entry.isArray() || entry.size() != 3) return false;
    for (Json::ArrayIndex i = 0; i < 3; ++i)
        if (!entry[i].isInt()) return false;
    grant.kind = entry[0].asInt();
    grant.type = entry[1].asInt();
    grant.amount = entry[2].asInt();
    return true;
}

// A missing list counts as nothing used.
bool isUsed(const Json::Value& used, const std::string& code)
{
    if (!used.isArray()) return false;
    for (const Json::Value& entry : used)
        if (entry.isString() && entry.asString() == code) return true;
    return false;
}
} // namespace

// grant is filled before the used list is checked, so it holds the values for a used code too;
// they count only with granted.
GiftCodeBook::Outcome GiftCodeBook::redeem(const std::string& code, Grant& grant)
{
    Json::Value book;
    std::string error;
    switch (JsonFile::read(path_, book, error)) {
    case JsonFile::missing:
        engine::log("no gift codes: %s is missing", path_.c_str());
        return unknown;
    case JsonFile::damaged:
        engine::log("no gift codes: %s does not parse: %s", path_.c_str(), error.c_str());
        return unknown;
    case JsonFile::loaded:
        break;
    }
    // isObject comes first because looking up a name in an array or a number makes jsoncpp throw.
    if (!book.isObject() || !book["codes"].isObject()) {
        engine::log("no gift codes: %s holds no \"codes\" object", path_.c_str());
        return unknown;
    }
    const Json::Value& codes = book["codes"];
    if (!codes.isMember(code)) return unknown;
    if (!readGrant(codes[code], grant)) {
        engine::log("gift code %s in %s is not [kind, type, amount]", code.c_str(), path_.c_str());
        return unknown;
    }
    if (isUsed(book["used"], code)) return used;
    if (!book["used"].isArray()) book["used"] = Json::Value(Json::arrayValue);
    book["used"].append(code);
    // Marked before it is granted: a code must never give twice.
    if (!JsonFile::write(path_, book)) return unknown;
    return granted;
}
