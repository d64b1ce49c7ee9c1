#pragma once

#include "support/process.h"
#include "support/scratch_device.h"
#include "support/signals.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace test {

/// A test with one file on a device of its own, and the tools that make and judge such files.
class ScratchFile : public testing::Test {
protected:
    static constexpr std::u16string_view path = u"\\My Documents\\sound";

    void put(std::string_view content) const { write_file(host_path(), content); }
    [[nodiscard]] std::string content() const { return read_file(host_path()); }
    [[nodiscard]] std::filesystem::path host_path() const;

    /// Runs a program with `input` in the file that "IN" stands for, and returns what it wrote to
    /// "OUT".
    [[nodiscard]] std::string convert(std::string_view input,
                                      std::vector<std::string> command) const;

    /// Speech at 44100 Hz, as `oggenc` or `mpcenc` codes it. A second channel runs backward.
    [[nodiscard]] std::string ogg_file(int channels, int frames) const;
    [[nodiscard]] std::string mpc_file(int channels, int frames) const;

private:
    ScratchDevice device_;
};

/// While it lives the disk is full once a file has `size` bytes.
class FullDisk {
public:
    explicit FullDisk(rlim_t size)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit full{size, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }

    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_{};
};

/// The largest distance between samples at the same place. Other lengths count as far apart.
int largest_difference(const Samples& a, const Samples& b);

} // namespace test
