/*
 * Turns property-list sprite sheets into named frames on one texture. load reads the list, settles
 * the texture's path, fetches it through TextureCache, then passes each entry to readFrame, which
 * reduces three layouts to one FrameDetails. Two maps hold the result: frames_ finds a frame by
 * name, while sheets_ records names a sheet brought and doubles as the mark that it is loaded. A
 * damaged entry is logged and skipped without failing the sheet.
 */
#include "engine/textures/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/FileUtils.h"
#include "engine/textures/PlistReader.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {
// The numbers of a text such as "{{1,2},{3,4}}", in order.
std::vector<float> numbersIn(const std::string& text)
{
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // A character that starts no number is skipped on its own, so braces, commas and their
        // nesting have no effect on the result.
        if (end != p) {
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

Rect rectOf(const Json::Value& v)
{
    std::vector<float> n = numbersIn(v.isString() ? v.asString() : "");
    // Any other count of numbers gives the zero rectangle, whose zero width makes readFrame refuse
    // the frame.
    return n.size() == 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect::ZERO;
}

Vec2 pointOf(const Json::Value& v)
{
    std::vector<float> n = numbersIn(v.isString() ? v.asString() : "");
    // Anything but two numbers counts as zero: an offset then means no shift, and a size lets
    // readFrame fall back to the rectangle's own.
    return n.size() == 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

Size sizeOf(const Json::Value& v)
{
    Vec2 p = pointOf(v);
    return {p.x, p.y};
}

// Frames lie inside a picture of at most 8192 a side; offsets and sizes stay within twice that.
constexpr float MAX_FRAME_COORDINATE = 16384;

float number(const Json::Value& v)
{
    // Kept in double until checked: a huge number would not fit a float.
    double d = v.isNumeric() ? v.asDouble() : 0;
    // NAN carries the refusal to readFrame's range check, where comparing it gives false; a member
    // that is absent or not a number becomes 0.
    return std::fabs(d) <= MAX_FRAME_COORDINATE ? static_cast<float>(d) : NAN;
}

std::string directoryOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    // "ui/a.plist" gives "ui/" and a bare name gives "", so the result can be put straight before
    // a file name.
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// One frame's details, whichever of the sheet layouts it uses.
struct FrameDetails {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
};

// The layout is told by which key is present: frame, textureRect or x, tried in that order. In the
// last one the fields are plain numbers and rotated stays false.
bool readFrame(const Json::Value& d, FrameDetails& out)
{
    if (!d.isObject()) return false;
    if (d.isMember("frame")) {
        out.rect = rectOf(d["frame"]);
        out.offset = pointOf(d["offset"]);
        out.rotated = d["rotated"].isBool() && d["rotated"].asBool();
        out.original = d.isMember("sourceSize") ? sizeOf(d["sourceSize"]) : out.rect.size;
    } else if (d.isMember("textureRect")) {
        out.rect = rectOf(d["textureRect"]);
        out.offset = pointOf(d["spriteOffset"]);
        out.rotated = d["textureRotated"].isBool() && d["textureRotated"].asBool();
        out.original = d.isMember("spriteSourceSize") ? sizeOf(d["spriteSourceSize"]) : out.rect.size;
    } else if (d.isMember("x")) {
        out.rect = Rect(number(d["x"]), number(d["y"]), number(d["width"]), number(d["height"]));
        out.offset = Vec2(number(d["offsetX"]), number(d["offsetY"]));
        out.original = Size(number(d["originalWidth"]), number(d["originalHeight"]));
    } else {
        return false;
    }
    // Every number must be a finite coordinate a picture can have: nan, inf or 1e30 would reach the rasteriser.
    for (float v : {out.rect.origin.x, out.rect.origin.y, out.rect.size.width, out.rect.size.height, out.offset.x,
                    out.offset.y, out.original.width, out.original.height})
        if (!(std::fabs(v) <= MAX_FRAME_COORDINATE)) return false;
    if (out.original.width <= 0 || out.original.height <= 0) out.original = out.rect.size;
    return out.rect.size.width > 0 && out.rect.size.height > 0;
}
} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    // The instance is never deleted, so it stays usable while other statics are destroyed at exit.
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return load(plist, nullptr); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    return load(plist, &textureFile);
}

bool SpriteFrameCache::load(const std::string& plist, const std::string* textureFile)
{
    // Sheets are keyed by the path as given; a second load returns at once, even when it names
    // another texture.
    if (sheets_.count(plist)) return true;
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(plist)) {
        log("missing sprite sheet %s", plist.c_str());
        return false;
    }
    Json::Value doc = readPlist(files->getStringFromFile(plist), plist);
    if (!doc.isObject() || !doc["frames"].isObject()) {
        log("damaged sprite sheet %s", plist.c_str());
        return false;
    }
    const Json::Value& frames = doc["frames"];
    const Json::Value& metadata = doc["metadata"];
    std::string texturePath;
    if (textureFile) {
        texturePath = *textureFile;
    } else if (metadata.isObject() && metadata["textureFileName"].isString() &&
               !metadata["textureFileName"].asString().empty()) {
        texturePath = directoryOf(plist) + metadata["textureFileName"].asString();
    } else {
        // "ui/a.plist" becomes "ui/a.png"; a name without a dot is kept whole, because
        // find_last_of then gives npos.
        texturePath = plist.substr(0, plist.find_last_of('.')) + ".png";
    }
    Texture* texture = TextureCache::getInstance()->addImage(texturePath);

    // Creating the entry here marks the sheet as loaded, even if none of its frames can be read.
    // The earlier returns leave no entry, so a missing or damaged sheet can be tried again.
    std::vector<std::string>& names = sheets_[plist];
    for (const std::string& name : frames.getMemberNames()) {
        FrameDetails f;
        if (!readFrame(frames[name], f)) {
            log("damaged sprite frame %s in %s", name.c_str(), plist.c_str());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, f.rect, f.rotated, f.offset, f.original);
        addSpriteFrame(frame, name);
        names.push_back(name);
        // An alias is a further name for the same frame object, not a copy.
        const Json::Value& aliases = frames[name]["aliases"];
        if (aliases.isArray())
            for (const Json::Value& alias : aliases)
                if (alias.isString()) addSpriteFrame(frame, alias.asString());
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const { return sheets_.count(plist) > 0; }

std::vector<std::string> SpriteFrameCache::getSpriteFrameNamesOfFile(const std::string& plist) const
{
    auto found = sheets_.find(plist);
    return found == sheets_.end() ? std::vector<std::string>() : found->second;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto found = sheets_.find(plist);
    if (found == sheets_.end()) return;
    // The names live in the sheet's entry, so they are used before that entry is erased.
    for (const std::string& name : found->second) frames_.erase(name);
    sheets_.erase(found);
}

void SpriteFrameCache::removeSpriteFrames()
{
    frames_.clear();
    sheets_.clear();
}

} // namespace engine
