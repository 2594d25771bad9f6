/*
 * Runs one child process with its three standard streams on pipes and gathers its output until
 * both output streams end or the time is up. The parent builds the texts and pointer arrays before
 * the fork, so that the child has only limits, signals, descriptors and the folder to set before
 * it executes the program. One poll loop serves both outputs and, on request, a folder watch that
 * sets off one signal to the child. Once the fork has succeeded, every way out of the loop leads
 * to waitpid, which yields the exit status or the ending signal.
 */
#include "process_runner.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ADDRESS_SANITIZER = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool ADDRESS_SANITIZER = true;
#else
constexpr bool ADDRESS_SANITIZER = false;
#endif
#else
constexpr bool ADDRESS_SANITIZER = false;
#endif

// The programs are built as this test is, so the sanitizer's options limit their memory.
void add_sanitizer_memory_limit(std::map<std::string, std::string>& variables, std::uint64_t limit)
{
    // The shift turns bytes into whole mebibytes, rounding down: 536870912 becomes 512.
    const std::string megabytes = std::to_string(limit >> 20);
    // An unset variable becomes an empty entry here, and the limits then start without a colon;
    // options already given are kept in front of them.
    std::string& options = variables["ASAN_OPTIONS"];
    options += (options.empty() ? "" : ":") + std::string("hard_rss_limit_mb=") + megabytes + ":max_allocation_size_mb=" + megabytes;
}

// Later steps win over earlier ones: this process's variables, then the request's changes, then
// the sanitizer's limits, which are added to whatever ASAN_OPTIONS the request left.
std::vector<std::string> child_environment(const PROCESS_REQUEST& request)
{
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        // The first equals sign ends the name, so A=b=c gives the value b=c; an entry without one
        // is dropped.
        const char* equals = std::strchr(*entry, '=');
        if (equals != nullptr)
            variables[std::string(*entry, static_cast<std::size_t>(equals - *entry))] = equals + 1;
    }
    for (const auto& [name, value] : request.environment)
    {
        if (value)
            variables[name] = *value;
        else
            variables.erase(name);
    }
    if (request.memory_limit && ADDRESS_SANITIZER)
        add_sanitizer_memory_limit(variables, *request.memory_limit);
    std::vector<std::string> texts;
    for (const auto& [name, value] : variables)
        texts.push_back(name + "=" + value);
    return texts;
}

// The pointers lead into the given texts, which must outlive the list and stay unchanged until
// execve has read them; execve needs the closing null.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> list;
    for (std::string& text : texts)
        list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

// The signals a shell hands on at their default actions, whatever this process does with them.
constexpr int DEFAULT_SIGNALS[] = {SIGHUP, SIGINT, SIGTERM, SIGPIPE, SIGXFSZ};

// In the child, which only calls what is safe after fork: never returns.
[[noreturn]] void exec_child(const char* program, const char* directory, char* const* argv, char* const* envp, int in,
                             int out, int err, const PROCESS_REQUEST& request)
{
    // The exit status tells which step failed before the program ran: 125 a limit, 126 the folder,
    // 127 the execution itself.
    if (request.file_size_limit)
    {
        const rlimit limit{*request.file_size_limit, *request.file_size_limit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(125);
    }
    if (request.memory_limit && !ADDRESS_SANITIZER)
    {
        const rlimit limit{*request.memory_limit, *request.memory_limit};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(125);
    }
    // Ignored signals stay ignored across execve, so the defaults are restored first; a signal in
    // both lists, such as SIGHUP, ends up ignored.
    for (int signal_number : DEFAULT_SIGNALS)
        std::signal(signal_number, SIG_DFL);
    for (int signal_number : request.ignored_signals)
        std::signal(signal_number, SIG_IGN);
    // The copies made by dup2 lack close-on-exec and live on in the program, while the pipes' own
    // ends close at execve.
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // A relative program path is looked up from this folder, since execve follows the change.
    if (*directory != '\0' && chdir(directory) != 0)
        _exit(126);
    execve(program, argv, envp);
    _exit(127);
}

struct PIPE
{
    // Minus one marks an end that is not open, which lets either end be closed twice without harm.
    int read_end = -1, write_end = -1;
    bool open()
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return false;
        read_end = ends[0];
        write_end = ends[1];
        return true;
    }
    void close_read() { close_one(read_end); }
    void close_write() { close_one(write_end); }
    static void close_one(int& fd)
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
};

// Watches a folder for a temporary file of the atomic output stream: created there, or renamed
// into it.
class TEMPORARY_WATCH
{
public:
    // Non-blocking, so that seen() stops once the queue is empty. A failed watch leaves the
    // descriptor at -1, which run_process takes as a failed start.
    explicit TEMPORARY_WATCH(const std::string& folder)
        : m_fd(inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
    {
        if (m_fd >= 0 && inotify_add_watch(m_fd, folder.empty() ? "." : folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0)
            stop();
    }
    ~TEMPORARY_WATCH() { stop(); }
    TEMPORARY_WATCH(const TEMPORARY_WATCH&) = delete;
    TEMPORARY_WATCH& operator=(const TEMPORARY_WATCH&) = delete;

    int fd() const { return m_fd; }
    // Reads the events waiting; true when one names a temporary file.
    bool seen()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t count;
        while ((count = read(m_fd, buffer, sizeof buffer)) > 0)
            for (char* at = buffer; at < buffer + count;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && std::strncmp(event->name, ".vtl_stream.", 12) == 0)
                    return true;
                // Events vary in length: len counts the name with its padding and is 0 without a
                // name.
                at += sizeof(inotify_event) + event->len;
            }
        return false;
    }
    void stop() { PIPE::close_one(m_fd); }

private:
    int m_fd;
};
} // namespace

PROCESS_RESULT run_process(const PROCESS_REQUEST& request)
{
    PROCESS_RESULT result;
    PIPE in, out, err;
    if (!in.open() || !out.open() || !err.open())
        return result;
    std::vector<std::string> argument_texts{request.program};
    argument_texts.insert(argument_texts.end(), request.arguments.begin(), request.arguments.end());
    std::vector<std::string> environment_texts = child_environment(request);
    const std::vector<char*> argv = pointers(argument_texts);
    const std::vector<char*> envp = pointers(environment_texts);
    // Watched before the child starts, so that no temporary file is missed.
    TEMPORARY_WATCH watch(request.working_directory);
    if (request.signal_once_temporary == 0)
        watch.stop();
    else if (watch.fd() < 0)
        return result;
    const pid_t child = fork();
    if (child == 0)
        exec_child(request.program.c_str(), request.working_directory.c_str(), argv.data(), envp.data(), in.read_end,
                   out.write_end, err.write_end, request);
    // While the parent held a write end of an output pipe, reading that pipe would never reach its
    // end.
    in.close_read();
    out.close_write();
    err.close_write();
    if (child < 0)
        return result;

    // A child that exits before reading its input must not end this process.
    std::signal(SIGPIPE, SIG_IGN);
    // Input small enough for the pipe's buffer; the tests give a few lines at most.
    if (!request.input.empty() && write(in.write_end, request.input.data(), request.input.size()) < 0)
        result.err = "runner: could not write the input";
    in.close_write();

    // One deadline serves the whole run: output that keeps coming does not extend it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(request.timeout_seconds);
    pollfd fds[3] = {{out.read_end, POLLIN, 0}, {err.read_end, POLLIN, 0}, {watch.fd(), POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    while (fds[0].fd >= 0 || fds[1].fd >= 0)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
        {
            kill(child, SIGKILL);
            result.timed_out = true;
            break;
        }
        if (poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
        if (fds[2].fd >= 0 && (fds[2].revents & POLLIN) != 0 && watch.seen())
        {
            result.signal_sent = kill(child, request.signal_once_temporary) == 0;
            watch.stop();
            fds[2].fd = -1;
        }
        for (int i = 0; i < 2; ++i)
        {
            // A hang-up is handled like input, as text may still wait in the pipe; the read that
            // returns 0 closes it.
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            char buffer[4096];
            const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count > 0)
                sinks[i]->append(buffer, static_cast<std::size_t>(count));
            else if (count == 0 || errno != EINTR)
            {
                close(fds[i].fd);
                fds[i].fd = -1;
            }
        }
    }
    for (int i = 0; i < 2; ++i)
        if (fds[i].fd >= 0)
            close(fds[i].fd);
    int wait_status = 0;
    while (waitpid(child, &wait_status, 0) < 0 && errno == EINTR)
    {
    }
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    result.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
    return result;
}
