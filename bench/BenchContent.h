#pragma once

// The generated content on the search path, a scratch writable folder, silent audio and a quiet log, once per
// benchmark process.
#include <string>
#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/base/base.h"
#include "engine/core/core.h"

inline void useContentAndScratchFolder()
{
    static bool done = false;
    if (done) return;
    done = true;
    auto* files = engine::FileUtils::getInstance();
    files->setAssetsRoot(LUMIFRAX_TEST_ASSETS_DIR);
    files->setSearchPaths({"images"});
    files->setWritablePath("/tmp/lumifrax-bench-" + std::to_string(getpid()) + "/");
    engine::AudioEngine::getInstance()->init(true);
    engine::Log::setStderr(false);
}
