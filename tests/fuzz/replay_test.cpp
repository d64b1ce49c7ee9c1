#include "targets/target.h"

#include <gtest/gtest.h>

namespace {

struct FuzzTargetTest : testing::TestWithParam<const fuzz::Target*> {
    const fuzz::Target& target = *GetParam();
    test::ScratchDevice device;
};

// A fuzzer whose seeds are turned away at the door would pass for ever, and show nothing.
TEST_P(FuzzTargetTest, UnderstandsItsSeedsAndResealsThemAsTheyAre)
{
    for (const std::string& seed : target.make_seeds(device)) {
        SCOPED_TRACE(testing::PrintToString(seed.substr(0, 40)));
        EXPECT_TRUE(target.read(device, seed));
        std::string resealed = seed;
        if (target.reseal)
            target.reseal(std::as_writable_bytes(std::span(resealed)));
        EXPECT_TRUE(resealed == seed);
    }
}

// Each file in found/ once made its target crash, hang or break a promise.
TEST_P(FuzzTargetTest, SurvivesWhatTheFuzzerHasFound)
{
    std::error_code none_found;
    const auto folder = test::source_path("tests/fuzz/found") / target.name;
    for (const auto& file : std::filesystem::directory_iterator(folder, none_found)) {
        std::cout << file.path().filename() << std::endl;
        target.read(device, test::read_file(file));
    }
}

INSTANTIATE_TEST_SUITE_P(Every, FuzzTargetTest, testing::ValuesIn(fuzz::targets),
                         [](const auto& target) { return std::string(target.param->name); });

} // namespace
