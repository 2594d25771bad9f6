// Runs a built program as a separate process, as users and scripts do: its arguments, its
// environment and its working folder given, its exit status and both output streams captured.
#ifndef TESTS_E2E_PROCESS_RUNNER_H
#define TESTS_E2E_PROCESS_RUNNER_H

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct PROCESS_RESULT
{
    int status = -1;        // the exit status; -1 when the process did not exit by itself
    int signal = 0;         // the signal that ended the process; 0 when it exited
    bool timed_out = false; // killed after the time limit
    bool signal_sent = false; // the request's signal_once_temporary was sent
    std::string out;        // standard output
    std::string err;        // standard error
};

struct PROCESS_REQUEST
{
    std::string program;
    std::vector<std::string> arguments;
    // Changes to this process's environment: a value sets the variable, nullopt removes it.
    std::map<std::string, std::optional<std::string>> environment;
    std::string working_directory; // empty: this process's current folder
    int timeout_seconds = 60;
    std::string input; // written to the program's standard input, which is then closed
    // A limit on the size of any file the program writes (RLIMIT_FSIZE). The program starts with
    // SIGHUP, SIGINT, SIGTERM, SIGPIPE and SIGXFSZ at their default actions, as from a shell; a
    // write past the limit ends it by SIGXFSZ unless it ignores that signal itself.
    std::optional<std::uint64_t> file_size_limit;
    // A limit on the memory the program may take, in bytes: its address space (RLIMIT_AS). A
    // program built with the address sanitizer reserves terabytes of address space for its
    // shadow, so there the sanitizer's own limits stand in: a larger allocation, or a resident
    // size past the limit, ends the program with the sanitizer's report.
    std::optional<std::uint64_t> memory_limit;
    // Signals the program starts with ignored, as under nohup.
    std::vector<int> ignored_signals;
    // Sent to the program once a temporary file of the atomic output stream (".vtl_stream.*")
    // appears in the working folder, while the program writes it; 0: none.
    int signal_once_temporary = 0;
};

PROCESS_RESULT run_process(const PROCESS_REQUEST& request);

#endif
