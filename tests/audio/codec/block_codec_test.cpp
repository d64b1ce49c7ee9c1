#include "audio/wav/adpcm.h"
#include "audio/wav/decoder_adpcm.h"
#include "audio/wav/decoder_gsm.h"
#include "audio/wav/encoder_adpcm.h"
#include "audio/wav/encoder_gsm.h"
#include "support/nodes.h"

#include <gmock/gmock.h>

using namespace audio;
using namespace test;
using namespace std::literals;
using testing::ElementsAre;

namespace {

template <typename Coded>
std::vector<Coded> encode(BlockEncoderPCM<Coded>&& encoder, const std::vector<PCMData>& slices)
{
    Collector<Coded> sink;
    connect(encoder, &sink);
    for (const PCMData& slice : slices)
        encoder.on_data(slice);
    return sink.slices();
}

template <typename Coded>
Samples decode(BlockDecoderPCM<Coded>&& decoder, const std::vector<Coded>& slices)
{
    Collector<PCMData> sink;
    connect(decoder, &sink);
    for (const Coded& slice : slices)
        decoder.on_data(slice);
    return test::samples_of(sink.bytes());
}

ADPCMData adpcm(const std::string& bytes, int channels, int block_align)
{
    return {buffer_of(bytes), {channels, 4, 8000}, block_align};
}

TEST(BlockEncoder, CodesWholeBlocksOfTheFirstUsableFormatHoweverTheyAreSliced)
{
    const PCMData whole = pcm(noise(1700, 3000), mono(8000));
    const auto expected = encode(EncoderADPCM(), {whole});
    ASSERT_EQ(expected.size(), 3);

    const auto sliced = encode(EncoderADPCM(), {{},
                                                {whole.buffer, {1, 8, 8000}},
                                                {whole.buffer, {3, 16, 8000}},
                                                whole.first(998),
                                                {whole.buffer, mono(11025)},
                                                whole.after(998).first(2),
                                                whole.after(1000)});
    ASSERT_EQ(sliced.size(), 3);
    for (size_t i = 0; i < sliced.size(); ++i)
        EXPECT_EQ(bytes_of(sliced[i].buffer), bytes_of(expected[i].buffer));
}

TEST(BlockEncoder, APullGoesOnWithTheBlockThatItsSourceLeftUnfilled)
{
    const PCMData block = pcm(noise(320, 3000), mono(8000));
    Source<PCMData> source({block.first(200), {}, block.after(200)});
    EncoderGSM encoder;
    connect(source, &encoder);

    EXPECT_TRUE(encoder.get_data(1).buffer.empty());
    EXPECT_EQ(bytes_of(encoder.get_data(1).buffer),
              bytes_of(encode(EncoderGSM(), {block}).at(0).buffer));
    EXPECT_TRUE(encoder.get_data(1).buffer.empty());
}

TEST(BlockDecoder, HandsOutWhatIsAskedForAndSkipsWhatItCannotDecode)
{
    const std::string silence(256, '\0');
    Source<ADPCMData> source({adpcm(silence, 1, 256), adpcm(silence, 1, 0), adpcm(silence, 3, 256),
                              adpcm(silence, 2, 256)});
    DecoderADPCM decoder;
    connect(source, &decoder);

    for (const int frames : {300, 200, 244, 0})
        EXPECT_EQ(decoder.get_data(300).frames(), frames);
}

TEST(ADPCM, DecodesBlocksWorkedOutByHand)
{
    // Predictor 1 carries the slope on; code 7 widens the step from 16 to 38, and 8 is -8 steps.
    const auto one = "\x01\x10\x00\x6E\x00\x64\x00\x78"s;
    const auto no_such_predictor = "\x07" + one.substr(1);
    EXPECT_THAT(decode(DecoderADPCM(), {adpcm(one + no_such_predictor + one, 1, 8)}),
                ElementsAre(100, 110, 232, 50, 0, 0, 0, 0, 100, 110, 232, 50));

    // The left holds its last sample, in steps of 20; the right predicts 0, in steps of 32.
    const auto two = "\x00\x02\x14\x00\x20\x00\x03\x00\x04\x00\x01\x00\x02\x00\x1F"s;
    EXPECT_THAT(decode(DecoderADPCM(), {adpcm(two, 2, 15)}), ElementsAre(1, 2, 3, 4, 23, -32));
}

TEST(ADPCM, AStepThatGrowsWithoutEndSaturates)
{
    const auto block = "\x00\xFF\x7F\x00\x00\x00\x00"s + std::string(249, '\x77');
    const Samples samples = decode(DecoderADPCM(), {adpcm(block, 1, 256)});
    EXPECT_EQ(Samples(samples.begin() + 2, samples.end()), Samples(498, INT16_MAX));
}

TEST(ADPCM, SizesItsBlocksByTheSampleRateAndKeepsTheSound)
{
    struct Case {
        PCMFormat format;
        int block_align, frames, bitrate;
    };
    const Samples voice = speech(44100);
    for (const auto& [format, block_align, frames, bitrate] : {
             Case{mono(8000), 256, 500, 32'768},
             Case{mono(22050), 512, 1012, 89'240},
             Case{{2, 16, 44100}, 2048, 2036, 354'872},
             Case{mono(96000), 2048, 4084, 385'128},
         }) {
        SCOPED_TRACE(format.sample_rate);
        EncoderADPCM encoder;
        Collector<ADPCMData> blocks;
        connect(encoder, &blocks);
        encoder.on_data(pcm(voice, format));
        const Samples decoded = decode(DecoderADPCM(), blocks.slices());

        EXPECT_EQ(encoder.get_bitrate(), bitrate);
        EXPECT_EQ(blocks.slices().at(0).buffer.size(), block_align);
        EXPECT_EQ(decoded.size(), voice.size() - voice.size() % (frames * format.channels));
        EXPECT_GT(signal_to_noise(voice, decoded), 25);
    }
}

TEST(ADPCM, ChoosesTheFirstOfThePredictorsThatFitBest)
{
    Samples ramp;
    for (int i = 0; i < 500; ++i)
        ramp.push_back(static_cast<std::int16_t>(i * 50));
    const auto blocks =
        encode(EncoderADPCM(), {pcm(Samples(500), mono(8000)), pcm(ramp, mono(8000))});
    EXPECT_EQ(bytes_of(blocks.at(0).buffer), "\x00\x10"s + std::string(254, '\0'));
    EXPECT_EQ(bytes_of(blocks.at(1).buffer), "\x01\x10\x00\x32"s + std::string(252, '\0'));
}

TEST(GSM, KeepsTheSoundOfItsOneFormat)
{
    const Samples tone = sine(3200 + 319, 8000, 300, 8000);
    const auto blocks = encode(EncoderGSM(), {pcm(tone, mono(11025)), pcm(tone, mono(8000))});
    ASSERT_EQ(blocks.size(), 10);

    std::string bytes;
    for (const GSMData& block : blocks)
        bytes += bytes_of(block.buffer);
    const Samples decoded = decode(DecoderGSM(), {GSMData{buffer_of(bytes + "half a block")}});
    EXPECT_EQ(bytes.size(), 650);
    EXPECT_EQ(decoded.size(), 3200);
    EXPECT_GT(signal_to_noise(tone, decoded), 15);
}

} // namespace
