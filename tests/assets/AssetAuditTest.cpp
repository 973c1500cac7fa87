// The asset audit: every asset the game's code names exists in the generated content (as a file on the search
// path or as a frame of a sheet), and every sheet's frames load inside their texture.
//
// Names are found as string literals in the sources under Classes/ that end in an asset extension. Literals
// that are only an extension (".ExportJson", joined to a name built at run time) cannot be checked and are
// skipped. A printf-style name ("tut_click_%d.png") must have its numbers in NUMBERED below; an unknown one
// fails the audit until it is added there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/scene/TrueTypeFont.h"
#include "engine/textures/textures.h"

namespace fs = std::filesystem;

namespace {

const char* const EXTENSIONS[] = {".png", ".jpg", ".jpeg", ".plist", ".fnt", ".json", ".ExportJson", ".mp3",
                                  ".wav", ".ogg", ".txt", ".ttf", ".ktx", ".particle"};

// printf-style names and the numbers the code fills in (first to last, both included).
const std::map<std::string, std::pair<int, int>> NUMBERED = {
    {"tut_click_%d.png", {0, 1}},            // the finger of the tutorials, loaded with the loading screen
    {"daoguangA_%02d.png", {1, 4}},          // the cutting bonus: the blade sweeps
    {"daoguangB_%02d.png", {1, 5}},
    {"qiegezhuangji_%02d.png", {1, 2}},      // the hit spark
    {"baozha_%02d.png", {1, 13}},            // the ball's burst
    {"baozhaqian_%02d.png", {1, 7}},
    {"xuejian_%02d.png", {1, 9}},
    {"qiuguangze_%02d.png", {1, 8}},
    {"shang-tab-d-t%d.png", {1, 5}},         // "progress_shinning", the top bar's glint
    {"shang-tab1-t%d.png", {1, 8}},          // "petskill_shinning", the pet-skill button's glint
    {"lightbeam_%02d.png", {1, 3}},          // "bucket_lightbeam"
    {"xingxingdedao_%02d.png", {1, 7}},      // "xingxingdedao", a star leaving for the top bar
    {"xingxingdedao2_%02d.png", {1, 4}},     // "xingxingdedao2", the star arriving
    {"bubble_shinning_%02d.png", {1, 7}},    // "shinny_bubble"
    {"yunwu_%02d.png", {1, 9}},              // "cloud_changing"
    {"huoqiu_%02d.png", {1, 6}},             // "fireball_bubble"
    {"bubble_petskill_%02d.png", {1, 5}},    // the five pet-skill pictures
    {"bubble_explode_%02d.png", {1, 11}},    // "bubble_explode"
    {"pomieyanwu_%02d.png", {1, 4}},         // "cloud_explode"
    {"qiubeixiru_%02d.png", {1, 10}},        // "blackhole_inhale"
    {"manyu_shandian_%02d.png", {1, 6}},     // "pet05_shandian"
    {"manyu_paopaobaozha_%02d.png", {1, 6}}, // "pet05_paopaobaozha"
    {"diaoru_%02d.png", {1, 7}},             // "bucket_diaoru"
    {"effervesce_%02d.png", {1, 7}},         // "bucket_effervesce"
    {"feitenhuoyan_%02d.png", {1, 10}},      // "feitenhuoyan"
    {"baozhaA_%02d.png", {1, 5}},              // "lineblast_explode_a"
    {"baozhaB_%02d.png", {1, 6}},              // "lineblast_explode_b"
    {"shandianA_%02d.png", {1, 5}},            // "lineblast_lighting_a"
    {"shandianB_%02d.png", {1, 7}},            // "lineblast_lighting_b"
    {"kongzhongbaozha_%02d.png", {1, 11}},     // "huoqiu_baozha"
    {"baopohou_baozha_%02d.png", {1, 10}},     // "pet01_baozha"
    {"baopohou_paohuo_%02d.png", {1, 5}},      // "pet01_paohuo"
    {"baopohou_xuli_%02d.png", {1, 5}},        // "pet01_xuli"
    {"jiguangtu_jiguangfashe_%02d.png", {1, 10}}, // "pet03_fashe"
    {"jiguangtu_danzhaodian_%02d.png", {1, 5}},   // "pet03_danzhaodian"
    {"jiguangtu_jiguang_%02d.png", {1, 8}},       // "pet03_jiguang"
    {"toubingche_baozha_%02d.png", {1, 5}},    // "pet04_baozha"
    {"toubingche_fashe_%02d.png", {1, 12}},    // "pet04_fashe"
    {"toubingche_tiaodan_%02d.png", {1, 7}},   // "pet04_tiaodan"
    {"toubingche_zhuangji_%02d.png", {1, 7}},  // "pet04_zhuangji"
    {"manyu_fashe_%02d.png", {1, 7}},          // "pet05_fashe"
    {"dingbuxingxing_%02d.png", {1, 5}},     // "roof_star"
    {"rainbow_guanghuan_%02d.png", {1, 8}},  // the loaded rainbow's shine
    {"jinengjiazai_%02d.png", {1, 8}},       // a prop or skill loading into the launcher
    {"shanliang_%02d.png", {1, 10}},         // the launcher's light beams
    {"paotaixuli_%02d.png", {1, 10}},        // the launcher's energy gathering
};

// Literals that name files which are not assets, each with the reason.
const std::map<std::string, std::string> NOT_ASSETS = {
    {"settings.json", "the save file, in the writable folder"},
    {"mapinfo.json", "in every map folder maps/<name>/; the maps content test checks them"},
    {"stages.json", "in every map folder maps/<name>/; the maps content test checks them"},
};

// Names the engine itself looks up for the game.
const char* const ENGINE_NAMES[] = {engine::TrueTypeFont::BUNDLED_FONT};

struct Literal {
    std::string text;
    std::string where;  // file:line
};

// The string literals of C++ source text, comments left out (raw strings included).
std::vector<Literal> literalsIn(const std::string& src, const std::string& file)
{
    std::vector<Literal> out;
    int line = 1;
    for (size_t i = 0; i < src.size(); ++i) {
        char c = src[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n') ++i;
            ++line;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            for (i += 2; i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/'); ++i)
                if (src[i] == '\n') ++line;
            ++i;
        } else if (c == '\'') {
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
        } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(src[i - 1])))) {
            size_t open = src.find('(', i + 2);
            if (open == std::string::npos) break;
            std::string end = ")" + src.substr(i + 2, open - i - 2) + "\"";
            size_t close = src.find(end, open);
            if (close == std::string::npos) break;
            std::string body = src.substr(open + 1, close - open - 1);
            out.push_back({body, file + ":" + std::to_string(line)});
            line += static_cast<int>(std::count(body.begin(), body.end(), '\n'));
            i = close + end.size() - 1;
        } else if (c == '"') {
            std::string text;
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                if (src[i] == '\\' && i + 1 < src.size()) ++i;
                text += src[i];
            }
            out.push_back({text, file + ":" + std::to_string(line)});
        }
    }
    return out;
}

bool namesAnAsset(const std::string& text)
{
    for (const char* ext : EXTENSIONS) {
        std::string e(ext);
        if (text.size() > e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

// The names a literal stands for; empty with a reason when it cannot be expanded.
std::vector<std::string> expand(const std::string& text, std::string& problem)
{
    if (text.find('%') == std::string::npos) return {text};
    auto found = NUMBERED.find(text);
    if (found == NUMBERED.end()) {
        problem = "a numbered name without its numbers: add them to NUMBERED in tests/assets/AssetAuditTest.cpp";
        return {};
    }
    std::vector<std::string> names;
    for (int n = found->second.first; n <= found->second.second; ++n) {
        char buf[256];
        std::snprintf(buf, sizeof buf, text.c_str(), n);
        names.push_back(buf);
    }
    return names;
}

// Every sprite sheet of the content, as names relative to the search path.
std::vector<std::string> sheetsOfContent()
{
    std::vector<std::string> sheets;
    std::string root = engine::FileUtils::getInstance()->getAssetsRoot() + "images";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".plist") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // particle files are property lists too: sheets are the ones with frames
        if (text.str().find("<key>frames</key>") == std::string::npos) continue;
        sheets.push_back(fs::relative(entry.path(), root).generic_string());
    }
    std::sort(sheets.begin(), sheets.end());
    return sheets;
}

// The problems with a list of literals: names missing from files and sheets, or not expandable.
std::vector<std::string> audit(const std::vector<Literal>& literals)
{
    std::set<std::string> frames;
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& sheet : sheetsOfContent()) {
        cache->addSpriteFramesWithFile(sheet);
        for (const std::string& name : cache->getSpriteFrameNamesOfFile(sheet)) frames.insert(name);
    }
    std::vector<std::string> problems;
    for (const Literal& l : literals) {
        if (!namesAnAsset(l.text) || NOT_ASSETS.count(l.text)) continue;
        std::string problem;
        for (const std::string& name : expand(l.text, problem))
            if (!engine::FileUtils::getInstance()->isFileExist(name) && !frames.count(name))
                problems.push_back(l.where + ": \"" + name + "\" is neither a file nor a sprite frame");
        if (!problem.empty()) problems.push_back(l.where + ": \"" + l.text + "\" is " + problem);
    }
    return problems;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

} // namespace

TEST(AssetAudit, FindsTheNamesInSourcesAndReportsMissingOnes)
{
    const std::string src = "// \"commented.png\" is not looked up\n"
                            "auto a = Sprite::create(\"white_pixel.png\");\n"
                            "auto b = \"bubble_blue.png\"; /* \"also_commented.png\" */\n"
                            "auto c = \"no/such/picture.png\"; char q = '\"';\n"
                            "auto d = format(\"tut_click_%d.png\", 1);\n"
                            "auto e = format(\"unknown_%d.png\", 1);\n"
                            "auto f = std::string(\"ingame/\") + name + \".ExportJson\";\n"
                            "auto g = R\"x(raw_missing.png)x\";\n";
    std::vector<Literal> literals = literalsIn(src, "sample.cpp");
    std::vector<std::string> texts;
    for (const Literal& l : literals) texts.push_back(l.text);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "commented.png"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "also_commented.png"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "white_pixel.png"), 1);

    std::vector<std::string> problems = audit(literals);
    EXPECT_EQ(problems.size(), 3u) << joined(problems);
    EXPECT_NE(joined(problems).find("sample.cpp:4: \"no/such/picture.png\""), std::string::npos) << joined(problems);
    EXPECT_NE(joined(problems).find("sample.cpp:6: \"unknown_%d.png\""), std::string::npos) << joined(problems);
    EXPECT_NE(joined(problems).find("sample.cpp:8: \"raw_missing.png\""), std::string::npos) << joined(problems);
}

TEST(AssetAudit, EveryNameTheGameLooksUpExists)
{
    std::vector<Literal> literals;
    std::string classes = std::string(LUMIFRAX_SOURCE_DIR) + "/Classes";
    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(classes))
        if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
            sources.push_back(entry.path());
    std::sort(sources.begin(), sources.end());
    ASSERT_FALSE(sources.empty());
    for (const fs::path& path : sources) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<Literal> found = literalsIn(text.str(), fs::relative(path, LUMIFRAX_SOURCE_DIR).generic_string());
        literals.insert(literals.end(), found.begin(), found.end());
    }
    for (const char* name : ENGINE_NAMES) literals.push_back({name, "engine"});
    std::vector<std::string> problems = audit(literals);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(AssetAudit, EverySheetsFramesLoadInsideTheirTexture)
{
    auto* cache = engine::SpriteFrameCache::getInstance();
    std::vector<std::string> sheets = sheetsOfContent();
    ASSERT_FALSE(sheets.empty());
    for (const std::string& sheet : sheets) {
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet)) << sheet;
        std::vector<std::string> names = cache->getSpriteFrameNamesOfFile(sheet);
        EXPECT_FALSE(names.empty()) << sheet;
        for (const std::string& name : names) {
            engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << name;
            engine::Texture* texture = frame->getTexture();
            EXPECT_FALSE(engine::TextureCache::getInstance()->isFallback(texture)) << sheet << ": texture of " << name;
            const engine::Rect& r = frame->getRectInPixels();
            float w = frame->isRotated() ? r.size.height : r.size.width;
            float h = frame->isRotated() ? r.size.width : r.size.height;
            EXPECT_TRUE(r.getMinX() >= 0 && r.getMinY() >= 0 && r.getMinX() + w <= texture->getPixelsWide() &&
                        r.getMinY() + h <= texture->getPixelsHigh())
                << sheet << ": " << name << " lies outside its texture";
            const engine::Size& source = frame->getOriginalSizeInPixels();
            EXPECT_TRUE(source.width >= r.size.width && source.height >= r.size.height) << sheet << ": " << name;
        }
    }
}
