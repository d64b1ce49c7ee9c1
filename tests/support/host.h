#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace test {

/// A path below the project's root, such as "tests/data/speech-22050.wav".
std::filesystem::path source_path(std::string_view relative);

/// A path below the build folder, such as "quillory-device".
std::filesystem::path build_path(std::string_view relative);

/// Empty when the file can't be read.
std::string read_file(const std::filesystem::path& path);

/// Makes the folders that lead to the file, too.
void write_file(const std::filesystem::path& path, std::string_view content);

/// `text`, `times` over.
[[nodiscard]] std::string repeated(std::string_view text, size_t times);

/// Waits until `condition` holds. False when it still doesn't after `patience`.
[[nodiscard]] bool eventually(const std::function<bool()>& condition,
                              std::chrono::seconds patience = std::chrono::seconds(30));

/// A new, empty folder that is removed with all it holds.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Sets an environment variable for as long as it lives.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::string& value);
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable();

private:
    std::string name_;
    std::optional<std::string> previous_;
};

} // namespace test
