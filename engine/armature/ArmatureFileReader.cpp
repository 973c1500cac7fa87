/*
 * Turns the text of a JSON armature file into bones, displays and movements held in
 * ArmatureFileData. For each armature read calls readBones before readMovement, because a movement
 * finds its tracks by bone name in the finished list. Both build poses with readPose, so a pose in
 * the file needs only the values that differ from its base. A bad part is dropped or replaced by a
 * default and reading goes on; broken JSON or a file without a named armature makes read return
 * false.
 */
#include "engine/armature/ArmatureFileReader.h"

#include <algorithm>
#include <map>

#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"

namespace engine {

namespace jf = jsonfields;

namespace {

constexpr float DEFAULT_FRAME_RATE = 24;

// A pose read over a base: every member the object lacks keeps the base's value.
BonePose readPose(const Json::Value& v, const BonePose& base)
{
    BonePose p;
    p.x = jf::number(v, "x", base.x);
    p.y = jf::number(v, "y", base.y);
    p.rotation = jf::number(v, "rotation", base.rotation);
    // A plain scale sets both axes, and scaleX or scaleY still wins for its own axis: scale 2 with
    // scaleX 3 gives 3 and 2. The numeric test is needed because the fallback of 1 would otherwise
    // replace the base's scale whenever scale is absent.
    float scale = jf::number(v, "scale", 1);
    p.scaleX = jf::number(v, "scaleX", jf::member(v, "scale").isNumeric() ? scale : base.scaleX);
    p.scaleY = jf::number(v, "scaleY", jf::member(v, "scale").isNumeric() ? scale : base.scaleY);
    p.opacity = std::clamp(jf::number(v, "opacity", base.opacity), 0.0f, 255.0f);
    p.display = std::max(-1, jf::integer(v, "display", base.display));
    p.z = jf::integer(v, "z", base.z);
    return p;
}

// A display is either a bare string, taken as the frame name with DisplayData's own defaults for
// the rest, or an object. In an object, scale stands in for whichever of scaleX and scaleY is
// missing: scale 0.5 with scaleY 1 gives 0.5 and 1.
DisplayData readDisplay(const Json::Value& v)
{
    DisplayData d;
    if (v.isString()) {
        d.frame = v.asString();
        return d;
    }
    d.frame = jf::text(v, "frame");
    d.x = jf::number(v, "x", 0);
    d.y = jf::number(v, "y", 0);
    d.rotation = jf::number(v, "rotation", 0);
    d.scaleX = jf::number(v, "scaleX", jf::number(v, "scale", 1));
    d.scaleY = jf::number(v, "scaleY", jf::number(v, "scale", 1));
    d.anchorX = jf::number(v, "anchorX", 0.5f);
    d.anchorY = jf::number(v, "anchorY", 0.5f);
    return d;
}

// Reads the bones and orders them parents first; unknown parents and cycles make roots.
std::vector<BoneData> readBones(const Json::Value& list, const std::string& where)
{
    struct Raw {
        BoneData bone;
        std::string parent;
    };
    std::vector<Raw> raw;
    std::map<std::string, size_t> byName;
    if (!list.isArray()) return {};
    for (const Json::Value& b : list) {
        std::string name = jf::text(b, "name");
        if (name.empty() || byName.count(name)) {
            log("%s: bone without a name or named twice (\"%s\"), skipped", where.c_str(), name.c_str());
            continue;
        }
        Raw r;
        r.bone.name = name;
        r.bone.setup = readPose(b, BonePose());
        const Json::Value& displays = jf::member(b, "displays");
        // Each entry takes a slot, even one without a frame, because a pose picks its display by
        // position in this list.
        if (displays.isArray())
            for (const Json::Value& d : displays) r.bone.displays.push_back(readDisplay(d));
        if (r.bone.setup.display >= static_cast<int>(r.bone.displays.size())) r.bone.setup.display = -1;
        r.parent = jf::text(b, "parent");
        byName[name] = raw.size();
        raw.push_back(std::move(r));
    }
    for (Raw& r : raw) {
        // A bone naming itself is cut loose here too, which leaves only loops of two or more bones
        // for the walk below.
        if (!r.parent.empty() && (!byName.count(r.parent) || r.parent == r.bone.name)) {
            log("%s: bone %s has an unknown parent %s, made a root", where.c_str(), r.bone.name.c_str(),
                r.parent.c_str());
            r.parent.clear();
        }
    }
    // Parents first: walk up from each bone to the first placed ancestor, then place the walk top-down.
    std::vector<int> parentOf(raw.size(), -1);
    for (size_t i = 0; i < raw.size(); ++i)
        if (!raw[i].parent.empty()) parentOf[i] = static_cast<int>(byName[raw[i].parent]);
    std::vector<int> state(raw.size(), 0); // 0 new, 1 on the current walk, 2 placed
    std::vector<int> placedAt(raw.size(), -1);
    std::vector<BoneData> ordered;
    for (size_t i = 0; i < raw.size(); ++i) {
        std::vector<int> walk;
        int cur = static_cast<int>(i);
        // The walk stops at a root (-1), a placed bone or a bone of this same walk. State 1 can't
        // be left over from an earlier walk, because each walk is placed in full before the next
        // begins.
        while (cur >= 0 && state[static_cast<size_t>(cur)] == 0) {
            state[static_cast<size_t>(cur)] = 1;
            walk.push_back(cur);
            cur = parentOf[static_cast<size_t>(cur)];
        }
        // Meeting state 1 means a loop. With hip under leg, leg under foot and foot under hip, the
        // walk from hip is hip, leg, foot and comes back to hip; foot, the last one, loses its
        // parent, and the order becomes foot, leg, hip.
        if (cur >= 0 && state[static_cast<size_t>(cur)] == 1) {
            log("%s: bone %s is its own ancestor, made a root", where.c_str(),
                raw[static_cast<size_t>(walk.back())].bone.name.c_str());
            parentOf[static_cast<size_t>(walk.back())] = -1;
        }
        for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
            size_t k = static_cast<size_t>(*it);
            BoneData bone = raw[k].bone;
            // The stored parent is an index into ordered, not raw. Going through the walk
            // backwards places the parent first, so its placedAt is already set.
            bone.parent = parentOf[k] < 0 ? -1 : placedAt[static_cast<size_t>(parentOf[k])];
            placedAt[k] = static_cast<int>(ordered.size());
            state[k] = 2;
            ordered.push_back(std::move(bone));
        }
    }
    return ordered;
}

bool readMovement(const Json::Value& m, const ArmatureData& armature, const std::string& where, MovementData& out)
{
    out.name = jf::text(m, "name");
    if (out.name.empty()) {
        log("%s: movement without a name, skipped", where.c_str());
        return false;
    }
    out.loop = jf::boolean(m, "loop", false);
    out.durationTo = std::max(0, jf::integer(m, "durationTo", 0));
    // One track per bone, at the bone's index; a bone the movement doesn't name keeps an empty
    // track.
    out.tracks.assign(armature.bones.size(), {});
    int lastKey = 0;
    const Json::Value& bones = jf::member(m, "bones");
    if (bones.isObject()) {
        for (const std::string& boneName : bones.getMemberNames()) {
            int index = armature.findBone(boneName);
            const Json::Value& keys = bones[boneName];
            if (index < 0 || !keys.isArray()) {
                log("%s: movement %s animates an unknown bone %s", where.c_str(), out.name.c_str(), boneName.c_str());
                continue;
            }
            const BonePose& setup = armature.bones[static_cast<size_t>(index)].setup;
            std::vector<KeyFrame>& track = out.tracks[static_cast<size_t>(index)];
            for (const Json::Value& k : keys) {
                if (!k.isObject()) continue;
                KeyFrame key;
                key.frame = std::max(0, jf::integer(k, "frame", 0));
                // Missing members come from the setup pose, not from the key before: a key without
                // x returns the bone to its setup x.
                key.pose = readPose(k, setup);
                std::string easing = jf::text(k, "easing", "linear");
                if (!easingFromName(easing, key.easing))
                    log("%s: unknown easing %s in %s, linear used", where.c_str(), easing.c_str(), out.name.c_str());
                track.push_back(key);
                lastKey = std::max(lastKey, key.frame);
            }
            // Keys may stand in any order in the file; those sharing a frame keep their file
            // order.
            std::stable_sort(track.begin(), track.end(),
                             [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
        }
    }
    // Without a duration the last key sets the length: keys at 0, 10 and 25 give 25. The floor of
    // 1 covers a movement with no keys or with keys at frame 0 only, so the duration is never
    // zero.
    out.duration = std::max(1, jf::integer(m, "duration", lastKey));
    return true;
}

} // namespace

bool ArmatureFileReader::read(const std::string& text, const std::string& folder, const std::string& fileName,
                              ArmatureFileData& out)
{
    Json::Value root;
    std::string error;
    if (!jf::parse(text, root, error)) {
        log("ArmatureFileReader: %s is not JSON: %s", fileName.c_str(), error.c_str());
        return false;
    }
    float frameRate = jf::number(root, "frameRate", DEFAULT_FRAME_RATE);
    // Written as a negated range so that NaN fails it too; 0 or 2000 also falls back to the
    // default.
    if (!(frameRate >= 1 && frameRate <= 1000)) frameRate = DEFAULT_FRAME_RATE;
    const Json::Value& sheets = jf::member(root, "sheets");
    if (sheets.isArray()) {
        for (const Json::Value& s : sheets) {
            if (!s.isString() || s.asString().empty()) continue;
            std::string sheet = s.asString();
            out.sheets.push_back(sheet.front() == '/' ? sheet : folder + sheet);
        }
    }
    const Json::Value& armatures = jf::member(root, "armatures");
    if (armatures.isArray()) {
        for (const Json::Value& a : armatures) {
            auto data = std::make_shared<ArmatureData>();
            data->name = jf::text(a, "name");
            if (data->name.empty()) {
                log("ArmatureFileReader: %s has an armature without a name, skipped", fileName.c_str());
                continue;
            }
            std::string where = "ArmatureFileReader: " + fileName + " (" + data->name + ")";
            data->frameRate = frameRate;
            data->bones = readBones(jf::member(a, "bones"), where);
            const Json::Value& movements = jf::member(a, "movements");
            if (movements.isArray()) {
                for (const Json::Value& m : movements) {
                    MovementData movement;
                    if (!readMovement(m, *data, where, movement)) continue;
                    if (data->findMovement(movement.name)) {
                        log("%s: movement %s named twice, the first kept", where.c_str(), movement.name.c_str());
                        continue;
                    }
                    data->movements.push_back(std::move(movement));
                }
            }
            out.armatures.push_back(std::move(data));
        }
    }
    // An armature counts even without bones or movements, but sheets alone don't make a file
    // usable.
    if (out.armatures.empty()) {
        log("ArmatureFileReader: %s holds no armature", fileName.c_str());
        return false;
    }
    return true;
}

} // namespace engine
