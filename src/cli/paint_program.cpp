/*
 * Hands the whole command line to the separate painting program and waits for it. The program is
 * located from this executable's own folder and started with posix_spawn on the inherited
 * environment and streams. Its exit code becomes this command's result.
 */
#include "cli/paint_program.h"

#include "app/install_layout.h"
#include "base/os_path.h"

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace zam {

namespace {
    std::string OwnDirectory()
    {
        std::error_code error;
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        // If the link cannot be read, the folder is the empty text.
        return error ? std::string() : FromOsPath(self.parent_path());
    }
}

int RunPaintProgram(TCliContext& c)
{
    std::string program = PaintProgram(OwnDirectory());
    if (program.empty()) {
        Say(c.err, "Das Zeichenprogramm zam-cli-paint fehlt; plot und print sind nicht möglich.");
        return kExitFailed;
    }
    std::string path = ToOsPath(program).string();
    std::vector<char*> argv;
    // argv[0] is the program's path, followed by the raw arguments unchanged and ended by the null
    // pointer that posix_spawn requires.
    argv.push_back(path.data());
    for (std::string& arg : c.rawArgs)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // what was written so far comes before the program's own output
    c.out.flush();
    c.err.flush();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        Say(c.err, "Das Zeichenprogramm " + program + " kann nicht gestartet werden.");
        return kExitFailed;
    }
    int status = 0;
    // A wait interrupted by a signal is retried; any other wait error counts as failure.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return kExitFailed;
    }
    // A child that ends through a signal, not an exit, counts as failed.
    return WIFEXITED(status) ? WEXITSTATUS(status) : kExitFailed;
}

}
