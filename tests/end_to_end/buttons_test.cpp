/*
 * Checks how hardware buttons are assigned to recording and what a press of one does. The
 * assignments are registry values, which the tests write and read directly, while the program
 * changes them through its "Record button" menu. Presses go through quillory-device, which either
 * reaches the program that runs or starts one. In the latter case Adoption has to exist before the
 * press, so that the test can end that program and wait for it.
 */
#include "platform/registry/registry.h"
#include "platform/text/unicode.h"
#include "support/quillory.h"

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <csignal>

namespace {

using platform::hardware_button_key;
using testing::ElementsAre;
using testing::HasSubstr;

const std::string wav_8_khz = "3";
const std::string record_command = R"("\Program Files\Quillory\Quillory.exe" record)";

void set_value(int button, std::u16string_view name, const std::string& text)
{
    platform::RegSetValue(hardware_button_key(button), name, platform::from_utf8(text));
}

/// One value of each button's key, with "-" for one that is missing.
std::vector<std::string> values(std::u16string_view name)
{
    std::vector<std::string> texts;
    for (int button = 1; button <= platform::hardware_button_count; ++button) {
        const auto value = platform::RegQueryValue(hardware_button_key(button), name);
        // A missing value gives "-", while one that is there but empty gives "", so the tests can
        // tell the two apart.
        texts.push_back(value ? platform::to_utf8(std::get<std::u16string>(*value)) : "-");
    }
    return texts;
}

test::Outcome press_button(const std::string& number)
{
    return test::run({test::build_path("quillory-device"), "button", number});
}

/// Adopts the program that a button starts, and switches it off in the end.
class Adoption {
public:
    // When quillory-device exits, the program it started is orphaned. As a subreaper this process
    // becomes its parent, without which waitpid() below would fail.
    Adoption() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

    ~Adoption()
    {
        const platform::Descriptor connection = platform::connect_to_device();
        // The test has no process id for this program, so it asks the socket who is at the other
        // end.
        ucred program{};
        socklen_t size = sizeof program;
        if (getsockopt(connection.get(), SOL_SOCKET, SO_PEERCRED, &program, &size) != 0)
            return;
        kill(program.pid, SIGTERM);
        // Stays -1 if waitpid() fails, which fails the check. A program that SIGTERM kills
        // outright fails it too, since only a regular exit with code 0 gives a status of 0.
        int status = -1;
        waitpid(program.pid, &status, 0);
        EXPECT_EQ(status, 0);
    }
};

class Buttons : public testing::Test {
protected:
    void SetUp() override
    {
        app.set_microphone(test::noise(8000, 60));
        app.write_settings({{"Format", wav_8_khz}});
    }

    void choose(const std::string& button) { app.choose("Menu", "Record button", button); }

    test::Quillory app;
};

TEST_F(Buttons, AreTakenOneAtATimeAndGivenBackAsTheyWere)
{
    const std::string from_elsewhere = R"("\Old\Quillory.exe" record)";
    app.start();
    // The menu goes by the names as they are now, so the first and the last change places.
    set_value(1, u"Name", "camera");
    // The value without a name holds the button's command.
    set_value(1, u"", "camera.exe");
    set_value(4, u"Name", "Agenda");
    set_value(4, u"", from_elsewhere);

    choose("camera");
    // Listed by button number, not in the menu's order: "camera" is button 1 and "Agenda" is
    // button 4. The command that was replaced is kept in ResetCmd.
    EXPECT_THAT(values(u""), ElementsAre(record_command, "", "", from_elsewhere));
    EXPECT_THAT(values(u"ResetCmd"), ElementsAre("camera.exe", "-", "-", "-"));

    // Taking button 4 gives button 1 its old command back.
    choose("Agenda");
    EXPECT_THAT(values(u""), ElementsAre("camera.exe", "", "", record_command));

    // Button 2 now records without a ResetCmd, as if set from outside. Choosing "Agenda" again
    // switches recording off: button 4 gets its old command back and button 2 is left empty.
    set_value(2, u"", record_command);
    choose("Agenda");
    EXPECT_THAT(values(u""), ElementsAre("camera.exe", "", "", from_elsewhere));
    EXPECT_THAT(values(u"ResetCmd"), ElementsAre("camera.exe", "-", "-", from_elsewhere));

    app.choose("Menu", "Record button");
    EXPECT_LT(app.await("Agenda").top, app.await("Button 2").top);
    EXPECT_LT(app.await("Button 3").top, app.await("camera").top);
}

TEST_F(Buttons, StartOneRecordingInTheProgramThatRuns)
{
    app.start();
    choose("Button 2");

    EXPECT_EQ(press_button("1").status, 0);
    EXPECT_THAT(app.recordings(), testing::IsEmpty());

    EXPECT_EQ(press_button("2").status, 0);
    // The second press comes while the first one's recording runs, and must not add another.
    EXPECT_EQ(press_button("2").status, 0);
    test::Quillory::await_growth(app.only_recording());
    app.choose("Stop");
    EXPECT_FALSE(test::read_sound(app.only_recording()).samples.empty());
}

TEST_F(Buttons, StartTheProgramIfNeedBe)
{
    set_value(3, u"", record_command);
    {
        // The inner scope ends the program and waits for its exit before the recording is read.
        const Adoption adoption;
        ASSERT_EQ(press_button("3").status, 0);
        test::Quillory::await_growth(app.only_recording());
    }
    EXPECT_FALSE(test::read_sound(app.only_recording()).samples.empty());
}

TEST_F(Buttons, RunNoOtherProgram)
{
    // This file would appear if the button's command were run.
    const std::string trace = app.device().outside("trace");
    set_value(1, u"", "/bin/touch " + trace);

    const std::pair<std::string, std::string> refusals[] = {
        {"1", "doesn't have"}, {"0", "from 1 to 4"}, {"5", "from 1 to 4"}};
    for (const auto& [number, reason] : refusals) {
        const test::Outcome outcome = press_button(number);
        EXPECT_NE(outcome.status, 0);
        EXPECT_THAT(outcome.output, HasSubstr(reason));
    }
    EXPECT_FALSE(std::filesystem::exists(trace));
}

} // namespace
