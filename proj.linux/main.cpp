// The desktop entry point: the flags, then the game.
#include <cstdio>

#include "CommandLine.h"
#include "DesktopRunner.h"

int main(int argc, char** argv)
{
    CommandLine options;
    if (!options.parse(argc, argv)) {
        std::fprintf(stderr, "lumifrax: %s (see lumifrax --help)\n", options.error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    return DesktopRunner(options).run();
}
