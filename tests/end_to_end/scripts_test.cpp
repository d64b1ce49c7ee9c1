/*
 * Runs the project's scripts as child processes and checks what they leave on disk: the installed
 * assets, their permissions, the device folder that was picked and the paths that were printed.
 * The environment tells a script where to work, so the scoped variables and folders have to
 * outlive the run that depends on them. The build folder is the scripts' argument, which lets the
 * tests compare an installation with the build's own assets.
 */
#include "support/quillory.h"

#include <sys/stat.h>

#include <csignal>

namespace {

namespace fs = std::filesystem;

test::Outcome run_script(const std::string& name)
{
    return test::run({test::source_path("scripts/" + name), test::build_path("")});
}

TEST(Scripts, InstallingRenewsTheAssetsAndLeavesTheUsersFilesAlone)
{
    test::ScratchDevice device;
    const fs::path program = device.path("Program Files/Quillory");
    const auto own_files = {"Settings.xml", "Mine.lng", "skins/alternative/alternative.skin"};
    for (const char* name : own_files)
        test::write_file(program / name, "mine");
    // Unlike the files above, this one is also among the build's assets, so the comparison at the
    // end fails if the stale text is still there.
    test::write_file(program / "English.lng", "stale");

    const test::Outcome outcome = run_script("install-assets");
    ASSERT_EQ(outcome.status, 0) << outcome.output;

    for (const char* name : own_files)
        EXPECT_EQ(test::read_file(program / name), "mine") << name;
    const fs::path assets = test::build_path("assets");
    for (const auto& asset : fs::recursive_directory_iterator(assets)) {
        if (!asset.is_regular_file())
            continue;
        // The layout below the assets folder is kept: assets/skins/default/default.skin is looked
        // for at skins/default/default.skin in the program's folder.
        const fs::path installed = program / asset.path().lexically_relative(assets);
        EXPECT_TRUE(test::read_file(installed) == test::read_file(asset)) << installed;
    }
}

TEST(Scripts, RunningMakesWhatIsTheOwnersAloneWhateverTheUmask)
{
    // A device that the recorder hasn't made yet.
    const test::ScratchDevice device;
    const fs::path data = device.outside("data");
    const test::ScopedVariable fresh("QUILLORY_DEVICE", data / "quillory");
    // With a mask of 0 nothing is taken from the modes that are asked for, so private files are
    // private by the doing of the script and the recorder. Child processes inherit the mask as
    // they start; it is put back before the first assertion can leave the test.
    const auto previous = umask(0);
    const test::Outcome outcome = run_script("install-assets");
    test::Process program({test::build_path("quillory")});
    umask(previous);
    ASSERT_EQ(outcome.status, 0) << outcome.output;

    // As ./run does, and then the recorder keeps its registry and its settings.
    const fs::path settings = data / "quillory/Program Files/Quillory/Settings.xml";
    const fs::path shot = device.outside("shot.png");
    // A shot succeeds only once the recorder answers, so the signal below doesn't catch it while
    // it is still starting.
    test::Quillory::await("the recorder", [&] {
        return test::run({test::build_path("quillory-device"), "shot", shot}).status == 0;
    });
    fs::remove(shot);
    program.signal(SIGTERM);
    ASSERT_EQ(program.wait(), 0) << program.output();
    // Shows that the recorder did write something of its own; otherwise the loop might see the
    // script's files alone.
    ASSERT_TRUE(fs::exists(settings));
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const auto mode = entry.status().permissions();
        if (entry.is_directory())
            EXPECT_EQ(mode, fs::perms::owner_all) << entry.path();
        else
            EXPECT_EQ(mode, fs::perms::owner_read | fs::perms::owner_write) << entry.path();
    }
}

TEST(Scripts, InstallingFindsTheDeviceAsTheRecorderDoes)
{
    test::ScratchDevice device;
    const test::ScopedVariable unset("QUILLORY_DEVICE", "");
    const fs::path home = device.outside("home");
    const fs::path program = "Program Files/Quillory/English.lng";
    const auto install = [](const std::vector<std::string>& environment) {
        // What a case passes comes after these words and before the script, so it can be an
        // assignment or, like "-u" and "HOME", one more option of env.
        std::vector<std::string> command{"env", "-u", "XDG_DATA_HOME"};
        command.insert(command.end(), environment.begin(), environment.end());
        command.insert(command.end(),
                       {test::source_path("scripts/install-assets"), test::build_path("")});
        return test::run(command);
    };

    // A relative XDG_DATA_HOME would lead elsewhere from every folder that it starts in.
    const fs::path data = device.outside("data");
    for (const std::string& data_home : {data.string(), std::string("data")}) {
        const test::Outcome outcome =
            install({"HOME=" + home.string(), "XDG_DATA_HOME=" + data_home});
        ASSERT_EQ(outcome.status, 0) << outcome.output;
    }
    // The absolute folder was used as given. The relative one was passed over for the usual place
    // below HOME.
    EXPECT_TRUE(fs::exists(data / "quillory" / program));
    EXPECT_TRUE(fs::exists(home / ".local/share/quillory" / program));

    // HOME is empty, then relative, then missing. The last word of each case labels its failure.
    for (const std::vector<std::string>& no_home :
         {std::vector<std::string>{"HOME="}, {"HOME=home"}, {"-u", "HOME"}}) {
        const test::Outcome outcome = install(no_home);
        EXPECT_EQ(outcome.status, 1) << no_home.back();
        // The expression has to match the whole output, so a second line would fail.
        EXPECT_THAT(outcome.output, testing::MatchesRegex("quillory: HOME takes [^\n]*\n"));
    }
}

TEST(Scripts, TheDemonstrationNamesItsRecordingAndScreenshots)
{
    const test::TemporaryFolder folder;
    const test::ScopedVariable temporary("TMPDIR", folder.path());
    const test::Outcome outcome = run_script("demo");
    ASSERT_EQ(outcome.status, 0) << outcome.output;

    // Takes the text from the first slash after the heading to the end of that line: "The
    // recording: /tmp/a.wav" gives "/tmp/a.wav". Without the heading or a slash, substr throws and
    // the test fails.
    const auto path_after = [&](const std::string& heading) {
        const size_t start = outcome.output.find('/', outcome.output.find(heading));
        return outcome.output.substr(start, outcome.output.find('\n', start) - start);
    };
    EXPECT_GT(test::seconds_of(test::read_sound(path_after("The recording:"))), 1.0);
    EXPECT_TRUE(test::Screenshot(path_after("The screenshots:")).shows("My Quillory"));
}

} // namespace
