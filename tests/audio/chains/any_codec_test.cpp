#include "audio/chains/play_chain.h"
#include "support/nodes.h"
#include "support/scratch_file.h"

#include <random>
#include <thread>

using namespace audio;
using namespace test;

namespace {

/// Runs on a short file of each codec.
class AnyCodec : public ScratchFile, public testing::WithParamInterface<std::u16string_view> {
protected:
    [[nodiscard]] std::string sound_file() const
    {
        if (GetParam() == u"Vorbis")
            return ogg_file(1, 40'000);
        if (GetParam() == u"MPC")
            return mpc_file(1, 100'000);
        auto chain = make_record_chain(path, GetParam(), 16'000, false);
        chain->get_input()->on_data(pcm(noise(8000, 9000), mono(8000)));
        chain.reset();
        return content();
    }

    std::string damage(std::string file)
    {
        const size_t place = below(below(2) == 0 ? 96 : file.size());
        const size_t length = std::min(1 + below(below(2) == 0 ? 4 : 4000), file.size() - place);
        switch (below(4)) {
        case 0:
            return file.erase(place);
        case 1:
            return file.erase(place, length);
        case 2:
            return file.replace(place, length, length, below(2) == 0 ? '\0' : '\xFF');
        default:
            std::generate_n(&file[place], length, [&] { return static_cast<char>(below(256)); });
            return file;
        }
    }

    size_t below(size_t limit) { return random_() % limit; }

private:
    std::mt19937 random_{1};
};

TEST_P(AnyCodec, ADamagedFileIsRefusedOrPlaysAndSeeksToAnEnd)
{
    constexpr size_t far_more_than_the_sound = 2'000'000;
    const std::string file = sound_file();
    int accepted = 0;
    for (int round = 0; round < 150; ++round) {
        put(damage(file));
        const auto chain = make_play_chain(path);
        if (!chain)
            continue;
        ++accepted;
        FileReader& reader = *chain->get_file_reader();
        for (const double share : {0.0, 1.0, 0.8}) {
            reader.seek_seconds(reader.get_length_seconds() * share);
            ASSERT_LT(pull_all(*chain->get_output()).size(), far_more_than_the_sound) << round;
        }
    }
    EXPECT_GT(accepted, 0);
}

TEST_P(AnyCodec, OneThreadSeeksWhileAnotherPulls)
{
    put(sound_file());
    const auto chain = make_play_chain(path);
    ASSERT_EQ(chain->get_codec_name(), GetParam());
    FileReader& reader = *chain->get_file_reader();

    const std::jthread player([&] {
        for (int i = 0; i < 200; ++i)
            chain->get_output()->get_data(500);
    });
    for (int i = 0; i < 50; ++i) {
        reader.set_position(reader.get_length() * (i % 7) / 7);
        EXPECT_LE(reader.get_position(), reader.get_length());
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, AnyCodec,
                         testing::Values(u"PCM", u"ADPCM", u"GSM", u"mp3", u"Vorbis", u"MPC"));

} // namespace
