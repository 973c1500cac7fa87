// The armature reader on any bytes: no crash, bones always come parents first, and every movement samples.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/armature/ArmatureFileReader.h"
#include "engine/base/Log.h"

using namespace engine;

// Aborting is how a broken rule is reported: libFuzzer counts it as a crash and keeps the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A static initialiser runs once, so logging is silenced on the first input only.
    static bool quiet = (Log::setStderr(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    ArmatureFileData file;
    if (!ArmatureFileReader::read(text, "fuzz/", "fuzz.json", file)) return 0;
    for (const auto& armature : file.armatures) {
        // Bone 0 can only have a negative parent; bone 2 may name 0 or 1.
        for (size_t i = 0; i < armature->bones.size(); ++i)
            if (armature->bones[i].parent >= static_cast<int>(i)) std::abort();
        for (const MovementData& m : armature->movements) {
            if (m.duration < 1 || m.tracks.size() != armature->bones.size()) std::abort();
            for (size_t b = 0; b < m.tracks.size(); ++b) {
                size_t cursor = 0;
                // With duration 10 the frames are -1, 0, 0.5, 5, 10, then back to 0.25 with the
                // same cursor.
                for (float f : {-1.0f, 0.0f, 0.5f, static_cast<float>(m.duration) / 2, static_cast<float>(m.duration), 0.25f})
                    armature->samplePose(m, static_cast<int>(b), f, cursor);
            }
        }
    }
    return 0;
}
