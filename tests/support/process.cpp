/*
 * Starts programs with fork and exec, and collects their output in a file, so that a program never
 * blocks on a full pipe while the test is busy. `reap` is the one place that asks for the exit
 * status and stores it; the other methods take an empty `status_` to mean that the program has not
 * been reaped. Memory and read counts come from /proc.
 */
#include "support/process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

namespace test {

Process::Process(const std::vector<std::string>& command)
{
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    // The descriptor itself closes at exec, while the copies that `dup2` makes stay open as the
    // program's two outputs.
    const int output =
        open((folder_.path() / "output").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);

    id_ = fork();
    if (id_ < 0)
        throw std::runtime_error("cannot start " + command.front());
    if (id_ == 0) {
        // The signal comes when the thread that forked ends, so that thread has to outlive the
        // program.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execvp(arguments.front(), arguments.data());
        // `_exit` skips the exit handlers and the buffers copied from the test. 127 is also what a
        // shell gives for a command it can't find.
        _exit(127);
    }
    close(output);
}

Process::~Process()
{
    signal(SIGKILL);
    // Waiting after the kill leaves no zombie behind.
    wait();
}

bool Process::is_running()
{
    reap(WNOHANG);
    return !status_;
}

void Process::signal(int number) const
{
    // Once reaped, the id may belong to another process, which must not get the signal.
    if (!status_)
        kill(id_, number);
}

int Process::wait()
{
    // A wait that a signal interrupts stores nothing, so it is tried again.
    while (!status_)
        reap(0);
    return *status_;
}

std::string Process::output() const
{
    return read_file(folder_.path() / "output");
}

std::int64_t Process::peak_memory() const
{
    // The system gives this figure in kilobytes, hence 1024.
    return count("status", "VmHWM", 1024);
}

std::int64_t Process::bytes_read() const
{
    return count("io", "rchar", 1);
}

std::int64_t Process::count(const std::string& file, const std::string& key,
                            std::int64_t unit) const
{
    std::ifstream counts("/proc/" + std::to_string(id_) + "/" + file);
    for (std::string line; std::getline(counts, line);) {
        if (line.starts_with(key + ":"))
            return std::stoll(line.substr(key.size() + 1)) * unit;
    }
    throw std::runtime_error(key + " can't be read");
}

void Process::reap(int options)
{
    int status = 0;
    // With WNOHANG `waitpid` returns 0 while the program runs, and the status stays empty. An exit
    // with 3 gives 3, a death by signal 9 gives 137.
    if (!status_ && waitpid(id_, &status, options) == id_)
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Outcome run(const std::vector<std::string>& command)
{
    Process process(command);
    const int status = process.wait();
    // The output is read after the end, so it holds all that the program itself wrote.
    return {status, process.output()};
}

namespace {

/// One of the counts that the system keeps of this thread's reads and writes.
std::int64_t thread_io_count(const std::string& name)
{
    const std::string counts = read_file("/proc/thread-self/io");
    // The number starts after the name, the colon and the blank, and `stoll` stops at the end of
    // its line.
    return std::stoll(counts.substr(counts.find(name + ": ") + name.size() + 2));
}

} // namespace

long SystemReads::so_far()
{
    return static_cast<long>(thread_io_count("syscr"));
}

std::int64_t SystemBytesRead::so_far()
{
    return thread_io_count("rchar");
}

} // namespace test
