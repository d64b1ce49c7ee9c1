#pragma once

#include "support/host.h"

#include <sys/types.h>

#include <cstdint>
#include <vector>

namespace test {

/// Another program, running beside the test. It is killed when this object or the test goes.
class Process {
public:
    /// `command` is the program, looked up on PATH, and its arguments. No shell is involved.
    explicit Process(const std::vector<std::string>& command);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    [[nodiscard]] pid_t id() const { return id_; }
    [[nodiscard]] bool is_running();
    void signal(int number) const;

    /// Waits for the end. The exit status, or 128 plus the number of the signal that killed it.
    int wait();

    /// What it has written so far to standard output and standard error.
    [[nodiscard]] std::string output() const;

    /// The most memory, in bytes, that it has held at once since it started. It must still run.
    [[nodiscard]] std::int64_t peak_memory() const;
    /// How many bytes it has read so far, from files and pipes alike. It must still run.
    [[nodiscard]] std::int64_t bytes_read() const;

private:
    /// `key` in /proc/PID/`file`, in units of `unit` bytes.
    [[nodiscard]] std::int64_t count(const std::string& file, const std::string& key,
                                     std::int64_t unit) const;
    void reap(int options);

    TemporaryFolder folder_;
    pid_t id_ = 0;
    std::optional<int> status_;
};

struct Outcome {
    int status = 0;
    std::string output;
};

/// Runs a program to its end.
Outcome run(const std::vector<std::string>& command);

/// Counts the reads that this thread asks of the system while it lives, as the system counts them.
class SystemReads {
public:
    SystemReads()
        : before_(so_far())
    {}

    /// Among them are the few that take the count.
    [[nodiscard]] long count() const { return so_far() - before_; }

private:
    [[nodiscard]] static long so_far();

    long before_;
};

/// Counts the bytes that this thread reads from files while it lives, as the system counts them.
class SystemBytesRead {
public:
    SystemBytesRead()
        : before_(so_far())
    {}

    [[nodiscard]] std::int64_t count() const { return so_far() - before_; }

private:
    [[nodiscard]] static std::int64_t so_far();

    std::int64_t before_;
};

} // namespace test
