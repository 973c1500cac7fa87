// Copies the maps again and again until it is killed; the maps kill test runs it as a child process.
// Usage: maps_install_loop SHIPPED_ROOT INSTALLED_ROOT PROGRESS_FILE
#include <cstdio>
#include <string>

#include "MapsInstallLoop.h"
#include "SharedProgress.h"
#include "services/FileUtil.h"
#include "state/MapsInstaller.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: maps_install_loop SHIPPED_ROOT INSTALLED_ROOT PROGRESS_FILE\n");
        return 2;
    }
    auto* progress = mapSharedProgress<MapsInstallProgress>(argv[3], false);
    if (!progress) return 3;
    std::string installed = std::string(argv[2]) + "maps/";
    for (;;) {
        // As if every version had been raised: each round copies everything.
        FileUtil::deleteFile(installed + "mapassets_version.json");
        for (const char* map : {"1", "2", "3", "4"}) FileUtil::deleteFile(installed + map + "/mapinfo.json");
        progress->started.fetch_add(1);
        MapsInstaller(argv[1], installed).install();
        progress->finished.fetch_add(1);
    }
}
