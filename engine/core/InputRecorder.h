#pragma once

#include <cstdio>
#include <string>

#include "engine/core/InputScript.h"

namespace engine {

/// Writes the input a session received as an input script, event by event, so that the file replays the session.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Starts the file anew as an empty list; false (with a log line) when it cannot be written.
    bool open(const std::string& path);
    /// Appends one event; the file is a complete script after every call, so a crash keeps what came before.
    void add(const InputScript::Step& step);
    /// Whether a file is being written.
    bool isOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    bool empty_ = true;
};

} // namespace engine
