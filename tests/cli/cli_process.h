#pragma once

#include "support/temp_dir.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zam::test {

// Settings added to the environment of a zam-cli process.
using TEnvironment = std::vector<std::pair<std::string, std::string>>;

// A zam-cli process that ended: its exit code and stderr.
struct TCliProcess {
    int code = -1; // -1: killed after the time allowed
    std::string err;
};

// zam-cli as a process of its own, stdout thrown away, stderr into errFile.
inline pid_t SpawnCli(
    const std::vector<std::string>& args, const std::string& errFile, const TEnvironment& env = {})
{
    pid_t pid = ::fork();
    if (pid == 0) {
        for (const auto& [name, value] : env)
            ::setenv(name.c_str(), value.c_str(), 1);
        int null = ::open("/dev/null", O_WRONLY);
        int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(null, 1);
        ::dup2(err, 2);
        std::vector<char*> argv { const_cast<char*>(ZAM_CLI_EXE) };
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(ZAM_CLI_EXE, argv.data());
        ::_exit(127);
    }
    return pid;
}

// Waits for a spawned zam-cli, killing it after `seconds`.
inline TCliProcess WaitCli(pid_t pid, const std::string& errFile, int seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return { -1, ReadBytes(errFile) };
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return { WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(errFile) };
}

}
