// The language-file parser on any bytes: no crash, and every entry it keeps obeys the format's rules.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/LanguageUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    LanguageUtil::Table table;
    LanguageUtil::processLangFile(text, table);
    for (const auto& entry : table) {
        // A key never spans lines or holds "="; a kept text is never empty and has no escape left.
        if (entry.first.find('\n') != std::string::npos || entry.first.find('=') != std::string::npos) std::abort();
        if (entry.second.empty() || entry.second.find("\\n") != std::string::npos) std::abort();
    }
    return 0;
}
