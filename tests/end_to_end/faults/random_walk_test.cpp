// A restless user works the program at random. Whatever comes of it, the program neither crashes
// nor hangs, every file is valid, and a recording goes only when the question about deleting is
// answered.
//
// For other walks than these, set QUILLORY_WALK_SEED and QUILLORY_WALK_ERRANDS. Each step is
// printed before it is taken, so the last line tells where a walk got stuck.

#include "platform/control/control_client.h"
#include "platform/device/device.h"
#include "platform/text/lines.h"
#include "support/desktop_programs.h"
#include "support/quillory.h"

#include <iomanip>
#include <random>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace test;
using platform::Words;

/// Steps that belong together. A step is a command of quillory-device, "start" or "linger", with
/// commas between its words. Of words joined by "|" one is picked, and X and Y are picked on the
/// screen. Most steps make no sense at most times, and are refused or go astray.
struct Errand {
    int weight;
    std::vector<std::string_view> steps;
};

constexpr std::string_view any_key =
    "key,softleft|softright|up|down|left|right|enter|back|escape|delete|home|end|tab";
constexpr std::string_view any_text = "type,a|Old|OLD|two.parts|Grüße 😀|..|../up|a:b?| |\t";
constexpr std::string_view any_answer = "choose,Yes|Yes|No|OK";
constexpr std::string_view stop = "choose,Stop";
constexpr std::string_view menu = "choose,Menu";
constexpr std::string_view enter = "key,enter";

const Errand errands[] = {
    {12, {"tap,X,Y"}},
    {4, {"tap,460,20"}}, // A Pocket PC's title bar: without soft keys, the only way out of About.
    {3, {"hold,X,Y"}},
    {6, {"drag,X,Y,X,Y"}},
    {12, {any_key}},
    {2, {any_text}},
    {4, {"linger"}},
    {6, {"choose,Stop|Pause|Resume"}},
    {8, {"choose,OK|No|Cancel", "key,escape", stop}},
    {3, {"choose,Record", "linger", any_key, "drag,X,Y,X,Y"}},
    {4, {stop, "key,up|down", enter, "choose,Play", any_key, "tap,X,Y"}},
    {2, {stop, enter, "choose,Append", "linger"}},
    {3, {stop, enter, "choose,Rename", any_text, enter}},
    {2, {stop, enter, "choose,Rename", any_key, any_text, any_key}},
    {3, {stop, enter, "choose,Move to", "choose,Card|Main memory", any_answer}},
    {2, {stop, enter, "choose,Delete|Send", any_answer}},
    {2, {stop, enter, "choose,Delete", "key,tab|left|right", enter}},
    {1, {stop, menu, "choose,Delete all|Exit", any_answer}},
    {2, {stop, menu, "choose,About|Record calls"}},
    {2, {menu, "choose,Arrange", "choose,Refresh|By name|By date"}},
    {2, {menu, "choose,Format", "choose,MP3 32 kbps|MP3 96 kbps|WAV 8 kHz|WAV 44 kHz"}},
    {1, {menu, "choose,Save to", "choose,Card|Main memory"}},
    {1, {menu, "choose,Language", "choose,Deutsch|English"}},
    {1, {menu, "choose,Screen off", "choose,Never|After 10 seconds"}},
    {1, {menu, "choose,Record button", "choose,Button 1|Button 2"}},
    {3, {"call,in|out,5550123|+49 30 1234|*#06#,|Ann|../B:b"}},
    {3, {"hangup"}},
    {2, {"button,1|2"}},
    {3, {"start,record|record|auto|"}},
};

int number_from_environment(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text ? std::stoi(text) : fallback;
}

/// Follows the recordings through every renaming and move, by a hard link to each.
class Ledger {
public:
    explicit Ledger(Quillory& app)
        : app_(app)
    {}

    [[nodiscard]] std::vector<fs::path> files() const
    {
        std::vector<fs::path> files;
        for (const char* card : {"", "Card"}) {
            for (const std::string& name : app_.recordings(card))
                files.push_back(app_.device().path(card) / "My Documents/My Quillory" / name);
        }
        return files;
    }

    /// The first names of the recordings that have gone since the last time.
    std::vector<std::string> update()
    {
        for (const fs::path& file : files())
            enter_if_new(file);

        std::vector<std::string> gone;
        std::erase_if(entries_, [&](Entry& entry) {
            const std::uintmax_t size = fs::file_size(entry.link);
            EXPECT_GE(size, std::exchange(entry.size, size)) << entry.name << " has shrunk";
            const bool is_gone = fs::hard_link_count(entry.link) == 1;
            if (is_gone)
                gone.push_back(entry.name);
            return is_gone;
        });
        return gone;
    }

private:
    struct Entry {
        std::string name;
        fs::path link;
        std::uintmax_t size = 0;
    };

    void enter_if_new(const fs::path& file)
    {
        std::error_code renamed_meanwhile;
        if (fs::hard_link_count(file, renamed_meanwhile) != 1)
            return;
        const fs::path link = app_.device().outside("link " + std::to_string(++link_count_));
        fs::create_hard_link(file, link, renamed_meanwhile);
        if (!renamed_meanwhile)
            entries_.push_back({file.filename(), link});
    }

    Quillory& app_;
    std::vector<Entry> entries_;
    int link_count_ = 0;
};

class RandomWalk : public testing::TestWithParam<std::string> {
protected:
    RandomWalk()
    {
        app.add_recording("Old.wav", noise(8000, 5));
        app.add_recording("Incoming/Ann.wav", noise(22050, 0.3));
        fs::create_directory(app.device().path("Card"));
        app.write_settings({{"AutoRecord", "true"}});
        // So that the captions stay the same in either language.
        write_file(app.program_file("Deutsch.lng"), read_file(app.program_file("English.lng")));
    }

    /// Now and then another errand cuts in, as when a call comes in the middle of a question.
    void run_errand()
    {
        for (const std::string_view step : pick_errand().steps) {
            take(pick_words(step));
            if (below(8) == 0)
                run_errand();
        }
    }

    void account_for_recordings()
    {
        const std::vector<std::string> gone = ledger.update();
        if (gone.empty())
            return;
        const bool was_asked =
            dialog_ && (dialog_->shows("Delete all") ||
                        (gone.size() == 1 && dialog_->shows("Delete recording")));
        EXPECT_TRUE(was_asked) << "lost " << testing::PrintToString(gone);
    }

    DesktopPrograms desktop;
    Quillory app{GetParam()};
    Ledger ledger{app};
    std::set<std::string> chosen; ///< The captions that were there to choose.

private:
    size_t below(size_t limit) { return random_() % limit; }

    const Errand& pick_errand()
    {
        constexpr int greatest_weight = 12;
        while (true) {
            const Errand& errand = errands[below(std::size(errands))];
            if (std::cmp_less(below(greatest_weight), errand.weight))
                return errand;
        }
    }

    Words pick_words(std::string_view step)
    {
        const platform::Size screen = platform::device().screen;
        Words words;
        for (const std::string_view alternatives : platform::split(step, ',')) {
            const auto choices = platform::split(alternatives, '|');
            std::string& word = words.emplace_back(choices[below(choices.size())]);
            if (word == "X" || word == "Y")
                word = std::to_string(below(word == "X" ? screen.width : screen.height));
        }
        return words;
    }

    void take(const Words& step)
    {
        if (HasFailure())
            return;
        for (const std::string& word : step)
            std::cout << std::quoted(word) << ' ';
        std::cout << std::endl;
        if (step[0] == "linger")
            let_pass(0.1 * below(5));
        else if (step[0] == "start")
            app.start_again(step[1]);
        else if (step[0] == "button")
            EXPECT_EQ(run({build_path("quillory-device"), "button", step[1]}).status, 0);
        else if (platform::send_command(step) == "" && step[0] == "choose")
            chosen.insert(step[1]);

        if (!platform::send_command({std::string(platform::rest_command)})) {
            app.await_end();
            app.start();
        }
        account_for_recordings();
        keep_picture_of_dialog();
    }

    /// The log tells when a form opens or closes, which spares a screenshot at every step.
    void keep_picture_of_dialog()
    {
        const std::string log = app.log();
        const size_t opened = log.rfind("Form::do_modal");
        if (log.find("WM_CLOSE received", opened) != std::string::npos)
            dialog_.reset();
        else if (std::exchange(last_opened_, opened) != opened)
            dialog_ = app.screen();
    }

    std::mt19937 random_{static_cast<unsigned>(number_from_environment("QUILLORY_WALK_SEED", 5))};
    std::optional<Screenshot> dialog_; ///< The one that was open before the last step.
    size_t last_opened_ = 0;
};

TEST_P(RandomWalk, LosesNothing)
{
    const int least_errands = number_from_environment("QUILLORY_WALK_ERRANDS", 50);
    const std::set<std::string> sights{"Append", "Delete", "Play", "Record", "Rename"};
    app.start();
    account_for_recordings();

    // Timing decides where the steps lead, so it goes on until it has been everywhere.
    for (int count = 0; count < least_errands || !std::ranges::includes(chosen, sights); ++count) {
        run_errand();
        ASSERT_FALSE(HasFailure());
    }

    app.switch_off();
    account_for_recordings();
    for (const fs::path& file : ledger.files()) {
        // A recording that is stopped before anything has been heard stays empty.
        if (fs::file_size(file) > 0)
            read_sound(file);
    }
}

INSTANTIATE_TEST_SUITE_P(, RandomWalk,
                         testing::Values("pocketpc", "smartphone", "pocketpc2003",
                                         "smartphone2003"),
                         model_name);

} // namespace
