// Runs a tool as a child process: one a user would pick instead, beside which a benchmark times
// the engine, or one that makes a benchmark's input.
#ifndef BENCH_PROCESS_H
#define BENCH_PROCESS_H

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

// Runs the program (looked up on PATH) with its output on /dev/null; true when it exits with 0.
// peak_kib, when given, gets the child's peak resident memory in KiB; folder, when given, is the
// child's working folder.
inline bool run_quietly(std::vector<std::string> args, long* peak_kib = nullptr, const std::string& folder = {})
{
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    const bool ran =
        posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 && wait4(pid, &status, 0, &usage) == pid;
    posix_spawn_file_actions_destroy(&actions);
    if (peak_kib != nullptr)
        *peak_kib = usage.ru_maxrss;
    return ran && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#endif
