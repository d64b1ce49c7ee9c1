/*
 * Compares DecoderMPC with the command-line Musepack tools and bounds the work that it does on
 * long or damaged files. Streams are encoded, cut or built by hand, written with put, and then
 * opened by a reader on the same path. Expected sound is 16-bit PCM, so a position becomes a byte
 * offset by multiplying it by 2 and by the channels. The later tests count system reads or bytes,
 * with each counter created right before the opening or seek that it measures.
 */
#include "audio/mpc/decoder_mpc.h"
#include "audio/mpc/mpc_stream.h"
#include "support/nodes.h"
#include "support/scratch_file.h"

using namespace audio;
using namespace test;
using namespace std::literals;

namespace {

class Musepack : public ScratchFile {
protected:
    // IN and OUT stand for the files that convert supplies; only the sample bytes of the resulting
    // WAV are kept.
    [[nodiscard]] std::string decode(const std::string& file) const
    {
        return wav_data(convert(file, {"mpcdec", "IN", "OUT"}));
    }
};

TEST_F(Musepack, PlaysAndSeeksAsAnotherDecoderDoes)
{
    // The size bytes 01 02, at seven bits each, mean 130, the length of the filling.
    const std::string tag = "ID3\x03\0\0\0\0\x01\x02"s + std::string(130, 't');
    for (const int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const std::string file = mpc_file(channels, 5 * 44100);
        const std::string expected = decode(file);
        // Only the stereo file gets the tag, so both kinds of start are covered.
        put(channels == 1 ? file : tag + file);
        DecoderMPC reader(path);
        EXPECT_EQ(reader.get_channels(), channels);
        EXPECT_DOUBLE_EQ(reader.get_length_seconds(), 5);
        EXPECT_NEAR(reader.get_bitrate(), file.size() * 8 / 5, 500);

        // The seeks go near the end, back to the start and forward again, on one reader. For
        // stereo, 200,000 is byte 800,000 of the expected sound.
        for (const int start : {200'000, 0, 80'000}) {
            reader.set_position(start);
            EXPECT_LE(largest_difference(samples_of(pull_all(reader, 1000)),
                                         samples_of(expected.substr(start * 2 * channels))),
                      1);
            EXPECT_EQ(reader.get_position(), reader.get_length());
        }
    }
}

TEST_F(Musepack, AnExcerptBeginsInsideItsFirstPacket)
{
    put(convert(mpc_file(1, 5 * 44100), {"mpccut", "-s", "60000", "-e", "200000", "IN", "OUT"}));
    const std::string expected = decode(content());
    DecoderMPC reader(path);
    EXPECT_EQ(reader.get_length(), 140'000);
    EXPECT_LE(largest_difference(samples_of(pull_all(reader)), samples_of(expected)), 1);
    reader.set_position(100'000);
    // Position 100,000 of mono sound is byte 200,000. Positions count from the start of the
    // excerpt, not of the file that it was cut from.
    EXPECT_LE(
        largest_difference(samples_of(pull_all(reader)), samples_of(expected.substr(200'000))), 1);
}

TEST_F(Musepack, SeeksBetweenAnyTwoPlacesOfAFileOfManyPackets)
{
    // Now and then one of them begins just where the library's buffer ends.
    const std::string wav = wav_file(bytes_of(noise(8 * 44100, 9000)), mono(44100));
    put(convert(wav, {"mpcenc", "--silent", "--num_frames", "0", "IN", "OUT"}));
    DecoderMPC reader(path);
    // Each round seeks to another frame near the start and then to the last 100 samples, which are
    // 200 bytes of mono sound.
    for (int frame = 0; frame < 100; ++frame) {
        reader.set_position(frame * 1152);
        ASSERT_FALSE(reader.get_data(1152).buffer.empty());
        reader.set_position(reader.get_length() - 100);
        ASSERT_EQ(pull_all(reader).size(), 200) << frame;
    }
}

TEST_F(Musepack, ADamagedFileEndsWithItsLastWholePacket)
{
    // 64 frames of 1152 samples, less the 481 dropped at the start of the stream: 73,247.
    constexpr int first_packet = 64 * 1152 - 481;
    const std::string file = mpc_file(1, 5 * 44100);
    const Samples expected = samples_of(decode(file).substr(0, 2 * first_packet));
    const std::string cut = file.substr(0, file.size() / 2);
    // Five seconds make three audio packets, so a fifth of the file lies behind the start of the
    // first and the search finds the second.
    const size_t second_packet = file.find("AP", file.size() / 5);

    // The second case puts a packet of size zero there and a whole file behind it, none of which
    // may be played.
    for (const std::string& damaged : {cut, file.substr(0, second_packet) + "AP\0\0"s + file}) {
        put(damaged);
        DecoderMPC reader(path);
        EXPECT_EQ(reader.get_length(), first_packet);
        EXPECT_LE(largest_difference(samples_of(pull_all(reader)), expected), 1);
        // The first packet lasts about 1.7 seconds, so this target lies behind all that is left.
        reader.seek_seconds(4);
        EXPECT_EQ(pull_all(reader), "");
    }
}

TEST_F(Musepack, AFileThatShrinksWhileItIsPlayedIsNoLongerOkAfterASeek)
{
    put(mpc_file(1, 5 * 44100));
    DecoderMPC reader(path);
    ASSERT_TRUE(reader.is_ok());
    // The reader is already open, so only its next seek can notice that the data is gone.
    std::filesystem::resize_file(host_path(), 0);
    reader.set_position(1000);
    EXPECT_FALSE(reader.is_ok());
    EXPECT_TRUE(reader.at_end());
    EXPECT_EQ(pull_all(reader), "");
}

TEST_F(Musepack, PacketsAreWalkedWithoutAReadForEach)
{
    // A file may hold millions of packets: tiny ones before its audio, or one to each frame.
    constexpr int packets = 100'000;
    std::string file = convert(wav_file(bytes_of(noise(30 * 44100, 9000)), mono(44100)),
                               {"mpcenc", "--silent", "--num_frames", "0", "IN", "OUT"});
    std::string padding;
    // Three bytes make a complete packet: a key of two letters and a size that counts the packet
    // itself.
    for (int i = 0; i < packets; ++i)
        padding += "ZZ\x03";
    // Four bytes of file signature, then the first packet, whose size is the byte behind its
    // two-letter key. The padding thus goes in between two packets and splits none.
    const size_t behind_stream_header = 4 + file.at(6);
    put(file.insert(behind_stream_header, padding));

    const SystemReads opening;
    DecoderMPC reader(path);
    // Fewer than 100 reads for 100,000 packets.
    EXPECT_LT(opening.count(), packets / 1000);
    const SystemReads seeking;
    reader.set_position(reader.get_length() - 100); // Behind more than a thousand packets.
    EXPECT_LT(seeking.count(), 30);
    EXPECT_EQ(pull_all(reader).size(), 200);
}

TEST_F(Musepack, GivesUpAWalkOfMorePacketsThanAnyStreamHolds)
{
    std::string file = mpc_file(1, 44100);
    std::string padding;
    // The <= makes one packet more than the limit allows.
    for (std::int64_t i = 0; i <= MpcStream::most_packets; ++i)
        padding += "ZZ\x03";
    const size_t behind_stream_header = 4 + file.at(6);
    put(file.insert(behind_stream_header, padding));
    EXPECT_FALSE(DecoderMPC(path).is_ok());
}

TEST_F(Musepack, PlaysVersion7AsFarAsItsFramesGo)
{
    put(musepack7_file(10));
    DecoderMPC reader(path);
    EXPECT_EQ(reader.get_length(), 10 * 1152 - 481);
    reader.set_position(5000);
    // Silence of four bytes for each stereo sample: 6039 samples from position 5000 on.
    EXPECT_EQ(pull_all(reader), std::string(4 * (reader.get_length() - 5000), '\0'));

    // The header's frame count cannot be believed here; the length has to come from the frames
    // that the file holds.
    put(musepack7_file(UINT32_MAX));
    DecoderMPC boastful(path);
    EXPECT_LT(boastful.get_length_seconds(), 1);
    boastful.seek_seconds(1e6);
    EXPECT_EQ(pull_all(boastful), "");
}

TEST_F(Musepack, SeeksInVersion7WithoutTheLibraryWalkingTheFramesBefore)
{
    // Its frames begin anywhere in a word: every even bit of one is met here. Wherever a seek has
    // made the library walk frames, it ends the stream a thousand of these tiny ones early.
    constexpr int frames = 6000;
    put(musepack7_file(frames, frames));
    DecoderMPC reader(path);
    // The extra 100 samples make each seek end inside a frame and not on its edge.
    const auto heard_from = [&](int frame) {
        reader.set_position(frame * 1152 + 100);
        return pull_all(reader);
    };
    const size_t first_heard = heard_from(64).size();
    ASSERT_GT(first_heard, 4 * 1152 * (frames - 2000));
    // Far jumps both ways, neighbouring frames and a return to the first target, so that what one
    // seek leaves behind would show in the next. From frame 70, six frames fewer are heard than
    // from 64, which is 27,648 bytes.
    for (const int frame : {4500, 70, 4160, 4161, 1234, 1235, 64}) {
        const std::string heard = heard_from(frame);
        EXPECT_EQ(heard.size(), first_heard - 4 * 1152 * (frame - 64)) << frame;
        EXPECT_EQ(heard.find_first_not_of('\0'), heard.npos) << frame;
    }
}

TEST_F(Musepack, AVersion7SeekReadsABoundedAmount)
{
    // Frames of nothing but their length, more of them than a walk may go.
    constexpr std::int64_t frames = 3 * MpcStream::most_packets;
    put(musepack7_file(UINT32_MAX));
    // Growing the file supplies zeros, which read as frames of 20 bits each whose length is zero.
    std::filesystem::resize_file(host_path(), frames * 20 / 8);
    DecoderMPC reader(path);
    const SystemBytesRead seeking;
    // Half the stream is one and a half times as many frames as a walk may pass, so the seek must
    // stop short.
    reader.set_position(reader.get_length() / 2);
    // Two and a half bytes for each frame walked, and 4 MiB to spare.
    EXPECT_LT(seeking.count(), MpcStream::most_packets * 20 / 8 + (4 << 20));
    // The seek ends where the walk stopped, within 65 frames of the limit, and not at the target.
    EXPECT_LE(reader.get_position(), (MpcStream::most_packets + 65) * 1152);
    EXPECT_GT(reader.get_position(), MpcStream::most_packets * 1152);
}

} // namespace
