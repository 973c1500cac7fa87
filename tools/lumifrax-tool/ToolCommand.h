#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

/// A subcommand of lumifrax-tool: its arguments after the name; returns the exit code.
using ToolCommandFn = std::function<int(const std::vector<std::string>& args)>;

/// The table of subcommands, filled by each command's file at start-up.
class ToolCommands {
public:
    struct Entry {
        ToolCommandFn run;
        std::string usage;
    };
    /// The process-wide table.
    static std::map<std::string, Entry>& table();
    /// Adds a subcommand; used through LUMIFRAX_TOOL_COMMAND.
    static bool add(const std::string& name, const std::string& usage, ToolCommandFn fn);
};

/// Registers a subcommand from its own file: LUMIFRAX_TOOL_COMMAND(track, "track LEVELFILE N DX DY", runTrack).
#define LUMIFRAX_TOOL_COMMAND(name, usage, fn) \
    static const bool registered_##name = ToolCommands::add(#name, usage, fn)
