#pragma once

// A fresh writable folder per test, and small readers of the files the store leaves there.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include <json/json.h>

#include "engine/core/core.h"
#include "state/JsonConfigMan.h"
#include "state/JsonConfigObserver.h"
#include "support/LogCapture.h"

namespace settings_test {

/// An observer with plain defaults that remembers how loading went.
class RecordingObserver : public JsonConfigObserver {
public:
    std::vector<InitResult> results;

    void jsonConfigInited(InitResult result) override { results.push_back(result); }
    int defaultIntValForKey(const std::string&) override { return -7; }
    float defaultFloatValForKey(const std::string&) override { return -7.5f; }
    bool defaultBoolValForKey(const std::string&) override { return true; }
    double defaultDoubleValForKey(const std::string&) override { return -7.25; }
    std::string defaultStringValForKey(const std::string&) override { return "default"; }
};

/// Points the writable folder at an empty folder of the test's own; restores the old one afterwards.
class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* files = engine::FileUtils::getInstance();
        previous_ = files->getWritablePath();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        folder_ = previous_ + "settings-" + name + "/";
        files->removeDirectory(folder_);
        files->setWritablePath(folder_);
    }
    void TearDown() override { engine::FileUtils::getInstance()->setWritablePath(previous_); }

    std::string path(const std::string& name) const { return folder_ + name; }
    bool exists(const std::string& name) const { return engine::FileUtils::getInstance()->isFileExist(path(name)); }
    std::string readRaw(const std::string& name) const
    {
        return engine::FileUtils::getInstance()->getStringFromFile(path(name));
    }
    void writeRaw(const std::string& name, const std::string& bytes) const
    {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(bytes, path(name)));
    }
    /// A file as the store would write this document.
    void writeDocument(const std::string& name, const Json::Value& document) const
    {
        writeRaw(name, JsonConfigMan::encodeDocument(document));
    }
    /// The document a file holds; null when it does not decipher and parse.
    Json::Value readDocument(const std::string& name) const
    {
        Json::Value document;
        if (!JsonConfigMan::decodeDocument(readRaw(name), document)) return Json::Value();
        return document;
    }

    std::string folder_;

private:
    std::string previous_;
};

} // namespace settings_test
