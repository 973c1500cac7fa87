/*
 * Appends JSON to one growing string, with a stack of open brackets deciding what goes between one
 * piece and the next. In an array the comma is written ahead of each element after the first. In
 * an object the members are written with nothing between them while key notes where each starts;
 * endObject then cuts the text at those offsets, sorts the pieces and puts the commas in. Each key
 * must be followed by exactly one value, object or array before the next key or the closing call.
 */
#include "JsonLine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>

void JsonLine::clear()
{
    text_.clear();
    open_.clear();
}

void JsonLine::separate()
{
    if (open_.empty()) return;
    Open& o = open_.back();
    // an object's members get their commas when the object closes (they may be reordered)
    if (!o.object && !o.empty) text_ += ',';
    o.empty = false;
}

void JsonLine::open(bool object)
{
    // a member's value follows its name with no comma; an array's elements are separated here
    if (open_.empty() || !open_.back().object) separate();
    // The offset is taken before the bracket is appended, so endObject's replace overwrites the
    // bracket as well.
    open_.push_back({object, true, text_.size(), {}});
    text_ += object ? '{' : '[';
}

JsonLine& JsonLine::beginObject()
{
    open(true);
    return *this;
}

JsonLine& JsonLine::endObject()
{
    assert(!open_.empty() && open_.back().object);
    Open o = std::move(open_.back());
    open_.pop_back();
    // members in byte order of their names, as jsoncpp keeps them
    std::vector<size_t> ends(o.members.size());
    // A member's piece ends where the next begins, the last at the end of the text. In {"b":1"a":2
    // the members start at 1 and 6 and end at 6 and 11, which gives {"a":2,"b":1}.
    for (size_t i = 0; i < o.members.size(); ++i)
        ends[i] = i + 1 < o.members.size() ? o.members[i + 1].begin : text_.size();
    std::vector<size_t> order(o.members.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Indices are sorted, not members, so that begin and ends stay matched; a repeated name keeps
    // its order of arrival.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return o.members[a].name < o.members[b].name; });
    reordered_.assign("{");
    for (size_t k = 0; k < order.size(); ++k) {
        if (k) reordered_ += ',';
        const size_t i = order[k];
        reordered_.append(text_, o.members[i].begin, ends[i] - o.members[i].begin);
    }
    reordered_ += '}';
    // Only text from this object's own bracket onward changes, so the offsets held by enclosing
    // objects stay valid.
    text_.replace(o.begin, std::string::npos, reordered_);
    return *this;
}

JsonLine& JsonLine::beginArray()
{
    open(false);
    return *this;
}

JsonLine& JsonLine::endArray()
{
    assert(!open_.empty() && !open_.back().object);
    open_.pop_back();
    text_ += ']';
    return *this;
}

JsonLine& JsonLine::key(const char* name)
{
    assert(!open_.empty() && open_.back().object);
    open_.back().members.push_back({name, text_.size()});
    open_.back().empty = false;
    quote(name);
    text_ += ':';
    return *this;
}

JsonLine& JsonLine::value(int n)
{
    separate();
    char buf[16];
    int len = std::snprintf(buf, sizeof buf, "%d", n);
    text_.append(buf, static_cast<size_t>(len));
    return *this;
}

JsonLine& JsonLine::value(bool b)
{
    separate();
    text_ += b ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::value(double d)
{
    separate();
    if (!std::isfinite(d)) {
        text_ += std::isnan(d) ? "null" : d < 0 ? "-1e+9999" : "1e+9999";
        return *this;
    }
    char buf[40];
    int len = std::snprintf(buf, sizeof buf, "%.9g", d);
    std::replace(buf, buf + len, ',', '.');  // a decimal comma of the C library's locale
    text_.append(buf, static_cast<size_t>(len));
    // 3.0 prints as "3" and becomes "3.0", while "1e+20" stays as it is. The comma must be
    // replaced first, or "0,5" would gain a second fraction.
    if (!std::memchr(buf, '.', len) && !std::memchr(buf, 'e', len)) text_ += ".0";
    return *this;
}

JsonLine& JsonLine::value(const char* text)
{
    separate();
    quote(text);
    return *this;
}

JsonLine& JsonLine::null()
{
    separate();
    text_ += "null";
    return *this;
}

void JsonLine::quote(const char* text)
{
    text_ += '"';
    for (const char* c = text; *c; ++c) {
        unsigned char ch = static_cast<unsigned char>(*c);
        assert(ch < 0x80);
        switch (ch) {
        case '"': text_ += "\\\""; break;
        case '\\': text_ += "\\\\"; break;
        case '\b': text_ += "\\b"; break;
        case '\f': text_ += "\\f"; break;
        case '\n': text_ += "\\n"; break;
        case '\r': text_ += "\\r"; break;
        case '\t': text_ += "\\t"; break;
        default:
            if (ch < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                text_ += buf;
            } else {
                text_ += static_cast<char>(ch);
            }
        }
    }
    text_ += '"';
}
