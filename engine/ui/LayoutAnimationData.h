#pragma once

#include <array>
#include <json/json.h>
#include <string>
#include <vector>

#include "engine/armature/Easing.h"

namespace engine::ui {

/// A property a layout animation can drive.
enum class LayoutChannel { X, Y, SCALE_X, SCALE_Y, ROTATION, OPACITY, COLOR, VISIBLE };
/// How many channels there are.
constexpr size_t LAYOUT_CHANNEL_COUNT = 8;

/// One key of one channel: a value (three for colour) at a frame, and the easing to the next key.
struct LayoutKey {
    int frame = 0;
    std::array<float, 3> value{};
    Easing easing = Easing::LINEAR;
};

/// The keys of one widget, per channel; a channel without keys leaves that property alone.
struct LayoutTrack {
    int actionTag = 0;
    std::array<std::vector<LayoutKey>, LAYOUT_CHANNEL_COUNT> channels;
};

/// A named animation of a layout file, in frames of `unitTime` seconds.
struct LayoutAnimationData {
    std::string name;
    float unitTime = 0.1f;
    bool loop = false;
    /// The last keyed frame: the animation lasts lastFrame × unitTime.
    int lastFrame = 0;
    std::vector<LayoutTrack> tracks;

    /// The value of a channel at a (fractional) frame; false when the channel has no keys.
    static bool sample(const std::vector<LayoutKey>& keys, float frame, std::array<float, 3>& out);
};

/// Reads the "animations" array of a layout document (docs/layout-format.md); bad entries are logged and skipped.
std::vector<LayoutAnimationData> readLayoutAnimations(const Json::Value& list, const std::string& fileName);

} // namespace engine::ui
