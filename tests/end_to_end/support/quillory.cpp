/*
 * Stands in for the user of a recorder on a device of the test's own. The constructor lays out the
 * device and installs the assets, start launches the program, and from then on commands go to it
 * over the control channel while its screen is read from screenshots. Whatever can't be done or
 * doesn't come about in time throws, which ends the test. However the program ends, its log and
 * output are searched for signs of trouble, by the destructor if the test hasn't ended it.
 */
#include "support/quillory.h"

#include "platform/control/control_client.h"
#include "platform/registry/registry.h"
#include "platform/text/unicode.h"

#include <pugixml.hpp>

#include <algorithm>
#include <csignal>

namespace test {
namespace {

namespace fs = std::filesystem;

const fs::path store_folder = "My Documents/My Quillory";
const platform::Words rest{std::string(platform::rest_command)};

std::vector<fs::path> files_below(const fs::path& folder)
{
    // A folder that doesn't exist gives an empty list, since errors go to `ignored`. The order in
    // which a folder is read isn't specified, so the files are sorted for callers that index them.
    std::vector<fs::path> files;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
        if (entry.is_regular_file(ignored))
            files.push_back(entry);
    }
    std::ranges::sort(files);
    return files;
}

} // namespace

Quillory::Quillory(const std::string& model, Variables variables)
{
    // Inserting doesn't replace what is there, so a test that passes one of these variables itself
    // keeps its own value.
    variables.insert({{"QUILLORY_MODEL", model},
                      {"QUILLORY_SPEAKER", "dir:" + device_.outside("speaker").string()}});
    for (const auto& [name, value] : variables)
        device_.set(name, value);

    fs::create_directories(program_file(""));
    // Each object has a copy of its own, so a test may change skins and settings without touching
    // the build.
    fs::copy(build_path("assets"), program_file(""), fs::copy_options::recursive);
    // A fatal error ends the program with status 0, so only the log tells.
    platform::RegSetValue(u"HKEY_CURRENT_USER\\Software\\BRELVIK", u"Log", 1U);
}

Quillory::~Quillory()
{
    // After await_end or kill there is nothing left to stop or to check.
    if (has_ended_)
        return;
    // An exception that left a destructor would end the whole test program, so it is turned into a
    // failure of this test.
    try {
        // While an exception is on its way out of the test, GoogleTest hasn't recorded a failure
        // yet, so both are asked. The picture has to be taken before the program is switched off.
        if (std::uncaught_exceptions() > 0 || testing::Test::HasFailure())
            keep_screen_of_failure();
        switch_off();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

fs::path Quillory::program_file(std::string_view name) const
{
    return device_.path("Program Files/Quillory") / name;
}

fs::path Quillory::recording(std::string_view name) const
{
    return device_.path("") / store_folder / name;
}

std::vector<std::string> Quillory::recordings(std::string_view card) const
{
    // An empty `card` means the device's own store, and "Card" the folder Card/My Documents/My
    // Quillory. Names are relative to the store, as `recording` takes them.
    const fs::path store = device_.path(card) / store_folder;
    std::vector<std::string> names;
    for (const fs::path& file : files_below(store))
        names.push_back(file.lexically_relative(store));
    return names;
}

fs::path Quillory::only_recording() const
{
    const std::vector<std::string> names = recordings();
    // Throws because there is no path to return when there are none or several.
    if (names.size() != 1)
        throw std::runtime_error("the recordings are " + testing::PrintToString(names));
    return recording(names.front());
}

void Quillory::add_recording(std::string_view name, const Sound& sound) const
{
    write_file(recording(name), wav_file(sound));
}

void Quillory::set_microphone(const Sound& sound)
{
    const fs::path file = device_.outside("microphone.wav");
    write_file(file, wav_file(sound));
    device_.set("QUILLORY_MIC", "file:" + file.string());
}

std::vector<fs::path> Quillory::played() const
{
    return files_below(device_.outside("speaker"));
}

void Quillory::write_settings(const Variables& settings) const
{
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("Settings");
    for (const auto& [name, value] : settings)
        element.append_attribute(name.c_str()) = value.c_str();
    document.save_file(program_file("Settings.xml").c_str());
}

Variables Quillory::settings() const
{
    pugi::xml_document document;
    // The result isn't looked at: without a file the map is simply empty, and the comparison in
    // the test fails.
    document.load_file(program_file("Settings.xml").c_str());
    Variables settings;
    for (const pugi::xml_attribute attribute : document.child("Settings").attributes())
        settings[attribute.name()] = attribute.value();
    return settings;
}

std::string Quillory::log() const
{
    const std::string bytes = read_file(program_file("Quillory.exe.txt"));
    // The log is UTF-16, two bytes to a unit, and is copied in the byte order of the machine. An
    // odd byte at the end is dropped: 7 bytes give 3 units.
    std::u16string text(bytes.size() / 2, 0);
    bytes.copy(reinterpret_cast<char*>(text.data()), text.size() * 2);
    return platform::to_utf8(text);
}

void Quillory::start(const std::string& command_line)
{
    process_.emplace(std::vector<std::string>{build_path("quillory"), command_line});
    has_ended_ = false;
    // Any answer ends the wait, even a refusal, and so does the end of the program, which saves
    // waiting in vain after a failed start. The command is then sent once more, and throws in both
    // of those cases.
    await("the start", [&] { return platform::send_command(rest) || !process_->is_running(); });
    send(rest);
}

void Quillory::start_again(const std::string& command_line)
{
    // The second process is expected to end by itself with status 0. `process_` is still the first
    // one, and that is what answers the command below.
    const Outcome outcome = run({build_path("quillory"), command_line});
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    send(rest);
}

void Quillory::exit()
{
    choose("Menu", "Exit");
    await_end();
}

void Quillory::switch_off()
{
    process_->signal(SIGTERM);
    await_end();
}

void Quillory::await_end(int status)
{
    // Set before the wait, which may throw: the destructor then doesn't try to stop the program
    // and wait all over again.
    has_ended_ = true;
    await("the program's end", [&] { return !process_->is_running(); });
    EXPECT_EQ(process_->wait(), status) << process_->output();
    expect_no_trouble();
}

void Quillory::kill()
{
    has_ended_ = true;
    process_->signal(SIGKILL);
    // The status isn't checked, as a killed process doesn't choose one. The log and the output
    // still are.
    process_->wait();
    expect_no_trouble();
}

void Quillory::send(const platform::Words& command)
{
    if (!try_send(command))
        throw std::runtime_error("the device refuses " + testing::PrintToString(command));
}

bool Quillory::try_send(const platform::Words& command)
{
    // No value means that nobody answered, an empty text that the command was accepted, and any
    // other text is the complaint. Only the first throws here; `send` also throws for a complaint.
    const auto complaint = platform::send_command(command);
    if (!complaint)
        throw std::runtime_error("nobody answers " + testing::PrintToString(command));
    return complaint->empty();
}

void Quillory::press(const std::string& key, int times)
{
    for (int i = 0; i < times; ++i)
        send({"key", key});
}

void Quillory::tap(platform::Point point)
{
    send({"tap", std::to_string(point.x), std::to_string(point.y)});
}

void Quillory::tap_on(std::string_view words)
{
    const platform::Rect place = await(words);
    // Aims at the middle of the words: from 10 with a width of 31, the tap is at 10 + 15 = 25.
    tap({place.left + place.width() / 2, place.top + place.height() / 2});
}

Screenshot Quillory::screen()
{
    const fs::path file = device_.outside("screen.png");
    send({"shot", file});
    return Screenshot(file);
}

platform::Rect Quillory::await(std::string_view words)
{
    std::optional<platform::Rect> place;
    await('"' + std::string(words) + "\" on the screen", [&] {
        // Every try takes a new shot, so the place returned is the one on the screen that first
        // showed the words.
        place = screen().find(words);
        return place.has_value();
    });
    return *place;
}

void Quillory::await_growth(const fs::path& file, std::uintmax_t bytes)
{
    // Counted from the size at the time of the call, so sound written earlier doesn't satisfy it.
    const std::uintmax_t wanted = fs::file_size(file) + bytes;
    await("more sound in " + file.string(), [&] { return fs::file_size(file) >= wanted; });
}

void Quillory::await(std::string_view what, const std::function<bool()>& condition)
{
    if (!eventually(condition))
        throw std::runtime_error("waited in vain for " + std::string(what));
}

void Quillory::expect_no_trouble()
{
    const std::string said = log() + process_->output();
    for (const char* sign : {"Rivez:", "Sanitizer", "runtime error:"}) {
        // Reports from the start of the line with the sign to the end of the text. If no line
        // break comes before it, rfind gives npos, and adding 1 wraps round to 0, the very
        // beginning. FAIL returns, so only the first sign found is reported.
        if (const size_t found = said.find(sign); found != std::string::npos)
            FAIL() << said.substr(said.rfind('\n', found) + 1);
    }
}

void Quillory::keep_screen_of_failure()
{
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test.test_suite_name()) + '.' + test.name() + ".png";
    // Names of parameterised tests contain slashes, which would lead into folders that don't
    // exist: "Start.Opens/pocketpc.png" becomes "Start.Opens-pocketpc.png".
    std::ranges::replace(name, '/', '-');
    // The shot that follows is only an attempt, with its answer ignored, because the failure may
    // be that the program no longer answers.
    fs::create_directories(build_path("failures"));
    (void)platform::send_command({"shot", build_path("failures") / name});
}

} // namespace test
