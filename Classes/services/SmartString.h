#pragma once

#include <string>

/// The game's string: a std::string with printf-style appending, case-aware prefix and suffix tests and
/// replacement. It converts to and from plain strings freely.
class SmartString : public std::string {
public:
    SmartString() = default;
    /// Copies the text; none reads as empty.
    SmartString(const char* text);
    /// Copies the string.
    SmartString(const std::string& text) : std::string(text) {}
    SmartString(const SmartString&) = default;
    SmartString& operator=(const SmartString&) = default;
    /// The number formatted "%d".
    explicit SmartString(int n);
    /// The number formatted "%ld".
    explicit SmartString(long n);
    /// The number with two decimals.
    explicit SmartString(float f);

    /// Appends printf-style formatted text.
    SmartString& appendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    /// Appends a number formatted "%d".
    SmartString& appendInt(int n);
    /// Whether the string begins with text; when not exact, letter case is ignored.
    bool beginWith(const std::string& text, bool exact = true) const;
    /// Whether the string ends with text; when not exact, letter case is ignored.
    bool endWith(const std::string& text, bool exact = true) const;
    /// A copy in ASCII lower case.
    SmartString toLower() const;
    /// Replaces every occurrence of from, left to right, never rescanning inserted text; answers the result.
    SmartString replaceAll(const std::string& from, const std::string& to);
};
