/*
 * Turns a JSON list of animations into key lists per channel and computes a channel's value
 * between two keys. Each frame object is split into one key per property it names, so the channels
 * of one track can be keyed at different frames. The lists are then sorted by frame, which sample
 * relies on for its binary search.
 */
#include "engine/ui/LayoutAnimationData.h"

#include <algorithm>

#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"

namespace engine::ui {

namespace jf = jsonfields;

namespace {
struct ChannelKey {
    const char* key;
    LayoutChannel channel;
};
constexpr ChannelKey SCALARS[] = {
    {"x", LayoutChannel::X},           {"y", LayoutChannel::Y},
    {"scaleX", LayoutChannel::SCALE_X}, {"scaleY", LayoutChannel::SCALE_Y},
    {"rotation", LayoutChannel::ROTATION}, {"opacity", LayoutChannel::OPACITY},
};

// The enum value is the array index, so LayoutChannel must stay numbered from 0 and
// LAYOUT_CHANNEL_COUNT must cover it.
std::vector<LayoutKey>& channel(LayoutTrack& track, LayoutChannel c) { return track.channels[static_cast<size_t>(c)]; }

void readKey(const Json::Value& k, const std::string& where, LayoutTrack& track, int& lastFrame)
{
    LayoutKey key;
    // A negative or absent frame counts as 0.
    key.frame = std::max(0, jf::integer(k, "frame", 0));
    std::string easing = jf::text(k, "easing", "linear");
    if (!easingFromName(easing, key.easing)) log("%s: unknown easing %s, linear used", where.c_str(), easing.c_str());
    // Raised even by a frame object that names no property, so such an object can lengthen the
    // animation.
    lastFrame = std::max(lastFrame, key.frame);
    auto add = [&](LayoutChannel c, float a, float b = 0, float d = 0) {
        LayoutKey copy = key;
        copy.value = {a, b, d};
        channel(track, c).push_back(copy);
    };
    // Absent or non-numeric members add no key, which leaves the channel alone instead of keying
    // it to a default.
    for (const ChannelKey& s : SCALARS)
        if (jf::member(k, s.key).isNumeric()) add(s.channel, jf::number(k, s.key, 0));
    // "scale" keys both axes unless one is given on its own.
    if (jf::member(k, "scale").isNumeric()) {
        float scale = jf::number(k, "scale", 1);
        if (!jf::member(k, "scaleX").isNumeric()) add(LayoutChannel::SCALE_X, scale);
        if (!jf::member(k, "scaleY").isNumeric()) add(LayoutChannel::SCALE_Y, scale);
    }
    // Colour needs exactly three numbers; anything else adds no key.
    const Json::Value& color = jf::member(k, "color");
    if (color.isArray() && color.size() == 3 && color[0].isNumeric() && color[1].isNumeric() && color[2].isNumeric())
        add(LayoutChannel::COLOR, color[0].asFloat(), color[1].asFloat(), color[2].asFloat());
    if (jf::member(k, "visible").isBool()) add(LayoutChannel::VISIBLE, jf::boolean(k, "visible", true) ? 1.0f : 0.0f);
}
} // namespace

bool LayoutAnimationData::sample(const std::vector<LayoutKey>& keys, float frame, std::array<float, 3>& out)
{
    if (keys.empty()) return false;
    // Before its first key a channel holds that key's value, after the last the last one's.
    if (frame <= keys.front().frame) {
        out = keys.front().value;
        return true;
    }
    // Finds the first key later than the frame. The check above rules out the front key, so there
    // is one before it to start from. Of several keys on one frame, the last is the one used here.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](float f, const LayoutKey& k) { return f < static_cast<float>(k.frame); });
    if (next == keys.end()) {
        out = keys.back().value;
        return true;
    }
    const LayoutKey& from = *(next - 1);
    float span = static_cast<float>(next->frame - from.frame);
    // The easing is that of the key being left. With linear keys of 0 at frame 10 and 100 at frame
    // 20, frame 15 gives t = 0.5 and a value of 50.
    float t = applyEasing(from.easing, span > 0 ? (frame - static_cast<float>(from.frame)) / span : 1.0f);
    for (size_t i = 0; i < 3; ++i) out[i] = from.value[i] + (next->value[i] - from.value[i]) * t;
    return true;
}

std::vector<LayoutAnimationData> readLayoutAnimations(const Json::Value& list, const std::string& fileName)
{
    std::vector<LayoutAnimationData> out;
    if (list.isNull()) return out;
    if (!list.isArray()) {
        log("LayoutReader: %s: \"animations\" is not an array", fileName.c_str());
        return out;
    }
    for (const Json::Value& a : list) {
        LayoutAnimationData data;
        data.name = jf::text(a, "name");
        if (data.name.empty()) {
            log("LayoutReader: %s: an animation without a name, skipped", fileName.c_str());
            continue;
        }
        std::string where = "LayoutReader: " + fileName + " (" + data.name + ")";
        data.unitTime = jf::number(a, "unitTime", 0.1f);
        // Written as a negated range so that NaN falls back to 0.1 too, along with zero, negative
        // values and 60 or more.
        if (!(data.unitTime > 0 && data.unitTime < 60)) data.unitTime = 0.1f;
        data.loop = jf::boolean(a, "loop", false);
        const Json::Value& tracks = jf::member(a, "tracks");
        if (tracks.isArray()) {
            for (const Json::Value& t : tracks) {
                LayoutTrack track;
                track.actionTag = jf::integer(t, "actionTag", 0);
                const Json::Value& frames = jf::member(t, "frames");
                if (track.actionTag == 0 || !frames.isArray()) {
                    log("%s: a track without an actionTag or frames, skipped", where.c_str());
                    continue;
                }
                for (const Json::Value& k : frames)
                    if (k.isObject()) readKey(k, where, track, data.lastFrame);
                // The stable sort keeps keys of the same frame in file order, so the later one in
                // the file starts the stretch to the next key.
                for (auto& keys : track.channels)
                    std::stable_sort(keys.begin(), keys.end(),
                                     [](const LayoutKey& x, const LayoutKey& y) { return x.frame < y.frame; });
                data.tracks.push_back(std::move(track));
            }
        }
        // Checked after the tracks are read, so problems in a duplicate's tracks are still logged
        // before it is dropped.
        bool twice = std::any_of(out.begin(), out.end(), [&](const LayoutAnimationData& d) { return d.name == data.name; });
        if (twice) {
            log("%s: named twice, the first kept", where.c_str());
            continue;
        }
        out.push_back(std::move(data));
    }
    return out;
}

} // namespace engine::ui
