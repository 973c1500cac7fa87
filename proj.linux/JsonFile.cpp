/*
 * Reads and writes whole JSON files with jsoncpp through the engine's FileUtils, and turns syntax
 * errors and parser exceptions into one result, damaged.
 */
#include "JsonFile.h"

#include <exception>
#include <memory>

#include "engine/core/core.h"

JsonFile::Read JsonFile::read(const std::string& path, Json::Value& out, std::string& error)
{
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return missing;
    std::string text = files->getStringFromFile(path);
    // Plain syntax errors come back as false, but jsoncpp throws on some input, such as nesting
    // that is too deep.
    try {
        Json::CharReaderBuilder builder;
        builder["allowComments"] = true;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(text.data(), text.data() + text.size(), &out, &error)) return damaged;
    } catch (const std::exception& e) {
        error = e.what();
        return damaged;
    }
    return loaded;
}

bool JsonFile::write(const std::string& path, const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["emitUTF8"] = true;
    std::string text = Json::writeString(builder, value) + "\n";
    auto* files = engine::FileUtils::getInstance();
    std::string temp = path + ".temp";
    // The rename runs only after the temporary file was written, so a failed write leaves the file
    // at path alone.
    if (!files->writeStringToFile(text, temp) || !files->renameFile(temp, path)) {
        engine::log("cannot write %s", path.c_str());
        return false;
    }
    return true;
}
