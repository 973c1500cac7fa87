#pragma once

#include <string>

/// The desktop's gift codes: "gift-codes.json" in the writable folder, {"codes": {code: [kind, type, amount]},
/// "used": [code, ...]}. Each code gives its result once.
class GiftCodeBook {
public:
    /// The file in the writable folder.
    static constexpr const char* FILE_NAME = "gift-codes.json";

    /// What redeeming a code came to.
    enum Outcome { granted, used, unknown };
    /// A code's result as the device shell would report it.
    struct Grant {
        int kind = 0;
        int type = 0;
        int amount = 0;
    };

    /// The book kept at path.
    explicit GiftCodeBook(std::string path) : path_(std::move(path)) {}

    /// Looks the code up (exactly as typed); a known, unused one is marked used in the file and its result given.
    /// A missing or unreadable file, or a malformed entry, knows no codes (logged).
    Outcome redeem(const std::string& code, Grant& grant);

private:
    std::string path_;
};
