/*
 * Writes input steps as a bracketed, comma-separated list that is closed again after every call.
 * Each add seeks back over the closing line, overwrites it with the next event and writes the
 * closing anew, so a recording that stops between calls is still a complete list.
 */
#include "engine/core/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {
// The list's closing line, written after every event and stepped back over by the next.
constexpr char CLOSING[] = "\n]\n";
// Leaves out the string's terminating null: 3 characters are stepped back over, not 4.
constexpr long CLOSING_LENGTH = sizeof CLOSING - 1;
} // namespace

InputRecorder::~InputRecorder()
{
    if (file_) std::fclose(file_);
}

bool InputRecorder::open(const std::string& path)
{
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        log("InputRecorder: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    path_ = path;
    empty_ = true;
    std::fputs("[", file_);
    std::fputs(CLOSING, file_);
    std::fflush(file_);
    return true;
}

void InputRecorder::add(const InputScript::Step& step)
{
    if (!file_) return;
    if (std::fseek(file_, -CLOSING_LENGTH, SEEK_END) != 0) {
        log("InputRecorder: cannot append to %s: %s; recording stops", path_.c_str(), std::strerror(errno));
        std::fclose(file_);
        // With no file, later calls to add return at once.
        file_ = nullptr;
        return;
    }
    std::fputs(empty_ ? "\n" : ",\n", file_);
    std::fputs(InputScript::eventText(step).c_str(), file_);
    std::fputs(CLOSING, file_);
    std::fflush(file_);
    empty_ = false;
}

} // namespace engine
