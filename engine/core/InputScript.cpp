/*
 * Turns a JSON list of timed input events into low-level steps, then hands those steps out frame
 * by frame or writes one back as JSON text. Parsing expands gestures (a tap into a press and a
 * lift, a drag into a press, a run of moves and a lift) and sorts the result by frame. The
 * per-frame lookup relies on that order for its binary search. It keeps no cursor: steps of a
 * frame nobody asks for are not delivered, and asking twice delivers them twice.
 */
#include "engine/core/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <json/json.h>
#include <memory>

#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"

namespace engine {

namespace {
// Script touches all use one finger.
constexpr int SCRIPT_TOUCH_ID = 0;
// The latest frame an event may name (about 500 days at 24 frames a second), so frame sums never wrap.
constexpr unsigned MAX_FRAME = 1u << 30;
// A drag's moves are made when the script is read: one minute of them at most.
constexpr int MAX_DRAG_FRAMES = 24 * 60;
// Points far outside any screen are a damaged script, not a gesture.
constexpr double MAX_COORDINATE = 1e6;

bool readPoint(const Json::Value& v, Vec2& out)
{
    if (!v.isArray() || v.size() != 2 || !v[0].isNumeric() || !v[1].isNumeric()) return false;
    double x = v[0].asDouble(), y = v[1].asDouble();
    // Written as "not within the limit", so that a NaN, which fails every comparison, is refused
    // too.
    if (!(std::fabs(x) <= MAX_COORDINATE && std::fabs(y) <= MAX_COORDINATE)) return false;
    out = Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// `frame` wins when it is a whole number from 0 to MAX_FRAME; otherwise `time` in seconds is
// tried, so an unusable `frame` beside a good `time` still works. On false, `out` is untouched.
bool readFrame(const Json::Value& e, unsigned& out)
{
    if (e.isMember("frame") && e["frame"].isUInt() && e["frame"].asUInt() <= MAX_FRAME) {
        out = e["frame"].asUInt();
        return true;
    }
    if (e.isMember("time") && e["time"].isNumeric() && e["time"].asDouble() >= 0 &&
        e["time"].asDouble() * 24.0 <= MAX_FRAME) {
        // Rounded to the nearest frame: a time of 0.52 is 12.48 and gives frame 12, 0.53 is 12.72
        // and gives 13.
        out = static_cast<unsigned>(std::lround(e["time"].asDouble() * 24.0));
        return true;
    }
    return false;
}

// Several names share KEY_BACK, and KEY_NONE marks an unknown name, which `parse` treats as an
// error. Matching is exact, so case counts.
KeyCode keyNamed(const std::string& name)
{
    if (name == "back" || name == "escape" || name == "backspace") return KeyCode::KEY_BACK;
    if (name == "menu") return KeyCode::KEY_MENU;
    if (name == "enter") return KeyCode::KEY_ENTER;
    if (name == "space") return KeyCode::KEY_SPACE;
    if (name == "tab") return KeyCode::KEY_TAB;
    if (name == "left") return KeyCode::KEY_LEFT;
    if (name == "right") return KeyCode::KEY_RIGHT;
    if (name == "up") return KeyCode::KEY_UP;
    if (name == "down") return KeyCode::KEY_DOWN;
    return KeyCode::KEY_NONE;
}
} // namespace

// Clears the old steps first and again at each later failure, so a false return leaves no
// half-read script. An empty list is valid and gives no steps.
bool InputScript::parse(const std::string& json)
{
    steps_.clear();
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors) || !root.isArray()) {
        log("InputScript: not a JSON list of events");
        return false;
    }
    for (Json::ArrayIndex i = 0; i < root.size(); ++i) {
        const Json::Value& e = root[i];
        unsigned frame = 0;
        // `e` is const, so a missing member reads as null instead of being added. The object test
        // comes first because JsonCpp allows access by name only on objects and null.
        std::string type = e.isObject() && e["type"].isString() ? e["type"].asString() : "";
        if (!e.isObject() || !readFrame(e, frame)) {
            log("InputScript: event %u has no frame or time", i);
            steps_.clear();
            return false;
        }
        Step s;
        s.frame = frame;
        if (type == "tap" || type == "down" || type == "move" || type == "up") {
            if (!readPoint(e["at"], s.point)) {
                log("InputScript: event %u (%s) needs \"at\": [x, y]", i, type.c_str());
                steps_.clear();
                return false;
            }
            s.kind = type == "move" ? Step::Kind::MOVE : type == "up" ? Step::Kind::UP : Step::Kind::DOWN;
            steps_.push_back(s);
            if (type == "tap") {
                // A tap lifts on the next frame, as a finger would.
                Step up = s;
                up.kind = Step::Kind::UP;
                up.frame = frame + 1;
                steps_.push_back(up);
            }
        } else if (type == "drag") {
            Vec2 to;
            // A missing or non-integer `frames` means 6, and zero or less becomes 1, so the
            // division below never has a zero divisor.
            int frames = e["frames"].isInt() ? std::max(1, e["frames"].asInt()) : 6;
            if (frames > MAX_DRAG_FRAMES) {
                log("InputScript: event %u (drag) of %d frames is cut to %d", i, frames, MAX_DRAG_FRAMES);
                frames = MAX_DRAG_FRAMES;
            }
            if (!readPoint(e["from"], s.point) || !readPoint(e["to"], to)) {
                log("InputScript: event %u (drag) needs \"from\" and \"to\"", i);
                steps_.clear();
                return false;
            }
            Vec2 from = s.point;
            s.kind = Step::Kind::DOWN;
            steps_.push_back(s);
            // A drag from (0, 0) to (60, 0) over 6 frames, starting at frame 10, gives a down at
            // 10, moves at 11 to 16 with x going 10, 20 up to 60, and a lift at 17.
            for (int k = 1; k <= frames; ++k) {
                Step m;
                m.kind = Step::Kind::MOVE;
                m.frame = frame + static_cast<unsigned>(k);
                m.point = from.lerp(to, static_cast<float>(k) / frames);
                steps_.push_back(m);
            }
            Step up;
            up.kind = Step::Kind::UP;
            up.frame = frame + static_cast<unsigned>(frames) + 1;
            up.point = to;
            steps_.push_back(up);
        } else if (type == "window") {
            const std::string state = e["state"].isString() ? e["state"].asString() : "";
            if (state != "background" && state != "foreground") {
                log("InputScript: event %u (window) needs \"state\": \"background\" or \"foreground\"", i);
                steps_.clear();
                return false;
            }
            s.kind = Step::Kind::WINDOW;
            s.foreground = state == "foreground";
            steps_.push_back(s);
        } else if (type == "key" || type == "keydown" || type == "keyup") {
            s.kind = type == "key" ? Step::Kind::KEY : type == "keydown" ? Step::Kind::KEY_DOWN : Step::Kind::KEY_UP;
            s.key = keyNamed(e["key"].isString() ? e["key"].asString() : "");
            if (s.key == KeyCode::KEY_NONE) {
                log("InputScript: event %u names an unknown key", i);
                steps_.clear();
                return false;
            }
            steps_.push_back(s);
        } else {
            log("InputScript: event %u has unknown type \"%s\"", i, type.c_str());
            steps_.clear();
            return false;
        }
    }
    // Taps and drags put later frames ahead of the next event: a tap at 5 followed by a key at 5
    // is stored as 5, 6, 5 and must become down, key, lift. The sort is stable so that steps of
    // one frame keep their script order.
    std::stable_sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return true;
}

// A missing file and an empty one look alike here; `parse` is not reached then, so steps read
// earlier stay.
bool InputScript::load(const std::string& path)
{
    std::string text = FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty()) {
        log("InputScript: cannot read %s", path.c_str());
        return false;
    }
    return parse(text);
}

// Gives each key a name that `keyNamed` reads back as the same key; "escape" and "backspace"
// therefore come out as "back".
const char* InputScript::keyName(KeyCode key)
{
    switch (key) {
    case KeyCode::KEY_BACK: return "back";
    case KeyCode::KEY_MENU: return "menu";
    case KeyCode::KEY_ENTER: return "enter";
    case KeyCode::KEY_SPACE: return "space";
    case KeyCode::KEY_TAB: return "tab";
    case KeyCode::KEY_LEFT: return "left";
    case KeyCode::KEY_RIGHT: return "right";
    case KeyCode::KEY_UP: return "up";
    case KeyCode::KEY_DOWN: return "down";
    case KeyCode::KEY_NONE: break;
    }
    return "";
}

// Writes low-level kinds only, so a parsed tap or drag comes out as separate down, move and up
// events, which `parse` accepts as they are.
std::string InputScript::eventText(const Step& step)
{
    // Nine significant digits give back the very float a point was.
    char at[96];
    std::snprintf(at, sizeof at, "\"at\": [%.9g, %.9g]", static_cast<double>(step.point.x),
                  static_cast<double>(step.point.y));
    std::string text = "{\"frame\": " + std::to_string(step.frame) + ", \"type\": ";
    switch (step.kind) {
    case Step::Kind::DOWN: return text + "\"down\", " + at + "}";
    case Step::Kind::MOVE: return text + "\"move\", " + at + "}";
    case Step::Kind::UP: return text + "\"up\", " + at + "}";
    case Step::Kind::KEY: return text + "\"key\", \"key\": \"" + keyName(step.key) + "\"}";
    case Step::Kind::KEY_DOWN: return text + "\"keydown\", \"key\": \"" + keyName(step.key) + "\"}";
    case Step::Kind::KEY_UP: return text + "\"keyup\", \"key\": \"" + keyName(step.key) + "\"}";
    case Step::Kind::WINDOW:
        return text + "\"window\", \"state\": \"" + (step.foreground ? "foreground" : "background") + "\"}";
    }
    return text + "\"none\"}";
}

void InputScript::deliver(const Step& step, EventDispatcher* dispatcher)
{
    switch (step.kind) {
    case Step::Kind::DOWN: dispatcher->dispatchTouch(EventTouch::Phase::BEGAN, SCRIPT_TOUCH_ID, step.point); break;
    case Step::Kind::MOVE: dispatcher->dispatchTouch(EventTouch::Phase::MOVED, SCRIPT_TOUCH_ID, step.point); break;
    case Step::Kind::UP: dispatcher->dispatchTouch(EventTouch::Phase::ENDED, SCRIPT_TOUCH_ID, step.point); break;
    // A KEY step is a full press: both halves go out in one call, within the same frame.
    case Step::Kind::KEY:
        dispatcher->dispatchKey(step.key, true);
        dispatcher->dispatchKey(step.key, false);
        break;
    case Step::Kind::KEY_DOWN: dispatcher->dispatchKey(step.key, true); break;
    case Step::Kind::KEY_UP: dispatcher->dispatchKey(step.key, false); break;
    case Step::Kind::WINDOW: break;
    }
}

void InputScript::inject(unsigned frame, EventDispatcher* dispatcher) const
{
    each(frame, [dispatcher](const Step& step) { deliver(step, dispatcher); });
}

// Finds the frame's first step by binary search, then walks on while the frame matches. `take`
// must not change this script, as the loop holds an iterator into it.
void InputScript::each(unsigned frame, const std::function<void(const Step&)>& take) const
{
    auto it = std::lower_bound(steps_.begin(), steps_.end(), frame,
                               [](const Step& s, unsigned f) { return s.frame < f; });
    for (; it != steps_.end() && it->frame == frame; ++it) take(*it);
}

} // namespace engine
