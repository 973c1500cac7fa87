#pragma once

#include <string>
#include <vector>

#include "engine/base/base.h"

/// One line of compact JSON written straight into a buffer, byte for byte what jsoncpp's writer (no indentation,
/// 9 significant digits) prints for the same values: members in byte order of their names whatever order they
/// come in, numbers with a fraction or exponent keep ".0" when they would read as integers. Text is ASCII.
class JsonLine {
public:
    JsonLine& beginObject();
    JsonLine& endObject();
    JsonLine& beginArray();
    JsonLine& endArray();
    /// The name of the next member of the open object.
    JsonLine& key(const char* name);

    JsonLine& value(int n);
    JsonLine& value(bool b);
    JsonLine& value(double d);
    JsonLine& value(float f) { return value(static_cast<double>(f)); }
    JsonLine& value(const char* text);
    JsonLine& value(const std::string& text) { return value(text.c_str()); }
    JsonLine& null();

    /// [x, y].
    JsonLine& point(const engine::Vec2& p) { return beginArray().value(p.x).value(p.y).endArray(); }
    /// [a, b].
    JsonLine& pair(int a, int b) { return beginArray().value(a).value(b).endArray(); }
    /// [n, ...].
    template <typename Ints>
    JsonLine& ints(const Ints& list)
    {
        beginArray();
        for (int n : list) value(n);
        return endArray();
    }

    /// The text so far; a whole value once every object and array is closed.
    const std::string& text() const { return text_; }
    /// Starts a new line, keeping the buffer.
    void clear();

private:
    struct Member {
        std::string name;
        size_t begin;  // where "name": starts in the text
    };
    struct Open {
        bool object;
        bool empty = true;
        size_t begin;                // where the opening bracket is
        std::vector<Member> members;  // objects only
    };

    void open(bool object);
    void separate();
    void quote(const char* text);

    std::string text_;
    std::vector<Open> open_;
    std::string reordered_;
};
