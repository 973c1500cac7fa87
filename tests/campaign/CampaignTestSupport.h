#pragma once

// A shipped maps folder written by the test, its writable copy, and a campaign over both with a player's settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <json/json.h>

#include "bridge/BridgeTestSupport.h"
#include "state/StageManager.h"

namespace campaign_test {

/// A stage object as "stages.json" holds it.
inline Json::Value stageObject(int gameType, int shots, const std::vector<std::vector<int>>& grid)
{
    Json::Value o(Json::objectValue);
    o["gt"] = gameType;
    o["bc"] = shots;
    o["s1"] = 100;
    o["s2"] = 200;
    o["s3"] = 300;
    o["r0"] = 25;
    Json::Value rows(Json::arrayValue);
    for (const auto& row : grid) {
        Json::Value cells(Json::arrayValue);
        for (int code : row) {
            Json::Value cell(Json::objectValue);
            if (code) cell["t"] = code;
            cells.append(code ? cell : Json::Value());
        }
        rows.append(cells);
    }
    o["grids"] = rows;
    return o;
}

inline std::string compact(const Json::Value& v)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, v);
}

/// The shipped maps "1".."4" (each with `stages` stages) and the shared sheet, all at version 1.
class CampaignTest : public bridge_test::PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        shipped = folder_ + "shipped/maps/";
        installed = folder_ + "maps/";
        writeShipped("mapassets_version.json", R"({"version": 1})");
        writeShipped("mapassets.plist", "<plist>sheet</plist>");
        writeShipped("mapassets.png", std::string(300, 'p'));
        for (const char* name : {"1", "2", "3", "4"}) shipMap(name, 1, 3);
    }

    void writeShipped(const std::string& name, const std::string& text)
    {
        auto* files = engine::FileUtils::getInstance();
        std::string path = shipped + name;
        files->createDirectory(path.substr(0, path.rfind('/')));
        ASSERT_TRUE(files->writeStringToFile(text, path));
    }
    /// One map folder: its version, that many classic stages and a picture of its own.
    void shipMap(const std::string& name, int version, int stages)
    {
        Json::Value list(Json::arrayValue);
        for (int i = 0; i < stages; ++i) list.append(stageObject(0, 20 + i, {{10, 11}, {12}}));
        writeShipped(name + "/stages.json", compact(list));
        writeShipped(name + "/background.png", "map " + name + " picture");
        writeShipped(name + "/mapinfo.json",
                     R"({"version": )" + std::to_string(version) + R"(, "stageButtons": [{"n": "Button_1"}]})");
    }
    std::string readInstalled(const std::string& name) const
    {
        return engine::FileUtils::getInstance()->getStringFromFile(installed + name);
    }
    std::string readShipped(const std::string& name) const
    {
        return engine::FileUtils::getInstance()->getStringFromFile(shipped + name);
    }

    /// A campaign of this start, read from the folders.
    StageManager& start()
    {
        campaign = std::make_unique<StageManager>(player->settings.get(), folder_ + "shipped/", folder_);
        campaign->init();
        return *campaign;
    }

    std::string shipped;
    std::string installed;
    std::unique_ptr<StageManager> campaign;
};

} // namespace campaign_test
