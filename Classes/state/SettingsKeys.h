#pragma once

#include <string>
#include <vector>

/// One key of the settings document: its type and the value a fresh install reads.
struct SettingsKey {
    /// The JSON type the key's value has.
    enum value_type { type_int, type_bool, type_string };

    const char* name;
    value_type type;
    int defaultNumber;       // int and bool keys (bool: 0 or 1)
    const char* defaultText; // string keys
};

/// Every key of the settings document, in name order.
class SettingsKeys {
public:
    /// The whole table.
    static const std::vector<SettingsKey>& all();
    /// The key of that name; none when the document has no such key.
    static const SettingsKey* find(const std::string& name);
};
