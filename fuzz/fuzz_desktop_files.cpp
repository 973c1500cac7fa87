// The desktop shell's two files on any bytes: the first byte picks "desktop-platform.json" (even) or
// "gift-codes.json" (odd), the rest is the file. No crash; the answers file always yields a device id, and a code
// never gives twice.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/core/core.h"
#include "proj.linux/DesktopPlatform.h"
#include "proj.linux/GiftCodeBook.h"

namespace {
const std::string& folder()
{
    static const std::string dir = [] {
        char name[] = "/tmp/fuzz-desktop-XXXXXX";
        if (!::mkdtemp(name)) std::abort();
        engine::Log::setStderr(false);
        engine::FileUtils::getInstance()->setWritablePath(name);
        return engine::FileUtils::getInstance()->getWritablePath();
    }();
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    auto* files = engine::FileUtils::getInstance();
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        std::string path = folder() + DesktopPlatform::FILE_NAME;
        files->writeStringToFile(text, path);
        if (DesktopPlatform::load(folder())->getDeviceId().empty()) std::abort();
        files->removeFile(path);
        return 0;
    }
    std::string path = folder() + GiftCodeBook::FILE_NAME;
    files->writeStringToFile(text, path);
    GiftCodeBook book(path);
    for (const char* code : {"A", "WELCOME", ""}) {
        GiftCodeBook::Grant grant;
        if (book.redeem(code, grant) != GiftCodeBook::granted) continue;
        if (book.redeem(code, grant) == GiftCodeBook::granted) std::abort();
    }
    files->removeFile(path);
    return 0;
}
