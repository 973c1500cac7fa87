#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

/// What one run of lumifrax-tool printed on stdout, and its exit code (-1 when it did not exit).
struct ToolRun {
    int exitCode = -1;
    std::string out;
};

/// Runs a shell command line, collecting its stdout.
inline ToolRun runShell(const std::string& command)
{
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

/// Runs `lumifrax-tool ARGS` through the shell (so ARGS may redirect stdin), dropping its stderr.
inline ToolRun runLumifraxTool(const std::string& args)
{
    return runShell(std::string(LUMIFRAX_BINARY_DIR) + "/lumifrax-tool " + args + " 2>/dev/null");
}

/// Runs `lumifrax-tool ARGS` with its stderr joined to what is collected.
inline ToolRun runLumifraxToolWithErrors(const std::string& args)
{
    return runShell(std::string(LUMIFRAX_BINARY_DIR) + "/lumifrax-tool " + args + " 2>&1");
}

/// Runs the game program `lumifrax ARGS` with its stderr joined to what is collected.
inline ToolRun runLumifrax(const std::string& args)
{
    return runShell(std::string(LUMIFRAX_BINARY_DIR) + "/lumifrax " + args + " 2>&1");
}

/// A fresh folder under /tmp for one test's saves and logs, removed with everything in it afterwards; `path` is empty
/// when it could not be made.
struct ScratchFolder {
    ScratchFolder()
    {
        char name[] = "/tmp/lumifrax-test-XXXXXX";
        if (::mkdtemp(name)) path = name;
    }
    ~ScratchFolder()
    {
        if (!path.empty()) runShell("rm -rf '" + path + "'");
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string path;
};

} // namespace test_support
