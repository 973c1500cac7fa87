// lumifrax-tool settings DIR: the save file of a writable folder, deciphered and printed as JSON.
#include <cstdio>
#include <filesystem>

#include <json/json.h>

#include "ToolCommand.h"
#include "engine/core/core.h"
#include "state/JsonConfigMan.h"

namespace {

int runSettings(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: lumifrax-tool settings DIR\n");
        return 2;
    }
    // Absolute, so the file services do not look for it along the assets' search path.
    std::error_code ec;
    std::string path = (std::filesystem::absolute(args[0], ec) / "settings.json").string();
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        std::fprintf(stderr, "no settings file at %s\n", path.c_str());
        return 1;
    }
    Json::Value document;
    if (!JsonConfigMan::decodeDocument(files->getStringFromFile(path), document)) {
        std::fprintf(stderr, "%s does not decipher and parse (another build's key, or damaged)\n", path.c_str());
        return 1;
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["emitUTF8"] = true;
    std::printf("%s\n", Json::writeString(builder, document).c_str());
    return 0;
}

} // namespace

LUMIFRAX_TOOL_COMMAND(settings, "settings DIR", runSettings);
