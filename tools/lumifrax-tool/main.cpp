// lumifrax-tool: developer commands that print JSON (level cells, shot tracks, the save file, the field simulator).
#include <cstdio>
#include <exception>

#include "ToolCommand.h"
#include "engine/base/base.h"

std::map<std::string, ToolCommands::Entry>& ToolCommands::table()
{
    static std::map<std::string, Entry> commands;
    return commands;
}

bool ToolCommands::add(const std::string& name, const std::string& usage, ToolCommandFn fn)
{
    table()[name] = Entry{std::move(fn), usage};
    return true;
}

int main(int argc, char** argv)
{
    auto& commands = ToolCommands::table();
    auto found = argc < 2 ? commands.end() : commands.find(argv[1]);
    if (found == commands.end()) {
        if (argc >= 2) std::fprintf(stderr, "lumifrax-tool: unknown command %s\n", argv[1]);
        std::fprintf(stderr, "usage: lumifrax-tool COMMAND [ARGS]\n");
        for (const auto& [name, entry] : commands) std::fprintf(stderr, "  %s\n", entry.usage.c_str());
        return 2;
    }
    // stdout carries JSON only; the engine log stays on stderr.
    std::vector<std::string> args(argv + 2, argv + argc);
    try {
        return found->second.run(args);
    } catch (const std::exception& e) {
        // A command reports its own input faults; this is the last line of defence against one it missed.
        std::fprintf(stderr, "lumifrax-tool %s: %s\n", argv[1], e.what());
        return 1;
    }
}
