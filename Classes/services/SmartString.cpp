/*
 * Formats numbers and text into the string, and compares or rewrites what it holds. The number
 * constructors and appendInt go through appendFormat, which fills a scratch buffer first, so text
 * dropped for its length leaves the earlier contents unchanged. Case-blind tests and toLower share
 * one helper that maps A to Z only, so the bytes of other UTF-8 characters pass through unaltered.
 */
#include "services/SmartString.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/base/base.h"

namespace {
// Formatting stops growing its buffer here: a text this long is a fault, not a message.
constexpr size_t FORMAT_LIMIT = 16 * 1024 * 1024;

std::string lowered(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}
} // namespace

SmartString::SmartString(const char* text) : std::string(text ? text : "") {}

SmartString::SmartString(int n) { appendFormat("%d", n); }

SmartString::SmartString(long n) { appendFormat("%ld", n); }

SmartString::SmartString(float f)
{
    // The first pass writes the format "%.2f" itself, so 1.5f ends up as "1.50".
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", 2);
    appendFormat(format, static_cast<double>(f));
}

SmartString& SmartString::appendFormat(const char* format, ...)
{
    std::vector<char> buffer(64);
    for (;;) {
        // The list is started afresh each round because vsnprintf uses it up.
        va_list args;
        va_start(args, format);
        int n = std::vsnprintf(buffer.data(), buffer.size(), format, args);
        va_end(args);
        // The count leaves out the terminator: 64 characters do not fit 64 bytes, so the second
        // round uses 65.
        if (n >= 0 && static_cast<size_t>(n) < buffer.size()) {
            append(buffer.data(), static_cast<size_t>(n));
            return *this;
        }
        // The exact length when the library reports it, else twice the room.
        size_t next = n >= 0 ? static_cast<size_t>(n) + 1 : buffer.size() * 2;
        if (next > FORMAT_LIMIT) {
            engine::log("SmartString: formatted text beyond %zu bytes dropped", FORMAT_LIMIT);
            return *this;
        }
        buffer.resize(next);
    }
}

SmartString& SmartString::appendInt(int n) { return appendFormat("%d", n); }

bool SmartString::beginWith(const std::string& text, bool exact) const
{
    if (text.size() > size()) return false;
    std::string head = substr(0, text.size());
    return exact ? head == text : lowered(head) == lowered(text);
}

bool SmartString::endWith(const std::string& text, bool exact) const
{
    // Without this test the subtraction below would wrap around for a longer text.
    if (text.size() > size()) return false;
    std::string tail = substr(size() - text.size());
    return exact ? tail == text : lowered(tail) == lowered(text);
}

SmartString SmartString::toLower() const { return SmartString(lowered(*this)); }

SmartString SmartString::replaceAll(const std::string& from, const std::string& to)
{
    // An empty pattern occurs everywhere; replacing it would only interleave text, so it changes nothing.
    if (from.empty()) return *this;
    // The search resumes behind the inserted text, so "a" to "aa" turns "aba" into "aabaa" and
    // ends.
    for (size_t at = find(from); at != npos; at = find(from, at + to.size())) replace(at, from.size(), to);
    return *this;
}
