/*
 * Gives tests their paths, files, waiting and clean-up. `TemporaryFolder` and `ScopedVariable`
 * undo in their destructors what their constructors did.
 */
#include "support/host.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace test {

std::filesystem::path source_path(std::string_view relative)
{
    return std::filesystem::path(QUILLORY_SOURCE_DIR) / relative;
}

std::filesystem::path build_path(std::string_view relative)
{
    return std::filesystem::path(QUILLORY_BUILD_DIR) / relative;
}

std::string read_file(const std::filesystem::path& path)
{
    std::ostringstream content;
    // A file that can't be opened adds no characters, so the result is the same as for an empty
    // file.
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

std::string repeated(std::string_view text, size_t times)
{
    std::string result;
    result.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i)
        result += text;
    return result;
}

void write_file(const std::filesystem::path& path, std::string_view content)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

bool eventually(const std::function<bool()>& condition, std::chrono::seconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        // The time is checked after the condition, which is therefore tried at least once, however
        // short the patience.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TemporaryFolder::TemporaryFolder()
{
    std::string name = std::filesystem::temp_directory_path() / "quillory-XXXXXX";
    // `mkdtemp` replaces the six X in place, so from here on `name` holds the real path.
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot make " + name);
    path_ = std::filesystem::canonical(name);
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error code the removal reports failure instead of throwing, which would end the
    // program from within a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ScopedVariable::ScopedVariable(std::string name, const std::string& value)
    : name_(std::move(name))
{
    // The old value is copied before `setenv` can make the pointer stale. A variable that was not
    // set leaves `previous_` empty, and the destructor then removes it rather than setting it to
    // an empty text.
    if (const char* previous = std::getenv(name_.c_str()))
        previous_ = previous;
    setenv(name_.c_str(), value.c_str(), 1);
}

ScopedVariable::~ScopedVariable()
{
    if (previous_)
        setenv(name_.c_str(), previous_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

} // namespace test
