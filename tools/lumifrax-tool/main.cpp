// lumifrax-tool: developer commands that print JSON (level cells, shot tracks, the save file, the field simulator).
#include <cstdio>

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
    if (argc < 2 || commands.find(argv[1]) == commands.end()) {
        std::fprintf(stderr, "usage: lumifrax-tool COMMAND [ARGS]\n");
        for (const auto& [name, entry] : commands) std::fprintf(stderr, "  %s\n", entry.usage.c_str());
        return 2;
    }
    // stdout carries JSON only; the engine log stays on stderr.
    std::vector<std::string> args(argv + 2, argv + argc);
    return commands[argv[1]].run(args);
}
